// The defence in the program's own game (tools/app/kzmatch_game.h) on the
// built data set: after a made basket the defenders left in the new
// offence's back court may ask for an idle action while the throw-in is set
// up, and none in its front court may.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/gametype/hooks/actor_idle.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace defence_game_test {


struct WATCH {
  int64_t back_court = 0, front_court = 0;

  static void OnFrame(int64_t, void* context) {
    WATCH* self = static_cast<WATCH*>(context);
    const RULES_STATE* rules = Rules_GetState();
    if (!rules->defence || GameType_GetCurrentStateId() != GAME_STATE_DEAD_BALL) return;
    const float dir = static_cast<float>(Actor_GetAttackDirection(rules->offence));
    for (GAME_ACTOR* d = rules->defence->first_player; d; d = Actor_GetNextTeammate(d)) {
      if (!GameType_TestIdleAfterEvent(d, 1)) continue;
      ++(d->physics && d->physics->position[2] * dir > 0.0f ? self->front_court : self->back_court);
    }
  }
};

class DEFENCE_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

TEST_F(DEFENCE_GAME, BackCourtDefendersMayIdleAfterABasket) {
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 1;
  WATCH watch;
  options.frame = &WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
  EXPECT_GT(watch.back_court, 0) << "a made basket leaves defenders in the back court";
  EXPECT_EQ(watch.front_court, 0);
}

}  // namespace defence_game_test
