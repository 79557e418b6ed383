// The challenge hooks' common part in a started match: the made-basket
// bonus flags, the finish bonus of a shot, the options word, the guard,
// the countdown, the end of a challenge while a shot is in the air, the
// drill end, the role resolver's size pairing and the game-over test.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/drills/court_layout.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/player_data.h"
#include "tests/support/match_fixture.h"

namespace challenge_hooks_test {
namespace {

std::vector<uint32_t> sounds;
std::vector<float> stops;
int32_t shot_type = -1;

class CHALLENGE_HOOKS : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    GameType_ResetChallengeSession();
    sounds.clear();
    stops.clear();
    shot_type = -1;
    CHALLENGE_HOOK_SERVICES s{};
    s.Audio_PlaySound = [](uint32_t id) { sounds.push_back(id); };
    s.Rules_RequestPlayStop = [](float seconds) { stops.push_back(seconds); };
    s.Replay_GetShotInitiatedType = [](const GAME_ACTOR*) { return shot_type; };
    GameType_SetChallengeHookServices(&s);
  }
  void TearDown() override {
    GameType_EndChallengeDrill();
    GameType_ResetChallengeSession();
    GameType_SetChallengeHookServices(nullptr);
    MATCH_TEST::TearDown();
  }
  // A SINGLE challenge of the kind in play (stage 6, clock running).
  ChallengeRecord* Play(int32_t kind, uint32_t options) {
    GameType_SetChallengeMode(CHALLENGE_MODE_SINGLE);
    GameType_StartChallenge(kind, 1);
    GameType_BeginChallengeInstall(options, nullptr);
    GameType_SetDrillStage(6);
    GameType_GetChallengeHookState()->clock_running = 1;
    GameType_GetChallengeHookState()->attempt_over = 0;
    return GameType_GetDrillRecord();
  }
  static ChallengeHookState& H() { return *GameType_GetChallengeHookState(); }
};

TEST_F(CHALLENGE_HOOKS, AMadeBasketCarriesItsBonusFlags) {
  struct CASE {
    uint32_t ball_flags;
    uint32_t expected;
  };
  const CASE cases[] = {
      {CHALLENGE_BALL_MID_RANGE, 0x3},  // clean, from the first spot class
      {CHALLENGE_BALL_SHORT_RANGE | BALL_FLAG_RIM, 0x4},
      {CHALLENGE_BALL_THREE | BALL_FLAG_BOARD, 0x8},
      {BALL_FLAG_RIM, 0x0},
  };
  GAME_BALL* ball = Ball_GetCurrentBall();
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.expected);
    ChallengeRecord* r = Play(CHALLENGE_KIND_SHOOTING, 0);
    ChallengeRecord expected = *r;
    GameType_ScoreChallengeEvent(&expected, 1, c.expected);
    ball->flags = c.ball_flags;
    GameType_OnChallengeMadeBasket(ball, Slot(Home(), 1));
    EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], expected[CHALLENGE_WORD_SCORE]);
    EXPECT_EQ((*r)[14], expected[14]);
    EXPECT_EQ(ball->flags & (CHALLENGE_BALL_MID_RANGE | CHALLENGE_BALL_SHORT_RANGE), 0u);
  }
}

TEST_F(CHALLENGE_HOOKS, AttackBasketCountsAFarJumpShotAsAMiss) {
  GAME_ACTOR* shooter = Slot(Home(), 1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  struct CASE {
    int32_t type;
    float distance;
    int32_t attempt_flag;
    int32_t event;
  };
  // Type 1 is a jump shot; 3 and 4 name the finishes of the keyed bonus.
  const CASE cases[] = {{1, 400.0f, 0, 3}, {1, 200.0f, 1, 1}, {3, 400.0f, 1, 1}, {-1, 100.0f, 0, 3}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.type * 1000 + static_cast<int32_t>(c.distance));
    ChallengeRecord* r = Play(CHALLENGE_KIND_ATTACK_BASKET, CHALLENGE_OPTION_EVENT_ENDS_ATTEMPT);
    shot_type = c.type;
    Place(shooter, 0.0f, d * (DRILL_BASKET_Z - c.distance));
    GameType_OnChallengeShotReleased(shooter, ball, 0.5f, 0.5f);
    EXPECT_EQ((*r)[CHALLENGE_WORD_ATTEMPT_FLAG], c.attempt_flag);
    ChallengeRecord expected = *r;
    GameType_ScoreChallengeEvent(&expected, c.event, c.event == 1 ? 0x1u : 0u);
    ball->flags = 0;
    GameType_OnChallengeMadeBasket(ball, shooter);
    EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], expected[CHALLENGE_WORD_SCORE]);
    EXPECT_EQ(H().attempt_over, 1);
  }
}

