// The shipped clipboard scene drawn by the UI runtime on the OpenGL device
// (EGL surfaceless, 640 x 360, widescreen) over a match in live play in
// which the one home user's team called a timeout, and read back: the
// timeout clock, the current tab and the substitution rows' fouls print
// their glyphs through the clipboard's tokens (pixels the same frame lacks
// with the clipboard's text handler unlinked); a page on, the inbounding
// panel's rows print their players and plays; paged to the coach settings
// the setting names print in their rows and the players' rows go. Skips
// without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/actors/core/actor_controller.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "league/game_mode/settings/user_setup.h"
#include "platform/gpu/gl_device.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/stats/player_form.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "presentation/overlay/clipboard/clipboard_panels.h"
#include "presentation/hud/hud_components.h"
#include "presentation/overlay/clipboard/clipboard_rules.h"
#include "presentation/overlay/clipboard/clipboard_scene.h"
#include "presentation/overlay/clipboard/clipboard_text.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/clipboard/quick_menus.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/texture_handler.h"
#include "render/scene/primitive_batch.h"
#include "render/scene/scene_handlers.h"
#include "render/text/text_services.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/match_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tests/support/ui_heap_fixture.h"
#include "tools/localize/default_texts.h"
#include "tools/localize/localize_writer.h"
#include "tools/overlay/clipboard_writer.h"
#include "tools/players/player_content_writer.h"
#include "tools/ui/ui_writer.h"
#include "ui/menu/ui_system.h"
#include "ui/menu/ui_view.h"
#include "ui/scene/ui_database.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_element_draw.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/glyph_tables.h"

namespace clipboard_draw_gl_test {

constexpr int32_t kWidth = 640, kHeight = 360;
constexpr uint32_t kFrontEnd = "CLIPBOARD_GL_FRONT_END"_kzhash;
constexpr uint32_t kScene = "CLIPBOARD_GL_SCENE"_kzhash;
constexpr uint32_t kPage = 0x200u;  // the page-forward button

// The match's part of the fixture: its set-up and tear-down called by hand
// around the drawing's.
class MATCH_PART : public match_fixture::GAME_START_TEST {
 public:
  void TestBody() override {}
  // Live play, the one human on the offence's point guard.
  TEAM_GAME_RECORD* Up() {
    SetUp();
    GameMode_SetUserSide(0, 1);
    TEAM_GAME_RECORD* offence = StartLivePossession(11);
    Actor_AssignToUser(Slot(offence, 1), 0);
    return offence;
  }
  static GAME_ACTOR* At(TEAM_GAME_RECORD* team, int32_t slot) { return Slot(team, slot); }
  void Down() { TearDown(); }
};

int32_t g_in_use[10];
uint32_t g_press = 0;

// A canvas box (y up, from the centre) in pixels of the frame.
struct BOX {
  int32_t x0, y0, x1, y1;
};
BOX Canvas(float left, float top, float right, float bottom) {
  const auto px = [](float x) { return static_cast<int32_t>((x + 640.0f) * kWidth / 1280.0f); };
  const auto py = [](float y) { return static_cast<int32_t>((360.0f - y) * kHeight / 720.0f); };
  return {px(left), py(top), px(right), py(bottom)};
}
// Pixels of the box where the two frames differ by more than 24 in a channel.
int32_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const BOX& box) {
  int32_t n = 0;
  for (int32_t y = box.y0; y < box.y1; ++y)
    for (int32_t x = box.x0; x < box.x1; ++x) {
      const uint32_t p = a[static_cast<size_t>(y * kWidth + x)], q = b[static_cast<size_t>(y * kWidth + x)];
      for (int32_t c = 0; c < 24; c += 8)
        if (std::abs(static_cast<int32_t>((p >> c) & 255) - static_cast<int32_t>((q >> c) & 255)) > 24) {
          ++n;
          break;
        }
    }
  return n;
}

