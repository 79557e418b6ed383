// The UI canvas drawn through the pipeline on the OpenGL device (EGL
// surfaceless) and read back, in 4:3 (160 x 120) and 16:9 (160 x 90): an
// element tree with the glyph atlas as an image and a scene element, then
// through the GUI view the line "Play 0123" in the default font, a
// "|IG_PRIMARY|" button glyph, a centred texture and a fill. The text is
// drawn one texel a pixel, so its pixels are the built-in glyph table's;
// the whole frame matches a reference in tests/ui/data/ within 2 per
// channel (KZ_WRITE_REFERENCE=1 writes them). Picking is tried on the
// line's box. Skips without an OpenGL 3.3 core context.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/diag/debug_text.h"
#include "engine/hash/name_hash.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "render/resource/texture.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "render/text/text_services.h"
#include "render/view/view.h"
#include "platform/gpu/gl_device.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/scene/primitive_batch.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tests/support/ui_heap_fixture.h"
#include "tools/package/package_writer.h"
#include "tools/scene/scene_writer.h"
#include "tools/ui/ui_writer.h"
#include "ui/menu/menu_draw_text.h"
#include "ui/menu/ui_system.h"
#include "ui/menu/ui_view.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_element_draw.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/glyph_tables.h"
#include "ui/text/gui_view.h"

namespace ui_canvas_gl_test {

constexpr uint32_t kFrontEnd = "UI_CANVAS_GL_FRONT_END"_kzhash;
constexpr uint32_t kScenes = "UI_CANVAS_GL_SCENES"_kzhash;
uint32_t H(const char* name) { return Util_HashString(name, KZHASH_NO_LIMIT); }
uint32_t H(const char16_t* name) { return Util_HashWideString(name, KZHASH_NO_LIMIT); }
const uint32_t kAtlas = H("UIGLYPHS");

// Binary PPM: "P6", width, height, 255, then RGB bytes.
int ReadPpm(const std::string& path, uint32_t w, uint32_t h, std::vector<uint8_t>* rgb) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  int fw = 0, fh = 0, max = 0;
  const int header = std::fscanf(f, "P6 %d %d %d", &fw, &fh, &max);
  std::fgetc(f);
  rgb->assign(static_cast<size_t>(w) * h * 3, 0);
  const size_t got = header == 3 && fw == static_cast<int>(w) && fh == static_cast<int>(h) && max == 255
                         ? std::fread(rgb->data(), 1, rgb->size(), f)
                         : 0;
  std::fclose(f);
  return got == rgb->size();
}
void WritePpm(const std::string& path, uint32_t w, uint32_t h, const std::vector<uint32_t>& pixels) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fprintf(f, "P6\n%u %u\n255\n", w, h);
  for (uint32_t p : pixels) {
    const uint8_t rgb[3] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)};
    std::fwrite(rgb, 1, 3, f);
  }
  std::fclose(f);
}

// Pixels of the line's cells from pixel (x, y) that differ from the
// built-in glyph table's texels (white on black).
int32_t WrongGlyphPixels(const std::vector<uint32_t>& p, uint32_t width, const char16_t* line, uint32_t x0,
                         uint32_t y0) {
  std::vector<uint32_t> table(DEBUGFONT_TEXTURE_SIZE * DEBUGFONT_TEXTURE_SIZE);
  Util_BuildDebugFontImage(table.data());
  int32_t wrong = 0;
  for (int32_t k = 0; line[k]; ++k) {
    const uint32_t g = static_cast<uint32_t>(line[k]) - 32;
    for (uint32_t y = 0; y < 16; ++y)
      for (uint32_t x = 0; x < 8; ++x) {
        const uint32_t texel = table[(16 * (g / 16) + y) * DEBUGFONT_TEXTURE_SIZE + 8 * (g % 16) + x];
        const uint32_t want = texel >> 24 ? 0xFFFFFFFFu : 0xFF000000u;
        const uint32_t got = p[(y0 + y) * width + x0 + 8 * static_cast<uint32_t>(k) + x] | 0xFF000000u;
        if (got != want) ++wrong;
      }
  }
  return wrong;
}

struct CANVAS {
  const char* name;
  int32_t wide;
  uint32_t height;  // 160 wide
};

