#pragma once

#include <string>
#include <vector>

#include "core/message_sink.h"

namespace vexlo::test {

// Keeps every text the program would have shown, alerts, message boxes and
// questions apart; every question gets `answer`, every choice `choice`.
class RecordingSink : public MessageSink {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowMessageBox(const std::string& text) override { boxes.push_back(text); }
  bool Ask(const std::string& text) override {
    questions.push_back(text);
    return answer;
  }
  int Choose(const std::string& text, const std::vector<std::string>& offered) override {
    questions.push_back(text);
    choices = offered;
    return choice;
  }
  std::vector<std::string> messages;
  std::vector<std::string> boxes;
  std::vector<std::string> questions;
  bool answer = false;
  std::vector<std::string> choices;  // the buttons of the last Choose
  int choice = -1;
};

}  // namespace vexlo::test
