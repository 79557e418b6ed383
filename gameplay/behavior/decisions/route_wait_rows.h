// The offence's scripted movement and timed passes as four behaviour rows:
// a player runs a route of packed items (BEHAVIOR_RUN_ROUTE) or one of
// several (BEHAVIOR_RUN_ROUTE_CHOICE), and a ball holder waits a few
// seconds for one of up to four listed receivers (BEHAVIOR_WAIT_PASS_OPTIONS)
// or for one named receiver (BEHAVIOR_WAIT_PASS_RECEIVER) to come open, then
// passes, gives up or carries on with a route. Every row first offers the
// frame to the team AI's quick decision (teamai/core/team_ai_frame.h); the
// options wait sets the possession record's pass-wait word
// (courteval/possession/possession_record.h). Each wait asks the actor core's pass
// evaluation (actors/offence/pass_evaluation.h) about its receivers; a receiver
// refused a pass (Actor_IsPassRefused) ends the wait, so a pass that
// cannot start is not asked for again.
//
// Routes come from loaded play data: no items, more than
// BEHAVIOR_ROUTE_MAX_ITEMS or items outside the address window make the
// route count as arrived (the route step's rule, route_step.h) and its end
// point is taken from no item; the play data's loader keeps each count
// within its items. A receiver count outside 0..4 waits on no receiver.
//
// What the rows ask of code not written yet are named entries
// (BEHAVIOR_ROUTE_WAIT_SERVICES). Unset, each answers as that code's empty
// world: the ball code gives no face-mode steering (the stick stays still),
// nothing holds an inbounder back, no lead point is computed, nobody is a
// post player or carries the scripted behaviour, no post test holds, no
// category-0x4c state has passed its event 14, no look is requested and no
// play call is ended. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/offence/dribble_attack.h"
#include "gameplay/behavior/decisions/route_step.h"

struct GAME_ACTOR;

constexpr int32_t BEHAVIOR_PASS_WAIT_RECEIVERS = 4;

struct BEHAVIOR_ROUTE_WAIT_SERVICES {
  // The ball code's steering of a player in the category-0x4c state.
  void (*face_steering)(GAME_ACTOR* actor, float* magnitude, int32_t* angle);
  // The behaviours' inbound-ready test of the inbounder.
  int32_t (*is_inbound_ready)(GAME_ACTOR* inbounder);
  // The lead point of the options wait from its first entry; 1 when
  // computed.
  int32_t (*compute_lead_point)(GAME_ACTOR* holder, const float spot[4], const float target[4], float out[4]);
  // The offence slot records' post mark of a player.
  int32_t (*is_post_player)(GAME_ACTOR* player);
  // The post test of a player in the category-0x4b state.
  int32_t (*post_test)(GAME_ACTOR* player);
  // 1 when the player carries the scripted behaviour.
  int32_t (*has_scripted_entry)(GAME_ACTOR* player);
  // 1 when the player's category-0x4c animation has passed its event 14.
  int32_t (*passed_event14)(GAME_ACTOR* player);
  // The animation state's route-speed word (1 and 4 pick the look mode).
  int32_t (*route_speed_word)(GAME_ACTOR* actor);
  // The gaze: a look at the point in mode 0, 1 or 2.
  void (*Behavior_LookAt)(GAME_ACTOR* actor, const float point[4], int32_t mode);
  // The multi-actor code's end of the rules' play call.
  void (*MultiAnim_EndPlayCall)(GAME_ACTOR* holder);
};
// The table is copied; any entry may be null; null restores the empty world.
void Behavior_SetRouteWaitServices(const BEHAVIOR_ROUTE_WAIT_SERVICES* services);
const BEHAVIOR_ROUTE_WAIT_SERVICES& Behavior_GetRouteWaitServices();

struct BEHAVIOR_RUN_ROUTE_PARAMS {
  BEHAVIOR_PACKED_ROUTE route;
  float end_point[4];  // (x, 0, z, 1) of the last item
  int32_t face_mode;   // 0 at the push
  int32_t first_frame;  // 1 at the push
};
static_assert(sizeof(BEHAVIOR_RUN_ROUTE_PARAMS) <= BEHAVIOR_PARAM_BYTES, "the route run fits its block");

