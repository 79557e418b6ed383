// The main-game bar drawn by the overlay pass on the OpenGL device (EGL
// surfaceless) and read back: the rules' kind starts the scorebug, its
// "NewScorebug" bar from the package kzoverlays writes comes in with live
// play and prints both scores through their "OVERLAY" tokens: a three for
// team one changes only the right half's pixels (its score part), a score
// for team two only the left half's. Skips without an OpenGL 3.3 core
// context.
#include <string>
#include <vector>

#include "engine/font/font_services.h"
#include "engine/font/text.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_registry.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_packages.h"
#include "presentation/overlay/overlay_script.h"
#include "presentation/overlay/overlay_text.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/texture.h"
#include "render/resource/texture_device.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "render/text/text_services.h"
#include "render/view/view.h"
#include "tests/render/scene/gl_draw_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/localize/default_texts.h"
#include "tools/localize/localize_writer.h"
#include "tools/overlay/overlay_writer.h"
#include "tools/ui/ui_writer.h"
#include "ui/layout/layout_handler.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"
#include "render/scene/scene_instance.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/ui_view.h"
#include "ui/scene/ui_element.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/glyph_tables.h"
#include "ui/text/game_text_parameters.h"

#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "presentation/overlay/scorebug/main_game_scorebug.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "presentation/overlay/text/overlay_text_families.h"
#include "tests/support/game_type_fixture.h"

