/*
 * Builds a throwaway data folder under the temp directory with 8 by 8 one-colour pictures and two
 * short silent sounds, so the game can start from it, and deletes the whole folder again in the
 * destructor. remove and overwrite let a test break single files before the run. The free helpers
 * read game state directly: the ship's current animation frame, raw vertex memory compared with
 * expected vertices, and the play calls the scripted sound has recorded.
 */
#include "scenario/scene_data.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>

#include "scene/records.h"

namespace scene_test {

namespace fs = std::filesystem;

namespace {

void savePicture(const fs::path& path, uint32_t rgb) {
  // The colour is given as 0x00RRGGBB and split into its three bytes for SDL_MapRGB; the surface
  // is freed before any throw, so a failed save leaks nothing.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24);
  if (!surface) throw std::runtime_error(SDL_GetError());
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)));
  const int failed = SDL_SaveBMP(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (failed) throw std::runtime_error(SDL_GetError());
}

void put16(std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); }
void put32(std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); }

// A tenth of a second of silence, 16-bit mono PCM at 22050 Hz.
void saveSilence(const fs::path& path) {
  // 2205 samples at 22050 Hz is 0.1 s; at 2 bytes each the data is 4410 bytes, and the RIFF size
  // is 36 + 4410 = 4446, the 36 being the header bytes after this field and before the data.
  const uint32_t samples = 2205, dataBytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  // The fmt chunk: 16 bytes long, format 1 (PCM), 1 channel, 22050 samples and 44100 bytes per
  // second, 2-byte blocks, 16 bits per sample.
  put32(out, 16);
  put16(out, 1);
  put16(out, 1);
  put32(out, 22050);
  put32(out, 22050 * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  const std::vector<char> zeros(dataBytes, 0);
  out.write(zeros.data(), std::streamsize(zeros.size()));
}

fs::path makeFolder() {
  std::random_device random;
  // create_directory returns false when the name already exists, so a clash costs one of the 100
  // attempts; the folder that comes back is new, and the destructor removes only what this fixture
  // made.
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = fs::temp_directory_path() / ("zephra-scene-data-" + std::to_string(random()));
    if (fs::create_directory(candidate)) return candidate;
  }
  throw std::runtime_error("cannot make a data folder");
}

}  // namespace

SceneData::SceneData() : folder_(makeFolder()) {
  const fs::path graphics = folder_ / "Graphics", sounds = folder_ / "Sounds";
  fs::create_directory(graphics);
  fs::create_directory(sounds);
  // The face order here must match kSky, which gives each face its colour.
  const char* sky[6] = {"back", "front", "bottom", "top", "left", "right"};
  for (int f = 0; f < 6; ++f) savePicture(graphics / (std::string(sky[f]) + ".bmp"), kSky[f]);
  savePicture(graphics / "Water Texture.bmp", kWater);
  savePicture(graphics / "Ship - Straight.bmp", kStraight);
  savePicture(graphics / "Ship - Up 1.bmp", kUp1);
  savePicture(graphics / "Ship - Up 2.bmp", kUp2);
  savePicture(graphics / "Ship - Down 1.bmp", kDown1);
  savePicture(graphics / "Ship - Down 2.bmp", kDown2);
  savePicture(graphics / "Shot.bmp", kShot);
  saveSilence(sounds / "laser.wav");
  saveSilence(sounds / "water splashes.wav");
}

SceneData::~SceneData() {
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

void SceneData::remove(const std::string& relative) { fs::remove(folder_ / relative); }

void SceneData::overwrite(const std::string& relative, const std::string& bytes) {
  std::ofstream(folder_ / relative, std::ios::binary) << bytes;
}

ShipShown shipAboutToBeDrawn() {
  // Indexes States by the current State, so State is assumed to be a valid index.
  const Game_Engine::AnimState& state = Game_Engine::Player.States[size_t(Game_Engine::Player.State)];
  return {Game_Engine::Player.State, int32_t(state.CurrentFrame)};
}

testing::AssertionResult sameVertices(const void* bytes, const std::vector<Direct3D_Engine::Vertex>& want) {
  for (size_t k = 0; k < want.size(); ++k) {
    Direct3D_Engine::Vertex got;
    // memcpy reads each vertex from possibly unaligned bytes without a cast through a misaligned
    // pointer.
    std::memcpy(&got, static_cast<const uint8_t*>(bytes) + k * sizeof got, sizeof got);
    const Direct3D_Engine::Vertex& w = want[k];
    const float g[8] = {got.X, got.Y, got.Z, got.NX, got.NY, got.NZ, got.TU, got.TV};
    const float e[8] = {w.X, w.Y, w.Z, w.NX, w.NY, w.NZ, w.TU, w.TV};
    // Comparing with !(==) makes 0 and -0 equal, while a NaN on either side counts as a
    // difference.
    for (int i = 0; i < 8; ++i)
      if (!(g[i] == e[i]))
        return testing::AssertionFailure()
               << "vertex " << k << " field " << i << ": " << g[i] << " instead of " << e[i];
  }
  return testing::AssertionSuccess();
}

int soundPlays(driver::GameRun& game, const std::string& file) {
  const std::vector<std::string_view>& calls = game.platform().soundSystem.calls;
  return int(std::count(calls.begin(), calls.end(), file + " play"));
}

}  // namespace scene_test
