#include "gameplay/behavior/offence/offence_rows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/anim_scripted_move.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/behavior/options/behavior_decisions.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/behavior/offence/holder_decision_rows.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/running_toward.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_partners.h"
#include "gameplay/multianim/passes/pass_receiver.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/passes/catch_checks.h"
#include "gameplay/teamai/offence/team_ai_decisions.h"
#include "league/game_mode/settings/game_settings.h"

namespace offence_rows_local {

constexpr uint32_t kClearedButtons = (1u << 0) | (1u << 1) | (1u << 2) | (1u << 4) | (1u << 5);
constexpr uint32_t kReactionMask = 256;
constexpr uint32_t kLaneReactionMask = 320;
constexpr uint32_t kScriptedReactionMask = 8;
constexpr float kArrive = 15.24f;
constexpr float kBasketZ = 1274.445f;
constexpr int32_t kQuarterTurn = 8192;
constexpr uint32_t kCatchBits = 7u << 7;
constexpr uint32_t kPassMask = 0x20100u;

GAME_ACTOR* advancing_handler = nullptr;

float Now() { return GameTimer_GetRootSeconds(); }
int32_t State() { return GameType_GetCurrentStateId(); }
int32_t Category(const GAME_ACTOR* a) { return Anim_GetStateCategory(a); }
bool Holding(const GAME_ACTOR* a) { return Actor_IsHoldingBall(a) != 0; }
bool UserControlled(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot != -1; }
bool StateFlag40(const GAME_ACTOR* a) { return a && a->anim_state && !Anim_IsStateFlag40Clear(a->anim_state); }
float Dir(const GAME_ACTOR* a) { return static_cast<float>(Actor_GetAttackDirection(a ? a->team : nullptr)); }

const float* Pos(const GAME_ACTOR* a) {
  static const float origin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a && a->physics ? a->physics->position : origin;
}
void Copy4(float* out, const float* in) { std::memcpy(out, in, 4 * sizeof(float)); }

void InputClear(GAME_ACTOR* a) {
  ACTOR_CONTROLLER* c = a ? a->controller : nullptr;
  if (!c || (c->user_slot != -1 && c->assist_flags == 0)) return;
  c->buttons &= ~kClearedButtons;
  c->stick_magnitude = 0.0f;
}

bool Reacts(GAME_ACTOR* a, uint32_t mask, int32_t flags = 0) { return TeamAI_CheckReaction(a, mask, flags) != 0; }

int32_t LatePlanCode(const GAME_ACTOR* a) {
  const TeamCoachRecord* r = a && a->team ? a->team->control : nullptr;
  const ACTOR_LATE_PLAN_ENTRY* plan = r ? static_cast<const ACTOR_LATE_PLAN_ENTRY*>(r->late_game_plan_entry) : nullptr;
  return plan ? plan->code : 0;
}
int32_t Phase(const GAME_ACTOR* a) { return a && a->team && a->team->control ? a->team->control->phase : -1; }

void AttackedBasket(float out[4], const GAME_ACTOR* a) {
  out[0] = 0.0f;
  out[1] = 0.0f;
  out[2] = kBasketZ * Dir(a);
  out[3] = 1.0f;
}

// The entry whose parameter block this is; -1 when it is not on the stack.
int32_t EntryIndex(GAME_ACTOR* a, const void* params) {
  BEHAVIOR_STACK* s = a ? a->behavior_stack : nullptr;
  if (!s) return -1;
  for (int32_t i = 0; i < s->count; ++i)
    if (s->entries[i].params == params) return i;
  return -1;
}

// The current option's openness of P's move decision relative to V; false
// without an option.
bool ScoreOption(GAME_ACTOR* v, GAME_ACTOR* p, MOVE_DECISION* record, float* openness) {
  *openness = CourtEval_ScorePassTarget(record, v, p, kPassMask);
  return MoveDecision_GetCurrentOption(record) != nullptr;
}

void RequestMoveToSlot(GAME_ACTOR* a, int32_t move, const GAME_ACTOR* receiver) {
  if (!a || !a->controller) return;
  a->controller->move_arg = Actor_GetCourtSlot(receiver);
  Behavior_WriteRequestedMove(a->controller, move);
}

// Isolation: a set move target is followed with the stored speed; it
// drops on arrival.
void FollowTarget(GAME_ACTOR* a, BEHAVIOR_ISOLATION_PARAMS* p) {
  Behavior_RunStopStep(a);
  if (Behavior_TestPassLane(Pos(a), p->target, p->direction, 50.0f, 20.0f)) {
    p->has_target = 0;
    if (a->controller) a->controller->stick_magnitude = 0.0f;
    return;
  }
  if (Rules_SteerActorTo(a, p->target, p->speed, kArrive)) p->has_target = 0;
}

void SetTarget(GAME_ACTOR* a, BEHAVIOR_ISOLATION_PARAMS* p, const float target[4], float speed) {
  Copy4(p->target, target);
  const float dx = target[0] - Pos(a)[0], dz = target[2] - Pos(a)[2];
  const float len = std::sqrt(dx * dx + dz * dz);
  p->direction[0] = len > 0.0f ? dx / len : 0.0f;
  p->direction[1] = 0.0f;
  p->direction[2] = len > 0.0f ? dz / len : 0.0f;
  p->direction[3] = 0.0f;
  p->speed = speed;
  p->has_target = 1;
}

// The drive start acts when its row is on top afterwards (a full stack
// takes no push).
bool DriveStarts(GAME_ACTOR* a) {
  Behavior_StartDrive(a, 0);
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(a);
  return top && top->row == &BEHAVIOR_HANDLER_SET_PLAY;
}

// Seconds since the actor caught the ball; 0 without a caught time.
float SinceCatch(const GAME_ACTOR* a) {
  float caught = 0.0f;
  return Rules_FindBallInList(a, &caught) ? Now() - caught : 0.0f;
}

int32_t Rating(const GAME_ACTOR* a, int32_t index) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? Player_GetRating(s, index) : 0;
}

