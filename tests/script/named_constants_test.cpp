// The rules' subject lists, enumerations, directories, dates and geometry
// read through both registries' dispatchers as a compiled database reads
// them: by type and field number alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "league/game_mode/settings/game_settings.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/roster_lookup.h"
#include "script/bind/arena_types.h"
#include "script/bind/date_values.h"
#include "script/bind/enum_constants.h"
#include "script/bind/named_directories.h"
#include "script/bind/script_globals.h"
#include "script/bind/script_types.h"
#include "script/bind/subject_lists.h"
#include "script/bind/team_compare.h"
#include "script/runtime/rule_slots.h"
#include "script/runtime/script_dispatch.h"
#include "tests/league/roster_fixture.h"

namespace named_constants_test {

namespace {

// A value left in the output before a read: every word marked.
SCRIPT_VALUE Marked() {
  SCRIPT_VALUE v{};
  v.type = 9999;
  for (auto& w : v.value.words) w = 0xA5A5A5A5u;
  v.extra = 0xA5A5A5A5u;
  return v;
}

struct READ {
  int32_t ok;
  SCRIPT_VALUE out;
};
float NumberOf(const READ& r) { return Script_GetValueNumber(&r.out); }
const void* ObjectOf(const READ& r) { return Script_GetValueObject(&r.out); }
// Field `field` of a value typed `type` (the registry's own numbering).
READ Read(int32_t registry, uint32_t type, uint32_t field, float number = 0.0f) {
  SCRIPT_VALUE object{};
  object.type = type;
  Script_PutValueNumber(&object, 0, number);
  READ r{0, Marked()};
  r.ok = registry ? Script_CallMemberFieldB(nullptr, field, &object, 0, &r.out)
                  : Script_CallMemberField(nullptr, field, &object, 0, &r.out);
  return r;
}

}  // namespace

TEST(SubjectLists, PlacesMapToTheirSubjectsAndTheListsCoverTheIdsWithTheOthers) {
  const struct {
    int32_t position, object_id;
  } objects[] = {{0, 1}, {1101, 1102}, {1102, 1240}, {1103, 1245}, {1110, 1252}, {1111, 1254},
                 {1116, 1259}, {1117, 1274}, {1127, 1284}, {1128, 1308}, {1135, 1315}, {1136, 0}};
  for (const auto& c : objects) EXPECT_EQ(ScriptBind_ObjectSubjectAt(c.position), c.object_id) << c.position;
  const struct {
    int32_t position, team_id;
  } teams[] = {{0, 1103}, {93, 1196}, {94, 1241}, {97, 1244}, {98, 1260}, {111, 1273}, {112, 1285}, {132, 1305}, {133, 0}};
  for (const auto& c : teams) EXPECT_EQ(ScriptBind_TeamSubjectAt(c.position), c.team_id) << c.position;

  std::set<int32_t> seen;
  for (int32_t id : OBJECT_SUBJECT_LIST) EXPECT_TRUE(seen.insert(id).second) << id;
  for (int32_t id : TEAM_SUBJECT_LIST) EXPECT_TRUE(seen.insert(id).second) << "lists overlap at " << id;
  for (int32_t id = 1197; id <= 1239; ++id) EXPECT_TRUE(seen.insert(id).second) << id;
  for (int32_t id : {1253, 1306, 1307}) EXPECT_TRUE(seen.insert(id).second) << id;
  EXPECT_EQ(seen.size(), 1315u);
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 1315);
}

