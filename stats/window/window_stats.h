// Window stats: 64 counts and sums over a stretch of the director-event
// history of the match in progress (a span of event time or a run of one
// team's plays), computed on demand; nothing is cached between requests.
// The history is the presentation's, lent through STATS_HISTORY_SERVICES
// (its nodes stay opaque here). Payload words that name a player or a team
// are 32-bit window offsets of the match copies (MATCH_PLAYER rows, the
// in-match TEAMDATA copies). Main thread only, while nothing is appended.
#pragma once
#include <cstdint>

struct DIRECTOR_EVENT;
struct PLAYERDATA;
struct SCHEDULE;
struct TEAMDATA;

constexpr int32_t STATS_WINDOW_STAT_COUNT = 64;
constexpr int32_t STATS_WINDOW_PRESET_COUNT = 32;

// Event ids the window stats read.
constexpr int32_t STATS_EVENT_SHOOT = 2;
constexpr int32_t STATS_EVENT_SHOT_INITIATED = 6;
constexpr int32_t STATS_EVENT_ASSIST = 7;
constexpr int32_t STATS_EVENT_BLOCK = 8;
constexpr int32_t STATS_EVENT_OFFENSE_REBOUND = 9;
constexpr int32_t STATS_EVENT_FOUL = 11;
constexpr int32_t STATS_EVENT_STEAL = 12;
constexpr int32_t STATS_EVENT_FT1 = 23;
constexpr int32_t STATS_EVENT_FT2 = 24;
constexpr int32_t STATS_EVENT_FT3 = 25;
constexpr int32_t STATS_EVENT_POSSESSION_DURATION = 34;
constexpr int32_t STATS_EVENT_FAST_BREAK = 56;
constexpr int32_t STATS_EVENT_PLAY_START = 65;
constexpr int32_t STATS_EVENT_PLAY_END = 66;
constexpr int32_t STATS_EVENT_TURNOVER = 86;
constexpr int32_t STATS_EVENT_POSSESSION_INFO = 101;
constexpr int32_t STATS_EVENT_SHOT_OUTCOME = 102;
constexpr int32_t STATS_EVENT_REBOUND = 103;

// The history as the window stats walk it. Searches start at the node's
// neighbour and end with none at a node of the stop id. Empty entries
// (the default) give an empty history.
struct STATS_HISTORY_SERVICES {
  DIRECTOR_EVENT* (*oldest)();
  DIRECTOR_EVENT* (*newest)();
  DIRECTOR_EVENT* (*newer)(const DIRECTOR_EVENT* node);
  DIRECTOR_EVENT* (*older)(const DIRECTOR_EVENT* node);
  int32_t (*id)(const DIRECTOR_EVENT* node);
  float (*stamp)(const DIRECTOR_EVENT* node);
  const void* (*part)(const DIRECTOR_EVENT* node, int32_t i);
  DIRECTOR_EVENT* (*find_after_until)(const DIRECTOR_EVENT* node, int32_t id, int32_t stop_id);
  DIRECTOR_EVENT* (*find_older_until)(const DIRECTOR_EVENT* node, int32_t id, int32_t stop_id);
  // The possession index of a node; the newest node of an id in possession
  // k (none outside the last eight).
  int32_t (*possession_of)(const DIRECTOR_EVENT* node);
  DIRECTOR_EVENT* (*last_of_possession)(int32_t id, int32_t k);
  float (*event_clock)();
  // The presentation's 80-byte record of possession k (within the last
  // eight; null when none). Word 0 names the side that had the ball as
  // its side + 1 (1 home, 2 away); the home part starts at byte 8, the away
  // part at byte 32.
  const void* (*possession_record)(int32_t k);
};
void Stats_SetHistoryServices(const STATS_HISTORY_SERVICES* services);
const STATS_HISTORY_SERVICES& Stats_GetHistoryServices();

// A handler: (player or null, team or null, first node, last node). It
// visits first toward newer nodes up to last; empty when first is null or
// is last's newer neighbour.
using Stats_WindowStat = float (*)(const PLAYERDATA* player, const TEAMDATA* team, const DIRECTOR_EVENT* first,
                                   const DIRECTOR_EVENT* last);
Stats_WindowStat Stats_GetWindowStatHandler(int32_t window_stat);

