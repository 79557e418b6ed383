// Particles drawn in the program's frame on the OpenGL device (EGL
// surfaceless) through the particle shader and read back: 1,000 particles
// emitted across the boundary of two batches light the pixels where their
// speed has carried them at the frame's time, not where they started, nor
// where particles not yet emitted wait; with the particle setting 0 nothing
// is drawn, though emits still go in. Skips without an OpenGL 3.3 core
// context.
#include <gtest/gtest.h>

#include "engine/memory/main_heap.h"
#include "platform/gpu/gl_device.h"
#include "presentation/overlay/media/particle_system.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/mesh_buffers.h"
#include "render/resource/vertex_elements.h"
#include "render/view/view.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/pipeline_fixture.h"

namespace particle_system_gl_test {

constexpr int32_t kW = 64, kH = 64;
constexpr int32_t kCount = 64000;  // two batches: 63,488 and 512
int32_t setting = 1;

class ParticleGl : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept = m->display_settings;
    m->display_settings.width = kW;
    m->display_settings.height = kH;
    SetUpPipeline(0, &Make);
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    // The confetti's layout: random values alone in stream 0, the particle in stream 1.
    elements = static_cast<GFX_DATA_FORMAT*>(Main_GetMainHeap()->Alloc(4 * sizeof(GFX_DATA_FORMAT), 16, 0, 0, __LINE__));
    const struct {
      uint32_t usage, stream, offset;
      int32_t type;
    } rows[4] = {{PARTICLESYSTEM_RANDOM_ELEMENT, 0, 0, 20},
                 {PARTICLESYSTEM_POSITION_ELEMENT, 1, 0, 20},
                 {0xd17daf62u, 1, 8, 20},  // the direction as the normal
                 {PARTICLESYSTEM_PAYLOAD_ELEMENT, 1, 16, 34}};
    for (int i = 0; i < 4; ++i) {
      Gfx_BuildVertexElement(&elements[i], 0, rows[i].usage, 0, rows[i].type, 0, 0, 0);
      elements[i].flags = (elements[i].flags & ~GFX_FORMAT_OFFSET_MASK) | rows[i].offset << GFX_FORMAT_OFFSET_SHIFT |
                          rows[i].stream << GFX_FORMAT_STREAM_SHIFT;
    }
    Gfx_BuildVertexLayout(&model.vertex_layout, elements, 4, 0);
    // The screen's pixels as world units, y down, depth 10 in front.
    Gfx_InitScreenView(&view, nullptr);
    PARTICLESYSTEM_SERVICES s;
    s.Main_GetParticleEffectSetting = [] { return setting; };
    Particle_SetServices(&s);
    setting = 1;
  }
  void TearDown() override {
    if (device) {
      delete system;
      Particle_SetServices(nullptr);
      Main_GetMainHeap()->Free(elements, 0, __LINE__);
    }
    TearDownPipeline();
    Gfx_GetModuleData()->display_settings = kept;
  }
  back_buffer_read::BACK_BUFFER_READ Draw(float time, int32_t* drawn) {
    back_buffer_read::BACK_BUFFER_READ read(kW, kH);
    Gfx_BeginFrame();
    Gfx_ClearFrame(0xFF000000u, 0, 1.0f);
    Gfx_SetView(&view);
    *drawn = system->Draw(Gfx_GetCommandWriter(), time);
    EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, &read), 1);
    Gfx_EndFrame();
    Gfx_WaitGpuIdle();
    EXPECT_TRUE(read.done);
    return read;
  }
  static bool Lit(const back_buffer_read::BACK_BUFFER_READ& r, int x, int y) { return (r.At(x, y) & 0xFFFFFFu) == 0xFFFFFFu; }
  GFX_DISPLAY_MODE kept{};
  GFX_DATA_FORMAT* elements = nullptr;
  GFX_MODEL model{};  // a layout alone
  GFX_VIEW view{};
  PARTICLESYSTEM_SIMPLE* system = nullptr;
};

TEST_F(ParticleGl, AThousandParticlesLightWhereTheirSpeedCarriedThem) {
  const float lo[4] = {0, 0, 0, 0}, hi[4] = {64, 64, 64, 64};
  system = new PARTICLESYSTEM_SIMPLE(kCount, &model, Main_GetMainHeap(), 0, lo, hi);
  ASSERT_EQ(system->IsBuilt(), 1);
  // Four spots moving 10 pixels right in the first second, the top two
  // from the first batch's particles, the bottom two from the second's;
  // one in five particles waits for its emission at 2 s below them.
  const float spots[4][2] = {{12, 12}, {40, 12}, {12, 40}, {40, 40}};
  system->write_index = 63000;
  for (int32_t i = 0; i < 1000; ++i) {
    const bool waiting = i % 5 == 4;
    const int32_t spot = (63000 + i < int32_t(PARTICLESYSTEM_BATCH) ? 0 : 2) + i % 2;
    const float p[3] = {waiting ? 32.0f : spots[spot][0], waiting ? 56.0f : spots[spot][1], 10.0f};
    const float v[3] = {10.0f, 0.0f, 0.0f};
    system->Emit(p, v, waiting ? 2.0f : 0.0f, 10.0f);
  }
  EXPECT_EQ(system->write_index, 0) << "the last emits wrapped the ring to 0";
  int32_t drawn = 0;
  Draw(1.0f, &drawn);
  const back_buffer_read::BACK_BUFFER_READ p = Draw(1.0f, &drawn);
  ASSERT_EQ(drawn, 1);
  for (const auto& s : spots) {
    EXPECT_TRUE(Lit(p, int(s[0]) + 10, int(s[1]))) << "moved: " << s[0] + 10 << "," << s[1];
    EXPECT_FALSE(Lit(p, int(s[0]) - 3, int(s[1]))) << "not where it started";
  }
  EXPECT_FALSE(Lit(p, 32, 56)) << "not yet emitted";
  EXPECT_FALSE(Lit(p, 32, 32));
  int32_t lit = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) lit += Lit(p, x, y);
  EXPECT_GE(lit, 4 * 16) << "four squares of at least 4 x 4";
  EXPECT_LE(lit, 4 * 49);
  // The setting off: nothing drawn, emits still go in.
  setting = 0;
  const back_buffer_read::BACK_BUFFER_READ off = Draw(1.0f, &drawn);
  EXPECT_EQ(drawn, 0);
  EXPECT_FALSE(Lit(off, 22, 12));
  const float q[3] = {1, 1, 10}, v[3] = {1, 0, 0};
  EXPECT_EQ(system->Emit(q, v, 0.0f, 1.0f), 0);
}

}  // namespace particle_system_gl_test
