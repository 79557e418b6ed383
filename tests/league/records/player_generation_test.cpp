#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "league/game_mode/state/league_header.h"
#include "league/records/archetype_template.h"
#include "league/records/field_access.h"
#include "league/records/player_generation.h"
#include "league/records/record_setters.h"
#include "league/roster/league_date.h"
#include "tests/league/prospect_fixture.h"

namespace player_generation_test {

using prospect_fixture::kTemplates;

// Fields the finish draws again after the blend.
// The attributes the ratings give a new player.
constexpr int32_t kDerivedAttributes[] = {0, 1, 2, 3, 4, 5, 31, 38, 51, 52, 55, 58, 59};

bool Redrawn(int32_t index) {
  if (index == 15 || index == 16 || index == 23 || index == 33) return true;
  for (const int32_t attribute : kDerivedAttributes)
    if (57 + attribute == index) return true;
  for (const ARCHETYPE_GROUP& g : ARCHETYPE_GROUPS)
    for (int32_t k = 0; k < g.count; ++k)
      if (57 + g.attributes[k] == index) return true;
  return false;
}

class Generation : public prospect_fixture::PROSPECT_ROSTER {
 protected:
  PLAYERDATA a{}, b{};

  // A template row with values from a simple sequence; rating bytes in
  // their stored steps of 3, as a rating store leaves them.
  static void Fill(PLAYERDATA* t, uint32_t salt) {
    uint32_t x = salt;
    auto next = [&x] { return x = x * 1103515245u + 12345u, x >> 16; };
    for (uint8_t& r : t->ratings) r = static_cast<uint8_t>(3 * (next() % 75));
    t->levels364 = next() | next() << 16;
    t->levels368 = (next() | next() << 16) & 0xFFFu;
    for (uint8_t& v : t->attributes) v = static_cast<uint8_t>(next() % 101);
    for (uint32_t& w : t->appearance) w = next() | next() << 16;
  }
  void SetUp() override {
    PROSPECT_ROSTER::SetUp();
    for (int32_t i = 0; i < kTemplates; ++i) {
      RosterRecord_StoreField(Template(i), PLAYERDATA_ROLE, 20 + i);
      Fill(Template(i), 900 + i);
    }
    Fill(&a, 1);
    Fill(&b, 2);
    GameMode_SetLeagueDate(RosterData_MakeDate(2012, 3, 4, 0, 0));
  }
  void TearDown() override {
    GameMode_SetLeagueDate(0);
    PROSPECT_ROSTER::TearDown();
  }
  // The caller's part: template A copied, archetype and position set.
  PLAYERDATA Start(int32_t position, int32_t archetype = 21) const {
    PLAYERDATA p = a;
    RosterRecord_StoreField(&p, PLAYERDATA_ROLE, archetype);
    RosterRecord_StoreField(&p, PLAYERDATA_POSITION, position);
    return p;
  }
  PLAYERDATA Generate(uint32_t seed, int32_t position, int32_t foreign = 0) const {
    Seed(seed);
    PLAYERDATA p = Start(position);
    RosterRecord_BlendPlayerFromTemplates(&p, &a, &b, foreign);
    return p;
  }
  static int32_t Inches(const PLAYERDATA& p) { return static_cast<int32_t>(std::lround(p.height_cm / 2.54f)); }
  static int32_t Secondary(const PLAYERDATA& p) { return RosterRecord_GetPlayerValue52(&p); }
  static int32_t Jersey(const PLAYERDATA& p) { return RosterRecord_GetPlayerValue32(&p); }
};

// Equal templates: every field keeps the template's value and still takes
// its draw, so the finish alone after 149 draws gives the same row.
TEST_F(Generation, EqualTemplatesKeepTheirValuesAndStillDrawOncePerField) {
  b = a;
  const PLAYERDATA blended = Generate(17, 2);
  for (int32_t i = 0; i < 149; ++i)
    if (!Redrawn(i)) {
      EXPECT_EQ(RosterRecord_GetBaseFieldByIndex(&blended, i), RosterRecord_GetBaseFieldByIndex(&a, i)) << i;
    }
  Seed(17);
  for (int32_t i = 0; i < 149; ++i) Util_GetGameRandomGenerator().Next();
  PLAYERDATA finished = Start(2);
  RosterRecord_FinishGeneratedPlayer(&finished, &a, &b, 0);
  EXPECT_EQ(Bytes(&finished, sizeof finished), Bytes(&blended, sizeof blended));
}

TEST_F(Generation, BlendedFieldsLieBetweenTheTemplates) {
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    const PLAYERDATA p = Generate(seed, seed % 5);
    for (int32_t i = 0; i < 149; ++i) {
      if (Redrawn(i)) continue;
      const int32_t x = RosterRecord_GetBaseFieldByIndex(&a, i), y = RosterRecord_GetBaseFieldByIndex(&b, i);
      const int32_t v = RosterRecord_GetBaseFieldByIndex(&p, i);
      EXPECT_TRUE(v >= std::min(x, y) && v <= std::max(x, y)) << "field " << i << " seed " << seed;
    }
    const int32_t r33 = RosterRecord_GetFieldByIndex(&p, 33);
    EXPECT_TRUE(r33 >= std::min(RosterRecord_GetFieldByIndex(&a, 33), RosterRecord_GetFieldByIndex(&b, 33)) &&
                r33 <= std::max(RosterRecord_GetFieldByIndex(&a, 33), RosterRecord_GetFieldByIndex(&b, 33)));
    EXPECT_TRUE(RosterRecord_GetFieldByIndex(&p, 23) >= 25 && RosterRecord_GetFieldByIndex(&p, 23) <= 95);
  }
}

