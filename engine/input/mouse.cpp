/*
 * Reads the system mouse once per frame into a single static state and queues pointer events from
 * it. The init hook prepares the state and then publishes it through module_state, which the
 * accessors test for null. Each update creates a device if there is none, checks its acquisition,
 * drains its buffered input into the per-frame record and copies that record to the public fields.
 * Two locks split the work: update_lock covers the whole update, while lock covers just the event
 * queue, so readers can take events without holding the first.
 */
#include "engine/input/mouse.h"

#include <cstring>

#include "engine/core/boot.h"
#include "platform/window.h"

namespace mouse_local {

constexpr uint32_t kWantedFlags = PLATFORM_INPUT_NONEXCLUSIVE | PLATFORM_INPUT_FOREGROUND;  // 6
constexpr uint32_t kBufferEntries = 16;
constexpr uint32_t kReadsPerPass = 16;
// The test is ++failures > 60, so the 61st failed read in a row gives the device up. One good read
// sets the count back to 0.
constexpr uint32_t kMaxReadFailures = 60;

MOUSE_STATE the_state;
MOUSE_STATE* module_state = nullptr;
KZMOUSE_INIT init_hook;
KZMOUSE_UPDATE update_hook;

// The event takes its position and change from the state as it stands, so UpdateCursor has to run
// before buttons and wheel are handled, or a click would carry the previous frame's position.
// Takes the queue lock itself.
void Queue(MOUSE_STATE* state, int32_t wheel, uint32_t button) {
  UTIL_SCOPED_LOCK hold(state->lock);
  state->events.Push({state->fraction_x, state->fraction_y, state->change_x, state->change_y, wheel, button});
}

void Flush(MOUSE_STATE* state) {
  UTIL_SCOPED_LOCK hold(state->lock);
  state->events.Clear();
}

// Does nothing without a device. Clearing the pointer is what makes the next
// Controller_UpdateMouse try to create a new one.
void Release(MOUSE_STATE* state) {
  if (state->device) PlatformMouse_ReleaseDevice(state->device);
  state->device = nullptr;
}

// Leaves state->device null unless each set-up step succeeds, so a failure here is simply tried
// again on the next frame. The device is local until then and is released on the error path.
void CreateDevice(MOUSE_STATE* state) {
  void* window = Util_GetBootModuleData()->game_window;
  if (!window) return;
  PLATFORM_MOUSE* device = PlatformMouse_CreateDevice();
  if (!device) return;
  PLATFORM_MOUSE_STATE first;
  int32_t r = PlatformMouse_SetBufferSize(device, kBufferEntries);
  if (r == PLATFORM_INPUT_OK) {
    r = PlatformMouse_GetDeviceState(device, &first);
    // A device not yet acquired has nothing to report, which is no fault.
    if (r == PLATFORM_INPUT_ERR_NOTACQUIRED || r == PLATFORM_INPUT_ERR_INPUTLOST) r = PLATFORM_INPUT_OK;
  }
  if (r == PLATFORM_INPUT_OK) r = PlatformMouse_SetCooperativeLevel(device, window, state->wanted_flags);
  if (r != PLATFORM_INPUT_OK) {
    PlatformMouse_ReleaseDevice(device);
    return;
  }
  // The record still describes the previous device. Buttons start as up, so one that was down when
  // the old device went away does not stay down.
  state->device = device;
  state->record.buttons = 0;
  state->record.motion_x = state->record.motion_y = state->record.wheel = 0;
  state->record.cooperative_flags = state->wanted_flags;
  state->read_failures = 0;
  state->button_present = 0;
  for (uint32_t b = 0; b < MOUSE_BUTTON_COUNT; ++b)
    if (PlatformMouse_HasObject(device, PLATFORM_MOUSE_OFFSET_BUTTON0 + b)) state->button_present |= 1u << b;
  state->has_wheel = PlatformMouse_HasObject(device, PLATFORM_MOUSE_OFFSET_WHEEL) ? 1 : 0;
}

// Sorts the poll result into three cases: working, acquisition lost but recoverable, and anything
// else, which drops the device. Callers must test state->device again afterwards.
void CheckDevice(MOUSE_STATE* state) {
  MOUSE_DEVICE_RECORD& record = state->record;
  if (!state->device) {
    record.not_acquired = 1;
    return;
  }
  int32_t r = PlatformMouse_Poll(state->device);
  if (r == PLATFORM_INPUT_OK || r == PLATFORM_INPUT_FALSE) {
    record.not_acquired = 0;
    // The record's flags change only when the call succeeds, so a refused change of level is tried
    // again on the next frame.
    if (record.cooperative_flags != state->wanted_flags &&
        PlatformMouse_SetCooperativeLevel(state->device, Util_GetBootModuleData()->game_window,
                                          state->wanted_flags) == PLATFORM_INPUT_OK)
      record.cooperative_flags = state->wanted_flags;
    return;
  }
  if (r == PLATFORM_INPUT_ERR_NOTACQUIRED || r == PLATFORM_INPUT_ERR_INPUTLOST) {
    // Stays 1 for this frame even if the acquire below succeeds; the next frame's poll clears it.
    record.not_acquired = 1;
    PlatformMouse_Unacquire(state->device);
    int32_t acquire = PlatformMouse_Acquire(state->device);
    // Another application having priority is no reason to drop the device: it is kept, and the
    // acquire is repeated on later frames.
    if (acquire == PLATFORM_INPUT_OK || acquire == PLATFORM_INPUT_FALSE ||
        acquire == PLATFORM_INPUT_ERR_OTHERAPPHASPRIO)
      return;
  }
  Release(state);  // unplugged, or any other failure: made again later
}

// Turns the cursor position into fractions of the client area and queues a move. At width 1920, x
// = 960 gives 0.5. An unmoved cursor returns early and keeps the fractions, the last change and
// the outside flag.
void UpdateCursor(MOUSE_STATE* state) {
  int32_t x = 0, y = 0;
  if (!PlatformMouse_GetCursorPos(&x, &y)) return;
  if (x == state->last_cursor_x && y == state->last_cursor_y) return;
  state->last_cursor_x = x;
  state->last_cursor_y = y;
  int32_t width = 0, height = 0;
  if (!Util_GetBootModuleData()->game_window || !PlatformWindow_GetClientSize(&width, &height) || width <= 0 ||
      height <= 0)
    return;
  float fx = static_cast<float>(x) / static_cast<float>(width);
  float fy = static_cast<float>(y) / static_cast<float>(height);
  // Tested before the clamp below, which would hide it. Both edges count as inside: x equal to
  // width gives exactly 1.0.
  state->outside = fx < 0.0f || fx > 1.0f || fy < 0.0f || fy > 1.0f ? 1 : 0;
  fx = fx < 0.0f ? 0.0f : fx > 1.0f ? 1.0f : fx;
  fy = fy < 0.0f ? 0.0f : fy > 1.0f ? 1.0f : fy;
  // Taken between clamped values: going from 0.9 to 1.3 gives a change of 0.1, and going on to 1.5
  // gives 0.
  state->change_x = fx - state->fraction_x;
  state->change_y = fy - state->fraction_y;
  state->fraction_x = fx;
  state->fraction_y = fy;
  // Moves are queued wherever the cursor is, with the position clamped to the edge; button and
  // wheel events need it inside.
  Queue(state, 0, 0);
}

// Works on changes: a report that matches the stored bit does nothing. That lets Read pass the
// same button through twice, from the buffer and from the current state, without queuing a second
// click.
void ButtonChange(MOUSE_STATE* state, uint32_t data, uint32_t b) {
  MOUSE_DEVICE_RECORD& record = state->record;
  uint32_t down = (data & 0x80) ? 1u : 0u;
  // Clicks outside the window are the desktop's in non-exclusive mode.
  if (!(record.cooperative_flags & PLATFORM_INPUT_EXCLUSIVE) && state->outside) down = 0;
  if (down == ((record.buttons >> b) & 1u)) return;
  record.buttons ^= 1u << b;
  // Releases change the button bits but queue nothing.
  if (down && !state->outside) Queue(state, 0, 1u << b);
}

// Turns made outside the window still count in the record; they just queue no event. The sum is
// done unsigned so that it wraps instead of overflowing a signed value.
void Wheel(MOUSE_STATE* state, int32_t units) {
  state->record.wheel = static_cast<int32_t>(static_cast<uint32_t>(state->record.wheel) + static_cast<uint32_t>(units));
  if (units != 0 && !state->outside) Queue(state, units, 0);
}

// Negative motion arrives as its unsigned bit pattern: adding 0xfffffffd to a total of 10 wraps
// round to 7.
void AddMotion(int32_t* total, uint32_t amount) {
  *total = static_cast<int32_t>(static_cast<uint32_t>(*total) + amount);
}

// Needs a device. The order matters: the cursor first, because the button and wheel handling below
// depends on the outside flag and the fractions, then the buffered changes, then the current
// state.
void Read(MOUSE_STATE* state) {
  MOUSE_DEVICE_RECORD& record = state->record;
  record.motion_x = record.motion_y = record.wheel = 0;
  UpdateCursor(state);
  record.cursor_x = state->fraction_x;
  record.cursor_y = state->fraction_y;

  PLATFORM_INPUT_DATA data[kReadsPerPass];
  for (;;) {
    // Passed as the room in data and read back as the number of entries delivered, so it must be
    // set again before each call.
    uint32_t count = kReadsPerPass;
    int32_t r = PlatformMouse_GetDeviceData(state->device, data, &count);
    if (r != PLATFORM_INPUT_OK && r != PLATFORM_INPUT_FALSE) {
      // Release may have cleared the device, so this path must return before the calls below that
      // use it. Waiting events are dropped as well.
      if (++state->read_failures > kMaxReadFailures) Release(state);
      Flush(state);
      return;
    }
    state->read_failures = 0;
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t offset = data[i].offset;
      if (offset == PLATFORM_MOUSE_OFFSET_X) AddMotion(&record.motion_x, data[i].data);
      else if (offset == PLATFORM_MOUSE_OFFSET_Y) AddMotion(&record.motion_y, data[i].data);
      else if (offset == PLATFORM_MOUSE_OFFSET_WHEEL) Wheel(state, static_cast<int32_t>(data[i].data));
      else if (offset >= PLATFORM_MOUSE_OFFSET_BUTTON0 && offset < PLATFORM_MOUSE_OFFSET_BUTTON0 + MOUSE_BUTTON_COUNT)
        ButtonChange(state, data[i].data, offset - PLATFORM_MOUSE_OFFSET_BUTTON0);
    }
    if (r == PLATFORM_INPUT_FALSE) {
      PlatformMouse_FlushDeviceData(state->device);  // what is left of an overflowed buffer
      break;
    }
    // An empty batch means the buffer has been drained.
    if (count == 0) break;
  }

