#include "platform/error.h"
#include "platform/sdl/sdl_platform.h"

namespace platform::sdl {

namespace {

class SdlMedia : public MediaSystem {
 public:
  std::shared_ptr<MediaGraph> CreateFilterGraph() override { throw Error("media playback is not available yet"); }
};

}  // namespace

std::unique_ptr<MediaSystem> makeMedia(EventHub&) { return std::make_unique<SdlMedia>(); }

}  // namespace platform::sdl
