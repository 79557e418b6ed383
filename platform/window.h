// The game window, its message queue and the desktop's display modes,
// in place of the Win32 window, message and monitor functions (SDL2).
//
// One window per process, owned by the thread that creates it (the GPU
// thread, or the main thread when it pumps in lock-step). Messages come
// from three sources, all drained by PlatformWindow_PeekMessage on that
// thread: the windowing system
// (the user closing the window; its key, mouse and focus events go to the
// keyboard and mouse devices on the way, or, with input forwarding on, into
// a locked queue that PlatformWindow_DrainInput empties on the main
// thread), messages posted by the program itself
// (close, quit with a code) and requests raised from signal handlers or
// another instance (quit request, raise request), which only set flags.
#pragma once
#include <cstdint>

enum PLATFORM_MESSAGE_KIND : int32_t {
  PLATFORM_MESSAGE_CLOSE = 1,   // the window is asked to close
  PLATFORM_MESSAGE_QUIT = 2,    // the message loop is to end with code
  PLATFORM_MESSAGE_RAISE = 3,   // another instance asks for the window
  PLATFORM_MESSAGE_QUIT_REQUEST = 4,  // SIGINT or SIGTERM arrived
};

struct PLATFORM_MESSAGE {
  int32_t kind;
  int32_t code;  // quit code
};

struct PLATFORM_DISPLAY_MODE {
  int32_t width;
  int32_t height;
  int32_t bits_per_pixel;
  int32_t refresh_rate;
  int32_t display;
};

struct PLATFORM_RECT {
  int32_t x, y, width, height;
};

// Starts the video subsystem once; 0 with PlatformWindow_GetError's text
// when there is no video driver.
int PlatformWindow_InitVideo();
// The SDL error text of the last failure.
const char* PlatformWindow_GetError();

// The video driver's name once video has started ("" before).
const char* PlatformWindow_GetVideoDriver();
// Windows made after this carry an OpenGL surface (when the driver has
// none, the window is made without).
void PlatformWindow_SetOpenGl(int32_t on);

// x, y of 0x80000000 centre the window.
int PlatformWindow_Create(const char* title, int32_t x, int32_t y, int32_t width, int32_t height,
                          int32_t windowed);
// The window as an opaque handle for the boot block; null when none.
void* PlatformWindow_GetHandle();
void PlatformWindow_Destroy();
// Restores a minimised window and brings it to the front.
void PlatformWindow_Raise();
int32_t PlatformWindow_IsMinimized();
// 1 while the window has the input focus, as the pump last saw it (keys
// and mouse go to the game only then).
int32_t PlatformWindow_HasInputFocus();
// The client area's size in pixels; 0 when there is no window.
int PlatformWindow_GetClientSize(int32_t* width, int32_t* height);
void PlatformWindow_SetTitle(const char* title);

// The program's own messages come before the windowing system's, in the
// order posted; posting needs no window and may come from any thread.
void PlatformWindow_PostClose();
void PlatformWindow_PostQuit(int32_t code);
// 1 when a message was taken.
int PlatformWindow_PeekMessage(PLATFORM_MESSAGE* message);

// Key, mouse and focus events: with forwarding on, PeekMessage queues them
// and PlatformWindow_DrainInput (the main thread) hands them to the
// keyboard and mouse; with it off PeekMessage hands them over itself.
void PlatformWindow_SetInputForwarding(int32_t on);
void PlatformWindow_DrainInput();

// The X11 window class (before the window is made), full screen or not,
// the client size, showing, and the cursor over the client area.
void PlatformWindow_SetClassName(const char* name);
void PlatformWindow_SetFullscreen(int32_t fullscreen);
void PlatformWindow_SetClientSize(int32_t width, int32_t height);
void PlatformWindow_Show();
// Any thread: the window's thread hides it at its next peek.
void PlatformWindow_RequestHide();
void PlatformWindow_ShowCursor(int32_t visible);
// 1 while the pointer lies over the client area (edges included).
int32_t PlatformWindow_IsPointerInClient();

// Async-signal-safe: only set flags that the next peek turns into messages.
void PlatformWindow_RequestQuit();
void PlatformWindow_RequestRaise();

// Desktop and monitors. Bits per pixel of the primary desktop (0 unknown).
int32_t PlatformWindow_GetDesktopBitsPerPixel();
int32_t PlatformWindow_GetMonitorCount();
int PlatformWindow_GetMonitorBounds(int32_t monitor, PLATFORM_RECT* bounds);
int PlatformWindow_GetDesktopMode(int32_t monitor, PLATFORM_DISPLAY_MODE* mode);
int32_t PlatformWindow_GetModeCount(int32_t monitor);
int PlatformWindow_GetMode(int32_t monitor, int32_t index, PLATFORM_DISPLAY_MODE* mode);

// A thread that used the window calls this before it ends: the windowing
// library's per-thread records go with it.
void PlatformWindow_EndThread();
