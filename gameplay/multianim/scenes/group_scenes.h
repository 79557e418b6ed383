// Team group scenes: arrangements of up to twelve roles near a side's bench
// end on which a group animation plays (the anthem line-up, the group
// behaviour, the pregame set-up). A scene is chosen per side by a weighted
// draw over compiled scene tables; a role may name one player by his name
// hash, so a scene written for him is only eligible while he is on that
// side's roster. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

constexpr int32_t SCENE_ROLES = 12;
constexpr int32_t SCENE_ROLE_STANDING = -1;
constexpr int32_t SCENE_ROLE_EMPTY = 12;
constexpr uint32_t SCENE_ANY_PLAYER = 0x378AC303u;
constexpr uint32_t SCENE_ROLE_ANY_ACTOR = 1u << 4;
constexpr uint32_t SCENE_ROLE_ABSOLUTE = 1u << 5;

// An animation block: the reference, its kind (0 single-actor, 2
// multi-actor, 3 multi-actor resolved on first use, 1 and 4 none) and a
// parameter.
struct SCENE_ANIM_BLOCK {
  ANIM_REF ref;
  int32_t kind;
  int32_t parameter;
};

struct SCENE_ROLE {
  int32_t kind;  // SCENE_ROLE_STANDING, SCENE_ROLE_EMPTY or the participant index
  int32_t done;
  uint32_t name_hash;
  int32_t word;
  float offset[4];
  int32_t heading_offset;
  int32_t words[2];
  uint32_t flags;  // SCENE_ROLE_ANY_ACTOR, SCENE_ROLE_ABSOLUTE
  int32_t parameters[2];
  SCENE_ANIM_BLOCK anim;
};

struct SCENE_RECORD {
  float anchor[4];
  int32_t anchor_heading;  // a 16-bit angle
  SCENE_ANIM_BLOCK head;
  uint32_t flags;  // bits 0-2 the play variant (bit 8 with 1), 3-4 the bench end, 5-6 a side excluded
  float weight;    // 100: taken at once when eligible
  SCENE_ROLE roles[SCENE_ROLES];
};

// A 16-byte exclusion entry: a reference (its animation's hash and kind)
// that must not repeat.
struct SCENE_EXCLUSION {
  uint32_t resource;
  uint32_t name_hash;
  int32_t kind;
  int32_t parameter;
};
static_assert(sizeof(SCENE_EXCLUSION) == 16);
constexpr int32_t SCENE_EXCLUSIONS_MAIN = 52;
constexpr int32_t SCENE_EXCLUSIONS_SPOTS = 8;
// Appends to a list of the given capacity: 1 added; 0 when it is full (the
// exclusion is dropped) or the list is missing.
int32_t MultiAnim_AddSceneExclusion(SCENE_EXCLUSION* entries, int32_t* count, int32_t capacity,
                                    const SCENE_EXCLUSION& exclusion);

// A personal or standing entry of the 96-byte lists: flag word, name hash,
// weight and the animation block; the rest opaque words.
struct SCENE_SPOT_ENTRY {
  uint32_t flags;
  uint32_t name_hash;
  float weight;
  SCENE_ANIM_BLOCK anim;
  int32_t words[17];
};
static_assert(sizeof(SCENE_SPOT_ENTRY) == 96);

// The choice mask of a side for a variant (0, 1 or other) and the value
// the masked flags must equal.
void MultiAnim_GetSceneMask(int32_t variant, int32_t side, uint32_t* out_mask, uint32_t* out_value);
int32_t MultiAnim_CountAnimatedRoles(const SCENE_RECORD* scene);
int32_t MultiAnim_CountSceneRoles(const SCENE_RECORD* scene);
// The weighted choice among count scenes; *total is the running weight
// (null: 0). More than 12 players give none.
const SCENE_RECORD* MultiAnim_PickGroupScene(const SCENE_RECORD* scenes, int32_t count, const uint32_t* names,
                                             int32_t name_count, int32_t players, uint32_t mask, uint32_t value,
                                             int32_t range_check, float* total, const SCENE_EXCLUSION* exclusions,
                                             int32_t exclusion_count);
const SCENE_SPOT_ENTRY* MultiAnim_PickSceneEntry(const SCENE_SPOT_ENTRY* entries, int32_t count, uint32_t name_hash,
                                                 uint32_t mask, uint32_t value, float* total,
                                                 const SCENE_EXCLUSION* exclusions, int32_t exclusion_count);

// A side-list entry.
struct GAME_ACTOR;
struct SCENE_SIDE_ENTRY {
  GAME_ACTOR* actor;
  int32_t used;
  int32_t unavailable;
};
// Orders the entries by how close each actor's model scale is to the
// list's mean, closest first; of equally close ones the earlier stays first.
void MultiAnim_SortSideList(SCENE_SIDE_ENTRY* entries, int32_t count);
