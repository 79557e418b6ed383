#include "gameplay/ball/actions/action_states.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/hypot.h"

#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/body/reach_channels.h"
#include "gameplay/ball/actions/ball_action_seams.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/handling/hold_states.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "gameplay/players/clips/multi_anim_types.h"
#include "gameplay/multianim/core/multi_anim_strategy.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/scenes/scene_participants.h"
#include "gameplay/actors/collision/collision_body.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/ball/contact/steal_enters.h"
#include "gameplay/ball/shots/ball_shot_start.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/behavior/stack/behavior_stack.h"

namespace action_states_local {
constexpr float kNever = 3.4028235e38f;
constexpr int32_t kCaptureChannel = 11;
constexpr int32_t kMaxParticipants = 5;
const BALL_ACTION_SEAMS& Sv() { return *Ball_GetActionSeams(); }
BALL_ACTION_STATE_SEAMS state_seams = {};
constexpr uint32_t kAiReleased = 0x8u;  // AI flag word bit 3: the action let go
constexpr int32_t kBumpCaptureChannel = 12;
constexpr int32_t kSceneCaptureChannel = 1;
constexpr uint8_t kFollowUpFill = 0x4e;
float HeightOffset(const GAME_ACTOR* a) { return Sv().Anim_GetHeightOffset ? Sv().Anim_GetHeightOffset(a) : 0.0f; }
float RowWeight(const BALL_INTRO_HAND_ROW& r, float d) {
  if (d <= r.near_distance) return r.weight_near;
  if (d >= r.far_distance) return r.weight_far;
  const float u = (d - r.near_distance) / (r.far_distance - r.near_distance);
  return r.weight_near + (r.weight_far - r.weight_near) * u;
}
}  // namespace action_states_local

void Ball_SetActionStateSeams(const BALL_ACTION_STATE_SEAMS* seams) {
  action_states_local::state_seams = seams ? *seams : BALL_ACTION_STATE_SEAMS{};
}
const BALL_ACTION_STATE_SEAMS& Ball_GetActionStateSeams() { return action_states_local::state_seams; }

const BALL_INTRO_HAND_ROW BALL_INTRO_HAND_TABLE[BALL_INTRO_HAND_ROWS] = {
    {14, 30.48f, 1.0f, 60.96f, 0.0f}, {20, 30.48f, 1.0f, 60.96f, 0.0f}, {12, 15.24f, 1.0f, 30.48f, 0.0f},
    {18, 15.24f, 1.0f, 30.48f, 0.0f}, {15, 15.24f, 1.0f, 30.48f, 0.0f},
};

int32_t Ball_IsContactTimerPending(GAME_ACTOR* actor) {
  BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
  if (!w || !w->contact_timer_on) return 0;
  if (GameTimer_GetRootSeconds() - w->contact_timer_time > BALL_CONTACT_TIMER_LIFE) {
    Ball_ClearContactTimer(actor);
    return 0;
  }
  return 1;
}

void Ball_StartContactTimer(GAME_ACTOR* actor) {
  if (BALL_ACTION_WORDS* w = Ball_GetActionWords(actor)) {
    w->contact_timer_on = 1;
    w->contact_timer_time = GameTimer_GetRootSeconds();
  }
}

void Ball_ClearContactTimer(GAME_ACTOR* actor) {
  if (BALL_ACTION_WORDS* w = Ball_GetActionWords(actor)) {
    w->contact_timer_on = 0;
    w->contact_timer_time = action_states_local::kNever;
  }
}

void Ball_ExitShotState(GAME_ACTOR* actor) {
  namespace ASL = action_states_local;
  if (!actor) return;
  if (NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(actor)) r->shot.release_window[0] = r->shot.release_window[1] = 0.0f;
  if (actor->anim_state) actor->anim_state->routine_words[0] = actor->anim_state->routine_words[1] = 0;
  if (actor->body) Actor_UnlinkBody(actor->body);
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) {
    ai->ai_flags = (ai->ai_flags & ~BALL_AI_ACTION_RUNNING) | ASL::kAiReleased;
    ai->action_timer = 0;
    ai->contact_partner = nullptr;
  }
  Actor_RefreshCollisionRadius(actor);
  Actor_ExitAnimState(actor);
  actor->scale = actor->base_scale;
  Actor_RefreshCollisionRadius(actor);
  if (actor->behavior_stack) actor->behavior_stack->flags |= 1u;
}

