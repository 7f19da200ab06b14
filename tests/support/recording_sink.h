#pragma once

#include <string>
#include <vector>

#include "core/message_sink.h"

namespace vexlo::test {

// Keeps every text the program would have shown, alerts and message boxes apart.
class RecordingSink : public MessageSink {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowMessageBox(const std::string& text) override { boxes.push_back(text); }
  std::vector<std::string> messages;
  std::vector<std::string> boxes;
};

}  // namespace vexlo::test
