// The program's match keeps clips on "TMP:": the set-up opens the clip
// store after the recorder (its four output files are made), a play
// capture the presentation asks for after the first basket is stored as a
// clip file of the whole live recording once its post-roll has run, and
// the match end closes the store and ends the captures.
#include <gtest/gtest.h>

#include "engine/file/file_system.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "presentation/replay/clip_store.h"
#include "presentation/replay/replay_captures.h"
#include "presentation/replay/replay_recorder.h"
#include "tests/shell/match/program_game.h"

namespace clip_store_game_test {

class CLIP_STORE_GAME : public program_game::PROGRAM_GAME {};

bool FileOf(const char16_t* name, uint64_t* size) {
  KZFILEINFO info;
  info.ClearHead();
  if (!File_GetFileSystem().GetFileInfo(&info, name)) return false;
  *size = info.size;
  return true;
}

struct WATCH {
  int32_t files_ready = 0, started = 0, done = 0;
  int64_t started_at = -1, stored_at = -1;
  uint64_t clip_size = 0;
  uint32_t expected_size = 0;
  static void OnProgress(const KZMATCH_PROGRESS& p, void* context) {
    WATCH* w = static_cast<WATCH*>(context);
    if (w->done || !Replay_GetLiveStream() || !Replay_IsCapturing()) return;
    uint64_t size = 0;
    if (!w->files_ready && Replay_GetClipStoreState().write_state == 2)
      w->files_ready = FileOf(u"TMP:tr0000000.iff", &size) && FileOf(u"TMP:amb0000000.iff", &size) &&
                       FileOf(u"TMP:seq000000.iff", &size) && FileOf(u"TMP:ts0000000.iff", &size);
    if (!w->started && Rules_GetTeamOneScore() + Rules_GetTeamTwoScore() > 0) {
      w->started = Replay_StartPlayCapture(3, Actor_GetFirstPlayer(), nullptr, 5.0f, 1.0f, 0);
      if (w->started) w->started_at = static_cast<int64_t>(p.frame);
    }
    const REPLAY_CAPTURE_PLAY& c = Replay_GetCaptureBlock().plays[0];
    if (w->started && (c.state & REPLAY_CAPTURE_COMPLETE)) {
      w->stored_at = static_cast<int64_t>(p.frame);
      w->expected_size = Replay_GetClipFileSize();
      FileOf(u"TMP:tr0000000.iff", &w->clip_size);
      w->done = 1;
      Rules_SetGameOver(1);
      Rules_EndGame(0);
      GameType_SetState(12);
    }
  }
};

TEST_F(CLIP_STORE_GAME, AMadeBasketsPlayCaptureIsStoredOnTmpAndTheEndClosesTheStore) {
  KZMATCH_OPTIONS options;
  options.period_minutes = 2;
  options.seed = 3;
  WATCH watch;
  options.progress = &WATCH::OnProgress;
  options.context = &watch;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  EXPECT_EQ(watch.files_ready, 1) << "the store's output files";
  ASSERT_EQ(watch.started, 1) << "no basket: " << result.reason;
  ASSERT_EQ(watch.done, 1) << "the clip was never stored: " << result.reason;
  EXPECT_GE(watch.stored_at - watch.started_at, 60) << "a second of post-roll";
  EXPECT_EQ(watch.clip_size, watch.expected_size);
  EXPECT_GT(watch.expected_size, REPLAY_RECORDER_SIZE);
  EXPECT_EQ(Replay_GetClipStoreState().open, 0) << "the match end closes the store";
  EXPECT_EQ(Replay_GetCaptureBlock().active, 0);
}

}  // namespace clip_store_game_test
