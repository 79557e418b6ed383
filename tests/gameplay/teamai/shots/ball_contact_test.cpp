#include "gameplay/teamai/shots/ball_contact.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/shots/release_grade.h"
#include "gameplay/teamai/shots/release_timing.h"
#include "gameplay/teamai/shots/shot_chance.h"
#include "league/game_mode/state/game_mode_init.h"
#include "tests/support/match_fixture.h"

namespace ball_contact_test {

using match_fixture::MATCH_TEST;

const ANIM_STATE_DESC kJumpShot{0x0a000000u};

struct WORLD {
  std::map<const GAME_ACTOR*, TEAMAI_CONTACT_RECORD> records;
  std::vector<const GAME_ACTOR*> tested, touched;
  std::map<const GAME_ACTOR*, int32_t> answers;  // callback answers; absent: no callback
  float slider = 0.0f;
};
WORLD world;

int32_t Answer(GAME_ACTOR* q, GAME_BALL*, float, int32_t, const TEAMAI_TOUCH_RECORD*) { return world.answers[q]; }

class BALL_CONTACT_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    world = WORLD{};
    TEAMAI_BALL_CONTACT_SEAMS seams{};
    seams.Actor_GetContactRecord = [](const GAME_ACTOR* a) -> TEAMAI_CONTACT_RECORD* {
      auto it = world.records.find(a);
      return it == world.records.end() ? nullptr : &it->second;
    };
    seams.Actor_TestContact = [](const float*, const float*, const float*, float, float, TEAMAI_TOUCH_RECORD* out) {
      out->contact = 1u;
    };
    seams.Behavior_OnBallTouch = [](GAME_ACTOR* q, GAME_BALL*, float, int32_t, const TEAMAI_TOUCH_RECORD*) {
      world.touched.push_back(q);
    };
    seams.GameMode_GetContactSlider = [](int32_t) { return world.slider; };
    TeamAI_SetBallContactSeams(&seams);
    TeamAI_ResetReleaseFlags();
    ball = Ball_GetCurrentBall();
    ball->state = 7;  // loose
    ball->position[0] = ball->position[2] = 0.0f;
    GameType_SetState(GAME_STATE_LIVE);
  }
  void TearDown() override {
    TeamAI_SetBallContactSeams(nullptr);
    TeamAI_ResetReleaseFlags();
    MATCH_TEST::TearDown();
  }
  // Every on-court player at 100 cm steps from the ball, each able to
  // touch a free ball, the nearest first; a callback for the given answers.
  std::vector<GAME_ACTOR*> LineUp() {
    std::vector<GAME_ACTOR*> order;
    float d = 100.0f;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      if (!a->team) continue;
      Place(a, d, 0.0f);
      d += 100.0f;
      TEAMAI_CONTACT_RECORD r{};
      r.flags = TEAMAI_CONTACT_FREE_BALL | TEAMAI_CONTACT_HELD_BALL;
      r.reach_box[0] = -5000.0f;
      r.reach_box[1] = -5000.0f;
      r.reach_box[2] = 5000.0f;
      r.reach_box[3] = 5000.0f;
      r.ball_mask = ~0u;
      r.catch_hands = ~0u;
      r.callback = Answer;
      world.records[a] = r;
      world.answers[a] = 2;
      order.push_back(a);
    }
    return order;
  }
  GAME_BALL* ball = nullptr;
  const float at[4] = {0.0f, 100.0f, 0.0f, 1.0f};
};