// Level with the straight part of the three-point line at the attacked end.
bool InCorner(const GAME_ACTOR* a) { return Pos(a)[2] * Dir(a) >= 1005.84f; }

void NoExit(GAME_ACTOR*, void*) {}

}  // namespace offence_rows_local

namespace ORL = offence_rows_local;

const BEHAVIOR_DESC Behavior_AdvanceBall = {Actor_UpdateAdvanceBall, ORL::NoExit, 0, &Behavior_AdvanceBall};
const BEHAVIOR_DESC Behavior_WaitForReceiver = {Actor_UpdateWaitForReceiver, nullptr, 0, &Behavior_WaitForReceiver};
const BEHAVIOR_DESC Behavior_RunIsolation = {Actor_UpdateIsolation, nullptr, BEHAVIOR_ROW_REPLACEABLE,
                                             &Behavior_RunIsolation};
const BEHAVIOR_DESC Behavior_CutToZone = {Actor_UpdateCutToZone, nullptr, 0, &Behavior_CutToZone};
const BEHAVIOR_DESC Behavior_RepeatPass = {Actor_UpdateRepeatPass, nullptr, 0, &Behavior_RepeatPass};
const BEHAVIOR_DESC Behavior_SpotUp = {Actor_UpdateSpotUp, Behavior_CommonExit, BEHAVIOR_ROW_REPLACEABLE,
                                       &Behavior_SpotUp};
const BEHAVIOR_DESC Behavior_LeaveLane = {Actor_UpdateLeaveLane, nullptr, BEHAVIOR_ROW_BUSY, &Behavior_LeaveLane};
const BEHAVIOR_DESC Behavior_WaitBriefly = {Actor_UpdateWaitBriefly, Behavior_CommonExit, 0, &Behavior_WaitBriefly};
const BEHAVIOR_DESC Behavior_ScriptedMove = {Actor_UpdateScriptedMove, Behavior_ScriptedMoveExit, 0,
                                             &Behavior_ScriptedMove};
const BEHAVIOR_DESC Behavior_DrillPass = {Actor_UpdateDrillPass, Behavior_DrillExit, BEHAVIOR_ROW_NO_REACTIONS,
                                          &Behavior_DrillPass};

