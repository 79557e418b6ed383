/*
 * Steps a seeded live possession for 600 frames, counts which animation state each player is in on
 * each frame, and prints the tallies at the end. It holds no expectations, so a pass says only
 * that the run completed; the information is in the printed output.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/multianim/locomotion_state.h"
#include "gameplay/players/order/game_order.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace locomotion_state_test {

class LocomotionMatch : public match_fixture::GAME_START_TEST {};

TEST_F(LocomotionMatch, Diagnose) {
  default_clips_fixture::LOADED_CLIPS clips;
  StartLivePossession(71);
  std::map<uint32_t, int32_t> by_id;
  std::map<const void*, int32_t> by_desc;
  std::map<int32_t, int32_t> moves;
  int32_t total = 0, in_state = 0;
  for (int32_t f = 0; f < 600; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      if (a->kind != ACTOR_KIND_PLAYER || !a->anim_state) continue;
      ++total;
      by_id[a->anim_state->desc ? a->anim_state->desc->id : 0]++;
      by_desc[a->anim_state->desc]++;
      // The key packs two numbers into one readable value: requested move 3 with move index 12 is
      // counted under 3012. This stays unambiguous while the index is between 0 and 999. Players
      // without a controller are gathered under -1.
      moves[a->controller ? a->controller->requested_move * 1000 + a->anim_state->move_index : -1]++;
      if (a->anim_state->desc == &ANIM_STATE_ACTION) ++in_state;
    }
  }
  for (auto& [id, n] : by_id) printf("id %08x: %d\n", id, n);
  for (auto& [d, n] : by_desc) printf("desc %p: %d move %d loco %d\n", d, n, d == &ANIM_STATE_MOVE, d == &ANIM_STATE_LOCOMOTION);
  for (auto& [m, n] : moves) printf("move %d: %d\n", m, n);
  printf("in state %d of %d\n", in_state, total);
}

}  // namespace locomotion_state_test
