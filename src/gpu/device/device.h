#pragma once
#include <cstdint>
#include <memory>

#include "gpu/device/resources.h"
#include "gpu/device/types.h"
#include "gpu/pipeline/lighting.h"
#include "platform/image.h"

namespace gpu {

// The capabilities of this system's one device, as the Direct3D object and the device both
// report them.
Caps deviceCaps();

// The software graphics device: Direct3D 8's fixed-function pipeline drawn on the CPU.
// Operations throw platform::Error (D3DERR_INVALIDCALL for a bad call) on failure.
class Device {
 public:
  // Back buffer of the given size, shown in params.hDeviceWindow, or else in focusWindow.
  // tileWorkers: the threads that draw the tiles, the caller included; 0 gives one per core. A
  // cheap frame presented at the display's pace is drawn by the caller alone (draw_pacing.h).
  Device(int width, int height, const PresentParameters& params, uint32_t focusWindow = 0, unsigned tileWorkers = 0);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  void Clear(uint32_t count, const Rect* rects, uint32_t flags, uint32_t colour, float z, uint32_t stencil);
  // Shows the back buffer in the window with this handle; a window that is gone is skipped.
  void Present(const Rect* source, const Rect* dest, uint32_t window, const void* dirtyRegion);
  void SetTransform(uint32_t state, const Matrix& matrix);
  void SetMaterial(const Material& material);
  void SetLight(uint32_t index, const Light& light);
  void LightEnable(uint32_t index, int32_t enable);
  void SetRenderState(uint32_t state, uint32_t value);
  void SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value);
  void SetTexture(uint32_t stage, std::shared_ptr<Texture> texture);
  void SetVertexShader(uint32_t fvf);
  void SetStreamSource(uint32_t stream, std::shared_ptr<VertexBuffer> buffer, uint32_t stride);
  void SetIndices(std::shared_ptr<IndexBuffer> buffer, uint32_t baseVertex);
  void DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount);
  void DrawIndexedPrimitive(uint32_t type, uint32_t minIndex, uint32_t vertexCount, uint32_t startIndex,
                            uint32_t primitiveCount);
  std::shared_ptr<VertexBuffer> CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool);
  std::shared_ptr<IndexBuffer> CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool);
  DisplayModeRecord GetDisplayMode();
  std::shared_ptr<Surface> CreateImageSurface(uint32_t width, uint32_t height, uint32_t format);
  // Copies what the screen shows into the surface (the desktop, or the full-screen picture).
  void GetFrontBuffer(Surface& surface);
  Caps GetDeviceCaps();
  void SetGammaRamp(uint32_t flags, const GammaRamp& ramp);

  // The picture being drawn; finished draws are flushed into it first.
  const platform::Image& backBuffer();
  // Queries of the stored state, for tests.
  uint32_t renderState(uint32_t state) const;
  bool lightEnabled(uint32_t index) const;
  const LightState& light(uint32_t index) const;
  const Matrix& transform(uint32_t state) const;
  // Frames rasterized so far: a frame presented while nobody could see it is not, unless its
  // picture was needed after all.
  uint64_t framesDrawn() const;

  // Composes a coverage bitmap (a glyph, 0..255 per pixel) tinted with colour over the picture,
  // ignoring depth, clipped to clip: dst' = cov*a*C + (1 - cov*a)*dst. The device holds owner
  // (what the bitmap belongs to) until the picture is drawn.
  void blitCoverage(int x, int y, int width, int height, const uint8_t* coverage, int pitch, uint32_t colour,
                    const Rect& clip, std::shared_ptr<const void> owner);

  struct State;  // the internals, in device_state.h

 private:
  void drawTriangles(uint32_t count, const uint16_t* indices, uint32_t firstVertex);
  std::unique_ptr<State> state_;
};

// The Direct3D object: adapters, display modes, format checks, device creation.
class Direct3D {
 public:
  uint32_t GetAdapterCount();
  AdapterIdentifier GetAdapterIdentifier(uint32_t adapter, uint32_t flags);
  uint32_t GetAdapterModeCount(uint32_t adapter);
  DisplayModeRecord EnumAdapterModes(uint32_t adapter, uint32_t mode);
  DisplayModeRecord GetAdapterDisplayMode(uint32_t adapter);
  // 0 when the format is supported, D3DERR_NOTAVAILABLE's code otherwise.
  uint32_t CheckDeviceFormat(uint32_t adapter, uint32_t deviceType, uint32_t adapterFormat, uint32_t usage,
                             uint32_t resourceType, uint32_t checkFormat);
  // Throws D3DERR_INVALIDCALL for a device type this system does not offer.
  Caps GetDeviceCaps(uint32_t adapter, uint32_t deviceType);
  std::shared_ptr<Device> CreateDevice(uint32_t adapter, uint32_t deviceType, uint32_t focusWindow,
                                       uint32_t behaviourFlags, PresentParameters& params);
};

}  // namespace gpu
