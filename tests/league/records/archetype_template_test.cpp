#include <gtest/gtest.h>

#include <cstring>

#include "league/records/archetype_template.h"
#include "league/records/field_access.h"
#include "league/records/record_setters.h"
#include "tests/league/prospect_fixture.h"

namespace archetype_template_test {

using prospect_fixture::kTemplates;

class Archetype : public prospect_fixture::PROSPECT_ROSTER {
 protected:
  // Template row i: archetype and every group attribute at value.
  static void SetTemplate(int32_t i, int32_t archetype, int32_t value) {
    PLAYERDATA* t = Template(i);
    RosterRecord_StoreField(t, PLAYERDATA_ROLE, archetype);
    std::memset(t->attributes, value, sizeof t->attributes);
  }
  static int32_t GroupSum(const PLAYERDATA* p, const ARCHETYPE_GROUP& g) {
    int32_t sum = 0;
    for (int32_t k = 0; k < g.count; ++k) sum += p->attributes[g.attributes[k]];
    return sum;
  }
  static PLAYERDATA Player(int32_t archetype, uint8_t fill) {
    PLAYERDATA p{};
    std::memset(p.attributes, fill, sizeof p.attributes);
    RosterRecord_StoreField(&p, PLAYERDATA_ROLE, archetype);
    return p;
  }
  void SetUp() override {
    PROSPECT_ROSTER::SetUp();
    for (int32_t i = 0; i < kTemplates; ++i) SetTemplate(i, 20 + i, 50);
  }
};

TEST(ArchetypeGroups, CoverTheirAttributesOnceAndLeaveTheRestAlone) {
  bool in_group[92] = {};
  for (const ARCHETYPE_GROUP& g : ARCHETYPE_GROUPS)
    for (int32_t k = 0; k < g.count; ++k) {
      EXPECT_FALSE(in_group[g.attributes[k]]) << g.attributes[k];
      in_group[g.attributes[k]] = true;
    }
  for (const int32_t untouched : {0, 7, 27, 28, 31, 39, 44, 46, 49, 66})
    EXPECT_FALSE(in_group[untouched]) << untouched;
  EXPECT_EQ(ARCHETYPE_GROUPS[0].attributes[2], 11);  // 11 before 10
  EXPECT_EQ(ARCHETYPE_GROUPS[4].count, 1);
}

// Bytes from 15 to 84 never meet the cap or the floor: the raise pass adds
// exactly T and the lower pass takes exactly T, so every group's sum is the
// template's; a template of 0 gets its points and gives them all back.
TEST_F(Archetype, GroupSumsEqualTheTemplateBetween15And84) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Seed(seed);
    PLAYERDATA* t = Template(1);
    for (int32_t a = 0; a < 92; ++a) t->attributes[a] = static_cast<uint8_t>(seed == 1 ? 0 : 15 + (a * 7 + seed) % 70);
    PLAYERDATA p = Player(21, 33);
    RosterRecord_ApplyArchetypeAttributes(&p);
    for (const ARCHETYPE_GROUP& g : ARCHETYPE_GROUPS) EXPECT_EQ(GroupSum(&p, g), GroupSum(t, g)) << seed;
    for (const int32_t untouched : {0, 27, 44, 66}) EXPECT_EQ(p.attributes[untouched], 33);
  }
}

// Group 5 holds attribute 26 alone. From 100 the raise pass writes 99 on
// every sweep (a draw of all remaining points used to leave -1 points and
// a draw modulo 0); the lower pass then takes T = 5..15 back.
TEST_F(Archetype, ATemplateOf100EndsBelow100AndTheSingleGroupGivesBackItsPoints) {
  SetTemplate(0, 5, 100);
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    Seed(seed);
    PLAYERDATA p = Player(5, 0);
    RosterRecord_ApplyArchetypeAttributes(&p);
    EXPECT_GE(p.attributes[26], 99 - 15) << seed;
    EXPECT_LE(p.attributes[26], 99 - 5) << seed;
    for (const ARCHETYPE_GROUP& g : ARCHETYPE_GROUPS)
      for (int32_t k = 0; k < g.count; ++k) EXPECT_LT(p.attributes[g.attributes[k]], 100);
  }
}

