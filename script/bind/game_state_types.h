// The game as a whole as the rules read it: the game namespace (55,
// global 8) with its facets (the time (46) with the period (43), the clock
// (44) and the time played by segment (45); the mode (47) and the season
// state (690); the target (48), the drill (49), the crowd (50, 692) and its
// excitement (687), the league date (51) and its holidays, the season
// length (52), the foul rules (54, 53) and the sub-modes (686, 689, 42)),
// the presentation namespace (7, global 23), and the small namespaces of
// the shoe commercial (158, global 31), the possession counters (162, 161,
// global 32), game state 8 (163, global 33) and the ball (167, 166, 165,
// global 34). V1 numbering; registry B's types of 540 and above are + 9.
// Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr uint32_t SCRIPT_TYPE_GAME = 55;
constexpr uint32_t SCRIPT_TYPE_PRESENTATION = 7;
constexpr uint32_t SCRIPT_TYPE_GAME_TIME = 46;
constexpr uint32_t SCRIPT_TYPE_GAME_PERIOD = 43;
constexpr uint32_t SCRIPT_TYPE_GAME_CLOCK = 44;
constexpr uint32_t SCRIPT_TYPE_GAME_TIME_PLAYED = 45;
constexpr uint32_t SCRIPT_TYPE_GAME_MODE = 47;
constexpr uint32_t SCRIPT_TYPE_SEASON_STATE = 690;
constexpr uint32_t SCRIPT_TYPE_GAME_TARGET = 48;
constexpr uint32_t SCRIPT_TYPE_DRILL = 49;
constexpr uint32_t SCRIPT_TYPE_CROWD = 50;
constexpr uint32_t SCRIPT_TYPE_CROWD_FLAGS = 692;
constexpr uint32_t SCRIPT_TYPE_CROWD_EXCITEMENT = 687;
constexpr uint32_t SCRIPT_TYPE_LEAGUE_DATE = 51;
constexpr uint32_t SCRIPT_TYPE_SEASON_LENGTH = 52;
constexpr uint32_t SCRIPT_TYPE_FOUL_RULES_HANDLE = 54;
constexpr uint32_t SCRIPT_TYPE_FOUL_RULES = 53;
constexpr uint32_t SCRIPT_TYPE_GAME_SUBMODE = 686;
constexpr uint32_t SCRIPT_TYPE_GAME_SUBMODE_2 = 689;
constexpr uint32_t SCRIPT_TYPE_GAME_SUBMODE_3 = 42;
constexpr uint32_t SCRIPT_TYPE_COMMERCIAL = 158;
constexpr uint32_t SCRIPT_TYPE_POSSESSION_COUNTERS_HANDLE = 162;
constexpr uint32_t SCRIPT_TYPE_POSSESSION_COUNTERS = 161;
constexpr uint32_t SCRIPT_TYPE_STATE_EIGHT = 163;
constexpr uint32_t SCRIPT_TYPE_BALL_NAMESPACE = 167;
constexpr uint32_t SCRIPT_TYPE_BALL = 166;
constexpr uint32_t SCRIPT_TYPE_BALL_POSITION = 165;

// The match-reload flag: set to 0 and then to 1 for a reloaded match by
// the match start, and to 1 by the match screen's reload path; a reloaded
// match skips its venue intro.
void ScriptBind_SetMatchReloaded(int32_t value);
int32_t ScriptBind_IsMatchReloaded();

// Where the game stands for the time rows: (p', c') is the end of the
// previous period while the next has not started, else the period and its
// clock. The rules state gives p, c, L and the flag.
struct SCRIPT_GAME_TIME {
  int32_t period;
  float clock;
  float period_length;
  int32_t period_not_started;
};
SCRIPT_GAME_TIME ScriptBind_GetGameTime();
void ScriptBind_GetPlayedPosition(const SCRIPT_GAME_TIME& t, int32_t* period, float* clock);
// 60, 120, 180, 240 or 300 s by the regulation period length.
float ScriptBind_OvertimeLength(float period_length);
// Seconds played in segment k (0 the game, 3 this period, 4-7 periods 1-4,
// 9 and 10 the halves, 11 overtime); 0 for a segment that has none (then
// *has is 0).
int32_t ScriptBind_TimePlayed(const SCRIPT_GAME_TIME& t, int32_t segment, int32_t* has);
// The phase 0..7 of the game from the time and the home side's margin.
int32_t ScriptBind_GamePhase(const SCRIPT_GAME_TIME& t, int32_t home_margin);
// The era code 0..12 of a historic game's year.
int32_t ScriptBind_EraCode(int32_t year);
// The holiday code of a date (month 0..11, day, weekday 0 Sunday, year),
// -1 for a day that is none.
int32_t ScriptBind_HolidayCode(int32_t month, int32_t day, int32_t weekday, int32_t year);

// Global 8 (and registry B's 45: the same accessor), 23, 31-34.
int32_t ScriptBind_GetGameNamespace(const SCRIPT_EVENT* context, uint8_t argument, SCRIPT_VALUE* result);
void ScriptBind_FillGameStateGlobals(SCRIPT_GLOBAL_CALLS* calls);

// Registry B's game row 31 (the front end's selection code), inserted
// before A's row 31.
extern const SCRIPT_FIELD_ROW ScriptBind_GameRowsV2[1];

// The V1 rows of the types above (count without the end row); null otherwise.
const SCRIPT_FIELD_ROW* ScriptBind_FindGameStateTypeRows(uint32_t v1_type, int32_t* count);
