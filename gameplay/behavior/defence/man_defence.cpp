#include "gameplay/behavior/defence/man_defence.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/services/stance_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/defence/guard_movement.h"
#include "gameplay/behavior/decisions/defence_decisions.h"
#include "gameplay/behavior/decisions/mark_routines.h"
#include "gameplay/behavior/defence/shot_contest.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/behavior/decisions/defence_decisions.h"
#include "gameplay/behavior/decisions/defence_decisions.h"
#include "gameplay/behavior/decisions/mark_routines.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/behavior/decisions/team_decisions.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spot_help.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace man_defence_local {

constexpr int32_t kPostCategory = 0x25;
constexpr int32_t kPostSubStates[] = {17, 18, 20, 21, 23};
constexpr int32_t kPostSubStateWord = 22;
constexpr int32_t kCatchCategory = 0x11;
constexpr int32_t kMultiActorCategories[] = {0x40, 0x41};
constexpr uint32_t kButtonSprint = 0x1u;
constexpr uint32_t kButton2 = 0x2u;
constexpr uint32_t kButtonScreen = 0x8u;
constexpr uint32_t kButtonPost = 0x10u;
constexpr uint32_t kButtonRunBack = 0x20u;
constexpr uint32_t kRunBackHeadingBit = 1u << 4;
constexpr uint32_t kSprintOr4 = 0x5u;
constexpr uint32_t kHeldFlag = 0x40u;  // the man's animation flag: his ball is held up
constexpr uint32_t kDribbleMoveBits = 0x380u;
constexpr uint32_t kLocomotionHold = 1u << 1;
constexpr uint32_t kLocomotionFree = 1u << 0;
constexpr float kStuckSpeed = 243.84f;
constexpr float kStuckTime = 1.0f;
constexpr float kClosingRange = 182.88f;
constexpr float kClosingBasket = 853.44f;
constexpr float kScreenRange = 137.16f;
constexpr float kCloseModeSlack = 60.96f;
constexpr float kSprintPartner = 304.8f;
constexpr int32_t kSameWay = 8192;
constexpr int32_t kFaceUpStance = 3;
constexpr int32_t kScreenLinks = 3;
constexpr int32_t kChargeMove = 115;
constexpr int32_t kInboundPlayType = 4;
constexpr int32_t kPressPlayType = 3;
constexpr int32_t kDoubleTeamMode = 3;  // the help record's mode

const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
float BasketZ() { return static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)) * ACTOR_BASKET_Z; }
int32_t Heading(const float* from, const float* to) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2])) & 0xFFFF;
}
int32_t AbsDiff(int32_t a, int32_t b) { return std::abs(static_cast<int32_t>(static_cast<int16_t>(a - b))); }
float Planar(const float* a, const float* b) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }
template <size_t N>
bool In(const int32_t (&set)[N], int32_t v) {
  return std::find(std::begin(set), std::end(set), v) != std::end(set);
}

bool InDribbleMove(const GAME_ACTOR* g) { return g->anim_player && (g->anim_player->clip_word & kDribbleMoveBits); }

// The man in a dribble move, a multi-actor state, catching, or about to
// receive a pass.
bool ManOnTheMove(const GAME_ACTOR* g) {
  const int32_t category = Anim_GetStateCategory(g);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const bool receiving = (ball->state == 2 || ball->state == 5) && ball->receiver == g;
  return InDribbleMove(g) || In(kMultiActorCategories, category) || category == kCatchCategory || receiving;
}

// The man within three links of the defender's screen chain.
bool InScreenChain(const GAME_ACTOR* d, const GAME_ACTOR* g) {
  const GAME_ACTOR* a = d;
  for (int32_t i = 0; i < kScreenLinks && a && a->body; ++i) {
    a = a->body->linked_actor;
    if (a == g) return true;
    if (a == d) break;
  }
  return false;
}

