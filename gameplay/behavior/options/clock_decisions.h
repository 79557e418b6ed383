// The decisions of a computer attacker near the end of a possession and
// around the post: how deep to drive before shooting, whether a shot may be
// taken, what the team plan's phase scores, how strongly a post player
// outmatches his defender and which posting team-mate the handler feeds,
// when the end-of-clock behaviour shoots, the double-team candidate tests,
// and whether the drive lane or the path to the basket is clear. The court
// spot table of the plan spots is the rules' (rules_court.h).
//
// Court frame: x across, z along, centimetres; attack-frame points are
// turned by the side's attack direction. Draws come from the game's
// generator in the order of each routine. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct BEHAVIOR_OPTION_CONTEXT;
struct BEHAVIOR_OPTION_REQUEST;

// The post-up edge table: advantage, then near, mid and far in feet.
constexpr int32_t BEHAVIOR_POST_EDGE_ROWS = 5;
extern const float BEHAVIOR_POST_EDGE_TABLE[BEHAVIOR_POST_EDGE_ROWS][4];

// The words of the end-of-clock record that the step writes.
struct BEHAVIOR_CLOCK_END_RECORD {
  int32_t decision;  // 1 past the basket line, 2 shoot, 3 hold
  int32_t word1;
  float value;       // the caller's value b
  float hold_delay;  // b plus a draw, or 0
  int32_t words4_5[2];
  int32_t late_flag;  // read: widens the hold draw
  float shoot_time;   // when the shoot decision was made
};
static_assert(sizeof(BEHAVIOR_CLOCK_END_RECORD) == 32, "words 0..7");

// The nearby list is a code list (module_tests.h): a code (an angle) and a
// distance per entry.
struct BEHAVIOR_CODE_LIST;

// A reservoir draw over 45.72 steps from min(distance, 640.08) down to
// 457.2, weighted by the shot-rating curve above 20; 91.44 with a drill
// actor on the side.
float Behavior_PickShotDistance(GAME_ACTOR* actor);
int32_t Behavior_GetPlaySpot(float out[4], const GAME_ACTOR* actor);
int32_t Behavior_MayTakeShot(GAME_ACTOR* actor, const BEHAVIOR_OPTION_REQUEST* request);
float Behavior_ScoreByPlanPhase(const GAME_ACTOR* actor);
// -1 .. 1 by the post-up edge table at the attacker's distance in feet.
float Behavior_PostUpAdvantage(const GAME_ACTOR* attacker, const GAME_ACTOR* defender);
// Ball-handler option 5: feeding a posting team-mate; the chosen one.
float Behavior_HandlerOption5Score(GAME_ACTOR** out_chosen, const BEHAVIOR_OPTION_CONTEXT* context,
                                   const BEHAVIOR_OPTION_REQUEST* request, GAME_ACTOR* actor);
int32_t Behavior_RollClockEndShot(GAME_ACTOR* actor, const BEHAVIOR_CODE_LIST* nearby);
int32_t Behavior_MayUseMoveKind(GAME_ACTOR* actor, int32_t kind);
void Behavior_ClockEndStep(GAME_ACTOR* actor, BEHAVIOR_CLOCK_END_RECORD* record, const BEHAVIOR_CODE_LIST* nearby,
                           float value);
// The double-team tests over an evaluation record's words (35, 10 and the
// per-slot float pairs from word 2).
int32_t Behavior_IsDoubleCandidate(const GAME_ACTOR* defender, const GAME_ACTOR* attacker, const int32_t* record);
float Behavior_CompareDoubleCandidates(const float point[4], const GAME_ACTOR* p, const GAME_ACTOR* q,
                                       const GAME_ACTOR* reference);
float Behavior_GetDoubleGap(const GAME_ACTOR* actor);
int32_t Behavior_IsDriveLaneOpen(const GAME_ACTOR* actor);
// 0 when a defender nearer than min(basket distance, range) stands within
// 12743 of the heading to the basket with a detour below 4645.152.
int32_t Behavior_IsPathToBasketClear(GAME_ACTOR* actor, float range);
