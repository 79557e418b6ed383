// The default model's scene form bound and its part drawn on the OpenGL
// device (Mesa's software rasterizer through EGL): the node's material
// binds the skinned-model shaders its program records carry through the
// shader program cache; replayed on the test's thread and read back, the
// child joint turned 90 degrees puts the far half where the turn takes it,
// both palette forms draw the same pixels, and the morph moves the tip.
// Skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <initializer_list>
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
#include "render/scene/scene_binding.h"
#include "render/scene/scene_part.h"
#include "render/scene/materials/shader_cache.h"
#include "tests/render/scene/scene_fixture.h"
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
    nullptr,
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
    Gfx_ForgetShaderObjects();
    Gfx_ForgetVertexDeclarations();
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
    Gfx_ForgetShaderObjects();
    Gfx_ForgetVertexDeclarations();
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

  // One frame of the scene's part drawn with the tip joint turned by
  // `turn` quarter turns about z and the morph at `weight`; the pixels
  // read back.
  std::vector<uint32_t> Draw(GFX_SCENE_PART* part, int turn, float weight) {
    Gfx_ResetCommandBuffer(buffer, ++frame);
    writer = Gfx_GetCommandWriter();
    Gfx_SetClipState(writer, nullptr);
    Gfx_ClearColor(writer, 0, 1.0f, 0, 0, 0xff000000u, 1);
    Gfx_SetRenderState(writer, GFX_RS_SLOT_ZENABLE, 0, 1);
    Gfx_SetRenderState(writer, GFX_RS_SLOT_CULLMODE, 1, 1);  // none
    // World x in [-0.5, 2.5] and y in [-1.5, 1.5] fill the target.
    const float s = 2.0f / 3.0f;
    const float view[4][4] = {{s, 0, 0, 0}, {0, s, 0, 0}, {0, 0, 0, 0}, {-s, 0, 0.5f, 1}};
    Gfx_SetViewProjectionConstants(writer, view);
    KZMATRIX* joints = part->world_matrices.get();
    for (int j = 0; j < 2; ++j)
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) joints[j].m[r][c] = r == c ? 1.0f : 0.0f;
    if (turn) {
      joints[1].m[0][0] = 0;
      joints[1].m[0][1] = 1;
      joints[1].m[1][0] = -1;
      joints[1].m[1][1] = 0;
    }
    joints[1].m[3][0] = 1.0f;
    *reinterpret_cast<float*>(const_cast<uint8_t*>(part->parameter_values.get())) = weight;
    EXPECT_EQ(Gfx_DrawScenePart(part), 1);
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
  // World rectangles {x0, y0, x1, y1}: every pixel whose centre lies more
  // than 2 pixels outside all of them is dark, and the pixels along each
  // one's centre line (its long axis, short of its ends by 2 pixels) lit.
  // The count of pixels that break this.
  static int OffMask(const std::vector<uint32_t>& p, std::initializer_list<std::array<float, 4>> boxes) {
    const float pixel = 3.0f / kSize, margin = 2.0f * pixel;
    int off = 0;
    for (uint32_t py = 0; py < kSize; ++py)
      for (uint32_t px = 0; px < kSize; ++px) {
        const float x = ((px + 0.5f) / (0.5f * kSize) - 1.0f) * 1.5f + 1.0f, y = (1.0f - (py + 0.5f) / (0.5f * kSize)) * 1.5f;
        int near = 0;
        for (const auto& b : boxes) near |= x > b[0] - margin && x < b[2] + margin && y > b[1] - margin && y < b[3] + margin;
        off += !near && Lit(p[py * kSize + px]);
      }
    for (const auto& b : boxes) {
      const int along_x = b[2] - b[0] > b[3] - b[1];
      const float from = (along_x ? b[0] : b[1]) + margin, to = (along_x ? b[2] : b[3]) - margin;
      for (float t = from; t <= to; t += pixel)
        off += !Lit(along_x ? At(p, t, 0.5f * (b[1] + b[3])) : At(p, 0.5f * (b[0] + b[2]), t));
    }
    return off;
  }

  GFX_MODULE_DATA* m = nullptr;
  GPU_CAPS kept_caps{};
  int32_t kept_size[2] = {};
  GPU_DEVICE* kept_device = nullptr;
  uint32_t (*kept_builder)(GFX_VERTEX_LAYOUT*) = nullptr;
  GPU_DIRECT3D* d3d = nullptr;
  GPU_DEVICE* device = nullptr;
  GFX_COMMAND_BUFFER* buffer = nullptr;
  GFX_COMMAND_WRITER* writer = nullptr;
  void* lists_memory = nullptr;
  uint32_t frame = 7000;
  int held = 0;
};

