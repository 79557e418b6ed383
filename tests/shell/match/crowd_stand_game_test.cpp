// The crowd in the program's own game on the built data set: the match's
// static items load "crowd.iff"; its start fills the arena from the
// matchup's crowd level and the venue's capacity, creates the crowd
// instance from the package's crowd data and crowd model scene and starts
// the 60 prototypes' slots; every frame advances them.
#include <gtest/gtest.h>

#include "presentation/arena/crowd/attendance.h"
#include "presentation/arena/crowd/crowd_fsm.h"
#include "presentation/arena/crowd/crowd_instance.h"
#include "presentation/arena/crowd/crowd_renderer.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace crowd_stand_game_test {

struct WATCH {
  int32_t frames = 0, active = 0, seats = 0, animating = 0, moved = 0;
  float fans = 0.0f, first_time = -1.0f;
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<WATCH*>(context);
    ++w->frames;
    const CROWD_INSTANCE* instance = Arena_GetCrowdInstance();
    w->active += Arena_IsCrowdActive() && instance && instance->IsReady();
    if (const CROWD_DATA_HEADER* data = Arena_GetCrowdData()) w->seats = static_cast<int32_t>(data->seat_count);
    w->animating += Arena_IsCrowdAnimationOn();
    w->fans = Arena_GetHomeFans() + Arena_GetAwayFans();
    const float t = Arena_GetCrowdSlot(0)->time;
    if (w->first_time < 0.0f) w->first_time = t;
    else if (t != w->first_time) w->moved = 1;
  }
  static int32_t Stop(void* context) { return static_cast<WATCH*>(context)->frames >= 900 ? 1 : 0; }
};

class CROWD_STAND_GAME : public program_game::PROGRAM_GAME {};

TEST_F(CROWD_STAND_GAME, TheMatchFillsTheStandsShowsThemAndAnimatesThemInEveryFrame) {
  WATCH w;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.frame = &WATCH::OnFrame;
  options.stop = &WATCH::Stop;
  options.context = &w;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_EQ(result.stopped, 1) << result.reason;
  EXPECT_EQ(w.frames, 900);
  EXPECT_EQ(w.active, w.frames) << "the stand shows in every frame";
  EXPECT_EQ(w.seats, 2000) << "the default stadium's seats";
  EXPECT_GT(w.fans, 1000.0f) << "the matchup's level of the venue's capacity";
  EXPECT_EQ(w.animating, w.frames) << "the 60 slots run in every frame";
  EXPECT_EQ(w.moved, 1) << "and advance once play runs";
}

}  // namespace crowd_stand_game_test
