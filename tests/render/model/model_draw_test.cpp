// Models recorded into the command writer and replayed on a headless
// device: merged runs, runs cut by hidden entries, wireframe, morph weights
// once a frame, clones drawing what their source shows, and the carved
// palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "render/command/command_list.h"
#include "render/device/device_state.h"
#include "render/model/model_draw.h"
#include "render/model/model_morph.h"
#include "render/model/skin_palette.h"
#include "tests/render/command/replay_device_fixture.h"
#include "tests/render/model/bound_model.h"
#include "tools/model/model_writer.h"

namespace model_draw_test {

using bound_model::BOUND_MODEL;
using model_writer::MODEL;

// Three quads of one piece (vertices 0-3 twice, then 4-7) drawn by
// entries whose merge counts are 2, 1, 0.
MODEL ThreeEntries() {
  MODEL d = bound_model::EightEntries();
  d.draws.resize(3);
  const uint16_t merges[3] = {2, 1, 0};
  for (uint32_t e = 0; e < 3; ++e) {
    d.draws[e].piece = 0;
    d.draws[e].merge = merges[e];
    d.draws[e].same_node = 0;
    d.draws[e].node = 0;
  }
  // Piece 0 holds all twelve vertices.
  for (auto& set : d.sets) {
    set.pieces.resize(1);
    set.pieces[0].vertex_count = 12;
    set.pieces[0].triangles.clear();
  }
  d.accumulator_bytes = 0;
  d.morphs[0].blocks.pop_back();
  d.morphs[0].blocks[0].piece = 0;
  return d;
}

class ModelDraw : public replay_device_fixture::REPLAY_DEVICE_TEST {
 protected:
  void SetUp() override {
    REPLAY_DEVICE_TEST::SetUp();
    Gfx_FlushLazyState(writer, 1);
  }
  std::vector<std::vector<uint32_t>> IndexedDraws() const {
    std::vector<std::vector<uint32_t>> out;
    for (const GPU_HEADLESS_CALL& c : Calls(27)) out.emplace_back(c.args, c.args + 6);
    return out;
  }
};

TEST_F(ModelDraw, MergeCountsTwoOneZeroAreOneDrawAndAHiddenEntryEndsTheMerge) {
  BOUND_MODEL b(ThreeEntries());
  ASSERT_EQ(b.Bind(), 1);
  const uint32_t all = 0x7;
  Gfx_DrawModel(b.Model(), nullptr, nullptr, nullptr, 0, &all);
  Replay();
  EXPECT_EQ(IndexedDraws(), (std::vector<std::vector<uint32_t>>{{4, 0, 0, 8, 0, 6}}));
  NewFrame();
  const uint32_t middle_hidden = 0x5;
  Gfx_DrawModel(b.Model(), nullptr, nullptr, nullptr, 0, &middle_hidden);
  Replay();
  EXPECT_EQ(IndexedDraws(), (std::vector<std::vector<uint32_t>>{{4, 0, 0, 4, 0, 2}, {4, 0, 4, 4, 12, 2}}));
  // The wanted geometry is cleared after the draw; the writer keeps its stream.
  EXPECT_EQ(writer->wanted.layout, nullptr);
  EXPECT_EQ(writer->wanted.buffer_set, nullptr);
}

TEST_F(ModelDraw, AllHiddenRecordsNothingButStillMorphsAndWireframeLeavesTheFillMode) {
  MODEL d = ThreeEntries();
  BOUND_MODEL b(d);
  ASSERT_EQ(b.Bind(), 1);
  GFX_MODEL* m = b.Model();
  const uint32_t none = 0;
  const float one = 1.0f;
  Gfx_DrawModel(m, nullptr, nullptr, &one, 0, &none);
  Replay();
  EXPECT_TRUE(IndexedDraws().empty());
  EXPECT_EQ(m->morph_frame, writer->frame_stamp);
  const GFX_MODEL_BUFFER_SET& set = m->buffer_sets.get()[writer->frame_stamp % 2];
  EXPECT_EQ(set.weights.get()[0], 1.0f);  // the deferred call ran in the replay

  NewFrame();
  const uint32_t fill = Gfx_GetRenderStateValue(writer, GFX_RS_SLOT_FILLMODE);
  const uint32_t all = 0x7;
  Gfx_DrawModel(m, nullptr, nullptr, nullptr, GFX_MODEL_WIREFRAME, &all);
  EXPECT_EQ(Gfx_GetRenderStateValue(writer, GFX_RS_SLOT_FILLMODE), fill);
  Replay();
  std::vector<uint32_t> fills;
  for (const GPU_HEADLESS_CALL& c : Calls(22))
    if (c.args[0] == 8) fills.push_back(c.args[1]);
  ASSERT_GE(fills.size(), 2u);
  EXPECT_EQ(fills[fills.size() - 2], 2u);
  EXPECT_EQ(fills.back(), fill);
  EXPECT_EQ(IndexedDraws().size(), 1u);
}

TEST_F(ModelDraw, ModelsDrawnTwiceInAFrameMorphOnceAndSkinnedDrawsCarveTheirPalette) {
  BOUND_MODEL b(model_writer::ModelWriter_DefaultModel());
  ASSERT_EQ(b.Bind(), 1);
  GFX_MODEL* m = b.Model();
  KZMATRIX joints[2] = {};
  for (KZMATRIX& j : joints)
    for (int k = 0; k < 4; ++k) j.m[k][k] = 1.0f;
  const uint32_t all = 0x3;
  const float first = 1.0f, second = 0.5f;
  Gfx_DrawSkinnedModel(m, joints, nullptr, &first, 0, &all);
  Gfx_DrawSkinnedModel(m, joints, nullptr, &second, 0, &all);
  ASSERT_NE(writer->wanted.palette, nullptr);
  EXPECT_EQ(writer->wanted.palette->header, GFX_PALETTE_FINAL_FORM | 3u << 18);
  Replay();
  EXPECT_EQ(IndexedDraws().size(), 2u);  // each draw's two entries merge into one
  const GFX_MODEL_BUFFER_SET& set = m->buffer_sets.get()[writer->frame_stamp % 2];
  EXPECT_EQ(set.weights.get()[0], 1.0f);
  int16_t tip_y;
  std::memcpy(&tip_y, set.streams.get()[0].data.get() + 64 + 16 + 2, 2);
  EXPECT_EQ(tip_y, -102 + 256);
}

TEST_F(ModelDraw, ThePaletteCarveHoldsFortyTwoEntriesAndItsDescriptorAtTheEnd) {
  MODEL d;
  for (int j = 0; j < 40; ++j) d.joints.push_back({u"j", {0, 0, 0}, {0, 0, 0}, static_cast<int16_t>(j - 1)});
  d.extra_joints = {{{0, 0.5f}, {1, 0.5f}}, {{2, 0.5f}, {3, 0.5f}}};
  d.side_words = {1};
  BOUND_MODEL b(d);
  ASSERT_EQ(b.Bind(), 1);
  uint8_t* top = writer->top;
  GFX_PALETTE_BLOCK* block = Gfx_AllocSkinPalette(b.Model(), writer, 0);
  ASSERT_NE(block, nullptr);
  const uint32_t size = 42 * 48 + 16;
  EXPECT_EQ(writer->top, reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(top - size) & ~uintptr_t{31}));
  EXPECT_EQ(block->data.get(), writer->top);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(block), writer->top + size - 16);
  EXPECT_EQ(block->header, 0x73u | 0x100u | 42u << 18);
  EXPECT_EQ(block->scale, 1.0f);
  EXPECT_EQ(block->stride, 48u);
}

