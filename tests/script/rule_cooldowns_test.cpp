// Long cooldowns of rules: kept per database slot key and rule in gameplay
// minutes, only in a match, released at expiry with the rule's stamp
// cleared; the save block written, read back once and refused when damaged.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gameplay/anim/state/game_timer.h"
#include "script/bind/rule_cooldowns.h"
#include "script/bind/script_value.h"
#include "script/runtime/rule_database.h"
#include "script/runtime/rule_eval.h"
#include "script/runtime/rule_slots.h"

namespace rule_cooldowns_test {

// Drives the cooldown table with zeroed byte buffers bound to slots as databases and control words
// packed by hand. A test records a rule, steps the root timer by minutes and asks whether the rule
// is still held; the save tests turn the same entries into a byte block and back. The table, the
// slots, the timer and the game services outlive a test, so the fixture resets them before and
// after each one. This flag is at namespace scope because the captureless service callback reads
// it at each call, which lets a test leave and re-enter a match midway.
int32_t in_match = 1;
constexpr uint32_t kKey = 0x1234u, kOtherKey = 0x5678u;

class RULE_COOLDOWNS : public ::testing::Test {
 protected:
  void SetUp() override {
    kept = Script_GetGameServices();
    SCRIPT_GAME_SERVICES s = kept;
    s.active_match = [] { return in_match; };
    Script_SetGameServices(&s);
    in_match = 1;
    ScriptBind_ClearRuleCooldowns();
    Script_ClearDatabaseSlots();
    GameTimer_InitRoot();
    std::memset(bytes, 0, sizeof bytes);
    std::memset(other, 0, sizeof other);
    Script_BindDatabase(database(), sizeof bytes, kKey, 0);
    Script_BindDatabase(reinterpret_cast<RULE_DATABASE*>(other), sizeof other, kOtherKey, 0);
  }
  // The slots point into this object's own arrays, so they have to be emptied before the fixture
  // is destroyed.
  void TearDown() override {
    ScriptBind_ClearRuleCooldowns();
    Script_ClearDatabaseSlots();
    GameTimer_InitRoot();
    Script_SetGameServices(&kept);
  }
  RULE_DATABASE* database() { return reinterpret_cast<RULE_DATABASE*>(bytes); }
  // A rule at the byte offset with the cooldown, its unit and a stamp.
  RULE_RECORD* Rule(uint32_t offset, uint32_t cooldown, uint32_t unit, uint32_t stamp = 5) {
    auto* r = reinterpret_cast<RULE_RECORD*>(bytes + offset);
    // Stamp and cooldown are ten-bit fields starting at bits 8 and 18, and the unit takes the top
    // two bits. A cooldown of 600 fits, while 1024 would spill into the bits above it.
    r->control = (unit << 30) | (3u << 28) | (cooldown << 18) | (stamp << 8) | 7u;
    return r;
  }
  static void Minutes(float minutes) { GameTimer_StepRoot(minutes * 60.0f); }

