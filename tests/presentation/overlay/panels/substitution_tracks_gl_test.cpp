// The substitution panel over the shipped resident overlay package's
// layout, on the OpenGL device (EGL surfaceless), in a started match with
// lineup snapshots: its nine tracks are the layout's items of their node
// names, so a row's animation plays that item's segment and the phase
// waits for its length, and the bars' values are their items' times.
// Skips without an OpenGL 3.3 core context.
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/match_teams.h"
#include "league/schedule/schedule.h"
#include "presentation/events/event_queries.h"
#include "presentation/events/possession_events.h"
#include "presentation/overlay/panels/panel_services.h"
#include "presentation/overlay/panels/substitution_panel.h"
#include "tests/presentation/overlay/overlay_gl_fixture.h"
#include "tests/support/match_fixture.h"
#include "tools/localize/default_texts.h"
#include "tools/localize/localize_writer.h"
#include "tools/overlay/panels_writer.h"

namespace substitution_tracks_gl_test {

constexpr float kDt = 1.0f / 60.0f;

// The match's part of the fixture, set up after the overlays' registry.
class MATCH_PART : public match_fixture::GAME_START_TEST {
 public:
  void TestBody() override {}
  void Up() {
    SetUp();
    StartLivePossession(11);
  }
  void Down() { TearDown(); }
};

class SubstitutionTracksGl : public overlay_gl_fixture::OVERLAY_GL_TEST {
 protected:
  void SetUp() override {
    std::vector<uint8_t> package, table;
    ASSERT_EQ(overlay_writer::OverlayWriter_BuildLoadedPackage(&package), 1);
    ASSERT_TRUE(LocalizeWriter_Build(LocalizeWriter_DefaultTexts(), &table));
    SetUpOverlays("overlay_loaded.iff", package, table);
    if (!device) return;
    match.Up();
    saved = Overlay_GetPanelServices();
    saved_scene = Overlay_GetSubstitutionPanelScene();
    saved_schedule = RosterData_GetScheduleServices();
    SCHEDULE_SERVICES schedule = saved_schedule;
    schedule.get_home_game_team = &Player_GetHomeGameTeam;
    schedule.get_away_game_team = &Player_GetAwayGameTeam;
    RosterData_SetScheduleServices(&schedule);
    Overlay_GetPanelServices() = OVERLAY_PANEL_SERVICES{};
    Overlay_GetSubstitutionPanelScene() = SUBSTITUTION_PANEL_SCENE{};
    Presentation_ClearLineup1();
    started = 1;
    Overlay_StartSubstitutionPanel();
  }
  void TearDown() override {
    if (started) {
      Overlay_EndSubstitutionPanel();
      Overlay_GetPanelServices() = saved;
      Overlay_GetSubstitutionPanelScene() = saved_scene;
      Presentation_ClearLineup1();
      RosterData_SetScheduleServices(&saved_schedule);
      match.Down();
    }
    OVERLAY_GL_TEST::TearDown();
  }
  // The home side's snapshots: its first five, then `changed` of them
  // replaced by bench players.
  void Snap(int32_t changed) {
    const TEAMDATA* team = Presentation_GetSideTeam(0);
    ASSERT_NE(team, nullptr);
    PLAYERDATA* players[10] = {};
    int32_t n = 0;
    for (PLAYERDATA* p = Presentation_GetTeamFirstPlayer(team); p && n < 10; p = Presentation_GetTeamNextPlayer(team, p))
      players[n++] = p;
    ASSERT_EQ(n, 10);
    PLAYER_ACTOR a[5] = {};
    GAME_ACTOR* p[5];
    for (int32_t i = 0; i < 5; ++i) {
      a[i].kind = ACTOR_KIND_PLAYER;
      a[i].court_slot = i + 1;
      a[i].player = players[i];
      p[i] = &a[i];
    }
    Presentation_StoreLineup1(team, p, 20.0f);
    for (int32_t i = 0; i < changed; ++i) a[i].player = players[5 + i];
    Presentation_StoreLineup2(team, p);
  }
  // The panel's update and the overlays' (the layout's clocks) for a frame.
  void Frame() {
    Overlay_UpdateSubstitutionPanel(kDt);
    Overlay_Update(Overlay_GetManager(), &process, kDt, 0);
  }
  MATCH_PART match;
  int32_t started = 0;
  OVERLAY_PANEL_SERVICES saved;
  SUBSTITUTION_PANEL_SCENE saved_scene;
  SCHEDULE_SERVICES saved_schedule;
};

TEST_F(SubstitutionTracksGl, TheTracksPlayTheirItemsSegmentsAndTheBarsAreTheirItemsTimes) {
  if (!device) GTEST_SKIP();
  Snap(2);
  ASSERT_EQ(Overlay_ShowSubstitutions(), 1);
  OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), SUBSTITUTION_PANEL_ELEMENT, nullptr);
  ASSERT_NE(e, nullptr);
  for (int32_t i = 0; i < 5 && !e->layout; ++i) Overlay_Update(Overlay_GetManager(), &process, kDt, 0);
  ASSERT_NE(e->layout, nullptr) << "the shipped layout";
  // The rows' segments follow "Show" and "Hide" on the track scene.
  constexpr float kRowOpenStart = 2.0f * panels_writer::kShowFrames / 60.0f +
                                  2.0f * panels_writer::kTrackFrames / 60.0f;  // third of the list
  constexpr float kTrackSeconds = panels_writer::kTrackFrames / 60.0f;
  int32_t frames = 0;
  while (Overlay_GetSubstitutionPhase() == 1 && frames < 120) {
    Frame();
    ++frames;
  }
  // Phase 1 ends once its longest track is done: the bars' run from a
  // sixth to two rows' length, a second at one unit a second.
  EXPECT_NEAR(frames, 60, 3);
  const MENU_SCENE_ITEM* row0 = VelkoMenu_FindItem(e->layout, SUBSTITUTION_TRACK_NODES[SUB_TRACK_ROW0]);
  const MENU_SCENE_ITEM* row4 = VelkoMenu_FindItem(e->layout, SUBSTITUTION_TRACK_NODES[SUB_TRACK_ROW0 + 4]);
  ASSERT_NE(row0, nullptr);
  ASSERT_NE(row4, nullptr);
  EXPECT_NEAR(row0->range_start, kRowOpenStart, 1e-4f) << "row 0 played its opening";
  EXPECT_NEAR(row0->range_end, kRowOpenStart + kTrackSeconds, 1e-4f);
  EXPECT_NE(row4->range_start, row0->range_start) << "an empty row plays its reset";
  // The first bar ran to two rows' length: its item's time.
  EXPECT_NEAR(VelkoMenu_GetItemTimeByHash(e->layout, SUBSTITUTION_TRACK_NODES[SUB_TRACK_FIRST_BAR]),
              Overlay_GetSubstitutionFirstBarLength(2), 1e-4f);
  EXPECT_NEAR(VelkoMenu_GetItemTimeByHash(e->layout, SUBSTITUTION_TRACK_NODES[SUB_TRACK_SECOND_BAR]),
              Overlay_GetSubstitutionSecondBarLength(2), 1e-4f);
  for (int32_t f = 0; f < 1200 && Overlay_IsSubstitutionPanelUp(); ++f) Frame();
  EXPECT_EQ(Overlay_IsSubstitutionPanelUp(), 0) << "it closes through its phases";
}

}  // namespace substitution_tracks_gl_test
