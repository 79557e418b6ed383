// The reel as the rules see it in the program's own game: the director's
// action replay made the current reel with three clips during play reads
// three clips through the shell's replay services, and the next-clip walk
// from the current clip stops after clip 2; once stopped no reel plays.
#include <gtest/gtest.h>

#include <cstdint>

#include "presentation/replay/director_action_replay.h"
#include "presentation/replay/replay_captures.h"
#include "script/bind/highlight_types.h"
#include "script/bind/script_value.h"
#include "script/runtime/script_dispatch.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace highlight_reel_game_test {

float Field(uint32_t type, uint32_t field, float number, int32_t* ok) {
  SCRIPT_VALUE object{}, out{};
  object.type = type;
  Script_PutValueNumber(&object, 0, number);
  *ok = Script_CallMemberField(nullptr, field, &object, 0, &out);
  return Script_GetValueNumber(&out);
}

struct WATCH {
  REPLAY_CAPTURE_PLAY clips[3];
  int32_t read = 0, count = -1, last = -1, walked = 0, playing_after = -1;

  static void OnFrame(int64_t frame, void* context) {
    WATCH* w = static_cast<WATCH*>(context);
    if (frame != 240) return;
    ACTION_REPLAY* reel = Replay_GetDirectorActionReplay();
    reel->Start();
    for (int32_t i = 0; i < 3; ++i) {
      w->clips[i].state = 1u;
      reel->clips[i] = &w->clips[i];
    }
    reel->clip_count = 3, reel->current_clip = 0;
    int32_t ok = 0;
    w->count = static_cast<int32_t>(Field(SCRIPT_HIGHLIGHT_REEL, 4, 0, &ok));
    float index = Field(SCRIPT_HIGHLIGHT_REEL, 8, 0, &ok);
    w->read = ok;
    for (;;) {
      const float next = Field(SCRIPT_REEL_CLIP_CURSOR, 3, index, &ok);
      if (!ok) break;
      index = next, ++w->walked;
    }
    w->last = static_cast<int32_t>(index);
    reel->Stop();
    w->playing_after = static_cast<int32_t>(Field(SCRIPT_HIGHLIGHT_REEL, 0, 0, &ok));
  }
};

class HIGHLIGHT_REEL_GAME : public program_game::PROGRAM_GAME {};

TEST_F(HIGHLIGHT_REEL_GAME, AThreeClipReelReadsThreeClipsAndItsNextClipWalkStopsAfterClipTwo) {
  WATCH watch;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 4;
  options.frame = &WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
  ASSERT_EQ(watch.read, 1);
  EXPECT_EQ(watch.count, 3);
  EXPECT_EQ(watch.walked, 2);
  EXPECT_EQ(watch.last, 2);
  EXPECT_EQ(watch.playing_after, 0);
}

}  // namespace highlight_reel_game_test
