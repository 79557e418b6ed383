// Default shaders and scene parts drawn on the OpenGL device (Mesa's
// software rasterizer through EGL), replayed on the test's thread and read
// back; the tests skip without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gpu/gl_device.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/command/writer_group.h"
#include "render/command/writer_state.h"
#include "render/device/device_state.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "render/scene/default_shader.h"
#include "render/scene/material.h"
#include "render/scene/primitive_batch.h"
#include "render/scene/shader_cache.h"
#include "tests/render/scene/scene_fixture.h"

namespace gl_scene_draw_test {

constexpr uint32_t kSize = 32;

struct PLAIN_VERTEX {
  float x, y, z;
  uint32_t colour;
  float u, v;
};

class GL_SCENE_DRAW : public ::testing::Test {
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
    Gfx_ForgetShaderObjects();
    // Held for the whole test: the context stays current on this thread.
    ASSERT_EQ(Gfx_BeginDeviceAccess(), 1);
    held = 1;
    Gfx_ResetDeviceState(nullptr);
    for (GPU_HANDLE& cached : m->shader_cache) cached = 0xFFFFFFFFu;
    ASSERT_EQ(Gfx_MakeDefaultShaders(), 1);
    buffer = Gfx_GetCurrentCommandBuffer();
    ASSERT_NE(buffer, nullptr);
  }
  void TearDown() override {
    if (!device) {
      if (d3d) d3d->ReleaseObject();
      return;
    }
    if (writer) Gfx_EmptyCommandWriter(writer);
    Gfx_ForgetShaderObjects();
    Gfx_ForgetQuadIndices();
    Gfx_ReleaseDynamicVertices();
    if (held) Gfx_EndDeviceAccess();
    m->shared_device = kept_device;
    m->caps = kept_caps;
    Gfx_ResetDeviceState(nullptr);
    device->BindThread();  // its objects go with the context current
    device->ReleaseDevice();
    d3d->ReleaseObject();
  }
  // A frame cleared to the colour, with the screen's view: pixel (x, y),
  // row 0 the top, through a matrix that carries the half-pixel offset the
  // device cancels.
  void NewFrame(uint32_t clear) {
    Gfx_ResetCommandBuffer(buffer, ++frame);
    writer = buffer->writers;
    // The module's screen view is the display's; this device's target is
    // smaller: the whole target is the viewport.
    Gfx_SetClipState(writer, nullptr);
    Gfx_ClearColor(writer, 1, clear, 1.0f, 0, 0);
    const float s = 2.0f / kSize;
    const float screen[4][4] = {{s, 0, 0, 0}, {0, -s, 0, 0}, {0, 0, 1, 0}, {-1 - 0.5f * s, 1 + 0.5f * s, 0, 1}};
    Gfx_SetViewProjectionConstants(writer, screen);
  }
  void Quad(GFX_SCENE_NODE* node, float x0, float y0, float x1, float y1, uint32_t colour) {
    auto* v = reinterpret_cast<PLAIN_VERTEX*>(Gfx_BeginPrimitives(5, Gfx_GetPlainVertexLayout(), node, nullptr));
    ASSERT_NE(v, nullptr);
    v[0] = PLAIN_VERTEX{x0, y0, 0, colour, 0, 0};
    v[1] = PLAIN_VERTEX{x1, y0, 0, colour, 1, 0};
    v[2] = PLAIN_VERTEX{x0, y1, 0, colour, 0, 1};
    v[3] = PLAIN_VERTEX{x1, y1, 0, colour, 1, 1};
    Gfx_EndPrimitives(4);
  }
  std::vector<uint32_t> ReplayAndRead() {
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
  static GFX_MATERIAL_DESC Description(uint32_t operation, uint32_t source, uint32_t destination) {
    GFX_MATERIAL_DESC d{};
    d.flags = GFX_DESC_ALL_PASSES | 15u << 1;
    d.colour0 = 0xffffffffu;
    d.alpha_function = 8;
    d.blend_operation = operation;
    d.source_blend = source;
    d.destination_blend = destination;
    return d;
  }
  static void ExpectNear(uint32_t got, uint32_t want, const char* what) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int g = (got >> shift) & 255, w = (want >> shift) & 255;
      EXPECT_LE(std::abs(g - w), 2) << what << std::hex << " got " << got << " want " << want;
    }
  }

  GFX_MODULE_DATA* m = nullptr;
  GPU_CAPS kept_caps{};
  GPU_DEVICE* kept_device = nullptr;
  GPU_DIRECT3D* d3d = nullptr;
  GPU_DEVICE* device = nullptr;
  GFX_COMMAND_BUFFER* buffer = nullptr;
  GFX_COMMAND_WRITER* writer = nullptr;
  uint32_t frame = 3000;
  int held = 0;
};

TEST_F(GL_SCENE_DRAW, ARedQuadOverBlueAndAOnePixelQuadLandOnTheirPixels) {
  NewFrame(0xff0000ffu);
  GFX_MATERIAL_DESC d = Description(1, 2, 1);
  Quad(Gfx_SelectDefaultShader(&d, 0), 8, 8, 24, 16, 0xffff0000u);
  Quad(Gfx_SelectDefaultShader(&d, 0), 10, 20, 11, 21, 0xff00ff00u);
  const std::vector<uint32_t> p = ReplayAndRead();
  ExpectNear(p[12 * kSize + 16], 0xffff0000u, "inside the quad");
  ExpectNear(p[8 * kSize + 8], 0xffff0000u, "its top left pixel");
  ExpectNear(p[15 * kSize + 23], 0xffff0000u, "its bottom right pixel");
  ExpectNear(p[7 * kSize + 8], 0xff0000ffu, "above it");
  ExpectNear(p[16 * kSize + 23], 0xff0000ffu, "below it");
  ExpectNear(p[12 * kSize + 24], 0xff0000ffu, "right of it");
  ExpectNear(p[20 * kSize + 10], 0xff00ff00u, "the one-pixel quad at (10, 20)");
  for (const int at : {20 * kSize + 9, 20 * kSize + 11, 19 * kSize + 10, 21 * kSize + 10})
    ExpectNear(p[at], 0xff0000ffu, "around the one pixel");
}

