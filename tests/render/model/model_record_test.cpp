// The model record: the checked bind of written models, its fix-ups and
// padding, look-ups, piece marks, clones, twins, the live list and the
// timing row; and package bytes the bind must refuse whole.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/debug/timeline.h"
#include "engine/thread/thread.h"
#include "engine/time/timer.h"
#include "render/command/render_state.h"
#include "render/command/module_data.h"
#include "render/command/command_list.h"
#include "render/command/writer_group.h"
#include "render/frame/frame_timing.h"
#include "render/model/model.h"
#include "render/scene/scene_binding.h"
#include "render/scene/materials/material.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/scene/materials/shader_cache.h"
#include "render/shaders/shader_sources.h"
#include "render/scene/scene_records.h"
#include "render/frame/device_setup.h"
#include "render/scene/scene_handlers.h"
#include "tests/render/model/bound_model.h"
#include "tests/render/scene/scene_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "tools/model/model_writer.h"

namespace model_record_test {

using bound_model::BOUND_MODEL;
using model_writer::MODEL;
using model_writer::ModelWriter_DefaultModel;
using model_writer::ModelWriter_Hash;

// Binds the unspoilt default model and asks for its records by hash, by name and by index, with a
// miss for most look-ups. A miss gives a null pointer, or -1 where the answer is an index.
TEST(ModelBind, TheDefaultModelBindsWithItsReferencesLookUpsAndGroupHashes) {
  BOUND_MODEL b(ModelWriter_DefaultModel());
  ASSERT_EQ(b.Bind(), 1);
  GFX_MODEL* m = b.Model();
  EXPECT_EQ(Gfx_GetModelOps(m), &GFX_MODEL_OPS);
  EXPECT_EQ(std::u16string(m->name.get()), u"bar");
  ASSERT_EQ(Gfx_GetModelJointCount(m), 2u);
  GFX_MODEL_JOINT* tip = Gfx_FindModelJoint(m, ModelWriter_Hash(u"tip"));
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(Gfx_FindModelJointByName(m, u"tip"), tip);
  EXPECT_EQ(Gfx_FindModelJointIndex(m, ModelWriter_Hash(u"tip")), 1);
  EXPECT_EQ(Gfx_ModelJointIndex(m, Gfx_GetModelJoints(m)), 0);
  EXPECT_EQ(Gfx_NextModelJoint(m, Gfx_GetModelJoints(m)), tip);
  // The tip is the last of the two joints, so the walk ends with null.
  EXPECT_EQ(Gfx_NextModelJoint(m, tip), nullptr);
  EXPECT_EQ(Gfx_FindModelJoint(m, 1234), nullptr);
  EXPECT_EQ(Gfx_FindModelJointIndex(m, 1234), -1);
  // A prefix of a stored name is no match; the whole name has to agree.
  EXPECT_EQ(Gfx_FindModelJointByName(m, u"ti"), nullptr);
  GFX_MODEL_GROUP* near = Gfx_FindModelGroup(m, ModelWriter_Hash(u"near"));
  ASSERT_NE(near, nullptr);
  EXPECT_EQ(Gfx_NextModelGroup(m, near), Gfx_FindModelGroup(m, ModelWriter_Hash(u"far")));
  EXPECT_EQ(Gfx_NextModelGroup(m, Gfx_NextModelGroup(m, near)), nullptr);
  EXPECT_EQ(Gfx_GetModelGroupWordCount(m), 1u);
  EXPECT_EQ(Gfx_FindModelMorph(m, ModelWriter_Hash(u"lift")), 0);
  EXPECT_EQ(Gfx_FindModelMorph(m, 99), -1);
  EXPECT_EQ(std::u16string(Gfx_GetModelMorphName(m, 0)), u"lift");
  // The model has one morph, so index 1 is the first past the end and gives null.
  EXPECT_EQ(Gfx_GetModelMorphName(m, 1), nullptr);
  ASSERT_EQ(Gfx_GetModelDrawCount(m), 2u);
  EXPECT_EQ(Gfx_GetModelDraw(m, 0)->group_hash, ModelWriter_Hash(u"near"));
  EXPECT_EQ(Gfx_GetModelDraw(m, 1)->group_hash, ModelWriter_Hash(u"far"));
  EXPECT_EQ(Gfx_GetModelDraw(m, 2), nullptr);
  // Both pieces are used by a visible entry once bound.
  const GFX_MODEL_PIECE* pieces = m->buffer_sets.get()[0].pieces.get();
  EXPECT_TRUE(pieces[0].flags & GFX_PIECE_USED);
  EXPECT_TRUE(pieces[1].flags & GFX_PIECE_USED);
  EXPECT_EQ(pieces[1].stream.get(), m->buffer_sets.get()[0].streams.get());
  // Buffer set 0's data: the element's stream at the vertex.
  uint8_t* at = nullptr;
  uint32_t stride = 0;
  // Vertex 5 at a stride of 16 starts at byte 5 * 16 = 80 of the stream.
  ASSERT_EQ(Gfx_GetVertexElementData(m, &m->vertex_layout.elements.get()[1], 5, &at, &stride), 1);
  EXPECT_EQ(stride, 16u);
  EXPECT_EQ(at, m->buffer_sets.get()[0].streams.get()[0].data.get() + 80);
}

TEST(ModelBind, ASecondBindOfABoundModelChangesNothing) {
  BOUND_MODEL b(ModelWriter_DefaultModel());
  ASSERT_EQ(b.Bind(), 1);
  // Taken after the first bind, so it holds the fixed-up form that the second call must leave
  // alone.
  const std::vector<uint8_t> bound = b.Bytes();
  // Calls the bind directly on data whose references are already converted. Reading them as stored
  // distances and converting them again would send them elsewhere, so the call has to return 0
  // before it writes.
  EXPECT_EQ(Gfx_BindModel(b.Model(), &BOUND_MODEL::Resolve, &b, b.data, b.size), 0);
  EXPECT_EQ(b.Bytes(), bound);
}

// A stored reference is the distance from its own field plus one. Thus 0 can mean none while 1
// means the field itself; a word of 41 at byte 120 leads to 120 + 41 - 1 = 160. The bind turns
// such words into window offsets.
TEST(ModelBind, AReferenceOfOnePointsAtItsFieldAndZeroStaysNone) {
  MODEL d = ModelWriter_DefaultModel();
  d.side_words = {7, 8};
  model_writer::BUILT built = model_writer::ModelWriter_Build(d);
  uint32_t sides;
  std::memcpy(&sides, built.bytes.data() + 120, 4);
  // Follows the stored word by hand. Each side record is two words, its value and then a
  // reference, so the two references lie 4 and 12 bytes from here.
  const uint32_t side = 120 + sides - 1;
  const uint32_t one = 1, zero = 0;
  std::memcpy(built.bytes.data() + 112, &one, 4);
  std::memcpy(built.bytes.data() + side + 4, &one, 4);   // first side record's reference
  std::memcpy(built.bytes.data() + side + 12, &zero, 4);  // second: none
  BOUND_MODEL b(built);
  ASSERT_EQ(b.Bind(), 1);
  GFX_MODEL* m = b.Model();
  EXPECT_EQ(Window_FromOffset(m->reserved112), &m->reserved112);
  const uint32_t* records = m->side_records.get();
  EXPECT_EQ(records[0], 7u);
  EXPECT_EQ(Window_FromOffset(records[1]), &records[1]);
  // Word 3 is the second record's reference; a zero passes through the bind as zero and is not
  // turned into an address.
  EXPECT_EQ(records[3], 0u);
}

// Piece 0 ends up with five triangles, or 15 corners, in both sets. The bind raises the count to 8
// by writing corners 15 to 23, each a copy of the last stored corner {2, 1}.
TEST(ModelBind, FiveTrianglesArePaddedToEightRepeatingTheLastCornerAndAnUnpaddedListIsRefused) {
  MODEL d = ModelWriter_DefaultModel();
  for (auto& set : d.sets) {
    auto& list = set.pieces[0].triangles;
    list.insert(list.end(), {{1, 1}, {2, 2}, {3, 3}, {3, 3}, {2, 2}, {1, 1}, {0, 0}, {3, 2}, {2, 1}});
  }
  BOUND_MODEL b(d);
  ASSERT_EQ(b.Bind(), 1);
  const GFX_MODEL_PIECE& p = b.Model()->buffer_sets.get()[0].pieces.get()[0];
  ASSERT_EQ(p.triangle_count, 8u);
  const auto* corners = static_cast<const GFX_MODEL_CORNER*>(Window_FromOffset(p.triangles));
  for (int c = 15; c < 24; ++c) {
    EXPECT_EQ(corners[c].vertex, 2u) << c;
    EXPECT_EQ(corners[c].slot, 1u) << c;
  }
  // Stored without its padding the list would be padded over what follows.
  for (auto& set : d.sets) set.pieces[0].pad_triangles = 0;
  // The same five triangles, now with no room behind them. The bind has to notice this before it
  // writes, so the bytes are compared as well as the result.
  BOUND_MODEL unpadded(d);
  const std::vector<uint8_t> stored = unpadded.Bytes();
  EXPECT_EQ(unpadded.Bind(), 0);
  EXPECT_EQ(unpadded.Bytes(), stored);
}

TEST(ModelBind, GroupWordsCountTheLargestIndexAndAnUnownedBitKeepsHashZero) {
  MODEL d = ModelWriter_DefaultModel();
  // Without groups the word count is 0, and the entry's bit finds no owner.
  d.groups = {};
  d.draws.resize(1);
  // Only one entry is left, and a merge count above 0 would reach past it, which the bind refuses.
  d.draws[0].merge = 0;
  d.draws[0].bit = 0x4;
  {
    BOUND_MODEL b(d);
    ASSERT_EQ(b.Bind(), 1);
    EXPECT_EQ(Gfx_GetModelGroupWordCount(b.Model()), 0u);
    EXPECT_EQ(b.Model()->draws.get()[0].group_hash, 0u);
  }
  // The count is the largest word index plus one, not the number of groups: indices 0 and 3 give
  // 4. Group b does own bit 0x4, but in word 3, so it must not be taken as the owner of the
  // entry's bit in word 0.
  d.groups = {{u"a", 0, 0x1}, {u"b", 3, 0x4}};
  BOUND_MODEL b(d);
  ASSERT_EQ(b.Bind(), 1);
  EXPECT_EQ(Gfx_GetModelGroupWordCount(b.Model()), 4u);
  EXPECT_EQ(b.Model()->draws.get()[0].group_hash, 0u);  // bit 0x4 of word 0 is no group's
}

// Every mutation the bind must refuse, the stored bytes left as they were.
TEST(ModelBind, PackageBytesThatFailACheckAreRefusedWhole) {
  // One way to spoil a model: the text names the case in a failure message, and the function
  // changes the description before it is written. A plain function pointer is enough because the
  // lambdas capture nothing.
  struct CASE {
    const char* what;
    void (*spoil)(MODEL&);
  };
  // Each case breaks one rule and leaves the rest of the default model as it is. Several stand
  // right at a limit: merge 1 on the last of two entries asks for a third, 120 bytes at a stride
  // of 16 are 7.5 vertices, and a bone map of two entries from slot 71 needs slot 72 when 71 is
  // the last.
  const CASE cases[] = {
      {"morph format 12", [](MODEL& m) { m.morphs[0].blocks[0].format = 12; }},
      {"morph run past its piece", [](MODEL& m) { m.morphs[0].blocks[0].runs[0] = 56; }},
      {"morph piece past the pieces", [](MODEL& m) { m.morphs[0].blocks[0].piece = 2; }},
      {"morph run longer than its data", [](MODEL& m) { m.morphs[0].blocks[0].runs[2] = 14; }},
      {"one influence", [](MODEL& m) { m.extra_joints[0].resize(1); }},
      {"influence joint out of range", [](MODEL& m) { m.extra_joints[0][1].joint = 2; }},
      {"parent after child", [](MODEL& m) { m.joints[0].parent = 1; }},
      {"index outside the entry's range", [](MODEL& m) { m.indices[7] = 3; }},
      {"entry past the index count", [](MODEL& m) { m.draws[1].index_count = 7; }},
      {"entry vertices outside its piece", [](MODEL& m) { m.draws[1].piece = 0; }},
      {"merge past the last entry", [](MODEL& m) { m.draws[1].merge = 1; }},
      {"same-node count past the last entry", [](MODEL& m) { m.draws[0].same_node = 2; }},
      {"declaration type 18", [](MODEL& m) { m.elements[1].type = 18; }},
      {"element past its stride", [](MODEL& m) { m.elements[1].offset = 12; }},
      {"element in no stream", [](MODEL& m) { m.elements[2].stream = 2; }},
      {"piece past its stream", [](MODEL& m) { m.sets[1].pieces[1].offset = 80; }},
      {"triangle vertex past the piece", [](MODEL& m) { m.sets[0].pieces[0].triangles[4].vertex = 4; }},
      {"normal slot past the accumulators", [](MODEL& m) { m.sets[0].pieces[1].triangles[0].slot = 4; }},
      {"stream data in no GPU block", [](MODEL& m) { m.sets[0].streams[0].in_gpu_block = 1; m.sets[0].streams[0].data.clear(); m.sets[0].streams[0].byte_size = 128; }},
      {"stream size not whole vertices", [](MODEL& m) { m.sets[0].streams[0].data.resize(120); }},
      {"a later static stream of another size", [](MODEL& m) { m.sets[1].streams[1].byte_size = 56; }},
      {"bone map entry past the palette", [](MODEL& m) { m.draws[0].bone_map = 1; m.draws[0].bone_entries = {0, 3}; }},
      {"bone map past the register slots", [](MODEL& m) { m.draws[0].bone_map = 1; m.draws[0].bone_first = 71; m.draws[0].bone_entries = {0, 1}; }},
      {"32-bit index bits of 24", [](MODEL& m) { m.index_bits = 24; }},
      {"sets of different piece counts", [](MODEL& m) { m.sets[1].pieces.pop_back(); }},
  };
  {
    // The control: the unspoilt model binds, so the refusals below come from the spoiling and not
    // from the default data.
    BOUND_MODEL sound(ModelWriter_DefaultModel());
    ASSERT_EQ(sound.Bind(), 1);
  }
  {
    // Both entries share a map reaching the last slot, 71.
    MODEL d = ModelWriter_DefaultModel();
    // Slots 70 and 71 are the highest pair allowed, the accepted neighbour of the refused case
    // that starts at 71.
    for (auto& x : d.draws) {
      x.bone_map = 1;
      x.bone_first = 70;
      x.bone_entries = {0, 1};
    }
    BOUND_MODEL shared(d);
    ASSERT_EQ(shared.Bind(), 1);
    const auto* map = static_cast<const GFX_BONE_MAP*>(Window_FromOffset(shared.Model()->draws.get()[1].primitive.bone_map));
    EXPECT_EQ(map->entries.get()[1], 1);
  }
  // Every case writes a fresh model, so no change carries over to the next. The copy is taken
  // before the bind, and an equal copy afterwards shows that the refusal left no fix-up half done.
  for (const CASE& c : cases) {
    MODEL d = ModelWriter_DefaultModel();
    c.spoil(d);
    BOUND_MODEL b(d);
    const std::vector<uint8_t> stored = b.Bytes();
    EXPECT_EQ(b.Bind(), 0) << c.what;
    EXPECT_EQ(b.Bytes(), stored) << c.what;
  }
  // Two references to one written record: the second set's pieces are
  // the first's.
  model_writer::BUILT built = model_writer::ModelWriter_Build(ModelWriter_DefaultModel());
  uint32_t sets;
  std::memcpy(&sets, built.bytes.data() + 136, 4);
  // The set records are 32 bytes each, and their reference to the pieces is the word at byte 28.
  const uint32_t set0 = 136 + sets - 1, set1 = set0 + 32;
  uint32_t pieces0;
  std::memcpy(&pieces0, built.bytes.data() + set0 + 28, 4);
  // The target is set0 + 28 + pieces0 - 1, and a reference counts from its own field, so the word
  // must shrink by the distance between the two fields. That is 32 here: a word of 100 in set 0
  // becomes 68 in set 1.
  const uint32_t shared = set0 + 28 + pieces0 - (set1 + 28);
  std::memcpy(built.bytes.data() + set1 + 28, &shared, 4);
  BOUND_MODEL twice(built);
  EXPECT_EQ(twice.Bind(), 0);
  // The name scene parts choose the model by must end inside the data.
  model_writer::BUILT unended = model_writer::ModelWriter_Build(ModelWriter_DefaultModel());
  uint32_t name;
  std::memcpy(&name, unended.bytes.data(), 4);
  // The name is in 16-bit characters, so the last two bytes hold exactly one. The name's field is
  // at byte 0, which makes its stored word simply this position plus one.
  const uint32_t last = static_cast<uint32_t>(unended.bytes.size()) - 2;
  name = last + 1;  // the last two bytes, not a zero
  std::memcpy(unended.bytes.data(), &name, 4);
  unended.bytes[last] = unended.bytes[last + 1] = 0x41;
  BOUND_MODEL unnamed(unended);
  const std::vector<uint8_t> stored = unnamed.Bytes();
  EXPECT_EQ(unnamed.Bind(), 0);
  EXPECT_EQ(unnamed.Bytes(), stored);
}

// Stream 0 of both sets and the indices are taken out of the model's own data. The expected
// addresses show the block's layout: 128 bytes for set 0, 128 for set 1, then the indices at 256.
TEST(ModelBind, DataInTheGpuBlockComesThroughTheResolver) {
  MODEL d = ModelWriter_DefaultModel();
  for (auto& set : d.sets) set.streams[0].in_gpu_block = 1;
  d.indices_in_gpu_block = 1;
  BOUND_MODEL b(d);
  ASSERT_EQ(b.Bind(), 1);
  const GFX_MODEL* m = b.Model();
  EXPECT_EQ(m->buffer_sets.get()[0].streams.get()[0].data.get(), b.gpu);
  EXPECT_EQ(m->buffer_sets.get()[1].streams.get()[0].data.get(), b.gpu + 128);
  EXPECT_EQ(m->index_buffer.data.get(), b.gpu + 256);
  // A resolver that knows no block refuses the model.
  BOUND_MODEL without(d);
  // The same model with no resolver at all: its block data cannot be found, so the bind returns 0.
  EXPECT_EQ(Gfx_BindModel(without.Model(), nullptr, nullptr, without.data, without.size), 0);
}

// Null words or null nodes leave that side unrestricted, so an entry counts when its group bit and
// its node's pass mask both allow it. The marks are written afresh by each call and in both buffer
// sets.
TEST(ModelPieces, MarksFollowWordsAndNodesInEverySet) {
  BOUND_MODEL b(ModelWriter_DefaultModel());
  ASSERT_EQ(b.Bind(), 1);
  GFX_MODEL* m = b.Model();
  const uint32_t far_only = 0x2;
  EXPECT_EQ(Gfx_MarkUsedPieces(m, nullptr, &far_only), 1u);
  for (uint32_t s = 0; s < 2; ++s) {
    const GFX_MODEL_PIECE* p = m->buffer_sets.get()[s].pieces.get();
    EXPECT_FALSE(p[0].flags & GFX_PIECE_USED) << s;
    EXPECT_TRUE(p[1].flags & GFX_PIECE_USED) << s;
  }
  // Zero-initialised, so its pass mask is 0 and it hides both entries.
  GFX_SCENE_NODE hidden{};
  EXPECT_EQ(Gfx_MarkUsedPieces(m, &hidden, nullptr), 0u);
  EXPECT_FALSE(m->buffer_sets.get()[1].pieces.get()[1].flags & GFX_PIECE_USED);
  hidden.pass_mask = 1;
  // Marks once cleared come back when the node shows again; a hidden state is not kept from the
  // call before.
  EXPECT_EQ(Gfx_MarkUsedPieces(m, &hidden, nullptr), 2u);
}

using bound_model::EightEntries;

// Clones one model of eight entries 200 times with random words, node masks and flags, and checks
// each clone's entry list against a list of visible entries worked out here. The fixed seed makes
// a failing round repeatable.
TEST(ModelClone, ClonesKeepTheVisibleEntriesAndMergeOnlyWhereTheSourceAllowed) {
  Gfx_InitModels();
  BOUND_MODEL b(EightEntries());
  ASSERT_EQ(b.Bind(), 1);
  GFX_MODEL* source = b.Model();
  std::mt19937 random(7);
  static uint8_t* memory = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  for (int round = 0; round < 200; ++round) {
    // One bit for each of the eight entries. Entries 0 to 3 are on node 0 and 4 to 7 on node 1,
    // and each node is visible about three times in four.
    const uint32_t word = random() & 0xFF;
    GFX_SCENE_NODE nodes[2] = {};
    nodes[0].pass_mask = random() % 4 != 0;
    nodes[1].pass_mask = random() % 4 != 0;
    uint32_t flags = 0;
    for (uint32_t f : {GFX_MODEL_CLONE_JOINTS, GFX_MODEL_CLONE_VERTICES, GFX_MODEL_CLONE_LAYOUT, GFX_MODEL_CLONE_ALL_DRAWS,
                       GFX_MODEL_CLONE_INDICES, GFX_MODEL_CLONE_DRAWS})
      if (random() & 1) flags |= f;
    // The size must be asked with the same flags, nodes and words as the clone call, because they
    // decide what is copied.
    const uint32_t bytes = Gfx_GetModelCloneSize(source, flags, nodes, &word);
    // The clone's record sits at the start of the block and its data begins 256 bytes in, so both
    // parts together have to fit the block.
    ASSERT_LE(bytes + 256, KZWINDOW_GRANULE);
    // A non-zero fill, so a field the clone fails to write shows up as rubbish instead of passing
    // for a zero.
    std::memset(memory, 0xCD, KZWINDOW_GRANULE);
    auto* clone = reinterpret_cast<GFX_MODEL*>(memory);
    ASSERT_EQ(Gfx_CloneModel(source, clone, flags, memory + 256, nodes, &word), 1);
    EXPECT_TRUE(clone->flags & GFX_MODEL_CLONE);
    // The visible source entries, in order.
    std::vector<uint32_t> visible;
    for (uint32_t e = 0; e < 8; ++e)
      if ((word >> e & 1) && nodes[e < 4 ? 0 : 1].pass_mask) visible.push_back(e);
    const int all = (flags & GFX_MODEL_CLONE_ALL_DRAWS) != 0;
    // With every entry visible, or with all draws asked for, nothing is left out and the clone
    // keeps the full count of 8.
    if (!all && visible.size() < 8) {
      ASSERT_EQ(clone->draw_count, visible.size()) << round;
      const GFX_MODEL_DRAW* d = clone->draws.get();
      for (size_t i = 0; i < visible.size(); ++i) {
        const GFX_MODEL_DRAW& from = source->draws.get()[visible[i]];
        EXPECT_EQ(std::memcmp(&d[i].primitive, &from.primitive, 32), 0) << round;
        EXPECT_EQ(d[i].node, from.node);
        // Merging reaches only entries the source entry's merge count reached.
        // Merging reaches only entries the source entry's merge count
        // reached, and none across an entry left out.
        for (uint32_t k = 1; k <= d[i].merge_count; ++k) {
          EXPECT_LE(visible[i + k], visible[i] + from.merge_count) << round;
          EXPECT_EQ(visible[i + k], visible[i] + k) << round;
        }
        // The other direction: a merge may stop early only for a reason. The next kept entry must
        // be out of the source's reach or come after a gap; in the example above it is 3 where 2
        // would have continued the run.
        if (i + d[i].merge_count + 1 < visible.size()) {
          const uint32_t next = visible[i + d[i].merge_count + 1];
          EXPECT_TRUE(next > visible[i] + from.merge_count || next != visible[i] + d[i].merge_count + 1) << round;
        }
        // Counts the entries that follow on the same node, built from the end: an entry has one
        // more than its successor on that node, and the last of a run has 0. Kept entries 2, 3 and
        // 5 give 1, 0, 0.
        const uint32_t same = i + 1 < visible.size() && d[i + 1].node == d[i].node ? d[i + 1].same_node_count + 1 : 0;
        EXPECT_EQ(d[i].same_node_count, same);
      }
    } else {
      EXPECT_EQ(clone->draw_count, 8u);
    }
    // Joints are copied only when asked for; otherwise the clone points at the source's array, so
    // the source has to outlive it.
    if (flags & GFX_MODEL_CLONE_JOINTS) EXPECT_NE(clone->joints.get(), source->joints.get());
    else EXPECT_EQ(clone->joints.get(), source->joints.get());
    if (flags & (GFX_MODEL_CLONE_VERTICES | GFX_MODEL_CLONE_LAYOUT)) {
      EXPECT_TRUE(clone->flags & GFX_MODEL_OWNS_BUFFER_SETS);
      EXPECT_NE(clone->buffer_sets.get(), source->buffer_sets.get());
    }
    // Released before the next round fills this same memory again.
    Gfx_ReleaseModel(clone);
  }
  Gfx_ReleaseModels();
}

// Clones with the vertex flag in two situations. Where the first stream is morphed, the clone gets
// its own packed copy of the pieces in use; where that stream is static, the same flag costs and
// does no more than the layout flag.
TEST(ModelClone, MorphedDataIsPackedAndAStaticFirstStreamClonesAsTheLayout) {
  BOUND_MODEL b(EightEntries());
  ASSERT_EQ(b.Bind(), 1);
  GFX_MODEL* source = b.Model();
  static uint8_t* memory = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  auto* clone = reinterpret_cast<GFX_MODEL*>(memory);
  // Pieces 1 and 3 carry morph blocks; entries 2 and 6 (pieces 1 and 3)
  // are visible: both are packed, piece 3 moved back by 128 bytes.
  const uint32_t word = 0x44;
  // Bits 2 and 6 of the word are set. Null nodes leave the node side open, so the word alone picks
  // the entries.
  ASSERT_EQ(Gfx_CloneModel(source, clone, GFX_MODEL_CLONE_VERTICES, memory + 256, nullptr, &word), 1);
  const GFX_MODEL_BUFFER_SET& set = clone->buffer_sets.get()[0];
  const GFX_MODEL_PIECE* p = set.pieces.get();
  const GFX_MODEL_STREAM& first = set.streams.get()[0];
  EXPECT_TRUE(p[0].flags & GFX_PIECE_SKIP);
  EXPECT_TRUE(p[2].flags & GFX_PIECE_SKIP);
  // Packing closes the gaps: piece 1 becomes the first at byte 0 and piece 3 follows at 64, which
  // makes the stream 2 * 64 = 128 bytes long.
  EXPECT_EQ(p[1].current_offset, 0u);
  EXPECT_EQ(p[3].current_offset, 64u);
  EXPECT_EQ(first.byte_size, 128u);
  EXPECT_TRUE(first.flags & GFX_STREAM_MOVED);
  EXPECT_EQ(first.flags >> GFX_STREAM_SHIFT_SHIFT, 128u);
  // Piece 3 started at byte 192 in the source, and its 64 bytes now stand at 64; the stream's
  // flags carry that move of 128 in their upper bits.
  EXPECT_EQ(std::memcmp(first.data.get() + 64, source->buffer_sets.get()[0].streams.get()[0].data.get() + 192, 64), 0);
  EXPECT_EQ(p[3].stream.get(), &first);
  // The second stream is not packed, and its flag marks it as an alias.
  EXPECT_TRUE(set.streams.get()[1].flags & GFX_STREAM_ALIAS);
  Gfx_ReleaseModel(clone);

  // The same clone of a model whose first stream is static: only the layout.
  MODEL d = EightEntries();
  for (auto& s : d.sets) s.streams[0].flags |= GFX_STREAM_STATIC;
  BOUND_MODEL still(d);
  ASSERT_EQ(still.Bind(), 1);
  // Equal sizes show that no room is set aside for vertex data when the first stream is static.
  EXPECT_EQ(Gfx_GetModelCloneSize(still.Model(), GFX_MODEL_CLONE_VERTICES, nullptr, &word),
            Gfx_GetModelCloneSize(still.Model(), GFX_MODEL_CLONE_LAYOUT, nullptr, &word));
  ASSERT_EQ(Gfx_CloneModel(still.Model(), clone, GFX_MODEL_CLONE_VERTICES, memory + 256, nullptr, &word), 1);
  const GFX_MODEL_BUFFER_SET& layout = clone->buffer_sets.get()[0];
  // No piece is skipped here although the word still hides entries, because skipping goes with
  // packing.
  EXPECT_FALSE(layout.pieces.get()[1].flags & GFX_PIECE_SKIP);
  EXPECT_EQ(layout.pieces.get()[3].stream.get(), layout.streams.get());
  EXPECT_TRUE(layout.streams.get()[0].flags & GFX_STREAM_ALIAS);
  Gfx_ReleaseModel(clone);
}

// Sharing fills only the pointers that are null in the model, and unsharing clears those again
// while the model's own groups stay. The model's own pointers are kept aside first, as they must
// be back in place before it is unbound.
TEST(ModelTwin, ATwinLendsWhatTheModelLacksAndUnsharingTakesExactlyThatBack) {
  BOUND_MODEL a(ModelWriter_DefaultModel());
  BOUND_MODEL b(ModelWriter_DefaultModel());
  ASSERT_EQ(a.Bind(), 1);
  ASSERT_EQ(b.Bind(), 1);
  GFX_MODEL* twin = a.Model();
  GFX_MODEL* m = b.Model();
  GFX_MODEL_GROUP* own_groups = m->groups.get();
  GFX_MODEL_JOINT* own_joints = m->joints.get();
  GFX_MODEL_DRAW* own_draws = m->draws.get();
  GFX_MODEL_MORPH* own_morphs = m->morphs.get();
  m->joints = nullptr;
  m->draws = nullptr;
  m->morphs = nullptr;
  GFX_MODEL_PIECE* pieces = m->buffer_sets.get()[1].pieces.get();
  GFX_MODEL_MORPH_REFERENCE* own_references = pieces[1].morph_references.get();
  pieces[1].morph_references = nullptr;
  Gfx_ShareModelData(m, twin);
  EXPECT_EQ(m->joints.get(), twin->joints.get());
  EXPECT_EQ(m->draws.get(), twin->draws.get());
  EXPECT_EQ(m->groups.get(), own_groups);
  EXPECT_EQ(m->morphs.get(), twin->morphs.get());
  // Morph references are lent piece by piece, from the twin's piece at the same place in the same
  // set.
  EXPECT_EQ(pieces[1].morph_references.get(), twin->buffer_sets.get()[1].pieces.get()[1].morph_references.get());
  Gfx_UnshareModelData(m, twin);
  EXPECT_EQ(m->joints.get(), nullptr);
  EXPECT_EQ(m->draws.get(), nullptr);
  EXPECT_EQ(m->morphs.get(), nullptr);
  EXPECT_EQ(m->groups.get(), own_groups);
  EXPECT_EQ(pieces[1].morph_references.get(), nullptr);
  // Its own records again, for the unbind.
  m->joints = own_joints;
  m->draws = own_draws;
  m->morphs = own_morphs;
  pieces[1].morph_references = own_references;
}

// The live list is a ring through a head record, and a newly bound model goes in at the end, so a
// walk from the head meets models in the order they were bound.
TEST(ModelList, BoundModelsAndClonesAreLinkedInOrderAndReleasingUnlinks) {
  Gfx_InitModels();
  {
    BOUND_MODEL a(ModelWriter_DefaultModel());
    BOUND_MODEL b(ModelWriter_DefaultModel());
    ASSERT_EQ(a.Bind(), 1);
    ASSERT_EQ(b.Bind(), 1);
    std::vector<GFX_MODEL*> seen;
    GFX_MODEL* list = Gfx_GetModelList();
    // The lock is held for the whole walk, since another thread's bind or release would change the
    // links being followed.
    Gfx_GetModelListLock()->Enter();
    // The ring has no null end; the walk is over when it is back at the head.
    for (GFX_MODEL* m = list->live_next.get(); m != list; m = m->live_next.get()) seen.push_back(m);
    Gfx_GetModelListLock()->Leave();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], a.Model());
    EXPECT_EQ(seen[1], b.Model());
    Gfx_ReleaseModel(a.Model());
    // Both directions are checked: after the first model leaves, the head and the second model
    // must point at each other.
    EXPECT_EQ(list->live_next.get(), b.Model());
    EXPECT_EQ(b.Model()->live_previous.get(), list);
    Gfx_ReleaseModelUnlinkFirst(b.Model());
    // An empty list is a head that points at itself.
    EXPECT_EQ(list->live_next.get(), list);
  }
  Gfx_ReleaseModels();
}

