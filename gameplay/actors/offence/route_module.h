// What the off-ball route code reads of the actor core: the route module's
// words (the side sign of the ball-side routes, the halving switch, the mode
// word, the come-back switch and the lane test of the ball handler's court
// slot) and the count of recent contact frames in an actor's history.
//
// The words are kept for real: zeroed at the game start, set once by the
// first ball-side route (the side sign) and by the team code that owns the
// others. The lane test belongs to the team code's lane table, which is not
// built: it is a named seam, and without it every slot's entry fails its
// test. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct ACTOR_ROUTE_MODULE {
  int32_t side_sign;       // 0, or +1 / -1 once chosen
  int32_t halving_switch;  // set: the halving rule is off
  int32_t mode_word;       // 2 enables the sprint test of route kinds 4 and 5
  int32_t come_back_switch;
};
ACTOR_ROUTE_MODULE* Actor_GetRouteModule();
void Actor_ResetRouteModule();

// 1 when the court slot's entry of the team's lane table passes its test.
using ACTOR_ROUTE_LANE_TEST = int32_t (*)(const GAME_ACTOR* handler, int32_t court_slot);
void Actor_SetRouteLaneTest(ACTOR_ROUTE_LANE_TEST test);  // null: every entry fails
int32_t Actor_RouteLanePasses(const GAME_ACTOR* handler);

// How many of the body's eight history frames touched an actor of the
// 64-bit id mask (bit n: actor id n); 0 without a body.
int32_t Actor_CountHistoryMatches(const GAME_ACTOR* actor, uint64_t mask);
