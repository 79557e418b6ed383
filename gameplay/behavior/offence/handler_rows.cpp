#include "gameplay/behavior/offence/handler_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/options/handler_action.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/behavior/options/shot_evaluation.h"
#include "gameplay/behavior/offence/dribble_attack.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/behavior/options/option_context.h"
#include "gameplay/behavior/options/option_seams.h"
#include "gameplay/behavior/offence/move_scripts.h"
#include "gameplay/behavior/offence/post_rows.h"
#include "gameplay/behavior/decisions/team_decisions.h"
#include "gameplay/courteval/defence/running_toward.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/multianim/services/option_checks.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/multianim/ball/release_timing.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/option_start.h"
#include "gameplay/rules/court/play_end.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/states/dribble_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "league/records/ratings/rating_scheme.h"

namespace handler_rows_local {

constexpr float kEarlyHold = 0.1f;
constexpr float kEarlyClock = 3.0f;
constexpr float kEarlyDistance = 182.88f;
constexpr float kTurnGiveUp = 1.0f;
constexpr int32_t kStuckMove = 20;
constexpr float kPassLookNear = 152.4f;
constexpr float kPassLookHandOff = 304.8f;
constexpr float kPassLookHeight = 243.84f;
constexpr float kPassScoreFloor = 0.9f;
constexpr float kPressureLimit = 1.75f;
constexpr float kPressureBias = 0.1f;
constexpr float kHandOffGap = 3.0f;
constexpr float kHandOffRim2 = 8361.274f;  // 91.44 squared
constexpr float kHandOffContest = 0.5f;
constexpr float kHandOffRelease = 0.1f;
constexpr float kHandOffGiveUp = 1.5f;
constexpr float kHandOffClock = 1.7f;
constexpr int32_t kHandOffMove = 19;
constexpr int32_t kHandOffArgument = 20;
constexpr int32_t kRunningToCategory = 13;
constexpr uint32_t kAllOptions = 0xFFEu;  // options 1..11
constexpr float kNoHandOffYet = -1000.0f;
constexpr float kSpotOut = 731.52f;
constexpr float kSpotMaxX = 853.44f;
constexpr float kSpotMaxZ = 1524.0f;
constexpr float kSpotFar2 = 304.8f;  // compared with the squared distance, as the plan reads
constexpr float kCourtX = 792.48f;
constexpr float kCourtZ = 1463.04f;
constexpr float kPostEdge[] = {0.0f, 0.0f, 5.0f, 0.6f, 20.0f, 0.95f};

float hand_off_times[BEHAVIOR_STACK_POOL] = {};

float Now() { return GameTimer_GetRootSeconds(); }
const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
float BasketZ(const GAME_ACTOR* a) {
  return static_cast<float>(Actor_GetAttackDirection(a ? a->team : nullptr)) * ACTOR_BASKET_Z;
}
int32_t HeadingToBasket(const GAME_ACTOR* a) {
  return static_cast<int32_t>(Util_Atan2Angle16(0.0f - Pos(a)[0], BasketZ(a) - Pos(a)[2]));
}
int32_t Cat(const GAME_ACTOR* a) { return Anim_GetStateCategory(a); }
bool HandOffCategory(const GAME_ACTOR* a) { return Cat(a) == 22 || Cat(a) == 23; }
float Rating(const GAME_ACTOR* a, int32_t n) {
  return static_cast<float>(Player_GetRating(Player_GetActorGameState(const_cast<GAME_ACTOR*>(a)), n));
}
void Stick(GAME_ACTOR* a, int32_t angle, float magnitude) {
  if (!a->controller) return;
  a->controller->stick_angle = angle & 0xFFFF;
  a->controller->stick_magnitude = magnitude;
}
void RequestMove(GAME_ACTOR* a, int32_t move) {
  if (!a->controller) return;
  a->controller->move_arg = 0;
  Behavior_WriteRequestedMove(a->controller, move);
}
int32_t PoolIndex(const GAME_ACTOR* a) {
  for (int32_t i = 0; a && i < BEHAVIOR_STACK_POOL; ++i)
    if (Behavior_GetStackRecord(i) == a->behavior_stack) return i;
  return -1;
}
bool MayGoOn() {
  const int32_t s = GameType_GetCurrentStateId();
  return s == 2 || s == GAME_STATE_LIVE || s == 15 || s == 17;
}

// Steps 3: the stick by situation kind.
void StickByKind(GAME_ACTOR* h, const BEHAVIOR_HANDLER_ACTION_WORDS* w) {
  switch (w->kind) {
    case 0:
    case 1: Stick(h, h->controller ? h->controller->stick_angle : 0, 0.0f); break;
    case 2: Stick(h, Rules_GetAngleToOwnBasket(h) + 0x8000, 1.0f); break;
    case 4:
    case 5: Stick(h, Rules_GetAngleToOwnBasket(h), 1.0f); break;
    default: Stick(h, w->facing, 1.0f); break;
  }
}

// Step 6 for kind 7: the turn row, then the open side. 1 ends the action.
int32_t StepTurn(GAME_ACTOR* h, BEHAVIOR_HANDLER_ACTION_WORDS* w, bool finishing, int32_t* out_result) {
  const int32_t row = w->step >= 0 && w->step < HANDLER_TURN_ROW_COUNT ? w->step : 0;
  const HANDLER_TURN_ROW& r = HANDLER_TURN_ROWS[row];
  // The flag is a class bit of the dribble entry the handler plays.
  const bool flagged = TeamAI_IsDribbleKindIn(h, r.end_flag) != 0;
  int32_t& turned = w->words7_8[1];
  if (!turned) {
    if (flagged) {
      turned = 1;
      *out_result = BEHAVIOR_STAY;
      return 1;
    }
    if (Now() - w->start_time >= kTurnGiveUp) {
      *out_result = BEHAVIOR_POP;
      return 1;
    }
    RequestMove(h, r.move);
    if (!finishing && h->controller) h->controller->buttons &= ~((1u << 1) | (1u << 2));
    const int32_t base = finishing ? HeadingToBasket(h) : (h->physics ? h->physics->facing : 0);
    Stick(h, base + r.heading_offset, r.magnitude);
    *out_result = BEHAVIOR_STAY;
    return 1;
  }
  if (!flagged) {
    float best = 0.0f;
    const int32_t i = Behavior_ScoreScriptList(&HANDLER_OPEN_SIDE_SEARCH, h, &best);
    if (i >= 0 && best > 0.0f) {
      w->facing = (Rules_GetAngleToBasket(h) + Util_DegreesToAngle16(HANDLER_OPEN_SIDE_SEARCH.rows[i].degrees)) & 0xFFFF;
      Stick(h, w->facing, 1.0f);
    } else {
      w->move = kStuckMove;
      Stick(h, h->controller ? h->controller->stick_angle : 0, 0.0f);
    }
  }
  RequestMove(h, w->move);
  return 0;
}

}  // namespace handler_rows_local

