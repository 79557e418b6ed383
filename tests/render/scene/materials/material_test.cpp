// Material and part selection, part render states, blend modes and the
// vertex-count table.
#include <gtest/gtest.h>

#include <cstring>

#include "render/scene/materials/material.h"
#include "tests/render/scene/scene_fixture.h"

namespace material_test {

using scene_fixture::H;

// Three materials of two parts each: enable words at 0, 4, 8; part records
// at 12 + 16 k; material 0's first part has render states 13, 67, 6, 7 (at
// 108-120), its second only 6 and 7 (124, 128).
constexpr uint16_t kDataSize = 160;
inline scene_writer::PARAMETER State(uint32_t state, uint16_t at) {
  scene_writer::PARAMETER p;
  p.name_hash = H(u"state") + state;
  p.flags = scene_writer::Flags(2, 3);
  p.index = static_cast<uint16_t>(state);
  p.value_offset = at;
  return p;
}
inline scene_writer::SCENE Materials() {
  using namespace scene_writer;
  SCENE s;
  DEFINITION d;
  d.name_hash = H(u"materials");
  d.data_size = kDataSize;
  const char16_t* names[3] = {u"skin", u"shirt", u"shoes"};
  for (int m = 0; m < 3; ++m) {
    MATERIAL mat;
    mat.name_hash = H(names[m]);
    mat.enable_offset = static_cast<uint16_t>(4 * m);
    for (int p = 0; p < 2; ++p) {
      PART part;
      part.name_hash = p ? H(u"outline") : H(u"body");
      part.record_offset = static_cast<uint16_t>(12 + 16 * (2 * m + p));
      part.draw_kind = 5;
      part.count_offset = 132;
      mat.parts.push_back(part);
    }
    d.materials.push_back(mat);
  }
  d.materials[0].parts[0].parameters = {State(13, 108), State(67, 112), State(6, 116), State(7, 120)};
  d.materials[0].parts[1].parameters = {State(6, 124), State(7, 128)};
  s.definitions.push_back(d);
  NODE n;
  n.definition = 0;
  n.data.assign(kDataSize, 0);
  s.nodes.push_back(n);
  return s;
}

GFX_PART_RECORD* RecordOf(GFX_SCENE_NODE* node, int material, int part) {
  return reinterpret_cast<GFX_PART_RECORD*>(node->data.get() + 12 + 16 * (2 * material + part));
}
std::vector<GFX_PART_RECORD*> List(GFX_SCENE_NODE* node) {
  std::vector<GFX_PART_RECORD*> out;
  for (GFX_PART_RECORD* r = node->draw_list.get(); r && out.size() < 16;
       r = static_cast<GFX_PART_RECORD*>(Window_FromOffset(r->words[GFX_PART_RECORD_NEXT])))
    out.push_back(r);
  return out;
}

TEST(MATERIALS, SelectionBuildsTheDrawListAndNothingEnabledDrawsMaterialZerosFirstPart) {
  scene_fixture::BOUND_SCENE scene(Materials());
  ASSERT_TRUE(scene.bound);
  GFX_SCENE_NODE* node = scene.Node(0);
  // Stored data enables nothing: the list is material 0's first part.
  EXPECT_EQ(List(node), std::vector<GFX_PART_RECORD*>{RecordOf(node, 0, 0)});
  EXPECT_EQ(Gfx_FirstEnabledMaterial(node), 0u);
  EXPECT_EQ(Gfx_LastEnabledMaterial(node), 0u);
  GFX_PARAMETER_HANDLE first;
  ASSERT_EQ(Gfx_GetFirstEnabledMaterial(node, &first), 1);
  EXPECT_EQ(first.entry, node->definition->materials.get()) << "material 0 when none is enabled";

  for (int m = 0; m < 3; ++m)
    for (int p = 0; p < 2; ++p) RecordOf(node, m, p)->words[GFX_PART_RECORD_MASK] = p == 0 ? 0xffffffffu : 0;
  Gfx_EnableMaterialByIndex(node, 2);
  EXPECT_EQ(Gfx_FirstEnabledMaterial(node), 2u);
  EXPECT_EQ(Gfx_LastEnabledMaterial(node), 2u);
  EXPECT_EQ(List(node), std::vector<GFX_PART_RECORD*>{RecordOf(node, 2, 0)}) << "material 2's enabled parts only";
  Gfx_GetFirstEnabledMaterial(node, &first);
  EXPECT_EQ(first.entry, node->definition->materials.get() + 2);

  Gfx_EnableMaterialByKey(node, H(u"shirt"));
  EXPECT_EQ(List(node), std::vector<GFX_PART_RECORD*>{RecordOf(node, 1, 0)});
  GFX_PARAMETER_HANDLE shirt;
  ASSERT_EQ(Gfx_FindSceneMaterial(node, H(u"shirt"), &shirt), 1);
  Gfx_EnablePartByKey(shirt, H(u"outline"));
  EXPECT_EQ(List(node), std::vector<GFX_PART_RECORD*>{RecordOf(node, 1, 1)});
  EXPECT_EQ(RecordOf(node, 1, 0)->words[GFX_PART_RECORD_MASK], 0u);
  // Two materials enabled in the data directly, then rebuilt: in order.
  std::memset(node->data.get(), 0xff, 12);
  Gfx_BuildNodeDrawList(node);
  EXPECT_EQ(List(node), (std::vector<GFX_PART_RECORD*>{RecordOf(node, 0, 0), RecordOf(node, 1, 1), RecordOf(node, 2, 0)}));
  EXPECT_EQ(Gfx_FirstEnabledMaterial(node), 0u);
  EXPECT_EQ(Gfx_LastEnabledMaterial(node), 2u);
}

TEST(MATERIALS, PartStatesAndBlendModesWriteOnlyTheStatesAPartHas) {
  scene_fixture::BOUND_SCENE scene(Materials());
  GFX_SCENE_NODE* node = scene.Node(0);
  GFX_PARAMETER_HANDLE body, outline;
  ASSERT_EQ(Gfx_FindScenePart(node, H(u"skin"), H(u"body"), &body), 1);
  ASSERT_EQ(Gfx_FindScenePart(node, H(u"skin"), H(u"outline"), &outline), 1);
  const struct {
    int32_t mode;
    uint32_t states[4];  // 13, 67, 6, 7
  } modes[] = {{0, {0, 1, 2, 1}}, {1, {1, 1, 5, 6}}, {2, {1, 1, 2, 2}}, {3, {1, 2, 2, 2}}};
  for (const auto& c : modes) {
    EXPECT_EQ(Gfx_SetPartBlendMode(body, c.mode), 1);
    const uint32_t numbers[4] = {13, 67, 6, 7};
    for (int i = 0; i < 4; ++i) {
      int found = 0;
      EXPECT_EQ(Gfx_GetPartRenderState(body, numbers[i], &found), c.states[i]) << "mode " << c.mode << " state " << numbers[i];
      EXPECT_EQ(found, 1);
    }
  }
  // Blend mode 1 on a part without states 13 and 67: only 6 and 7 move.
  std::vector<uint8_t> before(node->data.get(), node->data.get() + kDataSize);
  const uint32_t changes = node->change_count;
  EXPECT_EQ(Gfx_SetPartBlendMode(outline, 1), 1);
  std::vector<uint8_t> expected = before;
  const uint32_t five = 5, six = 6;
  std::memcpy(expected.data() + 124, &five, 4);
  std::memcpy(expected.data() + 128, &six, 4);
  EXPECT_EQ(std::vector<uint8_t>(node->data.get(), node->data.get() + kDataSize), expected);
  EXPECT_EQ(node->change_count, changes + 2);
  int found = 1;
  EXPECT_EQ(Gfx_GetPartRenderState(outline, 13, &found), 0u);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(Gfx_SetPartRenderState(outline, 13, 1), 0) << "a state the part lacks";
  EXPECT_EQ(Gfx_SetPartBlendMode(outline, 1), 1);
  EXPECT_EQ(node->change_count, changes + 2) << "unchanged values count nothing";
  EXPECT_EQ(Gfx_SetRenderStateOnAllParts(node, 6, 2), 1);
  EXPECT_EQ(Gfx_GetPartRenderState(outline, 6, &found), 2u);
  EXPECT_EQ(Gfx_SetRenderStateOnAllParts(node, 65, 2), 0) << "no part has state 65";
}

TEST(MATERIALS, VertexCountsOfPrimitiveRunsAndTheInverse) {
  const struct {
    uint32_t type, primitives, vertices;
  } cases[] = {{0, 5, 0}, {1, 5, 5}, {2, 5, 10}, {3, 5, 6}, {4, 5, 15}, {5, 10, 12}, {6, 3, 5}, {7, 2, 8}, {8, 4, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Gfx_VertexCountFromPrimitives(c.type, c.primitives), c.vertices) << c.type;
    if (c.type >= 1 && c.type <= 7) EXPECT_EQ(Gfx_PrimitiveCount(c.type, c.vertices), c.primitives) << c.type;
  }
  EXPECT_EQ(Gfx_PrimitiveCount(4, 11), 3u);
  EXPECT_EQ(Gfx_PrimitiveCount(8, 7), 7u) << "types without a rule: the vertex count";
}

}  // namespace material_test
