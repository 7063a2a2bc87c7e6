#pragma once
#include "platform/image.h"

struct _XDisplay;

namespace platform::x11 {

// The whole X desktop of the display's default screen as it is now, alpha forced opaque.
// Throws Error when the server refuses the picture.
Image captureDesktop(_XDisplay* display);

}  // namespace platform::x11
