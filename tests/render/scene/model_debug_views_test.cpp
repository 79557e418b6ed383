// The debug views over a bound model: vector lines read from its streams
// (aliased static streams included) and skinned with the draw's palette,
// the draw flags that ask for them, and the shared-vertex overlay.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render/command/command_frame.h"
#include "render/model/model_draw.h"
#include "render/scene/debug_views.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/primitive_batch.h"
#include "render/model/skin_palette.h"
#include "tests/render/command/replay_device_fixture.h"
#include "tests/render/model/bound_model.h"
#include "tools/model/model_writer.h"

namespace model_debug_views_test {

using bound_model::BOUND_MODEL;

class ModelDebugViews : public replay_device_fixture::REPLAY_DEVICE_TEST {
 protected:
  void SetUp() override {
    REPLAY_DEVICE_TEST::SetUp();
    ASSERT_EQ(Gfx_MakeDefaultShaders(), 1);
  }
  // Bone 0 moves by (10, 0, 0); bone 1 turns a quarter about z and lifts
  // by (0, 0, 5). Carved from the frame like a draw's palette.
  GFX_PALETTE_BLOCK* Palette() {
    static const float kRows[2][12] = {{1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0}, {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 5}};
    auto* rows = static_cast<float*>(Gfx_AllocFrameMemory(sizeof kRows));
    auto* block = static_cast<GFX_PALETTE_BLOCK*>(Gfx_AllocFrameMemory(sizeof(GFX_PALETTE_BLOCK)));
    if (!rows || !block) return nullptr;
    std::memcpy(rows, kRows, sizeof kRows);
    block->header = GFX_PALETTE_FINAL_FORM | 2u << 18;
    block->scale = 1.0f;
    block->stride = 48;
    block->data = reinterpret_cast<uint8_t*>(rows);
    return block;
  }
};

TEST_F(ModelDebugViews, NormalLinesOfTheBarFollowItsPaletteThroughEitherBufferSet) {
  BOUND_MODEL b(model_writer::ModelWriter_DefaultModel());
  ASSERT_EQ(b.Bind(), 1);
  GFX_MODEL* m = b.Model();
  const GFX_PALETTE_BLOCK* palette = Palette();
  ASSERT_NE(palette, nullptr);
  const float* rows = reinterpret_cast<const float*>(palette->data.get());
  // Entry 1 is piece 1 (x from 1 to 2) on bone 1; its blend stream in set 1
  // is an alias of set 0's.
  const float y = 102.0f / 1024.0f;
  const float expected[8][3] = {{-y, 1, 5}, {-y, 1, 10}, {-y, 2, 5}, {-y, 2, 10},
                                {y, 2, 5},  {y, 2, 10},  {y, 1, 5},  {y, 1, 10}};
  for (uint32_t set = 0; set < 2; ++set) {
    const GFX_LINE_JOB job{m,       Gfx_GetModelDraw(m, 1), rows, GFX_USAGE_NORMAL, 0xff0000ffu, 5.0f,
                           m->buffer_sets.get() + set, 2};
    std::vector<GFX_LINE_VERTEX> lines;
    ASSERT_EQ(Gfx_MakeVectorLines(&job, &lines), 8u) << set;
    for (int i = 0; i < 8; ++i) {
      EXPECT_NEAR(lines[i].x, -expected[i][0], 1e-5) << set << " " << i;
      EXPECT_NEAR(lines[i].y, expected[i][1], 1e-5) << set << " " << i;
      EXPECT_NEAR(lines[i].z, expected[i][2], 1e-5) << set << " " << i;
      EXPECT_EQ(lines[i].colour, 0xff0000ffu);
    }
  }
  // Entry 0 rides bone 0; a palette of one bone leaves bone 1's vertices
  // on bone 0's rows rather than reading past it.
  const GFX_LINE_JOB first{m, Gfx_GetModelDraw(m, 0), rows, GFX_USAGE_NORMAL, 1, 5.0f, m->buffer_sets.get(), 2};
  std::vector<GFX_LINE_VERTEX> lines;
  ASSERT_EQ(Gfx_MakeVectorLines(&first, &lines), 8u);
  EXPECT_NEAR(lines[0].x, 10.0f, 1e-5);
  EXPECT_NEAR(lines[1].z, 5.0f, 1e-5);
  const GFX_LINE_JOB short_palette{m, Gfx_GetModelDraw(m, 1), rows, GFX_USAGE_NORMAL, 1, 5.0f, m->buffer_sets.get(), 1};
  ASSERT_EQ(Gfx_MakeVectorLines(&short_palette, &lines), 8u);
  EXPECT_NEAR(lines[0].x, 11.0f, 1e-5);
  // Through a bone map entry 0's slot 0 is palette bone 1.
  model_writer::MODEL mapped_model = model_writer::ModelWriter_DefaultModel();
  mapped_model.draws[0].bone_map = 1;
  mapped_model.draws[0].bone_entries = {1};
  BOUND_MODEL mapped(mapped_model);
  ASSERT_EQ(mapped.Bind(), 1);
  const GFX_LINE_JOB through_map{mapped.Model(), Gfx_GetModelDraw(mapped.Model(), 0), rows, GFX_USAGE_NORMAL, 1, 5.0f,
                                 mapped.Model()->buffer_sets.get(), 2};
  ASSERT_EQ(Gfx_MakeVectorLines(&through_map, &lines), 8u);
  EXPECT_NEAR(lines[0].x, 102.0f / 1024.0f, 1e-5);
  EXPECT_NEAR(lines[0].y, 0.0f, 1e-5);
  EXPECT_NEAR(lines[0].z, 5.0f, 1e-5);
  // The bar has no tangents: a tangent job draws nothing.
  const GFX_LINE_JOB tangents{m, Gfx_GetModelDraw(m, 1), rows, GFX_USAGE_TANGENT, 1, 5.0f, m->buffer_sets.get(), 2};
  EXPECT_EQ(Gfx_MakeVectorLines(&tangents, &lines), 0u);
}

TEST_F(ModelDebugViews, DrawFlagsRecordLineListsOfVisibleEntriesAndClearWhatTheModelLacks) {
  BOUND_MODEL b(model_writer::ModelWriter_DefaultModel());
  ASSERT_EQ(b.Bind(), 1);
  GFX_MODEL* m = b.Model();
  constexpr uint32_t kAll = GFX_MODEL_NODE_PASS_A | GFX_MODEL_NODE_PASS_B | GFX_MODEL_EXTRA_PASS;
  m->flags |= kAll;
  GFX_SCENE_NODE nodes[1] = {};
  nodes[0].pass_mask = 1;
  struct CASE {
    uint32_t words;
    size_t line_draws;
  };
  for (const CASE c : {CASE{0x3, 2}, CASE{0x2, 1}, CASE{0x0, 0}}) {
    NewFrame();
    Gfx_FlushLazyState(writer, 1);
    const uint64_t bytes = Gfx_GetBatchStatistics()->vertex_bytes;
    Gfx_DrawModel(m, Palette(), nodes, nullptr, 0, &c.words);
    // No tangents, but the normals had work: 0x2000 stays with 0x1000.
    EXPECT_EQ(m->flags & (GFX_MODEL_NODE_PASS_A | GFX_MODEL_NODE_PASS_B | GFX_MODEL_EXTRA_PASS),
              c.words ? kAll : kAll & ~GFX_MODEL_EXTRA_PASS)
        << c.words;
    // Six corners a visible entry, 24 bytes each.
    EXPECT_EQ(Gfx_GetBatchStatistics()->vertex_bytes - bytes, 6u * 24u * c.line_draws) << c.words;
    Replay();
    // Each visible entry: its lines (a list of one line a vertex), then
    // the overlay's two triangles, both from memory.
    std::vector<std::vector<uint32_t>> lines, triangles;
    for (const GPU_HEADLESS_CALL& d : Calls(28))
      (d.args[0] == 2 ? lines : triangles).push_back({d.args[0], d.args[1], d.args[2]});
    EXPECT_EQ(lines, std::vector<std::vector<uint32_t>>(c.line_draws, {2, 4, 24})) << c.words;
    EXPECT_EQ(triangles, std::vector<std::vector<uint32_t>>(c.line_draws, {4, 2, 24})) << c.words;
    if (!c.words) m->flags |= GFX_MODEL_EXTRA_PASS;
  }
  // A hidden node hides its entries from both views.
  NewFrame();
  nodes[0].pass_mask = 0;
  int32_t normals = 1, tangents = 0, binormals = 1;
  EXPECT_EQ(Gfx_DrawVertexVectors(m, nullptr, nodes, &normals, &tangents, &binormals, nullptr, nullptr), 1);
  EXPECT_EQ(binormals, 0) << "no binormals and no tangents to make them";
  EXPECT_EQ(Gfx_DrawSharedVertexOverlay(m, nullptr, nodes, nullptr), 0);
  Replay();
  EXPECT_TRUE(Calls(28).empty());
}

TEST_F(ModelDebugViews, TheOverlayRefusesAModelWithFlag40OrWithoutPositions) {
  BOUND_MODEL b(model_writer::ModelWriter_DefaultModel());
  ASSERT_EQ(b.Bind(), 1);
  EXPECT_EQ(Gfx_DrawSharedVertexOverlay(b.Model(), nullptr, nullptr, nullptr), 1);
  b.Model()->flags |= 0x40;
  EXPECT_EQ(Gfx_DrawSharedVertexOverlay(b.Model(), nullptr, nullptr, nullptr), 0);
  model_writer::MODEL d = model_writer::ModelWriter_DefaultModel();
  d.elements[0].usage_hash = 0x12345678u;
  BOUND_MODEL no_position(d);
  ASSERT_EQ(no_position.Bind(), 1);
  int32_t normals = 1, tangents = 0, binormals = 0;
  EXPECT_EQ(Gfx_DrawVertexVectors(no_position.Model(), nullptr, nullptr, &normals, &tangents, &binormals, nullptr,
                                  nullptr),
            0);
  EXPECT_EQ(normals, 0);
  EXPECT_EQ(Gfx_DrawSharedVertexOverlay(no_position.Model(), nullptr, nullptr, nullptr), 0);
}

}  // namespace model_debug_views_test
