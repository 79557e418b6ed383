#include "gameplay/multianim/contacts/group_locomotion.h"

#include <algorithm>

#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/pairs/group_starters.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/module_tables.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/multianim/contacts/air_contact.h"
#include "gameplay/multianim/contacts/contact_fouls.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/contacts/player_tests.h"

namespace group_locomotion_local {
constexpr int32_t kEndMove = 121;
ANIM_GROUP_POSE_WORDS* Words(GAME_ACTOR* a) { return Anim_StateParams<ANIM_GROUP_POSE_WORDS>(a->anim_state); }
}  // namespace group_locomotion_local
namespace GLL = group_locomotion_local;

int32_t MultiAnim_UpdateGroupLocomotion(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  ANIM_STATE* s = actor->anim_state;
  ACTOR_CONTROLLER* c = actor->controller;
  if (c && c->requested_move == GLL::kEndMove) {
    s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    s->move_index = -1;
    Anim_StepActor(actor);
    Anim_GetGroupPoseState()->active = 0;
    return 0;
  }
  if (GameType_GetCurrentStateId() == 10) {
    s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(actor, &ANIM_STATE_MOVE);
    return 0;
  }
  if (c) c->stick_magnitude = 0.0f;
  const ANIM_LAYER* l = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  if (l && l->clip && l->time + 0.2f > l->clip->duration) Anim_GetGroupPoseState()->active = 0;
  return 0;
}

void MultiAnim_ExitGroupLocomotion(GAME_ACTOR* actor) {
  ANIM_GROUP_POSE_WORDS* w = GLL::Words(actor);
  if (!w->group_start && w->entry_index >= 0) {
    Anim_ReleaseGroupPoseSlot(w->entry_index);
    w->entry_index = -1;
  }
  Actor_ExitAnimState(actor);
}

void MultiAnim_ExitCollisionState(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  MultiAnim_ExitGroupState(Anim_GetBodyContactUtil(MultiAnim_GetParticipantRecord(actor)->contact_kind), actor);
  MultiAnim_ClearPairContact(actor);
  if (ACTOR_PHYSICS* p = actor->physics) {
    p->root_modifier.height_offset = 0.0f;
    p->root_modifier.height_scale = 1.0f;
  }
}

float MultiAnim_GetCollisionOutcomeValue(float low, float high, float mean_rating) {
  const float v = low + (high - low) * (mean_rating - 25.0f) * 0.013513514f;
  return std::clamp(v, std::min(low, high), std::max(low, high));
}

void MultiAnim_SetCollisionOutcome(GAME_ACTOR* actor, GAME_ACTOR* other, const MULTIANIM_OUTCOME_ROW* row) {
  if (!actor || !actor->anim_state || !row) return;
  const float mean =
      0.5f * static_cast<float>(MultiAnim_GetActorRating(actor, 36) + MultiAnim_GetActorRating(actor, 6));
  actor->anim_state->collision_outcome = row->outcome;
  actor->anim_state->collision_rate = MultiAnim_GetCollisionOutcomeValue(row->rate_low, row->rate_high, mean);
  if (other && other->anim_state) other->anim_state->collision_outcome = row->outcome;
}
void MultiAnim_SetCollisionOutcomeClearOther(GAME_ACTOR* actor, GAME_ACTOR* other, const MULTIANIM_OUTCOME_ROW* row) {
  MultiAnim_SetCollisionOutcome(actor, other, row);
  if (MultiAnim_HasJumpMark(other)) MultiAnim_ClearJumpMark(other);
}
void MultiAnim_SetCollisionOutcomeClearSelf(GAME_ACTOR* actor, GAME_ACTOR* other, const MULTIANIM_OUTCOME_ROW* row) {
  MultiAnim_SetCollisionOutcome(actor, other, row);
  if (MultiAnim_HasJumpMark(actor)) MultiAnim_ClearJumpMark(actor);
}

const MULTIANIM_OUTCOME_HANDLER MULTIANIM_COLLISION_OUTCOMES[4] = {
    MultiAnim_SetCollisionOutcome, MultiAnim_SetCollisionOutcomeClearOther, MultiAnim_SetCollisionOutcomeClearSelf,
    MultiAnim_SetCollisionRateAndBoxOut};

void MultiAnim_DispatchPairReaction(GAME_ACTOR* a, int32_t kind, GAME_ACTOR* b,
                                    const MULTIANIM_PAIR_REACTION_PARAMS* params, int32_t argument) {
  if (!a || !b || !params || kind < 0 || kind > 5) return;
  const float s = params->strength;
  const float v = kind >= 1 && kind <= 3 ? Anim_GetContestValue(a, b, s) : s;
  const float m = MultiAnim_GetContestMeasure(a);
  MULTIANIM_REACTION_RECORD r{};
  std::copy(std::begin(params->words), std::end(params->words), r.words);
  r.kind = kind;
  r.measure = m;
  r.value = v;
  r.weight = 1.0f;
  r.argument = argument;
  r.other = b;
  Anim_FillReactionRecord(a, &r);
  r.other = a;
  Anim_FillReactionRecord(b, &r);
}
