#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/message_sink.h"
#include "library/file_dialogs.h"
#include "midi/midi_input.h"

namespace vexlo::fuzz {

// The open dialog chooses the fuzz file once; asked again (after the program
// refused the file) it is cancelled.
class OneFileDialog : public FileDialogs {
 public:
  explicit OneFileDialog(std::filesystem::path file) : file_(std::move(file)) {}
  std::optional<std::filesystem::path> Ask(const FileDialogRequest&) override {
    if (asked_) return std::nullopt;
    asked_ = true;
    return file_;
  }

 private:
  std::filesystem::path file_;
  bool asked_ = false;
};

// An input with nothing connected, switched off and on by the file commands.
class IdleInput : public MidiInput {
 public:
  std::vector<std::string> ListDevices() override { return {}; }
  bool Open(int, std::string& error) override {
    error = "no device";
    return false;
  }
  void Close() override {}
  bool IsOpen() const override { return false; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool IsEnabled() const override { return enabled_; }
  std::vector<Bytes> Drain() override { return {}; }

 private:
  bool enabled_ = true;
};

// Keeps the messages the program would show; the texts are touched so a
// message built from bad bytes is read whole.
class KeptMessages : public MessageSink {
 public:
  void ShowMessage(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

}  // namespace vexlo::fuzz
