// Device operations around drawing: bad draw calls, presenting, the front buffer, the gamma
// ramp, capabilities, saving surfaces and memory buffers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "gpu/d3dx/d3dx.h"
#include "gpu_support.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/scripted/scripted_platform.h"

namespace {

namespace fs = std::filesystem;

// Pairs a refused call with the name that the generator at the end of INSTANTIATE_TEST_SUITE_P
// appends to the test's name.
struct BadDraw {
  std::string name;
  std::function<void(gpu::Device&)> call;
};

class InvalidDraw : public testing::TestWithParam<BadDraw> {};

TEST_P(InvalidDraw, IsRefusedWithInvalidCall) {
  // Setup shared by every case: a buffer for 6 vertices of 32 bytes and six 16-bit indices, both
  // bound. Each case then breaks one thing.
  auto device = gpu_test::makeDevice();
  auto buffer = device->CreateVertexBuffer(6 * 32, 0, gpu::FVF_VERTEX, gpu::D3DPOOL_MANAGED);
  auto indices = device->CreateIndexBuffer(6 * 2, 0, gpu::D3DFMT_INDEX16, gpu::D3DPOOL_DEFAULT);
  const uint16_t list[6] = {0, 1, 2, 3, 4, 6};  // 6 is one past the last vertex
  indices->SetData(0, sizeof list, 0, list);
  device->SetVertexShader(gpu::FVF_VERTEX);
  device->SetStreamSource(0, buffer, 32);
  device->SetIndices(indices, 0);
  // A case passes only when the call throws platform::Error with D3DERR_INVALIDCALL. Returning
  // normally fails with "accepted", and any other exception escapes to gtest as a failure.
  try {
    GetParam().call(*device);
    FAIL() << "accepted";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.code(), platform::D3DERR_INVALIDCALL) << e.what();
  }
}

// PastTheVertexBuffer needs vertices 1 to 6 of 0 to 5. HugeTriangleCount asks for 3 × 0x7FFFFFFF
// vertices, more than 32 bits hold. IndexOutsideTheVertices reads index 6 with only 6 vertices.
// PastTheIndexBuffer reads indices 3 to 8 of 6. WrongStride gives 28 for the 32-byte format.
INSTANTIATE_TEST_SUITE_P(
    Table, InvalidDraw,
    testing::Values(
        BadDraw{"PastTheVertexBuffer", [](gpu::Device& d) { d.DrawPrimitive(gpu::D3DPT_TRIANGLELIST, 1, 2); }},
        BadDraw{"HugeTriangleCount", [](gpu::Device& d) { d.DrawPrimitive(gpu::D3DPT_TRIANGLELIST, 0, 0x7FFFFFFF); }},
        BadDraw{"IndexOutsideTheVertices",
                [](gpu::Device& d) { d.DrawIndexedPrimitive(gpu::D3DPT_TRIANGLELIST, 0, 6, 0, 2); }},
        BadDraw{"PastTheIndexBuffer",
                [](gpu::Device& d) { d.DrawIndexedPrimitive(gpu::D3DPT_TRIANGLELIST, 0, 6, 3, 2); }},
        BadDraw{"NoIndexBuffer",
                [](gpu::Device& d) {
                  d.SetIndices(nullptr, 0);
                  d.DrawIndexedPrimitive(gpu::D3DPT_TRIANGLELIST, 0, 6, 0, 1);
                }},
        BadDraw{"NoVertexBuffer",
                [](gpu::Device& d) {
                  d.SetStreamSource(0, nullptr, 32);
                  d.DrawPrimitive(gpu::D3DPT_TRIANGLELIST, 0, 1);
                }},
        BadDraw{"WrongStride",
                [](gpu::Device& d) {
                  d.SetStreamSource(0, d.CreateVertexBuffer(96, 0, gpu::FVF_VERTEX, 1), 28);
                  d.DrawPrimitive(gpu::D3DPT_TRIANGLELIST, 0, 1);
                }},
        BadDraw{"UnknownVertexFormat",
                [](gpu::Device& d) {
                  d.SetVertexShader(0x102);
                  d.DrawPrimitive(gpu::D3DPT_TRIANGLELIST, 0, 1);
                }},
        BadDraw{"TriangleStrip", [](gpu::Device& d) { d.DrawPrimitive(5, 0, 1); }},
        BadDraw{"UnknownTransform", [](gpu::Device& d) { d.SetTransform(7, gpu::Matrix{}); }},
        BadDraw{"LightIndex", [](gpu::Device& d) { d.LightEnable(99, 1); }}),
    [](const testing::TestParamInfo<BadDraw>& info) { return info.param.name; });

