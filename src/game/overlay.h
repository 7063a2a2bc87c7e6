/*
 * Shares the overlay's six vertices and their vertex buffer between BuildOverlay and DrawOverlay.
 */
#pragma once
#include <memory>

#include "gpu/device/resources.h"
#include "graphics/directgraphics_engine.h"

namespace Game_Engine {

extern DirectGraphics_Engine::TLVertex OverlayVertices[6];
extern std::shared_ptr<gpu::VertexBuffer> OverlayVertexBuffer;

void BuildOverlay();
void DrawOverlay();

}  // namespace Game_Engine
