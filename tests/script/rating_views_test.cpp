// The rating views on the default league: player values, grades and
// levels against a small reference table, and a team's values and grades
// over all its players and weighted towards one group.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gameplay/players/order/match_teams.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/ratings/rating_reference.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/record_fields.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_strength.h"
#include "script/bind/rating_views.h"
#include "script/bind/script_value.h"
#include "script/runtime/script_dispatch.h"
#include "tests/league/roster_fixture.h"

namespace rating_views_test {

// Outcome of one member read. ok and number are kept apart because 0 is a valid value here: a
// failed call shows as ok 0 with number -1.
struct READ {
  int32_t ok = 0;
  int32_t number = -1;
};

// Runs the read through the script dispatch with no arguments. The output is converted only after
// a successful call, so a failure can't pass off the zeroed output as a real 0.
READ ReadValue(const SCRIPT_VALUE& object, uint32_t field) {
  SCRIPT_VALUE out{};
  READ r;
  r.ok = Script_CallMemberField(nullptr, field, &object, 0, &out);
  r.number = r.ok ? static_cast<int32_t>(Script_GetValueNumber(&out)) : -1;
  return r;
}
// Player types take their object in slot 0. Slot 1 stays zeroed, so passing a null player gives a
// value with neither player nor team.
READ ReadPlayer(uint32_t type, const PLAYERDATA* player, uint32_t field) {
  SCRIPT_VALUE object{};
  object.type = type;
  Script_PutValueObject(&object, 0, player);
  return ReadValue(object, field);
}
// Team types take the team in slot 1 and the group number in word 2, which decides whose players
// count towards the result.
READ ReadTeam(uint32_t type, const TEAMDATA* team, uint32_t group, uint32_t field) {
  SCRIPT_VALUE object{};
  object.type = type;
  Script_PutValueObject(&object, 1, team);
  Script_PutValueWord(&object, 2, group);
  return ReadValue(object, field);
}

// The side team of the running match, while a test installs one.
const TEAMDATA* g_home = nullptr;
// GAMEPLAY_MATCH_TEAMS holds a function and not a team pointer, so the team has to reach this
// callback through g_home.
TEAMDATA* Home() { return const_cast<TEAMDATA*>(g_home); }

class RatingViews : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    team = RosterData_GetTeam(0);
    ASSERT_NE(team, nullptr);
    // The weighting test puts four players in the group and divides by the number left over. Six
    // players leave at least two outside, so that divisor is never zero.
    ASSERT_GE(team->player_count, 6);
    player = RosterRecord_GetFirstPlayer(team);
    RosterRecord_ClearRatingReferences();
  }
  // The reference table, the match teams and g_home all outlive a test body, so they are undone
  // here; otherwise a later test would read levels or groups it never set up.
  void TearDown() override {
    RosterRecord_ClearRatingReferences();
    Player_SetMatchTeams(nullptr);
    g_home = nullptr;
    ROSTER_TEST::TearDown();
  }
  // A table where every position's references of byte b run 90, 80, 70,
  // 60, 50 (or the reverse when rising).
  static void InstallReferences(int32_t byte, bool rising, int32_t position_bonus = 0) {
    // Records run position by position, with the levels inside each position. With five levels,
    // position 1 level 2 is record 1 * 5 + 2 = 7. Bytes other than the chosen one stay 0, and
    // position_bonus raises position 3 alone.
    std::vector<uint8_t> t(RATING_REFERENCE_TABLE_BYTES, 0);
    for (int32_t p = 0; p < RATING_REFERENCE_POSITIONS; ++p)
      for (int32_t j = 0; j < RATING_REFERENCE_LEVELS; ++j)
        t[(p * RATING_REFERENCE_LEVELS + j) * RATING_REFERENCE_RECORD_BYTES + byte] =
            static_cast<uint8_t>((rising ? 50 + 10 * j : 90 - 10 * j) + (p == 3 ? position_bonus : 0));
    // A fatal assertion leaves only this helper, not the calling test, so the test carries on
    // without the new table if the install is refused.
    ASSERT_EQ(RosterRecord_SetRatingReferences(t.data(), t.size()), 1);
  }
  TEAMDATA* team = nullptr;
  PLAYERDATA* player = nullptr;
};

