/*
 * Runs the stack entries that send a player along a route or keep the ball holder waiting for a
 * pass. The push functions copy routes, receivers and start marks into an entry's parameter block;
 * the matching CourtEval_Step function then works from that block on each call and answers whether
 * the entry stays, pops or runs again. Both waits rate passes with Actor_EvaluatePassTo and keep
 * the times at which a receiver was first open and first covered. When the single-receiver wait
 * gives up, it replaces itself with a run along its fallback route. Hooks set through
 * Behavior_SetRouteWaitServices supply further tests.
 */
#include "gameplay/behavior/decisions/route_wait_rows.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/memory/window.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/offence/ball_handler.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/offence/pass_evaluation.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/courteval/possession/possession_record.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/play_end.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "league/game_mode/settings/game_settings.h"

namespace route_wait_rows_local {

constexpr int32_t kQuickMode = 256;
constexpr int32_t kFaceState = 0x4c;
constexpr uint32_t kFaceStateId = 0x4c000000u;
constexpr int32_t kWaitCategory = 0x24;
constexpr int32_t kPostCategory = 0x4b;
constexpr int32_t kBusyCategory = 0x1d;
constexpr int32_t kWaitMove = 54;
constexpr uint32_t kClearedButton = 0x2u;
constexpr uint32_t kKindFlag = 0x40u;  // the receiver's stack flag of a kind-2 entry
constexpr uint32_t kPlayerLeadFlag = 0x10u;
constexpr float kNearSpot = 175.0f;
constexpr float kStillFor = 0.33f;
constexpr float kStillGiveUp = 2.0f;
constexpr float kMovingGiveUp = 7.0f;
constexpr float kThreshold = 0.75f;
constexpr float kPostThreshold = 0.2f;
constexpr float kComputerGiveUp = 0.5f;
constexpr float kUserGiveUp = 2.0f;
constexpr float kPlayEnd = 3.0f;
constexpr float kPostPlayEnd = 4.0f;
constexpr float kLeadAfter = 2.0f;
constexpr float kLeadDistance = 1219.2f;
constexpr float kFallbackAfter = 1.0f;
constexpr int32_t kInboundPlayKind = 4;

BEHAVIOR_ROUTE_WAIT_SERVICES services = {};

float Now() { return GameTimer_GetRootSeconds(); }
int32_t State() { return GameType_GetCurrentStateId(); }
int32_t Cat(const GAME_ACTOR* a) { return Anim_GetStateCategory(a); }
bool Has(int32_t (*test)(GAME_ACTOR*), GAME_ACTOR* a) { return test && a && test(a); }

// Null also stands for the local variant 2, where both waits then return BEHAVIOR_STAY before they
// rate a pass.
GAME_ACTOR* Holder() { return GameMode_IsLocalVariant2() ? nullptr : Rules_GetBallHolder(); }
bool Busy(GAME_ACTOR* a) { return Behavior_HasFlag10Entry(a) != 0; }

float Planar(const float a[4], const float b[4]) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }
const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }

// Requested move 0 (54 for a holder waiting in category 0x24) and button 2
// cleared.
void CleanController(GAME_ACTOR* a) {
  ACTOR_CONTROLLER* c = a->controller;
  if (!c) return;
  c->requested_move = 0;
  if (Cat(a) == kWaitCategory) Behavior_WriteRequestedMove(c, kWaitMove);
  c->buttons &= ~kClearedButton;
}

// How long a receiver may stay covered: 2 s when he stands still near his
// spot, else 7 s.
float CoveredGiveUp(GAME_ACTOR* r, const float spot[4]) {
  // Both conditions are needed for the short limit. A receiver 100 from the spot who has stood for
  // 0.5 s gets 2 s; at 200 away he gets 7 s, as does one without physics or an animation state.
  const bool near = r->physics && Planar(Pos(r), spot) <= kNearSpot;
  const bool still = r->anim_state && r->anim_state->stand_still_time > kStillFor;
  return near && still ? kStillGiveUp : kMovingGiveUp;
}

// The post answer comes from the first receiver of the list, the category and the second test from
// the receiver being rated; the single-receiver wait passes the same actor for both.
bool PostCase(GAME_ACTOR* first, GAME_ACTOR* r) {
  return Has(services.is_post_player, first) && Cat(r) == kPostCategory && Has(services.post_test, r);
}

int32_t LookMode(GAME_ACTOR* a) {
  const int32_t w = services.route_speed_word ? services.route_speed_word(a) : 0;
  return w == 1 ? 2 : (w == 4 ? 1 : 0);
}

