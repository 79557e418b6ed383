// The frame-driven director events over a staged match: live play, the
// home side on offence holding the ball in its front court.
#include "presentation/events/event_triggers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/presentation/ball_sounds.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/events/play_events.h"
#include "presentation/events/possession_events.h"
#include "presentation/replay/director_events.h"
#include "tests/support/replay_fixture.h"

namespace event_triggers_test {

class EventTriggers : public replay_fixture::REPLAY_TEST {
 protected:
  void SetUp() override {
    REPLAY_TEST::SetUp();
    StartReplayMatch();
    StageHomePass();
    Rules_SetGameClock(300.0f);
    Replay_SetHistoryServices(nullptr);
    Replay_ResetHistory();
    Presentation_OpenDirectorEvents();
    mark_ = Replay_GetNewestEvent();
    direction_ = static_cast<float>(Rules_GetOffenceDirection());
  }
  void TearDown() override {
    GameMode_SetPlayType(0);
    Replay_ResetHistory();
    Rules_ResetState();
    REPLAY_TEST::TearDown();
  }
  int32_t Count(int32_t id) const {
    int32_t n = 0;
    for (const DIRECTOR_EVENT* e = Replay_GetNewerEvent(mark_); e; e = Replay_GetNewerEvent(e)) n += e->id == id;
    return n;
  }
  // The ball at a depth toward the offence's basket.
  void BallAt(float depth) { Ball_GetCurrentBall()->position[2] = depth * direction_; }
  const DIRECTOR_EVENT* mark_ = nullptr;
  float direction_ = 1.0f;
};

// The ball coming out of the back court posts the crossing and, held, the
// fast break; staying in either half posts nothing, nor does a throw-in.
TEST_F(EventTriggers, TheHalfCourtCrossingPostsOnceAndStartsTheBreak) {
  BallAt(-200.0f);
  Presentation_PostBallCrossHalfCourtLineEvent();
  Presentation_PostBallCrossHalfCourtLineEvent();
  EXPECT_EQ(Presentation_GetDirectorEventTriggers().back_court, 1);
  BallAt(50.0f);
  Presentation_PostBallCrossHalfCourtLineEvent();
  Presentation_PostBallCrossHalfCourtLineEvent();
  EXPECT_EQ(Count(DIRECTOR_EVENT_BALL_CROSS_HALF_COURT_LINE), 1);
  EXPECT_EQ(Count(DIRECTOR_EVENT_FAST_BREAK), 1);
  BallAt(-200.0f);
  GameType_SetState(GAME_STATE_DEAD_BALL);
  Presentation_PostBallCrossHalfCourtLineEvent();
  EXPECT_EQ(Presentation_GetDirectorEventTriggers().back_court, 0) << "outside live play nothing is stored";
  GameType_SetState(GAME_STATE_LIVE);
}

// The back-court line: armed only after the ball was behind it, crossed
// coming up (853 cm, then 701 cm); re-armed only after the front court, so
// bouncing about the line behind half court crosses nothing more.
TEST_F(EventTriggers, TheBackCourtLineArmsCrossesAndWaits) {
  auto state = [] { return Presentation_GetDirectorEventTriggers().quarter_state; };
  struct STEP {
    float depth;
    int32_t state;
    int32_t threshold;
  };
  const STEP steps[] = {{-300.0f, 2, 853}, {-900.0f, 0, 853}, {-800.0f, 1, 701}, {-100.0f, 1, 701},
                        {10.0f, 2, 701},   {-750.0f, 0, 701}, {-690.0f, 1, 701}, {-720.0f, 1, 701},
                        {-650.0f, 1, 701}, {-720.0f, 1, 701}};
  for (const STEP& s : steps) {
    BallAt(s.depth);
    Presentation_UpdateQuarterCourtLine();
    EXPECT_EQ(state(), s.state) << "depth " << s.depth;
    EXPECT_EQ(Presentation_GetDirectorEventTriggers().quarter_threshold, s.threshold) << "depth " << s.depth;
  }
}

// Crossing the back-court line with the ball held ends the examinations
// whose time has come (the injured player's status leaves 2); a crossing
// before the time leaves it.
TEST_F(EventTriggers, TheBackCourtCrossingEndsTheDueInjuryExaminations) {
  PLAYER_GAME_STATE& examined = Player_GetGameStates()[0];
  ASSERT_GT(Player_GetUsedStateCount(), 0);
  examined.injury_state = 2;
  examined.injury_check_time = Rules_GetElapsedGameTime() + 100.0f;
  BallAt(-900.0f);
  Presentation_UpdateQuarterCourtLine();
  BallAt(-800.0f);
  Presentation_UpdateQuarterCourtLine();
  EXPECT_EQ(examined.injury_state, 2) << "not yet due";
  examined.injury_check_time = Rules_GetElapsedGameTime();
  BallAt(10.0f);
  Presentation_UpdateQuarterCourtLine();
  BallAt(-750.0f);
  Presentation_UpdateQuarterCourtLine();
  BallAt(-690.0f);
  Presentation_UpdateQuarterCourtLine();
  EXPECT_NE(examined.injury_state, 2) << "due: 3 or 4";
  examined.injury_state = 0;
}

// A free ball posts after 0.5 s, once in 20 s of game time; the flag tells
// a pass after the possession's catch. A held ball counts nothing.
TEST_F(EventTriggers, ALooseBallPostsAfterHalfASecondAndNotAgainSoon) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  Presentation_PostLooseBallEvent2(1.0f);
  EXPECT_EQ(Presentation_GetDirectorEventTriggers().loose_ball_timer, 0.0f) << "held";
  Ball_ReleaseFromHolder(ball, 7);
  Presentation_PostBallCaughtEvent(Slot(Home(), 1), ball);
  Presentation_PostPassEvent(Slot(Home(), 1), Slot(Home(), 2), 0, nullptr, 0, 0, 0);
  Presentation_PostLooseBallEvent2(0.3f);
  EXPECT_EQ(Count(DIRECTOR_EVENT_LOOSE_BALL), 0);
  Presentation_PostLooseBallEvent2(0.3f);
  ASSERT_EQ(Count(DIRECTOR_EVENT_LOOSE_BALL), 1);
  uint32_t flag = 0;
  std::memcpy(&flag, static_cast<const uint8_t*>(Replay_GetNewestEvent()->part[1].get()) + 16, 4);
  EXPECT_EQ(flag, 1u);
  Replay_SetEventClock(Replay_GetEventClock() + 10.0f);
  Presentation_PostLooseBallEvent2(0.1f);
  EXPECT_EQ(Count(DIRECTOR_EVENT_LOOSE_BALL), 1) << "within 20 s";
  Replay_SetEventClock(Replay_GetEventClock() + 11.0f);
  Presentation_PostLooseBallEvent2(0.1f);
  EXPECT_EQ(Count(DIRECTOR_EVENT_LOOSE_BALL), 2);
  ball->state = 3;  // shot: the timer starts again
  Presentation_PostLooseBallEvent2(0.1f);
  EXPECT_EQ(Presentation_GetDirectorEventTriggers().loose_ball_timer, 0.0f);
}

