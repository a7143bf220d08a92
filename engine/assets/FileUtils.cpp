/*
 * Resolves asset names to files, reads them whole, and replaces files so that a reader of the
 * target path sees the old content or the new, not a half-written mix. Reads go through
 * fullPathForFilename, which tries the search folders in order. Writes go to a temporary beside
 * the target, which is then renamed over it. The temporary's name carries the writer's process id,
 * and setWritablePath uses that id to clear out what dead processes left behind.
 */
#include "engine/assets/FileUtils.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::string withTrailingSlash(std::string_view folder) {
  std::string out(folder);
  if (!out.empty() && out.back() != '/') out += '/';
  return out;
}

bool isRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Compares whole components, so "a/../b" and "a/.." match while "a..b" does not.
bool hasParentComponent(std::string_view name) {
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

std::string parentFolder(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// write() may take fewer bytes than asked, so the loop moves on by what was taken. A call
// interrupted by a signal before it wrote anything is repeated.
bool writeAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= size_t(written);
  }
  return true;
}

void logWriteFailure(const std::string& path, const char* step) {
  Log::error("Cannot write %s: %s failed: %s", path.c_str(), step, std::strerror(errno));
}

// The writer's process id of a temporary "NAME.tmp.PID.N", or 0 when the name is not one.
pid_t temporaryWriter(const std::string& name) {
  // For "save.json.tmp.4321.7" the mark is at 9, rest is "4321.7" and the result is 4321.
  // Searching from the end copes with a target whose own name contains ".tmp.".
  const size_t mark = name.rfind(".tmp.");
  if (mark == std::string::npos || mark == 0) return 0;
  const std::string rest = name.substr(mark + 5);
  const size_t dot = rest.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size()) return 0;
  if (rest.find_first_not_of("0123456789.") != std::string::npos) return 0;
  if (rest.find('.', dot + 1) != std::string::npos) return 0;
  long pid = 0;
  for (size_t i = 0; i < dot; ++i) {
    pid = pid * 10 + (rest[i] - '0');
    // Checked after each digit, so a long run of digits is given up early and the result fits
    // pid_t.
    if (pid > 1L << 30) return 0;
  }
  return pid_t(pid);
}

// Signal 0 delivers nothing and only tests whether the process exists; EPERM means it does but
// belongs to another user. Our own id counts as alive, so a write in progress on another thread
// keeps its temporary.
bool isAlive(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

// Folders are kept absolute: the paths built from them are read back as paths, and a relative one
// would be taken for an asset name and looked up again inside the search folders.
std::string FileUtils::absoluteFolder(std::string_view folder) {
  std::error_code error;
  const std::filesystem::path path =
      std::filesystem::absolute(std::filesystem::path(folder), error);
  // lexically_normal folds "." and ".." by text alone, without following symbolic links. If the
  // absolute path cannot be formed, the folder is kept as given.
  return withTrailingSlash(error ? std::string(folder) : path.lexically_normal().string());
}

int FileUtils::removeStaleTemporaries(const std::string& folder) {
  int removed = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const pid_t writer = temporaryWriter(entry.path().filename().string());
    if (writer <= 0 || isAlive(writer)) continue;
    std::error_code ignored;
    if (std::filesystem::remove(entry.path(), ignored)) ++removed;
  }
  if (removed > 0) {
    Log::info("Removed %d unfinished file%s left by an interrupted write in %s", removed,
              removed == 1 ? "" : "s", folder.c_str());
  }
  return removed;
}

void FileUtils::setSearchPaths(std::vector<std::string> folders) {
  searchPaths_.clear();
  for (const std::string& folder : folders) searchPaths_.push_back(absoluteFolder(folder));
}

bool FileUtils::setWritablePath(std::string_view folder) {
  writablePath_ = absoluteFolder(folder);
  std::error_code error;
  std::filesystem::create_directories(std::string(folder), error);
  // The test is on error, not on the return value of create_directories, which is also false when
  // the folder already exists.
  if (error || !std::filesystem::is_directory(std::string(folder))) {
    Log::error("Cannot create the writable folder %s: %s", writablePath_.c_str(),
               error ? error.message().c_str() : "not a folder");
    return false;
  }
  removeStaleTemporaries(writablePath_);
  return true;
}

