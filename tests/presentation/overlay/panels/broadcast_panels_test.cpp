// The clock glow over a started match's clocks, the venue codes, the
// controller hints and the idle highlight-reel watch.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/players/court/player_queries.h"
#include "league/game_mode/settings/user_setup.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/broadcast_panels.h"
#include "presentation/overlay/panels/panel_services.h"
#include "presentation/arena/court/baskets.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_records.h"
#include "tests/support/game_type_fixture.h"
#include "ui/layout/layout.h"
#include "tests/support/match_fixture.h"

namespace broadcast_panels_test {

// One frame at 60 frames a second, so 30 updates cover half a second of clock or hint time.
constexpr float kDt = 1.0f / 60.0f;
// Net count of scene hooks: the fake add raises it and the fake remove lowers it, so 1 means
// hooked once and 0 means every add was undone.
int32_t g_hooks = 0;
void (*g_glow_draw)() = nullptr;  // the draw the camera was handed
int32_t g_wide = 0;
// The glow scene handed to each basket's draw, with the baskets' glow
// colour at the time.
struct GLOW_DRAW {
  void* scene;
  int32_t side;
  uint32_t basket_colour;
};
std::vector<GLOW_DRAW> g_models;
GFX_SCENE_INSTANCE g_glow_plate{};  // stands for the overlay package's scene (no nodes)

TEST(CLOCK_GLOW, VenueIdsMapToTheirCodes) {
  // Each pair is a venue id and the code expected for it. An offset of 2048 does not change the
  // answer: 2048 + 13 gives 0, just as 13 does. Ids such as 0, 100 and 700 give 6.
  const int32_t rows[][2] = {{4, 7},   {9, 7},   {12, 1},  {14, 1},  {13, 0},  {19, 5},  {29, 5},   {30, 6},
                             {0, 6},   {100, 6}, {551, 2}, {555, 2}, {592, 2}, {556, 3}, {591, 3},  {569, 4},
                             {574, 4}, {573, 6}, {590, 5}, {593, 0}, {501, 6}, {700, 6}, {2048 + 13, 0}};
  for (const auto& r : rows) EXPECT_EQ(Overlay_GetClockGlowVenueCode(r[0]), r[1]) << r[0];
}

// A live match with the glow started and its panel services replaced by recorders. A test sets the
// clocks, runs an update, then reads the glow's state and what the fakes noted.
class CLOCK_GLOW_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    // Copied by value before the table is overwritten through the reference below, so TearDown can
    // put the real services back for later tests.
    saved_ = Overlay_GetPanelServices();
    g_hooks = 0;
    g_wide = 0;
    g_models.clear();
    OVERLAY_PANEL_SERVICES& s = Overlay_GetPanelServices();
    s = OVERLAY_PANEL_SERVICES{};
    s.Camera_HasSceneHooks = [] { return 1; };
    s.Camera_AddSceneHook = [](void (*)(), int32_t) { ++g_hooks; };
    s.Camera_RemoveSceneHook = [](void (*)()) { --g_hooks; };
    // Venue 12 with the 2048 offset, which the colours expected below treat as code 1.
    s.GameMode_GetNextVenueId = [] { return 2048 + 12; };
    // The fake camera only keeps the draw it is given. The test calls it by hand, so handing over
    // the pass and drawing it are checked separately.
    s.Camera_RenderGlowScene = [](void (*draw)()) { g_glow_draw = draw; };
    s.VelkoMenu_FindUiResource = [](uint32_t name, uint32_t type) -> void* {
      return name == CLOCK_GLOW_SCENE && type == GFX_SCENE_RESOURCE_TYPE ? &g_glow_plate : nullptr;
    };
    s.VelkoMenu_IsWidescreen = [] { return g_wide; };
    // The basket colour is read during the draw because it is back to 0 once the pass ends;
    // reading it afterwards would miss it.
    s.Overlay_DrawGlowModel = [](void* scene, int32_t side) {
      g_models.push_back({scene, side, Arena_GetBasketGlowColour()});
    };
    g_glow_draw = nullptr;
    StartLivePossession(11);
    GameType_SetRuleBit(2, 4, 1);
    Overlay_Init(Overlay_GetManager(), 0, 0);
    // Starting the glow adds its scene hook through the services, so this has to follow the fakes
    // above; the test expects one hook from the outset.
    Overlay_StartClockGlow();
  }
  void TearDown() override {
    // Unhooking and shutdown run while the fake services are still installed, so the hook is
    // removed through the same table that added it.
    Overlay_UnhookClockGlow();
    Overlay_Shutdown(Overlay_GetManager());
    Overlay_GetPanelServices() = saved_;
    GAME_START_TEST::TearDown();
  }
  // Shown means the element exists, carries the visible flag and does not carry the hidden flag; a
  // missing element counts as not shown.
  static bool Shown() {
    const OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), CLOCK_GLOW_ELEMENT, nullptr);
    return e && (e->flags & OVERLAY_FLAG_VISIBLE) && !(e->flags & OVERLAY_FLAG_HIDDEN);
  }
  // The glow scene runs: lit at intensity 1.
  static bool Lit() { return Overlay_GetClockGlowIntensity() == 1.0f && Overlay_GetClockGlowScene() == &g_glow_plate; }
  OVERLAY_PANEL_SERVICES saved_;
};