TEST_F(BALL_CONTACT_TEST, NearestFirstAndARefusalPassesOn) {
  std::vector<GAME_ACTOR*> order = LineUp();
  ASSERT_EQ(order.size(), 10u);
  // Everybody refuses: nobody touches.
  ball->touch_mark = 0;
  EXPECT_EQ(TeamAI_ResolveBallContact(ball, at, 0.25f, 0), 0.25f);
  EXPECT_EQ(ball->touch_mark, 0);
  EXPECT_TRUE(world.touched.empty());
  // The nearest refuses, the second answers a default touch: he gets it.
  world.answers[order[1]] = 1;
  TeamAI_ResolveBallContact(ball, at, 0.25f, 0);
  EXPECT_EQ(world.touched, std::vector<const GAME_ACTOR*>{order[1]});
  EXPECT_EQ(ball->touch_mark, 1);
  // A callback that handles the ball takes it without the touch handler.
  world.touched.clear();
  ball->touch_mark = 0;
  world.answers[order[0]] = 0;
  TeamAI_ResolveBallContact(ball, at, 0.25f, 0);
  EXPECT_TRUE(world.touched.empty());
  EXPECT_EQ(ball->touch_mark, 1);
  // Only the farthest of the ten accepts: every refusal passes on to him.
  world.answers[order[0]] = 2;
  world.answers[order[1]] = 2;
  world.answers[order[9]] = 1;
  TeamAI_ResolveBallContact(ball, at, 0.25f, 0);
  EXPECT_EQ(world.touched, std::vector<const GAME_ACTOR*>{order[9]});
  // A player without free-ball contact is no candidate.
  world.records[order[9]].flags = TEAMAI_CONTACT_HELD_BALL;
  world.touched.clear();
  TeamAI_ResolveBallContact(ball, at, 0.25f, 0);
  EXPECT_TRUE(world.touched.empty());
}

// The physics' offer of a sub-step: a handled touch marks the contact test
// done for the rest of the step; without one the test stays open, and a
// touch mark the ball carried in survives the offer.
TEST_F(BALL_CONTACT_TEST, OfferMarksTheContactTestDoneOnlyWhenATouchWasHandled) {
  std::vector<GAME_ACTOR*> order = LineUp();
  BALL_KINEMATIC_STATE next{};
  std::memcpy(next.position, at, sizeof at);
  const BALL_KINEMATIC_STATE previous = next;
  ball->touch_mark = 0;
  ball->contact_test_done = 0;
  EXPECT_EQ(TeamAI_OfferBallToPlayers(ball, &next, 0.25f, &previous), 0.25f);
  EXPECT_EQ(ball->contact_test_done, 0);
  EXPECT_EQ(ball->touch_mark, 0);
  world.answers[order[0]] = 1;
  EXPECT_LE(TeamAI_OfferBallToPlayers(ball, &next, 0.25f, &previous), 0.25f);
  EXPECT_EQ(ball->contact_test_done, 1);
  EXPECT_EQ(world.touched, std::vector<const GAME_ACTOR*>{order[0]});
  // A carried-in mark with every player refusing: the test stays open.
  world.answers[order[0]] = 2;
  ball->contact_test_done = 0;
  ball->touch_mark = 1;
  TeamAI_OfferBallToPlayers(ball, &next, 0.25f, &previous);
  EXPECT_EQ(ball->contact_test_done, 0);
  EXPECT_EQ(ball->touch_mark, 1);
  // No ball or no state: the whole time, nothing touched.
  EXPECT_EQ(TeamAI_OfferBallToPlayers(nullptr, &next, 0.5f, &previous), 0.5f);
  EXPECT_EQ(TeamAI_OfferBallToPlayers(ball, nullptr, 0.5f, &previous), 0.5f);
}

