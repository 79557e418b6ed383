// The attract demo: when the title page idles, a computer-against-computer
// game between two random clubs plays under a blinking caption until any
// input ends it. The user's game settings are parked in the snapshot block
// while it runs and put back when it ends. Main thread.
#pragma once
#include <cstdint>

struct MENU_DEFINITION;
struct MENU_PROCESS;

constexpr uint32_t ARENA_DEMO_MENU_HASH = 0xa88f6a7bu;
constexpr uint32_t ARENA_DEMO_CAPTION_FONT = 0x1b5494e7u;
constexpr uint32_t ARENA_DEMO_CAPTION_TEXT = 0x85a273aeu;
constexpr int32_t ARENA_DEMO_USER_SLOTS = 10;
constexpr uint32_t ARENA_DEMO_BUTTON_MASK = 0x3fffffffu;

// What the demo asks of the input devices, the online slots and the match
// shell. A null entry answers as a world without it: no input device, no
// pressed buttons, no match.
struct ARENA_DEMO_SERVICES {
  int32_t (*Controller_IsInputDeviceActive)() = nullptr;
  void (*Controller_FlushInputEvents)() = nullptr;
  int32_t (*Controller_ReadInputEvent)() = nullptr;  // non-zero: a new event is pending
  // Every user set-up to no side, no slot assigned to a club.
  void (*Controller_ResetAssignments)() = nullptr;
  uint32_t (*Online_GetInputPressed)(int32_t slot, int32_t frame) = nullptr;
  void (*Online_ConsumeInput)(int32_t slot, int32_t frame, uint32_t mask) = nullptr;
  void (*GameMode_SetMatchOption)(int32_t value) = nullptr;
  void (*Main_SetMatchMenuTarget)(const MENU_DEFINITION* menu, int32_t value) = nullptr;
  int32_t (*Main_GetActiveMatch)() = nullptr;
  void (*Main_SetMatchState)(int32_t state) = nullptr;
  const MENU_DEFINITION* match_screen = nullptr;  // the match screen menu (0xb4d37b22)
};
void Arena_SetDemoServices(const ARENA_DEMO_SERVICES* services);  // copied; null: the empty world
const ARENA_DEMO_SERVICES& Arena_GetDemoServices();

// The demo menu (0xa88f6a7b): its activation starts or ends the demo.
extern const MENU_DEFINITION ARENA_DEMO_MENU;

struct ARENA_DEMO_STATE {
  int32_t running;
  int32_t start_requested;
  int32_t exit_requested;
  int32_t start_count;
  float blink_time;  // seconds, below 2
  void* snapshot;    // the settings snapshot and the slider section behind it
};
const ARENA_DEMO_STATE& Arena_GetDemoState();

// Zeroes the state (the snapshot block is kept) and prepares the caption.
void Arena_InitAttractDemo();
// The snapshot block from the main heap; 1 when there is one.
int32_t Arena_AllocDemoSnapshot();
uint32_t Arena_GetDemoSnapshotSize();
void Arena_RequestAttractDemo();
// The title page's hand-over: the demo menu, the match target, a normal
// game type of default rules, the match screen.
void Arena_LaunchAttractDemo(MENU_PROCESS* process);
// The demo menu's handler: starts the demo when one was requested, else
// ends it and pops the menu.
void Arena_StartOrEndAttractDemo(MENU_PROCESS* process);
// Two different clubs drawn uniformly from the roster's; the venue is the
// home club's. 1 when both were found.
int32_t Arena_PickDemoTeams();
// Per frame: the blink timer and the exit test; the exit request.
int32_t Arena_UpdateAttractDemo(float dt);
// The caption, while running and in the even whole seconds of the blink.
void Arena_DrawDemoCaption();
// 1 while the caption shows (running, blink time in [0, 1), [2, 3) ...).
int32_t Arena_IsDemoCaptionShown();
int32_t Arena_IsAttractDemoRunning();
int32_t Arena_IsDemoRunning();
int32_t Arena_IsDemoExitRequested();
