#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

namespace vexlo {
namespace fs = std::filesystem;

namespace {

// Closes the descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports whether the close succeeded (a late write error shows here).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Creates a new file beside the target whose name no other writer uses.
int CreateTemporary(const fs::path& file, fs::path& temporary) {
  static std::atomic<unsigned> counter{0};
  const std::string stem = "." + file.filename().string() + "." + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = file.parent_path() / (stem + std::to_string(counter++) + ".tmp");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Makes the rename itself durable; a failure here leaves a whole file either way.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<Bytes> ReadWholeFile(const fs::path& file) {
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return std::nullopt;
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;

  Bytes contents;
  contents.reserve(static_cast<std::size_t>(status.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) return contents;
    contents.append(chunk, static_cast<std::size_t>(got));
  }
}

std::optional<std::uintmax_t> FileLength(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return std::nullopt;
  const std::uintmax_t length = fs::file_size(file, error);
  if (error) return std::nullopt;
  return length;
}

bool WriteFileAtomically(const fs::path& file, const Bytes& contents) {
  if (file.filename().empty()) return false;
  fs::path temporary;
  Descriptor fd(CreateTemporary(file, temporary));
  if (fd.get() < 0) return false;

  // A replaced file keeps its permissions; a new one gets the usual ones (0666 less umask).
  struct stat old_status {};
  const bool keep_mode = ::stat(file.c_str(), &old_status) == 0 && S_ISREG(old_status.st_mode);
  const bool written = (!keep_mode || ::fchmod(fd.get(), old_status.st_mode & 07777) == 0) &&
                       WriteAll(fd.get(), contents.data(), contents.size()) && ::fsync(fd.get()) == 0;
  if (!fd.Close() || !written || ::rename(temporary.c_str(), file.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(file.parent_path());
  return true;
}

bool CanWriteIn(const fs::path& folder) {
  fs::path temporary;
  Descriptor fd(CreateTemporary(folder / "vexlo-write-test", temporary));
  if (fd.get() < 0) return false;
  const bool written = WriteAll(fd.get(), "x", 1);
  fd.Close();
  ::unlink(temporary.c_str());
  return written;
}

}  // namespace vexlo