  PLATFORM_MOUSE_STATE now;
  if (PlatformMouse_GetDeviceState(state->device, &now) != PLATFORM_INPUT_OK) return;
  AddMotion(&record.motion_x, static_cast<uint32_t>(now.x));
  AddMotion(&record.motion_y, static_cast<uint32_t>(now.y));
  Wheel(state, now.wheel);
  // Brings the bits into line with what is down now, which makes up for button changes lost with
  // an overflowed buffer.
  for (uint32_t b = 0; b < MOUSE_BUTTON_COUNT; ++b) ButtonChange(state, now.buttons[b], b);
}

}  // namespace mouse_local

// Sets up update_lock and the record itself, since Controller_InitMouse touches neither. The
// pointer is published last, so the accessors report no mouse until the state is ready.
void KZMOUSE_INIT::Init() {
  namespace L = mouse_local;
  Controller_InitMouse(&L::the_state);
  L::the_state.update_lock.Init();
  std::memset(&L::the_state.record, 0, sizeof(L::the_state.record));
  L::module_state = &L::the_state;
}

void KZMOUSE_INIT::Shutdown() {
  namespace L = mouse_local;
  // Makes a second call harmless, as when the destructor runs after an explicit Shutdown; the
  // locks must not be destroyed twice.
  if (!L::module_state) return;
  Controller_ShutdownMouse(L::module_state);
  L::module_state = nullptr;
}

