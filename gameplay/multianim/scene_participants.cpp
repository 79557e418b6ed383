/*
 * Fills the scene words kept behind the participant record in an actor's anim state, and supplies
 * the reach weights, toss rows and exclusions a scene works with. Filling the words also resets
 * their toss state. A probe's distances give a weight, which MultiAnim_WriteSceneReach can store
 * with its target. Exclusions come from the other side's choice: the scene's head, its standing
 * roles, then the personal animation.
 */
#include "gameplay/multianim/scene_participants.h"

#include <cstddef>

#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/multi_anim_candidate.h"
#include "gameplay/multianim/scene_choice.h"

namespace scene_participants_local {

// A reference naming no animation repeats nothing and is left out.
void Add(SCENE_EXCLUSION* out, int32_t* count, int32_t capacity, const SCENE_ANIM_BLOCK& block) {
  if (!Anim_IsNamedHash(block.ref.name_hash)) return;
  MultiAnim_AddSceneExclusion(out, count, capacity,
                              {block.ref.animation.offset, block.ref.name_hash, block.kind, block.parameter});
}

// The participant record opens the block; the role words follow it.
struct SCENE_STATE_BLOCK {
  // Has to stay first: code that reads the state's block as a plain participant record relies on
  // it starting at offset 0.
  MULTI_ANIM_PARTICIPANT participant;
  SCENE_PARTICIPANT_WORDS words;
};

constexpr SCENE_REACH_PROBE kProbes[SCENE_REACH_PROBES] = {
    {14, 30.48f, 1.0f, 60.96f, 0.0f}, {20, 30.48f, 1.0f, 60.96f, 0.0f}, {12, 15.24f, 1.0f, 30.48f, 0.0f},
    {18, 15.24f, 1.0f, 30.48f, 0.0f}, {15, 15.24f, 1.0f, 30.48f, 0.0f}};

// The role parameter is the index into these rows, so reordering them changes which toss a role
// gets.
constexpr SCENE_TOSS_ROW kTossRows[SCENE_TOSS_ROWS] = {{{175.2f, 417.5f, -4.0f}, 15, 1.0f},
                                                       {{768.1f, 105.6f, -5.0f}, 10, 0.8f},
                                                       {{768.1f, 105.6f, -5.0f}, 16, 0.8f},
                                                       {{44.2f, 374.3f, -4.0f}, 15, 1.0f},
                                                       {{-125.47f, 245.2f, -4.0f}, 15, 1.0f}};

}  // namespace scene_participants_local
namespace SPL = scene_participants_local;

SCENE_PARTICIPANT_WORDS* MultiAnim_GetSceneWords(ANIM_STATE* state) {
  SPL::SCENE_STATE_BLOCK* block = Anim_StateParams<SPL::SCENE_STATE_BLOCK>(state);
  return block ? &block->words : nullptr;
}

void MultiAnim_FillSceneParticipant(ANIM_STATE* state, const SCENE_PARTICIPANT* entry) {
  SCENE_PARTICIPANT_WORDS* w = MultiAnim_GetSceneWords(state);
  if (!w || !entry) return;
  w->role_flags = entry->role_flags;
  w->role_parameter = entry->role_parameters[0];
  // Toss point, ball, times and done mark are cleared together, so nothing of an earlier scene's
  // toss is left in the reused block.
  for (float& f : w->toss_point) f = 0.0f;
  w->ball = nullptr;
  w->toss_landing_time = w->toss_time = 0.0f;
  w->toss_done = 0;
  w->scene_parameter = entry->parameter;
  w->unset_words[0] = w->unset_words[1] = -1;
  w->set_word = 1;
}

const SCENE_REACH_PROBE* MultiAnim_GetSceneReachProbes() { return SPL::kProbes; }

float MultiAnim_GetSceneReachWeight(const SCENE_REACH_PROBE& probe, float distance) {
  if (distance <= probe.near_distance) return probe.near_weight;
  if (distance >= probe.far_distance) return probe.far_weight;
  // Reached only between the two distances, so the divisor cannot be 0. For the first probe, 45.72
  // is halfway from 30.48 to 60.96 and gives a weight of 0.5.
  const float f = (distance - probe.near_distance) / (probe.far_distance - probe.near_distance);
  return probe.near_weight + (probe.far_weight - probe.near_weight) * f;
}

void MultiAnim_WriteSceneReach(SCENE_REACH_TARGET* record, float weight, const float target[4], int32_t stamp,
                               int32_t held_off) {
  if (!record) return;
  // Holding off zeroes the weight, and so the mode, but the target and stamp are still written.
  if (held_off) weight = 0.0f;
  // Mode 3 is a full reach, 2 a partial one such as weight 0.5, and 0 none.
  record->mode = weight >= 1.0f ? 3 : (weight > 0.0f ? 2 : 0);
  for (int32_t k = 0; k < 4; ++k) record->target[k] = target ? target[k] : 0.0f;
  record->weight = weight;
  record->stamp = stamp;
}

const SCENE_TOSS_ROW* MultiAnim_GetSceneTossRow(int32_t role_parameter) {
  // Null outside the table, so callers must test the result.
  return role_parameter >= 0 && role_parameter < SCENE_TOSS_ROWS ? &SPL::kTossRows[role_parameter] : nullptr;
}

int32_t MultiAnim_CollectSceneExclusions(int32_t side, SCENE_EXCLUSION* out, int32_t capacity) {
  const SCENE_SIDE_CHOICE* other = MultiAnim_GetSceneChoice(side == 0 ? 1 : 0);
  int32_t count = 0;
  if (!out || !other || (side != 0 && side != 1)) return 0;
  if (const SCENE_RECORD* scene = other->scene) {
    SPL::Add(out, &count, capacity, scene->head);
    // A standing role whose animation is of kind 4 is passed over and may repeat.
    for (const SCENE_ROLE& r : scene->roles)
      if (r.kind == SCENE_ROLE_STANDING && r.anim.kind != 4)
        SPL::Add(out, &count, capacity, r.anim);
  }
  if (other->personal) SPL::Add(out, &count, capacity, other->personal->anim);
  return count;
}
