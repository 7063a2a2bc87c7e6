// The real backend's window under SDL's dummy video driver, whose window picture is a surface in
// memory: a frame that follows the one the window shows copies only its changed areas, and
// anything that may have lost or moved the picture makes the next frame copy all of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/sdl/sdl_platform.h"

namespace {

constexpr int kWidth = 96, kHeight = 64;
constexpr uint32_t kOld = 0xFF102030u, kNew = 0xFF405060u, kMark = 0xFF0000FFu;

struct Form : platform::FormEvents {
  void Form_Activate() override {}
  void Form_Unload() override {}
  void DXCallback(int32_t) override {}
};

class SdlWindowPresent : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("SDL_VIDEODRIVER")) GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
    system_ = std::make_unique<platform::sdl::SdlPlatform>();
    window_ = &system_->windows().createMainWindow(false, form_);
    window_->show();
    system_->windows().yield();
    surface_ = SDL_GetWindowSurface(SDL_GetWindowFromID(window_->handle()));
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    ASSERT_EQ(SDL_BYTESPERPIXEL(surface_->format->format), 4);
    ASSERT_GE(surface_->w, kWidth);
    ASSERT_GE(surface_->h, kHeight);
  }

  uint32_t shown(int x, int y) const {
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * size_t(surface_->pitch);
    return reinterpret_cast<const uint32_t*>(row)[x] | 0xFF000000u;
  }
  // Paints the window's picture behind the frames' back, so that what a present leaves alone
  // shows.
  void mark() { SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 255)); }
  void push(Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    e.window.windowID = window_->handle();
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    system_->windows().yield();
  }
  // How many of the frame's pixels show colour.
  int showing(uint32_t colour) const {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) n += shown(x, y) == colour;
    return n;
  }

  Form form_;
  std::unique_ptr<platform::sdl::SdlPlatform> system_;
  platform::Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  platform::Image frame_{kWidth, kHeight, kOld};
};

TEST_F(SdlWindowPresent, AFollowingFrameCopiesOnlyItsChangedAreas) {
  window_->present(frame_, false, {1, {}});
  EXPECT_EQ(showing(kOld), kWidth * kHeight);
  mark();
  std::fill(frame_.pixels.begin(), frame_.pixels.end(), kNew);
  // The second area runs past the frame's right and bottom edges.
  const platform::Area areas[] = {{8, 4, 16, 10}, {80, 50, 64, 64}};
  window_->present(frame_, false, {2, areas});
  EXPECT_EQ(shown(8, 4), kNew);
  EXPECT_EQ(shown(23, 13), kNew);
  EXPECT_EQ(shown(24, 13), kMark);
  EXPECT_EQ(shown(95, 63), kNew);
  EXPECT_EQ(shown(79, 63), kMark);
  EXPECT_EQ(showing(kNew), 16 * 10 + 16 * 14);
}

TEST_F(SdlWindowPresent, AFrameThatDoesNotFollowTheShownOneIsCopiedWhole) {
  const platform::Area none[] = {{0, 0, 1, 1}};
  platform::Image other(kWidth, kHeight, kOld);
  struct Case {
    const char* name;
    const platform::Image* image;
    uint64_t first, second;
  } cases[] = {
      {"a serial skipped", &frame_, 1, 3},
      {"the same serial again", &frame_, 1, 1},
      {"no serial", &frame_, 0, 1},
      {"another picture", &other, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_->present(frame_, false, {c.first, {}});
    mark();
    window_->present(*c.image, false, {c.second, none});
    EXPECT_EQ(showing(kOld), kWidth * kHeight);
  }
}

TEST_F(SdlWindowPresent, APictureLostOrMovedIsShownWholeAgain) {
  for (Uint8 event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESTORED}) {
    SCOPED_TRACE(int(event));
    window_->present(frame_, false, {1, {}});
    mark();
    push(event);
    window_->present(frame_, false, {2, {}});
    EXPECT_EQ(showing(kOld), kWidth * kHeight);
  }
}

}  // namespace