class ClipboardDrawGl : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    m = Gfx_GetModuleData();
    kept_display = m->display_settings;
    m->display_settings.width = kWidth;
    m->display_settings.height = kHeight;
    m->display_settings.wide = 1;
    SetUpPipeline(0, &Make);
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    Gfx_InitSceneDrawing();
    test_support::ResetResourceRegistry();
    VelkoMenu_RegisterUiResourceHandlers();
    Gfx_RegisterTextureResourceHandler();
    Util_RegisterResourceHandler(Gfx_GetFontResourceHandler());
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    Gfx_InstallTextServices();
    std::vector<uint8_t> front_end_bytes, scene_bytes, table;
    ASSERT_EQ(ui_writer::UiWriter_BuildFrontEnd(&front_end_bytes), 1);
    ASSERT_EQ(clipboard_writer::ClipboardWriter_BuildClipboardPackage(&scene_bytes), 1);
    files.Add("VelkoFrontend.iff", front_end_bytes);
    files.Add("coachsclipboard.iff", scene_bytes);
    ASSERT_EQ(package_test::LoadPackage(&front_end, kFrontEnd, "VelkoFrontend.iff", &heap, &work), 1);
    ASSERT_EQ(package_test::LoadPackage(&scene, kScene, "coachsclipboard.iff", &heap, &work), 1);
    loaded = 1;
    // As the overlays load a UI scene's package: under the root UI context.
    VelkoMenu_GetRootUiContext()->AddChild(&scene);
    GameText_ResetGlyphTables();
    GameText_InitGlyphTables();
    GameText_UpdateGlyphTables(0.0f);
    ASSERT_TRUE(LocalizeWriter_Build(LocalizeWriter_DefaultTexts(), &table));
    texts_size = (static_cast<uint32_t>(table.size()) + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE * KZWINDOW_GRANULE;
    texts = static_cast<uint8_t*>(Window_AllocPages(texts_size, 1));
    std::memcpy(texts, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(texts, static_cast<uint32_t>(table.size())), 1);
    bound = 1;
    UiTest_EnsureUiHeap();
    VelkoMenu_SetRootDatabase(VelkoMenu_GetGlobalDatabase());
    ASSERT_EQ(VelkoMenu_InitUiRuntime(), 1);
    s = VelkoMenu_GetUiSystem();
    VelkoMenu_GetCanvasHalfExtents(&s->half_width, &s->half_height);
    // As the program's start-up gives the runtime its text object and the
    // game's token handlers.
    VelkoMenu_SetUiTextObject(GameText_GetMenuText());
    VelkoMenu_SetTextTokenList(GameText_GetParameterList());

    offence = match.Up();
    for (int32_t& u : g_in_use) u = 0;
    g_in_use[0] = 1;
    g_press = 0;
    saved = Overlay_GetClipboardServices();
    OVERLAY_CLIPBOARD_SERVICES& c = Overlay_GetClipboardServices();
    c = OVERLAY_CLIPBOARD_SERVICES{};
    c.Online_IsControllerSlotFree = [](int32_t k) { return k >= 0 && k < 10 && g_in_use[k] ? 1 : 0; };
    c.Online_GetInputPressed = [](int32_t k) { return k == 0 ? g_press : 0u; };
    c.Main_GetFrameTime = [] { return 1.0f / 60.0f; };
    Overlay_FillClipboardRulesCalls(&c);
    saved_flow = Rules_GetFlowServices();
    RULES_FLOW_SERVICES flow = saved_flow;
    flow.Overlay_IsTimeoutMenuGame = &Overlay_IsTimeoutMenuGame;
    flow.Presentation_PostTimeoutEvent = [](TEAM_GAME_RECORD* team, int32_t) { Overlay_OpenClipboardForTimeout(team); };
    Rules_SetFlowServices(&flow);
    tree = static_cast<KZUIELEMENT*>(VelkoMenu_FindUiResource(KZUI_ELEMENT_DATA_KIND, CLIPBOARD_SCENE, KZUIELEMENT_TYPE));
    ASSERT_NE(tree, nullptr) << "the shipped scene's tree is found under the root UI context";
    UI_SYSTEM::AddElement(s, tree, 0);
    Overlay_StartClipboardModule();
    Overlay_UpdateClipboard(0.0f);
    started = 1;
  }
  void TearDown() override {
    if (started) {
      Overlay_StopClipboardModule();
      Overlay_GetClipboardServices() = saved;
      Rules_SetFlowServices(&saved_flow);
      match.Down();
    }
    if (quick_tree) UI_SYSTEM::RemoveElement(s, quick_tree);
    if (tree) UI_SYSTEM::RemoveElement(s, tree);
    VelkoMenu_SetTextTokenList(nullptr);
    VelkoMenu_SetUiTextObject(nullptr);
    if (bound) Util_GetLocalize().UnbindTable(texts);
    if (texts) Window_FreePages(texts, texts_size);
    if (loaded) {
      GameText_ResetGlyphTables();
      GameText_GetMenuText()->SetFontTable(0, nullptr, 1.0f, 0);
      GameText_GetMenuText()->SetIconTable(0, nullptr, 0);
      Gfx_WaitGpuIdle();
      if (pictures_loaded) {
        pictures.UnlinkSibling();
        pictures.Unload();
      }
      if (quick_loaded) {
        quick.UnlinkSibling();
        quick.Unload();
      }
      scene.UnlinkSibling();
      scene.Unload();
      front_end.Unload();
      test_support::ResetResourceRegistry();
    }
    if (device) TearDownPipeline();
    m->display_settings = kept_display;
    VelkoMenu_UpdateDisplayFlags();
  }
  // A match frame, the clipboard's input frame and the runtime's update.
  void Step(uint32_t press = 0) {
    Player_StepGameFrame(1.0f / 60.0f);
    g_press = press;
    Overlay_ClipboardInputFrame(1.0f / 60.0f);
    g_press = 0;
    UI_SYSTEM::Update(s, 1.0f / 60.0f);
  }
  // One frame of the runtime's draw pass read back (the first of two: the
  // device objects of the textures it asks for exist by the second).
  std::vector<uint32_t> Draw() {
    back_buffer_read::BACK_BUFFER_READ read(kWidth, kHeight);
    for (int32_t pass = 0; pass < 2; ++pass) {
      Gfx_BeginFrame();
      Gfx_ClearFrame(0xFF303030u, 0, 1.0f);
      VelkoMenu_DrawUiSystem(s, nullptr);
      if (pass == 1) EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, &read), 1);
      Gfx_EndFrame();
      Gfx_WaitGpuIdle();
    }
    EXPECT_EQ(read.done, 1);
    return read.pixels;
  }
  // The frame's glyphs: the frame apart from the one drawn with the
  // clipboard's text handler unlinked.
  std::vector<uint32_t> Bare() {
    Overlay_UnlinkClipboardTextHandler();
    std::vector<uint32_t> p = Draw();
    Overlay_LinkClipboardTextHandler();
    return p;
  }

  GFX_MODULE_DATA* m = nullptr;
  GFX_DISPLAY_MODE kept_display{};
  int32_t loaded = 0, bound = 0, started = 0;
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT front_end, scene, quick;
  int32_t quick_loaded = 0, pictures_loaded = 0;
  KZSTATICCONTEXT pictures;
  KZUIELEMENT* quick_tree = nullptr;
  uint8_t* texts = nullptr;
  uint32_t texts_size = 0;
  UI_SYSTEM* s = nullptr;
  KZUIELEMENT* tree = nullptr;
  MATCH_PART match;
  OVERLAY_CLIPBOARD_SERVICES saved;
  RULES_FLOW_SERVICES saved_flow;
  TEAM_GAME_RECORD* offence = nullptr;
};

