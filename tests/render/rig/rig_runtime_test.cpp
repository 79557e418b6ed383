#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "engine/memory/window.h"
#include "engine/thread/thread.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/command/writer_group.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/frame_stats.h"
#include "render/model/model.h"
#include "render/model/skin_palette.h"
#include "render/rig/programs/bench_rig.h"
#include "render/rig/programs/referee_rig.h"
#include "render/rig/rig_runtime.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "tests/support/pipeline_fixture.h"

namespace rig_runtime_test {

namespace {

// Frames replayed on "pusher" over the headless device.
class RigFrame : public pipeline_fixture::PIPELINE_TEST {};

constexpr uint32_t kBones = 4, kExtras = 2, kOutputs = kBones + kExtras;
constexpr uint32_t kChannelBytes = kOutputs * 64;

// A scene instance of one part on one mesh, in window pages: the records
// name each other by window offsets. The part's palette has room for every
// output the test programs write.
class RIG_SCENE {
 public:
  static constexpr uint64_t kBytes = KZWINDOW_GRANULE;

  explicit RIG_SCENE(uint32_t bones = kBones, uint16_t extras = kExtras) {
    memory = static_cast<uint8_t*>(Window_AllocPages(kBytes, 1));
    std::memset(memory, 0, kBytes);
    instance = reinterpret_cast<GFX_SCENE_INSTANCE*>(memory);
    part = reinterpret_cast<GFX_SCENE_PART*>(memory + 256);
    mesh = reinterpret_cast<GFX_MODEL*>(memory + 512);
    values = reinterpret_cast<float*>(memory + 1024);
    joints = reinterpret_cast<GFX_MODEL_JOINT*>(memory + 2048);
    palette = reinterpret_cast<float*>(memory + 8192);
    for (uint32_t k = 0; k < bones; ++k) {
      joints[k].bind_position[0] = 1.0f * static_cast<float>(k);
      joints[k].bind_position[1] = 0.5f;
      joints[k].bind_position[2] = -2.0f * static_cast<float>(k);
      joints[k].parent = static_cast<int16_t>(k == 0 ? -1 : 0);
    }
    mesh->joint_count = bones;
    mesh->joints = joints;
    mesh->extra_joint_count = extras;
    part->model = mesh;
    part->world_matrices = reinterpret_cast<KZMATRIX*>(palette);
    part->parameter_values = reinterpret_cast<const uint8_t*>(values);
    instance->part_count = 1;
    instance->parts = Window_ToOffset(part);
    instance->skeleton_count = 1;
    instance->skeletons = Window_ToOffset(mesh);
  }
  ~RIG_SCENE() { Window_FreePages(memory, kBytes); }
  RIG_SCENE(const RIG_SCENE&) = delete;
  RIG_SCENE& operator=(const RIG_SCENE&) = delete;

