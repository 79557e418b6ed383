// Player efficiency and the periodic awards of a franchise or career
// season: the league-wide efficiency rating (pace adjusted and normalised
// to a league average of 15) with each player's wins added, the award vote
// shares of the top five candidates, and the players and rookies of the
// week and of the month per conference.
//
// The efficiency list is the league player list of season_awards.h; this
// file fills its entries. Weekly and monthly winners go into the award
// history of LEAGUE_STATE (nothing while the roster is write-locked); the
// players' award counters and vote shares are written under the record
// guard with the modified mark. Arithmetic is single precision in the
// order written, so results are the same on every build.
//
// Statistics values, the record accessors' performance scores, the
// record book's award entries, the career hooks and the front end's stat
// qualification lie above or beside the league and come through
// GAMEMODE_AWARD_SERVICES; a null entry answers as a world without it:
// every value and score 0, nothing recorded, every player qualified, no
// overtime setting (overtime minutes count 0). Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"

struct PLAYERDATA;
struct TEAMDATA;

// ------------------------------------------------- handed-down services

struct GAMEMODE_AWARD_SERVICES {
  // Statistics engine.
  float (*get_player_value)(const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t extra);
  float (*get_team_value)(const TEAMDATA* team, int32_t stat_id, int32_t scope, int32_t extra);
  // Game settings: the overtime length in minutes.
  int32_t (*get_overtime_minutes)();
  // Record accessors: season performance score, defensive score, and the
  // performance score over the games between two dates.
  float (*get_performance_score)(const PLAYERDATA* player, int32_t last_season, float weight, int32_t team_flag);
  float (*get_defensive_score)(const PLAYERDATA* player);
  int32_t (*get_period_performance_score)(const PLAYERDATA* player, const TEAMDATA* team, uint32_t start,
                                          uint32_t end);
  // Team strength 0..1 and last season's wins (the coach ranking).
  float (*get_team_strength)(const TEAMDATA* team);
  int32_t (*get_last_season_wins)(const TEAMDATA* team);
  // Roster record book.
  void (*record_weekly_award)(const PLAYERDATA* player, int32_t conference_is_0, uint32_t date);
  void (*record_monthly_award)(const PLAYERDATA* player, int32_t conference_is_0, int32_t month);
  void (*record_monthly_rookie_award)(const PLAYERDATA* player, int32_t conference_is_0, int32_t month);
  void (*record_award)(int32_t award_id, int32_t year, const TEAMDATA* team, const TEAMDATA* second_team,
                       float value, float second_value, const void* holder);
  void (*finish_award_pass)();
  // Front end: leader-board qualification of a stat, career unlocks, the
  // award screen's lists.
  int32_t (*is_stat_qualified)(const PLAYERDATA* player, int32_t stat_id);
  void (*raise_career_unlock)(int32_t unlock);
  void (*prepare_award_screen)();
  void (*add_award_screen_entry)(int32_t position, int32_t index, const PLAYERDATA* player, const TEAMDATA* team);
  // Career: log entries, topics, news items, the award's career event and
  // the scene hook.
  void (*append_career_event)(uint32_t date, int32_t kind, int32_t value, uint32_t first, uint32_t second);
  void (*raise_career_topic)(int32_t topic);
  void (*post_career_news)(uint32_t date, int32_t id, int32_t value, uint32_t second_date);
  void (*log_career_award)(int32_t career_id, uint32_t date);
  void (*run_career_scene_hook)(int32_t code);
  // Season-end continuations of the career and of the franchise engine.
  int32_t (*continue_career_season_end)(void* process);
  int32_t (*continue_franchise_season_end)(void* process);
  // Franchise engine: the champion step and the playoff-streak news step.
  void (*record_champion_step)(TEAMDATA* champion, TEAMDATA* runner_up);
  void (*post_streak_news)(int32_t kind, TEAMDATA* team);
};
// Copies the table; null restores the empty world.
void GameMode_SetAwardServices(const GAMEMODE_AWARD_SERVICES* services);
const GAMEMODE_AWARD_SERVICES& GameMode_GetAwardServices();

// ------------------------------------------------- award output state

constexpr int32_t GAMEMODE_AWARD_OUTPUT = 10;
int32_t GameMode_GetAwardPosition();
void GameMode_SetAwardPosition(int32_t value);
int32_t GameMode_GetAwardCount();
void GameMode_SetAwardCount(int32_t value);
// i 0..9; null outside.
PLAYERDATA* GameMode_GetAwardPlayer(int32_t i);
TEAMDATA* GameMode_GetAwardTeam(int32_t i);
void GameMode_SetAwardCandidate(int32_t i, PLAYERDATA* player, TEAMDATA* team);
void GameMode_ClearAwardCandidates();

// ------------------------------------------------- efficiency list

struct GAMEMODE_PLAYER_LIST_ENTRY {
  KZPTR32<PLAYERDATA> player;  // +0
  uint32_t qualified;          // +4: 1 unqualified list, else the stat-204 qualification
  float rating;                // +8: efficiency, league average 15
  float wins_added;            // +12
};
static_assert(sizeof(GAMEMODE_PLAYER_LIST_ENTRY) == 16, "efficiency list entry");
static_assert(offsetof(GAMEMODE_PLAYER_LIST_ENTRY, rating) == 8, "efficiency list rating");

// Sum over the league slots of the team stat in the scope.
float GameMode_SumLeagueTeamStat(int32_t stat, int32_t scope);
// Fills entries (at most capacity, one per player of every league team in
// slot and roster order) and returns how many were written.
int32_t GameMode_FillEfficiencyEntries(GAMEMODE_PLAYER_LIST_ENTRY* entries, int32_t capacity, int32_t qualify,
                                       int32_t scope);
// The same into the league player list (season_awards.h); nothing when
// none is built.
void GameMode_FillEfficiencyList(int32_t qualify, int32_t scope);

// KZSORT_COMPARE comparators over list entries.
int GameMode_ComparePlayerListEntries(const void* earlier, const void* later);
int GameMode_CompareEfficiency(const void* earlier, const void* later);
int GameMode_CompareQualifiedEfficiency(const void* earlier, const void* later);

// ------------------------------------------------- periodic awards

// Adds vote shares to the five award candidates (best first); nothing
// unless all five are set.
void GameMode_DistributeVoteShares();
// Week 0..25, or -1 for the first week whose two entries are empty.
void GameMode_NamePlayersOfWeek(uint32_t date, int32_t week);
// Month 0..5; this_month takes the period from the first of the date's
// month, else from the first of the month before.
void GameMode_NamePlayersOfMonth(uint32_t date, int32_t month, int32_t this_month);

// Award counters of a player (record fields).
int32_t GameMode_GetWeeksWon(const PLAYERDATA* player);
int32_t GameMode_GetMonthsWon(const PLAYERDATA* player);
int32_t GameMode_GetRookieWeeksWon(const PLAYERDATA* player);
int32_t GameMode_GetRookieMonthsWon(const PLAYERDATA* player);
