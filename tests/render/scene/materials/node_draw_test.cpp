// Drawing scene nodes and primitive batches: what is queued into the
// writer and what the device gets when it is replayed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "render/command/draw_recording.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/materials/material.h"
#include "render/scene/primitive_batch.h"
#include "render/scene/materials/shader_cache.h"
#include "render/scene/timing_overlay.h"
#include "render/model/model.h"
#include "render/scene/scene_module.h"
#include "engine/time/timer.h"
#include "render/frame/frame_timing.h"
#include "engine/debug/timeline.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/game_order.h"
#include "tests/render/command/replay_device_fixture.h"
#include "tests/render/scene/scene_fixture.h"
#include "tests/support/match_fixture.h"
#include "tests/support/pipeline_fixture.h"

namespace node_draw_test {

using scene_fixture::H;

// One material of two parts. Data: 0 enable word; part records at 4 and
// 20; part "strip" (draw kind 5, count at 36) ranges over a pixel-constant
// record for register 5 at 40 (header) / 44 (value "Glow", four floats);
// part "lines" (kind 2, count at 60) has an empty range.
constexpr uint16_t kDataSize = 64;
constexpr uint32_t kPixelRecord5 = 0 | 5u << 16 | 1u << 24;
inline scene_writer::SCENE Scene(const char* pixel_text, int lines_has_shaders = 1) {
  using namespace scene_writer;
  SCENE s;
  DEFINITION d;
  d.name_hash = H(u"drawn");
  d.data_size = kDataSize;
  PARAMETER glow;
  glow.name_hash = H(u"Glow");
  glow.format = 0x00c30204u;
  glow.flags = Flags(0, 1);
  glow.stride = 16;
  glow.value_offset = 44;
  d.parameters = {glow};
  MATERIAL m;
  m.name_hash = H(u"only");
  m.enable_offset = 0;
  PART strip;
  strip.name_hash = H(u"strip");
  strip.record_offset = 4;
  strip.draw_kind = 5;
  strip.count_offset = 36;
  strip.range_offset = 40;
  strip.range_length = 20;
  strip.vertex_shader = SHADER{1, 0, "void main() { gl_Position = vec4(0.0); }", 0};
  strip.pixel_shader = SHADER{1, 1, pixel_text, 0};
  PART lines = strip;
  lines.name_hash = H(u"lines");
  lines.record_offset = 20;
  lines.draw_kind = 2;
  lines.count_offset = 60;
  lines.range_length = 0;
  if (!lines_has_shaders) lines.vertex_shader = lines.pixel_shader = SHADER{};
  m.parts = {strip, lines};
  d.materials = {m};
  s.definitions = {d};
  NODE n;
  n.definition = 0;
  n.data.assign(kDataSize, 0);
  const uint32_t on = 0xffffffffu, strips = 10, line_count = 3;
  std::memcpy(n.data.data(), &on, 4);
  std::memcpy(n.data.data() + 8, &on, 4);   // strip's part mask
  std::memcpy(n.data.data() + 24, &on, 4);  // lines' part mask
  std::memcpy(n.data.data() + 36, &strips, 4);
  std::memcpy(n.data.data() + 60, &line_count, 4);
  std::memcpy(n.data.data() + 40, &kPixelRecord5, 4);
  s.nodes = {n};
  return s;
}

// The test's own device: shader objects of an earlier device are gone.
class NODE_DRAW : public replay_device_fixture::REPLAY_DEVICE_TEST {
 protected:
  void SetUp() override {
    REPLAY_DEVICE_TEST::SetUp();
    Gfx_ForgetShaderObjects();
    Gfx_ForgetVertexDeclarations();
    for (GPU_HANDLE& cached : m->shader_cache) cached = 0xFFFFFFFFu;  // as every frame starts
  }
  void TearDown() override {
    Gfx_ForgetShaderObjects();
    Gfx_ForgetVertexDeclarations();
    REPLAY_DEVICE_TEST::TearDown();
  }
  static uint32_t Primitives(const GPU_HEADLESS_CALL& c) { return c.args[2]; }
};

TEST_F(NODE_DRAW, PartsDrawTheirPrimitiveCountsUnderTheWritersMasks) {
  scene_fixture::BOUND_SCENE scene(Scene("void main() {}"));
  ASSERT_TRUE(scene.bound);
  GFX_SCENE_NODE* node = scene.Node(0);
  EXPECT_EQ(Gfx_DrawSceneNode(node, nullptr, nullptr), 2);
  Replay();
  // DrawPrimitive {type, start, primitives}: a strip of 10 primitives is
  // 12 vertices, 3 lines 6.
  const std::vector<GPU_HEADLESS_CALL> draws = Calls(26);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].args[0], 5u);
  EXPECT_EQ(Primitives(draws[0]), 10u);
  EXPECT_EQ(draws[1].args[0], 2u);
  EXPECT_EQ(Primitives(draws[1]), 3u);
  EXPECT_NE(State().pixel_shader, 0u);
  EXPECT_EQ(node->definition->frame_stamp, frame);

  // The writer's part mask passes only records with bit 1: "lines".
  NewFrame();
  reinterpret_cast<GFX_PART_RECORD*>(node->data.get() + 4)->words[1] = 1;
  reinterpret_cast<GFX_PART_RECORD*>(node->data.get() + 20)->words[1] = 2;
  writer->part_mask = 2;
  EXPECT_EQ(Gfx_DrawSceneNode(node, nullptr, nullptr), 1) << "the masked part is skipped";
  writer->node_mask = 0;
  EXPECT_EQ(Gfx_DrawSceneNode(node, nullptr, nullptr), 0) << "the node's pass mask fails";
  Replay();
  ASSERT_EQ(Calls(26).size(), 1u);
  EXPECT_EQ(Calls(26)[0].args[0], 2u);

  // A count of 0 queues the part's apply and no draw.
  NewFrame();
  std::memset(node->data.get() + 36, 0, 4);
  EXPECT_EQ(Gfx_DrawSceneNode(node, nullptr, nullptr), 2);
  Replay();
  EXPECT_EQ(Calls(26).size(), 1u);
}

