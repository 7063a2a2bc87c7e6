/*
 * Holds one global platform pointer; current throws until install sets it.
 */
#include "platform/platform.h"

#include "platform/error.h"

namespace platform {

namespace {
Platform* installed = nullptr;
}

void install(Platform* platform) { installed = platform; }

Platform& current() {
  if (!installed) throw Error("no platform is installed");
  return *installed;
}

}  // namespace platform
