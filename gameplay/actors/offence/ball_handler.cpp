#include "gameplay/actors/offence/ball_handler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/ball/shot_choice.h"
#include "gameplay/anim/choice/finish_range.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/options/option_context.h"
#include "gameplay/behavior/options/option_scorers.h"
#include "gameplay/behavior/options/shot_evaluation.h"
#include "gameplay/behavior/offence/transition_rows.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/events/transition_pass.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/attack_phase.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/teamai/passes/catch_checks.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"

namespace ball_handler_local {

constexpr float kNever = 3.4028235e38f;
constexpr float kDriftLimit = 152.4f;
constexpr int32_t kCategoryFree = 0x0f;
constexpr int32_t kCategoryCatch = 0x11;
constexpr int32_t kCategoryPostMove = 0x24;
constexpr uint32_t kMaskWithArgument = 380;
constexpr uint32_t kMaskWithoutArgument = 2428;
constexpr float kShootNow = 10.0f;
constexpr float kOpenMinimum = 0.85f;
constexpr float kAheadRadius2 = 92903.03f;  // 304.8 squared
constexpr float kDriveDistance = 457.2f;
constexpr float kMiddleNear = 609.6f;
constexpr float kMiddleFar = 1676.4f;
constexpr float kOrderMinimum = 0.8f;
constexpr float kReachAdd = 365.76f;
constexpr uint32_t kMaskCut = 0x20104;
constexpr uint32_t kMaskPass = 0x20100;
constexpr uint32_t kMaskCutter = 0x20180;
constexpr float kTargetNear = 701.04f;
constexpr float kTargetFalloff = 0.0027340327f;  // 1 / 365.76
constexpr float kBestOpenness = 0.6f;
constexpr float kRefusalMemory = 10.0f;
constexpr float kRimPassRange = 1066.8f;
constexpr float kRimCrowd = 182.88f;
constexpr float kCloseDefender = 60.96f;
constexpr float kLeadTime = 0.2f;
constexpr float kDegreesPerUnit = 0.0054931640625f;
constexpr float kCutNear2 = 92903.03f;
constexpr float kCutLate2 = 301005.88f;
constexpr float kCutStep = 91.44f;
constexpr float kLaneSpaceRadius = 213.36f;
constexpr int32_t kCutAngle = 27307;
constexpr float kCutClock = 10.0f;
constexpr float kTrailerNear = 914.4f;
constexpr float kBallAhead = 152.4f;
constexpr float kTrailerBack = -1219.2f;
constexpr float kShiftedLead = 243.84f;
constexpr float kTrailerStep = 182.88f;
constexpr float kTrailerSteer = 0.675f;
constexpr float kTrailerStick = 0.625f;
constexpr float kOutletLine = 213.36f;
constexpr float kSidelineX = 762.0f - 30.48f;
constexpr float kOpenHolder = 304.8f;
constexpr float kBringUpZ = 150.0f;
constexpr float kWaitAhead = 457.2f;
constexpr float kWaitDepth = 853.44f;
constexpr float kWaitStick = 0.635f;

// Minimum rim-pass score by rating 10 (the post test's table holds the same).
const TUNING_CURVE3 kRimMinimum = {62.0f, 63.0f, 80.0f, 1.0f, 0.5f, 0.2f};
const TUNING_CURVE3 kRimAngle = {30.0f, 60.0f, 120.0f, 1.0f, 0.0f, -1.0f};
const TUNING_CURVE3 kRimRating = {50.0f, 75.0f, 90.0f, -1.0f, 0.0f, 1.0f};
constexpr float kRimDistance[] = {0.0f, 0.0f, 14864.486f, 1.0f, 182089.95f, 1.0f, 237831.78f, 0.0f, 449650.72f, -1.0f};
const TUNING_CURVE2 kCutRange = {43.0f, 80.0f, 609.6f, 914.4f};
const TUNING_CURVE3 kLaneSpace = {0.0f, 0.9f, 1.0f, -1.0f, 0.0f, 1.0f};
const TUNING_CURVE3 kCutOpenness = {0.0f, 0.7f, 1.0f, -1.0f, 0.0f, 1.0f};

float Now() { return GameTimer_GetRootSeconds(); }
TransitionCoordinator& C() { return *Actor_GetTransitionCoordinator(); }
float Dir(const GAME_ACTOR* a) { return static_cast<float>(Actor_GetAttackDirection(a ? a->team : nullptr)); }

float RimZ(const GAME_ACTOR* a) { return Dir(a) * ACTOR_BASKET_Z; }
float RimDistance(const GAME_ACTOR* a) {
  if (!a || !a->physics) return kNever;
  const float dx = a->physics->position[0];
  const float dz = a->physics->position[2] - RimZ(a);
  return std::sqrt(dx * dx + dz * dz);
}
float Distance(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  const float dx = a->physics->position[0] - b->physics->position[0];
  const float dz = a->physics->position[2] - b->physics->position[2];
  return std::sqrt(dx * dx + dz * dz);
}

GAME_ACTOR* Holder() {
  GAME_ACTOR* h = Ball_GetCurrentBall()->holder;
  return h && h->kind == ACTOR_KIND_PLAYER ? h : nullptr;
}

TransitionSlot* SlotOf(const GAME_ACTOR* a) {
  const int32_t s = Actor_GetCourtSlot(a);
  return s >= 1 && s <= 5 ? &C().slots[s] : nullptr;
}
int32_t LaneKind(const GAME_ACTOR* a) {
  const TransitionSlot* s = SlotOf(a);
  return s ? s->lane_kind : -1;
}
bool RunningLane(int32_t kind) { return kind >= TRANSITION_LANE_LEFT && kind <= TRANSITION_LANE_RIGHT; }

// The player of the team holding pass order `order`; null when no slot
// holds it or its slot is empty.
GAME_ACTOR* OrderHolder(const TEAM_GAME_RECORD* team, int32_t order) {
  for (int32_t s = 1; s <= 5; ++s)
    if (C().slots[s].pass_order == order) return Player_FindBySlot(team, s);
  return nullptr;
}

int32_t Rating(const GAME_ACTOR* a, int32_t index) { return Player_GetRating(Player_GetActorGameState(a), index); }
bool Flagged(const GAME_ACTOR* a) { return (a->flags & 3u) != 0; }
bool Locked(const GAME_ACTOR* a) { return a->anim_state && (a->anim_state->state_flags & 1u); }
bool HasDrillActor(const GAME_ACTOR* a) { return GameType_GetDrillActor(a->team) != nullptr; }
uint32_t StackFlags(const GAME_ACTOR* a) { return a->behavior_stack ? a->behavior_stack->flags : 0; }
int32_t AngleGap(int32_t a, int32_t b) { return std::abs(static_cast<int16_t>(static_cast<uint16_t>(a - b))); }
int32_t HeadingTo(const GAME_ACTOR* from, float x, float z) {
  return static_cast<int32_t>(Util_Atan2Angle16(x - from->physics->position[0], z - from->physics->position[2]));
}

// The passer's refusal check applies to computer passers and to assisted users.
bool RefusalBlocks(const GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  const ACTOR_CONTROLLER* c = passer->controller;
  const bool applies = !c || c->user_slot < 0 || c->assist_flags != 0;
  return applies && Actor_IsPassRefused(receiver);
}
// A locked receiver takes a pass only in a category that allows it or
// with bits 1..2 of its second flag word.
bool LockBlocks(GAME_ACTOR* receiver) {
  if (!Locked(receiver)) return false;
  return !MultiAnim_IsLockOverridable(receiver->anim_state) && !(receiver->anim_state->flag_word2 & 6u);
}

int32_t Finish(GAME_ACTOR* h) {
  if (!HasDrillActor(h)) {
    Behavior_StartShot(h, 0, 0);
  } else {
    Rules_EnterAttackPhase(h);
    Behavior_ClearStack(h);
    Behavior_StartDrive(h, 0);
  }
  return 1;
}

void Steer(GAME_ACTOR* a, float x, float z, float speed) {
  const float p[4] = {x, 0.0f, z, 1.0f};
  Rules_SteerActorTo(a, p, speed, 0.0f);
}

}  // namespace ball_handler_local