// Render state 200 means nothing to drawing but reads back as written. 0xFFFFFFFF turns blending
// on, and ZERO / ONE keeps only the old pixel, so the cleared 0x123456 survives the white
// rectangle.
TEST(DeviceState, UnknownRenderStatesAreStoredAndBooleansTakeAnyNonZero) {
  auto device = gpu_test::makeDevice();
  device->SetRenderState(200, 1234);
  EXPECT_EQ(device->renderState(200), 1234u);
  device->SetRenderState(gpu::D3DRS_ALPHABLENDENABLE, 0xFFFFFFFF);
  device->SetRenderState(gpu::D3DRS_SRCBLEND, gpu::D3DBLEND_ZERO);
  device->SetRenderState(gpu::D3DRS_DESTBLEND, gpu::D3DBLEND_ONE);
  device->Clear(0, nullptr, gpu::D3DCLEAR_TARGET, 0x123456, 1, 0);
  gpu_test::drawScreen(*device, gpu_test::screenRect(0, 0, 8, 8, 0xFFFFFFFF));
  EXPECT_EQ(device->backBuffer().at(2, 2) & 0xFFFFFF, 0x123456u);  // blending on: the white added nothing
  EXPECT_TRUE(device->GetDeviceCaps().RasterCaps & gpu::D3DPRASTERCAPS_FOGRANGE);
}

// Installs a scripted platform and creates a device on its main window. TearDown installs nullptr
// again, so later tests do not run against this fixture's platform. The fixture is also the
// window's event sink, and all its handlers are empty.
class WithWindow : public testing::Test, public platform::FormEvents {
 protected:
  void SetUp() override {
    platform::install(&scripted);
    window = static_cast<platform::scripted::ScriptedWindow*>(&scripted.windowSystem.createMainWindow(false, *this));
    // From this outer size the first test expects a 640 × 480 back buffer.
    window->setOuterSize(648, 507);
    window->show();  // a window nobody can see is not drawn
    gpu::PresentParameters params{};
    params.Windowed = 1;
    params.SwapEffect = gpu::D3DSWAPEFFECT_COPY_VSYNC;
    gpu::Direct3D d3d;
    device = d3d.CreateDevice(0, gpu::D3DDEVTYPE_HAL, window->handle(), 32, params);
  }
  void TearDown() override { platform::install(nullptr); }
  void Form_Activate() override {}
  void Form_Unload() override {}
  void DXCallback(int32_t) override {}

  platform::scripted::ScriptedPlatform scripted{fs::temp_directory_path()};
  platform::scripted::ScriptedWindow* window = nullptr;
  std::shared_ptr<gpu::Device> device;
};

