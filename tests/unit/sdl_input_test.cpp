// The real backend's keyboard and mouse under SDL's dummy video driver (no X server): SDL
// events pushed into the queue stand for the user.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/error.h"
#include "platform/sdl/sdl_platform.h"

namespace {

// Stands in for the game's form and records each event id passed to DXCallback, so tests can count
// notifications.
struct Form : platform::FormEvents {
  void Form_Activate() override {}
  void Form_Unload() override {}
  void DXCallback(int32_t eventId) override { events.push_back(eventId); }
  std::vector<int32_t> events;
};

// An ASSERT in a void helper returns only from the helper. A failed push marks the test failed,
// but the test body carries on.
void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

// Only the relative movement is set; every other field stays zero from the value-initialisation.
SDL_Event motion(int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}

SDL_Event key(Uint32 type, SDL_Scancode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  return e;
}

class SdlInput : public testing::Test {
 protected:
  // Only the variable's presence is checked, not that it names the dummy driver. Without it the
  // test is skipped rather than failed.
  void SetUp() override {
    if (!std::getenv("SDL_VIDEODRIVER")) GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
    system = std::make_unique<platform::sdl::SdlPlatform>();
    window = &system->windows().createMainWindow(false, form);
    window->show();
    system->windows().yield();
  }
  // Declared before system, so the form is destroyed after the platform and the window that were
  // given it.
  Form form;
  std::unique_ptr<platform::sdl::SdlPlatform> system;
  platform::Window* window = nullptr;
};

// The snapshot is indexed by DirectInput code, with 0x80 for a held key. KP_9 lands on 73 and its
// neighbour 72 stays 0. After the key-up only Up at 200 clears, and KP_9 stays held.
TEST_F(SdlInput, KeyEventsKeepTheSnapshotByDikCode) {
  auto keyboard = system->input().DirectInputCreate()->CreateDevice("GUID_SysKeyboard");
  keyboard->Acquire();
  uint8_t state[256];
  push(key(SDL_KEYDOWN, SDL_SCANCODE_UP));
  push(key(SDL_KEYDOWN, SDL_SCANCODE_KP_9));
  system->windows().yield();
  keyboard->GetDeviceStateKeyboard(state);
  EXPECT_EQ(state[200], 0x80);
  EXPECT_EQ(state[73], 0x80);
  EXPECT_EQ(state[72], 0);
  push(key(SDL_KEYUP, SDL_SCANCODE_UP));
  system->windows().yield();
  keyboard->GetDeviceStateKeyboard(state);
  EXPECT_EQ(state[200], 0);
  EXPECT_EQ(state[73], 0x80);
}

// Each nonzero axis of a motion becomes its own record, x at offset 0 and y at offset 4, and a
// zero axis gives none. The pushes make 30, then -5 and 40, then ten 1s. The ten-record buffer
// keeps the oldest, so the last three 1s are dropped.
TEST_F(SdlInput, MotionBecomesRecordsAndDXCallbackAfterThePump) {
  platform::InputSystem& input = system->input();
  auto mouse = input.DirectInputCreate()->CreateDevice("GUID_SYSMOUSE");
  mouse->SetBufferSize(10);
  const int32_t event = input.CreateEvent(form);
  mouse->SetEventNotification(event);
  mouse->Acquire();  // the dummy driver's refusal of relative mode is no failure

  push(motion(30, 0));
  push(motion(-5, 40));
  for (int i = 0; i < 10; ++i) push(motion(1, 0));  // two more records than the buffer holds
  system->windows().yield();
  // The whole batch pumped by one yield raises a single DXCallback carrying the id that
  // CreateEvent returned, not one per motion.
  ASSERT_EQ(form.events, std::vector<int32_t>{event});

  platform::MouseRecord records[10];
  ASSERT_EQ(mouse->GetDeviceData(records, 10), 10);
  const std::pair<uint32_t, int32_t> expected[] = {{0, 30}, {0, -5}, {4, 40}, {0, 1}, {0, 1},
                                                   {0, 1},  {0, 1},  {0, 1},  {0, 1}, {0, 1}};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(records[i].offset, expected[i].first) << i;
    EXPECT_EQ(records[i].data, expected[i].second) << i;
  }
  // The first read took every record, so a second read finds nothing.
  EXPECT_EQ(mouse->GetDeviceData(records, 10), 0);
}

TEST_F(SdlInput, FocusLossLosesTheMouseForGood) {
  platform::InputSystem& input = system->input();
  auto mouse = input.DirectInputCreate()->CreateDevice("GUID_SYSMOUSE");
  mouse->SetBufferSize(10);
  const int32_t event = input.CreateEvent(form);
  mouse->SetEventNotification(event);
  mouse->Acquire();

  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  lost.window.windowID = window->handle();
  // One motion comes before the focus loss and one after, all in the same pump.
  push(motion(7, 0));
  push(lost);
  push(motion(9, 0));
  system->windows().yield();
  EXPECT_EQ(form.events, std::vector<int32_t>{event});  // signalled: the game finds out by reading
  platform::MouseRecord records[10];
  // FAIL is reached only if GetDeviceData returns normally. The catch checks the exact code, not
  // just any platform::Error.
  try {
    mouse->GetDeviceData(records, 10);
    FAIL() << "a lost mouse gave records";
  } catch (const platform::Error& error) {
    EXPECT_EQ(error.code(), platform::DIERR_INPUTLOST);
  }
  // After Unacquire a new motion must not raise another DXCallback, so the count stays at the
  // single earlier notification.
  mouse->Unacquire();
  push(motion(3, 3));
  system->windows().yield();
  EXPECT_EQ(form.events.size(), 1u);  // nothing more arrives
}

}  // namespace