namespace BHL = ball_handler_local;

int32_t Actor_IsPassRefused(GAME_ACTOR* receiver) {
  ANIM_STATE* s = receiver ? receiver->anim_state : nullptr;
  if (!s || !s->pass_refused) return 0;
  if (BHL::Now() - s->pass_refused_time >= BHL::kRefusalMemory) {
    s->pass_refused = 0;
    s->pass_refused_time = BHL::kNever;
    return 0;
  }
  return 1;
}

int32_t Actor_DecideBallHandler(GAME_ACTOR* h, int32_t a, int32_t b) {
  if (!h || !h->physics || !h->team) return 0;
  if (h->physics->position[2] * BHL::Dir(h) < 0.0f && Actor_GetCourtSlot(h) == 1) b = 0;
  const float d = BHL::RimDistance(h);
  if (BHL::Locked(h)) {
    const int32_t category = Anim_GetStateCategory(h);
    const bool catch_ready = category == BHL::kCategoryCatch && h->anim_state->catch_word == 0 && Anim_CanCatchInState(h);
    if (category != BHL::kCategoryFree && !catch_ready) return 0;
  }
  TransitionCoordinator& c = BHL::C();
  if (c.pass_target == h) {
    const float stored = c.pass_target_distance;
    c.pass_target = nullptr;
    c.pass_target_distance = 0.0f;
    if (d - stored < BHL::kDriftLimit) return BHL::Finish(h);
  }
  if (c.option == 0 && Anim_GetFinishRange(h) > d) return BHL::Finish(h);

  if (Behavior_RunDecisionStep(h, a ? BHL::kMaskWithArgument : BHL::kMaskWithoutArgument, 0, 0, 0.0f, -1)) return 1;
  if (c.run_state == TRANSITION_RUNNING ? Actor_TryTransitionPlay(h, d, b) : Behavior_DecideHalfCourt(h)) return 1;
  if (Actor_PassToBestTarget(h)) return 1;
  if (!h->anim_state || Anim_IsStateFlag40Clear(h->anim_state)) return 0;
  Behavior_HoldBall(h);
  return 1;
}

