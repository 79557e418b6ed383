/*
 * Checks the short ranked list of stats that audio builds for one subject: begin with an order,
 * add stat ids, sort, then read by position. The fixture stores five season values for one player
 * and hands the audio services callbacks that turn subject ids into that player or his team. The
 * tests depend on the call order, because a list reads 0 everywhere until it has been sorted. They
 * also cover refused begins, a subject with no object behind it, and the statistics engine reading
 * the same list through its aliases.
 */
#include <gtest/gtest.h>

#include "audio/events/featured_stats.h"
#include "audio/system/audio_services.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_lookup.h"
#include "stats/ids/stat_ids.h"
#include "stats/value/stat_by_scope.h"
#include "tests/league/roster_fixture.h"

namespace stat_leaders_test {

// Subject 1 is a player, 2 a team, 3 a player subject without a record.
const void* subject_player = nullptr;
const void* subject_team = nullptr;

class StatLeaders : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    team_ = RosterData_GetTeam(0);
    player_ = team_->players[0].get();
    ASSERT_NE(player_, nullptr);
    subject_player = player_;
    subject_team = team_;
    AUDIO_SERVICES s = {};
    // The callbacks capture nothing, so they reach the subjects through the namespace variables,
    // which must be set before a list is sorted.
    s.Overlay_GetSubjectKind = [](int32_t id) { return id == 2 ? 2 : 0; };
    s.Overlay_GetSubjectObject = [](int32_t id) -> const void* {
      return id == 1 ? subject_player : (id == 2 ? subject_team : nullptr);
    };
    s.Overlay_GetSubjectValue = [](int32_t id) -> const void* { return id == 2 ? subject_team : nullptr; };
    services_ = s;
    Audio_SetServices(&services_);
    // This season's stored line: stat 1 = 4, 2 = 9, 4 = 1, 7 = 6, 55 = 21.
    for (auto [id, value] : {std::pair{1, 4}, {2, 9}, {4, 1}, {7, 6}, {55, 21}})
      ASSERT_EQ(RosterData_SetPlayerSeasonStat(player_, team_, STAT_SEASON_FIELD_TABLE[size_t(id)].player, value), 1);
  }
  void TearDown() override {
    Audio_BeginStatLeaders(0, 0, 0);
    Audio_SetServices(nullptr);
  }
  static std::vector<int32_t> Read() {
    std::vector<int32_t> out;
    // Reads one position past the last leader on purpose; that extra slot must read 0.
    for (int32_t k = 0; k <= AUDIO_STAT_LEADER_COUNT; ++k) out.push_back(Audio_GetStatLeader(k));
    return out;
  }
  AUDIO_SERVICES services_ = {};
  TEAMDATA* team_ = nullptr;
  PLAYERDATA* player_ = nullptr;
};

TEST_F(StatLeaders, SortedByThePlayersOwnValuesInBothOrders) {
  struct CASE {
    int32_t order;
    std::vector<int32_t> expected;  // positions 0..5
  };
  // Order 0 puts the largest value first (21, 9, 6, 4, 1) and order 1 the smallest, so the second
  // list is the first one reversed.
  for (const CASE& c : {CASE{0, {55, 2, 7, 1, 4, 0}}, CASE{1, {4, 1, 7, 2, 55, 0}}}) {
    ASSERT_EQ(Audio_BeginStatLeaders(c.order, 20, 1), 1);
    // 224 is no stat id; the sixth is one too many.
    for (int32_t id : {1, 224, 55, 4, 7, 2, 19}) Audio_AddStatLeader(id);
    EXPECT_EQ(Read(), std::vector<int32_t>(6, 0)) << "unsorted lists read 0";
    Audio_SortStatLeaders();
    EXPECT_EQ(Read(), c.expected) << "order " << c.order;
    // The statistics engine's aliases 219..223 read the list as the shell wires it.
    static const STATS_ALIAS_SERVICES aliases = {nullptr, Audio_GetStatLeader};
    Stats_SetAliasServices(&aliases);
    EXPECT_EQ(Stats_ResolveAlias(219), c.expected[0]);
    EXPECT_EQ(Stats_ResolveAlias(223), c.expected[4]);
    Stats_SetAliasServices(nullptr);
  }
}

TEST_F(StatLeaders, RefusedBeginKeepsTheListAndNoSubjectStaysUnsorted) {
  ASSERT_EQ(Audio_BeginStatLeaders(0, 20, 1), 1);
  Audio_AddStatLeader(4);
  Audio_AddStatLeader(55);
  Audio_SortStatLeaders();
  ASSERT_EQ(Audio_GetStatLeader(0), 55);
  // Neither a second argument of 39 nor an order of 2 is accepted, and a refusal must leave the
  // sorted list readable.
  EXPECT_EQ(Audio_BeginStatLeaders(0, 39, 1), 0);
  EXPECT_EQ(Audio_BeginStatLeaders(2, 20, 1), 0);
  EXPECT_EQ(Audio_GetStatLeader(0), 55);
  EXPECT_EQ(Audio_GetStatLeader(1), 4);
  // A subject behind which there is neither a player nor a team.
  ASSERT_EQ(Audio_BeginStatLeaders(0, 20, 3), 1);
  Audio_AddStatLeader(55);
  Audio_SortStatLeaders();
  EXPECT_EQ(Audio_GetStatLeader(0), 0);
  // A team subject sorts by the team's values (all 0 here: the order stays).
  ASSERT_EQ(Audio_BeginStatLeaders(1, 21, 2), 1);
  Audio_AddStatLeader(7);
  Audio_AddStatLeader(1);
  Audio_SortStatLeaders();
  // Equal values keep the order in which they were added, so 7 stays ahead of 1.
  EXPECT_EQ(Audio_GetStatLeader(0), 7);
  EXPECT_EQ(Audio_GetStatLeader(1), 1);
}

}  // namespace stat_leaders_test
