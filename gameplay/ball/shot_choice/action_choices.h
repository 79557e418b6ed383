// The ball actions' tests of the defender on the shooting line and of a
// defender facing his assignment, and the choice of the finishing side
// (22 or 23) by the nearest opponent's direction. The difficulty tables of
// the near-line chance are the game's data, left open: none ship (the
// chance is 0) until tests install them. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TUNING_CURVE3;

struct BALL_ACTION_CHOICE_SEAMS {
  // One curve per difficulty 0..4 from the defender's rating to the
  // near-line chance (null rows: 0).
  const TUNING_CURVE3* near_line_chance[5];
  // Whether the actor can finish at the basket from that distance (feet);
  // null: he cannot.
  int32_t (*Ball_CanFinishFromDistance)(GAME_ACTOR* actor, float distance_ft);
};
void Ball_SetActionChoiceSeams(const BALL_ACTION_CHOICE_SEAMS* seams);  // null: none
const BALL_ACTION_CHOICE_SEAMS& Ball_GetActionChoiceSeams();

constexpr float BALL_NEAR_LINE_MIN = 152.4f;
constexpr float BALL_NEAR_LINE_MAX = 335.28f;
constexpr int32_t BALL_NEAR_LINE_CONE = 5461;  // 30 degrees
// The nearest opponent within 30 degrees of the line to the attacked basket
// and 152.4..335.28 cm away; his rating (54 for moves 29 and 34, 55 for 30,
// 53 for 31 and 32; other moves chance 0) through the difficulty's curve
// is the chance of a draw. 1 when it succeeds; 0 without such an opponent.
int32_t Ball_TestDefenderNearLine(GAME_ACTOR* actor, int32_t move);
constexpr float BALL_FACING_ASSIGNMENT_RANGE = 304.8f;
constexpr int32_t BALL_FACING_ASSIGNMENT_CONE = 20026;  // 110 degrees
// Not in the local variant 2, within 304.8 cm of his assignment and facing
// less than 110 degrees off the direction to it (0 without one).
int32_t Ball_IsFacingAssignment(const GAME_ACTOR* actor);
constexpr int32_t BALL_FINISH_RIGHT = 22;
constexpr int32_t BALL_FINISH_LEFT = 23;
// A random bit writes 22 or 23 first; 0 unless he can finish from his
// distance (feet over his scale) and an opponent is on the court. The
// nearest opponent's direction off the basket line, in eighths of a turn,
// picks: 0 and 7 by his court side (23 when x times the attack direction
// is negative), 1 and 2: 23, 3 and 4: a new random bit, 5 and 6: 22. 1 then.
int32_t Ball_ChooseFinishSide(GAME_ACTOR* actor, int32_t* out_choice);
