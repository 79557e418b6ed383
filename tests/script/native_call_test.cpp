/*
 * Drives the native call dispatcher: an index is read from a bit cursor, its row names a signature
 * class, and the class decides which parameters are decoded before the function runs. The call
 * tests write a one-rule database, fix it up in window pages and step a cursor through its
 * actions. The registered functions leave their traces in globals, while the native rows are
 * shared state that the fixture resets around a test. A test therefore sets its rows before the
 * call that needs them. The version argument is 1 for V1 and 0 for V2, whose tables differ in
 * length and class numbering.
 */
#include "script/natives/native_call.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/memory/window.h"
#include "tools/script/rule_writer.h"

namespace native_call_test {

struct CHUNK {
  uint8_t* p = nullptr;
  size_t n = 0;
  explicit CHUNK(const std::vector<uint8_t>& bytes) : n(bytes.size()) {
    p = static_cast<uint8_t*>(Window_AllocPages(n, 1));
    std::memcpy(p, bytes.data(), n);
  }
  // Frees with the size that was allocated, so n must keep its first value.
  ~CHUNK() { Window_FreePages(p, n); }
  // A copy would free the same pages a second time.
  CHUNK(const CHUNK&) = delete;
  CHUNK& operator=(const CHUNK&) = delete;
};

// The writer takes a value as a kind letter and 32 raw bits, so the float's pattern is copied, not
// converted: F(1.0f) holds 0x3F800000, not 1.
RULE_WRITER_VALUE F(float f) {
  uint32_t b;
  std::memcpy(&b, &f, 4);
  return {'f', b};
}

// A fixed-up database with one rule whose actions are given, and the
// cursor at its first action.
struct DATABASE {
  std::unique_ptr<CHUNK> chunk;
  // Points into chunk, so it is valid only while this object lives. Tests copy it to decode the
  // same action more than once.
  SCRIPT_BIT_CURSOR cursor;
  DATABASE(int32_t v1, std::vector<RULE_WRITER_ACTION> actions, std::vector<std::u16string> strings = {}) {
    RULE_WRITER_DATABASE m;
    m.v1 = v1;
    m.strings = std::move(strings);
    RULE_WRITER_TABLE t;
    // Must equal the event id that the cursor's table lookup passes below.
    t.event_id = 1;
    t.slot_count = 1;
    t.owners = {0};
    t.starts = {0};
    t.expressions = {0};
    t.initial_bits = {1};
    RULE_WRITER_ENTRY fire;
    fire.flags = 0x80;
    fire.ranges = {{0, 1, false}};
    t.entries = {fire};
    RULE_WRITER_RULE r;
    r.actions = std::move(actions);
    t.rules = {r};
    m.tables = {t};
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(RuleWriter_Build(m, &bytes, &error)) << error;
    // The fix-up and the cursor work on this copy, because bytes ends with the constructor.
    chunk = std::make_unique<CHUNK>(bytes);
    EXPECT_TRUE(Script_FixUpRuleDatabase(chunk->p, static_cast<uint32_t>(chunk->n), v1))
        << Script_GetRuleDatabaseError();
    const RULE_DATABASE* db = reinterpret_cast<const RULE_DATABASE*>(chunk->p);
    // The actions of rule 0 from bit 0, with the end of the chunk as the limit. The lookups read
    // the database through typed pointers, so they come after the fix-up.
    cursor = {Script_GetRuleActions(Script_GetRuleRecord(Script_GetRuleEventTable(db, v1, 1), 0)), 0, db,
              chunk->p + chunk->n};
  }
};

std::vector<std::string> g_calls;

// The parameters must follow the kinds of row 1415's class, f B H H H f f f f f. Fn casts the type
// away, so the compiler cannot catch a mismatch.
void Shot(float a, uint8_t b, uint16_t c, uint16_t d, uint16_t e, float f, float g, float h, float i, float j) {
  g_calls.push_back("shot " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " +
                    std::to_string(d) + " " + std::to_string(e) + " " + std::to_string(f) + " " + std::to_string(g) +
                    " " + std::to_string(h) + " " + std::to_string(i) + " " + std::to_string(j));
}
// Returns a different status from PickPoll, so the result as well as the log tells which of the
// two ran.
uint32_t PickStart(uint8_t a, float b) {
  g_calls.push_back("start " + std::to_string(a) + " " + std::to_string(b));
  return SCRIPT_NATIVE_RUNNING;
}
uint32_t PickPoll(uint8_t a, float b) {
  g_calls.push_back("poll " + std::to_string(a) + " " + std::to_string(b));
  return SCRIPT_NATIVE_DONE;
}
const char16_t* g_texts[2];
int g_text_calls = 0;
// The remainder keeps the index at 0 or 1; a third call would overwrite the first text.
void Named(const char16_t* t) { g_texts[g_text_calls++ % 2] = t; }
void Plain() { g_calls.push_back("plain"); }

template <class F>
SCRIPT_NATIVE_FN Fn(F f) {
  return reinterpret_cast<SCRIPT_NATIVE_FN>(f);
}

class NATIVE_CALL_TEST : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    // Rows outlive a test, so a function left by an earlier one would make an unfilled row look
    // filled.
    Script_ResetNativeRows();
  }
  void TearDown() override { Script_ResetNativeRows(); }
};