TEST_F(CHALLENGE_HOOKS, OnlyOptionBitZeroEndsTheAttemptOnAScoredEvent) {
  for (const uint32_t options : {0u, CHALLENGE_OPTION_EVENT_ENDS_ATTEMPT}) {
    Play(CHALLENGE_KIND_FREE_THROW, options);
    GameType_OnChallengeSteal(Slot(Home(), 1), nullptr);
    EXPECT_EQ(H().attempt_over, static_cast<int32_t>(options));
    // An ended attempt blocks the next event.
    EXPECT_EQ(GameType_IsChallengeInputBlocked(), static_cast<int32_t>(options));
  }
}

TEST_F(CHALLENGE_HOOKS, TheGuardBlocksByStageAndFlags) {
  struct CASE {
    int32_t kind, stage, running, over, started;
    int32_t blocked;
  };
  const CASE cases[] = {
      {CHALLENGE_KIND_FREE_THROW, 6, 1, 0, 0, 0},     {CHALLENGE_KIND_FREE_THROW, 6, 0, 0, 0, 1},
      {CHALLENGE_KIND_FREE_THROW, 6, 1, 1, 0, 1},     {CHALLENGE_KIND_FREE_THROW, 7, 1, 0, 0, 1},
      {CHALLENGE_KIND_FREE_THROW, 0, 0, 0, 0, 0},     {CHALLENGE_KIND_LINE_COURSE, 0, 0, 0, 0, 1},
      {CHALLENGE_KIND_LINE_COURSE, 0, 0, 0, 1, 0},    {CHALLENGE_KIND_FREE_THROW, 2, 0, 0, 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.stage);
    Play(c.kind, 0);
    GameType_SetDrillStage(c.stage);
    H().clock_running = c.running;
    H().attempt_over = c.over;
    H().attempt_started = c.started;
    EXPECT_EQ(GameType_IsChallengeInputBlocked(), c.blocked);
  }
}

TEST_F(CHALLENGE_HOOKS, TheCountdownTicksFromFiveAndSoundsOneBuzzer) {
  struct CASE {
    std::vector<float> values;
    std::vector<uint32_t> heard;
  };
  const uint32_t T = CHALLENGE_SOUND_TICK, B = CHALLENGE_SOUND_BUZZER;
  const CASE cases[] = {
      {{6.5f, 5.5f, 5.0f, 4.2f, 3.1f, 2.9f, 1.5f, 0.5f, 0.0f, 0.0f}, {T, T, T, T, T, B}},
      {{7.0f, 3.0f, 3.0f}, {T}},
  };
  for (const CASE& c : cases) {
    ChallengeRecord* r = Play(CHALLENGE_KIND_ATTACK_BASKET, 0);
    (void)r;
    GameType_SetUpChallengeClock();
    ASSERT_EQ(H().clock_started, 1);
    H().last_shown_second = 0;
    sounds.clear();
    for (float v : c.values) {
      H().clock.value = v;
      GameType_UpdateChallengeFrame(1.0f / 60.0f);
    }
    EXPECT_EQ(sounds, c.heard);
  }
}

