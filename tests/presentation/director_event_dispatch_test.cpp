// The one way director events come in: the history stores, then every
// listener sees the stored node, newest listener first; a closed history
// takes nothing; the possession's own record is appended between the end
// and start of play, so listeners see the new index.
#include "presentation/events/director_event_dispatch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "presentation/events/possession_events.h"
#include "presentation/replay/director_events.h"
#include "tests/support/replay_fixture.h"

namespace director_event_dispatch_test {

// One call as a listener got it. The node pointer is kept to compare identity between listeners,
// and the id is copied during the call, so checking it later needs no read through the node.
struct SEEN {
  char who;
  int32_t possession;
  const DIRECTOR_EVENT* node;
  int32_t id;
};
std::vector<SEEN> seen;

void SeenByA(int32_t possession, const DIRECTOR_EVENT* node) { seen.push_back({'A', possession, node, node->id}); }
void SeenByB(int32_t possession, const DIRECTOR_EVENT* node) { seen.push_back({'B', possession, node, node->id}); }

// The history is reset but not opened here, so each test chooses when events begin to be taken.
// The listeners are members registered by address, so TearDown empties the list before the fixture
// and its two nodes go away.
class Dispatch : public replay_fixture::REPLAY_TEST {
 protected:
  DIRECTOR_EVENT_LISTENER a_{&SeenByA, nullptr}, b_{&SeenByB, nullptr};
  void SetUp() override {
    REPLAY_TEST::SetUp();
    StartReplayMatch();
    // Services go first, so the resets below and the test itself run without callbacks left by an
    // earlier test.
    Replay_SetHistoryServices(nullptr);
    Replay_ResetHistory();
    Presentation_ResetDirectorEvents();
    seen.clear();
  }
  void TearDown() override {
    Presentation_ResetDirectorEvents();
    Replay_ResetHistory();
    REPLAY_TEST::TearDown();
  }
  // Ids in the order they were stored, oldest first; empty when the history holds nothing.
  static std::vector<int32_t> Stored() {
    std::vector<int32_t> ids;
    for (const DIRECTOR_EVENT* n = Replay_GetOldestEvent(); n; n = Replay_GetNewerEvent(n)) ids.push_back(n->id);
    return ids;
  }
};

TEST_F(Dispatch, AClosedHistoryTakesNothingAndTheOpeningPassesTheListenersOnce) {
  Presentation_AddDirectorEventListener(&a_);
  uint32_t word = 7;
  Presentation_PostDirectorEventParts(DIRECTOR_EVENT_SHOTCLOCK_RESET, nullptr, &word);
  Presentation_PostDirectorEvent(nullptr);
  EXPECT_TRUE(Stored().empty());
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(Replay_GetPossessionIndex(), -1);

  Presentation_OpenDirectorEvents();
  // Opening stores two events but the listener hears one: the possession's record goes into the
  // history without passing the listeners, and only the start of play is dispatched, already under
  // possession 0.
  EXPECT_EQ(Stored(), (std::vector<int32_t>{DIRECTOR_EVENT_POSSESSION_INFO, DIRECTOR_EVENT_PLAY_START}));
  EXPECT_EQ(Replay_GetPossessionIndex(), 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].id, DIRECTOR_EVENT_PLAY_START);
  EXPECT_EQ(seen[0].possession, 0);
  EXPECT_EQ(seen[0].node, Replay_GetNewestEvent());
}

TEST_F(Dispatch, TheLastListenerRegisteredHearsFirstAndBothSeeTheStoredCopy) {
  Presentation_OpenDirectorEvents();
  Presentation_AddDirectorEventListener(&a_);
  Presentation_AddDirectorEventListener(&b_);
  seen.clear();
  uint32_t word = 24;
  Presentation_PostDirectorEventParts(DIRECTOR_EVENT_SHOTCLOCK_RESET, nullptr, &word);
  word = 0;  // the poster's buffer may die: listeners read the history's copy
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].who, 'B');
  EXPECT_EQ(seen[1].who, 'A');
  EXPECT_EQ(seen[0].node, seen[1].node);
  EXPECT_EQ(seen[0].possession, 0);
  EXPECT_EQ(seen[1].possession, 0);
  // The stored part must lie elsewhere than the poster's word. Reading 24 after the word was set
  // to 0 shows the bytes were copied during the post.
  ASSERT_NE(seen[0].node->part[1], &word);
  uint32_t stored = 0;
  std::memcpy(&stored, seen[0].node->part[1], 4);
  EXPECT_EQ(stored, 24u);
}

