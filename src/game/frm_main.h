#pragma once
#include <cstdint>

#include "core/form.h"
#include "math/vb_numeric.h"

// The program's only window and its events.
namespace frmMain {

using namespace vb;

void Form_Load();
void Form_Activate();
void Form_Unload(int16_t& cancel);

// Runs the program's life on the installed platform: the question, the window, Main_Loop
// when the window is first shown, then the idle window until it is closed. True when the run
// ended normally, false when it went through the trap of Main_Loop.
bool Run();

}  // namespace frmMain
