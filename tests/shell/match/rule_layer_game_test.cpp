// The rule layer in the program's own game (tools/app/kzmatch_game.h) on
// the built data set: a player's tenth point posts a milestone into the
// director-event history, and the default director rule that arms the
// arena board's cue at the first change of possession makes the board's
// event fire (its rule counts it in counter 42) about three seconds later.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>

#include "engine/memory/window.h"
#include "presentation/replay/director_events.h"
#include "script/bind/rule_layer.h"
#include "script/bind/script_bind.h"
#include "script/bind/script_globals.h"
#include "script/director/career_database.h"
#include "stats/ids/stat_ids.h"
#include "stats/value/stat_live.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace rule_layer_game_test {

struct WATCH {
  // The first player to reach ten points, the frame he did, and the
  // milestones the history held by then.
  const PLAYERDATA* tenth = nullptr;
  int64_t tenth_frame = -1;
  int64_t milestone_frame = -1;
  std::set<std::pair<uint32_t, uint32_t>> milestones;  // {player word, counter << 16 | value}
  int32_t armed_frame = -1, fired_frame = -1;
  int32_t board_count = 0;
  int32_t bound = 0;
  float most = 0.0f;

  static void OnFrame(int64_t frame, void* context) {
    WATCH* w = static_cast<WATCH*>(context);
    for (const DIRECTOR_EVENT* n = Replay_FindEvent(59); n; n = Replay_FindOlderEvent(n, 59)) {
      if (!n->part[1]) continue;
      uint32_t words[2];
      std::memcpy(words, n->part[1], 8);
      w->milestones.insert({words[0], words[1]});
    }
    for (int32_t slot = 0; slot < SCRIPTBIND_MILESTONE_SLOTS; ++slot) {
      const PLAYERDATA* p = ScriptBind_GetMilestonePlayer(slot);
      if (p) {
        w->bound = std::max(w->bound, slot + 1);
        w->most = std::max(w->most, Stats_GetLivePlayerValue(p, STAT_POINTS, 0));
      }
      if (w->tenth) continue;
      if (p && Stats_GetLivePlayerValue(p, STAT_POINTS, 0) >= 10.0f) {
        w->tenth = p;
        w->tenth_frame = frame;
      }
    }
    if (w->tenth && w->milestone_frame < 0 && w->milestones.count({Window_ToOffset(w->tenth), 10u}))
      w->milestone_frame = frame;
    const float countdown = ScriptBind_GetDisplayCueCountdown(0);
    if (w->armed_frame < 0 && countdown != SCRIPTBIND_CUE_DISARMED) w->armed_frame = static_cast<int32_t>(frame);
    if (w->armed_frame >= 0 && w->fired_frame < 0 && countdown == SCRIPTBIND_CUE_DISARMED)
      w->fired_frame = static_cast<int32_t>(frame);
    if (Script_GetGlobalInt(42) > w->board_count) w->board_count = Script_GetGlobalInt(42);
  }
  // Everything the test reads has happened: the rest of the game adds nothing.
  static int32_t Seen(void* context) {
    const WATCH* w = static_cast<const WATCH*>(context);
    return w->milestone_frame >= 0 && w->fired_frame >= 0 && w->board_count >= 1 ? 1 : 0;
  }
};

class RULE_LAYER_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

TEST_F(RULE_LAYER_GAME, ATenthPointPostsAMilestoneAndTheArmedBoardCueFires) {
  ScriptBind_DiscardEventQueue();
  WATCH watch;
  KZMATCH_OPTIONS options;
  options.period_minutes = 4;
  options.seed = 3;
  options.frame = &WATCH::OnFrame;
  options.stop = &WATCH::Seen;
  options.context = &watch;
  KZMATCH_RESULT result;
  EXPECT_EQ(Script_IsCareerDatabaseReady(), 1) << "the career front end's database loaded at start-up";
  EXPECT_NE(Script_GetCareerBoundDatabase(), nullptr);
  const int32_t ended = KzMatch_PlayGame(options, &result);
  ASSERT_TRUE(ended == 1 || result.stopped) << result.reason;
  std::printf("[ game ] tenth point at frame %lld, milestone (counter 0, 10) in the history at frame %lld; "
              "%zu milestones in all; board cue armed at frame %d, fired at frame %d, counted %d; %d players bound, most points %.0f\n",
              static_cast<long long>(watch.tenth_frame), static_cast<long long>(watch.milestone_frame),
              watch.milestones.size(), watch.armed_frame, watch.fired_frame, watch.board_count, watch.bound, watch.most);
  ASSERT_NE(watch.tenth, nullptr) << "someone scores ten in four-minute periods";
  EXPECT_GE(watch.milestone_frame, watch.tenth_frame);
  // The next play event comes at the latest as the possession after the
  // point ends: within a shot clock (24 s) and its inbound.
  EXPECT_LE(watch.milestone_frame, watch.tenth_frame + 26 * 60) << "posted by the next play event at the latest";
  ASSERT_GE(watch.armed_frame, 0) << "the first change of possession arms channel 0";
  ASSERT_GT(watch.fired_frame, watch.armed_frame);
  EXPECT_GE(watch.board_count, 1) << "the board's event reached its rule";
}

}  // namespace rule_layer_game_test