GAME_ACTOR* Actor_GetAdvancingBallHandler() { return ORL::advancing_handler; }
void Actor_ResetOffenceRows() { ORL::advancing_handler = nullptr; }

// ------------------------------------------------- pass operations

int32_t Actor_TryPassIfOpen(GAME_ACTOR* passer, GAME_ACTOR* receiver, float min_openness) {
  if (!passer || !receiver) return 0;
  MOVE_DECISION record;
  float openness = 0.0f;
  if (!ORL::ScoreOption(passer, receiver, &record, &openness)) return 0;
  const MOVE_OPTION* e = MoveDecision_GetCurrentOption(&record);
  if (e->pass_kind != 1) return 0;
  bool open = MoveDecision_IsOpenKind1Option(e) != 0;
  if (!open && ORL::UserControlled(receiver) && receiver->anim_player &&
      (receiver->anim_player->clip_word & ORL::kCatchBits)) {
    float basket[4];
    ORL::AttackedBasket(basket, receiver);
    open = CourtEval_IsFacingPoint(receiver, basket, ORL::kQuarterTurn) != 0;
  }
  if (!open || !(openness > min_openness)) return 0;
  Behavior_ClearStack(passer);
  Behavior_PushPass(passer, receiver);
  return 1;
}

int32_t Actor_PassToSpotUpShooter(GAME_ACTOR* passer, int32_t no_cut) {
  if (!passer || !passer->team || !ORL::Holding(passer) || !Behavior_CanPassAbility(0, passer)) return 0;
  const int32_t d = ORL::LatePlanCode(passer);
  for (GAME_ACTOR* q = passer->team->first_player; q; q = Actor_GetNextTeammate(q)) {
    if (q == passer) continue;
    const BEHAVIOR_ENTRY* top = Behavior_GetTop(q);
    if (d != 4 && top && top->row == &Behavior_SpotUp) {
      if (Actor_TryPassIfOpen(passer, q, 0.6f)) return 1;
      continue;
    }
    if (no_cut || ORL::Phase(passer) != 6) continue;
    float cut[4];
    if (!TeamAI_GetCutPoint(cut, q)) continue;
    if (d == 4 && !Rules_IsPointBeyondArc(cut, 0.0f)) continue;
    MOVE_DECISION record;
    if (!(CourtEval_ScorePassTarget(&record, passer, q, 0) > 0.65f)) continue;
    float v[4];
    const float speed = Ball_GetActorPhysicsTarget(v, q);
    if (speed > 0.0f)
      for (float& c : v) c /= speed;
    if (!Behavior_TestPassLane(record.target_point, cut, v, 100.0f, 50.0f)) continue;
    Behavior_ClearStack(passer);
    Behavior_PushPass(passer, q);
    return 1;
  }
  return 0;
}

int32_t Actor_RatePassOption(GAME_ACTOR* passer, GAME_ACTOR* receiver, const float point[4],
                             const float direction[4], int32_t lane_flag, float minimum, int32_t check) {
  if (!passer || !receiver || !MultiAnim_IsPassLaneClear(passer, receiver, 0)) return 0;
  if (GameType_GetDrillActor(passer->team)) return 2;
  if (MultiAnim_IsBusyForPass(receiver)) return 1;
  MOVE_DECISION record;
  const float openness = CourtEval_ScorePassTarget(&record, passer, receiver, 0);
  if (check && point) {
    const float radius = ORL::State() == GAME_STATE_DEAD_BALL ? 300.0f : 100.0f;
    if (!Behavior_TestPassLane(record.target_point, point, nullptr, radius, 0.0f) &&
        !(lane_flag == 1 && direction && Behavior_IsPointBehind(point, record.target_point, direction)))
      return 1;
  }
  return !MoveDecision_GetCurrentOption(&record) || minimum > openness ? 2 : 3;
}

