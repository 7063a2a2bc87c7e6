/*
 * Every graph from CreateFilterGraph appends text lines to the one calls vector of its
 * ScriptedMedia, so a test reads the calls of all graphs in one order. RenderFile checks that the
 * file exists on disk before running the test's optional renderFile hook. The position is only
 * what put_CurrentPosition last stored, and the stop time is fixed when the graph is made.
 */
#include "platform/scripted/scripted_media.h"

#include <filesystem>
#include <sstream>

#include "platform/error.h"
#include "platform/files.h"

namespace platform::scripted {

namespace {

class RecordingGraph : public MediaGraph {
 public:
  RecordingGraph(ScriptedMedia& media, const FileSystem& files)
      : calls_(media.calls), stopTime_(media.stopTime), renderFile_(media.renderFile), files_(files) {}
  void RenderFile(const std::string& path) override {
    // Recorded before any check, so a failed RenderFile still appears in calls.
    record("RenderFile", path);
    if (!std::filesystem::is_regular_file(files_.native(path))) throw Error("cannot render '" + path + "'");
    // If the hook throws, rendered_ stays false.
    if (renderFile_) renderFile_(path);
    rendered_ = true;
  }
  void Run() override { record("Run"); }
  void Stop() override { record("Stop"); }
  void put_Volume(int32_t v) override { record("put_Volume", v); }
  void put_Balance(int32_t v) override { record("put_Balance", v); }
  // Like the real graph, a rate of 0 or less is refused (after it is recorded).
  void put_Rate(double v) override {
    record("put_Rate", v);
    // Written as a negation so that NaN is refused as well.
    if (!(v > 0)) throw Error("scripted: the rate must be above 0");
  }
  void put_CurrentPosition(double v) override {
    record("put_CurrentPosition", v);
    position_ = v;
  }
  // Starts at 0, and Run never advances it.
  double get_CurrentPosition() override { return position_; }
  double get_StopTime() override { return stopTime_; }
  void put_WindowStyle(int32_t v) override { record("put_WindowStyle", v); }
  void put_Left(int32_t v) override { record("put_Left", v); }
  void put_Top(int32_t v) override { record("put_Top", v); }
  void put_Width(int32_t v) override { record("put_Width", v); }
  void put_Height(int32_t v) override { record("put_Height", v); }
  void put_Owner(uint32_t v) override { record("put_Owner", v); }

 private:
  template <typename T>
  void record(const char* name, const T& value) {
    std::ostringstream line;
    // Default stream formatting keeps six significant digits, so 1.0/3 is recorded as "0.333333".
    line << name << ' ' << value;
    calls_.push_back(line.str());
  }
  void record(const char* name) { calls_.push_back(name); }

  std::vector<std::string>& calls_;
  double stopTime_;
  const std::function<void(const std::string&)>& renderFile_;
  const FileSystem& files_;
  double position_ = 0;
  bool rendered_ = false;
};

}  // namespace

std::shared_ptr<MediaGraph> ScriptedMedia::CreateFilterGraph() {
  calls.push_back("CreateFilterGraph");
  return std::make_shared<RecordingGraph>(*this, files_);
}

}  // namespace platform::scripted