// The flags' and the man's adjustments after the guard movement.
void AfterTrack(GAME_ACTOR* d, GAME_ACTOR* g, void* params, const COURTEVAL_GUARD_SPOT& spot) {
  ACTOR_CONTROLLER* c = d->controller;
  ANIM_STATE* s = d->anim_state;
  COURTEVAL_DEFENDER_SLOT* rec = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(d));
  const float speed = Util_Hypot(g->physics->velocity[0], g->physics->velocity[2]);
  const bool holds = Ball_GetCurrentBall()->holder == g;
  if (!holds || (g->anim_state && (g->anim_state->flag_word1 & kHeldFlag)) || speed > kStuckSpeed)
    Behavior_SetWord(params, BEHAVIOR_GUARD_MAN_STUCK, 0);
  else if (s->stand_still_time > kStuckTime)
    Behavior_SetWord(params, BEHAVIOR_GUARD_MAN_STUCK, 1);
  const float e = Planar(Pos(d), Pos(g));
  bool closing = false;
  if (!rec || rec->tracked_opponent != g) {
    Behavior_SetWord(params, BEHAVIOR_GUARD_MAN_CLOSING, 1);
    if (rec) rec->tracked_opponent = g;
  } else if (Behavior_GetWord(params, BEHAVIOR_GUARD_MAN_CLOSING)) {
    const float* p = Pos(g);
    closing = e > kClosingRange && Util_Hypot(p[0], BasketZ() - p[2]) < kClosingBasket;
    Behavior_SetWord(params, BEHAVIOR_GUARD_MAN_CLOSING, closing ? 1 : 0);
  }
  const uint32_t f = spot.flags;
  if ((f & 0x85u) == 0x80u) c->stick_magnitude = std::min(c->stick_magnitude, 0.85f);
  if ((f & 0x10u) && e < kScreenRange) {
    c->buttons |= kButtonScreen;
    c->stick_angle = Heading(Pos(d), Pos(g));
    c->stick_magnitude = InScreenChain(d, g) ? 1.0f : 0.9f;
  }
  if (f & GUARD_SPOT_CLOSE_MODE) {
    if (c->stick_magnitude >= 0.625f) {
      c->stick_magnitude = 1.0f;
      const float to_spot = Planar(Pos(d), spot.point);
      const float gx = Pos(g)[0] - Pos(d)[0], gz = Pos(g)[2] - Pos(d)[2];
      const float closing_speed = (d->physics->velocity[0] * gx + d->physics->velocity[2] * gz) / std::max(e, 1e-3f);
      if (to_spot > kCloseModeSlack && closing_speed <= 0.0f) closing = true;
    } else if (c->stick_magnitude >= 0.3f) {
      c->stick_magnitude = 0.625f;
    }
  }
  if (f & 0x800u) c->stick_magnitude = std::min(c->stick_magnitude, 0.625f);
  const TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(d->team);
  if (ManOnTheMove(g) && (f & (GUARD_SPOT_TIGHT | GUARD_SPOT_CLOSE_MODE))) {
    if (!(c->buttons & kButtonSprint) && c->stick_magnitude > 0.95f &&
        !(control && control->current_scheme == CONTROL_STATE_DOUBLE_TEAM) && (f & GUARD_SPOT_BEATEN)) {
      c->buttons |= kButtonSprint;
    } else if (c->stick_magnitude > 0.6f && g->controller && (g->controller->buttons & kSprintOr4) &&
               e < kSprintPartner && AbsDiff(c->stick_angle, g->controller->stick_angle) < kSameWay) {
      c->stick_magnitude = 1.0f;
    }
  }
  // The face-up stance toward a man ahead of the stick.
  const int32_t cone = s->stance_request == kFaceUpStance ? 0x4000 : 10923;
  const int32_t g_facing = g->anim_player ? g->anim_player->heading : 0;
  const bool outside_cone = AbsDiff(Heading(Pos(g), Pos(d)), g_facing) > cone / 2;
  const bool face_up = closing && AbsDiff(Heading(Pos(d), Pos(g)), c->stick_angle) < kSameWay &&
                       (!InDribbleMove(g) || outside_cone);
  s->stance_request = face_up ? kFaceUpStance : 0;
  s->stance_argument = 0;
  // Turning to the spot while the man stands: the stick points there and
  // the state's turn takes him round. The facing target is the turn's own
  // progress; writing the spot's heading into it would tell the turn it is
  // done and leave him running along his old facing.
  if (g->anim_state && g->anim_state->stand_still_time > 0.0f && c->user_slot < 0) {
    if (!(s->locomotion_mode_flags & kLocomotionHold) && !Anim_IsPlanted(d))
      Behavior_SetWord(params, BEHAVIOR_GUARD_MAN_TURN, 1);
    s->locomotion_mode_flags &= ~kLocomotionFree;
  }
}

}  // namespace man_defence_local