TEST_F(NATIVE_CALL_TEST, ClassColumnsMatchTheSignatureCounts) {
  uint32_t rows = 0;
  const SCRIPT_NATIVE_ROW* v1 = Script_GetNativesTable(1, &rows);
  ASSERT_EQ(rows, 1863u);
  std::map<uint32_t, uint32_t> count;
  for (uint32_t r = 0; r < rows; ++r) ++count[v1[r].signature_class];
  EXPECT_EQ(count[1], 346u);
  EXPECT_EQ(count[6], 780u);
  EXPECT_EQ(count[3], 190u);
  EXPECT_EQ(count[0], 10u);
  EXPECT_EQ(count[18], 121u);
  EXPECT_EQ(count[19], 120u);
  EXPECT_EQ(count[99], 1u);
  EXPECT_EQ(count.size(), 100u);
  // Classes are numbered by first occurrence.
  uint32_t next = 0;
  // next is the lowest class not yet seen, so row 1 must be class 0. With 0 and 1 seen, next is 2:
  // a row of class 2 raises it to 3, while a row of class 3 fails.
  for (uint32_t r = 1; r < rows; ++r) {
    if (v1[r].signature_class == next) ++next;
    EXPECT_LE(v1[r].signature_class, next) << r;
  }
  EXPECT_EQ(v1[1852].signature_class, 99u);
  // Empty rows and the twelve status rows with their resume functions.
  std::vector<uint32_t> empty, status;
  for (uint32_t r = 0; r < rows; ++r) {
    if (!v1[r].native) empty.push_back(r);
    if (v1[r].resume) status.push_back(r);
  }
  EXPECT_EQ(empty, (std::vector<uint32_t>{0, 1831, 1832}));
  EXPECT_EQ(status, (std::vector<uint32_t>{4, 22, 26, 27, 34, 1435, 1569, 1576, 1602, 1771, 1772, 1788}));

  const SCRIPT_NATIVE_ROW* v2 = Script_GetNativesTable(0, &rows);
  ASSERT_EQ(rows, 1867u);
  uint32_t v2_empty = 0;
  for (uint32_t r = 0; r < rows; ++r) v2_empty += v2[r].native == nullptr;
  EXPECT_EQ(v2_empty, 1u);
  // V2 numbering: three unsigned 16 is 42, V1's 42-80 are 43-81.
  EXPECT_EQ(v2[1449].signature_class, 42u);
  EXPECT_STREQ(Script_GetSignatureKinds(0, 42), "HHH");
  EXPECT_STREQ(Script_GetSignatureKinds(1, 81), "HHH");
  EXPECT_STREQ(Script_GetSignatureKinds(0, 43), Script_GetSignatureKinds(1, 42));
  EXPECT_EQ(v2[Script_GetV2NativeRow(1463)].signature_class, 43u);
  // The shift between the tables is not constant: 1833 moves by 3 and 1862 by 4. A V1 row without
  // a V2 counterpart gives -1.
  EXPECT_EQ(Script_GetV2NativeRow(1833), 1836);
  EXPECT_EQ(Script_GetV2NativeRow(1831), -1);
  EXPECT_EQ(Script_GetV2NativeRow(1862), 1866);
  for (uint32_t r = 0; r < 1863; ++r) {
    const int32_t to = Script_GetV2NativeRow(r);
    if (to < 0) continue;
    // Compares the parameter kinds, not the class numbers, since the same kinds can have different
    // numbers in the two registries.
    EXPECT_STREQ(Script_GetSignatureKinds(0, v2[to].signature_class),
                 Script_GetSignatureKinds(1, v1[r].signature_class))
        << r;
  }
}

