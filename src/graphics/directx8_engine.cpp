/*
 * Holds the process-wide graphics objects and the display data gathered while starting Direct3D.
 * InitDirectX8 runs a fixed order: root object, Direct3D, current desktop mode, D3DX, adapter
 * list, device-type probe, then (full screen only) the mode list and mode match, and finally the
 * present parameters and depth format. CurrentMode is read first so that windowed mode uses the
 * desktop format while full screen can overwrite it with a matched mode. Any failure shows a
 * message box, releases the objects through ShutdownDirectX8 and throws EndOfProgram.
 */
#include "graphics/directx8_engine.h"

#include "core/debug_log.h"
#include "core/game_state.h"
#include "platform/error.h"
#include "platform/platform.h"

namespace DirectX8_Engine {

std::shared_ptr<DirectX8> DXRoot;
std::shared_ptr<gpu::Direct3D> D3DObject;
std::shared_ptr<gpu::D3DX> D3DXObject;
std::shared_ptr<gpu::Device> D3DDevice;
gpu::PresentParameters PresentParams;
gpu::Caps DeviceCaps;
gpu::DisplayModeRecord CurrentMode;
std::vector<gpu::DisplayModeRecord> DisplayModes;
int32_t DisplayModeCount;
int32_t AdapterCount;
std::vector<gpu::AdapterIdentifier> AdapterIdentifiers;

namespace {

// In full screen the back buffer takes CurrentMode's size with one back buffer and the given
// window. In windowed mode size, count and window stay zero. The buffer format always comes from
// CurrentMode.
void FillPresentParams(uint32_t hWnd, Flag fullScreen, int32_t swapEffect) {
  if (fullScreen == True) {
    PresentParams.BackBufferWidth = CurrentMode.Width;
    PresentParams.BackBufferHeight = CurrentMode.Height;
    PresentParams.BackBufferCount = 1;
    PresentParams.hDeviceWindow = hWnd;
    PresentParams.Windowed = 0;
  } else {
    PresentParams.BackBufferWidth = 0;
    PresentParams.BackBufferHeight = 0;
    PresentParams.BackBufferCount = 0;
    PresentParams.hDeviceWindow = 0;
    PresentParams.Windowed = 1;
  }
  PresentParams.BackBufferFormat = CurrentMode.Format;
  PresentParams.MultiSampleType = 0;
  PresentParams.SwapEffect = uint32_t(swapEffect);
}

// The last supported candidate wins; every candidate is checked.
void ChooseDepthFormat() {
  const uint32_t candidates[] = {gpu::D3DFMT_D16,     gpu::D3DFMT_D16_LOCKABLE, gpu::D3DFMT_D24S8,
                                 gpu::D3DFMT_D24X4S4, gpu::D3DFMT_D24X8,        gpu::D3DFMT_D32};
  // Every candidate is checked in turn and each supported one overwrites the last. If D16 and
  // D24S8 both pass, D24S8 stays; if none passes, AutoDepthStencilFormat keeps whatever it held
  // before.
  for (uint32_t format : candidates)
    if (D3DObject->CheckDeviceFormat(0, gpu::D3DDEVTYPE_HAL, CurrentMode.Format, gpu::D3DUSAGE_DEPTHSTENCIL,
                                     gpu::D3DRTYPE_SURFACE, format) == 0)
      PresentParams.AutoDepthStencilFormat = format;
}

}  // namespace

Flag InitDirectX8(uint32_t hWnd, int32_t width, int32_t height, int32_t bitsPerPixel, int32_t& deviceType,
                  Flag fullScreen, int32_t swapEffect) {
  try {
    DXRoot = std::make_shared<DirectX8>();
    D3DObject = DXRoot->Direct3DCreate();
    ReadDisplayMode();
    D3DXObject = std::make_shared<gpu::D3DX>(platform::current().files());
    ListAdapters();
    // On success the probe leaves DeviceCaps filled for the requested type.
    ProbeDeviceType(deviceType);
    // Only full screen lists and matches modes; windowed keeps the desktop mode read above.
    if (fullScreen == True) {
      ListDisplayModes();
      MatchDisplayMode(width, height, bitsPerPixel);
    }
    FillPresentParams(hWnd, fullScreen, swapEffect);
    ChooseDepthFormat();
    PresentParams.EnableAutoDepthStencil = 1;
    return True;
  } catch (const std::exception& failure) {
    platform::current().windows().messageBox("DirectX8 couldn't be initialized", Game_Engine::AppTitle,
                                             platform::MessageIcon::Error);
    ShutdownDirectX8();
    throw EndOfProgram{};
  }
}

void ReadDisplayMode() { CurrentMode = D3DObject->GetAdapterDisplayMode(0); }

void ListAdapters() {
  AdapterCount = int32_t(D3DObject->GetAdapterCount());
  // The vector is resized before filling so the indexed writes stay in range; a count of zero
  // leaves it empty.
  AdapterIdentifiers.assign(size_t(AdapterCount), gpu::AdapterIdentifier{});
  for (int32_t i = 0; i < AdapterCount; ++i)
    AdapterIdentifiers[size_t(i)] = D3DObject->GetAdapterIdentifier(uint32_t(i), 0);
}

// Asks for the caps of the given type and returns that type on success. On D3DERR_INVALIDCALL it
// retries down the chain HAL, then REF, then SW, and shows a message when SW also fails; the
// retries' results are not passed back, so any failure returns 0. Other errors return 0 with no
// retry.
int32_t ProbeDeviceType(int32_t deviceType) {
  try {
    DeviceCaps = D3DObject->GetDeviceCaps(0, uint32_t(deviceType));
    return deviceType;
  } catch (const platform::Error& failure) {
    if (failure.code() != platform::D3DERR_INVALIDCALL) return 0;
    if (deviceType == int32_t(gpu::D3DDEVTYPE_HAL)) {
      ProbeDeviceType(gpu::D3DDEVTYPE_REF);
    } else if (deviceType == int32_t(gpu::D3DDEVTYPE_REF)) {
      ProbeDeviceType(gpu::D3DDEVTYPE_SW);
    } else if (deviceType == int32_t(gpu::D3DDEVTYPE_SW)) {
      platform::current().windows().messageBox("Your video card's acceleration Is unknown.", Game_Engine::AppTitle,
                                               platform::MessageIcon::Error);
    }
    return 0;
  } catch (const std::exception&) {
    return 0;
  }
}

void ListDisplayModes() {
  DisplayModeCount = int32_t(D3DObject->GetAdapterModeCount(0));
  DisplayModes.assign(size_t(DisplayModeCount), gpu::DisplayModeRecord{});
  for (int32_t i = 0; i < DisplayModeCount; ++i) DisplayModes[size_t(i)] = D3DObject->EnumAdapterModes(0, uint32_t(i));
}

// Maps 8, 16, 24 and 32 bits to a pixel format, with 24 mapping to A8R8G8B8; any other number is
// taken as a raw format value.
void MatchDisplayMode(int32_t width, int32_t height, int32_t bitsPerPixel) {
  uint32_t format;
  switch (bitsPerPixel) {
    case 8:
      format = gpu::D3DFMT_P8;
      break;
    case 16:
      format = gpu::D3DFMT_R5G6B5;
      break;
    case 24:
      format = gpu::D3DFMT_A8R8G8B8;
      break;
    case 32:
      format = gpu::D3DFMT_X8R8G8B8;
      break;
    default:
      format = uint32_t(bitsPerPixel);
  }
  // Needs ListDisplayModes first, since the count and list come from there. Every mode is scanned
  // and the last exact match wins; without a match CurrentMode stays as read from the desktop.
  // Only width, height and format are copied.
  for (int32_t i = 0; i < DisplayModeCount; ++i) {
    const gpu::DisplayModeRecord& mode = DisplayModes[size_t(i)];
    if (mode.Width == uint32_t(width) && mode.Height == uint32_t(height) && mode.Format == format) {
      CurrentMode.Width = mode.Width;
      CurrentMode.Height = mode.Height;
      CurrentMode.Format = mode.Format;
    }
  }
}

void ShutdownDirectX8() {
  using namespace Game_Engine::LogLines;
  // The device goes first, then D3DX, Direct3D and the root, so each object is released before the
  // ones it was made from.
  Game_Engine::ShutdownStep(DirectX8Shutdown, DirectX8ShutdownFailed, [] {
    D3DDevice.reset();
    D3DXObject.reset();
    D3DObject.reset();
    DXRoot.reset();
  });
}

}  // namespace DirectX8_Engine
