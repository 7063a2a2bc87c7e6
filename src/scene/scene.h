#pragma once
#include <cstdint>
#include <memory>

#include "core/game_state.h"
#include "gpu/device/resources.h"
#include "graphics/direct3d_engine.h"
#include "scene/records.h"

// The scene's content: the ship, the shots, the sky and the water.
namespace Game_Engine {

extern Flag UnderWater;
extern std::shared_ptr<gpu::VertexBuffer> ShotVertexBuffer;

extern Direct3D_Engine::Vertex SkyVertices[24];
extern uint16_t SkyIndices[36];
extern std::shared_ptr<gpu::VertexBuffer> SkyVertexBuffer;
extern std::shared_ptr<gpu::IndexBuffer> SkyIndexBuffer;
extern std::shared_ptr<gpu::Texture> SkyTextures[6];

extern std::shared_ptr<gpu::Texture> WaterTexture;
extern Direct3D_Engine::Vertex WaterVertices[6];
extern std::shared_ptr<gpu::VertexBuffer> WaterVertexBuffer;
extern float WaterScrollU1;
extern float WaterScrollU2;

void BuildShip();
void DrawShip();
void AnimateShip();
void DrawShipFixed();
void ClampHeights();

void BuildShots();
void HandleFireKey();
void UpdateShots();
void DrawShots();

void BuildSkybox();
void DrawSkybox();

void BuildWater();
void DrawWater();
// Releases WaterVertexBuffer and the buffers kept for the frames to come.
void ClearWaterVertexBuffer();

}  // namespace Game_Engine