std::string FileUtils::defaultWritablePath() {
  // A relative XDG_DATA_HOME is ignored, and HOME is tried next.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return withTrailingSlash(xdg) + "numbers";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    return withTrailingSlash(home) + ".local/share/numbers";
  }
  return "numbers-data";
}

std::string FileUtils::fullPathForFilename(std::string_view name) const {
  if (name.empty()) return "";
  // An absolute name is checked as it stands; the search folders play no part.
  if (name.front() == '/') {
    std::string path(name);
    return isRegularFile(path) ? path : "";
  }
  if (hasParentComponent(name)) {
    Log::warning("Asset name refused (leaves the asset folders): %.*s", int(name.size()),
                 name.data());
    return "";
  }
  // The first folder holding a regular file of that name wins, so earlier folders override later
  // ones. Each folder already ends in a slash, which makes plain appending enough.
  for (const std::string& folder : searchPaths_) {
    std::string path = folder;
    path += name;
    if (isRegularFile(path)) return path;
  }
  return "";
}

bool FileUtils::isFileExist(std::string_view name) const {
  return !fullPathForFilename(name).empty();
}

// An empty file gives an empty vector; nullopt means not found or not readable.
std::optional<std::vector<uint8_t>> FileUtils::readFile(std::string_view name) const {
  const std::string path = fullPathForFilename(name);
  if (path.empty()) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Log::error("Cannot open %s: %s", path.c_str(), std::strerror(errno));
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  struct stat st {};
  // The size is only a hint to avoid regrowth. The loop reads until end of file, so a wrong or
  // zero size does no harm.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(size_t(st.st_size));
  uint8_t buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof(buffer));
    if (got < 0) {
      if (errno == EINTR) continue;
      Log::error("Cannot read %s: %s", path.c_str(), std::strerror(errno));
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  ::close(fd);
  return bytes;
}

namespace {
std::atomic<FileUtils::WriteObserver> writeObserver{nullptr};
}  // namespace

void FileUtils::setWriteObserver(WriteObserver observer) { writeObserver.store(observer); }

bool FileUtils::writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                                    Durability durability) {
  const bool waits = durability == Durability::Synced;
  static std::atomic<unsigned> counter{0};
  // Staying in the target's folder keeps the rename within one file system, which it needs to be
  // atomic. The process id and counter keep concurrent writers apart, and temporaryWriter parses
  // this exact form, so change both together.
  const std::string temp =
      path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1));
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    logWriteFailure(path, "creating the temporary file");
    return false;
  }
  const char* failedStep = nullptr;
  if (!writeAll(fd, bytes.data(), bytes.size())) {
    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete content.
    failedStep = "write";
  } else if (waits && ::fsync(fd) != 0) {
    failedStep = "fsync";
  }
  // Runs even after a failed step so the descriptor is released, but the first failure is the one
  // reported.
  if (::close(fd) != 0 && failedStep == nullptr) failedStep = "close";
  if (failedStep == nullptr && ::rename(temp.c_str(), path.c_str()) != 0) failedStep = "rename";
  if (failedStep != nullptr) {
    logWriteFailure(path, failedStep);
    ::unlink(temp.c_str());
    return false;
  }
  // The rename is only durable once the folder entry itself is on disk.
  bool synced = true;
  if (waits) {
    const std::string folder = parentFolder(path);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
      logWriteFailure(path, "opening the folder");
      return false;
    }
    // On failure here the new content already stands under path; false says only that it may not
    // survive a crash.
    synced = ::fsync(dirFd) == 0;
    if (!synced) logWriteFailure(path, "fsync of the folder");
    ::close(dirFd);
  }
  if (synced) {
    // Loaded once into a local, so clearing the observer from another thread cannot come between
    // the test and the call.
    if (const WriteObserver observer = writeObserver.load()) observer(path);
  }
  return synced;
}

bool FileUtils::writeFileAtomically(const std::string& path, std::string_view text,
                                    Durability durability) {
  return writeFileAtomically(
      path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
      durability);
}

}  // namespace engine
