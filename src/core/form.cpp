/*
 * Holds pointers to the main window and its events, which Attach sets. Before that, Form and
 * Events throw platform::Error, and hWnd answers 0.
 */
#include "core/form.h"

#include "platform/error.h"

namespace frmMain {

namespace {

platform::Window* window = nullptr;
platform::FormEvents* events = nullptr;

}  // namespace

platform::Window& Form() {
  if (!window) throw platform::Error("the main window does not exist");
  return *window;
}

uint32_t hWnd() { return window ? window->handle() : 0; }

platform::FormEvents& Events() {
  if (!events) throw platform::Error("the main window's events are not attached");
  return *events;
}

void Attach(platform::Window& form, platform::FormEvents& formEvents) {
  window = &form;
  events = &formEvents;
}

}  // namespace frmMain