int32_t Actor_TryDrillPass(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t* state, float* time_left) {
  if (!passer || !state || !time_left) return 0;
  if (*state == BEHAVIOR_DRILL_WAITING) {
    if (GameType_IsDrillPassReady()) {
      *time_left = 5.0f;
      *state = BEHAVIOR_DRILL_LOOKING;
    }
    return 0;
  }
  if (*state != BEHAVIOR_DRILL_LOOKING) return 0;
  if (!Behavior_IsBlocked(passer)) {
    const float v = CourtEval_ScorePassTarget(nullptr, passer, receiver, 0);
    const float e = std::clamp((*time_left - 1.0f) * 0.55f * 0.25f + 0.25f, 0.25f, 0.8f);
    if (v >= e) {
      Behavior_RequestPass(passer, receiver, 0);
      return 1;
    }
  }
  *time_left -= GameTimer_GetLastStep();
  return 0;
}

int32_t Actor_FindAdvanceTarget(GAME_ACTOR* a, BEHAVIOR_ADVANCE_PARAMS* p) {
  if (!a || !p || !a->team || ORL::State() != GAME_STATE_LIVE) return 0;
  const float dir = ORL::Dir(a);
  ORL::Copy4(p->target, ORL::Pos(a));
  p->target[2] += 182.88f * dir;
  p->target[0] = std::clamp(p->target[0], -670.56f, 670.56f);
  const int32_t category = ORL::Category(a);
  if (Actor_CountRecentTouches(a, 1023, 0) < 4 && category != 0x31 && category != 0x32)
    p->wait = 0.5f;
  else
    p->wait -= GameTimer_GetLastStep();
  const float now = ORL::Now();
  if (!ORL::Holding(a) || (a->behavior_stack && a->behavior_stack->reaction_time > now)) return 0;
  GAME_ACTOR* best_ahead = nullptr;
  GAME_ACTOR* best = nullptr;
  float best_ahead_open = -1.0f, best_open = -1.0f;
  for (GAME_ACTOR* q = a->team->first_player; q; q = Actor_GetNextTeammate(q)) {
    if (q == a) continue;
    MOVE_DECISION record;
    float open = 0.0f;
    if (!ORL::ScoreOption(a, q, &record, &open)) continue;
    if ((ORL::Pos(q)[2] - ORL::Pos(a)[2]) * dir > 91.44f && open > best_ahead_open) {
      best_ahead_open = open;
      best_ahead = q;
    }
    if (open > best_open) {
      best_open = open;
      best = q;
    }
  }
  GAME_ACTOR* receiver = best_ahead && best_ahead_open > 0.8f ? best_ahead : p->wait < 0.0f ? best : nullptr;
  if (!receiver || !a->controller) return 0;
  Behavior_WriteRequestedMove(a->controller, 1);
  a->controller->move_arg = Actor_GetCourtSlot(receiver);
  return Actor_GetCourtSlot(receiver);
}

// ------------------------------------------------- update routines

int32_t Actor_UpdateAdvanceBall(GAME_ACTOR* a, void* params) {
  auto* p = static_cast<BEHAVIOR_ADVANCE_PARAMS*>(params);
  if (ORL::Phase(a) != 1) return 3;
  if (!GameMode_IsLocalVariant2()) {
    GAME_ACTOR* h = Ball_GetCurrentBall()->holder;
    if (h && h->kind == ACTOR_KIND_PLAYER) p->holder = h;
    if (h == a) {
      p->mode = BEHAVIOR_ADVANCE_MODE;
      ORL::advancing_handler = a;
    }
  }
  if (p->mode == BEHAVIOR_ADVANCE_MODE) {
    Actor_FindAdvanceTarget(a, p);
    p->receiver = nullptr;
  } else {
    Behavior_GetAdvanceSpot(p->target, a, BEHAVIOR_ADVANCE_MODE);
  }
  Rules_SteerActorTo(a, p->target, 1.0f, 0.0f);
  return 0;
}

