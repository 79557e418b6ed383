// An option screen drawn on the OpenGL device (EGL surfaceless) and read
// back: the rows print their names in the shared row scene's name text,
// in the front end's default font, the focused row in black and the others
// in the text's own white, and a down press through the input pump moves
// the black row; a layer's scene item prints its shown text part through
// its text row in the same font, and its hidden part stays empty. Skips
// without an OpenGL 3.3 core context.
#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "engine/font/font_services.h"
#include "engine/font/text.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_registry.h"
#include "render/model/model.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/texture.h"
#include "render/resource/texture_device.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/text/text_services.h"
#include "render/view/view.h"
#include "tests/render/scene/gl_draw_fixture.h"
#include "tests/support/menu_input_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/package/package_writer.h"
#include "tools/scene/scene_writer.h"
#include "tools/ui/layout_writer.h"
#include "tools/ui/ui_writer.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_handler.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/options/option_draw.h"
#include "ui/menu/options/option_items.h"
#include "ui/menu/options/option_rows.h"
#include "ui/scene/ui_element.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/glyph_tables.h"

namespace option_frame_gl_test {

using gl_draw_fixture::kSize;
constexpr uint32_t kFontContext = "OPTION_FRAME_FONT"_kzhash;
constexpr uint32_t kLayoutContext = "OPTION_FRAME_LAYOUT"_kzhash;
constexpr uint32_t kGrey = 0xFF808080u;

// Rows that name themselves: "HHH" and "III" are solid enough to count.
struct NAMED final : MENU_OPTION_ITEM_INTERFACE {
  explicit NAMED(const char16_t* name) : name_(name) {}
  int32_t Increment(MENU_OPTION_ARGUMENT*) override { return 1; }
  void NameText(MENU_OPTION_ARGUMENT*, KZTEXT* text) override { text->PrintString(name_); }
  const char16_t* name_;
};
NAMED first(u"HHH"), second(u"HHH");
MENU_OPTION_DESCRIPTION rows[] = {
    {MENU_OPTION_TOGGLE, 0x101, 0x201, &first, nullptr, {}, 0},
    {MENU_OPTION_TOGGLE, 0x102, 0x202, &second, nullptr, {}, 0},
};

using menu_input_fixture::pressed;
constexpr const MENU_INPUT_SERVICES& kInput = menu_input_fixture::kSlotZero;
MENU_PROCESS_SERVICES services{};

class OptionFrameGl : public gl_draw_fixture::GL_DRAW_TEST {
 protected:
  void SetUp() override {
    GL_DRAW_TEST::SetUp();
    if (!device) return;
    kept_services = Util_GetTextRenderServices();
    Util_SetTextRenderServices(Gfx_GetTextServices());
    test_support::ResetResourceRegistry();
    VelkoMenu_RegisterUiResourceHandlers();
    Gfx_RegisterTextureResourceHandler();
    Util_RegisterResourceHandler(Gfx_GetFontResourceHandler());
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    VelkoMenu_RegisterLayoutHandlers();
    std::vector<uint8_t> bytes;
    ASSERT_EQ(ui_writer::UiWriter_BuildFrontEnd(&bytes), 1);
    files.Add("VelkoFrontend.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&fonts, kFontContext, "VelkoFrontend.iff", &heap, &work), 1);
    PACKAGE_DESCRIPTION d;
    ASSERT_EQ(layout_writer::LayoutWriter_AddFrontEnd(&d), 1);
    bytes.clear();
    ASSERT_EQ(PackageWriter_Build(d, &bytes), 1);
    files.Add("options.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&layouts, kLayoutContext, "options.iff", &heap, &work), 1);
    GameText_ResetGlyphTables();
    GameText_InitGlyphTables();
    Gfx_InitDeviceState(nullptr, nullptr);
    const KZUITEXT_FONT_ENTRY* entry = GameText_GetMenuText()->FindFont(GAMETEXT_DEFAULT_FONT);
    ASSERT_NE(entry, nullptr);
    const KZFONT_DATA* font = entry->font.get();
    ASSERT_NE(font, nullptr);
    page = static_cast<GFX_TEXTURE*>(Window_FromOffset(font->page_textures[0].get()[0]));
    ASSERT_NE(page, nullptr);
    // No device thread makes the page's objects here.
    Gfx_CreateGpuObjectNow(&page->device);
    Gfx_CreateDeviceTexture(page);
    loaded = 1;
    services.option_event = &VelkoMenu_HandleOptionEvent;
    VelkoMenu_SetProcessServices(&services);
    VelkoMenu_SetInputServices(&kInput);
    screen.name_hash = 0x0916;
    screen.hook = &VelkoMenu_OptionScreenHook;
    screen.options = rows;
    screen.option_count = 2;
    screen.layout_hash = Util_HashWideString(u"options", KZHASH_NO_LIMIT);
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x0916, &screen));
    ASSERT_NE(process, nullptr);
  }
  void TearDown() override {
    if (device) {
      if (process) VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
      VelkoMenu_SetInputServices(nullptr);
      VelkoMenu_SetProcessServices(nullptr);
      GFX_MATERIAL_DESC none{};
      Gfx_ApplyDefaultShader(Gfx_GetDefaultShader(GFX_DEFAULT_GLYPH), &none);
      if (page) page->last_use = 0;  // the test's frames are replayed in place
      Gfx_ReleaseDeviceState();
      if (loaded) {
        GameText_ResetGlyphTables();
        GameText_GetMenuText()->SetFontTable(0, nullptr, 1.0f, 0);
        GameText_GetMenuText()->SetIconTable(0, nullptr, 0);
      }
      layouts.Unload();
      fonts.Unload();
      test_support::ResetResourceRegistry();
      Util_SetTextRenderServices(kept_services);
    }
    GL_DRAW_TEST::TearDown();
  }
  void Press(uint32_t button) {
    const uint32_t id = static_cast<uint32_t>(VelkoMenu_GetProcessId(process));
    pressed = button;
    VelkoMenu_UpdateProcess(id, 1.0f / 60);
    pressed = 0;
    VelkoMenu_UpdateProcess(id, 1.0f / 60);
  }
  // The rows drawn in a flat view of 64 x 64 units, y up, two units a
  // pixel: the first row's name from the top left corner and the second
  // one row step (27 units) below.
  std::vector<uint32_t> Draw() {
    NewFrame(kGrey);
    alignas(16) GFX_VIEW view;
    Gfx_InitScreenView(&view, Gfx_GetBackBuffer());
    const GFX_VIEW_BOX clip{{-16.0f, 16.0f, 0.0f, 0.0f}, {16.0f, -16.0f, -1000.0f, 0.0f}};
    view.SetClipRect(&clip);
    view.camera_to_world = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 600, 1}}};
    view.dirty |= GFX_VIEW_DIRTY_WORLD_TO_VIEW | GFX_VIEW_DIRTY_VIEW_PROJECTION | GFX_VIEW_DIRTY_FRUSTUM;
    Gfx_SetView(&view);
    const float origin[3] = {-16.0f, 29.0f, 0.0f};
    VelkoMenu_DrawOptionRows(origin, &view);
    std::vector<uint32_t> p = ReplayAndRead();
    Gfx_SetView(nullptr);
    return p;
  }
  enum SHADE { kBlack, kWhite };
  // Pixels of the shade in rows [y0, y1).
  static int32_t Count(const std::vector<uint32_t>& p, uint32_t y0, uint32_t y1, SHADE shade) {
    int32_t n = 0;
    for (uint32_t y = y0; y < y1; ++y)
      for (uint32_t x = 0; x < kSize; ++x) {
        const uint32_t g = p[y * kSize + x] >> 8 & 255;
        n += shade == kBlack ? g < 64 : g > 192;
      }
    return n;
  }
  static std::string Picture(const std::vector<uint32_t>& p) {
    std::string s;
    for (uint32_t y = 0; y < kSize; ++y) {
      for (uint32_t x = 0; x < kSize; ++x) {
        const uint32_t g = p[y * kSize + x] >> 8 & 255;
        s += g > 192 ? '#' : g < 64 ? '.' : ' ';
      }
      s += '\n';
    }
    return s;
  }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT fonts, layouts;
  GFX_TEXTURE* page = nullptr;
  int32_t loaded = 0;
  const KZTEXT_RENDER_SERVICES* kept_services = nullptr;
  MENU_DEFINITION screen{};
  MENU_PROCESS* process = nullptr;
};