namespace HRL = handler_rows_local;

const HANDLER_TURN_ROW HANDLER_TURN_ROWS[HANDLER_TURN_ROW_COUNT] = {
    {0, 0, 0.0f, 0u},
    {78, 0x8000, 1.0f, 0x80u},
    {81, 0, 0.0f, 0x100u},
};

namespace handler_rows_local {
constexpr BALL_SEARCH_ROW kOpenSideRows[] = {
    {1.0f, 5006, 7282, 45.0f},   {1.0f, -5006, 7282, -45.0f},   {0.9f, 15019, 7282, 120.0f},
    {0.9f, -15019, 7282, -120.0f}, {0.8f, 0x8000, 12743, 180.0f},
};
}  // namespace handler_rows_local
const BALL_SEARCH_RECORD HANDLER_OPEN_SIDE_SEARCH = {304.8f, 5, HRL::kOpenSideRows};

int32_t Behavior_IsInHoldingState(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->anim_state->desc) return 0;
  if ((actor->anim_state->desc->id >> 24) == 0x30u) return 0;
  return MultiAnim_TestActorStateCategory(HRL::Cat(actor));
}

float Behavior_GetHandOffTime(const GAME_ACTOR* actor) {
  const int32_t i = HRL::PoolIndex(actor);
  return i >= 0 && HRL::hand_off_times[i] != 0.0f ? HRL::hand_off_times[i] : HRL::kNoHandOffYet;
}