class UiCanvasGl : public ::testing::TestWithParam<CANVAS>, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    m = Gfx_GetModuleData();
    kept_display = m->display_settings;
    m->display_settings.width = static_cast<int32_t>(width);
    m->display_settings.height = static_cast<int32_t>(height);
    m->display_settings.wide = GetParam().wide;
    SetUpPipeline(0, &Make);
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    ASSERT_EQ(VelkoMenu_IsWidescreen(), GetParam().wide);
    Gfx_InitSceneDrawing();
    test_support::ResetResourceRegistry();
    VelkoMenu_RegisterUiResourceHandlers();
    Gfx_RegisterTextureResourceHandler();
    Util_RegisterResourceHandler(Gfx_GetFontResourceHandler());
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    Gfx_InstallTextServices();
    std::vector<uint8_t> bytes;
    ASSERT_EQ(ui_writer::UiWriter_BuildFrontEnd(&bytes), 1);
    files.Add("VelkoFrontend.iff", bytes);
    files.Add("canvas_scenes.iff", ScenePackage());
    ASSERT_EQ(package_test::LoadPackage(&front_end, kFrontEnd, "VelkoFrontend.iff", &heap, &work), 1);
    ASSERT_EQ(package_test::LoadPackage(&scenes, kScenes, "canvas_scenes.iff", &heap, &work), 1);
    loaded = 1;
    // The element drawing finds its scenes under the root UI context.
    VelkoMenu_GetRootUiContext()->AddChild(&scenes);
    GameText_ResetGlyphTables();
    GameText_InitGlyphTables();
    GameText_UpdateGlyphTables(0.0f);
    UiTest_EnsureUiHeap();
    VelkoMenu_SetRootDatabase(VelkoMenu_GetGlobalDatabase());
    ASSERT_EQ(VelkoMenu_InitUiRuntime(), 1);
    s = VelkoMenu_GetUiSystem();
    VelkoMenu_GetCanvasHalfExtents(&s->half_width, &s->half_height);
  }
  void TearDown() override {
    if (tree) UI_SYSTEM::RemoveTopElement(s);
    if (loaded) {
      GameText_ResetGlyphTables();
      GameText_GetMenuText()->SetFontTable(0, nullptr, 1.0f, 0);
      GameText_GetMenuText()->SetIconTable(0, nullptr, 0);
      Gfx_WaitGpuIdle();
      scenes.UnlinkSibling();
      scenes.Unload();
      front_end.Unload();
      test_support::ResetResourceRegistry();
    }
    if (device) TearDownPipeline();
    m->display_settings = kept_display;
    VelkoMenu_UpdateDisplayFlags();
  }
  // One timed scene, "canvas_scene", in a package of its own.
  static std::vector<uint8_t> ScenePackage() {
    scene_writer::SCENE scene;
    scene.name = u"canvas_scene";
    scene.end_time = 2.0f;
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK b;
    b.data = scene_writer::SceneWriter_Build(scene);
    PACKAGE_WRITER_ITEM item;
    item.name_hash = H(u"canvas_scene");
    item.type_hash = KZUISCENE_TYPE;
    item.offsets = {0};
    d.items.push_back(item);
    d.blocks.push_back(b);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(PackageWriter_Build(d, &bytes), 1);
    return bytes;
  }
  // A group of the atlas as a 64 x 64 image left of the centre and a scene
  // element; displayed, so that its elements have their databases.
  KZUIELEMENT* Tree() {
    ui_writer::ELEMENT root;
    root.name = H("CANVAS");
    root.kind = KZUI_KIND_GROUP;
    ui_writer::ELEMENT image;
    image.name = H("ATLAS");
    image.kind = KZUI_KIND_IMAGE;
    ui_writer::ELEMENT scene;
    scene.name = H("SCENE");
    scene.kind = KZUI_KIND_SCENE;
    root.children = {image, scene};
    const std::vector<uint8_t> stored = ui_writer::UiWriter_BuildTree(root);
    auto* blob = static_cast<uint8_t*>(UiTest_EnsureUiHeap()->Alloc(static_cast<uint32_t>(stored.size()), 16, 4, 1, 1));
    std::memcpy(blob, stored.data(), stored.size());
    auto* r = reinterpret_cast<KZUIELEMENT*>(blob);
    EXPECT_EQ(UiElement_BindTree(blob, stored.size(), r), 1);
    UI_SYSTEM::AddElement(s, r, 0);
    KZUIELEMENT* a = r->FirstChild();
    KZUIELEMENT* sc = a->NextSibling();
    Set(r, KZUI_ATTR_VISIBLE, UI_VALUE::Int(1));
    Set(a, KZUI_ATTR_VISIBLE, UI_VALUE::Int(1));
    Set(a, KZUI_ATTR_RESOURCE, UI_VALUE::Hash(kAtlas));
    Set(a, KZUI_ATTR_X, UI_VALUE::Float(-0.5f * s->half_width));
    Set(a, KZUI_ATTR_Y, UI_VALUE::Float(0.5f * s->half_height));
    // In front of the canvas view's near plane (0.95 from the eye at z 0).
    Set(a, KZUI_ATTR_Z, UI_VALUE::Float(-2.0f));
    Set(sc, KZUI_ATTR_VISIBLE, UI_VALUE::Int(1));
    Set(sc, KZUI_ATTR_RESOURCE, UI_VALUE::Hash(H(u"canvas_scene")));
    Set(sc, KZUI_ATTR_SCENE_TIME, UI_VALUE::Float(1.0f));
    tree = r;
    return r;
  }
  static void Set(KZUIELEMENT* e, uint32_t key, UI_VALUE v) { UiElement_Database(e)->SetValue(key, &v); }
  void ExpectReference(const std::vector<uint32_t>& pixels) {
    const std::string path = std::string(KZ_SOURCE_DIR) + "/tests/ui/data/ui_canvas_" + GetParam().name + ".ppm";
    if (std::getenv("KZ_WRITE_REFERENCE")) WritePpm(path, width, height, pixels);
    std::vector<uint8_t> reference;
    ASSERT_TRUE(ReadPpm(path, width, height, &reference)) << path;
    for (size_t i = 0; i < pixels.size(); ++i)
      for (int c = 0; c < 3; ++c) {
        const int got = (pixels[i] >> (16 - 8 * c)) & 255;
        ASSERT_NEAR(got, reference[i * 3 + c], 2) << "pixel " << i % width << ", " << i / width;
      }
  }

  uint32_t width = 160, height = GetParam().height;
  GFX_MODULE_DATA* m = nullptr;
  GFX_DISPLAY_MODE kept_display{};
  int32_t loaded = 0;
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT front_end, scenes;
  UI_SYSTEM* s = nullptr;
  KZUIELEMENT* tree = nullptr;
};