// The default model's scene, bound from its bytes; its part skips the
// view test (the test sets the view's registers itself).
struct MODEL_SCENE {
  explicit MODEL_SCENE(const model_writer::MODEL& model)
      : block(model_writer::ModelWriter_BuildScene(model, Form()).bytes) {
    bound = Gfx_BindSceneData(block.Scene(), block.size, nullptr, nullptr);
  }
  ~MODEL_SCENE() {
    if (!bound) return;
    // No GPU thread finishes the frames a test records: the release would
    // wait for the last morphed one for ever.
    Model()->morph_frame = 0;
    Gfx_UnbindSceneData(block.Scene(), nullptr);
  }
  static model_writer::SCENE_FORM Form() {
    model_writer::SCENE_FORM form;
    form.name = u"bar";
    form.part_flags = GFX_PART_SKIP_VIEW_TEST;
    return form;
  }
  GFX_SCENE_PART* Part() const { return reinterpret_cast<GFX_SCENE_PART*>(block.Scene()->Parts()); }
  GFX_MODEL* Model() const { return Part()->model.get(); }
  scene_fixture::WINDOW_BLOCK block;
  int bound = 0;
};

TEST_F(GL_MODEL_DRAW, TheTurnedChildsHalfBothPaletteFormsAndTheMorphedTip) {
  MODEL_SCENE scene(model_writer::ModelWriter_DefaultModel());
  ASSERT_EQ(scene.bound, 1);
  GFX_SCENE_PART* part = scene.Part();
  // The second set's static stream draws from the first set's buffer,
  // made when the first set is drawn: two frames make both sets' buffers,
  // and the first set's static buffer has freed its data by the third.
  Draw(part, 1, 0.0f);
  Draw(part, 1, 0.0f);
  const std::vector<uint32_t> turned = Draw(part, 1, 0.0f);
  // The part's material drew with its own programs, made by the cache.
  const GFX_MATERIAL_PART* material = scene.block.Scene()->Nodes()->definition->materials->parts.get();
  EXPECT_NE(Gfx_ScenePtr<GFX_SHADER_PROGRAM>(material->vertex_shader->program)->device_object, 0u);
  EXPECT_NE(Gfx_ScenePtr<GFX_SHADER_PROGRAM>(material->pixel_shader->program)->device_object, 0u);
  // The near half lies along +x on the root; the far half now stands along
  // +y from the joint at (1, 0), 0.2 wide: nothing where the unturned far
  // half was, past the turned tip or beside it.
  EXPECT_EQ(OffMask(turned, {{0.0f, -0.1f, 1.0f, 0.1f}, {0.9f, 0.0f, 1.1f, 1.0f}}), 0);
  EXPECT_GT(OffMask(turned, {{0.0f, -0.1f, 2.0f, 0.1f}}), 20);  // the unturned bar's mask does not fit
  // The same frame from dual quaternions (the model's flag 0x10, its
  // material's register 39): every pixel within 2 a channel.
  model_writer::MODEL dq = model_writer::ModelWriter_DefaultModel();
  dq.flags |= GFX_MODEL_DUAL_QUATERNIONS;
  std::vector<uint32_t> dual;
  {
    MODEL_SCENE dual_scene(dq);
    ASSERT_EQ(dual_scene.bound, 1);
    for (int i = 0; i < 3; ++i) dual = Draw(dual_scene.Part(), 1, 0.0f);
  }
  int differ = 0;
  for (size_t i = 0; i < turned.size(); ++i)
    for (int shift : {0, 8, 16})
      if (std::abs(int((turned[i] >> shift) & 0xFF) - int((dual[i] >> shift) & 0xFF)) > 2) ++differ;
  // Edge pixels may fall either way where the two forms round apart.
  EXPECT_LE(differ, 6);
  EXPECT_TRUE(Lit(At(dual, 1.0f, 0.6f)));
  // Straight, the morph at weight 1 lifts the tip by 0.25.
  const std::vector<uint32_t> straight = Draw(part, 0, 0.0f);
  EXPECT_EQ(OffMask(straight, {{0.0f, -0.1f, 2.0f, 0.1f}}), 0);
  EXPECT_FALSE(Lit(At(straight, 1.95f, 0.28f)));
  const std::vector<uint32_t> lifted = Draw(part, 0, 1.0f);
  EXPECT_TRUE(Lit(At(lifted, 1.95f, 0.28f)));
  EXPECT_FALSE(Lit(At(lifted, 1.95f, -0.05f)));
}

}  // namespace gl_model_draw_test
