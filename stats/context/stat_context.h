// One stat of one player or team over a range of scheduled games: a fixed
// game, a date range, the last n games, days or weeks back from today,
// with filters on the opponent, the venue and the result. Stored stats are
// read game by game from the schedule's box scores; a derived stat runs its
// formula with the record as scope 18, so that each input is itself summed
// (or averaged) over the same games. The by-scope lookup builds such
// records for the scopes 12 to 14 and 32 to 38.
//
// A StatContext is a native record, never stored: its references are
// pointers. Every builder zero-fills it first (Stats_InitContext). What the
// evaluation needs of the presentation (league rows, roster rows, the team
// of a subject, today, playoff rounds, the story picks and per-side
// records) comes in STATS_CONTEXT_SERVICES, filled by the shell; a null
// entry answers null or 0. Main thread only: the scope-18 slot is
// process-wide.
#pragma once
#include <cstdint>

#include "league/roster/league_date.h"

struct PLAYERDATA;
struct TEAMDATA;
struct SCHEDULE_GAME;

constexpr int32_t STATS_CONTEXT_FILTER_COUNT = 9;

// The rules carry the record inside a script value, one record word per
// value slot: each field is a 64-bit word (k below is the word), so a
// field's upper half stays zero after Stats_InitContext.
struct StatContext {
  alignas(8) int32_t kind;  // 0: 1 player, 2 team; any other value makes the record unusable
  const void* object;       // 1: the PLAYERDATA (kind 1) or TEAMDATA (kind 2)
  alignas(8) int32_t stat_id;           // 2
  const TEAMDATA* opponent;             // 3
  alignas(8) LEAGUE_DATE start_date;    // 4: 0 or invalid: the window computes it and writes it back
  alignas(8) LEAGUE_DATE end_date;      // 5
  const SCHEDULE_GAME* fixed_game;      // 6
  int64_t filters[STATS_CONTEXT_FILTER_COUNT];  // 7..15: flags 1..9, 0 or 1 each
  alignas(8) int32_t combine;       // 16: 3 average over the counted games; 1, 2, 4 the total (2, 4 the opponent's side)
  alignas(8) int32_t selection;     // 17: 0..8
  alignas(8) int32_t window_unit;   // 18: 0 none, 1 games, 2 days, 3 weeks
  alignas(8) int32_t window_count;  // 19: units back from today
};
constexpr int32_t STATS_CONTEXT_WORDS = 20;
static_assert(sizeof(StatContext) == STATS_CONTEXT_WORDS * 8, "twenty 64-bit words");

struct STATS_CONTEXT_SERVICES {
  // The league row of a team record (the same team id).
  TEAMDATA* (*get_league_team)(const TEAMDATA* team);
  // The roster row of a player of a match team, else the player itself.
  const PLAYERDATA* (*get_roster_player)(const PLAYERDATA* player);
  // The home or away team a player or team object belongs to.
  TEAMDATA* (*get_team_of_object)(const void* object);
  LEAGUE_DATE (*get_current_date)();
  // The round of a playoff game's series (1 the first), 0 for other games.
  int32_t (*get_playoff_round)(const SCHEDULE_GAME* game);
  // A date of the season calendar table for the entry, in the date's season.
  LEAGUE_DATE (*get_calendar_date)(int32_t entry, LEAGUE_DATE date);
  // The dates that the team's first (pick 0) or second (pick 1) story pick
  // carries; 0 without a pick.
  int32_t (*get_story_pick_dates)(const TEAMDATA* team, int32_t pick, LEAGUE_DATE* first, LEAGUE_DATE* second);
  // The date in the first (record 0) or second (record 1) per-side record
  // of the team's side; null for a team on neither side.
  const LEAGUE_DATE* (*get_side_record_date)(const TEAMDATA* league_team, int32_t record);
  // Non-zero while a match update runs.
  int32_t (*is_match_updating)();
};
// Copies the table; null restores the empty world.
void Stats_SetContextServices(const STATS_CONTEXT_SERVICES* services);
const STATS_CONTEXT_SERVICES& Stats_GetContextServices();

void Stats_InitContext(StatContext* context);
// 1 when a value was written to out. Refusals: out untouched without a
// current scheduled game or a context; 0 from then on; the partial sum
// when a game's value is refused.
int32_t Stats_GetContextValue(StatContext* context, float* out);
// The record being evaluated in scope 18; null outside an evaluation.
StatContext* Stats_GetCurrentContext();
// Scope 18 of the value getters: the current context's value of the id,
// the context's own stat id put back afterwards.
float Stats_GetCurrentContextValue(int32_t stat_id);

// The range walk of a selection (2..8); null when the range has no game or
// no schedule is installed.
SCHEDULE_GAME* Stats_FirstContextGame(const TEAMDATA* team, LEAGUE_DATE start, LEAGUE_DATE end, int32_t selection);
SCHEDULE_GAME* Stats_NextContextGame(const TEAMDATA* team, const SCHEDULE_GAME* current, LEAGUE_DATE start,
                                     LEAGUE_DATE end, int32_t selection);
// The selections and filter flags the range walk and the filter leave to
// these: selection 8 (the team's playoff games from its first of round 4),
// flags 3 and 4 (the opponent's conference 1 or 0), 7 and 8 (the team won
// or lost the game); any other flag passes.
SCHEDULE_GAME* Stats_FirstContextGameOther(const TEAMDATA* team, int32_t selection);
SCHEDULE_GAME* Stats_NextContextGameOther(const SCHEDULE_GAME* current, int32_t selection, const TEAMDATA* team);
int32_t Stats_ContextFilterOther(int32_t flag, const TEAMDATA* team, const TEAMDATA* opponent, const SCHEDULE_GAME* game,
                                 const TEAMDATA* side0, const TEAMDATA* side1);
// 1 when the game passes every filter flag that is set.
int32_t Stats_ContextGameMatches(const StatContext* context, const TEAMDATA* team, const TEAMDATA* opponent,
                                 const SCHEDULE_GAME* game);
// The context's stat in one game; the counter, when given, gains the games
// the value covers. 0 when the game is refused.
int32_t Stats_GetContextGameValue(const StatContext* context, const PLAYERDATA* player, const TEAMDATA* team,
                                  float* out, int32_t* counter, const SCHEDULE_GAME* game);
// Range bounds of kinds 0..8 for a team; 0 when there is none.
LEAGUE_DATE Stats_GetRangeDate(const TEAMDATA* subject, int32_t kind);

// The by-scope lookup's builders: zeroed, kind, object and stat id set, and
// the combine from the stat's class (1 summed for classes 0 and 1, 3
// averaged for 2 and 3).
void Stats_InitPlayerContext(StatContext* context, const PLAYERDATA* player, int32_t stat_id);
void Stats_InitTeamContext(StatContext* context, const TEAMDATA* team, int32_t stat_id);
// The by-scope lookup's dates: kind 0 the current scheduled game's date when
// its two teams are the next match's, 1 the first playoff game's (normalised),
// 2 the schedule's current position; 0 when none.
LEAGUE_DATE Stats_GetScheduleDate(int32_t kind);
