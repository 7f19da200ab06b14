#pragma once

// Every kind of file the program saves, each driven through the program's own
// save code and read back through its own reader, for the tests that kill a
// saving process or fill its disk. Two variants of each kind's contents (0 and
// 1, "old" and "new") differ in every target file.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/message_sink.h"

namespace vexlo::crash {

// One kind's saving, with whatever state the program keeps between saves.
class Saver {
 public:
  virtual ~Saver() = default;
  // One save of `variant`; false when the program found it failed.
  virtual bool Save(int variant) = 0;
};

struct SaveKind {
  std::string name;
  // The files one save writes, relative to the folder.
  std::vector<std::filesystem::path> targets;
  std::function<std::unique_ptr<Saver>(const std::filesystem::path& folder, MessageSink& messages)> make;
  // Whether the program's reader gets back what the variants held, one variant
  // per target (after a kill each target may be at another). Empty for a file
  // the program only writes (it is for other programs).
  std::function<bool(const std::filesystem::path& folder, const std::vector<int>& variants)> reads;
};

const std::vector<SaveKind>& SaveKinds();
const SaveKind* FindSaveKind(const std::string& name);

}  // namespace vexlo::crash
