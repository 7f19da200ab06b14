// Saves one kind of file through the program's save code, for the tests that
// kill it or fill its disk:
//   save_driver KIND FOLDER loop           saves variant 0, prints "ready", then
//                                          saves 1, 0, 1, ... until it is killed,
//                                          printing "." after each save
//   save_driver KIND FOLDER once VARIANT   one save; prints every message the user
//                                          would be shown, one per line; exit
//                                          status 1 when the save failed
#include <cstdio>
#include <iostream>
#include <string>

#include "core/file_io.h"
#include "crash/save_kinds.h"

namespace {

// The user's messages, as lines on standard output.
class PrintedMessages : public vexlo::MessageSink {
 public:
  void ShowMessage(const std::string& text) override { std::cout << "message: " << text << std::endl; }
};

}  // namespace

int main(int argc, char** argv) {
  // As the program does.
  vexlo::IgnoreFileSizeSignal();
  const std::string mode = argc > 3 ? argv[3] : "";
  const vexlo::crash::SaveKind* kind = argc > 1 ? vexlo::crash::FindSaveKind(argv[1]) : nullptr;
  if (kind == nullptr || (mode != "loop" && !(mode == "once" && argc == 5))) {
    std::cerr << "usage: save_driver KIND FOLDER loop | save_driver KIND FOLDER once VARIANT\n";
    return 2;
  }
  PrintedMessages messages;
  const std::unique_ptr<vexlo::crash::Saver> saver = kind->make(argv[2], messages);
  if (mode == "once") return saver->Save(std::stoi(argv[4]) != 0 ? 1 : 0) ? 0 : 1;

  if (!saver->Save(0)) {
    std::cerr << "save_driver: the first save of " << kind->name << " failed\n";
    return 1;
  }
  std::cout << "ready" << std::endl;
  for (int variant = 1;; variant = 1 - variant) {
    saver->Save(variant);
    std::cout << '.' << std::flush;
  }
}