TEST_F(ClipboardDrawGl, TheOpenClipboardPrintsItsClockTabAndPlayersAndPagedItsSettingNames) {
  // The single-side group's board: its place on the canvas.
  constexpr float kLeft = -150.0f, kTop = 110.0f;
  const auto board = [&](float x0, float y0, float x1, float y1) {
    return Canvas(kLeft + x0, kTop + y0, kLeft + x1, kTop + y1);
  };
  const BOX clock = board(14.0f, 0.0f, 110.0f, -34.0f), tab = board(80.0f, 0.0f, 220.0f, -34.0f);
  // The rows' fouls column (the small league's players carry no names here).
  const auto fouls_row = [&](int32_t r) { return board(200.0f, -40.0f - 30.0f * r, 236.0f, -70.0f - 30.0f * r); };
  const auto setting_row = [&](int32_t r) { return board(28.0f, -38.0f - 24.0f * r, 98.0f, -62.0f - 24.0f * r); };

  // The home offence calls a timeout.
  offence->court_side->timeouts[1] = 1;
  ASSERT_EQ(Rules_CallTimeout(offence, 0, 0), 1);
  ASSERT_EQ(Overlay_GetClipboardState(), CLIPBOARD_OPEN);
  for (int32_t i = 0; i < 40; ++i) Step();
  ASSERT_EQ(Overlay_IsPanelSlotEngaged(10), 1) << "the home substitutions panel handed out";
  const std::vector<uint32_t> shown = Draw(), bare = Bare();
  EXPECT_GT(Differing(shown, bare, clock), 10) << "the timeout clock prints";
  EXPECT_GT(Differing(shown, bare, tab), 10) << "the current tab's name prints";
  for (int32_t r = 0; r < 5; ++r) EXPECT_GT(Differing(shown, bare, fouls_row(r)), 5) << "row " << r << "'s fouls";
  for (int32_t r = 0; r < 6; ++r) EXPECT_EQ(Differing(shown, bare, setting_row(r)), 0) << "no setting names yet";
  EXPECT_EQ(Differing(shown, bare, Canvas(-640.0f, 360.0f, -200.0f, -360.0f)), 0) << "nothing prints off the board";

  // One page on, the inbounding panel: its rows' players and plays (the
  // third column, the inbound play names).
  const auto play_row = [&](int32_t r) { return board(198.0f, -40.0f - 30.0f * r, 290.0f, -70.0f - 30.0f * r); };
  Step(kPage);
  for (int32_t i = 0; i < 10; ++i) Step();
  ASSERT_EQ(Overlay_IsPanelSlotEngaged(12), 1) << "the inbounding panel is current";
  const std::vector<uint32_t> inbounding = Draw(), inbounding_bare = Bare();
  for (int32_t r = 0; r < 5; ++r)
    EXPECT_GT(Differing(inbounding, inbounding_bare, play_row(r)), 10) << "inbound play " << r;

  // On to the coach settings (the ring from the inbounding: 0, 2, 6).
  for (int32_t n = 0; n < 3; ++n) {
    Step(kPage);
    Step();
  }
  for (int32_t i = 0; i < 10; ++i) Step();
  ASSERT_EQ(Overlay_IsPanelSlotEngaged(6), 1) << "the coach settings are current";
  const std::vector<uint32_t> paged = Draw(), paged_bare = Bare();
  for (int32_t r = 0; r < 6; ++r) EXPECT_GT(Differing(paged, paged_bare, setting_row(r)), 10) << "setting " << r;
  for (int32_t r = 0; r < 5; ++r) EXPECT_EQ(Differing(paged, paged_bare, fouls_row(r)), 0) << "row " << r << " went";
  EXPECT_GT(Differing(paged, shown, tab), 10) << "the tab names the new panel";
}

