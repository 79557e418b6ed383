// The two team records of a match, home and away, and the binding of the
// on-court and bench actors to the teams and to the in-match players.
// Player_BindTeams rebuilds both at every game start; the rules code then
// sets each court-side record and the offence and defence references.
//
// Each side's TEAM_POSSESSION_RECORD sits behind the record's control
// reference. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/actors/team_possession.h"

struct GAME_ACTOR;
struct PLAYERDATA;
struct MATCH_BOX_LINE;
struct RULES_COURT_SIDE;

struct TEAM_GAME_RECORD {
  float bench_centre[4];  // mean of the side's bench seat markers; (0, 0, 0, 1) without any
  GAME_ACTOR* first_player;
  TEAM_GAME_RECORD* opponent;
  RULES_COURT_SIDE* court_side;  // set by the rules at game start; null after binding
  GAME_ACTOR* first_bench;
  TEAM_POSSESSION_RECORD* control;
  int32_t cleared_words[3];
  int32_t side_index;    // 0 home, 1 away
  int32_t bench_column;  // 1 after binding
  PLAYERDATA* (*first_player_fn)();
  PLAYERDATA* (*next_player_fn)(const PLAYERDATA* player);
  MATCH_BOX_LINE* box_line;  // the side's team box line
  // The team's late-game values from its data: how readily it fouls to
  // stop the clock, and its two finishing values; 0 until they are set.
  int32_t foul_count_value;
  int32_t finishing_values[2];
};

// The home (0) and away (1) records; null for any other index.
TEAM_GAME_RECORD* Player_GetTeamGameRecord(int32_t side);
TEAM_POSSESSION_RECORD* Player_GetTeamPossessionRecord(int32_t side);
// The team's on-court player of that court slot (1..5); null none.
GAME_ACTOR* Player_FindBySlot(const TEAM_GAME_RECORD* team, int32_t slot);

// Counts are cut to the pools (10 on the court, 14 on the bench over both
// sides). Needs the in-match teams (gameplay/players/match_teams.h).
void Player_BindTeams(int32_t home_court, int32_t home_bench, int32_t away_court, int32_t away_bench);
void Player_BindOnCourtActor(GAME_ACTOR* actor, PLAYERDATA* player);
void Player_BindBenchActor(GAME_ACTOR* actor, PLAYERDATA* player);