// Every constant member in both registries: the number, the row's result
// type, and no word but the value word written.
TEST(EnumConstants, MembersYieldTheirNumbersTypedByTheirRowsInBothRegistries) {
  const struct {
    int32_t registry;
    uint32_t type, field;
    int32_t ok;
    float number;
    uint32_t result_type;
  } cases[] = {
      // Context ids: V1 skips 1197-1204 and ends at 2037; V2 names every id.
      {0, 665, 0, 1, 0, 664},       {0, 665, 1196, 1, 1196, 664}, {0, 665, 1197, 1, 1205, 664},
      {0, 665, 2029, 1, 2037, 664}, {1, 674, 1197, 1, 1197, 673}, {1, 674, 1204, 1, 1204, 673},
      {1, 674, 2029, 1, 2029, 673}, {1, 674, 2037, 1, 2037, 673}, {1, 674, 2038, 1, 2038, 673},
      {1, 674, 2063, 1, 2063, 673},
      // Listed players after the subject fields; V2 has eight more subjects.
      {0, 154, 1132, 1, 1436, 151}, {1, 154, 1140, 1, 1436, 151}, {0, 154, 1278, 1, 1279, 151},
      {0, 154, 1306, 1, 1279, 151}, {1, 154, 1286, 1, 1279, 151}, {1, 154, 1314, 1, 1279, 151},
      {0, 154, 1964, 1, 2288, 151}, {1, 154, 1972, 1, 2288, 151},
      // Team ids after the team subjects; coach ids after the coach subjects.
      {0, 149, 133, 1, 0, 152},     {1, 149, 133, 1, 0, 152},     {0, 149, 162, 1, 31, 152},
      {0, 149, 163, 1, 7, 152},     {0, 149, 164, 1, 30, 152},    {0, 149, 167, 1, 604, 152},
      {0, 149, 168, 1, 605, 152},   {1, 149, 169, 1, 552, 152},   {0, 149, 197, 1, 593, 152},   {0, 156, 15, 1, 5055, 153},
      {1, 156, 73, 1, 5529, 153},   {0, 156, 75, 1, 5548, 153},
      // Member 0 of packages and stories fails; of flow states it is 0.
      {0, 425, 0, 0, 0, 424},       {0, 425, 85, 1, 85, 424},     {1, 433, 12, 1, 12, 432},
      {0, 680, 0, 0, 0, 679},       {0, 680, 37, 1, 37, 679},     {1, 689, 37, 1, 37, 688},
      {0, 718, 0, 1, 0, 717},       {0, 718, 17, 1, 17, 717},     {1, 727, 41, 1, 41, 726},
      // Single constants inside other types: typed empty values.
      {0, 684, 16, 1, 0, 680},      {1, 693, 16, 1, 0, 689},      {0, 684, 21, 1, 0, 683},
      {0, 714, 1, 1, 2, 713},       {0, 730, 12, 1, 2, 729},      {0, 727, 3, 1, 1, 726},
      {0, 432, 7, 1, 0, 428},       {1, 681, 1, 1, 0, 672},
  };
  for (const auto& c : cases) {
    const READ r = Read(c.registry, c.type, c.field, 123.0f);
    const char* reg = c.registry ? "V2 " : "V1 ";
    EXPECT_EQ(r.ok, c.ok) << reg << c.type << "." << c.field;
    EXPECT_EQ(r.out.type, c.result_type) << reg << c.type << "." << c.field;
    if (c.ok) EXPECT_EQ(Script_GetValueNumber(&r.out), c.number) << reg << c.type << "." << c.field;
    else EXPECT_EQ(Script_GetValueWord(&r.out), 0xA5A5A5A5u) << "a failing member writes nothing";
    for (int32_t k = 1; k < SCRIPT_VALUE_WORDS; ++k) ASSERT_EQ(r.out.value.words[k], 0xA5A5A5A5u) << k;
    EXPECT_EQ(r.out.extra, 0xA5A5A5A5u);
  }
}

// The rules reach the context ids through the camera root: its field 2
// retypes the slot, and any number it holds yields the same members.
TEST(EnumConstants, TheCameraRootRetypesItsSlotIntoTheContextIds) {
  for (int32_t registry = 0; registry < 2; ++registry) {
    SCRIPT_VALUE slot = Marked();
    ASSERT_EQ(registry ? Script_CallGlobalFunctionB(nullptr, 58, 0, &slot) : Script_CallGlobalFunction(nullptr, 57, 0, &slot),
              1);
    const uint32_t root = registry ? 681 : 672, ids = registry ? 674 : 665;
    ASSERT_EQ(slot.type, root);
    SCRIPT_VALUE handle = slot;
    ASSERT_EQ(registry ? Script_CallMemberFieldB(nullptr, 2, &slot, 0, &handle)
                       : Script_CallMemberField(nullptr, 2, &slot, 0, &handle),
              1);
    EXPECT_EQ(handle.type, ids);
    EXPECT_EQ(Read(registry, ids, 1197, 77.0f).out.type, registry ? 673u : 664u);
  }
}

