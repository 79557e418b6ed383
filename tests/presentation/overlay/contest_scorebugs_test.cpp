// The feed ring against a plain queue, the training camp's feed and the
// ladder battle's in and out over a live element with recorded events.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/scorebug/contest_scorebugs.h"

namespace contest_scorebugs_test {

// Feeds one pseudo-random series of pushes and pops to a ring of capacity N and to a std::deque,
// and compares them after every step. The deque has no limit of its own, so the test adds to it
// only when the ring accepts. The fixed seed makes a failing step number repeatable.
template <int32_t N>
void RunAgainstQueue(uint32_t seed) {
  SCOREBUG_FEED_RING<SCOREBUG_CAMP_ENTRY, N> ring;
  std::deque<int32_t> model;
  uint32_t state = seed;
  for (int32_t step = 0; step < 4000; ++step) {
    state = state * 1664525u + 1013904223u;
    // Takes the choice from the upper bits because the low bits of such a generator repeat after
    // short cycles. About two steps in three push, so the ring is often full and refusals get
    // exercised.
    if ((state >> 16) % 3 != 0) {
      const int32_t pushed = ring.Push({step, 0, 0.0f});
      ASSERT_EQ(pushed, static_cast<int32_t>(model.size()) < N ? 1 : 0) << step;
      if (pushed) model.push_back(step);
    } else {
      SCOREBUG_CAMP_ENTRY out = {-1, 0, 0.0f};
      const int32_t popped = ring.Pop(&out);
      ASSERT_EQ(popped, model.empty() ? 0 : 1) << step;
      if (popped) {
        EXPECT_EQ(out.kind, model.front());
        model.pop_front();
      }
    }
    ASSERT_EQ(ring.count, static_cast<int32_t>(model.size()));
    // An index of -1 is the marker: read is -1 exactly when the ring is empty, write exactly when
    // it is full.
    ASSERT_EQ(ring.read == -1, model.empty());
    ASSERT_EQ(ring.write == -1, static_cast<int32_t>(model.size()) == N);
  }
}

TEST(ScorebugFeedRing, PushesAndPopsFollowAQueueAndAFullRingRefuses) {
  RunAgainstQueue<4>(7);
  RunAgainstQueue<8>(11);
  // With one slot, every accepted push goes straight from empty to full, so both markers change on
  // each success.
  RunAgainstQueue<1>(3);
}

class ContestScorebugs : public ::testing::Test {
 public:
  void SetUp() override {
    world = this;
    GameType_SetCurrent(&type);
    Overlay_Init(Overlay_GetManager(), 0, 0);
    // Starts from the services in place and replaces just the event sender, so the other calls
    // keep working.
    SCOREBUG_SERVICES s = Overlay_GetScorebugServices();
    s.Overlay_SendElementEvent = [](OVERLAY_ELEMENT*, uint32_t event) { world->events.push_back(event); };
    Overlay_SetScorebugServices(&s);
  }
  // The game type is a member of the fixture, so it is unset here before the fixture is destroyed.
  void TearDown() override {
    Overlay_StopScorebug();
    Overlay_Shutdown(Overlay_GetManager());
    Overlay_SetScorebugServices(nullptr);
    GameType_SetCurrent(nullptr);
  }
  // Picks the scorebug through the rule word, then runs one update of zero length before looking
  // up its element. The element is forced to ready by hand, and events sent so far are dropped, so
  // a test sees only what follows.
  void Start(int32_t kind, uint32_t scene) {
    GameType_SetRuleWord(SCOREBUG_RULE_WORD, static_cast<uint32_t>(kind));
    Overlay_StartScorebug();
    Overlay_UpdateScorebug(0.0f);
    OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), scene, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->flags & (OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_HIDE_ALL), 0u);
    e->state = OVERLAY_STATE_READY;
    e->flags |= OVERLAY_FLAG_HIDDEN;  // given up: live without a scene
    events.clear();
  }
  // The event sender is a lambda without captures, so it reaches the running fixture through this
  // pointer.
  static inline ContestScorebugs* world = nullptr;
  GAMETYPE_REPLAY type;
  std::vector<uint32_t> events;
};

