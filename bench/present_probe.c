// Loaded into the game by bench/play-cost (LD_PRELOAD) to see, from outside, when the game
// asks its question and when each frame reaches the window. It keeps three 64-bit numbers in
// the file named by ZEPHRA_PROBE_OUT, mapped so that the script reads them while the game runs:
// the time the question was asked and the time the first frame was shown (ns, CLOCK_REALTIME,
// as `date +%s%N`), and the number of frames shown so far (a frame that changes nothing on the
// screen is not seen).
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

static volatile long long* probe;

static long long nowNs(void) {
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

__attribute__((constructor)) static void openProbe(void) {
  const char* path = getenv("ZEPHRA_PROBE_OUT");
  const int fd = path ? open(path, O_RDWR | O_CREAT | O_TRUNC, 0644) : -1;
  if (fd < 0) return;
  if (ftruncate(fd, 3 * sizeof(long long)) == 0) {
    void* p = mmap(NULL, 3 * sizeof(long long), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p != MAP_FAILED) probe = p;
  }
  close(fd);
}

int SDL_ShowMessageBox(const SDL_MessageBoxData* data, int* button) {
  static int (*next)(const SDL_MessageBoxData*, int*);
  if (!next) next = (int (*)(const SDL_MessageBoxData*, int*))dlsym(RTLD_NEXT, "SDL_ShowMessageBox");
  if (probe && !probe[0]) probe[0] = nowNs();
  return next(data, button);
}

static void frameShown(void) {
  if (probe) {
    if (!probe[1]) probe[1] = nowNs();
    ++probe[2];
  }
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
  static int (*next)(SDL_Window*);
  if (!next) next = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
  const int result = next(window);
  frameShown();
  return result;
}

// A frame that changes part of the picture shows only those parts.
int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static int (*next)(SDL_Window*, const SDL_Rect*, int);
  if (!next) next = (int (*)(SDL_Window*, const SDL_Rect*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
  const int result = next(window, rects, count);
  frameShown();
  return result;
}