void Ball_ExitCaptureState(GAME_ACTOR* actor) {
  if (!actor) return;
  Anim_CloseCaptureRecord(actor, action_states_local::kCaptureChannel);
  Actor_ExitAnimState(actor);
}

void Ball_ExitContactState(GAME_ACTOR* actor) {
  if (!actor) return;
  Anim_RestoreContactState(actor);
  Actor_ExitAnimState(actor);
}

void Ball_ExitSceneStandingState(GAME_ACTOR* actor) {
  namespace ASL = action_states_local;
  if (!actor || !actor->anim_state) return;
  const SCENE_PARTICIPANT_WORDS* w = MultiAnim_GetSceneWords(actor->anim_state);
  if ((w->role_flags & SCENE_ROLE_TOSS_TARGET) && ASL::state_seams.Arena_ReleaseTossTarget)
    ASL::state_seams.Arena_ReleaseTossTarget(actor);
  if (w->set_word) Anim_CloseCaptureRecord(actor, ASL::kSceneCaptureChannel);
  MultiAnim_LeaveSceneState(actor);
}

void Ball_ExitSceneAnimatedState(GAME_ACTOR* actor) {
  namespace ASL = action_states_local;
  if (!actor) return;
  if (ASL::state_seams.MultiAnim_CleanUpSceneParticipant) ASL::state_seams.MultiAnim_CleanUpSceneParticipant(actor);
  MultiAnim_LeaveSceneState(actor);
}

void Ball_EnterCategory4C(GAME_ACTOR* actor) {
  namespace ASL = action_states_local;
  if (!actor || !actor->anim_state) return;
  actor->anim_state->flag_word2 |= 1u << 1;
  const BALL_ACTION_STATE_SEAMS& v = ASL::state_seams;
  if (v.Behavior_OnTurnStateEntered) v.Behavior_OnTurnStateEntered(actor);
  if (GameMode_IsNetworkGame() && v.Online_OnTurnStateEntered)
    v.Online_OnTurnStateEntered(actor);
  if (v.Stats_OnTurnStateEntered) v.Stats_OnTurnStateEntered(actor);
}

void Ball_ExitCategory09(GAME_ACTOR* actor) {
  if (!actor) return;
  Ball_ClearContactTimer(actor);
  Actor_ExitAnimState(actor);
}

namespace action_states_local {
void ReleaseHold(GAME_ACTOR* actor) {
  if (actor->body) actor->body->flags |= ANIM_HOLD_RELEASED_BODY_FLAG;
}
void ClearCallbacks(GAME_ACTOR* actor) {
  if (TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(actor)) {
    r->callback = nullptr;
    r->pair_callback = nullptr;
  }
}
}  // namespace action_states_local

void Ball_ExitSlapState(GAME_ACTOR* actor) {
  namespace ASL = action_states_local;
  if (!actor) return;
  ASL::ReleaseHold(actor);
  ASL::ClearCallbacks(actor);
  Ball_ClearContactTimer(actor);
  Actor_ExitAnimState(actor);
}

void Ball_ExitStealState(GAME_ACTOR* actor) {
  namespace ASL = action_states_local;
  if (!actor) return;
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) ai->routine_record = &ACTOR_AI_DEFAULT_ROUTINE;
  ASL::ReleaseHold(actor);
  if (TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(actor)) {
    r->flags &= ~0x10u;  // the steal armed
    r->catch_hands = 0;
  }
  ASL::ClearCallbacks(actor);
  Actor_ExitAnimState(actor);
}

void Ball_ExitBumpState(GAME_ACTOR* actor) {
  namespace ASL = action_states_local;
  if (!actor) return;
  Actor_RefreshCollisionRadius(actor);
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) {
    ai->ai_flags = (ai->ai_flags & ~BALL_AI_ACTION_RUNNING) | ASL::kAiReleased;
    ai->action_timer = 0;
  }
  ASL::ClearCallbacks(actor);
  Player_StopNamedScript(actor);
  Actor_ExitAnimState(actor);
  Anim_CloseCaptureRecord(actor, ASL::kBumpCaptureChannel);
}

void Ball_FinishBumpState(GAME_ACTOR* actor, const ANIM_CLIP*) {
  namespace ASL = action_states_local;
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  const int32_t move = s->pending_move, argument = s->pending_move_argument;
  if (move) {
    s->pending_move = s->pending_move_argument = 0;
    s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    if (ASL::state_seams.GameType_TakeBumpFollowUp && ASL::state_seams.GameType_TakeBumpFollowUp(actor, move, argument))
      return;
    if (const ANIM_STATE_DESC* next = Anim_GetMoveState(move)) {
      alignas(16) uint8_t block[ANIM_STATE_PARAMS_BYTES];
      std::memset(block, ASL::kFollowUpFill, sizeof block);
      std::memcpy(block + sizeof(int32_t), &move, sizeof move);
      MultiAnim_SwitchAnimState(actor, next, block);
      return;
    }
  }
  Anim_SwitchToRequestedMove(actor);
}