int32_t Actor_UpdateWaitForReceiver(GAME_ACTOR* a, void* params) {
  auto* p = static_cast<BEHAVIOR_WAIT_RECEIVER_PARAMS*>(params);
  if (ORL::Reacts(a, ORL::kReactionMask)) return 2;
  if (!ORL::Holding(a)) return 1;
  const float now = ORL::Now();
  if (p->timer_running && now - p->start_time > 4.0f) {
    Rules_CancelPassWait(a);
    return 1;
  }
  GAME_ACTOR* r = p->receiver;
  bool ready = false;
  if (r) {
    const int32_t category = ORL::Category(r);
    const BEHAVIOR_ENTRY* top = Behavior_GetTop(r);
    if (top && top->row == &Behavior_ReceivePass) {
      const GAME_ACTOR* d = Player_FindMatchedOpponent(r);
      ready = (category == 0x4b && Behavior_IsPosting(r)) || !d ||
              Util_PlanarDistanceSq(ORL::Pos(d), ORL::Pos(r)) > 365.76f * 365.76f;
    } else if (category == 0x4b) {
      ready = Behavior_IsPosting(r) != 0;
    } else {
      // No state routine keeps a countdown word: it reads 0.
      ready = true;
    }
  }
  if (ready && !p->timer_running) {
    p->timer_running = 1;
    p->start_time = now;
  }
  p->ready = ready ? 1 : 0;
  if (ready) {
    const float minimum = ORL::UserControlled(Player_FindMatchedOpponent(a)) ? 0.7f : 0.3f;
    if (MultiAnim_IsPassLaneClear(a, r, 0) && !MultiAnim_IsBusyForPass(r)) {
      MOVE_DECISION record;
      float open = 0.0f;
      if (ORL::ScoreOption(a, r, &record, &open) && open > minimum) {
        Behavior_RequestPass(a, r, 0);
        return 0;
      }
    }
  }
  if (!p->cut_started && now - p->start_time > 2.0f && Behavior_GetReceiverCutPoint(p->cut_point, a))
    p->cut_started = 1;
  if (p->cut_started) {
    if (Rules_SteerActorTo(a, p->cut_point, p->quick ? 0.5f : 1.0f, ORL::kArrive)) p->cut_started = 0;
  } else {
    Behavior_MoveDefault(a, p->default_move);
  }
  return 0;
}

int32_t Actor_UpdateIsolation(GAME_ACTOR* a, void* params) {
  auto* p = static_cast<BEHAVIOR_ISOLATION_PARAMS*>(params);
  if (!a || a->kind != ACTOR_KIND_PLAYER || !ORL::Holding(a)) return 1;
  if (ORL::Reacts(a, ORL::kReactionMask)) return 2;
  ORL::InputClear(a);
  const int32_t category = ORL::Category(a);
  const bool posting = category == 0x24 || (category == 0x11 && Behavior_IsPosting(a));
  const bool in_post = category == 0x24 || category == 0x11;
  switch (Behavior_ClassifyHolder(a)) {
    case 0: {
      if (Behavior_ShouldStop(a)) return 0;
      const float since = ORL::SinceCatch(a);
      if ((!in_post || posting) && since > 2.0f && Actor_GetClockTimeLeft() > 3.0f &&
          Behavior_DecidePass(a, 0.85f, 304.8f, 914.4f))
        return 0;
      if (Behavior_IsInReadyState(a)) {
        if (!p->shot_tried && since > 1.0f && Behavior_IsWithinShootingReach(a)) {
          p->shot_tried = 1;
          const float chance = (Behavior_GetShotRatingTerm(a) / 99.0f) *
                               (GameType_GetDrillSlotValue(Actor_GetCourtSlot(a)) / 99.0f);
          if (Util_RandomChance(chance)) {
            Behavior_StartShot(a, 0, 0);
            return 0;
          }
        }
        if (!GameType_IsSpecialDrill() && !GameType_GetDrillActor(a->team) &&
            (since > 2.5f || (CourtEval_GetDrillOptionWord() == 2 && !posting)) && ORL::DriveStarts(a))
          return 0;
      }
      if (!p->has_target) {
        float basket[4], point[4];
        ORL::AttackedBasket(basket, a);
        if (Behavior_IsInReadyState(a) && ORL::Rating(a, 9) >= 63 &&
            Util_PlanarDistanceSq(ORL::Pos(a), basket) > 892798.25f && GameType_QueryDrillPoint(point, a, 4088)) {
          ORL::SetTarget(a, p, point, 0.41f);
        } else {
          Behavior_MoveDefault(a, p->default_move);
          return 0;
        }
      }
      ORL::FollowTarget(a, p);
      return 0;
    }
    case 1:
    case 3:
      if (!ORL::DriveStarts(a)) Behavior_DecidePass(a, 0.85f, 0.0f, 0.0f);
      return 0;
    case 2:
      if (!Behavior_ShouldStop(a)) Behavior_StartShot(a, 0, 0);
      return 0;
    case 4:
      if (!p->has_target) {
        float point[4];
        if (Behavior_IsScoreMarginTest(a) && Rules_GetScoreMargin(a->team) < -3) {
          Behavior_StartShot(a, 0, 0);
          return 0;
        }
        if (!GameType_QueryDrillPoint(point, a, 4088)) return 0;
        const float dx = point[0] - ORL::Pos(a)[0], dz = point[2] - ORL::Pos(a)[2];
        const float len = std::sqrt(dx * dx + dz * dz);
        if (len > 0.0f) {
          point[0] += 60.96f * dx / len;
          point[2] += 60.96f * dz / len;
        }
        Rules_KeepInsideCourt(point, 45.72f);
        ORL::SetTarget(a, p, point, 1.0f);
      }
      ORL::FollowTarget(a, p);
      return 0;
    default:
      return 0;
  }
}

