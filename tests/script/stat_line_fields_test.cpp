/*
 * Checks how a script value naming a player or team and a scope yields season stats, and how the
 * script type tables lead to such values. The fixture publishes its own two season lines as the
 * global contexts, which the accessors read at scope 16. The first test calls single stat
 * accessors directly, the second compares each layout's rows with those same accessors, and the
 * third walks the tables of both registries from a statistics value to a line and on to its
 * layout.
 */
#include <gtest/gtest.h>

#include <vector>

#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/season/season_lines.h"
#include "script/bind/stat_line_fields.h"
#include "stats/availability/stat_availability.h"
#include "stats/ids/stat_ids.h"

namespace stat_line_fields_test {

SCRIPT_VALUE Line(const PLAYERDATA* player, const TEAMDATA* team, int32_t scope, uint32_t extra = 0) {
  SCRIPT_VALUE v = {};
  // The record keeps the team before the player, the reverse of the parameter order. The type
  // stays zero because these tests call accessors directly instead of dispatching on it.
  v.value.line = {team, player, 0, scope};
  v.extra = extra;
  return v;
}

// A player's and a team's stored season lines as the scope-16 contexts.
class LineFields : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stat 3 differs between the two lines, 7 and 30, so the number read tells which subject
    // answered.
    RosterData_SetStoredStatA(&player_line_, 3, 7.0f);
    RosterData_SetStoredStatB(&team_line_, 3, 30.0f);
    Stats_SetPlayerLineContext(&player_line_);
    Stats_SetTeamLineContext(&team_line_);
  }
  void TearDown() override {
    // The contexts point at members of this fixture, so they must be cleared before it is
    // destroyed or a later test could read through dangling pointers.
    Stats_SetPlayerLineContext(nullptr);
    Stats_SetTeamLineContext(nullptr);
    Stats_SetAliasServices(nullptr);
  }
  // (ok, value) of the field on the line.
  static std::pair<int32_t, float> Read(SCRIPT_ACCESSOR field, const SCRIPT_VALUE& line) {
    SCRIPT_VALUE result = line;  // evaluated in place, as the interpreter does
    // The preset -1 separates an accessor that fails and leaves the result alone from one that
    // succeeds with 0: scope 39 expects (0, -1), scope 17 expects (1, 0).
    Script_PutValueNumber(&result, 0, -1.0f);
    const int32_t ok = field(&line, &result);
    return {ok, Script_GetValueNumber(&result)};
  }
  SEASON_PLAYER_LINE player_line_ = {};
  SEASON_TEAM_LINE team_line_ = {};
  PLAYERDATA player_ = {};
  TEAMDATA team_ = {};
};

TEST_F(LineFields, LinesReadTheirSubjectInTheirScopeOrFail) {
  SCRIPT_ACCESSOR made = Stats_GetLineFieldOf(3);
  ASSERT_NE(made, nullptr);
  struct CASE {
    SCRIPT_VALUE line;
    int32_t ok;
    float value;
  };
  for (const CASE& c : {CASE{Line(&player_, &team_, 16), 1, 7.0f},   // both words: the player
                        CASE{Line(nullptr, &team_, 16), 1, 30.0f},
                        CASE{Line(&player_, nullptr, 17), 1, 0.0f},   // no context: 0 with success
                        CASE{Line(&player_, nullptr, 18), 1, 0.0f},
                        CASE{Line(&player_, nullptr, 39), 0, -1.0f},
                        CASE{Line(&player_, nullptr, -1), 0, -1.0f},
                        CASE{Line(nullptr, nullptr, 16), 0, -1.0f}}) {
    const auto [ok, value] = Read(made, c.line);
    EXPECT_EQ(ok, c.ok) << c.line.value.line.scope;
    EXPECT_EQ(value, c.value) << c.line.value.line.scope;
  }
  SCRIPT_VALUE line = Line(&player_, nullptr, 16);
  // A null result and a null value are each refused with 0.
  EXPECT_EQ(made(&line, nullptr), 0);
  EXPECT_EQ(made(nullptr, &line), 0);
  EXPECT_EQ(Stats_GetLineFieldOf(20), nullptr);  // not in the set
  EXPECT_EQ(Read(Stats_GetLineFieldOf(0), Line(&player_, nullptr, 1)).second, 0.0f);
}

