#include "game/handle_keys.h"

namespace Game_Engine {

void HandleKeys() {}

}  // namespace Game_Engine