// A skeleton posed rigidly at a transform: every joint, wherever its bind
// position, and every extra joint skins by the transform itself.
TEST_F(ModelDraw, APoseAtATransformGivesEveryEntryTheTransform) {
  MODEL d;
  d.joints = {{u"root", {0, 0, 0}, {0, 0, 0}, -1}, {u"arm", {10, 150, -4}, {10, 150, -4}, 0}};
  d.extra_joints = {{{0, 0.5f}, {1, 0.5f}}};
  BOUND_MODEL b(d);
  ASSERT_EQ(b.Bind(), 1);
  // Turned a quarter about y, scaled by 3.5, at (50, 0, -20).
  const KZMATRIX t = {{{0, 0, -3.5f, 0}, {0, 3.5f, 0, 0}, {3.5f, 0, 0, 0}, {50, 0, -20, 1}}};
  EXPECT_EQ(Gfx_BuildPoseBones(nullptr, &t, writer), nullptr);
  EXPECT_EQ(Gfx_BuildPoseBones(b.Model(), nullptr, writer), nullptr);
  GFX_PALETTE_BLOCK* block = Gfx_BuildPoseBones(b.Model(), &t, writer);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->header, GFX_PALETTE_FINAL_FORM | 3u << 18);
  const float* entry = reinterpret_cast<const float*>(block->data.get());
  for (int e = 0; e < 3; ++e, entry += 12)
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) EXPECT_NEAR(entry[4 * r + c], t.m[c][r], 1e-4f) << "entry " << e;
}

