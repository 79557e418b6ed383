// The default model skinned and drawn on the OpenGL device (Mesa's software
// rasterizer through EGL) with the skinned-model shaders, replayed on the
// test's thread and read back: its child joint turned 90 degrees puts the
// far half where the turn takes it, both palette forms draw the same
// pixels, and the morph moves the tip. Skips without an OpenGL 3.3 core
// context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gpu/gl_device.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/command/writer_group.h"
#include "render/command/writer_state.h"
#include "render/device/device_state.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "render/model/model_draw.h"
#include "render/resource/gpu_resource.h"
#include "render/shaders/shader_sources.h"
#include "tests/render/model/bound_model.h"
#include "tools/model/model_writer.h"

namespace gl_model_draw_test {

constexpr uint32_t kSize = 64;

// The device thread is the test's: buffers asked for while recording are
// made and filled from these lists before the replay.
GFX_GPU_RESOURCE_LISTS* lists = nullptr;
const GFX_GPU_RESOURCE_HOST kHost = {
    [] { return lists; },
    [] { return int32_t{1}; },
    []() -> GPU_DEVICE* { return Gfx_GetModuleData()->shared_device; },
    [] { return int32_t{1}; },
    [] { return int32_t{0}; },
    [] {},
    [] {},
    [] { return uint32_t{0}; },
    [] { return GPU_HANDLE{0}; },
};

class GL_MODEL_DRAW : public ::testing::Test {
 protected:
  void SetUp() override {
    m = Gfx_GetModuleData();
    kept_caps = m->caps;
    kept_device = m->shared_device;
    d3d = PlatformGl_CreateDirect3D(0);
    ASSERT_NE(d3d, nullptr);
    GPU_PRESENT_PARAMETERS p{};
    p.back_buffer_width = p.back_buffer_height = kSize;
    p.back_buffer_format = GPU_FMT_A8R8G8B8;
    p.back_buffer_count = 1;
    p.windowed = 1;
    p.enable_auto_depth_stencil = 1;
    p.auto_depth_stencil_format = GPU_FMT_D24S8;
    p.presentation_interval = GPU_PRESENT_INTERVAL_IMMEDIATE;
    if (d3d->CreateDevice(0, GPU_DEVTYPE_HAL, 0, GPU_CREATE_HARDWARE_VERTEXPROCESSING, &p, &device) != GPU_OK)
      GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    device->GetDeviceCaps(&m->caps);
    m->shared_device = device;
    // The targets' flush gives the device the back buffer's size as viewport.
    kept_size[0] = m->back_buffer.width;
    kept_size[1] = m->back_buffer.height;
    Gfx_SetBackBufferSize(kSize, kSize);
    m->screen_view_stamp = 0;
    ASSERT_EQ(Gfx_BeginDeviceAccess(), 1);
    held = 1;
    Gfx_ResetDeviceState(nullptr);
    kept_builder = m->declaration_builder;
    Gfx_InstallDeclarationBuilder();
    Gfx_InitModels();
    lists_memory = Window_AllocPages(KZWINDOW_GRANULE, 1);
    lists = static_cast<GFX_GPU_RESOURCE_LISTS*>(lists_memory);
    Gfx_InitGpuResourceLists(lists);
    Gfx_SetGpuResourceHost(&kHost);
    const GFX_SHADER_SOURCE* vs_source = Gfx_FindShaderSource("skinned_model.vs");
    const GFX_SHADER_SOURCE* ps_source = Gfx_FindShaderSource("skinned_model.ps");
    ASSERT_TRUE(vs_source && ps_source);
    ASSERT_EQ(device->CreateVertexShader(vs_source->text, &vs), GPU_OK) << PlatformGl_GetError();
    ASSERT_EQ(device->CreatePixelShader(ps_source->text, &ps), GPU_OK) << PlatformGl_GetError();
    buffer = Gfx_GetCurrentCommandBuffer();
    ASSERT_NE(buffer, nullptr);
  }
  void TearDown() override {
    if (!device) {
      if (d3d) d3d->ReleaseObject();
      return;
    }
    if (writer) Gfx_EmptyCommandWriter(writer);
    Gfx_SetGpuResourceHost(nullptr);
    Gfx_ReleaseModels();
    device->Release(vs);
    device->Release(ps);
    Gfx_ForgetQuadIndices();
    Gfx_ReleaseDynamicVertices();
    if (held) Gfx_EndDeviceAccess();
    m->shared_device = kept_device;
    m->caps = kept_caps;
    Gfx_SetBackBufferSize(kept_size[0], kept_size[1]);
    m->declaration_builder = kept_builder;
    Gfx_ResetDeviceState(nullptr);
    device->BindThread();
    device->ReleaseDevice();
    d3d->ReleaseObject();
    Window_FreePages(lists_memory, KZWINDOW_GRANULE);
    lists = nullptr;
  }

