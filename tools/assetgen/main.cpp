// assetgen <application folder>: writes every picture, sound effect and music file the game
// loads, under Graphics/, Sounds/ and Music/ of that folder.
// assetgen --crafted <folder>: writes the crafted files of crafted.h there instead.
// assetgen --fuzz-seeds <folder>: writes small inputs for the fuzzers to start from.
// assetgen --icons <theme folder> <size>...: draws the desktop icon at each size (icon.h).
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "crafted.h"
#include "fuzz_seeds.h"
#include "icon.h"
#include "ship.h"
#include "shot.h"
#include "sky.h"
#include "song.h"
#include "sound_effects.h"
#include "water.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const std::string option = argc >= 3 ? argv[1] : "";
  const bool folderOption = argc == 3 && (option == "--crafted" || option == "--fuzz-seeds");
  if (argc != 2 && !folderOption && !(option == "--icons" && argc >= 4)) {
    std::cerr << "usage: assetgen <application folder> | assetgen --crafted <folder> | assetgen --fuzz-seeds <folder>"
                 " | assetgen --icons <theme folder> <size>...\n";
    return 2;
  }
  try {
    if (option == "--icons") {
      std::vector<int> sizes;
      for (int i = 3; i < argc; ++i) sizes.push_back(std::stoi(argv[i]));
      assetgen::writeIcons(argv[2], sizes);
      return 0;
    }
    if (option == "--crafted") {
      assetgen::writeCraftedFiles(argv[2]);
      return 0;
    }
    if (option == "--fuzz-seeds") {
      assetgen::writeFuzzSeeds(argv[2]);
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