TEST_F(Archetype, TheFirstMatchingRowServesElseTheLastRow) {
  SetTemplate(1, 7, 30);
  SetTemplate(2, 7, 70);
  SetTemplate(3, 9, 40);
  const struct {
    int32_t archetype;
    int32_t value;
  } cases[] = {{7, 30}, {9, 40}, {12, 40}, {20, 50}};
  for (const auto& c : cases) {
    EXPECT_EQ(RosterRecord_FindArchetypeTemplate(c.archetype)->attributes[26], c.value) << c.archetype;
    Seed(3);
    PLAYERDATA p = Player(c.archetype, 0);
    RosterRecord_ApplyArchetypeAttributes(&p);
    for (const ARCHETYPE_GROUP& g : ARCHETYPE_GROUPS) EXPECT_EQ(GroupSum(&p, g), g.count * c.value) << c.archetype;
  }
}

// The stream: per group one draw for T, then one draw per attribute per
// sweep, raise pass before lower pass. Over bytes of 50 (no cap, no floor)
// a replay of those draws ends on the same bytes and the same generator.
TEST_F(Archetype, DrawsFollowTheGroupsAndSweepsInOrder) {
  Seed(11);
  RANDOM_GENERATOR replay = Util_GetGameRandomGenerator();
  PLAYERDATA p = Player(20, 0);
  RosterRecord_ApplyArchetypeAttributes(&p);
  int32_t bytes[92];
  for (int32_t a = 0; a < 92; ++a) bytes[a] = 0;
  for (const ARCHETYPE_GROUP& g : ARCHETYPE_GROUPS) {
    for (int32_t k = 0; k < g.count; ++k) bytes[g.attributes[k]] = 50;
    const int32_t t = static_cast<int32_t>(static_cast<uint32_t>(replay.Next()) % 11u) + 5;
    for (const int32_t sign : {1, -1}) {
      int32_t r = t;
      while (r) {
        for (int32_t k = 0; k < g.count; ++k) {
          const int32_t d = static_cast<int32_t>(static_cast<uint32_t>(replay.Next()) % static_cast<uint32_t>(r + 1));
          bytes[g.attributes[k]] += sign * d;
          r -= d;
        }
      }
    }
  }
  for (int32_t a = 0; a < 92; ++a) EXPECT_EQ(p.attributes[a], bytes[a]) << a;
  EXPECT_EQ(std::memcmp(&replay, &Util_GetGameRandomGenerator(), sizeof replay), 0);
}

// Under the write lock every store into a roster row is refused. A row
// whose group bytes are all 0 could never give the lower pass its points:
// the pass ends after a sweep that took nothing, and the row is unchanged.
TEST_F(Archetype, RefusedStoresOverZeroBytesEndAndChangeNothing) {
  PLAYERDATA* p = RosterPlayer(0);
  std::memset(p->attributes, 0, sizeof p->attributes);
  RosterRecord_StoreField(p, PLAYERDATA_ROLE, 21);
  const std::vector<uint8_t> before = Bytes(p, sizeof *p);
  RosterData_PushWriteLock(1);
  Seed(5);
  RosterRecord_ApplyArchetypeAttributes(p);
  RosterData_PopWriteLock();
  EXPECT_EQ(Bytes(p, sizeof *p), before);
}

TEST_F(Archetype, NoTemplateRowsLeaveThePlayerAndTheStreamAlone) {
  Install(0, prospect_fixture::kOrigins);
  EXPECT_EQ(RosterRecord_FindArchetypeTemplate(0), nullptr);
  PLAYERDATA p = Player(3, 44);
  Seed(9);
  const std::vector<uint8_t> state = GeneratorState();
  RosterRecord_ApplyArchetypeAttributes(&p);
  RosterRecord_ApplyArchetypeAttributes(nullptr);
  EXPECT_EQ(GeneratorState(), state);
  const PLAYERDATA untouched = Player(3, 44);
  EXPECT_EQ(std::memcmp(&p, &untouched, sizeof p), 0);
}

}  // namespace archetype_template_test