int32_t RunningPlayKind(const GAME_ACTOR* a) { return Actor_GetTeamPlayRecordWord(a->team); }

bool InboundStarted() { return Rules_GetState()->inbound_phase != 0; }

}  // namespace route_wait_rows_local

namespace RWL = route_wait_rows_local;

const BEHAVIOR_DESC BEHAVIOR_RUN_ROUTE = {CourtEval_StepRunRoute, nullptr, 0, &BEHAVIOR_RUN_ROUTE};
const BEHAVIOR_DESC BEHAVIOR_WAIT_PASS_OPTIONS = {CourtEval_StepWaitPassOptions, nullptr, 0,
                                                  &BEHAVIOR_WAIT_PASS_OPTIONS};
const BEHAVIOR_DESC BEHAVIOR_WAIT_PASS_RECEIVER = {CourtEval_StepWaitPassReceiver, nullptr, 0,
                                                   &BEHAVIOR_WAIT_PASS_RECEIVER};
const BEHAVIOR_DESC BEHAVIOR_RUN_ROUTE_CHOICE = {CourtEval_StepRunRouteChoice, nullptr, 0, &BEHAVIOR_RUN_ROUTE_CHOICE};

void Behavior_SetRouteWaitServices(const BEHAVIOR_ROUTE_WAIT_SERVICES* services) {
  RWL::services = services ? *services : BEHAVIOR_ROUTE_WAIT_SERVICES{};
}
const BEHAVIOR_ROUTE_WAIT_SERVICES& Behavior_GetRouteWaitServices() { return RWL::services; }

void Behavior_GetRouteEndPoint(const BEHAVIOR_PACKED_ROUTE* route, float out[4]) {
  out[0] = out[1] = out[2] = 0.0f;
  out[3] = 1.0f;
  if (!route || route->count < 1 || route->count > BEHAVIOR_ROUTE_MAX_ITEMS) return;
  const uint32_t* items = route->items.get();
  const uint64_t bytes = static_cast<uint64_t>(route->count) * 4u;
  if (!items || !Window_Contains(items, bytes)) return;
  const uint32_t last = items[route->count - 1];
  // Sign-extends a 12-bit field: 0xffe becomes -2, which a scale of 10 turns into -20. Bits 8-19
  // hold x and bits 20-31 hold z.
  const auto field = [](uint32_t v) { return static_cast<int32_t>(v & 0x800u ? v | 0xfffff000u : v); };
  out[0] = static_cast<float>(field((last >> 8) & 0xfffu)) * route->scale[0];
  out[2] = static_cast<float>(field((last >> 20) & 0xfffu)) * route->scale[1];
}

int32_t CourtEval_StepRunRoute(GAME_ACTOR* a, void* params) {
  if (TeamAI_TryQuickDecision(a, RWL::kQuickMode, 0)) return BEHAVIOR_RUN_AGAIN;
  auto* p = static_cast<BEHAVIOR_RUN_ROUTE_PARAMS*>(params);
  const int32_t cat = RWL::Cat(a);
  if (p->first_frame) {
    const bool locked = a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
    const bool free = !locked || cat == 1 || (cat == RWL::kFaceState && RWL::Has(RWL::services.passed_event14, a));
    // A locked actor who is neither holding the ball nor in category 0x24 or 0x4b waits here with
    // first_frame still set, so the test is repeated on the next call. The other locked cases go
    // on with face_mode as it stands.
    if (free)
      p->face_mode = 0;
    else if (cat != RWL::kWaitCategory && cat != RWL::kPostCategory && !Anim_ActorHoldsBall(a))
      return BEHAVIOR_STAY;
    p->first_frame = 0;
  }
  if (p->face_mode) {
    if (!a->anim_state || !a->anim_state->desc || a->anim_state->desc->id != RWL::kFaceStateId) return BEHAVIOR_POP;
    if (a->controller) {
      float magnitude = 0.0f;
      int32_t angle = a->controller->stick_angle;
      if (RWL::services.face_steering) RWL::services.face_steering(a, &magnitude, &angle);
      a->controller->stick_magnitude = magnitude;
      a->controller->stick_angle = angle;
    }
    return BEHAVIOR_STAY;
  }
  // The route step's 0 or 1 is returned unchanged as the behaviour's result. The look goes to the
  // end of the route, not to the moving target.
  const int32_t arrived = Behavior_StepRoute(a, &p->route);
  if (cat != RWL::kFaceState && RWL::services.Behavior_LookAt)
    RWL::services.Behavior_LookAt(a, p->end_point, RWL::LookMode(a));
  return arrived;
}