TEST_F(ContestScorebugs, TheLadderComesInOnceShownAndGoesOutWhenHidden) {
  Start(SCOREBUG_KIND_LADDER_PICKUP, SCOREBUG_LADDER_SCENE);
  Overlay_UpdateScorebug(0.1f);
  EXPECT_TRUE(events.empty());
  Overlay_ShowScorebug();
  Overlay_UpdateScorebug(0.1f);
  Overlay_UpdateScorebug(0.1f);
  Overlay_HideScorebug();
  Overlay_UpdateScorebug(0.1f);
  EXPECT_EQ(events, (std::vector<uint32_t>{SCOREBUG_EVENT_IN, SCOREBUG_EVENT_OUT}));
}

TEST(LadderScorebug, TheSceneShowsTheTwoASidePartsOnlyWithTwoPlayersASide) {
  GAMETYPE_REPLAY type;
  GameType_SetCurrent(&type);
  const struct {
    uint32_t players, sub_element;
    int32_t taken, visible;
  } rows[] = {{2, 0x073b1570u, 1, -1}, {2, 0xd6aeca32u, 1, -1}, {2, 0x22002118u, 1, 0}, {3, 0x073b1570u, 1, 0},
              {3, 0x22002118u, 1, -1}, {3, 0x12345678u, 0, 7}};
  for (const auto& r : rows) {
    GameType_SetRuleWord(4, r.players);
    // Starts at 7 so that an id the callback does not take (0x12345678) can be seen to leave the
    // value alone.
    int32_t visible = 7;
    EXPECT_EQ(Overlay_LadderScorebugCallback(r.sub_element, &visible), r.taken) << std::hex << r.sub_element;
    EXPECT_EQ(visible, r.visible) << r.players << " " << std::hex << r.sub_element;
  }
  GameType_SetCurrent(nullptr);
}

TEST_F(ContestScorebugs, TheCampsFeedFillsFourSlotsReusesTheLastAndRefusesAFullRing) {
  Start(SCOREBUG_KIND_TRAINING_CAMP, SCOREBUG_TRAINING_CAMP_SCENE);
  SCOREBUG_TRAINING_CAMP* camp = Overlay_GetTrainingCamp();
  ASSERT_NE(camp, nullptr);
  EXPECT_EQ(camp->display_timer, 5.0f);
  // Four entries fill the ring while the bar is still hidden. They survive the clearing when it
  // comes in, and the later updates move them into slots.
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(camp->PostFeedEntry(i, 10 * i, 0.5f), 0);
  EXPECT_EQ(camp->PostFeedEntry(4, 40, 0.5f), -1);
  Overlay_ShowScorebug();
  Overlay_UpdateScorebug(0.1f);  // in, the feed cleared
  EXPECT_EQ(events, std::vector<uint32_t>{SCOREBUG_EVENT_IN});
  for (int32_t i = 0; i < 4; ++i) Overlay_UpdateScorebug(0.1f);  // one line per idle update
  EXPECT_EQ(camp->slot_count, 4);
  // The ring has been drained into the slots by now, so posting works again although all four
  // slots are taken.
  EXPECT_EQ(camp->PostFeedEntry(5, 50, 0.0f), 0);
  Overlay_UpdateScorebug(0.1f);
  EXPECT_EQ(camp->slot_count, 4);
  ASSERT_NE(camp->GetLine(3), nullptr);
  EXPECT_EQ(camp->GetLine(3)->kind, 5) << "the fourth slot is reused";
  EXPECT_EQ(camp->GetLine(2)->kind, 2);
  EXPECT_EQ(camp->GetLine(4), nullptr);
  camp->RemoveFirstLine();
  EXPECT_EQ(camp->slot_count, 3);
  EXPECT_EQ(camp->GetLine(0)->kind, 1);
  int32_t lines = 0;
  for (uint32_t e : events) lines += e == SCOREBUG_EVENT_FEED_LINE_IN;
  // Four first lines plus the one that reused a slot: a replacement announces itself too.
  EXPECT_EQ(lines, 5);
  events.clear();
  camp->ClearFeed();
  EXPECT_EQ(events, std::vector<uint32_t>{SCOREBUG_EVENT_FEED_CLEARED});
  EXPECT_EQ(camp->slot_count, 0);
  events.clear();
  Overlay_HideScorebug();
  Overlay_UpdateScorebug(0.1f);
  EXPECT_EQ(events, std::vector<uint32_t>{SCOREBUG_EVENT_OUT});
}

