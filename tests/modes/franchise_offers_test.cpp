#include <gtest/gtest.h>

#include "league/game_mode/career/career_offers.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_operations.h"
#include "league/roster/roster_lookup.h"
#include "modes/franchise/franchise_offers.h"
#include "tests/league/roster_fixture.h"

namespace franchise_offers_test {

constexpr RECORD_FIELD kJersey = {32, 13, 7, 0};
constexpr RECORD_FIELD kExperience = {116, 14, 5, 0};

class FranchiseOffers : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    GameMode_SetLeagueMode(0);
    GameMode_ClearLeagueState();
    team = RosterData_GetTeam(0);
  }
  void TearDown() override {
    GameMode_ClearLeagueState();
    GameMode_SetLeagueMode(0);
  }
  TEAMDATA* team = nullptr;
};

TEST_F(FranchiseOffers, SalaryBoundsComeFromTheLeagueState) {
  int32_t* salary = GameMode_GetLeagueState()->salary;
  salary[2] = 600000;
  salary[3] = 4000000;
  salary[4] = 5000000;
  salary[5] = 6000000;
  EXPECT_EQ(Franchise_GetMinimumSalary(), 473600) << "outside franchise and career leagues";
  GameMode_SetLeagueMode(3);
  EXPECT_EQ(Franchise_GetMinimumSalary(), 600000);
  EXPECT_EQ(Franchise_GetExpectedSalary(team->players[0].get()), 600000);
  PLAYERDATA* player = team->players[0].get();
  const int32_t bands[][2] = {{0, 4000000}, {6, 4000000}, {7, 5000000}, {9, 5000000}, {10, 6000000}, {31, 6000000}};
  for (const auto& b : bands) {
    RosterRecord_StoreField(player, kExperience, b[0]);
    EXPECT_EQ(Franchise_GetMaximumSalary(player), b[1]) << b[0];
  }
  EXPECT_EQ(Franchise_GetMaximumSalary(nullptr), 0);
}

TEST_F(FranchiseOffers, JerseyKeptWhenFreeElseLowestFree) {
  PLAYERDATA* player = team->players[0].get();
  for (int32_t i = 1; i < team->player_count; ++i) RosterRecord_StoreField(team->players[i].get(), kJersey, i - 1);
  RosterRecord_StoreField(player, kJersey, 40);
  Franchise_AssignJerseyNumber(player, team, 1, 1);
  EXPECT_EQ(RosterRecord_ReadField(player, kJersey), 40);
  Franchise_AssignJerseyNumber(player, team, 0, 1);
  EXPECT_EQ(RosterRecord_ReadField(player, kJersey), team->player_count - 1);
  RosterRecord_StoreField(player, kJersey, 2);  // a teammate wears 2
  Franchise_AssignJerseyNumber(player, team, 1, 1);
  EXPECT_EQ(RosterRecord_ReadField(player, kJersey), team->player_count - 1);
}

TEST_F(FranchiseOffers, FramesKeepTheirPlayersAndEvaluateToZero) {
  FRANCHISE_ROSTER_FRAME frame;
  Franchise_FillRosterFrame(nullptr, &frame);
  PLAYERDATA* player = team->players[0].get();
  const int32_t position = RosterRecord_ReadField(player, PLAYERDATA_POSITION) % 5;
  RosterRecord_StoreField(player, PLAYERDATA_POSITION, position);
  Franchise_AddToRosterFrame(player, team, &frame);
  EXPECT_EQ(frame.players[position][0], player);
  Franchise_RemoveFromRosterFrame(player, &frame);
  EXPECT_EQ(frame.players[position][0], nullptr);
  Franchise_FillRosterFrame(team, &frame);
  EXPECT_EQ(Franchise_EvaluateRosterFrame(&frame), 0.0f);
  EXPECT_EQ(Franchise_GetPositionNeed(player, team), 0);
}

TEST_F(FranchiseOffers, OffersFoundByPlayerAndTeamOnlyInUse) {
  PLAYERDATA* player = team->players[0].get();
  CONTRACT_OFFER* offer = GameMode_GetContractOffer(12);
  offer->player = RosterData_GetPlayerSlot(player);
  offer->slot = 4;
  GameMode_SetLeagueMode(3);
  EXPECT_EQ(Franchise_FindContractOffer(player, nullptr), nullptr) << "not in use";
  CONTRACT_OFFER_IN_USE::Set(&offer->word4, 1);
  for (int32_t s = 0; s < 30; ++s) GameMode_SetTeamSlot(s, RosterData_GetTeam(s));
  EXPECT_EQ(Franchise_FindContractOffer(player, nullptr), offer);
  EXPECT_EQ(Franchise_FindContractOffer(player, RosterData_GetTeam(4)), offer);
  EXPECT_EQ(Franchise_FindContractOffer(player, RosterData_GetTeam(5)), nullptr);
  GameMode_SetLeagueMode(0);
  EXPECT_EQ(Franchise_FindContractOffer(player, nullptr), nullptr);
}

// The first status-8 offer naming the player gives its offering team.
TEST_F(FranchiseOffers, TheStatusEightOfferOfAPlayerNamesItsTeam) {
  PLAYERDATA* player = team->players[0].get();
  PLAYERDATA* other = team->players[1].get();
  for (int32_t s = 0; s < 30; ++s) GameMode_SetTeamSlot(s, RosterData_GetTeam(s));
  const struct {
    int32_t index;
    const PLAYERDATA* who;
    uint8_t slot;
    int32_t status;
  } offers[] = {{3, other, 2, 8}, {9, player, 5, 5}, {40, player, 7, 8}, {41, player, 8, 8}};
  for (const auto& o : offers) {
    CONTRACT_OFFER* offer = GameMode_GetContractOffer(o.index);
    offer->player = RosterData_GetPlayerSlot(o.who);
    offer->slot = o.slot;
    CONTRACT_OFFER_IN_USE::Set(&offer->word4, o.status);
  }
  EXPECT_EQ(Franchise_FindStatusEightOfferTeam(player), RosterData_GetTeam(7));
  EXPECT_EQ(Franchise_FindStatusEightOfferTeam(other), RosterData_GetTeam(2));
  EXPECT_EQ(Franchise_FindStatusEightOfferTeam(team->players[2].get()), nullptr);
  EXPECT_EQ(Franchise_FindStatusEightOfferTeam(nullptr), nullptr);
  for (const auto& o : offers) *GameMode_GetContractOffer(o.index) = CONTRACT_OFFER{};
}

TEST_F(FranchiseOffers, RoomIsMadeFromFifteenPlayers) {
  PLAYERDATA* incoming = RosterData_GetTeam(1)->players[0].get();
  for (int32_t i = 2; team->player_count < 15 && i < 30; ++i)
    if (PLAYERDATA* p = RosterData_GetTeam(i)->players[0].get()) {
      RosterRecord_RemovePlayerFromTeam(RosterData_GetTeam(i), p);
      RosterRecord_AddPlayerToTeam(team, p);
    }
  ASSERT_EQ(team->player_count, 15);
  Franchise_MakeRosterRoom(incoming, team);
  EXPECT_EQ(team->player_count, 14);
  Franchise_MakeRosterRoom(incoming, team);
  EXPECT_EQ(team->player_count, 14);
}

}  // namespace franchise_offers_test