TEST_F(RatingViews, PlayerValuesConvertFractionsAndGradeAgainstTheRowsThresholds) {
  ASSERT_EQ(RosterRecord_SetAttribute(player, 0, 1), 1);
  ASSERT_EQ(RosterRecord_SetRating(player, 1, 77), 1);
  EXPECT_EQ(ReadPlayer(399, player, 39).number, 1) << "an attribute of 1 stays 1";
  EXPECT_EQ(ReadPlayer(399, player, 1).number, RosterRecord_GetRating(player, 1));
  // A player has no figure in row 58, yet the read succeeds with 0. Grades count down in quality,
  // 0 being the best, so that 0 still earns the top grade because the row's high threshold is 0
  // too.
  const READ field58 = ReadPlayer(399, player, 58);
  EXPECT_EQ(field58.ok, 1);
  EXPECT_EQ(field58.number, 0);
  EXPECT_EQ(ReadPlayer(400, player, 58).number, 0) << "0 is at the high threshold 0";
  EXPECT_EQ(ReadPlayer(399, player, 30).number, ReadPlayer(399, player, 57).number);
  // Guards the equality above: two rows that both read 0 or both failed would be equal as well.
  EXPECT_GT(ReadPlayer(399, player, 30).number, 24);
  // Row 56 is the mean of seven other rows. They are summed first and divided once, with the
  // fraction dropped, so averaging in another order could differ by one.
  int32_t sum = 0;
  for (int32_t k : {33, 7, 6, 5, 3, 2, 1}) sum += Overlay_GetProfileValue(player, k);
  EXPECT_EQ(ReadPlayer(399, player, 56).number, sum / 7);
  EXPECT_EQ(ReadPlayer(399, player, 55).number, RosterRecord_GetOverallRating(player));

  // Row 1 grades 90/70: at 90 good, at 70 fair, below poor.
  const struct {
    int32_t rating, grade;
  } grades[] = {{90, 0}, {89, 1}, {70, 1}, {69, 2}};
  for (const auto& g : grades) {
    ASSERT_EQ(RosterRecord_SetRating(player, 1, g.rating), 1);
    // The grade is taken from the effective rating. Anything added to the stored one would carry
    // 89 or 69 over its threshold and spoil the boundary cases.
    ASSERT_EQ(RosterRecord_GetRating(player, 1), g.rating) << "no shoe bonus in the default league";
    EXPECT_EQ(ReadPlayer(400, player, 1).number, g.grade) << g.rating;
  }
  // 80 is strong in row 3 (80/65) and fair in row 2 (85/70).
  ASSERT_EQ(RosterRecord_SetRating(player, 2, 80), 1);
  ASSERT_EQ(RosterRecord_SetRating(player, 3, 80), 1);
  EXPECT_EQ(Overlay_ClassifyPlayer(player, 3), 0);
  EXPECT_EQ(Overlay_ClassifyPlayer(player, 2), 1);
  // Row 59 also reads 0 but grades as poor, unlike row 58, whose threshold is 0.
  EXPECT_EQ(Overlay_ClassifyPlayer(player, 59), 2);
  EXPECT_EQ(Overlay_GetProfileValue(player, 59), 0);
  EXPECT_EQ(Overlay_GetProfileValue(nullptr, 1), 0);
}

TEST_F(RatingViews, AValueWithNeitherPlayerNorTeamReadsZeroAndANullOutputFails) {
  // With a player but no table, types 401 and 402 fail outright. Installing one leaves the null
  // object as the only cause of the zeros below.
  InstallReferences(1, false);
  for (uint32_t type : {399u, 400u, 401u, 402u, 412u, 413u, 406u}) {
    const READ r = ReadPlayer(type, nullptr, 1);
    EXPECT_EQ(r.ok, 1) << type;
    EXPECT_EQ(r.number, 0) << type;
  }
  SCRIPT_VALUE object{};
  object.type = 399;
  Script_PutValueObject(&object, 0, player);
  // The object is valid here, so the null output alone makes the call return 0.
  EXPECT_EQ(Script_CallMemberField(nullptr, 1, &object, 0, nullptr), 0);
}

