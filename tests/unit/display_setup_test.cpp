// The display-mode match, the depth-format choice and the device-type probe.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

#include "graphics/directx8_engine.h"
#include "platform/scripted/scripted_platform.h"

namespace {

using namespace DirectX8_Engine;

// Each row starts from the desktop's mode and the listed modes; a match takes a mode's width,
// height and format, never its refresh rate.
TEST(DisplayModes, AMatchTakesTheListedSizeAndFormatAndKeepsTheRefreshRate) {
  using Mode = gpu::DisplayModeRecord;
  using gpu::D3DFMT_A8R8G8B8, gpu::D3DFMT_P8, gpu::D3DFMT_R5G6B5, gpu::D3DFMT_R8G8B8, gpu::D3DFMT_X8R8G8B8;
  const Mode desktop{1024, 768, 75, D3DFMT_X8R8G8B8};
  const struct {
    const char* what;
    std::vector<Mode> listed;
    uint32_t bits;
    Mode expected;
  } rows[] = {
      {"32 bits match X8R8G8B8 only",
       {{640, 480, 60, D3DFMT_R8G8B8}, {640, 480, 60, D3DFMT_A8R8G8B8}, {640, 480, 85, D3DFMT_X8R8G8B8}},
       32,
       {640, 480, 75, D3DFMT_X8R8G8B8}},
      {"24 bits match A8R8G8B8", {{640, 480, 60, D3DFMT_A8R8G8B8}}, 24, {640, 480, 75, D3DFMT_A8R8G8B8}},
      {"24 bits never match R8G8B8", {{640, 480, 60, D3DFMT_R8G8B8}}, 24, desktop},
      {"16 bits match R5G6B5", {{640, 480, 60, D3DFMT_R5G6B5}}, 16, {640, 480, 75, D3DFMT_R5G6B5}},
      {"8 bits match P8", {{640, 480, 60, D3DFMT_P8}}, 8, {640, 480, 75, D3DFMT_P8}},
      {"another number is a format code", {{640, 480, 60, D3DFMT_X8R8G8B8}}, 22, {640, 480, 75, D3DFMT_X8R8G8B8}},
      {"without a match the desktop's mode stays", {{800, 600, 60, D3DFMT_X8R8G8B8}}, 32, desktop},
  };
  const auto fields = [](const Mode& m) { return std::array<uint32_t, 4>{m.Width, m.Height, m.RefreshRate, m.Format}; };
  for (const auto& row : rows) {
    CurrentMode = desktop;
    DisplayModes = row.listed;
    DisplayModeCount = int32_t(row.listed.size());
    MatchDisplayMode(640, 480, int32_t(row.bits));
    EXPECT_EQ(fields(CurrentMode), fields(row.expected)) << row.what;
  }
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
