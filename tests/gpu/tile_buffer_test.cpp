// Each worker draws its tile in a buffer of its own and reads from the back buffer only what the
// tile's draws need, and a tile's depth stays out of the back buffer while the work that made it
// can make it again: the colour and depth the draws find must be the ones left before them
// whenever a clear over the whole tile has not replaced them, across flushes and frames, and
// after a frame presented while nobody could see the window (which is drawn only if needed).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gpu_support.h"
#include "platform/scripted/scripted_platform.h"

namespace {

// Two by two tiles, the right and bottom ones partial.
constexpr int kWidth = 100, kHeight = 70;
constexpr uint32_t kBlack = 0xFF000000u, kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;

// A rectangle crossing all four tiles, for the partial clears.
constexpr gpu::Rect kMiddle{50, 30, 80, 68};

bool inMiddle(int x, int y) { return x >= kMiddle.left && x < kMiddle.right && y >= kMiddle.top && y < kMiddle.bottom; }

// The first frame leaves red at depth 0.3 left of x = 60 and black at depth 1 right of it, so
// that no two tiles hold the same: a tile that started from another's pixels would show it.
bool firstRed(int x) { return x < 60; }
uint32_t first(int x) { return firstRed(x) ? kRed : kBlack; }

void fill(gpu::Device& device, uint32_t colour, float z) {
  gpu_test::drawScreen(device, gpu_test::screenRect(0, 0, kWidth, kHeight, colour, z));
}

void clear(gpu::Device& device, uint32_t flags, uint32_t colour, float z, const gpu::Rect* rect = nullptr) {
  device.Clear(rect ? 1 : 0, rect, flags, colour, z, 0);
}

struct Case {
  const char* name;
  // Draws after the first frame (firstRed).
  std::function<void(gpu::Device&)> draw;
  std::function<uint32_t(int x, int y)> expected;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case kCases[] = {
    {"DepthKeptAcrossAMidFrameRead",
     [](gpu::Device& d) {
       clear(d, gpu::D3DCLEAR_TARGET | gpu::D3DCLEAR_ZBUFFER, 0, 1.0f);
       gpu_test::drawScreen(d, gpu_test::screenRect(0, 0, 30, kHeight, kBlue, 0.2f));
       d.backBuffer();
       fill(d, kGreen, 0.6f);
     },
     [](int x, int) { return x < 30 ? kBlue : kGreen; }},
    {"DepthKeptAcrossFramesWithoutAClear", [](gpu::Device& d) { fill(d, kGreen, 0.6f); },
     [](int x, int) { return firstRed(x) ? kRed : kGreen; }},
    {"DepthKeptUnderAColourOnlyClear",
     [](gpu::Device& d) {
       clear(d, gpu::D3DCLEAR_TARGET, 0x0000FF, 1.0f);
       fill(d, kGreen, 0.6f);
     },
     [](int x, int) { return firstRed(x) ? kBlue : kGreen; }},
    {"DepthKeptOutsideAPartialDepthClear",
     [](gpu::Device& d) {
       clear(d, gpu::D3DCLEAR_ZBUFFER, 0, 1.0f, &kMiddle);
       fill(d, kGreen, 0.6f);
     },
     [](int x, int y) { return firstRed(x) && !inMiddle(x, y) ? kRed : kGreen; }},
    {"ColourKeptUnderADepthOnlyClear",
     [](gpu::Device& d) {
       clear(d, gpu::D3DCLEAR_ZBUFFER, 0, 0.5f);
       gpu_test::drawScreen(d, gpu_test::screenRect(0, 0, kWidth, 40, kGreen, 0.4f));
     },
     [](int x, int y) { return y < 40 ? kGreen : first(x); }},
    {"ColourKeptOutsideAPartialColourClear",
     [](gpu::Device& d) { clear(d, gpu::D3DCLEAR_TARGET, 0x0000FF, 1.0f, &kMiddle); },
     [](int x, int y) { return inMiddle(x, y) ? kBlue : first(x); }},
    {"DepthKeptAcrossAFlushThatLeavesTheTileAlone",
     [](gpu::Device& d) {
       gpu_test::drawScreen(d, gpu_test::screenRect(0, 0, 10, 10, kBlue, 0.1f));
       d.backBuffer();
       fill(d, kGreen, 0.6f);
     },
     [](int x, int y) { return x < 10 && y < 10 ? kBlue
                               : firstRed(x)    ? kRed
                                                : kGreen; }},
    {"DepthReadBeforeADepthClear",
     [](gpu::Device& d) {
       fill(d, kGreen, 0.6f);
       clear(d, gpu::D3DCLEAR_ZBUFFER, 0, 0.5f);
     },
     [](int x, int) { return firstRed(x) ? kRed : kGreen; }},
    {"ClearsAfterADrawStillCoverIt",
     [](gpu::Device& d) {
       fill(d, kGreen, 0.1f);
       clear(d, gpu::D3DCLEAR_TARGET | gpu::D3DCLEAR_ZBUFFER, 0, 0.5f);
       fill(d, kBlue, 0.7f);
       gpu_test::drawScreen(d, gpu_test::screenRect(0, 0, 30, kHeight, kRed, 0.5f));
     },
     [](int x, int) { return x < 30 ? kRed : kBlack; }},
};

class TileBuffers : public testing::TestWithParam<std::tuple<Case, unsigned, bool>>, public platform::FormEvents {
 protected:
  void SetUp() override {
    platform::install(&scripted_);
    window_ = static_cast<platform::scripted::ScriptedWindow*>(&scripted_.windowSystem.createMainWindow(false, *this));
    window_->show();
  }
  void TearDown() override { platform::install(nullptr); }
  void Form_Activate() override {}
  void Form_Unload() override {}
  void DXCallback(int32_t) override {}