TEST_F(NATIVE_CALL_TEST, ClassesDecodeTheirParametersInOrder) {
  ASSERT_TRUE(Script_SetNativeRow(1, 1415, Fn(&Shot), nullptr));
  ASSERT_TRUE(Script_SetNativeRow(1, 2, Fn(&Plain), nullptr));
  // The plain call after the ten-parameter one succeeds only if that one consumed exactly its own
  // bits.
  DATABASE d(1, {{2, {}},
                 {1415,
                  {F(0.5f), {'B', 3}, {'H', 700}, {'H', 701}, {'H', 702}, F(1), F(2), F(3), F(4), F(5)}},
                 {2, {}}});
  // Class 1 decodes nothing: the next index follows at once.
  EXPECT_EQ(Script_CallNative(&d.cursor, 1, 1), SCRIPT_NATIVE_DONE);
  EXPECT_EQ(Script_CallNative(&d.cursor, 1, 1), SCRIPT_NATIVE_DONE);
  EXPECT_EQ(Script_CallNative(&d.cursor, 1, 1), SCRIPT_NATIVE_DONE);
  EXPECT_EQ(g_calls, (std::vector<std::string>{
                         "plain",
                         "shot 0.500000 3 700 701 702 1.000000 2.000000 3.000000 4.000000 5.000000", "plain"}));
  // Starts at 1 so that the 0 read after the last action is known to have been written.
  uint32_t end = 1;
  EXPECT_TRUE(Script_ReadNativeIndex(&d.cursor, &end));
  EXPECT_EQ(end, 0u);
}

TEST_F(NATIVE_CALL_TEST, StatusNativesResumeWithTheSameValues) {
  ASSERT_TRUE(Script_SetNativeRow(1, 1788, Fn(&PickStart), Fn(&PickPoll)));
  DATABASE d(1, {{1788, {{'B', 4}, F(2.5f)}}});
  // Kept at the action's start: the resume call decodes the parameters again from here, not from
  // where the first call stopped.
  SCRIPT_BIT_CURSOR saved = d.cursor;
  // Execute 0 decodes and calls nothing, also for a status class.
  SCRIPT_BIT_CURSOR probe = saved;
  EXPECT_EQ(Script_CallNative(&probe, 0, 1), 0u);
  EXPECT_TRUE(g_calls.empty());
  SCRIPT_BIT_CURSOR first = saved;
  EXPECT_EQ(Script_CallNative(&first, 1, 1), SCRIPT_NATIVE_RUNNING);
  // Skipping must move the cursor exactly as far as calling does.
  EXPECT_EQ(probe.byte, first.byte);
  EXPECT_EQ(probe.bit, first.bit);
  // A last argument of 0 selects the resume function, which gets the same 4 and 2.5.
  EXPECT_EQ(Script_CallNative(&saved, 1, 0), SCRIPT_NATIVE_DONE);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"start 4 2.500000", "poll 4 2.500000"}));
}

