#include "gameplay/behavior/modules/clip_events.h"

#include "engine/math/matrix.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/gametype/street/dunk_contest_step.h"
#include "gameplay/players/order/team_game_record.h"

namespace clip_events_local {

constexpr uint32_t kStateBit13 = 1u << 13;
constexpr uint32_t kStateBit6 = 1u << 6;

uint32_t Word(const ANIM_EVENT* e, int32_t n) { return e && e->payload ? e->payload.get()[n] : 0u; }
int32_t Mirrored(const ANIM_CLIP* c) { return c && (c->word_b & ANIM_CLIP_MIRRORED) ? 1 : 0; }
ANIM_STATE* State(GAME_ACTOR* a) { return a ? a->anim_state : nullptr; }
bool OnCourt(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER; }

}  // namespace clip_events_local

namespace cel = clip_events_local;

void Anim_OnHorseAimEvent(const ANIM_EVENT* e, const ANIM_CLIP*, GAME_ACTOR*) {
  GameType_SetHorseAim(static_cast<int32_t>(cel::Word(e, 0)));
}

void Anim_OnSetStateBit13(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (ANIM_STATE* s = cel::State(a)) s->flag_word1 |= cel::kStateBit13;
}

void Anim_OnSideMarkA(const ANIM_EVENT*, const ANIM_CLIP* c, GAME_ACTOR* a) {
  if (ANIM_STATE* s = cel::State(a)) s->side_hand[cel::Mirrored(c)] = BEHAVIOR_SIDE_HAND_MARK;
}
void Anim_OnSideMarkB(const ANIM_EVENT*, const ANIM_CLIP* c, GAME_ACTOR* a) {
  if (ANIM_STATE* s = cel::State(a)) s->side_hand[1 - cel::Mirrored(c)] = BEHAVIOR_SIDE_HAND_MARK;
}

void Anim_OnSetEventMark(const ANIM_EVENT* e, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (ANIM_STATE* s = cel::State(a)) s->event_mark = static_cast<int32_t>(cel::Word(e, 0));
}

void Anim_OnSetSideValue(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a) {
  ANIM_STATE* s = cel::State(a);
  const uint32_t index = cel::Word(e, 0);
  if (!s || index >= static_cast<uint32_t>(ANIM_SIDE_VALUE_COUNT)) return;
  uint32_t side = cel::Word(e, 1);
  if (cel::Mirrored(c) && side < 2) side = static_cast<uint32_t>(ANIM_SIDE_MIRROR_TABLE[side]);
  s->side_value[side == 0 ? 0 : 1] = ANIM_SIDE_VALUE_TABLE[index];
}

void Anim_OnPlayerTimerEvent(const ANIM_EVENT* e, const ANIM_CLIP*, GAME_ACTOR* a) {
  PLAYER_ACTOR* p = cel::OnCourt(a) ? Actor_AsPlayer(a) : nullptr;
  if (!p || !e) return;
  if (e->id == 106) p->event_timers[0] = BEHAVIOR_EVENT_TIMER_SET;
  else if (e->id == 107) p->event_timers[0] = 0.0f;
  else if (e->id == 108) p->event_timers[1] = BEHAVIOR_EVENT_TIMER_SET;
}

void Anim_OnContestPromptEvent(const ANIM_EVENT* e, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (cel::OnCourt(a) && e) GameType_OnContestPromptEvent(e->id, a);
}
void Anim_OnContestInputEvent(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) { GameType_StepContestInputPrompt(a); }

void Anim_OnSetSlotWord(const ANIM_EVENT* e, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (!a) return;
  const uint32_t arg = cel::Word(e, 0);
  a->slot_word = arg == 0 ? 0 : (arg == 1 ? 4 : 5);
}

void Anim_OnClearStateBit6(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (ANIM_STATE* s = cel::State(a)) s->flag_word2 &= ~cel::kStateBit6;
}
void Anim_OnSetStateBit6(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (ANIM_STATE* s = cel::State(a)) s->flag_word2 |= cel::kStateBit6;
}

void Anim_OnCrowdCueEvent(const ANIM_EVENT* e, const ANIM_CLIP*, GAME_ACTOR* a) {
  if (!cel::OnCourt(a) || !a->physics || a->team != Player_GetTeamGameRecord(0)) return;
  const BEHAVIOR_MODULE_SERVICES& s = Behavior_GetModuleServices();
  if (s.Crowd_SetCueValue) s.Crowd_SetCueValue(static_cast<int32_t>(cel::Word(e, 0)));
  if (s.Crowd_StartCue)
    s.Crowd_StartCue(0, static_cast<int32_t>(cel::Word(e, 1)), a->physics->position,
                     static_cast<int32_t>(cel::Word(e, 2)));
}

void Anim_OnRaiseScriptEvent(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR*) {
  Behavior_RaiseScriptEventEx(BEHAVIOR_SCRIPT_EVENT_CLIP_STEP);
}

int32_t Behavior_GetEventPayloadWords(int32_t id) {
  for (const PLAYER_EVENT_ROW& r : BEHAVIOR_EVENT_ROWS)
    if (r.id == id) return r.payload_words;
  return 0;
}

void Anim_OnClipIdCallback(GAME_ACTOR* actor, const ANIM_CLIP* clip) {
  if (!actor || !clip || !actor->anim_player || !actor->anim_player->layer_a) return;
  if (actor->anim_player->layer_a->clip == clip) Anim_SetClip(actor, nullptr, 0.0f, 1.0f);
}

int32_t Player_BuildPoseMatrices(GAME_ACTOR* actor, BEHAVIOR_MODEL_POSE* model, KZMATRIX* joints) {
  if (!actor || !model || !joints || !actor->anim_player || !actor->anim_player->pose || !actor->physics) return 0;
  Anim_PoseToMatrices(joints, actor->anim_player->pose, BEHAVIOR_MODEL_JOINTS);
  const BEHAVIOR_MODULE_SERVICES& s = Behavior_GetModuleServices();
  const PLAYERDATA* player = Actor_GetPlayerRow(actor);
  if (s.PlayerModel_ScaleByHeight && player) {
    for (int32_t j = 0; j < BEHAVIOR_MODEL_JOINTS; ++j) s.PlayerModel_ScaleByHeight(player, &joints[j]);
  }
  for (int32_t i = 0; i < 4; ++i) model->root[i] = actor->physics->position[i];
  return 1;
}