TEST_F(CLOCK_GLOW_MATCH, TheGlowShowsUnderFiveSecondsAndStopsWhenAClockStopsOrRisesAgain) {
  ASSERT_EQ(Overlay_IsClockGlowHooked(), 1);
  EXPECT_EQ(g_hooks, 1);
  Rules_SetGameClock(20.0f);
  Rules_StartGameClock();
  Overlay_UpdateClockGlow(kDt);
  EXPECT_FALSE(Shown()) << "20 s left";
  EXPECT_FALSE(Lit());
  Rules_SetGameClock(3.0f);
  Rules_StartGameClock();
  // Only the game clock was brought down to 3 s, and the answer is 2; with the clocks stopped
  // further down it is 0.
  ASSERT_EQ(Overlay_GetLowClock(), 2);
  Overlay_UpdateClockGlow(kDt);
  EXPECT_TRUE(Shown());
  ASSERT_TRUE(Lit());
  // Venue 12 is code 1: its game-clock colour of the second set (not the
  // widescreen layout).
  EXPECT_EQ(Overlay_GetClockGlowColour(), 0xFF1850E0u);
  // The scene hook hands the camera the glow draw, which lights both
  // baskets with the venue code's colour and draws the plate at each.
  Overlay_OnClockGlowFrame();
  // A fatal check, because the pointer is called on the next line and would be null if no draw had
  // been handed over.
  ASSERT_EQ(g_glow_draw, &Overlay_DrawClockGlowScene);
  g_glow_draw();
  ASSERT_EQ(g_models.size(), 2u);
  for (int32_t side = 0; side < 2; ++side) {
    EXPECT_EQ(g_models[side].scene, &g_glow_plate);
    EXPECT_EQ(g_models[side].side, side);
    // The baskets get 0xFF2060FF although the overlay's own colour is 0xFF1850E0 at this point;
    // the overlay takes that same value only in the widescreen layout.
    EXPECT_EQ(g_models[side].basket_colour, 0xFF2060FFu);
  }
  EXPECT_EQ(Arena_GetBasketGlowColour(), 0u) << "the glow lights only its own pass";
  Rules_StopGameClock();
  EXPECT_EQ(Overlay_GetLowClock(), 0) << "both clocks held";
  Overlay_UpdateClockGlow(kDt);
  EXPECT_FALSE(Lit()) << "a stopped clock ends it at once";
  // Cleared first, since the draw kept from the earlier frame would otherwise still be here and
  // hide whether a new one was handed over.
  g_glow_draw = nullptr;
  Overlay_OnClockGlowFrame();
  EXPECT_EQ(g_glow_draw, nullptr) << "no glow pass once it may not show";
  EXPECT_FALSE(Shown());
  g_wide = 1;
  // The game clock was stopped with 3 s left and is not set again, so running it is enough to
  // light the glow once more.
  Rules_StartGameClock();
  Overlay_UpdateClockGlow(kDt);
  EXPECT_TRUE(Lit());
  EXPECT_EQ(Overlay_GetClockGlowColour(), 0xFF2060FFu) << "the widescreen set";
  Rules_SetGameClock(30.0f);
  Rules_StartGameClock();
  // A shot clock under 5 s would keep the glow lit by itself, so it is put back to full length to
  // leave the 30 s game clock as the case under test.
  if (Rules_GetShotClock() < 5.0f) Rules_ResetShotClockToLength();
  Overlay_UpdateClockGlow(kDt);
  EXPECT_FALSE(Lit()) << "neither clock under 5 s";
  // The clock is then set to 3 s and started, which lit the glow before, so the cleared rule bit
  // is the one thing that can keep it dark.
  GameType_SetRuleBit(2, 4, 0);
  Rules_SetGameClock(3.0f);
  Rules_StartGameClock();
  Overlay_UpdateClockGlow(kDt);
  EXPECT_FALSE(Lit()) << "the rules' word 2 bit 4 is off";
  Overlay_UnhookClockGlow();
  EXPECT_EQ(g_hooks, 0);
}