// The lineup's pictures show each player's form: the home point guard
// gone hot changes the first row's picture and no other row's.
TEST_F(ClipboardDrawGl, TheLineupPicturesFollowThePlayersForm) {
  std::vector<PLAYER_CONTENT_ITEM> items;
  std::vector<uint8_t> bytes;
  ASSERT_EQ(clipboard_writer::ClipboardWriter_PictureItems(&items), 1);
  ASSERT_EQ(PlayerContentWriter_BuildPackage(items, &bytes), 1);
  files.Add("gamedata.iff", bytes);
  ASSERT_EQ(package_test::LoadPackage(&pictures, "GAMEDATA"_kzhash, "gamedata.iff", &heap, &work), 1);
  pictures_loaded = 1;
  constexpr float kLeft = -150.0f, kTop = 110.0f;
  const auto portrait = [&](int32_t r) {
    return Canvas(kLeft + 20.0f, kTop - 44.0f - 30.0f * r, kLeft + 44.0f, kTop - 68.0f - 30.0f * r);
  };
  offence->court_side->timeouts[1] = 1;
  ASSERT_EQ(Rules_CallTimeout(offence, 0, 0), 1);
  for (int32_t i = 0; i < 40; ++i) Step();
  ASSERT_EQ(Overlay_IsPanelSlotEngaged(10), 1);
  const std::vector<uint32_t> neutral = Draw();
  PLAYER_GAME_STATE* guard = Player_GetGameState(Actor_GetPlayerRow(MATCH_PART::At(offence, 1)));
  ASSERT_NE(guard, nullptr);
  ASSERT_EQ(guard->form_level, RULES_FORM_NEUTRAL);
  guard->form_level = RULES_FORM_LEVELS - 1;
  Step();
  const std::vector<uint32_t> hot = Draw();
  guard->form_level = RULES_FORM_NEUTRAL;
  EXPECT_GT(Differing(neutral, hot, portrait(0)), 20) << "the hot player's picture";
  for (int32_t r = 1; r < 5; ++r) EXPECT_EQ(Differing(neutral, hot, portrait(r)), 0) << "row " << r;
}

