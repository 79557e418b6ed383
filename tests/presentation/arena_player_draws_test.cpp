// The arena's player-model draws reach the device as the model draw's own:
// one record skinned with a palette, one placed by a transform, and an
// instance's parts each give the indexed draws of a direct model draw.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "presentation/arena/arena_player_draws.h"
#include "render/model/model_draw.h"
#include "render/model/skin_palette.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "tests/render/command/replay_device_fixture.h"
#include "tests/render/model/bound_model.h"

namespace arena_player_draws_test {

class ArenaPlayerDraws : public replay_device_fixture::REPLAY_DEVICE_TEST {
 protected:
  std::vector<std::vector<uint32_t>> IndexedDraws() const {
    std::vector<std::vector<uint32_t>> out;
    for (const GPU_HEADLESS_CALL& c : Calls(27)) out.emplace_back(c.args, c.args + 6);
    return out;
  }
};

TEST_F(ArenaPlayerDraws, EachDrawGivesTheModelDrawsIndexedDraws) {
  bound_model::BOUND_MODEL b(bound_model::EightEntries());
  ASSERT_EQ(b.Bind(), 1);
  GFX_MODEL* model = b.Model();
  auto* page = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  std::memset(page, 0, KZWINDOW_GRANULE);
  auto* instance = reinterpret_cast<GFX_SCENE_INSTANCE*>(page);
  auto* record = reinterpret_cast<GFX_SCENE_PART*>(page + 256);
  auto* matrices = reinterpret_cast<KZMATRIX*>(page + 1024);
  const uint32_t joints = model->joint_count ? model->joint_count : 1;
  for (uint32_t j = 0; j < joints; ++j) matrices[j] = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  record->model = model;
  record->world_matrices = matrices;
  record->flags = GFX_PART_SKIP_VIEW_TEST;
  instance->part_count = 1;
  instance->parts = Window_ToOffset(record);

  const uint32_t all = 0xFFFFFFFFu;
  Gfx_DrawSkinnedModel(model, matrices, nullptr, nullptr, 0, &all);
  Replay();
  const std::vector<std::vector<uint32_t>> direct = IndexedDraws();
  ASSERT_FALSE(direct.empty());

  NewFrame();
  Arena_DrawScenePart(record, matrices);
  Replay();
  EXPECT_EQ(IndexedDraws(), direct);
  NewFrame();
  Arena_DrawSceneInstance(instance);
  Replay();
  EXPECT_EQ(IndexedDraws(), direct);
  NewFrame();
  GFX_PALETTE_BLOCK* palette = Gfx_PrepareSkinPalette(model, matrices, writer);
  EXPECT_EQ(Arena_DrawSkinnedPart(record, palette), 1u);
  Replay();
  EXPECT_EQ(IndexedDraws(), direct);
  // Nothing to draw without a record or its model.
  NewFrame();
  EXPECT_EQ(Arena_DrawSkinnedPart(nullptr, palette), 0u);
  Arena_DrawScenePart(nullptr, matrices);
  Arena_DrawSceneInstance(nullptr);
  Replay();
  EXPECT_TRUE(IndexedDraws().empty());
  Window_FreePages(page, KZWINDOW_GRANULE);
}

// A render mark around a player's draw: the stencil test on, always
// passing and replacing, with the mark as its reference, before the draw;
// the pop sets back what the push found, a nested mark its outer one.
TEST_F(ArenaPlayerDraws, ARenderMarkBracketsTheDrawWithItsStencilReference) {
  bound_model::BOUND_MODEL b(bound_model::EightEntries());
  ASSERT_EQ(b.Bind(), 1);
  GFX_MODEL* model = b.Model();
  std::vector<KZMATRIX> matrices(model->joint_count ? model->joint_count : 1,
                                 KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}});
  auto* page = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  std::memset(page, 0, KZWINDOW_GRANULE);
  auto* record = reinterpret_cast<GFX_SCENE_PART*>(page);
  record->model = model;
  GFX_PALETTE_BLOCK* palette = Gfx_PrepareSkinPalette(model, matrices.data(), writer);

  // The frame's first draw records the default states.
  Arena_DrawSkinnedPart(record, palette);
  Arena_PushRenderMark(0x105);  // the reference keeps the low byte
  Arena_DrawSkinnedPart(record, palette);
  Arena_PushRenderMark(9);
  Arena_DrawSkinnedPart(record, palette);
  Arena_PopRenderMark();
  Arena_DrawSkinnedPart(record, palette);
  Arena_PopRenderMark();
  Arena_PopRenderMark();  // nothing left to pop
  Arena_DrawSkinnedPart(record, palette);
  Replay();

  // The stencil reference (state 57) and enable (52) in force at each
  // indexed draw.
  std::vector<std::pair<uint32_t, uint32_t>> at_draws;
  uint32_t reference = 0, enabled = 0;
  for (uint32_t i = 0; i < GpuHeadless_GetCallCount(device); ++i) {
    const GPU_HEADLESS_CALL* c = GpuHeadless_GetCall(device, i);
    if (c->method == 22 && c->args[0] == 57) reference = c->args[1];
    if (c->method == 22 && c->args[0] == 52) enabled = c->args[1];
    if (c->method == 27 && (at_draws.empty() || at_draws.back().second != i)) at_draws.push_back({reference | enabled << 16, i});
  }
  std::vector<uint32_t> seen;
  for (const auto& d : at_draws)
    if (seen.empty() || seen.back() != d.first) seen.push_back(d.first);
  EXPECT_EQ(seen, (std::vector<uint32_t>{0, 0x10005, 0x10009, 0x10005, 0}));
  Window_FreePages(page, KZWINDOW_GRANULE);
}

}  // namespace arena_player_draws_test
