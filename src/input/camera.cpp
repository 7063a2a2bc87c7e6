#include "input/camera.h"

namespace Game_Engine {

void UpdateView() {}

}  // namespace Game_Engine
