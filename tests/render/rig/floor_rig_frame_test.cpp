// The floor player's body programs in one frame on the headless device, as
// the model drives them: the jersey and shorts as jobs of the frame reading
// one channel table that lies in the shorts' own palette block, the
// secondary inline on the main thread. Each result equals a direct call,
// and the shorts' job, which overwrites the table with its palette, runs
// only after the jersey's job has read it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "engine/memory/window.h"
#include "engine/thread/job_graph.h"
#include "render/command/command_frame.h"
#include "render/command/render_state.h"
#include "render/command/writer_group.h"
#include "render/frame/frame_cycle.h"
#include "render/model/model.h"
#include "render/model/skin_palette.h"
#include "render/rig/programs/floor_jersey_rig.h"
#include "render/rig/programs/floor_secondary_rig.h"
#include "render/rig/programs/floor_shorts_rig.h"
#include "render/rig/rig_runtime.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "tests/support/pipeline_fixture.h"

namespace floor_rig_frame_test {

namespace {

class FloorRigFrame : public pipeline_fixture::PIPELINE_TEST {};

constexpr uint32_t kChannelBytes = RIG_BODY_CHANNELS * 64;
constexpr uint32_t kInputFloats = 425;  // 1700 bytes
constexpr uint32_t kTableBytes = 5120;  // the model's room for channels and inputs
constexpr int kPartFloats = 40, kModelFloats = 16;
constexpr uint32_t kSentinel = 0x7F7F7F7Fu;

// One part on one mesh of `bones` joints plus `extras`, in window pages
// (the records name each other by window offsets); the part's palette and
// floats have room for every output and entry the programs write.
class BODY_SCENE {
 public:
  static constexpr uint64_t kBytes = KZWINDOW_GRANULE;

