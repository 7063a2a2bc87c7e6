#pragma once

namespace Game_Engine {

// Turns the camera's position and angles into the view transform (angles normalised first).
void UpdateView();

}  // namespace Game_Engine