// A pass in flight is touched only by a hand: the nearest defender's body
// in its lane lets it fly on, the next one's hand takes it, and with the
// callback's catch the ball is his.
TEST_F(BALL_CONTACT_TEST, APassIsTouchedOnlyByAHand) {
  std::vector<GAME_ACTOR*> order = LineUp();
  static std::vector<uint32_t> contacts;
  TEAMAI_BALL_CONTACT_SEAMS seams{};
  seams.Actor_GetContactRecord = [](const GAME_ACTOR* a) -> TEAMAI_CONTACT_RECORD* {
    auto it = world.records.find(a);
    return it == world.records.end() ? nullptr : &it->second;
  };
  // One contact per player tested, nearest first; none after the list.
  seams.Actor_TestContact = [](const float*, const float*, const float*, float, float, TEAMAI_TOUCH_RECORD* out) {
    out->contact = contacts.empty() ? 0u : contacts.front();
    if (!contacts.empty()) contacts.erase(contacts.begin());
  };
  seams.Behavior_OnBallTouch = [](GAME_ACTOR* q, GAME_BALL*, float, int32_t, const TEAMAI_TOUCH_RECORD*) {
    world.touched.push_back(q);
  };
  TeamAI_SetBallContactSeams(&seams);
  ball->state = 5;
  const uint32_t chest = 1u << 2, hand = 1u << 14, forearm = 1u << 19;
  const struct {
    std::vector<uint32_t> contacts;
    int32_t toucher;  // index in the line-up, -1 nobody
  } cases[] = {
      {{chest, hand}, 1}, {{chest | forearm}, 0}, {{chest, chest}, -1}, {{hand}, 0}};
  for (const auto& c : cases) {
    contacts = c.contacts;
    world.touched.clear();
    world.answers[order[0]] = world.answers[order[1]] = 1;
    ball->touch_mark = 0;
    TeamAI_ResolveBallContact(ball, at, 0.25f, 0);
    if (c.toucher < 0) {
      EXPECT_TRUE(world.touched.empty());
      EXPECT_EQ(ball->touch_mark, 0);
    } else {
      EXPECT_EQ(world.touched, std::vector<const GAME_ACTOR*>{order[c.toucher]}) << c.toucher;
    }
  }
  // The same body touch of a loose ball counts.
  ball->state = 7;
  contacts = {chest};
  world.touched.clear();
  TeamAI_ResolveBallContact(ball, at, 0.25f, 0);
  EXPECT_EQ(world.touched, std::vector<const GAME_ACTOR*>{order[0]});
  contacts.clear();
}

TEST_F(BALL_CONTACT_TEST, GameStatesAndLocks) {
  std::vector<GAME_ACTOR*> order = LineUp();
  world.answers[order[0]] = 1;
  const struct {
    int32_t game_state, ball_state, touched;
  } cases[] = {{7, 7, 0}, {7, 6, 1}, {10, 7, 1}, {16, 7, 0}, {8, 6, 1}};
  for (const auto& c : cases) {
    GameType_SetState(c.game_state);
    ball->state = c.ball_state;
    ball->touch_mark = 0;
    TeamAI_ResolveBallContact(ball, at, 0.1f, 0);
    EXPECT_EQ(ball->touch_mark, c.touched) << c.game_state << " " << c.ball_state;
  }
  GameType_SetState(GAME_STATE_LIVE);
  ball->state = 7;
  // A lock over every contact skips the nearest; the no-contact flag stops all.
  world.records[order[0]].lock_count = 1;
  world.records[order[0]].lock_mask = ~0u;
  world.answers[order[1]] = 1;
  world.touched.clear();
  TeamAI_ResolveBallContact(ball, at, 0.1f, 0);
  EXPECT_EQ(world.touched, std::vector<const GAME_ACTOR*>{order[1]});
  // A lock runs out: a count of 8 tests, or its end time if later; it
  // does not hold for the rest of the game.
  world.records[order[0]].lock_count = 8;
  world.records[order[0]].lock_end_time = GameTimer_GetRootSeconds() - 1.0f;
  for (int32_t n = 0; n < 8; ++n) {
    world.touched.clear();
    TeamAI_ResolveBallContact(ball, at, 0.1f, 0);
    EXPECT_EQ(world.touched, std::vector<const GAME_ACTOR*>{order[1]}) << "locked, test " << n;
  }
  world.touched.clear();
  TeamAI_ResolveBallContact(ball, at, 0.1f, 0);
  EXPECT_EQ(world.touched, std::vector<const GAME_ACTOR*>{order[0]}) << "the count ran out";
  world.records[order[0]].lock_end_time = GameTimer_GetRootSeconds() + 0.1f;
  world.touched.clear();
  TeamAI_ResolveBallContact(ball, at, 0.1f, 0);
  EXPECT_EQ(world.touched, std::vector<const GAME_ACTOR*>{order[1]}) << "until the end time";
  ball->flags |= 0x2000u;
  ball->touch_mark = 0;
  TeamAI_ResolveBallContact(ball, at, 0.1f, 0);
  EXPECT_EQ(ball->touch_mark, 0);
  ball->flags &= ~0x2000u;
}

