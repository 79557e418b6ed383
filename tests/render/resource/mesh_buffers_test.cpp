#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "engine/memory/window.h"
#include "platform/gpu/gl_device.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/format_convert.h"
#include "render/resource/mesh_buffers.h"
#include "tests/support/pipeline_fixture.h"

namespace mesh_buffers_test {

// A buffer set of two streams and an index record, with their data, in
// window memory (their resources and data are window-referenced).
struct MESH {
  GFX_MODEL_BUFFER_SET set;
  GFX_MODEL_STREAM streams[2];
  GFX_MODEL_INDEX_BUFFER index;
  uint32_t cells[4];
  uint8_t vertices[2][64];
  uint16_t indices[6];
};

class WINDOW_MESH {
 public:
  WINDOW_MESH() {
    memory_ = Window_AllocPages(sizeof(MESH), 1);
    mesh = new (memory_) MESH();
    mesh->set.stream_count = 0x30000u | 2u;  // the high bits are not the count
    mesh->set.streams = mesh->streams;
    for (int s = 0; s < 2; ++s) {
      for (int i = 0; i < 64; ++i) mesh->vertices[s][i] = static_cast<uint8_t>(s * 100 + i);
      GFX_MODEL_STREAM& st = mesh->streams[s];
      st.flags = GFX_STREAM_HAS_DATA;
      st.stride = 16;
      st.byte_size = 64;
      st.repeat_count = 1;
      st.data = mesh->vertices[s];
    }
    const uint16_t idx[6] = {0, 1, 2, 0, 2, 3};
    std::memcpy(mesh->indices, idx, sizeof(idx));
    mesh->index.flags = GFX_INDEX_HAS_DATA | (16u << GFX_INDEX_BITS_SHIFT);
    mesh->index.index_count = 6;
    mesh->index.data = reinterpret_cast<uint8_t*>(mesh->indices);
  }
  ~WINDOW_MESH() {
    Gfx_ReleaseStreamResources(&mesh->set);
    Gfx_ReleaseIndexResource(&mesh->index);
    mesh->~MESH();
    Window_FreePages(memory_, sizeof(MESH));
  }
  MESH* mesh;

