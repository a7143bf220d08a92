/*
 * Works another program's window over its own Xlib connection. open() makes the connection and
 * insists on XTest, waitForWindow() turns a title into a window id, and the remaining window calls
 * take that id. Methods that send input or requests end in XSync, so the server has dealt with
 * them on return, though the game may not have reacted yet. A window that vanishes shows up as an
 * empty result from the calls that read it.
 */
#include "tests/window/window_XSession.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "tools/childprocess/PollUntil.h"

namespace window_test {

using childprocess::pollUntil;
namespace {

// Xlib's own handler ends the process on any error, and the windows of another client come and
// go under us (SDL opens and closes a probe window while it starts GL): a window that has gone
// is a call that fails, reported by its result. The handler is the process's, and stays: this
// binary has no other X client.
int ignoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

std::unique_ptr<XSession> XSession::open(const std::string& display) {
  Display* connection = XOpenDisplay(display.c_str());
  if (!connection) return nullptr;
  XSetErrorHandler(ignoreError);
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(connection, &event, &error, &major, &minor)) {
    XCloseDisplay(connection);
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<XSession>(new XSession(connection));
}

XSession::~XSession() { XCloseDisplay(display_); }

std::string XSession::titleOf(WindowId window) {
  char* name = nullptr;
  // A window without a title and one that has gone both give an empty string.
  if (!XFetchName(display_, window, &name) || !name) return "";
  std::string title(name);
  XFree(name);
  return title;
}

XSession::WindowId XSession::waitForWindow(const std::string& title,
                                           std::chrono::milliseconds timeout) {
  WindowId found = 0;
  pollUntil(timeout, [&] {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    // Lists only the direct children of the root, from the bottom of the stack up, so of two
    // windows with the same title the lower one is found.
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
      return false;
    }
    for (unsigned i = 0; i < count && !found; ++i) {
      XWindowAttributes attributes;
      // A child may go between the listing and this question; the call then fails and the search
      // moves on.
      if (XGetWindowAttributes(display_, children[i], &attributes) &&
          attributes.map_state == IsViewable && titleOf(children[i]) == title) {
        found = children[i];
      }
    }
    if (children) XFree(children);
    return found != 0;
  });
  return found;
}

PixelSize XSession::windowSize(WindowId window) {
  XWindowAttributes attributes;
  // The 0 x 0 size for an unreadable window is what capture() tests for.
  if (!XGetWindowAttributes(display_, window, &attributes)) return {};
  return {attributes.width, attributes.height};
}

PixelSize XSession::screenSize() {
  return {DisplayWidth(display_, DefaultScreen(display_)),
          DisplayHeight(display_, DefaultScreen(display_))};
}

namespace {

// The 8 bits of a channel under a TrueColor mask.
uint8_t channel(unsigned long pixel, unsigned long mask) {
  // An empty mask has no lowest set bit, so the loop below would never find one.
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  // Scales the channel's own range to 0-255. With mask 0xf800 the shift is 11 and top is 31, so a
  // value of 16 becomes 16 * 255 / 31 = 131; an 8-bit channel has top 255 and stays as it is.
  const unsigned long value = (pixel & mask) >> shift, top = mask >> shift;
  return uint8_t(value * 255 / top);
}

}  // namespace

std::optional<engine::Image> XSession::capture(WindowId window) {
  const PixelSize size = windowSize(window);
  if (size.width <= 0 || size.height <= 0) return std::nullopt;
  XSync(display_, False);
  // X refuses this for a window that is unmapped or partly off the screen. ignoreError swallows
  // the error and the null result reports it.
  XImage* shot = XGetImage(display_, window, 0, 0, unsigned(size.width), unsigned(size.height),
                           AllPlanes, ZPixmap);
  if (!shot) return std::nullopt;
  engine::Image image{size.width, size.height,
                      std::vector<uint8_t>(size_t(size.width) * size_t(size.height) * 4)};
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const unsigned long pixel = XGetPixel(shot, x, y);
      uint8_t* out = &image.rgba[(size_t(y) * size_t(size.width) + size_t(x)) * 4];
      out[0] = channel(pixel, shot->red_mask);
      out[1] = channel(pixel, shot->green_mask);
      out[2] = channel(pixel, shot->blue_mask);
      // The alpha is set here because only the three colour masks are read from the pixel.
      out[3] = 255;
    }
  }
  XDestroyImage(shot);
  return image;
}

void XSession::movePointer(WindowId window, int x, int y) {
  int rootX = 0, rootY = 0;
  Window child = 0;
  // XTest takes positions on the root window: for a window at (100, 50), the point (10, 20)
  // becomes (110, 70).
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &rootX, &rootY,
                        &child);
  XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
  XSync(display_, False);
}

void XSession::pressButton() {
  // The button stays down until releaseButton(), so pointer moves made in between are a drag. The
  // press lands wherever the pointer is, so movePointer() comes first.
  XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
  XSync(display_, False);
}

void XSession::releaseButton() {
  XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
  XSync(display_, False);
}

void XSession::resize(WindowId window, int width, int height) {
  XResizeWindow(display_, window, unsigned(width), unsigned(height));
  XSync(display_, False);
}

void XSession::requestClose(WindowId window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  // The message carries 32-bit items, which Xlib takes as longs: the protocol's atom first, then
  // the time.
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With no event mask, the event goes to the client that created the window. This only asks: the
  // program closes itself, and can then end with its own exit status.
  XSendEvent(display_, window, False, NoEventMask, &event);
  XSync(display_, False);
}

}  // namespace window_test
