#include "app/single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <system_error>

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>

namespace vexlo {

namespace {

// The first word of every hand-over: a stray program that finds the socket is not taken for a Vexlo.
constexpr quint32 kHandOverMagic = 0x56584C4F;  // "VXLO"
constexpr char kTaken = 'k';
constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 10000;

// A folder of this user that nobody else may enter or list.
bool IsPrivateFolder(const QString& folder) {
  struct stat info {};
  if (folder.isEmpty() || ::stat(QFile::encodeName(folder).constData(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

QString SocketPathFor(const std::filesystem::path& data_dir) {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (!IsPrivateFolder(runtime)) return {};
  std::error_code error;
  std::filesystem::path folder = std::filesystem::weakly_canonical(std::filesystem::absolute(data_dir, error), error);
  if (error) folder = data_dir;
  const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(folder.string()),
                                                   QCryptographicHash::Sha256)
                              .toHex()
                              .left(16);
  return runtime + "/vexlo-" + QString::fromLatin1(hash) + ".socket";
}

// Whether the other end of a connected local socket runs as this user.
bool FromThisUser(qintptr descriptor) {
#ifdef SO_PEERCRED
  struct ucred peer {};
  socklen_t length = sizeof peer;
  if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) return false;
  return peer.uid == ::geteuid();
#else
  // The private folder alone keeps others out.
  return descriptor >= 0;
#endif
}

}  // namespace

SingleInstance::SingleInstance(const std::filesystem::path& data_dir, QObject* parent)
    : QObject(parent), socket_path_(SocketPathFor(data_dir)) {
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::Accept);
}

bool SingleInstance::HandOver(const std::vector<std::filesystem::path>& files) {
  if (socket_path_.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(socket_path_);
  if (!socket.waitForConnected(kConnectMs)) return false;
  QStringList paths;
  for (const std::filesystem::path& file : files) paths << QFile::decodeName(QByteArray::fromStdString(file.string()));
  QByteArray message;
  QDataStream out(&message, QIODevice::WriteOnly);
  out << kHandOverMagic << paths;
  socket.write(message);
  if (!socket.waitForBytesWritten(kAnswerMs)) return false;
  while (socket.bytesAvailable() < 1) {
    if (!socket.waitForReadyRead(kAnswerMs)) return false;
  }
  char answer = 0;
  return socket.getChar(&answer) && answer == kTaken;
}

bool SingleInstance::Listen() {
  if (socket_path_.isEmpty()) {
    std::cerr << "vexlo: no private runtime folder for the socket that hands files to a running Vexlo; "
                 "this one runs on its own\n";
    return false;
  }
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (server_.listen(socket_path_)) return true;
  if (server_.serverError() == QAbstractSocket::AddressInUseError) {
    // Another start may have begun serving since this one looked.
    QLocalSocket probe;
    probe.connectToServer(socket_path_);
    if (probe.waitForConnected(kConnectMs)) return false;
    // A socket file nobody serves: a Vexlo that crashed left it.
    QLocalServer::removeServer(socket_path_);
    if (server_.listen(socket_path_)) return true;
  }
  std::cerr << "vexlo: cannot serve " << QFile::encodeName(socket_path_).toStdString() << ": "
            << server_.errorString().toStdString() << "; this Vexlo runs on its own\n";
  return false;
}

void SingleInstance::Accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!FromThisUser(socket->socketDescriptor())) {
      socket->abort();
      continue;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      QDataStream in(socket);
      in.startTransaction();
      quint32 magic = 0;
      QStringList paths;
      in >> magic >> paths;
      if (!in.commitTransaction()) return;
      if (magic != kHandOverMagic) {
        socket->abort();
        return;
      }
      // Answered first: the files may ask questions, and the other start need not wait for them.
      socket->putChar(kTaken);
      socket->flush();
      socket->disconnectFromServer();
      std::vector<std::filesystem::path> files;
      for (const QString& path : paths) files.emplace_back(QFile::encodeName(path).toStdString());
      QTimer::singleShot(0, this, [this, files = std::move(files)] { emit FilesReceived(files); });
    });
  }
}

}  // namespace vexlo
