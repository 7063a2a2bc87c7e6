#include "graphics/direct3d_engine.h"

namespace Direct3D_Engine {

Flag InitRenderStates() { return True; }
Flag SetupLights() { return True; }

}  // namespace Direct3D_Engine
