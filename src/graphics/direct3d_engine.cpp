/*
 * Holds the scene's shared transform, camera and light state, and small helpers that build
 * vertices and edit the world matrix. Each world edit updates WorldMatrix and passes it to the
 * device at once, so drawing always uses the matrix last built. ScaleWorld starts the matrix over,
 * while RotateWorld and TranslateWorld append to it, so scaling must come first.
 */
#include "graphics/direct3d_engine.h"

#include <cmath>

#include "gpu/d3dx/d3dx_math.h"
#include "graphics/directx8_engine.h"

namespace Direct3D_Engine {

gpu::Matrix WorldMatrix;
gpu::Matrix ViewMatrix;
gpu::Matrix ProjectionMatrix;
CameraState Camera;
int16_t ActiveLight;
gpu::Light Lights[kLightCount];

using DirectX8_Engine::D3DDevice;

Vec3 MakeVector(float x, float y, float z) { return {x, y, z}; }

Vertex MakeVertex(float x, float y, float z, float nx, float ny, float nz, float tu, float tv) {
  return {x, y, z, nx, ny, nz, tu, tv};
}

LitVertex MakeLitVertex(float x, float y, float z, uint32_t diffuse, uint32_t specular, float tu, float tv) {
  return {x, y, z, diffuse, specular, tu, tv};
}

// Computed in double and rounded once to float: 90 gives 1.5707964f.
float Radians(double degrees) { return float(degrees * 3.14159265358979 / 180.0); }

void ScaleWorld(float x, float y, float z) {
  gpu::MatrixScaling(&WorldMatrix, x, y, z);
  D3DDevice->SetTransform(gpu::D3DTS_WORLD, WorldMatrix);
}

void RotateWorld(float ax, float ay, float az) {
  gpu::Matrix r;
  // With row vectors, each rotation applies after the current world, X then Y then Z, all about
  // the origin.
  gpu::MatrixMultiply(&WorldMatrix, &WorldMatrix, gpu::MatrixRotationX(&r, Radians(ax)));
  gpu::MatrixMultiply(&WorldMatrix, &WorldMatrix, gpu::MatrixRotationY(&r, Radians(ay)));
  gpu::MatrixMultiply(&WorldMatrix, &WorldMatrix, gpu::MatrixRotationZ(&r, Radians(az)));
  D3DDevice->SetTransform(gpu::D3DTS_WORLD, WorldMatrix);
}

void TranslateWorld(float x, float y, float z) {
  gpu::Matrix t;
  gpu::MatrixMultiply(&WorldMatrix, &WorldMatrix, gpu::MatrixTranslation(&t, x, y, z));
  D3DDevice->SetTransform(gpu::D3DTS_WORLD, WorldMatrix);
}

// A degenerate triangle has no direction: its normal is the zero vector.
Vec3 FaceNormal(const Vertex& a, const Vertex& b, const Vertex& c) {
  // Both edges start at a, and the normal points along u cross v, so it follows the vertices'
  // winding.
  const gpu::Vector3 u{b.X - a.X, b.Y - a.Y, b.Z - a.Z}, v{c.X - a.X, c.Y - a.Y, c.Z - a.Z};
  gpu::Vector3 n, unit;
  gpu::Vec3Normalize(&unit, gpu::Vec3Cross(&n, &u, &v));
  return {unit.x, unit.y, unit.z};
}

}  // namespace Direct3D_Engine