  // One frame of the model drawn with the tip joint turned by `turn`
  // quarter turns about z and the morph at `weight`; the pixels read back.
  std::vector<uint32_t> Draw(GFX_MODEL* model, int turn, float weight, int dual_quaternions) {
    Gfx_ResetCommandBuffer(buffer, ++frame);
    writer = Gfx_GetCommandWriter();
    Gfx_SetClipState(writer, nullptr);
    Gfx_ClearColor(writer, 0, 1.0f, 0, 0, 0xff000000u, 1);
    for (auto [kind, shader] : {std::pair{GFX_CMD_SET_VERTEX_SHADER, vs}, std::pair{GFX_CMD_SET_PIXEL_SHADER, ps}})
      Gfx_PutCommandWord(Gfx_AppendCommand(writer, kind, 4), shader);
    Gfx_SetRenderState(writer, GFX_RS_SLOT_ZENABLE, 0, 1);
    Gfx_SetRenderState(writer, GFX_RS_SLOT_CULLMODE, 1, 1);  // none
    // World x in [-0.5, 2.5] and y in [-1.5, 1.5] fill the target.
    const float s = 2.0f / 3.0f;
    const float view[4][4] = {{s, 0, 0, 0}, {0, s, 0, 0}, {0, 0, 0, 0}, {-s, 0, 0.5f, 1}};
    Gfx_SetViewProjectionConstants(writer, view);
    const float scale[4] = {model_writer::kDefaultPositionScale, model_writer::kDefaultPositionScale,
                            model_writer::kDefaultPositionScale, 1};
    const float form[4] = {dual_quaternions ? 1.0f : 0.0f, 0, 0, 0};
    Gfx_SetVertexConstant(writer, 38, scale, 0);
    Gfx_SetVertexConstant(writer, 39, form, 0);
    const float white[4] = {1, 1, 1, 1};
    Gfx_SetPixelConstant(writer, 0, white, 0);
    writer->palette_first_register = 40;
    writer->palette_registers_per_entry = 3;
    writer->palette_table_size = 3 * 3;
    KZMATRIX joints[2] = {};
    for (KZMATRIX& j : joints)
      for (int k = 0; k < 4; ++k) j.m[k][k] = 1.0f;
    if (turn) {
      joints[1].m[0][0] = 0;
      joints[1].m[0][1] = 1;
      joints[1].m[1][0] = -1;
      joints[1].m[1][1] = 0;
    }
    joints[1].m[3][0] = 1.0f;
    if (dual_quaternions) model->flags |= GFX_MODEL_DUAL_QUATERNIONS;
    else model->flags &= ~GFX_MODEL_DUAL_QUATERNIONS;
    const uint32_t words = 0x3;
    Gfx_DrawSkinnedModel(model, joints, nullptr, &weight, 0, &words);
    Gfx_RunCreationList(lists);
    Gfx_RunTransferList(lists);
    Gfx_SetReplayError("");
    Gfx_FinishAndReplayCommandList(writer);
    EXPECT_STREQ(Gfx_GetReplayError(), "");
    std::vector<uint32_t> pixels(kSize * kSize, 0);
    GPU_HANDLE back = 0;
    EXPECT_EQ(device->GetBackBuffer(0, 0, &back), GPU_OK);
    EXPECT_EQ(device->GetRenderTargetData(back, pixels.data(), kSize * 4), GPU_OK);
    device->Release(back);
    return pixels;
  }
  // The pixel over world (x, y).
  static uint32_t At(const std::vector<uint32_t>& p, float x, float y) {
    const float s = 2.0f / 3.0f;
    const int px = static_cast<int>(((x - 1.0f) * s + 1.0f) * 0.5f * kSize);
    const int py = static_cast<int>((1.0f - y * s) * 0.5f * kSize);
    return p[py * kSize + px];
  }
  static int Lit(uint32_t pixel) { return (pixel & 0xFF) > 0x40; }