KZMOUSE_INIT::~KZMOUSE_INIT() { Shutdown(); }

void KZMOUSE_UPDATE::Update() {
  MOUSE_STATE* state = mouse_local::module_state;
  if (!state) return;
  UTIL_SCOPED_LOCK hold(state->update_lock);
  Controller_UpdateMouse(state);
}

KZMOUSE_INIT& Controller_GetMouseInitHook() { return mouse_local::init_hook; }
KZMOUSE_UPDATE& Controller_GetMouseUpdateHook() { return mouse_local::update_hook; }
void Controller_RegisterMouseInit() { KZLIBRARY::RegisterInitFunction(&mouse_local::init_hook, 0); }
void Controller_RegisterMouseUpdate() { KZLIBRARY::RegisterUpdateFunction(&mouse_local::update_hook, 0); }

// Starts with no device and marked as not acquired; the device itself is made by the first update
// that finds a game window.
void Controller_InitMouse(MOUSE_STATE* state) {
  if (!state) return;
  state->events.Init();
  state->lock.Init();
  state->device = nullptr;
  state->wanted_flags = mouse_local::kWantedFlags;
  state->read_failures = 0;
  state->last_cursor_x = state->last_cursor_y = 0;
  state->fraction_x = state->fraction_y = 0.0f;
  state->change_x = state->change_y = 0.0f;
  state->outside = 0;
  state->motion_x = state->motion_y = state->wheel = 0;
  state->cursor_x = state->cursor_y = 0.0f;
  state->buttons = 0;
  state->not_acquired = 1;
  state->present = 0;
  state->button_present = 0;
  state->has_wheel = 0;
}

