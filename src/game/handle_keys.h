#pragma once

namespace Game_Engine {

// Reads the keyboard once per frame and acts on every key that is down.
void HandleKeys();

}  // namespace Game_Engine
