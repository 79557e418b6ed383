// The shown players' own packages in the program's own game
// (tools/app/kzmatch_game.h) on the built data set: the match set-up
// requests every player's head and shoe packages in one batch, they load,
// and each player's loader finds his face texture in his head package and
// his shoe texture in his current shoes; the composition worker runs and
// every player's composition is worked off (the roster players' swaps
// complete at once, rookies' chest copies run or are skipped once loading
// is idle).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "render/playermodel/dress/player_texture.h"
#include "render/playermodel/player_loader.h"
#include "shell/match/match_records.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"
#include "tools/players/player_content_writer.h"

namespace player_packages_game_test {

struct WATCH {
  int64_t checked_frame = -1;
  int32_t players = 0, loaded = 0, faces = 0, shoes = 0, current = 0, composed = 0;
  int32_t composition_state = -1, queued = -1;
  std::vector<uint32_t> head_contexts;

  static void OnFrame(int64_t frame, void* context) {
    WATCH* self = static_cast<WATCH*>(context);
    if (frame != 30) return;
    self->checked_frame = frame;
    self->composition_state = PlayerTexture_GetModuleState();
    self->queued = PlayerTexture_QueuedCount();
    for (MATCH_PLAYER* r = Main_GetFirstGamePlayer(0); r; r = Main_GetNextGamePlayer(r)) {
      ++self->players;
      auto* loader = static_cast<PLAYERLOADER_GAME*>(r->loader);
      if (!loader || !loader->IsLoaded()) continue;
      ++self->loaded;
      self->head_contexts.push_back(loader->GetPlayerContext());
      self->faces += loader->FindResource(PLAYERLOADER_LOOKUP_PLAYER, PLAYERLOADER_TEXTURE_TYPE,
                                          PLAYER_CONTENT_FACE_TEXTURE) != nullptr;
      self->shoes += loader->FindResource(PLAYERLOADER_LOOKUP_SHOE, PLAYERLOADER_TEXTURE_TYPE,
                                          PLAYER_CONTENT_SHOE_TEXTURE) != nullptr;
      self->current += loader->shoe_states[0] == PLAYERLOADER_SHOE_CURRENT;
      const PLAYERTEXTURE_STATE& s = loader->composition;
      self->composed += s.done[0] && s.done[1] && s.done[2] && s.done[3];
    }
  }
};

class PLAYER_PACKAGES_GAME : public program_game::PROGRAM_GAME {};

TEST_F(PLAYER_PACKAGES_GAME, EveryPlayersHeadAndShoePackagesLoadAndTheirTexturesAreFound) {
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
  ASSERT_GE(watch.players, 10);
  EXPECT_EQ(watch.loaded, watch.players);
  EXPECT_EQ(watch.faces, watch.players);
  EXPECT_EQ(watch.shoes, watch.players);
  EXPECT_EQ(watch.current, watch.players);
  EXPECT_EQ(watch.composition_state, PLAYERTEXTURE_WORKING);
  EXPECT_EQ(watch.queued, 0);
  EXPECT_EQ(watch.composed, watch.players);
  // Each player's head has a context of its own, shared heads included.
  std::vector<uint32_t> unique = watch.head_contexts;
  std::sort(unique.begin(), unique.end());
  EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end());
}

}  // namespace player_packages_game_test