int32_t Actor_TryTransitionPlay(GAME_ACTOR* h, float d, int32_t b) {
  if (!h || !h->physics) return 0;
  if (!BHL::HasDrillActor(h) && Behavior_ScoreEndGamePlan(h) > BHL::kShootNow) {
    Behavior_StartShot(h, 0, 0);
    return 1;
  }
  if (Actor_PassAlongPassOrder(h)) return 1;
  if (Behavior_TestDriveLane(h, 1)) return 1;
  if (!b) return Behavior_DecideHalfCourt(h);
  if (Actor_PassToCutter(h, BHL::kOpenMinimum)) return 1;
  GAME_ACTOR* ahead = Behavior_FindAheadInCone(h, BHL::kAheadRadius2);
  if (ahead && Behavior_CanTakeLeadPass(ahead, h)) {
    if (Actor_PassToOpenTeammate(h, d, BHL::kOpenMinimum)) return 1;
  } else if (d < BHL::kDriveDistance) {
    Behavior_StartDrive(h, 0);
    return 1;
  }
  if (Behavior_TestDriveLane(h, 0)) return 1;
  const TransitionCoordinator& c = BHL::C();
  if (c.option == 1 && BHL::LaneKind(h) == TRANSITION_LANE_MIDDLE && BHL::OrderHolder(h->team, 0) != h &&
      d > BHL::kMiddleNear && d < BHL::kMiddleFar)
    return Actor_PassToOpenTeammate(h, d, BHL::kOpenMinimum);
  return 0;
}