int32_t CourtEval_StepRunRouteChoice(GAME_ACTOR* a, void* params) {
  if (TeamAI_TryQuickDecision(a, RWL::kQuickMode, 0)) return BEHAVIOR_RUN_AGAIN;
  return Behavior_StepRouteChoice(params, a);
}

// Receivers are tried in list order, and a later one is rated only while each earlier one is open
// below the threshold. A pass-now answer requests the pass; any other answer stops the search for
// this call. The timers then decide between ending the entry, steering to the lead point and
// dribbling.
int32_t CourtEval_StepWaitPassOptions(GAME_ACTOR* a, void* params) {
  auto* p = static_cast<BEHAVIOR_WAIT_PASS_OPTIONS_PARAMS*>(params);
  CourtEval_GetPossessionRecord()->pass_wait = 1;
  const int32_t state = RWL::State();
  // In a dead ball an inbounder who is not ready holds the entry. This is tested before the pop,
  // so that his wait survives even while there is neither an inbound count nor an inbound phase.
  if (state == GAME_STATE_DEAD_BALL) {
    if (a == Rules_GetState()->inbounder && RWL::services.is_inbound_ready && !RWL::services.is_inbound_ready(a))
      return BEHAVIOR_STAY;
    if (Rules_GetState()->inbound_count < 1 && !RWL::InboundStarted()) return BEHAVIOR_POP;
  }
  if (TeamAI_TryQuickDecision(a, RWL::kQuickMode, 0)) return BEHAVIOR_RUN_AGAIN;
  GAME_ACTOR* h = RWL::Holder();
  RWL::CleanController(a);
  // No holder keeps the entry, but another holder ends it, so the null test has to come before the
  // comparison.
  if (RWL::Cat(a) == RWL::kBusyCategory || !h) return BEHAVIOR_STAY;
  if (a != h || RWL::Busy(a) || !a->physics) return BEHAVIOR_POP;
  const float now = RWL::Now();
  const int32_t n = p->count >= 0 && p->count <= BEHAVIOR_PASS_WAIT_RECEIVERS ? p->count : 0;
  GAME_ACTOR* first = n > 0 ? static_cast<GAME_ACTOR*>(p->entries[0].receiver) : nullptr;
  const float threshold = state == GAME_STATE_DEAD_BALL && RWL::RunningPlayKind(a) == RWL::kInboundPlayKind
                              ? 0.0f
                              : RWL::kThreshold;
  bool through = n > 0;
  for (int32_t i = 0; i < n; ++i) {
    BEHAVIOR_PASS_RECEIVER_ENTRY& e = p->entries[i];
    GAME_ACTOR* r = e.receiver;
    int32_t lane = 1;
    // first_covered starts at FLT_MAX, so the first test fails until some receiver was covered;
    // one clock serves the whole list and is not restarted. Covered first at 10.0, a receiver
    // standing near his spot is rated with lane 0 once 12.0 is past, a moving one after 17.0, and
    // a scripted or post receiver at the next later time.
    if (r && now > p->first_covered &&
        (now - p->first_covered > RWL::CoveredGiveUp(r, e.spot) || RWL::Has(RWL::services.has_scripted_entry, r) ||
         RWL::PostCase(first, r)))
      lane = 0;
    float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const int32_t answer = Actor_EvaluatePassTo(a, r, e.spot, point, threshold, lane);
    if (answer == ACTOR_PASS_NOW) {
      Behavior_RequestPass(a, r, 0);
      return BEHAVIOR_STAY;
    }
    if (answer != ACTOR_PASS_OPEN_BELOW) {
      // A pass to him was just refused: the play it waited for is over.
      if (answer == ACTOR_PASS_NONE && Actor_IsPassRefused(r)) {
        Rules_EndTeamPlayState(a);
        return BEHAVIOR_POP;
      }
      if (answer == ACTOR_PASS_COVERED && p->first_covered > now) p->first_covered = now;
      through = false;
      break;
    }
    if (i != 0) continue;
    if (p->first_open > now) p->first_open = now;
    const bool leads = RWL::Has(RWL::services.has_scripted_entry, r) || RWL::Cat(r) == RWL::kPostCategory ||
                       (r->flags & RWL::kPlayerLeadFlag);
    // lead[3] marks a computed lead point: 0 asks for it, and after one success it is not computed
    // again.
    if (p->lead[3] == 0.0f && leads && RWL::services.compute_lead_point &&
        RWL::services.compute_lead_point(a, e.spot, e.target, p->lead))
      p->lead[3] = 1.0f;
  }
  // Here every receiver was open below the threshold, yet the clock is that of the first one's
  // first opening. If he opened at 20.0, a computer holder gives up after 20.5 and a user after
  // 22.0.
  if (through && p->give_up_early) {
    const ACTOR_CONTROLLER* c = a->controller;
    const bool computer = !c || c->user_slot < 0 || c->assist_flags != 0;
    if (now - p->first_open > (computer ? RWL::kComputerGiveUp : RWL::kUserGiveUp)) {
      if (RWL::services.MultiAnim_EndPlayCall) RWL::services.MultiAnim_EndPlayCall(a);
      return BEHAVIOR_POP;
    }
  }
  if (state != GAME_STATE_DEAD_BALL) {
    const bool post = RWL::Has(RWL::services.is_post_player, first);
    // While first_open is FLT_MAX the difference is hugely negative, so the play cannot time out
    // before the first receiver has been open. A dead ball skips this limit.
    if (now - p->first_open > (post ? RWL::kPostPlayEnd : RWL::kPlayEnd)) {
      Rules_EndTeamPlayState(a);
      return BEHAVIOR_POP;
    }
    if ((now - p->start_time >= RWL::kLeadAfter || Rules_GetDistanceToBasket(a) >= RWL::kLeadDistance) &&
        p->lead[3] != 0.0f) {
      const float lead[4] = {p->lead[0], p->lead[1], p->lead[2], 1.0f};
      Rules_SteerActorTo(a, lead, post ? 0.5f : 1.0f, 0.0f);
      return BEHAVIOR_STAY;
    }
  }
  Behavior_StepDribbleAttack(a, &p->dribble);
  return BEHAVIOR_STAY;
}

