// The crowd in the program's own game on the built data set: the match's
// static items load "crowd.iff", and its start creates the crowd instance
// from the package's crowd data and crowd model scene, ready in every frame
// of the game.
#include <gtest/gtest.h>

#include "presentation/arena/crowd/crowd_instance.h"
#include "presentation/arena/crowd/crowd_renderer.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace crowd_stand_game_test {

struct WATCH {
  int32_t frames = 0, active = 0, seats = 0;
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<WATCH*>(context);
    ++w->frames;
    const CROWD_INSTANCE* instance = Arena_GetCrowdInstance();
    w->active += Arena_IsCrowdActive() && instance && instance->IsReady();
    if (const CROWD_DATA_HEADER* data = Arena_GetCrowdData()) w->seats = static_cast<int32_t>(data->seat_count);
  }
  static int32_t Stop(void* context) { return static_cast<WATCH*>(context)->frames >= 120 ? 1 : 0; }
};

class CROWD_STAND_GAME : public program_game::PROGRAM_GAME {};

TEST_F(CROWD_STAND_GAME, TheMatchLoadsTheCrowdPackageAndShowsTheStandInEveryFrame) {
  WATCH w;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.frame = &WATCH::OnFrame;
  options.stop = &WATCH::Stop;
  options.context = &w;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_EQ(result.stopped, 1) << result.reason;
  EXPECT_EQ(w.frames, 120);
  EXPECT_EQ(w.active, w.frames) << "the stand shows in every frame";
  EXPECT_EQ(w.seats, 2000) << "the default stadium's seats";
}

}  // namespace crowd_stand_game_test