// A model with side records draws a bone-mapped palette: each run records
// its entry's bone map (entries 0 and 1 share one, recorded once), and the
// replay uploads the entries a map names at the skinned-model shaders'
// registers, 40 + 3 x slot.
TEST_F(ModelDraw, BoneMapsAreRecordedPerRunAndUploadTheirEntriesAtTheirSlots) {
  MODEL d = ThreeEntries();
  d.side_words = {1};
  d.extra_joints.clear();
  for (int e = 0; e < 3; ++e) {
    d.draws[e].merge = 0;
    d.draws[e].bone_map = 1;
  }
  d.draws[0].bone_entries = d.draws[1].bone_entries = {1, 0};  // slots 0, 1
  d.draws[2].bone_first = 2;
  d.draws[2].bone_entries = {-1, 1};  // slot 3
  BOUND_MODEL b(d);
  ASSERT_EQ(b.Bind(), 1);
  GFX_MODEL* m = b.Model();
  EXPECT_EQ(m->draws.get()[0].primitive.bone_map, m->draws.get()[1].primitive.bone_map);
  KZMATRIX joints[2] = {};
  for (int j = 0; j < 2; ++j)
    for (int k = 0; k < 4; ++k) {
      joints[j].m[k][k] = 1.0f;
      joints[j].m[3][0] = 10.0f * (j + 1);  // the x translation tells the entries apart
    }
  const uint32_t all = 0x7;
  const uint8_t* from = writer->cur;
  Gfx_DrawSkinnedModel(m, joints, nullptr, nullptr, 0, &all);
  int maps = 0;
  for (const uint8_t* at = from; at < writer->cur; at += 4 + Gfx_CommandPayloadSize(Gfx_ReadCommandWord(at)))
    maps += Gfx_CommandKind(Gfx_ReadCommandWord(at)) == GFX_CMD_CALLBACK &&
            Gfx_ReadCommandPointer(at + 4) == reinterpret_cast<void*>(&Gfx_ApplyBoneMap);
  EXPECT_EQ(maps, 2);
  Replay();
  EXPECT_EQ(IndexedDraws().size(), 3u);
  // Row 0's fourth value is the entry's x translation (the tip's bind
  // position is x 1).
  const float(*c)[4] = State().vertex_constants;
  EXPECT_EQ(c[40][3], 19.0f);  // slot 0: entry 1
  EXPECT_EQ(c[43][3], 10.0f);  // slot 1: entry 0
  EXPECT_EQ(c[49][3], 19.0f);  // slot 3: entry 1
}

