#include "script/runtime/rule_database.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/memory/window.h"
#include "script/natives/native_call.h"
#include "tools/script/rule_writer.h"

namespace rule_database_test {

// A chunk in the address window, as a package block holds it.
struct CHUNK {
  uint8_t* p = nullptr;
  size_t n = 0;
  explicit CHUNK(const std::vector<uint8_t>& bytes) : n(bytes.size()) {
    p = static_cast<uint8_t*>(Window_AllocPages(n ? n : 1, 1));
    std::memcpy(p, bytes.data(), n);
  }
  ~CHUNK() { Window_FreePages(p, n ? n : 1); }
  CHUNK(const CHUNK&) = delete;
  CHUNK& operator=(const CHUNK&) = delete;
  const RULE_DATABASE* db() const { return reinterpret_cast<const RULE_DATABASE*>(p); }
  std::vector<uint8_t> bytes() const { return {p, p + n}; }
};

RULE_WRITER_VALUE U8(uint32_t v) { return {'B', v}; }
RULE_WRITER_VALUE F(float f) {
  uint32_t b;
  std::memcpy(&b, &f, 4);
  return {'f', b};
}

// One event table with one condition (entries given), one rule and the
// actions given.
RULE_WRITER_DATABASE OneTable(int32_t v1, uint32_t event, std::vector<RULE_WRITER_ENTRY> entries,
                              std::vector<RULE_WRITER_ACTION> actions) {
  RULE_WRITER_DATABASE m;
  m.identity = 0x1234;
  m.v1 = v1;
  m.max_stack = 4;
  m.expressions = {{3, 5, 3, 2, 5, 0}};  // needs two slots
  RULE_WRITER_TABLE t;
  t.event_id = event;
  t.slot_count = 1;
  t.initial_bits = {3};
  t.expressions = {0, 0};
  t.starts = {0, 0};
  t.entries = std::move(entries);
  t.owners = {0};
  RULE_WRITER_RULE r;
  r.control = 0x30000005u;
  r.channels = 0x2;
  r.actions = std::move(actions);
  t.rules = {r};
  m.tables = {t};
  return m;
}

RULE_WRITER_ENTRY Fire(uint32_t slot) {
  RULE_WRITER_ENTRY e;
  e.flags = 0x80;
  e.ranges = {{slot, 1, false}};
  return e;
}

std::vector<uint8_t> Build(const RULE_WRITER_DATABASE& m) {
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_TRUE(RuleWriter_Build(m, &out, &error)) << error;
  return out;
}

TEST(RULE_DATABASE_TEST, FixUpTurnsSelfRelativeFieldsIntoWindowOffsets) {
  RULE_WRITER_DATABASE m = OneTable(0, 348, {Fire(0)}, {{30, {{'H', 7}, F(2.0f)}}});
  std::vector<uint8_t> bytes = Build(m);
  // The string table field holding 1 points at itself (no strings); the
  // event index keeps its place.
  const uint32_t one = 1;
  std::memcpy(bytes.data() + 16, &one, 4);
  CHUNK c(bytes);
  ASSERT_TRUE(Script_FixUpRuleDatabase(c.p, static_cast<uint32_t>(c.n), 0)) << Script_GetRuleDatabaseError();
  EXPECT_EQ(c.db()->strings, Window_ToOffset(c.p + 16));
  // V2: 349 entries, the last one the table; V1 ends at 334.
  EXPECT_NE(Script_GetRuleEventTable(c.db(), 0, 348), nullptr);
  EXPECT_EQ(Script_GetRuleEventTable(c.db(), 0, 347), nullptr);
  EXPECT_EQ(Script_GetRuleEventTable(c.db(), 0, 349), nullptr);
  EXPECT_EQ(Script_GetRuleEventCount(1), 335u);
  EXPECT_EQ(Script_GetRuleEventCount(0), 349u);
  const RULE_RECORD* rec = Script_GetRuleRecord(Script_GetRuleEventTable(c.db(), 0, 348), 0);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->control, 0x30000005u);
  EXPECT_EQ(Script_GetRuleExpression(c.db(), 0)[1], 5);

