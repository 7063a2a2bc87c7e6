#pragma once
#include <cstdint>

#include "platform/window.h"

// The program's only window and its events.
namespace frmMain {

// The window once it exists; its handle is read anew wherever the program needs it.
platform::Window& Form();
uint32_t hWnd();
// The window's event interface, as the mouse's notification event is made for it.
platform::FormEvents& Events();

void Form_Load();
void Form_Activate();
void Form_Unload(int16_t& cancel);

// Runs the program's life on the installed platform: the question, the window, Main_Loop
// when the window is first shown, then the idle window until it is closed.
void Run();

}  // namespace frmMain
