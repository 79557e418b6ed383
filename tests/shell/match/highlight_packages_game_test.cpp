// The highlight packages in the program's own game: the rules' play
// captures are stored on "TMP:"; in the first dead ball from the second
// period on the package of the most notable recent play (row 1) is queued
// as the director asks for one, and the package reel plays the queued clip
// from its file while play stands still, then ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/flow/match_clock.h"
#include "league/records/small_accessors.h"
#include "presentation/events/director_event_dispatch.h"
#include "presentation/events/event_queries.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/packages/highlight_packages.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/highlight_queue.h"
#include "presentation/replay/replay_captures.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace highlight_packages_game_test {

constexpr int32_t kRow = 1;  // the most notable recent play

struct STORE {
  DIRECTOR_EVENT_LISTENER listener{};
  bool registered = false;
  int32_t made = 0;
  // The request in the first dead ball from the second period on.
  int32_t requested = 0, available_seen = 0, stored = 0, items = 0, stored_items = 0, reel_clips = 0;
  // The package reel that plays the queue: frames in phase 6, whether play
  // stood still when it started, its last phase, and its end.
  int32_t played_frames = 0, still_at_start = -1, last_phase = 0, ended = 0, clips_played = 0, last_clip = -1;

  void OnMadeShot(const DIRECTOR_EVENT*) { ++made; }
  static STORE* current;
  static void Listen(int32_t, const DIRECTOR_EVENT* newest) {
    if (newest && newest->id == DIRECTOR_EVENT_MADE_SHOT) current->OnMadeShot(newest);
  }
  // As the director asks for a package: the moment of the most notable
  // recent play (row 1), queued and played.
  void Request() {
    if (Replay_StartReel(nullptr, nullptr, nullptr, kRow, 1, 0) == 0) return;
    requested = 1;
    items = Replay_GetQueueCount();
    for (int32_t i = 0; i < items; ++i) stored_items += Replay_IsCaptureNumbered(Replay_GetQueueClip(i));
    Replay_PlayQueuedClips(0);
    Replay_GoReel();
    const HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
    reel_clips = reel == Replay_GetPackageReel(0) ? reel->clip_count : 0;
  }
  void Frame() {
    if (!registered) {
      registered = true;
      listener.callback = &Listen;
      Presentation_AddDirectorEventListener(&listener);
    }
    const int32_t state = GameType_GetCurrentStateId();
    if (!requested && Rules_GetCurrentPeriod() >= 2 && state != GAME_STATE_LIVE && !Replay_GetCurrentReel()) {
      available_seen |= Replay_IsMomentAvailable(nullptr, nullptr, nullptr, kRow);
      if (available_seen) Request();
    }
    stored = std::max(stored, Replay_CountValidCaptures(0));
    const HIGHLIGHT_REEL* package = Replay_GetPackageReel(0);
    const bool current_package = Replay_GetCurrentReel() == package;
    const int32_t phase = current_package ? package->phase : 0;
    if (phase == 6) {
      if (still_at_start < 0) still_at_start = state != GAME_STATE_LIVE ? 1 : 0;
      if (package->current_clip != last_clip) ++clips_played, last_clip = package->current_clip;
      ++played_frames;
    }
    if (last_phase >= 6 && !current_package) ++ended;
    last_phase = phase;
  }
  static void OnFrame(int64_t, void* context) { static_cast<STORE*>(context)->Frame(); }
};
STORE* STORE::current = nullptr;

class HIGHLIGHT_PACKAGES_GAME : public program_game::PROGRAM_GAME {};

TEST_F(HIGHLIGHT_PACKAGES_GAME, AQueuedPackageOfTheGamesStoredCaptureStartsInADeadBallAndEnds) {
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
  std::printf("[ game ] %d play captures stored at most\n", s.stored);
  std::printf("[ game ] %d made baskets; in a dead ball %d items (%d stored clips), the package reel %d "
              "clips, %d played over %d frames, ended %d\n",
              s.made, s.items, s.stored_items, s.reel_clips, s.clips_played, s.played_frames, s.ended);
  ASSERT_GE(s.stored, 1) << "the rules' play captures are stored";
  ASSERT_EQ(s.requested, 1) << "the moment was available in a dead ball";
  EXPECT_EQ(s.items, 1);
  EXPECT_EQ(s.stored_items, s.items) << "a clip stored on TMP:";
  EXPECT_EQ(s.reel_clips, s.items) << "the package reel took the queue";
  EXPECT_EQ(s.clips_played, s.items) << "each queued clip played";
  EXPECT_GT(s.played_frames, 60);
  EXPECT_EQ(s.still_at_start, 1) << "while play stands still";
  EXPECT_GT(s.ended, 0) << "the reel ended";
  EXPECT_EQ(Replay_GetCurrentReel(), nullptr);
}

}  // namespace highlight_packages_game_test
