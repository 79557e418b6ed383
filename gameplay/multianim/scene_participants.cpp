#include "gameplay/multianim/scene_participants.h"

#include "gameplay/multianim/scene_choice.h"

namespace scene_participants_local {

// A reference naming no animation repeats nothing and is left out.
void Add(SCENE_EXCLUSION* out, int32_t* count, int32_t capacity, const SCENE_ANIM_BLOCK& block) {
  if (!Anim_IsNamedHash(block.ref.name_hash)) return;
  MultiAnim_AddSceneExclusion(out, count, capacity,
                              {block.ref.animation.offset, block.ref.name_hash, block.kind, block.parameter});
}

}  // namespace scene_participants_local
namespace SPL = scene_participants_local;

int32_t MultiAnim_CollectSceneExclusions(int32_t side, SCENE_EXCLUSION* out, int32_t capacity) {
  const SCENE_SIDE_CHOICE* other = MultiAnim_GetSceneChoice(side == 0 ? 1 : 0);
  int32_t count = 0;
  if (!out || !other || (side != 0 && side != 1)) return 0;
  if (const SCENE_RECORD* scene = other->scene) {
    SPL::Add(out, &count, capacity, scene->head);
    for (const SCENE_ROLE& r : scene->roles)
      if (r.kind == SCENE_ROLE_STANDING && r.anim.kind != 4)
        SPL::Add(out, &count, capacity, r.anim);
  }
  if (other->personal) SPL::Add(out, &count, capacity, other->personal->anim);
  return count;
}