TEST_F(BALL_CONTACT_TEST, StripChanceBetweenItsCounts) {
  GAME_ACTOR* s = Slot(Home(), 1);
  const struct {
    uint32_t rule;
    float slider;
    int32_t count;
    float chance;
  } cases[] = {
      {0, 0.0f, 1, 0.0f},      {0, 0.0f, 2, 0.0f},  {0, 0.0f, 8, 0.35f * 6.0f / 13.0f}, {0, 0.0f, 15, 0.35f},
      {0, 0.0f, 40, 0.35f},    {0, 1.0f, 2, 0.0f},  {0, 1.0f, 3, 0.0f},  // f 1.5: lo 3
      {0, 1.0f, 23, 0.35f},    {1u << 18, 0.0f, 4, 0.0f},              {1u << 18, 0.0f, 20, 0.2f},
      {1u << 18, -1.0f, 0, 0.2f},  // f 0: lo x f and hi x f both 0, the top chance
  };
  for (const auto& c : cases) {
    GameType_SetRuleWord(2, c.rule);
    world.slider = c.slider;
    EXPECT_NEAR(TeamAI_GetStripChance(0x0a, s, c.count), c.chance, 1e-5f) << c.rule << " " << c.slider << " " << c.count;
  }
  world.slider = 3.0f;
  EXPECT_FLOAT_EQ(TeamAI_GetContactSliderFactor(s), 2.0f) << "clamped to 1 + b";
}

TEST_F(BALL_CONTACT_TEST, AStripKeepsTheBallThenTheReleaseStoresTheContest) {
  GAME_ACTOR* s = Slot(Home(), 1);
  s->anim_state->desc = &kJumpShot;
  Ball_SetHolder(ball, s);
  ball->state = 1;
  ball->flags |= 0x400u;
  s->anim_state->contact_count = 40;  // at the top chance 0.35
  Util_GetGameRandomGenerator().Seed(1);
  int32_t released = 0, tries = 0;
  while (!released && tries < 50) {
    TeamAI_ResetReleaseFlags();
    released = TeamAI_ReleaseShot(s, ball);
    ++tries;
    if (!released) {
      EXPECT_EQ(TeamAI_GetReleaseFlags()->stripped, 1);
      EXPECT_EQ(TeamAI_ReleaseShot(s, ball), 0) << "a strip holds for the rest of the shot";
    }
  }
  ASSERT_EQ(released, 1);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_EQ(ball->state, 3);
  EXPECT_EQ(ball->shooter, s);
  EXPECT_EQ(ball->flags & 0x400u, 0u);
  TEAMAI_CONTEST_RESULT contest;
  TeamAI_EvaluateContest(s, &contest, 0);
  EXPECT_FLOAT_EQ(s->anim_state->release_contest, contest.total);
  // Stripping disabled: every release goes.
  TeamAI_ResetReleaseFlags();
  TeamAI_GetReleaseFlags()->strip_disabled = 1;
  Ball_SetHolder(ball, s);
  for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(TeamAI_OnReleaseEvent(s, 0, ball), 0);
  EXPECT_EQ(TeamAI_OnReleaseEvent(s, 3, ball), 1) << "another event word is not the release";
}