int32_t Actor_UpdateCutToZone(GAME_ACTOR* a, void* params) {
  auto* p = static_cast<BEHAVIOR_CUT_ZONE_PARAMS*>(params);
  if (!ORL::Holding(a)) return 1;
  if (ORL::StateFlag40(a)) return 1;
  if (ORL::Reacts(a, ORL::kReactionMask)) return 2;
  const int32_t c = Behavior_ClassifyHolder(a);
  if (c == 2 || c == 4) return 1;
  if (Behavior_ShouldStop(a) || Behavior_DecidePass(a, 0.85f, 0.0f, 0.0f)) return 0;
  const int32_t d = ORL::LatePlanCode(a);
  if (p->hold_default && d != 4) {
    Behavior_MoveDefault(a, p->default_move);
    return 0;
  }
  if (!p->cutting) {
    const int32_t own = Actor_GetCourtSlot(a);
    uint32_t mask = d == 4 ? 248u : 0x1fff8u;
    if (own > 0 && own < 32) mask &= ~(1u << own);
    const int32_t zone = TeamAI_ChooseZone(a, mask, p->zone);
    p->zone = own;
    float point[4];
    if (zone >= 0 && Rules_ZoneToPoint(point, zone)) {
      Rules_KeepInsideCourt(point, 121.92f);
      ORL::Copy4(p->cut_point, point);
      p->cutting = 1;
    }
  }
  if (p->cutting && Rules_SteerActorTo(a, p->cut_point, 0.9f, 91.44f)) p->cutting = 0;
  return 0;
}

int32_t Actor_UpdateRepeatPass(GAME_ACTOR* a, void* params) {
  auto* p = static_cast<BEHAVIOR_REPEAT_PASS_PARAMS*>(params);
  if (!ORL::Holding(a)) return 1;
  GAME_ACTOR* t = p->target;
  if (t && MultiAnim_IsPassLaneClear(a, t, 0) && !MultiAnim_IsBusyForPass(t)) {
    if (p->ready) {
      if (!TeamAI_CanPassTo(a, t, MultiAnim_GetPassKind(a, t))) return (ORL::Reacts(a, ORL::kReactionMask) ? 1 : 0) + 1;
      ORL::RequestMoveToSlot(a, 7, t);
    } else if (p->immediate) {
      ORL::RequestMoveToSlot(a, 5, t);
      if (a->controller) {
        const float dx = ORL::Pos(t)[0] - ORL::Pos(a)[0], dz = ORL::Pos(t)[2] - ORL::Pos(a)[2];
        a->controller->stick_angle = static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) & 0xFFFF;
        a->controller->stick_magnitude = 1.0f;
      }
    } else {
      Behavior_RequestPass(a, t, 0);
    }
  }
  p->tries += 1.0f;
  if (p->tries > 5.0f && a->controller) a->controller->stick_magnitude = 0.0f;
  return 0;
}

