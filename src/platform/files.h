#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// The file system, taking the game's names: the application folder followed by a name that
// begins with a backslash ("...\Debug.txt"). Failures throw.
class FileSystem {
 public:
  explicit FileSystem(std::filesystem::path appFolder);

  // The application folder as the game forms paths from it: no trailing separator.
  const std::string& appFolder() const { return appFolder_; }

  // The file a game path names. The backslashes of the name appended to the application folder
  // become '/'; the folder's own name is kept byte for byte, since a real folder may hold a
  // backslash ("Games\Zephra" from an archive made on Windows). A path that does not start with
  // the application folder is already a file of this system and is taken as it is.
  std::filesystem::path native(const std::string& gamePath) const;

  bool exists(const std::string& path) const;                               // a file or a folder
  void remove(const std::string& path) const;                               // delete a file
  void createFolder(const std::string& path) const;                         // one level, like MkDir
  void createEmpty(const std::string& path) const;                          // create or truncate to zero bytes
  void appendLine(const std::string& path, const std::string& text) const;  // text + CR LF

  // For tests: runs before every operation with its name ("exists", "remove", "createFolder",
  // "createEmpty", "appendLine") and path, and may throw to make the operation fail.
  std::function<void(const std::string& op, const std::string& path)> faultHook;

 private:
  void check(const char* op, const std::string& path) const {
    if (faultHook) faultHook(op, path);
  }
  std::string appFolder_;
};

// The folder that holds the running executable.
std::filesystem::path executableFolder();

}  // namespace platform
