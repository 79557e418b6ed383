// A package of single-actor clips written by the project's writers: one
// block holding each clip at a 16-aligned offset, one item per name hash.
// Load it with default_clips_fixture::LOADED_CLIPS.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "gameplay/anim/clip/anim_clip.h"
#include "tools/anim/clip_writer.h"
#include "tools/package/package_writer.h"

namespace clip_package {

inline std::vector<uint8_t> Build(const std::vector<std::pair<uint32_t, CLIP_DESCRIPTION>>& clips) {
  PACKAGE_DESCRIPTION p;
  PACKAGE_WRITER_BLOCK block;
  for (const auto& [hash, d] : clips) {
    std::vector<uint8_t> clip;
    EXPECT_EQ(ClipWriter_Build(d, &clip), 1);
    block.data.resize((block.data.size() + 15u) & ~size_t{15});
    PACKAGE_WRITER_ITEM item;
    item.name_hash = hash;
    item.type_hash = ANM_SINGLE_ACTOR_RESOURCE_TYPE;
    item.offsets = {static_cast<uint32_t>(block.data.size())};
    block.data.insert(block.data.end(), clip.begin(), clip.end());
    p.items.push_back(item);
  }
  p.blocks.push_back(block);
  std::vector<uint8_t> out;
  EXPECT_EQ(PackageWriter_Build(p, &out), 1);
  return out;
}

}  // namespace clip_package