BEHAVIOR_ENTRY* Behavior_PushHandOff(GAME_ACTOR* actor, int32_t pass_allowed, int32_t wanted, float give_up) {
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &BEHAVIOR_HAND_OFF);
  BEHAVIOR_HAND_OFF_PARAMS* p = Behavior_GetParams<BEHAVIOR_HAND_OFF_PARAMS>(e);
  if (!p || e == Behavior_GetScratchEntry()) return nullptr;
  p->count = 0;
  p->wanted = wanted;
  p->pass_allowed = pass_allowed;
  p->give_up = give_up;
  p->in_hand_off = 0;
  const int32_t i = HRL::PoolIndex(actor);
  if (i >= 0) HRL::hand_off_times[i] = HRL::Now();
  return e;
}

int32_t Behavior_UpdateHandlerAction(GAME_ACTOR* h, void* params) {
  BEHAVIOR_HANDLER_ACTION_WORDS* w = static_cast<BEHAVIOR_HANDLER_ACTION_WORDS*>(params);
  if (!h || !h->physics || !Actor_IsHoldingBall(h) || !HRL::MayGoOn()) return BEHAVIOR_POP;
  if (GameType_GetDrillActor(h->team)) {
    if (h->controller) h->controller->stick_magnitude = 0.0f;
    return BEHAVIOR_STAY;
  }
  HRL::StickByKind(h, w);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const float* bp = ball ? ball->position : HRL::Pos(h);
  const float dx = bp[0], dz = bp[2] - HRL::BasketZ(h);
  const float d = std::sqrt(dx * dx + dz * dz);
  const float now = HRL::Now();
  if (w->kind != 7 && !w->hold && now - w->start_time < HRL::kEarlyHold && Actor_GetClockTimeLeft() > HRL::kEarlyClock &&
      d > HRL::kEarlyDistance)
    return BEHAVIOR_STAY;
  const bool holding = Behavior_IsInHoldingState(h) != 0;
  if (!holding) {
    if (w->kind != 7) {
      HRL::RequestMove(h, w->move);
    } else {
      int32_t result = 0;
      if (HRL::StepTurn(h, w, false, &result)) return result;
    }
  }
  if (w->decision && d > HRL::kPassLookNear && (!HRL::HandOffCategory(h) || d < HRL::kPassLookHandOff) &&
      bp[1] < HRL::kPassLookHeight) {
    BEHAVIOR_OPTION_REQUEST request = {};
    request.excluded = HRL::kAllOptions;
    BEHAVIOR_OPTION_CONTEXT context;
    Behavior_BuildOptionContext(&context, &request, h, 0);
    request.excluded = HRL::kAllOptions & ~(1u << 1);
    Behavior_ChooseHandlerOption(&context, &request, h);
    const float s1 = context.scores[1];
    const bool pressed = HRL::HandOffCategory(h) && !Anim_TestTimedFlag(h->anim_state) &&
                         Behavior_GetDefensivePressure(h) > HRL::kPressureLimit;
    if (s1 < HRL::kPassScoreFloor || pressed) {
      request.bias = w->timing - std::max(s1, 0.0f) + (pressed ? HRL::kPressureBias : 0.0f);
      request.excluded = HRL::kAllOptions & ~(1u << 3);
      Behavior_ChooseHandlerOption(&context, &request, h);
      if (context.chosen_option == 3) {
        Behavior_PopOne(h);
        Rules_StartOption(3, h, context.chosen_actor);
        return BEHAVIOR_RUN_AGAIN;
      }
    }
  }
  if (holding && !w->words7_8[0]) {
    const float c = Behavior_OptionSeamContest(h);
    const float release = MultiAnim_GetTimeToRelease(h);
    if (TeamAI_GetRecordKind(h->team ? h->team->side_index : -1) != 2 &&
        now - Behavior_GetHandOffTime(h) > HRL::kHandOffGap && dx * dx + dz * dz > HRL::kHandOffRim2 &&
        c > HRL::kHandOffContest && release > 0.0f && release < HRL::kHandOffRelease) {
      w->words7_8[0] = 1;
      Behavior_PopOne(h);
      Behavior_PushHandOff(h, 1, 1, now + HRL::kHandOffGiveUp);
      return BEHAVIOR_RUN_AGAIN;
    }
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateFinishAction(GAME_ACTOR* h, void* params) {
  BEHAVIOR_HANDLER_ACTION_WORDS* w = static_cast<BEHAVIOR_HANDLER_ACTION_WORDS*>(params);
  if (!h || !h->physics || !Actor_IsHoldingBall(h) || GameType_GetCurrentStateId() == 11) return BEHAVIOR_POP;
  HRL::StickByKind(h, w);
  if (Behavior_IsInHoldingState(h)) return BEHAVIOR_STAY;
  if (w->kind == 7) {
    int32_t result = 0;
    if (HRL::StepTurn(h, w, true, &result)) return result;
    return BEHAVIOR_STAY;
  }
  HRL::RequestMove(h, w->move);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateHandOff(GAME_ACTOR* h, void* params) {
  BEHAVIOR_HAND_OFF_PARAMS* p = static_cast<BEHAVIOR_HAND_OFF_PARAMS*>(params);
  if (!h || !Actor_IsHoldingBall(h) || Actor_GetClockTimeLeft() < HRL::kHandOffClock) return BEHAVIOR_POP_AND_RUN;
  if (HRL::Now() > p->give_up) return BEHAVIOR_POP;
  if (h->controller && Behavior_IsComputerOrAssisted(h)) {
    h->controller->buttons &= ~BEHAVIOR_RELEASED_BUTTONS;
    h->controller->stick_magnitude = 0.0f;
  }
  if (HRL::HandOffCategory(h)) {
    if (!p->in_hand_off) ++p->count;
    p->in_hand_off = 1;
  } else {
    p->in_hand_off = 0;
  }
  if (p->count > 0) {
    const GAME_ACTOR* m = Actor_FindNearestTeammateInCone(h, h, ACTOR_CONE_HALF_WIDTH);
    if (m && HRL::Cat(m) == HRL::kRunningToCategory) {
      if (!p->pass_allowed) return BEHAVIOR_POP;
      const uint32_t excluded = (1u << 1) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6) | (1u << 8);
      if (Behavior_RunDecisionStep(h, excluded, 1u << 2, 0, 0.0f, h->behavior_stack->count - 1))
        return BEHAVIOR_RUN_AGAIN;
    }
  }
  if (p->count < p->wanted) {
    if (h->controller) {
      h->controller->move_arg = HRL::kHandOffArgument;
      Behavior_WriteRequestedMove(h->controller, HRL::kHandOffMove);
    }
    return BEHAVIOR_STAY;
  }
  return p->in_hand_off ? BEHAVIOR_STAY : BEHAVIOR_POP_AND_RUN;
}

namespace handler_rows_local {
constexpr float kMateReach2 = 75251.5f;  // 274.32 squared
constexpr float kMateSpeed = 60.96f;
constexpr int32_t kMateCone = 8192;  // 45 degrees
constexpr float kHandOffChance = 0.4f;
}  // namespace handler_rows_local

int32_t Behavior_UpdateHandleBall(GAME_ACTOR* h, void*) {
  if (!h || !h->physics || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return BEHAVIOR_POP;
  if (h->controller && Behavior_IsComputerOrAssisted(h)) {
    h->controller->buttons &= ~BEHAVIOR_RELEASED_BUTTONS;
    h->controller->stick_magnitude = 0.0f;
  }
  if (!Actor_IsHoldingBall(h)) return BEHAVIOR_STAY;
  if (GameType_GetDrillActor(h->team)) return BEHAVIOR_POP;
  const bool releasing = MultiAnim_TestActorStateCategory(HRL::Cat(h)) && MultiAnim_GetTimeToRelease(h) >= 0.1f;
  const float dx = HRL::Pos(h)[0], dz = HRL::BasketZ(h) - HRL::Pos(h)[2];
  if (!releasing && Actor_GetClockTimeLeft() > HRL::kHandOffClock && dx * dx + dz * dz > HRL::kHandOffRim2) {
    const GAME_ACTOR* m = Actor_FindNearestTeammateInCone(h, h, ACTOR_CONE_HALF_WIDTH);
    if (m && m->physics) {
      const float mx = HRL::Pos(m)[0] - HRL::Pos(h)[0], mz = HRL::Pos(m)[2] - HRL::Pos(h)[2];
      if (mx * mx + mz * mz <= HRL::kMateReach2 &&
          CourtEval_IsRunningToward(m, HRL::Pos(h), HRL::kMateCone, HRL::kMateSpeed) &&
          Util_RandomChance(HRL::kHandOffChance)) {
        const int32_t pass = Util_RandomChance(HRL::Rating(h, 34) / 100.0f);
        const int32_t wanted = (Util_GetGameRandomGenerator().Next() & 1u) ? 2 : 1;
        Behavior_PopOne(h);
        Behavior_PushHandOff(h, pass, wanted, HRL::Now() + HRL::kHandOffGiveUp);
        return BEHAVIOR_RUN_AGAIN;
      }
    }
  }
  if (Behavior_RunDecisionStep(h, 0, 0, 0, 0.0f, h->behavior_stack->count - 1)) return BEHAVIOR_RUN_AGAIN;
  Rules_MarkTeamPlayDone(h);
  return BEHAVIOR_POP;
}

// ------------------------------------------------- the fast break

namespace handler_rows_local {
constexpr int32_t kFastBreakKind = 3;
constexpr float kTrailerDepth = 304.8f;
constexpr float kTrailerPass = 152.4f;
constexpr float kLeaderReach = 243.84f;
constexpr float kMateValue = 0.75f;
constexpr float kFollowGap = 91.44f;
constexpr float kLaneArrive = 76.2f;
constexpr float kLaneSprint = 304.8f;
bool FastBreak(const GAME_ACTOR* a) {
  return a && a->team && TeamAI_GetRecordKind(a->team->side_index) == kFastBreakKind;
}
float Depth(const GAME_ACTOR* a) { return static_cast<float>(Actor_GetAttackDirection(a->team)) * Pos(a)[2]; }
// The best team-mate of the handler's context by situation value: the
// leader counts within 243.84, the others from 0.75; null none.
GAME_ACTOR* BestBreakMate(GAME_ACTOR* h, GAME_ACTOR* leader) {
  BEHAVIOR_OPTION_REQUEST q = {};
  BEHAVIOR_OPTION_CONTEXT c;
  Behavior_BuildOptionContext(&c, &q, h, 0);
  GAME_ACTOR* best = nullptr;
  float best_value = -1.0f;
  for (int32_t i = 0; i < c.mate_count; ++i) {
    GAME_ACTOR* m = c.mates[i].mate;
    if (!m || !m->physics) continue;
    const float v = Behavior_GetSituationPassQuality(&c.mates[i].situation);
    const float dx = Pos(m)[0] - Pos(h)[0], dz = Pos(m)[2] - Pos(h)[2];
    const bool counts = m == leader ? dx * dx + dz * dz <= kLeaderReach * kLeaderReach : v >= kMateValue;
    if (!counts || (Depth(h) < kTrailerDepth && Depth(m) < Depth(h))) continue;
    if (v > best_value) {
      best_value = v;
      best = m;
    }
  }
  return best;
}
}  // namespace handler_rows_local

GAME_ACTOR* Behavior_GetFastBreakLeader(const GAME_ACTOR* actor) {
  for (GAME_ACTOR* m = actor && actor->team ? actor->team->first_player : nullptr; m; m = Actor_GetNextTeammate(m))
    if (Behavior_FindEntry(m, &BEHAVIOR_FAST_BREAK_LEAD)) return m;
  return nullptr;
}

int32_t Behavior_IsFarthestFromLane(const GAME_ACTOR* player) {
  if (!player || !player->physics || !player->team) return 0;
  const bool fast_break = HRL::FastBreak(player);
  const GAME_ACTOR* farthest = nullptr;
  float largest = -1.0f;
  for (GAME_ACTOR* m = player->team->first_player; m; m = Actor_GetNextTeammate(m)) {
    if (!m->physics) continue;
    float d2 = 0.0f;
    if (fast_break) {
      if (const auto* lane =
              Behavior_GetParams<BEHAVIOR_FAST_BREAK_LANE_PARAMS>(Behavior_FindEntry(m, &BEHAVIOR_FAST_BREAK_LANE))) {
        const float dx = lane->lane[0] - HRL::Pos(m)[0], dz = lane->lane[2] - HRL::Pos(m)[2];
        d2 = dx * dx + dz * dz;
      }
    }
    if (d2 > largest) {
      largest = d2;
      farthest = m;
    }
  }
  return farthest == player ? 1 : 0;
}

int32_t Behavior_CheckLaneTrailer(GAME_ACTOR* h, GAME_ACTOR* l) {
  if (!h || !l || !h->physics || !l->physics) return 0;
  if (HRL::Depth(h) > HRL::kTrailerDepth || HRL::Depth(l) > HRL::Depth(h) || !Behavior_IsComputerControlled(l)) return 0;
  return 1;
}

int32_t Behavior_UpdateFastBreakLead(GAME_ACTOR* h, void* params) {
  GAME_ACTOR* leader = Behavior_GetFastBreakLeader(h);
  if (!h || !h->physics || !Actor_IsHoldingBall(h) || !HRL::FastBreak(h) || !leader) return BEHAVIOR_POP;
  if (Behavior_RunDecisionStep(h, 0, 0, 0, 0.0f, h->behavior_stack->count - 1)) return BEHAVIOR_RUN_AGAIN;
  if (h->controller && Behavior_IsComputerOrAssisted(h)) {
    h->controller->buttons &= ~BEHAVIOR_RELEASED_BUTTONS;
    h->controller->stick_magnitude = 0.0f;
  }
  const bool locked = h->anim_state && (h->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) && HRL::Cat(h) != 36;
  if (locked) return BEHAVIOR_STAY;
  if (GAME_ACTOR* m = HRL::BestBreakMate(h, leader)) {
    Behavior_RequestPass(h, m, 0);
    return BEHAVIOR_STAY;
  }
  if (h == leader) return BEHAVIOR_STAY;
  if (HRL::Depth(leader) > HRL::Depth(h)) {
    const float dir = static_cast<float>(Actor_GetAttackDirection(h->team));
    const float behind[4] = {HRL::Pos(leader)[0], 0.0f, HRL::Pos(leader)[2] - dir * HRL::kFollowGap, 1.0f};
    Rules_SteerActorTo(h, behind, 1.0f, 0.0f);
    return BEHAVIOR_STAY;
  }
  // The lead row's own words are its dribble-attack record.
  Behavior_StepDribbleAttack(h, static_cast<BEHAVIOR_DRIBBLE_ATTACK_STATE*>(params));
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateFastBreakLane(GAME_ACTOR* h, void* params) {
  BEHAVIOR_FAST_BREAK_LANE_PARAMS* p = static_cast<BEHAVIOR_FAST_BREAK_LANE_PARAMS*>(params);
  GAME_ACTOR* leader = Behavior_GetFastBreakLeader(h);
  if (!h || !h->physics || !Actor_IsHoldingBall(h) || !HRL::FastBreak(h)) return BEHAVIOR_POP;
  if (leader && leader != h) {
    if (Behavior_CheckLaneTrailer(h, leader)) return BEHAVIOR_POP;
    const int32_t slot = Actor_GetCourtSlot(h);
    if (slot == 4 || slot == 5) {
      if (!Behavior_FindEntry(leader, &BEHAVIOR_TRAIL_HOLDER)) Behavior_Push(leader, &BEHAVIOR_TRAIL_HOLDER);
      const float dx = HRL::Pos(leader)[0] - HRL::Pos(h)[0], dz = HRL::Pos(leader)[2] - HRL::Pos(h)[2];
      if (dx * dx + dz * dz <= HRL::kTrailerPass * HRL::kTrailerPass && !GameType_GetDrillActor(h->team)) {
        Behavior_RequestPass(h, leader, 0);
        return BEHAVIOR_STAY;
      }
    }
  }
  if (Behavior_RunDecisionStep(h, 0, 0, 0, 0.0f, h->behavior_stack->count - 1)) return BEHAVIOR_RUN_AGAIN;
  int32_t heading = 0;
  float magnitude = 0.0f;
  Rules_ComputeSteerControl(&heading, &magnitude, h, p->lane, 1.0f, 3, RULES_STEER_ALL_PLAYERS);
  ACTOR_CONTROLLER* c = h->controller;
  const float dx = p->lane[0] - HRL::Pos(h)[0], dz = p->lane[2] - HRL::Pos(h)[2];
  const float d2 = dx * dx + dz * dz;
  if (c) {
    c->stick_angle = heading & 0xFFFF;
    c->stick_magnitude = magnitude;
    if (d2 > HRL::kLaneSprint * HRL::kLaneSprint) c->buttons |= 1u;
    else c->buttons &= ~1u;
  }
  const bool flag40 = h->anim_state && (h->anim_state->flag_word1 & 0x40u);
  return d2 <= HRL::kLaneArrive * HRL::kLaneArrive || flag40 ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

// ------------------------------------------------- the scripted holder

float Behavior_GetPostUpChance(const GAME_ACTOR* holder) {
  float e = std::clamp((HRL::Rating(holder, 15) / 99.0f - 0.45f) * 2.0f, 0.0f, 1.0f);
  const GAME_ACTOR* d = Player_FindMatchedOpponent(holder);
  if (!d) return e;
  const float n = MultiAnim_GetPostMatchupEdge(holder, d, 0);
  if (n >= 0.0f) e = std::max(e, Util_EvalPointTable(HRL::kPostEdge, 3, n));
  else e = std::min(e, 1.0f - Util_EvalPointTable(HRL::kPostEdge, 3, -n));
  return e;
}

void Behavior_ChooseScriptedHolderPlan(GAME_ACTOR* p) {
  if (!p || !p->physics) return;
  if (Util_RandomChance(Behavior_GetPostUpChance(p))) {
    Behavior_Push(p, &BEHAVIOR_POST_UP);
    Behavior_PushBackDown(p);
    return;
  }
  const uint32_t flags = p->anim_state ? p->anim_state->flag_word1 : 0u;
  if (!(flags & (0x40u | 0x20u)) && Actor_GetPlayerRow(p)) {
    const float u = static_cast<float>(RosterRecord_GetAttribute09(Actor_GetPlayerRow(p)));
    const float w = static_cast<float>(RosterRecord_GetAttribute10(Actor_GetPlayerRow(p)));
    if (u + w > 0.0f && Util_RandomChance(u / (u + w))) {
      Behavior_Push(p, &Behavior_HoldingBall);
      return;
    }
  }
  const float dir = static_cast<float>(Actor_GetAttackDirection(p->team));
  const float bz = dir * ACTOR_BASKET_Z;
  const float degrees = -60.0f + 120.0f * Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
  const float rad = static_cast<float>(Util_DegreesToAngle16(degrees) & 0xFFFF) * (6.28318530718f / 65536.0f);
  // Out from the basket toward centre court, turned about the basket.
  const float ox = 0.0f, oz = -dir * HRL::kSpotOut;
  float spot[4] = {ox * std::cos(rad) + oz * std::sin(rad), 0.0f, bz - ox * std::sin(rad) + oz * std::cos(rad), 1.0f};
  spot[0] = std::clamp(spot[0], -HRL::kSpotMaxX, HRL::kSpotMaxX);
  spot[2] = std::clamp(spot[2], -HRL::kSpotMaxZ, HRL::kSpotMaxZ);
  Behavior_Push(p, &Behavior_HoldingBall);
  const float dx = spot[0] - HRL::Pos(p)[0], dz = spot[2] - HRL::Pos(p)[2];
  Behavior_PushGoToSpot(p, spot, 0, dx * dx + dz * dz > HRL::kSpotFar2 ? 2 : 4, 0);
}

int32_t Behavior_PassToNearestMate(GAME_ACTOR* p) {
  if (!p || !p->physics || !p->team) return 0;
  if (Behavior_IsTopRow(p, &Behavior_PassToReceiver)) return 1;
  GAME_ACTOR* best = nullptr;
  float best_d2 = 0.0f;
  for (GAME_ACTOR* m = p->team->first_player; m; m = Actor_GetNextTeammate(m)) {
    if (m == p || (m->flags & 3u) || !m->physics) continue;
    if (!MultiAnim_CanPassTo(p, m)) continue;
    const float* q = HRL::Pos(m);
    if (std::fabs(q[0]) > HRL::kCourtX || std::fabs(q[2]) > HRL::kCourtZ) continue;
    const float dx = q[0] - HRL::Pos(p)[0], dz = q[2] - HRL::Pos(p)[2];
    const float d2 = dx * dx + dz * dz;
    if (best && d2 >= best_d2) continue;
    best = m;
    best_d2 = d2;
  }
  if (!best || !Actor_IsHoldingBall(p)) return 0;
  if (!Behavior_FindEntry(p, &Behavior_PassToReceiver)) Behavior_PushPassToReceiver(p, best, 0, 0);
  return Behavior_FindEntry(p, &Behavior_PassToReceiver) ? 1 : 0;
}

const BEHAVIOR_DESC BEHAVIOR_HANDLER_ACTION = {Behavior_UpdateHandlerAction, nullptr, 0x11u, &BEHAVIOR_HANDLER_ACTION};
const BEHAVIOR_DESC BEHAVIOR_FINISH_ACTION = {Behavior_UpdateFinishAction, nullptr, 0x11u, &BEHAVIOR_FINISH_ACTION};
const BEHAVIOR_DESC BEHAVIOR_FAST_BREAK_LEAD = {Behavior_UpdateFastBreakLead, nullptr, 0, &BEHAVIOR_FAST_BREAK_LEAD};
const BEHAVIOR_DESC BEHAVIOR_FAST_BREAK_LANE = {Behavior_UpdateFastBreakLane, nullptr, 0, &BEHAVIOR_FAST_BREAK_LANE};
const BEHAVIOR_DESC BEHAVIOR_HANDLE_BALL = {Behavior_UpdateHandleBall, nullptr, 0, &BEHAVIOR_HANDLE_BALL};
const BEHAVIOR_DESC BEHAVIOR_HAND_OFF = {Behavior_UpdateHandOff, nullptr, 0, &BEHAVIOR_HAND_OFF};
