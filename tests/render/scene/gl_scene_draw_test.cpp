// Default shaders and scene parts drawn on the OpenGL device, read back.
#include "tests/render/scene/gl_draw_fixture.h"
#include "render/device/headless_device.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/mesh_state.h"
#include "render/resource/texture.h"
#include "render/resource/texture_device.h"
#include "render/scene/scene.h"
#include "render/scene/scene_text.h"
#include "engine/font/font_services.h"
#include "tests/render/glyph_material.h"
#include "render/text/text_services.h"
#include "render/view/view.h"
#include "tests/render/scene/scene_fixture.h"

namespace gl_scene_draw_test {

using gl_draw_fixture::kSize;
using gl_draw_fixture::PLAIN_VERTEX;
using GL_SCENE_DRAW = gl_draw_fixture::GL_DRAW_TEST;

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

// A 4 x 4 A8R8G8B8 texture in the window with its device object made and
// filled (as "pusher" makes it), for the 2-D shader to sample.
uint32_t Checks(uint32_t x, uint32_t y) { return 0xff000000u | (x * 0x50) << 16 | (y * 0x50) << 8 | (x ^ y) * 0x40; }

struct PATTERN {
  explicit PATTERN(uint32_t (*texel)(uint32_t x, uint32_t y) = &Checks) {
    Gfx_InitDeviceState(nullptr, nullptr);
    texture = static_cast<GFX_TEXTURE*>(Gfx_AllocGraphicsMemory(sizeof(GFX_TEXTURE), 16));
    Gfx_CreateTexture(texture, GFX_FORMAT_A8R8G8B8, 4, 4, 1, 1, 1, nullptr, 1, 0, nullptr, 0);
    memory = Gfx_AllocGraphicsMemory(Gfx_GetTextureByteSize(texture), 16);
    Gfx_AttachTextureMemory(texture, memory);
    for (uint32_t y = 0; y < 4; ++y)
      for (uint32_t x = 0; x < 4; ++x) texels[y * 4 + x] = texel(x, y);
    Gfx_UploadTextureRect(texture, 0, 0, 0, 0, 0, 4, 4, 1, texels, 16, 0);
    Gfx_CreateGpuObjectNow(&texture->device);
    Gfx_CreateDeviceTexture(texture);
  }
  ~PATTERN() {
    texture->last_use = 0;  // the test's frames are replayed in place
    Gfx_ReleaseTexture(texture);
    Gfx_FreeGraphicsMemory(memory);
    Gfx_FreeGraphicsMemory(texture);
    Gfx_ReleaseDeviceState();
  }
  GFX_TEXTURE* texture = nullptr;
  void* memory = nullptr;
  uint32_t texels[16];
};

TEST_F(GL_SCENE_DRAW, AFourByFourPatternQuadWithPointFilteringIsTexelExact) {
  PATTERN pattern;
  ASSERT_NE(Gfx_PeekGpuObject(&pattern.texture->device), 0u);
  NewFrame(0xff000000u);
  GFX_MATERIAL_DESC d = Description(1, 2, 1);
  d.texture = pattern.texture;
  d.min_filter = d.mag_filter = GFX_FILTER_POINT;
  d.address_u = d.address_v = GFX_ADDRESS_CLAMP;
  Quad(Gfx_SelectDefaultShader(&d, 0), 8, 8, 24, 24, 0xffffffffu);
  const std::vector<uint32_t> p = ReplayAndRead();
  for (uint32_t y = 0; y < 16; ++y)
    for (uint32_t x = 0; x < 16; ++x) {
      SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
      ExpectNear(p[(8 + y) * kSize + 8 + x], pattern.texels[(y / 4) * 4 + x / 4], "its texel");
    }
  ExpectNear(p[7 * kSize + 8], 0xff000000u, "outside");
  // The shader lets go of the texture before it goes.
  GFX_MATERIAL_DESC none = Description(1, 2, 1);
  Gfx_SelectDefaultShader(&none, 0);
}

// A glyph page whose left half is covered (red 255): the glyph quad lands
// on its corners, in the text's colour where its page covers it.
TEST_F(GL_SCENE_DRAW, AGlyphQuadLandsOnItsCornersInTheTextColourWhereItsPageCovers) {
  PATTERN page([](uint32_t x, uint32_t) { return x < 2 ? 0xffff0000u : 0xff000000u; });
  const glyph_material::GLYPH_MATERIAL material(0, {{{{0, 0, 0, 0}, {16, 0, 1, 0}, {16, 16, 1, 1}, {0, 16, 0, 1}}}}, {});
  const float origin[4] = {8, 8, 1, 1};  // beyond the screen view's near plane
  const float axes[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  NewFrame(0xff000000u);
  // Glyphs stand in the current view: the screen's, over this target.
  GFX_VIEW screen;
  Gfx_InitScreenView(&screen, Gfx_GetBackBuffer());
  Gfx_SetView(&screen);
  ASSERT_EQ(Gfx_DrawGlyphQuad(material.Material(), 1, 0, 0, page.texture, nullptr, 0xff00ff00u, origin, axes), 1);
  const std::vector<uint32_t> p = ReplayAndRead();
  ExpectNear(p[16 * kSize + 10], 0xff00ff00u, "covered");
  ExpectNear(p[9 * kSize + 9], 0xff00ff00u, "its top left");
  ExpectNear(p[16 * kSize + 21], 0xff000000u, "uncovered");
  ExpectNear(p[16 * kSize + 7], 0xff000000u, "left of it");
  ExpectNear(p[7 * kSize + 10], 0xff000000u, "above it");
  ExpectNear(p[24 * kSize + 10], 0xff000000u, "below it");
  Gfx_SetView(nullptr);
  GFX_MATERIAL_DESC none{};
  Gfx_ApplyDefaultShader(Gfx_GetDefaultShader(GFX_DEFAULT_GLYPH), &none);
}

// Both glyph sets (set 3): set 1's page is covered everywhere, set 2's
// only in its top row; set 2's quad takes the top right quarter of its
// page. The coverage is the mean of both pages, set 2's read through the
// mapping: the glyph's top half full, its bottom half half covered.
TEST_F(GL_SCENE_DRAW, AGlyphOfBothSetsMeansItsTwoPagesWithSetTwosCoordinates) {
  PATTERN first([](uint32_t, uint32_t) { return 0xffff0000u; });
  PATTERN second([](uint32_t x, uint32_t y) { return x >= 2 && y == 0 ? 0xffff0000u : 0xff000000u; });
  const glyph_material::GLYPH_MATERIAL material(0, {{{{0, 0, 0, 0}, {16, 0, 1, 0}, {16, 16, 1, 1}, {0, 16, 0, 1}}}},
                                                {{{{0, 0, 0.5f, 0}, {16, 0, 1, 0}, {16, 16, 1, 0.5f}, {0, 16, 0.5f, 0.5f}}}});
  const float origin[4] = {4, 4, 1, 1};
  const float axes[4][4] = {{0.5f, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  NewFrame(0xff000000u);
  GFX_VIEW screen;
  Gfx_InitScreenView(&screen, Gfx_GetBackBuffer());
  Gfx_SetView(&screen);
  ASSERT_EQ(Gfx_DrawGlyphQuad(material.Material(), 3, 0, 0, first.texture, second.texture, 0xff00ff00u, origin, axes), 1);
  // Then a set 1 glyph: the second page is off again.
  const float below[4] = {20, 20, 1, 1};
  ASSERT_EQ(Gfx_DrawGlyphQuad(material.Material(), 1, 0, 0, first.texture, nullptr, 0xff00ff00u, below, axes), 1);
  const std::vector<uint32_t> p = ReplayAndRead();
  ExpectNear(p[5 * kSize + 9], 0xff00ff00u, "top half: both pages cover");
  ExpectNear(p[10 * kSize + 9], 0xff004000u, "bottom half: one page of two, blended by its alpha");
  ExpectNear(p[24 * kSize + 24], 0xff00ff00u, "set 1 alone");
  Gfx_SetView(nullptr);
  GFX_MATERIAL_DESC none{};
  Gfx_ApplyDefaultShader(Gfx_GetDefaultShader(GFX_DEFAULT_GLYPH), &none);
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

// A loaded scene's text object printed with the scene's font: its glyph
// lands at the box's corner in the text's colour where the scene's page
// covers it.
TEST_F(GL_SCENE_DRAW, ASceneTextObjectDrawsItsGlyphWithTheScenesFontAndPage) {
  const KZTEXT_RENDER_SERVICES* kept = Util_GetTextRenderServices();
  Util_SetTextRenderServices(Gfx_GetTextServices());
  Gfx_InitDeviceState(nullptr, nullptr);
  {
    scene_fixture::BOUND_SCENE scene(scene_fixture::TextScene());
    ASSERT_TRUE(scene.bound);
    GFX_TEXTURE* page = Gfx_FindSceneTexture(scene.block.Scene(), scene_fixture::H(u"page"));
    ASSERT_NE(page, nullptr);
    Gfx_CreateGpuObjectNow(&page->device);
    Gfx_CreateDeviceTexture(page);
    GFX_SCENE_TEXT* label = Gfx_FindSceneText(scene.block.Scene(), scene_fixture::H(u"label"));
    ASSERT_NE(label, nullptr);
    label->font = Gfx_ScenePtr<const KZFONT_DATA>(scene->fonts);
    NewFrame(0xff000000u);
    GFX_VIEW screen;
    Gfx_InitScreenView(&screen, Gfx_GetBackBuffer());
    Gfx_SetView(&screen);
    ASSERT_EQ(Gfx_PrintSceneString(label, u"A"), 1);
    const std::vector<uint32_t> p = ReplayAndRead();
    ExpectNear(p[16 * kSize + 10], 0xff00ff00u, "covered");
    ExpectNear(p[9 * kSize + 9], 0xff00ff00u, "its top left");
    ExpectNear(p[16 * kSize + 21], 0xff000000u, "uncovered");
    ExpectNear(p[16 * kSize + 7], 0xff000000u, "left of the box");
    ExpectNear(p[7 * kSize + 10], 0xff000000u, "above it");
    Gfx_SetView(nullptr);
    GFX_MATERIAL_DESC none{};
    Gfx_ApplyDefaultShader(Gfx_GetDefaultShader(GFX_DEFAULT_GLYPH), &none);
    page->last_use = 0;  // the test's frames are replayed in place
  }
  Gfx_ReleaseDeviceState();
  Util_SetTextRenderServices(kept);
}

}  // namespace gl_scene_draw_test
