// The broadcast as the rules ask about it: whether a presented player or a
// team of the next match leads a statistic (types 11-15 and 17-21, the
// stat ids by row as data), the in-match team's conditions (67), the
// commentary state (580), a player's role code (115 row 1), the court-zone
// and floor indicators (135 rows 0-2, 136), an actor's animation ranges
// (171), the gameplay state words (174), the featured game (186), the
// highlighted pair (187), the screen fade (586), the speech state (719),
// the tally (737) and the HUD counters (742). The leader lists, indicator
// tables, tallies, HUD records and commentary state are their owners' and
// reach the rows through SCRIPT_BROADCAST_SERVICES. Rows fail on a null
// object value; many ignore the object. V1 numbering. Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

struct PLAYERDATA;
struct TEAMDATA;

constexpr uint32_t SCRIPT_TYPE_TEAM_CONDITIONS = 67;
constexpr uint32_t SCRIPT_TYPE_COMMENTARY_STATE = 580;
constexpr uint32_t SCRIPT_TYPE_ACTOR_ANIMATION = 171;
constexpr uint32_t SCRIPT_TYPE_HUD_COUNTERS = 742;

// A stat-leader type: its mode (0 presented players, 1 the next match's
// teams), scope and stat id per row (-1: row 10 of type 17, the sweep).
struct SCRIPT_STAT_LEADER_TYPE {
  uint32_t type;
  int32_t mode;
  int32_t scope;
  int32_t stats[12];
  int32_t count;
};
extern const SCRIPT_STAT_LEADER_TYPE SCRIPT_STAT_LEADER_TYPES[10];

struct SCRIPT_BROADCAST_SERVICES {
  // The leader tests over the statistics engine's leaderboards.
  int32_t (*Overlay_IsStatLeaderCondition)(int32_t mode, int32_t stat, int32_t scope, int32_t flag) = nullptr;
  int32_t (*Overlay_IsTeamStatLeaderSweep)() = nullptr;
  // The in-match team's tests: first on leader list 0 or 1, in season, the
  // player condition, and the day rating the game's league record keeps
  // for its side (which 0) or the other side (1).
  int32_t (*Overlay_IsGroupLeader)(const TEAMDATA* team, int32_t list) = nullptr;
  int32_t (*Overlay_TestTeamInSeason)(const TEAMDATA* team) = nullptr;
  int32_t (*Overlay_TestPlayerCondition)(const TEAMDATA* team) = nullptr;
  int32_t (*Overlay_GetDayRating)(const TEAMDATA* team, int32_t which) = nullptr;
  // The commentary module's current state: active, the queued and current
  // sequence times, value, word, a line current or queued, subject (a, b)
  // while the running total is at most 8.0, the player, the mark, any flag
  // of the flag list, the winner value.
  int32_t (*Audio_IsCommentaryActive)() = nullptr;
  float (*Audio_GetCommentaryQueuedTime)() = nullptr;
  float (*Audio_GetCommentaryTime)() = nullptr;
  float (*Audio_GetCommentaryValue)() = nullptr;
  int32_t (*Audio_GetCommentaryWord)() = nullptr;
  int32_t (*Audio_IsCommentaryLineQueued)() = nullptr;
  const void* (*Audio_GetCommentarySubject)(int32_t a, int32_t b) = nullptr;
  const PLAYERDATA* (*Audio_GetCommentaryStatePlayer)() = nullptr;
  float (*Audio_GetCommentaryMark)() = nullptr;
  int32_t (*Audio_AnyCommentaryFlag)() = nullptr;
  int32_t (*Audio_GetCommentaryWinner)() = nullptr;
  // A player's court-zone indicator words and floor indicator ids.
  void (*Overlay_GetZoneIndicator)(const PLAYERDATA* player, int32_t* first, int32_t* second) = nullptr;
  int32_t (*Overlay_HasIndicator)(const PLAYERDATA* player, int32_t id) = nullptr;
  // The gameplay state words 0 and 1, the current animation entry's flag
  // word when it is of the expected kind (else 0).
  int32_t (*MultiAnim_GetStateWord)(int32_t k) = nullptr;
  int32_t (*Anim_GetEntryFlagWord)() = nullptr;
  // The front end's featured game: presentable, and its flag.
  int32_t (*FrontEndPage_CanPresentFeaturedGame)() = nullptr;
  int32_t (*FrontEndPage_GetFeaturedFlag)() = nullptr;
  // The highlighted pair's entry k (0 or 1): its player and value.
  const PLAYERDATA* (*Presentation_GetPairPlayer)(int32_t k) = nullptr;
  int32_t (*Presentation_GetPairValue)(int32_t k) = nullptr;
  // The binding state test, the timer record's value (none: not above 0),
  // the speech sequence time.
  int32_t (*ScriptBind_GetBindingStateTest)() = nullptr;
  float (*Player_GetTimerRecordValue)() = nullptr;
  float (*Audio_GetSpeechSequenceTime)() = nullptr;
  // The tally: count row k (0..2) or the rate (3) of value words 1-3 and 0.
  float (*Overlay_CountTally)(int32_t row, const uint32_t words[4]) = nullptr;
  // A flag of the upcoming-schedule presentation.
  int32_t (*Overlay_IsUpcomingScheduleFlagSet)() = nullptr;
  // The HUD component's per-side counter k (0..6) and flag of a team; -1
  // (the flag 0) when the team is neither in-match team.
  int32_t (*Presentation_GetHudCounter)(const TEAMDATA* team, int32_t k) = nullptr;
  int32_t (*Presentation_GetHudFlag)(const TEAMDATA* team) = nullptr;
};
// The table is copied; null restores the empty one.
void ScriptBind_SetBroadcastServices(const SCRIPT_BROADCAST_SERVICES* services);
const SCRIPT_BROADCAST_SERVICES& ScriptBind_GetBroadcastServices();

const SCRIPT_FIELD_ROW* ScriptBind_FindBroadcastTypeRows(uint32_t v1_type, int32_t* count);
// Type 38 row 10: the upcoming-schedule presentation's flag (the object
// only tested for null).
int32_t ScriptBind_UpcomingScheduleRow(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);

// Type 135 rows 0-2: the player's court-zone indicator words: the first
// set; both set; the first set and the second 0.
template <int32_t K>
int32_t ScriptBind_ZoneIndicatorRow(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
