#include "midi/ports/captured_output.h"

#include "midi/ports/wire_format.h"

namespace vexlo {

CapturedOutput::CapturedOutput(MidiOutput& output, MidiCapture& capture) : output_(output), capture_(capture) {
  output_.SetErrorHandler([this](const std::string& text) { ReportError(text); });
}

// Recorded before it is handed over: an answer may arrive before the send returns.
void CapturedOutput::SendSysex(const Bytes& message) {
  if (IsWholeSysex(message) && output_.IsOpen()) capture_.Record(MidiPortRole::kInstrumentOut, message);
  output_.SendSysex(message);
}

void CapturedOutput::SendChannel(int status, int data1, int data2) {
  const Bytes message = ChannelMessageBytes(status, data1, data2);
  if (!message.empty() && output_.IsOpen()) capture_.Record(MidiPortRole::kInstrumentOut, message);
  output_.SendChannel(status, data1, data2);
}

}  // namespace vexlo
