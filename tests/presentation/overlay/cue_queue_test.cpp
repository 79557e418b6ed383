// The cue queue's priorities, its 16 slots, the one release a frame while
// the rules' channel 4 is free, and the delayed cue's repeat count.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "presentation/overlay/cue_queue.h"
#include "presentation/overlay/presentation_random.h"

namespace cue_queue_test {

struct RAISED {
  int32_t event;
  const void* subject;
  int32_t kind;      // the current kind the rules read while the event runs
  float priority;    // the current priority likewise
};

class CueQueue : public ::testing::Test {
 public:
  void SetUp() override {
    saved = Overlay_GetCueServices();
    OVERLAY_CUE_SERVICES& s = Overlay_GetCueServices();
    world = this;
    s.Script_IsChannelBusy = [](int32_t channel) { return channel == 4 ? world->busy : 0; };
    s.ScriptBind_RaiseGameEvent = [](int32_t e) { world->Record(e, nullptr); };
    s.ScriptBind_RaiseObjectEvent = [](int32_t e, const void* subject) { world->Record(e, subject); };
    s.Script_GetEvaluatedObject = []() -> const void* { return world->evaluated; };
    s.Replay_GetNewestEvent = []() -> const void* { return world->newest; };
    Overlay_ResetCueQueue();
  }
  void TearDown() override {
    Overlay_GetCueServices() = saved;
    Overlay_ClearCueQueue();
  }
  void Record(int32_t e, const void* subject) {
    raised.push_back({e, subject, Overlay_GetCueKind(), Overlay_GetCueQueue().current_priority});
  }
  static int32_t ActiveKinds(std::vector<int32_t>* kinds) {
    for (const OVERLAY_CUE_SLOT& s : Overlay_GetCueQueue().slots)
      if (s.active) kinds->push_back(s.kind);
    return static_cast<int32_t>(kinds->size());
  }
  static inline CueQueue* world = nullptr;
  OVERLAY_CUE_SERVICES saved;
  int32_t busy = 1;
  const void* evaluated = nullptr;
  const void* newest = nullptr;
  std::vector<RAISED> raised;
};

TEST_F(CueQueue, PrioritiesRefuseDropOrQueueSideBySide) {
  struct CASE {
    float second;
    int32_t queued;
    std::vector<int32_t> kinds;
  };
  const CASE cases[] = {{4.0f, 0, {10}}, {6.0f, 1, {11}}, {5.0f, 1, {10, 11}}};
  for (const CASE& c : cases) {
    Overlay_ResetCueQueue();
    ASSERT_EQ(Overlay_QueueCue(10, nullptr, 5.0f, 5.0f), 1);
    EXPECT_EQ(Overlay_QueueCue(11, nullptr, 5.0f, c.second), c.queued) << c.second;
    std::vector<int32_t> kinds;
    ActiveKinds(&kinds);
    EXPECT_EQ(kinds, c.kinds) << c.second;
  }
  // A pending delayed cue weighs the same: it takes the current priority
  // (7 while a released cue of priority 7 runs in the rules).
  Overlay_ResetCueQueue();
  Overlay_GetCueServices().ScriptBind_RaiseGameEvent = [](int32_t) { Overlay_QueueDelayedCue(21, 3.0f, 4.0f); };
  Overlay_QueueCue(20, nullptr, 5.0f, 7.0f);
  busy = 0;
  Overlay_UpdateCueQueue(0.0f);
  ASSERT_EQ(Overlay_GetCueQueue().delayed.pending, 1);
  EXPECT_EQ(Overlay_GetCueQueue().delayed.priority, 7.0f);
  EXPECT_EQ(Overlay_QueueCue(22, nullptr, 5.0f, 6.0f), 0);
  EXPECT_EQ(Overlay_GetCueQueue().delayed.pending, 1);
  EXPECT_EQ(Overlay_QueueCue(23, nullptr, 5.0f, 8.0f), 1);
  EXPECT_EQ(Overlay_GetCueQueue().delayed.pending, 0);
}

TEST_F(CueQueue, SixteenSlotsThenASeventeenthIsRefused) {
  for (int32_t i = 0; i < OVERLAY_CUE_SLOTS; ++i) ASSERT_EQ(Overlay_QueueCue(i, nullptr, 5.0f, 3.0f), 1) << i;
  EXPECT_EQ(Overlay_QueueCue(99, nullptr, 5.0f, 3.0f), 0);
  std::vector<int32_t> kinds;
  EXPECT_EQ(ActiveKinds(&kinds), 16);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 99), 0);
}