  uint8_t* memory;
  GFX_SCENE_INSTANCE* instance;
  GFX_SCENE_PART* part;
  GFX_MODEL* mesh;
  GFX_MODEL_JOINT* joints;
  float* values;
  float* palette;
};

// Channel k: a turn of 0.3 k about z, placed at (10 k + 1, 5, -3).
std::vector<float> Channels(float shift = 0.0f) {
  std::vector<float> c(16 * kOutputs, 0.0f);
  for (uint32_t k = 0; k < kOutputs; ++k) {
    float* m = &c[16 * k];
    const float a = 0.3f * static_cast<float>(k);
    m[0] = std::cos(a), m[1] = std::sin(a), m[4] = -std::sin(a), m[5] = std::cos(a), m[10] = 1.0f;
    m[12] = 10.0f * static_cast<float>(k) + 1.0f + shift, m[13] = 5.0f, m[14] = -3.0f, m[15] = 1.0f;
  }
  return c;
}

std::atomic<int32_t> runs{0};
std::atomic<const float*> last_outputs{nullptr};

// Bone k is channel k moved k along x, for every output entry, the bones'
// and the extra ones'; part float 0 and model float 0 follow channel 0.
void WriteBones(const float* channels, const float*, const GFX_SCENE_INSTANCE*, float* outputs, float* part_values,
                float* model_values) {
  for (uint32_t k = 0; k < kOutputs; ++k) {
    std::memcpy(outputs + 16 * k, channels + 16 * k, 64);
    outputs[16 * k + 12] += static_cast<float>(k);
  }
  if (part_values) part_values[0] = channels[12];
  if (model_values) model_values[0] = 2.0f * channels[12];
  last_outputs.store(outputs);
  runs.fetch_add(1);
}

std::mutex trace_lock;
std::string trace;
void TraceA(const float* c, const float* i, const GFX_SCENE_INSTANCE* s, float* o, float* p, float* m) {
  WriteBones(c, i, s, o, p, m);
  std::lock_guard<std::mutex> hold(trace_lock);
  trace += 'A';
}
void TraceB(const float* c, const float* i, const GFX_SCENE_INSTANCE* s, float* o, float* p, float* m) {
  WriteBones(c, i, s, o, p, m);
  std::lock_guard<std::mutex> hold(trace_lock);
  trace += 'B';
}

// The model's part of a frame: a palette block for the scene's mesh with
// the channel table at the start of its data area.
GFX_PALETTE_BLOCK* WriteBlock(const RIG_SCENE& scene, const std::vector<float>& channels) {
  GFX_PALETTE_BLOCK* block = Gfx_AllocSkinPalette(scene.mesh, Gfx_GetCommandWriter(), kChannelBytes);
  if (block) std::memcpy(block->data.get(), channels.data(), kChannelBytes);
  return block;
}

const float* BlockChannels(GFX_PALETTE_BLOCK* block) { return reinterpret_cast<const float*>(block->data.get()); }

}  // namespace

TEST(RigScale, SplitDividesTheRowsAndScaleMultipliesThemBack) {
  const float m[16] = {0, 3, 0, 7, -3, 0, 0, 8, 0, 0, 3, 9, 30, 60, -90, 1};  // row 0 of length 3
  float d[16];
  EXPECT_EQ(Rig_SplitMatrixScale(m, d), 3.0f);
  for (int i = 0; i < 16; ++i) {
    if (i % 4 == 3) EXPECT_EQ(d[i], m[i]) << i;  // the fourth column stays
    else EXPECT_FLOAT_EQ(d[i], m[i] / 3.0f) << i;
  }
  float same[16];
  std::memcpy(same, m, sizeof(m));
  EXPECT_EQ(Rig_SplitMatrixScale(same, same), 3.0f);
  EXPECT_EQ(std::memcmp(same, d, sizeof(d)), 0);

  float two[48];
  for (int i = 0; i < 48; ++i) two[i] = i < 32 ? d[i % 16] : 1000.0f + static_cast<float>(i);
  const float s = 3.0f;
  Rig_ScaleMatrices(two, 2, &s);
  for (int i = 0; i < 32; ++i) EXPECT_FLOAT_EQ(two[i], m[i % 16]) << i;
  for (int i = 32; i < 48; ++i) EXPECT_EQ(two[i], 1000.0f + static_cast<float>(i)) << "beyond the count";

  const float zero[16] = {0, 0, 0, 5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  EXPECT_EQ(Rig_SplitMatrixScale(zero, d), 0.0f);
  EXPECT_EQ(std::memcmp(d, zero, sizeof(d)), 0) << "a zero row 0 copies without dividing";
}

TEST(RigInline, TheScalePassSkipsOnlyExactlyOne) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> ch = Channels();
  std::vector<float> raw(16 * kOutputs);
  WriteBones(ch.data(), nullptr, nullptr, raw.data(), nullptr, nullptr);
  for (float scale : {1.0f, 0.999f, 2.0f, nan}) {
    SCOPED_TRACE(scale);
    RIG_SCENE scene;
    NEW_MATHNODE_COMPUTER_JOBGRAPH c;
    c.Init(scene.instance, &WriteBones, 23, 0);
    float model_value = 0.0f;
    c.Setup(ch.data(), scale, nullptr, &model_value);
    c.RunIfPending();
    for (uint32_t i = 0; i < 16 * kBones; ++i) {
      if (i % 4 == 3) EXPECT_EQ(scene.palette[i], raw[i]) << i;
      else if (std::isnan(scale)) EXPECT_TRUE(std::isnan(scene.palette[i])) << i;
      else EXPECT_EQ(scene.palette[i], scale == 1.0f ? raw[i] : raw[i] * scale) << i;
    }
    EXPECT_EQ(scene.palette[16 * kBones + 12], raw[16 * kBones + 12]) << "entries past the bones are not scaled";
    EXPECT_EQ(scene.values[0], ch[12]);
    EXPECT_EQ(model_value, 2.0f * ch[12]);
    c.Finish();
  }
}

TEST_F(RigFrame, AJobGraphComputerRunsInlineUntilItsFirstScheduleAndNeverAfter) {
  RIG_SCENE a, b;
  NEW_MATHNODE_COMPUTER_JOBGRAPH big, small;
  big.Init(a.instance, &WriteBones, 53, 1700);
  small.Init(b.instance, &WriteBones, 23, 0);
  const std::vector<float> ch = Channels(), moved = Channels(100.0f);
  big.Setup(ch.data(), 1.0f, nullptr, nullptr);
  small.Setup(ch.data(), 1.0f, nullptr, nullptr);
  runs = 0;
  const uint64_t before = Rig_StallTicks;
  big.RunIfPending();
  small.RunIfPending();
  EXPECT_EQ(runs.load(), 2);
  EXPECT_GT(Rig_StallTicks, before);
  EXPECT_EQ(std::memcmp(a.palette, b.palette, 64 * kOutputs), 0) << "Init's sizes change nothing";
  big.Setup(moved.data(), 1.0f, nullptr, nullptr);
  big.RunIfPending();
  big.RunIfPending();  // every unscheduled RunIfPending runs, with the last Setup
  EXPECT_EQ(runs.load(), 4);
  EXPECT_EQ(a.palette[12], moved[12]);

  Gfx_BeginFrame();
  GFX_PALETTE_BLOCK* block = WriteBlock(a, ch);
  ASSERT_NE(block, nullptr);
  KZJOBGRAPH_JOB* job = big.Schedule(Gfx_GetCommandWriter(), block, 1.0f, BlockChannels(block), nullptr, nullptr, 4);
  EXPECT_NE(job, nullptr);
  EXPECT_EQ(big.GetJob(), job);
  EXPECT_EQ(big.scheduled_buffer, Gfx_GetCurrentCommandBuffer());
  runs = 0;
  big.RunIfPending();
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
  EXPECT_EQ(runs.load(), 1) << "the job alone";
  const uint64_t ticks = Rig_StallTicks;
  for (int frame = 0; frame < 2; ++frame) {
    Gfx_BeginFrame();
    big.Setup(moved.data(), 1.0f, nullptr, nullptr);
    big.RunIfPending();
    Gfx_EndFrame();
  }
  Gfx_WaitGpuIdle();
  EXPECT_EQ(runs.load(), 1) << "no inline run in the later frames";
  EXPECT_EQ(Rig_StallTicks, ticks);
  big.Finish();
  small.Finish();
  EXPECT_EQ(big.instance, nullptr);
  EXPECT_EQ(big.program, nullptr);
  EXPECT_EQ(big.scheduled_buffer, nullptr);
  EXPECT_EQ(big.completion_event.handle, nullptr);
}

TEST(RigComputers, GenSrcRunsOnceASetupAndClonesBindTheSameProgram) {
  RIG_SCENE a, b;
  const std::vector<float> ch = Channels();
  for (int32_t gensrc : {0, 1}) {
    SCOPED_TRACE(gensrc);
    NEW_MATHNODE_COMPUTER_STORAGE held, copy;
    NEW_MATHNODE_COMPUTER_INTERFACE* c = held.Construct(gensrc);
    ASSERT_EQ(c, static_cast<void*>(held.memory));
    c->Init(a.instance, &WriteBones, 23, 0);
    NEW_MATHNODE_COMPUTER_INTERFACE* clone = c->Clone(copy.memory, b.instance);
    copy.computer = clone;
    ASSERT_EQ(clone, static_cast<void*>(copy.memory));
    runs = 0;
    std::memset(b.palette, 0, 64 * kOutputs);
    clone->Setup(ch.data(), 1.0f, nullptr, nullptr);
    clone->RunIfPending();
    clone->RunIfPending();
    EXPECT_EQ(runs.load(), gensrc ? 1 : 2) << "a GENSRC runs once a Setup";
    EXPECT_EQ(last_outputs.load(), b.palette) << "the clone writes its own instance";
    EXPECT_EQ(b.palette[16 + 12], ch[16 + 12] + 1.0f);
    EXPECT_EQ(c->GetJob(), nullptr);
    c->Finish();
    clone->Finish();
  }
}

TEST(RigComputers, AnInstanceWithoutAPartAMeshOrABoneIsNeitherSetUpNorScheduled) {
  struct CASE {
    const char* name;
    void (*spoil)(RIG_SCENE&);
  };
  const CASE cases[] = {
      {"no part", [](RIG_SCENE& s) { s.instance->part_count = 0; }},
      {"no part array", [](RIG_SCENE& s) { s.instance->parts = 0; }},
      {"no part palette", [](RIG_SCENE& s) { s.part->world_matrices = nullptr; }},
      {"no first mesh", [](RIG_SCENE& s) { s.instance->skeleton_count = 0; }},
      {"a mesh without bones", [](RIG_SCENE& s) { s.mesh->joint_count = 0; }},
  };
  const std::vector<float> ch = Channels();
  for (const CASE& k : cases) {
    SCOPED_TRACE(k.name);
    for (int32_t gensrc : {0, 1}) {
      RIG_SCENE scene;
      k.spoil(scene);
      NEW_MATHNODE_COMPUTER_STORAGE held;
      NEW_MATHNODE_COMPUTER_INTERFACE* c = held.Construct(gensrc);
      c->Init(scene.instance, &WriteBones, 23, 0);
      runs = 0;
      c->Setup(ch.data(), 2.0f, nullptr, nullptr);
      c->RunIfPending();
      EXPECT_EQ(runs.load(), 0);
      c->Finish();
    }
  }
}

TEST_F(RigFrame, ScheduleQueuesNothingForAnUnusableInstanceOrAShortPalette) {
  const std::vector<float> ch = Channels();
  RIG_SCENE good, no_bones, fewer(2, 0);
  no_bones.mesh->joint_count = 0;
  NEW_MATHNODE_COMPUTER_JOBGRAPH unbound, broken, short_block;
  broken.Init(no_bones.instance, &WriteBones, 23, 0);
  short_block.Init(good.instance, &WriteBones, 23, 0);
  runs = 0;
  Gfx_BeginFrame();
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  GFX_PALETTE_BLOCK* block = WriteBlock(good, ch);
  EXPECT_EQ(unbound.Schedule(writer, block, 1.0f, BlockChannels(block), nullptr, nullptr, 4), nullptr);
  EXPECT_EQ(unbound.scheduled_buffer, writer->owner) << "the buffer is recorded all the same";
  EXPECT_EQ(broken.Schedule(writer, block, 1.0f, BlockChannels(block), nullptr, nullptr, 4), nullptr);
  EXPECT_EQ(broken.GetJob(), nullptr);
  // A block of two matrices for a mesh of four bones.
  GFX_PALETTE_BLOCK* small = Gfx_AllocSkinPalette(fewer.mesh, writer, kChannelBytes);
  EXPECT_EQ(short_block.Schedule(writer, small, 1.0f, BlockChannels(block), nullptr, nullptr, 4), nullptr);
  EXPECT_EQ(short_block.GetJob(), nullptr);
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
  EXPECT_EQ(runs.load(), 0);
  unbound.RunIfPending();
  EXPECT_EQ(runs.load(), 0) << "a computer scheduled once stays a job computer";
  // An event the system refused to make is never waited for.
  broken.completion_event.Close();
  broken.Finish();
  short_block.Finish();
  unbound.Finish();
}

TEST_F(RigFrame, AQueuedRunsPaletteEqualsAnInlineRunsAndEntriesPastTheBonesNeverReachIt) {
  struct CASE {
    int32_t gensrc;
    float scale;
    uint16_t extras;  // 16379: a 14-bit matrix count of a megabyte of outputs
  };
  const CASE cases[] = {{0, 1.0f, kExtras}, {0, 2.5f, kExtras}, {1, 2.5f, kExtras}, {0, 1.0f, 16379}};
  const std::vector<float> ch = Channels();
  for (const CASE& k : cases) {
    SCOPED_TRACE(testing::Message() << "gensrc " << k.gensrc << " scale " << k.scale << " extras " << k.extras);
    RIG_SCENE job_scene(kBones, k.extras), inline_scene;
    NEW_MATHNODE_COMPUTER_JOBGRAPH reference;
    reference.Init(inline_scene.instance, &WriteBones, 23, 0);
    reference.Setup(ch.data(), 1.0f, nullptr, nullptr);
    reference.RunIfPending();
    std::vector<float> expected(12 * kBones);
    Gfx_BuildSkinPalette(expected.data(), inline_scene.mesh, reinterpret_cast<const KZMATRIX*>(inline_scene.palette),
                         &k.scale);

    NEW_MATHNODE_COMPUTER_STORAGE held;
    NEW_MATHNODE_COMPUTER_INTERFACE* c = held.Construct(k.gensrc);
    c->Init(job_scene.instance, &WriteBones, 23, 0);
    float model_value = 0.0f;
    Gfx_BeginFrame();
    GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
    GFX_PALETTE_BLOCK* block = WriteBlock(job_scene, ch);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(Gfx_PaletteEntries(block->header), kBones + k.extras);
    c->Schedule(writer, block, k.scale, BlockChannels(block), nullptr, &model_value, 4);
    Gfx_EndFrame();
    Gfx_WaitGpuIdle();
    const uint8_t* data = block->data.get();
    EXPECT_EQ(std::memcmp(data, expected.data(), 48 * kBones), 0);
    EXPECT_EQ(std::memcmp(data + 48 * kBones, reinterpret_cast<const uint8_t*>(ch.data()) + 48 * kBones,
                          kChannelBytes - 48 * kBones),
              0)
        << "past the bones the data area still holds the channels";
    const auto* outputs = reinterpret_cast<const uint8_t*>(last_outputs.load());
    EXPECT_TRUE(outputs >= writer->start && outputs < writer->end) << "outputs come from the frame's memory";
    EXPECT_EQ(reinterpret_cast<uintptr_t>(outputs) % 16, 0u);
    EXPECT_EQ(job_scene.values[0], ch[12]);
    EXPECT_EQ(model_value, 2.0f * ch[12]);
    c->Finish();
    reference.Finish();
  }
}

TEST_F(RigFrame, JobDependenciesOrderTheRigJobs) {
  const std::vector<float> ch = Channels();
  for (int depend : {0, 1}) {
    RIG_SCENE a, b;
    NEW_MATHNODE_COMPUTER_JOBGRAPH first, second;
    first.Init(a.instance, &TraceA, 23, 0);
    second.Init(b.instance, &TraceB, 23, 0);
    {
      std::lock_guard<std::mutex> hold(trace_lock);
      trace.clear();
    }
    Gfx_BeginFrame();
    GFX_PALETTE_BLOCK* pa = WriteBlock(a, ch);
    GFX_PALETTE_BLOCK* pb = WriteBlock(b, ch);
    first.Schedule(Gfx_GetCommandWriter(), pa, 1.0f, BlockChannels(pa), nullptr, nullptr, 4);
    second.Schedule(Gfx_GetCommandWriter(), pb, 1.0f, BlockChannels(pb), nullptr, nullptr, 4);
    if (depend) EXPECT_EQ(Gfx_AddJobDependency(first.GetJob(), second.GetJob()), 1);
    Gfx_EndFrame();
    Gfx_WaitGpuIdle();
    std::lock_guard<std::mutex> hold(trace_lock);
    EXPECT_EQ(trace, depend ? "BA" : "AB");
    first.Finish();
    second.Finish();
  }
}

namespace {

THREAD_EVENT latch;
void HoldReplay(GFX_COMMAND_BUFFER*, void*) { latch.Wait(THREAD_EVENT_INFINITE); }

}  // namespace

TEST_F(RigFrame, FinishReturnsOnlyAfterTheFrameOfTheLastScheduleIsDone) {
  const std::vector<float> ch = Channels();
  for (int32_t gensrc : {0, 1}) {
    SCOPED_TRACE(gensrc);
    RIG_SCENE scene;
    NEW_MATHNODE_COMPUTER_STORAGE held;
    NEW_MATHNODE_COMPUTER_INTERFACE* c = held.Construct(gensrc);
    c->Init(scene.instance, &WriteBones, 23, 0);
    ASSERT_EQ(latch.Create(0), 1);
    runs = 0;
    Gfx_BeginFrame();
    Gfx_AddFrameCallback(Gfx_GetCurrentCommandBuffer(), &HoldReplay, nullptr, 0);  // before everything
    GFX_PALETTE_BLOCK* block = WriteBlock(scene, ch);
    c->Schedule(Gfx_GetCommandWriter(), block, 1.0f, BlockChannels(block), nullptr, nullptr, 4);
    Gfx_EndFrame();
    std::thread release([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      latch.Signal(0);
    });
    c->Finish();
    EXPECT_EQ(runs.load(), 1) << "the held frame ran before Finish returned";
    release.join();
    Gfx_WaitGpuIdle();
    latch.Close();
  }
}

TEST_F(RigFrame, TheStallRowReportsEveryInlineTickOnceTheDisplayIsOn) {
  Rig_InitStallStatistic();
  EXPECT_EQ(Gfx_AddStatsCallback(&Rig_ReportStallStatistic, 1), 0) << "registered by the first start";
  RIG_SCENE scene;
  NEW_MATHNODE_COMPUTER_JOBGRAPH c;
  c.Init(scene.instance, &WriteBones, 23, 0);
  const std::vector<float> ch = Channels();
  Gfx_SetStatsDisplay(0);
  uint64_t last = Rig_StallTicks;
  for (int frame = 0; frame < 3; ++frame) {
    Gfx_BeginFrame();
    c.Setup(ch.data(), 1.0f, nullptr, nullptr);
    c.RunIfPending();
    Gfx_EndFrame();
    EXPECT_GT(Rig_StallTicks, last) << "display off: the ticks keep growing";
    last = Rig_StallTicks;
  }
  Gfx_SetStatsDisplay(1);
  Gfx_BeginFrame();
  Gfx_EndFrame();
  EXPECT_EQ(Rig_StallTicks, 0u);
  const UTIL_TIMING_TABLE* table = Gfx_GetTimingTable();
  const UTIL_TIMING_ROW* row = nullptr;
  for (int32_t i = 0; i < table->row_count; ++i)
    if (std::u16string(table->rows[i].name) == u"MNStall") row = &table->rows[i];
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->colour, 0xff7d00e1u);
  EXPECT_EQ(row->start, 0u);
  EXPECT_EQ(row->ticks, last) << "everything gathered since the last report";
  Gfx_BeginFrame();
  Gfx_EndFrame();
  EXPECT_EQ(row->ticks, 0u) << "reported once";
  Gfx_SetStatsDisplay(0);
  Gfx_WaitGpuIdle();
  c.Finish();
}