// The remainder is the total less the stages, here 1000 - 300 = 700, and it closes the row, so the
// last segment ends at the total of 1000.
TEST(ModelTiming, TheModelRowShowsFiveStagesAndTheRemainder) {
  Gfx_ResetModelTimers();
  Gfx_AddModelTicks(GFX_MODEL_TIMER_TOTAL, 1000);
  Gfx_AddModelTicks(GFX_MODEL_TIMER_PALETTE, 300);
  UTIL_TIMELINE timeline;
  Util_TimelineInit(&timeline, 1.0f, 1.0f);
  Gfx_DrawModelTimingOverlay(&timeline, 50);
  ASSERT_EQ(timeline.row_count, 1u);
  const UTIL_TIMELINE_ROW& row = timeline.rows[0];
  EXPECT_STREQ(row.name, "Model");
  EXPECT_EQ(Gfx_GetModelTicks(GFX_MODEL_TIMER_REMAINDER), 700u);
  ASSERT_GE(row.segment_count, 6u);
  EXPECT_EQ(row.segments[row.segment_count - 1].end, 1000u);
  Gfx_ResetModelTimers();
  Gfx_AddModelTicks(GFX_MODEL_TIMER_TOTAL, 100);
  // A stage larger than the total: unsigned 100 - 300 would wrap to a huge number, so the
  // remainder has to stop at 0.
  Gfx_AddModelTicks(GFX_MODEL_TIMER_PALETTE, 300);
  Util_TimelineReset(&timeline);
  Gfx_DrawModelTimingOverlay(&timeline, 0);
  EXPECT_EQ(Gfx_GetModelTicks(GFX_MODEL_TIMER_REMAINDER), 0u);
}

