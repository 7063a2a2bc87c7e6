#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// A media graph with the DirectShow-style controls the game holds (media control, position,
// event, basic audio, video window). Times are seconds; volume in hundredths of a decibel
// (-10000..0); balance -10000 (left only)..10000 (right only). Failures throw.
class MediaGraph {
 public:
  virtual ~MediaGraph() = default;
  virtual void RenderFile(const std::string& path) = 0;
  virtual void Run() = 0;
  virtual void Stop() = 0;
  virtual void put_Volume(int32_t volume) = 0;
  virtual void put_Balance(int32_t balance) = 0;
  virtual void put_Rate(double rate) = 0;
  virtual void put_CurrentPosition(double seconds) = 0;
  virtual double get_CurrentPosition() = 0;
  virtual double get_StopTime() = 0;
  // The video window, for a file with a picture.
  virtual void put_WindowStyle(int32_t style) = 0;
  virtual void put_Left(int32_t left) = 0;
  virtual void put_Top(int32_t top) = 0;
  virtual void put_Width(int32_t width) = 0;
  virtual void put_Height(int32_t height) = 0;
  virtual void put_Owner(uint32_t window) = 0;
};

class MediaSystem {
 public:
  virtual ~MediaSystem() = default;
  virtual std::shared_ptr<MediaGraph> CreateFilterGraph() = 0;
};

}  // namespace platform