// Heights from the position's weights (an offset of weight 0 is never
// taken: no centre of 89 inches), weights likewise, jersey numbers by
// position with one in five from 0..50, and secondary positions next to
// the primary one, never smaller for a guard and never bigger for a centre.
TEST_F(Generation, BodyJerseyAndSecondaryPositionFollowThePositionTables) {
  const struct {
    int32_t lo_in, hi_in, lo_lb, hi_lb, jersey_lo, jersey_hi;
    std::set<int32_t> secondary;
  } cases[5] = {{70, 79, 160, 224, 1, 25, {1, 5}},      {72, 81, 175, 229, 1, 25, {0, 2, 5}},
                {77, 84, 200, 254, 21, 50, {1, 3, 5}},  {79, 85, 210, 274, 21, 50, {2, 4, 5}},
                {81, 90, 230, 289, 21, 50, {3, 5}}};
  for (int32_t position = 0; position < 5; ++position) {
    const auto& c = cases[position];
    std::set<int32_t> heights, secondaries;
    int32_t usual_jerseys = 0;
    const int32_t kRuns = 600;
    for (int32_t run = 0; run < kRuns; ++run) {
      const PLAYERDATA p = Generate(1000 + run, position);
      const int32_t inches = Inches(p);
      heights.insert(inches);
      EXPECT_FLOAT_EQ(p.height_cm, static_cast<float>(inches) * 2.54f);
      EXPECT_TRUE(p.weight_lb >= c.lo_lb && p.weight_lb <= c.hi_lb) << p.weight_lb;
      EXPECT_TRUE(Jersey(p) >= 0 && Jersey(p) <= 50);
      usual_jerseys += Jersey(p) >= c.jersey_lo && Jersey(p) <= c.jersey_hi;
      secondaries.insert(Secondary(p));
      // A bigger secondary position needs that position's base height.
      if (Secondary(p) == 3) {
        EXPECT_GE(inches, 79) << position;
      }
      if (Secondary(p) == 4) {
        EXPECT_GE(inches, 81) << position;
      }
    }
    EXPECT_GE(*heights.begin(), c.lo_in) << position;
    EXPECT_LE(*heights.rbegin(), c.hi_in) << position;
    if (position == 4) {
      EXPECT_EQ(heights.count(89), 0u);
    }
    EXPECT_GT(usual_jerseys, kRuns * 3 / 4) << position;
    for (const int32_t s : secondaries) EXPECT_EQ(c.secondary.count(s), 1u) << "position " << position << " got " << s;
  }
}

// A damaged position (5..7) reads as a centre in the position tables.
TEST_F(Generation, PositionsAbove4UseTheCentreTables) {
  for (int32_t run = 0; run < 100; ++run) {
    const PLAYERDATA p = Generate(700 + run, 5 + run % 3);
    EXPECT_TRUE(Inches(p) >= 81 && Inches(p) <= 90 && Inches(p) != 89) << Inches(p);
    EXPECT_TRUE(Secondary(p) == 3 || Secondary(p) == 5) << Secondary(p);
  }
}