// The model module's start hooks its row into the timeline feed: the
// graph rebuilt at a frame's start carries it after the threads' rows.
TEST(ModelTiming, TheStartedModuleAddsItsRowToEachFeedOfTheTimeline) {
  // Feeds the timeline anew on each call and counts the rows by name, so that a doubled row shows
  // as 2 and not just as present.
  auto model_rows = [] {
    Gfx_FeedTimeline(Util_ReadTimer());
    const UTIL_TIMELINE* graph = Gfx_GetTimeline();
    int rows = 0;
    for (uint32_t i = 0; i < graph->row_count; ++i) rows += std::strcmp(graph->rows[i].name, "Model") == 0;
    return rows;
  };
  Gfx_InitModels();
  Gfx_ResetModelTimers();
  Gfx_AddModelTicks(GFX_MODEL_TIMER_TOTAL, 400);
  EXPECT_EQ(model_rows(), 1);
  const UTIL_TIMELINE* graph = Gfx_GetTimeline();
  const UTIL_TIMELINE_ROW& row = graph->rows[graph->row_count - 1];
  EXPECT_STREQ(row.name, "Model");
  EXPECT_EQ(row.segments[row.segment_count - 1].end, 400u);
  // The hook is already in place from the module's start; a second adding returns 0, so the row
  // would not appear twice.
  EXPECT_EQ(Gfx_AddTimingOverlayHook(&Gfx_DrawModelTimingOverlay), 0);  // once
  Gfx_ReleaseModels();
  // Releasing the module takes the hook out again, and the next feed has no such row.
  EXPECT_EQ(model_rows(), 0);
}

}  // namespace model_record_test