TEST_P(UiCanvasGl, TheTreeTheTextAndTheGlyphMatchTheirReference) {
  KZUIELEMENT* root = Tree();
  back_buffer_read::BACK_BUFFER_READ read(static_cast<int32_t>(width), static_cast<int32_t>(height));
  const KZMATRIX identity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  // The GUI view spans its clip rectangle: x 0..640 (-78.2..718.2 in
  // widescreen) and y 0..448 down the screen; ux and uy canvas units are a
  // pixel.
  const float half_x = GetParam().wide ? 224.0f * 16.0f / 9.0f : 320.0f;
  const float ux = 2.0f * half_x / static_cast<float>(width), uy = 448.0f / static_cast<float>(height);
  const float left = 320.0f - half_x;
  // The text one texel a pixel: its glyph cells (12 units of ascent below
  // the pen) from pixel (60, 24).
  const float at[3] = {left + 60.0f * ux, 12.0f * uy, 2.0f};
  const float glyph_at[3] = {left + 60.0f * ux, 56.0f * uy, 2.0f};
  const float centre[3] = {left + 120.0f * ux, 70.0f * uy, 2.0f};
  auto* atlas = static_cast<GFX_TEXTURE*>(Util_FindResource(KZUI_ELEMENT_DATA_KIND, 0, kAtlas, KZUI_TEXTURE_TYPE, 0,
                                                            nullptr, 0));
  ASSERT_NE(atlas, nullptr);
  const auto draw = [&] {
    Gfx_BeginFrame();
    Gfx_ClearFrame(0xFF000000u, 0, 1.0f);
    VelkoMenu_BeginElementDrawing(s);
    const int32_t warnings = s->warning_index;
    VelkoMenu_DrawElement(s, root, &identity);
    EXPECT_EQ(s->warning_index, warnings) << "the image's texture and the scene were found";
    GameText_SetupGuiView();
    Gfx_SetView(GameText_GetGuiView());
    GameText_DrawText(u"Play 0123", at, ux, uy, MENU_TEXT_ALIGN_LEFT, 0xFFFFFFFFu, 0);
    GameText_DrawText(u"|IG_PRIMARY|", glyph_at, ux, uy, MENU_TEXT_ALIGN_LEFT, 0xFFFFFFFFu, 0);
    GameText_DrawTextureCentred(centre, atlas, 0.5f * ux, 0.5f * uy);
    GameText_FillRect(0xFF2040A0u, left + 136.0f * ux, 4.0f * uy, 2.0f, 16.0f * ux, 8.0f * uy);
  };
  // The loaded textures' device objects are asked for by the first frame
  // that draws them and made by the device thread: the next frame shows them.
  draw();
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
  draw();

  // Picking: the pointer at the line's middle lies in its box.
  KZTEXT box;
  box.left = at[0];
  box.right = at[0] + 72.0f * ux;
  box.top = at[1];
  box.bottom = at[1] + 16.0f * uy;
  s->raw_pointer_x = 96.0f / static_cast<float>(width);
  s->raw_pointer_y = 20.0f / static_cast<float>(height);
  EXPECT_EQ(VelkoMenu_PickTextBox(s, &box, root, nullptr), 1);
  EXPECT_EQ(s->pick_element, root);
  EXPECT_EQ(s->pick_flag, 1);
  s->raw_pointer_x = 10.0f / static_cast<float>(width);
  EXPECT_EQ(VelkoMenu_PickTextBox(s, &box, nullptr, nullptr), 0) << "left of the line";
  EXPECT_EQ(s->pick_element, root);

  ASSERT_EQ(Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, &read), 1);
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
  ASSERT_EQ(read.done, 1);
  const std::vector<uint32_t>& p = read.pixels;
  // "Play 0123": every pixel of the nine cells is its glyph table texel.
  EXPECT_EQ(WrongGlyphPixels(p, width, u"Play 0123", 60, 24), 0) << "glyph pixels that differ from the table";
  // The image's atlas: 64 canvas units square, centred half way to the
  // top-left corner; its first cell is the green pad disc.
  uint32_t green = 0;
  for (uint32_t y = 0; y < height / 2; ++y)
    for (uint32_t x = 0; x < 56; ++x) {
      const uint32_t c = p[y * width + x];
      green += ((c >> 8) & 255) > 150 && ((c >> 16) & 255) < 80;
    }
  EXPECT_GT(green, 0u) << "the image drew";
  ExpectReference(p);
}

