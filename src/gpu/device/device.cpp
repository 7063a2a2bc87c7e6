/*
 * Implements the tiled software Device. Draw calls record work into State::frame, and nothing is
 * rasterized until Present, backBuffer or GetFrontBuffer flushes it. A flush runs
 * Frame::renderTile for each tile, on the caller or across TileWorkers, then keeps the drawn frame
 * as previous and records into a fresh one. Present to a hidden window parks the frame in unseen,
 * to be drawn later only if the next frame builds on it. After a visible Present, takeChanges
 * merges the changed tiles into row runs for the window, and presented passes timings to
 * drawAloneNext to choose how the next frame is drawn.
 */
#include "gpu/device/device.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "gpu/device/device_state.h"
#include "gpu/pipeline/limits.h"
#include "gpu/values/matrix.h"
#include "platform/error.h"
#include "platform/platform.h"

namespace gpu {

namespace {
void renderTile(void* context, unsigned worker, int tile) {
  // context is the State handed to run or runOnCaller; worker picks that thread's scratch buffer
  // in tileBuffers, which is sized by workerCount.
  auto* s = static_cast<Device::State*>(context);
  s->frame.renderTile(tile, s->back.pixels.data(), s->depth.data(), s->tileBuffers[worker], s->previous,
                      s->tiles[size_t(tile)]);
}

platform::Window* findWindow(uint32_t handle) { return platform::current().windows().find(handle); }
}  // namespace

void invalidCall(const std::string& what) {
  throw platform::Error("graphics device: " + what, platform::D3DERR_INVALIDCALL);
}

// back starts opaque black. tileWorkers counts the caller, so the pool gets one helper fewer (4
// gives 3); 0 leaves the count to defaultHelperCount.
Device::State::State(int width, int height, const PresentParameters& p, uint32_t focus, unsigned tileWorkers)
    : back(width, height, 0xFF000000u),
      params(p),
      window(p.hDeviceWindow ? p.hDeviceWindow : focus),
      frame(width, height),
      previous(width, height),
      keptTiles(std::make_unique_for_overwrite<TileBuffer[]>(size_t(frame.tileCount()))),
      tiles(size_t(frame.tileCount())),
      workers(tileWorkers > 0 ? tileWorkers - 1 : defaultHelperCount()),
      tileBuffers(workers.workerCount()),
      unseen(width, height) {
  // A row of runs holds at most one area per tile, so this capacity covers every takeChanges and
  // presenting does not grow the vector.
  changedAreas.reserve(tiles.size());
  // keptTiles is allocated once, here, so the pointers stored in each history stay valid as long
  // as the State.
  for (size_t i = 0; i < tiles.size(); ++i) tiles[i].kept = &keptTiles[i];
  MatrixIdentity(&world);
  MatrixIdentity(&view);
  MatrixIdentity(&projection);
  // Stage 0 starts with point filtering; drawTriangles reads MAGFILTER when it builds the pixel
  // state.
  stageStates[0][D3DTSS_MAGFILTER] = D3DTEXF_POINT;
  stageStates[0][D3DTSS_MINFILTER] = D3DTEXF_POINT;
  // The guard band keeps every clipped vertex within the fixed-point range on screen, with a
  // margin for rounding.
  const float reach = kMaxScreenCoordinate * 0.875f;
  // Clip-space x = g lands at (g + 1) * width / 2 on screen, so solving that for reach gives this
  // band; a reach no wider than the target gives 1, meaning no band beyond the screen.
  guardX = std::max(1.0f, 2.0f * reach / float(width) - 1.0f);
  guardY = std::max(1.0f, 2.0f * reach / float(height) - 1.0f);
}

void Device::State::flush() {
  // The unseen frame goes first because the recorded frame draws over its picture.
  drawUnseen();
  draw();
}

void Device::State::setAside() {
  // An empty frame is not parked, so a hidden Present with nothing recorded leaves any waiting
  // frame in place.
  if (frame.empty()) return;
  drawUnseen();
  // After drawUnseen, unseen holds an empty frame, so the swap parks the recording and leaves
  // frame empty for the next one.
  std::swap(frame, unseen);
}

void Device::State::drawUnseen() {
  if (unseen.empty()) return;
  // When the recorded frame repaints the whole target, the unseen picture would be covered anyway,
  // so it is dropped undrawn.
  if (frame.replacesTarget()) return unseen.reset();
  // Swapped in so draw() renders it as the current frame; afterwards unseen holds draw()'s reset
  // frame and the recording is back in frame.
  std::swap(frame, unseen);
  draw();
  std::swap(frame, unseen);
}

void Device::State::draw() {
  if (frame.empty()) return;
  // The screen's depth is made when a frame first needs it; the game's frames never do.
  if (depth.empty() && !frame.replacesDepth()) depth.assign(size_t(back.width) * size_t(back.height), 1.0f);
  const auto start = std::chrono::steady_clock::now();
  // drawAlone renders every tile on the calling thread; otherwise the helpers share the tiles with
  // it.
  if (drawAlone)
    TileWorkers::runOnCaller(frame.tileCount(), renderTile, this);
  else
    workers.run(frame.tileCount(), renderTile, this);
  // With the helpers the caller's wait stands for each worker's time: an estimate from above.
  drawing += (std::chrono::steady_clock::now() - start) * (drawAlone ? 1 : workers.workerCount());
  ++framesDrawn;
  // The drawn frame becomes previous, which the next draw's renderTile consults; the old previous
  // is reset and becomes the new recording frame.
  std::swap(frame, previous);
  frame.reset();
}

platform::FrameChanges Device::State::takeChanges() {
  changedAreas.clear();
  const int tilesX = frame.tilesAcross();
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (!tiles[i].changed) continue;
    tiles[i].changed = false;
    // Tiles are numbered row by row: with 10 tiles across, tile 23 sits at column 3, row 2, in
    // tile units.
    const int x = int(i) % tilesX * kTileSize, y = int(i) / tilesX * kTileSize;
    // The last tile of a row or column is cut to back.width - x or back.height - y when the size
    // is not a multiple of kTileSize.
    const int width = std::min(kTileSize, back.width - x), height = std::min(kTileSize, back.height - y);
    platform::Area* last = changedAreas.empty() ? nullptr : &changedAreas.back();
    // A tile directly right of the previous run on the same row widens it; a gap or a new row
    // starts a new area.
    if (last && last->y == y && last->x + last->width == x)
      last->width += width;
    else
      changedAreas.push_back({x, y, width, height});
  }
  // presentSerial is pre-incremented, so the first Present carries 1.
  return {++presentSerial, changedAreas};
}

