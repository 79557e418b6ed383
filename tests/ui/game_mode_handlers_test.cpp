/*
 * Checks the linking of the game mode parameters and event handler, and the favourite team kept in
 * a user slot. Linking is not counted: a repeated link or unlink changes nothing, and events reach
 * the installed call table only while the handler is linked. The favourite team tests edit a
 * roster record and put it back, because looking the team up can itself clear the stored id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"
#include "ui/menu/user_slots.h"
#include "ui/text/game_mode_handlers.h"
#include "ui/text/game_text_parameters.h"

namespace game_mode_handlers_test {

// Kept at namespace scope so that the lambdas of the event table, which capture nothing, can
// append to it.
std::vector<int> calls;

TEST(GameModeHandlers, LinksAreKeptOnceAndEventsBrowseOnlyWhileLinked) {
  KZLOCALIZE_PARAMETER_HANDLER_LIST* head = GameText_GetParameterList();
  GameText_LinkGameModeParameters();
  KZLOCALIZE_PARAMETER_HANDLER* first = head->next;
  EXPECT_EQ(first->namespace_hash, GAMETEXT_GAMEMODE_NAMESPACE);
  GameText_LinkGameModeParameters();
  EXPECT_EQ(head->next, first);
  EXPECT_EQ(first->next->prev, first) << "a second link leaves the ring intact";
  GameText_UnlinkGameModeParameters();
  GameText_UnlinkGameModeParameters();
  EXPECT_NE(head->next, first);

  // The table's order is next, previous, reset. Reset, next and previous are sent in that order
  // below, so the record reads 2, 0, 1; the events sent while unlinked and the unknown event 3 add
  // nothing.
  static const GAMETEXT_GAMEMODE_EVENT_CALLS table = {[] { calls.push_back(0); }, [] { calls.push_back(1); },
                                                      [] { calls.push_back(2); }};
  GameText_SetGameModeEventCalls(&table);
  EXPECT_EQ(GameText_HandleGameModeEvent(GAMETEXT_GAMEMODE_EVENT_NEXT_TEAM), 0);
  GameText_LinkGameModeEventHandler();
  GameText_LinkGameModeEventHandler();
  EXPECT_EQ(GameText_HandleGameModeEvent(GAMETEXT_GAMEMODE_EVENT_RESET_TEAM), 1);
  EXPECT_EQ(GameText_HandleGameModeEvent(GAMETEXT_GAMEMODE_EVENT_NEXT_TEAM), 1);
  EXPECT_EQ(GameText_HandleGameModeEvent(GAMETEXT_GAMEMODE_EVENT_PREVIOUS_TEAM), 1);
  EXPECT_EQ(GameText_HandleGameModeEvent(3), 0);
  // One unlink is enough after two links, as the handler is either in or out.
  GameText_UnlinkGameModeEventHandler();
  EXPECT_EQ(GameText_HandleGameModeEvent(GAMETEXT_GAMEMODE_EVENT_NEXT_TEAM), 0);
  EXPECT_EQ(calls, (std::vector<int>{2, 0, 1}));
  GameText_SetGameModeEventCalls(nullptr);
}

class UserRecordTeam : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    VelkoMenu_ResetUserSlotTables();
    VelkoMenu_InitUserSlots();
    // The slot has to be created before its record is fetched; the tests then work on that record
    // directly.
    VelkoMenu_CreateNamedUserSlot(0, u"Ann", 1);
    record = VelkoMenu_GetUserSlot(0);
  }
  void TearDown() override {
    VelkoMenu_ResetUserSlotTables();
    RosterData_ClearWriteLocks();
  }
  USER_SLOT* record = nullptr;
};

TEST_F(UserRecordTeam, AMissingOrEmptyGroup4TeamIsDropped) {
  EXPECT_EQ(UserSlot_GetFavouriteTeam(record), nullptr) << "a new record keeps no team";
  EXPECT_EQ(UserSlot_GetFavouriteTeam(nullptr), nullptr);
  TEAMDATA* team = RosterData_GetTeam(1);
  UserSlot_SetFavouriteTeam(record, team);
  EXPECT_EQ(UserSlot_GetFavouriteTeam(record), team);
  EXPECT_EQ(record->favourite_team, team->team_id);

  // Both values are saved so that the team can be restored before the last lookup.
  const uint8_t players = team->player_count;
  const int32_t group = RosterRecord_ReadField(team, TEAMDATA_GROUP);
  RosterRecord_StoreField(team, TEAMDATA_GROUP, 4);
  // A team that has no players in the default roster would be dropped at once, so this check runs
  // only when there are some.
  if (players) {
    EXPECT_EQ(UserSlot_GetFavouriteTeam(record), team) << "a group-4 team with players stays";
  }
  team->player_count = 0;
  // This lookup also writes: it replaces the stored id with -1. That is why the team is not found
  // again after its group and players are restored.
  EXPECT_EQ(UserSlot_GetFavouriteTeam(record), nullptr);
  EXPECT_EQ(record->favourite_team, -1);
  team->player_count = players;
  RosterRecord_StoreField(team, TEAMDATA_GROUP, group);
  EXPECT_EQ(UserSlot_GetFavouriteTeam(record), nullptr) << "a dropped id stays dropped";

  record->favourite_team = 0xFFFF;
  EXPECT_EQ(UserSlot_GetFavouriteTeam(record), nullptr);
  EXPECT_EQ(record->favourite_team, -1);
}

}  // namespace game_mode_handlers_test
