#pragma once

#include <filesystem>
#include <vector>

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace vexlo {

// One Vexlo per user and data folder. The first start serves a local socket
// named after the data folder, in a folder only this user can reach (the
// runtime folder, checked to be the user's own and closed to others); a
// later start with the same data folder hands its files to it and ends. Two
// data folders run side by side. Where no such private folder exists, each
// start runs on its own.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(const std::filesystem::path& data_dir, QObject* parent = nullptr);

  // Hands the absolute paths of `files` to the Vexlo serving this data folder;
  // true when it took them.
  bool HandOver(const std::vector<std::filesystem::path>& files);
  // Serves the socket from now on; false (and told on standard error) when it cannot.
  bool Listen();

  // Empty when there is no private folder for it.
  const QString& SocketPath() const { return socket_path_; }

 signals:
  // A later start handed these over (possibly none: it only asks to be shown).
  void FilesReceived(const std::vector<std::filesystem::path>& files);

 private:
  void Accept();

  QString socket_path_;
  QLocalServer server_;
};

}  // namespace vexlo
