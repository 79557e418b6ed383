#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <new>
#include <vector>

#include "engine/memory/window.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/frame_timing.h"
#include "render/model/model.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "render/playermodel/cloth/cloth_skin.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/mesh_buffers.h"
#include "tests/render/playermodel/cloth/cloth_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "tools/cloth/cloth_writer.h"

namespace cloth_program_path_test {

namespace {

// Root, pelvis and the two thighs for frame i: the pelvis sways along x.
constexpr uint32_t kBones = 4;
void WritePalette(float* palette, int32_t frame) {
  std::memset(palette, 0, kBones * 48);
  for (uint32_t m = 0; m < kBones; ++m)
    for (int r = 0; r < 3; ++r) palette[12 * m + 5 * r] = 1.0f;
  const float sway = 0.02f * static_cast<float>(frame % 20);
  for (uint32_t m = 1; m < kBones; ++m) {
    palette[12 * m + 3] = sway;
    palette[12 * m + 7] = 1.0f;
  }
}

// The first job of this frame is held on its worker until "pusher" waits
// for its vertices.
std::atomic<uint32_t> held_frame{0};
std::atomic<int32_t> saw_pusher_wait{0};
void HeldSolve(CLOTH_JOB_PARAMETERS* p) {
  const CLOTH_JOB* job =
      reinterpret_cast<const CLOTH_JOB*>(reinterpret_cast<const uint8_t*>(p) - offsetof(CLOTH_JOB, parameters));
  if (job->frame_id == held_frame.load()) {
    for (int i = 0; i < 5000 && !saw_pusher_wait.load(); ++i) {
      GFX_TIMING_ENTRY e{};
      if (Gfx_GetTimingEntry(GFX_STAGE_CLOTH_GPU_STALL, job->frame_id, &e) && (e.flags & 1)) saw_pusher_wait = 1;
      else KZTHREAD_PLATFORM::Sleep(1000);
    }
  }
  PlayerModel_RunClothSimulation(p);
}

class CLOTH_PROGRAM_PATH : public pipeline_fixture::PIPELINE_TEST {
 protected:
  void SetUp() override {
    PIPELINE_TEST::SetUp();
    if (HasFatalFailure()) return;
    CLOTH_RESOURCE* garment = cloth_fixture::Bind(&window_, cloth_writer::ClothWriter_DefaultGarment());
    ASSERT_NE(garment, nullptr);
    ASSERT_LE(garment->bone_count, kBones);
    vertices = Cloth_VertexCount(garment->counts);
    ASSERT_EQ(vertices, 32u);
    shown = cloth_fixture::Instance(&window_, garment);
    reference = cloth_fixture::Instance(&window_, garment);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(reference, nullptr);
    // The cloth mesh's vertex buffer: V vertices of 36 bytes.
    mesh_ = MakeMesh(sizeof(CLOTH_RENDER_VERTEX), vertices * sizeof(CLOTH_RENDER_VERTEX));
    ASSERT_NE(mesh_, nullptr);
    object = mesh_->object;
    const int32_t values[4] = {2, 3, -1, -1};
    const UTIL_LIST_ENTRY entries[4] = {{&values[0], nullptr}, {&values[1], nullptr}, {&values[2], nullptr},
                                        {&values[3], nullptr}};
    UTIL_COUNTED_LIST list = {0, 4, entries};
    PlayerModel_StartClothThreads(4, &list);
  }
  void TearDown() override {
    PlayerModel_StopClothThreads();
    PlayerModel_GetClothScheduler()->runner = CLOTH_JOB_RUNNER{};  // the solver and the vertex writer
    for (uint32_t stage = GFX_STAGE_CLOTH0; stage <= GFX_STAGE_CLOTH3; ++stage) Gfx_SetTimingStageName(stage, nullptr);
    for (MESH* m : meshes_) Gfx_ReleaseStreamResources(&m->set);
    if (!meshes_.empty()) {
      for (int i = 0; i < 3; ++i) Frame();
      Gfx_WaitGpuIdle();
    }
    PIPELINE_TEST::TearDown();
    for (MESH* m : meshes_) Window_FreePages(m, sizeof(MESH));
  }

