// The mouse module: one MOUSE_STATE read from the system mouse
// (platform/mouse.h), with running totals of motion and wheel, the button
// bits, the cursor as a fraction of the game window's client area, and a
// queue of pointer events (moves, clicks and wheel turns inside the
// window) for readers that want them.
//
// The motion and wheel totals are unsigned counters that wrap around: a
// reader keeps the value it last saw and takes the difference, which stays
// right across a wrap however long the run.
//
// KZMOUSE_INIT (start-up hook) builds the state; KZMOUSE_UPDATE (per-frame
// hook) creates the device while there is none and the game window exists,
// checks its acquisition and reads it, under the update lock. A missing or
// unacquired mouse reads as not acquired. Main thread only.
#pragma once
#include <cstdint>

#include "engine/core/hooks.h"
#include "engine/input/input_queue.h"
#include "engine/thread/thread.h"
#include "platform/mouse.h"

constexpr int32_t MOUSE_EVENT_COUNT = 32;
constexpr int32_t MOUSE_BUTTON_COUNT = 8;
constexpr int32_t MOUSE_WHEEL_NOTCH = 120;

struct MOUSE_EVENT {
  float x;  // cursor fraction
  float y;
  float change_x;  // the cursor's last change
  float change_y;
  int32_t wheel;    // wheel units of a wheel turn, else 0
  uint32_t button;  // 1 << b for a button that went down, else 0
};

// What one frame reads from the device.
struct MOUSE_DEVICE_RECORD {
  uint32_t buttons;
  uint32_t cooperative_flags;  // in effect
  int32_t motion_x;            // this frame's
  int32_t motion_y;
  int32_t wheel;
  int32_t not_acquired;
  float cursor_x;
  float cursor_y;
};

struct MOUSE_STATE {
  UTIL_LOCK lock;  // the event queue's
  uint32_t motion_x;  // totals over the run, wrapping
  uint32_t motion_y;
  float cursor_x;  // 0 to 1 across the client area
  float cursor_y;
  uint32_t wheel;    // total over the run in wheel units, wrapping
  uint32_t buttons;  // bit b: button b down
  int32_t not_acquired;
  int32_t present;
  uint32_t button_present;  // bit b: the device has button b
  int32_t has_wheel;
  CONTROLLER_EVENT_QUEUE<MOUSE_EVENT, MOUSE_EVENT_COUNT> events;
  PLATFORM_MOUSE* device;
  uint32_t wanted_flags;
  uint32_t read_failures;  // consecutive failed buffered reads
  int32_t last_cursor_x;   // cursor position last seen, pixels
  int32_t last_cursor_y;
  float fraction_x;
  float fraction_y;
  float change_x;
  float change_y;
  int32_t outside;  // the cursor is outside the client area
  MOUSE_DEVICE_RECORD record;
  UTIL_LOCK update_lock;
};

class KZMOUSE_INIT final : public KZLIBRARY::INIT_FUNCTION {
 public:
  void Init() override;
  // Controller_ShutdownMouse and the module pointer cleared; the destructor
  // does this at exit, tests call it to start again.
  void Shutdown();
  ~KZMOUSE_INIT() override;
};

class KZMOUSE_UPDATE final : public KZLIBRARY::UPDATE_FUNCTION {
 public:
  void Update() override;
};

KZMOUSE_INIT& Controller_GetMouseInitHook();
KZMOUSE_UPDATE& Controller_GetMouseUpdateHook();
void Controller_RegisterMouseInit();
void Controller_RegisterMouseUpdate();

void Controller_InitMouse(MOUSE_STATE* state);
void Controller_ShutdownMouse(MOUSE_STATE* state);
// The frame update; the caller holds the update lock.
void Controller_UpdateMouse(MOUSE_STATE* state);

// The state, or null before start and after shutdown.
MOUSE_STATE* Controller_GetMouse();
int32_t Controller_IsMousePresent();
// Oldest event, freed unless peek; 0 when empty.
int Controller_GetMouseEvent(MOUSE_EVENT* event, int32_t peek);
void Controller_FlushMouseEvents();
