#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "gpu/d3dx/d3dx.h"
#include "gpu/device/device.h"
#include "graphics/dx_root.h"
#include "math/vb_numeric.h"

namespace DirectX8_Engine {

using namespace vb;

extern std::shared_ptr<DirectX8> DXRoot;
extern std::shared_ptr<gpu::Direct3D> D3DObject;
extern std::shared_ptr<gpu::D3DX> D3DXObject;
extern std::shared_ptr<gpu::Device> D3DDevice;
extern gpu::PresentParameters PresentParams;
extern gpu::Caps DeviceCaps;
extern gpu::DisplayModeRecord CurrentMode;
extern std::vector<gpu::DisplayModeRecord> DisplayModes;
extern int32_t DisplayModeCount;
extern int32_t AdapterCount;
extern std::vector<gpu::AdapterIdentifier> AdapterIdentifiers;

// Thrown to end the program at once, past every trap, after a failed graphics start-up.
struct EndOfProgram {};

// Creates the graphics objects and fills PresentParams. On a failure it shows a message box,
// shuts the objects down and ends the program (throws EndOfProgram); otherwise returns -1.
Flag InitDirectX8(uint32_t hWnd, int32_t width, int32_t height, int32_t bitsPerPixel, int32_t& deviceType,
                  Flag fullScreen, int32_t swapEffect);
void ReadDisplayMode();
void ListAdapters();
int32_t ProbeDeviceType(int32_t deviceType);
void ListDisplayModes();
void MatchDisplayMode(int32_t width, int32_t height, int32_t bitsPerPixel);
void ShutdownDirectX8();

}  // namespace DirectX8_Engine
