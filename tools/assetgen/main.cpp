// assetgen <application folder>: writes every picture, sound effect and music file the game
// loads, under Graphics/, Sounds/ and Music/ of that folder.
#include <exception>
#include <filesystem>
#include <iostream>

#include "ship.h"
#include "shot.h"
#include "sky.h"
#include "song.h"
#include "sound_effects.h"
#include "water.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: assetgen <application folder>\n";
    return 2;
  }
  try {
    const fs::path app = argv[1];
    const fs::path graphics = app / "Graphics", sounds = app / "Sounds", music = app / "Music";
    for (const fs::path& dir : {graphics, sounds, music}) fs::create_directories(dir);
    assetgen::writeSkyFaces(graphics);
    assetgen::writeWaterTexture(graphics);
    assetgen::writeShipSprites(graphics);
    assetgen::writeShotSprite(graphics);
    assetgen::writeSoundEffects(sounds);
    assetgen::writeMusic(music);
  } catch (const std::exception& error) {
    std::cerr << "assetgen: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