TEST_F(RatingViews, LevelsFollowThePlayersPositionAndTheScaleSign) {
  const int32_t position = RosterRecord_ReadField(player, PLAYERDATA_POSITION);
  // References exist for positions 0 to 4 only; a player outside that range would have no row to
  // be measured against.
  ASSERT_LT(position, 5);
  const struct {
    bool rising;
    int32_t rating, level;
  } cases[] = {
      {false, 95, 0}, {false, 90, 0}, {false, 75, 2}, {false, 50, 4}, {false, 40, 4},  // below every reference
      {true, 45, 0},  {true, 50, 0},  {true, 75, 3},  {true, 95, 4},
  };
  // Falling references are met from above: 75 misses 90 and 80 and reaches 70, level 2. Rising
  // ones are met from below: 75 is past 50, 60 and 70 but not 80, level 3. A rating beyond the
  // last reference stays at level 4.
  for (const auto& c : cases) {
    InstallReferences(1, c.rising);  // row 1 reads byte 1
    ASSERT_EQ(RosterRecord_SetRating(player, 1, c.rating), 1);
    const READ r = ReadPlayer(401, player, 1);
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(r.number, c.level) << (c.rising ? "rising " : "falling ") << c.rating;
  }
  EXPECT_EQ(ReadPlayer(401, player, 0).ok, 0) << "row 0 has no reference byte";
  EXPECT_EQ(ReadPlayer(402, player, 58).ok, 0);
  RosterRecord_ClearRatingReferences();
  EXPECT_EQ(ReadPlayer(401, player, 1).ok, 0) << "no table: no level";
  EXPECT_EQ(ReadPlayer(402, player, 1).ok, 0);
  // One byte short is enough for a refusal. It is tried first with no table installed, where
  // lookups must stay null, then over an installed one.
  const std::vector<uint8_t> short_table(RATING_REFERENCE_TABLE_BYTES - 1, 0);
  EXPECT_EQ(RosterRecord_SetRatingReferences(short_table.data(), short_table.size()), 0);
  EXPECT_EQ(RosterRecord_GetRatingReference(0, 0), nullptr);
  InstallReferences(1, false);
  EXPECT_EQ(RosterRecord_SetRatingReferences(short_table.data(), short_table.size()), 0);
  EXPECT_NE(RosterRecord_GetRatingReference(4, 4), nullptr) << "a refused table keeps the installed one";
  EXPECT_EQ(RosterRecord_GetRatingReference(5, 0), nullptr);
  EXPECT_EQ(RosterRecord_GetRatingReference(0, 5), nullptr);
}

TEST_F(RatingViews, PeakLevelsReadThePositionWhereTheRatingCountsMost) {
  ASSERT_EQ(RosterRecord_SetRating(player, 1, 85), 1);
  // Position 3's references stand 5 higher: 95, 85, 75, 65, 55.
  InstallReferences(1, false, 5);
  // Starts at a value that is no level, so a call that reports success without writing it is
  // caught.
  int32_t level = -1;
  // Position 3 has the highest level-0 reference, 95 against 90, so its column is the one used.
  // The 85 misses 95 and equals 85, which gives level 1.
  ASSERT_EQ(Overlay_GetTierAcrossPositions(&level, player, 1), 1);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(ReadPlayer(402, player, 1).number, 1);
  // Equal level-0 references: position 0 wins, whose 80 the 85 reaches.
  InstallReferences(1, false, 0);
  EXPECT_EQ(ReadPlayer(402, player, 1).number, 1);
  ASSERT_EQ(RosterRecord_SetRating(player, 1, 45), 1);
  EXPECT_EQ(ReadPlayer(402, player, 1).number, 4);
  EXPECT_EQ(Overlay_GetTierAcrossPositions(&level, nullptr, 1), 0);
}

