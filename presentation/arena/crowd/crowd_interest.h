// How full and loud the arena is for a matchup: the teams' fan interest and
// hype plus weighted conditions on the matchup (stars, standings, runs,
// roster moves, the user's team) give the crowd level record; energy
// factors follow the game (a late blow-out quiets the arena); results move
// a team's interest and hype. League code: deterministic, no random draw.
#pragma once
#include <cstdint>

// A game of the schedule as the conditions read it.
struct CROWD_INTEREST_GAME {
  int32_t kind;          // bits 0..1 of its kind field
  const void* winner;    // null on equal points
  const void* loser;
  const void* first_team;
  int32_t date;
};
// One item of a transaction record: a team or a player.
struct CROWD_INTEREST_ITEM {
  int32_t is_team;
  const void* team;
  const void* player;
};
struct CROWD_INTEREST_TRANSACTION {
  int32_t kind;
  int32_t date;
  int32_t item_count;
  const CROWD_INTEREST_ITEM* items;
};

// What the conditions read of the league, handed down by the shell (teams
// and players are their roster rows). A null entry answers none / 0.
struct CROWD_INTEREST_SERVICES {
  int32_t (*league_mode)() = nullptr;
  int32_t (*team_id)(const void* team) = nullptr;
  float (*interest)(const void* team) = nullptr;
  float (*hype)(const void* team) = nullptr;
  int32_t (*division)(const void* team) = nullptr;
  int32_t (*conference)(const void* team) = nullptr;
  // Through the write guard, marking the team modified.
  void (*write_interest_hype)(const void* team, float interest, float hype) = nullptr;
  // Stats 74 and 75 in scope 19 (this season) or 21.
  int32_t (*wins)(const void* team, int32_t scope) = nullptr;
  int32_t (*losses)(const void* team, int32_t scope) = nullptr;
  int32_t (*streak)(const void* team) = nullptr;  // signed 8-bit
  int32_t (*rating_word)(const void* team) = nullptr;
  int32_t (*player_count)(const void* team) = nullptr;
  const void* (*player)(const void* team, int32_t i) = nullptr;
  float (*overall_fraction)(const void* player) = nullptr;
  int32_t (*unique_id)(const void* player) = nullptr;
  int32_t (*league_size)() = nullptr;
  const void* (*team_by_slot)(int32_t slot) = nullptr;
  const void* (*playoff_seed_team)(int32_t seed) = nullptr;
  const void* (*user_team)() = nullptr;
  // The current scheduled game and the team's game before a game (handles
  // are opaque; 0 is none), and what a game holds.
  uintptr_t (*current_game)() = nullptr;
  uintptr_t (*previous_game)(uintptr_t game, const void* team) = nullptr;
  int32_t (*describe_game)(uintptr_t game, CROWD_INTEREST_GAME* out) = nullptr;
  // Transactions from the newest (0) back.
  int32_t (*transaction_count)() = nullptr;
  int32_t (*transaction)(int32_t newest_first, CROWD_INTEREST_TRANSACTION* out) = nullptr;
};
void Arena_SetCrowdInterestServices(const CROWD_INTEREST_SERVICES* services);
const CROWD_INTEREST_SERVICES& Arena_GetCrowdInterestServices();

enum CROWD_CONDITION : int32_t {
  CROWD_CONDITION_TEAM_ID,
  CROWD_CONDITION_STAR_COUNT,
  CROWD_CONDITION_CONFERENCE_RANK,
  CROWD_CONDITION_PLAYERS_JOINED,
  CROWD_CONDITION_NEVER_FIRST_TEAM,
  CROWD_CONDITION_UNBEATEN_RUN,
  CROWD_CONDITION_WINLESS_RUN,
  CROWD_CONDITION_TRADED_ROSTER_PLAYERS,
  CROWD_CONDITION_OUT_OF_TOP_EIGHT,
  CROWD_CONDITION_WINNING_RECORD,
  CROWD_CONDITION_USER_TEAM,
};
struct CROWD_CONDITION_ROW {
  float a, b, weight;
  CROWD_CONDITION condition;
};
extern const CROWD_CONDITION_ROW Arena_CrowdTableA[19];
extern const CROWD_CONDITION_ROW Arena_CrowdTableB[8];
extern const CROWD_CONDITION_ROW Arena_CrowdTableC[16];

// A condition's count for the team (0: not met).
int32_t Arena_CountCrowdCondition(const CROWD_CONDITION_ROW& row, const void* team);

// {min(f, g), f, 0.75, 0.25}: league modes 0 and 4 the exhibition form,
// the others the league form.
void Arena_ComputeCrowdLevel(float out[4], const void* team, const void* opponent, const void* arena);
void Arena_UpdateTeamHype(const void* team);
void Arena_UpdateMatchHype(const void* team, const void* opponent);
// The interest step for the team's winning percentage in scope 21: the
// curve's value of (delta + interest) and that sum.
void Arena_GetTeamHype(const void* team, float* out_curve, float* out_sum);
// The interest step for a winning percentage.
float Arena_GetInterestStep(float percentage);
float Arena_GetHypeCurve(float interest);
// Kind 0 the record's first value, 1 the fill curve, 2 the second value,
// 3 the short curve, 4 and above by the point margin and time left; 1
// without a record.
float Arena_GetCrowdEnergy(const float* record, int32_t kind, float game_time, float time_left, int32_t score,
                           int32_t score2);
