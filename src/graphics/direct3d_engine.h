#pragma once
#include <cstdint>

#include "gpu/device/types.h"
#include "math/vb_numeric.h"

namespace Direct3D_Engine {

using namespace vb;

struct Vec3 {
  float X, Y, Z;
};

// The vertex of all lit, textured scene geometry (format 274), 32 bytes.
struct Vertex {
  float X, Y, Z;
  float NX, NY, NZ;
  float TU, TV;
};
static_assert(sizeof(Vertex) == 32);

// A pre-lit vertex, 28 bytes; built by MakeLitVertex, used by nothing.
struct LitVertex {
  float X, Y, Z;
  uint32_t Diffuse, Specular;
  float TU, TV;
};
static_assert(sizeof(LitVertex) == 28);

struct CameraState {
  float X, Y, Z;
  float Pitch, Yaw;  // degrees
};

extern gpu::Matrix WorldMatrix;
extern gpu::Matrix ViewMatrix;
extern gpu::Matrix ProjectionMatrix;
extern CameraState Camera;
extern int16_t ActiveLight;
// The scene's lights, one lit at a time: directional, point, spot.
inline constexpr uint32_t kLightCount = 3;
extern gpu::Light Lights[kLightCount];

Vec3 MakeVector(float x, float y, float z);
Vertex MakeVertex(float x, float y, float z, float nx, float ny, float nz, float tu, float tv);
LitVertex MakeLitVertex(float x, float y, float z, uint32_t diffuse, uint32_t specular, float tu, float tv);
void ScaleWorld(float x, float y, float z);
void RotateWorld(float ax, float ay, float az);
void TranslateWorld(float x, float y, float z);
Vec3 FaceNormal(const Vertex& a, const Vertex& b, const Vertex& c);

// A radian angle from degrees, as a 32-bit float.
float Radians(double degrees);

// The device's lasting state and first transforms; -1 on success, 0 after a failed call.
Flag InitRenderStates();
// The same 32 bits as the float, as Direct3D takes float-valued states.
int32_t FloatToDWord(float value);
// The material and the three lights; -1 on success, 0 after a failure (with a message box).
Flag SetupLights();

}  // namespace Direct3D_Engine
