#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "library/file_dialogs.h"
#include "midi/midi_input.h"

namespace vexlo::test {

// Answers file dialogs from a script: each Ask records the request and pops
// the next answer (an empty path is a cancel; no answer left is a cancel too).
class ScriptedDialogs : public FileDialogs {
 public:
  // From now on, notes whether either input was still enabled while a dialog
  // was asked: the program must switch both off first.
  void WatchInputs(const MidiInput& a, const MidiInput& b) { watched_ = {&a, &b}; }

  std::optional<std::filesystem::path> Ask(const FileDialogRequest& request) override {
    requests.push_back(request);
    for (const MidiInput* input : watched_) {
      if (input->IsEnabled()) input_on_during_dialog = true;
    }
    if (answers.empty()) return std::nullopt;
    std::filesystem::path next = answers.front();
    answers.erase(answers.begin());
    if (next.empty()) return std::nullopt;
    return next;
  }

  std::vector<std::filesystem::path> answers;
  std::vector<FileDialogRequest> requests;
  bool input_on_during_dialog = false;

 private:
  std::vector<const MidiInput*> watched_;
};

}  // namespace vexlo::test