TEST_F(NODE_DRAW, AChangeAfterTheDrawReachesItOnlyWhenTheNodeIsDrawnInPlace) {
  scene_fixture::BOUND_SCENE scene(Scene("void main() {}"));
  GFX_SCENE_NODE* node = scene.Node(0);
  for (int in_place = 0; in_place < 2; ++in_place) {
    SCOPED_TRACE(in_place);
    NewFrame();
    node->flags = in_place ? node->flags | GFX_NODE_DRAWN_IN_PLACE : node->flags & ~GFX_NODE_DRAWN_IN_PLACE;
    ASSERT_NE(Gfx_SetSceneFloat4Parameter(node, H(u"Glow"), 0.25f, 0.5f, 0.75f, 1.0f), 0);
    Gfx_DrawSceneNode(node, nullptr, nullptr);
    Gfx_SetSceneFloat4Parameter(node, H(u"Glow"), 1.0f, 1.0f, 1.0f, 1.0f);
    Replay();
    const float* c5 = State().pixel_constants[5];
    EXPECT_EQ(c5[0], in_place ? 1.0f : 0.25f);
    EXPECT_EQ(c5[2], in_place ? 1.0f : 0.75f);
    EXPECT_EQ(node->frame_stamp, in_place ? frame : 0u) << "a node drawn in place is stamped";
  }
  // These frames were replayed here, not by a pipeline: nothing to wait for.
  node->frame_stamp = 0;
}

