#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <thread>

#include "render/scene/scene_channel.h"
#include "render/scene/scene_expressions.h"
#include "tools/scene/expression_writer.h"
#include "render/scene/scene_format.h"
#include "render/scene/scene_module.h"
#include "render/scene/scene_node.h"
#include "tests/render/scene/scene_fixture.h"

namespace {

using scene_fixture::BOUND_SCENE;
using scene_fixture::H;
using scene_fixture::WINDOW_BLOCK;

using scene_fixture::FloatAt;

TEST(SceneNodes, WritesCountOnlyChangesAndBit15MarksTheNode) {
  BOUND_SCENE s(scene_fixture::SharedScene(1));
  ASSERT_EQ(s.bound, 1);
  GFX_SCENE_NODE* n = s.Node(0);
  n->flags &= ~GFX_NODE_CHANGED;
  const uint32_t count = n->change_count;
  GFX_PARAMETER_HANDLE fade;
  ASSERT_EQ(Gfx_FindSceneParameter(n, H(u"Fade"), &fade), 1);
  const float one = 1.0f;
  EXPECT_EQ(Gfx_WriteSceneParameter(fade, &one, 1), 1);
  EXPECT_EQ(Gfx_WriteSceneParameter(fade, &one, 1), 0);
  EXPECT_EQ(n->change_count, count + 1);
  EXPECT_TRUE(n->flags & GFX_NODE_CHANGED);  // "Fade" has format bit 15

  n->flags &= ~GFX_NODE_CHANGED;
  EXPECT_EQ(Gfx_SetSceneFloatParameter(n, H(u"Glow"), 0.5f), 16);
  EXPECT_EQ(Gfx_SetSceneFloatParameter(n, H(u"Glow"), 0.5f), 0);
  EXPECT_FALSE(n->flags & GFX_NODE_CHANGED);
  EXPECT_EQ(n->change_count, count + 2);

  // A name the definition lacks: 0 from every by-key setter, nothing changes.
  EXPECT_EQ(Gfx_SetSceneFloatParameter(n, H(u"Missing"), 3.0f), 0);
  EXPECT_EQ(Gfx_SetSceneParameter(n, H(u"Missing"), 0xffffffffu), 0);
  EXPECT_EQ(Gfx_FindSceneParameter(n, H(u"Missing"), &fade), 0);
  EXPECT_EQ(fade.entry, nullptr);
  EXPECT_EQ(n->change_count, count + 2);

  // The alias chain of "Tint": a float4 and a packed colour, both written.
  EXPECT_EQ(Gfx_SetSceneFloat4Parameter(n, H(u"Tint"), 1.0f, 0.0f, 0.0f, 1.0f), 16);
  uint32_t packed;
  std::memcpy(&packed, n->data.get() + 48, 4);
  EXPECT_EQ(packed, 0xffff0000u);
  GFX_PARAMETER_HANDLE tint = Gfx_FindSceneParameterHandle(n, &tint, H(u"Tint"));
  uint32_t read = 0;
  EXPECT_EQ(Gfx_ReadSceneParameter(tint, &read), 1);
  EXPECT_EQ(read, 0xffff0000u);
  EXPECT_EQ(Gfx_SetSceneParameter(n, H(u"Tint"), 0xff00ff00u), 1);
  EXPECT_EQ(FloatAt(n, 12), 1.0f);  // green of the float4
  // A range past the array's end writes nothing.
  const float far[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  const uint32_t before = n->change_count;
  EXPECT_EQ(Gfx_SetSceneVectorParameter(n, H(u"Tint"), 1, 2, far), 0);
  EXPECT_EQ(n->change_count, before);
  EXPECT_EQ(FloatAt(n, 24), 0.0f);  // the link after "Tint"
  // Scaled integers: -1.5 at scale 256.
  EXPECT_EQ(Gfx_SetSceneFloatParameter(n, H(u"Level"), -1.5f), 16);
  int32_t level;
  std::memcpy(&level, n->data.get() + 52, 4);
  EXPECT_EQ(level, -384);
}

TEST(SceneNodes, ListsDriveManyNodesOldestFirstAndCopiesJoinBeforeTheirSource) {
  BOUND_SCENE s(scene_fixture::SharedScene(3));
  ASSERT_EQ(s.bound, 1);
  WINDOW_BLOCK heads(64);
  auto* list = reinterpret_cast<GFX_PARAMETER_LIST*>(heads.bytes);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(Gfx_LinkParameterByKey(s.Node(i), H(u"Fade"), list), 1);
    Gfx_SetSceneFloatParameter(s.Node(i), H(u"Fade"), 0.25f * static_cast<float>(i + 1));
  }
  float first = 0.0f;
  Gfx_ReadLinked(list, &first, 1);
  EXPECT_EQ(first, 0.25f);  // the earliest linked

  uint32_t counts[3];
  for (int i = 0; i < 3; ++i) counts[i] = s.Node(i)->change_count;
  const float v = 0.9f;
  EXPECT_EQ(Gfx_WriteLinked(list, &v, 1), 1);
  EXPECT_EQ(Gfx_WriteLinked(list, &v, 1), 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s.Node(i)->change_count, counts[i] + 1) << i;
    EXPECT_EQ(FloatAt(s.Node(i), 0), 0.9f);
  }
  GFX_PARAMETER_HANDLE h;
  Gfx_FindSceneParameter(s.Node(1), H(u"Fade"), &h);
  EXPECT_EQ(Gfx_IsParameterLinked(h), 1);