  struct MESH {
    GFX_MODEL model;
    GFX_MODEL_BUFFER_SET set;
    GFX_MODEL_STREAM stream;
    GFX_MESH_RECORD record;
    GFX_MODEL_OBJECT object;
    uint32_t cell;
    uint8_t bytes[32 * 36];
  };
  // A mesh whose one vertex stream of `bytes` (its initial content, a
  // pattern) is made on "pusher"; the model object the part is drawn
  // through holds it as its first mesh (the model is not bound, so nothing
  // is drawn).
  MESH* MakeMesh(uint32_t stride, uint32_t bytes) {
    auto* m = static_cast<MESH*>(Window_AllocPages(sizeof(MESH), 1));
    if (!m || bytes > sizeof m->bytes) return nullptr;
    new (m) MESH{};
    meshes_.push_back(m);
    for (uint32_t i = 0; i < bytes; ++i) m->bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    m->set.stream_count = 1;
    m->set.streams = &m->stream;
    m->stream.flags = GFX_STREAM_HAS_DATA | GFX_STREAM_CHANGED;
    m->stream.stride = stride;
    m->stream.byte_size = bytes;
    m->stream.repeat_count = 1;
    m->stream.data = m->bytes;
    m->model.buffer_set_count = 1;
    m->model.buffer_sets = &m->set;
    m->record = GFX_MESH_RECORD{&m->model, nullptr, 0, nullptr};
    m->object = GFX_MODEL_OBJECT{1, &m->record};
    Gfx_InitStreamResources(&m->set);
    Gfx_RequestGpuObject(&m->stream.resource, 0, &m->cell);
    Frame();
    Gfx_WaitGpuIdle();
    return Gfx_PeekGpuObject(&m->stream.resource) ? m : nullptr;
  }
  // The stream's bytes as the device holds them.
  std::vector<uint8_t> ReadBack(GFX_MODEL_STREAM* stream) {
    std::vector<uint8_t> out(stream->byte_size);
    if (Gfx_BeginDeviceAccess() != 1) return {};
    void* bytes = nullptr;
    const GPU_HANDLE buffer = Gfx_PeekGpuObject(&stream->resource);
    if (Gfx_GetThreadDevice()->Lock(buffer, 0, 0, &bytes, GPU_LOCK_READONLY) == GPU_OK) {
      std::memcpy(out.data(), bytes, out.size());
      Gfx_GetThreadDevice()->Unlock(buffer);
    } else {
      out.clear();
    }
    Gfx_EndDeviceAccess();
    return out;
  }
  GFX_SKINNED_PART* FramePart(int32_t frame) {
    GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
    auto* part = static_cast<GFX_SKINNED_PART*>(PlayerModel_AllocFrameMemory(writer, sizeof(GFX_SKINNED_PART), 16));
    auto* palette = static_cast<float*>(PlayerModel_AllocFrameMemory(writer, kBones * 48, 16));
    if (!part || !palette) return nullptr;
    WritePalette(palette, frame);
    part->palette = GFX_PALETTE_BLOCK{Gfx_PaletteHeader(1, 4, 3, kBones), 1.0f, 48, reinterpret_cast<uint8_t*>(palette)};
    part->words = nullptr;
    return part;
  }
  GFX_MODEL_STREAM* VertexBuffer() { return &mesh_->stream; }

  CLOTH_INSTANCE* shown = nullptr;
  CLOTH_INSTANCE* reference = nullptr;
  uint32_t vertices = 0;
  GFX_MODEL_OBJECT object{};
  cloth_fixture::WINDOW_BLOCK window_;

