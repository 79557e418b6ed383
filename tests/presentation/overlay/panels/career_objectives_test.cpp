// The career objective tracker over a fixture match's running clock: once
// a second the objectives met become objective events (once each), the
// career state hears when both are met, and a tracked stat that rose
// becomes a small message of its points.
#include <gtest/gtest.h>

#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/state/league_header.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/panels/panel_services.h"
#include "presentation/overlay/panels/rating_indicator.h"
#include "tests/support/match_fixture.h"

namespace career_objectives_test {

float g_stat18 = 4.0f;
int32_t g_met = 0, g_told = 0;

class CAREER_OBJECTIVES : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    saved_rating_ = Overlay_GetRatingServices();
    saved_panels_ = Overlay_GetPanelServices();
    league_ = GameMode_GetLeagueMode();
    play_type_ = GameMode_GetPlayType();
    had_schedule_ = RosterData_HasSchedule();
    g_stat18 = 4.0f;
    g_met = g_told = 0;
    StartLivePossession(11);
    RATING_INDICATOR_SERVICES& r = Overlay_GetRatingServices();
    r = RATING_INDICATOR_SERVICES{};
    r.Career_GetPlayerStat = [](int32_t stat) { return stat == 18 ? g_stat18 : 0.0f; };
    r.Career_GetStatPointWeight = [](int32_t) { return 1.5f; };
    r.Career_GetStatText = [](int32_t stat) { return static_cast<uint32_t>(0x100 + stat); };
    r.Career_TestObjective = [](int32_t i, int32_t, uint32_t* text, float* value) {
      *text = 0x50u + static_cast<uint32_t>(i);
      *value = 1.0f;
      return (g_met >> i) & 1;
    };
    r.Career_SetObjectivesMet = [] { ++g_told; };
    r.Main_IsMatchRunning = [] { return 1; };
    r.Online_IsControllerSlotFree = [](int32_t slot) { return slot == 0 ? 1 : 0; };
    // The indicator runs (its rings take the events) in the single-player view.
    GameType_SetRuleWord(6, GameType_GetRuleWord(6) | (1u << 3));
    saved_side_ = GameMode_GetUserSide(0);
    GameMode_SetUserSide(0, 1);
    Overlay_StartRatingIndicator();
    GameMode_SetLeagueMode(3);
    GameMode_SetPlayType(1);
    Overlay_StartCareerObjectives();
  }
  void TearDown() override {
    Overlay_EndCareerObjectives();
    Overlay_EndRatingIndicator();
    Overlay_GetRatingServices() = saved_rating_;
    Overlay_GetPanelServices() = saved_panels_;
    GameMode_SetUserSide(0, saved_side_);
    GameMode_SetPlayType(play_type_);
    GameMode_SetLeagueMode(league_);
    // Entering a career installs the league schedule; leaving it unloads none.
    if (!had_schedule_ && RosterData_HasSchedule()) RosterData_FreeSchedule(nullptr);
    GAME_START_TEST::TearDown();
  }
  static void Seconds(float s) {
    for (int32_t f = 0; f < static_cast<int32_t>(s * 60.0f); ++f) Overlay_UpdateCareerObjectives(1.0f / 60.0f);
  }
  RATING_INDICATOR_SERVICES saved_rating_;
  OVERLAY_PANEL_SERVICES saved_panels_;
  int32_t league_ = 0, play_type_ = 0, had_schedule_ = 0, saved_side_ = 0;
};

TEST_F(CAREER_OBJECTIVES, ObjectivesMetQueueOnceAndARisenStatIsASmallMessage) {
  ASSERT_EQ(Overlay_IsCareerObjectivesArmed(), 1);
  ASSERT_EQ(Overlay_IsRatingStarted(), 1);
  Seconds(1.5f);
  EXPECT_EQ(Overlay_CountRatingEvents(), 0);
  g_met = 1;
  Seconds(1.0f);
  EXPECT_EQ(Overlay_CountRatingEvents(), 1) << "objective 0, once";
  Seconds(2.0f);
  EXPECT_EQ(Overlay_CountRatingEvents(), 1);
  EXPECT_EQ(g_told, 0);
  g_met = 3;
  Seconds(1.0f);
  EXPECT_EQ(Overlay_CountRatingEvents(), 2);
  EXPECT_EQ(g_told, 1) << "both met: the career state hears it once";
  Seconds(2.0f);
  EXPECT_EQ(g_told, 1);
  // A rise of 2 in stat 18 at weight 1.5: one message of 3 points; the
  // rating ring of 5 messages takes it.
  g_stat18 = 6.0f;
  Seconds(1.0f);
  for (int32_t i = 0; i < RATING_MESSAGES - 1; ++i) EXPECT_EQ(Overlay_QueueRatingMessage(1, 2u), 1);
  EXPECT_EQ(Overlay_QueueRatingMessage(1, 2u), 0) << "the tracker's message filled the fifth place";
}

}  // namespace career_objectives_test