namespace scorebug_draw_gl_test {

constexpr uint32_t kGrey = 0xFF808080u;
constexpr uint32_t kWidth = 640, kHeight = 360;  // half the canvas: the digits are a few pixels tall
int32_t scores[2] = {0, 0};  // team one, team two

class ScorebugDrawGl : public gl_draw_fixture::GL_DRAW_TEST {
 protected:
  ScorebugDrawGl() {
    width = kWidth;
    height = kHeight;
  }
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
    Overlay_RegisterResourceHandler();
    std::vector<uint8_t> bytes;
    ASSERT_EQ(ui_writer::UiWriter_BuildFrontEnd(&bytes), 1);
    files.Add("VelkoFrontend.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&fonts, "SCOREBUG_GL_FONT"_kzhash, "VelkoFrontend.iff", &heap, &work), 1);
    bytes.clear();
    ASSERT_EQ(overlay_writer::OverlayWriter_BuildScorebugPackage(&bytes), 1);
    files.Add("newscorebug.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&overlays, OVERLAY_LOADED_CONTEXT, "newscorebug.iff", &heap, &work), 1);
    GameText_ResetGlyphTables();
    GameText_InitGlyphTables();
    Gfx_InitDeviceState(nullptr, nullptr);
    const KZUITEXT_FONT_ENTRY* entry = GameText_GetMenuText()->FindFont(GAMETEXT_DEFAULT_FONT);
    ASSERT_NE(entry, nullptr);
    page = static_cast<GFX_TEXTURE*>(Window_FromOffset(entry->font.get()->page_textures[0].get()[0]));
    ASSERT_NE(page, nullptr);
    Gfx_CreateGpuObjectNow(&page->device);
    Gfx_CreateDeviceTexture(page);
    loaded = 1;
    std::vector<uint8_t> table;
    ASSERT_TRUE(LocalizeWriter_Build(LocalizeWriter_DefaultTexts(), &table));
    texts_size = (static_cast<uint32_t>(table.size()) + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE * KZWINDOW_GRANULE;
    texts = static_cast<uint8_t*>(Window_AllocPages(texts_size, 1));
    std::memcpy(texts, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(texts, static_cast<uint32_t>(table.size())), 1);
    VelkoMenu_InitScreenSlot();
    OVERLAY_TOKEN_SERVICES t = Overlay_GetTokenServices();
    t.Overlay_GetDisplayedScore = [](int32_t team_one) { return scores[team_one ? 0 : 1]; };
    Overlay_SetTokenServices(&t);
    Overlay_InstallTextHandler();
    GameType_SetCurrent(&type);
    GameType_SetRuleWord(SCOREBUG_RULE_WORD, SCOREBUG_KIND_MAIN_GAME);
    GameType_SetState(10);  // live play
    SCOREBUG_SERVICES s = Overlay_GetScorebugServices();
    s.Overlay_IsScorebugPackageLoaded = [] { return 1; };
    Overlay_SetScorebugServices(&s);
    Overlay_Init(Overlay_GetManager(), OVERLAY_LOADED_CONTEXT, OVERLAY_VELKO_CONTEXT);
    process.frame_seconds = 1.0f / 60.0f;
  }
  void TearDown() override {
    if (device) {
      Overlay_StopScorebug();
      Overlay_Shutdown(Overlay_GetManager());
      *Overlay_GetManager() = OVERLAY_MANAGER{};
      Overlay_SetScorebugServices(nullptr);
      Overlay_RemoveTextHandler();
      Overlay_SetTokenServices(nullptr);
      GameType_SetCurrent(nullptr);
      if (texts) {
        Util_GetLocalize().UnbindTable(texts);
        Window_FreePages(texts, texts_size);
      }
      GFX_MATERIAL_DESC none{};
      Gfx_ApplyDefaultShader(Gfx_GetDefaultShader(GFX_DEFAULT_GLYPH), &none);
      if (page) page->last_use = 0;
      Gfx_ReleaseDeviceState();
      if (loaded) {
        GameText_ResetGlyphTables();
        GameText_GetMenuText()->SetFontTable(0, nullptr, 1.0f, 0);
        GameText_GetMenuText()->SetIconTable(0, nullptr, 0);
      }
      overlays.Unload();
      fonts.Unload();
      test_support::ResetResourceRegistry();
      Util_SetTextRenderServices(kept_services);
    }
    GL_DRAW_TEST::TearDown();
  }
  // The match frame's overlay part, then one frame of the overlay pass over
  // grey.
  std::vector<uint32_t> Frame() {
    Overlay_UpdateScorebug(process.frame_seconds);
    Overlay_Update(Overlay_GetManager(), &process, process.frame_seconds, 0);
    NewFrame(kGrey);
    Overlay_Draw(Overlay_GetManager(), &process, 0);
    std::vector<uint32_t> p = ReplayAndRead();
    Gfx_SetView(nullptr);
    return p;
  }
  // Pixels that differ between two frames, in the left and the right half.
  static void Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int32_t* left,
                          int32_t* right) {
    *left = *right = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
      for (uint32_t x = 0; x < kWidth; ++x)
        if (a[y * kWidth + x] != b[y * kWidth + x]) ++*(x < kWidth / 2 ? left : right);
  }
  static int32_t Drawn(const std::vector<uint32_t>& p) {
    int32_t n = 0;
    for (uint32_t c : p) n += c != kGrey;
    return n;
  }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT fonts, overlays;
  GFX_TEXTURE* page = nullptr;
  int32_t loaded = 0;
  uint8_t* texts = nullptr;
  uint32_t texts_size = 0;
  const KZTEXT_RENDER_SERVICES* kept_services = nullptr;
  MENU_PROCESS process = {};
  GAMETYPE_REPLAY type;
};

TEST_F(ScorebugDrawGl, TheBarComesInWithLivePlayAndPrintsEachTeamsScoreInItsOwnHalf) {
  if (!device) GTEST_SKIP();
  scores[0] = scores[1] = 0;
  Overlay_StartScorebug();
  SCOREBUG_MAIN_GAME* bug = Overlay_GetMainGame();
  ASSERT_NE(bug, nullptr);
  Overlay_ShowScorebug();
  std::vector<uint32_t> first;
  for (int32_t i = 0; i < 30 && bug->state != 2; ++i) first = Frame();
  ASSERT_EQ(bug->state, 2) << "in with live play";
  for (int32_t i = 0; i < 60; ++i) first = Frame();  // its in event run
  ASSERT_GT(Drawn(first), 20) << "the scores' and the period's digits";
  scores[0] = 3;
  const std::vector<uint32_t> three = Frame();
  int32_t left = 0, right = 0;
  Differences(first, three, &left, &right);
  EXPECT_GT(right, 10) << "team one's score part";
  EXPECT_EQ(left, 0);
  scores[1] = 2;
  const std::vector<uint32_t> two = Frame();
  Differences(three, two, &left, &right);
  EXPECT_GT(left, 10) << "team two's score part";
  EXPECT_EQ(right, 0);
  scores[0] = 0;
  scores[1] = 0;
  Differences(first, Frame(), &left, &right);
  EXPECT_EQ(left + right, 0) << "the same scores draw the same frame";
}

}  // namespace scorebug_draw_gl_test