  BODY_SCENE(uint32_t bones, uint16_t extras) {
    memory = static_cast<uint8_t*>(Window_AllocPages(kBytes, 1));
    std::memset(memory, 0, kBytes);
    instance = reinterpret_cast<GFX_SCENE_INSTANCE*>(memory);
    part = reinterpret_cast<GFX_SCENE_PART*>(memory + 256);
    mesh = reinterpret_cast<GFX_MODEL*>(memory + 512);
    values = reinterpret_cast<float*>(memory + 1024);
    auto* joints = reinterpret_cast<GFX_MODEL_JOINT*>(memory + 2048);
    palette = reinterpret_cast<float*>(memory + 8192);
    for (uint32_t k = 0; k < bones; ++k) {
      joints[k].bind_position[0] = 0.5f * static_cast<float>(k % 7);
      joints[k].bind_position[1] = static_cast<float>(k);
      joints[k].bind_position[2] = -0.25f * static_cast<float>(k % 5);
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
    std::memset(values, 0x7F, kPartFloats * sizeof(float));
  }
  ~BODY_SCENE() { Window_FreePages(memory, kBytes); }
  BODY_SCENE(const BODY_SCENE&) = delete;
  BODY_SCENE& operator=(const BODY_SCENE&) = delete;

  uint8_t* memory;
  GFX_SCENE_INSTANCE* instance;
  GFX_SCENE_PART* part;
  GFX_MODEL* mesh;
  float* values;
  float* palette;
};

// A turn of up to `limit` radians about a random axis.
KZMATRIX RandomTurn(std::mt19937* random, float limit) {
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  float x, y, z, n;
  do {
    x = u(*random), y = u(*random), z = u(*random);
    n = std::sqrt(x * x + y * y + z * z);
  } while (n < 0.1f || n > 1.0f);
  x /= n, y /= n, z /= n;
  const float a = limit * u(*random), c = std::cos(a), s = std::sin(a), k = 1.0f - c;
  return KZMATRIX{{{c + x * x * k, x * y * k + z * s, x * z * k - y * s, 0.0f},
                   {x * y * k - z * s, c + y * y * k, y * z * k + x * s, 0.0f},
                   {x * z * k + y * s, y * z * k - x * s, c + z * z * k, 0.0f},
                   {0.0f, 0.0f, 0.0f, 1.0f}}};
}

// The frame's tables as the model writes them: 53 channels, channel 0 the
// world matrix with its scale split off, then the 1700 bytes of inputs.
struct TABLES {
  std::vector<float> channels, inputs;
  float scale;
};

TABLES Pose(uint32_t seed) {
  std::mt19937 random(seed);
  TABLES t{std::vector<float>(16 * RIG_BODY_CHANNELS), std::vector<float>(kInputFloats, 0.0f), 0.0f};
  for (int c = 0; c < RIG_BODY_CHANNELS; ++c) {
    const KZMATRIX m = RandomTurn(&random, 0.8f);
    std::memcpy(&t.channels[16 * c], &m, 64);
  }
  KZMATRIX world = RandomTurn(&random, 3.0f);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) world.m[i][j] *= 1.08f;
  world.m[3][0] = 120.0f, world.m[3][1] = 98.0f, world.m[3][2] = -310.0f;
  t.scale = Rig_SplitMatrixScale(&world.m[0][0], &t.channels[0]);
  t.inputs[12] = 40.0f, t.inputs[13] = 170.0f, t.inputs[14] = -150.0f;
  t.inputs[368] = 0.8f, t.inputs[369] = 1.0f, t.inputs[370] = 0.6f;
  return t;
}

// What the job programs saw when they started: who ran, in order, and
// whether the shared table still held the channels.
std::mutex trace_lock;
std::string trace;
const uint8_t* watched_table = nullptr;
const uint8_t* original_table = nullptr;

void Note(const char* who) {
  std::lock_guard<std::mutex> hold(trace_lock);
  const bool intact = std::memcmp(watched_table, original_table, kChannelBytes) == 0;
  trace += std::string(who) + (intact ? " read the channels; " : " read a palette; ");
}

void TracedJersey(const float* c, const float* i, const GFX_SCENE_INSTANCE* s, float* o, float* p, float* m) {
  Note("jersey");
  Rig_EnterFloorJersey(c, i, s, o, p, m);
}
void TracedShorts(const float* c, const float* i, const GFX_SCENE_INSTANCE* s, float* o, float* p, float* m) {
  Note("shorts");
  Rig_EnterFloorShorts(c, i, s, o, p, m);
}

struct DIRECT {
  std::vector<float> outputs, part, model;
};

DIRECT Direct(RIG_PROGRAM program, const TABLES& t) {
  DIRECT d{std::vector<float>(16 * RIG_BODY_OUTPUTS), std::vector<float>(kPartFloats),
           std::vector<float>(kModelFloats)};
  std::memset(d.part.data(), 0x7F, kPartFloats * sizeof(float));
  std::memset(d.model.data(), 0x7F, kModelFloats * sizeof(float));
  program(t.channels.data(), t.inputs.data(), nullptr, d.outputs.data(), d.part.data(), d.model.data());
  return d;
}

std::vector<uint8_t> Palette(const DIRECT& d, const GFX_MODEL* mesh, float scale) {
  std::vector<uint8_t> p(GFX_SKIN_ENTRY_BYTES * mesh->joint_count);
  Gfx_BuildSkinPalette(p.data(), mesh, reinterpret_cast<const KZMATRIX*>(d.outputs.data()), &scale);
  return p;
}

}  // namespace

TEST_F(FloorRigFrame, JobsOnOneChannelBlockAndAnInlineSecondaryMatchDirectCalls) {
  const TABLES tables = Pose(161);
  const DIRECT jersey_direct = Direct(Rig_EnterFloorJersey, tables);
  const DIRECT shorts_direct = Direct(Rig_EnterFloorShorts, tables);
  const DIRECT secondary_direct = Direct(Rig_EnterFloorSecondary, tables);
  std::vector<uint8_t> original(kChannelBytes);
  std::memcpy(original.data(), tables.channels.data(), kChannelBytes);
  original_table = original.data();

  // The shorts are scheduled first: without the dependency their job would
  // run first and overwrite the table before the jersey's job reads it.
  struct CASE {
    bool ordered;
    const char* trace;
  } cases[] = {
      {true, "jersey read the channels; shorts read the channels; "},
      {false, "shorts read the channels; jersey read a palette; "},
  };
  for (const CASE& k : cases) {
    SCOPED_TRACE(k.ordered ? "ordered" : "not ordered");
    // Meshes of different bone counts; every one has room for the 122 outputs.
    BODY_SCENE jersey_scene(110, 12), shorts_scene(122, 0), secondary_scene(100, 22);
    NEW_MATHNODE_COMPUTER_JOBGRAPH jersey, shorts, secondary;
    jersey.Init(jersey_scene.instance, &TracedJersey, RIG_BODY_CHANNELS, 1700);
    shorts.Init(shorts_scene.instance, &TracedShorts, RIG_BODY_CHANNELS, 1700);
    secondary.Init(secondary_scene.instance, &Rig_EnterFloorSecondary, RIG_BODY_CHANNELS, 1700);
    std::vector<float> model_values(kModelFloats);
    std::memset(model_values.data(), 0x7F, kModelFloats * sizeof(float));
    {
      std::lock_guard<std::mutex> hold(trace_lock);
      trace.clear();
    }

    Gfx_BeginFrame();
    GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
    GFX_PALETTE_BLOCK* shorts_block = Gfx_AllocSkinPalette(shorts_scene.mesh, writer, kTableBytes);
    GFX_PALETTE_BLOCK* jersey_block = Gfx_AllocSkinPalette(jersey_scene.mesh, writer, 0);
    ASSERT_NE(shorts_block, nullptr);
    ASSERT_NE(jersey_block, nullptr);
    uint8_t* table = shorts_block->data.get();
    std::memcpy(table, tables.channels.data(), kChannelBytes);
    std::memcpy(table + kChannelBytes, tables.inputs.data(), kInputFloats * sizeof(float));
    watched_table = table;
    const auto* channels = reinterpret_cast<const float*>(table);
    const auto* inputs = reinterpret_cast<const float*>(table + kChannelBytes);

    secondary.Setup(channels, tables.scale, inputs, model_values.data());
    KZJOBGRAPH_JOB* shorts_job = shorts.Schedule(writer, shorts_block, tables.scale, channels, inputs, nullptr, 4);
    KZJOBGRAPH_JOB* jersey_job = jersey.Schedule(writer, jersey_block, tables.scale, channels, inputs, nullptr, 4);
    ASSERT_NE(shorts_job, nullptr);
    ASSERT_NE(jersey_job, nullptr);
    if (k.ordered) {
      ASSERT_EQ(Gfx_AddJobDependency(shorts_job, jersey_job), 1);
      // The graph holds the order: the shorts' job waits on the jersey's.
      ASSERT_EQ(jersey_job->dependent_count, 1);
      EXPECT_EQ(jersey_job->dependents[0], shorts_job);
      EXPECT_EQ(shorts_job->unfinished_prerequisites, 1);
    }
    // The model's draw step, while the table is still the frame's channels.
    secondary.RunIfPending();
    jersey.RunIfPending();
    shorts.RunIfPending();
    Gfx_EndFrame();
    Gfx_WaitGpuIdle();

    {
      std::lock_guard<std::mutex> hold(trace_lock);
      EXPECT_EQ(trace, k.trace);
    }
    const std::vector<uint8_t> shorts_palette = Palette(shorts_direct, shorts_scene.mesh, tables.scale);
    EXPECT_EQ(std::memcmp(table, shorts_palette.data(), shorts_palette.size()), 0) << "the table became the palette";
    EXPECT_EQ(std::memcmp(shorts_scene.values, shorts_direct.part.data(), kPartFloats * sizeof(float)), 0);
    const std::vector<uint8_t> jersey_palette = Palette(jersey_direct, jersey_scene.mesh, tables.scale);
    const bool jersey_same =
        std::memcmp(jersey_block->data.get(), jersey_palette.data(), jersey_palette.size()) == 0 &&
        std::memcmp(jersey_scene.values, jersey_direct.part.data(), kPartFloats * sizeof(float)) == 0;
    EXPECT_EQ(jersey_same, k.ordered) << "the jersey posed from the channels only when it ran first";

    // The inline run: the part's own palette, scaled over the mesh's bones.
    std::vector<float> scaled = secondary_direct.outputs;
    Rig_ScaleMatrices(scaled.data(), secondary_scene.mesh->joint_count, &tables.scale);
    EXPECT_EQ(std::memcmp(secondary_scene.palette, scaled.data(), scaled.size() * sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(secondary_scene.values, secondary_direct.part.data(), kPartFloats * sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(model_values.data(), secondary_direct.model.data(), kModelFloats * sizeof(float)), 0);
    uint32_t bits;
    std::memcpy(&bits, &secondary_scene.values[0], 4);
    EXPECT_EQ(bits, kSentinel) << "entry 0 is not the secondary's";

    jersey.Finish();
    shorts.Finish();
    secondary.Finish();
  }
  watched_table = original_table = nullptr;
}

}  // namespace floor_rig_frame_test