TEST(EnumConstants, StoryAndFlowStateValuesReadTheirEntries) {
  // No flow state runs and no story was chosen outside a match.
  const SCRIPT_SUBJECT_SERVICES kept = Script_GetSubjectServices();
  SCRIPT_SUBJECT_SERVICES s = kept;
  s.Overlay_IsFlowStateRunning = [](int32_t id) { return id == 8 ? 1 : 0; };
  s.Overlay_GetFlowStateTime = [](int32_t id) { return id == 8 ? 2.5f : 0.0f; };
  Script_SetSubjectServices(&s);
  READ r = Read(0, 717, 0, 8.0f);
  EXPECT_EQ(r.ok, 1);
  EXPECT_EQ(Script_GetValueNumber(&r.out), 1.0f);
  r = Read(0, 717, 1, 8.0f);
  EXPECT_EQ(r.ok, 1);
  EXPECT_EQ(Script_GetValueNumber(&r.out), 2.5f);
  // Id 17 belongs to no state: not running and its time missing.
  r = Read(1, 726, 0, 17.0f);
  EXPECT_EQ(r.ok, 1);
  EXPECT_EQ(Script_GetValueNumber(&r.out), 0.0f);
  r = Read(1, 726, 1, 17.0f);
  EXPECT_EQ(r.ok, 0);
  EXPECT_EQ(r.out.type, 0u) << "a real field is stamped with its type";
  Script_SetSubjectServices(&kept);
  for (uint32_t field : {0u, 1u}) {
    r = Read(0, 679, field, 5.0f);
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(Script_GetValueNumber(&r.out), 0.0f);
  }
}

TEST(DateValues, TheDateSplitsDistancesConvertAndVectorsMeasureAllFourComponents) {
  static LEAGUE_DATE today;
  today = RosterData_MakeDate(2011, 9, 2, 14, 35);
  ASSERT_EQ(today & 0xFFFFu, 14u * 1920u + 35u * 32u);
  const SCRIPT_SUBJECT_SERVICES kept = Script_GetSubjectServices();
  SCRIPT_SUBJECT_SERVICES s = kept;
  s.Overlay_GetPresentationDate = [] { return today; };
  Script_SetSubjectServices(&s);
  const float parts[6] = {35, 14, static_cast<float>(RosterData_GetDayOfWeek(today)), 2, 9, 2011};
  for (uint32_t field = 0; field < 6; ++field)
    for (int32_t registry = 0; registry < 2; ++registry) {
      const READ r = Read(registry, registry ? 427 : 419, field);
      EXPECT_EQ(r.ok, 1);
      EXPECT_EQ(r.out.type, 1u);
      EXPECT_EQ(Script_GetValueNumber(&r.out), parts[field]) << field;
    }
  Script_SetSubjectServices(&kept);

  const float in_units[4] = {30.48f * 0.01f, 30.48f, 30.48f * 0.0328084f, 30.48f * 0.39370078f};
  for (uint32_t field = 0; field < 4; ++field) {
    const READ r = Read(1, 425, field, 30.48f);
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(Script_GetValueNumber(&r.out), in_units[field]) << field;
  }
  EXPECT_NEAR(NumberOf(Read(0, 417, 2, 30.48f)), 1.0f, 1e-6f);
  EXPECT_NEAR(NumberOf(Read(0, 417, 3, 30.48f)), 12.0f, 1e-5f);

  for (const float w : {1.0f, 0.0f}) {
    SCRIPT_VALUE v{};
    v.type = 418;
    const float xyzw[4] = {3, 0, 4, w};
    Script_SetVectorValue(&v, xyzw, 418);
    SCRIPT_VALUE out = Marked();
    ASSERT_EQ(Script_CallMemberField(nullptr, 3, &v, 0, &out), 1);
    EXPECT_EQ(Script_GetValueNumber(&out), w == 1.0f ? std::sqrt(26.0f) : 5.0f);
    v.type = 426;
    ASSERT_EQ(Script_CallMemberFieldB(nullptr, 2, &v, 0, &out), 1) << "V2 426";
    EXPECT_EQ(Script_GetValueNumber(&out), 4.0f);
  }
}