TEST_F(ContestScorebugs, NineDrillEventsInOneFrameKeepTheLastEightAndEachShownLineIsHandedBack) {
  // Static so the captureless lambdas can use them, and therefore reset by hand on each run.
  static int32_t pending = 0;
  static std::vector<uint32_t> returned;
  pending = 0;
  returned.clear();
  SCOREBUG_DRILL_SERVICES d;
  d.Drill_TakeEvents = [](SCOREBUG_DRILL_ENTRY* out, int32_t max) {
    const int32_t n = pending < max ? pending : max;
    // The seventh word carries the value to hand back, 100 for the oldest event, up to 108 when
    // nine are taken.
    for (int32_t i = 0; i < n; ++i) out[i] = {{0, 0, 0, 0, 0, 0, static_cast<uint32_t>(100 + i)}};
    pending = 0;
    return n;
  };
  d.Drill_ReturnValue = [](uint32_t value) { returned.push_back(value); };
  Overlay_SetDrillScorebugServices(&d);
  GameType_SetDrillRunning(1);
  Start(SCOREBUG_KIND_DRILLS, SCOREBUG_DRILLS_SCENE);
  SCOREBUG_DRILLS* drills = Overlay_GetDrills();
  ASSERT_NE(drills, nullptr);
  Overlay_ShowScorebug();
  Overlay_UpdateScorebug(0.1f);
  EXPECT_EQ(drills->shown, 1);
  pending = 9;
  Overlay_UpdateScorebug(0.1f);  // pulled, and the first line shown
  EXPECT_EQ(drills->ring.count, 7);
  // Values 101 to 108 stay in the ring; 100 is dropped without being handed back. Showing 101
  // returns it and leaves seven waiting.
  EXPECT_EQ(returned, std::vector<uint32_t>{101}) << "the oldest of nine dropped";
  for (int32_t i = 0; i < 7; ++i) Overlay_UpdateScorebug(0.1f);
  EXPECT_EQ(returned.size(), 8u);
  EXPECT_EQ(returned.back(), 108u);
  EXPECT_EQ(drills->slot_count, 4);
  EXPECT_EQ(drills->slots[3].words[6], 108u);
  // The display time runs out: the feed goes at once.
  events.clear();
  // Sixty updates of 0.1 add up to about six seconds. Four lines are showing, yet a single cleared
  // event is expected.
  for (int32_t i = 0; i < 60; ++i) Overlay_UpdateScorebug(0.1f);
  EXPECT_EQ(drills->slot_count, 0);
  EXPECT_EQ(events, std::vector<uint32_t>{SCOREBUG_EVENT_FEED_CLEARED});
  // A drill that stops running takes the bar out.
  events.clear();
  GameType_SetDrillRunning(0);
  Overlay_UpdateScorebug(0.1f);
  EXPECT_EQ(events, std::vector<uint32_t>{SCOREBUG_EVENT_OUT});
  Overlay_SetDrillScorebugServices(nullptr);
}

}  // namespace contest_scorebugs_test