TEST_F(CueQueue, WhileChannelFourIsBusyCuesAgeAndExpireUnreleased) {
  Overlay_QueueCue(30, nullptr, 1.0f, 2.0f);
  Overlay_QueueCue(31, nullptr, 2.0f, 2.0f);
  for (int32_t frame = 0; frame < 3; ++frame) Overlay_UpdateCueQueue(0.5f);
  std::vector<int32_t> kinds;
  ActiveKinds(&kinds);
  EXPECT_EQ(kinds, std::vector<int32_t>{31});
  EXPECT_NEAR(Overlay_GetCueQueue().slots[1].time_left, 0.5f, 1e-6f);
  Overlay_UpdateCueQueue(0.5f);
  kinds.clear();
  EXPECT_EQ(ActiveKinds(&kinds), 0);
  busy = 0;
  Overlay_UpdateCueQueue(0.5f);
  EXPECT_TRUE(raised.empty());
}

TEST_F(CueQueue, AFreeChannelReleasesOneCueAFrameWithItsSubject) {
  int subject_a = 0, newest = 0;
  evaluated = &subject_a;
  ASSERT_EQ(Overlay_QueueCueForSubject(0x100 + 40, 0x103, 5.0f), 1);  // kind and priority keep their low bytes
  evaluated = nullptr;
  this->newest = &newest;
  ASSERT_EQ(Overlay_QueueCueForSubject(41, 3, 5.0f), 1);
  Overlay_QueueDelayedCue(7, 0.0f, 0.0f);  // released at once, without subject
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(Overlay_WasCueKindReleased(7), 1);
  busy = 0;
  Overlay_UpdateCueQueue(0.1f);
  Overlay_UpdateCueQueue(0.1f);
  Overlay_UpdateCueQueue(0.1f);
  ASSERT_EQ(raised.size(), 3u);
  EXPECT_EQ(raised[0].subject, nullptr);
  EXPECT_EQ(raised[1].event, OVERLAY_CUE_EVENT);
  EXPECT_EQ(raised[1].subject, &subject_a);
  EXPECT_EQ(raised[1].kind, 40);
  EXPECT_EQ(raised[1].priority, 3.0f);
  EXPECT_EQ(raised[2].subject, &newest);
  EXPECT_EQ(raised[2].kind, 41);
  // A slot's release clears the marks, sets the last kind to 1 and the priority back to 0.
  EXPECT_EQ(Overlay_WasCueKindReleased(7), 0);
  EXPECT_EQ(Overlay_GetLastCueKind(), 1);
  EXPECT_EQ(Overlay_GetCueQueue().current_priority, 0.0f);
  EXPECT_EQ(Overlay_ClearCurrentCue(), 0);
  EXPECT_EQ(Overlay_GetCueKind(), 0);
  EXPECT_EQ(Overlay_GetLastCueKind(), 0);
}

TEST_F(CueQueue, ADelayedCueWaitsItsDrawnDelayAndCountsRepeats) {
  Overlay_GetPresentationRandom().Seed(5);
  Overlay_QueueDelayedCue(12, 1.0f, 2.0f);
  const float delay = Overlay_GetCueQueue().delayed.time_left;
  EXPECT_GE(delay, 1.0f);
  EXPECT_LT(delay, 2.0f);
  // A pending delayed cue holds the slots back even with the channel free.
  Overlay_QueueCue(50, nullptr, 10.0f, 0.0f);
  busy = 0;
  Overlay_UpdateCueQueue(0.9f);
  EXPECT_TRUE(raised.empty());
  // The delayed cue goes first; the slot follows in the same frame unless
  // the rules took channel 4 meanwhile.
  Overlay_GetCueServices().ScriptBind_RaiseGameEvent = [](int32_t e) {
    world->Record(e, nullptr);
    world->busy = 1;
  };
  Overlay_UpdateCueQueue(1.2f);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(Overlay_GetLastCueKind(), 12);
  EXPECT_EQ(Overlay_GetCueRepeatCount(), 0);
  busy = 0;
  Overlay_QueueDelayedCue(12, -1.0f, 0.0f);
  EXPECT_EQ(Overlay_GetCueRepeatCount(), 1);
  Overlay_QueueDelayedCue(13, -1.0f, 0.0f);
  EXPECT_EQ(Overlay_GetCueRepeatCount(), 0);
  EXPECT_EQ(Overlay_WasCueKindReleased(12), 1);
  EXPECT_EQ(Overlay_WasCueKindReleased(13), 1);
  EXPECT_EQ(Overlay_WasCueKindReleased(104), 0);
  busy = 0;
  Overlay_UpdateCueQueue(0.1f);
  EXPECT_EQ(raised.size(), 4u);
  EXPECT_EQ(raised.back().kind, 50);
  // The clear zeroes the first word too; the reset sets it.
  Overlay_ClearCueQueue();
  EXPECT_EQ(Overlay_GetCueQueue().started, 0);
  Overlay_ResetCueQueue();
  EXPECT_EQ(Overlay_GetCueQueue().started, 1);
}

}  // namespace cue_queue_test