// Also destroys update_lock, which KZMOUSE_INIT::Init creates rather than Controller_InitMouse, so
// the state must have been through that Init.
void Controller_ShutdownMouse(MOUSE_STATE* state) {
  if (!state) return;
  state->update_lock.Destroy();
  mouse_local::Release(state);
  state->events.Init();
  state->lock.Destroy();
}

void Controller_UpdateMouse(MOUSE_STATE* state) {
  namespace L = mouse_local;
  if (!state) return;
  if (!state->device) L::CreateDevice(state);
  L::CheckDevice(state);
  // Tested again because CheckDevice may have released the device.
  if (state->device) L::Read(state);
  MOUSE_DEVICE_RECORD& record = state->record;
  state->motion_x += static_cast<uint32_t>(record.motion_x);
  state->motion_y += static_cast<uint32_t>(record.motion_y);
  state->wheel += static_cast<uint32_t>(record.wheel);
  // Set after Read, which can release the device too.
  state->present = state->device ? 1 : 0;
  state->not_acquired = record.not_acquired;
  state->buttons = record.buttons;
  state->cursor_x = record.cursor_x;
  state->cursor_y = record.cursor_y;
}

MOUSE_STATE* Controller_GetMouse() { return mouse_local::module_state; }

int32_t Controller_IsMousePresent() {
  MOUSE_STATE* state = mouse_local::module_state;
  return state && state->present ? 1 : 0;
}

// Returns 0 before start-up and after shutdown, as for an empty queue. Locks the queue only, not
// the update.
int Controller_GetMouseEvent(MOUSE_EVENT* event, int32_t peek) {
  MOUSE_STATE* state = mouse_local::module_state;
  if (!state) return 0;
  UTIL_SCOPED_LOCK hold(state->lock);
  return state->events.Take(event, peek);
}

void Controller_FlushMouseEvents() {
  if (mouse_local::module_state) mouse_local::Flush(mouse_local::module_state);
}