// The bench player's program posing its 32 bones as a job of the frame:
// the palette equals the one built from a direct call on the same pose.
TEST_F(RigFrame, TheBenchProgramPosesItsSkeletonAsAJobOfTheFrame) {
  constexpr uint32_t kChannels = RIG_BENCH_CHANNELS, kBenchBones = RIG_BENCH_OUTPUTS;
  std::vector<float> ch(16 * kChannels, 0.0f);
  for (uint32_t k = 0; k < kChannels; ++k) {
    float* m = &ch[16 * k];
    const float a = 0.05f * static_cast<float>(k % 7);
    m[0] = std::cos(a), m[1] = std::sin(a), m[4] = -std::sin(a), m[5] = std::cos(a), m[10] = 1.0f, m[15] = 1.0f;
  }
  std::vector<float> direct(16 * kBenchBones);
  Rig_EvaluateBenchA(ch.data(), nullptr, direct.data(), nullptr, nullptr);
  RIG_SCENE scene(kBenchBones, 0);
  const float scale = 1.0f;
  std::vector<float> expected(12 * kBenchBones);
  Gfx_BuildSkinPalette(expected.data(), scene.mesh, reinterpret_cast<const KZMATRIX*>(direct.data()), &scale);

  NEW_MATHNODE_COMPUTER_JOBGRAPH c;
  c.Init(scene.instance, &Rig_EnterBenchA, static_cast<int32_t>(kChannels), 0);
  Gfx_BeginFrame();
  GFX_PALETTE_BLOCK* block = Gfx_AllocSkinPalette(scene.mesh, Gfx_GetCommandWriter(), 64 * kChannels);
  ASSERT_NE(block, nullptr);
  std::memcpy(block->data.get(), ch.data(), 64 * kChannels);
  c.Schedule(Gfx_GetCommandWriter(), block, scale, BlockChannels(block), nullptr, nullptr, 0);
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
  EXPECT_EQ(std::memcmp(block->data.get(), expected.data(), 48 * kBenchBones), 0);
  c.Finish();
}

