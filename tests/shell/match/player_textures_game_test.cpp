// The composition queue in the program's own game (tools/app/kzmatch_game.h)
// on the built data set: the match set-up starts the worker, every shown
// player's composition is worked off within the first frames (the roster
// players' swaps complete at once, the rookies' chest copies run or are
// skipped once loading is idle).
#include <gtest/gtest.h>

#include "render/playermodel/dress/player_texture.h"
#include "render/playermodel/player_loader.h"
#include "shell/match/match_records.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace player_textures_game_test {

struct WATCH {
  int64_t checked_frame = -1;
  int32_t module_state = -1, queued = -1, players = 0, done = 0;

  static void OnFrame(int64_t frame, void* context) {
    WATCH* self = static_cast<WATCH*>(context);
    if (frame != 30) return;
    self->checked_frame = frame;
    self->module_state = PlayerTexture_GetModuleState();
    self->queued = PlayerTexture_QueuedCount();
    for (MATCH_PLAYER* r = Main_GetFirstGamePlayer(0); r; r = Main_GetNextGamePlayer(r)) {
      ++self->players;
      if (!r->loader) continue;
      const PLAYERTEXTURE_STATE& s = r->loader->composition;
      self->done += s.done[0] && s.done[1] && s.done[2] && s.done[3];
    }
  }
};

class PLAYER_TEXTURES_GAME : public program_game::PROGRAM_GAME {};

TEST_F(PLAYER_TEXTURES_GAME, TheWorkerRunsDuringTheMatchAndEveryCompositionIsWorkedOff) {
  KZMATCH_OPTIONS options;
  options.period_minutes = 2;
  options.seed = 3;
  options.frame_limit = 40;
  WATCH watch;
  options.frame = &WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_EQ(watch.checked_frame, 30);
  EXPECT_EQ(watch.module_state, PLAYERTEXTURE_WORKING);
  EXPECT_EQ(watch.queued, 0);
  ASSERT_GE(watch.players, 10);
  EXPECT_EQ(watch.done, watch.players);
}

}  // namespace player_textures_game_test
