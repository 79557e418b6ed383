// The stanchion displays: the game clock (four digits and a separator) and
// the shot clock (two digits) on both stanchions, and two pairs of lights
// that flash when a clock runs out. Each digit is a material of the hoop
// scene whose texture transform is moved onto a cell of the 256 x 256
// digit texture (cells of 64 x 85, four a row, index 10 the blank one).
// The shown values and light flags go into the first 16 bytes of the
// baskets' capture record so that replays show them again. Main thread.
#pragma once
#include <cstdint>

#include "engine/util/replay_channel.h"

struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_NODE;

constexpr int32_t ARENA_CLOCK_SLOTS = 8;
constexpr int32_t ARENA_CLOCK_BLANK = 10;
constexpr uint32_t ARENA_CLOCK_TRANSFORM_PARAMETER = 0x579fdaa5u;
constexpr uint16_t ARENA_LIGHT_CLIP_ID = 0x6942;
extern const uint32_t ARENA_CLOCK_MATERIALS[ARENA_CLOCK_SLOTS][2];
extern const uint32_t ARENA_CLOCK_LIGHT_MATERIALS[4];

struct ARENA_CLOCK_SLOT {
  float record[4];  // 1, 1, u, v
  GFX_SCENE_NODE* materials[2];
};

struct ARENA_CLOCK_STATE {
  ARENA_CLOCK_SLOT slots[ARENA_CLOCK_SLOTS];
  GFX_SCENE_NODE* lights[4];
  float timers[2];  // shot clock light, game clock light
  int32_t refresh;
  int32_t light_flags[2];  // last shown
  REPLAY_CHANNEL light_clip;
  int32_t light_clip_linked;
  float light_values[2];
};
ARENA_CLOCK_STATE& Arena_GetClockState();

// The hoop scene's digit and light materials found, their single-use bit
// cleared, every slot (1, 1, 0, 0), the refresh flag set.
void Arena_BindStanchionClocks(GFX_SCENE_INSTANCE* hoop);
void Arena_ResetStanchionClocks();

// The cell corner of digit 0..9 or the blank (10), as texture offsets.
void Arena_GetDigitCell(int32_t digit, float* u, float* v);

int32_t Arena_AreStanchionClocksShown();
void Arena_UpdateStanchionClocks(float dt, void* capture_record);
void Arena_ShowClockDigits(float shot, float game);
void Arena_SetDisplaySlot(int32_t slot, float u, float v, int32_t force);
void Arena_SetStanchionLights(const int32_t flags[2]);
void Arena_StartShotClockLight(int32_t on);
void Arena_StartGameClockLight(int32_t on);
void Arena_SetClockRefresh(int32_t on);

// The light clip: an 8-byte state record every gameplay step.
void Arena_BeginLightCapture();
void Arena_CaptureLightValues();
void Arena_EndLightCapture();
