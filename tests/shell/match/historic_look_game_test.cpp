// A historic game's film look in the program's game: once the match is
// treated as historic matchup 7 (play type 8), the camera's colour effects
// hand their look over to the historic look at their next change (a cut of
// the current camera here): the grainy mode with the row's values and a
// 0.5 s fade toward them.
#include <gtest/gtest.h>

#include "camera/core/camera_object.h"
#include "camera/core/camera_system.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"
#include "render/effects/screen_look.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace historic_look_game_test {

class HISTORIC_LOOK_GAME : public program_game::PROGRAM_GAME {};

struct WATCH {
  int32_t kept_play_type = 0;
  int32_t kept_index = 0;
  int64_t set_at = -1;
  int64_t applied_at = -1;
  float contrast = 0.0f, size = 0.0f, duration = 0.0f;
  uint32_t stain = 0;
};

TEST_F(HISTORIC_LOOK_GAME, TheCamerasColourEffectsApplyTheMatchupsLook) {
  WATCH w;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 3;
  options.context = &w;
  options.frame = [](int64_t frame, void* context) {
    WATCH& w = *static_cast<WATCH*>(context);
    if (w.set_at < 0) {
      w.kept_play_type = GameMode_GetPlayType();
      w.kept_index = GameMode_GetHistoricGameIndex();
      GameMode_SetPlayType(HISTORIC_PLAY_TYPE);
      GameMode_SetHistoricGameIndex(7);
      if (CAMERA_OBJECT* camera = Camera_GetCurrentCamera()) camera->color_effects.Cut();
      w.set_at = frame;
      return;
    }
    if (w.applied_at >= 0 || Gfx_GetLookMode() != 6) return;
    const SCREEN_LOOK& target = Gfx_GetLookState().keys[Gfx_GetLookState().current_key];
    w.applied_at = frame;
    w.contrast = Gfx_GetLookValue(&target, LOOK_GRAINY_CONTRAST);
    w.size = Gfx_GetLookValue(&target, LOOK_GRAINY_SIZE);
    w.stain = Gfx_GetLookColor(&target, LOOK_GRAINY_STAIN_COLOR);
    w.duration = Gfx_GetLookState().duration;
  };
  options.stop = [](void* context) {
    const WATCH& w = *static_cast<WATCH*>(context);
    return w.applied_at >= 0 ? 1 : 0;
  };
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  GameMode_SetPlayType(w.kept_play_type);
  GameMode_SetHistoricGameIndex(w.kept_index);
  ASSERT_GE(w.applied_at, 0) << "no look applied";
  EXPECT_FLOAT_EQ(w.contrast, 1.1f);
  EXPECT_FLOAT_EQ(w.size, 1.4f);
  EXPECT_EQ(w.stain, 0xFF1A1A1Au);
  EXPECT_FLOAT_EQ(w.duration, 0.5f);
}

}  // namespace historic_look_game_test