// Like the list wait but for one receiver, with -1 as the mark for a time not yet taken, and with
// a route to fall back on instead of ending the team's play.
int32_t CourtEval_StepWaitPassReceiver(GAME_ACTOR* a, void* params) {
  auto* p = static_cast<BEHAVIOR_WAIT_PASS_RECEIVER_PARAMS*>(params);
  if (RWL::State() == GAME_STATE_DEAD_BALL) return BEHAVIOR_POP;
  if (TeamAI_TryQuickDecision(a, RWL::kQuickMode, 0)) return BEHAVIOR_RUN_AGAIN;
  GAME_ACTOR* h = RWL::Holder();
  RWL::CleanController(a);
  if (!h || RWL::Cat(a) == RWL::kBusyCategory) return BEHAVIOR_STAY;
  if (a != h || RWL::Busy(a)) return BEHAVIOR_POP;
  GAME_ACTOR* r = p->receiver;
  if (!r) return BEHAVIOR_STAY;
  const float now = RWL::Now();
  const bool post = RWL::PostCase(r, r);
  int32_t lane = 1;
  if (p->first_covered > 0.0f && (now - p->first_covered > RWL::CoveredGiveUp(r, p->spot) ||
                                  RWL::Has(RWL::services.has_scripted_entry, r) || post))
    lane = 0;
  float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  switch (Actor_EvaluatePassTo(a, r, p->spot, point, post ? RWL::kPostThreshold : RWL::kThreshold, lane)) {
    case ACTOR_PASS_COVERED:
      if (p->first_covered == -1.0f) p->first_covered = now;
      break;
    case ACTOR_PASS_OPEN_BELOW:
      if (p->first_open == -1.0f) p->first_open = now;
      // The second runs from the first opening, and a covered answer does not restart it: open at
      // 5.0, covered at 5.5 and open again at 6.2 falls back at once.
      if (now - p->first_open > RWL::kFallbackAfter) {
        // The entry goes; its route outlives it.
        const BEHAVIOR_PACKED_ROUTE fallback = p->fallback;
        Behavior_PopOne(a);
        Behavior_PushRunRoute(a, &fallback);
      }
      break;
    case ACTOR_PASS_NOW:
      Behavior_RequestPass(a, r, 0);
      break;
    default:
      // A pass to him was just refused: the wait gives way to the route.
      if (Actor_IsPassRefused(r)) {
        const BEHAVIOR_PACKED_ROUTE fallback = p->fallback;
        Behavior_PopOne(a);
        Behavior_PushRunRoute(a, &fallback);
      }
      break;
  }
  return BEHAVIOR_STAY;
}