TEST(DateValues, TheDateGlobalHasNoValueWhileThePresentationIsBlocked) {
  static int32_t blocked;
  const SCRIPT_GAME_SERVICES kept = Script_GetGameServices();
  SCRIPT_GAME_SERVICES s = kept;
  s.presentation_blocked = [] { return blocked; };
  Script_SetGameServices(&s);
  for (int32_t registry = 0; registry < 2; ++registry) {
    blocked = 1;
    SCRIPT_VALUE out = Marked();
    EXPECT_EQ(registry ? Script_CallGlobalFunctionB(nullptr, 46, 0, &out) : Script_CallGlobalFunction(nullptr, 45, 0, &out),
              0);
    blocked = 0;
    ASSERT_EQ(registry ? Script_CallGlobalFunctionB(nullptr, 46, 0, &out) : Script_CallGlobalFunction(nullptr, 45, 0, &out),
              1);
    EXPECT_EQ(out.type, registry ? 427u : 419u);
    EXPECT_EQ(Script_GetValueNumber(&out), 0.0f);
  }
  Script_SetGameServices(&kept);
}

// The directories on the default league: listed places read the roster's
// players of their ids; teams and coaches theirs. The league's own ids
// are small, so most listed players and every named coach are absent
// until a record carries the id.
class Directories : public roster_fixture::ROSTER_TEST {};

TEST_F(Directories, NamedPlayersTeamsAndCoachesResolveByTheirIdsOrHaveNoValue) {
  LoadDefault();
  ASSERT_EQ(ScriptBind_GetNamedPlayerId(146), 1279u);
  ASSERT_EQ(ScriptBind_GetNamedPlayerId(174), 1279u);
  EXPECT_EQ(ScriptBind_GetNamedPlayerId(833), 0u) << "past the table";
  EXPECT_EQ(ScriptBind_GetNamedPlayer(-1), nullptr);
  EXPECT_EQ(ScriptBind_GetNamedPlayer(833), nullptr);

  const PLAYERDATA* five = RosterData_FindPlayerById(5);
  ASSERT_NE(five, nullptr);
  ASSERT_EQ(RosterData_FindPlayerById(1436), nullptr);
  for (int32_t registry = 0; registry < 2; ++registry) {
    READ r = Read(registry, 155, 198, 40.0f);
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(r.out.type, 138u);
    EXPECT_EQ(Script_GetValueObject(&r.out), five);
    r = Read(registry, 155, 0);
    EXPECT_EQ(r.ok, 0) << "no player carries 1436";
    EXPECT_EQ(r.out.type, 138u);
    EXPECT_EQ(ObjectOf(Read(registry, 155, 146)), ObjectOf(Read(registry, 155, 174)));
  }

  const struct {
    uint32_t field;
    int32_t id;
  } teams[] = {{29, 31}, {30, 7}, {31, 30}, {46, 585}, {47, 573}, {7, 8}};
  for (const auto& c : teams) {
    EXPECT_EQ(Script_GetScriptTeamId(static_cast<int32_t>(c.field)), c.id);
    const READ r = Read(0, 150, c.field);
    const TEAMDATA* team = RosterData_FindTeamById(c.id, nullptr);
    EXPECT_EQ(r.ok, team ? 1 : 0) << c.field;
    EXPECT_EQ(Script_GetValueObject(&r.out), team) << c.field;
    EXPECT_EQ(r.out.type, 106u);
  }
  ASSERT_NE(RosterData_FindTeamById(7, nullptr), nullptr);

  // A staff record given a named coach's id is that coach; 5528 is no
  // named coach's.
  COACHDATA* staff = RosterData_GetStaff(0);
  ASSERT_NE(staff, nullptr);
  const int32_t kept = RosterRecord_ReadField(staff, COACHDATA_STAFF_ID);
  EXPECT_EQ(Read(0, 157, 58).ok, 0);
  RosterRecord_StoreField(staff, COACHDATA_STAFF_ID, 5529);
  for (int32_t registry = 0; registry < 2; ++registry) {
    READ r = Read(registry, 157, 58);
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(r.out.type, 105u);
    EXPECT_EQ(Script_GetValueObject(&r.out), staff);
    r = Read(registry, 153, 0, 5529.0f);
    EXPECT_EQ(Script_GetValueObject(&r.out), staff) << "the coach id turns back into the coach";
    EXPECT_EQ(Read(registry, 153, 0, 5528.0f).ok, 0);
  }
  EXPECT_EQ(SCRIPT_COACH_IDS[59], 5547);
  EXPECT_EQ(SCRIPT_COACH_IDS[60], 5548);
  RosterRecord_StoreField(staff, COACHDATA_STAFF_ID, kept);
}

