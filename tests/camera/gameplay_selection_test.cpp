#include "camera/gameplay/gameplay_selection.h"

#include <gtest/gtest.h>

#include "camera/core/camera_services.h"
#include "camera/core/camera_settings.h"
#include "camera/gameplay/gameplay_presets.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/street/horse_game.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/state/league_header.h"
#include "league/roster/history/arena_records.h"
#include "tests/support/game_type_fixture.h"

namespace gameplay_selection_test {

int32_t no_controller = 0;
int32_t in_match = 1;
int32_t blocked = 0;

class GameplaySelection : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = GameMode_Settings();
    league_mode_ = GameMode_GetLeagueMode();
    override_ = GameMode_IsOverrideEnabled();
    venue_ = GameMode_GetVenue();
    game_type_fixture::Install();
    no_controller = 0;
    in_match = 1;
    blocked = 0;
    CAMERA_SERVICES s = Camera_EmptyServices();
    s.Main_GetActiveMatch = [] { return in_match; };
    s.Main_IsNoControllerActive = [] { return no_controller; };
    s.Overlay_IsPresentationBlocked = [] { return blocked; };
    Camera_SetServices(&s);
    Camera_ResetGameplaySettings();
    GameMode_SetVenue(&stadium_);
  }
  void TearDown() override {
    Camera_ClearGameplayPresets();
    Camera_ResetGameplaySettings();
    Camera_SetServices(nullptr);
    CourtEval_ClearDrillFlags(0x100);
    GameType_SetDrillRunning(0);
    game_type_fixture::Remove();
    GameMode_SetVenue(venue_);
    GameMode_SetLeagueMode(league_mode_);
    GameMode_SetOverrideEnabled(override_);
    GameMode_Settings() = saved_;
  }
  void Venue(uint32_t code) { stadium_.word48 = code; }

  GAME_SETTINGS saved_;
  int32_t league_mode_ = 0;
  int32_t override_ = 0;
  STADIUMDATA* venue_ = nullptr;
  STADIUMDATA stadium_{};
};

TEST_F(GameplaySelection, ContextFollowsTheFirstRuleThatHolds) {
  struct CASE {
    const char* what;
    void (*set)();
    int32_t context;
  } cases[] = {
      {"controller", [] {}, 0},
      {"no controller", [] { no_controller = 1; }, 1},
      {"presentation bit over career",
       [] {
         GameType_SetRuleWord(5, 1u << 3);
         GameMode_SetLeagueMode(3);
         GameMode_SetCareerOption(1);
       },
       9},
      {"career option",
       [] {
         GameMode_SetLeagueMode(3);
         GameMode_SetCareerOption(1);
       },
       10},
      {"career drill with flag 0x100",
       [] {
         GameMode_SetLeagueMode(3);
         GameMode_SetOverrideEnabled(1);
         CourtEval_SetDrillFlags(0x100);
       },
       10},
      {"running drill",
       [] {
         GameMode_SetOverrideEnabled(1);
         GameType_SetDrillRunning(1);
         GameMode_SetPlayType(4);
         GameMode_SetPlayVariant(2);
       },
       6},
      {"dunk contest",
       [] {
         GameMode_SetPlayType(4);
         GameMode_SetPlayVariant(2);
       },
       4},
      {"play type 4 variant 1",
       [] {
         GameMode_SetPlayType(4);
         GameMode_SetPlayVariant(1);
       },
       5},
      {"started game type of kind 2",
       [] {
         GameType_SetCurrent(GameType_BuildHorse(game_type_fixture::TestRules()));
         GameType_SetStarted(1);
         GameMode_SetPlayType(3);
         GameMode_SetPlayTypeOption(6);
       },
       7},
      {"play type 3 option 6",
       [] {
         GameMode_SetPlayType(3);
         GameMode_SetPlayTypeOption(6);
       },
       8},
      {"play type 3", [] { GameMode_SetPlayType(3); }, 2},
      {"play type 6", [] { GameMode_SetPlayType(6); }, 2},
      {"drill option not running", [] { GameMode_SetOverrideEnabled(1); }, 2},
  };
  for (const CASE& c : cases) {
    TearDown();
    SetUp();
    c.set();
    EXPECT_EQ(Camera_GetGameplayContext(), c.context) << c.what;
  }
}