  // A copy of node 1: its link sits right before node 1's in the list and
  // a list write reaches the copy's own data and count.
  WINDOW_BLOCK copy(256);
  auto* node = reinterpret_cast<GFX_SCENE_NODE*>(copy.bytes);
  uint8_t* data = copy.bytes + 64;
  ASSERT_EQ(Gfx_CopySceneNode(s.Node(1), node, data), 1);
  auto* source_link = reinterpret_cast<GFX_PARAMETER_LINK*>(s.Node(1)->data.get() + 24);
  auto* copy_link = reinterpret_cast<GFX_PARAMETER_LINK*>(data + 24);
  EXPECT_EQ(copy_link->next.get(), source_link);
  EXPECT_EQ(source_link->previous.get(), copy_link);
  const uint32_t copy_count = node->change_count;
  const float w = 0.1f;
  EXPECT_EQ(Gfx_WriteLinked(list, &w, 1), 1);
  EXPECT_EQ(FloatAt(node, 0), 0.1f);
  EXPECT_EQ(node->change_count, copy_count + 1);

  Gfx_UnlinkAll(list);
  EXPECT_EQ(Gfx_IsParameterLinked(h), 0);
  EXPECT_EQ(Gfx_WriteLinked(list, &v, 1), 0);
  Gfx_ReleaseSceneNode(node);
}

TEST(SceneNodes, BoundSourcesRefreshAndCopiesTakeValuesByName) {
  BOUND_SCENE s(scene_fixture::SharedScene(2));
  ASSERT_EQ(s.bound, 1);
  GFX_SCENE_NODE* n = s.Node(0);
  WINDOW_BLOCK source(16);
  float* value = reinterpret_cast<float*>(source.bytes);
  *value = 0.75f;
  EXPECT_EQ(Gfx_BindParameterSource(n, H(u"Glow"), value), 0);  // no link: not bindable
  float outside = 1.0f;
  EXPECT_EQ(Gfx_BindParameterSource(n, H(u"Fade"), &outside), 0);  // not in the window
  ASSERT_EQ(Gfx_BindParameterSource(n, H(u"Fade"), value), 1);
  EXPECT_TRUE(n->flags & GFX_NODE_BOUND_SOURCES);
  GFX_PARAMETER_HANDLE fade;
  Gfx_FindSceneParameter(n, H(u"Fade"), &fade);
  EXPECT_EQ(Gfx_GetParameterSource(fade), value);
  EXPECT_EQ(Gfx_RefreshBoundParameters(n->definition->parameters.get(), n->definition->parameter_count, n->data.get()), 1);
  EXPECT_EQ(FloatAt(n, 0), 0.75f);
  EXPECT_EQ(Gfx_RefreshBoundParameters(n->definition->parameters.get(), n->definition->parameter_count, n->data.get()), 0);

  // Copying parameters: values by name, the not-copied mark honoured.
  Gfx_SetSceneFloatParameter(n, H(u"Glow"), 0.5f);
  GFX_SCENE_NODE* m = s.Node(1);
  Gfx_CopyNodeParameters(m, n, 0, 0, 1, 0, 0);
  EXPECT_EQ(FloatAt(m, 4), 0.5f);
  EXPECT_EQ(FloatAt(m, 0), 0.75f);
  GFX_PARAMETER_HANDLE glow;
  Gfx_FindSceneParameter(n, H(u"Glow"), &glow);
  static_cast<GFX_SCENE_PARAMETER*>(glow.entry)->flags |= GFX_PARAMETER_NOT_COPIED;
  Gfx_SetSceneFloatParameter(n, H(u"Glow"), 0.25f);
  Gfx_CopyNodeParameters(m, n, 1, 0, 1, 0, 0);
  EXPECT_EQ(FloatAt(m, 4), 0.5f);
  static_cast<GFX_SCENE_PARAMETER*>(glow.entry)->flags &= ~GFX_PARAMETER_NOT_COPIED;
}

