#include "game/frm_main.h"

#include <cstdio>

#include "game/game_engine.h"
#include "input/directinput_engine.h"
#include "platform/error.h"
#include "platform/platform.h"

namespace frmMain {

namespace {

bool loopStarted = false;

class Handlers : public platform::FormEvents {
 public:
  void Form_Activate() override { frmMain::Form_Activate(); }
  void Form_Unload() override {
    int16_t cancel = 0;
    frmMain::Form_Unload(cancel);
  }
  void DXCallback(int32_t eventId) override { DirectInput_Engine::DXCallback(eventId); }
};

Handlers events;

}  // namespace

void Form_Load() {
  // Every answer but No means Yes, so a box that cannot be shown means Yes as well.
  platform::Answer answer = platform::Answer::Yes;
  try {
    answer = platform::current().windows().askYesNo("Click Yes to go to full screen (Recommended)", "Options");
  } catch (const platform::Error& failure) {
    std::fprintf(stderr, "zephra: %s; going on in full screen\n", failure.what());
  }
  Game_Engine::FullScreen = answer == platform::Answer::No ? False : True;
}

void Form_Activate() {
  if (loopStarted) return;
  loopStarted = true;
  Game_Engine::Main_Loop();
}

void Form_Unload(int16_t&) { Game_Engine::Running = False; }

bool Run() {
  Form_Load();
  platform::WindowSystem& windows = platform::current().windows();
  platform::Window& window = windows.createMainWindow(Game_Engine::FullScreen == True, events);
  Attach(window, events);
  window.show();
  // Main_Loop runs inside the activation event; a failed run leaves the window open and idle.
  while (window.isOpen()) windows.wait();
  return Game_Engine::RunFailed != True;
}

}  // namespace frmMain
