// Rule evaluation over bound databases: which tables an event reaches, how
// fire entries make candidates and draw, the order candidates start in and
// the gates that hold them back.
#include "script/runtime/rule_eval.h"

#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "tests/script/rule_fixture.h"

namespace rule_eval_test {

using rule_fixture::BOUND;
using rule_fixture::Event;
using rule_fixture::g_count;
using rule_fixture::OneTable;

// Posts events to small compiled databases and reads the outcome from the native call counter, the
// instance list, the channel counts and the rule stamps. Each event finds its table, fire entries
// pick candidates using random draws, and candidates start in order unless a channel, a stamp or a
// cooldown holds them back. Draw order is part of what is checked, so some tests copy a generator
// beforehand and replay it.
constexpr uint32_t kKey = 0x1234u;
const char* const kCounting = "rule priority 1 cooldown 0 repeat 0 unit 0 channels 0\n    action 2";

// Evaluates a batch of one event. In these tests the result is 1 where a rule starts and 0 where
// none does; engine_random picks the generator the draws come from.
int32_t Post(uint32_t kind, uint32_t engine_random = 1) {
  const SCRIPT_EVENT e = Event(kind, engine_random);
  return Script_EvaluateEvents(&e, 1);
}

// The base fixture seeds both generators for every test, so the draws are repeatable.
class RULE_EVAL : public rule_fixture::RuleTest {};

TEST_F(RULE_EVAL, EventsReachTheirOwnTableAndV1IdsWithoutACounterpartReachTableZero) {
  BOUND v1(OneTable(0, {kCounting}, "v1"), RULE_V1_DATABASE_KEYS[2]);
  BOUND v2(OneTable(12, {kCounting}), kKey);
  ASSERT_EQ(Script_GetDatabaseSlot(Script_GetDatabaseSlotIndex(v1.db))->v1, 1);
  EXPECT_EQ(Post(5), 0) << "no table for the event";
  EXPECT_EQ(g_count, 0);
  EXPECT_EQ(Post(12), 1);
  EXPECT_EQ(g_count, 1);
  // The V1 event index ends at 334, so these ids have no V1 table of their own. The V2 database
  // holds just table 12, so each hit comes from the V1 table 0.
  for (uint32_t id : {335u, 341u, 348u}) EXPECT_EQ(Post(id), 1) << id;
  EXPECT_EQ(g_count, 4);
  Script_DisableDatabaseSlot(Script_GetDatabaseSlotIndex(v1.db));
  EXPECT_EQ(Post(340), 0) << "a disabled slot takes no events";
  // The V2 slot is still enabled here, so the zero for event 12 comes from the global switch.
  Script_SetRulesEnabled(0);
  EXPECT_EQ(Post(12), 0);
  EXPECT_EQ(g_count, 4);
}

TEST_F(RULE_EVAL, OneRuleFiredTwiceForOneEventIsOneCandidate) {
  BOUND db(
      "database v2 identity 1 stack 2 spare 0\nexpression push 1\n"
      "event 9 slots 2 bits 0x01\n  condition 0 at 0\n  fire 0x81 0 r0\n  fire 0x80 0 r1\n  owners 0 0\n"
      "  extra 0\n  " + std::string(kCounting) + "\nend\n",
      kKey);
  // Slot 0 leads to rule 0 directly and slot 1 leads to it through the extra list, so both fire
  // entries name the same rule.
  EXPECT_EQ(Post(9), 1);
  EXPECT_EQ(g_count, 1);
  // Two records of one batch are two events: one candidate each.
  const SCRIPT_EVENT batch[2] = {Event(9), Event(9)};
  Script_EvaluateEvents(batch, 2);
  EXPECT_EQ(g_count, 3);
}

TEST_F(RULE_EVAL, ChanceZeroNeverFiresChance255AlwaysAndBothDrawFromTheEventsGenerator) {
  BOUND db(
      "database v2 identity 1 stack 2 spare 0\nexpression push 1\n"
      "event 9 slots 2 bits 0x01\n  condition 0 at 0\n  fire 0x85 0 r0\n  fire 0x84 255 r1\n  owners 0 0\n"
      "  extra\n"
      "  rule priority 1 cooldown 0 repeat 0 unit 0 channels 0\n    action 2\n    action 2\n    action 2\n"
      "  " + std::string(kCounting) + "\nend\n",
      kKey);
  for (uint32_t engine : {1u, 0u}) {
    g_count = 0;
    // These are references to the live generators; the copies below freeze their state before the
    // first event.
    RANDOM_GENERATOR& used = engine ? Util_GetRandomGenerator() : Util_GetGameRandomGenerator();
    RANDOM_GENERATOR& other = engine ? Util_GetGameRandomGenerator() : Util_GetRandomGenerator();
    RANDOM_GENERATOR expected = used;
    const RANDOM_GENERATOR untouched = other;
    for (int i = 0; i < 200; ++i) Post(9, engine);
    // The chance 0 rule would add three per start and the other adds one, so a single stray start
    // shows up as 203.
    EXPECT_EQ(g_count, 200) << "the 255 rule every time, the 0 rule never";
    // Two fire draws and the candidate's tie-break each time.
    for (int i = 0; i < 600; ++i) expected.Next();
    EXPECT_EQ(std::memcmp(&expected, &used, sizeof expected), 0) << engine;
    EXPECT_EQ(std::memcmp(&untouched, &other, sizeof other), 0) << engine;
  }
}

TEST_F(RULE_EVAL, EqualPrioritiesStartTheOlderStampFirstThenTheLargerTieBreak) {
  // Action 27 waits, so whichever rule starts first keeps channel bit 5 and the other cannot
  // start. Instance 0 therefore shows who came first.
  const std::string waiting = "rule priority 5 cooldown 0 repeat 0 unit 0 channels 0x20\n    action 27 5";
  BOUND db(OneTable(9, {waiting, waiting}), kKey);
  const RULE_RECORD* r0 = db.Rule(9, 0);
  const RULE_RECORD* r1 = db.Rule(9, 1);
  Script_SetRuleStamp(r0, 3);
  Script_SetRuleStamp(r1, 0);
  Post(9);
  EXPECT_EQ(Script_GetRuleInstance(0)->rule, r1) << "the rule not started since the stamps were cleared";
  EXPECT_EQ(Script_GetRuleInstance(1)->rule, nullptr) << "the other waits for the shared channel";
  // Frees the channel for the second round; both stamps are then made equal so that only the
  // tie-break can decide.
  Script_StopAllRuleInstances();
  Script_SetRuleStamp(r0, 2);
  Script_SetRuleStamp(r1, 2);
  // Per slot: its fire draw, then its candidate's tie-break.
  RANDOM_GENERATOR g = Util_GetRandomGenerator();
  g.Next();
  const uint32_t t0 = static_cast<uint32_t>(g.Next());
  g.Next();
  const uint32_t t1 = static_cast<uint32_t>(g.Next());
  Post(9);
  ASSERT_NE(t0, t1);
  EXPECT_EQ(Script_GetRuleInstance(0)->rule, t0 > t1 ? r0 : r1);
}

TEST_F(RULE_EVAL, AHigherPriorityStartedEarlierInTheBatchHoldsTheChannelAgainstTheLowerOne) {
  BOUND db(OneTable(9, {"rule priority 1 cooldown 0 repeat 0 unit 0 channels 0x40\n    action 2",
                        "rule priority 9 cooldown 0 repeat 0 unit 0 channels 0x40\n    action 27 5"}),
           kKey);
  // Both rules are candidates, but the priority 9 rule starts first although it is listed second,
  // and its wait keeps channel bit 6, so the counting rule never runs.
  EXPECT_EQ(Post(9), 1);
  EXPECT_EQ(g_count, 0);
  EXPECT_EQ(Script_GetRuleInstance(0)->rule, db.Rule(9, 1));
  EXPECT_EQ(Script_GetChannelCount(6), 1);
}

TEST_F(RULE_EVAL, StampsGateRepeatsOnceAndCooldownsByTheRulesClock) {
  BOUND once(OneTable(9, {"rule priority 1 cooldown 0 repeat 2 unit 0 channels 0\n    action 2"}), kKey);
  BOUND cooled(OneTable(10, {"rule priority 1 cooldown 10 repeat 3 unit 2 channels 0\n    action 2"}), kKey + 1);
  // At clock 0 the start stamps 0: the rule still counts as not started.
  Post(9);
  Post(9);
  EXPECT_EQ(g_count, 2);
  // One clock unit is 4 seconds, and a start stores the clock rounded up. From here the stamp is
  // nonzero, which is what makes repeat 2 refuse a second start.
  Script_UpdateRules(4.0f);  // clock 1
  Post(9);
  EXPECT_EQ(Script_GetRuleStamp(once.Rule(9, 0)), 1u);
  Post(9);
  EXPECT_EQ(g_count, 3);
  Script_ResetRuleStamps();
  EXPECT_EQ(Script_GetRulesClock(), 0.0f);
  Post(9);
  EXPECT_EQ(g_count, 4);

  Script_UpdateRules(4.0f);  // clock 1
  Post(10);
  EXPECT_EQ(g_count, 5);
  // The clock is now 3 and the stamp 1, so (3 - 1) * 4 = 8 seconds have passed. One more unit
  // gives 12, which is above 10.
  Script_UpdateRules(8.0f);  // 8 s since the start: not above 10
  Post(10);
  EXPECT_EQ(g_count, 5);
  Script_UpdateRules(4.0f);  // 12 s
  Post(10);
  EXPECT_EQ(g_count, 6);
  EXPECT_EQ(Script_GetRuleStamp(cooled.Rule(10, 0)), 4u);
}

TEST_F(RULE_EVAL, PastStamp1023TheOldStampStays) {
  BOUND db(OneTable(9, {kCounting}), kKey);
  Script_SetRuleStamp(db.Rule(9, 0), 5);
  // The stamp field holds ten bits, so 1023 is its largest value. The rule still starts, because
  // repeat 0 does not look at the stamp.
  Script_UpdateRules(4.0f * 1023.5f);  // ceiling 1024
  Post(9);
  EXPECT_EQ(g_count, 1);
  EXPECT_EQ(Script_GetRuleStamp(db.Rule(9, 0)), 5u);
  Script_SetRuleStamp(db.Rule(9, 0), 1024);
  EXPECT_EQ(Script_GetRuleStamp(db.Rule(9, 0)), 5u) << "a stamp of 1024 is not stored";
}

TEST_F(RULE_EVAL, ANativeRaisingItsOwnEventNestsAtMostEightEvaluations) {
  BOUND db(OneTable(9, {kCounting}), kKey);
  // The native counts before it calls the hook, so every evaluation that runs adds one: the outer
  // post and seven nested ones make 8, and the ninth is refused with the error.
  rule_fixture::g_hook = [] { Post(9); };
  EXPECT_EQ(Post(9), 1);
  EXPECT_EQ(g_count, 8);
  EXPECT_STREQ(Script_GetRulesError(), "rule evaluations nest deeper than 8");
  // With the hook still set, the last post would nest up to the limit again instead of running
  // once.
  rule_fixture::g_hook = nullptr;
  Script_EndFinishedInstances();
  EXPECT_EQ(Post(9), 1) << "the depth unwinds";
}

}  // namespace rule_eval_test
