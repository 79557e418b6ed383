#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "league/game_mode/state/league_header.h"
#include "league/game_mode/season/player_search.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/ratings/search_rating.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"

namespace player_search_test {

constexpr RECORD_FIELD kField116Bits19 = {116, 19, 3, 0};
constexpr RECORD_FIELD kFlag208Bit29 = {208, 29, 1, 0};
constexpr RECORD_FIELD kStatus288 = {288, 30, 2, 0};
constexpr RECORD_FIELD kField52Bits15 = {52, 15, 2, 0};

int32_t scouted = 0;
int32_t Scouted(const PLAYERDATA*) { return scouted; }

class PlayerSearch : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    GameMode_SetLeagueMode(0);
    GameMode_SetSearchServices(nullptr);
    player = RosterData_GetTeam(0)->players[0].get();
    ASSERT_NE(player, nullptr);
  }
  void TearDown() override {
    GameMode_SetLeagueMode(0);
    GameMode_SetSearchServices(nullptr);
  }
  int32_t Passes(int32_t kind, int32_t low, int32_t high) {
    return GameMode_PlayerPassesCriterion(player, kind, low, high);
  }
  // The players the search finds with the height criterion (cm).
  static std::vector<PLAYERDATA*> TallerThan(int32_t cm) {
    std::vector<PLAYERDATA*> out(GAMEMODE_SEARCH_CAPACITY);
    const int32_t kinds[] = {-11}, lows[] = {cm}, highs[] = {10000};
    out.resize(GameMode_CollectFilteredPlayers(out.data(), nullptr, nullptr, 1, kinds, lows, highs));
    return out;
  }
  PLAYERDATA* player = nullptr;
};

TEST_F(PlayerSearch, PositionFiltersAcceptTheirPositions) {
  // Filters 0..10 accepted, bit per filter, for stored positions 0..5.
  const uint32_t accepted[6] = {0b00000001011, 0b00000011101, 0b00001110001,
                                0b00111000001, 0b01100000001, 0b00000000001};
  for (int32_t position = 0; position < 6; ++position) {
    RosterRecord_StoreField(player, PLAYERDATA_POSITION, position);
    for (int32_t filter = -1; filter <= 10; ++filter) {
      const int32_t expected = filter >= 0 && (accepted[position] >> filter) & 1u ? 1 : 0;
      EXPECT_EQ(GameMode_MatchesPositionFilter(player, filter), expected) << position << " " << filter;
      EXPECT_EQ(GameMode_MatchesSpecialCriterion(player, -7, filter, 0), expected);
    }
  }
}

