/*
 * Tests the script variables from three sides: the direct slot functions, the native rows that a
 * rule's actions call, and the member rows that its conditions read. All three reach the same
 * process-wide storage, made of typed slots and a group area of raw 32-bit words, so a test
 * usually writes by one path and reads by another. The natives must be installed before a row is
 * called, and Script_InitGlobals brings back the starting values. Further tests check that the
 * tables of both registries agree, that speech natives convert their arguments, and that whole
 * rules run.
 */
#include "script/bind/script_globals.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "script/bind/script_types.h"
#include "script/bind/script_variables.h"
#include "script/bind/speech_natives.h"
#include "script/natives/native_call.h"
#include "script/runtime/script_dispatch.h"
#include "script/runtime/script_registry.h"
#include "tests/script/rule_fixture.h"

namespace script_globals_test {

// A native of a row, called as its class calls it.
template <class... A>
void Row(int32_t v1, uint32_t row, A... args) {
  // A v1 of 1 picks the V1 table and 0 the V2 one, where the same variable native stands one row
  // higher.
  uint32_t rows = 0;
  const SCRIPT_NATIVE_ROW* table = Script_GetNativesTable(v1, &rows);
  ASSERT_LT(row, rows);
  ASSERT_NE(table[row].native, nullptr);
  // The table holds untyped function pointers, and a call through the wrong signature is
  // undefined. Callers therefore spell the types out: a plain 199 would be deduced as int where
  // the native takes a uint8_t.
  reinterpret_cast<void (*)(A...)>(table[row].native)(args...);
}

// A failed read fills this in as well: the unset subject object gives ok 0 and number 0 but still
// has type 138.
struct READ {
  int32_t ok;
  float number;
  uint32_t type;
  const void* object;
};
// A member row of a namespace type of registry V1, read as a rule reads it.
READ Member(uint32_t type, uint32_t row, const void* object = nullptr) {
  // Member rows need just a value of the namespace type, so it is built by hand here and the
  // global that normally yields it is not called.
  SCRIPT_VALUE in{};
  in.type = type;
  Script_PutValueObject(&in, 0, object);
  SCRIPT_VALUE out{};
  const int32_t ok = Script_CallMemberField(nullptr, row, &in, 0, &out);
  return {ok, Script_GetValueNumber(&out), out.type, Script_GetValueObject(&out)};
}

// slot must be a group. Its record gives the position of the group's first word in the area, and
// member counts words from there.
uint32_t AreaWord(int32_t slot, int32_t member) {
  int32_t first = 0;
  Script_GetGroupRecord(slot, &first);
  return *Script_GetGroupAreaWord(first + member);
}
// Reinterprets the bits and converts nothing. The area does not record which words are floats, so
// a test has to choose the reader that fits the member.
float AreaFloat(int32_t slot, int32_t member) { return std::bit_cast<float>(AreaWord(slot, member)); }
float PlayerFloat(int32_t record, int32_t word) {
  return std::bit_cast<float>(Script_GetPlayerVars(record)->words[word]);
}

int32_t g_object_marker = 0;
// Makes every subject id resolve to nothing, which is the state that the unset subject cases rely
// on.
void* ResolveNone(int32_t) { return nullptr; }

class SCRIPT_GLOBALS : public ::testing::Test {
 protected:
  // The rows are emptied before the natives are installed, so nothing from an earlier test remains
  // in them. A test that needs real subjects sets its own services afterwards.
  void SetUp() override {
    Script_ResetNativeRows();
    Script_InstallVariableNatives();
    Script_InstallSpeechNatives();
    const SCRIPT_SUBJECT_SERVICES subjects = {&ResolveNone, &ResolveNone, &ResolveNone, nullptr, nullptr};
    Script_SetSubjectServices(&subjects);
    Script_InitGlobals();
  }
  // Rows, services and variables are process-wide, so they are put back for whichever test runs
  // next. This also happens after a failed assertion has ended the test body.
  void TearDown() override {
    Script_SetSubjectServices(nullptr);
    Script_SetSpeechServices(nullptr);
    Script_ResetNativeRows();
    Script_InitGlobals();
  }
};

TEST_F(SCRIPT_GLOBALS, InitialisationGivesEverySlotItsKindAndValueAndTheGroupAreaItsImage) {
  struct SLOT {
    int32_t slot;
    uint32_t kind;
    float value;
  };
  // The starting value does not follow from the kind: timers start at 9999, 9998 or 0, and
  // counters 221, 223 and 232 are not zero.
  const SLOT slots[] = {
      {0, SCRIPT_SLOT_COUNTER, 0.0f},    {2, SCRIPT_SLOT_TIMER, 9999.0f},   {3, SCRIPT_SLOT_TIMER, 9998.0f},
      {6, SCRIPT_SLOT_FLAG, 0.0f},       {45, SCRIPT_SLOT_SMALL, 0.0f},     {74, SCRIPT_SLOT_TIMER, 0.0f},
      {123, SCRIPT_SLOT_TIMER, 9998.0f}, {163, SCRIPT_SLOT_TIMER, 9999.0f}, {209, SCRIPT_SLOT_SMALL, 0.0f},
      {221, SCRIPT_SLOT_COUNTER, 10.0f}, {223, SCRIPT_SLOT_COUNTER, 5.0f},  {232, SCRIPT_SLOT_COUNTER, 6.0f},
      {235, SCRIPT_SLOT_TIMER, 0.0f},    {237, SCRIPT_SLOT_FLAG, 0.0f}};
  for (const SLOT& s : slots) {
    EXPECT_EQ(Script_GetGlobalSlot(s.slot)->kind, s.kind) << s.slot;
    EXPECT_EQ(Script_GetGlobalFloat(s.slot), s.value) << s.slot;
  }
  for (int32_t g : {188, 194, 199, 206, 207, 208, 211, 219}) {
    EXPECT_EQ(Script_GetGlobalSlot(g)->kind, SCRIPT_SLOT_GROUP) << g;
    EXPECT_EQ(Script_IsGlobalSet(g), 1) << g;
  }
  // The 19s are integers, the timers floats.
  EXPECT_EQ(AreaWord(202, 2), 19u);
  EXPECT_EQ(AreaWord(206, 6), 19u);
  EXPECT_EQ(AreaWord(207, 7), 19u);
  EXPECT_EQ(AreaFloat(199, 5), 9999.0f);
  EXPECT_EQ(AreaWord(205, 4), 0u);
  for (int32_t r = 0; r < SCRIPT_PLAYER_RECORDS; ++r)
    for (int32_t w = 50; w <= 52; ++w) EXPECT_EQ(PlayerFloat(r, w), 9999.0f);
  EXPECT_EQ(Script_GetTeamVars(1)->words[68], 0u);
}

TEST_F(SCRIPT_GLOBALS, SlotOperationsAndTheSlotNativesFollowTheKind) {
  // A reset writes 0, whatever the kind; the initialisation restores.
  Script_ResetGlobalGroup(2);
  EXPECT_EQ(Script_GetGlobalFloat(2), 0.0f);
  Script_InitGlobals();
  EXPECT_EQ(Script_GetGlobalFloat(2), 9999.0f);
  // A group reset restores its record and leaves the group unset.
  int32_t first = 0;
  // The return value is the size of the record in words, which is why the loop below runs to 8.
  ASSERT_EQ(Script_GetGroupRecord(199, &first), 8);
  for (int32_t w = 0; w < 8; ++w) *Script_GetGroupAreaWord(first + w) = 5;
  // Writing the words directly does not touch the set state, so the group still counts as set
  // until the reset.
  EXPECT_EQ(Script_IsGlobalSet(199), 1);
  Row<uint8_t>(1, 76, 199);
  EXPECT_EQ(Script_IsGlobalSet(199), 0);
  EXPECT_EQ(AreaFloat(199, 5), 9999.0f);
  for (int32_t w : {0, 1, 2, 3, 4, 6, 7}) EXPECT_EQ(AreaWord(199, w), 0u) << w;
  EXPECT_EQ(Script_GetGlobalSlot(199)->kind, SCRIPT_SLOT_GROUP);
  // The set natives (79 and 81-83 alike) read the value by the slot's kind.
  Row<uint8_t, uint16_t>(1, 79, 6, 256);
  // 256 has a zero low byte, so a result of 1 shows that the whole 16-bit argument is tested and
  // not cut to a byte.
  EXPECT_EQ(Script_GetGlobalFloat(6), 1.0f);
  Row<uint8_t, uint16_t>(1, 83, 6, 0);
  EXPECT_EQ(Script_GetGlobalFloat(6), 0.0f);
  Row<uint8_t, uint16_t>(1, 81, 0, 65535);
  // The argument is unsigned: 65535 does not turn into -1. Row 80 then adds the same amount to
  // give 131070, and row 78 takes one off.
  EXPECT_EQ(Script_GetGlobalFloat(0), 65535.0f);
  Row<uint8_t, uint16_t>(1, 80, 0, 65535);
  EXPECT_EQ(Script_GetGlobalFloat(0), 131070.0f);
  Row<uint8_t>(1, 78, 0);
  EXPECT_EQ(Script_GetGlobalInt(0), 131069);
  // Counter operations pass a timer by; the plain setters do not.
  Row<uint8_t>(1, 77, 2);
  Script_IncrementGlobalCounter(2);
  Row<uint8_t, uint16_t>(1, 80, 2, 5);
  // Still the 9999 that Script_InitGlobals put back above, after an increment, an add and a call
  // of row 77.
  EXPECT_EQ(Script_GetGlobalFloat(2), 9999.0f);
  Script_SetGlobalNumber(2, -3);
  EXPECT_EQ(Script_GetGlobalFloat(2), -3.0f);
  Script_SetGlobalFloat(2, 0.5f);
  EXPECT_EQ(Script_GetGlobalInt(2), 0);
  // A group slot ignores the set native.
  Row<uint8_t, uint16_t>(1, 82, 199, 7);
  EXPECT_EQ(Script_GetGlobalSlot(199)->value, 0u);
  // Past the table nothing changes and everything reads 0.
  Script_SetGlobalNumber(238, 1);
  Script_SetGlobalFloat(-1, 1.0f);
  Script_IncrementGlobalCounter(300);
  Script_ResetGlobalGroup(238);
  // Slots end at 237, but the native's slot argument is a byte, so numbers from 238 to 255 can
  // arrive from a rule and have to be ignored.
  Row<uint8_t, uint16_t>(1, 79, 250, 1);
  Row<uint8_t>(1, 76, 255);
  EXPECT_EQ(Script_GetGlobalInt(238), 0);
  EXPECT_EQ(Script_IsGlobalSet(255), 0);
  EXPECT_EQ(Script_GetGlobalSlot(238), nullptr);
}

TEST_F(SCRIPT_GLOBALS, AFrameStepAdvancesExactlyTheTimers) {
  // Slot 74 starts at 0; 2.5 gives the later sum a value that cannot be mistaken for the steps
  // alone.
  Script_SetGlobalFloat(74, 2.5f);
  const auto before = [] {
    std::vector<float> v;
    for (int32_t s = 0; s < SCRIPT_GLOBAL_SLOTS; ++s) v.push_back(Script_GetGlobalFloat(s));
    return v;
  }();
  std::vector<uint32_t> area(SCRIPT_GROUP_AREA_WORDS);
  for (int32_t w = 0; w < SCRIPT_GROUP_AREA_WORDS; ++w) area[w] = *Script_GetGroupAreaWord(w);
  Script_AdvanceGlobalTimers(0.25f);
  for (int32_t s = 0; s < SCRIPT_GLOBAL_SLOTS; ++s) {
    const bool timer = Script_GetGlobalSlot(s)->kind == SCRIPT_SLOT_TIMER;
    // The exact comparison is sound because 0.25 and the sums near 9999 can be represented in a
    // float without rounding.
    EXPECT_EQ(Script_GetGlobalFloat(s), timer ? before[s] + 0.25f : before[s]) << s;
  }
  int32_t g199 = 0, g205 = 0;
  Script_GetGroupRecord(199, &g199);
  Script_GetGroupRecord(205, &g205);
  int32_t advanced = 0;
  for (int32_t w = 0; w < SCRIPT_GROUP_AREA_WORDS; ++w) {
    // The timers are word 5 of group 199, word 4 of group 205 and one word in each player record.
    // Holding 9999 does not make a word a timer: player words 50 to 52 all start there, yet the
    // remainder test picks one word per record.
    const bool timer = w == g199 + 5 || w == g205 + 4 ||
                       (w >= SCRIPT_PLAYER_TABLE_WORD && w < SCRIPT_TEAM_TABLE_WORD &&
                        (w - SCRIPT_PLAYER_TABLE_WORD) % SCRIPT_PLAYER_WORDS == SCRIPT_PLAYER_TIMER_WORD);
    const uint32_t now = *Script_GetGroupAreaWord(w);
    if (!timer) {
      EXPECT_EQ(now, area[w]) << w;
      continue;
    }
    EXPECT_EQ(std::bit_cast<float>(now), std::bit_cast<float>(area[w]) + 0.25f) << w;
    ++advanced;
  }
  // Two group timers and one for each of 24 player records. The count guards against a loop that
  // matched no words and so checked nothing.
  EXPECT_EQ(advanced, 26);
  Script_AdvanceGlobalTimers(0.0f);
  Script_AdvanceGlobalTimers(0.75f);
  // 2.5 + 0.25 + 0 + 0.75: a step of zero is allowed and changes nothing.
  EXPECT_EQ(Member(659, 74).number, 3.5f);
  EXPECT_EQ(Member(615, 5).number, 9999.0f + 1.0f) << "group 199's timer counts the match time";
}

// The variables as rules set them (native rows of V1) and read them
// (member rows of the namespace types).
TEST_F(SCRIPT_GLOBALS, TheVariablesConvertAsTheirKindsSay) {
  struct CASE {
    const char* what;
    std::function<void()> act;
    uint32_t type, row;
    int32_t ok;
    float number;
    uint32_t result_type;
  };
  // Slots hold floats and the member row converts by kind. 2^32 - 1 is stored as 4294967296 and,
  // out of range for an integer, reads as -2147483648; a flag reads as 0 or 1, so 2.0 gives 1.
  // Timers come back as type 0, counters and flags as type 1. Rows 207 and 208 are the player and
  // team namespaces, so slot 209 is read at row 211 and slot 237 at row 239.
  const CASE cases[] = {
      {"a counter set to 7 and decremented twice",
       [] {
         Row<uint32_t>(1, 84, 7);
         Row(1, 86);
         Row(1, 86);
       },
       659, 0, 1, 5.0f, 1},
      {"a counter decremented at 0", [] { Row(1, 86); }, 659, 0, 1, -1.0f, 1},
      {"a counter set to 2^32 - 1", [] { Row<uint32_t>(1, 84, 4294967295u); }, 659, 0, 1, -2147483648.0f, 1},
      {"a flag set with 256", [] { Row<uint16_t>(1, 94, 256); }, 659, 6, 1, 1.0f, 1},
      {"a flag set with 0",
       [] {
         // Set to 1 first: the flag starts at 0, so setting it to 0 alone would prove nothing.
         Row<uint16_t>(1, 94, 256);
         Row<uint16_t>(1, 94, 0);
       },
       659, 6, 1, 0.0f, 1},
      {"a flag slot written 2.0", [] { Script_SetGlobalFloat(6, 2.0f); }, 659, 6, 1, 1.0f, 1},
      {"a flag slot written -0.0", [] { Script_SetGlobalFloat(6, -0.0f); }, 659, 6, 1, 0.0f, 1},
      {"a small number set to 65535", [] { Row<uint16_t>(1, 205, 65535); }, 659, 45, 1, 65535.0f, 1},
      {"a timer set to 2.5", [] { Row<float>(1, 234, 2.5f); }, 659, 74, 1, 2.5f, 0},
      {"a group flag set with 65535", [] { Row<uint16_t>(1, 393, 65535); }, 600, 0, 1, 1.0f, 1},
      {"a group integer past its top",
       [] {
         // A group integer is kept as an integer and wraps: 2147483647 plus 1 reads as
         // -2147483648. A counter slot is a float and behaves differently at its limits.
         Row<uint32_t>(1, 481, 2147483647u);
         Row(1, 482);
       },
       614, 0, 1, -2147483648.0f, 1},
      {"a group integer below 0", [] { Row(1, 483); }, 614, 0, 1, -1.0f, 1},
      {"a group small number", [] { Row<uint16_t>(1, 1009, 65535); }, 628, 0, 1, 65535.0f, 1},
      {"row 211 reads slot 209", [] { Script_SetGlobalNumber(209, 77); }, 659, 211, 1, 77.0f, 1},
      {"row 240 reads slot 237", [] { Row<uint16_t>(1, 1391, 1); }, 659, 239, 1, 1.0f, 1},
      {"a subject object resolved to nothing", [] { Row<uint16_t>(1, 1010, 5); }, 628, 1, 0, 0.0f, 138},
      {"the unset subject value", [] {}, 632, 5, 0, 0.0f, 106},
      {"the unset subject entity", [] {}, 633, 4, 0, 0.0f, 105},
      {"group 199's timer", [] { Script_AdvanceGlobalTimers(1.5f); }, 615, 5, 1, 10000.5f, 0},
      {"group 202's 19", [] {}, 629, 2, 1, 19.0f, 1},
  };
  for (const CASE& c : cases) {
    // Each case starts from the initial values, so the cases do not depend on their order.
    Script_InitGlobals();
    c.act();
    const READ r = Member(c.type, c.row);
    EXPECT_EQ(r.ok, c.ok) << c.what;
    EXPECT_EQ(r.number, c.number) << c.what;
    EXPECT_EQ(r.type, c.result_type) << c.what;
  }
  Script_InitGlobals();
  Row<uint32_t>(1, 84, 4294967295u);
  EXPECT_EQ(Script_GetGlobalFloat(0), 4294967296.0f) << "the setter reads its argument unsigned";
  Row<uint32_t>(1, 84, 16777216u);
  Row(1, 85);
  // A float holds whole numbers exactly up to 2^24, which is 16777216. The sum 16777217 has no
  // float of its own and rounds back, so a counter stops rising there.
  EXPECT_EQ(Script_GetGlobalFloat(0), 16777216.0f) << "single precision: the increment is lost";
  // Both rows of a subject value set it; a set member holds what the
  // resolver gave and reads as the row's type.
  const SCRIPT_SUBJECT_SERVICES subjects = {[](int32_t id) -> void* { return id == 9 ? &g_object_marker : nullptr; },
                                            [](int32_t id) -> void* { return id == 9 ? &g_object_marker : nullptr; },
                                            &ResolveNone, nullptr, nullptr};
  // From here on id 9 resolves to the marker through the first two resolvers, and other ids still
  // resolve to null.
  Script_SetSubjectServices(&subjects);
  Row<uint16_t>(1, 1053, 9);
  EXPECT_EQ(Member(632, 5).object, &g_object_marker);
  // Id 0 resolves to null and so clears the member. Without this step the check after the next
  // call could pass on the object that row 1053 stored.
  Row<uint16_t>(1, 1052, 0);
  EXPECT_EQ(Member(632, 5).ok, 0);
  Row<uint16_t>(1, 1052, 9);
  const READ value = Member(632, 5);
  EXPECT_EQ(value.ok, 1);
  EXPECT_EQ(value.object, &g_object_marker);
  EXPECT_EQ(value.type, 106u);
  Row<uint16_t>(1, 1010, 9);
  EXPECT_EQ(Member(628, 1).ok, 1);
  Script_ResetGlobalGroup(201);
  EXPECT_EQ(Member(628, 1).ok, 0) << "a group reset forgets its subjects";
}

// The walk: rows, types and natives come from one declaration order.
TEST_F(SCRIPT_GLOBALS, TheWalkGivesTheRowsTypesAndNativesOfTheInterface) {
  int32_t count = 0;
  const SCRIPT_VARIABLE_NATIVE* natives = Script_GetVariableNatives(&count);
  // The variable natives fill rows 84 to 1391 without a gap: 84 + 1308 - 1 is 1391, the setter of
  // slot 237. Adding a variable moves the rows after it.
  ASSERT_EQ(count, 1308);
  EXPECT_EQ(script_variables::kLayout.leaves, 1082);
  uint32_t v1_rows = 0, v2_rows = 0;
  const SCRIPT_NATIVE_ROW* v1 = Script_GetNativesTable(1, &v1_rows);
  const SCRIPT_NATIVE_ROW* v2 = Script_GetNativesTable(0, &v2_rows);
  for (int32_t i = 0; i < count; ++i) {
    const SCRIPT_VARIABLE_NATIVE& n = natives[i];
    ASSERT_EQ(n.row, 84u + static_cast<uint32_t>(i));
    EXPECT_EQ(v1[n.row].signature_class, n.signature_class) << n.row;
    EXPECT_EQ(v1[n.row].native, n.native) << n.row;
    EXPECT_EQ(v2[n.row + 1].native, n.native) << "V2 is one higher: " << n.row;
  }
  // Rows 76 to 78 take a slot alone and have signature class 8; rows 79 to 83 take a slot and a
  // 16-bit value and have class 17.
  for (uint32_t r = 76; r <= 83; ++r) {
    EXPECT_EQ(v1[r].signature_class, r <= 78 ? 8u : 17u) << r;
    EXPECT_EQ(v2[r + 1].native, v1[r].native) << r;
  }
  EXPECT_EQ(v1[79].native, v1[83].native);
  // Rows 84-86 are slot 0, 90 slot 2 and 1391 slot 237.
  Row<uint32_t>(1, 84, 3);
  Row(1, 85);
  EXPECT_EQ(Script_GetGlobalInt(0), 4);
  Row<float>(1, 90, 1.25f);
  EXPECT_EQ(Script_GetGlobalFloat(2), 1.25f);
  // Row 1392 of V2 is row 1391 of V1. Any value but 0 sets the flag, so 3 reads as set.
  Row<uint16_t>(0, 1392, 3);
  EXPECT_EQ(Script_IsGlobalSet(237), 1);
  // Type 592 is 659 row for row; 207 and 208 are the player and team
  // namespaces; the nested types end at 658.
  const SCRIPT_REGISTRY& a = Script_GetRegistry(SCRIPT_REGISTRY_V1);
  const SCRIPT_TYPE_TABLE* globals = Script_GetTypeTable(a, 659);
  const SCRIPT_TYPE_TABLE* copy = Script_GetTypeTable(a, 592);
  ASSERT_TRUE(globals && copy);
  ASSERT_EQ(globals->count, 240u);
  ASSERT_EQ(copy->count, 240u);
  // Moves the timers and counter 0 away from their starting values, so that the comparison of the
  // two types below covers changed storage as well.
  Script_AdvanceGlobalTimers(0.5f);
  Row<uint32_t>(1, 84, 11);
  for (uint32_t r = 0; r < 240; ++r) {
    EXPECT_EQ(copy->rows[r].result_type, globals->rows[r].result_type) << r;
    EXPECT_EQ(Script_GetRowFunction(copy->rows[r]), Script_GetRowFunction(globals->rows[r])) << r;
    const READ x = Member(592, r), y = Member(659, r);
    EXPECT_EQ(x.ok, y.ok) << r;
    EXPECT_EQ(x.number, y.number) << r;
    EXPECT_EQ(x.type, y.type) << r;
  }
  // A cast row has no accessor: it hands on the value under a new type, and that type's table
  // supplies the next level of members.
  EXPECT_EQ(globals->rows[207].call_kind, SCRIPT_CALL_CAST);
  EXPECT_EQ(globals->rows[207].result_type, 634u);
  EXPECT_EQ(globals->rows[208].result_type, 643u);
  EXPECT_EQ(globals->rows[188].result_type, 593u);
  EXPECT_EQ(globals->rows[221].result_type, 658u);
  EXPECT_EQ(Script_GetTypeTable(a, 634)->count, 8u);
  EXPECT_EQ(Script_GetTypeTable(a, 635)->count, 45u);
  EXPECT_EQ(Script_GetTypeTable(a, 644)->count, 66u);
  EXPECT_EQ(Script_GetTypeTable(a, 616)->count, 3u);
  EXPECT_EQ(Script_GetTypeTable(a, 618)->count, 63u);
  // Registry B: the same rows nine types higher; global 49 (B 50) is the
  // globals namespace.
  const SCRIPT_REGISTRY& b = Script_GetRegistry(SCRIPT_REGISTRY_V2);
  EXPECT_EQ(Script_GetTypeTable(b, 668)->count, 240u);
  // The same number means different things in the two registries: 643 is the player namespace in
  // V2 but the team namespace in V1.
  EXPECT_EQ(Script_GetTypeTable(b, 668)->rows[207].result_type, 643u);
  EXPECT_EQ(Script_GetRowFunction(Script_GetTypeTable(b, 601)->rows[5]), Script_GetRowFunction(globals->rows[5]));
  EXPECT_EQ(Script_GetGlobalRow(a, 49)->result_type, 659u);
  EXPECT_EQ(Script_GetGlobalRow(b, 50)->result_type, 668u);
  SCRIPT_VALUE ns{};
  // Reads in the two steps a rule takes: the global yields a value of the namespace type, and that
  // value is the object of the member read. The 11 was written through the V1 row 84 above.
  ASSERT_EQ(Script_CallGlobalFunctionB(nullptr, 50, 0, &ns), 1);
  SCRIPT_VALUE out{};
  ASSERT_EQ(Script_CallMemberFieldB(nullptr, 0, &ns, 0, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 11.0f) << "both registries reach the same storage";
  // The two object views of the player and team types.
  EXPECT_EQ(Script_GetRowFunction(*Script_GetFieldRow(a, 138, 36)),
            reinterpret_cast<const void*>(&Script_GetObjectAsFirstWord));
  EXPECT_EQ(Script_GetFieldRow(a, 106, 25)->result_type, 415u);
  EXPECT_EQ(Script_GetFieldRow(b, 106, 25)->result_type, 423u);
  SCRIPT_VALUE object{};
  Script_PutValueObject(&object, 0, &g_object_marker);
  SCRIPT_VALUE view{};
  ASSERT_EQ(Script_GetObjectAsSecondWord(&object, &view), 1);
  EXPECT_EQ(Script_GetValueObject(&view, 1), &g_object_marker);
  // The object moves to the second word and the first is cleared, so code that looks in the first
  // word finds nothing.
  EXPECT_EQ(Script_GetValueWord(&view, 0), 0u);
  SCRIPT_VALUE empty{};
  // With no object in the source the view reports failure.
  EXPECT_EQ(Script_GetObjectAsFirstWord(&empty, &view), 0);
}

// What the speech natives hand the speech operations.
std::vector<std::string> g_calls;
// Joins the numbers with single spaces, so that a whole call becomes one comparable string, such
// as 12 -1 300.
std::string Args(std::initializer_list<int32_t> a) {
  std::string s;
  for (int32_t v : a) s += (s.empty() ? "" : " ") + std::to_string(v);
  return s;
}

TEST_F(SCRIPT_GLOBALS, SpeechNativesNormaliseTheirByteArgumentsAndForward) {
  g_calls.clear();
  SCRIPT_SPEECH_SERVICES s{};
  // These recorders capture nothing and write to g_calls, which is why that list lives at
  // namespace scope and is cleared at the start of the test.
  s.Audio_EndLineSequence = [](int32_t f) {
    g_calls.push_back("end " + Args({f}));
    return 1;
  };
  s.Audio_AddLineMarker = [](int32_t k) {
    g_calls.push_back("add " + Args({k}));
    return 1;
  };
  s.Audio_TakeLineMarker = [](int32_t k) {
    g_calls.push_back("take " + Args({k}));
    return 1;
  };
  s.Audio_SkipToLineMarker = [](int32_t k) {
    g_calls.push_back("skip " + Args({k}));
    return 1;
  };
  s.Audio_PlayPlayerLine = [](int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                              int32_t a8, int32_t a9, int32_t a10, int32_t a11, int32_t a12, int32_t a13) {
    g_calls.push_back("player " + Args({a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13}));
    return 1;
  };
  s.Audio_PlayTeamLine = [](int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7) {
    g_calls.push_back("team " + Args({a1, a2, a3, a4, a5, a6, a7}));
    return 1;
  };
  s.Audio_QueueLineRequest = [](int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                                int32_t a8, int32_t a9, int32_t a10) {
    g_calls.push_back("queue " + Args({a1, a2, a3, a4, a5, a6, a7, a8, a9, a10}));
    return 1;
  };
  s.Audio_PlayCommentaryLine = [](int32_t a, int32_t b, int32_t c) {
    g_calls.push_back("commentary " + Args({a, b, c}));
    return 1;
  };
  s.GameType_PlaySubjectLine = [](int32_t line, int32_t subject) {
    g_calls.push_back("game " + Args({line, subject}));
  };
  s.Audio_SetLineSubject = [](int32_t a) {
    g_calls.push_back("subject " + Args({a}));
    return a;
  };
  Script_SetSpeechServices(&s);
  // The bytecode's byte arguments: only the low 8 bits arrive.
  Row<uint8_t>(1, 1518, static_cast<uint8_t>(256));
  Row<uint8_t>(1, 1518, 2);
  // 300 - 256 is 44. A marker number is cut to a byte but not reduced to 0 or 1, unlike the flag
  // above.
  Row<uint8_t>(1, 1540, static_cast<uint8_t>(300));
  Row<uint8_t>(1, 1541, static_cast<uint8_t>(300));
  Row<uint8_t>(0, 1547, static_cast<uint8_t>(300));
  Row<int32_t, int32_t, uint8_t, uint8_t, uint8_t, uint8_t, int32_t, uint8_t, int32_t, int32_t, int32_t, int32_t,
      uint8_t>(1, 1520, -1, 70000, 2, 0, 255, 1, 9, 4, -5, 6, 7, 8, 128);
  // The byte arguments 7 and 0 arrive as 1 and 0. The 32-bit arguments, 1285 and 997 among them,
  // pass unchanged.
  Row<int32_t, int32_t, int32_t, uint8_t, int32_t, int32_t, uint8_t>(0, 1526, 3, 1285, 100, 7, 997, 0, 0);
  Row<int32_t, int32_t, int32_t, int32_t, int32_t, uint8_t, int32_t, int32_t, int32_t, uint8_t>(
      1, 1535, 1285, -1, 2, 50, 0, 200, 1, 2, 3, 16);
  // Here 300 is a 32-bit argument and arrives whole, where the byte arguments above turned it into
  // 44.
  Row<int32_t, int32_t, int32_t>(0, 1527, 12, -1, 300);
  Row<int32_t, int32_t>(0, 1512, 4, -1);
  // Rows 1538 and 1539 lead to the same operation; the two different numbers show that both calls
  // came through.
  Row<int32_t>(1, 1538, 1290);
  Row<int32_t>(1, 1539, 1291);
  const std::vector<std::string> expected = {"end 0",
                                             "end 1",
                                             "add 44",
                                             "take 44",
                                             "skip 44",
                                             "player -1 70000 1 0 1 1 9 1 -5 6 7 8 1",
                                             "team 3 1285 100 1 997 0 0",
                                             "queue 1285 -1 2 50 0 200 1 2 3 1",
                                             "commentary 12 -1 300",
                                             "game 4 -1",
                                             "subject 1290",
                                             "subject 1291"};
  // The list is compared in order and by length, so a lost, repeated or reordered call fails too.
  EXPECT_EQ(g_calls, expected);
  // Without operations the natives do nothing; row 3 holds the game flow.
  Script_SetSpeechServices(nullptr);
  // The calls with the services removed must simply return; the results are not inspected.
  Row<uint8_t>(1, 1540, 1);
  Row<int32_t, int32_t, int32_t, int32_t, int32_t>(1, 1506, 1, 2, 3, 4, 5);
  Row<int32_t, int32_t>(1, 1507, 1, 2);
  Row<int32_t, int32_t, int32_t>(1, 1510, 1, 2, 3);
  Row(1, 3);
  Row(0, 3);
  EXPECT_EQ(Script_GetGameFlowWord(), 1);
}

}  // namespace script_globals_test

namespace script_globals_rules_test {

using rule_fixture::BOUND;
using rule_fixture::Event;

class SCRIPT_VARIABLE_RULES : public rule_fixture::RuleTest {};

// A rule's actions reach the variables through the trampoline's classes,
// and a later rule's condition reads them through the globals namespace.
TEST_F(SCRIPT_VARIABLE_RULES, ActionsSetTheVariablesAndConditionsReadThem) {
  // Rows 85, 87 and 1392 of V2 are V1's 84, 86 and 1391.
  BOUND a(rule_fixture::OneTable(5, {"rule priority 1 cooldown 0 repeat 0 unit 0 channels 0x00000000\n"
                                     "    action 85 7\n    action 87\n    action 87\n    action 1392 3"}),
          1);
  const SCRIPT_EVENT e = Event(5);
  // The four actions run in order: counter 0 is set to 7 and decremented twice to 5, then the flag
  // in slot 237 is set.
  Script_EvaluateEvents(&e, 1);
  EXPECT_EQ(Script_GetGlobalInt(0), 5);
  EXPECT_EQ(Script_IsGlobalSet(237), 1);
  // V2: event 6 fires its rule only while counter 0 is above 4; the rule
  // counts in counter 1 (V2 row 89).
  BOUND b(
      "database v2 identity 2 stack 2 spare 0\nexpression push 1\nexpression global 50 field 0\n"
      "event 6 slots 1 bits 0x01\n  condition 0 at 0\n  condition 1 at 1\n  handover 0x82 1 r0\n"
      "  compare 0x04 4\n  fire 0x80 0 r0\n  owners 0\n  extra\n"
      "  rule priority 1 cooldown 0 repeat 0 unit 0 channels 0x00000000\n    action 89\nend\n",
      2);
  const SCRIPT_EVENT six = Event(6);
  // Depends on the 5 that the first database left in counter 0. The condition reads it through V2
  // global 50, field 0, and since 5 is above 4 the rule fires once and raises counter 1.
  Script_EvaluateEvents(&six, 1);
  EXPECT_EQ(Script_GetGlobalInt(1), 1);
  // The boundary value: the comparison is strict, so with counter 0 at 4 the rule must not fire
  // and counter 1 stays at 1.
  Script_SetGlobalNumber(0, 4);
  Script_EvaluateEvents(&six, 1);
  EXPECT_EQ(Script_GetGlobalInt(1), 1) << "4 is not above 4";
}

}  // namespace script_globals_rules_test