// A computed parameter's program: texel write of `value` into element 0,
// component 1 of the descriptor "Texel" (operands value, index 1, index 2,
// element), written by the expression writer as a package stores it.
std::vector<uint8_t> TexelProgram(const char* operation, uint32_t operation_hash, double value) {
  EXPRESSION_DESCRIPTION d;
  EXPRESSION_WRITER_OP op;
  op.operation = operation;
  op.operation_hash = operation_hash;
  op.operands = {value, 0.0, 1.0, 0.0};
  op.external_hash = H(u"Texel");
  d.ops.push_back(op);
  return ExpressionWriter_Write(d);
}

scene_writer::SCENE TexelScene(const std::vector<uint8_t>& program) {
  scene_writer::SCENE scene = scene_fixture::SharedScene(1);
  scene_writer::PARAMETER texel;
  texel.name_hash = H(u"Texel");
  texel.value_offset = 56;
  texel.stride = 4;
  texel.format = scene_writer::FormatWord(4, 32, 0, 1, 2, 1);
  scene.definitions[0].computed.push_back(texel);
  scene.definitions[0].programs.push_back(program);
  return scene;
}

TEST(SceneNodes, TexelWritesOfComputedParametersReportWhatChanged) {
  const scene_writer::SCENE scene = TexelScene(TexelProgram("", GFX_TEXEL_WRITE_HASH, 2.5));
  const std::vector<uint8_t> stored = scene_writer::SceneWriter_Build(scene);
  {
    BOUND_SCENE s(scene);
    ASSERT_EQ(s.bound, 1);
    GFX_SCENE_NODE* n = s.Node(0);
    // Element 0, component 1 (element offset 4): byte 60.
    EXPECT_EQ(Gfx_RunSceneExpressions(n->definition.get(), n->data.get()), 1);
    EXPECT_EQ(FloatAt(n, 60), 2.5f);
    EXPECT_EQ(Gfx_RunSceneExpressions(n->definition.get(), n->data.get()), 0) << "the value already stored";
    // Computed parameters are not found by name.
    EXPECT_EQ(Gfx_SetSceneFloatParameter(n, H(u"Texel"), 1.0f), 0);
    Gfx_UnbindSceneData(s.block.Scene(), nullptr);
    s.bound = 0;
    const std::vector<uint8_t> program = TexelProgram("", GFX_TEXEL_WRITE_HASH, 2.5);
    const auto* bytes = reinterpret_cast<const uint8_t*>(s.block.Scene());
    // The run left its value in the terminator's slot, the last 8 bytes.
    EXPECT_NE(std::search(bytes, bytes + stored.size(), program.begin(), program.end() - 8), bytes + stored.size())
        << "the program's names and offsets come back";
  }
  // A descriptor handed to an ordinary operation (here "assign", which
  // would write a double over it) leaves the program unbound: it runs
  // nothing. A damaged program refuses the scene.
  {
    BOUND_SCENE s(TexelScene(TexelProgram("assign", 0, 2.5)));
    ASSERT_EQ(s.bound, 1);
    GFX_SCENE_NODE* n = s.Node(0);
    EXPECT_EQ(Gfx_RunSceneExpressions(n->definition.get(), n->data.get()), 0);
    EXPECT_EQ(FloatAt(n, 60), 0.0f);
  }
  EXPRESSION_DESCRIPTION three;
  three.ops.push_back(EXPRESSION_WRITER_OP{});
  three.ops[0].operation = "abs";
  three.ops[0].operands = {1, 2, 3};  // "abs" takes one
  BOUND_SCENE refused(TexelScene(ExpressionWriter_Write(three)));
  EXPECT_EQ(refused.bound, 0);
}

