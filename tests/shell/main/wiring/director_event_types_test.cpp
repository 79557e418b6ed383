// The rules' view of the director-event history through the shell's
// services: the finders, navigators and testers on hand-built histories,
// the shared and field rows of the per-kind types, and the registries'
// numbering of the family.
#include "script/bind/director_event_types.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/rules/flow/match_clock.h"
#include "presentation/replay/director_events.h"
#include "script/bind/script_value.h"
#include "script/runtime/script_dispatch.h"
#include "shell/main/wiring/script_services.h"
#include "tests/support/match_fixture.h"

namespace director_event_types_test {

class EventTypes : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Main_InstallScriptServices();
    Replay_ResetHistory();
  }
  void TearDown() override {
    Replay_ClearHistory();
    Script_SetGameServices(nullptr);
    MATCH_TEST::TearDown();
  }
  static DIRECTOR_EVENT* Post(int32_t id, const void* part1 = nullptr, const void* part2 = nullptr) {
    DIRECTOR_EVENT e = {};
    e.id = id;
    Replay_SetEventPart(&e, 0, part1);
    Replay_SetEventPart(&e, 1, part2);
    EXPECT_EQ(Replay_AppendDirectorEvent(&e), 1);
    return Replay_GetNewestEvent();
  }
  // A member read in registry V1 on a value of TYPE holding NODE.
  static int32_t Read(uint32_t type, uint32_t row, const void* node, SCRIPT_VALUE* out) {
    SCRIPT_VALUE in = {};
    Script_SetPointerValueAlways(&in, node, type);
    *out = {};
    return Script_CallMemberField(nullptr, row, &in, 0, out);
  }
  static int32_t ReadB(uint32_t type, uint32_t row, const void* node, SCRIPT_VALUE* out) {
    SCRIPT_VALUE in = {};
    Script_SetPointerValueAlways(&in, node, type);
    *out = {};
    return Script_CallMemberFieldB(nullptr, row, &in, 0, out);
  }
  static const void* Found(uint32_t type, uint32_t row, const void* cursor) {
    SCRIPT_VALUE out;
    EXPECT_EQ(Read(type, row, cursor, &out), 1) << type << " " << row;
    return Script_GetValueObject(&out);
  }
  static uint32_t Ref(const PLAYERDATA* p) { return Window_ToOffset(p); }
};

