#include "gameplay/teamai/alleyoop/alleyoop_receiver.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/teamai/alleyoop/alleyoop_choice.h"
#include "gameplay/teamai/alleyoop/alleyoop_finish.h"
#include "gameplay/teamai/alleyoop/alleyoop_table.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "gameplay/teamai/core/team_ai_hooks.h"
#include "engine/math/angle.h"

const ANIM_STATE_DESC ALLEYOOP_WAIT_STATE = {0x0a000000u, nullptr, TeamAI_UpdateAlleyOopWait,
                                             TeamAI_FinishAlleyOopWait, TeamAI_ExitAlleyOopState};
const ANIM_STATE_DESC ALLEYOOP_FINISH_STATE = {0x0a000000u, nullptr, TeamAI_UpdateAlleyOopFinish, Anim_DefaultFinish,
                                               TeamAI_ExitAlleyOopState};
const ANIM_STATE_DESC ALLEYOOP_SELF_FINISH_STATE = {0x26000000u, nullptr, TeamAI_UpdateAlleyOopFinish,
                                                    Anim_DefaultFinish, TeamAI_ExitAlleyOopState};
const ANIM_STATE_DESC ALLEYOOP_LOB_FINISH_STATE = {0x0b000000u, nullptr, TeamAI_UpdateLobFinish, Anim_DefaultFinish,
                                                   TeamAI_ExitAlleyOopState};

namespace teamai_alleyoop_receiver_local {
ALLEYOOP_RECEIVER_SEAMS seams = {};
constexpr uint32_t kCatchArmed = 0x20u;
constexpr uint32_t kCatchDisarmed = 0x8u;
constexpr int32_t kCatchPriority = 1000;
constexpr uint32_t kMirroredClip = 0x4u;  // clip word B

int32_t Heading(float x, float z) { return static_cast<int32_t>(Util_Atan2Angle16(x, z)); }
int32_t Gap(int32_t a, int32_t b) {
  const int32_t d = static_cast<int16_t>(static_cast<uint16_t>(a - b));
  return d < 0 ? -d : d;
}
void Arm(GAME_ACTOR* r) {
  if (TEAMAI_CONTACT_RECORD* c = TeamAI_GetContactRecord(r)) {
    c->flags |= kCatchArmed;
    c->priority = kCatchPriority;
  }
}
bool IsDunk(const ALLEYOOP_FINISH* f) { return f && !(f->derived_flags & ALLEYOOP_DERIVED_LAYUP); }
}  // namespace teamai_alleyoop_receiver_local

namespace TAR = teamai_alleyoop_receiver_local;

void TeamAI_SetAlleyOopReceiverSeams(const ALLEYOOP_RECEIVER_SEAMS* seams) {
  TAR::seams = seams ? *seams : ALLEYOOP_RECEIVER_SEAMS{};
}

ALLEYOOP_RECEIVER_SCRATCH* TeamAI_GetAlleyOopScratch(GAME_ACTOR* r) {
  return r && r->anim_state ? Anim_StateParams<ALLEYOOP_RECEIVER_SCRATCH>(r->anim_state) : nullptr;
}

