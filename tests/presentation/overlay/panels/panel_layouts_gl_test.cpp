// The broadcast panels' layouts of the shipped resident overlay package,
// on the OpenGL device (EGL surfaceless): each panel's element shown by
// its name hash comes up with its own layout from the package's context,
// plays its "Show" entry and its "Hide" exit through to their ends, and
// the element goes with its hide. The writer gives the same bytes twice.
// Skips without an OpenGL 3.3 core context.
#include <vector>

#include "tests/presentation/overlay/overlay_gl_fixture.h"
#include "tools/localize/default_texts.h"
#include "tools/localize/localize_writer.h"
#include "tools/overlay/clipboard_writer.h"
#include "tools/overlay/panels_writer.h"
#include "presentation/overlay/clipboard/play_call_overlay.h"
#include "presentation/overlay/panels/broadcast_panels.h"
#include "presentation/overlay/panels/drills_hud.h"
#include "presentation/overlay/panels/small_panels.h"
#include "presentation/overlay/panels/spotlight.h"
#include "presentation/overlay/panels/panel_services.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "league/records/player_data.h"
#include "tests/support/match_fixture.h"
#include "presentation/overlay/panels/substitution_panel.h"

namespace panel_layouts_gl_test {

constexpr uint32_t kShow = 0x923C763Fu, kHide = 0x04AB6415u;

class PanelLayoutsGl : public overlay_gl_fixture::OVERLAY_GL_TEST {
 protected:
  void SetUp() override {
    std::vector<uint8_t> again, table;
    ASSERT_EQ(overlay_writer::OverlayWriter_BuildLoadedPackage(&package_), 1);
    ASSERT_EQ(overlay_writer::OverlayWriter_BuildLoadedPackage(&again), 1);
    ASSERT_EQ(package_, again) << "the same bytes on every run";
    ASSERT_TRUE(LocalizeWriter_Build(LocalizeWriter_DefaultTexts(), &table));
    SetUpOverlays("overlay_loaded.iff", package_, table);
  }
  // Updates until the element's layout has played its segment to its end
  // (at most 2 s): the frames it took, -1 never.
  int32_t RunSegment(OVERLAY_ELEMENT* e) {
    for (int32_t i = 1; i <= 120; ++i) {
      Overlay_Update(Overlay_GetManager(), &process, process.frame_seconds, 0);
      if (e->layout && VelkoMenu_IsLayoutFinished(e->layout)) return i;
    }
    return -1;
  }
  std::vector<uint8_t> package_;
};

TEST_F(PanelLayoutsGl, EachPanelComesUpWithItsOwnLayoutAndPlaysItsEntryAndExit) {
  if (!device) GTEST_SKIP();
  OVERLAY_MANAGER* m = Overlay_GetManager();
  for (const panels_writer::PANEL_LAYOUT& p : panels_writer::PanelsWriter_Layouts()) {
    OVERLAY_ELEMENT* e = Overlay_Show(m, p.element, 1);
    ASSERT_NE(e, nullptr) << std::hex << p.element;
    e->flags &= ~OVERLAY_FLAG_AUTO_HIDE;
    e->display_time_left = OVERLAY_FOREVER;
    Overlay_QueueCommand(e, OVERLAY_COMMAND_PLAY, 0.0f, kShow, 0, nullptr, nullptr);
    const int32_t entry = RunSegment(e);
    EXPECT_GE(entry, panels_writer::kShowFrames - 2) << std::hex << p.element << ": its entry runs its frames";
    EXPECT_LE(entry, panels_writer::kShowFrames + 3) << std::hex << p.element;
    ASSERT_EQ(e->state, OVERLAY_STATE_READY) << std::hex << p.element;
    ASSERT_NE(e->layout, nullptr) << std::hex << p.element;
    EXPECT_EQ(e->layout->name_hash, p.element);
    EXPECT_EQ(e->context_hash, OVERLAY_LOADED_CONTEXT);
    DrawOverlays(0xFF808080u);
    Overlay_QueueCommand(e, OVERLAY_COMMAND_PLAY, 0.0f, kHide, 0, nullptr, nullptr);
    const int32_t exit = RunSegment(e);
    EXPECT_GE(exit, panels_writer::kShowFrames - 2) << std::hex << p.element << ": its exit runs its frames";
    EXPECT_LE(exit, panels_writer::kShowFrames + 3) << std::hex << p.element;
    Overlay_QueueCommand(e, OVERLAY_COMMAND_HIDE, 0.0f, 0, 0, nullptr, nullptr);
    for (int32_t i = 0; i < 3; ++i) Overlay_Update(m, &process, process.frame_seconds, 0);
    EXPECT_EQ(Overlay_FindElement(m, p.element, nullptr), nullptr) << std::hex << p.element << " hidden and gone";
  }
}

// The play-call overlay (resident with the panels) shown by name comes up
// with its layout and prints its focus hints, which need no play-call
// panel, on its card's first two lines: pixels the frame lacks with the
// element hidden.
class PlayCallGl : public PanelLayoutsGl {
 protected:
  PlayCallGl() {
    width = 640;  // half the canvas
    height = 360;
  }
};

TEST_F(PlayCallGl, TheShownOverlayPrintsItsFocusHintsOnItsCard) {
  if (!device) GTEST_SKIP();
  OVERLAY_MANAGER* m = Overlay_GetManager();
  OVERLAY_ELEMENT* e = Overlay_Show(m, PLAY_CALL_ELEMENT, 1);
  ASSERT_NE(e, nullptr);
  e->flags &= ~OVERLAY_FLAG_AUTO_HIDE;
  e->display_time_left = OVERLAY_FOREVER;
  for (int32_t i = 0; i < 5; ++i) Overlay_Update(m, &process, process.frame_seconds, 0);
  ASSERT_EQ(e->state, OVERLAY_STATE_READY);
  ASSERT_NE(e->layout, nullptr);
  DrawOverlays(0xFF808080u);  // the font's page is made by this frame's ask
  const std::vector<uint32_t> shown = DrawOverlays(0xFF808080u);
  e->flags |= OVERLAY_FLAG_HIDDEN;
  const std::vector<uint32_t> bare = DrawOverlays(0xFF808080u);
  e->flags &= ~OVERLAY_FLAG_HIDDEN;
  // A line's glyphs in pixels (half the canvas): 18 canvas units a line
  // from the card's top, the glyphs 7 pixels below the line's.
  const auto line = [&](int32_t k) {
    int32_t n = 0;
    const int32_t x0 = static_cast<int32_t>((clipboard_writer::kPlayCallLeft + 640.0f) / 2.0f);
    const int32_t x1 = x0 + clipboard_writer::kPlayCallWidth / 2;
    const int32_t y0 = static_cast<int32_t>((360.0f - clipboard_writer::kPlayCallTop) / 2.0f) + 9 * k + 7;
    for (int32_t y = y0; y < y0 + 9; ++y)
      for (int32_t x = x0; x < x1; ++x) n += shown[static_cast<size_t>(y * 640 + x)] != bare[static_cast<size_t>(y * 640 + x)];
    return n;
  };
  EXPECT_GT(line(0), 10) << "the first focus hint";
  EXPECT_GT(line(1), 10) << "the second focus hint";
  EXPECT_EQ(line(2), 0) << "the timeout hints print only while the clipboard is open";
}

// The panels' text parts print through their set-up rows, each in its own
// part of the panel's box: a notice card its "TITLE" value, the counter
// its kind-2 share and its total, the substitution panel its header and
// title, the drills' challenge card its phase's title; a row without a
// substitution prints nothing.
class PanelTextsGl : public PlayCallGl {
 protected:
  const panels_writer::PANEL_LAYOUT& Layout(uint32_t element) {
    for (const panels_writer::PANEL_LAYOUT& p : panels_writer::PanelsWriter_Layouts())
      if (p.element == element) return p;
    ADD_FAILURE() << std::hex << element;
    return panels_writer::PanelsWriter_Layouts().front();
  }
  OVERLAY_ELEMENT* ShowReady(uint32_t element) {
    OVERLAY_MANAGER* m = Overlay_GetManager();
    OVERLAY_ELEMENT* e = Overlay_Show(m, element, 1);
    if (!e) return nullptr;
    e->flags &= ~OVERLAY_FLAG_AUTO_HIDE;
    e->display_time_left = OVERLAY_FOREVER;
    for (int32_t i = 0; i < 5; ++i) Overlay_Update(m, &process, process.frame_seconds, 0);
    DrawOverlays(0xFF808080u);  // the font's page is made by this frame's ask
    return e->state == OVERLAY_STATE_READY && e->layout ? e : nullptr;
  }
  // The pixels (half the canvas) of part k of the panel that differ
  // between two frames.
  int32_t Changed(const panels_writer::PANEL_LAYOUT& p, size_t k, const std::vector<uint32_t>& a,
                  const std::vector<uint32_t>& b) {
    const float n = static_cast<float>(p.parts.size()), w = static_cast<float>(p.width), h = static_cast<float>(p.height);
    const float i = static_cast<float>(k);
    const float x0 = p.left + 4.0f + (p.stacked ? 0.0f : (w - 8.0f) / n * i);
    const float x1 = p.stacked ? p.left + w - 4.0f : x0 + (w - 8.0f) / n;
    const float y0 = -p.top + 4.0f + (p.stacked ? (h - 8.0f) / n * i : 0.0f);
    const float y1 = p.stacked ? y0 + (h - 8.0f) / n : -p.top + h - 4.0f;
    int32_t changed = 0;
    for (int32_t y = static_cast<int32_t>((y0 + 360.0f) / 2.0f); y < static_cast<int32_t>((y1 + 360.0f) / 2.0f); ++y)
      for (int32_t x = static_cast<int32_t>((x0 + 640.0f) / 2.0f); x < static_cast<int32_t>((x1 + 640.0f) / 2.0f); ++x)
        changed += a[static_cast<size_t>(y * 640 + x)] != b[static_cast<size_t>(y * 640 + x)];
    return changed;
  }
};

TEST_F(PanelTextsGl, ANoticeCardPrintsItsTitleValue) {
  if (!device) GTEST_SKIP();
  OVERLAY_ELEMENT* e = ShowReady(OVERLAY_NOTICE_HOME);
  ASSERT_NE(e, nullptr);
  const std::vector<uint32_t> untitled = DrawOverlays(0xFF808080u);
  Overlay_SetElementValue(&e->parameters, "TITLE"_kzhash, PLAY_CALL_DEFAULT_TITLE);
  const std::vector<uint32_t> titled = DrawOverlays(0xFF808080u);
  EXPECT_GT(Changed(Layout(OVERLAY_NOTICE_HOME), 0, untitled, titled), 10) << "the title value's text";
}

TEST_F(PanelTextsGl, TheDrillsChallengeCardPrintsItsPhasesTitle) {
  if (!device) GTEST_SKIP();
  OVERLAY_ELEMENT* e = ShowReady(DRILLS_SCORE_CARD);
  ASSERT_NE(e, nullptr);
  const std::vector<uint32_t> untitled = DrawOverlays(0xFF808080u);
  Overlay_SetElementValue(&e->parameters, "TITLE"_kzhash, DRILLS_CHALLENGE_PHASE_TITLE);
  const std::vector<uint32_t> titled = DrawOverlays(0xFF808080u);
  EXPECT_GT(Changed(Layout(DRILLS_SCORE_CARD), 0, untitled, titled), 10) << "the phases' title text";
}

TEST_F(PanelTextsGl, TheCounterPrintsItsShareAndTotal) {
  if (!device) GTEST_SKIP();
  Overlay_ResetCountCounters();
  OVERLAY_ELEMENT* e = ShowReady(OVERLAY_COUNTER_ELEMENT);
  ASSERT_NE(e, nullptr);
  const panels_writer::PANEL_LAYOUT& p = Layout(OVERLAY_COUNTER_ELEMENT);
  const std::vector<uint32_t> none = DrawOverlays(0xFF808080u);
  e->flags |= OVERLAY_FLAG_HIDDEN;
  const std::vector<uint32_t> bare = DrawOverlays(0xFF808080u);
  e->flags &= ~OVERLAY_FLAG_HIDDEN;
  EXPECT_GT(Changed(p, 0, none, bare), 3) << "no share without a total: its no-value text";
  EXPECT_GT(Changed(p, 1, none, bare), 3) << "a total of 0";
  for (int32_t i = 0; i < 3; ++i) {
    Overlay_SetPendingCountKind(2);
    Overlay_CountPendingKind();
  }
  ASSERT_EQ(Overlay_GetCount(OVERLAY_COUNT_TOTAL), 3);
  const std::vector<uint32_t> three = DrawOverlays(0xFF808080u);
  EXPECT_GT(Changed(p, 0, none, three), 10) << "a share of 100 in its percent text";
  EXPECT_GT(Changed(p, 1, none, three), 3) << "the total 3";
}

TEST_F(PanelTextsGl, TheSubstitutionPanelPrintsItsHeaderAndTitleAndNoEmptyRow) {
  if (!device) GTEST_SKIP();
  OVERLAY_ELEMENT* e = ShowReady(SUBSTITUTION_PANEL_ELEMENT);
  ASSERT_NE(e, nullptr);
  const panels_writer::PANEL_LAYOUT& p = Layout(SUBSTITUTION_PANEL_ELEMENT);
  const std::vector<uint32_t> shown = DrawOverlays(0xFF808080u);
  e->flags |= OVERLAY_FLAG_HIDDEN;
  const std::vector<uint32_t> bare = DrawOverlays(0xFF808080u);
  EXPECT_GT(Changed(p, 0, shown, bare), 10) << "the header";
  EXPECT_GT(Changed(p, 1, shown, bare), 10) << "the title";
  EXPECT_EQ(Changed(p, 2, shown, bare), 0) << "no substitution, no label";
}

// In a started match the spotlight's card of the user's starter prints
// his names in its name parts (the fixture's players carry a first-name
// text and no stored names): the first name's part, and nothing in the
// second's.
int32_t g_resource = 0;
class MATCH_PART : public match_fixture::GAME_START_TEST {
 public:
  void TestBody() override {}
  GAME_ACTOR* Up() {
    SetUp();
    GAME_ACTOR* user = Slot(StartLivePossession(11), 2);
    Actor_AssignToUser(user, 0);
    return user;
  }
  void Down() { TearDown(); }
};
class SpotlightCardGl : public PanelTextsGl {
 protected:
  void SetUp() override {
    PanelTextsGl::SetUp();
    if (!device) return;
    user = match.Up();
    saved = Overlay_GetPanelServices();
    OVERLAY_PANEL_SERVICES& s = Overlay_GetPanelServices();
    s = OVERLAY_PANEL_SERVICES{};
    s.Online_IsControllerSlotFree = [](int32_t slot) { return slot == 0 ? 1 : 0; };
    s.VelkoMenu_FindUiResource = [](uint32_t, uint32_t) -> void* { return &g_resource; };
    started = 1;
  }
  void TearDown() override {
    if (started) {
      Overlay_EndPlayerSpotlight();
      if (player) player->first_name_text_id = kept_text;
      Overlay_GetPanelServices() = saved;
      match.Down();
    }
    PanelTextsGl::TearDown();
  }
  MATCH_PART match;
  GAME_ACTOR* user = nullptr;
  PLAYERDATA* player = nullptr;
  int32_t kept_text = 0, started = 0;
  OVERLAY_PANEL_SERVICES saved;
};

TEST_F(SpotlightCardGl, TheUsersStartersCardPrintsHisNames) {
  if (!device) GTEST_SKIP();
  Overlay_ArmPlayerSpotlight(1);
  ASSERT_EQ(Overlay_StartSpotlightOnUser(), 1);
  player = Actor_GetPlayerRow(user);
  ASSERT_NE(player, nullptr);
  kept_text = player->first_name_text_id;
  player->first_name_text_id = static_cast<int32_t>(PLAY_CALL_DEFAULT_TITLE);
  Overlay_UpdatePlayerSpotlight(1.0f / 60.0f);
  OVERLAY_MANAGER* m = Overlay_GetManager();
  OVERLAY_ELEMENT* e = Overlay_FindElement(m, SPOTLIGHT_CARD, nullptr);
  ASSERT_NE(e, nullptr);
  e->flags &= ~OVERLAY_FLAG_AUTO_HIDE;
  for (int32_t i = 0; i < 5; ++i) Overlay_Update(m, &process, process.frame_seconds, 0);
  ASSERT_EQ(e->state, OVERLAY_STATE_READY);
  ASSERT_NE(e->layout, nullptr);
  DrawOverlays(0xFF808080u);  // the font's page is made by this frame's ask
  const std::vector<uint32_t> named = DrawOverlays(0xFF808080u);
  e->flags |= OVERLAY_FLAG_HIDDEN;
  const std::vector<uint32_t> bare = DrawOverlays(0xFF808080u);
  e->flags &= ~OVERLAY_FLAG_HIDDEN;
  const panels_writer::PANEL_LAYOUT& p = Layout(SPOTLIGHT_CARD);
  EXPECT_GT(Changed(p, 0, named, bare), 10) << "the first name's text";
  EXPECT_EQ(Changed(p, 1, named, bare), 0) << "no stored last name";
}

}  // namespace panel_layouts_gl_test
