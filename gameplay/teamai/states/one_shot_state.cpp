#include "gameplay/teamai/states/one_shot_state.h"

#include <cstring>

#include "gameplay/actors/core/anim_state_exit.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "gameplay/teamai/states/paired_state.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/teamai/gaze/gaze_controller.h"

const ANIM_STATE_DESC ONE_SHOT_STATE = {0x01000000u, TeamAI_EnterOneShot, nullptr, Anim_DefaultFinish,
                                        TeamAI_ExitOneShot};

const ANIM_STATE_DESC TEAMAI_IDLE_ROW = {0x01000000u, TeamAI_EnterIdleRow, nullptr, Anim_DefaultFinish, Anim_ExitPlain};

TEAMAI_IDLE_CLIP TEAMAI_IDLE_CLIPS[TEAMAI_IDLE_CLIP_COUNT] = {
    {1, {ANIM_CLIP_IDLE_LOOK, nullptr}}, {2, {ANIM_CLIP_IDLE_STRETCH, nullptr}}, {8, {ANIM_CLIP_IDLE_SHIFT, nullptr}}};

namespace teamai_one_shot_local {
ONE_SHOT_SEAMS seams = {};
TEAMAI_OVERLAY_SEAMS overlay = {};
constexpr float kBlend = 0.33333334f;
constexpr uint32_t kGameTypeOverlay = 0xafbd7f49u;
constexpr uint32_t kAimOverlay = 0xfc4b22d5u;
constexpr int32_t kRefreshArgument = 78341141;
// The idle row: the contact record's flag byte (bits 1..7) and flag bit 0.
constexpr uint32_t kIdleContactFlags = 0xFFu;
constexpr int32_t kNoStandFacing = 0xc000;
constexpr float kIdleBlend = 0.33333f;

// The enter both states share.
void EnterPlaying(GAME_ACTOR* actor, const ANIM_CLIP* animation, float start, float rate) {
  ANIM_STATE* st = actor->anim_state;
  if (animation) Anim_PlayOnActorSimple(actor, animation, start, kBlend, rate, 0, 1, 1, nullptr);
  st->state_flags |= ANIM_STATE_MOVE_LOCK;
  st->flag_word |= ONE_SHOT_FLAG;
  TeamAI_SetGazeStandDown(actor);
  st->event_mark = 0;  // the walk-and-idle behaviour asks move 151 while it is set
}
}  // namespace teamai_one_shot_local

namespace TOS = teamai_one_shot_local;

void TeamAI_SetOneShotSeams(const ONE_SHOT_SEAMS* seams) { TOS::seams = seams ? *seams : ONE_SHOT_SEAMS{}; }
const ONE_SHOT_SEAMS& TeamAI_GetOneShotSeams() { return TOS::seams; }

int32_t TeamAI_StartOneShot(GAME_ACTOR* actor, const ANIM_CLIP* animation, float rate, int32_t word, float start) {
  // The state ends when its clip does: a looping clip would hold the
  // actor locked in it for good.
  if (!actor || !actor->anim_state || !animation || (animation->word_b & ANIM_CLIP_LOOPS)) return 0;
  alignas(16) uint8_t request[ANIM_STATE_PARAMS_BYTES];
  std::memset(request, ANIM_STATE_PARAMS_FILL, sizeof(request));
  ONE_SHOT_SCRATCH s;
  std::memcpy(&s, request, sizeof(s));  // the second word keeps the fill
  s.rate = rate;
  s.start = start;
  s.animation = animation;
  s.extra = word;
  std::memcpy(request, &s, sizeof(s));
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  return MultiAnim_SwitchAnimState(actor, &ONE_SHOT_STATE, request) ? 1 : 0;
}

void TeamAI_EnterOneShot(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  const ONE_SHOT_SCRATCH* s = Anim_StateParams<ONE_SHOT_SCRATCH>(actor->anim_state);
  TOS::EnterPlaying(actor, s->animation, s->start, s->rate);
}

void TeamAI_EnterPairedState(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  const PAIRED_STATE_SCRATCH* s = Anim_StateParams<PAIRED_STATE_SCRATCH>(actor->anim_state);
  TOS::EnterPlaying(actor, s->animation, s->start, s->rate);
}

void TeamAI_ForgetIdleClips() {
  for (TEAMAI_IDLE_CLIP& c : TEAMAI_IDLE_CLIPS) c.animation.animation = nullptr;
}