void Ball_ExitTipState(GAME_ACTOR* actor, int32_t jumper) {
  namespace ASL = action_states_local;
  if (!actor) return;
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
    if (b->holder == actor) b->flags &= ~0x2000000u;
  ASL::ReleaseHold(actor);
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) ai->ai_flags |= ASL::kAiReleased;
  if (actor->body) Actor_UnlinkBody(actor->body);
  Anim_RestoreContactState(actor);
  if (jumper) {
    ASL::ClearCallbacks(actor);
    if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) ai->action_timer = 0;
    Ball_ClearContactTimer(actor);
    if (actor->physics) Anim_ResetBlendChannel(&actor->physics->blend_channel);
  }
  Actor_ExitAnimState(actor);
}

void Ball_ExitMoveToPoint(GAME_ACTOR* actor) {
  if (!actor) return;
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) {
    ai->ai_flags &= ~BALL_AI_ACTION_RUNNING;
    ai->action_timer = 0;
  }
  if (ACTOR_PHYSICS* ph = actor->physics) {
    ph->blend_channel.weights[0] = ph->blend_channel.weights[1] = 1.0f;
    ph->blend_start_time = GameTimer_GetRootSeconds();
    ph->blend_mode_words[0] = 1;
    ph->blend_mode_words[1] = 0;
  }
  Actor_ExitAnimState(actor);
}

uint32_t g_ball_hand_preference = 0;

namespace action_states_local {
int32_t hand_toggle = 0;
constexpr uint32_t kStepHandA = 1u << 22, kStepHandB = 1u << 23;
constexpr uint32_t kPreferA = 1u << 2, kPreferB = 1u << 3;
}  // namespace action_states_local

void Ball_ResetHandToggle() { action_states_local::hand_toggle = 0; }

void Ball_EnterCategory30(GAME_ACTOR* actor) {
  namespace ASL = action_states_local;
  if (!actor || !actor->anim_state) return;
  Anim_ClearHoldFlags(actor);
  ANIM_STATE* s = actor->anim_state;
  const uint32_t pref = g_ball_hand_preference & (ASL::kPreferA | ASL::kPreferB);
  if (!(s->flag_word1 & (ASL::kStepHandA | ASL::kStepHandB)) && pref) {
    bool first = pref == ASL::kPreferA;
    if (pref == (ASL::kPreferA | ASL::kPreferB)) {
      first = ASL::hand_toggle == 0;
      ASL::hand_toggle ^= 1;
    }
    s->flag_word1 |= first ? ASL::kStepHandA : ASL::kStepHandB;
  }
  if (ACTOR_CONTROLLER* c = actor->controller) {
    c->requested_move = 0;
    c->move_arg = 0;
    if (c->on_move_changed) c->on_move_changed(c, 0);
  }
}

void Ball_ExitCategory30(GAME_ACTOR* actor) {
  namespace ASL = action_states_local;
  if (!actor) return;
  if (ASL::state_seams.Anim_OnStandingPlaybackEnd) ASL::state_seams.Anim_OnStandingPlaybackEnd(actor);
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) {
    ai->ai_flags &= ~BALL_AI_ACTION_RUNNING;
    ai->action_timer = 0;
  }
  if (actor->anim_state && actor->anim_state->landing_anchor_flag) Anim_RestoreContactState(actor);
  Actor_ExitAnimState(actor);
}

void Ball_ExitReachState(GAME_ACTOR* actor) {
  if (!actor) return;
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) ai->action_timer = 0;
  Anim_RestoreContactState(actor);
  Actor_ExitAnimState(actor);
}

void Ball_ExitMoveToSpot(GAME_ACTOR* actor) {
  if (!actor) return;
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) ai->action_timer = 0;
  if (actor->anim_state) Anim_StateParams<BALL_SPOT_WORDS>(actor->anim_state)->active = 0;
  Actor_ExitAnimState(actor);
}