  // Null fields stay null: a database with no strings, no events, no pools.
  std::vector<uint8_t> empty(28, 0);
  CHUNK e(empty);
  ASSERT_TRUE(Script_FixUpRuleDatabase(e.p, 28, 1)) << Script_GetRuleDatabaseError();
  EXPECT_EQ(e.bytes(), empty);
  EXPECT_EQ(Script_GetRuleEventTable(e.db(), 1, 0), nullptr);
}

TEST(RULE_DATABASE_TEST, EventIndexLengthFollowsTheRegistry) {
  // A V1 chunk's index has 335 entries: table at 334 binds as V1.
  CHUNK v1(Build(OneTable(1, 334, {Fire(0)}, {})));
  ASSERT_TRUE(Script_FixUpRuleDatabase(v1.p, static_cast<uint32_t>(v1.n), 1)) << Script_GetRuleDatabaseError();
  EXPECT_NE(Script_GetRuleEventTable(v1.db(), 1, 334), nullptr);
  EXPECT_EQ(Script_GetRuleEventTable(v1.db(), 1, 335), nullptr);
}

// The cursor over an action stream of a fixed-up chunk.
SCRIPT_BIT_CURSOR ActionCursor(const CHUNK& c, int32_t v1, uint32_t event) {
  const RULE_RECORD* rec = Script_GetRuleRecord(Script_GetRuleEventTable(c.db(), v1, event), 0);
  return {Script_GetRuleActions(rec), 0, c.db(), c.p + c.n};
}

TEST(RULE_DATABASE_TEST, SingleLeafTreeConsumesNoBits) {
  // Pool 1 holds one value: its tree is one leaf.
  CHUNK c(Build(OneTable(1, 0, {Fire(0)}, {{35, {U8(9)}}, {35, {U8(9)}}})));
  ASSERT_TRUE(Script_FixUpRuleDatabase(c.p, static_cast<uint32_t>(c.n), 1)) << Script_GetRuleDatabaseError();
  SCRIPT_BIT_CURSOR cur = ActionCursor(c, 1, 0);
  uint32_t native = 0;
  ASSERT_TRUE(Script_ReadNativeIndex(&cur, &native));
  EXPECT_EQ(native, 35u);
  const SCRIPT_BIT_CURSOR before = cur;
  uint8_t v = 0;
  ASSERT_TRUE(Script_ReadPoolU8(&cur, 1, &v));
  EXPECT_EQ(v, 9);
  EXPECT_EQ(cur.byte, before.byte);
  EXPECT_EQ(cur.bit, before.bit);
}