void Device::State::presented(bool paced, std::chrono::steady_clock::time_point handed) {
  const auto now = std::chrono::steady_clock::now();
  // Passes three timings to drawAloneNext: the time since the last Present, the time since the
  // picture was handed over, and the draw time gathered since then.
  drawAlone = drawAloneNext(drawAlone, paced, {now - lastPresent, now - handed, drawing});
  lastPresent = now;
  // Reset so that it counts only the drawing done before the next Present, including any unseen
  // frame flushed on the way.
  drawing = {};
}

Device::Device(int width, int height, const PresentParameters& params, uint32_t focusWindow, unsigned tileWorkers) {
  if (width <= 0 || height <= 0 || width > kMaxTargetSize || height > kMaxTargetSize)
    invalidCall("a back buffer of " + std::to_string(width) + "x" + std::to_string(height));
  state_ = std::make_unique<State>(width, height, params, focusWindow, tileWorkers);
}

Device::~Device() = default;

void Device::Clear(uint32_t count, const Rect* rects, uint32_t flags, uint32_t colour, float z, uint32_t) {
  const bool target = flags & D3DCLEAR_TARGET, depth = flags & D3DCLEAR_ZBUFFER;
  if (!target && !depth) return;
  const int w = state_->back.width, h = state_->back.height;
  // With no rects, or a null pointer, the whole target is cleared.
  if (count == 0 || !rects) {
    // Clear rectangles carry inclusive right and bottom edges, hence w - 1; the colour's top byte
    // is forced to 0xFF, so cleared pixels are opaque.
    state_->frame.addClear({0, 0, w - 1, h - 1, target, depth, colour | 0xFF000000u, z});
    return;
  }
  for (uint32_t i = 0; i < count; ++i) {
    const Rect& r = rects[i];
    // Each rect is clamped to the target: {-10, 0, 900, 50} on an 800-wide target becomes columns
    // 0..799 and rows 0..49.
    state_->frame.addClear({std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, w) - 1,
                            std::min(r.bottom, h) - 1, target, depth, colour | 0xFF000000u, z});
  }
}

