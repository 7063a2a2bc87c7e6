/*
 * Grabs the root window's pixels with XGetImage and turns them into an opaque 32-bit Image. Words
 * are copied directly when the server's pixel layout already matches; otherwise each channel is
 * extracted through its mask and scaled to 0..255.
 */
#include "platform/x11/x11_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <memory>

#include "platform/error.h"

namespace platform::x11 {

namespace {

// A refused XGetImage must come back as an error, not end the process through Xlib's
// default handler.
int ignoreXError(::Display*, XErrorEvent*) { return 0; }

// Scales the masked bits of a pixel to 0..255.
uint32_t channel(unsigned long pixel, unsigned long mask) {
  // A zero mask means the visual has no such channel, which reads as 0.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask), bits = std::popcount(mask);
  const unsigned long value = (pixel & mask) >> shift, top = (1ul << bits) - 1;
  // For the 5-bit mask 0xF800, shift is 11 and top is 31, so a value of 16 gives 16 * 255 / 31 =
  // 131.
  return uint32_t(value * 255 / top);
}

}  // namespace

Image captureDesktop(_XDisplay* display) {
  const ::Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, root, &attributes)) throw Error("cannot read the size of the X desktop");

  // Flushing before the handler goes in lets earlier errors reach the previous handler; the second
  // sync makes any error from XGetImage arrive while ignoreXError is installed.
  XSync(display, False);
  auto* previous = XSetErrorHandler(ignoreXError);
  XImage* raw =
      XGetImage(display, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
  XSync(display, False);
  XSetErrorHandler(previous);
  if (!raw) throw Error("the X server refused to give the desktop's picture");
  const auto destroy = [](XImage* i) { XDestroyImage(i); };  // a macro in Xutil.h
  const std::unique_ptr<XImage, decltype(destroy)> image(raw, destroy);

  Image screen(image->width, image->height);
  // 32 bits in LSB order with these masks already matches the Image's 0xAARRGGBB layout apart from
  // alpha.
  const bool plain = image->bits_per_pixel == 32 && image->byte_order == LSBFirst && image->red_mask == 0xFF0000 &&
                     image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
  for (int y = 0; y < image->height; ++y) {
    // Rows start bytes_per_line apart, which can exceed width * 4 because of padding.
    const auto* row = reinterpret_cast<const uint32_t*>(image->data + size_t(y) * size_t(image->bytes_per_line));
    for (int x = 0; x < image->width; ++x) {
      if (plain) {
        screen.at(x, y) = row[x] | 0xFF000000u;
      } else {
        const unsigned long pixel = XGetPixel(image.get(), x, y);
        screen.at(x, y) = 0xFF000000u | channel(pixel, image->red_mask) << 16 | channel(pixel, image->green_mask) << 8 |
                          channel(pixel, image->blue_mask);
      }
    }
  }
  return screen;
}

}  // namespace platform::x11