namespace model_record_test {

// The default data set's scene form: the scene binding binds its one
// skeleton as a live model, and the unbinding gives it back.
TEST(ModelScene, TheDefaultScenesSkeletonBindsThroughTheSceneBinding) {
  model_writer::SCENE_FORM form;
  form.name = u"bar";
  const std::vector<uint8_t> bytes = model_writer::ModelWriter_BuildScene(ModelWriter_DefaultModel(), form).bytes;
  uint8_t* block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  // The scene is bound in place and its references become window offsets, so the bytes are first
  // copied into pages from the window.
  std::memcpy(block, bytes.data(), bytes.size());
  auto* scene = reinterpret_cast<GFX_SCENE_INSTANCE*>(block);
  ASSERT_EQ(Gfx_BindSceneData(scene, static_cast<uint32_t>(bytes.size()), nullptr, nullptr), 1);
  GFX_MODEL* model = scene->GetSkeleton(0);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(Gfx_GetModelOps(model), &GFX_MODEL_OPS);
  EXPECT_EQ(Gfx_FindModelJointIndex(model, ModelWriter_Hash(u"tip")), 1);
  EXPECT_EQ(Gfx_GetModelDrawCount(model), 2u);
  // Its part places the model with the scene's nodes as its node table,
  // and every node draws through the material carrying the shaders.
  ASSERT_EQ(scene->part_count, 1);
  const auto* part = reinterpret_cast<const GFX_SCENE_PART*>(scene->Parts());
  EXPECT_EQ(part->model.get(), model);
  // The entries' node numbers index this table, so it has to be the scene's own node array and not
  // a copy.
  EXPECT_EQ(part->drawing_record.get(), reinterpret_cast<const uint8_t*>(scene->Nodes()));
  EXPECT_EQ(part->name_hash, ModelWriter_Hash(u"part"));
  const GFX_MATERIAL_PART* material = scene->Nodes()->definition->materials->parts.get();
  EXPECT_EQ(material->draw_kind, GFX_DRAW_CALLER_CALLBACK);
  // The program is the shader's source text, and its size is the length of the text without a
  // closing zero.
  EXPECT_EQ(Gfx_ScenePtr<GFX_SHADER_PROGRAM>(material->vertex_shader->program)->size,
            std::strlen(Gfx_FindShaderSource("skinned_model.vs")->text));
  Gfx_UnbindSceneData(scene, nullptr);
  // The unbind clears the model's operations word. It has to be read here, before the pages that
  // hold the model are freed.
  EXPECT_EQ(model->operations, 0u);
  Window_FreePages(block, KZWINDOW_GRANULE);
}

}  // namespace model_record_test