TEST_F(OptionFrameGl, TheFocusedRowIsDrawnInBlackAndADownPressMovesIt) {
  const MENU_OPTION_ROWS_STATE* s = VelkoMenu_GetOptionRowsState();
  ASSERT_NE(s->row_scene, nullptr) << "the shared row scene from the writer's package";
  ASSERT_EQ(s->selected, 0);
  // The first row's glyphs fill pixel rows 0..13; the second row, one step
  // of 27 below, shows the tops of its glyphs' strokes in rows 27..31.
  const std::vector<uint32_t> before = Draw();
  EXPECT_GT(Count(before, 0, 14, kBlack), 60) << Picture(before);
  EXPECT_EQ(Count(before, 0, 14, kWhite), 0);
  EXPECT_GT(Count(before, 27, 32, kWhite), 20);
  EXPECT_EQ(Count(before, 27, 32, kBlack), 0);
  EXPECT_EQ(Count(before, 14, 27, kBlack) + Count(before, 14, 27, kWhite), 0) << "grey between the rows";
  // Three 8-unit glyphs: nothing right of x = 24.
  for (uint32_t y = 0; y < kSize; ++y)
    for (uint32_t x = 24; x < kSize; ++x) ASSERT_EQ(before[y * kSize + x], kGrey) << x << ", " << y;

  Press(MENU_BUTTON_DOWN);
  ASSERT_EQ(s->selected, 1);
  const std::vector<uint32_t> after = Draw();
  EXPECT_EQ(Count(after, 0, 14, kBlack), 0) << Picture(after);
  EXPECT_EQ(Count(after, 0, 14, kWhite), Count(before, 0, 14, kBlack)) << "the same glyphs in the text's white";
  EXPECT_EQ(Count(after, 27, 32, kBlack), Count(before, 27, 32, kWhite));
  EXPECT_EQ(Count(after, 27, 32, kWhite), 0);
}

