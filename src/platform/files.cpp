/*
 * Maps the game's backslash paths below the application folder onto files of this system and
 * carries out the file operations the game asks for, throwing platform::Error on failure. native
 * does the mapping, sending names in the data folders to the data folder, and each public
 * operation calls check first so a test hook can fail it. createNew writes through an exclusively
 * created temporary file and links it into place only while the target name is free.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>

#include "platform/error.h"

namespace platform {
namespace fs = std::filesystem;

namespace {
// Reads errno, so it must run right after the failing call, before anything else can change errno.
std::string describe(const std::string& what, const fs::path& path) {
  return what + " '" + path.string() + "': " + std::strerror(errno);
}

// '/games/zephra/' becomes '/games/zephra', while a lone '/' is kept as the root.
std::string withoutTrailingSeparator(const fs::path& folder) {
  std::string name = folder.lexically_normal().string();
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  return name;
}

// "/Graphics/back.bmp" is in the data folder Graphics; "/Debug.txt" and "/Snapshots/" are not.
bool inDataFolder(std::string_view name) {
  // The folder must be followed by '/', so '/GraphicsOld/x' does not count; the match is
  // case-sensitive.
  for (std::string_view folder : kDataFolders)
    if (name.size() > folder.size() + 1 && name[0] == '/' && name.substr(1).starts_with(folder) &&
        name[folder.size() + 1] == '/')
      return true;
  return false;
}

// A file only this process holds: created exclusively (O_EXCL never follows a link) under a
// random name beside the file it is meant to become, and reached afterwards only through its
// descriptor, so nothing planted at its name later can redirect it. Removed unless published.
class OwnFile {
 public:
  explicit OwnFile(const fs::path& beside) {
    std::random_device random;
    // Only a name that already exists moves on to another random name; any other failure throws at
    // once.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
      name_ = beside.parent_path() / ("." + beside.filename().string() + "." + std::to_string(random()) + ".tmp");
      fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ < 0 && errno != EEXIST) throw Error(describe("cannot create", name_));
    }
    if (fd_ < 0) throw Error("cannot find a free temporary name beside '" + beside.string() + "'");
  }
  ~OwnFile() {
    // The name is unlinked only while it still denotes the held file (same device and inode), so a
    // file someone else put there is left alone. After publishing, the temporary name is a second
    // link to the target's inode, and removing it leaves the target in place.
    struct stat named = {}, held = {};
    if (::lstat(name_.c_str(), &named) == 0 && ::fstat(fd_, &held) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino)
      ::unlink(name_.c_str());
    ::close(fd_);
  }
  OwnFile(const OwnFile&) = delete;
  OwnFile& operator=(const OwnFile&) = delete;

  // A path that opens this very file, whatever its name holds by then.
  std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

  // Gives the file the name target unless something holds it (false then).
  bool publishAs(const fs::path& target) const {
    // linkat never replaces an existing name, so EEXIST means the target was taken meanwhile.
    if (::linkat(AT_FDCWD, path().c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno == EEXIST) return false;
    throw Error(describe("cannot put the new file in place as", target));
  }

 private:
  fs::path name_;
  int fd_ = -1;
};
}  // namespace

FileSystem::FileSystem(fs::path appFolder, fs::path dataFolder)
    : appFolder_(withoutTrailingSeparator(appFolder)),
      dataFolder_(dataFolder.empty() ? appFolder_ : withoutTrailingSeparator(dataFolder)) {}

fs::path FileSystem::native(const std::string& gamePath) const {
  // After the folder the path must end or go on with a backslash, so '/g2\x' is not inside '/g'.
  const bool inFolder =
      gamePath.starts_with(appFolder_) && (gamePath.size() == appFolder_.size() || gamePath[appFolder_.size()] == '\\');
  if (!inFolder) return fs::path(gamePath);
  std::string name = gamePath.substr(appFolder_.size());
  std::replace(name.begin(), name.end(), '\\', '/');
  // With appFolder_ '/g' and data folder '/d', '/g\Sounds\a.wav' becomes '/d/Sounds/a.wav' and
  // '/g\Debug.txt' becomes '/g/Debug.txt'.
  return fs::path((inDataFolder(name) ? dataFolder_ : appFolder_) + name);
}

bool FileSystem::exists(const std::string& path) const {
  check("exists", path);
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link exists; an error yields false.
  return fs::exists(fs::symlink_status(native(path), ec));
}

void FileSystem::remove(const std::string& path) const {
  check("remove", path);
  std::error_code ec;
  // Nothing being there to delete also throws.
  if (!fs::remove(native(path), ec) || ec)
    throw Error("cannot delete '" + native(path).string() + "': " + ec.message());
}

void FileSystem::createFolder(const std::string& path) const {
  check("createFolder", path);
  std::error_code ec;
  if (!fs::create_directory(native(path), ec) || ec)
    throw Error("cannot create folder '" + native(path).string() + "': " + (ec ? ec.message() : "it exists"));
}

void FileSystem::createEmpty(const std::string& path) const {
  check("createEmpty", path);
  std::ofstream out(native(path), std::ios::binary | std::ios::trunc);
  if (!out) throw Error(describe("cannot create", native(path)));
}

void FileSystem::appendLine(const std::string& path, const std::string& text) const {
  check("appendLine", path);
  std::ofstream out(native(path), std::ios::binary | std::ios::app);
  if (!out) throw Error(describe("cannot open for appending", native(path)));
  out << text << "\r\n";
  // Closing flushes the line, so a failed write shows in the check that follows.
  out.close();
  if (!out) throw Error(describe("cannot write", native(path)));
}

bool FileSystem::createNew(const std::string& path, const std::function<void(const std::string& file)>& write) const {
  check("createNew", path);
  const fs::path target = native(path);
  // file is removed on leaving scope, whether write or publishAs returns or throws; after a
  // publish only the target name remains.
  const OwnFile file(target);
  write(file.path());
  return file.publishAs(target);
}

fs::path executableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) throw Error("cannot find the program's folder: " + ec.message());
  return exe.parent_path();
}

}  // namespace platform
