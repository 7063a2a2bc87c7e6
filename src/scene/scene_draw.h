#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "gpu/device/resources.h"
#include "graphics/direct3d_engine.h"

// Steps that the scene's builders and draws share, each exactly as every one of them takes it.
namespace Game_Engine {

// CreateTextureFromFileEx with a full mip chain, usage 0, A8R8G8B8, the managed pool and point
// filters; colourKey texels become transparent black.
std::shared_ptr<gpu::Texture> LoadSceneTexture(const std::string& path, uint32_t width, uint32_t height,
                                               uint32_t colourKey);

// CreateVertexBuffer(length, usage 0, format 274, managed), then the bytes copied in one piece
// from first (offset 0, flags 0).
std::shared_ptr<gpu::VertexBuffer> CreateFilledVertexBuffer(const Direct3D_Engine::Vertex* first, uint32_t length);

// The block every scene draw opens with: SRCBLEND ONE, DESTBLEND SRCALPHA, alpha blending and
// alpha test as given, ALPHAREF 255, ALPHAFUNC GREATEREQUAL, solid fill.
void SetBlendStates(uint32_t alphaBlendEnable, uint32_t alphaTestEnable);

// WorldMatrix = identity, then ScaleWorld, RotateWorld and TranslateWorld in that order.
void PlaceWorld(float sx, float sy, float sz, float rx, float ry, float rz, float tx, float ty, float tz);

// A quad as the triangles (0, 1, 2) and (3, 4, 5) in the plane z, texture corners (0,0)..(1,1).
void BuildQuadSlots(Direct3D_Engine::Vertex* six, float halfWidth, float halfHeight, float z);

// Each triangle of a six-vertex list carries its FaceNormal on all three of its vertices.
void SetTriangleNormals(Direct3D_Engine::Vertex* six);

}  // namespace Game_Engine