TEST_F(LineFields, LayoutsListTheirStatsInOrderThenTheSelectedStat) {
  std::vector<int16_t> set(Stats_LineStatSet.begin(), Stats_LineStatSet.end());
  // Keeps the set's order, because the rows are compared position by position.
  auto without = [&](std::vector<int16_t> drop) {
    std::vector<int16_t> out;
    for (int16_t id : set)
      if (std::find(drop.begin(), drop.end(), id) == drop.end()) out.push_back(id);
    return out;
  };
  const std::vector<int16_t> m = {0, 183, 184, 185, 186, 187, 188, 189, 190, 192, 193, 194, 195};
  const std::vector<int16_t> s = {0,   1,   2,   3,   4,   7,   8,   13,  14,  15,  16,  17,  18,  19,  55,  69,  70,  71,
                                  108, 109, 110, 112, 114, 115, 117, 121, 122, 125, 131, 143, 156, 157, 158, 159, 160, 161,
                                  164, 170, 171, 174, 183, 184, 185, 186, 187, 188, 189, 190, 192, 193, 194, 195};
  const std::vector<int16_t> expected[STAT_LINE_LAYOUT_COUNT] = {
      set, without({69, 71, 74, 75, 93, 99, 100, 115, 148}), without({71, 74, 75, 148}), s, m};
  // Each count is the layout's stats plus one for the selected stat: the whole set has 114 ids, so
  // 115; dropping nine gives 106, dropping four gives 111; the last two lists hold 52 and 13.
  const int32_t counts[STAT_LINE_LAYOUT_COUNT] = {115, 106, 111, 53, 14};
  for (int32_t l = 0; l < STAT_LINE_LAYOUT_COUNT; ++l) {
    const STAT_LINE_FIELDS& f = Stats_GetLayoutFields(static_cast<STAT_LINE_LAYOUT>(l));
    ASSERT_EQ(f.count, counts[l]);
    // Asserted, not merely expected, since the loop below indexes the rows by the expected size
    // and could run past a shorter list.
    ASSERT_EQ(static_cast<size_t>(f.count), expected[l].size() + 1) << l;
    for (size_t k = 0; k < expected[l].size(); ++k)
      EXPECT_EQ(f.rows[k].accessor.object, Stats_GetLineFieldOf(expected[l][k])) << "layout " << l << " field " << k;
    // The count includes the selected-stat row but not the terminator, so the one sits at count -
    // 1 and the other at count.
    EXPECT_EQ(f.rows[f.count - 1].accessor.object, &Stats_GetLineSelectedField);
    EXPECT_TRUE(Script_IsEndRow(f.rows[f.count]));  // the end row
  }
  // A row number is not a stat id: 20 is missing from the set, and row 20 here holds stat 22.
  EXPECT_EQ(Stats_GetLayoutFields(STAT_LAYOUT_F).rows[20].accessor.object, Stats_GetLineFieldOf(22));
  // The selected stat follows the presentation's choice.
  static const STATS_ALIAS_SERVICES aliases = {[] { return 3; }, nullptr};
  Stats_SetAliasServices(&aliases);
  EXPECT_EQ(Read(&Stats_GetLineSelectedField, Line(&player_, nullptr, 16)).second, 7.0f);
  // Choosing a stat does not bypass the scope check.
  EXPECT_EQ(Read(&Stats_GetLineSelectedField, Line(&player_, nullptr, 39)).first, 0);
}

