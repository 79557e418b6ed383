/*
 * Checks the yes-or-no questions asked about a locomotion set or an actor's current state, and the
 * depth measured toward the attacked basket. The set and state tests need no match: they build
 * sets and entries by hand and swap them into a rig's active record between calls. The depth test
 * starts a match and places the players itself, because its answer depends on where the whole
 * offence stands.
 */
#include <gtest/gtest.h>

#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/action_block.h"
#include "gameplay/multianim/locomotion_matchup.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/rules_state.h"
#include "tests/support/action_rig.h"
#include "tests/support/match_fixture.h"

namespace locomotion_queries_test {

TEST(LocomotionQueries, SetClassesAndStateTests) {
  // The classes are not plain "contains these bits" tests. 0x10332 includes the bits of 0x102 yet
  // is not of that class, and 0x50332 drops out through one added bit. The stand class needs 0x6
  // with bit 0 clear, so 0x106 passes both tests and 0x7 neither.
  struct SET_CASE {
    uint32_t low;
    int32_t c10332, c102, stand;
  } sets[] = {
      {0x10332u, 1, 0, 0}, {0x50332u, 0, 0, 0}, {0x102u, 0, 1, 0},  {0x106u, 0, 1, 1},
      {0x6u, 0, 0, 1},     {0x7u, 0, 0, 0},     {0x2u, 0, 0, 0},    {0x80000002u, 0, 0, 0},
  };
  for (const SET_CASE& c : sets) {
    const LOCOMOTION_SET s{nullptr, 0, c.low, 0};
    EXPECT_EQ(MultiAnim_IsSetClass10332(&s), c.c10332) << std::hex << c.low;
    EXPECT_EQ(MultiAnim_IsSetClass102(&s), c.c102) << std::hex << c.low;
    EXPECT_EQ(MultiAnim_IsSetStandClass(&s), c.stand) << std::hex << c.low;
  }
  EXPECT_EQ(MultiAnim_IsSetStandClass(nullptr), 0);

  action_rig::RIG r;
  const LOCOMOTION_ENTRY stop{0, nullptr, nullptr, 0x40004u, LOCOMOTION_ENTRY_SPECIAL, 0, 0, 0, 0};
  const LOCOMOTION_ENTRY turn{0, nullptr, nullptr, 0x4u, 0, 0, 0, 0, 0};
  const LOCOMOTION_SET move{nullptr, 0, 0x80000002u, 0};
  r.w.active.entry = &stop;
  EXPECT_EQ(MultiAnim_IsInReleaseStop(&r.state), 1);
  r.w.active.entry = &turn;
  EXPECT_EQ(MultiAnim_IsInReleaseStop(&r.state), 0);
  r.w.active.kind = 8;
  EXPECT_EQ(MultiAnim_IsInKind8Turn(&r.state), 1);
  r.w.active.kind = 7;
  EXPECT_EQ(MultiAnim_IsInKind8Turn(&r.state), 0);
  EXPECT_EQ(MultiAnim_IsInCategory35Move(&r.state), 0);
  r.w.active.set = &move;
  EXPECT_EQ(MultiAnim_IsInCategory35Move(&r.state), 1);
  // The move set is still active here, so the zero for category 35 comes from the missing
  // descriptor alone.
  r.state.desc = nullptr;
  EXPECT_EQ(MultiAnim_IsInReleaseStop(&r.state), 0) << "outside the state";
  EXPECT_EQ(MultiAnim_IsInCategory35Move(&r.state), 0);
}

class AttackDepth : public match_fixture::MATCH_TEST {};

// The defence measures from the deepest attacker; the attacker from
// himself, and so does a defender when every attacker stands behind -3048.
TEST_F(AttackDepth, TheDeepestAttackerElseOwnDistance) {
  Start();
  const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  TEAM_GAME_RECORD* defence = offence->opponent;
  GAME_ACTOR* defender = defence->first_player;
  GAME_ACTOR* attacker = offence->first_player;
  int32_t i = 0;
  // Attackers stand 100 apart toward the basket, so the last is at 100 * (i - 1); five of them
  // would give ACTOR_BASKET_Z - 400. The defender at 1000 is deeper, which keeps his own distance
  // from passing for the answer.
  for (GAME_ACTOR* p = offence->first_player; p; p = Actor_GetNextTeammate(p), ++i) Place(p, 0.0f, d * 100.0f * i);
  Place(defender, 0.0f, d * 1000.0f);
  EXPECT_FLOAT_EQ(MultiAnim_GetDepthToAttackBasket(defender), ACTOR_BASKET_Z - 100.0f * (i - 1));
  EXPECT_FLOAT_EQ(MultiAnim_GetDepthToAttackBasket(attacker), Player_GetDistanceToAttackBasket(attacker));
  for (GAME_ACTOR* p = offence->first_player; p; p = Actor_GetNextTeammate(p)) Place(p, 0.0f, -d * 3100.0f);
  EXPECT_FLOAT_EQ(MultiAnim_GetDepthToAttackBasket(defender), Player_GetDistanceToAttackBasket(defender));
}

}  // namespace locomotion_queries_test
