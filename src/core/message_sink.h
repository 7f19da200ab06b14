#pragma once

#include <string>
#include <vector>

namespace vexlo {

// The program's modal message window. Production shows the real dialog;
// tests record what would have been shown.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // The alert window: beeps, shows the text, closes on "OK".
  virtual void ShowMessage(const std::string& text) = 0;
  // The message box: the text in bold with only its "OK" button.
  virtual void ShowMessageBox(const std::string& text) { ShowMessage(text); }
  // A question with "Yes" and "No"; true for yes. Where nobody can be asked, the answer is no.
  virtual bool Ask(const std::string& /*text*/) { return false; }
  // A question with a button for each choice; the index of the one pressed,
  // -1 where nobody can be asked (the caller then keeps everything).
  virtual int Choose(const std::string& /*text*/, const std::vector<std::string>& /*choices*/) { return -1; }
};

// Joins a port tag and a text as every port message does.
inline constexpr const char* kLineBreak = "\r\n";

}  // namespace vexlo
