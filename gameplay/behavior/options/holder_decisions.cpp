#include "gameplay/behavior/options/holder_decisions.h"

#include <algorithm>
#include <cstdlib>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/multianim/services/option_checks.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/ball_handler.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/behavior/offence/set_play_spot_rows.h"
#include "gameplay/behavior/offence/transition_rows.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_court.h"

namespace holder_decisions_local {

int32_t Stay(GAME_ACTOR*, void*) { return 0; }

BEHAVIOR_HOLDER_DECISIONS decisions = {};

constexpr float kAdvanceRim2 = 1138062.375f;  // 1066.8 squared
constexpr int32_t kAdvanceRating = 85;
constexpr int32_t kConeHalf = 5461;  // 30 degrees
constexpr float kLeadSpeed = 121.92f;
constexpr int32_t kLeadFacing = 12744;
constexpr int32_t kEntryCategory = 75;
constexpr int32_t kEntryPassMove = 14;
constexpr float kEntryEdge = 20.0f;
constexpr float kEntryGuardReach = 304.8f;
constexpr float kEntryChance[] = {50.0f, 0.0f, 99.0f, 0.5f};

int32_t AngleGap(int32_t a, int32_t b) { return std::abs(static_cast<int16_t>(static_cast<uint16_t>(a - b))); }

int32_t HeadingTo(const GAME_ACTOR* from, float x, float z) {
  return static_cast<int32_t>(Util_Atan2Angle16(x - from->physics->position[0], z - from->physics->position[2]));
}

float Now() { return GameTimer_GetRootSeconds(); }

// The trailer waits behind the ball by the trail distance, over the half
// line once the ball is in the front court (a pass back over it would be a
// backcourt violation) and no deeper than the top of the key; across, at
// his kind's spot of the lane table.
constexpr float kTrailBehind = 350.0f;
constexpr float kTrailFirst = -200.0f;
constexpr float kTrailFrontcourtMargin = 100.0f;
constexpr float kTrailLast = 550.0f;
constexpr float kTrailerRequery = 0.5f;

void TrailerWaitSpot(const GAME_ACTOR* actor, BEHAVIOR_TRAILER_PARAMS* t) {
  const float dir = Actor_GetAttackDirection(actor->team) < 0 ? -1.0f : 1.0f;
  const float ball_ahead = Ball_GetCurrentBall()->position[2] * dir;
  const float first = ball_ahead > 0.0f ? kTrailFrontcourtMargin : kTrailFirst;
  const float z = std::clamp(ball_ahead - kTrailBehind, first, kTrailLast);
  t->spot[0] = t->target[0];
  t->spot[1] = 0.0f;
  t->spot[2] = z * dir;
  t->spot[3] = 1.0f;
}

}  // namespace holder_decisions_local

namespace HDL = holder_decisions_local;

const BEHAVIOR_DESC Behavior_HoldingBall = {Behavior_UpdateHold, nullptr, 0, &Behavior_HoldingBall};

int32_t Behavior_UpdateHold(GAME_ACTOR*, void* params) {
  const auto* h = static_cast<const BEHAVIOR_HOLD_PARAMS*>(params);
  return h && h->timed && GameTimer_GetRootSeconds() > h->until ? BEHAVIOR_POP : BEHAVIOR_STAY;
}
const BEHAVIOR_DESC Behavior_Cut = {HDL::Stay, nullptr, 0, &Behavior_Cut};

// The entry pass (move 14) to a receiver waiting in the post: only against
// a deny of class 1 or 2 and with the passer's own defender away from the
// receiver; sure when the deny class 1 meets the post side, else by the
// passer's rating 11. A receiver who beats his post defender by 20 or more
// gets the plain pass. One draw only where the chance is taken.
int32_t Behavior_IsEntryPass(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  if (!receiver || Anim_GetStateCategory(receiver) != HDL::kEntryCategory) return 0;
  const GAME_ACTOR* post_defender = Player_FindMatchedOpponent(receiver);
  if (post_defender && MultiAnim_GetPostMatchupEdge(receiver, post_defender, 0) >= HDL::kEntryEdge) return 0;
  const int32_t deny = ANIM_DENY_CLASS_TABLE[Anim_GetDenyKind(receiver)];
  if (deny != 1 && deny != 2) return 0;
  const GAME_ACTOR* own = Player_FindMatchedOpponent(passer);
  if (own && own->physics && receiver->physics) {
    const float dx = own->physics->position[0] - receiver->physics->position[0];
    const float dz = own->physics->position[2] - receiver->physics->position[2];
    if (dx * dx + dz * dz <= HDL::kEntryGuardReach * HDL::kEntryGuardReach) return 0;
  }
  if (deny == 1 && MultiAnim_GetPostSide(receiver) == 1) return 1;
  const float chance =
      Util_EvalPointTable(HDL::kEntryChance, 2, static_cast<float>(Player_GetRating(Player_GetActorGameState(passer), 11)));
  return Util_RandomChance(chance);
}