BEHAVIOR_ENTRY* Behavior_PushRunRoute(GAME_ACTOR* actor, const BEHAVIOR_PACKED_ROUTE* route) {
  if (!route) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &BEHAVIOR_RUN_ROUTE);
  // The scratch entry counts as a failed push: nothing is written to it and the caller gets null.
  if (!e || e == Behavior_GetScratchEntry()) return nullptr;
  auto* p = Behavior_GetParams<BEHAVIOR_RUN_ROUTE_PARAMS>(e);
  // The record is copied but not the items it points to, so the item list must stay in the window
  // while the entry runs.
  p->route = *route;
  Behavior_GetRouteEndPoint(route, p->end_point);
  p->face_mode = 0;
  p->first_frame = 1;
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushPassToTargets(GAME_ACTOR* holder, const BEHAVIOR_PASS_RECEIVER_ENTRY* entries,
                                           int32_t count, int32_t give_up_early) {
  if (!holder || !holder->physics) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(holder, &BEHAVIOR_WAIT_PASS_OPTIONS);
  if (!e || e == Behavior_GetScratchEntry()) return nullptr;
  auto* p = Behavior_GetParams<BEHAVIOR_WAIT_PASS_OPTIONS_PARAMS>(e);
  const int32_t n = entries && count >= 0 && count <= BEHAVIOR_PASS_WAIT_RECEIVERS ? count : 0;
  for (int32_t i = 0; i < n; ++i) {
    p->entries[i] = entries[i];
    GAME_ACTOR* r = entries[i].receiver;
    if (entries[i].kind == 2 && r && r->behavior_stack) r->behavior_stack->flags |= RWL::kKindFlag;
  }
  for (int32_t k = 0; k < 4; ++k) p->dribble.point[k] = holder->physics->position[k];
  p->count = n;
  // FLT_MAX lets the step keep the earlier of the stored time and now, and keeps each elapsed time
  // negative until an event is stored.
  p->first_covered = FLT_MAX;
  p->first_open = FLT_MAX;
  p->start_time = RWL::Now();
  p->give_up_early = give_up_early;
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushPassOrDribble(GAME_ACTOR* holder, GAME_ACTOR* receiver, const float spot[4],
                                           const BEHAVIOR_PACKED_ROUTE* fallback) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(holder, &BEHAVIOR_WAIT_PASS_RECEIVER);
  if (!e || e == Behavior_GetScratchEntry()) return nullptr;
  auto* p = Behavior_GetParams<BEHAVIOR_WAIT_PASS_RECEIVER_PARAMS>(e);
  if (spot) std::memcpy(p->spot, spot, sizeof(p->spot));
  if (fallback) p->fallback = *fallback;
  p->receiver = receiver;
  // The single-receiver step tests for exactly -1, so FLT_MAX as used by the list wait would never
  // be replaced.
  p->first_covered = -1.0f;
  p->first_open = -1.0f;
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushRunRouteChoice(GAME_ACTOR* actor, const BEHAVIOR_PACKED_ROUTE* routes, int32_t count) {
  if (!routes || count < 1 || count > BEHAVIOR_ROUTE_CHOICE_MAX) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &BEHAVIOR_RUN_ROUTE_CHOICE);
  if (!e || e == Behavior_GetScratchEntry()) return nullptr;
  // The routes go in before the three words: route 1 covers block words 20 to 35, and copying it
  // later would overwrite the count, choice and started mark at 32 to 34.
  for (int32_t i = 0; i < count; ++i) *Behavior_GetChoiceRoute(e->params, i) = routes[i];
  Behavior_SetWord(e->params, BEHAVIOR_ROUTE_CHOICE_COUNT_WORD, count);
  Behavior_SetWord(e->params, BEHAVIOR_ROUTE_CHOICE_CHOSEN_WORD, -1);
  Behavior_SetWord(e->params, BEHAVIOR_ROUTE_CHOICE_STARTED_WORD, 0);
  return e;
}

int32_t Behavior_IsPassOnTop(GAME_ACTOR* actor) {
  const BEHAVIOR_ENTRY* top = actor ? Behavior_GetTop(actor) : nullptr;
  return top && (top->row == &BEHAVIOR_WAIT_PASS_OPTIONS || top->row == &BEHAVIOR_WAIT_PASS_RECEIVER) ? 1 : 0;
}
