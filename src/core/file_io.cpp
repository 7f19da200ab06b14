#include "core/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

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

// The writer's process id in a temporary file's name "<prefix><pid>.<n>.tmp"; 0 for any other name.
pid_t WriterOf(std::string_view name, std::string_view prefix) {
  constexpr std::string_view kSuffix = ".tmp";
  if (!name.starts_with(prefix) || !name.ends_with(kSuffix)) return 0;
  name = name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return 0;
  const auto digits = [](std::string_view part) {
    return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(name.substr(0, dot)) || !digits(name.substr(dot + 1))) return 0;
  pid_t pid = 0;
  std::from_chars(name.data(), name.data() + dot, pid);
  return pid;
}

// The start of the temporary files' names of a target: ".<name>.".
std::string TemporaryPrefix(const fs::path& file) { return "." + file.filename().string() + "."; }

// A writer killed between making its temporary file and the rename leaves
// that file behind; the next write of the same target removes the ones whose
// process is gone. Those of a live process (another instance still writing,
// or this one) stay, and so does one whose id a new process took meanwhile.
// One look into the folder serves every target written into it.
void RemoveAbandonedTemporaries(const fs::path& folder, const std::vector<std::string>& prefixes) {
  std::error_code error;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().native();
    for (const std::string& prefix : prefixes) {
      const pid_t writer = WriterOf(name, prefix);
      if (writer <= 0 || writer == ::getpid()) continue;
      if (::kill(writer, 0) != 0 && errno == ESRCH) ::unlink(it->path().c_str());
      break;
    }
  }
}

// Creates a new file beside the target whose name no other writer uses.
int CreateTemporary(const fs::path& file, fs::path& temporary) {
  static std::atomic<unsigned> counter{0};
  const std::string stem = TemporaryPrefix(file) + std::to_string(::getpid()) + ".";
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
  return WriteFilesAtomically({{file, contents}}).front();
}

std::vector<bool> WriteFilesAtomically(const std::vector<FileContents>& files) {
  struct Pending {
    fs::path temporary;
    std::unique_ptr<Descriptor> fd;
    bool ok = false;
  };
  std::map<fs::path, std::vector<std::string>> prefixes;
  for (const FileContents& f : files) {
    if (!f.file.filename().empty()) prefixes[f.file.parent_path()].push_back(TemporaryPrefix(f.file));
  }
  for (const auto& [folder, names] : prefixes) RemoveAbandonedTemporaries(folder, names);

  std::vector<Pending> pending(files.size());
  for (std::size_t k = 0; k < files.size(); ++k) {
    const fs::path& file = files[k].file;
    Pending& p = pending[k];
    if (file.filename().empty()) continue;
    p.fd = std::make_unique<Descriptor>(CreateTemporary(file, p.temporary));
    if (p.fd->get() < 0) continue;
    // A replaced file keeps its permissions; a new one gets the usual ones (0666 less umask).
    struct stat old_status {};
    const bool keep_mode = ::stat(file.c_str(), &old_status) == 0 && S_ISREG(old_status.st_mode);
    p.ok = (!keep_mode || ::fchmod(p.fd->get(), old_status.st_mode & 07777) == 0) &&
           WriteAll(p.fd->get(), files[k].contents.data(), files[k].contents.size());
    // Every file's data starts on its way to the disk before the first waits for its own.
    if (p.ok) ::sync_file_range(p.fd->get(), 0, 0, SYNC_FILE_RANGE_WRITE);
  }
  std::vector<bool> written(files.size(), false);
  std::vector<fs::path> folders;
  // One wait for the disk for all the files; should it fail, each file waits for its own.
  bool all_synced = false;
  for (const Pending& p : pending) {
    if (p.ok) {
      all_synced = ::syncfs(p.fd->get()) == 0;
      break;
    }
  }
  for (std::size_t k = 0; k < files.size(); ++k) {
    Pending& p = pending[k];
    if (p.fd == nullptr || p.fd->get() < 0) continue;
    const bool synced = p.ok && (all_synced || ::fsync(p.fd->get()) == 0);
    if (!p.fd->Close() || !synced || ::rename(p.temporary.c_str(), files[k].file.c_str()) != 0) {
      ::unlink(p.temporary.c_str());
      continue;
    }
    written[k] = true;
    const fs::path folder = files[k].file.parent_path();
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  }
  for (const fs::path& folder : folders) SyncFolder(folder);
  return written;
}

bool CanWriteIn(const fs::path& folder) {
  const fs::path probe = folder / "vexlo-write-test";
  RemoveAbandonedTemporaries(folder, {TemporaryPrefix(probe)});
  fs::path temporary;
  Descriptor fd(CreateTemporary(probe, temporary));
  if (fd.get() < 0) return false;
  const bool written = WriteAll(fd.get(), "x", 1);
  fd.Close();
  ::unlink(temporary.c_str());
  return written;
}

void IgnoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

}  // namespace vexlo