TEST_F(NATIVE_CALL_TEST, UnfilledEmptyAndMissingRowsFail) {
  // Unfilled status row: the empty native fails; unfilled plain row: done.
  DATABASE d(1, {{1788, {{'B', 1}, F(1)}}, {2, {}}, {1831, {F(1)}}, {1862, {}}});
  EXPECT_EQ(Script_CallNative(&d.cursor, 1, 1), SCRIPT_NATIVE_FAILED);
  EXPECT_EQ(Script_CallNative(&d.cursor, 1, 1), SCRIPT_NATIVE_DONE);
  EXPECT_EQ(Script_CallNative(&d.cursor, 1, 1), SCRIPT_NATIVE_FAILED);  // empty row
  // The empty row decoded its float: the next call is in step.
  ASSERT_TRUE(Script_SetNativeRow(1, 1862, Fn(&Plain), nullptr));
  EXPECT_EQ(Script_CallNative(&d.cursor, 1, 1), SCRIPT_NATIVE_DONE);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"plain"}));
  EXPECT_FALSE(Script_SetNativeRow(1, 1831, Fn(&Plain), nullptr));
  // V1's rows end at 1862, so this index is one past the table.
  EXPECT_FALSE(Script_SetNativeRow(1, 1863, Fn(&Plain), nullptr));
  // V2 has 1867 rows: 1866 is a row there and not in V1.
  DATABASE v2(0, {{1866, {}}});
  // A copy, so that the V2 call below still starts at the action's index.
  SCRIPT_BIT_CURSOR as_v1 = v2.cursor;
  EXPECT_EQ(Script_CallNative(&as_v1, 1, 1), SCRIPT_NATIVE_FAILED);  // past V1's table
  EXPECT_EQ(Script_CallNativeB(&v2.cursor, 1, 1), SCRIPT_NATIVE_DONE);
}

// Registry B's class 58 takes thirteen arguments: skipped unevaluated it
// still consumes them, so the next native reads its own.
TEST_F(NATIVE_CALL_TEST, AnUnevaluatedThirteenArgumentNativeKeepsTheNextInStep) {
  uint32_t rows = 0;
  const SCRIPT_NATIVE_ROW* table = Script_GetNativesTable(0, &rows);
  uint32_t wide = 0, plain = 0;
  // Starts at 1 because 0 stands for "not found" in both results.
  for (uint32_t r = 1; r < rows && (!wide || !plain); ++r) {
    if (!wide && table[r].signature_class == 58) wide = r;
    if (!plain && table[r].signature_class == 1) plain = r;
  }
  ASSERT_NE(wide, 0u);
  ASSERT_NE(plain, 0u);
  const std::string kinds = Script_GetSignatureKinds(0, 58);
  ASSERT_EQ(kinds.size(), 13u);
  std::vector<RULE_WRITER_VALUE> args;
  // Gives each parameter the kind its class expects, so the writer emits the layout the decoder
  // will read. Values other than floats are their position plus one.
  for (size_t i = 0; i < kinds.size(); ++i)
    args.push_back(kinds[i] == 'f' ? F(1.5f) : RULE_WRITER_VALUE{kinds[i], static_cast<uint32_t>(i + 1)});
  ASSERT_TRUE(Script_SetNativeRow(0, plain, Fn(&Plain), nullptr));
  DATABASE d(0, {{wide, args}, {plain, {}}});
  EXPECT_EQ(Script_CallNativeB(&d.cursor, 0, 1), 0u);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(Script_CallNativeB(&d.cursor, 1, 1), SCRIPT_NATIVE_DONE);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"plain"}));
}

TEST_F(NATIVE_CALL_TEST, TextArgumentsAreTheDatabasesOwnStrings) {
  ASSERT_TRUE(Script_SetNativeRow(1, 1858, Fn(&Named), nullptr));
  DATABASE d(1, {{1858, {{'t', 1}}}, {1858, {{'t', 1}}}}, {u"crowd", u"horn"});
  g_text_calls = 0;
  EXPECT_EQ(Script_CallNative(&d.cursor, 1, 1), SCRIPT_NATIVE_DONE);
  EXPECT_EQ(Script_CallNative(&d.cursor, 1, 1), SCRIPT_NATIVE_DONE);
  ASSERT_NE(g_texts[0], nullptr);
  // Equal pointers show that both calls got the same string and not a copy made for each call.
  EXPECT_EQ(g_texts[0], g_texts[1]);
  EXPECT_EQ(std::u16string(g_texts[0]), u"horn");
  EXPECT_GE(reinterpret_cast<const uint8_t*>(g_texts[0]), d.chunk->p);
  EXPECT_LT(reinterpret_cast<const uint8_t*>(g_texts[0]), d.chunk->p + d.chunk->n);
}

}  // namespace native_call_test