TEST_F(RatingViews, TeamValuesAverageThePlayersOrReadTheTeamsOwnRatings) {
  int32_t sum = 0, count = 0;
  for (const PLAYERDATA* p = RosterRecord_GetFirstPlayer(team); p; p = RosterRecord_GetNextPlayer(team, p))
    sum += Overlay_GetProfileValue(p, 1), ++count;
  EXPECT_EQ(ReadTeam(412, team, 0, 1).number, sum / count);
  EXPECT_EQ(ReadTeam(412, team, 0, 55).number, RosterRecord_GetTeamOverallRating(team));
  // The team's own ratings are fractions, shown as whole percentages with the rest cut off: 0.876
  // reads as 87. They don't depend on the players in a group, so the loop expects the same number
  // for each group.
  const int32_t composite1 = static_cast<int32_t>(RosterRecord_GetTeamOffense(team) * 100.0f);
  const int32_t composite2 = static_cast<int32_t>(RosterRecord_GetTeamDefense(team) * 100.0f);
  for (uint32_t group : {0u, 1u, 2u, 3u}) {
    EXPECT_EQ(ReadTeam(412, team, group, 35).number, composite1) << group;
    EXPECT_EQ(ReadTeam(412, team, group, 58).number, composite2) << group;
  }
  // Nobody in group 2 (no stat 77 outside a season's games) or group 3
  // (no match): 0, whatever the players' ratings.
  EXPECT_EQ(ReadTeam(406, team, 2, 1).number, 0);
  EXPECT_EQ(ReadTeam(409, team, 3, 55).number, 0);
}

TEST_F(RatingViews, AGroupWeighsItsPlayersSevenTenthsAgainstTheRest) {
  // The side's in-match team lists the first four players only.
  static TEAMDATA side;
  // The byte copy duplicates the player pointers, not the players, so the side lists the very same
  // records as the club. Trimming it leaves the club's own list whole.
  std::memcpy(&side, team, sizeof(TEAMDATA));
  for (int32_t i = 4; i < 20; ++i) side.players[i] = nullptr;
  // Slots and count are cut together, so a walk by either one sees four players.
  side.player_count = 4;
  g_home = &side;
  GAMEPLAY_MATCH_TEAMS teams{};
  teams.home_team = &Home;
  Player_SetMatchTeams(&teams);

  int32_t in_sum = 0, in_count = 0, out_sum = 0, out_count = 0;
  int32_t k = 0;
  // k stands for the slot in players[], so the split matches the side only while the walk follows
  // slot order.
  for (const PLAYERDATA* p = RosterRecord_GetFirstPlayer(team); p; p = RosterRecord_GetNextPlayer(team, p), ++k) {
    const int32_t v = RosterRecord_GetOverallRating(p);
    (k < 4 ? in_sum : out_sum) += v;
    ++(k < 4 ? in_count : out_count);
  }
  // Each part is averaged in whole numbers before weighting, and the result is truncated again.
  // Averages of 81 and 72 give 56.7 + 21.6 = 78.3, so 78. Weighting the raw sums could give
  // another number.
  const int32_t weighted =
      static_cast<int32_t>(0.7 * static_cast<double>(in_sum / in_count) + 0.3 * static_cast<double>(out_sum / out_count));
  EXPECT_EQ(ReadTeam(403, team, 1, 55).number, weighted) << "group 1 averages the overall rating";
  EXPECT_EQ(Overlay_GetTeamWeightedAverage(team, 55, 1), weighted);
  EXPECT_NE(ReadTeam(412, team, 0, 55).number, -1);

  // Every player in the group: the plain average.
  std::memcpy(&side, team, sizeof(TEAMDATA));
  // With nobody left outside, there is no second average to weigh, and the 0.7 must not be applied
  // alone.
  int32_t all = 0;
  for (const PLAYERDATA* p = RosterRecord_GetFirstPlayer(team); p; p = RosterRecord_GetNextPlayer(team, p))
    all += RosterRecord_GetOverallRating(p);
  EXPECT_EQ(ReadTeam(403, team, 1, 55).number, all / team->player_count);
  // Another club is not the side: nobody in its group.
  EXPECT_EQ(ReadTeam(403, RosterData_GetTeam(1), 1, 55).number, 0);
}