namespace model_record_test {

// The scene form with its stream and index data in the GPU data block:
// the scene handler's translator makes the binding resolve it from the
// item's temporary block while the pipeline runs (the bind copies it, so
// the block may go); without the pipeline, or with the block cut short,
// the scene is refused and left as stored.
class ModelGpuBlock : public pipeline_fixture::PIPELINE_TEST {};

// Tries two refusals first and then the good bind on the same block. This works only because a
// refusal restores the stored bytes, which the comparison between them confirms.
TEST_F(ModelGpuBlock, TheSceneBindingResolvesModelDataFromTheTemporaryBlock) {
  MODEL d = ModelWriter_DefaultModel();
  for (auto& set : d.sets)
    for (auto& stream : set.streams) stream.in_gpu_block = 1;
  d.indices_in_gpu_block = 1;
  model_writer::SCENE_FORM form;
  form.name = u"bar";
  form.gpu_block = 1;
  const model_writer::SCENE_BUILT built = model_writer::ModelWriter_BuildScene(d, form);
  ASSERT_FALSE(built.gpu_block.empty());
  scene_fixture::WINDOW_BLOCK scene(built.bytes), temporary(built.gpu_block);
  // The last two fields give the temporary block and its size; the translator finds the model's
  // data through this record.
  GFX_SCENE_BINDING_RECORD record{nullptr, nullptr, temporary.bytes, temporary.size};
  void* translator = reinterpret_cast<void*>(&Gfx_SceneDataCallback);

  // One byte short is enough: the last data in the block would end past the stated size.
  record.temporary_size = temporary.size - 1;
  EXPECT_EQ(Gfx_BindSceneData(scene.Scene(), scene.size, translator, &record), 0) << "the block cut short";
  EXPECT_EQ(std::memcmp(scene.bytes, built.bytes.data(), built.bytes.size()), 0);
  record.temporary_size = temporary.size;
  EXPECT_EQ(Gfx_BindSceneData(scene.Scene(), scene.size, nullptr, nullptr), 0) << "no translator, no resolver";

  ASSERT_EQ(Gfx_BindSceneData(scene.Scene(), scene.size, translator, &record), 1);
  GFX_MODEL* model = scene.Scene()->GetSkeleton(0);
  const GFX_MODEL_STREAM& positions = model->buffer_sets.get()[0].streams.get()[0];
  EXPECT_NE(positions.flags & GFX_STREAM_PRIVATE, 0u);
  // Overwriting the block shows that the model holds its own copy; a pointer left into the block
  // would now read 0xEE in the comparison below.
  std::memset(temporary.bytes, 0xEE, temporary.size);  // the load frees the block
  EXPECT_EQ(std::memcmp(positions.data.get(), d.sets[0].streams[0].data.data(), d.sets[0].streams[0].data.size()), 0);
  EXPECT_NE(model->index_buffer.flags & GFX_INDEX_PRIVATE, 0u);
  uint16_t third;
  // Indices are 16 bits wide, so the third one starts at byte 4.
  std::memcpy(&third, model->index_buffer.data.get() + 4, 2);
  EXPECT_EQ(third, 2);
  Gfx_UnbindSceneData(scene.Scene(), nullptr);
}

// A part refused after the skeleton bound: the skeleton's bind wrote into
// the data (group names, padded lists), and the refusal puts the stored
// bytes back whole. A part whose node table is not the scene's nodes is
// refused by the check.
TEST(ModelScene, ARefusedPartLeavesTheSceneAsStored) {
  model_writer::SCENE_FORM form;
  const std::vector<uint8_t> good = model_writer::ModelWriter_BuildScene(ModelWriter_DefaultModel(), form).bytes;
  uint32_t parts;
  std::memcpy(&parts, good.data() + 64, 4);
  const uint32_t part = 64 + parts - 1;
  // Each case names a reference field of the part and an amount to add to it. The first moves the
  // reference a mebibyte on, past the end of the data; the second stays close but no longer meets
  // the start of the nodes.
  const struct {
    const char* what;
    uint32_t field;
    uint32_t change;
  } cases[] = {{"switch words past the data", offsetof(GFX_SCENE_PART, switch_words), 0x100000u},
               {"a node table off the nodes", offsetof(GFX_SCENE_PART, drawing_record), 40u}};
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = good;
    uint32_t v;
    std::memcpy(&v, bytes.data() + part + c.field, 4);
    // Adding to the stored word moves the target by the same number of bytes, since the word is a
    // distance from its field.
    v += c.change;
    std::memcpy(bytes.data() + part + c.field, &v, 4);
    scene_fixture::WINDOW_BLOCK scene(bytes);
    EXPECT_EQ(Gfx_BindSceneData(scene.Scene(), scene.size, nullptr, nullptr), 0) << c.what;
    // Compared with the changed bytes that went in, not with the good ones: the refusal must put
    // back what was stored, whatever that was.
    EXPECT_EQ(std::memcmp(scene.bytes, bytes.data(), bytes.size()), 0) << c.what;
  }
}