TEST_F(PlayerSearch, SpecialCriteria) {
  RosterRecord_StoreField(player, kField116Bits19, 3);
  RosterRecord_StoreField(player, kFlag208Bit29, 1);
  RosterRecord_StoreField(player, kStatus288, 2);
  RosterRecord_StoreField(player, kField52Bits15, 1);
  player->height_cm = 200.5f;
  struct CASE {
    int32_t kind, low, high, expected;
  } cases[] = {
      {-12, -1, 0, 1}, {-12, 3, 0, 1},   {-12, 2, 0, 0},                                    // field at most low
      {-11, 200, 201, 1}, {-11, 201, 300, 0}, {-11, 100, 200, 0},                          // height in range
      {-10, 0, 0, 1},  {-10, 1, 0, 1},   {-10, 2, 0, 0},  {-10, 3, 0, 0},                   // flag filter
      {-9, 0, 0, 1},   {-9, 1, 0, 0},    {-9, 2, 0, 1},   {-9, 3, 0, 0},                    // status filter
      {-8, 4, 0, 1},   {-8, 1, 0, 1},    {-8, 0, 0, 0},   {-8, 5, 0, 0},   {-8, -1, 0, 0},  // bits 15-16
      {-14, 13, 0, 0}, {-14, -1, 0, 0},  {-14, 0, 0, 1},                                    // levels
      {-13, 0, 8, 0},  {-13, 0, -1, 0},  {-13, 0, 0, 1},  {-13, 13, 0, 0},                  // skill rows
      {-6, 0, 0, 0},   {-15, 0, 0, 0},   {0, 0, 0, 0},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(GameMode_MatchesSpecialCriterion(player, c.kind, c.low, c.high), c.expected)
        << c.kind << " " << c.low << " " << c.high;
  // Every player passes -12 with low -1, none -14 with level 13.
  RosterRecord_StoreField(player, kField116Bits19, 7);
  EXPECT_EQ(Passes(-12, -1, -1), 1);
  EXPECT_EQ(Passes(-12, 6, 6), 0);
  EXPECT_EQ(Passes(-14, 13, 13), 0);
}

TEST_F(PlayerSearch, LevelsFollowTheSearchRatingOrTheFranchiseView) {
  const int32_t thresholds[13] = {0, 55, 58, 61, 64, 67, 71, 74, 79, 86, 89, 93, 97};
  const int32_t rating = RosterRecord_GetSearchRating(player);
  for (int32_t level = 0; level < 13; ++level)
    EXPECT_EQ(GameMode_MatchesOverallLevel(player, level), rating >= thresholds[level] ? 1 : 0) << level;
  static const GAMEMODE_SEARCH_SERVICES services = {Scouted};
  GameMode_SetSearchServices(&services);
  scouted = 97;
  EXPECT_EQ(GameMode_MatchesOverallLevel(player, 12), 0);  // league mode 0 asks no franchise
  GameMode_SetLeagueMode(1);
  EXPECT_EQ(GameMode_MatchesOverallLevel(player, 12), 1);
  scouted = 96;
  EXPECT_EQ(GameMode_MatchesOverallLevel(player, 12), 0);
  EXPECT_EQ(GameMode_MatchesOverallLevel(player, 11), 1);
  EXPECT_EQ(GameMode_MatchesOverallLevel(player, 13), 0);
}

// A failed special test and an unknown kind read as the value -2.
TEST_F(PlayerSearch, CriteriaCompareValuesInRange) {
  RosterRecord_StoreField(player, PLAYERDATA_POSITION, 3);
  const int32_t rating = RosterRecord_GetFieldByIndex(player, 12);
  struct CASE {
    int32_t kind, low, high, expected;
  } cases[] = {
      {12, rating, rating, 1}, {12, rating + 1, 99, 0}, {-1, 3, 3, 1},   {-1, 0, 2, 0},
      {-15, -2, -2, 1},        {-15, -1, 5, 0},         {-10, -3, -2, 1}, {-10, -1, 5, 0},
  };
  for (const CASE& c : cases) EXPECT_EQ(Passes(c.kind, c.low, c.high), c.expected) << c.kind << " " << c.low;
  const TEAMDATA* team = player->team.get();
  ASSERT_NE(team, nullptr);
  const int32_t group = RosterRecord_ReadField(team, TEAMDATA_GROUP);
  EXPECT_EQ(Passes(-6, group, group), 1);
  player->team = nullptr;
  EXPECT_EQ(Passes(-6, -1, -1), 1);
}

TEST_F(PlayerSearch, PrefixesFoldLowerCaseAndMustFitTheName) {
  const std::u16string last = player->last_name.get();
  const std::u16string first = player->first_name.get();
  ASSERT_GE(last.size(), 2u);
  std::u16string lower = last.substr(0, 2);
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  const std::u16string longer = last + u"Q";
  struct CASE {
    const char16_t* prefix1;
    const char16_t* prefix2;
    int32_t expected;
  } cases[] = {
      {nullptr, nullptr, 1}, {u"", u"", 1},        {lower.c_str(), nullptr, 1}, {last.c_str(), first.c_str(), 1},
      {longer.c_str(), nullptr, 0}, {nullptr, longer.c_str(), 0},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(GameMode_PlayerMatchesSearch(player, c.prefix1, c.prefix2, 0, nullptr, nullptr, nullptr), c.expected);
  // Criteria must all pass.
  const int32_t kinds[] = {-12, -14}, lows[] = {-1, 13}, highs[] = {0, 0};
  EXPECT_EQ(GameMode_PlayerMatchesSearch(player, nullptr, nullptr, 1, kinds, lows, highs), 1);
  EXPECT_EQ(GameMode_PlayerMatchesSearch(player, nullptr, nullptr, 2, kinds, lows, highs), 0);
}

TEST_F(PlayerSearch, CollectionListsTeamsInSlotOrderThenFreeAgents) {
  ASSERT_GT(RosterData_GetPlayerListCount(), 0);
  PLAYERDATA* free_agent = RosterData_GetPlayerListEntry(0);
  TEAMDATA* late = GameMode_GetTeamBySlot(GameMode_GetLeagueSize() - 1);
  TEAMDATA* early = GameMode_GetTeamBySlot(1);
  ASSERT_NE(late, nullptr);
  ASSERT_NE(early, nullptr);
  PLAYERDATA* a = early->players[1].get();
  PLAYERDATA* b = late->players[0].get();
  PLAYERDATA* unlisted = early->players[2].get();
  for (PLAYERDATA* p : {free_agent, a, b, unlisted}) {
    p->height_cm = 400.0f;
    RosterRecord_StoreField(p, PLAYERDATA_ACTIVE, 1);
  }
  RosterRecord_StoreField(unlisted, PLAYERDATA_ACTIVE, 0);
  EXPECT_EQ(TallerThan(400), (std::vector<PLAYERDATA*>{a, b, free_agent}));
  // A team outside the league's divisions and groups takes no part.
  RosterRecord_StoreField(late, TEAMDATA_DIVISION, 9);
  RosterRecord_StoreField(late, TEAMDATA_GROUP, 2);
  EXPECT_EQ(TallerThan(400), (std::vector<PLAYERDATA*>{a, free_agent}));
  RosterRecord_StoreField(late, TEAMDATA_GROUP, 4);
  EXPECT_EQ(TallerThan(400).size(), 3u);
  // A damaged count byte walks no further than the 20 list entries.
  early->player_count = 255;
  EXPECT_EQ(TallerThan(400), (std::vector<PLAYERDATA*>{a, b, free_agent}));
  EXPECT_EQ(GameMode_CollectFilteredPlayers(nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr), 0);
}

}  // namespace player_search_test