  GFX_MODULE_DATA* m = nullptr;
  GPU_CAPS kept_caps{};
  int32_t kept_size[2] = {};
  GPU_DEVICE* kept_device = nullptr;
  uint32_t (*kept_builder)(GFX_VERTEX_LAYOUT*) = nullptr;
  GPU_DIRECT3D* d3d = nullptr;
  GPU_DEVICE* device = nullptr;
  GFX_COMMAND_BUFFER* buffer = nullptr;
  GFX_COMMAND_WRITER* writer = nullptr;
  GPU_HANDLE vs = 0, ps = 0;
  void* lists_memory = nullptr;
  uint32_t frame = 7000;
  int held = 0;
};

TEST_F(GL_MODEL_DRAW, TheTurnedChildsHalfBothPaletteFormsAndTheMorphedTip) {
  bound_model::BOUND_MODEL b(model_writer::ModelWriter_DefaultModel());
  ASSERT_EQ(b.Bind(), 1);
  GFX_MODEL* model = b.Model();
  // The second set's static stream draws from the first set's buffer,
  // made when the first set is drawn: two frames make both sets' buffers,
  // and the first set's static buffer has freed its data by the third.
  Draw(model, 1, 0.0f, 0);
  Draw(model, 1, 0.0f, 0);
  const std::vector<uint32_t> turned = Draw(model, 1, 0.0f, 0);
  // The near half lies along +x on the root; the far half now stands along
  // +y from the joint at (1, 0), 0.2 wide.
  EXPECT_TRUE(Lit(At(turned, 0.5f, 0.0f)));
  EXPECT_TRUE(Lit(At(turned, 1.0f, 0.6f)));
  EXPECT_TRUE(Lit(At(turned, 1.0f, 0.9f)));
  EXPECT_FALSE(Lit(At(turned, 1.5f, 0.0f)));  // where the unturned far half was
  EXPECT_FALSE(Lit(At(turned, 1.0f, 1.2f)));  // past the turned tip
  EXPECT_FALSE(Lit(At(turned, 1.3f, 0.6f)));  // beside it
  // The same frame from dual quaternions: every pixel within 2 a channel.
  const std::vector<uint32_t> dual = Draw(model, 1, 0.0f, 1);
  int differ = 0;
  for (size_t i = 0; i < turned.size(); ++i)
    for (int shift : {0, 8, 16})
      if (std::abs(int((turned[i] >> shift) & 0xFF) - int((dual[i] >> shift) & 0xFF)) > 2) ++differ;
  // Edge pixels may fall either way where the two forms round apart.
  EXPECT_LE(differ, 6);
  // Straight, the morph at weight 1 lifts the tip by 0.25.
  const std::vector<uint32_t> straight = Draw(model, 0, 0.0f, 0);
  EXPECT_TRUE(Lit(At(straight, 1.9f, 0.0f)));
  EXPECT_FALSE(Lit(At(straight, 1.95f, 0.28f)));
  const std::vector<uint32_t> lifted = Draw(model, 0, 1.0f, 0);
  EXPECT_TRUE(Lit(At(lifted, 1.95f, 0.28f)));
  EXPECT_FALSE(Lit(At(lifted, 1.95f, -0.05f)));
  model->morph_frame = 0;
}

}  // namespace gl_model_draw_test