TEST_F(GameplaySelection, AvailabilityCases) {
  struct CASE {
    const char* what;
    int32_t preset;
    uint32_t venue;
    int32_t play_type;
    uint32_t word2;
    int32_t no_controller;
    int32_t available;
  } cases[] = {
      {"preset 4 at 604", 4, 604, 0, 0, 0, 0},
      {"preset 4 at 611 (high bits ignored)", 4, 611 | 0x1000, 0, 0, 0, 0},
      {"preset 4 at 605", 4, 605, 0, 0, 0, 1},
      {"preset 9 at 611", 9, 611, 0, 0, 0, 0},
      {"preset 27 without bit 5", 27, 0, 6, 0, 0, 0},
      {"preset 27 in play type 6 with bit 5", 27, 0, 6, 1u << 5, 0, 1},
      {"kind 5 with a controller", 19, 0, 0, 0, 0, 0},
      {"kind 5 with none", 19, 0, 0, 0, 1, 1},
      {"kind 6", 20, 0, 0, 0, 1, 0},
      {"kind 8", 25, 0, 0, 0, 0, 0},
      {"kind 9 without the arena's preset camera", 1, 0, 0, 0, 0, 0},
      {"preset 0 at venue 31", 0, 31, 0, 0, 0, 1},
      {"preset 0 at venue 32", 0, 32, 0, 0, 0, 0},
      {"preset 0 at venue -1 (signed 11 bits)", 0, 0x7FF, 0, 0, 0, 1},
      {"filter 1 in context 2", 10, 0, 3, 0, 0, 0},
      {"filter 7 with mode code 7", 18, 0, 3, 1u << 5, 0, 0},  // kind 0: 18 also needs a dunk contest
      {"player camera with no lone user", 21, 0, 0, 0, 0, 0},
      {"outside the table", 28, 0, 0, 0, 0, 0},
  };
  for (const CASE& c : cases) {
    Venue(c.venue);
    GameMode_SetPlayType(c.play_type);
    GameType_SetRuleWord(2, c.word2);
    no_controller = c.no_controller;
    EXPECT_EQ(Camera_IsPresetAvailable(c.preset), c.available) << c.what;
  }
  // Outside a match every preset may run.
  in_match = 0;
  Venue(604);
  EXPECT_EQ(Camera_IsPresetAvailable(4), 1);
  EXPECT_EQ(Camera_IsPresetAvailable(25), 1);
}

TEST_F(GameplaySelection, DunkContestAndBlockedPresentationNarrowThePresets) {
  GameMode_SetPlayType(4);
  GameMode_SetPlayVariant(2);
  EXPECT_EQ(Camera_IsPresetAvailable(3), 0);
  EXPECT_EQ(Camera_IsPresetAvailable(5), 1);
  GameMode_SetPlayType(0);
  blocked = 1;
  EXPECT_EQ(Camera_IsPresetAvailable(3), 0);
  EXPECT_EQ(Camera_IsPresetAvailable(0), 1);
}

// A refused selection falls back to preset 1 in mode code 2 and preset 5 in
// mode codes 6 and 7; the spectator preset is chosen apart.
TEST_F(GameplaySelection, RefusedPresetsFallBackByModeCode) {
  Camera_SetContextSelection(0, 20);
  Camera_SetContextSelection(1, 19);
  Camera_SelectGameplayPresets();
  EXPECT_EQ(Camera_GetSelectedPreset(), 1);
  no_controller = 1;
  EXPECT_EQ(Camera_GetSelectedPreset(), 1);  // chosen while a controller was active
  Camera_SelectGameplayPresets();
  EXPECT_EQ(Camera_GetSelectedPreset(), 19);

  no_controller = 0;
  GameMode_SetPlayType(3);
  Venue(604);
  Camera_SelectGameplayPresets();  // context 2's preset 4 is refused at 604
  EXPECT_EQ(Camera_GetSelectedPreset(), 5);
  EXPECT_EQ(Camera_GetUserPreset(3), 5);
  EXPECT_EQ(Camera_GetUserPreset(-1), 0);
  Venue(0);
  Camera_SelectGameplayPresets();
  EXPECT_EQ(Camera_GetSelectedPreset(), 4);
}