int32_t Actor_UpdateSpotUp(GAME_ACTOR* a, void* params) {
  auto* p = static_cast<BEHAVIOR_SPOT_UP_PARAMS*>(params);
  const float now = ORL::Now();
  if (p->time_stamp != now) ORL::InputClear(a);
  if (GameMode_IsLocalVariant2() || GameType_GetCurrentKind() == 2) return 0;
  Behavior_RunStopStep(a);
  if (ORL::State() == GAME_STATE_DEAD_BALL) return 0;
  if (ORL::Reacts(a, ORL::kReactionMask)) return 2;
  if (Behavior_IsPinnedInPlace(a)) return 0;
  const bool holding = ORL::Holding(a);
  if (!GameType_TestRuleBit(2, 10) && Behavior_IsSetForReactions(a)) {
    if (holding) {
      Behavior_StartDrive(a, 0);
      return 2;
    }
    if (p->next_reaction < 0.0f)
      p->next_reaction = now + TeamAI_GetReactionDelay(a);
    else if (now > p->next_reaction)
      p->next_reaction = -1.0f;
  }
  if (p->first_run <= 0.0f) p->first_run = now;
  if (!holding) {
    GAME_ACTOR* q = Actor_FindMostTouchedTeammate(a);
    if (q && q->id >= 0 && q->id < 32 && Actor_CountRecentTouches(a, 1u << q->id, 0) >= 8) {
      Behavior_StartGiveAndGo(a);
      return 0;
    }
  }
  const int32_t category = ORL::Category(a);
  float spot[4];
  const bool has_spot = Actor_GetSpotTarget(a, spot, now) != 0;
  if (holding) {
    if (category != 0x24) {
      if (has_spot) {
        Rules_KeepInsideCourt(spot, 60.96f);
        if (p->on_way || Util_PlanarDistanceSq(ORL::Pos(a), spot) > 33445.098f)
          p->on_way = Rules_SteerActorTo(a, spot, 0.625f, ORL::kArrive) ? 0 : 1;
      }
      return Behavior_MoveDefault(a, p->default_move);
    }
    GAME_ACTOR* partner = MultiAnim_GetPartnerActor(a);
    if (Rules_GetShotClock() < 3.0f && partner && a->controller) {
      const float dx = ORL::Pos(a)[0] - ORL::Pos(partner)[0], dz = ORL::Pos(a)[2] - ORL::Pos(partner)[2];
      a->controller->stick_angle = static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) & 0xFFFF;
      Behavior_WriteRequestedMove(a->controller, 54);
    }
    return 0;
  }
  const float x = ORL::Pos(a)[0];
  const float to_sideline = RULES_COURT_HALF_WIDTH - std::fabs(x);
  if (to_sideline < (ORL::InCorner(a) ? 41.148f : 33.528f)) {
    if (a->controller) {
      a->controller->stick_angle = x > 0.0f ? 0xc000 : 0x4000;
      a->controller->stick_magnitude = 0.41f;
    }
    return 0;
  }
  if (!has_spot) return 0;
  float basket[4];
  ORL::AttackedBasket(basket, a);
  const float tolerance = Util_PlanarDistanceSq(ORL::Pos(a), basket) > 487.68f * 487.68f ? 121.92f : 243.84f;
  const bool outside = !Rules_IsPointInBounds(spot, 0.0f);
  Rules_KeepInsideCourt(spot, 45.72f);
  const float limit = category == 0x4b ? 182.88f : 91.44f;
  if (outside || Util_PlanarDistanceSq(ORL::Pos(a), spot) > limit * limit) {
    Behavior_PushMoveTo(a, spot, 0, 0, 0);
    return 0;
  }
  if (Rules_IsPointInLane(spot, 15.24f)) return 0;
  if (Rules_SteerActorTo(a, spot, 0.625f, tolerance)) Behavior_RunStopStep(a);
  return 0;
}

