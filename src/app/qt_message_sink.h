#pragma once

#include <string>

#include <QString>

#include "core/message_sink.h"

namespace vexlo {

// The two message windows as Qt dialogs, shown modally over the active window.
class QtMessageSink : public MessageSink {
 public:
  // The alert window "Mesx": beeps as it appears, closes on "OK".
  void ShowMessage(const std::string& text) override;
  // The message box "msbo": the text in bold in "Label1"; of its two buttons
  // "cokk0" and "cokk1" these messages need only "cokk1".
  void ShowMessageBox(const std::string& text) override;
  // A question box whose "No" is the default button.
  bool Ask(const std::string& text) override;
  // A question box with one button for each choice; the last one is the default and Escape.
  int Choose(const std::string& text, const std::vector<std::string>& choices) override;
};

// A message text as a label shows it: the CR LF line breaks of the program's
// texts become plain line breaks.
QString MessageText(const std::string& text);

}  // namespace vexlo