TEST_F(CHALLENGE_HOOKS, AChallengeWhoseAttemptsRunOutInTheAirEndsAfterTheLanding) {
  ChallengeRecord* r = Play(CHALLENGE_KIND_FREE_THROW, 0);
  for (int32_t i = 0; i < 19; ++i) GameType_ScoreChallengeEvent(r, 1, 0);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->state = 3;
  GameType_UpdateChallengeFrame(1.0f / 60.0f);
  ASSERT_EQ(GameType_GetChallengeStage(), 6);
  // The last free throw is in flight when its attempt is counted.
  GameType_ScoreChallengeEvent(r, 1, 0);
  ASSERT_EQ(GameType_GetChallengeAttemptsLeft(r), 0);
  GameType_UpdateChallengeFrame(1.0f / 60.0f);
  EXPECT_EQ(GameType_GetChallengeStage(), 6);
  EXPECT_EQ((*r)[CHALLENGE_WORD_DONE], 0);
  ball->state = 1;
  GameType_UpdateChallengeFrame(1.0f / 60.0f);
  EXPECT_EQ(GameType_GetChallengeStage(), 7);
  EXPECT_EQ((*r)[CHALLENGE_WORD_DONE], 1);
  EXPECT_EQ(GameType_GetDrillState()->last_result, static_cast<float>((*r)[CHALLENGE_WORD_SCORE]));
  EXPECT_EQ(H().clock_running, 0);
}

TEST_F(CHALLENGE_HOOKS, TheDrillEndLeavesAnUnlinkedZeroedClock) {
  Play(CHALLENGE_KIND_ATTACK_BASKET, CHALLENGE_OPTION_EVENT_ENDS_ATTEMPT);
  GameType_SetUpChallengeClock();
  ASSERT_TRUE(H().clock.timerFlags & GAMETIMER_LIVE);
  GameType_EndChallengeDrill();
  EXPECT_EQ(H().clock_started, 0);
  EXPECT_EQ(H().clock_running, 0);
  EXPECT_EQ(H().initialised, 0);
  EXPECT_EQ(H().timeout, nullptr);
  EXPECT_EQ(GameType_GetChallengeClockValue(), 0.0f);
  // A later set-up links a fresh node once.
  GameType_BeginChallengeInstall(0, nullptr);
  GameType_SetUpChallengeClock();
  EXPECT_EQ(H().clock_started, 1);
  EXPECT_FLOAT_EQ(GameType_GetChallengeClockValue(), GameType_GetChallengeAttemptClock(CHALLENGE_KIND_ATTACK_BASKET));
}

TEST_F(CHALLENGE_HOOKS, APairedDefenderIsTheOpponentClosestInSize) {
  GameType_SetChallengeMode(CHALLENGE_MODE_SINGLE);
  GameType_StartChallenge(CHALLENGE_KIND_ATTACK_BASKET, 1);
  GAME_ACTOR* trainee = GameType_GetChallengeRoleActor(CHALLENGE_KIND_ATTACK_BASKET, 0);
  ASSERT_NE(trainee, nullptr);
  PLAYERDATA* own = Actor_AsPlayer(trainee)->player;
  // The rows are the league's: later tests read them, so they are put back
  // however this one ends.
  struct KEPT {
    struct ROW {
      PLAYERDATA* row;
      float height, weight;
    };
    std::vector<ROW> rows;
    void Keep(PLAYERDATA* row) { rows.push_back({row, row->height_cm, row->weight_lb}); }
    ~KEPT() {
      for (auto it = rows.rbegin(); it != rows.rend(); ++it) it->row->height_cm = it->height, it->row->weight_lb = it->weight;
    }
  } kept;
  kept.Keep(own);
  own->height_cm = 200.0f;
  own->weight_lb = 220.0f;
  int32_t i = 0;
  for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a), ++i) {
    PLAYERDATA* row = Actor_AsPlayer(a)->player;
    kept.Keep(row);
    row->height_cm = 180.0f + 30.0f * static_cast<float>(i % 2);
    row->weight_lb = 200.0f;
  }
  GAME_ACTOR* second = GameType_GetChallengeRoleActor(CHALLENGE_KIND_ATTACK_BASKET, 8);
  GAME_ACTOR* paired = GameType_GetChallengeRoleActor(CHALLENGE_KIND_ATTACK_BASKET, 7);
  ASSERT_NE(paired, nullptr);
  EXPECT_NE(paired, second);
  // 210 cm is the closest height; the first found of those wins.
  EXPECT_FLOAT_EQ(Actor_AsPlayer(paired)->player->height_cm, 210.0f);
  EXPECT_EQ(GameType_GetChallengeRoleActor(CHALLENGE_KIND_ATTACK_BASKET, 3), nullptr);
  EXPECT_EQ(GameType_GetChallengeRoleActor(0, 0), nullptr);
}

