// The presentation gate over the game type's rule word 6 and the pages'
// flag, what the gate closes, and the view helpers.
#include <gtest/gtest.h>

#include "camera/core/camera_system.h"
#include "engine/core/system.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "presentation/overlay/holidays.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/overlay/telemetry.h"
#include "render/view/view.h"
#include "ui/menu/user_slots.h"

namespace presentation_gate_test {

// Fixture that owns the current game type and answers the pages' flag itself. SetUp saves the gate
// services and TearDown writes them back, because the table is global and would otherwise carry
// one test's answers into the next.
class PresentationGate : public ::testing::Test {
 public:
  void SetUp() override {
    saved = Overlay_GetGateServices();
    world = this;
    // The lambda captures nothing and reaches the running test through the static world pointer,
    // so a test changes the answer just by writing pages_off.
    Overlay_GetGateServices().FrontEndPage_IsPresentationOff = [] { return world->pages_off; };
    GameType_SetCurrent(&type);
  }
  void TearDown() override {
    GameType_SetStarted(0);
    // The game type is a member of this fixture, so it must stop being current before the fixture
    // is destroyed.
    GameType_SetCurrent(nullptr);
    Overlay_GetGateServices() = saved;
  }
  static inline PresentationGate* world = nullptr;
  OVERLAY_GATE_SERVICES saved;
  GAMETYPE_REPLAY type;
  int32_t pages_off = 0;
};

// Bit 0 of word 6 blocks the presentation and bit 3 turns the substitution panel off,
// independently: 0x9 does both. The pages' flag blocks the presentation even before the start, and
// leaves the panel alone.
TEST_F(PresentationGate, RuleWordSixAndThePagesFlagCloseTheGate) {
  struct CASE {
    int32_t started;
    uint32_t word6;
    int32_t pages_off, blocked, panel_off;
  };
  const CASE cases[] = {
      {1, 0x0u, 0, 0, 0}, {1, 0x1u, 0, 1, 0}, {1, 0x8u, 0, 0, 1}, {1, 0x9u, 0, 1, 1},
      {0, 0x9u, 0, 0, 0},  // not started: the rules do not count yet
      {0, 0x0u, 1, 1, 0},
  };
  for (const CASE& c : cases) {
    // Each row writes the three inputs anew, so nothing carries over from the row before.
    GameType_SetStarted(c.started);
    GameType_SetRuleWord(6, c.word6);
    pages_off = c.pages_off;
    EXPECT_EQ(Overlay_IsPresentationBlocked(), c.blocked) << c.word6 << " " << c.pages_off;
    EXPECT_EQ(Overlay_IsSubstitutionPanelOff(), c.panel_off) << c.word6;
    EXPECT_EQ(Overlay_CanPresentSchedule(), 0);  // no schedule here
  }
}

// A closed gate hands out a zero date in place of today's, so the presentation date is the zero
// date and no holiday matches. The mode code still tells the two rule words apart: 11 for 0x1, 12
// for 0x9.
TEST_F(PresentationGate, AClosedGateZeroesTodayAndTheTelemetryModeCode) {
  GameType_SetStarted(1);
  GameType_SetRuleWord(6, 0x1u);
  OVERLAY_DATE_TIME now;
  Overlay_GetSystemDateTime(&now);
  EXPECT_EQ(now.year, 0);
  EXPECT_EQ(now.day, 0);
  EXPECT_EQ(Overlay_GetPresentationDate(), RosterData_MakeDate(0, 0, 0, 0, 0));
  EXPECT_EQ(Overlay_IsHolidayToday(), 0);
  EXPECT_EQ(Overlay_GetTelemetryModeCode(), 11);
  GameType_SetRuleWord(6, 0x9u);
  EXPECT_EQ(Overlay_GetTelemetryModeCode(), 12);
}

// The scale sizes the window, and x and y from -1 to 1 slide it through the space left over, y
// pointing up. At scale 0.5 the window is 320 x 240 with 320 x 240 to spare: (1, 1) puts left at
// 320 and top at 0, (0, 0) centres it at 160, 120.
TEST(PresentationViews, AHalfWindowAtTheTopRightCornerIsTheTopRightQuarter) {
  GFX_VIEW view{};
  const GFX_VIEW_BOX box{{0.0f, 0.0f, 0.0f, 0.0f}, {640.0f, 480.0f, 1.0f, 0.0f}};
  struct CASE {
    float x, y, scale, left, top, right, bottom;
  };
  const CASE cases[] = {
      {1.0f, 1.0f, 0.5f, 320.0f, 0.0f, 640.0f, 240.0f},
      {0.0f, 0.0f, 0.5f, 160.0f, 120.0f, 480.0f, 360.0f},
      {-1.0f, -1.0f, 0.5f, 0.0f, 240.0f, 320.0f, 480.0f},
      {0.9f, 0.0f, 1.0f, 0.0f, 0.0f, 640.0f, 480.0f},  // the whole viewport cannot move
  };
  for (const CASE& c : cases) {
    // The helper replaces the view's viewport, so the full 640 x 480 box goes back first;
    // otherwise the second row would take half of the first row's quarter.
    view.SetViewport(&box);
    Overlay_SetViewportWindow(&view, c.x, c.y, c.scale);
    EXPECT_FLOAT_EQ(view.viewport_box.first[0], c.left) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(view.viewport_box.first[1], c.top) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(view.viewport_box.second[0], c.right) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(view.viewport_box.second[1], c.bottom) << c.x << "," << c.y;
  }
}

// The clip rectangle is trimmed about its centre, never widened in these rows. For 1280 x 720 the
// width of 8 stays and the height becomes 8 * 9 / 16 = 4.5, hence 2.25 either way; for 300 x 300
// the width shrinks to the height of 6.
TEST(PresentationViews, FittingToAnAspectTrimsTheClipRectangleAndSizesTheViewport) {
  struct CASE {
    float width, height, clip[4];
  };
  // A clip of 8 x 6 units: a 4:3 target keeps it; 16:9 trims top and bottom; 1:1 the sides.
  const CASE cases[] = {
      {640.0f, 480.0f, {-4.0f, -3.0f, 4.0f, 3.0f}},
      {1280.0f, 720.0f, {-4.0f, -2.25f, 4.0f, 2.25f}},
      {300.0f, 300.0f, {-3.0f, -3.0f, 3.0f, 3.0f}},
  };
  for (const CASE& c : cases) {
    GFX_VIEW view{};
    const GFX_VIEW_BOX clip{{-4.0f, -3.0f, -1.0f, 0.0f}, {4.0f, 3.0f, -100.0f, 0.0f}};
    const GFX_VIEW_BOX viewport{{10.0f, 20.0f, 0.0f, 0.0f}, {100.0f, 100.0f, 1.0f, 0.0f}};
    view.SetClipRect(&clip);
    view.SetViewport(&viewport);
    Overlay_FitViewToAspect(&view, c.width, c.height);
    EXPECT_FLOAT_EQ(view.clip_box.first[0], c.clip[0]) << c.width;
    EXPECT_FLOAT_EQ(view.clip_box.first[1], c.clip[1]) << c.width;
    EXPECT_FLOAT_EQ(view.clip_box.second[0], c.clip[2]) << c.width;
    EXPECT_FLOAT_EQ(view.clip_box.second[1], c.clip[3]) << c.width;
    EXPECT_FLOAT_EQ(view.viewport_box.first[0], 10.0f);
    EXPECT_FLOAT_EQ(view.viewport_box.second[0], c.width);
    EXPECT_FLOAT_EQ(view.viewport_box.second[1], 20.0f + c.height);
  }
}

}  // namespace presentation_gate_test