int32_t Actor_PassAlongPassOrder(GAME_ACTOR* h) {
  if (!h || !h->team || !Behavior_CanPassNow(h)) return 0;
  const TransitionCoordinator& c = BHL::C();
  const TransitionSlot* own = BHL::SlotOf(h);
  GAME_ACTOR* candidate = nullptr;
  if (own && own->pass_order < c.ordered_count && BHL::RunningLane(own->lane_kind)) {
    if (c.option == 0) {
      float best = BHL::kNever;
      for (GAME_ACTOR* p = h->team->first_player; p; p = Actor_GetNextTeammate(p)) {
        if (BHL::Flagged(p) || Behavior_IsExcludedReceiver(0, p)) continue;
        if (const float d2 = MultiAnim_GetRimDistanceSq(p); d2 < best) {
          best = d2;
          candidate = p;
        }
      }
      if (candidate == h) candidate = nullptr;
    }
  } else {
    uint32_t mask = 0;
    for (int32_t i = 0; i < c.ordered_count; ++i) {
      GAME_ACTOR* p = BHL::OrderHolder(h->team, i);
      if (!p || p == h || !BHL::RunningLane(BHL::LaneKind(p)) || !Behavior_CanReceiveAdvance(p)) continue;
      mask |= 1u << (Actor_GetCourtSlot(p) - 1);
    }
    candidate = Behavior_FindBestPassTarget(h, mask, BHL::kOrderMinimum);
  }
  if (!candidate || BHL::HasDrillActor(h) || !MultiAnim_IsPassLaneClear(h, candidate, 0)) return 0;
  Behavior_RequestPass(h, candidate, 1);
  return 1;
}

int32_t Actor_PassToOpenTeammate(GAME_ACTOR* h, float d, float m) {
  if (!h || !h->physics || !h->team || !Behavior_CanPassNow(h)) return 0;
  const float dir = BHL::Dir(h);
  const float reach = (d + BHL::kReachAdd) * (d + BHL::kReachAdd);
  uint32_t mask = 0;
  for (int32_t i = 0; i < BHL::C().ordered_count; ++i) {
    GAME_ACTOR* p = BHL::OrderHolder(h->team, i);
    if (!p || p == h || BHL::Flagged(p) || !p->physics) continue;
    if ((h->physics->position[2] - p->physics->position[2]) * dir < 0.0f) continue;
    if (MultiAnim_GetRimDistanceSq(p) >= reach || !Behavior_CanReceiveAdvance(p)) continue;
    mask |= 1u << (Actor_GetCourtSlot(p) - 1);
  }
  GAME_ACTOR* r = Behavior_FindBestPassTarget(h, mask, m);
  if (BHL::HasDrillActor(h) || !r || r == h || BHL::Flagged(r)) return 0;
  if (BHL::RefusalBlocks(h, r) || BHL::LockBlocks(r)) return 0;
  if (MultiAnim_IsPassLaneBlocked(h, r) || !MultiAnim_CanPassTo(h, r)) return 0;
  Behavior_RequestPass(h, r, 1);
  return 1;
}

int32_t Actor_PassToCutter(GAME_ACTOR* h, float m) {
  if (!h || !h->team || !Behavior_CanPassNow(h)) return 0;
  const float rim_z = BHL::RimZ(h);
  for (int32_t i = 0; i < BHL::C().ordered_count; ++i) {
    GAME_ACTOR* p = BHL::OrderHolder(h->team, i);
    if (!p || p == h || BHL::Flagged(p) || Behavior_IsExcludedReceiver(0, p)) continue;
    MOVE_DECISION record;
    const float openness = CourtEval_ScorePassTarget(&record, h, p, BHL::kMaskCut);
    if (!(record.flags & SITUATION_FLAG_CUT_OPEN)) continue;
    const float dx = record.target_point[0];
    const float dz = record.target_point[2] - rim_z;
    if (std::sqrt(dx * dx + dz * dz) < Anim_GetFinishRange(p) && MoveDecision_GetCurrentOption(&record) &&
        openness > m) {
      Behavior_RequestPass(h, p, 4);
      return 1;
    }
  }
  return 0;
}

