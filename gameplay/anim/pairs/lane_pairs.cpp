#include "gameplay/rules/fouls/whistles.h"
#include "gameplay/anim/pairs/lane_pairs.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/pairs/box_out.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/actions/action_states.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/multianim/ball/held_ball_followup.h"
#include "league/game_mode/settings/game_settings.h"

// The enter and exit slots are the ball module's category handlers.
const ANIM_STATE_DESC ANIM_STATE_AFTER_BOX_OUT = {0x3e000000u, nullptr, Anim_UpdateAfterBoxOut,
                                                  Anim_FinishAfterBoxOut, Ball_ExitMoveToPoint};
const ANIM_STATE_DESC ANIM_STATE_LANE_PAIR_FIRST = {0x01000000u, nullptr, Anim_UpdateLanePair, nullptr, nullptr};
const ANIM_STATE_DESC ANIM_STATE_LANE_PAIR_SECOND = {0x01000000u};
const ANIM_STATE_DESC ANIM_STATE_STANDING_WITH_BALL = {0x30000000u, Ball_EnterCategory30, Anim_UpdateStandingWithBall,
                                                       Anim_FinishStandingWithBall, Ball_ExitCategory30};

const ANIM_LANE_PAIR_ROW ANIM_LANE_PAIR_TABLE[ANIM_LANE_PAIR_ROWS] = {
    {0, 4, 0.05f}, {1, 5, 0.5f}, {2, 6, 0.95f}, {3, 7, 1.01f}};

namespace lane_pairs_local {
ANIM_LANE_PAIR_SERVICES services = {};
ANIM_LANE_PAIR pairs[ANIM_LANE_PAIRS] = {};
ANIM_REF animations[ANIM_LANE_PAIR_ANIMS] = {
    {0xd5035f2au, nullptr}, {0x4c0a0e90u, nullptr}, {0x3b0d3e06u, nullptr}, {0xa569aba5u, nullptr},
    {0xe0283b07u, nullptr}, {0xe26e855eu, nullptr}, {0xe3acef69u, nullptr}, {0xe6e3f9ecu, nullptr},
};

constexpr int32_t kQuarterTurn = 0x4000;
constexpr int32_t kBallDead = 8;
constexpr float kFoot = 30.48f;

int32_t PivotJoint(GAME_ACTOR* actor) {
  return services.Ball_PivotOnJoint8 && services.Ball_PivotOnJoint8(actor) ? 8 : 4;
}
bool IsHeldShot(int32_t m) { return m == 17 || (m >= 19 && m <= 41) || m == 53; }
constexpr uint32_t kTurnButton = 0x20u;
// The holding state keeps only the requests it continues (the held shots
// and the pump); any other lets the holder go, and so does a turn in place
// (the stick with the turn button): a thrower-in turns to his receiver
// before he asks for the pass to him (move 122).
bool Releases(const ACTOR_CONTROLLER* c, int32_t m) {
  if (m == 0) return (c->buttons & kTurnButton) && c->stick_magnitude > 0.0f;
  return !IsHeldShot(m) && m != 18;
}
bool InPairState(const GAME_ACTOR* a) {
  const ANIM_STATE_DESC* d = a && a->anim_state ? a->anim_state->desc : nullptr;
  return d == &ANIM_STATE_LANE_PAIR_FIRST || d == &ANIM_STATE_LANE_PAIR_SECOND;
}
bool IsDefender(const GAME_ACTOR* a) {
  const RULES_STATE* r = Rules_GetState();
  return a->team && r && a->team == r->defence;
}
void ClearHands(GAME_ACTOR* a) {
  if (a->kind == ACTOR_KIND_PLAYER) a->anim_state->hand_modes[0] = a->anim_state->hand_modes[1] = 0;
}
// Unlocks and runs the per-actor step into the state of the requested move;
// the move index is cleared to -1 so that even no request (move 0) switches,
// and the step cannot come back into the same update.
int32_t StepOut(GAME_ACTOR* a) {
  a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  a->anim_state->move_index = -1;
  return Anim_StepActor(a);
}
}  // namespace lane_pairs_local

namespace LPL = lane_pairs_local;

void Anim_SetLanePairServices(const ANIM_LANE_PAIR_SERVICES* services) {
  LPL::services = services ? *services : ANIM_LANE_PAIR_SERVICES{};
}
ANIM_LANE_PAIR_SERVICES Anim_GetLanePairServices() { return LPL::services; }

