#include "scene/records.h"

namespace Game_Engine {

// Module state: zero-filled until BuildShip and BuildShots fill it.
Entity Player;
Entity Shots[51];

}  // namespace Game_Engine