// A part's stored section data binds to its bytes and its word is stored
// again at the unbind; a count whose records run past the data, or a negative one,
// refuses the scene with its bytes as stored.
TEST(ModelScene, APartsSectionDataBindsAndACountPastTheDataIsRefused) {
  model_writer::SCENE_FORM form;
  // A header and one section. The header starts with the count, here 1 in its lowest byte, and the
  // marker 0x5E in the section's first byte shows that the bound pointer leads to this data.
  std::vector<uint8_t> sections(GFX_SCENE_SECTION_HEADER + GFX_SCENE_SECTION_SIZE, 0);
  sections[0] = 1;
  sections[GFX_SCENE_SECTION_HEADER] = 0x5E;
  form.section_data = {{0, sections}};
  const std::vector<uint8_t> good = model_writer::ModelWriter_BuildScene(ModelWriter_DefaultModel(), form).bytes;
  uint32_t parts, stored;
  std::memcpy(&parts, good.data() + 64, 4);
  // The position of the part's reference word in the stored bytes. The word itself is kept so the
  // header can be found again when the count is spoilt below.
  const uint32_t field = 64 + parts - 1 + static_cast<uint32_t>(offsetof(GFX_SCENE_PART, section_data));
  std::memcpy(&stored, good.data() + field, 4);
  ASSERT_NE(stored, 0u);
  {
    scene_fixture::WINDOW_BLOCK scene(good);
    ASSERT_EQ(Gfx_BindSceneData(scene.Scene(), scene.size, nullptr, nullptr), 1);
    const GFX_SCENE_PART* part = Gfx_ScenePtr<GFX_SCENE_PART>(scene.Scene()->parts);
    const auto* data = static_cast<const uint8_t*>(Window_FromOffset(part->section_data));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data[0], 1);
    EXPECT_EQ(data[GFX_SCENE_SECTION_HEADER], 0x5E);
    Gfx_UnbindSceneData(scene.Scene(), nullptr);
    // The unbind turns the window offset back into the stored distance, so the word must equal the
    // original.
    EXPECT_EQ(std::memcmp(scene.bytes + field, good.data() + field, 4), 0);
  }
  // Follows the stored reference to the header, whose first four bytes are the count.
  const uint32_t count_at = field + stored - 1;
  // The first count asks for far more records than the data holds. The second is negative, so a
  // check for too many alone would let it through.
  for (int32_t count : {100000, -1}) {
    std::vector<uint8_t> bytes = good;
    std::memcpy(bytes.data() + count_at, &count, 4);
    scene_fixture::WINDOW_BLOCK scene(bytes);
    EXPECT_EQ(Gfx_BindSceneData(scene.Scene(), scene.size, nullptr, nullptr), 0) << count;
    EXPECT_EQ(std::memcmp(scene.bytes, bytes.data(), bytes.size()), 0) << count;
  }
}