// A 78-inch small forward is below the 79 inches of position 3: when the
// draw gives 3 he gets none; from 79 inches he keeps it.
TEST_F(Generation, ASmallForwardOf78InchesGetsNoSecondaryThree) {
  int32_t kept = 0, at78 = 0;
  for (int32_t run = 0; run < 1500; ++run) {
    const PLAYERDATA p = Generate(5000 + run, 2);
    if (Inches(p) <= 78) {
      at78 += Inches(p) == 78;
      EXPECT_NE(Secondary(p), 3) << Inches(p);
    } else {
      kept += Secondary(p) == 3;
    }
  }
  EXPECT_GT(at78, 0);
  EXPECT_GT(kept, 0);
}

// Origin groups 0, 1, 2: entry 0 of the list is never chosen with the
// foreign flag; without it most players come from entry 0.
TEST_F(Generation, TheForeignFlagNeverPicksTheFirstOriginGroup) {
  for (const int32_t foreign : {1, 0}) {
    int32_t first = 0;
    for (int32_t run = 0; run < 200; ++run) {
      const PLAYERDATA p = Generate(300 + run, run % 5, foreign);
      ASSERT_NE(p.college.get(), nullptr);
      ASSERT_GE(RosterData_GetTableRecordIndex(ROSTER_TABLE_COLLEGES, p.college.get()), 0);
      first += RosterRecord_ReadField(p.college.get(), COLLEGEDATA_GROUP) == RosterRecord_GetCollegeGroup(0);
    }
    if (foreign) {
      EXPECT_EQ(first, 0);
    } else {
      EXPECT_GT(first, 150);
    }
  }
}

TEST_F(Generation, TheFinishGivesCleanContractInjuryTeamAndHistoryFields) {
  a.injury_days = 30;
  RosterRecord_StoreField(&a, PLAYERDATA_INJURY_TYPE, 12);
  RosterRecord_StoreField(&a, PLAYERDATA_CONTRACT_STATUS, 3);
  for (int32_t& c : a.contract) c = 1000000;
  for (int16_t& s : a.stat_slots) s = 7;
  a.team = reinterpret_cast<TEAMDATA*>(RosterPlayer(1));
  a.team2 = a.team.get();
  a.reference276 = reinterpret_cast<uint8_t*>(a.team.get());
  a.value120 = 3.0f;
  const PLAYERDATA p = Generate(77, 1);
  EXPECT_EQ(RosterRecord_ReadField(&p, PLAYERDATA_INJURY_TYPE), 0);
  EXPECT_EQ(p.injury_days, 0);
  EXPECT_EQ(RosterRecord_ReadField(&p, PLAYERDATA_CONTRACT_STATUS), 0);
  for (const int32_t c : p.contract) EXPECT_EQ(c, 0);
  for (const int16_t s : p.stat_slots) EXPECT_EQ(s, -1);
  EXPECT_EQ(p.team.get(), nullptr);
  EXPECT_EQ(p.team2.get(), nullptr);
  EXPECT_EQ(p.reference276.get(), nullptr);
  EXPECT_EQ(p.value120, 0.0f);
  EXPECT_EQ(RosterRecord_GetPlayerValue116Bits14(&p), 1);
  EXPECT_EQ(RosterRecord_GetPlayerActive(&p), 1);
  EXPECT_EQ(RosterRecord_GetPlayerFlag32Bit9(&p), 1);
  EXPECT_EQ(RosterRecord_GetPlayerMatchFlag(&p), 1);
  EXPECT_EQ(RosterRecord_GetPlayerValue192Bits0(&p), RosterRecord_ReadField(&p, PLAYERDATA_OVERALL));
  EXPECT_EQ(RosterRecord_GetPlayerValue192Bits8(&p), 13);  // 2012
  const int32_t start = RosterRecord_GetPlayerValue32Bits20(&p), end = RosterRecord_GetPlayerValue32Bits26(&p);
  EXPECT_TRUE(start >= 25 && start <= 28 && end - start >= 4 && end - start <= 6) << start << " " << end;
  EXPECT_EQ(RosterRecord_ReadField(&p, PLAYERDATA_MODIFIED), 1);
}