// Subject rows resolve their own subject on every read: the players
// namespace by the object list (V2's eight after V1's), the teams
// namespace by the team list, the coaches namespace by its coach subjects.
TEST(SubjectRows, EachRowAsksForItsOwnSubjectOnEveryRead) {
  static int32_t asked;
  static int32_t marker;
  const SCRIPT_SUBJECT_SERVICES kept = Script_GetSubjectServices();
  SCRIPT_SUBJECT_SERVICES s = kept;
  s.Overlay_GetSubjectObject = [](int32_t id) -> void* { return asked = id, id == 159 ? nullptr : &marker; };
  s.Overlay_GetSubjectValue = [](int32_t id) -> void* { return asked = id, &marker; };
  s.Overlay_GetSubjectCoach = [](int32_t id) -> void* { return asked = id, id == 1274 ? &marker : nullptr; };
  Script_SetSubjectServices(&s);
  const struct {
    int32_t registry;
    uint32_t type, field;
    int32_t subject, ok;
    uint32_t result_type;
  } cases[] = {
      {0, 154, 4, 1, 1, 138},      {0, 154, 162, 159, 0, 138},  {0, 154, 1131, 1284, 1, 138},
      {1, 154, 1131, 1284, 1, 138}, {1, 154, 1132, 1308, 1, 138}, {1, 154, 1139, 1315, 1, 138},
      {0, 149, 0, 1103, 1, 106},    {0, 149, 93, 1196, 1, 106},  {1, 149, 94, 1241, 1, 106},
      {0, 149, 132, 1305, 1, 106},  {0, 156, 0, 1197, 0, 105},   {0, 156, 12, 1274, 1, 105},
      {1, 156, 14, 1307, 0, 105},
  };
  for (const auto& c : cases) {
    asked = 0;
    const READ r = Read(c.registry, c.type, c.field, 3.0f);
    EXPECT_EQ(asked, c.subject) << c.type << "." << c.field;
    EXPECT_EQ(r.ok, c.ok) << c.type << "." << c.field;
    EXPECT_EQ(r.out.type, c.result_type);
  }
  // The matchup type pairs the value's own player with the subject's; the
  // same player twice is a pair too; no player or no subject, no pair.
  static int32_t player_a, player_b;
  s.Overlay_GetSubjectObject = [](int32_t id) -> void* {
    asked = id;
    return id == 1 ? static_cast<void*>(&player_a) : id == 1102 ? &marker : nullptr;
  };
  Script_SetSubjectServices(&s);
  const struct {
    int32_t registry;
    uint32_t field;
    int32_t subject;
    const void* first;
    const void* second;
  } pairs[] = {{0, 0, 1, &player_b, &player_a}, {0, 0, 1, &player_a, &player_a}, {1, 1101, 1102, &player_b, &marker},
               {0, 1102, 1240, &player_b, nullptr}, {0, 1127, 1284, &player_a, nullptr},
               {1, 1128, 1308, &player_a, nullptr}, {1, 1135, 1315, &player_a, nullptr}, {0, 0, 1, nullptr, &player_a}};
  for (const auto& c : pairs) {
    SCRIPT_VALUE value{};
    value.type = 119;
    Script_PutValueObject(&value, 0, c.first);
    SCRIPT_VALUE out{};
    out.type = 9999;
    asked = 0;
    const int32_t ok = c.registry ? Script_CallMemberFieldB(nullptr, c.field, &value, 0, &out)
                                  : Script_CallMemberField(nullptr, c.field, &value, 0, &out);
    EXPECT_EQ(asked, c.subject) << c.field;
    EXPECT_EQ(out.type, 118u);
    EXPECT_EQ(ok, c.first && c.second ? 1 : 0) << c.field;
    if (ok) {
      EXPECT_EQ(Script_GetValueObject(&out, 0), c.first);
      EXPECT_EQ(Script_GetValueObject(&out, 1), c.second);
    }
  }
  Script_SetSubjectServices(&kept);
  // The players namespace's row 0 reads 0 for the namespace its global
  // stores (number 0); row 2 is unfilled.
  EXPECT_EQ(Read(0, 154, 0).ok, 1);
  EXPECT_EQ(Read(0, 154, 0).out.value.words[0], 0u);
  EXPECT_EQ(Read(0, 154, 2).out.type, 9999u) << "an unfilled row leaves the output untouched";
}

}  // namespace named_constants_test