// By-key look-ups answer as the scan of the definition's descriptors does:
// the first of equal names, every one of many names, none it lacks.
TEST(SceneNodes, ByKeyLookUpsAnswerAsTheScan) {
  scene_writer::SCENE scene = scene_fixture::SharedScene(1);
  scene_writer::DEFINITION& d = scene.definitions[0];
  d.data_size = 256;
  scene.nodes[0].data.assign(256, 0);
  for (uint16_t i = 0; i < 40; ++i) {
    scene_writer::PARAMETER p;
    p.name_hash = H(u"Many") + i;
    p.value_offset = static_cast<uint16_t>(64 + 4 * i);
    d.parameters.push_back(p);
  }
  scene_writer::PARAMETER second_glow;  // a second "Glow" at 60, after the first at 4
  second_glow.name_hash = H(u"Glow");
  second_glow.value_offset = 60;
  d.parameters.push_back(second_glow);
  BOUND_SCENE s(scene);
  ASSERT_EQ(s.bound, 1);
  GFX_SCENE_NODE* n = s.Node(0);
  GFX_SCENE_DEFINITION* definition = n->definition.get();
  for (uint32_t i = 0; i < 40; ++i) {
    const uint32_t key = H(u"Many") + i;
    GFX_PARAMETER_HANDLE h;
    ASSERT_EQ(Gfx_FindSceneParameter(n, key, &h), 1) << i;
    EXPECT_EQ(h.entry, Gfx_FindParameterEntry(key, definition->parameter_count, definition->parameters.get())) << i;
    EXPECT_EQ(Gfx_SetSceneFloatParameter(n, key, 1.0f + static_cast<float>(i)), 16);
    EXPECT_EQ(Gfx_SetSceneFloatParameter(n, key, 1.0f + static_cast<float>(i)), 0);
    EXPECT_EQ(FloatAt(n, 64 + 4 * i), 1.0f + static_cast<float>(i)) << i;
  }
  for (int pass = 0; pass < 2; ++pass) EXPECT_EQ(Gfx_SetSceneFloatParameter(n, H(u"Glow"), 0.5f), pass ? 0 : 16);
  EXPECT_EQ(FloatAt(n, 4), 0.5f);
  EXPECT_EQ(FloatAt(n, 60), 0.0f);
  EXPECT_EQ(Gfx_SetSceneFloatParameter(n, H(u"Many") + 40, 1.0f), 0);
}

