// The spot computations of court evaluation that the defence behaviours
// ask: the spot of a defender against his man (the scheme's defender spot),
// the man spot's three steps (the pick-up level, the guard context and the
// guard spot), the double-team spot at a spread angle, the help-and-deny
// spot of a guard context, and how tightly a defender guards a player. The
// defender spot answers from the team's scheme; the others are named
// entries that tests install until court evaluation computes them, and
// without one a behaviour has no spot (0) and its defender stands. Main
// thread only.
#pragma once
#include <cstdint>

struct COURTEVAL_GUARD_SPOT;
struct GAME_ACTOR;

// The guard context the man spot's steps pass along; court evaluation
// fills it.
struct COURTEVAL_GUARD_CONTEXT {
  int32_t pickup_level;
  int32_t words[15];
};

struct COURTEVAL_SPOT_SERVICES {
  // 1 and the spot of the defender against the opponent.
  int32_t (*CourtEval_GetDefenderSpot)(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* opponent);
  int32_t (*CourtEval_ChoosePickupLevel)(GAME_ACTOR* defender, GAME_ACTOR* opponent, int32_t scheme_value);
  void (*CourtEval_BuildGuardContext)(COURTEVAL_GUARD_CONTEXT* context, GAME_ACTOR* defender, GAME_ACTOR* opponent,
                                      int32_t pickup_level);
  int32_t (*CourtEval_ComputeGuardSpot)(COURTEVAL_GUARD_SPOT* spot, const COURTEVAL_GUARD_CONTEXT* context);
  int32_t (*CourtEval_ComputeDoubleTeamSpot)(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* target,
                                             int32_t spread);
  int32_t (*CourtEval_ComputeHelpSpot)(COURTEVAL_GUARD_SPOT* spot, const COURTEVAL_GUARD_CONTEXT* context);
  // How tightly the defender guards the player.
  float (*CourtEval_GetGuardTightness)(GAME_ACTOR* defender, GAME_ACTOR* player);
  // The split spot between two opponents (either may be null) of the type
  // 1..7; the type finally used, 0 when the split is done.
  int32_t (*CourtEval_ComputeSplitSpot)(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* a,
                                        GAME_ACTOR* b, int32_t type);
  // 1 when the player's defender is ready to take a rotation over.
  int32_t (*CourtEval_IsDefenderReady)(GAME_ACTOR* player);
  // The ball handler's danger value (0 when he holds no ball).
  float (*CourtEval_GetBallHandlerThreat)(GAME_ACTOR* player);
  // The help-on-ball spread factor over that danger value (its knots are
  // court evaluation's tuning).
  float (*CourtEval_GetHelpSpreadFactor)(float threat);
  // The extra gap the defender keeps from the player (cm).
  float (*CourtEval_GetGuardGap)(GAME_ACTOR* defender, GAME_ACTOR* player);
  // Asks the shadow lookup to follow a pass from the passer to the
  // receiver; 1 when it takes it up.
  int32_t (*CourtEval_FindShadowEntry)(GAME_ACTOR* defender, GAME_ACTOR* passer, GAME_ACTOR* receiver);
  // 1 and the guard spot against the player at the least tightness.
  int32_t (*CourtEval_ComputeGuardSpotMinTight)(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* player);
  // 1 when the help behind the screen hands the ball handler on to the
  // screen partner's defender.
  int32_t (*CourtEval_IsHelpHandOver)(GAME_ACTOR* defender, GAME_ACTOR* partner);
};
// The guard context's deny bit (in its first word after the level).
constexpr int32_t COURTEVAL_CONTEXT_DENY = 1;
// The table is copied; null restores the world without spots.
void CourtEval_SetSpotServices(const COURTEVAL_SPOT_SERVICES* services);

// An installed entry answers first; else the spot of the defender's team's
// scheme, tagged with the opponent's handle: 1, or 0 without a spot.
int32_t CourtEval_GetDefenderSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* opponent);
int32_t CourtEval_ChoosePickupLevel(GAME_ACTOR* defender, GAME_ACTOR* opponent, int32_t scheme_value);
void CourtEval_BuildGuardContext(COURTEVAL_GUARD_CONTEXT* context, GAME_ACTOR* defender, GAME_ACTOR* opponent,
                                 int32_t pickup_level);
int32_t CourtEval_ComputeGuardSpot(COURTEVAL_GUARD_SPOT* spot, const COURTEVAL_GUARD_CONTEXT* context);
int32_t CourtEval_ComputeDoubleTeamSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* target,
                                        int32_t spread);
int32_t CourtEval_ComputeHelpSpot(COURTEVAL_GUARD_SPOT* spot, const COURTEVAL_GUARD_CONTEXT* context);
// 0 for everybody without the entry.
float CourtEval_GetGuardTightness(GAME_ACTOR* defender, GAME_ACTOR* player);
// 0 (done) without the entry.
int32_t CourtEval_ComputeSplitSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* a, GAME_ACTOR* b,
                                   int32_t type);
// 0 without the entry.
int32_t CourtEval_IsDefenderReady(GAME_ACTOR* player);
// 0 without the entry.
float CourtEval_GetBallHandlerThreat(GAME_ACTOR* player);
// 1 (the spread as pushed) without the entry.
float CourtEval_GetHelpSpreadFactor(float threat);
// 0 (no extra gap) without the entry.
float CourtEval_GetGuardGap(GAME_ACTOR* defender, GAME_ACTOR* player);
// 0 (the pass is not followed) without the entry.
int32_t CourtEval_FindShadowEntry(GAME_ACTOR* defender, GAME_ACTOR* passer, GAME_ACTOR* receiver);
int32_t CourtEval_ComputeGuardSpotMinTight(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* player);
int32_t CourtEval_IsHelpHandOver(GAME_ACTOR* defender, GAME_ACTOR* partner);
