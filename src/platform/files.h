#pragma once
#include <filesystem>
#include <string>

namespace platform {

// The file system, taking the game's names: the application folder followed by a name that
// begins with a backslash ("...\Debug.txt"). Every backslash becomes '/'. Failures throw.
class FileSystem {
 public:
  explicit FileSystem(std::filesystem::path appFolder);

  // The application folder as the game forms paths from it: no trailing separator.
  const std::string& appFolder() const { return appFolder_; }

  static std::filesystem::path native(const std::string& gamePath);

  bool exists(const std::string& path) const;         // a file or a folder
  void remove(const std::string& path) const;         // delete a file
  void createFolder(const std::string& path) const;   // one level, like MkDir
  void createEmpty(const std::string& path) const;    // create or truncate to zero bytes
  void appendLine(const std::string& path, const std::string& text) const;  // text + CR LF

 private:
  std::string appFolder_;
};

// The folder that holds the running executable.
std::filesystem::path executableFolder();

}  // namespace platform
