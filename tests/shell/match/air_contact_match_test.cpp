// The contact kind the installed game gives two players when a charge can
// arise: a ball holder in the air (his take-off mark set, his clip an
// airborne one) meeting an opponent on the floor, set in his take-charge
// stance or still moving.
#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/contacts/air_contact.h"
#include "gameplay/multianim/core/player_contact.h"
#include "tests/shell/match/default_match.h"

namespace air_contact_match_test {
namespace {

using default_match::DEFAULT_MATCH;

class AIR_CONTACT_MATCH : public match_fixture::GAME_START_TEST {};

TEST_F(AIR_CONTACT_MATCH, AnAirborneHolderMeetingASetOpponentIsTheChargeKind) {
  static const ANIM_STATE_DESC kSetStance = {0x35000000u};
  DEFAULT_MATCH match;
  GAME_ACTOR* holder = DEFAULT_MATCH::ToLiveHolder(3);
  ASSERT_NE(holder, nullptr);
  GAME_ACTOR* defender = Actor_GetOpponent(holder);
  ASSERT_TRUE(defender && defender->anim_state);
  MultiAnim_MarkJump(holder, nullptr);
  holder->anim_player->clip_word |= 0x2000u;
  MultiAnim_ClearJumpMark(defender);
  defender->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  const ANIM_STATE_DESC* moving = defender->anim_state->desc;
  EXPECT_EQ(MultiAnim_GetContactKind(holder, defender), 2) << "a free opponent still moving";
  defender->anim_state->desc = &kSetStance;
  EXPECT_EQ(MultiAnim_GetContactKind(holder, defender), 4) << "a set opponent: the charge";
  defender->anim_state->desc = moving;
}

}  // namespace
}  // namespace air_contact_match_test