TEST_F(NODE_DRAW, IdenticalPixelSourcesShareOneShaderAndAMissingShaderTakesTheFallbacks) {
  ASSERT_EQ(Gfx_MakeDefaultShaders(), 1);
  auto first = std::make_unique<scene_fixture::BOUND_SCENE>(Scene("void main() { }", 0));
  scene_fixture::BOUND_SCENE second(Scene("void main() { }"));
  ASSERT_TRUE(first->bound && second.bound);
  Gfx_DrawSceneNode(first->Node(0), nullptr, nullptr);
  Replay();
  // The strip part sets its own shaders first; the lines part has none.
  ASSERT_FALSE(Calls(38).empty());
  const GPU_HANDLE shared = Calls(38)[0].args[0];
  const GPU_HANDLE fallback = State().vertex_shader;
  NewFrame();
  Gfx_DrawSceneNode(second.Node(0), nullptr, nullptr);
  Replay();
  EXPECT_EQ(State().pixel_shader, shared) << "byte-identical pixel shaders: one object";
  // The first scene's "lines" part has no shaders: it drew with the
  // fallback node's (the last part drawn there).
  GFX_SCENE_DEFINITION* lender = Gfx_GetFallbackNode()->definition.get();
  auto* program = Gfx_ScenePtr<GFX_SHADER_PROGRAM>(lender->materials->parts->vertex_shader->program);
  EXPECT_EQ(fallback, program->device_object);
  // Unbinding the first scene leaves the second's shader working.
  first.reset();
  NewFrame();
  Gfx_DrawSceneNode(second.Node(0), nullptr, nullptr);
  Replay();
  EXPECT_EQ(State().pixel_shader, shared);
  EXPECT_NE(device->AddRef(shared), 0u) << "still alive for the second scene";
  device->Release(shared);
}

TEST(SHADER_RECORDS, BindingRefusesShaderRecordsAndDrawWordsThatLeaveTheBlockOrHoldAddresses) {
  const char* text = "void main() { kz_target = vec4(0.5); }";
  const std::vector<uint8_t> stored = scene_writer::SceneWriter_Build(Scene(text));
  // The pixel program record lies just before its text (kind 1, 0x100).
  const auto found = std::search(stored.begin(), stored.end(), text, text + std::strlen(text));
  ASSERT_NE(found, stored.end());
  const size_t program = static_cast<size_t>(found - stored.begin()) - 28;
  uint32_t flags;
  std::memcpy(&flags, stored.data() + program + 8, 4);
  ASSERT_EQ(flags, 0x101u);
  const struct {
    const char* what;
    size_t at;
    uint32_t value;
  } cases[] = {
      {"a device object in stored data", program + 24, 7},
      {"a run-time link in stored data", program + 0, 5},
      {"a text longer than the block", program + 12, 0x10000},
      {"an address, not a stored pointer", program + 8, 1},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bad = stored;
    std::memcpy(bad.data() + c.at, &c.value, 4);
    scene_fixture::WINDOW_BLOCK block(bad);
    EXPECT_EQ(Gfx_BindSceneData(block.Scene(), block.size, nullptr, nullptr), 0) << c.what;
    EXPECT_TRUE(std::equal(bad.begin(), bad.end(), block.bytes)) << c.what << ": nothing written";
  }
  // A part of draw kind 12 whose function word is not 0 in stored data,
  // and one whose count word leaves the data block.
  scene_writer::SCENE kind12 = Scene(text);
  kind12.definitions[0].materials[0].parts[1].draw_kind = 12;
  kind12.definitions[0].materials[0].parts[1].function_offset = 36;
  kind12.nodes[0].data[37] = 1;
  scene_writer::SCENE far = Scene(text);
  far.definitions[0].materials[0].parts[0].count_offset = kDataSize - 2;
  for (const scene_writer::SCENE* s : {&kind12, &far}) {
    scene_fixture::WINDOW_BLOCK block(scene_writer::SceneWriter_Build(*s));
    EXPECT_EQ(Gfx_BindSceneData(block.Scene(), block.size, nullptr, nullptr), 0);
  }
  std::fill(kind12.nodes[0].data.begin() + 36, kind12.nodes[0].data.begin() + 44, 0);
  scene_fixture::BOUND_SCENE accepted(kind12);
  EXPECT_TRUE(accepted.bound) << "a zero function word binds";
}

// The default 2-D shader's node in a batch of plain vertices.
struct PLAIN_VERTEX {
  float x, y, z;
  uint32_t colour;
  float u, v;
};

