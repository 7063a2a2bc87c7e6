/*
 * Answers the adapter and device queries of the Direct3D object for a single adapter backed by the
 * platform's current display, and makes the device. Every query first checks the adapter ordinal.
 * Creating a device also needs the HAL type, a depth format whenever an automatic depth buffer is
 * asked for, and a focus window the platform still knows. Failures throw platform::Error with an
 * invalid-call code; only CheckDeviceFormat reports a refusal as a return value. A windowed device
 * takes the window's client size, while a full-screen device first switches the window to the
 * back-buffer size.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "gpu/device/device.h"
#include "platform/error.h"
#include "platform/platform.h"

namespace gpu {

namespace {
// The refusal CheckDeviceFormat returns; it returns 0 when a format is offered.
constexpr uint32_t D3DERR_NOTAVAILABLE = 0x8876086A;

// Only ordinal 0 exists, matching GetAdapterCount's 1; ordinal 1 or any other throws.
void checkAdapter(uint32_t adapter) {
  if (adapter != 0)
    throw platform::Error("graphics: no adapter " + std::to_string(adapter), platform::D3DERR_INVALIDCALL);
}

// REF and SW device types are refused here, not only unknown codes.
void checkDeviceType(uint32_t deviceType) {
  if (deviceType != D3DDEVTYPE_HAL)
    throw platform::Error("graphics: device type " + std::to_string(deviceType) + " is not offered",
                          platform::D3DERR_INVALIDCALL);
}

// Copies the platform mode field by field: width, height, refresh rate, format code.
DisplayModeRecord record(const platform::DisplayMode& m) { return {m.width, m.height, m.refreshRate, m.format}; }
}  // namespace

uint32_t Direct3D::GetAdapterCount() { return 1; }

AdapterIdentifier Direct3D::GetAdapterIdentifier(uint32_t adapter, uint32_t) {
  checkAdapter(adapter);
  AdapterIdentifier id{};
  // The identifier is zero-initialised, so the vendor, device, subsystem and revision fields stay
  // 0. snprintf cuts the text to fit the 512-byte field and always ends it with a terminator.
  std::snprintf(id.Driver, sizeof id.Driver, "zephra software rasterizer");
  // The adapter name passes through "%s", so any '%' it holds is copied as text.
  std::snprintf(id.Description, sizeof id.Description, "%s", platform::current().display().adapterName().c_str());
  return id;
}

uint32_t Direct3D::GetAdapterModeCount(uint32_t adapter) {
  checkAdapter(adapter);
  return uint32_t(platform::current().display().modes().size());
}

DisplayModeRecord Direct3D::EnumAdapterModes(uint32_t adapter, uint32_t mode) {
  checkAdapter(adapter);
  // The list is fetched once per call, and the index is checked against that same list. With three
  // modes, indexes 0 to 2 are valid and 3 throws.
  const auto modes = platform::current().display().modes();
  if (mode >= modes.size())
    throw platform::Error("graphics: no display mode " + std::to_string(mode), platform::D3DERR_INVALIDCALL);
  return record(modes[mode]);
}

DisplayModeRecord Direct3D::GetAdapterDisplayMode(uint32_t adapter) {
  checkAdapter(adapter);
  return record(platform::current().display().desktopMode());
}

// The adapter format and resource type are ignored. A bad device type gives the refusal code, not
// an exception.
uint32_t Direct3D::CheckDeviceFormat(uint32_t adapter, uint32_t deviceType, uint32_t, uint32_t usage, uint32_t,
                                     uint32_t checkFormat) {
  checkAdapter(adapter);
  const bool depth = checkFormat == D3DFMT_D16 || checkFormat == D3DFMT_D16_LOCKABLE || checkFormat == D3DFMT_D24S8 ||
                     checkFormat == D3DFMT_D24X4S4 || checkFormat == D3DFMT_D24X8 || checkFormat == D3DFMT_D32;
  // The usage must equal DEPTHSTENCIL exactly, so a combination of usage flags is refused. D24S8
  // as depth-stencil on HAL returns 0, while A8R8G8B8 for any usage is refused.
  if (deviceType != D3DDEVTYPE_HAL || usage != D3DUSAGE_DEPTHSTENCIL || !depth) return D3DERR_NOTAVAILABLE;
  return 0;
}

Caps Direct3D::GetDeviceCaps(uint32_t adapter, uint32_t deviceType) {
  checkAdapter(adapter);
  checkDeviceType(deviceType);
  return deviceCaps();
}

std::shared_ptr<Device> Direct3D::CreateDevice(uint32_t adapter, uint32_t deviceType, uint32_t focusWindow, uint32_t,
                                               PresentParameters& params) {
  checkAdapter(adapter);
  checkDeviceType(deviceType);
  // D3DFMT_UNKNOWN (0) with an automatic depth buffer fails before the window is looked up.
  if (params.EnableAutoDepthStencil && params.AutoDepthStencilFormat == 0)
    throw platform::Error("graphics: no depth-stencil format was chosen", platform::D3DERR_INVALIDCALL);
  // focusWindow is a handle number resolved through the platform's window list; null means no such
  // window.
  platform::Window* window = platform::current().windows().find(focusWindow);
  if (!window) throw platform::Error("graphics: the focus window is gone", platform::D3DERR_INVALIDCALL);
  // A windowed device sizes itself from the client area, whatever BackBufferWidth and
  // BackBufferHeight hold.
  if (params.Windowed)
    return std::make_shared<Device>(window->clientWidth(), window->clientHeight(), params, focusWindow);
  // The window goes full screen before the device is made, at the back-buffer size cast to int.
  window->enterFullScreen(int(params.BackBufferWidth), int(params.BackBufferHeight));
  return std::make_shared<Device>(int(params.BackBufferWidth), int(params.BackBufferHeight), params, focusWindow);
}

}  // namespace gpu