// The scanners the handlers are built from; 0 when both subjects are null.
float Stats_CountShots(const DIRECTOR_EVENT* first, const DIRECTOR_EVENT* last, const PLAYERDATA* player,
                       const TEAMDATA* team, int32_t value, int32_t made_only, int32_t situation);
float Stats_CountKind3Shots(const DIRECTOR_EVENT* first, const DIRECTOR_EVENT* last, const PLAYERDATA* player,
                            const TEAMDATA* team, int32_t made_only);
float Stats_SumPointsAgainstDefender(const DIRECTOR_EVENT* first, const DIRECTOR_EVENT* last,
                                     const PLAYERDATA* player, const TEAMDATA* team);
float Stats_CountRebounds(const DIRECTOR_EVENT* first, const DIRECTOR_EVENT* last, const PLAYERDATA* player,
                          const TEAMDATA* team, int32_t offensive);
float Stats_CountMarkedShots(const DIRECTOR_EVENT* first, const DIRECTOR_EVENT* last, const PLAYERDATA* player,
                             const TEAMDATA* team, int32_t made_only);
float Stats_CountActionEvents(const DIRECTOR_EVENT* first, const DIRECTOR_EVENT* last, const PLAYERDATA* player,
                              const TEAMDATA* team, int32_t event_id);
float Stats_CountFoulsOfKind(const DIRECTOR_EVENT* first, const DIRECTOR_EVENT* last, const PLAYERDATA* player,
                             const TEAMDATA* team, int32_t kind);
// The summed lengths; the number of possessions into out_count.
float Stats_SumPossessionTime(const DIRECTOR_EVENT* first, const DIRECTOR_EVENT* last, const PLAYERDATA* player,
                              const TEAMDATA* team, int32_t* out_count);
float Stats_CountQualifiedShots(const DIRECTOR_EVENT* first, const DIRECTOR_EVENT* last, const PLAYERDATA* player,
                                const TEAMDATA* team, int32_t made_only);

// Span walks over [from, to] of event time: a negative from is 0, a to of
// -1.0 or beyond now is now. 0 above stat 63 and without a subject.
float Stats_GetTimeWindowValue(const PLAYERDATA* player, const TEAMDATA* team, int32_t window_stat, float from,
                               float to);
float Stats_GetPlayerTimeWindowValue(const PLAYERDATA* player, int32_t window_stat, float from, float to);
float Stats_GetTeamTimeWindowValue(const TEAMDATA* team, int32_t window_stat, float from, float to);
// Play walks: the team's last count qualifying plays (most recent), else at
// most count from the start of the game. A player is measured over his
// side's plays.
float Stats_GetPlayerPlayWindowValue(const PLAYERDATA* player, int32_t window_stat, int32_t count,
                                     int32_t scoring_only, int32_t most_recent);
float Stats_GetTeamPlayWindowValue(const TEAMDATA* team, int32_t window_stat, int32_t count, int32_t scoring_only,
                                   int32_t most_recent);
DIRECTOR_EVENT* Stats_FindNthRecentPlay(const TEAMDATA* team, int32_t count, int32_t scoring_only);

// The 32 presets (the script bindings' window kinds): plays (0..10),
// seconds of event time (11..24) and scoring plays, the second unit
// (25..31), handed to the play and span walks. 0 for a null record, a stat
// above 63 or a preset above 31.
struct STAT_WINDOW_PRESET {
  float amount;
  int32_t last;
  int32_t by_possessions;
  int32_t by_second_unit;
};
const STAT_WINDOW_PRESET* Stats_GetWindowPreset(int32_t preset);
float Stats_GetPlayerWindowPresetValue(const PLAYERDATA* player, int32_t window_stat, int32_t preset);
float Stats_GetTeamWindowPresetValue(const TEAMDATA* team, int32_t window_stat, int32_t preset);
// The script bindings' entry points.
float Stats_GetPlayerWindowStat(const PLAYERDATA* player, int32_t window_stat, int32_t window_kind);
float Stats_GetTeamWindowStat(const TEAMDATA* team, int32_t window_stat, int32_t window_kind);
float Stats_GetTeamWindowStatSinceEvent(const PLAYERDATA* player, const TEAMDATA* team, int32_t window_stat,
                                        int32_t after, int32_t event_kind);

// The second schedule store, built once at module start (null before or
// when the heap refuses it), for the presentation's streak queries.
void Stats_CreateSecondSchedule();
SCHEDULE* Stats_GetSecondSchedule();