// A clone that copies fewer nodes (node 1 is hidden) renumbers the entries
// of the nodes it keeps; the entry of the node left out never shows, so
// the clone's part draws only through the nodes it has.
TEST(ModelScene, ACloneOfFewerNodesDrawsOnlyThroughTheNodesItKept) {
  MODEL d = ModelWriter_DefaultModel();
  // Puts the second entry on a node of its own, so the scene is written with two nodes. The merge
  // count of the first goes to 0 because the entries no longer belong together.
  d.draws[1].node = 1;
  d.draws[0].merge = 0;
  model_writer::SCENE_FORM form;
  form.part_flags = GFX_PART_SKIP_VIEW_TEST;
  std::vector<uint8_t> bytes = model_writer::ModelWriter_BuildScene(d, form).bytes;
  scene_fixture::WINDOW_BLOCK scene(bytes);
  GFX_SCENE_INSTANCE* source = scene.Scene();
  ASSERT_EQ(Gfx_BindSceneData(source, scene.size, nullptr, nullptr), 1);
  ASSERT_EQ(source->node_count, 2);
  source->Nodes()[1].pass_mask = 0;
  uint32_t size = 0, alignment = 0;
  source->GetCloneSize(GFX_CLONE_NODES, &size, &alignment, nullptr, nullptr);
  ASSERT_GT(size, 0u);
  // The extra alignment bytes leave room to move the start up to an aligned address.
  scene_fixture::WINDOW_BLOCK memory(size + alignment);
  // Rounds up to a multiple of the alignment, which must be a power of two: with 16, an address
  // ending in 0x09 goes to 0x18 and is cut to 0x10.
  uint8_t* at = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(memory.bytes) + alignment - 1) & ~uintptr_t{alignment - 1});
  GFX_SCENE_INSTANCE* clone = source->Clone(GFX_CLONE_NODES, at, nullptr, nullptr);
  ASSERT_NE(clone, nullptr);
  ASSERT_EQ(clone->node_count, 1);
  const GFX_MODEL* copy = clone->GetSkeleton(0);
  EXPECT_EQ(copy->draws.get()[0].node, 0);
  // The kept entry is renumbered to node 0. The other has no node in the clone, and a mask of 0
  // means no group word can show it.
  EXPECT_EQ(copy->draws.get()[1].mask, 0u);
  auto* part = reinterpret_cast<GFX_SCENE_PART*>(clone->Parts());
  EXPECT_EQ(part->drawing_record.get(), reinterpret_cast<const uint8_t*>(clone->Nodes()));
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  ASSERT_NE(writer, nullptr);
  const uint8_t* from = writer->cur;
  EXPECT_EQ(Gfx_DrawScenePart(part), 1);
  int draws = 0;
  // Each command is a four-byte word followed by its payload, and the word tells the payload's
  // size, so the walk steps from command to command up to the writer's end.
  for (const uint8_t* p = from; p < writer->cur; p += 4 + Gfx_CommandPayloadSize(Gfx_ReadCommandWord(p)))
    draws += Gfx_CommandKind(Gfx_ReadCommandWord(p)) == GFX_CMD_DRAW_INDEXED;
  EXPECT_EQ(draws, 1);
  Gfx_EmptyCommandWriter(writer);
  // Clears the writer's wanted palette and both models' frame marks, so that nothing refers to
  // these models after they are unbound.
  Gfx_SetWantedPalette(writer, nullptr);
  part->model->morph_frame = 0;
  source->GetSkeleton(0)->morph_frame = 0;
  // The clone goes first, because it was asked to copy only the nodes and can still point at the
  // source for the rest.
  Gfx_UnbindSceneData(clone, nullptr);
  Gfx_UnbindSceneData(source, nullptr);
}

// Uses no pipeline fixture, so the pipeline is not running, which the assertion makes sure of. The
// record and translator have the form that binds in the fixture's test, so the refusal here comes
// from the missing pipeline.
TEST(ModelGpuBlockAlone, WithoutThePipelineAModelInTheGpuBlockIsRefused) {
  MODEL d = ModelWriter_DefaultModel();
  d.sets[0].streams[0].in_gpu_block = 1;
  model_writer::SCENE_FORM form;
  form.gpu_block = 1;
  const model_writer::SCENE_BUILT built = model_writer::ModelWriter_BuildScene(d, form);
  scene_fixture::WINDOW_BLOCK scene(built.bytes), temporary(built.gpu_block);
  GFX_SCENE_BINDING_RECORD record{nullptr, nullptr, temporary.bytes, temporary.size};
  ASSERT_EQ(Gfx_IsPipelineRunning(), 0);
  EXPECT_EQ(Gfx_BindSceneData(scene.Scene(), scene.size, reinterpret_cast<void*>(&Gfx_SceneDataCallback), &record), 0);
  EXPECT_EQ(std::memcmp(scene.bytes, built.bytes.data(), built.bytes.size()), 0);
}

}  // namespace model_record_test