// A jump shot in a started match in live play: its chance against a close
// defender, the contest stored at release and the grade shown.
using JumpShotInAMatch = match_fixture::GAME_START_TEST;

int32_t g_timed = 1;

TEST_F(JumpShotInAMatch, ChanceContestAtReleaseAndTheGrade) {
  const int32_t level = GameMode_GetScaleLevel();
  GameMode_SetScaleLevel(0, 0, 0);
  Util_GetGameRandomGenerator().Seed(21);
  Player_StartGame(1);
  GameType_SetState(GAME_STATE_LIVE);
  TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  Rules_GetState()->offence = home;
  const float dir = static_cast<float>(Actor_GetAttackDirection(home));
  GAME_ACTOR* shooter = home->first_player;
  GAME_ACTOR* defender = home->opponent->first_player;
  int32_t i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
    Place(a, -600.0f + 120.0f * static_cast<float>(i), -dir * 1000.0f);
  Place(shooter, 0.0f, dir * (1274.445f - 500.0f));
  Place(defender, 0.0f, dir * (1274.445f - 420.0f));
  defender->physics->facing = static_cast<int32_t>(Util_Atan2Angle16(0.0f, -dir));
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, shooter);
  ball->state = 1;
  for (int32_t k = 0; k < 4; ++k) ball->position[k] = shooter->physics->position[k];
  Player_StepGameFrame(1.0f / 60.0f);

  // The frame may have moved them a little; shoot from where they stand.
  shooter->anim_state->desc = &kJumpShot;
  TEAMAI_CONTEST_RESULT open_result, contested;
  TeamAI_EvaluateContest(shooter, &contested, 0);
  ASSERT_GT(contested.total, 0.0f) << "the defender 80 cm in front contests";
  EXPECT_EQ(contested.defender, defender);
  const float chance = TeamAI_GetShotChanceByType(&contested, shooter, 1, 1.0f, 1.0f, 0.5f, 0);
  Place(defender, 0.0f, -dir * 1000.0f);
  const float open = TeamAI_GetShotChanceByType(&open_result, shooter, 1, 1.0f, 1.0f, 0.5f, 0);
  EXPECT_GT(chance, 0.0f);
  EXPECT_LE(chance, 1.0f);
  Place(defender, 0.0f, dir * (1274.445f - 420.0f));
  EXPECT_NE(chance, open);

  TeamAI_GetReleaseFlags()->strip_disabled = 1;
  ASSERT_EQ(TeamAI_OnReleaseEvent(shooter, 0, ball), 0);
  EXPECT_EQ(ball->state, 3);
  EXPECT_EQ(ball->shooter, shooter);
  TEAMAI_CONTEST_RESULT at_release;
  TeamAI_EvaluateContest(shooter, &at_release, 0);
  EXPECT_FLOAT_EQ(shooter->anim_state->release_contest, at_release.total);
  EXPECT_GT(shooter->anim_state->release_contest, 0.0f);

  TEAMAI_SHOT_SEAMS seams{};
  seams.Anim_HasTimedRelease = [](const GAME_ACTOR*) { return g_timed; };
  TeamAI_SetShotSeams(&seams);
  const int32_t grade = TeamAI_GetReleaseGrade(shooter, 0.1f);
  EXPECT_EQ(grade, 3);
  TeamAI_ShowReleaseGrade(shooter, grade);
  int32_t shown = 0;
  EXPECT_EQ(TeamAI_GetLastShownGrade(&shown), shooter);
  EXPECT_EQ(shown, 3);
  EXPECT_FLOAT_EQ(TeamAI_GetReleaseGradeFactor(shooter, grade), 1.35f);
  TeamAI_SetShotSeams(nullptr);
  TeamAI_ResetReleaseFlags();
  TeamAI_ResetReleaseGrade();
  GameMode_SetScaleLevel(0, 0, level);
}

}  // namespace ball_contact_test
