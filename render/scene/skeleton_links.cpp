#include "render/scene/skeleton_links.h"

#include "render/model/model.h"

namespace skeleton_links_local {

// The count and data of each block of a skeleton, one table for both
// directions.
template <typename F>
void ForEachBlock(GFX_MODEL* target, const GFX_MODEL* source, F f) {
  f(target->extra_joint_count, target->extra_joints, source->extra_joints);
  f(target->group_count, target->groups, source->groups);
  f(target->joint_count, target->joints, source->joints);
  f(target->morph_count, target->morphs, source->morphs);
  f(target->side_record_count, target->side_records, source->side_records);
  f(target->draw_count, target->draws, source->draws);
  f(target->buffer_set_count, target->buffer_sets, source->buffer_sets);
}

}  // namespace skeleton_links_local

void Gfx_LinkParameterBlocks(GFX_MODEL* target, const GFX_MODEL* source) {
  if (!target || !source || target == source) return;
  skeleton_links_local::ForEachBlock(target, source, [](auto count, auto& mine, const auto& theirs) {
    if (count != 0 && !mine && theirs) mine = theirs;
  });
}

void Gfx_UnlinkParameterBlocks(GFX_MODEL* target, const GFX_MODEL* source) {
  if (!target || !source || target == source) return;
  skeleton_links_local::ForEachBlock(target, source, [](auto, auto& mine, const auto& theirs) {
    if (mine && mine.get() == theirs.get()) mine = static_cast<decltype(mine.get())>(nullptr);
  });
}
