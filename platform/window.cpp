#include "platform/window.h"

#include <SDL2/SDL.h>

#include "platform/input_local.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform_window_local {

SDL_Window* window = nullptr;
int video_started = 0;
std::atomic<int32_t> quit_requested{0};
std::atomic<int32_t> raise_requested{0};
std::atomic<int32_t> hide_requested{0};
int32_t open_gl = 0;
std::atomic<int32_t> forwarding{0};
std::mutex queue_lock;  // the posted messages and the forwarded input

// Input taken by the window's thread for the main thread.
constexpr int32_t kInputSize = 256;
SDL_Event input[kInputSize];
int32_t input_head = 0;
int32_t input_count = 0;
char error[256] = "";
int32_t focused = 0;

void SetFocus(int32_t now) {
  if (focused == now) return;
  focused = now;
  PlatformKeyboard_OnFocus(now);
  PlatformMouse_OnFocus(now);
}


// The input devices see the events in the order they came.
void Deliver(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocus(1);
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocus(0);
  PlatformKeyboard_OnEvent(event);
  PlatformMouse_OnEvent(event);
}

void KeepError(const char* text) {
  std::strncpy(error, text ? text : "", sizeof(error) - 1);
  error[sizeof(error) - 1] = 0;
}

// Messages the program posts to itself, in order. Main thread only.
constexpr int32_t kQueueSize = 16;
PLATFORM_MESSAGE queue[kQueueSize];
int32_t queue_head = 0;
int32_t queue_count = 0;

void Push(int32_t kind, int32_t code) {
  std::lock_guard<std::mutex> hold(queue_lock);
  if (queue_count == kQueueSize) return;  // a flood of posts keeps the oldest
  queue[(queue_head + queue_count) % kQueueSize] = {kind, code};
  ++queue_count;
}

}  // namespace platform_window_local

int PlatformWindow_InitVideo() {
  namespace L = platform_window_local;
  if (L::video_started) return 1;
  // Signals belong to the program (platform/signals.h), not to SDL.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    L::KeepError(SDL_GetError());
    return 0;
  }
  L::video_started = 1;
  return 1;
}

const char* PlatformWindow_GetError() { return platform_window_local::error; }

const char* PlatformWindow_GetVideoDriver() {
  const char* name = platform_window_local::video_started ? SDL_GetCurrentVideoDriver() : nullptr;
  return name ? name : "";
}

void PlatformWindow_SetOpenGl(int32_t on) { platform_window_local::open_gl = on ? 1 : 0; }

int PlatformWindow_Create(const char* title, int32_t x, int32_t y, int32_t width, int32_t height,
                          int32_t windowed) {
  namespace L = platform_window_local;
  if (L::window) return 1;
  if (!PlatformWindow_InitVideo()) return 0;
  if (x == static_cast<int32_t>(0x80000000)) x = SDL_WINDOWPOS_CENTERED;
  if (y == static_cast<int32_t>(0x80000000)) y = SDL_WINDOWPOS_CENTERED;
  uint32_t flags = SDL_WINDOW_SHOWN | (windowed ? 0u : static_cast<uint32_t>(SDL_WINDOW_FULLSCREEN));
  if (L::open_gl) {
    L::window = SDL_CreateWindow(title ? title : "", x, y, width > 0 ? width : 640, height > 0 ? height : 480,
                                 flags | SDL_WINDOW_OPENGL);
  }
  if (!L::window)
    L::window = SDL_CreateWindow(title ? title : "", x, y, width > 0 ? width : 640,
                                 height > 0 ? height : 480, flags);
  if (!L::window) {
    L::KeepError(SDL_GetError());
    return 0;
  }
  L::focused = (SDL_GetWindowFlags(L::window) & SDL_WINDOW_INPUT_FOCUS) ? 1 : 0;
  return 1;
}

void* PlatformWindow_GetHandle() { return platform_window_local::window; }

void PlatformWindow_Destroy() {
  namespace L = platform_window_local;
  if (L::window) SDL_DestroyWindow(L::window);
  L::window = nullptr;
  L::SetFocus(0);
}

int32_t PlatformWindow_HasInputFocus() { return platform_window_local::window ? platform_window_local::focused : 0; }

int PlatformWindow_GetClientSize(int32_t* width, int32_t* height) {
  namespace L = platform_window_local;
  if (!L::window) return 0;
  int w = 0, h = 0;
  SDL_GetWindowSize(L::window, &w, &h);
  if (width) *width = w;
  if (height) *height = h;
  return 1;
}

