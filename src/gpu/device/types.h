/*
 * Declares the plain records and numeric codes of the interface the game calls. The device checks
 * incoming values against these codes before turning them into typed state. Every field has a
 * fixed width, and every code is a 32-bit constant compared as a number. The blend and compare
 * codes are contiguous ranges, which the state translation uses to map them by offset.
 */
#pragma once
#include <cstdint>

#include "gpu/values/records.h"

// The numeric codes and records of the Direct3D 8 interface the game speaks. They stop at
// the device's door: inside, the device works on typed state.
namespace gpu {

// Type holds a D3DLIGHT_ code; only DIRECTIONAL and SPOT are told apart from point lights.
struct Light {
  uint32_t Type;
  ColorValue Diffuse, Specular, Ambient;
  Vector3 Position, Direction;
  float Range, Falloff, Attenuation0, Attenuation1, Attenuation2, Theta, Phi;
};

// Signed edges, so a rectangle may extend to the left of or above the origin.
struct Rect {
  int32_t left, top, right, bottom;
};

// Filled from the platform's display modes; Format holds a D3DFMT_ code.
struct DisplayModeRecord {
  uint32_t Width, Height, RefreshRate, Format;
};

// CreateDevice reads the back-buffer size, Windowed (non-zero means windowed),
// EnableAutoDepthStencil and AutoDepthStencilFormat. hDeviceWindow is a 32-bit handle number, not
// a pointer.
struct PresentParameters {
  uint32_t BackBufferWidth, BackBufferHeight, BackBufferFormat, BackBufferCount;
  uint32_t MultiSampleType, SwapEffect, hDeviceWindow, Windowed;
  uint32_t EnableAutoDepthStencil, AutoDepthStencilFormat, Flags;
  uint32_t FullScreen_RefreshRateInHz, FullScreen_PresentationInterval;
};

// The capability record GetDeviceCaps returns once the adapter and device type pass their checks.
struct Caps {
  uint32_t DeviceType, AdapterOrdinal, Caps, Caps2, Caps3, PresentationIntervals;
  uint32_t CursorCaps, DevCaps, PrimitiveMiscCaps, RasterCaps, ZCmpCaps;
  uint32_t SrcBlendCaps, DestBlendCaps, AlphaCmpCaps, ShadeCaps, TextureCaps;
  uint32_t MaxTextureWidth, MaxTextureHeight, MaxActiveLights;
};

// The two text fields are 512-byte arrays; GetAdapterIdentifier writes them cut to fit and
// terminated.
struct AdapterIdentifier {
  char Driver[512];
  char Description[512];
  uint32_t VendorId, DeviceId, SubSysId, Revision;
};

// One 16-bit entry for each of the 256 levels of each channel.
struct GammaRamp {
  uint16_t red[256], green[256], blue[256];
};

// Four bytes per entry: red, green and blue, then flags.
struct PaletteEntry {
  uint8_t peRed, peGreen, peBlue, peFlags;
};

// Device types.
inline constexpr uint32_t D3DDEVTYPE_HAL = 1, D3DDEVTYPE_REF = 2, D3DDEVTYPE_SW = 3;
// Formats.
inline constexpr uint32_t D3DFMT_UNKNOWN = 0, D3DFMT_R8G8B8 = 20, D3DFMT_A8R8G8B8 = 21, D3DFMT_X8R8G8B8 = 22,
                          D3DFMT_R5G6B5 = 23, D3DFMT_X1R5G5B5 = 24, D3DFMT_P8 = 41, D3DFMT_D16_LOCKABLE = 70,
                          D3DFMT_D32 = 71, D3DFMT_D24S8 = 75, D3DFMT_D24X8 = 77, D3DFMT_D24X4S4 = 79, D3DFMT_D16 = 80,
                          D3DFMT_INDEX16 = 101;
// Swap effects, usages, pools, resource types, creation flags.
inline constexpr uint32_t D3DSWAPEFFECT_DISCARD = 1, D3DSWAPEFFECT_COPY_VSYNC = 4;
// DEPTHSTENCIL is the only usage CheckDeviceFormat can accept.
inline constexpr uint32_t D3DUSAGE_DEPTHSTENCIL = 2, D3DRTYPE_SURFACE = 1;
inline constexpr uint32_t D3DPOOL_DEFAULT = 0, D3DPOOL_MANAGED = 1;
inline constexpr uint32_t D3DCREATE_SOFTWARE_VERTEXPROCESSING = 32;
inline constexpr uint32_t D3DPRASTERCAPS_FOGRANGE = 0x10000;
// Clear flags, transform states, primitive types, light types.
inline constexpr uint32_t D3DCLEAR_TARGET = 1, D3DCLEAR_ZBUFFER = 2;
// WORLD is 256, well apart from VIEW and PROJECTION.
inline constexpr uint32_t D3DTS_VIEW = 2, D3DTS_PROJECTION = 3, D3DTS_WORLD = 256;
inline constexpr uint32_t D3DPT_TRIANGLELIST = 4;
inline constexpr uint32_t D3DLIGHT_POINT = 1, D3DLIGHT_SPOT = 2, D3DLIGHT_DIRECTIONAL = 3;
// Render states.
inline constexpr uint32_t D3DRS_ZENABLE = 7, D3DRS_FILLMODE = 8, D3DRS_ZWRITEENABLE = 14, D3DRS_ALPHATESTENABLE = 15,
                          D3DRS_SRCBLEND = 19, D3DRS_DESTBLEND = 20, D3DRS_CULLMODE = 22, D3DRS_ZFUNC = 23,
                          D3DRS_ALPHAREF = 24, D3DRS_ALPHAFUNC = 25, D3DRS_ALPHABLENDENABLE = 27, D3DRS_FOGENABLE = 28,
                          D3DRS_FOGCOLOR = 34, D3DRS_FOGTABLEMODE = 35, D3DRS_FOGSTART = 36, D3DRS_FOGEND = 37,
                          D3DRS_RANGEFOGENABLE = 48, D3DRS_CLIPPING = 136, D3DRS_LIGHTING = 137, D3DRS_AMBIENT = 139,
                          D3DRS_FOGVERTEXMODE = 140;
// Render-state values.
inline constexpr uint32_t D3DZB_TRUE = 1, D3DCULL_NONE = 1, D3DFILL_SOLID = 3;
// Contiguous from 1 to 10; blendFrom depends on this ordering.
inline constexpr uint32_t D3DBLEND_ZERO = 1, D3DBLEND_ONE = 2, D3DBLEND_SRCCOLOR = 3, D3DBLEND_INVSRCCOLOR = 4,
                          D3DBLEND_SRCALPHA = 5, D3DBLEND_INVSRCALPHA = 6, D3DBLEND_DESTALPHA = 7,
                          D3DBLEND_INVDESTALPHA = 8, D3DBLEND_DESTCOLOR = 9, D3DBLEND_INVDESTCOLOR = 10;
// Contiguous from 1 to 8; compareFrom depends on this ordering.
inline constexpr uint32_t D3DCMP_NEVER = 1, D3DCMP_LESS = 2, D3DCMP_EQUAL = 3, D3DCMP_LESSEQUAL = 4, D3DCMP_GREATER = 5,
                          D3DCMP_NOTEQUAL = 6, D3DCMP_GREATEREQUAL = 7, D3DCMP_ALWAYS = 8;
inline constexpr uint32_t D3DFOG_NONE = 0, D3DFOG_LINEAR = 3;
// Texture-stage states and filters.
inline constexpr uint32_t D3DTSS_MAGFILTER = 16, D3DTSS_MINFILTER = 17;
// Only LINEAR as the magnification filter turns on bilinear sampling.
inline constexpr uint32_t D3DTEXF_POINT = 1, D3DTEXF_LINEAR = 2;
// Vertex formats.
inline constexpr uint32_t D3DFVF_XYZ = 0x002, D3DFVF_XYZRHW = 0x004, D3DFVF_NORMAL = 0x010, D3DFVF_DIFFUSE = 0x040,
                          D3DFVF_SPECULAR = 0x080, D3DFVF_TEX1 = 0x100;
// Both values are sums of the flags above. XYZ | NORMAL | TEX1 = 2 + 16 + 256 = 274. XYZRHW |
// DIFFUSE | SPECULAR | TEX1 = 4 + 64 + 128 + 256 = 452.
inline constexpr uint32_t FVF_VERTEX = 274, FVF_TLVERTEX = 452;
// D3DX.
inline constexpr uint32_t D3DX_FILTER_POINT = 2;
inline constexpr uint32_t D3DXIFF_BMP = 0;
inline constexpr uint32_t D3DSGR_CALIBRATE = 1;

}  // namespace gpu