namespace presentation_gate_test {

// The expected place is worked out from the camera's own projection: its fraction of the camera's
// viewport is applied to the window, 320 wide from 100 and 240 high from 50. A point in the middle
// of the camera's viewport would land at 260, 170.
TEST(PresentationViews, AProjectedPointLandsInTheOverlayViewsViewportAtTheSameFraction) {
  KZVECTOR4 out{};
  const KZVECTOR4 point{30.0f, 120.0f, -200.0f, 1.0f};
  // This has to run before Camera_Init. Without a camera the depth is 0, yet z of the output is
  // still set to 1.
  EXPECT_EQ(Overlay_ProjectToView(&point, &out), 0.0f) << "no camera";
  EXPECT_EQ(out.z, 1.0f);
  Camera_Init(1, 0);
  GFX_VIEW* camera = Camera_GetCurrentView();
  ASSERT_NE(camera, nullptr);
  KZVECTOR4 p{};
  camera->Project(&point, &p);
  const GFX_VIEW_BOX& c = camera->viewport_box;
  const float fx = (p.x - c.first[0]) / (c.second[0] - c.first[0]);
  const float fy = (p.y - c.first[1]) / (c.second[1] - c.first[1]);
  GFX_VIEW overlay{};
  const GFX_VIEW_BOX window{{100.0f, 50.0f, 0.0f, 0.0f}, {420.0f, 290.0f, 1.0f, 0.0f}};
  overlay.SetViewport(&window);
  const float depth = Overlay_ProjectToView(&point, &out, &overlay);
  // The reference c points into the camera's view, so it must not be read after this; fx and fy
  // are already computed.
  Camera_Shutdown();
  EXPECT_FLOAT_EQ(depth, p.z);
  EXPECT_NEAR(out.x, 100.0f + 320.0f * fx, 1e-3f);
  EXPECT_NEAR(out.y, 50.0f + 240.0f * fy, 1e-3f);
  EXPECT_EQ(out.z, 1.0f);
  EXPECT_EQ(out.w, 1.0f);
}

}  // namespace presentation_gate_test

namespace presentation_gate_test {

// The largest int32, 2147483647, means that no user counts, whether no slot is active or the gate
// is closed.
TEST_F(PresentationGate, TheLowestUserValueIsTheSmallestActiveLoadOrNoneWhenBlockedOrEmpty) {
  // The load is defined here as the sum of two fields: a gives 42, b gives 6 and c gives 1. An
  // answer of 6 therefore also proves that slot 9 was left out.
  Overlay_GetGateServices().VelkoMenu_GetUserSlotLoad = [](const USER_SLOT* r) { return r->time_word + r->experience; };
  VelkoMenu_ResetUserSlotTables();
  VelkoMenu_SelectUserSlotTable(1);
  EXPECT_EQ(Overlay_GetLowestUserValue(), 2147483647) << "no active slot";
  USER_SLOT a{}, b{}, c{};
  a.time_word = 40;
  a.experience = 2;
  b.time_word = 5;
  b.experience = 1;
  c.time_word = 1;  // slot 9 lies past the first eight
  VelkoMenu_SetSynchronisedUserSlot(1, &a, nullptr);
  VelkoMenu_SetSynchronisedUserSlot(6, &b, nullptr);
  VelkoMenu_SetSynchronisedUserSlot(9, &c, nullptr);
  EXPECT_EQ(Overlay_GetLowestUserValue(), 6);
  // The slots stay filled, so the changed answer can come from the gate alone.
  pages_off = 1;
  EXPECT_EQ(Overlay_GetLowestUserValue(), 2147483647) << "the presentation is blocked";
  // The slot tables are not part of the fixture, so they are emptied by hand.
  VelkoMenu_ResetUserSlotTables();
}

}  // namespace presentation_gate_test