TEST_F(GameplaySelection, DunkContestForcesPreset5MirrorUntilCleared) {
  GameMode_SetPlayType(4);
  GameMode_SetPlayVariant(2);
  Camera_GetPresetSettings(5)->mirror = 0;
  Camera_SelectGameplayPresets();
  EXPECT_EQ(Camera_GetSelectedPreset(), 5);
  EXPECT_EQ(Camera_GetPresetSettings(5)->mirror, 1);
  EXPECT_EQ(Camera_GetPresetRanges(5)->offer_mirror, 1);
  Camera_ClearGameplayPresets();
  EXPECT_EQ(Camera_GetPresetSettings(5)->mirror, 0);
  EXPECT_EQ(Camera_GetPresetRanges(5)->offer_mirror, 0);
}

TEST_F(GameplaySelection, PlayerListStepsOverRefusedPresetsAndWraps) {
  // Only preset 5 of 21, 5, 7, 22 may run: both directions land on it.
  EXPECT_EQ(Camera_NextPlayerPreset(0), 5);
  EXPECT_EQ(Camera_NextPlayerPreset(0), 5);
  EXPECT_EQ(Camera_PreviousPlayerPreset(0), 5);
  in_match = 0;
  EXPECT_EQ(Camera_NextPlayerPreset(1), 5);
  EXPECT_EQ(Camera_NextPlayerPreset(1), 7);
  EXPECT_EQ(Camera_NextPlayerPreset(1), 22);
  EXPECT_EQ(Camera_NextPlayerPreset(1), 21);
  EXPECT_EQ(Camera_PreviousPlayerPreset(1), 22);
}

TEST_F(GameplaySelection, ContextPresetStoresInTheCurrentContextsEntry) {
  GameMode_SetPlayType(3);
  Camera_SetContextPreset(9);
  EXPECT_EQ(Camera_GetContextSelection(2), 9);
  GameType_SetRuleWord(5, 1u << 3);
  Camera_SetContextPreset(12);  // context 9 keeps no entry
  EXPECT_EQ(Camera_GetContextSelection(9), 0);
  in_match = 0;
  Camera_SetContextPreset(12);
  EXPECT_EQ(Camera_GetContextSelection(0), 12);
}

}  // namespace gameplay_selection_test

namespace gameplay_selection_test {

CAMERA_USER_CHOICES choices{};

// The main user's choice picks the selected preset and its settings; the
// spectator preset stays the context's, and a drill ignores the choice.
TEST_F(GameplaySelection, TheMainUsersChoiceSetsTheSelectedPresetAndItsSettings) {
  choices = {};
  choices.choice[0] = {1, 3, {7, 2, 0, 1, 1, 0}};
  CAMERA_SERVICES s = Camera_GetServices();
  s.GameMode_GetMainUserRecord = [] { return static_cast<const CAMERA_USER_CHOICES*>(&choices); };
  Camera_SetServices(&s);
  Camera_SelectGameplayPresets();
  EXPECT_EQ(Camera_GetSelectedPreset(), 3);
  EXPECT_EQ(Camera_GetPresetSettings(3)->zoom, 7);
  EXPECT_EQ(Camera_GetPresetSettings(3)->flip, 1);
  no_controller = 1;
  EXPECT_EQ(Camera_GetSelectedPreset(), 0) << "the spectator preset keeps the context's";
  no_controller = 0;
  choices.choice[0].enabled = 0;
  Camera_SelectGameplayPresets();
  EXPECT_EQ(Camera_GetSelectedPreset(), 0) << "a disabled choice is not taken";
  choices.choice[0] = {1, 40, {}};
  Camera_SelectGameplayPresets();
  EXPECT_EQ(Camera_GetSelectedPreset(), 0) << "a preset outside the table is not taken";
}

}  // namespace gameplay_selection_test
