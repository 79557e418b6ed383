#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/player_pass.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace multi_anim_match_test {
namespace {

using clip_fixture::Plain;
using clip_fixture::WINDOW_MULTI;
using match_fixture::MATCH_TEST;

class MultiAnimMatch : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    StartStepped();
    Actor_AttachCollisionBodies(0);
  }
  void TearDown() override {
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  // One frame of the players' state pass and their clips' advance, as the
  // frame step orders them.
  static void Frame(float dt) {
    GameTimer_StepRoot(dt);
    Anim_StepPlayers();
    Player_AdvancePlayerAnimations();
  }
  static float Distance(const GAME_ACTOR* a, const float t[4]) {
    return std::hypot(a->physics->position[0] - t[0], a->physics->position[2] - t[2]);
  }
};

TEST_F(MultiAnimMatch, TwoPlayersSlideOntoTheirTargetsAndAStateChangeFreesBoth) {
  // A 2 s still pair from the writer: slot 1 stands 150 cm ahead of slot 0,
  // facing it.
  std::vector<CLIP_DESCRIPTION> parts(2, Plain(61));
  const float ahead = 150.0f;
  std::memcpy(&parts[1].actor_words[1], &ahead, 4);
  parts[1].actor_words[2] = 0x8000;
  WINDOW_MULTI clip(parts);
  MULTI_ANIM_CANDIDATE c{};
  c.animations[0] = {1u, reinterpret_cast<ANIM_CLIP*>(clip.Multi())};
  c.animations[1] = {2u, reinterpret_cast<ANIM_CLIP*>(clip.Multi())};
  c.participants[0] = {1, 0, 1.0f, 1.0f};
  c.participants[1] = {2, 0, 1.0f, 0.0f};
  c.flags_a = MULTI_ANIM_SKIP_INTERRUPT | MULTI_ANIM_SKIP_PATH_TEST;
  c.weight = c.distance_weight = c.angle_weight = 1.0f;
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Away(), 1);
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) Place(p, 2000.0f, 2000.0f);
  Place(a, 0.0f, 0.0f);
  Place(b, 40.0f, 170.0f);  // off his place by about 45 cm
  const MULTI_ANIM_CANDIDATE* table[] = {&c};
  MULTI_ANIM_REQUEST r{};
  r.actors[0] = a;
  r.actors[1] = b;
  MULTI_ANIM_MATCH m{};
  ASSERT_LT(MultiAnim_FindBestMatch(MultiAnim_GetContactUtil(), table, 1, &r, &m), MULTI_ANIM_NO_SCORE);
  ASSERT_EQ(MultiAnim_StartMatch(MultiAnim_GetContactUtil(), &m, nullptr, nullptr), 1);
  const float* ta = m.alignment.targets[0].position;
  const float* tb = m.alignment.targets[1].position;
  EXPECT_GT(Distance(b, tb), 10.0f);
  for (int32_t f = 0; f < 40; ++f) Frame(1.0f / 60.0f);  // past the 0.5 s window
  EXPECT_LT(Distance(a, ta), 1.0f);
  EXPECT_LT(Distance(b, tb), 1.0f);
  EXPECT_EQ(a->anim_state->desc, &MULTIANIM_STATE_CONTACT);
  EXPECT_EQ(b->anim_state->desc, &MULTIANIM_STATE_CONTACT);
  // A switch of one (its lock lifted): its exit takes it out of the ring,
  // the other plays on alone, unbound, and moves freely at its part's end.
  b->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  ASSERT_EQ(MultiAnim_SwitchAnimState(b, &ANIM_STATE_MOVE, nullptr), 1);
  Frame(1.0f / 60.0f);
  EXPECT_EQ(MultiAnim_GetContactParticipant(a)->next, a);
  for (int32_t f = 0; f < 90 && a->anim_state->desc == &MULTIANIM_STATE_CONTACT; ++f) Frame(1.0f / 60.0f);
  EXPECT_NE(a->anim_state->desc, &MULTIANIM_STATE_CONTACT);
  EXPECT_NE(b->anim_state->desc, &MULTIANIM_STATE_CONTACT);
  EXPECT_EQ(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  EXPECT_EQ(b->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
}

}  // namespace
}  // namespace multi_anim_match_test