int32_t g_local[HINT_SLOTS];  // slots of this machine

class CONTROLLER_HINTS : public ::testing::Test {
 protected:
  void SetUp() override {
    game_type_fixture::Install();
    GameType_SetRuleWord(6, 1u << 3);
    saved_ = Overlay_GetPanelServices();
    for (int32_t& f : g_local) f = 0;
    // Slots 1 and 3 are in use, which makes slot 1 the first; a hint asked for on 3 should
    // therefore land on 1.
    g_local[1] = g_local[3] = 1;
    OVERLAY_PANEL_SERVICES& s = Overlay_GetPanelServices();
    s = OVERLAY_PANEL_SERVICES{};
    // Despite the name, a 1 from this service marks a slot in use in these tests, and 0 one that
    // is not.
    s.Online_IsControllerSlotFree = [](int32_t slot) { return g_local[slot]; };
    Overlay_Init(Overlay_GetManager(), 0, 0);
    Overlay_ResetControllerHints();
  }
  void TearDown() override {
    Overlay_Shutdown(Overlay_GetManager());
    Overlay_GetPanelServices() = saved_;
    game_type_fixture::Remove();
  }
  OVERLAY_PANEL_SERVICES saved_;
};

TEST_F(CONTROLLER_HINTS, AHintRunsOnTheFirstSlotInUseAndHidesWhenItsTimeEnds) {
  Overlay_StartControllerHint(3, 0.5f);
  EXPECT_EQ(Overlay_GetControllerHintTimer(3), 0.0f);
  EXPECT_EQ(Overlay_GetControllerHintTimer(1), 0.5f) << "slot 3 stands for the first slot in use";
  Overlay_UpdateControllerHints(kDt);
  OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), HINT_ELEMENT, nullptr);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->flags & OVERLAY_FLAG_VISIBLE);
  EXPECT_EQ(e->anchor, 3);
  EXPECT_FLOAT_EQ(e->offset_y, -0.125f);
  // A command may wait in the queue or already be the current one, so both places are added up.
  EXPECT_EQ(Overlay_CountQueuedCommands(e) + (e->current_command ? 1 : 0), 1) << "Show";
  // With the update above this makes 31 steps of 1/60 s, about 0.517 s, so the 0.5 s hint has run
  // out even with rounding.
  for (int32_t f = 0; f < 30; ++f) Overlay_UpdateControllerHints(kDt);
  EXPECT_EQ(Overlay_GetControllerHintTimer(1), 0.0f);
  EXPECT_FALSE(e->flags & OVERLAY_FLAG_VISIBLE);
  EXPECT_EQ(Overlay_CountQueuedCommands(e) + (e->current_command ? 1 : 0), 2) << "Show, then Hide";
  // A slot not in use keeps its own slot.
  Overlay_StartControllerHint(5, 1.0f);
  // Slot 5 is 0 in the local table, so the hint is not moved to slot 1 as the one for slot 3 was.
  EXPECT_EQ(Overlay_GetControllerHintTimer(5), 1.0f);
}