int32_t Actor_PassToBestTarget(GAME_ACTOR* h) {
  if (!h || !h->physics || !h->team) return 0;
  Behavior_PreparePassContext(h);
  const bool running = BHL::C().run_state == TRANSITION_RUNNING;
  GAME_ACTOR* target = nullptr;
  float best = 0.0f;
  for (GAME_ACTOR* p = h->team->first_player; p; p = Actor_GetNextTeammate(p)) {
    if (p == h || BHL::Flagged(p) || !p->physics) continue;
    const bool user = p->controller && p->controller->user_slot >= 0;
    if (running && !user && !Behavior_IsLaneRunReady(p)) continue;
    const float value = Behavior_GetMatePassValue(p);
    const float factor = std::clamp(1.0f - (BHL::Distance(h, p) - BHL::kTargetNear) * BHL::kTargetFalloff, 0.0f, 1.0f);
    if (value * factor > best) {
      best = value * factor;
      target = p;
    }
  }
  if (BHL::HasDrillActor(h) || !target) return 0;
  if (BHL::RefusalBlocks(h, target) || BHL::LockBlocks(target)) return 0;
  if (MultiAnim_IsPassLaneBlocked(h, target) || !MultiAnim_CanPassTo(h, target)) return 0;
  if (Behavior_ScoreEndGamePlan(target) + best <= 0.0f) return 0;
  if (CourtEval_ScorePassTarget(nullptr, h, target, BHL::kMaskPass) < BHL::kBestOpenness) return 0;
  Behavior_RequestPass(h, target, 0);
  TransitionCoordinator& c = BHL::C();
  c.pass_target = target;
  c.pass_target_distance = BHL::RimDistance(target);
  return 1;
}

// ------------------------------------------------- option scorers

float Actor_ScoreRimPassOption(BEHAVIOR_OPTION_SLOT* slot, GAME_ACTOR* h) {
  if (!h || !h->physics || BHL::RimDistance(h) > BHL::kRimPassRange) return BALL_HANDLER_NO_SCORE;
  const float minimum = TeamAI_EvalCurve3(&BHL::kRimMinimum, static_cast<float>(BHL::Rating(h, 10)));
  GAME_ACTOR* r = Actor_FindRimPassTarget(&BHL::kRimMinimum, h, Behavior_PassesPostTest(h), minimum);
  if (!r || !TeamAI_CanPassTo(h, r, MultiAnim_GetPassKind(h, r))) return BALL_HANDLER_NO_SCORE;
  if (slot) slot->receiver = r;
  return BALL_HANDLER_RIM_PASS_SCORE;
}