TEST_F(RatingViews, TeamGradesUseTheTeamThresholdsWhereTheyDiffer) {
  // Every player's physical composite at 86: row 30's team high is 87,
  // row 57's 85.
  for (PLAYERDATA* p = RosterRecord_GetFirstPlayer(team); p; p = RosterRecord_GetNextPlayer(team, p)) {
    bool found = false;
    // Searches for ratings that bring the composite to 86, with 24 and 25 moving together and 26
    // on its own. Both loops stop on found, so the matching ratings stay on the player.
    for (int32_t v = 25; v <= 99 && !found; ++v)
      for (int32_t w = 25; w <= 99 && !found; ++w) {
        ASSERT_EQ(RosterRecord_SetRating(p, 24, v), 1);
        ASSERT_EQ(RosterRecord_SetRating(p, 25, v), 1);
        ASSERT_EQ(RosterRecord_SetRating(p, 26, w), 1);
        found = Overlay_GetProfileValue(p, 30) == 86;
      }
    if (!found) GTEST_SKIP() << "a player's height keeps his composite off 86";
  }
  EXPECT_EQ(ReadTeam(412, team, 0, 30).number, 86);
  EXPECT_EQ(ReadTeam(412, team, 0, 57).number, 86);
  // 86 misses row 30's 87 and grades 1, but reaches row 57's 85 and grades 0. The same average
  // thus shows that each row has its own team threshold.
  EXPECT_EQ(ReadTeam(413, team, 0, 30).number, 1);
  EXPECT_EQ(ReadTeam(413, team, 0, 57).number, 0);
  // The player thresholds of both rows are 87/70: fair.
  EXPECT_EQ(ReadPlayer(400, player, 57).number, 1);
}

TEST_F(RatingViews, TheSecondRegistryServesTheSameRowsUnderItsOwnNumbers) {
  // Each second-registry number is the first one plus 8, with field numbers unchanged. The rows
  // cover player values and grades, team values and grades, and one group type.
  const struct {
    uint32_t v1, v2, field;
  } types[] = {{399, 407, 1}, {400, 408, 56}, {412, 420, 55}, {413, 421, 30}, {406, 414, 1}};
  for (const auto& t : types) {
    SCRIPT_VALUE a{}, b{};
    a.type = t.v1, b.type = t.v2;
    for (SCRIPT_VALUE* v : {&a, &b}) {
      // Types from 403 up carry a team in slot 1, lower ones a player in slot 0. Only 406 gets a
      // non-zero group, 2.
      Script_PutValueObject(v, t.v1 >= 403 ? 1 : 0, t.v1 >= 403 ? static_cast<const void*>(team) : player);
      Script_PutValueWord(v, 2, t.v1 == 406 ? 2 : 0);
    }
    SCRIPT_VALUE out_a{}, out_b{};
    // Both calls must succeed before the outputs are compared, since two untouched outputs would
    // also be equal.
    ASSERT_EQ(Script_CallMemberField(nullptr, t.field, &a, 0, &out_a), 1) << t.v1;
    ASSERT_EQ(Script_CallMemberFieldB(nullptr, t.field, &b, 0, &out_b), 1) << t.v2;
    EXPECT_EQ(Script_GetValueNumber(&out_a), Script_GetValueNumber(&out_b)) << t.v1;
  }
  SCRIPT_VALUE group{};
  group.type = 413;  // V2 413 is group 1's ratings
  Script_PutValueObject(&group, 1, team);
  // Starts as a copy with type 413, so reading 412 afterwards proves that the call wrote the type.
  SCRIPT_VALUE out = group;
  ASSERT_EQ(Script_CallMemberFieldB(nullptr, 1, &group, 0, &out), 1);
  EXPECT_EQ(out.type, 412u);
}

TEST_F(RatingViews, TheGroupTypesCastToTheirValuesAndGrades) {
  // On a group type the field picks a cast instead of a rating row: 0 turns it into the values
  // type, 1 into the grades type. 405 becomes 403 or 404.
  const struct {
    uint32_t group_type, values, grades;
  } casts[] = {{405, 403, 404}, {408, 406, 407}, {411, 409, 410}};
  for (const auto& c : casts) {
    SCRIPT_VALUE object{};
    object.type = c.group_type;
    Script_PutValueObject(&object, 1, team);
    SCRIPT_VALUE out{};
    ASSERT_EQ(Script_CallMemberField(nullptr, 0, &object, 0, &out), 1);
    EXPECT_EQ(out.type, c.values);
    ASSERT_EQ(Script_CallMemberField(nullptr, 1, &object, 0, &out), 1);
    EXPECT_EQ(out.type, c.grades);
  }
}

}  // namespace rating_views_test
