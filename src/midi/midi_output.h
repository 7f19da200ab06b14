#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace vexlo {

// The output to the instrument: exactly the operations the program needs.
class MidiOutput {
 public:
  virtual ~MidiOutput() = default;

  // Device names in list order.
  virtual std::vector<std::string> ListDevices() = 0;
  // Opens list entry `index`; on failure returns false and sets `error`.
  virtual bool Open(int index, std::string& error) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;

  // A whole SysEx message (F0 .. F7); sends keep their order. A message not
  // framed so is refused.
  virtual void SendSysex(const Bytes& message) = 0;
  // One complete channel message of two or three bytes (data 2 is left out for
  // messages that have only one data byte). A status outside 80..EF is refused.
  virtual void SendChannel(int status, int data1, int data2) = 0;
  // The last message handed over, as bytes.
  virtual const Bytes& LastMessage() const = 0;

  // Errors raised while running (not while opening) are reported here,
  // possibly on the port's own sending thread.
  void SetErrorHandler(std::function<void(const std::string&)> handler) { on_error_ = std::move(handler); }

 protected:
  void ReportError(const std::string& text) const {
    if (on_error_) on_error_(text);
  }

 private:
  std::function<void(const std::string&)> on_error_;
};

}  // namespace vexlo
