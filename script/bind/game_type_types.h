// The game's smaller namespaces and registry B's game-type namespaces: the
// option switches (8, global 24), the overlay state (9), the event in hand
// (10, global 25), close-game moments (24: the clutch level), and in B the
// game type (188, global 45) with its ladder-battle (189), street-game
// (190), HORSE (191), win (192) and side (193) facets and its players (194,
// 195). V1 numbering for 8-24; 188-195 are B's own. Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

struct PLAYERDATA;
struct TEAMDATA;

constexpr uint32_t SCRIPT_TYPE_GAME_SWITCHES = 8;
constexpr uint32_t SCRIPT_TYPE_OVERLAY_STATE = 9;
constexpr uint32_t SCRIPT_TYPE_GAME_EVENT = 10;
constexpr uint32_t SCRIPT_TYPE_CLUTCH = 24;
constexpr uint32_t SCRIPT_TYPE_GAME_TYPE = 188;
constexpr uint32_t SCRIPT_TYPE_LADDER_BATTLE = 189;
constexpr uint32_t SCRIPT_TYPE_STREET_GAME = 190;
constexpr uint32_t SCRIPT_TYPE_HORSE = 191;
constexpr uint32_t SCRIPT_TYPE_GAME_TYPE_WIN = 192;
constexpr uint32_t SCRIPT_TYPE_GAME_TYPE_SIDE = 193;
constexpr uint32_t SCRIPT_TYPE_GAME_TYPE_PLAYER = 194;
constexpr uint32_t SCRIPT_TYPE_HORSE_PLAYER = 195;

// The legends duos (rows 1..15) and trios (rows 1..12): player ids, then a
// 0 word; row 0 is empty.
extern const int32_t SCRIPT_LEGENDS_DUOS[16][3];
extern const int32_t SCRIPT_LEGENDS_TRIOS[13][4];

// The clutch level 0..2 from the margin (home minus away, whole points),
// the period, the game clock and gameplay level 6.
int32_t ScriptBind_ClutchLevel(int32_t margin, int32_t period, float clock, float level);

// What the win-in-reach test reads of the game type and the score.
struct SCRIPT_WIN_REACH {
  int32_t kind;              // game-type kind (3 ladder battle, 4 legends)
  int32_t players_per_side;  // rules word 4
  int32_t target_words[2];
  int32_t win_by_two;
  int32_t scores[2];
  int32_t ones_and_twos;     // rule bit 25 of word 0
};
// 1 or 0; -1 for a kind the test does not know (the row fails).
int32_t ScriptBind_WinInReach(const SCRIPT_WIN_REACH& in);
// The side's duo (size 2) or trio (3) code: the code its carrier holds
// when every player of the slots is one of the code's listed players, 0
// when a listed player is missing or the code is out of range; -1 (no
// value) without a carrier or with an empty slot. `rung` picks the away
// side's slots.
int32_t ScriptBind_LegendsCode(const TEAMDATA* side, int32_t home, int32_t rung, int32_t size);

void ScriptBind_FillGameTypeGlobals(SCRIPT_GLOBAL_CALLS* calls);
// The V1 rows of 8, 9, 10 and 24 (count without the end row); null otherwise.
const SCRIPT_FIELD_ROW* ScriptBind_FindGameTypeTypeRows(uint32_t v1_type, int32_t* count);
// Registry B's own types 188-195 in order (count without the end row).
const SCRIPT_FIELD_ROW* ScriptBind_GetGameTypeRowsV2(uint32_t v2_type, int32_t* count);