// A window nobody can see costs no drawing: its frames wait, undrawn, until a later frame
// shows that their picture is needed (or replaced whole, as the game's frames are).
void Device::Present(const Rect*, const Rect*, uint32_t window, const void*) {
  // A zero handle means the device's own window, chosen at construction.
  platform::Window* target = findWindow(window ? window : state_->window);
  const bool vsync = state_->params.SwapEffect == D3DSWAPEFFECT_COPY_VSYNC;
  if (target && !target->visible()) {
    state_->setAside();
    target->presentUnseen(vsync);
    return;
  }
  // With no window found, the frame is still drawn and presented counts it, but as unpaced.
  state_->flush();
  const auto handed = std::chrono::steady_clock::now();
  if (target) target->present(state_->back, vsync, state_->takeChanges());
  // paced is true only when vsync was requested and a window received the picture.
  state_->presented(vsync && target, handed);
}

const platform::Image& Device::backBuffer() {
  // Flushed first, so the returned image includes every draw recorded so far.
  state_->flush();
  return state_->back;
}

void Device::SetTransform(uint32_t state, const Matrix& matrix) {
  switch (state) {
    case D3DTS_WORLD:
      state_->world = matrix;
      break;
    case D3DTS_VIEW:
      state_->view = matrix;
      break;
    case D3DTS_PROJECTION:
      state_->projection = matrix;
      break;
    default:
      invalidCall("unknown transform state " + std::to_string(state));
  }
}

const Matrix& Device::transform(uint32_t state) const {
  switch (state) {
    case D3DTS_WORLD:
      return state_->world;
    case D3DTS_VIEW:
      return state_->view;
    case D3DTS_PROJECTION:
      return state_->projection;
    default:
      invalidCall("unknown transform state " + std::to_string(state));
  }
}

uint64_t Device::framesDrawn() const { return state_->framesDrawn; }

void Device::SetMaterial(const Material& material) { state_->material = material; }

void Device::SetLight(uint32_t index, const Light& light) {
  if (index >= kMaxLights) invalidCall("light index " + std::to_string(index));
  // Only types from point through directional are accepted before lightStateFrom converts the
  // light.
  if (light.Type < D3DLIGHT_POINT || light.Type > D3DLIGHT_DIRECTIONAL)
    invalidCall("light type " + std::to_string(light.Type));
  state_->lights[index] = lightStateFrom(light);
}

void Device::LightEnable(uint32_t index, int32_t enable) {
  if (index >= kMaxLights) invalidCall("light index " + std::to_string(index));
  state_->lightsOn[index] = enable != 0;
}

bool Device::lightEnabled(uint32_t index) const { return index < kMaxLights && state_->lightsOn[index]; }

const LightState& Device::light(uint32_t index) const {
  if (index >= kMaxLights) invalidCall("light index " + std::to_string(index));
  return state_->lights[index];
}

void Device::SetRenderState(uint32_t state, uint32_t value) {
  if (state >= kRenderStateCount) invalidCall("render state " + std::to_string(state));
  state_->renderStates[state] = value;
}

uint32_t Device::renderState(uint32_t state) const {
  return state < kRenderStateCount ? state_->renderStates[state] : 0;
}