int32_t Actor_UpdateLeaveLane(GAME_ACTOR* a, void*) {
  if (!a || !Rules_IsPointInLane(ORL::Pos(a), 0.0f)) return 1;
  if (ORL::Holding(a)) {
    if (ORL::StateFlag40(a)) return 1;
    if (ORL::Reacts(a, ORL::kLaneReactionMask)) return 2;
  }
  const float x = ORL::Pos(a)[0], z = ORL::Pos(a)[2];
  const float dir = ORL::Dir(a);
  float exit[4] = {x, 0.0f, 731.52f * dir, 1.0f};
  if (z * dir > 853.44f + (243.84f - std::fabs(x))) {
    exit[0] = x < 0.0f ? -365.76f : 365.76f;
    exit[2] = z;
  }
  ACTOR_STEER_OUTPUT out{};
  Rules_SteerRaw(a, nullptr, exit, 1.0f, 1, -1, &out);
  ACTOR_CONTROLLER* c = a->controller;
  if (!c) return 0;
  const int32_t turning = (c->buttons & (1u << 5)) ? 1 : 0;
  c->buttons &= ~((1u << 3) | (1u << 5) | (1u << 9));
  c->stick_angle = out.heading & 0xFFFF;
  c->stick_magnitude = out.speed_factor;
  if (out.speed_factor >= 1.0f)
    c->buttons |= 1u;
  else
    c->buttons &= ~1u;
  // A holder deep in the lane facing the end line turns to the side he
  // leaves by rather than run his facing's way over the line.
  Behavior_TurnHolderBack(a, turning);
  return 0;
}

int32_t Actor_UpdateWaitBriefly(GAME_ACTOR* a, void* params) {
  auto* p = static_cast<BEHAVIOR_WAIT_BRIEFLY_PARAMS*>(params);
  ORL::InputClear(a);
  const float now = ORL::Now();
  if (!p->started) {
    p->started = 1;
    p->wait += now;
  }
  if (now > p->wait) return 1;
  ORL::InputClear(a);
  return ORL::Reacts(a, ORL::kReactionMask) ? 2 : 0;
}

int32_t Actor_UpdateScriptedMove(GAME_ACTOR* a, void* params) {
  auto* p = static_cast<BEHAVIOR_SCRIPTED_MOVE_PARAMS*>(params);
  const bool holding = ORL::Holding(a);
  if (!holding && ORL::Reacts(a, ORL::kScriptedReactionMask)) return 2;
  if (!p->started) {
    // No clip plays on a first layer before the default clip set exists, so
    // its flag bit 0 is never set.
    if (!Anim_CanLeaveLock(a) && ORL::Category(a) != 0x4b && !holding) return 0;
    if (Anim_TryScriptedMove(a, p, p->move, 0)) {
      p->started = 1;
      return 0;
    }
  }
  // The team AI has no scripted move state yet for a started move to run in:
  // the move behaviour takes over.
  const BEHAVIOR_SCRIPTED_MOVE_PARAMS kept = *p;
  const int32_t index = ORL::EntryIndex(a, params);
  const bool pinned = a->behavior_stack && (a->behavior_stack->flags & BEHAVIOR_STACK_PINNED);
  if (index >= 0 && !pinned) Behavior_PopToLevel(a, index);
  Behavior_PushMoveTo(a, kept.point, kept.move_words[0], kept.move_words[1], 0);
  return 2;
}

int32_t Actor_UpdateDrillPass(GAME_ACTOR* a, void* params) {
  auto* p = static_cast<BEHAVIOR_DRILL_PASS_PARAMS*>(params);
  if (ACTOR_CONTROLLER* c = a ? a->controller : nullptr) {
    Behavior_WriteRequestedMove(c, 0);
    c->stick_magnitude = 0.0f;
    c->stick_angle = 0;
  }
  if (!ORL::Holding(a) || ORL::Category(a) == 0x1f || !a->team) return 1;
  // The player list runs on past the team into the opponents: only team-
  // mates are tried, and the pass clock runs down once a frame however
  // many lanes are clear.
  bool looked = false;
  for (GAME_ACTOR* q = a->team->first_player; q; q = Actor_GetNextOfKind(q)) {
    if (q == a || q->team != a->team || !MultiAnim_IsPassLaneClear(a, q, 0)) continue;
    const int32_t before = p->state;
    float left = p->time_left;
    const int32_t passed = Actor_TryDrillPass(a, q, &p->state, &left);
    if (p->state != before) p->time_left = left;
    if (passed) return 0;
    looked = looked || before == BEHAVIOR_DRILL_LOOKING;
  }
  if (looked) p->time_left -= GameTimer_GetLastStep();
  return 0;
}
