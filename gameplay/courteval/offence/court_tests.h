// Small court tests the ball, rules and behaviour code ask at fixed
// moments: the close end of a game, the open help lane of a defender, the
// pass target of a defending slot and the pass-lane record it resets. The
// lateral offset and the pair value of two players are basket_line.h's
// and pickup_scores.h's. The pass-target search of the ball code comes
// through COURTEVAL_COURT_TEST_SERVICES (no search without it). Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr float COURTEVAL_CLOSE_GAME_CLOCK = 30.0f;
constexpr int32_t COURTEVAL_CLOSE_GAME_MARGIN = 2;
constexpr float COURTEVAL_HELP_LANE_MARGIN = 243.84f;

struct COURTEVAL_PASS_LANE_RECORD {
  int32_t state;  // 2 once reset
  GAME_ACTOR* holder;
  int32_t words[2];
};

struct COURTEVAL_COURT_TEST_SERVICES {
  void (*Ball_SearchPassTarget)(GAME_ACTOR* player);
};
void CourtEval_SetCourtTestServices(const COURTEVAL_COURT_TEST_SERVICES* services);
const COURTEVAL_COURT_TEST_SERVICES& CourtEval_GetCourtTestServices();

// 1 when the home side's margin lies within +-2, the period is above 3 and
// the game clock is at most 30 s; the margin's magnitude into margin
// (when given) either way.
int32_t CourtEval_IsCloseGameEnd(int32_t* margin);
// A clutch free throw: the period is above 3, the game clock at most 30 s
// and the shooter's team within 2 points either way; 0 without a shooter.
int32_t CourtEval_IsClutchFreeThrow(const GAME_ACTOR* shooter);
// 1 when the defender's team is not the offence, a ball handler who is not
// the defender's own opponent exists, and no team-mate of the defender
// stands nearer the handler than the defender's own distance - 243.84.
int32_t CourtEval_IsHelpLaneOpen(const GAME_ACTOR* defender);
// The defending player of the court slot (null for slot 0 or above the
// players a side); when the ball's holder is his opponent the pass-lane
// record is reset, else the ball code searches his pass target.
GAME_ACTOR* CourtEval_FindPassTargetBySlot(int32_t slot);
// Once per state: state 2, the holder the ball handler, the other words 0.
void CourtEval_ResetPassLaneRecord();
COURTEVAL_PASS_LANE_RECORD* CourtEval_GetPassLaneRecord();