void PlatformWindow_Raise() {
  namespace L = platform_window_local;
  if (!L::window) return;
  if (SDL_GetWindowFlags(L::window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(L::window);
  SDL_RaiseWindow(L::window);
}

int32_t PlatformWindow_IsMinimized() {
  namespace L = platform_window_local;
  return L::window && (SDL_GetWindowFlags(L::window) & SDL_WINDOW_MINIMIZED) ? 1 : 0;
}

void PlatformWindow_SetTitle(const char* title) {
  if (platform_window_local::window) SDL_SetWindowTitle(platform_window_local::window, title);
}

void PlatformWindow_PostClose() { platform_window_local::Push(PLATFORM_MESSAGE_CLOSE, 0); }
void PlatformWindow_PostQuit(int32_t code) { platform_window_local::Push(PLATFORM_MESSAGE_QUIT, code); }

void PlatformWindow_RequestQuit() { platform_window_local::quit_requested.store(1); }
void PlatformWindow_RequestRaise() { platform_window_local::raise_requested.store(1); }

int PlatformWindow_PeekMessage(PLATFORM_MESSAGE* message) {
  namespace L = platform_window_local;
  if (!message) return 0;
  if (L::quit_requested.exchange(0)) {
    *message = {PLATFORM_MESSAGE_QUIT_REQUEST, 0};
    return 1;
  }
  if (L::raise_requested.exchange(0)) {
    *message = {PLATFORM_MESSAGE_RAISE, 0};
    return 1;
  }
  {
    std::lock_guard<std::mutex> hold(L::queue_lock);
    if (L::queue_count > 0) {
      *message = L::queue[L::queue_head];
      L::queue_head = (L::queue_head + 1) % L::kQueueSize;
      --L::queue_count;
      return 1;
    }
  }
  if (!L::video_started) return 0;
  if (L::hide_requested.exchange(0) && L::window) SDL_HideWindow(L::window);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      *message = {PLATFORM_MESSAGE_CLOSE, 0};
      return 1;
    }
    if (L::forwarding.load()) {
      std::lock_guard<std::mutex> hold(L::queue_lock);
      if (L::input_count < L::kInputSize) {  // a flood keeps the oldest
        L::input[(L::input_head + L::input_count) % L::kInputSize] = event;
        ++L::input_count;
      }
      continue;
    }
    L::Deliver(event);
  }
  return 0;
}

void PlatformWindow_SetInputForwarding(int32_t on) { platform_window_local::forwarding.store(on ? 1 : 0); }

void PlatformWindow_DrainInput() {
  namespace L = platform_window_local;
  for (;;) {
    SDL_Event event;
    {
      std::lock_guard<std::mutex> hold(L::queue_lock);
      if (L::input_count == 0) return;
      event = L::input[L::input_head];
      L::input_head = (L::input_head + 1) % L::kInputSize;
      --L::input_count;
    }
    L::Deliver(event);
  }
}

void PlatformWindow_SetClassName(const char* name) {
  // The X11 backend reads the class from the environment when it makes the
  // window.
  setenv("SDL_VIDEO_X11_WMCLASS", name ? name : "", 1);
}

void PlatformWindow_SetFullscreen(int32_t fullscreen) {
  namespace L = platform_window_local;
  if (L::window) SDL_SetWindowFullscreen(L::window, fullscreen ? SDL_WINDOW_FULLSCREEN : 0);
}

void PlatformWindow_SetClientSize(int32_t width, int32_t height) {
  namespace L = platform_window_local;
  if (L::window && width > 0 && height > 0) SDL_SetWindowSize(L::window, width, height);
}

void PlatformWindow_Show() {
  namespace L = platform_window_local;
  if (L::window) SDL_ShowWindow(L::window);
}

void PlatformWindow_RequestHide() { platform_window_local::hide_requested.store(1); }

void PlatformWindow_ShowCursor(int32_t visible) {
  if (platform_window_local::video_started) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

int32_t PlatformWindow_IsPointerInClient() {
  namespace L = platform_window_local;
  if (!L::window) return 0;
  int gx = 0, gy = 0, wx = 0, wy = 0, w = 0, h = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  SDL_GetWindowPosition(L::window, &wx, &wy);
  SDL_GetWindowSize(L::window, &w, &h);
  return gx >= wx && gx <= wx + w && gy >= wy && gy <= wy + h ? 1 : 0;
}

int32_t PlatformWindow_GetDesktopBitsPerPixel() {
  PLATFORM_DISPLAY_MODE mode;
  return PlatformWindow_GetDesktopMode(0, &mode) ? mode.bits_per_pixel : 0;
}

int32_t PlatformWindow_GetMonitorCount() {
  if (!PlatformWindow_InitVideo()) return 0;
  int count = SDL_GetNumVideoDisplays();
  return count > 0 ? count : 0;
}

int PlatformWindow_GetMonitorBounds(int32_t monitor, PLATFORM_RECT* bounds) {
  if (!bounds || !PlatformWindow_InitVideo()) return 0;
  SDL_Rect rect;
  if (SDL_GetDisplayBounds(monitor, &rect) != 0) return 0;
  *bounds = {rect.x, rect.y, rect.w, rect.h};
  return 1;
}

namespace platform_window_local {
void CopyMode(const SDL_DisplayMode& from, int32_t monitor, PLATFORM_DISPLAY_MODE* to) {
  to->width = from.w;
  to->height = from.h;
  to->bits_per_pixel = static_cast<int32_t>(SDL_BITSPERPIXEL(from.format));
  to->refresh_rate = from.refresh_rate;
  to->display = monitor;
}
}  // namespace platform_window_local

int PlatformWindow_GetDesktopMode(int32_t monitor, PLATFORM_DISPLAY_MODE* mode) {
  if (!mode || !PlatformWindow_InitVideo()) return 0;
  SDL_DisplayMode sdl_mode;
  if (SDL_GetDesktopDisplayMode(monitor, &sdl_mode) != 0) return 0;
  platform_window_local::CopyMode(sdl_mode, monitor, mode);
  return 1;
}

int32_t PlatformWindow_GetModeCount(int32_t monitor) {
  if (!PlatformWindow_InitVideo()) return 0;
  int count = SDL_GetNumDisplayModes(monitor);
  return count > 0 ? count : 0;
}

int PlatformWindow_GetMode(int32_t monitor, int32_t index, PLATFORM_DISPLAY_MODE* mode) {
  if (!mode || !PlatformWindow_InitVideo()) return 0;
  SDL_DisplayMode sdl_mode;
  if (SDL_GetDisplayMode(monitor, index, &sdl_mode) != 0) return 0;
  platform_window_local::CopyMode(sdl_mode, monitor, mode);
  return 1;
}

void PlatformWindow_EndThread() {
  if (platform_window_local::video_started) SDL_TLSCleanup();
}
