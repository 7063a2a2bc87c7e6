#include "audio/directshow_engine.h"

#include <cmath>
#include <limits>

#include "core/debug_log.h"
#include "core/form.h"
#include "core/game_state.h"
#include "platform/error.h"
#include "platform/platform.h"

namespace DirectShow_Engine {

Flag MediaIsVideo;
Flag VideoPlaying;

// The interfaces of the current graph. Each is the graph itself, taken at its own step, so
// that one never obtained (a failed load, the video window of an MP3) stays empty.
std::shared_ptr<platform::MediaGraph> MediaControl;
std::shared_ptr<platform::MediaGraph> MediaPosition;
std::shared_ptr<platform::MediaGraph> MediaEvent;
std::shared_ptr<platform::MediaGraph> AudioControl;
std::shared_ptr<platform::MediaGraph> VideoWindow;

namespace {

constexpr int32_t WS_CLIPSIBLINGS = 0x04000000;
constexpr int32_t WS_CLIPCHILDREN = 0x02000000;

// Runs one media operation under its own trap: any failure becomes the result False.
template <typename Operation>
Flag Trapped(Operation&& operation) {
  try {
    return operation();
  } catch (const std::exception&) {
    return False;
  }
}

// Calling through an interface never obtained is a failure, trapped like any other.
platform::MediaGraph& Use(const std::shared_ptr<platform::MediaGraph>& holder) {
  if (!holder) throw platform::Error("the media interface is not set");
  return *holder;
}

// The last n characters of text (all of it when shorter), compared as they are.
bool EndsWith(const std::string& text, const std::string& ending) {
  const size_t n = ending.size();
  return (text.size() < n ? text : text.substr(text.size() - n)) == ending;
}

// Adds in 32-bit signed arithmetic; an overflow is a failure.
int32_t Add32(int64_t a, int64_t b) {
  const int64_t sum = a + b;
  if (sum < std::numeric_limits<int32_t>::min() || sum > std::numeric_limits<int32_t>::max())
    throw platform::Error("overflow forming a media position");
  return int32_t(sum);
}

int32_t Multiply32(int64_t a, int64_t b) { return Add32(a * b, 0); }

// Steps 1.2 to 1.4 of a load, shared by both kinds of file: a new graph, the file rendered,
// the audio control at full volume and centre balance.
void BuildGraph(const std::string& path) {
  MediaControl = platform::current().media().CreateFilterGraph();
  MediaControl->RenderFile(path);
  AudioControl = MediaControl;
  AudioControl->put_Volume(0);
  AudioControl->put_Balance(0);
}

void TakePositionAndRewind() {
  MediaEvent = MediaControl;
  MediaPosition = MediaControl;
  MediaPosition->put_Rate(1.0);
  MediaPosition->put_CurrentPosition(0);
}

}  // namespace

Flag LoadMedia(const std::string& path) {
  return Trapped([&] {
    if (EndsWith(path, ".mp3")) {
      MediaIsVideo = False;
      BuildGraph(path);
      TakePositionAndRewind();
      return True;
    }
    if (EndsWith(path, ".mpeg") || EndsWith(path, ".mpg") || EndsWith(path, ".avi") || EndsWith(path, ".mov")) {
      MediaIsVideo = True;
      BuildGraph(path);
      VideoWindow = MediaControl;
      VideoWindow->put_WindowStyle(WS_CLIPSIBLINGS + WS_CLIPCHILDREN);
      VideoWindow->put_Top(0);
      VideoWindow->put_Left(0);
      if (Game_Engine::FullScreen == True) {
        VideoWindow->put_Width(Game_Engine::FullScreenWidth);
        VideoWindow->put_Height(Game_Engine::FullScreenHeight);
      } else {
        VideoWindow->put_Width(CLng(frmMain::Form().clientWidth()));
        VideoWindow->put_Height(CLng(frmMain::Form().clientHeight()));
      }
      VideoWindow->put_Owner(frmMain::hWnd());
      TakePositionAndRewind();
      return True;
    }
    return False;
  });
}

Flag PlayMedia() {
  return Trapped([&] {
    if (MediaIsVideo == True) VideoPlaying = True;
    Use(MediaControl).Run();
    return True;
  });
}

Flag StopMedia() {
  return Trapped([&] {
    Use(MediaControl).Stop();
    return True;
  });
}

Flag StopAndRewindMedia() {
  return Trapped([&] {
    if (MediaIsVideo == True) {
      VideoPlaying = False;
      MediaIsVideo = False;
    }
    Use(MediaControl).Stop();
    Use(MediaPosition).put_CurrentPosition(0);
    return True;
  });
}

Flag RewindMediaAtEnd() {
  return Trapped([&] {
    if (Use(MediaPosition).get_StopTime() <= Use(MediaPosition).get_CurrentPosition())
      Use(MediaPosition).put_CurrentPosition(0);
    return True;
  });
}

Flag CheckMediaLoop() {
  return Trapped([&] {
    if (RewindMediaAtEnd() == False) {
      if (Use(MediaPosition).get_StopTime() <= Use(MediaPosition).get_CurrentPosition()) StopAndRewindMedia();
    }
    return True;
  });
}

Flag SetMediaRate(float percent) {
  return Trapped([&] {
    if (percent >= 226) percent = 226;
    if (percent <= 0) percent = 0;
    // A single divided by an integer stays a single: 226 gives 2.26 at float precision.
    const float rate = percent / 100;
    Use(MediaPosition).put_Rate(rate);
    return True;
  });
}

Flag SetMediaBalance(int32_t balance) {
  return Trapped([&] {
    if (balance >= 100) balance = 100;
    if (balance <= -100) balance = -100;
    Use(AudioControl).put_Balance(balance * 100);
    return True;
  });
}

Flag SetMediaVolume(int32_t volume) {
  return Trapped([&] {
    if (volume >= 100) volume = 100;
    if (volume <= 0) volume = 0;
    Use(AudioControl).put_Volume(volume * 100 - 10000);
    return True;
  });
}

Flag SetMediaPosition(int32_t hours, int32_t minutes, int32_t seconds, float milliseconds) {
  return Trapped([&] {
    // The fraction is taken in single precision, as the argument is a single.
    const float fraction = milliseconds - std::floor(milliseconds);
    const double ms = double(Mod(CLng(milliseconds), 1000)) + double(fraction);
    int32_t whole = Multiply32(hours, 3600);
    whole = Add32(whole, Multiply32(Mod(minutes, 60), 60));
    whole = Add32(whole, Mod(seconds, 60));
    const double position = double(whole) + ms * 0.001;
    const double stopTime = Use(MediaPosition).get_StopTime();
    if (float(position) >= float(stopTime) || position <= 0) return False;
    Use(MediaPosition).put_CurrentPosition(position);
    return True;
  });
}

void ShutdownDirectShow() {
  using namespace Game_Engine::LogLines;
  Game_Engine::ShutdownStep(DirectShowShutdown, DirectShowShutdownFailed, [] {
    VideoWindow.reset();
    MediaPosition.reset();
    MediaEvent.reset();
    AudioControl.reset();
    MediaControl.reset();
  });
}

}  // namespace DirectShow_Engine