TEST_F(GL_SCENE_DRAW, EachBlendModeOverAKnownBackground) {
  const struct {
    int32_t mode;
    uint32_t expected;
  } cases[] = {{0, 0xffff0000u}, {1, 0xffbf4040u}, {2, 0xffff8080u}, {3, 0xff7f0000u}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    NewFrame(0xff808080u);
    const GFX_BLEND_ROW& b = GFX_BLEND_MODES[c.mode];
    GFX_MATERIAL_DESC d = Description(b.operation, b.source, b.destination);
    Quad(Gfx_SelectDefaultShader(&d, 0), 0, 0, kSize, kSize, 0x80ff0000u);
    const std::vector<uint32_t> p = ReplayAndRead();
    ExpectNear(p[5 * kSize + 5] | 0xff000000u, c.expected, "blended");
  }
}

// A loaded scene whose part carries its own GLSL: the pixel shader writes
// constant 5, the node's "Glow", which the part's range records; a part
// whose pixel source does not compile draws with the fallback's (magenta).
scene_writer::SCENE GlowScene(const char* pixel_text) {
  using namespace scene_writer;
  SCENE s;
  DEFINITION d;
  d.name_hash = scene_fixture::H(u"glow");
  d.data_size = 64;
  PARAMETER glow;
  glow.name_hash = scene_fixture::H(u"Glow");
  glow.format = 0x00c30204u;
  glow.flags = Flags(0, 1);
  glow.stride = 16;
  glow.value_offset = 24;
  d.parameters = {glow};
  MATERIAL m;
  m.name_hash = scene_fixture::H(u"m");
  PART part;
  part.name_hash = scene_fixture::H(u"p");
  part.record_offset = 4;
  part.draw_kind = 8;
  part.range_offset = 20;
  part.range_length = 20;
  part.vertex_shader = SHADER{1, 0,
                              "uniform vec4 kz_vs_constants[256];\n"
                              "layout(location = 0) in vec3 kz_position;\n"
                              "void main() {\n"
                              "  vec4 p = vec4(kz_position, 1.0);\n"
                              "  gl_Position = vec4(dot(p, kz_vs_constants[0]), dot(p, kz_vs_constants[1]),\n"
                              "                     dot(p, kz_vs_constants[2]), dot(p, kz_vs_constants[3]));\n"
                              "}\n",
                              0};
  part.pixel_shader = SHADER{1, 1, pixel_text, 0};
  m.parts = {part};
  d.materials = {m};
  s.definitions = {d};
  NODE n;
  n.definition = 0;
  n.data.assign(64, 0);
  const uint32_t on = 0xffffffffu, record = 0 | 5u << 16 | 1u << 24;
  std::memcpy(n.data.data(), &on, 4);
  std::memcpy(n.data.data() + 8, &on, 4);
  std::memcpy(n.data.data() + 20, &record, 4);
  s.nodes = {n};
  return s;
}

TEST_F(GL_SCENE_DRAW, ALoadedScenesPartDrawsWithItsConstantsAndABrokenSourceFallsBack) {
  const char* pixel =
      "uniform vec4 kz_ps_constants[256];\nout vec4 kz_target;\nvoid main() { kz_target = kz_ps_constants[5]; }\n";
  const char* broken = "out vec4 kz_target;\nvoid main() { kz_target = 1.0 + ; }\n";
  const struct {
    const char* text;
    uint32_t expected;
  } cases[] = {{pixel, 0xff40c020u}, {broken, 0xffff00ffu}};
  for (const auto& c : cases) {
    scene_fixture::BOUND_SCENE scene(GlowScene(c.text));
    ASSERT_TRUE(scene.bound);
    GFX_SCENE_NODE* node = scene.Node(0);
    Gfx_SetSceneFloat4Parameter(node, scene_fixture::H(u"Glow"), 0x40 / 255.0f, 0xc0 / 255.0f, 0x20 / 255.0f, 1.0f);
    NewFrame(0xff000000u);
    const PLAIN_VERTEX quad[4] = {{4, 4, 0, 0, 0, 0}, {28, 4, 0, 0, 0, 0}, {4, 28, 0, 0, 0, 0}, {28, 28, 0, 0, 0, 0}};
    Gfx_DrawNodeGeometry(Gfx_GetPlainVertexLayout(), 5, node, nullptr, quad, 4, 0, nullptr, 0, 0, 0);
    const std::vector<uint32_t> p = ReplayAndRead();
    ExpectNear(p[16 * kSize + 16], c.expected, c.text == broken ? "fallback" : "the part's constant");
    ExpectNear(p[2 * kSize + 2], 0xff000000u, "outside");
    auto* program = Gfx_ScenePtr<GFX_SHADER_PROGRAM>(node->definition->materials->parts->pixel_shader->program);
    EXPECT_EQ(program->device_object != 0, c.text != broken) << "a source that does not compile gets no object";
  }
}

}  // namespace gl_scene_draw_test