// The minimum was taken from the curve by the caller; the curve is kept
// with it for the player AI's choosers.
GAME_ACTOR* Actor_FindRimPassTarget(const TUNING_CURVE3*, GAME_ACTOR* h, int32_t post, float minimum) {
  if (!h || !h->physics || !h->team) return nullptr;
  const float rim_z = BHL::RimZ(h);
  const TEAM_GAME_RECORD* other = h->team->opponent;
  for (GAME_ACTOR* d = other ? other->first_player : nullptr; d; d = Actor_GetNextTeammate(d)) {
    if (!d->physics) continue;
    const float dx = d->physics->position[0];
    const float dz = d->physics->position[2] - rim_z;
    if (dx * dx + dz * dz <= BHL::kRimCrowd * BHL::kRimCrowd) return nullptr;
  }
  GAME_ACTOR* best = nullptr;
  float best_score = minimum;
  for (GAME_ACTOR* s = h->team->first_player; s; s = Actor_GetNextTeammate(s)) {
    if (s == h || BHL::Flagged(s) || !s->physics) continue;
    if (BHL::RefusalBlocks(h, s) || BHL::LockBlocks(s)) continue;
    if (MultiAnim_IsPassLaneBlocked(h, s) || !MultiAnim_CanPassTo(h, s) || !TeamAI_CanCatch(h, s)) continue;
    const GAME_ACTOR* guard = Actor_GetOpponent(s);
    if (guard && guard->physics && BHL::Distance(guard, s) <= BHL::kCloseDefender) continue;
    float w = static_cast<float>(BHL::Rating(s, 39)) * 0.333f + static_cast<float>(BHL::Rating(s, 7)) * 0.667f;
    const uint32_t flags = BHL::StackFlags(s);
    if (flags & (1u << 6)) {
      if (w > 0.0f) w = 100.0f;
    } else {
      if (!(flags & (1u << 3))) continue;
      if (!post) {
        MOVE_DECISION record;
        CourtEval_ScorePassTarget(&record, h, s, BHL::kMaskPass);
        if (!MoveDecision_IsOpenKind1Option(MoveDecision_GetCurrentOption(&record))) continue;
        const BEHAVIOR_ENTRY* top = Behavior_GetTop(s);
        if (!top || top->row != &Behavior_Cut) continue;
      }
    }
    const bool root_driven = s->anim_player && (s->anim_player->clip_word & (1u << 4));
    const float* v = s->physics->velocity;
    float px = s->physics->position[0];
    float pz = s->physics->position[2];
    if (!root_driven) {
      px += BHL::kLeadTime * v[0];
      pz += BHL::kLeadTime * v[2];
    }
    const float dx = -px;
    const float dz = rim_z - pz;
    const float i_term = Util_EvalPointTable(BHL::kRimDistance, 5, dx * dx + dz * dz);
    const int32_t travel =
        root_driven ? Anim_GetRootMotionFacing(s) : static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2]));
    const int32_t to_rim = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
    const float degrees = static_cast<float>(BHL::AngleGap(travel, to_rim)) * BHL::kDegreesPerUnit;
    const float n_term = TeamAI_EvalCurve3(&BHL::kRimAngle, degrees);
    float r_term = TeamAI_EvalCurve3(&BHL::kRimRating, w);
    if (i_term < 0.0f || n_term < 0.0f) r_term = std::min(r_term, 0.0f);
    const float score = 0.5f * r_term + 0.25f * n_term + 0.25f * i_term;
    if (score > best_score) {
      best_score = score;
      best = s;
    }
  }
  return best;
}

float Actor_ScoreBasketCutOption(GAME_ACTOR* p) {
  if (!p || !p->physics || !p->team || GameMode_IsLocalVariant2()) return BALL_HANDLER_NO_SCORE;
  GAME_ACTOR* q = BHL::Holder();
  if (!q || !q->physics || BHL::Locked(p) || !(BHL::StackFlags(p) & (1u << 2))) return BALL_HANDLER_NO_SCORE;
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return BALL_HANDLER_NO_SCORE;
  const TeamCoachRecord* record = p->team->control;
  const ACTOR_LATE_PLAN_ENTRY* plan =
      record ? static_cast<const ACTOR_LATE_PLAN_ENTRY*>(record->late_game_plan_entry) : nullptr;
  const int32_t code = plan ? plan->code : 0;
  if (code == 2) {
    if (Actor_GetClockTimeLeft() >= BHL::kCutClock) return BALL_HANDLER_NO_SCORE;
  } else if (code != 0 && code != 3 && code != 5) {
    return BALL_HANDLER_NO_SCORE;
  }
  if (Behavior_FailsHolderTest(q)) return BALL_HANDLER_NO_SCORE;
  const bool late = Behavior_IsLateShotSituation(q) || CourtEval_GetDrillOptionWord() == 3;
  if (record && Behavior_IsCutPhase(record->phase)) {
    const bool free = !BHL::Locked(q) || Anim_GetStateCategory(q) == BHL::kCategoryPostMove || Behavior_HoldsPostureTest(q);
    if (!free || Behavior_IsTeammateCutting(q)) return BALL_HANDLER_NO_SCORE;
  }
  const float s = MultiAnim_GetRimDistanceSq(p);
  const float range = TeamAI_EvalCurve2(&BHL::kCutRange, static_cast<float>(BHL::Rating(p, 26)));
  if (s < BHL::kCutNear2 || s > range * range || (late && s > BHL::kCutLate2)) return BALL_HANDLER_NO_SCORE;
  const int32_t to_p = BHL::HeadingTo(q, p->physics->position[0], p->physics->position[2]);
  const int32_t to_basket = BHL::HeadingTo(q, 0.0f, BHL::RimZ(q));
  if (BHL::AngleGap(to_p, to_basket) > BHL::kCutAngle) return BALL_HANDLER_NO_SCORE;

  float basket[4];
  Player_GetTeamAttackBasket(basket, p);
  float cut[4] = {p->physics->position[0], 0.0f, p->physics->position[2], 1.0f};
  const float bx = basket[0] - cut[0];
  const float bz = basket[2] - cut[2];
  if (const float len = std::sqrt(bx * bx + bz * bz); len > 0.0f) {
    cut[0] += bx / len * BHL::kCutStep;
    cut[2] += bz / len * BHL::kCutStep;
  }
  const float a = TeamAI_EvalCurve3(&BHL::kLaneSpace, Behavior_GetLaneSpaceValue(cut, BHL::kLaneSpaceRadius));
  const float b = TeamAI_EvalCurve3(&BHL::kCutOpenness, CourtEval_ScorePassTarget(nullptr, q, p, BHL::kMaskCutter));
  return std::min(a, b);
}

