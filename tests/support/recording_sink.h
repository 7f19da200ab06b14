#pragma once

#include <string>
#include <vector>

#include "core/message_sink.h"

namespace vexlo::test {

// Keeps every text the program would have shown, alerts, message boxes and
// questions apart; every question gets `answer`.
class RecordingSink : public MessageSink {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowMessageBox(const std::string& text) override { boxes.push_back(text); }
  bool Ask(const std::string& text) override {
    questions.push_back(text);
    return answer;
  }
  std::vector<std::string> messages;
  std::vector<std::string> boxes;
  std::vector<std::string> questions;
  bool answer = false;
};

}  // namespace vexlo::test