 private:
  void* memory_;
};

TEST(MESH_BUFFERS, ResourcesWithoutAPipelineAndASecondInitKeepsTheFirst) {
  ASSERT_EQ(Gfx_IsPipelineRunning(), 0);
  WINDOW_MESH w;
  MESH* m = w.mesh;
  Gfx_InitStreamResources(&m->set);
  Gfx_InitIndexResource(&m->index);
  for (GFX_MODEL_STREAM& s : m->streams) {
    EXPECT_EQ(s.flags & GFX_STREAM_PRIVATE, 0u) << "no copy while the pipeline is down";
    EXPECT_EQ(s.resource.type, 4);
    EXPECT_EQ(s.resource.state, GFX_GPU_NOT_CREATED);
    EXPECT_EQ(s.resource.owner.get(), reinterpret_cast<uint8_t*>(&s));
  }
  EXPECT_EQ(m->index.resource.type, 5);
  EXPECT_EQ(m->streams[0].data.get(), m->vertices[0]);
  // A resource already initialised stays as it is.
  m->streams[0].resource.last_use_frame = 9;
  m->streams[0].flags |= GFX_STREAM_PRIVATE;
  Gfx_InitStreamResources(&m->set);
  EXPECT_EQ(m->streams[0].resource.last_use_frame, 9u);
  EXPECT_EQ(m->streams[0].data.get(), m->vertices[0]) << "bit 3 set: no second copy";
  m->streams[0].flags &= ~GFX_STREAM_PRIVATE;
  // Index records without a count or a size get nothing.
  GFX_MODEL_INDEX_BUFFER empty{};
  empty.flags = 16u << GFX_INDEX_BITS_SHIFT;
  Gfx_InitIndexResource(&empty);
  EXPECT_EQ(empty.resource.type, 0);
}

TEST(MESH_BUFFERS, LayoutsPlaceElementsPerStreamAndCountStreams) {
  struct ELEMENT {
    uint32_t stream, type, offset;
  };
  struct CASE {
    ELEMENT elements[4];
    uint32_t count;
    int32_t compute;
    uint32_t offsets[4], streams, vertex_size;
  };
  // Declaration types: 2 FLOAT3 (12 bytes), 4 D3DCOLOR, 1 FLOAT2.
  const CASE cases[] = {
      {{{0, 2, 0}, {2, 4, 0}, {0, 1, 0}, {2, 2, 0}}, 4, 1, {0, 0, 12, 4}, 3, 20},
      {{{0, 2, 0}, {0xFF, 4, 0}, {0, 4, 0}}, 3, 1, {0, 0, 12}, 1, 16},
      {{{1, 2, 20}, {0, 4, 8}}, 2, 0, {20, 8}, 2, 12},
  };
  void* memory = Window_AllocPages(4 * sizeof(GFX_DATA_FORMAT), 1);  // the layout keeps a window reference
  for (const CASE& c : cases) {
    GFX_DATA_FORMAT* elements = new (memory) GFX_DATA_FORMAT[4]{};
    for (uint32_t i = 0; i < c.count; ++i) {
      elements[i].flags = GFX_FORMAT_CLASS_DECL | c.elements[i].stream << GFX_FORMAT_STREAM_SHIFT |
                          c.elements[i].offset << GFX_FORMAT_OFFSET_SHIFT;
      elements[i].code = c.elements[i].type;
    }
    GFX_VERTEX_LAYOUT layout;
    layout.device_object = 5;
    Gfx_BuildVertexLayout(&layout, elements, c.count, c.compute);
    EXPECT_EQ(layout.device_object, 0u) << "cleared; no declaration builder installed";
    EXPECT_EQ(layout.element_count, c.count);
    EXPECT_EQ(layout.stream_count, c.streams);
    EXPECT_EQ(layout.vertex_size, c.vertex_size);
    for (uint32_t i = 0; i < c.count; ++i)
      if (c.elements[i].stream != 0xFF) EXPECT_EQ(Gfx_FormatByteOffset(&elements[i]), c.offsets[i]) << i;
    EXPECT_EQ(layout.elements.get(), elements);
  }
  Window_FreePages(memory, 4 * sizeof(GFX_DATA_FORMAT));
}

// Buffers asked for on the main thread are made and filled on "pusher"
// before the next frame replays.
class MESH_PIPELINE : public pipeline_fixture::PIPELINE_TEST {};

TEST_F(MESH_PIPELINE, StreamAndIndexBuffersAreCreatedAndFilledOnTheGpuThread) {
  WINDOW_MESH w;
  MESH* m = w.mesh;
  m->streams[1].flags = GFX_STREAM_CHANGED;  // dynamic: default pool, keeps its data
  m->streams[1].repeat_count = 4;            // each vertex four times in a row
  m->streams[1].byte_size = 32;
  Gfx_InitStreamResources(&m->set);
  Gfx_InitIndexResource(&m->index);
  EXPECT_NE(m->streams[0].flags & GFX_STREAM_PRIVATE, 0u) << "the pipeline runs: a private copy";
  EXPECT_NE(m->streams[0].data.get(), m->vertices[0]);
  EXPECT_NE(m->index.flags & GFX_INDEX_PRIVATE, 0u);
  const uint32_t before = Gfx_GetVertexBufferCount();
  Gfx_RequestGpuObject(&m->streams[0].resource, 0, &m->cells[0]);
  Gfx_RequestGpuObject(&m->streams[1].resource, 0, &m->cells[1]);
  Gfx_RequestGpuObject(&m->index.resource, 0, &m->cells[2]);
  EXPECT_EQ(m->streams[0].resource.state, GFX_GPU_CREATION_POSTED) << "not made on the main thread";
  Frame();
  Gfx_WaitGpuIdle();
  EXPECT_EQ(Gfx_GetVertexBufferCount(), before + 2);
  for (int i = 0; i < 3; ++i) EXPECT_NE(m->cells[i], 0u) << i;
  EXPECT_EQ(m->streams[0].resource.state, GFX_GPU_READY);
  EXPECT_EQ(m->streams[0].resource.request, GFX_GPU_REQUEST_NONE);
  EXPECT_EQ(m->streams[0].data.get(), nullptr) << "managed buffer filled: the copy is freed";
  EXPECT_EQ(m->index.data.get(), nullptr);
  EXPECT_EQ(m->streams[1].data.get(), m->vertices[1]) << "a dynamic buffer keeps its data";

  ASSERT_EQ(Gfx_BeginDeviceAccess(), 1);
  GPU_DEVICE* d = Gfx_GetThreadDevice();
  void* bytes = nullptr;
  ASSERT_EQ(d->Lock(m->cells[0], 0, 0, &bytes, 0), GPU_OK);
  EXPECT_EQ(std::memcmp(bytes, m->vertices[0], 64), 0);
  d->Unlock(m->cells[0]);
  ASSERT_EQ(d->Lock(m->cells[1], 0, 0, &bytes, 0), GPU_OK);
  const uint8_t* repeated = static_cast<const uint8_t*>(bytes);
  for (int v = 0; v < 8; ++v) EXPECT_EQ(std::memcmp(repeated + v * 16, m->vertices[1] + (v / 4) * 16, 16), 0) << v;
  d->Unlock(m->cells[1]);
  ASSERT_EQ(d->Lock(m->cells[2], 0, 0, &bytes, 0), GPU_OK);
  const uint16_t expected[6] = {0, 1, 2, 0, 2, 3};
  EXPECT_EQ(std::memcmp(bytes, expected, sizeof(expected)), 0);
  d->Unlock(m->cells[2]);
  ASSERT_EQ(Gfx_EndDeviceAccess(), 1);

  // Destroying hands the buffers to the release list; a later frame frees them.
  Gfx_ReleaseStreamResources(&m->set);
  Gfx_ReleaseIndexResource(&m->index);
  EXPECT_EQ(m->streams[0].resource.state, 0);
  for (int i = 0; i < 3; ++i) Frame();
  Gfx_WaitGpuIdle();
  ASSERT_EQ(Gfx_BeginDeviceAccess(), 1);
  EXPECT_NE(Gfx_GetThreadDevice()->Lock(m->cells[0], 0, 0, &bytes, 0), GPU_OK) << "released";
  ASSERT_EQ(Gfx_EndDeviceAccess(), 1);
}

class GL_MESH_PIPELINE : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    SetUpPipeline(0, &Make);
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
  }
  void TearDown() override { TearDownPipeline(); }
};

