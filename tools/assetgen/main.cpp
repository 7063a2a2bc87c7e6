// assetgen <application folder>: writes every picture, sound effect and music file the game
// loads, under Graphics/, Sounds/ and Music/ of that folder.
// assetgen --crafted <folder>: writes the crafted files of crafted.h there instead.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "crafted.h"
#include "ship.h"
#include "shot.h"
#include "sky.h"
#include "song.h"
#include "sound_effects.h"
#include "water.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const bool crafted = argc == 3 && std::string(argv[1]) == "--crafted";
  if (argc != 2 && !crafted) {
    std::cerr << "usage: assetgen <application folder> | assetgen --crafted <folder>\n";
    return 2;
  }
  try {
    if (crafted) {
      assetgen::writeCraftedFiles(argv[2]);
      return 0;
    }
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