TEST_F(NODE_DRAW, BatchesCountTheirBytesAndReplayVerticesOncePerPassingPart) {
  Gfx_InitSceneDrawing();
  GFX_MATERIAL_DESC d{};
  d.flags = GFX_DESC_ALL_PASSES | 15u << 1;
  d.alpha_function = 8;
  d.blend_operation = 1;
  d.source_blend = 2;
  d.destination_blend = 1;
  GFX_SCENE_NODE* node = Gfx_SelectDefaultShader(&d, 0);
  ASSERT_NE(node, nullptr);
  Gfx_ResetBatchStatistics();
  Gfx_EndPrimitives(4);
  EXPECT_EQ(Gfx_GetBatchStatistics()->vertex_bytes, 0u) << "end without begin changes nothing";
  const uint8_t* before = writer->cur;
  Gfx_EndPrimitives(4);
  EXPECT_EQ(writer->cur, before);

  auto* v = reinterpret_cast<PLAIN_VERTEX*>(Gfx_BeginPrimitives(5, Gfx_GetPlainVertexLayout(), node, nullptr));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(Gfx_GetBatchPassingParts(), 1);
  for (int i = 0; i < 4; ++i) v[i] = PLAIN_VERTEX{float(i & 1), float(i >> 1), 0, 0xffffffffu, 0, 0};
  Gfx_EndPrimitives(4);
  EXPECT_EQ(Gfx_GetBatchStatistics()->vertex_bytes, 96u) << "four plain vertices";
  Replay();
  std::vector<GPU_HEADLESS_CALL> draws = Calls(28);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].args[0], 5u);
  EXPECT_EQ(draws[0].args[1], 2u);

  // A scene node with two passing parts of draw kind 8 draws them twice.
  scene_writer::SCENE s = Scene("void main() {}");
  for (auto& p : s.definitions[0].materials[0].parts) p.draw_kind = 8;
  scene_fixture::BOUND_SCENE two(s);
  NewFrame();
  v = reinterpret_cast<PLAIN_VERTEX*>(Gfx_BeginPrimitives(5, Gfx_GetPlainVertexLayout(), two.Node(0), nullptr));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(Gfx_GetBatchPassingParts(), 2);
  for (int i = 0; i < 4; ++i) v[i] = PLAIN_VERTEX{float(i & 1), float(i >> 1), 0, 0xff0000ffu, 0, 0};
  Gfx_EndPrimitives(4);
  Replay();
  draws = Calls(28);
  ASSERT_EQ(draws.size(), 2u) << "once per part";
  EXPECT_EQ(draws[0].args[1], 2u);
  EXPECT_EQ(draws[1].args[1], 2u);
}

TEST_F(NODE_DRAW, ARetainedBatchWritesAttributesByNameAndEndsWhatIsPending) {
  Gfx_InitSceneDrawing();
  auto* batch = static_cast<GFX_RETAINED_BATCH*>(Gfx_AllocStaticSceneMemory(sizeof(GFX_RETAINED_BATCH), 16));
  ASSERT_NE(batch, nullptr);
  GFX_MATERIAL_DESC d{};
  d.flags = GFX_DESC_ALL_PASSES | 15u << 1;
  d.alpha_function = 8;
  d.blend_operation = 1;
  d.source_blend = 2;
  d.destination_blend = 1;
  ASSERT_EQ(Gfx_InitRetainedBatch(batch, Gfx_SelectDefaultShader(&d, 0)), 1);
  EXPECT_EQ(Gfx_WriteVertexAttribute(batch, 0, 0, nullptr, 0, 0), 0) << "nothing open";
  auto* v = reinterpret_cast<PLAIN_VERTEX*>(Gfx_BatchBegin(batch, 5, 4));
  ASSERT_NE(v, nullptr);
  EXPECT_NE(batch->flags & GFX_BATCH_OPEN, 0u);
  const float positions[4][4] = {{1, 2, 3, 1}, {4, 5, 6, 1}, {7, 8, 9, 1}, {10, 11, 12, 1}};
  const float colours[4][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0}};
  GFX_VERTEX_LAYOUT* layout = Gfx_GetPlainVertexLayout();
  const uint32_t position = layout->elements.get()[0].name_hash, colour = layout->elements.get()[1].name_hash;
  EXPECT_EQ(Gfx_WriteVertexAttribute(batch, 0, position, &positions[0][0], 4, 16), 1);
  EXPECT_EQ(Gfx_WriteVertexAttribute(batch, 0, colour, &colours[0][0], 4, 16), 1);
  EXPECT_EQ(Gfx_WriteVertexAttribute(batch, 0, 0x12345678u, &colours[0][0], 4, 16), 0) << "no such element";
  EXPECT_EQ(v[2].x, 7.0f);
  EXPECT_EQ(v[3].z, 12.0f);
  EXPECT_EQ(v[1].colour, 0xff00ff00u);
  EXPECT_EQ(v[3].colour, 0x00ffffffu);
  Gfx_BatchEnd(batch);
  EXPECT_EQ(batch->flags & GFX_BATCH_OPEN, 0u);
  EXPECT_EQ(batch->write, nullptr);
  Replay();
  ASSERT_EQ(Calls(28).size(), 1u) << "the pending four vertices were drawn";
  EXPECT_EQ(Calls(28)[0].args[1], 2u);
}