ANIM_AFTER_BOX_OUT_WORDS* Anim_AfterBoxOutWords(ANIM_STATE* state) {
  return Anim_StateParams<ANIM_AFTER_BOX_OUT_WORDS>(state);
}
ANIM_STANDING_WORDS* Anim_StandingWords(ANIM_STATE* state) { return Anim_StateParams<ANIM_STANDING_WORDS>(state); }

ANIM_LANE_PAIR* Anim_GetLanePair(int32_t n) { return n >= 0 && n < ANIM_LANE_PAIRS ? &LPL::pairs[n] : nullptr; }
ANIM_REF* Anim_GetLanePairAnimation(int32_t n) {
  return n >= 0 && n < ANIM_LANE_PAIR_ANIMS ? &LPL::animations[n] : nullptr;
}

int32_t Anim_PickLanePairRow(float r) {
  for (int32_t i = 0; i < ANIM_LANE_PAIR_ROWS; ++i)
    if (!(ANIM_LANE_PAIR_TABLE[i].bound < r)) return i;
  return ANIM_LANE_PAIR_ROWS - 1;
}

float Anim_GetPivotAllowance(int32_t rating) { return (static_cast<float>(rating) * 0.005f + 1.0f) * LPL::kFoot; }

void Anim_StartPivotWatch(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || s->desc != &ANIM_STATE_STANDING_WITH_BALL || !actor->pose) return;
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
  ANIM_STANDING_WORDS* w = Anim_StandingWords(s);
  const float* foot = actor->pose[LPL::PivotJoint(actor)].m[3];
  for (int32_t i = 0; i < 4; ++i) w->pivot_point[i] = foot[i];
  w->pivot_watch = 1;
}

// ------------------------------------------------------------ after the box-out

int32_t Anim_UpdateAfterBoxOut(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || !actor->controller) return 0;
  ANIM_AFTER_BOX_OUT_WORDS* w = Anim_AfterBoxOutWords(s);
  const int32_t m = actor->controller->requested_move;
  const bool partner_contact = w->partner && Anim_GetContactFlag(w->partner->anim_state);
  if (m == 110 || m == 114 || m == 115 || m == 117 || (m == 112 && partner_contact)) w->held_move = m;
  if (w->held_move != 0)
    return LPL::services.MultiAnim_RunAfterBoxOutFollowUp
               ? LPL::services.MultiAnim_RunAfterBoxOutFollowUp(actor, w->held_move)
               : 0;
  w->elapsed += GameTimer_GetLastStep();
  Anim_AdvanceAlongPath(actor, 0, w->elapsed, w->end, w->dx, w->dz, &w->progress);
  return 0;
}

void Anim_FinishAfterBoxOut(GAME_ACTOR* actor, const ANIM_CLIP*) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return;
  if (LPL::IsDefender(actor) && LPL::services.defensive_hold_state) {
    const int32_t held = Anim_AfterBoxOutWords(s)->held_move;
    const int32_t mode = actor->body && (actor->body->flags & ANIM_HOLD_BODY_FLAG) ? 3 : (held != 0 ? 2 : 4);
    Anim_SwitchState(actor, LPL::services.defensive_hold_state);
    if (LPL::services.TeamAI_StartDefensiveHold) LPL::services.TeamAI_StartDefensiveHold(actor, mode);
    return;
  }
  LPL::ClearHands(actor);
  Anim_SwitchToRequestedMove(actor);
}

// ------------------------------------------------------------ lane pairs

void Anim_StartLanePairs() {
  for (ANIM_LANE_PAIR& p : LPL::pairs)
    if (p.first && p.second) Anim_StartLanePair(&p);
}