TEST_F(CONTROLLER_HINTS, ASubjectWithoutAUsersPlayerIsInvalid) {
  GFX_SCENE_NODE node{};
  node.pass_mask = 5u;
  const uint32_t ids[] = {1316u, 33u};  // beyond the subjects; no subject resolved
  for (uint32_t id : ids) {
    // Set again for each id, because the call before it leaves 0 and the second check would then
    // pass without the call doing anything.
    node.pass_mask = 5u;
    MENU_ELEMENT_CONTEXT c{};
    c.parameter = &id;
    c.node = &node;
    Overlay_GetSubjectUserColour(&c);
    EXPECT_EQ(node.pass_mask, 0u) << id;
  }
  // A null context has to return without touching a node; the check is simply that the call comes
  // back.
  Overlay_GetSubjectUserColour(nullptr);
}

TEST(REEL_WATCH, NothingArmsItSoItStaysIdle) {
  Overlay_ResetReelWatch();
  for (int32_t f = 0; f < 10; ++f) Overlay_UpdateReelWatch(kDt);
  EXPECT_EQ(Overlay_GetReelWatchState(), 0);
}

}  // namespace broadcast_panels_test

namespace broadcast_panels_test {

// The rule system's clipboard native in a fixture match with user 0
// driving the home point guard.
class TEAM_CLIPBOARDS_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    saved_clipboard_ = Overlay_GetClipboardServices();
    saved_panels_ = Overlay_GetPanelServices();
    OVERLAY_CLIPBOARD_SERVICES& c = Overlay_GetClipboardServices();
    c = OVERLAY_CLIPBOARD_SERVICES{};
    c.Online_GetInputPressed = [](int32_t) { return 0u; };
    c.Online_IsControllerSlotFree = [](int32_t slot) { return slot == 0 ? 1 : 0; };
    c.VelkoMenu_UpdateSceneElements = [](uint32_t, uint32_t) {};
    Overlay_GetPanelServices() = OVERLAY_PANEL_SERVICES{};
    // The clipboard and the panels each have their own entry for this question, so both are given
    // the same answer: only slot 0 is in use.
    Overlay_GetPanelServices().Online_IsControllerSlotFree = c.Online_IsControllerSlotFree;
    GameMode_SetUserSide(0, 1);
    // The possession gives the home team record, which the next line needs to find the player
    // handed to user 0.
    home_ = StartLivePossession(11);
    Actor_AssignToUser(Slot(home_, 1), 0);
    Overlay_StartCoachsClipboard();
    Overlay_ClipboardInputFrame(0.0f);
  }
  void TearDown() override {
    // Stopped before the tables are restored, so the clipboard closes against the services it was
    // started with.
    Overlay_StopCoachsClipboard();
    Overlay_GetClipboardServices() = saved_clipboard_;
    Overlay_GetPanelServices() = saved_panels_;
    GAME_START_TEST::TearDown();
  }
  TEAM_GAME_RECORD* home_ = nullptr;
  OVERLAY_CLIPBOARD_SERVICES saved_clipboard_;
  OVERLAY_PANEL_SERVICES saved_panels_;
};

TEST_F(TEAM_CLIPBOARDS_MATCH, ATeamWithAUserOpensItsClipboardToChooseItsTimeout) {
  ASSERT_EQ(home_->side_index, 0);
  ASSERT_EQ(Overlay_IsClipboardReady(), 1);
  // Slot 0 is still reported in use here, so the cleared flag alone keeps the clipboard shut.
  home_->control->flags &= ~TEAM_COACH_FLAG_USER;
  Overlay_OpenTeamClipboards();
  EXPECT_EQ(Overlay_GetClipboardState(), 0) << "the team's user flag is clear";
  home_->control->flags |= TEAM_COACH_FLAG_USER;
  // Only the panel table changes; the clipboard's own entry still reports slot 0 in use, so the
  // refusal comes from the panel service.
  Overlay_GetPanelServices().Online_IsControllerSlotFree = [](int32_t) { return 0; };
  Overlay_OpenTeamClipboards();
  EXPECT_EQ(Overlay_GetClipboardState(), 0) << "no player of the team has a user in use";
  Overlay_GetPanelServices().Online_IsControllerSlotFree = [](int32_t slot) { return slot == 0 ? 1 : 0; };
  Overlay_OpenTeamClipboards();
  EXPECT_EQ(Overlay_GetClipboardState(), 1) << "choosing the timeout";
  EXPECT_EQ(Overlay_GetTimeoutTeam(), home_);
  home_->control->flags &= ~TEAM_COACH_FLAG_USER;
}

}  // namespace broadcast_panels_test