struct BEHAVIOR_PASS_RECEIVER_ENTRY {
  float spot[4];
  float target[4];
  int32_t kind;  // 2 sets flag 0x40 of the receiver's stack at the push
  BEHAVIOR_ACTOR_REF receiver;
};
struct BEHAVIOR_WAIT_PASS_OPTIONS_PARAMS {
  float lead[4];  // w 0 until computed
  BEHAVIOR_PASS_RECEIVER_ENTRY entries[BEHAVIOR_PASS_WAIT_RECEIVERS];
  BEHAVIOR_DRIBBLE_ATTACK_STATE dribble;
  int32_t count;
  float first_covered;  // the largest float at the push
  float first_open;     // the first receiver first seen open but below the threshold
  float start_time;
  int32_t give_up_early;
};
static_assert(sizeof(BEHAVIOR_WAIT_PASS_OPTIONS_PARAMS) <= BEHAVIOR_PARAM_BYTES, "the options wait fits its block");

struct BEHAVIOR_WAIT_PASS_RECEIVER_PARAMS {
  float spot[4];
  BEHAVIOR_PACKED_ROUTE fallback;
  BEHAVIOR_ACTOR_REF receiver;
  float first_covered;  // -1 at the push
  float first_open;     // -1 at the push
};
static_assert(sizeof(BEHAVIOR_WAIT_PASS_RECEIVER_PARAMS) <= BEHAVIOR_PARAM_BYTES, "the receiver wait fits its block");

// The route-choice block is route_step.h's: routes at words 4 + 16 i, its
// count, choice and started words in the second route's spare words.
static_assert((4 + 16 * BEHAVIOR_ROUTE_CHOICE_MAX) * 4 <= BEHAVIOR_PARAM_BYTES, "the route choice fits its block");

extern const BEHAVIOR_DESC BEHAVIOR_RUN_ROUTE;
extern const BEHAVIOR_DESC BEHAVIOR_WAIT_PASS_OPTIONS;
extern const BEHAVIOR_DESC BEHAVIOR_WAIT_PASS_RECEIVER;
extern const BEHAVIOR_DESC BEHAVIOR_RUN_ROUTE_CHOICE;

int32_t CourtEval_StepRunRoute(GAME_ACTOR* actor, void* params);
int32_t CourtEval_StepRunRouteChoice(GAME_ACTOR* actor, void* params);
int32_t CourtEval_StepWaitPassOptions(GAME_ACTOR* actor, void* params);
int32_t CourtEval_StepWaitPassReceiver(GAME_ACTOR* actor, void* params);

// The end point of a route: the last item's signed 12-bit fields (bits
// 8..19 x, 20..31 z) times the scales; (0, 0, 0, 1) for a route without
// items in the window.
void Behavior_GetRouteEndPoint(const BEHAVIOR_PACKED_ROUTE* route, float out[4]);
// The push routines: each copies its arguments into the block and pushes
// the row under a pinned top; null when nothing was pushed.
BEHAVIOR_ENTRY* Behavior_PushRunRoute(GAME_ACTOR* actor, const BEHAVIOR_PACKED_ROUTE* route);
// At most four entries are taken (a count outside 0..4 takes none).
BEHAVIOR_ENTRY* Behavior_PushPassToTargets(GAME_ACTOR* holder, const BEHAVIOR_PASS_RECEIVER_ENTRY* entries,
                                           int32_t count, int32_t give_up_early);
BEHAVIOR_ENTRY* Behavior_PushPassOrDribble(GAME_ACTOR* holder, GAME_ACTOR* receiver, const float spot[4],
                                           const BEHAVIOR_PACKED_ROUTE* fallback);
// 1..4 routes (other counts push nothing); none chosen yet.
BEHAVIOR_ENTRY* Behavior_PushRunRouteChoice(GAME_ACTOR* actor, const BEHAVIOR_PACKED_ROUTE* routes, int32_t count);
// 1 when the actor's top behaviour is one of the two pass waits (the pass
// to listed receivers or to one receiver that a play step pushes); 0 for
// none or an empty stack.
int32_t Behavior_IsPassOnTop(GAME_ACTOR* actor);