// Packages bind on the loading thread while the main thread binds its own
// definitions and writes by key: the definition list's counts and the
// by-key tables are shared between them, and neither thread's binding may
// lose the other's.
TEST(SceneNodes, BindingOnALoadingThreadKeepsTheMainThreadsTablesAndCounts) {
  const std::vector<uint8_t> bytes = scene_writer::SceneWriter_Build(scene_fixture::SharedScene(1));
  BOUND_SCENE kept(scene_fixture::SharedScene(1));
  ASSERT_EQ(kept.bound, 1);
  WINDOW_BLOCK loaded(bytes), own(bytes);
  GFX_SCENE_MODULE_DATA* module = Gfx_GetSceneModuleData();
  ASSERT_NE(module, nullptr);
  const uint32_t registered = module->definition_count;
  constexpr int kRounds = 200;
  int loaded_bound = 0;
  std::thread loader([&] {
    for (int i = 0; i < kRounds; ++i) {
      loaded_bound += Gfx_BindSceneData(loaded.Scene(), loaded.size, nullptr, nullptr);
      Gfx_UnbindSceneData(loaded.Scene(), nullptr);
    }
  });
  int own_bound = 0, written = 0;
  for (int i = 0; i < kRounds; ++i) {
    own_bound += Gfx_BindSceneData(own.Scene(), own.size, nullptr, nullptr);
    written += Gfx_SetSceneFloatParameter(kept.Node(0), H(u"Glow"), static_cast<float>(i + 1)) == 16;
    Gfx_UnbindSceneData(own.Scene(), nullptr);
  }
  loader.join();
  EXPECT_EQ(loaded_bound, kRounds);
  EXPECT_EQ(own_bound, kRounds);
  EXPECT_EQ(written, kRounds);
  EXPECT_EQ(module->definition_count, registered);
  EXPECT_EQ(FloatAt(kept.Node(0), 4), static_cast<float>(kRounds));
  GFX_PARAMETER_HANDLE h;
  ASSERT_EQ(Gfx_FindSceneParameter(kept.Node(0), H(u"Glow"), &h), 1);
  GFX_SCENE_DEFINITION* d = kept.Node(0)->definition.get();
  EXPECT_EQ(h.entry, Gfx_FindParameterEntry(H(u"Glow"), d->parameter_count, d->parameters.get()));
}

// A single-float write by key remembers where it wrote; that memory must
// not outlive the binding: the same block bound again with "Glow"
// elsewhere, and a copy of the node with its own data block, take writes
// where their own descriptors say.
TEST(SceneNodes, ByKeyWritesFollowRebindingAndTheNodesOwnData) {
  scene_writer::SCENE first = scene_fixture::SharedScene(1);
  scene_writer::SCENE moved = first;
  moved.definitions[0].parameters[1].value_offset = 56;  // "Glow" at 56, not 4
  const std::vector<uint8_t> a = scene_writer::SceneWriter_Build(first);
  const std::vector<uint8_t> b = scene_writer::SceneWriter_Build(moved);
  ASSERT_EQ(a.size(), b.size());
  WINDOW_BLOCK block(a);
  GFX_SCENE_INSTANCE* scene = block.Scene();
  ASSERT_EQ(Gfx_BindSceneData(scene, block.size, nullptr, nullptr), 1);
  GFX_SCENE_NODE* n = scene->Nodes();
  EXPECT_EQ(Gfx_SetSceneFloatParameter(n, H(u"Glow"), 2.0f), 16);
  EXPECT_EQ(Gfx_SetSceneFloatParameter(n, H(u"Glow"), 2.0f), 0);
  EXPECT_EQ(FloatAt(n, 4), 2.0f);

  WINDOW_BLOCK copy(256);
  auto* other = reinterpret_cast<GFX_SCENE_NODE*>(copy.bytes);
  ASSERT_EQ(Gfx_CopySceneNode(n, other, copy.bytes + 64), 1);
  EXPECT_EQ(Gfx_SetSceneFloatParameter(other, H(u"Glow"), 3.0f), 16);
  EXPECT_EQ(FloatAt(other, 4), 3.0f);
  EXPECT_EQ(FloatAt(n, 4), 2.0f);
  Gfx_ReleaseSceneNode(other);

  Gfx_UnbindSceneData(scene, nullptr);
  std::memcpy(block.bytes, b.data(), b.size());
  ASSERT_EQ(Gfx_BindSceneData(scene, block.size, nullptr, nullptr), 1);
  ASSERT_EQ(scene->Nodes(), n);
  EXPECT_EQ(Gfx_SetSceneFloatParameter(n, H(u"Glow"), 2.0f), 16);
  EXPECT_EQ(FloatAt(n, 56), 2.0f);
  EXPECT_EQ(FloatAt(n, 4), 0.0f);
  Gfx_UnbindSceneData(scene, nullptr);
}

}  // namespace