TEST_F(NODE_DRAW, TheTimingOverlayDrawsABarPerMarkedStageThroughABatch) {
  Gfx_InitSceneDrawing();
  EXPECT_EQ(Gfx_IsTimingOverlayOn(), 0) << "off by default";
  // A record of its own: eight slots, the current one the latest frame.
  static GFX_FRAME_TIMING t{};
  t.lock.Init();
  for (uint32_t i = 0; i < GFX_TIMING_SLOTS; ++i) t.slots[i].next = &t.slots[(i + 1) % GFX_TIMING_SLOTS];
  t.current = &t.slots[2];
  t.layout[0] = 16.0f;
  t.layout[1] = 8.0f;
  t.name_width = 72.0f;
  const uint8_t* before = writer->cur;
  EXPECT_EQ(Gfx_DrawTimingOverlay(&t, 8), 0) << "no stage started: nothing drawn";
  EXPECT_EQ(writer->cur, before);
  const uint64_t frame_ticks = Util_TimerFrequency / 60;
  for (uint32_t f = 0; f < 3; ++f)
    for (uint32_t stage : {1u, 2u}) {
      GFX_TIMING_ENTRY& e = t.slots[f].stages[stage];
      e.start = 1000000 + f * frame_ticks + stage * 100;
      e.end = e.last_end = e.start + 50;
      e.flags = 3;
    }
  t.slots[2].stages[3] = GFX_TIMING_ENTRY{1000000 + 2 * frame_ticks, 0, 0, 0, 1};  // never ended: no bar
  Gfx_ResetBatchStatistics();
  EXPECT_EQ(Gfx_DrawTimingOverlay(&t, 8), 6) << "two stages of three frames";
  // 13 name boxes, 6 bars and 4 tick lines: 23 quads of plain vertices.
  EXPECT_EQ(Gfx_GetBatchStatistics()->vertex_bytes, 23u * 4 * 24);
  Replay();
  EXPECT_FALSE(Calls(29).empty()) << "the quads reach the device";
}

