// A tile whose work repeats the frame before keeps its pixels, or starts from its picture after
// the items that repeat, and Present hands the window only the areas drawn again. Two oracles:
// each frame must equal the same work drawn by a new device, and the window's picture updated by
// the handed areas alone (as the real window does) must equal the frame. Work that only looks the
// same (another texture, state, colour, clear, glyph) or that builds on what the tile held must
// be drawn again.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "gpu_support.h"
#include "platform/scripted/scripted_platform.h"

namespace {

// Four by three tiles, the right and bottom ones partial.
constexpr int kWidth = 200, kHeight = 140;
constexpr uint32_t kRed = 0xFFFF0000u, kHalfRed = 0x80FF0000u, kGreen = 0xFF00FF00u;

std::shared_ptr<gpu::Texture> solid(uint32_t colour) {
  return std::make_shared<gpu::Texture>(platform::Image(4, 4, colour), 1);
}

// Everything a frame of these tests draws; a frame is these values, drawn from a full clear.
struct Scene {
  uint32_t clearColour = 0x000000;
  float quadLeft = 10;                  // a red quad, 60 pixels wide, across the first two tiles
  std::shared_ptr<gpu::Texture> image;  // drawn over the middle tiles
  bool blendImage = false;
  uint32_t glyphColour = 0;  // a glyph at (150, 100) when not 0
};

const std::vector<uint8_t> kGlyph(12 * 16, 200);

void draw(gpu::Device& d, const Scene& s) {
  gpu_test::plainStates(d);
  d.SetRenderState(gpu::D3DRS_ZENABLE, gpu::D3DZB_TRUE);
  d.SetRenderState(gpu::D3DRS_ZWRITEENABLE, 1);
  d.SetRenderState(gpu::D3DRS_SRCBLEND, gpu::D3DBLEND_SRCALPHA);
  d.SetRenderState(gpu::D3DRS_DESTBLEND, gpu::D3DBLEND_INVSRCALPHA);
  d.Clear(0, nullptr, gpu::D3DCLEAR_TARGET | gpu::D3DCLEAR_ZBUFFER, s.clearColour, 1.0f, 0);
  d.SetTexture(0, nullptr);
  gpu_test::drawScreen(d, gpu_test::screenRect(s.quadLeft, 20, s.quadLeft + 60, 90, kRed, 0.5f));
  d.SetTexture(0, s.image);
  d.SetRenderState(gpu::D3DRS_ALPHABLENDENABLE, s.blendImage);
  // Behind the red quad where they cross: the red quad's depth must be there when it is drawn.
  gpu_test::drawScreen(d, gpu_test::screenRect(50, 50, 130, 120, kHalfRed, 0.7f));
  if (s.glyphColour)
    d.blitCoverage(150, 100, 12, 16, kGlyph.data(), 12, s.glyphColour, gpu::Rect{0, 0, kWidth, kHeight}, nullptr);
}

class RepeatedTiles : public testing::TestWithParam<unsigned>, public platform::FormEvents {
 protected:
  void SetUp() override {
    platform::install(&scripted_);
    window_ = static_cast<platform::scripted::ScriptedWindow*>(&scripted_.windowSystem.createMainWindow(false, *this));
    window_->show();
    device_ = std::make_unique<gpu::Device>(kWidth, kHeight, gpu::PresentParameters{}, window_->handle(), GetParam());
  }
  void TearDown() override {
    device_.reset();
    platform::install(nullptr);
  }
  void Form_Activate() override {}
  void Form_Unload() override {}
  void DXCallback(int32_t) override {}

  // Presents what drawing did and updates the window's picture as the real window does: only
  // the handed areas when the frame follows the one it shows, else all of it.
  void present() {
    const uint64_t before = window_->lastChanges.serial;
    device_->Present(nullptr, nullptr, 0, nullptr);
    const platform::Image& frame = window_->lastFrame;
    if (picture_.pixels.empty() || window_->lastChanges.serial != before + 1) return void(picture_ = frame);
    for (const platform::Area& a : window_->lastChanges.areas)
      for (int y = a.y; y < a.y + a.height; ++y)
        for (int x = a.x; x < a.x + a.width; ++x) picture_.at(x, y) = frame.at(x, y);
  }
  size_t areasHanded() const { return window_->lastChanges.areas.size(); }

  // The frame as a new device draws it, with nothing before it.
  platform::Image drawnAlone(const Scene& scene) {
    gpu::Device fresh(kWidth, kHeight, gpu::PresentParameters{}, window_->handle(), GetParam());
    draw(fresh, scene);
    return fresh.backBuffer();
  }

  void expectShown(const Scene& scene) {
    const platform::Image expected = drawnAlone(scene);
    EXPECT_TRUE(window_->lastFrame.pixels == expected.pixels) << "the frame differs from the same work drawn alone";
    EXPECT_TRUE(picture_.pixels == expected.pixels) << "the areas handed to the window miss a change";
  }

