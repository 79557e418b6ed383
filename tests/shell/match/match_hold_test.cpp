// The match hold reaches the team AI by its call names: the first hold
// suspends the gameplay (the users' input records cleared), holds inside it
// change nothing, and the last release resumes it. An absent controller's
// pause leaves the controller manager's mask free again, and the clean-up
// after a contest puts every user off the court.
#include <gtest/gtest.h>

#include "engine/input/controller_prompts.h"
#include "engine/input/user_input.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "league/game_mode/settings/user_setup.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "tests/shell/match/default_match.h"
#include "ui/menu/menu_process.h"

namespace match_hold_test {

using default_match::DEFAULT_MATCH;

class MATCH_HOLD : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    services = Match_EmptyWorld();
    Match_SetServices(&services);
    TeamAI_TakeUserChangeMark();
  }
  void TearDown() override {
    while (Main_IsMatchHeld()) Main_ReleaseMatchHold();
    TeamAI_TakeUserChangeMark();
    Controller_SetActiveUserMask(0);
    for (int32_t user = 0; user < 10; ++user) GameMode_SetUserSide(user, 0);
    Match_SetServices(nullptr);
    GAME_START_TEST::TearDown();
  }
  // Presses the users' buttons so that a cleared record shows.
  static void Press() {
    USER_INPUT_RECORD* records = Controller_GetUserInputRecords();
    ASSERT_NE(records, nullptr);
    for (int32_t u = 0; u < 10; ++u) {
      records[u].held[0] = 0x15u;
      records[u].pressed[0] = 0x4u;
      records[u].first_update = 0;
    }
  }
  static int32_t ClearedRecords() {
    const USER_INPUT_RECORD* records = Controller_GetUserInputRecords();
    int32_t cleared = 0;
    for (int32_t u = 0; u < 10; ++u)
      cleared += records[u].held[0] == 0 && records[u].pressed[0] == 0 && records[u].first_update == 1;
    return cleared;
  }
  MATCH_SERVICES services{};
};

TEST_F(MATCH_HOLD, TheFirstHoldSuspendsTheGameplayAndTheLastReleaseResumesIt) {
  DEFAULT_MATCH match(1);
  DEFAULT_MATCH::Start(5);
  Controller_StartMatchInput();
  for (int32_t f = 0; f < 30; ++f) DEFAULT_MATCH::Step();
  Press();

  Main_HoldMatch();
  EXPECT_EQ(ClearedRecords(), 10) << "the suspension clears every user's input";
  Press();
  Main_HoldMatch();  // a hold inside the hold
  EXPECT_EQ(ClearedRecords(), 0) << "only the first hold suspends";
  Main_ReleaseMatchHold();
  EXPECT_EQ(TeamAI_TakeUserChangeMark(), 0) << "still held: nothing resumes";
  Main_ReleaseMatchHold();
  EXPECT_EQ(TeamAI_TakeUserChangeMark(), 1) << "the last release resumes the gameplay";
  EXPECT_FALSE(Main_IsMatchHeld());
  // The game plays on from where it stood.
  for (int32_t f = 0; f < 30; ++f) DEFAULT_MATCH::Step();
}

// A user on the court whose controller is gone: the pause restricts the
// manager to the active users for its update, and frees the mask after.
TEST_F(MATCH_HOLD, AnAbsentControllersPauseFreesTheManagersMaskAfterwards) {
  static int32_t held[10];
  for (int32_t& h : held) h = 1;
  held[4] = 0;
  services.user_side = [](int32_t slot) { return slot == 4 || slot == 6 ? 1 : 0; };
  services.is_input_held = [](int32_t slot) { return held[slot]; };
  Match_SetServices(&services);
  MENU_PROCESS* process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1234, nullptr));
  Main_StartMatch(1);
  Controller_SetActiveUserMask(0x3ffu);
  Main_HandleMatchPause(process);
  EXPECT_EQ(Controller_GetActiveUserMask(), 0u);
  Main_EndMatch();
  VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
}

// The clean-up after a contest (play type 4, offline) sets every user's
// side to 0; another play type keeps the sides.
TEST_F(MATCH_HOLD, TheContestsCleanUpPutsEveryUserOffTheCourt) {
  static int32_t play_type;
  services.play_type = [] { return play_type; };
  Match_SetServices(&services);
  MENU_PROCESS* process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1234, nullptr));
  for (const int32_t type : {4, 0}) {
    play_type = type;
    for (int32_t user = 0; user < 10; ++user) GameMode_SetUserSide(user, 1 + user % 2);
    Main_StartMatch(1);
    Main_EndMatch();
    Main_CleanUpAfterMatch(process);
    int32_t on_court = 0;
    for (int32_t user = 0; user < 10; ++user) on_court += GameMode_GetUserSide(user) != 0;
    EXPECT_EQ(on_court, type == 4 ? 0 : 10) << type;
  }
  VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
}

}  // namespace match_hold_test