 private:
  MESH* mesh_ = nullptr;
  std::vector<MESH*> meshes_;
};

}  // namespace

// Sixty frames, each with one job with output bound to the cloth mesh by
// the draw binding: the vertices the worker writes reach the vertex buffer
// through "pusher" with a discarding lock (compared with the same steps run
// on the main thread), "pusher" waits at the call for a job that is late,
// every frame's end waits for and passes its jobs, and no job outlives its
// frame.
TEST_F(CLOTH_PROGRAM_PATH, SixtyFramesUploadEachFramesVerticesIntoTheClothMesh) {
  held_frame = 0;
  saw_pusher_wait = 0;
  const CLOTH_JOB_RUNNER runner = {&HeldSolve, &PlayerModel_WriteClothOutput};
  PlayerModel_GetClothScheduler()->runner = runner;
  const uint32_t discards = GpuHeadless_GetCounts(device).discard_locks;
  const float down[4] = {0.0f, -1.0f, 0.0f, 0.0f};
  alignas(128) CLOTH_RENDER_VERTEX expected[32];
  std::vector<uint32_t> frames;
  for (int32_t i = 0; i < 60; ++i) {
    Gfx_BeginFrame();
    const uint32_t frame = Gfx_GetCurrentCommandBuffer()->frame_number;
    frames.push_back(frame);
    if (i >= 2) {
      EXPECT_EQ(PlayerModel_ClothFramePending(frames[i - 2]), 0) << "the buffer's last frame left no job";
    }
    if (i == 30) held_frame = frame;
    GFX_SKINNED_PART* part = FramePart(i);
    ASSERT_NE(part, nullptr);
    CLOTH_JOB_PARAMETERS* job = PlayerModel_SubmitClothJob(shown, part, down, 1.0f, i == 0, 1.0f / 60, 1);
    ASSERT_NE(job, nullptr) << i;
    PlayerModel_DrawClothPart(&object, part, job);
    ASSERT_EQ(job->vertex_buffer, VertexBuffer());
    CLOTH_JOB_PARAMETERS same = *job;
    same.vertex_buffer = nullptr;
    same.instance = reference;
    same.output = expected;
    PlayerModel_RunClothSimulation(&same);
    PlayerModel_WriteClothOutput(&same);
    Gfx_EndFrame();
  }
  Gfx_WaitGpuIdle();
  EXPECT_EQ(saw_pusher_wait.load(), 1) << "pusher waited at the call of the held job";
  GFX_TIMING_ENTRY e{};
  for (size_t i = frames.size() - 4; i < frames.size(); ++i) {
    ASSERT_EQ(Gfx_GetTimingEntry(GFX_STAGE_CLOTH_FRAME_WAIT, frames[i], &e), 1);
    EXPECT_EQ(e.flags, 3u) << "the end-of-frame wait of frame " << frames[i] << " passed";
  }
  EXPECT_EQ(PlayerModel_ClothFramePending(frames.back()), 0);
  EXPECT_EQ(GpuHeadless_GetCounts(device).discard_locks - discards, 60u);
  const std::vector<uint8_t> bytes = ReadBack(VertexBuffer());
  ASSERT_EQ(bytes.size(), 36u * vertices);
  EXPECT_EQ(std::memcmp(bytes.data(), expected, 36 * vertices), 0) << "the last frame's 36 x V bytes";
  int32_t placed = 0;
  for (uint32_t v = 0; v < vertices; ++v) placed += expected[v].position[1] != 0.0f;
  EXPECT_EQ(placed, static_cast<int32_t>(vertices)) << "every vertex holds a position";
}

// A held match, as the instant-replay viewer shows it: after one stepping
// frame every frame steps both garments by 0 s twice, once on a replayed
// pose and once on the live one, each job bound and drawn in its turn. One
// garment is drawn through its cloth mesh, the other (a garment whose mesh
// is a plain one, 8 vertices of 16 bytes, shared by every player who wears
// it) through that mesh. Read back, the cloth mesh holds the vertices of
// the stepping frame (no substep moved the cloth; the output matrix is the
// live pose's again), and the plain mesh keeps its own vertices: cloth
// vertices in it would be read as its layout and drawn as spikes.
TEST_F(CLOTH_PROGRAM_PATH, AHeldGarmentDrawnTwiceAFrameKeepsItsVerticesAndAPlainMeshIsNeverOverwritten) {
  CLOTH_RESOURCE* garment = cloth_fixture::Bind(&window_, cloth_writer::ClothWriter_DefaultGarment());
  CLOTH_INSTANCE* worn = cloth_fixture::Instance(&window_, garment);
  MESH* plain = MakeMesh(16, 128);
  ASSERT_TRUE(garment && worn && plain);
  const std::vector<uint8_t> plain_bytes = ReadBack(&plain->stream);
  ASSERT_EQ(plain_bytes.size(), 128u);
  const float down[4] = {0.0f, -1.0f, 0.0f, 0.0f};
  alignas(128) CLOTH_RENDER_VERTEX stepped[32];
  constexpr int32_t kLive = 0, kReplayed = 10;
  for (int32_t i = 0; i < 4; ++i) {
    Gfx_BeginFrame();
    for (int32_t pose : {kReplayed, kLive}) {
      if (i == 0 && pose == kReplayed) continue;
      GFX_SKINNED_PART* part = FramePart(pose);
      ASSERT_NE(part, nullptr);
      const float dt = i == 0 ? 1.0f / 60 : 0.0f;
      CLOTH_JOB_PARAMETERS* job = PlayerModel_SubmitClothJob(shown, part, down, 1.0f, i == 0, dt, 1);
      CLOTH_JOB_PARAMETERS* other = PlayerModel_SubmitClothJob(worn, part, down, 1.0f, i == 0, dt, 1);
      ASSERT_TRUE(job && other) << i;
      PlayerModel_DrawClothPart(&object, part, job);
      PlayerModel_DrawClothPart(&plain->object, part, other);
      ASSERT_EQ(other->vertex_buffer, &plain->stream);
      if (i == 0) {
        CLOTH_JOB_PARAMETERS same = *job;
        same.vertex_buffer = nullptr;
        same.instance = reference;
        same.output = stepped;
        PlayerModel_RunClothSimulation(&same);
        PlayerModel_WriteClothOutput(&same);
      }
    }
    Gfx_EndFrame();
  }
  Gfx_WaitGpuIdle();
  const std::vector<uint8_t> cloth = ReadBack(VertexBuffer());
  ASSERT_EQ(cloth.size(), 36u * vertices);
  EXPECT_EQ(std::memcmp(cloth.data(), stepped, cloth.size()), 0) << "the held cloth as the stepping frame left it";
  EXPECT_EQ(ReadBack(&plain->stream), plain_bytes) << "the plain mesh's own vertices";
}

}  // namespace cloth_program_path_test
