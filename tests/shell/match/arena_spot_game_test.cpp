// The arena spotlight in the program's own match: the match start resets it
// to its fixed point, every match frame springs its focus toward its target,
// and the match end leaves no light set bound (the made-up data ships none)
// and the light effects cleared.
#include <gtest/gtest.h>

#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "presentation/teaser/teaser.h"
#include "tests/shell/match/program_game.h"
#include "ui/scene/arena_spot.h"
#include "ui/scene/light_effects.h"

namespace arena_spot_game_test {

class ARENA_SPOT_GAME : public program_game::PROGRAM_GAME {};

struct WATCH {
  KZVECTOR4 followed{600.0f, 0.0f, 0.0f, 1.0f};
  const KZVECTOR4* cell = &followed;
  float at_start = -1.0f, after_second = -1.0f;
  int64_t turned = -1;
  int32_t done = 0;
  int32_t light_enabled = -1;
  static void OnProgress(const KZMATCH_PROGRESS& p, void* context) {
    WATCH* w = static_cast<WATCH*>(context);
    ARENA_SPOT_STATE* s = GameText_GetArenaSpotState();
    // Under the pregame teaser's screen no match frame runs.
    if (w->done || Presentation_IsTeaserActive()) return;
    if (w->turned < 0) {
      w->at_start = s->focus.x;
      s->mode = 1;  // the presentation turns it onto an object
      s->follow = &w->cell;
      w->turned = static_cast<int64_t>(p.frame);
    } else if (static_cast<int64_t>(p.frame) >= w->turned + 60) {
      // A second of match frames later: read it and end the game.
      w->after_second = s->focus.x;
      w->light_enabled = GameText_GetLightEffects().enabled;
      w->done = 1;
      Rules_SetGameOver(1);
      Rules_EndGame(0);
      GameType_SetState(12);
    }
  }
};

TEST_F(ARENA_SPOT_GAME, TheFocusFollowsItsTargetFrameByFrame) {
  GameText_GetArenaSpotState()->focus.x = 123.0f;  // left from an earlier match
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 7;
  WATCH watch;
  options.progress = &WATCH::OnProgress;
  options.context = &watch;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_EQ(watch.done, 1) << result.reason;
  EXPECT_EQ(watch.at_start, 0.0f) << "the match start resets the focus to the fixed point";
  EXPECT_GT(watch.after_second, 300.0f) << "a second of frames brings it most of the way";
  EXPECT_LE(watch.after_second, 610.0f);
  EXPECT_EQ(GameText_HasVegasLighting(), 0) << "no light set in the made-up data";
  EXPECT_EQ(watch.light_enabled, 1) << "the match start sets the light effects up";
  EXPECT_EQ(GameText_GetLightEffects().enabled, 0) << "and its end clears them";
  GameText_GetArenaSpotState()->follow = nullptr;
}

}  // namespace arena_spot_game_test
