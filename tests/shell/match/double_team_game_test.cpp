// Double teams in the program's own game (tools/app/kzmatch_game.h) on the
// built data set: each trap binds the holder to a defender who takes his
// part, never to nobody.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/contacts/double_team.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace double_team_game_test {


// Per frame: a new trio is a start; a holder held in a trap part (any mode
// but the escape's, which he plays alone by design) with no defender held
// beside him is held alone.
struct TRAPS {
  GAME_ACTOR* holder = nullptr;
  int32_t starts = 0, unbound_starts = 0, alone_frames = 0;

  static bool DefenderHeld(const MULTIANIM_DT_TRIO* t) {
    for (GAME_ACTOR* d : t->defenders)
      if (d && MultiAnim_IsInHoldState(d)) return true;
    return false;
  }
  static void OnFrame(int64_t, void* context) {
    TRAPS* self = static_cast<TRAPS*>(context);
    const MULTIANIM_DT_TRIO* t = MultiAnim_GetDoubleTeamTrio();
    const bool held = t->holder && MultiAnim_IsInHoldState(t->holder);
    if (held && t->holder != self->holder) {
      ++self->starts;
      self->unbound_starts += !DefenderHeld(t);
    }
    if (held && Anim_StateParams<MULTIANIM_HOLD_WORDS>(t->holder->anim_state)->mode != 2 && !DefenderHeld(t))
      ++self->alone_frames;
    self->holder = held ? t->holder : nullptr;
  }
};

class DOUBLE_TEAM_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

TEST_F(DOUBLE_TEAM_GAME, EveryTrapBindsADefenderAndNoHolderIsHeldAlone) {
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 1;
  TRAPS watch;
  options.frame = &TRAPS::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
  EXPECT_GT(watch.starts, 0) << "the default game traps its holders";
  EXPECT_EQ(watch.unbound_starts, 0) << "of " << watch.starts << " starts";
  EXPECT_EQ(watch.alone_frames, 0);
}

}  // namespace double_team_game_test
