#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/media.h"

namespace platform::scripted {

// Records every media call as text, e.g. "put_Volume 0" (numbers as a stream prints them:
// "put_Rate 2.26"); RenderFile fails for a missing file, put_Rate for a rate of 0 or less.
class ScriptedMedia : public MediaSystem {
 public:
  explicit ScriptedMedia(const FileSystem& files) : files_(files) {}
  std::shared_ptr<MediaGraph> CreateFilterGraph() override;

  std::vector<std::string> calls;
  double stopTime = 180.0;
  // Runs on the path RenderFile takes, once the file is known to exist, and may throw: a test
  // puts a real media graph here to see a file that does not play fail as it would there.
  std::function<void(const std::string& path)> renderFile;

 private:
  const FileSystem& files_;
};

}  // namespace platform::scripted