// The n-th on-court actor of a team skips the excluded actor and the
// actors with flag bit 1.
TEST_F(CHALLENGE_HOOKS, TheNthTeamActorSkipsTheExcludedAndTheFlaggedActors) {
  std::vector<GAME_ACTOR*> court;
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a)) court.push_back(a);
  ASSERT_GE(court.size(), 4u);
  const int32_t count = static_cast<int32_t>(court.size());
  court[1]->flags |= 0x2u;
  struct CASE {
    int32_t n;
    GAME_ACTOR* excluded;
    GAME_ACTOR* expected;
  };
  const CASE cases[] = {
      {0, nullptr, court[0]}, {1, nullptr, court[2]},  {0, court[0], court[2]},
      {1, court[0], court[3]}, {count - 1, nullptr, nullptr}, {-1, nullptr, nullptr},
  };
  for (const CASE& c : cases) EXPECT_EQ(GameType_GetNthTeamActor(Home(), c.n, c.excluded), c.expected) << c.n;
  court[1]->flags &= ~0x2u;
  EXPECT_EQ(GameType_GetNthTeamActor(nullptr, 0, nullptr), nullptr);
}

// The roster player nearest in size to the actor's player (the weight
// counting a quarter) goes to the n-th actor: a bench player is bound to
// it, an on-court team-mate exchanges players with it; the excluded actor's
// player is never the one.
TEST_F(CHALLENGE_HOOKS, ASimilarTeammateTakesTheNthActor) {
  TEAM_GAME_RECORD* team = Home();
  GAME_ACTOR* actor = team->first_player;
  std::vector<PLAYERDATA*> rows;
  for (PLAYERDATA* p = team->first_player_fn(); p; p = team->next_player_fn(p)) rows.push_back(p);
  std::vector<GAME_ACTOR*> court;
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) court.push_back(a);
  ASSERT_GE(court.size(), 4u);
  PLAYERDATA* bench = nullptr;
  for (PLAYERDATA* p : rows) {
    bool on_court = false;
    for (GAME_ACTOR* a : court) on_court = on_court || Actor_GetPlayerRow(a) == p;
    if (!on_court && !bench) bench = p;
  }
  ASSERT_NE(bench, nullptr) << "the roster has a bench player";
  struct KEPT {
    std::vector<std::pair<PLAYERDATA*, std::pair<float, float>>> rows;
    ~KEPT() {
      for (auto& r : rows) r.first->height_cm = r.second.first, r.first->weight_lb = r.second.second;
    }
  } kept;
  for (PLAYERDATA* p : rows) {
    kept.rows.push_back({p, {p->height_cm, p->weight_lb}});
    p->height_cm = 150.0f;
    p->weight_lb = 150.0f;
  }
  PLAYERDATA* own = Actor_GetPlayerRow(actor);
  own->height_cm = 200.0f;
  own->weight_lb = 220.0f;

  // A bench player 2 cm off beats a team-mate 1 cm off but 40 lb heavier
  // (0.01 + 0.0 against 0.005 + 0.25 x 0.167).
  PLAYERDATA* mate = Actor_GetPlayerRow(court[3]);
  bench->height_cm = 202.0f;
  bench->weight_lb = 220.0f;
  mate->height_cm = 201.0f;
  mate->weight_lb = 260.0f;
  GAME_ACTOR* target = GameType_GetNthTeamActor(team, 2, nullptr);
  GameType_PlaceSimilarTeammate(actor, 2, nullptr);
  EXPECT_EQ(Actor_GetPlayerRow(target), bench) << "bound to the n-th actor";
  EXPECT_EQ(Actor_GetPlayerRow(court[3]), mate);

  // Now the team-mate is nearest: he and the n-th actor exchange players.
  mate->weight_lb = 220.0f;
  PLAYERDATA* before = Actor_GetPlayerRow(court[1]);
  GameType_PlaceSimilarTeammate(actor, 1, nullptr);
  EXPECT_EQ(Actor_GetPlayerRow(court[1]), mate);
  EXPECT_EQ(Actor_GetPlayerRow(court[3]), before);

  // Excluding the team-mate's actor leaves the bench player (now nearest of
  // the rest) for the n-th actor counted without him.
  GAME_ACTOR* excluded = court[1];
  target = GameType_GetNthTeamActor(team, 1, excluded);
  GameType_PlaceSimilarTeammate(actor, 1, excluded);
  EXPECT_EQ(Actor_GetPlayerRow(excluded), mate);
  EXPECT_EQ(Actor_GetPlayerRow(target), bench);
  EXPECT_EQ(Actor_GetPlayerRow(actor), own);

  // No actor, or no n-th actor: nobody moves.
  std::vector<PLAYERDATA*> bound;
  for (GAME_ACTOR* a : court) bound.push_back(Actor_GetPlayerRow(a));
  GameType_PlaceSimilarTeammate(nullptr, 1, nullptr);
  GameType_PlaceSimilarTeammate(actor, static_cast<int32_t>(court.size()), nullptr);
  for (size_t i = 0; i < court.size(); ++i) EXPECT_EQ(Actor_GetPlayerRow(court[i]), bound[i]) << i;
}