TEST_F(EventTypes, AnEmptyHistoryGivesNullCursorsAndEventsThatHappenedLongAgo) {
  SCRIPT_EVENT context = {0, 0, 0, nullptr, 0.0f, 0};
  SCRIPT_VALUE history = {};
  ASSERT_EQ(Script_CallGlobalFunctionB(&context, 49, 0, &history), 1);
  EXPECT_EQ(history.type, 561u);
  EXPECT_EQ(Script_GetValueObject(&history), nullptr);
  SCRIPT_VALUE out;
  for (uint32_t row = 0; row <= 111; ++row) {
    EXPECT_EQ(Read(SCRIPT_EVENT_LATEST, row, nullptr, &out), 1) << row;
    EXPECT_EQ(Script_GetValueObject(&out), nullptr) << row;
    EXPECT_EQ(Read(SCRIPT_EVENT_NEXT, row, nullptr, &out), 0) << row;
    if (row < 111) {
      ASSERT_EQ(Read(SCRIPT_EVENT_PRESENT_IN_POSSESSION, row, nullptr, &out), 1) << row;
      EXPECT_EQ(Script_GetValueNumber(&out), 0.0f);
      EXPECT_EQ(out.type, 1u);
    }
  }
  // The shared time rows on a null event: time fails, time-since is huge.
  EXPECT_EQ(Read(SCRIPT_EVENT_ANY, 0, nullptr, &out), 0);
  ASSERT_EQ(Read(SCRIPT_EVENT_ANY, 1, nullptr, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 3.4028235e38f);
  EXPECT_EQ(Read(SCRIPT_EVENT_SHOT_OUTCOME, 2, nullptr, &out), 1) << "its time-since is row 2";
  EXPECT_EQ(Script_GetValueNumber(&out), 3.4028235e38f);
}

TEST_F(EventTypes, FindersNavigatorsAndTestersWalkTheChain) {
  DIRECTOR_EVENT* opener = Post(DIRECTOR_EVENT_POSSESSION_INFO);
  DIRECTOR_EVENT* a = Post(2);
  Post(DIRECTOR_EVENT_NULL);
  DIRECTOR_EVENT* b = Post(2);
  DIRECTOR_EVENT* made = Post(3);
  constexpr uint32_t kShootRow = 1, kMadeRow = 2, kInfoRow = 100;
  // A cursor of the kind is its own latest; the previous one never is, and
  // the null event hides what lies older.
  EXPECT_EQ(Found(SCRIPT_EVENT_LATEST, kShootRow, b), b);
  EXPECT_EQ(Found(SCRIPT_EVENT_LATEST, kShootRow, made), b);
  EXPECT_EQ(Found(SCRIPT_EVENT_PREVIOUS, kShootRow, b), nullptr);
  EXPECT_EQ(Found(SCRIPT_EVENT_LATEST, kShootRow, nullptr), b);
  EXPECT_EQ(Found(SCRIPT_EVENT_NEXT, kMadeRow, b), made);
  EXPECT_EQ(Found(SCRIPT_EVENT_NEXT, kMadeRow, a), nullptr) << "the null event ends the newer walk too";
  EXPECT_EQ(Found(SCRIPT_EVENT_NEXT, kShootRow, b), nullptr);
  // The bounded walks see past the null event.
  EXPECT_EQ(Found(SCRIPT_EVENT_PREVIOUS_IN_POSSESSION, kShootRow, b), a);
  // The opener: the latest in the possession, never the first without a
  // cursor; with one, the cursor's opener.
  EXPECT_EQ(Found(SCRIPT_EVENT_LATEST_IN_POSSESSION, kInfoRow, nullptr), opener);
  EXPECT_EQ(Found(SCRIPT_EVENT_FIRST_IN_POSSESSION, kInfoRow, nullptr), nullptr);
  EXPECT_EQ(Found(SCRIPT_EVENT_FIRST_IN_POSSESSION, kInfoRow, made), opener);
  EXPECT_EQ(Found(SCRIPT_EVENT_FIRST_IN_POSSESSION, kInfoRow, opener), opener);
  EXPECT_EQ(Found(SCRIPT_EVENT_FIRST_IN_POSSESSION, kShootRow, made), a);
  // The tester searches the whole possession, also after the cursor.
  SCRIPT_VALUE out;
  ASSERT_EQ(Read(SCRIPT_EVENT_PRESENT_IN_POSSESSION, kMadeRow, a, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 1.0f);
  ASSERT_EQ(Read(SCRIPT_EVENT_PRESENT_IN_POSSESSION, 3, a, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 0.0f);
  // Any kind: the newest whatever the cursor, the neighbours of a cursor.
  EXPECT_EQ(Found(SCRIPT_EVENT_LATEST, 111, a), made);
  EXPECT_EQ(Found(SCRIPT_EVENT_PREVIOUS, 111, made), b);
  EXPECT_EQ(Found(SCRIPT_EVENT_NEXT, 111, made), nullptr);
  // The shared rows: a cursor for the navigators; the current possession.
  ASSERT_EQ(Read(ScriptBind_EventKindType(3), 3, made, &out), 1);
  EXPECT_EQ(out.type, SCRIPT_EVENT_PREVIOUS);
  ASSERT_EQ(Read(ScriptBind_EventKindType(3), 4, made, &out), 1);
  EXPECT_EQ(out.type, ScriptBind_EventKindType(3));
  Post(DIRECTOR_EVENT_POSSESSION_INFO);
  EXPECT_EQ(Read(ScriptBind_EventKindType(3), 4, made, &out), 0) << "no longer the current possession";
  // A cursor whose possession has left the window finds only itself.
  for (int32_t i = 0; i < REPLAY_POSSESSION_WINDOW; ++i) {
    Replay_AdvanceHistoryClocks(1, 1.0f);
    Post(DIRECTOR_EVENT_POSSESSION_INFO);
  }
  EXPECT_EQ(Found(SCRIPT_EVENT_FIRST_IN_POSSESSION, kMadeRow, a), nullptr);
  EXPECT_EQ(Found(SCRIPT_EVENT_FIRST_IN_POSSESSION, kShootRow, a), a);
}

TEST_F(EventTypes, TheHistoryTypeAndTheLastTurnover) {
  DIRECTOR_EVENT* turnover = Post(86);
  DIRECTOR_EVENT* shoot = Post(2);
  SCRIPT_EVENT context = {0, 0, 0, shoot, 0.0f, 0};
  SCRIPT_VALUE out = {};
  ASSERT_EQ(Script_CallGlobalFunction(&context, 37, 0, &out), 1);
  EXPECT_EQ(Script_GetValueObject(&out), turnover);
  EXPECT_EQ(out.type, 518u);
  ASSERT_EQ(Script_CallGlobalFunction(&context, 48, 0, &out), 1);
  EXPECT_EQ(Script_GetValueObject(&out), shoot);
  const uint32_t retyped[4] = {543, 544, 545, 550};
  for (uint32_t row = 0; row < 4; ++row) {
    ASSERT_EQ(Read(SCRIPT_EVENT_HISTORY, row, shoot, &out), 1);
    EXPECT_EQ(out.type, retyped[row]);
    EXPECT_EQ(Script_GetValueObject(&out), shoot);
  }
  Replay_AdvanceHistoryClocks(1, 2.5f);
  ASSERT_EQ(Read(SCRIPT_EVENT_HISTORY, 5, nullptr, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), Replay_GetElapsedTime());
  ASSERT_EQ(Read(SCRIPT_EVENT_ANY, 1, shoot, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 2.5f);
}

TEST_F(EventTypes, TheRegistriesNumberTheFamily) {
  const SCRIPT_REGISTRY& a = Script_GetRegistry(SCRIPT_REGISTRY_V1);
  const SCRIPT_REGISTRY& b = Script_GetRegistry(SCRIPT_REGISTRY_V2);
  // Row counts: finders 111 or 112 in A, one more in B; kind types 5 shared
  // rows (6 for the shot outcome) and their fields.
  EXPECT_EQ(Script_GetTypeTable(a, 543)->count, 112u);
  EXPECT_EQ(Script_GetTypeTable(a, 544)->count, 111u);
  EXPECT_EQ(Script_GetTypeTable(b, 552)->count, 113u);
  EXPECT_EQ(Script_GetTypeTable(b, 553)->count, 112u);
  EXPECT_EQ(Script_GetTypeTable(a, 434)->count, 20u) << "SHOOT: 15 fields";
  EXPECT_EQ(Script_GetTypeTable(a, 89)->count, 14u) << "SHOT_OUTCOME: flags, 5 shared, 8 fields";
  EXPECT_EQ(Script_GetTypeTable(a, 433)->count, 5u) << "a kind without fields";
  EXPECT_EQ(Script_GetFieldRow(a, 543, 107)->result_type, 539u) << "kind 108";
  EXPECT_EQ(Script_GetFieldRow(a, 543, 108)->result_type, 540u) << "registry A's row 108 is kind 110";
  EXPECT_EQ(Script_GetFieldRow(b, 552, 108)->result_type, 548u) << "registry B's row 108 is kind 109";
  EXPECT_EQ(Script_GetFieldRow(b, 552, 109)->result_type, 549u);
  EXPECT_EQ(Script_GetFieldRow(b, 559, 108)->result_type, 1u);
  EXPECT_EQ(Script_GetFieldRow(b, 552, 112)->result_type, 560u);
  EXPECT_EQ(Script_GetFieldRow(b, 89, 0)->result_type, 88u);
  EXPECT_EQ(Script_GetFieldRow(b, 89, 0)->call_kind, SCRIPT_CALL_ARGUMENT);
  // B's navigators fail without a cursor; the in-possession ones stop at
  // the possession's opener, the others walk past it.
  DIRECTOR_EVENT* older_shoot = Post(2);
  Post(DIRECTOR_EVENT_POSSESSION_INFO);
  DIRECTOR_EVENT* made = Post(3);
  SCRIPT_VALUE nav;
  for (uint32_t type = 555; type <= 558; ++type) EXPECT_EQ(ReadB(type, 1, nullptr, &nav), 0) << type;
  ASSERT_EQ(ReadB(557, 1, made, &nav), 1);
  EXPECT_EQ(Script_GetValueObject(&nav), older_shoot);
  ASSERT_EQ(ReadB(558, 1, made, &nav), 1);
  EXPECT_EQ(Script_GetValueObject(&nav), nullptr);
  ASSERT_EQ(ReadB(556, 2, older_shoot, &nav), 1);
  EXPECT_EQ(Script_GetValueObject(&nav), nullptr);
  ASSERT_EQ(ReadB(555, 2, older_shoot, &nav), 1);
  EXPECT_EQ(Script_GetValueObject(&nav), made);
  // The pressbook photo through B: found by its finder row, its player read.
  const PLAYERDATA* p = &match_fixture::Rows().rows[0][2];
  const uint32_t part2 = Ref(p);
  DIRECTOR_EVENT* photo = Post(SCRIPT_EVENT_PRESSBOOK_KIND, nullptr, &part2);
  SCRIPT_VALUE out;
  ASSERT_EQ(ReadB(552, 108, nullptr, &out), 1);
  EXPECT_EQ(Script_GetValueObject(&out), photo);
  EXPECT_EQ(out.type, 548u);
  ASSERT_EQ(ReadB(548, 5, photo, &out), 1);
  EXPECT_EQ(out.type, 138u);
  EXPECT_NE(Script_GetValueObject(&out), nullptr);
  ASSERT_EQ(ReadB(548, 3, photo, &out), 1);
  EXPECT_EQ(out.type, 557u);
}

TEST_F(EventTypes, FieldRowsReadThePayloadAsTheirKindSays) {
  const PLAYERDATA* shooter = &match_fixture::Rows().rows[0][0];
  uint32_t shoot[18] = {};
  shoot[0] = Ref(shooter);
  shoot[3] = 0;  // 2:12 integer
  shoot[4] = static_cast<uint32_t>(-7);
  const float at[4] = {-700.0f, 0.0f, 100.0f, 0.0f};
  std::memcpy(&shoot[11], at, 16);  // 2:44 position, direction 0
  shoot[15] = 5;                    // 2:60 flag
  DIRECTOR_EVENT* e = Post(2, nullptr, shoot);
  const uint32_t type = ScriptBind_EventKindType(2);
  SCRIPT_VALUE out;
  ASSERT_EQ(Read(type, 5, e, &out), 1);
  EXPECT_EQ(out.type, 138u);
  SCRIPT_VALUE expected = {};
  Script_SetObjectValue(&expected, shooter, 0);
  EXPECT_EQ(Script_GetValueObject(&out), Script_GetValueObject(&expected));
  EXPECT_EQ(Read(type, 6, e, &out), 0) << "a null defender fails";
  ASSERT_EQ(Read(type, 8, e, &out), 1) << "an integer 0 succeeds";
  EXPECT_EQ(Script_GetValueNumber(&out), 0.0f);
  ASSERT_EQ(Read(type, 9, e, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), -7.0f);
  ASSERT_EQ(Read(type, 17, e, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 1.0f) << "flag 5";
  ASSERT_EQ(Read(type, 16, e, &out), 1);
  EXPECT_EQ(out.type, 75u);
  float v[4];
  Script_GetValueVector(&out, v);
  EXPECT_EQ(v[0], -700.0f);
  EXPECT_EQ(v[3], 1.0f);
  EXPECT_EQ(out.direction, Rules_GetOffenceDirection());
  // Another kind's event fails every field row of the type.
  DIRECTOR_EVENT* other = Post(3, nullptr, shoot);
  for (uint32_t row = 5; row < 20; ++row) EXPECT_EQ(Read(type, row, other, &out), 0) << row;

  // The shot outcome: bytes and the unsigned flag word, fields from row 6.
  uint8_t outcome[32] = {};
  const uint32_t ref = Ref(shooter);
  std::memcpy(outcome, &ref, 4);
  outcome[20] = 0xff;
  const uint32_t flags = 0xffffffffu;
  std::memcpy(outcome + 28, &flags, 4);
  DIRECTOR_EVENT* shot = Post(SCRIPT_EVENT_SHOT_OUTCOME_KIND, outcome);
  ASSERT_EQ(Read(SCRIPT_EVENT_SHOT_OUTCOME, 6, shot, &out), 1);
  EXPECT_EQ(out.type, 138u);
  ASSERT_EQ(Read(SCRIPT_EVENT_SHOT_OUTCOME, 7, shot, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), -1.0f);
  ASSERT_EQ(Read(SCRIPT_EVENT_SHOT_OUTCOME, 13, shot, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 4294967296.0f);
  ASSERT_EQ(Read(SCRIPT_EVENT_SHOT_OUTCOME, 0, shot, &out), 1);
  EXPECT_EQ(out.type, 88u);
  EXPECT_EQ(Script_GetValueNumber(&out), 2047.0f) << "eleven flag bits";

  // The substitution's rows mix the parts: row 8 is part 1's second word.
  const uint32_t sub1[2] = {Ref(shooter), 42};
  uint32_t sub2[6] = {Ref(shooter), 7, 9, 0, 0, 0};
  DIRECTOR_EVENT* sub = Post(18, sub1, sub2);
  const uint32_t sub_type = ScriptBind_EventKindType(18);
  ASSERT_EQ(Read(sub_type, 7, sub, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 7.0f);
  ASSERT_EQ(Read(sub_type, 8, sub, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 42.0f);
  ASSERT_EQ(Read(sub_type, 9, sub, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 9.0f);
}

// The part sizes with which the history copies each kind's payload are
// those the field rows are laid out in.
TEST_F(EventTypes, EveryFieldLiesInsideThePartTheHistoryCopies) {
  struct SIZES {
    int32_t kind;
    uint32_t part1, part2;
  };
  const std::vector<SIZES> sizes = {
      {2, 0, 72},   {3, 0, 8},   {6, 0, 72},   {7, 4, 4},    {8, 4, 20},   {9, 0, 24},  {10, 0, 24}, {11, 4, 52},
      {12, 4, 20},  {13, 0, 24}, {14, 8, 0},   {15, 0, 4},   {16, 0, 4},   {18, 8, 24}, {19, 0, 28}, {21, 0, 8},
      {22, 0, 80},  {23, 8, 0},  {24, 8, 0},   {25, 8, 0},   {26, 0, 4},   {27, 0, 8},  {28, 0, 16}, {29, 0, 20},
      {30, 0, 4},   {32, 0, 24}, {33, 0, 8},   {34, 8, 0},   {35, 0, 12},  {36, 0, 12}, {37, 0, 8},  {38, 0, 12},
      {39, 0, 16},  {40, 0, 16}, {41, 0, 16},  {42, 4, 16},  {43, 0, 8},   {47, 0, 24}, {48, 0, 24}, {49, 0, 4},
      {50, 0, 4},   {51, 0, 20}, {56, 0, 8},   {59, 0, 8},   {60, 0, 4},   {61, 0, 4},  {62, 0, 4},  {65, 4, 0},
      {68, 0, 4},   {69, 0, 4},  {70, 0, 40},  {71, 0, 12},  {73, 0, 28},  {74, 0, 28}, {75, 0, 8},  {76, 0, 8},
      {80, 0, 8},   {81, 0, 4},  {82, 0, 40},  {83, 0, 20},  {84, 0, 20},  {85, 0, 28}, {86, 0, 8},  {87, 0, 16},
      {89, 0, 16},  {98, 0, 28}, {99, 0, 28},  {100, 0, 4},  {102, 32, 0}, {103, 8, 52}, {106, 0, 16}, {107, 0, 16},
      {109, 0, 4}};
  ASSERT_EQ(sizes.size(), 73u);
  for (const SIZES& s : sizes) {
    EXPECT_EQ(Replay_GetEventPartSize(s.kind, 0), s.part1) << s.kind;
    EXPECT_EQ(Replay_GetEventPartSize(s.kind, 1), s.part2) << s.kind;
    EXPECT_LE(ScriptBind_EventFieldPartEnd(s.kind, 1), s.part1) << s.kind;
    EXPECT_LE(ScriptBind_EventFieldPartEnd(s.kind, 2), s.part2) << s.kind;
    EXPECT_GT(ScriptBind_EventFieldPartEnd(s.kind, 1) + ScriptBind_EventFieldPartEnd(s.kind, 2), 0u) << s.kind;
  }
}

// A damaged chain that loops back on itself ends the walks after the
// pool's count of nodes.
TEST_F(EventTypes, ALoopingChainEndsTheWalks) {
  DIRECTOR_EVENT* first = Post(2);
  DIRECTOR_EVENT* second = Post(3);
  DIRECTOR_EVENT* saved = first->older;
  first->older = second;
  EXPECT_EQ(Replay_FindEvent(5), nullptr);
  EXPECT_EQ(Found(SCRIPT_EVENT_PREVIOUS_IN_POSSESSION, 4, second), nullptr);
  EXPECT_EQ(Replay_FindFirstEventInPossession(5), nullptr);
  first->older = saved;
}

}  // namespace director_event_types_test
