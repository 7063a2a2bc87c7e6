// The display-mode match, the depth-format choice and the device-type probe.
#include <gtest/gtest.h>

#include <filesystem>

#include "graphics/directx8_engine.h"
#include "platform/scripted/scripted_platform.h"

namespace {

using namespace DirectX8_Engine;

TEST(DisplayModes, TheLastMatchingModeWinsAndRefreshStays) {
  CurrentMode = {1024, 768, 75, gpu::D3DFMT_X8R8G8B8};
  DisplayModes = {
      {640, 480, 60, gpu::D3DFMT_R8G8B8}, {640, 480, 60, gpu::D3DFMT_A8R8G8B8}, {640, 480, 85, gpu::D3DFMT_X8R8G8B8}};
  DisplayModeCount = 3;
  MatchDisplayMode(640, 480, 32);
  EXPECT_EQ(CurrentMode.Width, 640u);
  EXPECT_EQ(CurrentMode.Format, gpu::D3DFMT_X8R8G8B8);
  EXPECT_EQ(CurrentMode.RefreshRate, 75u);
}

TEST(DisplayModes, TwentyFourBitsMatchesOnlyTheAlphaFormat) {
  const struct {
    uint32_t listed;
    bool matches;
  } cases[] = {{gpu::D3DFMT_A8R8G8B8, true}, {gpu::D3DFMT_R8G8B8, false}};
  for (const auto& c : cases) {
    CurrentMode = {1024, 768, 60, gpu::D3DFMT_X8R8G8B8};
    DisplayModes = {{640, 480, 60, c.listed}};
    DisplayModeCount = 1;
    MatchDisplayMode(640, 480, 24);
    EXPECT_EQ(CurrentMode.Width == 640, c.matches) << c.listed;
  }
}

TEST(DisplayModes, WithoutAMatchTheDesktopModeStays) {
  CurrentMode = {1024, 768, 60, gpu::D3DFMT_X8R8G8B8};
  DisplayModes = {{800, 600, 60, gpu::D3DFMT_X8R8G8B8}};
  DisplayModeCount = 1;
  MatchDisplayMode(640, 480, 32);
  EXPECT_EQ(CurrentMode.Width, 1024u);
  EXPECT_EQ(CurrentMode.Height, 768u);
}

TEST(DeviceProbe, InvalidCallsWalkDownToTheSoftwareTypeAndWarnOnce) {
  platform::scripted::ScriptedPlatform system(std::filesystem::temp_directory_path());
  platform::install(&system);
  D3DObject = std::make_shared<gpu::Direct3D>();
  // Only the hardware type is offered here: a probe from the reference type fails through
  // to the software type, which shows the one message.
  EXPECT_EQ(ProbeDeviceType(gpu::D3DDEVTYPE_REF), 0);
  ASSERT_EQ(system.windowSystem.messages.size(), 1u);
  EXPECT_EQ(system.windowSystem.messages[0].text, "Your video card's acceleration Is unknown.");
  EXPECT_EQ(ProbeDeviceType(gpu::D3DDEVTYPE_HAL), int32_t(gpu::D3DDEVTYPE_HAL));
  EXPECT_EQ(system.windowSystem.messages.size(), 1u);
  platform::install(nullptr);
}

}  // namespace