// Linking a node that is already in the list could close it into a loop or cut off its tail;
// exactly two calls rule out both. The order B, A fits either leaving a repeated listener in place
// or moving it to the front, so this test does not settle which.
TEST_F(Dispatch, AListenerAddedAgainStaysOnceAndTheListStaysWhole) {
  Presentation_OpenDirectorEvents();
  Presentation_AddDirectorEventListener(&a_);
  Presentation_AddDirectorEventListener(&b_);
  Presentation_AddDirectorEventListener(&a_);
  Presentation_AddDirectorEventListener(&b_);
  seen.clear();
  uint32_t word = 3;
  Presentation_PostDirectorEventParts(DIRECTOR_EVENT_SHOTCLOCK_RESET, nullptr, &word);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].who, 'B');
  EXPECT_EQ(seen[1].who, 'A');
}

// One call stores three events and moves the index from 0 to 1. The end of play is heard with 0
// and the start with 1, while the record between them is not heard.
TEST_F(Dispatch, ANewPossessionsRecordIsAppendedBetweenTheEndAndStartOfPlay) {
  Presentation_OpenDirectorEvents();
  Presentation_AddDirectorEventListener(&a_);
  seen.clear();
  Presentation_PostPossessionInfoEvent();
  EXPECT_EQ(Replay_GetPossessionIndex(), 1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].id, DIRECTOR_EVENT_PLAY_END);
  EXPECT_EQ(seen[0].possession, 0);
  EXPECT_EQ(seen[1].id, DIRECTOR_EVENT_PLAY_START);
  EXPECT_EQ(seen[1].possession, 1);
  // The end of play keeps no payload whatever the poster hands in.
  uint32_t buffers[2][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
  Presentation_PostDirectorEventParts(DIRECTOR_EVENT_PLAY_END, buffers[0], buffers[1]);
  EXPECT_EQ(Replay_GetNewestEvent()->id, DIRECTOR_EVENT_PLAY_END);
  EXPECT_EQ(Replay_GetNewestEvent()->part[0], nullptr);
  EXPECT_EQ(Replay_GetNewestEvent()->part[1], nullptr);
}

TEST_F(Dispatch, TheHistorysClearDropsTheListenersAndAStoredEventFeedsTheMomentumOnce) {
  // Static because lambdas without captures, as plain function pointers need, can't reach ordinary
  // locals. Statics outlive a run, hence the separate zeroing.
  static int32_t fed = 0, cleared = 0;
  fed = cleared = 0;
  REPLAY_HISTORY_SERVICES s{};
  s.feed_crowd_momentum = [](const DIRECTOR_EVENT*) { ++fed; };
  s.reset_listeners = [] {
    ++cleared;
    Presentation_ResetDirectorEvents();
  };
  Replay_SetHistoryServices(&s);
  Presentation_OpenDirectorEvents();
  // The feed counts stored events, not dispatched ones, so it also gets the record that listeners
  // never hear.
  EXPECT_EQ(fed, 2);  // the record and the start of play
  Presentation_AddDirectorEventListener(&a_);
  Replay_ClearHistory();
  EXPECT_EQ(cleared, 1);
  Replay_ResetHistory();
  Presentation_OpenDirectorEvents();
  // The listener was added after the first opening, so a call could only come from the second one;
  // none shows that the clear removed it.
  EXPECT_TRUE(seen.empty());
  Replay_SetHistoryServices(nullptr);
}

// While the game clock is stopped (a dead ball, a free throw) the events
// of several frames share one game-clock stamp, and the elapsed stamp
// still orders them.
TEST_F(Dispatch, AStoppedClockStampsEqualGameTimesAndRisingElapsedTimes) {
  Presentation_OpenDirectorEvents();
  Replay_AdvanceHistoryClocks(1, 3.0f);
  uint32_t word = 1;
  for (int32_t frame = 0; frame < 3; ++frame) {
    Replay_AdvanceHistoryClocks(0, 0.5f);
    Presentation_PostDirectorEventParts(DIRECTOR_EVENT_SHOTCLOCK_RESET, nullptr, &word);
  }
  std::vector<float> game, elapsed;
  // Walks back from the newest event and stops at the start of play stored by the opening.
  // Inserting at the front turns the stamps into posting order.
  for (const DIRECTOR_EVENT* n = Replay_GetNewestEvent(); n && n->id == DIRECTOR_EVENT_SHOTCLOCK_RESET; n = n->older) {
    game.insert(game.begin(), n->game_time);
    elapsed.insert(elapsed.begin(), n->elapsed_time);
  }
  // The running step takes both clocks to 3.0; each stopped frame then adds 0.5 to the elapsed
  // time alone, giving 3.5, 4.0 and 4.5. These values are exact in binary, so comparing floats for
  // equality works.
  EXPECT_EQ(game, (std::vector<float>{3.0f, 3.0f, 3.0f}));
  EXPECT_EQ(elapsed, (std::vector<float>{3.5f, 4.0f, 4.5f}));
}

}  // namespace director_event_dispatch_test