// In the coaching-restricted game (presentation blocked, rule word 6 bit
// 3) the lineup's player icons show, tinted: the user's point guard in
// his court slot's colour, the computer's players grey.
TEST_F(ClipboardDrawGl, TheRestrictedLineupsIconsShowTheUsersPlayerInHisSlotsColour) {
  const HUD_SERVICES kept_hud = Presentation_GetHudServices();
  HUD_SERVICES hud = kept_hud;
  hud.Online_IsControllerSlotFree = [](int32_t k) { return k >= 0 && k < 10 && g_in_use[k] ? 1 : 0; };
  Presentation_SetHudServices(hud);
  const uint32_t kept_rules = GameType_GetRuleWord(6);
  GameType_SetRuleWord(6, kept_rules | 1u << 3);
  OVERLAY_CLIPBOARD_SERVICES& c = Overlay_GetClipboardServices();
  c.Overlay_IsPresentationBlocked = [] { return 1; };
  ASSERT_EQ(Overlay_IsCoachingRestricted(), 1);
  constexpr float kLeft = -150.0f, kTop = 110.0f;
  const auto icon = [&](int32_t r) {
    return Canvas(kLeft + 80.0f, kTop - 50.0f - 30.0f * r, kLeft + 90.0f, kTop - 60.0f - 30.0f * r);
  };
  const auto centre = [&](const std::vector<uint32_t>& frame, int32_t r) {
    const BOX b = icon(r);
    return frame[static_cast<size_t>((b.y0 + b.y1) / 2 * kWidth + (b.x0 + b.x1) / 2)] & 0x00FFFFFFu;
  };
  offence->court_side->timeouts[1] = 1;
  ASSERT_EQ(Rules_CallTimeout(offence, 0, 0), 1);
  for (int32_t i = 0; i < 300 && !Overlay_IsPanelSlotEngaged(10); ++i) Step();
  ASSERT_EQ(Overlay_IsPanelSlotEngaged(10), 1);
  c.Overlay_TintPlayerIcon = nullptr;
  Step();
  const std::vector<uint32_t> plain = Draw();
  c.Overlay_TintPlayerIcon = &Overlay_TintPlayerIcon;
  Step();
  const std::vector<uint32_t> tinted = Draw();
  GameType_SetRuleWord(6, kept_rules);
  Presentation_SetHudServices(kept_hud);
  for (int32_t r = 0; r < 5; ++r) EXPECT_GT(Differing(tinted, plain, icon(r)), 3) << "row " << r << " tinted";
  EXPECT_NE(centre(tinted, 0), centre(tinted, 1)) << "the user's player stands out";
  for (int32_t r = 2; r < 5; ++r) EXPECT_EQ(centre(tinted, r), centre(tinted, 1)) << "row " << r << " grey";
}

// The shipped quick menus in live play: the home user's column input opens
// the offensive-strategy menu, whose title, prompts and choices print in
// the home list menu's box; the other side's box and the clipboard's board
// stay bare. Its second press closes it and the texts go.
TEST_F(ClipboardDrawGl, TheOffensiveStrategyMenuPrintsItsTitlePromptsAndChoices) {
  std::vector<uint8_t> bytes;
  ASSERT_EQ(clipboard_writer::ClipboardWriter_BuildQuickMenuPackage(&bytes), 1);
  files.Add("quickmenus.iff", bytes);
  ASSERT_EQ(package_test::LoadPackage(&quick, "QUICK_MENU_GL_SCENE"_kzhash, "quickmenus.iff", &heap, &work), 1);
  quick_loaded = 1;
  VelkoMenu_GetRootUiContext()->AddChild(&quick);
  quick_tree =
      static_cast<KZUIELEMENT*>(VelkoMenu_FindUiResource(KZUI_ELEMENT_DATA_KIND, QUICK_MENU_SCENE, KZUIELEMENT_TYPE));
  ASSERT_NE(quick_tree, nullptr);
  UI_SYSTEM::AddElement(s, quick_tree, 0);
  // The menu groups' places on the canvas (the home list at x -300, the
  // away one at 20, both from y -60 down).
  const BOX home_title = Canvas(-290.0f, -60.0f, -30.0f, -90.0f);
  const BOX home_rows = Canvas(-290.0f, -90.0f, -30.0f, -215.0f);
  const BOX away = Canvas(20.0f, -60.0f, 300.0f, -230.0f);

  Step(0x2000u);
  ASSERT_EQ(Overlay_GetQuickMenuKind(0), QUICK_MENU_OFFENSIVE_STRATEGY) << "the user's team has the ball";
  for (int32_t i = 0; i < 5; ++i) Step();
  const std::vector<uint32_t> shown = Draw(), bare = Bare();
  EXPECT_GT(Differing(shown, bare, home_title), 20) << "the menu's title prints";
  EXPECT_GT(Differing(shown, bare, home_rows), 100) << "the five prompts and strategies print";
  EXPECT_EQ(Differing(shown, bare, away), 0) << "the away side has no menu";
  EXPECT_EQ(Differing(shown, bare, Canvas(-150.0f, 110.0f, 150.0f, -50.0f)), 0) << "the clipboard stays closed";

  Step(0x2000u);
  EXPECT_EQ(Overlay_IsQuickMenuOpen(0), 0);
  for (int32_t i = 0; i < 5; ++i) Step();
  const std::vector<uint32_t> closed = Draw(), closed_bare = Bare();
  EXPECT_EQ(Differing(closed, closed_bare, home_rows), 0) << "closed, the menu's texts go";
}

}  // namespace clipboard_draw_gl_test