void Device::SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) {
  if (stage >= kTextureStages || type >= kStageStates)
    invalidCall("texture stage state " + std::to_string(type) + " of stage " + std::to_string(stage));
  state_->stageStates[stage][type] = value;
}

void Device::SetTexture(uint32_t stage, std::shared_ptr<Texture> texture) {
  if (stage >= kTextureStages) invalidCall("texture stage " + std::to_string(stage));
  if (stage == 0) state_->texture = std::move(texture);  // later stages are disabled
}

void Device::SetVertexShader(uint32_t fvf) { state_->fvf = fvf; }

void Device::SetStreamSource(uint32_t stream, std::shared_ptr<VertexBuffer> buffer, uint32_t stride) {
  // Only stream 0 exists; the stride is checked at draw time against the fixed vertex size.
  if (stream != 0) invalidCall("stream " + std::to_string(stream));
  state_->stream = std::move(buffer);
  state_->stride = stride;
}

void Device::SetIndices(std::shared_ptr<IndexBuffer> buffer, uint32_t baseVertex) {
  state_->indices = std::move(buffer);
  // baseVertex is added to every index when an indexed draw fetches its vertices.
  state_->baseVertex = baseVertex;
}

std::shared_ptr<VertexBuffer> Device::CreateVertexBuffer(uint32_t length, uint32_t, uint32_t fvf, uint32_t) {
  return std::make_shared<VertexBuffer>(length, fvf);
}

std::shared_ptr<IndexBuffer> Device::CreateIndexBuffer(uint32_t length, uint32_t, uint32_t format, uint32_t) {
  if (format != D3DFMT_INDEX16) invalidCall("index format " + std::to_string(format));
  return std::make_shared<IndexBuffer>(length);
}

DisplayModeRecord Device::GetDisplayMode() {
  const platform::DisplayMode m = platform::current().display().currentMode();
  return {m.width, m.height, m.refreshRate, m.format};
}

std::shared_ptr<Surface> Device::CreateImageSurface(uint32_t width, uint32_t height, uint32_t format) {
  // Each side is limited to 16384 here, apart from kMaxTextureSize, and only A8R8G8B8 surfaces are
  // made.
  if (width == 0 || height == 0 || width > 16384 || height > 16384 || format != D3DFMT_A8R8G8B8)
    invalidCall("an image surface of " + std::to_string(width) + "x" + std::to_string(height) + " in format " +
                std::to_string(format));
  return std::make_shared<Surface>(int(width), int(height));
}

void Device::GetFrontBuffer(Surface& surface) {
  state_->flush();
  const platform::Image screen = platform::current().windows().captureScreen();
  platform::Image& out = surface.image;
  // Filled with opaque black first, so any part the screen does not reach stays black; copied
  // pixels also get an opaque alpha.
  std::fill(out.pixels.begin(), out.pixels.end(), 0xFF000000u);
  // Only the overlap of the surface and the screen is copied, from the top-left corner.
  for (int y = 0; y < std::min(out.height, screen.height); ++y)
    for (int x = 0; x < std::min(out.width, screen.width); ++x) out.at(x, y) = screen.at(x, y) | 0xFF000000u;
}

Caps deviceCaps() {
  Caps caps{};
  caps.DeviceType = D3DDEVTYPE_HAL;
  caps.RasterCaps = D3DPRASTERCAPS_FOGRANGE;
  caps.MaxActiveLights = kMaxLights;
  // Textures are limited to the same kMaxTextureSize that caps bitmaps loaded from files.
  caps.MaxTextureWidth = caps.MaxTextureHeight = uint32_t(kMaxTextureSize);
  return caps;
}

Caps Device::GetDeviceCaps() { return deviceCaps(); }

void Device::SetGammaRamp(uint32_t, const GammaRamp& ramp) {
  platform::Window* window = findWindow(state_->window);
  if (!window) return;
  // The device's ramp call has no result: a display that takes no ramp leaves it unseen.
  try {
    window->setGammaRamp(ramp.red, ramp.green, ramp.blue);
  } catch (const platform::Error&) {
  }
}

}  // namespace gpu
