// Rule instances over bound databases: action lists run over frames, hold
// and release channels, and leave their follow-up events; a random run of
// starts, holds, releases, aborts and steps keeps the channel counters
// equal to what a model of the instances and outside holds says.
#include "script/runtime/rule_instances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "camera/core/camera_bell.h"
#include "engine/math/random.h"

#include "tests/script/rule_fixture.h"

namespace rule_instances_test {

using rule_fixture::BOUND;
using rule_fixture::Event;
using rule_fixture::g_count;
using rule_fixture::OneTable;

constexpr uint32_t kKey = 0x4321u;

int32_t g_updating = 0;
int32_t Updating() { return g_updating; }
int32_t InMatch() { return 1; }

class RULE_INSTANCES : public rule_fixture::RuleTest {};

TEST_F(RULE_INSTANCES, AFailingFirstActionReleasesItsChannelsAtOnceWithItsFailureFollowUp) {
  BOUND db(OneTable(9, {"rule priority 1 cooldown 0 repeat 0 unit 0 channels 0x0000000c\n    action 30 77\n"
                        "    action 4"}),
           kKey);
  SCRIPT_EVENT e = Event(9);
  e.node = &e;
  Script_StartRuleInstance(db.Rule(9, 0), &e, db.db);
  EXPECT_EQ(Script_GetChannelCount(2), 0);
  EXPECT_EQ(Script_GetChannelCount(3), 0);
  EXPECT_EQ(Script_GetRuleInstance(0)->rule, nullptr);
  ASSERT_EQ(Script_GetFollowUpCount(), 1);
  BOUND listener(OneTable(77, {"rule priority 1 cooldown 0 repeat 0 unit 0 channels 0\n    action 2"}), kKey + 1);
  EXPECT_EQ(Script_FlushFollowUpEvents(), 1);
  EXPECT_EQ(g_count, 1) << "the failure follow-up reached its table";
}

TEST_F(RULE_INSTANCES, AnEmptyListCompletesAtOnceAndLeavesItsSuccessFollowUpAtTheNextDrain) {
  BOUND db(OneTable(9, {"rule priority 1 cooldown 0 repeat 0 unit 0 channels 0x10\n    action 29 78",
                        "rule priority 1 cooldown 0 repeat 0 unit 0 channels 0x20"}),
           kKey);
  SCRIPT_EVENT e = Event(9);
  e.possession = 3;
  e.clock = 61.5f;
  Script_StartRuleInstance(db.Rule(9, 1), &e, db.db);
  EXPECT_EQ(Script_GetRuleInstance(0)->finished, 1);
  EXPECT_EQ(Script_GetChannelCount(5), 1) << "held until the drain ends it";
  Script_StartRuleInstance(db.Rule(9, 0), &e, db.db);
  EXPECT_EQ(Script_GetFollowUpCount(), 0);
  Script_EndFinishedInstances();
  EXPECT_EQ(Script_GetChannelCount(4), 0);
  EXPECT_EQ(Script_GetChannelCount(5), 0);
  ASSERT_EQ(Script_GetFollowUpCount(), 1);
  // The follow-up keeps words 1-5 of the trigger and takes the success id.
  SCRIPT_EVENT seen = {};
  static SCRIPT_EVENT* s_seen;
  s_seen = &seen;
  rule_fixture::g_hook = [] { *s_seen = *Script_GetCurrentTriggerEvent(); };
  BOUND listener(OneTable(78, {"rule priority 1 cooldown 0 repeat 0 unit 0 channels 0\n    action 2"}), kKey + 1);
  Script_FlushFollowUpEvents();
  EXPECT_EQ(seen.kind, 78u);
  EXPECT_EQ(seen.possession, 3u);
  EXPECT_EQ(seen.clock, 61.5f);
  EXPECT_EQ(seen.engine_random, 1u);
}

// A follow-up queued while a flushed batch is evaluated (here by an instance
// failing at its first step) is kept for the drain's next pass.
TEST_F(RULE_INSTANCES, TheDrainEvaluatesFollowUpsQueuedDuringAFlush) {
  BOUND db("database v2 identity 1 stack 2 spare 0\nexpression push 1\n"
           "event 49 slots 1 bits 0x01\n  condition 0 at 0\n  fire 0x80 0 r0\n  owners 0\n  extra\n"
           "  rule priority 1 cooldown 0 repeat 0 unit 0 channels 0\n    action 29 50\nend\n"
           "event 50 slots 1 bits 0x01\n  condition 0 at 0\n  fire 0x80 0 r0\n  owners 0\n  extra\n"
           "  rule priority 1 cooldown 0 repeat 0 unit 0 channels 0x2\n    action 30 51\n    action 4\nend\n"
           "event 51 slots 1 bits 0x01\n  condition 0 at 0\n  fire 0x80 0 r0\n  owners 0\n  extra\n"
           "  rule priority 1 cooldown 0 repeat 0 unit 0 channels 0\n    action 2\nend\n",
           kKey);
  const SCRIPT_EVENT e = Event(49);
  EXPECT_EQ(Script_EvaluateEvents(&e, 1), 1);
  EXPECT_EQ(g_count, 1);
  EXPECT_EQ(Script_GetFollowUpCount(), 0);
  EXPECT_EQ(Script_GetChannelCount(1), 0);
}

TEST_F(RULE_INSTANCES, AWaitRunsWhileItsTimerIsNotAboveItsSecondsAndMatchUpdateTimeDoesNotCount) {
  BOUND db(OneTable(9, {"rule priority 1 cooldown 0 repeat 0 unit 0 channels 0x80\n    action 27 2\n"
                        "    action 2"}),
           kKey);
  SCRIPT_GAME_SERVICES s = {};
  s.is_match_updating = &Updating;
  Script_SetGameServices(&s);
  const SCRIPT_EVENT e = Event(9);
  Script_StartRuleInstance(db.Rule(9, 0), &e, db.db);
  RULE_INSTANCE* i = Script_GetRuleInstance(0);
  for (int k = 0; k < 4; ++k) Script_StepRuleInstances(0.5f);
  EXPECT_EQ(i->action_timer, 2.0f);
  EXPECT_EQ(g_count, 0) << "still waiting at exactly 2.0";
  g_updating = 1;  // outside a match: stepped, but the time is not credited
  Script_StepRuleInstances(0.5f);
  g_updating = 0;
  EXPECT_EQ(i->action_timer, 2.0f);
  EXPECT_EQ(g_count, 0);
  Script_StepRuleInstances(0.25f);
  EXPECT_EQ(g_count, 1);
  EXPECT_EQ(i->rule, nullptr);
  EXPECT_EQ(Script_GetChannelCount(7), 0);
  // Inside a match's frame update nothing is stepped at all.
  s.active_match = &InMatch;
  Script_SetGameServices(&s);
  Script_StartRuleInstance(db.Rule(9, 0), &e, db.db);
  g_updating = 1;
  Script_StepRuleInstances(5.0f);
  g_updating = 0;
  EXPECT_EQ(Script_GetRuleInstance(0)->action_timer, 0.0f);
  Script_SuspendRules();
  Script_StepRuleInstances(5.0f);
  EXPECT_EQ(Script_GetRuleInstance(0)->action_timer, 0.0f);
  Script_ResumeRules();
  Script_StepRuleInstances(5.0f);
  EXPECT_EQ(Script_GetRuleInstance(0)->rule, nullptr);
}

// The random wait draws the bell around its centre (half the spread as its
// width, clamped to the spread) from the game's generator and waits past it.
TEST_F(RULE_INSTANCES, ARandomWaitEndsPastItsDrawnThreshold) {
  BOUND db(OneTable(9, {"rule priority 1 cooldown 0 repeat 0 unit 0 channels 0\n    action 28 1 0.5\n    action 2"}),
           kKey);
  RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  const SCRIPT_EVENT e = Event(9);
  Script_StartRuleInstance(db.Rule(9, 0), &e, db.db);
  RANDOM_GENERATOR after = Util_GetGameRandomGenerator();
  Util_GetGameRandomGenerator() = before;
  const float drawn = std::clamp(Camera_RandomBell(1.0f, 0.25f), 0.5f, 1.5f);
  Util_GetGameRandomGenerator() = after;
  float elapsed = 0.0f;
  while (g_count == 0 && elapsed < 3.0f) {
    Script_StepRuleInstances(0.01f);
    elapsed += 0.01f;
  }
  EXPECT_EQ(g_count, 1);
  EXPECT_GT(elapsed, drawn - 0.001f);
  EXPECT_LT(elapsed, drawn + 0.02f);
}

TEST_F(RULE_INSTANCES, ChannelOperationsAndTheStopClearOutsideHolds) {
  EXPECT_EQ(Script_ReleaseChannel(3), 0);
  EXPECT_EQ(Script_GetChannelCount(3), 0) << "a release of 0 stays 0";
  Script_HoldChannel(3);
  Script_HoldChannel(3);
  EXPECT_EQ(Script_ReleaseChannel(3), 1);
  EXPECT_EQ(Script_IsChannelBusy(3), 1);
  Script_HoldChannel(10);
  Script_ClearChannel(10);
  EXPECT_EQ(Script_IsChannelBusy(10), 0);
  BOUND db(OneTable(9, {"rule priority 1 cooldown 0 repeat 0 unit 0 channels 0x800\n    action 29 5\n"
                        "    action 27 9"}),
           kKey);
  const SCRIPT_EVENT e = Event(9);
  Script_StartRuleInstance(db.Rule(9, 0), &e, db.db);
  Script_HoldChannel(11);
  EXPECT_EQ(Script_GetChannelCount(11), 2);
  Script_StopAllRuleInstances();
  EXPECT_EQ(Script_GetChannelCount(11), 0);
  EXPECT_EQ(Script_GetChannelCount(3), 0) << "outside holds too";
  EXPECT_EQ(Script_GetFollowUpCount(), 0) << "the stop leaves no follow-up";
  // Aborting a channel's instances leaves their failure follow-ups only.
  Script_StartRuleInstance(db.Rule(9, 0), &e, db.db);
  Script_AbortChannelInstances(10);
  EXPECT_NE(Script_GetRuleInstance(0)->rule, nullptr);
  Script_AbortChannelInstances(11);
  EXPECT_EQ(Script_GetRuleInstance(0)->rule, nullptr);
  EXPECT_EQ(Script_GetFollowUpCount(), 0);
}

// Random starts, outside holds and releases, aborts, stops and steps,
// checked after each against a model: every counter is the running
// instances whose mask names it plus the outside holds (never negative),
// and an instance is ended once, which the follow-up count shows.
TEST_F(RULE_INSTANCES, RandomOperationsKeepTheCountersEqualToTheModel) {
  std::vector<std::string> rules;
  const uint32_t masks[6] = {0x2, 0x6, 0x18, 0x100, 0x0, 0x30000};
  for (int r = 0; r < 6; ++r)
    rules.push_back("rule priority 1 cooldown 0 repeat 0 unit 0 channels " + std::to_string(masks[r]) +
                    "\n    action 29 1\n    action 30 2\n    action 27 " + std::to_string(r % 3) + ".5");
  BOUND db(OneTable(9, rules), kKey);
  std::mt19937 random(12345);
  int32_t holds[RULE_CHANNEL_COUNT] = {};
  int32_t ended = 0;
  const SCRIPT_EVENT e = Event(9);
  for (int step = 0; step < 5000; ++step) {
    int32_t running_before = 0;
    for (int32_t k = 0; k < RULE_INSTANCE_COUNT; ++k) running_before += Script_GetRuleInstance(k)->rule != nullptr;
    const int32_t queued_before = Script_GetFollowUpCount();
    const uint32_t op = random() % 6;
    const int32_t c = static_cast<int32_t>(random() % RULE_CHANNEL_COUNT);
    int32_t stopped = 0;
    switch (op) {
      case 0: Script_StartRuleInstance(db.Rule(9, random() % 6), &e, db.db); break;
      case 1: Script_HoldChannel(c); ++holds[c]; break;
      case 2: if (holds[c] > 0 && Script_GetChannelCount(c) > 0) { Script_ReleaseChannel(c); --holds[c]; } break;
      case 3: Script_AbortChannelInstances(c); break;
      case 4: Script_StepRuleInstances(static_cast<float>(random() % 4) * 0.25f); break;
      default:
        if (random() % 50 == 0) {
          Script_StopAllRuleInstances();
          for (int32_t& h : holds) h = 0;
          stopped = 1;
        } else {
          Script_AbortAllRuleInstances();
        }
        break;
    }
    int32_t expected[RULE_CHANNEL_COUNT] = {};
    int32_t running = 0;
    for (int32_t k = 0; k < RULE_INSTANCE_COUNT; ++k) {
      const RULE_INSTANCE* i = Script_GetRuleInstance(k);
      if (!i->rule) continue;
      ++running;
      for (int32_t b = 1; b < RULE_CHANNEL_COUNT; ++b) expected[b] += (i->rule->channels >> b) & 1u;
    }
    for (int32_t b = 0; b < RULE_CHANNEL_COUNT; ++b) {
      ASSERT_GE(Script_GetChannelCount(b), 0);
      ASSERT_EQ(Script_GetChannelCount(b), expected[b] + holds[b]) << "step " << step << " channel " << b;
    }
    // Every instance that ended (not by the stop) queued exactly one follow-up.
    const int32_t finished = running_before + (op == 0 && running > running_before) - running;
    if (!stopped && Script_GetFollowUpCount() < RULE_FOLLOW_UP_CAPACITY)
      ASSERT_EQ(Script_GetFollowUpCount() - queued_before, finished) << "step " << step;
    ended += finished;
    if (Script_GetFollowUpCount() > 48) {
      rule_fixture::g_hook = nullptr;
      Script_SetRulesEnabled(0);  // emptied without starting anything
      Script_FlushFollowUpEvents();
      Script_SetRulesEnabled(1);
    }
  }
  EXPECT_GT(ended, 100);
}

}  // namespace rule_instances_test
