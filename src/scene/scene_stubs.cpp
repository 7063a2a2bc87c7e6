/*
 * Defines every scene global with its zero or empty value and gives each scene function an empty
 * body. A build linking this file therefore builds, updates and draws no ship, shots, sky or
 * water.
 */
#include "scene/scene.h"

namespace Game_Engine {

Entity Player;
Entity Shots[51];
Flag UnderWater;
std::shared_ptr<gpu::VertexBuffer> ShotVertexBuffer;
Direct3D_Engine::Vertex SkyVertices[24];
uint16_t SkyIndices[36];
std::shared_ptr<gpu::VertexBuffer> SkyVertexBuffer;
std::shared_ptr<gpu::IndexBuffer> SkyIndexBuffer;
std::shared_ptr<gpu::Texture> SkyTextures[6];
std::shared_ptr<gpu::Texture> WaterTexture;
Direct3D_Engine::Vertex WaterVertices[6];
std::shared_ptr<gpu::VertexBuffer> WaterVertexBuffer;
float WaterScrollU1;
float WaterScrollU2;

void BuildShip() {}
void DrawShip() {}
void AnimateShip() {}
void DrawShipFixed() {}
void ClampHeights() {}
void BuildShots() {}
void HandleFireKey() {}
void UpdateShots() {}
void DrawShots() {}
void BuildSkybox() {}
void DrawSkybox() {}
void BuildWater() {}
void DrawWater() {}

}  // namespace Game_Engine