// Present copies the back buffer into the window once. (15, 15) lies inside the red rectangle from
// 10 to 20, and (25, 15) lies outside it, on the clear colour.
TEST_F(WithWindow, PresentShowsTheFinishedDrawsInTheClientArea) {
  ASSERT_EQ(device->backBuffer().width, 640);
  ASSERT_EQ(device->backBuffer().height, 480);
  device->SetRenderState(gpu::D3DRS_LIGHTING, 0);
  device->Clear(0, nullptr, gpu::D3DCLEAR_TARGET | gpu::D3DCLEAR_ZBUFFER, 0x000080, 1, 0);
  gpu_test::drawScreen(*device, gpu_test::screenRect(10, 10, 20, 20, 0xFFFF0000));
  device->Present(nullptr, nullptr, 0, nullptr);
  ASSERT_EQ(window->presented, 1);
  EXPECT_EQ(window->lastFrame.at(15, 15) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(window->lastFrame.at(25, 15) & 0xFFFFFF, 0x000080u);
}

TEST_F(WithWindow, FrontBufferIsTheDesktopWithTheWindowInPlace) {
  device->Clear(0, nullptr, gpu::D3DCLEAR_TARGET, 0x00FF00, 1, 0);
  device->Present(nullptr, nullptr, window->handle(), nullptr);
  const gpu::DisplayModeRecord mode = device->GetDisplayMode();
  auto surface = device->CreateImageSurface(mode.Width, mode.Height, gpu::D3DFMT_A8R8G8B8);
  device->GetFrontBuffer(*surface);
  // The scripted desktop is 1024x768 and black; the client area's 640x480 sits at (104, 103).
  ASSERT_EQ(surface->image.width, 1024);
  ASSERT_EQ(surface->image.height, 768);
  const platform::Point origin = window->clientOrigin();
  ASSERT_EQ(origin.x, 104);
  ASSERT_EQ(origin.y, 103);
  // The 640 × 480 client area starting at (104, 103) ends at 104 + 639 = 743 and 103 + 479 = 582.
  // Its corners are checked green and the pixels just past them black, along with the desktop's
  // own corners.
  const struct {
    int x, y;
    uint32_t colour;
  } pixels[] = {{104, 103, 0xFF00FF00u}, {743, 582, 0xFF00FF00u}, {103, 103, 0xFF000000u}, {104, 102, 0xFF000000u},
                {744, 582, 0xFF000000u}, {743, 583, 0xFF000000u}, {0, 0, 0xFF000000u},     {1023, 767, 0xFF000000u}};
  for (const auto& p : pixels) EXPECT_EQ(surface->image.at(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(WithWindow, GammaRampReachesTheWindowAndAMissingRampIsIgnored) {
  gpu::GammaRamp ramp{};
  // Entry i is i × 256, so entry 255 holds 65280; the window then receives 768 values, 256 for
  // each channel.
  for (int i = 0; i < 256; ++i) ramp.red[i] = ramp.green[i] = ramp.blue[i] = uint16_t(i * 256);
  device->SetGammaRamp(gpu::D3DSGR_CALIBRATE, ramp);  // this display takes none: no error
  window->gammaSupported = true;
  device->SetGammaRamp(gpu::D3DSGR_CALIBRATE, ramp);
  ASSERT_EQ(window->gamma.size(), 768u);
  EXPECT_EQ(window->gamma[255], 255 * 256);
}

TEST(SaveSurface, WritesA24BitBitmapOfTheRectangle) {
  gpu::Surface surface(6, 4);
  // Red is x × 40 and blue y × 60, so each pixel differs from its neighbours and a shifted copy
  // would fail.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) surface.image.at(x, y) = 0xFF000000u | uint32_t(x * 40) << 16 | uint32_t(y * 60);
  // The process id keeps runs started in parallel from writing the same file.
  const fs::path path = fs::temp_directory_path() / ("zephra-save-" + std::to_string(::getpid()) + ".bmp");
  gpu_test::InstalledPlatform installed;
  gpu::D3DX d3dx{installed.files()};
  const gpu::PaletteEntry palette{};
  // Right and bottom are exclusive: columns 1 to 4 and rows 1 to 3 give the 4 × 3 image asserted
  // below.
  const gpu::Rect rect{1, 1, 5, 4};
  d3dx.SaveSurfaceToFile(path.string(), gpu::D3DXIFF_BMP, surface, &palette, &rect);
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[14], 40);  // BITMAPINFOHEADER
  EXPECT_EQ(bytes[28], 24);  // bits per pixel
  SDL_Surface* loaded = SDL_LoadBMP(path.string().c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  ASSERT_EQ(argb->w, 4);
  ASSERT_EQ(argb->h, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
      // A 24-bit bitmap stores no alpha, so 0xFF is put back before comparing. Output pixel (x, y)
      // must equal source pixel (x + 1, y + 1).
      EXPECT_EQ(row[x] | 0xFF000000u, surface.image.at(x + 1, y + 1)) << x << "," << y;
    }
  SDL_FreeSurface(argb);
  SDL_FreeSurface(loaded);
  fs::remove(path);
}

TEST(SaveSurface, RefusesARectangleOutsideTheSurfaceAndReportsAnUnwritablePath) {
  gpu::Surface surface(4, 4);
  gpu_test::InstalledPlatform installed;
  gpu::D3DX d3dx{installed.files()};
  const gpu::Rect outside{0, 0, 5, 4};
  // Right 5 passes the 4-pixel width. The second call has no rectangle, so it fails only on its
  // path.
  EXPECT_THROW(d3dx.SaveSurfaceToFile("/tmp/never.bmp", gpu::D3DXIFF_BMP, surface, nullptr, &outside), platform::Error);
  EXPECT_THROW(d3dx.SaveSurfaceToFile("/nonexistent-folder/x.bmp", gpu::D3DXIFF_BMP, surface, nullptr, nullptr),
               platform::Error);
}

TEST(MemoryBuffer, PassesBytesThroughAndChecksBounds) {
  const platform::FileSystem files{std::filesystem::temp_directory_path()};
  gpu::D3DX d3dx{files};
  auto buffer = d3dx.CreateBuffer(4);
  const float value = 200.0f;
  uint32_t bits = 0;
  buffer->SetData(&value, 4);
  buffer->GetData(&bits, 4);
  // 200 = 1.5625 × 2^7: biased exponent 134 = 0x86 and fraction 0.5625 give the IEEE 754 bits
  // 0x43480000.
  EXPECT_EQ(bits, 0x43480000u);
  // 5 and 8 bytes both run past the 4-byte buffer's end.
  EXPECT_THROW(buffer->SetData(&value, 5), platform::Error);
  EXPECT_THROW(buffer->GetData(&bits, 8), platform::Error);
}

}  // namespace
