#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/error.h"

namespace platform {
namespace fs = std::filesystem;

namespace {
std::string describe(const std::string& what, const fs::path& path) {
  return what + " '" + path.string() + "': " + std::strerror(errno);
}

std::string withoutTrailingSeparator(const fs::path& folder) {
  std::string name = folder.lexically_normal().string();
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  return name;
}

// "/Graphics/back.bmp" is in the data folder Graphics; "/Debug.txt" and "/Snapshots/" are not.
bool inDataFolder(std::string_view name) {
  for (std::string_view folder : kDataFolders)
    if (name.size() > folder.size() + 1 && name[0] == '/' && name.substr(1).starts_with(folder) &&
        name[folder.size() + 1] == '/')
      return true;
  return false;
}
}  // namespace

FileSystem::FileSystem(fs::path appFolder, fs::path dataFolder)
    : appFolder_(withoutTrailingSeparator(appFolder)),
      dataFolder_(dataFolder.empty() ? appFolder_ : withoutTrailingSeparator(dataFolder)) {}

fs::path FileSystem::native(const std::string& gamePath) const {
  const bool inFolder =
      gamePath.starts_with(appFolder_) && (gamePath.size() == appFolder_.size() || gamePath[appFolder_.size()] == '\\');
  if (!inFolder) return fs::path(gamePath);
  std::string name = gamePath.substr(appFolder_.size());
  std::replace(name.begin(), name.end(), '\\', '/');
  return fs::path((inDataFolder(name) ? dataFolder_ : appFolder_) + name);
}

bool FileSystem::exists(const std::string& path) const {
  check("exists", path);
  std::error_code ec;
  return fs::exists(native(path), ec);
}

void FileSystem::remove(const std::string& path) const {
  check("remove", path);
  std::error_code ec;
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
  out.close();
  if (!out) throw Error(describe("cannot write", native(path)));
}

fs::path executableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) throw Error("cannot find the program's folder: " + ec.message());
  return exe.parent_path();
}

}  // namespace platform