TEST_F(LineFields, StatisticsValuesBecomeLinesThroughTheTypeTables) {
  int32_t count = 0;
  // A player value's record becomes the player-statistics value's player.
  SCRIPT_VALUE value = {};
  value.type = SCRIPT_TYPE_PLAYER;
  Script_PutValueObject(&value, 0, &player_);
  // The value is both source and destination, and its record starts in the word where a line keeps
  // its team, so the conversion must read it before clearing that word.
  ASSERT_EQ(Stats_MakePlayerStatsValue(&value, &value), 1);
  EXPECT_EQ(value.type, SCRIPT_PLAYER_STATS);
  EXPECT_EQ(value.value.line.player, &player_);
  EXPECT_EQ(value.value.line.team, nullptr);
  SCRIPT_VALUE empty = {};
  EXPECT_EQ(Stats_MakeTeamStatsValue(&empty, &empty), 0);
  for (int32_t registry = 0; registry < 2; ++registry) {
    // Registry 1 numbers the line types 8 higher, so 211 becomes 219; the two statistics types
    // keep one number in both.
    const uint32_t shift = registry ? 8u : 0u;
    // Field 11 of player statistics: the scope-13 line, extra 3, as reference type 211.
    const SCRIPT_FIELD_ROW* rows = Stats_FindTypeFields(registry, SCRIPT_PLAYER_STATS, &count);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(count, 25);  // the last starts a stat query
    // Works on a copy, so the second registry starts from the same statistics value.
    SCRIPT_VALUE line = value;
    ASSERT_EQ(rows[11].accessor.object(&line, &line), 1);
    EXPECT_EQ(rows[11].result_type, 211u + shift);
    EXPECT_EQ(line.value.line.scope, 13);
    EXPECT_EQ(line.extra, 3u);
    EXPECT_EQ(line.value.line.player, &player_);
    // Applied to the line just made: scope 13 becomes 19 and extra 3 returns to 0, so nothing of
    // the earlier choice lingers.
    ASSERT_EQ(rows[7].accessor.object(&line, &line), 1);
    EXPECT_EQ(line.value.line.scope, 19);
    EXPECT_EQ(line.extra, 0u);
    // The reference type's one field casts to the stat-line type.
    const SCRIPT_FIELD_ROW* cast = Stats_FindTypeFields(registry, 211 + shift, &count);
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(cast[0].call_kind, SCRIPT_CALL_CAST);
    EXPECT_EQ(cast[0].result_type, 193u + shift);
    // Stat-line types carry their layout; team type 227 is layout M (V2's
    // rows are the registry's derived copies of the same accessors).
    const SCRIPT_FIELD_ROW* s_rows = Stats_FindTypeFields(registry, 193 + shift, &count);
    ASSERT_EQ(count, Stats_GetLayoutFields(STAT_LAYOUT_S).count);
    const SCRIPT_FIELD_ROW* m_rows = Stats_FindTypeFields(registry, 227 + shift, &count);
    ASSERT_EQ(count, 14);
    for (int32_t k = 0; k < 14; ++k)
      EXPECT_EQ(m_rows[k].accessor.object, Stats_GetLayoutFields(STAT_LAYOUT_M).rows[k].accessor.object);
    // Layout S has 52 stats in rows 0 to 51, which puts the selected stat at 52.
    EXPECT_EQ(s_rows[52].accessor.object, &Stats_GetLineSelectedField);
    EXPECT_TRUE(Script_IsEndRow(m_rows[14]));
    rows = Stats_FindTypeFields(registry, SCRIPT_TEAM_STATS, &count);
    EXPECT_EQ(count, 24);
    EXPECT_EQ(rows[3].result_type, 242u + shift);
    // The shift of 8 does not hold for every result type: 68 is the same in both registries, and
    // 700 becomes 709.
    EXPECT_EQ(rows[0].result_type, 68u) << "the clubs compared";
    EXPECT_EQ(rows[1].result_type, registry ? 709u : 700u) << "the club's playoffs";
  }
  EXPECT_EQ(Stats_FindTypeFields(1, 188, &count), nullptr);  // registry A's first line type is not B's
  // The loop left 24 here, so zero shows that a failed lookup resets the count.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Stats_FindTypeFields(0, 260, &count), nullptr);
  // Type 188 exists in registry 0, so it is the registry index 2 that is refused.
  EXPECT_EQ(Stats_FindTypeFields(2, 188, &count), nullptr);
}

}  // namespace stat_line_fields_test
