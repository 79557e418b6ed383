// The video boards' live texts and the featured player. Clip scenes carry
// text elements named by hash; a fixed table maps each element to a
// provider that fills it with a localized static text, a series text, a
// player's name or a fact about a player on the floor. One player at a
// time is featured: in historic-roster games (play type 6) the boards walk
// through the game's players every 1.5 s and three fact slots show facts
// about the players on the floor, re-picked as a clip passes 10 s, 20 s and
// its loop point; in any other game the featured id alternates between
// two fixed roster ids. Fact picks draw from the engine's global generator,
// never the game's. Main thread only.
#pragma once
#include <cstdint>

#include "presentation/arena/boards/video_boards.h"

class GAMETEXT;
struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_TEXT;
struct PLAYERDATA;

constexpr int32_t ARENA_BOARD_STATIC_TEXTS = 36;
constexpr int32_t ARENA_BOARD_SERIES_ROWS = 25;
constexpr int32_t ARENA_BOARD_FACT_ROWS = 173;
constexpr uint32_t ARENA_BOARD_NAME_FORMAT = 0x076A0524u;
constexpr uint32_t ARENA_BOARD_EVENT_FORMAT = 0x31318E0Du;
constexpr int32_t ARENA_BOARD_FEATURED_IDS[2] = {1017, 2480};
constexpr int16_t ARENA_BOARD_MIRROR_ANGLE = -5188;

struct ARENA_BOARD_SERIES_ROW {
  int32_t n, k;
  uint32_t text;
};
struct ARENA_BOARD_FACT_ROW {
  uint32_t text;
  int32_t group;
};
struct ARENA_BOARD_FACT_TRIGGER {
  uint32_t element;
  float time;
};

extern const uint32_t ARENA_BOARD_STATIC_TEXT_IDS[ARENA_BOARD_STATIC_TEXTS];
extern const ARENA_BOARD_SERIES_ROW ARENA_BOARD_SERIES[ARENA_BOARD_SERIES_ROWS];
extern const uint16_t ARENA_BOARD_FACT_GROUP_IDS[ARENA_BOARD_FACT_GROUPS];
extern const ARENA_BOARD_FACT_ROW ARENA_BOARD_FACTS[ARENA_BOARD_FACT_ROWS];
extern const ARENA_BOARD_FACT_TRIGGER ARENA_BOARD_FACT_TRIGGERS[3];

// The 44 rows in their stored order (the start-up sorts them).
void Arena_FillBoardTextTable(ARENA_BOARD_TEXT_ROW rows[ARENA_BOARD_TEXT_ROWS]);
// The fact rows distributed in row order over 48 groups x 12 places.
void Arena_BuildFactGroups(uint32_t groups[ARENA_BOARD_FACT_GROUPS][ARENA_BOARD_FACT_PLACES]);
// The row of the element in the sorted table, or null.
const ARENA_BOARD_TEXT_ROW* Arena_FindBoardTextRow(uint32_t element);

void Arena_WriteBoardTexts(GFX_SCENE_INSTANCE* scene);
void Arena_PlaceBoardText(GAMETEXT* text, GFX_SCENE_INSTANCE* scene, const GFX_SCENE_TEXT* element, int32_t mirror);

// Providers (text, argument).
void Arena_SetBoardStaticText(GAMETEXT* text, int32_t n);
void Arena_SetBoardFactText(GAMETEXT* text, int32_t slot);
void Arena_SetBoardSeriesText(GAMETEXT* text, int32_t argument);
void Arena_SetBoardPlayerName(GAMETEXT* text, int32_t argument);
void Arena_SetBoardEventPlayerText(GAMETEXT* text, int32_t argument);
// What the fact and series providers set: the text id (0 for none).
uint32_t Arena_GetBoardFactTextId(int32_t slot);
uint32_t Arena_GetBoardSeriesTextId();

void Arena_NextFeaturedPlayer();
const PLAYERDATA* Arena_GetFeaturedPlayer();
const PLAYERDATA* Arena_GetGamePlayer(int32_t index);
void Arena_PickFact(int32_t slot);
// Advances a clip time (wrapped when the scene loops and is longer than
// dt, else clamped), sets it on the scene and triggers the fact picks; 1
// when the end time was passed.
int32_t Arena_AdvanceBoardClip(float* time, GFX_SCENE_INSTANCE* scene, float dt);