void TeamAI_EnterIdleRow(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return;
  if (TEAMAI_CONTACT_RECORD* c = TeamAI_GetContactRecord(actor)) c->flags &= ~TOS::kIdleContactFlags;
  TEAMAI_IDLE_CLIP* row = nullptr;
  for (TEAMAI_IDLE_CLIP& c : TEAMAI_IDLE_CLIPS)
    if (c.kind == s->idle_kind) row = &c;
  const ANIM_CLIP* clip = row ? Anim_GetRefAnimation(&row->animation) : nullptr;
  if (!clip) {
    Anim_ResetStateScratch(actor);
    Anim_SwitchState(actor, &ANIM_STATE_MOVE);
    return;
  }
  // Re-entered while its clip still plays (the row entered again, or a
  // state between that kept the clip): the clip carries on where it is, at
  // its rate, instead of restarting.
  if (const ANIM_LAYER* before = actor->anim_player ? actor->anim_player->layer_a : nullptr;
      before && before->clip == clip) {
    Anim_PlayOnActorSimple(actor, clip, before->time, TOS::kIdleBlend, before->rate, 0, 1, 1, nullptr);
    return;
  }
  if (Player_IsRandomIdleOn()) {
    RANDOM_GENERATOR& g = Util_GetGameRandomGenerator();
    const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(g.Next()));
    const float r2 = Util_RandomBitsToFloat(static_cast<uint32_t>(g.Next()));
    Anim_PlayOnActorSimple(actor, clip, (0.1f + 0.8f * r) * clip->duration, TOS::kBlend,
                           0.9f + 0.2f * r2, 0, 1, 1, nullptr);
    return;
  }
  float point[4];
  int32_t facing = TOS::kNoStandFacing;
  if (!Player_GetKindStandPosition(actor, point, &facing)) facing = TOS::kNoStandFacing;
  const int32_t turn = static_cast<int16_t>(
      static_cast<uint16_t>(facing - Anim_GetActorFacing(actor) - Anim_SampleRootAngle(clip, 0.0f)));
  Anim_PlayOnActorSimple(actor, clip, 0.0f, TOS::kIdleBlend, 1.0f, turn, 1, 1, nullptr);
}

void TeamAI_ExitOneShot(GAME_ACTOR* actor) {
  if (actor && actor->anim_state) actor->anim_state->flag_word &= ~ONE_SHOT_FLAG;
  TeamAI_ExitWithMascotReset(actor);
}

void TeamAI_ExitWithMascotReset(GAME_ACTOR* actor) {
  if (actor && actor->kind == ACTOR_KIND_MASCOT && TOS::seams.Mascot_IsFlagSet && TOS::seams.Mascot_IsFlagSet() &&
      TOS::seams.Mascot_SetFlag)
    TOS::seams.Mascot_SetFlag(0);
  Actor_ExitAnimState(actor);
}

int32_t TeamAI_IsScriptedOneShot(const GAME_ACTOR* actor) {
  return actor && actor->anim_state && actor->anim_state->desc == &ONE_SHOT_STATE ? 1 : 0;
}

void TeamAI_SetGazeStandDown(GAME_ACTOR* actor) { TeamAI_SetGazeMode(actor, &GAZE_STAND_DOWN); }

void TeamAI_SetOverlaySeams(const TEAMAI_OVERLAY_SEAMS* seams) {
  TOS::overlay = seams ? *seams : TEAMAI_OVERLAY_SEAMS{};
}
const TEAMAI_OVERLAY_SEAMS& TeamAI_GetOverlaySeams() { return TOS::overlay; }

int32_t TeamAI_RefreshGameTypeOverlay() {
  TEAMAI_OVERLAY_ELEMENT* e = TOS::overlay.Overlay_FindElement ? TOS::overlay.Overlay_FindElement(TOS::kGameTypeOverlay)
                                                                : nullptr;
  if (!e || !TOS::overlay.Overlay_SendCommand) return 0;
  TOS::overlay.Overlay_SendCommand(e, 3, TOS::kRefreshArgument);
  return TOS::overlay.Overlay_SendCommand(e, 5, 0);
}

TEAMAI_OVERLAY_ELEMENT* TeamAI_ShowAimOverlay() {
  TEAMAI_OVERLAY_ELEMENT* e = TOS::overlay.Overlay_Show ? TOS::overlay.Overlay_Show(TOS::kAimOverlay, 1) : nullptr;
  if (!e) return nullptr;
  e->flags &= ~0x2u;
  e->settings[0] = 9;
  e->settings[1] = 1;
  e->setting = 3.0f;
  return e;
}

void TeamAI_EmptyStep(void*) {}
