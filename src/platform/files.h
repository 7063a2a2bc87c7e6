#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The folders of the game's data, which it names below the application folder.
inline constexpr std::array<std::string_view, 3> kDataFolders{"Graphics", "Sounds", "Music"};

// The file system, taking the game's names: the application folder followed by a name that
// begins with a backslash ("...\Debug.txt"). Failures throw.
class FileSystem {
 public:
  // An installed game reads its data from one folder and writes its log and screenshots in
  // another: `dataFolder`, when given, holds the kDataFolders in place of the application folder.
  explicit FileSystem(std::filesystem::path appFolder, std::filesystem::path dataFolder = {});

  // The application folder as the game forms paths from it: no trailing separator.
  const std::string& appFolder() const { return appFolder_; }

  // The file a game path names. The backslashes of the name appended to the application folder
  // become '/'; the folder's own name is kept byte for byte, since a real folder may hold a
  // backslash ("Games\Zephra" from an archive made on Windows). A path that does not start with
  // the application folder is already a file of this system and is taken as it is. A name in
  // one of the kDataFolders is found in the data folder.
  std::filesystem::path native(const std::string& gamePath) const;

  bool exists(const std::string& path) const;        // a file, a folder or a link, even one that leads nowhere
  void remove(const std::string& path) const;        // delete a file
  void createFolder(const std::string& path) const;  // one level, like MkDir
  void createEmpty(const std::string& path) const;   // create or truncate to zero bytes
  void appendLine(const std::string& path, const std::string& text) const;  // text + CR LF
  // Makes a new file at path and never replaces one, even against another process: write()
  // fills a file of this process's own (made exclusively under a random name beside path,
  // and given to write as a path that leads to it whatever its name comes to hold), which
  // then takes the name only if the name is still free. False, with nothing left behind,
  // when the name was taken meanwhile; a failure throws, also leaving nothing behind.
  bool createNew(const std::string& path, const std::function<void(const std::string& file)>& write) const;

  // For tests: runs before every operation with its name ("exists", "remove", "createFolder",
  // "createEmpty", "appendLine", "createNew") and path, and may throw to make the operation fail.
  std::function<void(const std::string& op, const std::string& path)> faultHook;

 private:
  void check(const char* op, const std::string& path) const {
    if (faultHook) faultHook(op, path);
  }
  std::string appFolder_;
  std::string dataFolder_;
};

// The folder that holds the running executable.
std::filesystem::path executableFolder();

}  // namespace platform