void Behavior_RequestPass(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flag) {
  if (!passer || !passer->controller) return;
  int32_t move = (flag & 1) ? 5 : (flag & 2) ? 7 : (flag & 4) ? 2 : 1;
  if (move == 1 && Behavior_IsEntryPass(passer, receiver)) move = HDL::kEntryPassMove;
  Behavior_WriteRequestedMove(passer->controller, move);
  passer->controller->move_arg = Actor_GetCourtSlot(receiver);
}

void Behavior_StartShot(GAME_ACTOR* actor, int32_t, int32_t) { Behavior_PushShotAttempt(actor); }

void Behavior_StartDrive(GAME_ACTOR* actor, int32_t argument) {
  Behavior_PushDrive(actor, static_cast<uint32_t>(argument));
}

void Behavior_HoldBall(GAME_ACTOR* actor) { Behavior_Push(actor, &Behavior_HoldingBall); }

// ------------------------------------------------- decisions

void Behavior_SetHolderDecisions(const BEHAVIOR_HOLDER_DECISIONS* decisions) {
  HDL::decisions = decisions ? *decisions : BEHAVIOR_HOLDER_DECISIONS{};
}
const BEHAVIOR_HOLDER_DECISIONS& Behavior_GetHolderDecisions() { return HDL::decisions; }

int32_t Behavior_TestDriveLane(GAME_ACTOR* actor, int32_t flag) {
  return HDL::decisions.test_drive_lane ? HDL::decisions.test_drive_lane(actor, flag) : 0;
}
int32_t Behavior_DecideHalfCourt(GAME_ACTOR* actor) {
  return HDL::decisions.decide_half_court ? HDL::decisions.decide_half_court(actor) : 0;
}
int32_t Behavior_CanPassNow(GAME_ACTOR* actor) {
  if (HDL::decisions.can_pass_now) return HDL::decisions.can_pass_now(actor);
  return Actor_IsHoldingBall(actor);
}
int32_t Behavior_IsExcludedReceiver(int32_t, GAME_ACTOR* actor) {
  return HDL::decisions.is_excluded_receiver ? HDL::decisions.is_excluded_receiver(actor) : 0;
}
int32_t Behavior_PassesPostTest(GAME_ACTOR* actor) {
  return HDL::decisions.passes_post_test ? HDL::decisions.passes_post_test(actor) : 0;
}
int32_t Behavior_FailsHolderTest(GAME_ACTOR* holder) {
  return HDL::decisions.fails_holder_test ? HDL::decisions.fails_holder_test(holder) : 0;
}
int32_t Behavior_IsLateShotSituation(GAME_ACTOR* holder) {
  return HDL::decisions.is_late_shot ? HDL::decisions.is_late_shot(holder) : 0;
}
int32_t Behavior_IsCutPhase(int32_t phase) {
  return HDL::decisions.is_cut_phase ? HDL::decisions.is_cut_phase(phase) : 0;
}
int32_t Behavior_HoldsPostureTest(GAME_ACTOR* holder) {
  return HDL::decisions.holds_posture ? HDL::decisions.holds_posture(holder) : 0;
}
int32_t Behavior_IsTeammateCutting(GAME_ACTOR* holder) {
  return HDL::decisions.is_teammate_cutting ? HDL::decisions.is_teammate_cutting(holder) : 0;
}
float Behavior_GetLaneSpaceValue(const float point[4], float radius) {
  return HDL::decisions.lane_space ? HDL::decisions.lane_space(point, radius) : 0.0f;
}

