// The user's switch to the pass receiver in a default match: a user's pass
// caught by a computer team-mate moves the user onto the receiver, unless
// the receiver is pinned to his control or the user is locked to his
// position.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/user_setup.h"
#include "tests/shell/match/default_match.h"

namespace user_switch_match_test {
namespace {

using default_match::DEFAULT_MATCH;

class USER_SWITCH_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  // The holder's nearest computer team-mate on court.
  static GAME_ACTOR* NearestMate(GAME_ACTOR* h) {
    GAME_ACTOR* best = nullptr;
    float near = 1e9f;
    for (GAME_ACTOR* a = h->team->first_player; a; a = Actor_GetNextTeammate(a)) {
      if (a == h || Actor_GetCourtSlot(a) <= 0) continue;
      const float d = std::hypot(a->physics->position[0] - h->physics->position[0],
                                 a->physics->position[2] - h->physics->position[2]);
      if (d < near) near = d, best = a;
    }
    return best;
  }
};

// User 0 on the holder's side passes to a computer team-mate 3 m away.
TEST_F(USER_SWITCH_MATCH, AUsersCaughtPassGivesHimTheReceiverUnlessLocked) {
  enum LOCK { NONE, PINNED_RECEIVER, POSITION_LOCKED_USER };
  const struct {
    LOCK lock;
    bool switched;
  } cases[] = {{NONE, true}, {PINNED_RECEIVER, false}, {POSITION_LOCKED_USER, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.lock));
    GameMode_ResetUserSetups();
    DEFAULT_MATCH match;
    GAME_ACTOR* h = DEFAULT_MATCH::ToLiveHolder(3);
    ASSERT_NE(h, nullptr);
    GameMode_SetUserSide(0, h->team == Home() ? 1 : 2);
    Actor_AssignToUser(h, 0);
    ASSERT_EQ(h->controller->user_slot, 0);
    GAME_ACTOR* r = NearestMate(h);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->controller->user_slot, -1);
    const float dir = static_cast<float>(Actor_GetAttackDirection(h->team));
    Place(h, -150.0f, 300.0f * dir);
    Place(r, 150.0f, 300.0f * dir);
    if (c.lock == PINNED_RECEIVER) r->controller->buttons |= ACTOR_BUTTON_PINNED;
    if (c.lock == POSITION_LOCKED_USER) GameMode_SetUserRole(0, Actor_GetCourtSlot(h));
    // The pass leaves the user's hands and the receiver catches it in the
    // next frame's reach (a pass shorter than a frame is caught at once).
    GAME_BALL* ball = Ball_GetCurrentBall();
    ball->receiver = r;
    Ball_ReleaseFromHolder(ball, 5);
    ASSERT_EQ(ball->last_holder, h);
    Ball_CatchByActor(r, ball, 0);
    DEFAULT_MATCH::Step();
    ASSERT_EQ(ball->holder, r) << "the pass is caught";
    EXPECT_EQ(r->controller->user_slot, c.switched ? 0 : -1);
    EXPECT_EQ(h->controller->user_slot, c.switched ? -1 : 0);
    GameMode_ResetUserSetups();
  }
}

}  // namespace
}  // namespace user_switch_match_test