// The trainee takes the user's control from whoever holds it, through the
// control hand-over: the user's stick goes with him and the player he left
// goes to the computer with a still stick.
TEST_F(CHALLENGE_HOOKS, TheTraineeTakesTheUsersControlWithHisStick) {
  Play(CHALLENGE_KIND_ATTACK_BASKET, 0);
  GAME_ACTOR* trainee = GameType_GetChallengeRoleActor(CHALLENGE_KIND_ATTACK_BASKET, 0);
  ASSERT_NE(trainee, nullptr);
  GAME_ACTOR* other = nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (a->controller) a->controller->user_slot = -1;
    if (!other && a != trainee && a->controller) other = a;
  }
  ASSERT_NE(other, nullptr);
  other->controller->user_slot = 0;
  other->controller->stick_magnitude = 0.6f;
  trainee->controller->stick_magnitude = 0.0f;
  GameType_GiveControlToTrainee();
  EXPECT_EQ(trainee->controller->user_slot, 0);
  EXPECT_EQ(other->controller->user_slot, -1);
  EXPECT_FLOAT_EQ(trainee->controller->stick_magnitude, 0.6f);
  EXPECT_FLOAT_EQ(other->controller->stick_magnitude, 0.0f);
  trainee->controller->user_slot = -1;
}

TEST_F(CHALLENGE_HOOKS, TheGameEndsOnceEveryRecordIsDone) {
  ChallengeRecord* r = Play(CHALLENGE_KIND_FREE_THROW, 0);
  EXPECT_EQ(GameType_IsChallengeGameOver(), 0);
  GameType_FinishChallengeRecord(r, 0);
  GameType_SetDrillStage(7);
  EXPECT_EQ(GameType_IsChallengeGameOver(), 0);
  GameType_SetDrillStage(10);
  EXPECT_EQ(GameType_IsChallengeGameOver(), 1);
  EXPECT_EQ(Rules_GetState()->period, 4);
  EXPECT_EQ(Rules_GetGameClock(), 0.0f);
}

}  // namespace
}  // namespace challenge_hooks_test