  SCRIPT_GAME_SERVICES kept{};
  alignas(8) uint8_t bytes[8192];
  alignas(8) uint8_t other[256];
};

TEST_F(RULE_COOLDOWNS, EachUnitScalesTheCooldownAndTheExpiryReleasesTheRule) {
  const struct {
    uint32_t cooldown, unit;
    // Expiries fall on whole minutes: 5 minutes from 12.5 would be 17.5, yet the rule is free at
    // 17. Likewise 600 seconds from 0.5 end at 10, and 20 seconds from 0.5 end within minute 0, so
    // that entry is recorded but already free at the first query.
    float start, held_until;  // cooling down just before held_until, free at it
  } cases[] = {{2, 0, 0.5f, 120.0f}, {5, 1, 12.5f, 17.0f}, {600, 2, 0.5f, 10.0f}, {600, 3, 0.5f, 10.0f},
               {20, 2, 0.5f, 0.0f}};
  for (const auto& c : cases) {
    // Each case reuses the record at offset 256 and expects its entry at index 0, so the table and
    // the clock start over.
    ScriptBind_ClearRuleCooldowns();
    GameTimer_InitRoot();
    Minutes(c.start);
    RULE_RECORD* rule = Rule(256, c.cooldown, c.unit);
    ScriptBind_AddRuleCooldown(database(), rule);
    ASSERT_EQ(ScriptBind_GetCooldownCount(), 1);
    EXPECT_EQ(ScriptBind_GetCooldownEntry(0)->key, kKey) << "entries carry the slot's key";
    // A rule is referred to by its byte offset in the database plus one: 256 gives 257.
    EXPECT_EQ(ScriptBind_GetCooldownEntry(0)->rule, 257u);
    if (c.held_until > 0.0f) {
      // For the 12.5 start this steps 4.4 minutes to 16.9, and the later 0.1 reaches 17.
      Minutes(c.held_until - c.start - 0.1f);
      EXPECT_EQ(ScriptBind_IsRuleCoolingDown(database(), rule), 1) << c.cooldown << " unit " << c.unit;
      EXPECT_EQ(Script_GetRuleStamp(rule), 5u);
      Minutes(0.1f);
    }
    EXPECT_EQ(ScriptBind_IsRuleCoolingDown(database(), rule), 0) << c.cooldown << " unit " << c.unit;
    EXPECT_EQ(Script_GetRuleStamp(rule), 0u) << "the release clears the start stamp";
    EXPECT_EQ(ScriptBind_GetCooldownCount(), 0);
  }
}

TEST_F(RULE_COOLDOWNS, EntriesBelongToTheirDatabaseAndRuleAndOnlyAMatchKeepsThem) {
  RULE_RECORD* a = Rule(64, 10, 1);
  RULE_RECORD* b = Rule(128, 10, 1);
  ScriptBind_AddRuleCooldown(database(), a);
  EXPECT_EQ(ScriptBind_IsRuleCoolingDown(database(), a), 1);
  EXPECT_EQ(ScriptBind_IsRuleCoolingDown(database(), b), 0) << "another rule";
  database()->identity = 0x9999u;
  EXPECT_EQ(ScriptBind_IsRuleCoolingDown(database(), a), 1) << "the slot's key, not the database's first word";
  in_match = 0;
  // The query answers 0 without dropping the entry: the count is still 1 below, and the rule is
  // held again once the match is back.
  EXPECT_EQ(ScriptBind_IsRuleCoolingDown(database(), a), 0) << "outside a match nothing is cooling down";
  ScriptBind_AddRuleCooldown(database(), b);
  EXPECT_EQ(ScriptBind_GetCooldownCount(), 1) << "nor is anything recorded";
  in_match = 1;
  EXPECT_EQ(ScriptBind_IsRuleCoolingDown(database(), a), 1);
  EXPECT_EQ(ScriptBind_IsRuleCoolingDown(nullptr, a), 0);
  // Reference 65 is offset 64 plus one. The result is the entry's index, so 0 means found and -1
  // means absent.
  EXPECT_EQ(ScriptBind_FindRuleCooldown(kKey, 65), 0);
  EXPECT_EQ(ScriptBind_FindRuleCooldown(kOtherKey, 65), -1);
}

TEST_F(RULE_COOLDOWNS, AFullTableRecordsNothingMore) {
  // Offsets 4 bytes apart give every entry its own reference. The records overlap, which does no
  // harm because Rule writes just the control word.
  for (int32_t i = 0; i < SCRIPTBIND_COOLDOWN_CAPACITY; ++i) ScriptBind_AddRuleCooldown(database(), Rule(8 + 4 * i, 5, 1));
  EXPECT_EQ(ScriptBind_GetCooldownCount(), SCRIPTBIND_COOLDOWN_CAPACITY);
  RULE_RECORD* late = Rule(8 + 4 * SCRIPTBIND_COOLDOWN_CAPACITY, 5, 1);
  ScriptBind_AddRuleCooldown(database(), late);
  EXPECT_EQ(ScriptBind_GetCooldownCount(), SCRIPTBIND_COOLDOWN_CAPACITY);
  EXPECT_EQ(ScriptBind_IsRuleCoolingDown(database(), late), 0) << "a full table lets the rule fire again";
  // Writing the first record again with the same cooldown changes nothing: its entry is found by
  // key and reference 9 and was not pushed out by the late rule.
  EXPECT_EQ(ScriptBind_IsRuleCoolingDown(database(), Rule(8, 5, 1)), 1);
}

TEST_F(RULE_COOLDOWNS, TheSaveBlockKeepsRemainingMinutesAndReadsBackOnceByteForByte) {
  // A 4-byte count and 1024 entries of 12 bytes each: 4 + 12288 = 12292.
  ASSERT_EQ(ScriptBind_GetCooldownBlockSize(), 12292u);
  RULE_RECORD* rule = Rule(256, 5, 1);
  Minutes(12.5f);
  ScriptBind_AddRuleCooldown(database(), rule);                        // until 17
  ScriptBind_AddRuleCooldown(reinterpret_cast<RULE_DATABASE*>(other), other + 16);  // the other slot, until 17
  ScriptBind_AddRuleCooldown(database(), Rule(512, 1, 1));             // until 13: ended by the save
  Script_RemoveDatabaseSlot(reinterpret_cast<RULE_DATABASE*>(other));  // its database gone: dropped
  Minutes(1.5f);                                                       // 14 minutes
  // The 0xEE fill shows which bytes the save writes; a zero found later must have been stored by
  // it.
  std::vector<uint8_t> block(12292, 0xEE);
  ScriptBind_SaveRuleCooldowns(block.data());
  // The numbers are little-endian: 257 is stored as 1, 1, 0, 0, and the 3 is the expiry at 17 less
  // the 14 minutes played.
  const uint8_t head[16] = {1, 0, 0, 0, 0x34, 0x12, 0, 0, 1, 1, 0, 0, 3, 0, 0, 0};
  EXPECT_EQ(std::memcmp(block.data(), head, sizeof head), 0) << "count 1, then key, reference 257, 3 minutes left";
  EXPECT_EQ(block[16], 0u) << "freed entries are written as zeros";

  ScriptBind_ClearRuleCooldowns();
  Script_ClearDatabaseSlots();
  Script_BindDatabase(database(), sizeof bytes, kKey, 0);
  // The timer restarts at 0, so an absolute expiry would mean nothing here; the stored remainder
  // of 3 counts from the new start.
  GameTimer_InitRoot();  // the next match
  EXPECT_EQ(ScriptBind_LoadRuleCooldowns(block.data(), 12292), 1);
  std::vector<uint8_t> again(12292, 0xEE);
  in_match = 0;
  ScriptBind_SaveRuleCooldowns(again.data());
  EXPECT_EQ(again, block) << "outside a match the block is written back unchanged";
  in_match = 1;
  Minutes(2.9f);
  EXPECT_EQ(ScriptBind_IsRuleCoolingDown(database(), rule), 1) << "blocked for the next match's first 3 minutes";
  Minutes(0.1f);
  EXPECT_EQ(ScriptBind_IsRuleCoolingDown(database(), rule), 0);

  // This block is well formed, with the right size and no entries, so its contents give no ground
  // for the refusal.
  std::vector<uint8_t> second(12292, 0);
  EXPECT_EQ(ScriptBind_LoadRuleCooldowns(second.data(), 12292), 0) << "a second load in the process is ignored";
}

TEST_F(RULE_COOLDOWNS, ADamagedBlockIsRefusedAndTheTableKept) {
  // This one entry is the witness that a refused load leaves the table as it was.
  ScriptBind_AddRuleCooldown(database(), Rule(64, 10, 1));
  std::vector<uint8_t> block(12292, 0);
  const struct {
    uint32_t count;
    int32_t used;  // entries with a rule reference
    uint32_t size;
    const char* why;
  } cases[] = {{1025, 0, 12292, "more than 1024"}, {1, 2, 12292, "more entries than it counts"},
               {0, 0, 12291, "wrong size"}};
  for (const auto& c : cases) {
    std::fill(block.begin(), block.end(), 0);
    std::memcpy(block.data(), &c.count, 4);
    // Sets the low byte of entry i's rule reference, which follows the count and the entry's
    // 4-byte key: byte 8 for entry 0, byte 20 for entry 1. Two used entries then contradict a
    // count of 1.
    for (int32_t i = 0; i < c.used; ++i) block[4 + 12 * i + 4] = 1;
    EXPECT_EQ(ScriptBind_LoadRuleCooldowns(block.data(), c.size), 0) << c.why;
    EXPECT_STRNE(ScriptBind_GetCooldownError(), "") << c.why;
    EXPECT_EQ(ScriptBind_GetCooldownCount(), 1) << c.why;
  }
  EXPECT_EQ(ScriptBind_LoadRuleCooldowns(nullptr, 12292), 0);
}

}  // namespace rule_cooldowns_test