// A model recorded at three palettes in one go replays as the same model
// recorded three times, each after its own constant: kept runs (two draws
// around a hidden entry) and a run of more draws than are kept (eight
// unmerged entries).
TEST_F(ModelDraw, InstancesReplayAsTheModelRecordedOncePerPalette) {
  MODEL kept = ThreeEntries();
  MODEL many = bound_model::EightEntries();
  for (auto& x : many.draws) x.merge = 0;
  struct CASE {
    const MODEL* model;
    uint32_t words;
  };
  for (const CASE& c : {CASE{&kept, 0x5}, CASE{&many, 0xFF}}) {
    BOUND_MODEL b(*c.model);
    ASSERT_EQ(b.Bind(), 1);
    GFX_MODEL* m = b.Model();
    struct ONE {
      std::vector<GPU_HEADLESS_CALL> calls;
      std::vector<float> lit;
    };
    auto record = [&](bool together) {
      NewFrame();
      NewFrame();  // the same buffer set as the other way's frame
      Gfx_FlushLazyState(writer, 1);
      KZMATRIX joints[3][2] = {};
      const GFX_PALETTE_BLOCK* palettes[3];
      for (int i = 0; i < 3; ++i) {
        for (KZMATRIX& j : joints[i])
          for (int k = 0; k < 4; ++k) j.m[k][k] = 1.0f;
        joints[i][0].m[3][0] = 10.0f * static_cast<float>(i + 1);
        palettes[i] = Gfx_RecordSkinPalette(m, joints[i], writer);
      }
      struct LIT {
        GFX_COMMAND_WRITER* writer;
        std::vector<float>* order;
      };
      ONE one;
      LIT lit{writer, &one.lit};
      auto before = [](void* argument, uint32_t i) {
        auto* l = static_cast<LIT*>(argument);
        const float v[4] = {static_cast<float>(i), 0.0f, 0.0f, 1.0f};
        Gfx_SetPixelConstant(l->writer, 5, v, 0);
        l->order->push_back(static_cast<float>(i));
      };
      if (together) {
        EXPECT_EQ(Gfx_RecordModelInstances(writer, m, palettes, 3, nullptr, nullptr, 0, &c.words, before, &lit), 1);
      } else {
        for (uint32_t i = 0; i < 3; ++i) {
          before(&lit, i);
          Gfx_RecordModel(writer, m, palettes[i], nullptr, nullptr, 0, &c.words);
        }
      }
      Gfx_SetWantedGeometry(writer, nullptr, nullptr, nullptr);
      Replay();
      for (uint32_t i = 0; i < GpuHeadless_GetCallCount(device); ++i) one.calls.push_back(*GpuHeadless_GetCall(device, i));
      return one;
    };
    record(false);  // the device makes its vertex declaration at the first replay
    const ONE alone = record(false), together = record(true);
    EXPECT_EQ(together.lit, (std::vector<float>{0, 1, 2}));
    ASSERT_EQ(together.calls.size(), alone.calls.size()) << c.words;
    for (size_t i = 0; i < alone.calls.size(); ++i) {
      EXPECT_EQ(together.calls[i].method, alone.calls[i].method) << i;
      EXPECT_TRUE(std::equal(alone.calls[i].args, alone.calls[i].args + 8, together.calls[i].args)) << i;
    }
    EXPECT_EQ(Calls(27).size(), c.words == 0x5 ? 6u : 24u) << "two or eight draws per palette";
  }
}

TEST_F(ModelDraw, ClonesDrawWhatTheirSourceShows) {
  BOUND_MODEL b(bound_model::EightEntries());
  ASSERT_EQ(b.Bind(), 1);
  GFX_MODEL* source = b.Model();
  static uint8_t* memory = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  std::mt19937 random(3);
  for (int round = 0; round < 40; ++round) {
    const uint32_t word = random() & 0xFF;
    uint32_t flags = GFX_MODEL_CLONE_DRAWS;
    if (random() & 1) flags |= GFX_MODEL_CLONE_JOINTS;
    if (random() & 1) flags |= GFX_MODEL_CLONE_INDICES;
    NewFrame();
    Gfx_DrawModel(source, nullptr, nullptr, nullptr, 0, &word);
    Replay();
    const auto shown = IndexedDraws();
    auto* clone = reinterpret_cast<GFX_MODEL*>(memory);
    ASSERT_EQ(Gfx_CloneModel(source, clone, flags, memory + 256, nullptr, &word), 1);
    NewFrame();
    const uint32_t all = 0xFFFFFFFFu;
    Gfx_DrawModel(clone, nullptr, nullptr, nullptr, 0, &all);
    Replay();
    EXPECT_EQ(IndexedDraws(), shown) << round << " word " << word;
    clone->morph_frame = 0;  // no GPU thread finishes the test's frames
    Gfx_ReleaseModel(clone);
  }
}

}  // namespace model_draw_test
