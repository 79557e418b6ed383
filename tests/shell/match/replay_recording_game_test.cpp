// The program's match records itself: after the set-up every match frame
// goes into the recorder's live document (the playable window grows, the
// players' channels and the match's "R1"/"R2" records are in it), and the
// match end frees the document.
#include <gtest/gtest.h>

#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/replay/replay_codecs.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "tests/shell/match/program_game.h"

namespace replay_recording_game_test {

class REPLAY_RECORDING_GAME : public program_game::PROGRAM_GAME {};

struct WATCH {
  int64_t first = -1;
  float window_then = 0.0f, window_later = 0.0f;
  int32_t frames_later = 0, done = 0, channels = 0;
  static void OnProgress(const KZMATCH_PROGRESS& p, void* context) {
    WATCH* w = static_cast<WATCH*>(context);
    REPLAY_STREAM* s = Replay_GetLiveStream();
    if (w->done || !s || !Replay_IsCapturing() || Replay_GetWindowLength(s) <= 0.0f) return;
    if (w->first < 0) {
      w->first = static_cast<int64_t>(p.frame);
      w->window_then = Replay_GetWindowLength(s);
    } else if (static_cast<int64_t>(p.frame) >= w->first + 240) {
      w->window_later = Replay_GetWindowLength(s);
      w->frames_later = Replay_GetFrameCount(s);
      for (uint16_t id : {REPLAY_TAG_ACTORS, REPLAY_TAG_BALLS, uint16_t{0x3152}, uint16_t{0x3252}})
        w->channels += Replay_FindChannel(id) != nullptr;
      w->done = 1;
      Rules_SetGameOver(1);
      Rules_EndGame(0);
      GameType_SetState(12);
    }
  }
};

TEST_F(REPLAY_RECORDING_GAME, EveryMatchFrameGoesIntoTheLiveDocumentAndTheEndFreesIt) {
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 7;
  WATCH watch;
  options.progress = &WATCH::OnProgress;
  options.context = &watch;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_EQ(watch.done, 1) << "the match never recorded: " << result.reason;
  EXPECT_GT(watch.window_later, watch.window_then + 3.0f) << "four seconds of frames later";
  EXPECT_GT(watch.frames_later, 200);
  EXPECT_EQ(watch.channels, 4);
  EXPECT_EQ(Replay_GetLiveStream(), nullptr) << "the match end frees the document";
  EXPECT_EQ(Replay_GetRecorder().buffer, nullptr);
}

}  // namespace replay_recording_game_test