// ------------------------------------------------- trailer

int32_t Actor_UpdateTrailer(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_TRAILER_PARAMS* t = static_cast<BEHAVIOR_TRAILER_PARAMS*>(params);
  if (!actor || !t || !actor->team || !actor->physics) return 0;
  if (actor->anim_state) {
    actor->anim_state->routine_words[0] = 14;
    actor->anim_state->routine_words[1] = 0;
  }
  const TeamCoachRecord* record = actor->team->control;
  const int32_t phase = record ? record->phase : 0;
  GAME_ACTOR* holder = BHL::Holder();
  if ((phase != 0 && phase != 2) || (holder && holder->team != actor->team)) return 3;
  TransitionCoordinator& c = BHL::C();
  if (c.run_state == TRANSITION_HOLDING && t->mode == BEHAVIOR_TRAILER_RUN) Behavior_QueryTrailerTarget(actor, t);
  ACTOR_CONTROLLER* ctl = actor->controller;
  if (ctl) ctl->buttons &= ~((1u << 0) | (1u << 4));
  const bool holds = Actor_IsHoldingBall(actor) != 0;
  if (holds && Actor_DecideBallHandler(actor, t->pass_argument, 1)) return 0;

  const float dir = BHL::Dir(actor);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const float advance = actor->physics->position[2] * dir;
  const float ball_advance = ball->position[2] * dir;
  if (t->mode == BEHAVIOR_TRAILER_RUN) {
    if (BHL::RimDistance(actor) < BHL::kTrailerNear || BHL::Now() > t->move_on_time) {
      Behavior_QueryTrailerTarget(actor, t);
      return 0;
    }
    const GAME_ACTOR* handler = Actor_GetBallHandler();
    if (handler && BHL::RunningLane(BHL::LaneKind(handler)) && ball_advance - advance > BHL::kBallAhead) {
      Behavior_QueryTrailerTarget(actor, t);
      return 0;
    }
    if (!holds) {
      float w = std::max(advance, BHL::kTrailerBack);
      if (t->shifted) w = std::max(w, advance + BHL::kShiftedLead);
      const float next = advance + BHL::kTrailerStep;
      if (w < ball_advance) {
        t->advanced_z = std::max(t->advanced_z, next);
        Behavior_RecomputeTrailerSpot(actor, t);
        BHL::Steer(actor, t->target[0], t->target[2] * dir, BHL::kTrailerSteer);
        if (ctl) ctl->stick_magnitude = BHL::kTrailerStick;
      } else {
        float px = actor->physics->position[0];
        const float pz = actor->physics->position[2] + BHL::kTrailerStep * dir;
        GAME_ACTOR* outlet = Player_FindBySlot(actor->team, Actor_FindLockedSlot());
        bool beside_outlet = false;
        if (outlet && outlet != holder && holder && outlet->physics && holder->physics) {
          KZVECTOR4 closest;
          const KZVECTOR4 a = {actor->physics->position[0], 0.0f, actor->physics->position[2], 1.0f};
          const KZVECTOR4 from = {holder->physics->position[0], 0.0f, holder->physics->position[2], 1.0f};
          const KZVECTOR4 to = {outlet->physics->position[0], 0.0f, outlet->physics->position[2], 1.0f};
          TeamAI_NearestPointOnSegment(&closest, &a, &from, &to);
          const float lx = closest.x - a.x;
          const float lz = closest.z - a.z;
          beside_outlet = lx * lx + lz * lz < BHL::kOutletLine * BHL::kOutletLine;
        }
        if (beside_outlet) {
          const float away = px >= outlet->physics->position[0] ? 1.0f : -1.0f;
          px = std::clamp(outlet->physics->position[0] + away * BHL::kOutletLine, -BHL::kSidelineX, BHL::kSidelineX);
          t->shifted = 1;
        } else if (holder && holder->physics && (holder->physics->position[2] - pz) * dir < 0.0f) {
          const float away = px >= holder->physics->position[0] ? 1.0f : -1.0f;
          px = holder->physics->position[0] + away * BHL::kOutletLine;
        }
        BHL::Steer(actor, px, pz, BHL::kTrailerSteer);
      }
    } else if (Actor_GetCourtSlot(actor) != 4 && Actor_GetCourtSlot(actor) != 5) {
      Actor_DecideBallHandler(actor, t->pass_argument, 1);
      if (ctl) ctl->stick_magnitude = 0.0f;
      // A guard near him keeps him from driving at the basket, but not in
      // his backcourt, where standing runs the count out.
      const GAME_ACTOR* guard = Actor_GetOpponent(actor);
      const bool open = advance < 0.0f || !guard || !guard->physics || BHL::Distance(guard, actor) > BHL::kOpenHolder;
      if (Player_ChooseTransitionPass(actor) != PLAYER_PASS_REQUESTED && open) {
        BHL::Steer(actor, 0.0f, BHL::RimZ(actor), BHL::kTrailerStick);
        if (ctl) ctl->stick_magnitude = BHL::kTrailerStick;
      }
    } else {
      // A big man with the ball does not drive at the basket, but neither
      // stands in his backcourt to the count: he brings it straight over the
      // half line at the trailer's pace and holds it there. The run he
      // caught it on does not carry him on.
      if (ctl) ctl->stick_magnitude = 0.0f;
      if (advance < BHL::kBringUpZ) BHL::Steer(actor, actor->physics->position[0], BHL::kBringUpZ * dir, BHL::kTrailerStick);
    }
    return 0;
  }
  Behavior_TrailerWaitStep(actor, t);
  const float lead = advance - ball_advance;
  if (lead <= BHL::kWaitAhead) {
    const GAME_ACTOR* second = Actor_GetPlayerBySpotKey(TRANSITION_LANE_SECOND_TRAILER);
    const bool behind_second = second && second->physics && advance < second->physics->position[2] * dir;
    if (!behind_second && BHL::LaneKind(actor) == TRANSITION_LANE_FIRST_TRAILER && advance > 0.0f &&
        advance < BHL::kWaitDepth) {
      if (ctl) ctl->buttons |= 1u;
      return 0;
    }
  } else {
    const PLAYER_ACTOR* middle = Actor_AsPlayer(Actor_GetPlayerBySpotKey(TRANSITION_LANE_MIDDLE));
    if (!middle || middle->cleared_word != 0) {
      if (ctl) ctl->buttons |= 1u;
      return 0;
    }
  }
  if (ctl) {
    ctl->buttons &= ~1u;
    // The wait step's pace: a trailer at his spot stays there.
    if (ctl->stick_magnitude > 0.0f) ctl->stick_magnitude = BHL::kWaitStick;
  }
  return 0;
}
