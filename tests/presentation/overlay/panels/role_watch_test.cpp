// The user-role watch in a fixture match: the team AI's assignments for
// the user's side become one role-change event of the rating indicator
// when the user's player's role changes, none when it stays.
#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/settings/user_setup.h"
#include "presentation/overlay/panels/panel_services.h"
#include "presentation/overlay/panels/rating_indicator.h"
#include "presentation/overlay/panels/role_watch.h"
#include "tests/support/match_fixture.h"

namespace role_watch_test {

// Plays the team AI's part by hand: a test reports an assignment with a Before and an After call,
// runs an update and reads the rating indicator's event count. SetUp saves the service tables and
// the user's side, gives the user the player in slot 2 of the offence, and starts the indicator
// before the watch. TearDown ends them in reverse order, then restores what was saved.
class ROLE_WATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    saved_ = Overlay_GetPanelServices();
    saved_rating_ = Overlay_GetRatingServices();
    saved_side_ = GameMode_GetUserSide(0);
    Overlay_GetPanelServices().Online_IsControllerSlotFree = [](int32_t slot) { return slot == 0 ? 1 : 0; };
    Overlay_GetRatingServices().Online_IsControllerSlotFree = [](int32_t slot) { return slot == 0 ? 1 : 0; };
    TEAM_GAME_RECORD* offence = StartLivePossession(11);
    GameType_SetRuleWord(6, GameType_GetRuleWord(6) | (1u << 3));
    GameMode_SetUserSide(0, 1);
    // Slots count from 1 and this array from 0, so the user's player, slot 2, is players_[1].
    for (int32_t i = 0; i < 5; ++i) players_[i] = Actor_GetPlayerRow(Slot(offence, i + 1));
    Actor_AssignToUser(Slot(offence, 2), 0);
    Overlay_StartRatingIndicator();
    Overlay_StartRoleWatch();
  }
  void TearDown() override {
    Overlay_EndRoleWatch();
    Overlay_EndRatingIndicator();
    Overlay_GetPanelServices() = saved_;
    Overlay_GetRatingServices() = saved_rating_;
    GameMode_SetUserSide(0, saved_side_);
    GAME_START_TEST::TearDown();
  }
  PLAYERDATA* players_[5] = {};
  OVERLAY_PANEL_SERVICES saved_;
  RATING_INDICATOR_SERVICES saved_rating_;
  int32_t saved_side_ = 0;
};

TEST_F(ROLE_WATCH, ANewRoleOfTheUsersPlayerQueuesOneRoleChange) {
  ASSERT_EQ(Overlay_IsRoleWatchArmed(), 1);
  ASSERT_EQ(Overlay_IsRatingStarted(), 1);
  // Roles are listed in the order of players_: the user's player at index 1 goes from 2 to 4,
  // index 3 from 4 to 2. Two players change, yet one event is expected.
  const int32_t before[5] = {1, 2, 3, 4, 5};
  const int32_t after[5] = {1, 4, 3, 2, 5};
  Overlay_OnRoleAssignmentBefore(0, players_, before);
  Overlay_OnRoleAssignmentAfter(0, players_, after);
  EXPECT_EQ(Overlay_CountRatingEvents(), 0) << "heard on the next update";
  Overlay_UpdateRoleWatch(0.1f);
  EXPECT_EQ(Overlay_CountRatingEvents(), 1);
  // The same role again, and the other side's assignment: nothing.
  Overlay_OnRoleAssignmentBefore(0, players_, after);
  Overlay_OnRoleAssignmentAfter(0, players_, after);
  Overlay_UpdateRoleWatch(0.1f);
  // The before list gives the user's player role 2 again, so a watch that ignored the side would
  // see a change from 4 and count a second event.
  Overlay_OnRoleAssignmentAfter(1, players_, before);
  Overlay_UpdateRoleWatch(0.1f);
  EXPECT_EQ(Overlay_CountRatingEvents(), 1);
}

}  // namespace role_watch_test