namespace named_constants_test {

// The double-figure codes by the set of categories that reached 10 (A
// points, B stat 18, C rebounds, D stat 15, E stat 16).
TEST(ArenaTypes, DoubleFigureCodesNameTheReachedCategories) {
  const uint32_t A = 1, B = 2, C = 4, D = 8, E = 16;
  const struct {
    uint32_t reached;
    int32_t rows[4];
  } cases[] = {
      {0, {-1, -1, -1, -1}},
      {C, {2, -1, -1, -1}},
      {A | C, {-1, 1, -1, -1}},  // 10 points and exactly 10 rebounds
      {D | E, {-1, 9, -1, -1}},
      {A | B | C, {-1, -1, 0, -1}},
      {C | D | E, {-1, -1, 9, -1}},
      {B | C | E, {-1, -1, 7, -1}},
      {A | C | D | E, {-1, -1, -1, 4}},  // B missing
      {A | B | C | D, {-1, -1, -1, 3}},  // E missing
      {B | C | D | E, {-1, -1, -1, 2}},
      {A | B | D | E, {-1, -1, -1, 1}},
      {A | B | C | E, {-1, -1, -1, 0}},
      {A | B | C | D | E, {-1, -1, -1, 0}},  // all five: as if D were missing
  };
  for (const auto& c : cases)
    for (int32_t row = 0; row < 4; ++row)
      EXPECT_EQ(ScriptBind_DoubleDigitCode(row, c.reached), c.rows[row]) << c.reached << " row " << row;
}

// The next venue's id is the signed 11-bit field of its row's word 12.
TEST(ArenaTypes, TheVenueIdIsASignedElevenBitField) {
  STADIUMDATA* kept = GameMode_GetVenue();
  STADIUMDATA venue{};
  auto* words = reinterpret_cast<uint32_t*>(&venue);
  SCRIPT_VALUE arena{};
  arena.type = 160;
  const struct {
    uint32_t word;
    float id;
  } cases[] = {{1023, 1023.0f}, {1024, -1024.0f}, {2047, -1.0f}, {0xFFFFF800u | 5, 5.0f}};
  GameMode_SetVenue(&venue);
  for (const auto& c : cases) {
    words[12] = c.word;
    SCRIPT_VALUE out{};
    ASSERT_EQ(Script_CallMemberField(nullptr, 0, &arena, 0, &out), 1);
    EXPECT_EQ(Script_GetValueNumber(&out), c.id) << c.word;
  }
  GameMode_SetVenue(nullptr);
  SCRIPT_VALUE out{};
  EXPECT_EQ(Script_CallMemberField(nullptr, 0, &arena, 0, &out), 0) << "no venue row";
  GameMode_SetVenue(kept);
}

TEST(ArenaTypes, TheArenaAndStarGlobalsReachTheirTypes) {
  for (int32_t registry = 0; registry < 2; ++registry) {
    SCRIPT_VALUE out{};
    const SCRIPT_EVENT context{};
    ASSERT_EQ(registry ? Script_CallGlobalFunctionB(&context, 30, 0, &out) : Script_CallGlobalFunction(&context, 30, 0, &out),
              1);
    EXPECT_EQ(out.type, 160u);
    ASSERT_EQ(registry ? Script_CallGlobalFunctionB(&context, 35, 0, &out) : Script_CallGlobalFunction(&context, 35, 0, &out),
              1);
    EXPECT_EQ(out.type, 168u);
    EXPECT_EQ(Script_GetValueObject(&out), nullptr);
  }
  // The display namespace from the arena; outside a match no cue has fired.
  SCRIPT_VALUE arena{};
  arena.type = 160;
  SCRIPT_VALUE display{};
  ASSERT_EQ(Script_CallMemberField(nullptr, 1, &arena, 0, &display), 1);
  EXPECT_EQ(display.type, 159u);
  SCRIPT_VALUE out{};
  ASSERT_EQ(Script_CallMemberField(nullptr, 0, &display, 0, &out), 1);
  EXPECT_EQ(out.type, 1u);
  // The channels' contents are the arena display's: 0 while none is handed down.
  const uint32_t content_rows[4] = {1, 2, 5, 6};
  ASSERT_EQ(Script_CallMemberField(nullptr, 1, &display, 0, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 0.0f);
  SCRIPT_GAME_SERVICES s{};
  s.Arena_GetDisplayContent = [](int32_t channel) { return 40 + channel; };
  Script_SetGameServices(&s);
  for (int32_t channel = 0; channel < 4; ++channel) {
    ASSERT_EQ(Script_CallMemberField(nullptr, content_rows[channel], &display, 0, &out), 1);
    EXPECT_EQ(Script_GetValueNumber(&out), static_cast<float>(40 + channel)) << channel;
  }
  Script_SetGameServices(nullptr);
  // The star: no star commentary, no object.
  SCRIPT_VALUE star{};
  star.type = 168;
  EXPECT_EQ(Script_CallMemberField(nullptr, 1, &star, 0, &out), 0);
  EXPECT_EQ(out.type, 138u);
}

}  // namespace named_constants_test

namespace named_constants_test {

TEST(TeamCompare, CodesByTheMargin) {
  const struct {
    float own, opponent, margin;
    int32_t code;
  } cases[] = {{20, 10, 10, 4}, {15, 10, 10, 3}, {10, 10, 10, 2}, {10, 15, 10, 1}, {10, 20, 10, 1},
               {10, 21, 10, 0}, {0.5f, 0.4f, 0.1f, 4}, {0.45f, 0.4f, 0.1f, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(ScriptBind_CompareCode(c.own, c.opponent, c.margin), c.code) << c.own << " vs " << c.opponent;
}

}  // namespace named_constants_test

namespace named_constants_test {

// The club's shot-history rows run their queries for the value's club.
TEST(TeamShotHistory, RowsRunTheirQueriesAndOnlyACompletedWalkHasAValue) {
  static int32_t asked_row;
  static const void* asked_club;
  const SCRIPT_GAME_SERVICES kept = Script_GetGameServices();
  SCRIPT_GAME_SERVICES s = kept;
  s.ScriptBind_RunShotQuery = [](int32_t n, const PLAYERDATA* player, const TEAMDATA* club, int32_t* count) {
    asked_row = n, asked_club = club;
    *count = n == 97 ? 3 : 1;
    return player == nullptr && n != 55 ? 1 : 0;
  };
  Script_SetGameServices(&s);
  static int32_t club_marker;
  const struct {
    uint32_t row;
    int32_t query;
    int32_t ok;
    float count;
  } cases[] = {{0, 41, 1, 1}, {10, 55, 0, 0}, {19, 61, 1, 1}, {54, 97, 1, 3}};
  for (const auto& c : cases) {
    SCRIPT_VALUE club{};
    club.type = 109;
    Script_PutValueObject(&club, 0, &club_marker);
    SCRIPT_VALUE out{};
    asked_row = -1;
    EXPECT_EQ(Script_CallMemberField(nullptr, c.row, &club, 0, &out), c.ok) << c.row;
    EXPECT_EQ(asked_row, c.query) << c.row;
    EXPECT_EQ(asked_club, &club_marker);
    EXPECT_EQ(out.type, 1u);
    if (c.ok) EXPECT_EQ(Script_GetValueNumber(&out), c.count);
  }
  SCRIPT_VALUE none{};
  none.type = 109;
  SCRIPT_VALUE out{};
  asked_row = -1;
  EXPECT_EQ(Script_CallMemberField(nullptr, 0, &none, 0, &out), 0) << "a null club";
  EXPECT_EQ(asked_row, -1);
  Script_SetGameServices(&kept);
}

}  // namespace named_constants_test
