#include "gameplay/behavior/courtside/team_lineups.h"

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/scenes/scene_choice.h"
#include "gameplay/multianim/scenes/scene_participants.h"
#include "gameplay/players/clips/multi_anim_types.h"

namespace team_lineups_local {
// A short blend: the line-up is entered from a plain stand.
constexpr float kBlend = 0.1f;
int32_t courtside_sequence = 0;
}  // namespace team_lineups_local
namespace TLL = team_lineups_local;

int32_t Behavior_StartLineupParticipant(const SCENE_PARTICIPANT* entry, int32_t slot) {
  GAME_ACTOR* a = entry ? entry->actor : nullptr;
  if (!a || !a->anim_state || !a->physics) return 0;
  // Set straight onto the role (the game's placement is refused outside
  // restarts); extras keep their place.
  if (!entry->extra) {
    Actor_SetPlanarPosition(a, entry->position[0], entry->position[2]);
    Anim_TurnActorTo(a, entry->heading & 0xFFFF);
  }
  const bool animated = entry->role_kind >= 0 && entry->role_kind != SCENE_ROLE_EMPTY && !entry->extra;
  Anim_SwitchState(a, animated ? &SCENE_ANIMATED_STATE : &SCENE_STANDING_STATE, 0);
  MultiAnim_FillSceneParticipant(a->anim_state, entry);
  if (MULTI_ANIM_PARTICIPANT* p = MultiAnim_GetSceneParticipantRecord(a)) {
    p->animation = entry->animation;
    p->scale = entry->scale;
    p->slot = slot;
    p->next = entry->next_actor ? entry->next_actor : a;
    for (int32_t k = 0; k < 4; ++k) p->target[k] = entry->position[k];
    p->target_heading = entry->heading & 0xFFFF;
    MultiAnim_LinkSceneParticipant(a);
  }
  if (entry->animation) Anim_PlayOnActorSimple(a, entry->animation, 0.0f, TLL::kBlend, 1.0f, 0, 0, 0, nullptr);
  return 1;
}

int32_t Behavior_StartTeamLineups() {
  MultiAnim_BuildSideLists();
  int32_t started = 0;
  for (int32_t side = 0; side < 2; ++side) {
    SCENE_OUTPUT out{};
    if (!MultiAnim_StartTeamGroupScene(&out, side, 0, 0, 0)) continue;
    for (int32_t i = 0; i < out.count && i < SCENE_ROLES; ++i)
      started += Behavior_StartLineupParticipant(&out.entries[i], i);
  }
  return started;
}

void Behavior_StartCourtsideSequence(int32_t sequence) {
  TLL::courtside_sequence = sequence == 1 || sequence == 2 ? sequence : 0;
}
void Behavior_ClearCourtsideSequence() { TLL::courtside_sequence = 0; }
int32_t Behavior_GetCourtsideSequence() { return TLL::courtside_sequence; }