  platform::scripted::ScriptedPlatform scripted_{std::filesystem::temp_directory_path()};
  platform::scripted::ScriptedWindow* window_ = nullptr;
  std::unique_ptr<gpu::Device> device_;
  platform::Image picture_;
};

TEST_P(RepeatedTiles, FramesOfWorkThatLooksTheSameAreDrawnAgainWhereItDraws) {
  const auto a = solid(0xFF0000FFu), b = solid(0xFF00FFFFu);
  Scene base;
  base.image = a;
  const struct Step {
    const char* name;
    std::function<void(Scene&)> change;
    bool nothingHanded;
  } steps[] = {
      {"the first frame", [](Scene&) {}, false},
      {"the same again", [](Scene&) {}, true},
      {"the quad moved by a pixel", [](Scene& s) { s.quadLeft = 11; }, false},
      {"another texture of the same size", [&](Scene& s) { s.image = b; }, false},
      {"the same texture blended", [](Scene& s) { s.blendImage = true; }, false},
      {"a glyph added", [](Scene& s) { s.glyphColour = kGreen; }, false},
      {"the same again, glyph and all", [](Scene&) {}, true},
      {"the glyph in another colour", [](Scene& s) { s.glyphColour = kRed; }, false},
      {"the red quad moved back under the same rest", [](Scene& s) { s.quadLeft = 10; }, false},
      {"the texture changed back", [&](Scene& s) { s.image = a; }, false},
      {"another clear colour", [](Scene& s) { s.clearColour = 0x202020; }, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change(base);
    draw(*device_, base);
    present();
    expectShown(base);
    EXPECT_EQ(areasHanded() == 0, step.nothingHanded) << areasHanded() << " areas handed";
  }
}

TEST_P(RepeatedTiles, AFrameReadOrSetAsideBetweenRepeatsLeavesThePictureRight) {
  Scene first, other;
  first.image = solid(0xFF0000FFu);
  other.image = first.image;
  other.quadLeft = 100;
  draw(*device_, first);
  present();
  // Read mid-frame: the rest of the frame is drawn over what was read.
  draw(*device_, other);
  device_->backBuffer();
  draw(*device_, first);
  present();
  expectShown(first);
  // Presented while minimised, then the first scene again.
  window_->minimised = true;
  draw(*device_, other);
  device_->Present(nullptr, nullptr, 0, nullptr);
  window_->minimised = false;
  draw(*device_, first);
  present();
  expectShown(first);
}

// Work repeated over what the tile held does not make the same pixels twice.
TEST_P(RepeatedTiles, WorkThatBuildsOnTheTileIsDrawnAgain) {
  gpu::Device& d = *device_;
  gpu_test::plainStates(d);
  d.Clear(0, nullptr, gpu::D3DCLEAR_TARGET | gpu::D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
  present();
  // Blended over the last frame's colour: a second time is redder.
  auto blendOver = [&] {
    d.SetRenderState(gpu::D3DRS_ALPHABLENDENABLE, 1);
    d.SetRenderState(gpu::D3DRS_SRCBLEND, gpu::D3DBLEND_SRCALPHA);
    d.SetRenderState(gpu::D3DRS_DESTBLEND, gpu::D3DBLEND_INVSRCALPHA);
    gpu_test::drawScreen(d, gpu_test::screenRect(0, 0, kWidth, kHeight, kHalfRed));
    present();
    return gpu_test::red(window_->lastFrame.at(70, 70));
  };
  const uint32_t once = blendOver(), twice = blendOver();
  EXPECT_EQ(once, 0x80u);
  EXPECT_GT(twice, once);
  // Tested against the depth the frame before left: the second time it fails.
  auto overDepth = [&] {
    gpu_test::plainStates(d);
    d.SetRenderState(gpu::D3DRS_ZENABLE, gpu::D3DZB_TRUE);
    d.SetRenderState(gpu::D3DRS_ZWRITEENABLE, 1);
    d.SetRenderState(gpu::D3DRS_ZFUNC, gpu::D3DCMP_LESS);
    d.Clear(0, nullptr, gpu::D3DCLEAR_TARGET, 0, 1.0f, 0);
    gpu_test::drawScreen(d, gpu_test::screenRect(0, 0, kWidth, kHeight, kGreen, 0.5f));
    present();
    return window_->lastFrame.at(70, 70);
  };
  d.Clear(0, nullptr, gpu::D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
  present();
  EXPECT_EQ(overDepth(), kGreen);
  EXPECT_EQ(overDepth(), 0xFF000000u);
}

INSTANTIATE_TEST_SUITE_P(Workers, RepeatedTiles, testing::Values(1u, 3u),
                         [](const testing::TestParamInfo<unsigned>& info) {
                           return "By" + std::to_string(info.param) + "Workers";
                         });

}  // namespace
