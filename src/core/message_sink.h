#pragma once

#include <string>

namespace vexlo {

// The program's modal message window. Production shows the real dialog;
// tests record what would have been shown.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowMessage(const std::string& text) = 0;
};

// Joins a port tag and a text as every port message does.
inline constexpr const char* kLineBreak = "\r\n";

}  // namespace vexlo
