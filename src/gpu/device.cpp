/*
 * A Device that keeps its pipeline state in a privately held State and works directly on a CPU
 * image. Clear fills the back buffer and the depth array at once. Present hands the back buffer to
 * the window found by handle. The Set calls store bindings and values that the query methods read
 * back. Bad indices and unknown enums throw platform::Error carrying D3DERR_INVALIDCALL.
 */
#include "gpu/device.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "gpu/d3dx_math.h"
#include "platform/error.h"
#include "platform/platform.h"

namespace gpu {

// depth holds one float per back-buffer pixel in row order. renderStates is indexed directly by
// state number, so only numbers below 256 are accepted. The eight light slots and their on flags
// share an index.
struct Device::State {
  platform::Image back;
  std::vector<float> depth;
  PresentParameters params{};
  std::array<uint32_t, 256> renderStates{};
  std::array<bool, 8> lightsOn{};
  std::array<Light, 8> lights{};
  Material material{};
  Matrix world{}, view{}, projection{};
  std::shared_ptr<Texture> texture;
  std::shared_ptr<VertexBuffer> stream;
  std::shared_ptr<IndexBuffer> indices;
  uint32_t fvf = 0;
};

namespace {
// Being noreturn lets transform() end its switch after the default case without returning a value.
[[noreturn]] void invalidCall(const std::string& what) {
  throw platform::Error("graphics device: " + what, platform::D3DERR_INVALIDCALL);
}
}  // namespace

Device::Device(int width, int height, const PresentParameters& params) : state_(std::make_unique<State>()) {
  // The size is checked before anything is allocated, so depth's width*height, computed in size_t,
  // is never built from a zero or negative side.
  if (width <= 0 || height <= 0) invalidCall("a back buffer of " + std::to_string(width) + "x" + std::to_string(height));
  state_->back = platform::Image(width, height);
  // 1.0 is the far value, so every pixel starts out passing a nearer depth.
  state_->depth.assign(size_t(width) * size_t(height), 1.0f);
  state_->params = params;
  MatrixIdentity(&state_->world);
  MatrixIdentity(&state_->view);
  MatrixIdentity(&state_->projection);
}

Device::~Device() = default;

// The rects are ignored: either flag fills the whole buffer. The colour is written as given, and a
// Clear with neither flag changes nothing.
void Device::Clear(uint32_t, const Rect*, uint32_t flags, uint32_t color, float z, uint32_t) {
  if (flags & D3DCLEAR_TARGET) std::fill(state_->back.pixels.begin(), state_->back.pixels.end(), color);
  if (flags & D3DCLEAR_ZBUFFER) std::fill(state_->depth.begin(), state_->depth.end(), z);
}

void Device::Present(const Rect*, const Rect*, uint32_t window, const void*) {
  platform::Window* target = platform::current().windows().find(window);
  // A handle with no window is skipped without error; vsync is asked for only with the COPY_VSYNC
  // swap effect.
  if (target) target->present(state_->back, state_->params.SwapEffect == D3DSWAPEFFECT_COPY_VSYNC);
}

void Device::SetTransform(uint32_t state, const Matrix& matrix) {
  switch (state) {
    case D3DTS_WORLD: state_->world = matrix; break;
    case D3DTS_VIEW: state_->view = matrix; break;
    case D3DTS_PROJECTION: state_->projection = matrix; break;
    default: invalidCall("unknown transform state " + std::to_string(state));
  }
}

const Matrix& Device::transform(uint32_t state) const {
  switch (state) {
    case D3DTS_WORLD: return state_->world;
    case D3DTS_VIEW: return state_->view;
    case D3DTS_PROJECTION: return state_->projection;
    default: invalidCall("unknown transform state " + std::to_string(state));
  }
}

void Device::SetMaterial(const Material& material) { state_->material = material; }

void Device::SetLight(uint32_t index, const Light& light) {
  if (index >= state_->lights.size()) invalidCall("light index " + std::to_string(index));
  state_->lights[index] = light;
}

void Device::LightEnable(uint32_t index, int32_t enable) {
  if (index >= state_->lightsOn.size()) invalidCall("light index " + std::to_string(index));
  // Any nonzero enable counts as on.
  state_->lightsOn[index] = enable != 0;
}

// Unlike LightEnable, an out-of-range index answers false instead of throwing.
bool Device::lightEnabled(uint32_t index) const { return index < state_->lightsOn.size() && state_->lightsOn[index]; }

void Device::SetRenderState(uint32_t state, uint32_t value) {
  if (state >= state_->renderStates.size()) invalidCall("render state " + std::to_string(state));
  state_->renderStates[state] = value;
}

uint32_t Device::renderState(uint32_t state) const {
  // A state number out of range reads as 0 instead of throwing.
  return state < state_->renderStates.size() ? state_->renderStates[state] : 0;
}

void Device::SetTextureStageState(uint32_t, uint32_t, uint32_t) {}
void Device::SetTexture(uint32_t, std::shared_ptr<Texture> texture) { state_->texture = std::move(texture); }
void Device::SetVertexShader(uint32_t fvf) { state_->fvf = fvf; }

void Device::SetStreamSource(uint32_t, std::shared_ptr<VertexBuffer> buffer, uint32_t) {
  state_->stream = std::move(buffer);
}

void Device::SetIndices(std::shared_ptr<IndexBuffer> buffer, uint32_t) { state_->indices = std::move(buffer); }
void Device::DrawPrimitive(uint32_t, uint32_t, uint32_t) {}
void Device::DrawIndexedPrimitive(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}

std::shared_ptr<VertexBuffer> Device::CreateVertexBuffer(uint32_t length, uint32_t, uint32_t fvf, uint32_t) {
  return std::make_shared<VertexBuffer>(length, fvf);
}

std::shared_ptr<IndexBuffer> Device::CreateIndexBuffer(uint32_t length, uint32_t, uint32_t format, uint32_t) {
  if (format != D3DFMT_INDEX16) invalidCall("index format " + std::to_string(format));
  return std::make_shared<IndexBuffer>(length);
}

DisplayModeRecord Device::GetDisplayMode() {
  // Reports the desktop's current mode as the device's mode.
  const platform::DisplayMode m = platform::current().display().desktopMode();
  return {m.width, m.height, m.refreshRate, m.format};
}

std::shared_ptr<Surface> Device::CreateImageSurface(uint32_t width, uint32_t height, uint32_t) {
  // The format argument is ignored; every surface is made at the requested size.
  return std::make_shared<Surface>(int(width), int(height));
}

void Device::GetFrontBuffer(Surface&) {}

Caps Device::GetDeviceCaps() {
  Caps caps{};
  caps.DeviceType = D3DDEVTYPE_HAL;
  // Only the device type and range-based fog are set; every other field stays zero from the
  // value-initialised Caps.
  caps.RasterCaps = D3DPRASTERCAPS_FOGRANGE;
  return caps;
}

void Device::SetGammaRamp(uint32_t, const GammaRamp&) {}

// Returns the live image, which later Clear calls overwrite in place.
const platform::Image& Device::backBuffer() { return state_->back; }

}  // namespace gpu
