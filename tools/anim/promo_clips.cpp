/*
 * Gathers the distinct animation hashes from the promo layouts that have a camera, makes one clip
 * for each from a borrowed default clip, and packs them as items of a single-block package. A
 * hash's place in the gathered list picks its source, so the order of layouts and placements
 * decides which pose each one gets. A missing source or a clip that does not build returns 0
 * before the package writer runs.
 */
#include "tools/anim/promo_clips.h"

#include <algorithm>
#include <string>

#include "gameplay/anim/clip/anim_clip.h"
#include "presentation/overlay/posed/game_promo.h"
#include "tools/anim/default_clips.h"
#include "tools/package/package_writer.h"

int PromoClips_BuildPackage(std::vector<uint8_t>* out) {
  const std::vector<DEFAULT_CLIP> set = DefaultClips_Describe();
  auto find = [&](const char* name) -> const CLIP_DESCRIPTION* {
    for (const DEFAULT_CLIP& c : set)
      if (!c.alias_of && std::string(c.name) == name) return &c.description;
    return nullptr;
  };
  // The poses take turns between the default set's standing clips.
  const char* const sources[] = {"kz_idle_look", "kz_idle_shift", "kz_idle_stretch"};
  std::vector<uint32_t> names;
  for (int32_t l = 0; l < OVERLAY_PROMO_LAYOUTS; ++l) {
    const PROMO_LAYOUT& layout = Overlay_GetPromoLayout(l);
    if (!layout.camera) continue;
    for (const PROMO_PLACEMENT& p : layout.placements)
      if (p.animation && std::find(names.begin(), names.end(), p.animation) == names.end()) names.push_back(p.animation);
  }
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  for (size_t i = 0; i < names.size(); ++i) {
    const CLIP_DESCRIPTION* source = find(sources[i % 3]);
    if (!source) return 0;
    CLIP_DESCRIPTION actor = *source;
    actor.flags |= ANIM_CLIP_LOOPS;
    actor.events.clear();
    actor.actor_words[0] = actor.actor_words[1] = actor.actor_words[2] = 0u;
    std::vector<uint8_t> bytes;
    if (!ClipWriter_BuildMulti({actor}, &bytes)) return 0;
    // Padding comes before the item reads its offset, so the offset names the clip's 16-byte
    // aligned start: after 100 bytes of data the next clip starts at 112.
    block.data.resize((block.data.size() + 15) & ~size_t{15});
    PACKAGE_WRITER_ITEM item;
    item.name_hash = names[i];
    item.type_hash = ANM_MULTIPLE_ACTOR_RESOURCE_TYPE;
    item.offsets = {static_cast<uint32_t>(block.data.size())};
    d.items.push_back(item);
    block.data.insert(block.data.end(), bytes.begin(), bytes.end());
  }
  d.blocks.push_back(std::move(block));
  return PackageWriter_Build(d, out);
}