// An attacker inside the arc with his nearest team-mate toward the basket
// at least 243.84 cm away is open; one post per frame, then none until the
// clock has run 5 s. Play type 3 runs no trigger.
TEST_F(EventTriggers, AnOpenAttackerIsPostedThenNotForFiveSeconds) {
  GAME_ACTOR* holder = Slot(Home(), 1);
  int32_t i = 0;
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a), ++i)
    if (a != holder) Place(a, -300.0f + 200.0f * static_cast<float>(i), 900.0f * direction_ - 150.0f * direction_ * i);
  Place(holder, 0.0f, 300.0f * direction_);
  Ball_GetCurrentBall()->position[2] = 300.0f * direction_;
  Rules_SetGameClock(Rules_GetPeriodLength() - 10.0f);
  Presentation_PostPlayerOpenEvent();
  ASSERT_EQ(Count(DIRECTOR_EVENT_PLAYER_OPEN), 1);
  EXPECT_EQ(Presentation_GetDirectorEventTriggers().player_open_clock, Rules_GetGameClock());
  Rules_SetGameClock(Rules_GetGameClock() - 4.0f);
  Presentation_PostPlayerOpenEvent();
  EXPECT_EQ(Count(DIRECTOR_EVENT_PLAYER_OPEN), 1);
  Rules_SetGameClock(Rules_GetGameClock() - 2.0f);
  Presentation_PostPlayerOpenEvent();
  EXPECT_EQ(Count(DIRECTOR_EVENT_PLAYER_OPEN), 2);
  Rules_SetGameClock(Rules_GetGameClock() - 10.0f);
  GameMode_SetPlayType(3);
  Presentation_UpdateDirectorEventTriggers(0.016f);
  EXPECT_EQ(Count(DIRECTOR_EVENT_PLAYER_OPEN), 2);
}

// A dead ball's bounce: once when it first drops to 267.843 cm, soft
// below 180 cm/s; a ball picked up before the drop keeps its mark, so the
// sound plays the next time it is that low; play type 3 still hears it.
TEST_F(EventTriggers, ADeadBallsBouncePlaysOnceItIsLow) {
  static std::vector<int32_t> sounds;
  sounds.clear();
  COURTEVAL_BALL_SOUND_SERVICES sv{};
  sv.Audio_PlayBallSound = [](int32_t sound, const GAME_BALL*, float) { sounds.push_back(sound); };
  CourtEval_SetBallSoundServices(&sv);
  GAME_BALL* ball = Ball_GetCurrentBall();
  const int32_t i = ball->index;
  const auto at = [ball](int32_t state, float height, float speed) {
    ball->state = state;
    ball->position[1] = height;
    ball->velocity[0] = ball->velocity[2] = 0.0f;
    ball->velocity[1] = -speed;
    Presentation_UpdateDirectorEventTriggers(1.0f / 60.0f);
  };
  at(9, 300.0f, 500.0f);
  EXPECT_TRUE(sounds.empty()) << "still high";
  EXPECT_EQ(Presentation_GetDirectorEventTriggers().dead[i], 1);
  at(9, 267.843f, 500.0f);
  at(9, 100.0f, 500.0f);
  EXPECT_EQ(sounds, (std::vector<int32_t>{COURTEVAL_SOUND_BOUNCE_HARD}));
  at(1, 100.0f, 0.0f);  // picked up: both marks cleared
  EXPECT_EQ(Presentation_GetDirectorEventTriggers().dead[i], 0);

  at(9, 300.0f, 100.0f);
  at(1, 300.0f, 0.0f);  // picked up high: the mark stays
  EXPECT_EQ(Presentation_GetDirectorEventTriggers().dead[i], 1);
  GameMode_SetPlayType(3);
  at(1, 50.0f, 100.0f);
  EXPECT_EQ(sounds, (std::vector<int32_t>{COURTEVAL_SOUND_BOUNCE_HARD, COURTEVAL_SOUND_BOUNCE_SOFT}));
  at(1, 50.0f, 100.0f);
  EXPECT_EQ(sounds.size(), 2u) << "marks cleared once played";
  CourtEval_SetBallSoundServices(nullptr);
}

}  // namespace event_triggers_test