uint32_t Ball_ReachIntroHands(GAME_ACTOR* leader, GAME_ACTOR* const* others, int32_t count) {
  namespace ASL = action_states_local;
  if (!leader || !leader->anim_state || (count > 0 && !others)) return 0;
  // The rim-hang code drives the hands of its player.
  if (ASL::Sv().MultiAnim_GetHangPlayer && ASL::Sv().MultiAnim_GetHangPlayer() == leader) return 0;
  const float blend = ASL::Sv().Anim_GetHeadingBlendFactor ? ASL::Sv().Anim_GetHeadingBlendFactor(leader) : 1.0f;
  uint32_t set = 0;
  for (const auto& hand : BALL_INTRO_HANDS) {
    float at[4];
    MultiAnim_GetJointWorld(leader, hand[1], at);
    float best = 0.0f;
    float target[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (int32_t i = 0; i < count; ++i) {
      GAME_ACTOR* o = others[i];
      if (!o || o == leader) continue;
      for (const BALL_INTRO_HAND_ROW& r : BALL_INTRO_HAND_TABLE) {
        float p[4];
        MultiAnim_GetJointWorld(o, r.bone, p);
        const float d = std::sqrt((p[0] - at[0]) * (p[0] - at[0]) + (p[1] - at[1]) * (p[1] - at[1]) +
                                  (p[2] - at[2]) * (p[2] - at[2]));
        const float w = ASL::RowWeight(r, d);
        if (w <= best) continue;
        best = w;
        target[0] = p[0];
        target[1] = p[1] + 0.5f * (ASL::HeightOffset(leader) + ASL::HeightOffset(o));
        target[2] = p[2];
      }
    }
    if (best <= 0.0f) continue;
    // The immediate set writes the hand record (state 3 at full weight, 2
    // partial, 0 with the reach disabled) and hands it to the solver.
    const KZVECTOR4 t{target[0], target[1], target[2], 1.0f};
    Anim_SetReachTarget(leader, hand[0], &t, best * blend, 0, 1);
    set |= 1u << hand[0];
  }
  return set;
}

void Ball_UpdateIntroState(GAME_ACTOR* actor) {
  const MULTI_ANIM_PARTICIPANT* me = Ball_GetStadiumIntroUtil()->GetParticipant(actor);
  if (!me || me->slot != 0) return;
  GAME_ACTOR* others[action_states_local::kMaxParticipants];
  int32_t n = 0;
  for (GAME_ACTOR* o = me->next; o && o != actor && n < action_states_local::kMaxParticipants;) {
    others[n++] = o;
    const MULTI_ANIM_PARTICIPANT* p = Ball_GetStadiumIntroUtil()->GetParticipant(o);
    o = p ? p->next : nullptr;
  }
  Ball_ReachIntroHands(actor, others, n);
}

void Ball_FinishIntroState(GAME_ACTOR* actor, const ANIM_CLIP*) {
  if (!actor) return;
  Ball_GetStadiumIntroUtil();
  if (actor->kind == ACTOR_KIND_PLAYER && actor->anim_state)
    actor->anim_state->routine_words[0] = actor->anim_state->routine_words[1] = 0;
  Anim_SwitchToRequestedMove(actor);
}

void Ball_EnterDefaultState(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics) return;
  const ACTOR_CONTROLLER* pad = actor->controller;
  const bool stick = pad && pad->stick_magnitude > BALL_DEFAULT_FACE_STICK;
  int32_t facing = stick ? pad->stick_angle : Anim_GetActorFacing(actor);
  const float* p = actor->physics->position;
  const GAME_ACTOR* nearest = nullptr;
  float best = 0.0f;
  for (const GAME_ACTOR* o = Actor_GetFirstActor(); o; o = o->next_actor) {
    if (o->kind != ACTOR_KIND_PLAYER || o == actor || !o->physics || !o->team || o->team == actor->team) continue;
    const float dx = o->physics->position[0] - p[0], dz = o->physics->position[2] - p[2];
    const int32_t to = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
    if (std::abs(static_cast<int16_t>(static_cast<uint16_t>(to - facing))) > BALL_DEFAULT_FACE_CONE) continue;
    const float d = Util_Hypot(dx, dz);
    if (!nearest || d < best) nearest = o, best = d;
  }
  if (nearest && best > 0.0f) {
    const float* q = nearest->physics->position;
    const float k = BALL_DEFAULT_FACE_OFFSET / best;
    const float ax = q[0] + (p[0] - q[0]) * k, az = q[2] + (p[2] - q[2]) * k;
    facing = static_cast<int32_t>(Util_Atan2Angle16(ax - p[0], az - p[2]));
  }
  actor->anim_state->facing_target = facing & 0xffff;
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
}