  platform::scripted::ScriptedPlatform scripted_{std::filesystem::temp_directory_path()};
  platform::scripted::ScriptedWindow* window_ = nullptr;
};

// The frame Present shows, so that the flush before it is what the test sees. With unseen, the
// window is minimised while the first frame is presented.
TEST_P(TileBuffers, StartFromTheBackBufferWhereNoClearCoversTheTile) {
  const auto& [c, workers, unseen] = GetParam();
  gpu::Device device(kWidth, kHeight, gpu::PresentParameters{}, window_->handle(), workers);
  gpu_test::plainStates(device);
  device.SetRenderState(gpu::D3DRS_ZENABLE, gpu::D3DZB_TRUE);
  device.SetRenderState(gpu::D3DRS_ZWRITEENABLE, 1);
  clear(device, gpu::D3DCLEAR_TARGET | gpu::D3DCLEAR_ZBUFFER, 0, 1.0f);
  gpu_test::drawScreen(device, gpu_test::screenRect(0, 0, 60, kHeight, kRed, 0.3f));
  window_->minimised = unseen;
  device.Present(nullptr, nullptr, 0, nullptr);
  window_->minimised = false;
  c.draw(device);
  device.Present(nullptr, nullptr, 0, nullptr);
  ASSERT_EQ(window_->presented, unseen ? 1 : 2);
  ASSERT_EQ(window_->presentedUnseen, unseen ? 1 : 0);
  const platform::Image& image = window_->lastFrame;
  ASSERT_EQ(image.width, kWidth);
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (image.at(x, y) != c.expected(x, y) && ++wrong <= 5)
        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << image.at(x, y) << ", not "
                      << c.expected(x, y);
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, TileBuffers,
                         testing::Combine(testing::ValuesIn(kCases), testing::Values(1u, 3u), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<Case, unsigned, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) + "By" +
                                  std::to_string(std::get<1>(info.param)) + "Workers" +
                                  (std::get<2>(info.param) ? "AfterAnUnseenFrame" : "");
                         });

// The device makes its depth only when a frame first reads it: it must then be the far plane, as
// a depth test reading a new device finds it.
TEST(DeviceDepth, IsTheFarPlaneWhenAFrameFirstReadsIt) {
  for (unsigned workers : {1u, 3u}) {
    gpu::Device device(kWidth, kHeight, gpu::PresentParameters{}, 0, workers);
    gpu_test::plainStates(device);
    device.SetRenderState(gpu::D3DRS_ZENABLE, gpu::D3DZB_TRUE);
    device.SetRenderState(gpu::D3DRS_ZFUNC, gpu::D3DCMP_LESS);
    gpu_test::drawScreen(device, gpu_test::screenRect(0, 0, kWidth, kHeight, kGreen, 0.99f));
    const platform::Image& image = device.backBuffer();
    EXPECT_EQ(image.at(0, 0), kGreen) << workers << " workers";
    EXPECT_EQ(image.at(kWidth - 1, kHeight - 1), kGreen) << workers << " workers";
  }
}

}  // namespace