TEST_F(NODE_DRAW, TheTimelineGraphDrawsItsSegmentsAsBoxesOnlyWhenEnabled) {
  Gfx_InitSceneDrawing();
  UTIL_TIMELINE graph;
  Util_TimelineInit(&graph, 30.0f, 1.0f);
  UTIL_TIMELINE_ROW* cpu = Util_TimelineAddRow(&graph, "Cpu", 0, 0xFFFF0000u);
  const uint64_t ms = Util_TimerFrequency / 1000;
  Util_TimelineAddSegment(cpu, 5 * ms, 0xFF00FF00u);
  Util_TimelineAddSegment(cpu, 5 * ms, 0xFF0000FFu);  // an empty segment: no box
  Util_TimelineCloseRow(cpu, 15 * ms);
  UTIL_TIMELINE_ROW* gpu = Util_TimelineAddRow(&graph, "PusherThread", 0, 0xFF800000u);
  Util_TimelineCloseRow(gpu, 30 * ms);
  const uint8_t* before = writer->cur;
  EXPECT_EQ(Util_TimelineDraw(&graph), 0u) << "not enabled";
  EXPECT_EQ(writer->cur, before);
  graph.enabled = 1;
  Gfx_ResetBatchStatistics();
  EXPECT_EQ(Util_TimelineDraw(&graph), 3u);
  EXPECT_EQ(Gfx_GetBatchStatistics()->vertex_bytes, 3u * 4 * 24) << "one batch of three boxes";
  Replay();
  EXPECT_FALSE(Calls(29).empty()) << "the boxes reach the device";
  EXPECT_EQ(State().render_states[27], 1u) << "blended";
}

// A match frame: each frame of a seeded live game draws a scene node whose
// constant follows the ball holder and a batch over four players, and
// "pusher" replays both in the order recorded.
class SCENE_DRAW_MATCH_FRAME : public match_fixture::GAME_START_TEST, public pipeline_fixture::PIPELINE {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    SetUpPipeline();
  }
  void TearDown() override {
    TearDownPipeline();
    GAME_START_TEST::TearDown();
  }
};

TEST_F(SCENE_DRAW_MATCH_FRAME, ANodeAndABatchReplayInOrderEveryFrame) {
  StartLiveGame(7);
  scene_fixture::BOUND_SCENE scene(Scene("void main() { }"));
  ASSERT_TRUE(scene.bound);
  GFX_SCENE_NODE* node = scene.Node(0);
  GFX_MATERIAL_DESC d{};
  d.flags = GFX_DESC_ALL_PASSES | 15u << 1;
  d.colour0 = 0xffffffffu;
  d.alpha_function = 8;
  d.blend_operation = 1;
  d.source_blend = 5;
  d.destination_blend = 6;
  std::vector<GAME_ACTOR*> players;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) players.push_back(a);
  ASSERT_GE(players.size(), 4u);
  float last_x = 0.0f;
  for (int frame = 0; frame < 20; ++frame) {
    Player_StepGameFrame(1.0f / 60.0f);
    Gfx_WaitGpuIdle();
    GpuHeadless_ClearCalls(device);
    Gfx_BeginFrame();
    last_x = players[0]->physics->position[0];
    Gfx_SetSceneFloat4Parameter(node, H(u"Glow"), last_x, players[0]->physics->position[2], 0.0f, 1.0f);
    EXPECT_EQ(Gfx_DrawSceneNode(node, nullptr, nullptr), 2);
    GFX_SCENE_NODE* shader = Gfx_SelectDefaultShader(&d, 0);
    auto* v = reinterpret_cast<PLAIN_VERTEX*>(Gfx_BeginPrimitives(5, Gfx_GetPlainVertexLayout(), shader, nullptr));
    ASSERT_NE(v, nullptr);
    for (int i = 0; i < 4; ++i)
      v[i] = PLAIN_VERTEX{players[i]->physics->position[0], players[i]->physics->position[2], 0, 0xff00ff00u, 0, 0};
    Gfx_EndPrimitives(4);
    Gfx_EndFrame();
  }
  Gfx_WaitGpuIdle();
  // The last frame's draws: the node's strip and lines, then the batch.
  std::vector<uint32_t> draws;
  for (uint32_t i = 0; i < GpuHeadless_GetCallCount(device); ++i) {
    const uint32_t method = GpuHeadless_GetCall(device, i)->method;
    if (method == 26 || method == 28) draws.push_back(method);
  }
  EXPECT_EQ(draws, (std::vector<uint32_t>{26, 26, 28}));
  EXPECT_EQ(GpuHeadless_GetState(device)->pixel_constants[5][0], last_x) << "the frame's own value";
  node->frame_stamp = 0;
}

}  // namespace node_draw_test
