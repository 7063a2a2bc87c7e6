/*
 * Builds one-line JSON snapshots by hand from the game's global state. frameStateJson reads the
 * player, camera, weapon slot 1, water, light, timing, mouse and run flag straight from the engine
 * namespaces. Values are formatted by the number overloads, arrays by list, and text by quoted and
 * strings.
 */
#include "frame_state.h"

#include <cstdint>
#include <cstdio>

#include "game/game_engine.h"
#include "graphics/direct3d_engine.h"
#include "input/directinput_engine.h"
#include "scene/scene.h"

namespace replay {

namespace {

// Nine significant digits bring every 32-bit float back to the same bits.
std::string number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", double(value));
  return text;
}

std::string number(int32_t value) { return std::to_string(value); }
std::string number(int16_t value) { return std::to_string(value); }

// A JSON array of numbers: integers as integers, floats with nine digits.
template <typename... T>
std::string list(T... values) {
  std::string out = "[";
  ((out.append(number(values)).push_back(',')), ...);
  out.back() = ']';
  return out;
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  out.push_back('"');
  return out;
}

std::string strings(const std::vector<std::string>& items) {
  std::string out = "[";
  for (const std::string& item : items) out.append(quoted(item)).push_back(',');
  // Drops the trailing comma, so an empty list stays [].
  if (out.size() > 1) out.pop_back();
  out.push_back(']');
  return out;
}

std::string flyingShots() {
  const Game_Engine::Weapon& w = Game_Engine::Player.Weapons[1];
  std::string out = "[";
  for (int i = 1; i <= 50; ++i)
    if (w.Active[i] == -1) out.append(list(i, w.X[i], w.Y[i], w.Z[i])).push_back(',');
  if (out.size() > 1) out.pop_back();
  out.push_back(']');
  return out;
}

float currentFrame() {
  const Game_Engine::Entity& p = Game_Engine::Player;
  // An out-of-range State, such as a negative one, reports frame 0.
  const bool known = p.State >= 0 && size_t(p.State) < p.States.size();
  return known ? p.States[size_t(p.State)].CurrentFrame : 0.0f;
}

}  // namespace

std::string frameStateJson(int frame, const std::vector<std::string>& sounds) {
  using namespace Game_Engine;
  using Direct3D_Engine::Camera;
  const Weapon& w = Player.Weapons[1];
  std::string out = "{";
  auto key = [&out](const char* name, const std::string& value) {
    // Every key except the first gets a leading comma, since out holds only "{" before the first
    // key.
    if (out.size() > 1) out.push_back(',');
    out.append("\"").append(name).append("\":").append(value);
  };
  // The cast to int32_t picks the integer overload.
  key("f", number(int32_t(frame)));
  key("player", list(Player.X, Player.Y, Player.Z, Player.RotY, Player.State, currentFrame()));
  key("camera", list(Camera.X, Camera.Y, Camera.Z, Camera.Pitch, Camera.Yaw));
  key("weapon", list(w.ShotIndex, w.LastShotIndex, w.FireCounter));
  key("shots", flyingShots());
  key("water", list(WaterScrollU1, WaterScrollU2));
  key("light", number(Direct3D_Engine::ActiveLight));
  key("fps", list(Fps, FrameCount));
  key("underwater", number(UnderWater));
  key("mouse", list(DirectInput_Engine::MouseX, DirectInput_Engine::MouseY));
  key("sounds", strings(sounds));
  key("running", number(Running));
  out.push_back('}');
  return out;
}

std::string logJson(const std::vector<std::string>& lines) {
  std::string out = "{\"log\":";
  out.append(strings(lines)).push_back('}');
  return out;
}

}  // namespace replay
