// A default match through the program's frame step: a player the first
// whistle names reacts with the program's reaction rows.
#include <gtest/gtest.h>

#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/reactions/reaction_states.h"
#include "tests/shell/match/default_match.h"

namespace reactions_match_test {

class REACTIONS_MATCH : public match_fixture::GAME_START_TEST {};

TEST_F(REACTIONS_MATCH, APlayerACallNamesShrugs) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(2);
  const ANIM_CLIP* shrug = default_clips_fixture::LOADED_CLIPS::Clip(ANIM_CLIP_REACT_SHRUG);
  EXPECT_NE(shrug, nullptr);
  GAME_ACTOR* reacting = nullptr;
  int32_t state = 0;
  for (int32_t f = 0; f < 3600 && !reacting; ++f) {
    default_match::DEFAULT_MATCH::Step();
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a && !reacting; a = Actor_GetNextOfKind(a))
      if (GameType_IsInReaction(a)) reacting = a;
    state = GameType_GetCurrentStateId();
  }
  EXPECT_NE(reacting, nullptr);
  if (reacting) {
    // A call's reaction: the shrug of the program's rows, in the stoppage.
    EXPECT_EQ(state, 18);
    EXPECT_EQ(reacting->anim_player->layer_a->clip, shrug);
    EXPECT_EQ(GameType_IsReactionBusy(reacting), 1);
  }
}

}  // namespace reactions_match_test