namespace MDL = man_defence_local;

int32_t Behavior_IsInboundSideRule() {
  const int32_t type = GameMode_GetPlayType();
  if (!(type == MDL::kInboundPlayType || (type == MDL::kPressPlayType && GameMode_GetPlayTypeOption() == 2) ||
        GameType_TestRuleBit(2, 17)))
    return 0;
  const RULES_STATE* r = Rules_GetState();
  const TEAM_GAME_RECORD* side = r->inbound_team ? r->inbound_team : r->offence;
  return static_cast<float>(Actor_GetAttackDirection(side)) * r->inbound_spot[2] > 0.0f ? 1 : 0;
}

int32_t Behavior_ComputeManSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* opponent) {
  const TEAM_CONTROL_RECORD* control = defender ? CourtEval_GetTeamControl(defender->team) : nullptr;
  const CONTROL_STATE_DESC* row = control ? CourtEval_GetControlStateRow(control->current_scheme) : nullptr;
  const int32_t level = CourtEval_ChoosePickupLevel(defender, opponent, row ? row->value : 0);
  COURTEVAL_GUARD_CONTEXT context;
  CourtEval_BuildGuardContext(&context, defender, opponent, level);
  return CourtEval_ComputeGuardSpot(spot, &context);
}

int32_t Behavior_UpdateGuardMan(GAME_ACTOR* d, void* params) {
  if (!d || !d->controller || !d->physics || !d->anim_state) return BEHAVIOR_STAY;
  ACTOR_CONTROLLER* c = d->controller;
  // 1. Off defence the entry pops, except at a throw-in under the inbound rule.
  if (d->team != Rules_GetState()->defence &&
      !(GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL &&
        (GameType_TestRuleBit(2, 5) || Behavior_IsInboundSideRule())))
    return BEHAVIOR_POP;
  // 2.
  GAME_ACTOR* opponent = Actor_GetOpponent(d);
  if (opponent) {
    d->anim_state->stance_request = 0;
    d->anim_state->stance_argument = 0;
  }
  // 3. A post state of its own sub-kind steers by its own stick.
  if (Anim_GetStateCategory(d) == MDL::kPostCategory &&
      !MDL::In(MDL::kPostSubStates, reinterpret_cast<const int32_t*>(d->anim_state->params)[MDL::kPostSubStateWord])) {
    c->buttons &= ~MDL::kButtonPost;
    if (Behavior_SetPostStateStick(d)) return BEHAVIOR_STAY;
  }
  // 4. Outside live play the defender the camera follows runs back to his
  // assignment while the ball is free.
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE && d->anim_player &&
      (d->anim_player->clip_word & MDL::kRunBackHeadingBit) && Behavior_GetCameraFocusActor() == d &&
      !Ball_GetCurrentBall()->holder) {
    c->buttons |= MDL::kButtonRunBack;
    c->stick_magnitude = 1.0f;
    c->stick_angle = Rules_GetAngleToAssignment(d);
    return BEHAVIOR_STAY;
  }
  // 5. The spot.
  c->buttons &= ~MDL::kButtonScreen;
  GAME_ACTOR* guarded = opponent;
  COURTEVAL_GUARD_SPOT spot{};
  int32_t found;
  if (GAME_ACTOR* locked = d->anim_state->assist_lock.target) {
    guarded = locked;
    found = Behavior_ComputeManSpot(&spot, d, locked);
  } else {
    found = CourtEval_GetDefenderSpot(&spot, d, opponent);
  }
  if (guarded && !guarded->physics) guarded = nullptr;
  if (!found) {
    // No spot: the defender stands.
    c->stick_magnitude = 0.0f;
    Behavior_ContestShot(d, params, BEHAVIOR_GUARD_MAN_SHOT_STAMP, BEHAVIOR_GUARD_MAN_SHOT_JUMP);
    return BEHAVIOR_STAY;
  }
  if (COURTEVAL_DEFENDER_SLOT* rec = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(d))) rec->tag = spot.tag;
  const float bz = MDL::BasketZ();
  const float basket[4] = {0.0f, 0.0f, bz, 1.0f};
  const int16_t side = static_cast<int16_t>(MDL::Heading(MDL::Pos(d), basket) - MDL::Heading(MDL::Pos(d), spot.point));
  Behavior_SetWord(params, BEHAVIOR_GUARD_MAN_SIDE, side < 0 ? -1 : 1);
  float* out = reinterpret_cast<float*>(params) + BEHAVIOR_GUARD_MAN_OUT_DISTANCE;
  Behavior_TrackGuardSpot(d, guarded, &spot, out, 0);
  // 6.
  if (guarded)
    MDL::AfterTrack(d, guarded, params, spot);
  else
    Behavior_SetWord(params, BEHAVIOR_GUARD_MAN_TURN, 0);
  // 7, 8.
  if (spot.flags & 0x200u) c->buttons |= MDL::kButton2;
  if (guarded && Behavior_IsChargeCourse(guarded, d, 0)) Behavior_WriteRequestedMove(c, MDL::kChargeMove);
  Behavior_ContestShot(d, params, BEHAVIOR_GUARD_MAN_SHOT_STAMP, BEHAVIOR_GUARD_MAN_SHOT_JUMP);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateStepOut(GAME_ACTOR* d, void* params) {
  if (!d || !d->controller || !d->physics || !d->team) return BEHAVIOR_STAY;
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return BEHAVIOR_POP;
  ACTOR_CONTROLLER* c = d->controller;
  const float now = GameTimer_GetRootSeconds();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* target = Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(params, 6)));
  COURTEVAL_DEFENDER_SLOT* rec = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(d));
  if (Behavior_GetWord(params, 8) || !ball->holder || ball->holder->team == d->team || !target || !target->physics ||
      (target != ball->holder && !(rec && rec->tracked_opponent == target)))
    return BEHAVIOR_POP_AND_RUN;
  // The first 0.25 s he stands, his marks set once.
  if (now < Behavior_GetWordFloat(params, 9)) {
    if (!Behavior_GetWord(params, 10)) {
      Behavior_SetWord(params, 10, 1);
      c->assist_flags = (c->assist_flags & ~0x400u) | 0x40u;
    }
    c->buttons = 0;
    c->stick_magnitude = 0.0f;
    return BEHAVIOR_STAY;
  }
  COURTEVAL_GUARD_SPOT spot{};
  const bool side_choice = rec && rec->side_choice;
  if (side_choice) {
    if (!Behavior_ComputeManSpot(&spot, d, target)) {
      c->stick_magnitude = 0.0f;
      return BEHAVIOR_STAY;
    }
  } else {
    GAME_ACTOR* partner = Behavior_FindHelpPartner(params, d);
    if (!partner && target->team) {
      // The nearest team-mate of the target.
      float best = 3.4028235e38f;
      for (GAME_ACTOR* m = target->team->first_player; m; m = Actor_GetNextTeammate(m))
        if (m != target && m->physics && MDL::Planar(MDL::Pos(m), MDL::Pos(target)) < best) {
          best = MDL::Planar(MDL::Pos(m), MDL::Pos(target));
          partner = m;
        }
    }
    if (!partner || !partner->physics) return BEHAVIOR_POP_AND_RUN;
    // A right angle off the line to the partner, away from the target's own
    // defender when he has one.
    const float* p = MDL::Pos(d);
    const float lx = MDL::Pos(partner)[0] - p[0], lz = MDL::Pos(partner)[2] - p[2];
    const float len = Util_Hypot(lx, lz);
    float nx = len > 0.0f ? -lz / len : 1.0f, nz = len > 0.0f ? lx / len : 0.0f;
    const GAME_ACTOR* own = nullptr;
    for (GAME_ACTOR* m = d->team->first_player; m; m = Actor_GetNextTeammate(m))
      if (m != d && Actor_GetOpponent(m) == target) own = m;
    if (own && own->physics && (MDL::Pos(own)[0] - p[0]) * nx + (MDL::Pos(own)[2] - p[2]) * nz > 0.0f) {
      nx = -nx;
      nz = -nz;
    }
    spot.point[0] = std::clamp(p[0] + nx * BEHAVIOR_STEP_OUT_DISTANCE, -BEHAVIOR_GUARD_SPOT_X, BEHAVIOR_GUARD_SPOT_X);
    spot.point[2] = std::clamp(p[2] + nz * BEHAVIOR_STEP_OUT_DISTANCE, -BEHAVIOR_GUARD_SPOT_Z, BEHAVIOR_GUARD_SPOT_Z);
    spot.point[3] = 1.0f;
    spot.flags = GUARD_SPOT_BEATEN | GUARD_SPOT_TIGHT;
  }
  float* out = reinterpret_cast<float*>(params) + 4;
  Behavior_TrackGuardSpot(d, target, &spot, out, 0);
  if (!side_choice && target->anim_state && target->anim_state->stand_still_time > 0.05f) c->stick_magnitude = 0.0f;
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateShortGuard(GAME_ACTOR* d, void* params) {
  if (!d || !d->controller || !d->physics) return BEHAVIOR_STAY;
  if (TeamAI_GetHelpRecord()->mode == MDL::kDoubleTeamMode) return BEHAVIOR_POP;
  const float now = GameTimer_GetRootSeconds();
  GAME_ACTOR* target = Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(params, 1)));
  GAME_ACTOR* second = Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(params, 2)));
  if (!target || !target->physics || now > Behavior_GetWordFloat(params, 5)) return BEHAVIOR_POP;
  if (now >= Behavior_GetWordFloat(params, 6) && !Behavior_MayCheckBall(d, second, target)) return BEHAVIOR_POP;
  COURTEVAL_GUARD_SPOT spot{};
  int32_t found;
  if (Ball_GetCurrentBall()->holder == target) {
    found = CourtEval_ComputeDoubleTeamSpot(&spot, d, target, Behavior_GetWord(params, 7));
  } else {
    COURTEVAL_GUARD_CONTEXT context;
    CourtEval_BuildGuardContext(&context, d, target, 0);
    context.denyResult |= COURTEVAL_CONTEXT_DENY;
    found = CourtEval_ComputeHelpDenySpot(&spot, &context);
  }
  if (!found) {
    d->controller->stick_magnitude = 0.0f;
    return BEHAVIOR_STAY;
  }
  spot.flags = GUARD_SPOT_TIGHT;
  Behavior_TrackGuardSpot(d, target, &spot, reinterpret_cast<float*>(params), 0);
  return BEHAVIOR_STAY;
}
