// One frame of the game, the frame time and the services the frame owns:
// the UI pointer, the networked input exchange, the loader-and-prompts step
// and the resource-sync table.
//
// The frame's steps run in one fixed order, written out in the frame's
// three step tables and nowhere else: later steps read what earlier ones
// produced in the same frame. Every update step runs; then either the draw
// steps or, when this frame's rendering is dropped, the skip steps. A trace
// callback, when set, hears the name of every call as it is made, so the
// order can be checked whole. Main thread only.
#pragma once
#include <cstdint>

#include "shell/main/run/steps.h"

struct MENU_PROCESS;

constexpr float MAIN_FRAME_CLAMP_SECONDS = 1.0f / 15.0f;
constexpr float MAIN_RENDER_SKIP_SECONDS = 1.0f / 21.0f;

// 0 when the engine's update pass asked to quit (the frame is still
// completed and rendered), else 1.
int Main_UpdateFrame(MENU_PROCESS* process);
// Seconds since the previous call, at most 1/15 s; the pacer's fixed step
// when one is set. No lower limit.
float Main_GetFrameTime();
float Main_GetRawFrameSeconds();
// The reference of the next Main_GetFrameTime (module initialisation sets
// it to the current tick at its end).
void Main_SetLastFrameTick(uint64_t tick);
uint64_t Main_GetLastRenderTick();
void Main_SetLastRenderTick(uint64_t tick);

void Main_UpdateUiPointer(MENU_PROCESS* process);
void Main_SyncOnlinePeers(float seconds);
// The game's generator as the current frame found it, before the peer
// exchange drew its byte.
const struct RANDOM_GENERATOR& Main_GetFrameStartGameRandom();
void Main_UpdateLoaderAndPrompts(MENU_PROCESS* process);
int Main_IsGameMediaMissing(int32_t ignored);

// The resource-sync table: 18 entries of nine words.
struct MAIN_RESOURCE_SYNC_ENTRY {
  uint32_t data_kind;
  uint32_t context_hash;
  uint32_t name_hash;
  uint32_t type_hash;
  uint32_t fifth;
  uint32_t unread0;
  uint32_t unread1;
  uint32_t state;  // 0 idle, 1 waiting for loads, 2 looking, 3 waiting for the machines
  float age;
};
static_assert(sizeof(MAIN_RESOURCE_SYNC_ENTRY) == 36, "nine 32-bit words");
constexpr int32_t MAIN_RESOURCE_SYNC_ENTRIES = 18;

struct MAIN_RESOURCE_SYNC_TABLE {
  int32_t active;
  MAIN_RESOURCE_SYNC_ENTRY entries[MAIN_RESOURCE_SYNC_ENTRIES];
};

void Main_ClearResourceSyncTable();
void Main_UpdateResourceSyncTable(float seconds);
MAIN_RESOURCE_SYNC_TABLE& Main_GetResourceSyncTable();

// What the frame's steps hand on to each other.
struct MAIN_FRAME {
  MENU_PROCESS* process;
  float seconds;            // Main_GetFrameTime's
  int32_t quit;             // the engine's update pass asked to quit
  int32_t plain_front_end;  // drawn without a match or the boot sequence
  int32_t shown;            // Main_GetFramesShown's, read once a frame
  int32_t ended;
};

constexpr int32_t MAIN_FRAME_UPDATE_STEP_COUNT = 41;
constexpr int32_t MAIN_FRAME_SKIP_STEP_COUNT = 4;
constexpr int32_t MAIN_FRAME_DRAW_STEP_COUNT = 18;
MAIN_STEP_LIST<MAIN_FRAME> Main_GetFrameUpdateSteps();
MAIN_STEP_LIST<MAIN_FRAME> Main_GetFrameSkipSteps();
MAIN_STEP_LIST<MAIN_FRAME> Main_GetFrameDrawSteps();

// 0 when nobody sees the frames (a headless game nobody reads a picture
// of): the draw steps still begin and end the graphics frame, which keeps
// its own bookkeeping (released and transferred resources, the frame
// count), but draw nothing, as a dropped render leaves play unchanged.
// 1 by default.
void Main_SetFramesShown(int32_t shown);
int32_t Main_GetFramesShown();

// The screen hold (the pressbook viewer's, while it readies its pages):
// while set, every frame's updates run but its rendering is dropped, so the
// last rendered frame stays on the screen.
void Main_SetScreenHold();
void Main_ClearScreenHold();
int32_t Main_IsScreenHeld();

// The frame's call trace, for tests and diagnostics; null turns it off.
void Main_SetFrameTrace(void (*trace)(const char* call));