// The canvas view has y up the screen, the text's layout y down its lines:
// a text and a wrapped pair of lines put there read as in the GUI view,
// their top where it was put and the second line below the first.
TEST_P(UiCanvasGl, TextsInTheCanvasViewStandUprightWithTheirLinesDownTheScreen) {
  back_buffer_read::BACK_BUFFER_READ read(static_cast<int32_t>(width), static_cast<int32_t>(height));
  float hw = 0.0f, hh = 0.0f;
  VelkoMenu_GetCanvasHalfExtents(&hw, &hh);
  const float ux = 2.0f * hw / static_cast<float>(width), uy = 2.0f * hh / static_cast<float>(height);
  // A pixel's place on the canvas (its top-left corner); the glyph cells
  // stand 12 texels of ascent below the pen.
  const auto canvas = [&](float px, float py) { return std::array<float, 3>{-hw + px * ux, hh - py * uy, -2.0f}; };
  const std::array<float, 3> line = canvas(20.0f, 16.0f - 12.0f);
  const std::array<float, 3> lines = canvas(20.0f, 40.0f - 12.0f);
  const auto draw = [&] {
    Gfx_BeginFrame();
    Gfx_ClearFrame(0xFF000000u, 0, 1.0f);
    VelkoMenu_BeginElementDrawing(s);
    alignas(16) GFX_VIEW view;
    VelkoMenu_SetupUiView(&view);
    Gfx_SetView(&view);
    GameText_DrawText(u"Play 0123", line.data(), ux, uy, MENU_TEXT_ALIGN_LEFT, 0xFFFFFFFFu, 0);
    GAMETEXT* text = GameText_GetMenuText();
    text->ResetStyle();
    text->font_key = GAMETEXT_DEFAULT_FONT;
    text->SelectFont();
    text->wrap = 1;
    text->left = 0.0f;
    text->right = 40.0f;
    text->top = 0.0f;
    text->bottom = 64.0f;
    text->pen[2] = lines[2];
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) text->transform[i][j] = i == j ? 1.0f : 0.0f;
    text->transform[0][0] = ux;
    text->transform[1][1] = uy;
    text->transform[3][0] = lines[0];
    text->transform[3][1] = lines[1];
    text->PrintString(u"AB CD");
    Gfx_SetView(nullptr);
  };
  draw();
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
  draw();
  ASSERT_EQ(Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, &read), 1);
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
  ASSERT_EQ(read.done, 1);
  EXPECT_EQ(WrongGlyphPixels(read.pixels, width, u"Play 0123", 20, 16), 0) << "the line drawn upright";
  EXPECT_EQ(WrongGlyphPixels(read.pixels, width, u"AB", 20, 40), 0) << "the first of two lines on top";
  EXPECT_EQ(WrongGlyphPixels(read.pixels, width, u"CD", 20, 56), 0) << "the second below it";
}

INSTANTIATE_TEST_SUITE_P(Canvases, UiCanvasGl,
                         ::testing::Values(CANVAS{"4x3", 0, 120}, CANVAS{"16x9", 1, 90}),
                         [](const ::testing::TestParamInfo<CANVAS>& info) { return std::string(info.param.name); });

}  // namespace ui_canvas_gl_test