// The layer's panel: a shown part at the top of the view and a hidden one
// under it, both with a text row printing "HHH".
void WriteHhh(const MENU_ELEMENT_CONTEXT* c) { c->text->PrintString(u"HHH"); }
uint32_t Wide(const char16_t* name) { return Util_HashWideString(name, KZHASH_NO_LIMIT); }
const VELKO_TEXT_BINDING kPanelTexts[] = {{0, Wide(u"SHOWN"), &WriteHhh, nullptr},
                                          {0, Wide(u"HIDDEN"), &WriteHhh, nullptr}};
const VELKO_LAYOUT_BINDINGS kPanelBindings = {nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, kPanelTexts, 2};

TEST_F(OptionFrameGl, ALayersTextRowPrintsItsShownPartInTheFontAndTheHiddenPartStaysEmpty) {
  if (!device) GTEST_SKIP();
  scene_writer::SCENE scene;
  scene.name = u"panel_text_scene";
  scene.end_time = 1.0f;
  const auto part = [](const char16_t* name, float top, uint8_t flags) {
    scene_writer::TEXT t;
    t.name = name;
    t.box[0] = -16.0f;
    t.box[1] = 16.0f;
    t.box[2] = top;
    t.box[3] = top + 28.0f;
    t.flags = flags;
    return t;
  };
  // The shown part's glyphs fill pixel rows 0..13 (its top 29 units up, as
  // the option rows' first row); the hidden part's would fill the rows
  // under them.
  scene.texts = {part(u"SHOWN", -29.0f, 0), part(u"HIDDEN", -1.0f, 0x80)};
  layout_writer::LAYOUT panel;
  panel.items.push_back(layout_writer::Scene(Wide(u"PANEL"), u"panel_text_scene", 1, 0.0f, 1.0f));
  const std::vector<uint8_t> layout_bytes = layout_writer::LayoutWriter_Build(panel);
  const std::vector<uint8_t> scene_bytes = scene_writer::SceneWriter_Build(scene);
  PACKAGE_DESCRIPTION d;
  const struct {
    uint32_t name, type;
    const std::vector<uint8_t>* bytes;
  } items[] = {{Wide(u"panel_text"), LAYOUT_RESOURCE_TYPE, &layout_bytes},
               {Wide(u"panel_text_scene"), GFX_SCENE_RESOURCE_TYPE, &scene_bytes}};
  for (uint32_t b = 0; b < 2; ++b) {
    PACKAGE_WRITER_BLOCK block;
    block.data = *items[b].bytes;
    PACKAGE_WRITER_ITEM item;
    item.name_hash = items[b].name;
    item.type_hash = items[b].type;
    item.offsets.assign(b + 1, KZPACKAGE_NO_OFFSET);
    item.offsets[b] = 0;
    d.items.push_back(item);
    d.blocks.push_back(block);
  }
  std::vector<uint8_t> bytes;
  ASSERT_EQ(PackageWriter_Build(d, &bytes), 1);
  files.Add("panel_text.iff", bytes);
  KZSTATICCONTEXT panels;
  ASSERT_EQ(package_test::LoadPackage(&panels, "OPTION_FRAME_PANEL"_kzhash, "panel_text.iff", &heap, &work), 1);
  auto* layout = static_cast<MENU_LAYOUT*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, 0, Wide(u"panel_text"), LAYOUT_RESOURCE_TYPE, 0, nullptr, 0));
  ASSERT_NE(layout, nullptr);
  VelkoMenu_BindLayoutElements(layout, &kPanelBindings, 1, 0);

  // The view of Draw (): 32 x 32 units, y up, two units a pixel.
  NewFrame(kGrey);
  alignas(16) GFX_VIEW view;
  Gfx_InitScreenView(&view, Gfx_GetBackBuffer());
  const GFX_VIEW_BOX clip{{-16.0f, 16.0f, 0.0f, 0.0f}, {16.0f, -16.0f, -1000.0f, 0.0f}};
  view.SetClipRect(&clip);
  view.camera_to_world = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 600, 1}}};
  view.dirty |= GFX_VIEW_DIRTY_WORLD_TO_VIEW | GFX_VIEW_DIRTY_VIEW_PROJECTION | GFX_VIEW_DIRTY_FRUSTUM;
  Gfx_SetView(&view);
  VelkoMenu_DrawLayerKeepView(layout, process, nullptr);
  const std::vector<uint32_t> p = ReplayAndRead();
  Gfx_SetView(nullptr);
  EXPECT_GT(Count(p, 0, 14, kWhite), 60) << "the shown part's glyphs in its white\n" << Picture(p);
  for (uint32_t y = 14; y < kSize; ++y)
    for (uint32_t x = 0; x < kSize; ++x) ASSERT_EQ(p[y * kSize + x], kGrey) << "nothing of the hidden part: " << x << ", " << y;
  VelkoMenu_ReleaseLayout(layout);
  panels.Unload();
}

// The row scene's parts place the disc model, which each draw stamps with
// the frame; once that frame has been presented the package unloads at
// once. Unloading runs on a thread of its own so that a wait that never
// ends fails the test instead of hanging it.
TEST_F(OptionFrameGl, TheRowScenesModelsUnloadOnceTheirFrameIsPresented) {
  if (!device) GTEST_SKIP();
  const MENU_OPTION_ROWS_STATE* s = VelkoMenu_GetOptionRowsState();
  ASSERT_NE(s->row_scene, nullptr);
  ASSERT_GT(s->row_scene->skeleton_count, 0) << "the row scene's parts place a model";
  Draw();
  EXPECT_EQ(s->row_scene->GetSkeleton(0)->morph_frame, frame) << "drawn in the test's frame";
  VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
  process = nullptr;
  std::future<void> unload = std::async(std::launch::async, [this] { layouts.Unload(); });
  const bool finished = unload.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  if (!finished) buffer->frame_number = 0;  // lets the stuck wait end
  unload.get();
  EXPECT_TRUE(finished) << "the unload waited for a frame that had been presented";
}

}  // namespace option_frame_gl_test
