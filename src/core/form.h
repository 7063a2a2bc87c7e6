#pragma once
#include <cstdint>

#include "platform/window.h"

// The program's only window, as the subsystems see it: its handle and its event interface.
// frmMain's events themselves belong to the game, which attaches the window when it makes it.
namespace frmMain {

// The window once it exists; its handle is read anew wherever the program needs it.
platform::Window& Form();
uint32_t hWnd();
// The window's event interface, as the mouse's notification event is made for it.
platform::FormEvents& Events();

// Makes window and events the ones the functions above answer with.
void Attach(platform::Window& window, platform::FormEvents& events);

}  // namespace frmMain
