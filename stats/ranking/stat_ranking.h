// Who may be ranked in a leader table: a per-game average of a player with
// a handful of games must not top the league. Summed stats always qualify;
// averaged ones need enough games or enough of a qualifier stat (or both,
// by the stat's ranking group), the minimums scaled from the team's games
// played in the scope. Also the small services of the stat lookup: the
// window since a player's last substitution or foul, the finals-game
// iterators and the game filter of the context evaluator, staff stats.
#pragma once
#include <array>
#include <cstdint>

struct COACHDATA;
struct PLAYERDATA;
struct SCHEDULE_GAME;
struct TEAMDATA;

int32_t Stats_IsPlayerRankable(const PLAYERDATA* player, const TEAMDATA* team, int32_t stat_id, int32_t scope);
// 0.6 n for the per-minute stats, else n - (n + (n - 7) / 27) / 7.
int32_t Stats_GetQualifyingGames(int32_t stat_id, int32_t n);
// The minimum of the stat's qualifier for n team games and game-length
// factor m; writes the player's qualifier value in the scope (0 and 0 for
// a stat without a qualifier).
float Stats_GetQualifierMinimum(const PLAYERDATA* player, int32_t stat_id, float* out_value, int32_t n, int32_t scope,
                                float m);

// What the lookup needs of the presentation (the director-event history,
// the playoff rounds) and of the window stats; the shell fills it. Empty
// entries find no event, know no round and give 0.
struct STATS_PRESENTATION_SERVICES {
  // The stamp of the newest event matching the selector for the player
  // (0 a substitution naming him second, 1 first, 2 a foul, 3 a
  // substitution naming him first with its second word 1); 0 when none.
  int32_t (*find_player_event)(const PLAYERDATA* player, int32_t selector, float* out_stamp);
  float (*event_clock)();
  // The team's window value of the stat over [from, to].
  float (*team_window_value_between)(const TEAMDATA* team, int32_t stat_id, float from, float to);
  // The playoff round of a game (0 for no playoff game).
  int32_t (*playoff_round)(const SCHEDULE_GAME* game);
};
void Stats_SetPresentationServices(const STATS_PRESENTATION_SERVICES* services);
const STATS_PRESENTATION_SERVICES& Stats_GetPresentationServices();

float Stats_GetWindowSinceEvent(const PLAYERDATA* player, const TEAMDATA* team, int32_t stat_id, int32_t since,
                                int32_t selector);
// Game set 8 of the context evaluator: the team's finals games.
SCHEDULE_GAME* Stats_FirstFinalsGame(const TEAMDATA* team, int32_t mode);
SCHEDULE_GAME* Stats_NextFinalsGame(const SCHEDULE_GAME* game, int32_t mode, const TEAMDATA* team);
// Filters 3/4: the opposing team in conference 1/0; 7/8: the object won/lost.
int32_t Stats_GameFilter(int32_t filter, const TEAMDATA* object, const TEAMDATA* opposing, const SCHEDULE_GAME* game);
// The staff record's stat field of each stat id 13..212, indexed by id - 13:
// field 0 for 13..207, fields 1..5 for 208..212.
constexpr int32_t STATS_STAFF_FIRST_ID = 13;
constexpr int32_t STATS_STAFF_LAST_ID = 212;
extern const std::array<int32_t, STATS_STAFF_LAST_ID - STATS_STAFF_FIRST_ID + 1> STAFF_STAT_FIELD_TABLE;
// 0 for a null record or an id outside 13..212; scope 24 the career sum.
float Stats_GetStaffStat(const COACHDATA* staff, int32_t stat_id, int32_t scope, int32_t extra);
float Stats_ReturnSecond(float first, float second);
// The team's player at place `place` (1 the leader) by the stat in the
// scope, in the team's player list order among equal values; null for no
// team, a place outside the list or a list without players.
PLAYERDATA* Stats_FindLeadingPlayer(int32_t place, const TEAMDATA* team, int32_t scope, int32_t stat_id);
