#include <gtest/gtest.h>

#include <cstring>

#include "engine/memory/window.h"
#include "render/model/model.h"
#include "render/scene/skeleton_links.h"

namespace skeleton_links_test {

// Two skeletons in the window (their block references are window offsets)
// and a few blocks to point at.
struct SKELETONS {
  uint8_t* page = static_cast<uint8_t*>(Window_AllocPages(4096, 1));
  GFX_MODEL* head = reinterpret_cast<GFX_MODEL*>(page);
  GFX_MODEL* morphs = reinterpret_cast<GFX_MODEL*>(page + 256);
  uint8_t* blocks = page + 1024;
  SKELETONS() { std::memset(page, 0, 4096); }
  ~SKELETONS() { Window_FreePages(page, 4096); }
};

TEST(SkeletonLinks, OnlyBlocksWithACountAndNoDataAreLentAndOnlyLentOnesAreTakenBack) {
  SKELETONS s;
  auto* own_joints = reinterpret_cast<GFX_MODEL_JOINT*>(s.blocks);
  auto* their_joints = reinterpret_cast<GFX_MODEL_JOINT*>(s.blocks + 512);
  auto* their_morphs = reinterpret_cast<GFX_MODEL_MORPH*>(s.blocks + 1024);
  auto* their_sets = reinterpret_cast<GFX_MODEL_BUFFER_SET*>(s.blocks + 1536);
  auto* their_draws = reinterpret_cast<GFX_MODEL_DRAW*>(s.blocks + 2048);
  // The head: its own joints, a morph and a buffer-set count without data,
  // no draws at all.
  s.head->joint_count = 2;
  s.head->joints = own_joints;
  s.head->morph_count = 3;
  s.head->buffer_set_count = 1;
  s.morphs->joint_count = 2;
  s.morphs->joints = their_joints;
  s.morphs->morph_count = 3;
  s.morphs->morphs = their_morphs;
  s.morphs->buffer_set_count = 1;
  s.morphs->buffer_sets = their_sets;
  s.morphs->draw_count = 1;
  s.morphs->draws = their_draws;

  Gfx_LinkParameterBlocks(s.head, s.morphs);
  EXPECT_EQ(s.head->joints.get(), own_joints);  // its own data stays
  EXPECT_EQ(s.head->morphs.get(), their_morphs);
  EXPECT_EQ(s.head->buffer_sets.get(), their_sets);
  EXPECT_FALSE(s.head->draws);  // a count of 0 lacks nothing

  Gfx_UnlinkParameterBlocks(s.head, s.morphs);
  EXPECT_EQ(s.head->joints.get(), own_joints);
  EXPECT_FALSE(s.head->morphs);
  EXPECT_FALSE(s.head->buffer_sets);
  EXPECT_EQ(s.head->morph_count, 3u);

  // Null or the same skeleton change nothing.
  Gfx_LinkParameterBlocks(s.head, nullptr);
  Gfx_LinkParameterBlocks(nullptr, s.morphs);
  Gfx_UnlinkParameterBlocks(s.morphs, s.morphs);
  EXPECT_EQ(s.morphs->morphs.get(), their_morphs);
}

}  // namespace skeleton_links_test