void TeamAI_StartAlleyOopWait(GAME_ACTOR* r, int32_t, float jump_time, int32_t standing) {
  if (!r || !r->anim_state || !r->physics) return;
  const ALLEYOOP_STATE* ao = TeamAI_GetAlleyOopState();
  ANIM_STATE* st = r->anim_state;
  st->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  const float old_time = r->anim_player && r->anim_player->layer_a ? r->anim_player->layer_a->time : 0.0f;
  const ANIM_CLIP* old_clip = r->anim_player && r->anim_player->layer_a ? r->anim_player->layer_a->clip : nullptr;
  MultiAnim_SwitchAnimState(r, &ALLEYOOP_WAIT_STATE, nullptr);
  st->state_flags |= ANIM_STATE_MOVE_LOCK;
  ALLEYOOP_RECEIVER_SCRATCH* s = TeamAI_GetAlleyOopScratch(r);
  *s = ALLEYOOP_RECEIVER_SCRATCH{};
  s->jump_time = jump_time;
  const float* p = r->physics->position;
  const int32_t phi = Anim_GetActorFacing(r);
  const int32_t hs = TAR::Heading(ao->second_point[0] - p[0], ao->second_point[2] - p[2]);
  const float bz = static_cast<float>(r->team ? Actor_GetAttackDirection(r->team) : 1) * 1274.445f;
  const int32_t hb = TAR::Heading(0.0f - p[0], bz - p[2]);
  const ANIM_CLIP* wait = AlleyOopWaitAnim.animation.get();
  if (standing) {
    if (const ANIM_CLIP* t = ao->approach_turn) {
      ANIM_ROOT_DELTA d;
      Anim_SampleRootDelta(t, 0.0f, t->duration, &d);
      // Turned so that the turn's own rotation ends on the finish heading.
      Anim_PlayOnActorSimple(r, t, 0.0f, 0.0f, 1.0f, ao->finish_heading - phi - d.heading, 1, 0, nullptr);
    } else if (wait) {
      Anim_PlayOnActorSimple(r, wait, 0.0f, 0.0f, 1.0f, ao->finish_heading - phi, 1, 0, nullptr);
    }
  } else if (TAR::Gap(hb, hs) <= 0x4000) {
    if (const ANIM_CLIP* run = AlleyOopApproachAnim.animation.get()) {
      const float start = old_clip ? Anim_GetCycleEntryTime(r, old_clip, run, old_time) : 0.0f;
      Anim_PlayOnActorSimple(r, run, start, 0.0f, 1.05f, hs - phi, 1, 0, nullptr);
    }
  } else if (wait) {
    Anim_PlayOnActorSimple(r, wait, 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  }
  TAR::Arm(r);
  if (TEAMAI_CONTACT_RECORD* c = TeamAI_GetContactRecord(r)) c->pair_callback = TeamAI_ReactToContactPlain;
}

int32_t TeamAI_UpdateAlleyOopWait(GAME_ACTOR* r) {
  const ALLEYOOP_RECEIVER_SCRATCH* s = TeamAI_GetAlleyOopScratch(r);
  if (s && GameTimer_GetRootSeconds() >= s->jump_time) TeamAI_StartAlleyOopJump(r);
  return 0;
}

void TeamAI_StartAlleyOopJump(GAME_ACTOR* r) {
  if (!r || !r->anim_state) return;
  const ALLEYOOP_STATE* ao = TeamAI_GetAlleyOopState();
  const ALLEYOOP_FINISH* f = ao->record;
  ANIM_STATE* st = r->anim_state;
  st->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  const ANIM_STATE_DESC* row = ao->lob_catch || !f ? &ALLEYOOP_LOB_FINISH_STATE
                               : ao->self_lob     ? &ALLEYOOP_SELF_FINISH_STATE
                                                  : &ALLEYOOP_FINISH_STATE;
  // The wait's touch count and jump time go on into the finish.
  const ALLEYOOP_RECEIVER_SCRATCH carried = st->desc == &ALLEYOOP_WAIT_STATE ? *TeamAI_GetAlleyOopScratch(r)
                                                                               : ALLEYOOP_RECEIVER_SCRATCH{};
  if (MultiAnim_SwitchAnimState(r, row, nullptr)) {
    ALLEYOOP_RECEIVER_SCRATCH* s = TeamAI_GetAlleyOopScratch(r);
    *s = ALLEYOOP_RECEIVER_SCRATCH{};
    s->contact_count = carried.contact_count;
    s->jump_time = carried.jump_time;
  }
  st->state_flags |= ANIM_STATE_MOVE_LOCK;
  ALLEYOOP_RECEIVER_SCRATCH* s = TeamAI_GetAlleyOopScratch(r);
  s->mirrored = ao->finish_animation && (ao->finish_animation->word_b & TAR::kMirroredClip) ? 1 : 0;
  TeamAI_GetTakeoffSteer(r, s->steer);
  if (NAMED_SCRIPT_RECORD* script = Player_GetScriptRecord(r)) {
    script->alleyoop.animation = ao->finish_animation;
    script->alleyoop.start_offset = ao->start_offset;
    script->alleyoop.heading = ao->finish_heading;
    script->alleyoop.basket_offset[0] = ao->basket_offset_x;
    script->alleyoop.basket_offset[1] = ao->basket_offset_z;
    script->alleyoop.extra_rise = f ? f->extra_rise : 0.0f;
    script->alleyoop.cleared[0] = script->alleyoop.cleared[1] = 0;
    script->alleyoop.preset = ALLEYOOP_SCRIPT_PRESET;
  }
  Player_StartNamedScript(r, TAR::IsDunk(f) ? ALLEYOOP_DUNK_SCRIPT : ALLEYOOP_LAYUP_SCRIPT);
  TAR::Arm(r);
  if (!f || ao->lob_catch) {
    if (ao->strict_lob) TeamAI_ArmCatchHands(r);
    return;
  }
  s->derived_flags = f->derived_flags;
  s->rate = f->rate;
  if (TEAMAI_CONTACT_RECORD* c = TeamAI_GetContactRecord(r)) c->pair_callback = TeamAI_CountOpponentContact;
  TeamAI_ReactToAlleyOopFinish(f, TAR::IsDunk(f) ? 1 : 0, r);
  TeamAI_ArmCatchHands(r);
}

void TeamAI_ArmCatchHands(GAME_ACTOR* r) {
  const ALLEYOOP_STATE* ao = TeamAI_GetAlleyOopState();
  TEAMAI_CONTACT_RECORD* c = TeamAI_GetContactRecord(r);
  if (!ao->record || !c) return;
  uint32_t hands = ao->record->catch_hands;
  if (ao->finish_animation && (ao->finish_animation->word_b & TAR::kMirroredClip)) {
    const uint32_t first = hands & ALLEYOOP_HAND_FIRST, second = hands & ALLEYOOP_HAND_SECOND;
    hands &= ~(ALLEYOOP_HAND_FIRST | ALLEYOOP_HAND_SECOND);
    if (first) hands |= ALLEYOOP_HAND_SECOND;
    if (second) hands |= ALLEYOOP_HAND_FIRST;
  }
  c->catch_hands = hands;
  c->callback = TAR::seams.Anim_OnAlleyOopContact;
}

void TeamAI_FinishAlleyOopWait(GAME_ACTOR* r, const ANIM_CLIP* ended) {
  if (!r || !r->anim_state) return;
  const ALLEYOOP_STATE* ao = TeamAI_GetAlleyOopState();
  if (ended && ended == ao->approach_turn) {
    if (const ANIM_CLIP* wait = AlleyOopWaitAnim.animation.get())
      Anim_PlayOnActorSimple(r, wait, 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
    return;
  }
  if (r->kind == ACTOR_KIND_PLAYER) r->anim_state->routine_words[0] = r->anim_state->routine_words[1] = 0;
  Anim_SwitchToRequestedMove(r);
}

void TeamAI_ExitAlleyOopState(GAME_ACTOR* r) {
  if (TEAMAI_CONTACT_RECORD* c = TeamAI_GetContactRecord(r)) {
    c->priority = 0;
    c->flags = (c->flags & ~TAR::kCatchArmed) | TAR::kCatchDisarmed;
    c->catch_hands = 0;
    c->callback = nullptr;
    c->pair_callback = nullptr;
  }
  if (r && r->physics && !r->physics->blend_channel.idle) Anim_ResetBlendChannel(&r->physics->blend_channel);
  Actor_ExitAnimState(r);
}

void TeamAI_GetTakeoffSteer(GAME_ACTOR* r, float out[5]) {
  for (int32_t i = 0; i < 5; ++i) out[i] = 0.0f;
  const ALLEYOOP_STATE* ao = TeamAI_GetAlleyOopState();
  const ALLEYOOP_FINISH* f = ao->record;
  if (!f || !r || !r->physics) return;
  const float pull = TAR::IsDunk(f) && !ao->self_lob ? 38.1f : 0.0f;
  const float p[4] = {r->physics->position[0], 0.0f, r->physics->position[2], 1.0f};
  const float basket[4] = {0.0f, 0.0f, static_cast<float>(r->team ? Actor_GetAttackDirection(r->team) : 1) * 1274.445f,
                           1.0f};
  float d[4];
  TeamAI_PullTowardPoint(ao->start_point, p, basket, pull, d);
  out[0] = d[0];
  out[1] = d[2];
  out[3] = ao->start_offset;
  out[4] = (f->flags & ALLEYOOP_STANDING) ? (ao->lob_catch ? f->catch_time : f->takeoff_time) : f->takeoff_time - 0.2f;
}

int32_t TeamAI_CountOpponentContact(GAME_ACTOR* x, GAME_ACTOR* y) {
  if (!x || !y || x->team == y->team) return 0;
  const int32_t c = Anim_GetStateCategory(x);
  if (c == 0x0a || c == 0x16 || c == 0x17 || c == 0x26 || c == 0x27)
    if (ALLEYOOP_RECEIVER_SCRATCH* s = TeamAI_GetAlleyOopScratch(x)) ++s->contact_count;
  return 0;
}