int32_t Behavior_CanReceiveAdvance(GAME_ACTOR* actor) {
  const int32_t slot = Actor_GetCourtSlot(actor);
  if (slot >= 1 && slot <= 3) return 1;
  if (Player_GetRating(Player_GetActorGameState(actor), 8) >= HDL::kAdvanceRating) return 1;
  return MultiAnim_GetRimDistanceSq(actor) < HDL::kAdvanceRim2 ? 1 : 0;
}

GAME_ACTOR* Behavior_FindAheadInCone(GAME_ACTOR* actor, float radius_squared) {
  if (!actor || !actor->physics || !actor->team) return nullptr;
  const float basket_z = static_cast<float>(Actor_GetAttackDirection(actor->team)) * ACTOR_BASKET_Z;
  const int32_t to_basket = HDL::HeadingTo(actor, 0.0f, basket_z);
  GAME_ACTOR* best = nullptr;
  float best_d2 = radius_squared;
  for (GAME_ACTOR* p = actor->team->first_player; p; p = Actor_GetNextTeammate(p)) {
    if (p == actor || (p->flags & 3u) || !p->physics) continue;
    const float dx = p->physics->position[0] - actor->physics->position[0];
    const float dz = p->physics->position[2] - actor->physics->position[2];
    const float d2 = dx * dx + dz * dz;
    if (d2 >= best_d2) continue;
    if (HDL::AngleGap(HDL::HeadingTo(actor, p->physics->position[0], p->physics->position[2]), to_basket) >
        HDL::kConeHalf)
      continue;
    best = p;
    best_d2 = d2;
  }
  return best;
}

// The team-mate's speed is his planar velocity in cm/s (the animation
// state's speed is a 0..1 fraction of his run, below any speed in cm/s).
int32_t Behavior_CanTakeLeadPass(GAME_ACTOR* mate, GAME_ACTOR* passer) {
  if (!mate || !passer || !mate->physics || !passer->physics) return 0;
  const float vx = mate->physics->velocity[0], vz = mate->physics->velocity[2];
  if (vx * vx + vz * vz < HDL::kLeadSpeed * HDL::kLeadSpeed) return 1;
  const int32_t to_passer = HDL::HeadingTo(mate, passer->physics->position[0], passer->physics->position[2]);
  return HDL::AngleGap(Anim_GetActorFacing(mate), to_passer) <= HDL::kLeadFacing ? 1 : 0;
}

int32_t Behavior_IsLaneRunReady(GAME_ACTOR* actor) {
  const BEHAVIOR_LANE_PARAMS* l = Behavior_GetParams<BEHAVIOR_LANE_PARAMS>(Behavior_FindEntry(actor, &Behavior_RunLane));
  // The run counts 3 once its last waypoint is behind it: that runner has
  // reached step 2 too, and waits at his lane's end for the ball.
  return l && l->progress >= 2 ? 1 : 0;
}

void Behavior_QueryTrailerTarget(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_TRAILER_PARAMS* t = static_cast<BEHAVIOR_TRAILER_PARAMS*>(params);
  if (!actor || !t || !actor->physics || !actor->team) return;
  const GAME_ACTOR* holder = Ball_GetCurrentBall()->holder;
  if (!holder || holder->team != actor->team || holder == actor) {
    // No team-mate holds the ball (a pass or a loose ball), or he holds it
    // himself: a spot behind the ball would walk him back to the half line
    // with it, so a holder runs (the run mode brings the ball up). He asks
    // again shortly.
    if (holder == actor) t->mode = BEHAVIOR_TRAILER_RUN;
    t->move_on_time = HDL::Now() + HDL::kTrailerRequery;
    return;
  }
  HDL::TrailerWaitSpot(actor, t);
  t->mode = BEHAVIOR_TRAILER_WAIT;
}

void Behavior_TrailerWaitStep(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_TRAILER_PARAMS* t = static_cast<BEHAVIOR_TRAILER_PARAMS*>(params);
  if (!actor || !t || !actor->physics || !actor->team) return;
  if (Ball_GetCurrentBall()->holder == actor) {
    Behavior_QueryTrailerTarget(actor, t);
    return;
  }
  HDL::TrailerWaitSpot(actor, t);
  Rules_SteerActorTo(actor, t->spot, 1.0f, 0.0f);
}

void Behavior_RecomputeTrailerSpot(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_TRAILER_PARAMS* t = static_cast<BEHAVIOR_TRAILER_PARAMS*>(params);
  if (!actor || !t) return;
  t->target[2] = std::max(t->target[2], t->advanced_z);
}