// The new player's attributes come from its own ratings, not from template
// A, and its standing from rating 33: templates rated 99 throughout give
// drawn attributes of 60..90 (75 with the 0.8..1.2 noise) where template A
// held 100, and a standing of at least a third.
TEST_F(Generation, AttributesAndStandingFollowTheNewPlayersRatings) {
  for (PLAYERDATA* t : {&a, &b}) {
    for (uint8_t& r : t->ratings) r = 222;
    for (uint8_t& v : t->attributes) v = 100;
    t->standing124 = 0.0f;
  }
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    const PLAYERDATA p = Generate(seed, seed % 5);
    for (const int32_t attribute : {1, 2, 3, 4, 31, 52, 55, 58}) {
      const int32_t v = p.attributes[attribute];
      EXPECT_TRUE(v >= 60 && v <= 90) << "attribute " << attribute << " = " << v << " seed " << seed;
    }
    EXPECT_LT(p.attributes[59], 98);
    EXPECT_GE(p.standing124, 0.333f) << seed;
    EXPECT_LE(p.standing124, 1.0f) << seed;
  }
}

// Without origin rows the player keeps template A's origin and looks; the
// other steps still run.
TEST_F(Generation, NoOriginRowsKeepTheOriginAndTheAppearance) {
  Install(kTemplates, 0);
  for (int32_t i = 0; i < kTemplates; ++i) RosterRecord_StoreField(Template(i), PLAYERDATA_ROLE, 20 + i);
  const PLAYERDATA p = Generate(8, 3);
  EXPECT_EQ(p.college.offset, a.college.offset);
  // Word 184 (the last one) also holds two fields the finish clears.
  EXPECT_EQ(std::memcmp(p.appearance, a.appearance, 7 * sizeof a.appearance[0]), 0);
  for (const int16_t s : p.stat_slots) EXPECT_EQ(s, -1);
  EXPECT_GE(Inches(p), 79);
}

TEST_F(Generation, UnderTheWriteLockARosterRowKeepsItsValuesAndTheDrawsAreMade) {
  PLAYERDATA* row = RosterPlayer(2);
  *row = Start(4);
  const std::vector<uint8_t> before = Bytes(row, sizeof *row);
  Seed(12);
  RosterData_PushWriteLock(1);
  RosterRecord_BlendPlayerFromTemplates(row, &a, &b, 1);
  RosterData_PopWriteLock();
  EXPECT_EQ(Bytes(row, sizeof *row), before);
  const std::vector<uint8_t> after_locked = GeneratorState();
  Seed(12);
  EXPECT_NE(GeneratorState(), after_locked);
  RosterRecord_BlendPlayerFromTemplates(nullptr, &a, &b, 0);
  RosterRecord_BlendPlayerFromTemplates(row, nullptr, &b, 0);
  EXPECT_EQ(Bytes(row, sizeof *row), before);
}

// One seeded prospect, recorded once. The origin reference is shown as
// the origin row's index (the window offset depends on where the roster
// lies). Checked by hand against the rules: fields 0 and 1 from draws 1
// and 2, origin group 0 and its row 3 from draws 150 and 151, jersey 40
// from draws 152 and 153, 81 inches (205.74 cm) and 225 pounds for a
// power forward, byte 192 the cached overall and byte 193 13 for 2012.
TEST_F(Generation, ASeededProspectMatchesItsRecordedRow) {
  PLAYERDATA p = Generate(2026, 3);
  const int32_t origin = RosterData_GetTableRecordIndex(ROSTER_TABLE_COLLEGES, p.college.get());
  p.college.offset = static_cast<uint32_t>(origin);
  std::string row;
  const auto* bytes = reinterpret_cast<const uint8_t*>(&p);
  for (size_t i = 0; i < sizeof p; ++i) {
    char cell[4];
    std::snprintf(cell, sizeof cell, "%02x", bytes[i]);
    row += cell;
  }
  const std::string golden =
      "00000000000000000000000070bd4d43000061430000000000000000000000008002c58103000000000000000000000000000000001300800000"
      "00000000000000000000ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
      "0040000000000000000000000000000000000000000000000000000000000000000000000000000016204a240120009cf57998ce7c7e173d5ce6"
      "415fbbb06dbd71c38e8c0fcc7000157f02003f0d0000000000000000000000000000000000800000000000000000000000000000000000000000"
      "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "00000000000000000000000000000000000000000000000000000000000000000000000000005448a2429f939c84697b933345938d006045695a"
      "c65a273cb4a227cc78a52d9c36544b00bfcee3715a0d00003f06003a00145525215725485a4b611e180c0513151e59231c220e17592023263540"
      "3f29145e232e3d1b2b21484e354f6044121c2c4a370a500e0000042d40414f50292a40250d5a0b594160415a21164a614415053d5f4900460531";
  EXPECT_EQ(row, golden);
}

}  // namespace player_generation_test
