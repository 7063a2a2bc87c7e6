#include "game/overlay.h"

namespace Game_Engine {

DirectGraphics_Engine::TLVertex OverlayVertices[6];
std::shared_ptr<gpu::VertexBuffer> OverlayVertexBuffer;

void BuildOverlay() {}
void DrawOverlay() {}

}  // namespace Game_Engine
