/*
 * Tests bound scene instances: how time advances and wraps, how channels write their targets, how
 * items are found by hashed keys, and what a clone copies or shares. A test usually describes a
 * scene with scene_writer structures, binds it through BOUND_SCENE and reads the target memory
 * directly, because that is where evaluating a channel leaves its result. Clones are built in
 * caller-supplied memory and are unbound while their source is still bound. Scene records refer to
 * each other by window offsets, so models, parts and clones are placed in WINDOW_BLOCK memory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "render/math/math_node.h"
#include "render/model/model.h"
#include "render/scene/scene_binding.h"
#include "render/scene/scene_channel.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"
#include "tests/render/scene/scene_fixture.h"
#include "tests/support/match_fixture.h"

namespace {

using scene_fixture::BOUND_SCENE;
using scene_fixture::Constant;
using scene_fixture::Curve;
using scene_fixture::H;
using scene_fixture::WINDOW_BLOCK;

// One float value channel, value = t, over [start, end].
scene_writer::SCENE Timed(float start, float end, uint32_t flags, int with_channel = 1) {
  scene_writer::SCENE s;
  s.start_time = start;
  s.end_time = end;
  s.flags = flags;
  if (with_channel) {
    scene_writer::CHANNEL c;
    c.key1 = H(u"clock");
    c.target_kind = 15;
    // The single segment reaches to 100, well past the scene's end, so a time beyond the end still
    // evaluates to itself.
    c.components = {Curve({0.0f, 100.0f}, {0, 0, 1, 0})};
    c.value.resize(4);
    // The stored value starts at the scene's start time, which is what the curve gives there.
    std::memcpy(c.value.data(), &start, 4);
    s.channels.push_back(c);
  }
  return s;
}
// Reads channel 0 through its resolved target, so the scene needs at least one channel with a
// target.
float ChannelValue(const BOUND_SCENE& s) { return *Gfx_ScenePtr<float>(s->Channels()[0].target); }

TEST(SceneInstances, TimesWrapInsideLoopsAndRunPastTheEndOtherwise) {
  BOUND_SCENE loop(Timed(0.0f, 2.0f, GFX_INSTANCE_LOOPING));
  ASSERT_EQ(loop.bound, 1);
  loop->SetTime(1, 1.5f);
  EXPECT_EQ(loop->AdvanceTime(1.0f), 1);
  // 1.5 + 1.0 = 2.5, and taking off the loop length of 2 leaves 0.5. The backward step below goes
  // to -0.5 and wraps up to 1.5.
  EXPECT_EQ(loop->time, 0.5f);
  EXPECT_TRUE(loop->flags & GFX_INSTANCE_WRAPPED);
  EXPECT_EQ(ChannelValue(loop), 0.5f);
  EXPECT_EQ(loop->AdvanceTime(-1.0f), 1);
  EXPECT_EQ(loop->time, 1.5f);
  EXPECT_TRUE(loop->flags & GFX_INSTANCE_WRAPPED);
  EXPECT_EQ(loop->AdvanceTime(0.0f), 1);  // no work: the wrapped flag stays
  EXPECT_TRUE(loop->flags & GFX_INSTANCE_WRAPPED);

  BOUND_SCENE once(Timed(0.0f, 2.0f, 0));
  EXPECT_EQ(once->AdvanceTime(3.0f), 0);
  EXPECT_EQ(once->time, 3.0f);
  EXPECT_EQ(ChannelValue(once), 3.0f);

  // The looping flag is set, but with no channels the time is not wrapped: it runs to 5, past the
  // end at 2, and the call answers 0.
  BOUND_SCENE empty(Timed(0.0f, 2.0f, GFX_INSTANCE_LOOPING, 0));
  EXPECT_EQ(empty->AdvanceTime(5.0f), 0);
  EXPECT_EQ(empty->time, 5.0f);
  EXPECT_FALSE(empty->flags & GFX_INSTANCE_WRAPPED);

  // Far outside the loop the remainder is taken; an endless time goes to
  // the start.
  EXPECT_EQ(loop->AdvanceTime(1e9f), 1);
  // Only the range is checked. Neighbouring floats near 1e9 are 64 apart, so the exact position in
  // a loop of length 2 is already lost in the sum.
  EXPECT_GE(loop->time, 0.0f);
  EXPECT_LE(loop->time, 2.0f);
  EXPECT_EQ(loop->AdvanceTime(std::numeric_limits<float>::infinity()), 1);
  EXPECT_EQ(loop->time, 0.0f);
  // A zero-length loop keeps the time at its start.
  BOUND_SCENE stuck(Timed(1.0f, 1.0f, GFX_INSTANCE_LOOPING));
  // With start equal to end there is no length to take a remainder by, so 1.25 goes back to 1.0
  // and the call still answers 1.
  EXPECT_EQ(stuck->AdvanceTime(0.25f), 1);
  EXPECT_EQ(stuck->time, 1.0f);
}

TEST(SceneInstances, KeptTimesSkipTheEvaluationUnlessForced) {
  BOUND_SCENE s(Timed(0.0f, 10.0f, GFX_INSTANCE_KEEP));
  s->SetTime(0, 4.0f);
  EXPECT_EQ(ChannelValue(s), 4.0f);
  *Gfx_ScenePtr<float>(s->Channels()[0].target) = -1.0f;
  // The -1 planted in the target survives, which shows that setting the same time again evaluates
  // nothing. The forced call below overwrites it with 4.
  s->SetTime(0, 4.0f);
  EXPECT_EQ(ChannelValue(s), -1.0f);
  s->SetTime(1, 4.0f);
  EXPECT_EQ(ChannelValue(s), 4.0f);
}

TEST(SceneInstances, TheItemResolverAnswersTimesItemsAndValueChannels) {
  scene_writer::SCENE scene = Timed(0.5f, 3.0f, 0);
  scene.cameras.push_back(scene_writer::ITEM{u"camera", 0});
  scene.items2.push_back(scene_writer::ITEM{u"light", 0});
  scene.definitions.push_back(scene_fixture::SharedDefinition());
  BOUND_SCENE s(scene);
  ASSERT_EQ(s.bound, 1);
  GFX_SCENE_RESOLVE_CONTEXT ctx{s.block.Scene(), s.block.Scene(), nullptr, nullptr, 0};
  // FindItem is static and learns the scene from the context. The context also carries results
  // back: ctx.flags is read right after the look-up that sets it. Answers are addresses held as
  // integers, with 0 for a miss.
  auto find = [&](uint32_t type, uint32_t k1, uint32_t k2) { return GFX_SCENE_INSTANCE::FindItem(type, k1, k2, &ctx); };
  const uint32_t kFloat = 0xc9a55e95u;
  EXPECT_EQ(find(kFloat, GFX_START_TIME_KEY, 0), reinterpret_cast<uintptr_t>(&s->start_time));
  EXPECT_EQ(find(kFloat, GFX_END_TIME_KEY, 0), reinterpret_cast<uintptr_t>(&s->end_time));
  EXPECT_EQ(find(kFloat, GFX_SCENE_TIME_KEY, 0), reinterpret_cast<uintptr_t>(&s->time));
  // A key that is none of the three time keys can name a value channel, and the answer is then the
  // channel's value storage, not the channel.
  EXPECT_EQ(find(kFloat, H(u"clock"), 0), reinterpret_cast<uintptr_t>(Gfx_ScenePtr<float>(s->Channels()[0].target)));
  EXPECT_EQ(ctx.flags, GFX_RESOLVED_VALUE_CHANNEL);
  const uintptr_t camera = find(0x052bd489u, H(u"camera"), 0);
  EXPECT_NE(camera, 0u);
  EXPECT_EQ(find(kFloat, H(u"camera"), 0x08cb8649u), camera);  // the item itself
  EXPECT_EQ(find(kFloat, H(u"camera"), H(u"nothing")), 0u);    // named, but no such field
  // A float look-up with a second key goes to a field inside the named item, here 84 bytes into
  // the light. For the camera key above, that field is at offset 0.
  EXPECT_EQ(find(kFloat, H(u"light"), 0xad70a67du), find(0x32570b30u, H(u"light"), 0) + 84);
  EXPECT_EQ(find(GFX_DEFINITION_TYPE, H(u"shared"), 0), reinterpret_cast<uintptr_t>(s->FindDefinition(H(u"shared"))));
  EXPECT_EQ(find(0xa19894b5u, 0, 0), reinterpret_cast<uintptr_t>(s->Channels()));
  EXPECT_EQ(find(0x12345678u, 1, 2), 0u);
}

// A bound scene of three nodes given one part whose skeleton's draw
// entries use nodes 2 and 0.
struct SKINNED {
  BOUND_SCENE scene;
  // One block holds all the hand-made records: the model at 0, the part at 256 and the draw
  // entries at 512. The math-node test adds more from 1024 on. The model and part pointers below
  // only point into it.
  WINDOW_BLOCK extra{4096};
  GFX_MODEL* model;
  GFX_SCENE_PART* part;
  explicit SKINNED(const scene_writer::SCENE& source = scene_fixture::SharedScene(3)) : scene(source) {
    model = reinterpret_cast<GFX_MODEL*>(extra.bytes);
    part = reinterpret_cast<GFX_SCENE_PART*>(extra.bytes + 256);
    uint8_t* draws = extra.bytes + 512;
    model->draw_count = 2;
    model->draws = reinterpret_cast<GFX_MODEL_DRAW*>(draws);
    const uint16_t used[2] = {2, 0};
    // A draw entry takes 64 bytes and keeps its node index as 16 bits at byte 32, so the two
    // indices go to bytes 32 and 96.
    for (int i = 0; i < 2; ++i) std::memcpy(draws + 64 * i + 32, &used[i], 2);
    part->model = model;
    scene->part_count = 1;
    // The part is attached after the scene was bound, so nothing worked out during binding knows
    // about it yet.
    scene->parts = Window_ToOffset(part);
    scene->skeleton_count = 1;
    scene->skeletons = Window_ToOffset(model);
  }
  // Members are destroyed in reverse order, so the extra block goes before the scene. Clearing the
  // counts and offsets first keeps the scene's own clean-up from following them into released
  // memory.
  ~SKINNED() {
    scene->part_count = 0;
    scene->parts = 0;
    scene->skeleton_count = 0;
    scene->skeletons = 0;
  }
};

TEST(SceneClones, SizesFollowTheFlagsAndNodeCopiesFollowTheDrawEntries) {
  BOUND_SCENE plain(scene_fixture::SharedScene(2));
  uint32_t size, alignment;
  plain->GetCloneSize(0, &size, &alignment, nullptr, nullptr);
  EXPECT_EQ(size, 160u);
  EXPECT_EQ(alignment, 4u);
  plain->GetCloneSize(GFX_CLONE_NODES, &size, &alignment, nullptr, nullptr);
  // Each copied node adds a 40-byte record and, here, a 64-byte data block: 160 + 80 + 128 = 368,
  // already a multiple of 16.
  EXPECT_EQ(size, 160u + 2 * 40 + 2 * 64);
  EXPECT_EQ(alignment, 16u);

  // Without node copying a clone shares the source's nodes.
  WINDOW_BLOCK memory(4096);
  GFX_SCENE_INSTANCE* shared = plain->Clone(0, memory.bytes, nullptr, nullptr);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->Nodes(), plain->Nodes());
  EXPECT_EQ(plain->clone_count, 1u);
  EXPECT_EQ(shared->root, Window_ToOffset(plain.block.Scene()));
  Gfx_UnbindSceneData(shared, nullptr);
  EXPECT_EQ(plain->clone_count, 0u);

  // Copied channels: value channels get their own storage holding the
  // current value, so the clone plays apart from its source.
  BOUND_SCENE timed(Timed(0.0f, 10.0f, 0));
  // The time is moved before cloning so that the copied value, 2, differs from the start value, 0.
  timed->SetTime(1, 2.0f);
  WINDOW_BLOCK channel_memory(4096);
  GFX_SCENE_INSTANCE* played = timed->Clone(GFX_CLONE_CHANNELS, channel_memory.bytes, nullptr, nullptr);
  ASSERT_NE(played, nullptr);
  EXPECT_NE(played->Channels(), timed->Channels());
  EXPECT_EQ(*Gfx_ScenePtr<float>(played->Channels()[0].target), 2.0f);
  played->SetTime(1, 5.0f);
  EXPECT_EQ(*Gfx_ScenePtr<float>(played->Channels()[0].target), 5.0f);
  EXPECT_EQ(ChannelValue(timed), 2.0f);
  Gfx_UnbindSceneData(played, nullptr);

  // Memory outside the window is refused.
  alignas(128) static uint8_t outside[4096];
  // The array is big enough and aligned to 128 bytes, so its address outside the window is the
  // reason for the refusal.
  EXPECT_EQ(plain->Clone(GFX_CLONE_NODES, outside, nullptr, nullptr), nullptr);

  SKINNED s;
  s.scene->GetCloneSize(GFX_CLONE_NODES, &size, &alignment, nullptr, nullptr);
  // Header and one part (256 + 128), two nodes, two data blocks, the
  // skeleton copy, its draw entries at a 32-byte boundary (832), the whole
  // rounded to the parts' 128.
  EXPECT_EQ(size, 1024u);
  EXPECT_EQ(alignment, 128u);
  // The first clone in this block has been unbound, so its memory can be used again.
  GFX_SCENE_INSTANCE* clone = s.scene->Clone(GFX_CLONE_NODES, memory.bytes, nullptr, nullptr);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->node_count, 2);
  // Copied nodes follow the order of the draw entries, 2 then 0, and node 1 is left out because no
  // entry uses it.
  EXPECT_EQ(clone->Nodes()[0].name_hash, s.scene.Node(2)->name_hash);
  EXPECT_EQ(clone->Nodes()[1].name_hash, s.scene.Node(0)->name_hash);
  EXPECT_NE(clone->Nodes()[0].data.get(), s.scene.Node(2)->data.get());
  EXPECT_EQ(clone->clone_flags & (GFX_CLONE_FEWER_NODES | GFX_CLONE_SKELETONS), GFX_CLONE_FEWER_NODES | GFX_CLONE_SKELETONS);
  const GFX_MODEL* copy = clone->GetSkeleton(0);
  ASSERT_NE(copy, s.model);
  const uint8_t* draws = reinterpret_cast<const uint8_t*>(copy->draws.get());
  uint16_t first, second;
  std::memcpy(&first, draws + 32, 2);
  std::memcpy(&second, draws + 64 + 32, 2);
  // The entries are renumbered for the shorter node array: source node 2 is now 0 and source node
  // 0 is now 1. The clone needs its own skeleton for this, since changing the shared one would
  // break the source.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // Values written to a copied node stay in the clone.
  Gfx_SetSceneFloatParameter(&clone->Nodes()[0], H(u"Glow"), 4.0f);
  EXPECT_EQ(scene_fixture::FloatAt(&clone->Nodes()[0], 4), 4.0f);
  EXPECT_EQ(scene_fixture::FloatAt(s.scene.Node(2), 4), 0.0f);
  // With bit 7 every node is copied.
  s.scene->GetCloneSize(GFX_CLONE_NODES | GFX_CLONE_ALL_NODES, &size, &alignment, nullptr, nullptr);
  // No skeleton copy is counted here: with all nodes present the old draw indices still fit.
  EXPECT_EQ(size, 768u);  // 384 + 3 x 40 + 3 x 64 = 696, rounded to 128
  Gfx_UnbindSceneData(clone, nullptr);
}

// A clone with bit 5 gets its own math-node header, indirect table and
// parameter floats, its inputs bound to the clone's copies; the source's
// stay its own.
TEST(SceneClones, MathNodeDataIsCopiedAndBoundToTheClone) {
  scene_writer::SCENE rigged = scene_fixture::SharedScene(2);
  rigged.mathnode = scene_fixture::MathNode();
  BOUND_SCENE plain(rigged);
  ASSERT_EQ(plain.bound, 1);
  uint32_t size, alignment;
  plain->GetCloneSize(GFX_CLONE_MATHNODE, &size, &alignment, nullptr, nullptr);
  // After the 160-byte instance come a 64-byte header, four table entries of 4 bytes and two
  // parameter floats, 248 bytes in all.
  EXPECT_EQ(size, 160u + 64 + 4 * 4 + 4 * 2);

  // The scene part 0: a one-joint model "root" with one morph weight "lift".
  SKINNED s(rigged);
  auto* joint = reinterpret_cast<GFX_MODEL_JOINT*>(s.extra.bytes + 1024);
  // Four 16-bit characters and the terminator make 10 bytes.
  std::memcpy(s.extra.bytes + 1100, u"root", 10);
  joint->name = reinterpret_cast<const char16_t*>(s.extra.bytes + 1100);
  s.model->joint_count = 1;
  s.model->joints = joint;
  auto* morph = reinterpret_cast<GFX_MODEL_MORPH*>(s.extra.bytes + 1200);
  morph->name_hash = H(u"lift");
  s.model->morph_count = 1;
  s.model->morphs = morph;
  // This scene has only two nodes, so the entry that names node 2 would be out of range. Without
  // draw entries the clone's node 1 is also still the copy of source node 1, which the last checks
  // need.
  s.model->draw_count = 0;
  s.part->world_matrices = reinterpret_cast<KZMATRIX*>(s.extra.bytes + 1280);
  s.part->parameter_values = s.extra.bytes + 1360;
  // The model and part were attached after binding, so the joint and morph inputs have to be
  // matched by name again before their slots point at the part.
  Gfx_BindSceneMathNodeInputs(s.scene.block.Scene());
  const auto* source = Gfx_ScenePtr<GFX_MATHNODE_DATA>(s.scene->mathnode);
  GFX_MATHNODE_OWNER from{const_cast<GFX_MATHNODE_DATA*>(source), nullptr, nullptr};
  EXPECT_EQ(Gfx_GetMathNodeSlot(&from, &source->slots.get()[2]), &s.part->world_matrices.get()->m[0][0]);
  EXPECT_EQ(Gfx_GetMathNodeSlot(&from, &source->slots.get()[3]),
            reinterpret_cast<const float*>(s.part->parameter_values.get()));

  const uint32_t flags = GFX_CLONE_NODES | GFX_CLONE_PALETTES | GFX_CLONE_WEIGHTS | GFX_CLONE_MATHNODE;
  WINDOW_BLOCK memory(4096);
  GFX_SCENE_INSTANCE* clone = s.scene->Clone(flags, memory.bytes, nullptr, nullptr);
  ASSERT_NE(clone, nullptr);
  auto* data = Gfx_ScenePtr<GFX_MATHNODE_DATA>(clone->mathnode);
  ASSERT_NE(data, source);
  // The owner of a clone's data names the clone, whereas the owner of the source's data above
  // leaves that field null.
  GFX_MATHNODE_OWNER owner{data, nullptr, clone};
  const GFX_MATHNODE_SLOT* slots = data->slots.get();
  const GFX_SCENE_PART* part = Gfx_ScenePtr<GFX_SCENE_PART>(clone->parts);
  EXPECT_NE(data->parameters.get(), source->parameters.get());
  EXPECT_EQ(data->parameters.get()[1], 0.75f);
  // Slots 0 and 1 refer to the parameter floats in swapped order, slot 0 to the second and slot 1
  // to the first. Both must have moved to the clone's array.
  EXPECT_EQ(Gfx_GetMathNodeSlot(&owner, &slots[0]), data->parameters.get() + 1);
  EXPECT_EQ(Gfx_GetMathNodeSlot(&owner, &slots[1]), data->parameters.get());
  EXPECT_EQ(Gfx_GetMathNodeSlot(&owner, &slots[2]), &part->world_matrices.get()->m[0][0]);
  EXPECT_NE(part->world_matrices.get(), s.part->world_matrices.get()) << "the clone's palette";
  EXPECT_EQ(Gfx_GetMathNodeSlot(&owner, &slots[3]), reinterpret_cast<const float*>(part->parameter_values.get()));
  GFX_PARAMETER_HANDLE fade{};
  Gfx_FindSceneParameterHandle(&clone->Nodes()[1], &fade, H(u"Fade"));
  // A node parameter fed by the math node has to move as well: "Fade" in the clone reads the
  // clone's first parameter float, and the source node keeps reading its own.
  EXPECT_EQ(Gfx_GetParameterSource(fade), data->parameters.get());
  Gfx_FindSceneParameterHandle(s.scene.Node(1), &fade, H(u"Fade"));
  EXPECT_EQ(Gfx_GetParameterSource(fade), source->parameters.get());
  EXPECT_EQ(Gfx_GetMathNodeSlot(&from, &source->slots.get()[0]), source->parameters.get() + 1);
  Gfx_UnbindSceneData(clone, nullptr);
}

// A node colour driven by a value channel through the node's bound source:
// red steps from 0 to 1 at one second.
scene_writer::SCENE Pulse() {
  scene_writer::SCENE s;
  s.end_time = 2.0f;
  scene_writer::DEFINITION d;
  d.name_hash = H(u"pulsing");
  d.data_size = 32;
  scene_writer::PARAMETER colour;
  colour.name_hash = H(u"Colour");
  colour.type_hash = 0x0f14fd0cu;
  colour.flags = scene_writer::Flags(4, 0);
  colour.scale = 255.0f;
  colour.format = 0x00c20081u;
  colour.link_offset = 4;
  d.parameters.push_back(colour);
  s.definitions.push_back(d);
  scene_writer::NODE n;
  n.name_hash = H(u"badge");
  n.definition = 0;
  n.data.assign(32, 0);
  const uint32_t black = 0xff000000u, key = H(u"pulse");
  // The stored colour starts as the same opaque black that the channel starts with, so the frames
  // before the step change nothing.
  std::memcpy(n.data.data(), &black, 4);
  std::memcpy(n.data.data() + 4 + 12, &key, 4);  // the link's source key 1
  s.nodes.push_back(n);
  scene_writer::CHANNEL c;
  c.key1 = key;
  c.target_kind = 15;
  c.value_kind = 4;
  // Two segments of four coefficients: red is constantly 0 up to one second and constantly 1 after
  // it. The other components hold green and blue at 0 and alpha at 1.
  c.components = {Curve({0.0f, 1.0f, 2.0f}, {0, 0, 0, 0, 0, 0, 0, 1}), Constant(0), Constant(0), Constant(1)};
  const float start[4] = {0, 0, 0, 1};
  c.value.resize(16);
  std::memcpy(c.value.data(), start, 16);
  s.channels.push_back(c);
  return s;
}

class SceneMatchFrame : public match_fixture::MATCH_TEST {};

TEST_F(SceneMatchFrame, AnInstanceAdvancedEachFrameDrivesANodeColourAndCountsOnlyChanges) {
  StartStepped();
  BOUND_SCENE s(Pulse());
  ASSERT_EQ(s.bound, 1);
  GFX_SCENE_NODE* node = s.Node(0);
  EXPECT_TRUE(node->flags & GFX_NODE_INSTANCE_REFRESH);
  EXPECT_TRUE(s->flags & GFX_INSTANCE_REFRESHES_NODES);
  uint32_t count = node->change_count, changed_frames = 0;
  int32_t changed_at = -1;
  // 150 frames make 2.5 seconds, beyond the scene's end at 2.0, so the loop also shows that
  // running past the end causes no second change.
  for (int32_t frame = 0; frame < 150; ++frame) {
    GameTimer_StepRoot(1.0f / 60.0f);
    s->AdvanceTime(1.0f / 60.0f);
    if (node->change_count != count) {
      // The frame that changes the colour must raise the count by exactly one.
      EXPECT_EQ(node->change_count, count + 1);
      ++changed_frames;
      changed_at = frame;
      count = node->change_count;
    }
  }
  EXPECT_EQ(changed_frames, 1u);
  EXPECT_GE(s->time, 1.0f);
  // Adding 1/60 repeatedly in floats can reach 1.0 a frame early or late, so the step may be up to
  // one and a half frames off.
  EXPECT_NEAR(static_cast<float>(changed_at + 1) / 60.0f, 1.0f, 1.5f / 60.0f);
  uint32_t colour;
  GFX_PARAMETER_HANDLE h;
  Gfx_FindSceneParameter(node, H(u"Colour"), &h);
  Gfx_ReadSceneParameter(h, &colour);
  EXPECT_EQ(colour, 0xffff0000u);
  GameTimer_DetachRoot();
}

}  // namespace

namespace {

// key1 is the hashed name of the item to drive, and key2 picks a field where the target kind needs
// one. In the test below, value kind 0 is a single float and 1 a matrix.
scene_writer::CHANNEL Targeting(uint32_t target_kind, uint32_t value_kind, uint32_t key1, uint32_t key2,
                                std::vector<scene_writer::COMPONENT> components) {
  scene_writer::CHANNEL c;
  c.key1 = key1;
  c.key2 = key2;
  c.target_kind = target_kind;
  c.value_kind = value_kind;
  c.components = std::move(components);
  return c;
}

TEST(SceneInstances, ChannelTargetsResolveByKindAndMustFitTheirField) {
  scene_writer::SCENE s;
  s.end_time = 1.0f;
  s.cameras.push_back(scene_writer::ITEM{u"camera", 0});
  s.items2.push_back(scene_writer::ITEM{u"light", 0});
  s.channels.push_back(Targeting(2, 1, H(u"camera"), 0, {Constant(5), Constant(6), Constant(7)}));  // matrix
  s.channels.push_back(Targeting(3, 0, H(u"camera"), 0, {Constant(900)}));                          // field of view
  // The camera exists, but the field is one float and a matrix would write over what follows it.
  // The channel stays without a target, and the scene still binds.
  s.channels.push_back(Targeting(3, 1, H(u"camera"), 0, {Constant(1)}));  // a matrix into a float: refused
  s.channels.push_back(Targeting(5, 0, H(u"light"), 0, {Constant(0.5f)}));
  s.channels.push_back(Targeting(2, 1, H(u"nobody"), 0, {Constant(1)}));
  std::vector<scene_writer::COMPONENT> text(4);
  text[0] = Constant(1);
  s.channels.push_back(Targeting(18, 0, H(u"caption"), 0x0ced9417u, text));
  BOUND_SCENE b(s);
  ASSERT_EQ(b.bound, 1);
  const GFX_SCENE_CHANNEL* c = b->Channels();
  uint8_t* camera = Gfx_ScenePtr<uint8_t>(b->cameras);
  uint8_t* light = Gfx_ScenePtr<uint8_t>(b->items2);
  EXPECT_EQ(Gfx_ScenePtr<uint8_t>(c[0].target), camera);
  // Float 12 is row 3, column 0 of the matrix, so the first of the three constants became the x
  // translation. No time has been set yet, so binding itself evaluated the channel.
  EXPECT_EQ(reinterpret_cast<const float*>(camera)[12], 5.0f);  // translation row
  EXPECT_EQ(Gfx_ScenePtr<uint8_t>(c[1].target), camera + 80);
  float fov;
  std::memcpy(&fov, camera + 80, 4);
  EXPECT_EQ(fov, 900.0f);
  EXPECT_EQ(c[2].target, 0u);
  EXPECT_EQ(Gfx_ScenePtr<uint8_t>(c[3].target), light + 88);
  EXPECT_EQ(c[4].target, 0u);
  // A text colour field re-types the channel: colour, alpha only, constant.
  EXPECT_EQ(Gfx_ChannelValueKind(&c[5]), GFX_CHANNEL_COLOUR);
  EXPECT_EQ(c[5].type & 0xffffffu, 0x008008u);
  EXPECT_EQ(c[5].target, 0u);  // no text object of that name
  // Resolving again succeeds even though three of the channels have no target: a missing target is
  // not an error.
  EXPECT_EQ(b->ResolveChannelTargets(b.block.Scene()), 1);

  // A scene camera copied into a view: its matrix and a fifteenth of its value.
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  // A null camera is accepted, while the next call shows that a null view is refused.
  EXPECT_EQ(b->ApplyCamera(nullptr, &view), 1);
  EXPECT_EQ(b->ApplyCamera(camera, nullptr), 0);
  EXPECT_EQ(b->ApplyCamera(camera, &view), 1);
  EXPECT_EQ(view.camera_to_world.m[3][0], 5.0f);
  // 900 / 15 = 60.
  EXPECT_NEAR(view.projection.m[0][0], 60.0f, 1e-3f);
}

}  // namespace