TEST(RULE_DATABASE_TEST, ConditionEntriesDecode) {
  struct CASE {
    std::vector<uint8_t> bytes;
    uint32_t kind;
    int64_t less, equal, greater;
    float threshold;
  };
  const CASE cases[] = {
      // Bits 0-2: less inline, then distances for equal and greater.
      {{0x27, 0x05, 0x03, 0x05, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, RULE_ENTRY_COMPARE, 4, 5, 8, 5.0f},
      // Only bit 2: greater continues inline, no distance.
      {{0x24, 0xFE, 0xFF}, RULE_ENTRY_COMPARE, -1, -1, 2, -2.0f},
      // Four-byte threshold, most significant byte first: 1.0.
      {{0x04, 0x3F, 0x80, 0x00, 0x00, 0xFF}, RULE_ENTRY_COMPARE, -1, -1, 5, 1.0f},
      // Two-way not greater / greater: equal goes with less; bit 1 ignored.
      {{0x2F, 0x01, 0x02, 0xFF, 0xFF, 0xFF}, RULE_ENTRY_COMPARE, 3, 3, 4, 1.0f},
      // Two-way less / not less: equal goes with greater.
      {{0x35, 0x01, 0x02, 0xFF, 0xFF, 0xFF}, RULE_ENTRY_COMPARE, 3, 4, 4, 1.0f},
      {{0xFF}, RULE_ENTRY_END, -1, -1, -1, 0.0f},
  };
  for (const CASE& k : cases) {
    RULE_CONDITION_ENTRY e;
    ASSERT_TRUE(Script_ReadConditionEntry(k.bytes.data(), k.bytes.size(), 0, 4, 4, &e));
    EXPECT_EQ(e.kind, k.kind);
    EXPECT_EQ(e.next[RULE_LESS], k.less);
    EXPECT_EQ(e.next[RULE_EQUAL], k.equal);
    EXPECT_EQ(e.next[RULE_GREATER], k.greater);
    EXPECT_EQ(e.threshold, k.threshold);
  }
  // Distance widths: 2 bytes (b & 0x3F) + next * 64, 4 bytes on to * 4194304.
  const uint8_t wide[] = {0x25, 0x01, 0x81, 0x02};  // less inline, greater at 2 + 1 + 128
  RULE_CONDITION_ENTRY e;
  ASSERT_TRUE(Script_ReadConditionEntry(wide, 400, 0, 4, 4, &e));
  EXPECT_EQ(e.next[RULE_GREATER], 2 + 129);
  const uint8_t wider[] = {0x25, 0x01, 0xC1, 0x00, 0x01, 0x00};
  ASSERT_TRUE(Script_ReadConditionEntry(wider, 20000, 0, 4, 4, &e));
  EXPECT_EQ(e.next[RULE_GREATER], 2 + 1 + 16384);
  // Hand-over with a two-byte target when C >= 256, ranges two-byte when K >= 128.
  const uint8_t hand[] = {0x8B, 0x01, 0x2C, 0x00, 0x02, 0x80, 0x03, 0x00, 0x10, 0x00, 0x05};
  ASSERT_TRUE(Script_ReadConditionEntry(hand, sizeof hand, 0, 301, 200, &e));
  EXPECT_EQ(e.kind, RULE_ENTRY_HANDOVER);
  EXPECT_EQ(e.target, 300u);
  EXPECT_EQ(e.range_count, 2u);
  uint32_t first = 0, length = 0;
  ASSERT_TRUE(Script_ReadConditionRange(hand, sizeof hand, e, 0, 200, &first, &length));
  EXPECT_EQ(first, 16u);
  EXPECT_EQ(length, 3u);
  ASSERT_TRUE(Script_ReadConditionRange(hand, sizeof hand, e, 1, 200, &first, &length));
  EXPECT_EQ(first, 5u);
  EXPECT_EQ(length, 1u);
  EXPECT_EQ(e.following, 11);
  // Out of bounds: a target past C, a slot past K, an entry cut short.
  EXPECT_FALSE(Script_ReadConditionEntry(hand, sizeof hand, 0, 300, 200, &e));
  uint8_t past_k[sizeof hand];
  std::memcpy(past_k, hand, sizeof hand);
  past_k[10] = 200;
  EXPECT_FALSE(Script_ReadConditionEntry(past_k, sizeof past_k, 0, 301, 200, &e));
  EXPECT_FALSE(Script_ReadConditionEntry(hand, sizeof hand - 1, 0, 301, 200, &e));
}

// Each case damages a good chunk; the fix-up refuses it whole.
TEST(RULE_DATABASE_TEST, DamagedChunksAreRefusedUntouched) {
  RULE_WRITER_ENTRY cmp;
  cmp.flags = 0x25;  // signed byte, less inline, greater by distance
  cmp.threshold = 1;
  cmp.branches = {2};
  RULE_WRITER_ENTRY hand;
  hand.flags = 0x82;
  hand.target = 0;
  hand.ranges = {{0, 1, false}};
  const RULE_WRITER_DATABASE good = OneTable(1, 3, {cmp, hand, Fire(0)}, {{30, {{'H', 4}, F(1.5f)}}, {2, {}}});
  const std::vector<uint8_t> bytes = Build(good);
  {
    CHUNK c(bytes);
    ASSERT_TRUE(Script_CheckRuleDatabase(c.p, static_cast<uint32_t>(c.n), 1)) << Script_GetRuleDatabaseError();
  }
  // Offsets inside the chunk the writer laid out.
  RULE_DATABASE h;
  std::memcpy(&h, bytes.data(), sizeof h);
  auto target = [&](uint32_t field) {
    uint32_t v;
    std::memcpy(&v, bytes.data() + field, 4);
    return field + v - 1;
  };
  const uint32_t events = target(20);
  const uint32_t table = target(events + 4 * 3);
  const uint32_t program = target(28);
  const uint32_t owners = target(table + 20);
  const uint32_t stream = target(table + 12);
  const uint32_t pools = target(24);
  const uint32_t pool0 = target(pools);
  const uint32_t tree0 = target(pool0 + 4);
  const uint32_t values0 = target(pool0);
  using EDIT = std::function<void(std::vector<uint8_t>&)>;
  auto put32 = [](std::vector<uint8_t>& b, uint32_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
  auto put16 = [](std::vector<uint8_t>& b, uint32_t at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); };
  struct CASE {
    const char* what;
    EDIT edit;
  };
  const CASE cases[] = {
      {"pointer past the end", [&](auto& b) { put32(b, 20, static_cast<uint32_t>(b.size())); }},
      {"pointer before the start", [&](auto& b) { put32(b, 24, 0xFFFFFF00u); }},
      {"C above the header", [&](auto& b) { b[8] = 0; }},
      {"K above the header", [&](auto& b) { b[10] = 0; }},
      {"K below R", [&](auto& b) { put16(b, table + 6, 0); }},
      {"owner past C", [&](auto& b) { put16(b, owners, 5); }},
      {"expression needs more slots", [&](auto& b) { b[5] = 1; }},
      {"no stack for expressions", [&](auto& b) { b[5] = 0; }},
      {"expression underflows", [&](auto& b) { b[program] = 5; }},
      {"expression has no end", [&](auto& b) { b.resize(program + 2); b[program] = 3; b[program + 1] = 1; }},
      {"hand-over target past C", [&](auto& b) { b[stream + 4] = 7; }},
      {"range past K", [&](auto& b) { b[stream + 5] = 3; }},
      {"distance past the chunk", [&](auto& b) { b[stream + 2] = 0x7F; b.resize(stream + 6); }},
      {"tree jump of 0", [&](auto& b) { put16(b, tree0, 0); }},
      {"native past the table", [&](auto& b) { put32(b, values0 + 4, 5000); }},
      {"expression index past E", [&](auto& b) { b[6] = 0; }},
      {"two tables share fields", [&](auto& b) { put32(b, events + 4 * 4, table - (events + 16) + 1); }},
      // Start stamps are written into a record's first word.
      {"a record on its table's counts", [&](auto& b) { put32(b, table + 28, 0u - 28u + 1u); }},
      {"a record on a pointer field", [&](auto& b) { put32(b, table + 28, events + 12 - (table + 28) + 1); }},
  };
  for (const CASE& k : cases) {
    std::vector<uint8_t> bad = bytes;
    k.edit(bad);
    CHUNK c(bad);
    EXPECT_FALSE(Script_FixUpRuleDatabase(c.p, static_cast<uint32_t>(c.n), 1)) << k.what;
    EXPECT_STRNE(Script_GetRuleDatabaseError(), "") << k.what;
    EXPECT_EQ(c.bytes(), bad) << k.what;
  }
}

TEST(RULE_DATABASE_TEST, ActionStreamWithoutEndIsRefused) {
  // Pool 0 holding one nonzero value would repeat forever: one leaf, no bits.
  std::vector<uint8_t> bytes = Build(OneTable(1, 0, {Fire(0)}, {{2, {}}}));
  RULE_DATABASE h;
  std::memcpy(&h, bytes.data(), sizeof h);
  uint32_t v;
  std::memcpy(&v, bytes.data() + 24, 4);
  const uint32_t pools = 24 + v - 1;
  std::memcpy(&v, bytes.data() + pools, 4);
  const uint32_t pool0 = pools + v - 1;
  std::memcpy(&v, bytes.data() + pool0 + 4, 4);
  const uint32_t tree0 = pool0 + 4 + v - 1;
  const uint16_t leaf = 0x8001;  // always value 1: native 2
  std::memcpy(bytes.data() + tree0, &leaf, 2);
  CHUNK c(bytes);
  EXPECT_FALSE(Script_FixUpRuleDatabase(c.p, static_cast<uint32_t>(c.n), 1));
  EXPECT_STREQ(Script_GetRuleDatabaseError(), "an action stream has no end marker");
}

}  // namespace rule_database_test
