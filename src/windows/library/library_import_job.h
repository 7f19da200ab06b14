#pragma once

#include <filesystem>
#include <stop_token>
#include <thread>
#include <vector>

#include <QObject>
#include <QString>

namespace vexlo {

// An import into the sound library on a thread of its own, with its own
// connection to the file, so that the window that started it stays alive.
// Its signals come from that thread: receivers on the user-interface thread
// get them queued. Destroying the job cancels it and waits for the file in
// hand, which stays imported whole.
class LibraryImportJob : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Once, after the signals are connected.
  void Start(std::filesystem::path library_file, std::vector<std::filesystem::path> paths);
  // Stops before the next file.
  void Cancel() { thread_.request_stop(); }

 signals:
  void Progressed(int files_done, int files_total);
  // What was imported, or why the import stopped, to tell the user.
  void Finished(const QString& summary);

 private:
  void Run(std::stop_token stop, const std::filesystem::path& library_file,
           const std::vector<std::filesystem::path>& paths);

  // Last: the thread ends before anything it uses is gone.
  std::jthread thread_;
};

}  // namespace vexlo
