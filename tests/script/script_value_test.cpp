#include "script/bind/script_value.h"
#include "script/runtime/script_dispatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"

namespace script_value_test {

// A record whose every byte is 0xAB, so an untouched word shows.
SCRIPT_VALUE Filled() {
  SCRIPT_VALUE v;
  std::memset(&v, 0xAB, sizeof v);
  return v;
}
bool Same(const SCRIPT_VALUE& a, const SCRIPT_VALUE& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct STORE_CASE {
  const char* what;
  std::function<int32_t(SCRIPT_VALUE*)> set;
  int32_t result;
  bool untouched;  // the record keeps every byte it had
  float number;    // word 0 as a float, when written
  uint32_t type;
};

TEST(ScriptValue, SettersStoreTheirNumbersAndResults) {
  const uint32_t leap = RosterData_MakeDate(2012, 1, 29, 10, 0);  // 29 February 2012
  const uint32_t no_leap = (RosterData_MakeDate(2011, 1, 28, 10, 0) & ~(31u << 16)) | (29u << 16);
  const uint32_t april31 = (RosterData_MakeDate(2011, 3, 30, 0, 0) & ~(31u << 16)) | (31u << 16);
  ASSERT_NE(leap, 0u);
  const STORE_CASE cases[] = {
      {"int 16777217", [](SCRIPT_VALUE* v) { return Script_SetIntValue(v, 16777217, 1); }, 1, false, 16777216.0f, 1},
      {"int -1", [](SCRIPT_VALUE* v) { return Script_SetIntValue(v, -1, 1); }, 1, false, -1.0f, 1},
      {"unsigned max", [](SCRIPT_VALUE* v) { return Script_SetUnsignedValue(v, 0xFFFFFFFFu, 2); }, 1, false,
       4294967296.0f, 2},
      {"unsigned 2^31", [](SCRIPT_VALUE* v) { return Script_SetUnsignedValue(v, 0x80000000u, 2); }, 1, false,
       2147483648.0f, 2},
      // 2^31 + 129 lies just past the midpoint of two floats: one rounding
      // of the exact value goes up (two roundings would land on 2^31).
      {"unsigned 2^31+129", [](SCRIPT_VALUE* v) { return Script_SetUnsignedValue(v, 0x80000081u, 2); }, 1, false,
       2147483904.0f, 2},
      {"non-negative -1", [](SCRIPT_VALUE* v) { return Script_SetNonNegIntValue(v, -1, 1); }, 0, true, 0, 0},
      {"non-negative 0", [](SCRIPT_VALUE* v) { return Script_SetNonNegIntValue(v, 0, 1); }, 1, false, 0.0f, 1},
      {"bool 7", [](SCRIPT_VALUE* v) { return Script_SetBoolValue(v, 7, 1); }, 1, false, 1.0f, 1},
      {"bool -1", [](SCRIPT_VALUE* v) { return Script_SetBoolValue(v, -1, 1); }, 1, false, 1.0f, 1},
      {"bool 0", [](SCRIPT_VALUE* v) { return Script_SetBoolValue(v, 0, 1); }, 1, false, 0.0f, 1},
      {"float", [](SCRIPT_VALUE* v) { return Script_SetFloatValue(v, 9, -2.5f); }, 1, false, -2.5f, 9},
      {"number", [](SCRIPT_VALUE* v) { return Script_SetNumberValue(v, 3); }, 1, false, 3.0f, 0},
      {"float number", [](SCRIPT_VALUE* v) { return Script_SetFloatNumberValue(v, 0.25f); }, 1, false, 0.25f, 0},
      {"zero", [](SCRIPT_VALUE* v) { return Script_SetZeroNumber(v); }, 1, false, 0.0f, 0},
      {"null vector", [](SCRIPT_VALUE* v) { return Script_SetVectorValue(v, nullptr, 75); }, 0, true, 0, 0},
      {"null owned vector", [](SCRIPT_VALUE* v) { return Script_SetOwnedVectorValue(v, nullptr, 1, 75); }, 0, true, 0,
       0},
      {"null copy source", [](SCRIPT_VALUE* v) { return Script_CopyValueWithType(v, nullptr, 4); }, 0, true, 0, 0},
      {"null cast source", [](SCRIPT_VALUE* v) { return Script_CastToBase(v, nullptr); }, 0, true, 0, 0},
      {"object pair, second null",
       [](SCRIPT_VALUE* v) {
         static int object;
         return Script_SetObjectPairValue(v, &object, nullptr, 118);
       },
       0, true, 0, 0},
  };
  for (const STORE_CASE& c : cases) {
    SCRIPT_VALUE v = Filled();
    const SCRIPT_VALUE before = v;
    EXPECT_EQ(c.set(&v), c.result) << c.what;
    if (c.untouched) {
      EXPECT_TRUE(Same(v, before)) << c.what;
      continue;
    }
    EXPECT_EQ(Script_GetValueNumber(&v), c.number) << c.what;
    EXPECT_EQ(v.value.words[0] >> 32, 0u) << c.what << ": a number clears the word's upper half";
    EXPECT_EQ(v.type, c.type) << c.what;
    EXPECT_EQ(v.reserved[0], before.reserved[0]) << c.what;
    EXPECT_EQ(v.value.words[1], before.value.words[1]) << c.what;
  }

  struct DATE_CASE {
    const char* what;
    uint32_t date;
    int32_t valid;
  };
  for (const DATE_CASE& d : {DATE_CASE{"no date", 0, 0}, DATE_CASE{"31 April", april31, 0},
                             DATE_CASE{"29 February, leap year", leap, 1}, DATE_CASE{"29 February 2011", no_leap, 0},
                             DATE_CASE{"hour 24", RosterData_MakeDate(2011, 3, 2, 0, 0) | (1440u << 5), 0}}) {
    SCRIPT_VALUE v = Filled();
    EXPECT_EQ(Script_SetDateValue(&v, d.date, 7), d.valid) << d.what;
    EXPECT_EQ(v.value.words[0], d.date) << d.what << ": the raw word is kept either way";
    EXPECT_EQ(v.type, 7u) << d.what;
  }
}

TEST(ScriptValue, ObjectsPointersAndWordsKeepTheirOwnWords) {
  int a = 0, b = 0;
  SCRIPT_VALUE v = Filled();
  EXPECT_EQ(Script_SetPointerValue(&v, nullptr, 5), 0);
  EXPECT_EQ(Script_GetValueObject(&v), nullptr);
  EXPECT_EQ(v.type, 5u);
  EXPECT_EQ(Script_SetPointerValueAlways(&v, nullptr, 6), 1);
  EXPECT_EQ(Script_SetPointerValue(&v, &a, 5), 1);
  EXPECT_EQ(Script_GetValueObject(&v), &a);
  // Without a match every record is its own.
  EXPECT_EQ(Script_SetObjectValue(&v, nullptr, 138), 0);
  EXPECT_EQ(Script_GetValueObject(&v), nullptr);
  EXPECT_EQ(v.type, 138u);

  v = Filled();
  const SCRIPT_VALUE before = v;
  EXPECT_EQ(Script_SetObjectPairValue(&v, &a, &b, 118), 1);
  EXPECT_EQ(Script_GetValueObject(&v, 0), &a);
  EXPECT_EQ(Script_GetValueObject(&v, 1), &b);
  EXPECT_EQ(v.value.words[2], before.value.words[2]);
  EXPECT_EQ(Script_SetObjectIndexValue(&v, &a, 0xFFFFFFFFu, 9), 1);
  EXPECT_EQ(Script_GetValueObject(&v, 0), &a);
  EXPECT_EQ(v.value.words[1], 0xFFFFFFFFu) << "a 32-bit word never shares the pointer's word";

  EXPECT_EQ(Script_SetTripleValue(&v, 1, 0, 3, 12), 0);
  EXPECT_EQ(v.value.words[0], 1u);
  EXPECT_EQ(v.value.words[1], 0u);
  EXPECT_EQ(v.value.words[2], 3u);
  EXPECT_EQ(Script_SetTripleValue(&v, 1, 2, 3, 12), 1);
}

TEST(ScriptValue, VectorsTakeTheirDirectionAndAUnitW) {
  RULES_COURT_SIDE side{};
  side.attack_direction = -1;
  TEAM_GAME_RECORD offence{};
  offence.court_side = &side;
  TEAM_GAME_RECORD* const previous = Rules_GetState()->offence;
  Rules_GetState()->offence = &offence;
  alignas(16) const float position[4] = {1.0f, 2.0f, 3.0f, 5.0f};
  SCRIPT_VALUE v = Filled();
  ASSERT_EQ(Script_SetOwnedVectorValue(&v, position, 0, 75), 1);
  float got[4];
  Script_GetValueVector(&v, got);
  EXPECT_EQ(got[0], 1.0f);
  EXPECT_EQ(got[2], 3.0f);
  EXPECT_EQ(got[3], 1.0f);
  EXPECT_EQ(v.direction, -1) << "direction 0 takes the offence's";
  ASSERT_EQ(Script_SetOwnedVectorValue(&v, position, 1, 75), 1);
  EXPECT_EQ(v.direction, 1);
  Rules_GetState()->offence = previous;

  v = Filled();
  ASSERT_EQ(Script_SetVectorValue(&v, position, 74), 1);
  Script_GetValueVector(&v, got);
  EXPECT_EQ(got[3], 5.0f);
  EXPECT_EQ(v.direction, Filled().direction);
}

TEST(ScriptValue, WholeRecordCopiesCarryEveryWord) {
  SCRIPT_VALUE source = Filled();
  for (size_t i = 0; i < sizeof source.tail / sizeof source.tail[0]; ++i) source.tail[i] = static_cast<uint32_t>(i);
  source.reserved[1] = 77;
  source.extra = 3;
  SCRIPT_VALUE out = {};
  ASSERT_EQ(Script_CopyValueWithType(&out, &source, 421), 1);
  EXPECT_EQ(out.type, 421u);
  out.type = source.type;
  EXPECT_TRUE(Same(out, source));
  ASSERT_EQ(Script_CastToBase(&out, &source), 1);
  EXPECT_EQ(out.type, 0u);
  EXPECT_EQ(out.tail[13], 13u);
}

class PairValue : public roster_fixture::ROSTER_TEST {};

TEST_F(PairValue, AZeroThirdWordIsTheTeamsOpponent) {
  LoadDefault();
  SCHEDULE* s = roster_fixture::InstallFreshSchedule({8, 4, 4, 1, 1});
  ASSERT_NE(s, nullptr);
  SCHEDULE_GAME* game = RosterData_InsertGame(s, RosterData_MakeDate(2011, 10, 1, 19, 0));
  ASSERT_NE(game, nullptr);
  RosterData_SetGameTeam0(game, RosterData_GetTeam(0));
  RosterData_SetGameTeam1(game, RosterData_GetTeam(1));
  SCRIPT_VALUE v = Filled();
  EXPECT_EQ(Script_SetPairValue(&v, game, RosterData_GetTeam(0), nullptr, 30), 1);
  EXPECT_EQ(Script_GetValueObject(&v, 2), RosterData_GetTeam(1));
  int given = 0;
  EXPECT_EQ(Script_SetPairValue(&v, game, RosterData_GetTeam(1), &given, 30), 1);
  EXPECT_EQ(Script_GetValueObject(&v, 2), &given);
  // A team on neither side: no opponent, still a pair.
  EXPECT_EQ(Script_SetPairValue(&v, game, RosterData_GetTeam(5), nullptr, 30), 1);
  EXPECT_EQ(v.value.words[2], 0u);
  EXPECT_EQ(Script_SetPairValue(&v, nullptr, RosterData_GetTeam(0), nullptr, 30), 0);
  EXPECT_EQ(Script_GetValueObject(&v, 1), RosterData_GetTeam(0)) << "written either way";
  EXPECT_EQ(v.value.words[2], 0u);
  RosterData_ClearSchedule(nullptr);
  RosterData_FreeSchedule(s);
}

TEST_F(PairValue, ATeamIdIsTheRostersTeam) {
  LoadDefault();
  const TEAMDATA* team = RosterData_GetTeam(2);
  ASSERT_NE(team, nullptr);
  SCRIPT_VALUE id = {};
  ASSERT_EQ(Script_SetIntValue(&id, team->team_id, 152), 1);
  SCRIPT_VALUE out = id;
  ASSERT_EQ(Script_CallMemberFieldB(nullptr, 0, &id, 0, &out), 1);
  EXPECT_EQ(Script_GetValueObject(&out), team);
  EXPECT_EQ(out.type, 106u);
  ASSERT_EQ(Script_SetIntValue(&id, 0x7fff, 152), 1);
  EXPECT_EQ(Script_CallMemberField(nullptr, 0, &id, 0, &out), 0) << "no such team";
  EXPECT_EQ(out.type, 106u);
}

}  // namespace script_value_test
