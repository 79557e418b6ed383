// One of the two team records of a match (home and away; the binding and
// the getters are the player code's, gameplay/players/order/team_game_record.h).
// The record sits here, beside the coach record it points at, because the
// actor core's defence, transition and set-play code reads a team through
// it. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/actors/team/team_coach_record.h"

struct GAME_ACTOR;
struct PLAYERDATA;
struct BoxScoreBlock;
struct RULES_COURT_SIDE;

struct TEAM_GAME_RECORD {
  float bench_centre[4];  // mean of the side's bench seat markers; (0, 0, 0, 1) without any
  GAME_ACTOR* first_player;
  TEAM_GAME_RECORD* opponent;
  RULES_COURT_SIDE* court_side;  // set by the rules at game start; null after binding
  GAME_ACTOR* first_bench;
  TeamCoachRecord* control;
  // The team's box-score block, linked by the rules at game start; null
  // after binding.
  BoxScoreBlock* box_score;
  int32_t cleared_words[2];
  int32_t side_index;    // 0 home, 1 away
  int32_t bench_column;  // 1 after binding
  PLAYERDATA* (*first_player_fn)();
  PLAYERDATA* (*next_player_fn)(const PLAYERDATA* player);
  // The team's late-game values from its data: how readily it fouls to
  // stop the clock, and its two finishing values; 0 until they are set.
  int32_t foul_count_value;
  int32_t finishing_values[2];
  // The record's kind word (0..3), which scales the team's staff value; 0
  // until the game set-up sets it.
  int32_t kind_word;
  // The team's stored tendency record (multianim/tendencies/tendency_record.h); null:
  // inactive.
  struct TEAM_TENDENCY_RECORD* tendency_record;
};
