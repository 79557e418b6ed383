// Long cooldowns of rules: kept per database and rule in gameplay minutes,
// only in a match, released at expiry with the rule's stamp cleared.
#include <gtest/gtest.h>

#include <cstring>

#include "gameplay/anim/state/game_timer.h"
#include "script/bind/rule_cooldowns.h"
#include "script/bind/script_value.h"
#include "script/runtime/rule_database.h"
#include "script/runtime/rule_eval.h"

namespace rule_cooldowns_test {

int32_t in_match = 1;

class RULE_COOLDOWNS : public ::testing::Test {
 protected:
  void SetUp() override {
    kept = Script_GetGameServices();
    SCRIPT_GAME_SERVICES s = kept;
    s.active_match = [] { return in_match; };
    Script_SetGameServices(&s);
    in_match = 1;
    ScriptBind_ClearLongCooldowns();
    GameTimer_InitRoot();
    std::memset(bytes, 0, sizeof bytes);
    database()->identity = 0x1234u;
  }
  void TearDown() override {
    ScriptBind_ClearLongCooldowns();
    GameTimer_InitRoot();
    Script_SetGameServices(&kept);
  }
  RULE_DATABASE* database() { return reinterpret_cast<RULE_DATABASE*>(bytes); }
  // A rule at the byte offset with the cooldown, its unit and a stamp.
  RULE_RECORD* Rule(uint32_t offset, uint32_t cooldown, uint32_t unit, uint32_t stamp = 5) {
    auto* r = reinterpret_cast<RULE_RECORD*>(bytes + offset);
    r->control = (unit << 30) | (3u << 28) | (cooldown << 18) | (stamp << 8) | 7u;
    return r;
  }
  static void Minutes(float minutes) { GameTimer_StepRoot(minutes * 60.0f); }

  SCRIPT_GAME_SERVICES kept{};
  alignas(8) uint8_t bytes[4096];
};

TEST_F(RULE_COOLDOWNS, EachUnitScalesTheCooldownAndTheExpiryReleasesTheRule) {
  const struct {
    uint32_t cooldown, unit;
    // On cooldown just before this many gameplay minutes, off at them; 20 s
    // from half a minute truncates to an expiry already past.
    float held_minutes;
  } cases[] = {{2, 0, 120.0f}, {30, 1, 30.0f}, {600, 2, 10.0f}, {600, 3, 10.0f}, {20, 2, 0.0f}};
  for (const auto& c : cases) {
    ScriptBind_ClearLongCooldowns();
    GameTimer_InitRoot();
    Minutes(0.5f);  // expiries are whole minutes, truncated
    RULE_RECORD* rule = Rule(256, c.cooldown, c.unit);
    ScriptBind_StartLongCooldown(database(), rule);
    ASSERT_EQ(ScriptBind_GetLongCooldownCount(), 1);
    if (c.held_minutes > 0.0f) {
      Minutes(c.held_minutes - 0.5f - 0.01f);
      EXPECT_EQ(ScriptBind_IsRuleOnLongCooldown(database(), rule), 1) << c.cooldown << " unit " << c.unit;
      EXPECT_EQ(Script_GetRuleStamp(rule), 5u);
      Minutes(0.02f);
    }
    EXPECT_EQ(ScriptBind_IsRuleOnLongCooldown(database(), rule), 0) << c.cooldown << " unit " << c.unit;
    EXPECT_EQ(Script_GetRuleStamp(rule), 0u) << "the release clears the start stamp";
    EXPECT_EQ(ScriptBind_GetLongCooldownCount(), 0);
  }
}

TEST_F(RULE_COOLDOWNS, EntriesBelongToTheirDatabaseAndRuleAndOnlyAMatchKeepsThem) {
  RULE_RECORD* a = Rule(64, 10, 1);
  RULE_RECORD* b = Rule(128, 10, 1);
  ScriptBind_StartLongCooldown(database(), a);
  EXPECT_EQ(ScriptBind_IsRuleOnLongCooldown(database(), a), 1);
  EXPECT_EQ(ScriptBind_IsRuleOnLongCooldown(database(), b), 0) << "another rule";
  database()->identity = 0x9999u;
  EXPECT_EQ(ScriptBind_IsRuleOnLongCooldown(database(), a), 0) << "another database at the same place";
  database()->identity = 0x1234u;
  in_match = 0;
  EXPECT_EQ(ScriptBind_IsRuleOnLongCooldown(database(), a), 0) << "outside a match nothing is cooling down";
  ScriptBind_StartLongCooldown(database(), b);
  EXPECT_EQ(ScriptBind_GetLongCooldownCount(), 1) << "nor is anything recorded";
  in_match = 1;
  EXPECT_EQ(ScriptBind_IsRuleOnLongCooldown(database(), a), 1);
  EXPECT_EQ(ScriptBind_IsRuleOnLongCooldown(nullptr, a), 0);
}

TEST_F(RULE_COOLDOWNS, AFullTableRecordsNothingMore) {
  RULE_RECORD* rule = Rule(8, 5, 1);
  for (int32_t i = 0; i < SCRIPT_LONG_COOLDOWN_CAPACITY; ++i) {
    database()->identity = static_cast<uint32_t>(i + 1);
    ScriptBind_StartLongCooldown(database(), rule);
  }
  EXPECT_EQ(ScriptBind_GetLongCooldownCount(), SCRIPT_LONG_COOLDOWN_CAPACITY);
  database()->identity = 0xFFFFu;
  ScriptBind_StartLongCooldown(database(), rule);
  EXPECT_EQ(ScriptBind_GetLongCooldownCount(), SCRIPT_LONG_COOLDOWN_CAPACITY);
  EXPECT_EQ(ScriptBind_IsRuleOnLongCooldown(database(), rule), 0);
  database()->identity = 1;
  EXPECT_EQ(ScriptBind_IsRuleOnLongCooldown(database(), rule), 1);
}

}  // namespace rule_cooldowns_test