TEST_F(GL_MESH_PIPELINE, BuffersAreMadeOnPushersContext) {
  WINDOW_MESH w;
  MESH* m = w.mesh;
  Gfx_InitStreamResources(&m->set);
  Gfx_InitIndexResource(&m->index);
  Gfx_RequestGpuObject(&m->streams[0].resource, 0, &m->cells[0]);
  Gfx_RequestGpuObject(&m->index.resource, 0, &m->cells[2]);
  Frame();
  Gfx_WaitGpuIdle();
  EXPECT_NE(m->cells[0], 0u);
  EXPECT_NE(m->cells[2], 0u);
  EXPECT_EQ(m->streams[0].resource.state, GFX_GPU_READY);
  EXPECT_EQ(m->index.resource.state, GFX_GPU_READY);
  EXPECT_EQ(m->streams[0].data.get(), nullptr) << "filled: the copy is freed";
  Gfx_ReleaseStreamResources(&m->set);
  Gfx_ReleaseIndexResource(&m->index);
  for (int i = 0; i < 3; ++i) Frame();
  Gfx_WaitGpuIdle();
}

// A discarding lock gives the buffer fresh storage (orphaning) and keeps
// what is written; a plain lock shows the bytes the buffer holds, so part
// of a buffer can be written over and a read-only lock reads them back.
TEST_F(GL_MESH_PIPELINE, ADiscardingLockOrphansAndAPlainLockShowsTheBytes) {
  ASSERT_EQ(Gfx_BeginDeviceAccess(), 1);
  GPU_DEVICE* d = Gfx_GetThreadDevice();
  GPU_HANDLE buffer = 0;
  ASSERT_EQ(d->CreateVertexBuffer(64, 0, 0, 0, &buffer), GPU_OK);
  uint8_t expected[64];
  for (int pass = 0; pass < 2; ++pass) {
    void* bytes = nullptr;
    ASSERT_EQ(d->Lock(buffer, 0, 0, &bytes, GPU_LOCK_DISCARD), GPU_OK);
    for (int i = 0; i < 64; ++i) expected[i] = static_cast<uint8_t>(pass * 64 + i);
    std::memcpy(bytes, expected, 64);
    ASSERT_EQ(d->Unlock(buffer), GPU_OK);
  }
  void* part = nullptr;
  ASSERT_EQ(d->Lock(buffer, 16, 8, &part, 0), GPU_OK);
  EXPECT_EQ(std::memcmp(part, expected + 16, 8), 0) << "a plain lock sees the buffer's bytes";
  std::memset(part, 0xEE, 8);
  std::memset(expected + 16, 0xEE, 8);
  ASSERT_EQ(d->Unlock(buffer), GPU_OK);
  void* all = nullptr;
  ASSERT_EQ(d->Lock(buffer, 0, 0, &all, GPU_LOCK_READONLY), GPU_OK);
  EXPECT_EQ(std::memcmp(all, expected, 64), 0);
  ASSERT_EQ(d->Unlock(buffer), GPU_OK);
  d->Release(buffer);
  ASSERT_EQ(Gfx_EndDeviceAccess(), 1);
}

}  // namespace mesh_buffers_test