// The referee's program posing its 118 bones as a job of the frame from a
// 53-channel table: the palette equals the one built from a direct call.
TEST_F(RigFrame, TheRefereeProgramPosesItsSkeletonAsAJobOfTheFrame) {
  constexpr uint32_t kChannels = 53, kRefereeBones = RIG_REFEREE_OUTPUTS;
  std::vector<float> ch(16 * kChannels, 0.0f);
  for (uint32_t k = 0; k < kChannels; ++k) {
    float* m = &ch[16 * k];
    const float a = 0.04f * static_cast<float>(k % 9) - 0.15f;
    m[0] = std::cos(a), m[1] = std::sin(a), m[4] = -std::sin(a), m[5] = std::cos(a), m[10] = 1.0f, m[15] = 1.0f;
  }
  ch[13] = 100.0f;
  std::vector<float> direct(16 * kRefereeBones);
  Rig_EvaluateReferee(ch.data(), nullptr, direct.data(), nullptr, nullptr);
  RIG_SCENE scene(kRefereeBones, 0);
  const float scale = 1.0f;
  std::vector<float> expected(12 * kRefereeBones);
  Gfx_BuildSkinPalette(expected.data(), scene.mesh, reinterpret_cast<const KZMATRIX*>(direct.data()), &scale);

  NEW_MATHNODE_COMPUTER_JOBGRAPH c;
  c.Init(scene.instance, &Rig_EnterReferee, static_cast<int32_t>(kChannels), 0);
  Gfx_BeginFrame();
  GFX_PALETTE_BLOCK* block = Gfx_AllocSkinPalette(scene.mesh, Gfx_GetCommandWriter(), 64 * kChannels);
  ASSERT_NE(block, nullptr);
  std::memcpy(block->data.get(), ch.data(), 64 * kChannels);
  c.Schedule(Gfx_GetCommandWriter(), block, scale, BlockChannels(block), nullptr, nullptr, 4);
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
  EXPECT_EQ(std::memcmp(block->data.get(), expected.data(), 48 * kRefereeBones), 0);
  c.Finish();
}

}  // namespace rig_runtime_test
