// The media and street figures around the court: photographers and
// reporters of the media row (two figure models with random faces, suits
// and plain clothes), thirteen groups of street onlookers with their
// shadows, and the venue's two court-side groups. They are one figure set
// built from the stadium's high-detail scene, textured per part from
// "gamedataextra.iff" (the media faces and clothes drawn at random from
// the set's own generator), advanced every frame with the game's intensity
// level, recorded as the replay state "Sl" (two bytes a figure) and drawn
// from that state during replay playback. Nothing exists in play type 3.
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/util/replay_channel.h"
#include "presentation/arena/figures/figure_set.h"

constexpr int32_t ARENA_FIGURE_MODELS = 15;
constexpr int32_t ARENA_FIGURE_PART_ROWS = 154;
constexpr int32_t ARENA_FIGURE_EXTRA_ROWS = 17;
constexpr uint32_t ARENA_FIGURE_SET_SCENE = 0xE11EE94Du;
constexpr uint32_t ARENA_FIGURE_SET_CONTEXT = 0xD941FA55u;  // "s729.iff"
constexpr uint32_t ARENA_FIGURE_TEXTURE_CONTEXT = 0x089D0E3Fu;  // "gamedataextra.iff"
constexpr uint32_t ARENA_FIGURE_TEXTURE_TYPE = 0x5C369069u;
constexpr uint32_t ARENA_FIGURE_BASE_PARAMETER = 0x65347CF4u;
constexpr uint32_t ARENA_FIGURE_EXTRA_PARAMETERS[3] = {0x6096ED02u, 0x33CF711Au, 0xF7BDAC0Bu};
constexpr uint16_t ARENA_FIGURE_CHANNEL_ID = 0x6C53;  // "Sl"
constexpr int32_t ARENA_FIGURE_INTENSITY = 7;
constexpr int32_t ARENA_FIGURE_MAX_SAMPLE = 4096;  // figures a replay sample carries at most

struct ARENA_FIGURE_MODEL_ROW {
  uint32_t model;
  uint32_t parts[8];  // 0 past the last
};
extern const ARENA_FIGURE_MODEL_ROW ARENA_FIGURE_MODEL_TABLE[ARENA_FIGURE_MODELS];
// The venue's figure rows: one a figure model, then the two court-side
// groups. The set scene's placement items are named by these texts (a
// row's id is the name's hash); the court-side rows draw the scene
// ARENA_COURTSIDE_FIGURE_SCENE with the parts named in ARENA_COURTSIDE_FIGURE_PARTS.
constexpr int32_t ARENA_VENUE_FIGURE_ROWS = ARENA_FIGURE_MODELS + 2;
extern const char16_t* const ARENA_VENUE_FIGURE_ROW_NAMES[ARENA_VENUE_FIGURE_ROWS];
extern const char16_t* const ARENA_COURTSIDE_FIGURE_SCENE;
extern const char16_t* const ARENA_COURTSIDE_FIGURE_PARTS[2];

struct ARENA_FIGURE_PART_ROW {
  uint32_t part;   // 0 ends the table
  uint32_t model;
  uint32_t slot;
  const char* name;  // a literal, or a format with one number
  uint32_t context;
  int32_t lowest;   // -1: the name is a literal
  int32_t highest;
};
extern const ARENA_FIGURE_PART_ROW ARENA_FIGURE_PART_TABLE[ARENA_FIGURE_PART_ROWS + 1];

struct ARENA_FIGURE_EXTRA_ROW {
  uint32_t model;
  uint32_t slot;
  uint32_t textures[3];
};
extern const ARENA_FIGURE_EXTRA_ROW ARENA_FIGURE_EXTRA_TABLE[ARENA_FIGURE_EXTRA_ROWS];

// The venue's figure definitions: one row per figure model, then the two
// court-side groups (the table is resolved in place while a set exists).
ARENA_FIGURE_DEFINITION* Arena_GetVenueFigureTable();

struct ARENA_MEDIA_FIGURES_STATE {
  ARENA_FIGURE_SET* model;
  float level;
  int32_t pending;  // a replay sample waits to be drawn
  int32_t pending_count;
  uint16_t sample[ARENA_FIGURE_MAX_SAMPLE];
  REPLAY_CHANNEL channel;
  int32_t linked;
};
const ARENA_MEDIA_FIGURES_STATE& Arena_GetMediaFiguresState();

// The texture name of a part row: the literal, or the format with
// lowest + (draw mod (highest - lowest + 1)).
void Arena_FormFigureTextureName(const ARENA_FIGURE_PART_ROW& row, uint64_t draw, char* out, int32_t capacity);
// Every part row's texture and its extra textures given to the set;
// returns the base textures bound.
int32_t Arena_TextureFigureSet(ARENA_FIGURE_SET* set);
// The level in play types 4 and 5: clamped to 0..1 and raised to 0.8.
float Arena_ShapeFigureLevel(float level, int32_t play_type);

int32_t Arena_StartMediaFigures();
void Arena_UpdateMediaFigures(float dt);
void Arena_DrawMediaFigures(int32_t pass);
void Arena_EndMediaFigures();
// The "Sl" channel's playback: a state shorter than two bytes a figure is
// ignored.
void Arena_SetMediaFiguresSample(const void* sample, uint32_t length);
