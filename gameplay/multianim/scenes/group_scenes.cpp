#include "gameplay/multianim/scenes/group_scenes.h"

#include <cmath>

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/pairs/group_starters.h"

namespace group_scenes_local {

constexpr float kExactWeight = 1.0f / 8388608.0f;  // 2^-23

float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

bool Excluded(const SCENE_ANIM_BLOCK& block, const SCENE_EXCLUSION* exclusions, int32_t count) {
  for (int32_t i = 0; exclusions && i < count; ++i)
    if (exclusions[i].kind == block.kind && exclusions[i].name_hash == block.ref.name_hash) return true;
  return false;
}

bool NamesPresent(const SCENE_RECORD& scene, const uint32_t* names, int32_t count) {
  for (const SCENE_ROLE& role : scene.roles) {
    if (role.kind == SCENE_ROLE_EMPTY || role.name_hash == SCENE_ANY_PLAYER) continue;
    bool found = false;
    for (int32_t i = 0; names && i < count && !found; ++i) found = names[i] == role.name_hash;
    if (!found) return false;
  }
  return true;
}

// One step of the weighted walk: 1 when the walk stops at this choice.
template <typename T>
bool Offer(const T* candidate, float weight, float* total, const T** choice) {
  *total += weight;
  if (std::fabs(weight - 100.0f) < kExactWeight) {
    *total = 100.0f;
    *choice = candidate;
    return true;
  }
  if (*total > 0.0f && weight / *total > Draw()) *choice = candidate;
  return false;
}

}  // namespace group_scenes_local
namespace GSL = group_scenes_local;

int32_t MultiAnim_AddSceneExclusion(SCENE_EXCLUSION* entries, int32_t* count, int32_t capacity,
                                    const SCENE_EXCLUSION& exclusion) {
  if (!entries || !count || *count < 0 || *count >= capacity) return 0;
  entries[(*count)++] = exclusion;
  return 1;
}

void MultiAnim_GetSceneMask(int32_t variant, int32_t side, uint32_t* out_mask, uint32_t* out_value) {
  const bool flipped = Anim_GetVenueSideFlag() != 0;
  uint32_t mask = side == 0 ? 0x40u | (flipped ? 8u : 16u) : 0x20u | (flipped ? 16u : 8u);
  uint32_t value = 0;
  const uint32_t bits = variant == 0 ? 1u | 0x100u : (variant == 1 ? 2u : 4u);
  mask |= bits;
  value |= bits;
  if (out_mask) *out_mask = mask;
  if (out_value) *out_value = value;
}

int32_t MultiAnim_CountAnimatedRoles(const SCENE_RECORD* scene) {
  int32_t n = 0;
  for (int32_t i = 0; scene && i < SCENE_ROLES; ++i)
    if (scene->roles[i].kind != SCENE_ROLE_STANDING && scene->roles[i].kind != SCENE_ROLE_EMPTY) ++n;
  return n;
}

int32_t MultiAnim_CountSceneRoles(const SCENE_RECORD* scene) {
  int32_t n = 0;
  for (int32_t i = 0; scene && i < SCENE_ROLES; ++i)
    if (scene->roles[i].kind != SCENE_ROLE_EMPTY) ++n;
  return n;
}

const SCENE_RECORD* MultiAnim_PickGroupScene(const SCENE_RECORD* scenes, int32_t count, const uint32_t* names,
                                             int32_t name_count, int32_t players, uint32_t mask, uint32_t value,
                                             int32_t range_check, float* total, const SCENE_EXCLUSION* exclusions,
                                             int32_t exclusion_count) {
  float running = total ? *total : 0.0f;
  const SCENE_RECORD* choice = nullptr;
  if (players <= SCENE_ROLES) {
    for (int32_t i = 0; scenes && i < count; ++i) {
      const SCENE_RECORD& s = scenes[i];
      if ((s.flags & mask) != value) continue;
      if (range_check && (players < MultiAnim_CountAnimatedRoles(&s) || players > MultiAnim_CountSceneRoles(&s)))
        continue;
      if (GSL::Excluded(s.head, exclusions, exclusion_count) || !GSL::NamesPresent(s, names, name_count)) continue;
      if (GSL::Offer(&s, s.weight, &running, &choice)) break;
    }
  }
  if (total) *total = running;
  return choice;
}

const SCENE_SPOT_ENTRY* MultiAnim_PickSceneEntry(const SCENE_SPOT_ENTRY* entries, int32_t count, uint32_t name_hash,
                                                 uint32_t mask, uint32_t value, float* total,
                                                 const SCENE_EXCLUSION* exclusions, int32_t exclusion_count) {
  float running = total ? *total : 0.0f;
  const SCENE_SPOT_ENTRY* choice = nullptr;
  for (int32_t i = 0; entries && i < count; ++i) {
    const SCENE_SPOT_ENTRY& e = entries[i];
    if ((e.flags & mask) != value) continue;
    if (e.name_hash != SCENE_ANY_PLAYER && e.name_hash != name_hash) continue;
    if (GSL::Excluded(e.anim, exclusions, exclusion_count)) continue;
    if (GSL::Offer(&e, e.weight, &running, &choice)) break;
  }
  if (total) *total = running;
  return choice;
}

void MultiAnim_SortSideList(SCENE_SIDE_ENTRY* entries, int32_t count) {
  if (!entries || count <= 1) return;
  float mean = 0.0f;
  for (int32_t i = 0; i < count; ++i) mean += entries[i].actor ? entries[i].actor->scale : 0.0f;
  mean /= static_cast<float>(count);
  auto gap = [mean](const SCENE_SIDE_ENTRY& e) { return std::fabs((e.actor ? e.actor->scale : 0.0f) - mean); };
  // Selection by insertion of the closest remaining: stable for equal gaps.
  for (int32_t i = 0; i < count; ++i) {
    int32_t best = i;
    for (int32_t j = i + 1; j < count; ++j)
      if (gap(entries[j]) < gap(entries[best])) best = j;
    const SCENE_SIDE_ENTRY chosen = entries[best];
    for (int32_t j = best; j > i; --j) entries[j] = entries[j - 1];
    entries[i] = chosen;
  }
}
