/*
 * Hooks FFmpeg media graphs into the SDL backend. Each graph made by CreateFilterGraph mixes into
 * the hub's shared audio output. Each graph is also listed, by weak reference, in a VideoWindows
 * overlay that the window system calls while presenting frames. The overlay draws each living
 * graph's current picture into the window its placement names, so a graph the game releases simply
 * stops being drawn.
 */
#include <algorithm>
#include <vector>

#include "platform/error.h"
#include "platform/ffmpeg/media_graph.h"
#include "platform/sdl/audio_output.h"
#include "platform/sdl/sdl_platform.h"

namespace platform::sdl {

namespace {

// The video windows of the live graphs, drawn over frmMain's frames where their owner,
// position and size put them.
class VideoWindows : public VideoOverlay {
 public:
  void add(const std::shared_ptr<ffmpeg::FfmpegGraph>& graph) { graphs_.push_back(graph); }

  bool drawOver(SDL_Surface* surface, uint32_t windowId) override {
    // Graphs the game has released are pruned here, on each draw, since nothing else removes them
    // from the list.
    std::erase_if(graphs_, [](const std::weak_ptr<ffmpeg::FfmpegGraph>& g) { return g.expired(); });
    bool drew = false;
    for (const std::weak_ptr<ffmpeg::FfmpegGraph>& weak : graphs_) {
      const std::shared_ptr<ffmpeg::FfmpegGraph> graph = weak.lock();
      // A graph that expired between the prune and here, or that belongs to another window, is
      // skipped.
      if (!graph || graph->placement().owner != windowId) continue;
      const Image* picture = graph->currentPicture();
      if (!picture || picture->width <= 0 || picture->height <= 0) continue;
      draw(surface, *picture, graph->placement());
      drew = true;
    }
    return drew;
  }

 private:
  static void draw(SDL_Surface* surface, const Image& picture, const ffmpeg::VideoPlacement& at) {
    // The surface wraps the picture's pixels without copying, with a pitch of 4 bytes per pixel;
    // freeing it leaves the pixels to the picture.
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.pixels.data()), picture.width, picture.height,
                                           32, picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!source) return;
    // With no blending, the alpha byte is ignored and the picture replaces what lies under it.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    // A picture decoded before a resize is stretched to the window it now belongs in.
    SDL_Rect where{at.left, at.top, at.width, at.height};
    if (picture.width == at.width && picture.height == at.height)
      SDL_BlitSurface(source, nullptr, surface, &where);
    else
      SDL_BlitScaled(source, nullptr, surface, &where);
    SDL_FreeSurface(source);
  }

  std::vector<std::weak_ptr<ffmpeg::FfmpegGraph>> graphs_;
};

class SdlMedia : public MediaSystem {
 public:
  SdlMedia(EventHub& hub, const FileSystem& files) : hub_(hub), files_(files) {
    // The sound system may have created the shared output already; otherwise it is made here, so
    // sound and media mix into one device.
    if (!hub_.audio) hub_.audio = std::make_shared<AudioOutput>();
    hub_.overlays.push_back(&windows_);
  }
  // The overlay is unregistered before windows_ is destroyed, so the pump never draws through a
  // dangling pointer.
  ~SdlMedia() override { std::erase(hub_.overlays, &windows_); }
  SdlMedia(const SdlMedia&) = delete;
  SdlMedia& operator=(const SdlMedia&) = delete;

  std::shared_ptr<MediaGraph> CreateFilterGraph() override {
    auto graph = std::make_shared<ffmpeg::FfmpegGraph>(hub_.audio, files_);
    windows_.add(graph);
    return graph;
  }

 private:
  EventHub& hub_;
  const FileSystem& files_;
  VideoWindows windows_;
};

}  // namespace

std::unique_ptr<MediaSystem> makeMedia(EventHub& hub, const FileSystem& files) {
  return std::make_unique<SdlMedia>(hub, files);
}

}  // namespace platform::sdl
