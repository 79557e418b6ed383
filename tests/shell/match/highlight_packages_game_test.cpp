// The highlight packages in the program's own game: the rules' play
// captures are stored on "TMP:"; at a quarter's end the director's rules
// queue the package of the most notable recent play and let it go, and the
// package reel plays the queued clip from its file while play stands still,
// then ends. The same seed plays the same game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "presentation/events/director_event_dispatch.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/highlight_queue.h"
#include "presentation/replay/highlight_reel.h"
#include "presentation/replay/replay_captures.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace highlight_packages_game_test {

struct STORE {
  DIRECTOR_EVENT_LISTENER listener{};
  bool registered = false;
  int32_t made = 0, stored = 0;
  // The package reel the director started: its queue when it took it, how
  // many of those were stored clips, whether play stood still then, the
  // frames it played, the clips it played and its ends.
  int32_t packages = 0, items = 0, stored_items = 0, still_at_start = -1;
  int32_t played_frames = 0, clips_played = 0, last_clip = -1, last_phase = 0, ended = 0;

  static STORE* current;
  static void Listen(int32_t, const DIRECTOR_EVENT* newest) {
    if (newest && newest->id == DIRECTOR_EVENT_MADE_SHOT) ++current->made;
  }
  void Frame() {
    if (!registered) {
      registered = true;
      listener.callback = &Listen;
      Presentation_AddDirectorEventListener(&listener);
    }
    stored = std::max(stored, Replay_CountValidCaptures(0));
    const HIGHLIGHT_REEL* package = Replay_GetPackageReel(0);
    const bool current_package = Replay_GetCurrentReel() == package;
    const int32_t phase = current_package ? package->phase : 0;
    if (phase > 0 && last_phase == 0) {
      ++packages;
      items += package->clip_count;
      for (int32_t i = 0; i < package->clip_count; ++i) stored_items += Replay_IsCaptureNumbered(package->clips[i]);
    }
    if (phase == 6) {
      if (still_at_start < 0) still_at_start = GameType_GetCurrentStateId() != GAME_STATE_LIVE ? 1 : 0;
      if (package->current_clip != last_clip) ++clips_played, last_clip = package->current_clip;
      ++played_frames;
    }
    if (phase == 0 && last_phase >= 6) ++ended, last_clip = -1;
    last_phase = phase;
  }
  static void OnFrame(int64_t, void* context) { static_cast<STORE*>(context)->Frame(); }
};
STORE* STORE::current = nullptr;

class HIGHLIGHT_PACKAGES_GAME : public program_game::PROGRAM_GAME {};

TEST_F(HIGHLIGHT_PACKAGES_GAME, TheDirectorsQueuedPackageOfAStoredCapturePlaysAtAQuartersEndAndEnds) {
  STORE s;
  STORE::current = &s;
  KZMATCH_OPTIONS options;
  options.period_minutes = 2;
  options.seed = 9;
  options.frame = &STORE::OnFrame;
  options.context = &s;
  KZMATCH_RESULT result;
  ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
  STORE::current = nullptr;
  std::printf("[ game ] %d made baskets, %d-%d; %d play captures stored at most\n", s.made,
              result.teams[0].points, result.teams[1].points, s.stored);
  std::printf("[ game ] %d packages of %d items (%d stored clips): %d clips played over %d frames, %d ended\n",
              s.packages, s.items, s.stored_items, s.clips_played, s.played_frames, s.ended);
  ASSERT_GE(s.stored, 1) << "the rules' play captures are stored";
  ASSERT_GE(s.packages, 1) << "the director queued a package";
  EXPECT_EQ(s.stored_items, s.items) << "each queued clip stored on TMP:";
  EXPECT_EQ(s.clips_played, s.items) << "each queued clip played";
  EXPECT_GT(s.played_frames, 60);
  EXPECT_EQ(s.still_at_start, 1) << "while play stands still";
  EXPECT_EQ(s.ended, s.packages) << "every package ended";
  EXPECT_EQ(Replay_GetCurrentReel(), nullptr);
}

}  // namespace highlight_packages_game_test