void Anim_StartLanePair(ANIM_LANE_PAIR* pair) {
  if (!pair) return;
  GAME_ACTOR* first = pair->first;
  GAME_ACTOR* second = pair->second;
  if (!first || !second || !first->anim_state || !second->anim_state || !second->physics) return;
  const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
  const ANIM_LANE_PAIR_ROW& row = ANIM_LANE_PAIR_TABLE[Anim_PickLanePairRow(r)];
  Anim_SwitchState(second, &ANIM_STATE_LANE_PAIR_SECOND);
  Anim_SwitchState(first, &ANIM_STATE_LANE_PAIR_FIRST);
  first->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  first->anim_state->pair_partner = second;
  second->anim_state->pair_partner = first;
  second->anim_state->flag_word1 &= ~ANIM_INSIDE_POSITION;
  first->anim_state->flag_word1 |= ANIM_INSIDE_POSITION;
  const float now = GameTimer_GetRootSeconds();
  Anim_SetPairStamp(first, now);
  Anim_SetPairStamp(second, now);
  GAME_ACTOR* const group[2] = {first, second};
  Actor_LinkActors(group, 2);

  const RULES_STATE* rules = Rules_GetState();
  const int32_t d = rules && rules->offence ? Actor_GetAttackDirection(rules->offence) : 1;
  const int32_t x = static_cast<int32_t>(second->physics->position[0]);
  const bool second_side = d == 1 ? x >= 0 : (d == -1 ? x < 1 : true);
  ANIM_REF* ref = &LPL::animations[second_side ? row.second_side : row.first_side];
  if (LPL::services.TeamAI_StartPairAnimation)
    LPL::services.TeamAI_StartPairAnimation(second, first, Anim_GetRefMultiAnimation(ref),
                                            x < 1 ? LPL::kQuarterTurn : -LPL::kQuarterTurn, 0.0f, 1.0f);
}

int32_t Anim_UpdateLanePair(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return 0;
  GAME_ACTOR* partner = s->pair_partner;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || GameMode_IsLocalVariant2() || !ball ||
      ball->state == LPL::kBallDead || !LPL::InPairState(partner)) {
    s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(actor, &ANIM_STATE_MOVE);
    return 0;
  }
  if (actor->controller && actor->controller->requested_move == 114 && LPL::services.Ball_TryLanePairContinuation &&
      LPL::services.Ball_TryLanePairContinuation(actor, partner))
    s->move_index = 0;
  if (s->time_in_state >= ANIM_LANE_PAIR_TIME) return LPL::StepOut(actor);
  for (ANIM_LANE_PAIR& p : LPL::pairs)
    if ((p.first == actor || p.second == actor) && LPL::services.Rules_StepLanePair) {
      LPL::services.Rules_StepLanePair(&p);
      break;
    }
  return 0;
}

// ------------------------------------------------------------ standing with the ball

// The holding clip's end chooses the held-ball follow-up; without one the
// holder keeps the holding state.
void Anim_FinishStandingWithBall(GAME_ACTOR* actor, const ANIM_CLIP*) {
  if (actor && actor->controller) MultiAnim_StartHeldBallFollowUp(actor, actor->controller->requested_move);
}

int32_t Anim_UpdateStandingWithBall(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (!s || !c) return 0;
  ANIM_STANDING_WORDS* w = Anim_StandingWords(s);
  const int32_t m = c->requested_move;
  // A pass, or any request the state does not hold, leaves at once: the
  // move's own state starts it.
  if (LPL::Releases(c, m)) return LPL::StepOut(actor);
  if (LPL::IsHeldShot(m)) {
    w->held_move = m;
    w->held_argument = c->move_arg;
  }
  if (m == 18 || m == 19) w->pump_mark = 1;
  if (!Anim_GetContactFlag(s) && Anim_ActorHoldsBall(actor) && w->pivot_watch &&
      (!LPL::services.Ball_CheckHold || LPL::services.Ball_CheckHold(actor)) && actor->pose) {
    const float* foot = actor->pose[LPL::PivotJoint(actor)].m[3];
    const float moved = Util_Hypot(foot[0] - w->pivot_point[0], foot[2] - w->pivot_point[2]);
    PLAYER_GAME_STATE* g = Player_GetActorGameState(actor);
    const int32_t rating = g ? Player_GetRating(g, 27) : 0;
    if (moved > Anim_GetPivotAllowance(rating)) {
      if (LPL::services.Rules_CallHandlingViolation) {
        LPL::services.Rules_CallHandlingViolation(actor);
      } else {
        Rules_CallHandlingViolation(actor);
      }
    }
  }
  if (s->landing_anchor_flag)
    s->landing_anchor_flag = LPL::services.Ball_SteerToLandingAnchor
                                 ? LPL::services.Ball_SteerToLandingAnchor(actor, s->landing_anchor)
                                 : 0;
  return 0;
}
