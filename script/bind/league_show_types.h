// The around-the-league show and the awards as the rules read them: the
// list of other games (730, global 65) in two runs (F finished games, then
// U games still to be shown, split into four groups), its groups (729),
// each game's live result (728), the awards (727) and their two candidates
// (726); and the roster's person value tables (736, global 64; 732-735).
// The list, the live results, the awards and the value records are their
// owners' (the presentation flow and the roster) and reach the rules
// through SCRIPT_LEAGUE_SHOW_SERVICES. V1 numbering. Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

struct SCHEDULE_GAME;
struct PLAYERDATA;
struct TEAMDATA;

constexpr uint32_t SCRIPT_TYPE_AROUND_LEAGUE_GROUP = 729;
constexpr uint32_t SCRIPT_TYPE_LIVE_RESULT = 728;
constexpr uint32_t SCRIPT_TYPE_AWARDS = 727;
constexpr uint32_t SCRIPT_TYPE_AWARD_CANDIDATE = 726;
constexpr uint32_t SCRIPT_TYPE_PERSON_TABLES = 736;
constexpr uint32_t SCRIPT_TYPE_PERSON_VALUES_1 = 732;
constexpr uint32_t SCRIPT_TYPE_PERSON_VALUES_2 = 733;
constexpr uint32_t SCRIPT_TYPE_PERSON_VALUES_3 = 734;
constexpr uint32_t SCRIPT_TYPE_PERSON_VALUES_4 = 735;
constexpr int32_t SCRIPT_AWARD_MODE_COACHES = 3;

// A game's live result: status (bits 0-1), period (2-5), clock minutes
// (6-9) and seconds (10-15); per side eight period scores; two player
// unique ids and their point values.
struct SCRIPT_LIVE_RESULT {
  uint32_t state;
  uint8_t period_scores[2][8];
  uint16_t player_ids[2];
  uint16_t player_points[2];
};

struct SCRIPT_LEAGUE_SHOW_SERVICES {
  // The list: shown, its run lengths, group g's size (0..3), entry i (the
  // finished games 0..F-1, then the games to be shown) with its weight.
  int32_t (*Presentation_IsLeagueListShown)() = nullptr;
  int32_t (*Presentation_IsScheduledGame)() = nullptr;
  int32_t (*Presentation_GetLeagueFinishedCount)() = nullptr;
  int32_t (*Presentation_GetLeagueUnshownCount)() = nullptr;
  int32_t (*Presentation_GetLeagueGroupSize)(int32_t group) = nullptr;
  const SCHEDULE_GAME* (*Presentation_GetLeagueEntry)(int32_t index, float* weight) = nullptr;
  // The game's live result record, null when it has none.
  const SCRIPT_LIVE_RESULT* (*RosterData_GetLiveResult)(const SCHEDULE_GAME* game) = nullptr;
  // The awards: prepared, candidates set, the mode word, the slot test,
  // the count word; candidate i's record (a player, or a coach in mode 3),
  // game and value of a stat id.
  int32_t (*Award_IsPrepared)() = nullptr;
  int32_t (*Award_HasCandidates)() = nullptr;
  int32_t (*Award_GetMode)() = nullptr;
  int32_t (*Award_IsSlotReady)(int32_t slot) = nullptr;
  const void* (*Award_GetCandidate)(int32_t index) = nullptr;
  const SCHEDULE_GAME* (*Award_GetCandidateGame)(int32_t index) = nullptr;
  float (*Award_GetCandidateValue)(int32_t index, int32_t stat) = nullptr;
  // A player's stat in one game and his stat (season) value; the team of a
  // presentation object.
  float (*RosterData_GetGameStat)(const PLAYERDATA* player, const SCHEDULE_GAME* game, int32_t stat) = nullptr;
  float (*RosterData_GetPlayerStat)(const PLAYERDATA* player, int32_t stat) = nullptr;
  const TEAMDATA* (*Overlay_GetTeamOfObject)(const void* object) = nullptr;
  // The 16-byte value record of a kind (no team: the league's) at an index;
  // null when missing.
  const uint32_t* (*RosterData_GetRecordBookEntry)(const TEAMDATA* team, int32_t kind, int32_t index) = nullptr;
};
// The table is copied; null restores the empty one.
void ScriptBind_SetLeagueShowServices(const SCRIPT_LEAGUE_SHOW_SERVICES* services);
const SCRIPT_LEAGUE_SHOW_SERVICES& ScriptBind_GetLeagueShowServices();

// Globals 64 (kind 2) and 65.
void ScriptBind_FillLeagueShowGlobals(SCRIPT_GLOBAL_CALLS* calls);
const SCRIPT_FIELD_ROW* ScriptBind_FindLeagueShowTypeRows(uint32_t v1_type, int32_t* count);
