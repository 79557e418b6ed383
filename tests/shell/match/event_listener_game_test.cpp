// The director events' listeners in the program's own game
// (tools/app/kzmatch_game.h): a counting listener registered once the game
// has opened sees every posted event once, just after it is stored, in
// store order, with the possession index the possession records have
// counted; the rules see the same events in the same order, plus those the
// posters only append (the possession records, shot outcomes and replay
// capture marks).
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "gameplay/coach/capture_marks.h"
#include "presentation/events/director_event_dispatch.h"
#include "presentation/replay/director_events.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace event_listener_game_test {

constexpr int32_t kCaptureOpen = 111;  // the replay capture's open mark

struct COUNT {
  DIRECTOR_EVENT_LISTENER listener{&COUNT::Heard, nullptr};
  bool registered = false;
  std::vector<int32_t> heard, raised;
  int32_t not_newest = 0, index_mismatch = 0, out_of_order = 0, records = 0, opened_at = -1;
  float last_elapsed = -1.0f;
  REPLAY_HISTORY_SERVICES shell{};
  static void Heard(int32_t possession, const DIRECTOR_EVENT* node);
};
COUNT* count = nullptr;

void COUNT::Heard(int32_t possession, const DIRECTOR_EVENT* node) {
  COUNT& c = *count;
  c.heard.push_back(node->id);
  if (node != Replay_GetNewestEvent()) ++c.not_newest;
  if (node->elapsed_time < c.last_elapsed) ++c.out_of_order;
  c.last_elapsed = node->elapsed_time;
  if (possession != c.opened_at + c.records) ++c.index_mismatch;
}

int32_t Raise(const void* node, int32_t immediate) {
  const int32_t id = Replay_GetEventId(static_cast<const DIRECTOR_EVENT*>(node));
  count->raised.push_back(id);
  if (id == DIRECTOR_EVENT_POSSESSION_INFO) ++count->records;
  return count->shell.raise_history_event ? count->shell.raise_history_event(node, immediate) : 0;
}

void OnFrame(int64_t, void*) {
  COUNT& c = *count;
  if (c.registered) return;
  c.registered = true;
  c.opened_at = Replay_GetPossessionIndex();
  c.shell = Replay_GetHistoryServices();
  REPLAY_HISTORY_SERVICES wrapped = c.shell;
  wrapped.raise_history_event = &Raise;
  Replay_SetHistoryServices(&wrapped);
  Presentation_AddDirectorEventListener(&c.listener);
}

class EVENT_LISTENER_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

TEST_F(EVENT_LISTENER_GAME, EveryPostedEventReachesTheListenerOnceAfterItsStoreAndTheRulesInTheSameOrder) {
  COUNT c;
  count = &c;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 3;
  options.frame = &OnFrame;
  KZMATCH_RESULT result;
  const int32_t played = KzMatch_PlayGame(options, &result);
  Replay_SetHistoryServices(&c.shell);
  count = nullptr;
  ASSERT_EQ(played, 1) << result.reason;
  ASSERT_TRUE(c.registered);
  std::vector<int32_t> posted;
  for (int32_t id : c.raised)
    if (id != DIRECTOR_EVENT_POSSESSION_INFO && id != DIRECTOR_EVENT_SHOT_OUTCOME && id != kCaptureOpen &&
        id != CAPTURE_MARK_CLOSE_EVENT)
      posted.push_back(id);
  std::printf("[ game ] %zu events raised to the rules, %zu heard by the listener, %d possession records\n",
              c.raised.size(), c.heard.size(), c.records);
  ASSERT_GT(c.heard.size(), 100u);
  EXPECT_GT(c.records, 10) << "a one-minute game of several possessions";
  EXPECT_EQ(c.heard, posted);
  EXPECT_EQ(c.not_newest, 0) << "a listener hears the node just stored";
  EXPECT_EQ(c.out_of_order, 0);
  EXPECT_EQ(c.index_mismatch, 0) << "the index rises once per possession record, before the start of play is heard";
}

}  // namespace event_listener_game_test
