/*
 * Gives the ship its one weapon, slot 1 of Player.Weapons, with shots kept in slots 1 to 50.
 * BuildShots loads each shot entity's texture and the shared quad buffer, then resets the weapon.
 * Each frame, HandleFireKey fires while Space is held. UpdateShots moves the active shots and then
 * draws them through DrawShots, so nothing is drawn while another weapon is current.
 */
#include "audio/directsound.h"
#include "core/debug_log.h"
#include "core/game_state.h"
#include "graphics/directx8_engine.h"
#include "input/directinput_engine.h"
#include "math/math_engine.h"
#include "platform/input_codes.h"
#include "scene/scene.h"
#include "scene/scene_draw.h"

namespace Game_Engine {

std::shared_ptr<gpu::VertexBuffer> ShotVertexBuffer;

using DirectX8_Engine::D3DDevice;

namespace {
constexpr int32_t kShotWeapon = 1;

void FireShot(Weapon& weapon) {
  DirectSound::RestartSound(DirectSound::SoundBuffers[DirectSound::kLaserSound].get());
  int32_t first = 1, last = 50;
  weapon.ShotIndex = Math_Engine::WrapValue(weapon.ShotIndex + 1, first, last);
  const int32_t i = weapon.ShotIndex;
  weapon.Active[i] = True;
  // The shot starts at the ship's nose: a ship at X 0 and Y 150 with a half width of 36 fires from
  // (36, 143).
  const AnimState& state = Player.States[size_t(Player.State)];
  // Integer sums, checked: past 32 bits they are an overflow, as everywhere in the game.
  weapon.X[i] = float(CLng(double(Player.X) + state.HalfWidths[size_t(int32_t(state.CurrentFrame))]));
  weapon.Y[i] = float(CLng(double(Player.Y) - 7));
  weapon.Z[i] = float(Player.Z);
  // Restarting the counter makes the next shot of a held key wait FireDelay / FireStep calls.
  weapon.FireCounter = 0;
}
}  // namespace

void BuildShots() {
  for (Entity& shot : Shots) {
    shot.States.resize(1);
    AnimState& state = shot.States[0];
    state.Frames.resize(1);
    state.Vertices.resize(kSlots);
    state.Widths.resize(1);
    state.Heights.resize(1);
    state.HalfWidths.resize(1);
    state.HalfHeights.resize(1);
    state.SpareList.resize(7);
    TextureFrame& frame = state.Frames[0];
    frame.Path = AppPath() + "\\Graphics\\Shot.bmp";
    frame.Width = 256;
    frame.Height = 256;
    frame.ColorKey = 0;
    // Each of the 51 shots loads its own copy of the same picture.
    frame.Texture = LoadSceneTexture(frame.Path, 256, 256, uint32_t(frame.ColorKey) + 0xFF000000u);
    Direct3D_Engine::Vertex* quad = &state.Vertex(0, 0);
    // The shot quad is 18 by 6 in model units, at z = -1, off the ship's plane at 0.
    BuildQuadSlots(quad, 9, 3, -1);
    SetTriangleNormals(quad);
    // Every shot's quad is the same: the buffer made for the last one is the one kept.
    ShotVertexBuffer = CreateFilledVertexBuffer(quad, 6 * sizeof(Direct3D_Engine::Vertex));
  }
  Player.CurrentWeapon = kShotWeapon;
  Weapon& weapon = Player.Weapons[kShotWeapon];
  weapon.ShotSpeedX = 10.0f;
  weapon.ShotSpeedY = 0.0f;
  weapon.FireStep = 1.0f;
  weapon.FireDelay = 10.0f;
  for (int i = 1; i <= 50; ++i) weapon.Active[i] = False;
  // Only slots 1..50 take part; ShotIndex starts equal to LastShotIndex, so the first press fires
  // at once.
  weapon.ShotIndex = 1;
  weapon.LastShotIndex = weapon.ShotIndex;
}

void HandleFireKey() {
  Weapon& weapon = Player.Weapons[kShotWeapon];
  if (DirectInput_Engine::KeyDown(platform::DIK_SPACE) == 0) {
    // The next press then fires at once, whatever the counter holds.
    weapon.LastShotIndex = weapon.ShotIndex;
    return;
  }
  if (Player.CurrentWeapon != kShotWeapon) return;
  weapon.FireCounter = weapon.FireCounter + weapon.FireStep;
  // While the key is held, FireCounter grows by 1 per call and fires again at 10, so a held key
  // shoots every tenth call.
  const bool fire = weapon.ShotIndex == weapon.LastShotIndex || weapon.FireCounter >= weapon.FireDelay;
  if (fire) FireShot(weapon);
}

void UpdateShots() {
  if (Player.CurrentWeapon != kShotWeapon) return;
  Weapon& weapon = Player.Weapons[Player.CurrentWeapon];
  for (int i = 1; i <= 50; ++i) {
    if (weapon.Active[i] != True) continue;
    weapon.X[i] = weapon.X[i] + weapon.ShotSpeedX;
    weapon.Y[i] = weapon.Y[i] + weapon.ShotSpeedY;
    // Z follows the ship's depth on each update.
    weapon.Z[i] = float(Player.Z);
    // At 10 units per call, a shot lives about 100 calls before it falls 1000 units ahead of the
    // ship's current X.
    if (double(weapon.X[i]) >= double(Player.X) + 1000) weapon.Active[i] = False;
  }
  DrawShots();
}

void DrawShots() {
  D3DDevice->SetVertexShader(gpu::FVF_VERTEX);
  SetBlendStates(0, uint32_t(True));
  // The ambient colour follows the camera's height, not the ship's.
  D3DDevice->SetRenderState(gpu::D3DRS_AMBIENT, Direct3D_Engine::Camera.Y > 0 ? 0x00FFFFFFu : 0x000000A0u);
  D3DDevice->SetRenderState(gpu::D3DRS_LIGHTING, 0);
  const Weapon& weapon = Player.Weapons[kShotWeapon];
  for (int i = 1; i <= 50; ++i) {
    if (weapon.Active[i] != True) continue;
    PlaceWorld(Player.ScaleX, Player.ScaleY, Player.ScaleZ, 0, 0, 0, weapon.X[i], weapon.Y[i], weapon.Z[i]);
    // Shot i is drawn with its own entity's texture but with the one shared buffer.
    D3DDevice->SetTexture(0, Shots[i].States[0].Frames[0].Texture);
    D3DDevice->SetStreamSource(0, ShotVertexBuffer, 32);
    D3DDevice->DrawPrimitive(gpu::D3DPT_TRIANGLELIST, 0, 2);
  }
}

}  // namespace Game_Engine
