#include "game/handle_keys.h"

#include "game/game_engine.h"
#include "graphics/direct3d_engine.h"
#include "input/directinput_engine.h"
#include "input/screenshot.h"
#include "math/math_engine.h"
#include "math/vb_numeric.h"
#include "platform/input_codes.h"
#include "scene/records.h"
#include "scene/scene.h"

namespace Game_Engine {

namespace {

using Direct3D_Engine::Camera;
using DirectInput_Engine::KeyDown;

using namespace platform;

bool Down(int32_t key) { return KeyDown(key) != 0; }

// The ship's steps along its heading: the float sine and cosine, the products and sums in
// double, each result brought to an integer with halves going to the even neighbour.
void ShipStep(double direction) {
  const float c = Math_Engine::CosDeg(float(Player.RotY));
  const float s = Math_Engine::SinDeg(float(Player.RotY));
  const double S = Player.SpeedX;
  Player.X = CLng(double(Player.X) + direction * (double(c) * S));
  Player.Z = CLng(double(Player.Z) - direction * (double(s) * S));
}
void ForwardStep() { ShipStep(1.0); }
void BackStep() { ShipStep(-1.0); }

// Camera values are floats; each formula is worked in double and stored back as a float.
void MoveCamera(double dx, double dz) {
  Camera.X = float(double(Camera.X) + dx);
  Camera.Z = float(double(Camera.Z) + dz);
}

void CameraKeys() {
  const double sy = Math_Engine::SinDeg(Camera.Yaw), cy = Math_Engine::CosDeg(Camera.Yaw);
  if (Down(DIK_NUMPAD8)) MoveCamera(sy * 10, -(cy * 10));
  if (Down(DIK_NUMPAD5)) MoveCamera(-(sy * 10), cy * 10);
  if (Down(DIK_NUMPAD4)) MoveCamera(-(cy * 10), -(sy * 10));
  if (Down(DIK_NUMPAD6)) MoveCamera(cy * 10, sy * 10);
  if (Down(DIK_NUMPAD7)) Camera.Yaw = float(double(Camera.Yaw) - 1);
  if (Down(DIK_NUMPAD9)) Camera.Yaw = float(double(Camera.Yaw) + 1);
  if (Down(DIK_PRIOR)) Camera.Pitch = float(double(Camera.Pitch) - 1);
  if (Down(DIK_NEXT)) Camera.Pitch = float(double(Camera.Pitch) + 1);
  if (Down(DIK_NUMPAD3)) Camera.Y = float(double(Camera.Y) + 10);
  if (Down(DIK_NUMPAD1)) Camera.Y = float(double(Camera.Y) - 10);
}

}  // namespace

void HandleKeys() {
  if (Down(DIK_ESCAPE)) Running = False;
  if (Down(DIK_1)) Direct3D_Engine::ActiveLight = 0;
  if (Down(DIK_2)) Direct3D_Engine::ActiveLight = 1;
  if (Down(DIK_3)) Direct3D_Engine::ActiveLight = 2;

  // Compared once: both arrows keep this outcome even when the first carries the ship past.
  const bool cameraBeyondShip = double(Camera.Z) > double(Player.Z);
  if (Down(DIK_LEFT)) cameraBeyondShip ? BackStep() : ForwardStep();
  if (Down(DIK_RIGHT)) cameraBeyondShip ? ForwardStep() : BackStep();

  // The height has no bound: a sum that leaves 32 bits is an overflow, not a wrap.
  if (Down(DIK_UP)) {
    Player.Y = CLng(double(Player.Y) + Player.SpeedY);
    Player.State = 1;
  }
  if (!Down(DIK_UP) && Player.State == 1) Player.State = 3;
  if (Down(DIK_DOWN)) {
    Player.Y = CLng(double(Player.Y) - Player.SpeedY);
    Player.State = 2;
  }
  if (!Down(DIK_DOWN) && Player.State == 2) Player.State = 4;
  if (Down(DIK_A)) Player.RotY = Player.RotY + 1;
  if (Down(DIK_Z)) Player.RotY = Player.RotY - 1;
  Player.RotY = Mod(Player.RotY, 360);
  // Both arrows are read, whatever the first shows.
  const bool upReleased = !Down(DIK_UP), downReleased = !Down(DIK_DOWN);
  if (upReleased && downReleased && (Player.State < 1 || Player.State > 4)) Player.State = 0;

  HandleFireKey();
  CameraKeys();
  if (Down(DIK_F12)) TakeScreenshot();
}

}  // namespace Game_Engine
