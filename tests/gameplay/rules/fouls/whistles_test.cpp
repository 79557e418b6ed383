// The whistles: each one's sequence of steps, the out-of-bounds spots,
// goaltending and basket interference, the restricted-area no-call, the
// backcourt count's FOUL kind, the shooting foul's shots, a bench technical
// during free throws, and the detectors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gameplay/anim/ball/catch_states.h"
#include "gameplay/anim/choice/anim_placement.h"
#include "gameplay/anim/choice/finish_range.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/courteval/offence/passer_follow_up.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/hooks/game_type_hooks.h"
#include "gameplay/multianim/passes/pass_family.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/stats/situation_trackers.h"
#include "gameplay/rules/history/tendency_stats.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/fouls/whistles.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/events/free_throw_setup.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/scoring_fixture.h"

namespace whistles_test {

using scoring_fixture::HasFoul;
using scoring_fixture::Log;
using scoring_fixture::SCORING_TEST;

class WHISTLES : public SCORING_TEST {
 protected:
  GAME_BALL* Live(uint32_t word0 = 0) {
    GAME_BALL* ball = StartWithShot();
    Log() = scoring_fixture::SCORING_LOG{};
    GameType_SetRuleWord(0, word0);
    return ball;
  }
  // The steps the trace heard, without the whistle's name.
  static std::vector<std::string> Steps() {
    std::vector<std::string> out;
    for (const std::string& s : Log().steps) out.push_back(s.substr(s.find(": ") + 2));
    return out;
  }
};

TEST_F(WHISTLES, EachWhistleRunsItsSequenceOnce) {
  using V = std::vector<std::string>;
  struct CASE {
    const char* name;
    int32_t (*call)(GAME_ACTOR* a, GAME_ACTOR* b);
    uint32_t word0;
    int32_t foul;
    V steps;
  };
  const CASE cases[] = {
      {"holding count", [](GAME_ACTOR* a, GAME_ACTOR*) { return Rules_CallHoldingCountViolation(a); }, 0, 9,
       V{"sound", "turnover", "foul event", "clock", "throw-in", "restart throw-in", "reactions", "hooks"}},
      {"handling", [](GAME_ACTOR* a, GAME_ACTOR*) { return Rules_CallHandlingViolation(a); }, 1u << 20, 4,
       V{"sound", "whistle kind", "turnover", "foul event", "throw-in", "restart throw-in", "reactions", "hooks"}},
      {"offensive lane", [](GAME_ACTOR* a, GAME_ACTOR*) { return Rules_CallOffensiveLaneViolation(a); }, 0, 2,
       V{"sound", "signal", "turnover", "foul event", "clock", "throw-in", "restart throw-in", "reactions",
         "hooks"}},
      {"personal", [](GAME_ACTOR* a, GAME_ACTOR* b) { return Rules_CallPersonalFoul(b, a); }, 0, 22,
       V{"sound", "whistle kind", "signal", "foul records", "foul event", "throw-in", "restart throw-in",
         "reactions", "hooks"}},
      {"offensive foul", [](GAME_ACTOR* a, GAME_ACTOR* b) { return Rules_CallOffensiveFoul(a, b); }, 1u << 19, 24,
       V{"sound", "whistle kind", "signal", "turnover", "foul records", "foul event", "clock", "throw-in",
         "restart throw-in", "reactions", "hooks"}},
      {"shooting foul", [](GAME_ACTOR* a, GAME_ACTOR* b) { return Rules_CallShootingFoul(b, a, 0); }, 0, 25,
       V{"sound", "foul records", "restart free throws", "foul event", "hooks"}},
      {"player out of bounds",
       [](GAME_ACTOR* a, GAME_ACTOR*) {
         Place(a, 800.0f, 0.0f);
         return Rules_CallPlayerOutOfBounds(a, 0);
       },
       1u << 1, 7,
       V{"turnover", "foul event", "sound", "clock", "throw-in", "restart throw-in", "reactions", "hooks"}},
      {"up through the hoop",
       [](GAME_ACTOR* a, GAME_ACTOR*) { return Rules_OnBallUpThroughHoop(a, Ball_GetCurrentBall()); }, 0, 10,
       V{"sound", "turnover", "foul event", "clock", "throw-in", "restart throw-in", "reactions", "hooks"}},
      {"shot clock", [](GAME_ACTOR*, GAME_ACTOR*) { return Rules_CallShotClockViolation(); }, 0, 13,
       V{"clock", "turnover", "foul event", "sound", "throw-in", "restart throw-in", "hooks"}},
      {"throw-in count", [](GAME_ACTOR* a, GAME_ACTOR*) { return Rules_CallThrowInCountViolation(a); }, 0, 8,
       V{"sound", "whistle kind", "signal", "turnover", "foul event", "clock", "throw-in", "restart throw-in",
         "reactions", "hooks"}},
      {"kicked ball", [](GAME_ACTOR*, GAME_ACTOR* b) { return Rules_CallKickedBall(b); }, 1u << 17, 16,
       V{"sound", "whistle kind", "signal", "foul event", "throw-in", "restart throw-in", "reactions", "hooks"}},
      {"backcourt", [](GAME_ACTOR* a, GAME_ACTOR*) { return Rules_CallBackcourtViolation(a); }, 0, 6,
       V{"sound", "turnover", "foul event", "throw-in", "restart throw-in", "reactions", "hooks"}},
      {"free-throw violation", [](GAME_ACTOR* a, GAME_ACTOR*) { return Rules_CallFreeThrowViolation(a); }, 0, 27,
       V{"sound", "whistle kind", "signal", "foul event", "throw-in", "restart throw-in", "reactions", "hooks"}},
      {"defensive lane",
       [](GAME_ACTOR*, GAME_ACTOR* b) { return Rules_CallDefensiveLaneViolation(nullptr, nullptr, b); }, 0, 3,
       V{"signal", "foul event", "throw-in", "restart free throws", "hooks", "signal"}},
      {"goaltending", [](GAME_ACTOR*, GAME_ACTOR* b) { return Rules_CallGoaltending(b, Ball_GetCurrentBall()); },
       1u << 18, 11, V{"whistle kind", "sound", "foul event", "throw-in", "signal", "restart throw-in", "hooks"}},
      {"shooting situation", [](GAME_ACTOR* a, GAME_ACTOR* b) { return Rules_CallShootingSituationFoul(b, a, 0); },
       0, 21,
       V{"sound", "signal", "whistle kind", "throw-in", "restart throw-in", "foul records", "foul event",
         "reactions", "hooks"}},
      {"off the ball", [](GAME_ACTOR* a, GAME_ACTOR* b) { return Rules_CallOffBallFoul(b, a, 0); }, 0, 23,
       V{"sound", "whistle kind", "signal", "foul records", "foul event", "throw-in", "restart throw-in",
         "reactions", "hooks"}},
      {"contact", [](GAME_ACTOR* a, GAME_ACTOR* b) { return Rules_CallContactFoul(b, a, 0); }, 0, 19,
       V{"sound", "whistle kind", "signal", "signal", "foul records", "foul event", "throw-in", "restart throw-in",
         "reactions", "hooks"}},
      {"charge",
       [](GAME_ACTOR* a, GAME_ACTOR* b) {
         Ball_SetHolder(Ball_GetCurrentBall(), a);
         return Rules_CallChargeOnBallHandler(a, b);
       },
       0, 17,
       V{"turnover", "sound", "foul records", "foul event", "throw-in", "whistle kind", "restart throw-in", "signal",
         "reactions", "hooks"}},
      {"collision",
       [](GAME_ACTOR* a, GAME_ACTOR* b) {
         Ball_GetCurrentBall()->state = 7;
         return Rules_CallCollisionFoul(b, a);
       },
       0, 20,
       V{"sound", "whistle kind", "signal", "foul records", "throw-in", "foul event", "restart throw-in", "hooks"}},
      {"ball handler", [](GAME_ACTOR* a, GAME_ACTOR* b) { return Rules_CallBallHandlerFoul(a, b); }, 0, 18,
       V{"sound", "whistle kind", "signal", "throw-in", "foul records", "foul event", "restart throw-in",
         "reactions", "hooks"}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    Live(c.word0);
    GAME_ACTOR* attacker = Slot(Home(), 1);
    GAME_ACTOR* defender = Slot(Away(), 1);
    ASSERT_EQ(c.call(attacker, defender), 1);
    EXPECT_EQ(Steps(), c.steps);
    EXPECT_TRUE(HasFoul(c.foul));
    EXPECT_EQ(GameType_GetCurrentStateId(), 18);
    EXPECT_EQ(Rules_IsPendingHookArmed(), 1);
    EXPECT_EQ(Log().whistles, std::count(c.steps.begin(), c.steps.end(), std::string("sound")));
  }
}

TEST_F(WHISTLES, TheBallOutPastTheEndLineIsABaselineThrowIn) {
  for (const auto& c : {std::pair<float, float>{1432.57f, 1537.56f}, {1432.55f, 1341.12f}}) {
    GAME_BALL* ball = Live(1u << 1);
    ball->state = 7;
    ball->flags = 0;
    ball->last_toucher = Slot(Home(), 2);
    ball->position[0] = 500.0f;
    ball->position[2] = c.first;
    ASSERT_EQ(Rules_OnBallOutOfBounds(ball, 0, 0), 1);
    const RULES_STATE* r = Rules_GetState();
    EXPECT_EQ(r->inbound_team, Away());
    EXPECT_FLOAT_EQ(std::fabs(r->inbound_spot[2]), c.second) << c.first;
    EXPECT_TRUE(HasFoul(7));
    EXPECT_EQ(GameType_GetCurrentStateId(), 18);
  }
}

TEST_F(WHISTLES, AnOutOfBoundsBallWithNobodyToBlameStillRestarts) {
  GAME_BALL* ball = Live(1u << 1);
  ball->state = 7;
  ball->holder = nullptr;
  ball->shooter = nullptr;
  ball->last_toucher = nullptr;
  ball->last_holder = nullptr;
  ball->position[2] = 1500.0f;
  ASSERT_EQ(Rules_OnBallOutOfBounds(ball, 0, 0), 1);
  EXPECT_TRUE(Log().fouls.empty()) << "no event";
  EXPECT_EQ(Rules_IsPendingHookArmed(), 1) << "the throw-in team restarts play";
  EXPECT_EQ(Rules_GetState()->inbound_team, Away());
  // Its restart runs once due.
  GameTimer_SetRootSeconds(Rules_GetPendingRecord()->due_time + 0.01f);
  Rules_RunPendingHook();
  EXPECT_EQ(GameType_GetCurrentStateId(), 8);
  EXPECT_EQ(Rules_IsPendingHookArmed(), 0);
}

TEST_F(WHISTLES, GoaltendingCountsTheBasketAndInterferenceDoesNot) {
  for (const bool defender : {true, false}) {
    GAME_BALL* ball = Live(1u << 18);
    GAME_ACTOR* toucher = defender ? Slot(Away(), 5) : Slot(Home(), 5);
    ASSERT_EQ(Rules_CallGoaltending(toucher, ball), 1);
    EXPECT_EQ(Points(0), defender ? 2 : 0);
    EXPECT_TRUE(HasFoul(defender ? 11 : 12));
    const RULES_STATE* r = Rules_GetState();
    EXPECT_EQ(r->inbound_team, Away());
    // The baseline (kind 5) or the 28-ft side (kind 2).
    EXPECT_FLOAT_EQ(std::fabs(r->inbound_spot[2]), defender ? 1537.56f : 853.44f);
    EXPECT_EQ(ball->flags & 0x200u, 0u);
    EXPECT_EQ(GameType_GetCurrentStateId(), 18);
    // The dead-ball restart that keeps the free-throw kind, run once due.
    EXPECT_EQ(Rules_GetPendingAction(), &Rules_RestartActionKeepMarker);
    GameTimer_SetRootSeconds(Rules_GetPendingRecord()->due_time + 0.01f);
    Rules_RunPendingHook();
    EXPECT_EQ(GameType_GetCurrentStateId(), 8);
    EXPECT_EQ(Rules_IsPendingHookArmed(), 0);
  }
  // The shooter's own touch and a touch outside live play are no calls.
  GAME_BALL* ball = Live(1u << 18);
  EXPECT_EQ(Rules_CallGoaltending(ball->shooter, ball), 0);
  GameType_SetState(8);
  EXPECT_EQ(Rules_CallGoaltending(Slot(Away(), 5), ball), 0);
  EXPECT_EQ(Points(0), 0);
}

TEST_F(WHISTLES, GoaltendingOnAFouledShotLeavesOneFreeThrow) {
  GAME_BALL* ball = Live();
  GAME_ACTOR* shooter = ball->shooter;
  ASSERT_EQ(Rules_CallShootingFoul(Slot(Away(), 2), shooter, 0), 1);
  const RULES_SCORING_STATE* s = Rules_GetScoringState();
  ASSERT_EQ(s->award.left, 2);
  ASSERT_EQ(s->whistle_kind, 5);
  GameTimer_SetRootSeconds(101.0f);
  ASSERT_EQ(Rules_CallGoaltending(Slot(Away(), 5), ball), 1);
  EXPECT_EQ(Points(0), 2);
  EXPECT_EQ(s->award.shooter, shooter);
  EXPECT_EQ(s->award.awarded, 1);
  EXPECT_EQ(s->award.left, 1);
  EXPECT_EQ(s->award.kind, 1);
}

// A shooting foul's trip sets the trackers' free-throw word by its shots
// and ends both teams' possession plans.
TEST_F(WHISTLES, AShootingFoulPreparesTheTripForTheTrackersAndEndsThePlans) {
  for (const bool three : {false, true}) {
    SCOPED_TRACE(three ? "three" : "two");
    GAME_BALL* ball = Live();
    if (three) ball->flags |= 0x400u;
    RULES_SCORING_SERVICES sv = *Rules_GetScoringServices();
    sv.TeamAI_PrepareFreeThrows = &TeamAI_PrepareFreeThrows;
    Rules_SetScoringServices(&sv);
    RulesTrackerState* trackers = Rules_GetTrackerState();
    trackers->free_throw_word = 0;
    trackers->counter = 5;
    for (TEAM_GAME_RECORD* t : {Home(), Away()}) {
      t->control->called_play = 4;
      t->control->play_step = 2;
    }
    ASSERT_EQ(Rules_CallShootingFoul(Slot(Away(), 2), ball->shooter, 0), 1);
    EXPECT_EQ(trackers->free_throw_word, three ? 3 : 2);
    EXPECT_EQ(trackers->counter, 0);
    for (TEAM_GAME_RECORD* t : {Home(), Away()}) {
      EXPECT_EQ(t->control->called_play, 0);
      EXPECT_EQ(t->control->play_step, 0);
    }
  }
}

// A shooter still marked as passing draws no shooting foul; the pass
// states' exit ends the mark, so a shot after the pass can be fouled.
TEST_F(WHISTLES, APassersMarkEndsWithHisPassStateAndHisLaterShotCanBeFouled) {
  for (const ANIM_STATE_DESC* pass : {&PASS_REQUEST_STATE, &PASS_TO_ACTOR_STATE}) {
    GAME_BALL* ball = Live();
    GAME_ACTOR* shooter = ball->shooter;
    ANIM_STATE* s = shooter->anim_state;
    const ANIM_STATE_DESC* shot = s->desc;
    s->flag_word1 |= PASS_STATE_FLAG;
    EXPECT_EQ(Rules_CallShootingFoul(Slot(Away(), 2), shooter, 0), 0) << "marked as passing";
    s->desc = pass;
    Anim_SwitchState(shooter, &ANIM_STATE_LOCOMOTION, 0);
    EXPECT_EQ(s->flag_word1 & PASS_STATE_FLAG, 0u);
    s->desc = shot;
    EXPECT_EQ(Rules_CallShootingFoul(Slot(Away(), 2), shooter, 0), 1);
    EXPECT_EQ(Rules_GetScoringState()->award.kind, 1);
  }
}

TEST_F(WHISTLES, AShootingFoulOnAFlyingThreeGivesThree) {
  GAME_BALL* ball = Live();
  ball->flags |= 0x400u;
  GAME_ACTOR* shooter = ball->shooter;
  ASSERT_EQ(Rules_CallShootingFoul(Slot(Away(), 2), shooter, 0), 1);
  const RULES_SCORING_STATE* s = Rules_GetScoringState();
  EXPECT_EQ(s->award.kind, 1);
  EXPECT_EQ(s->award.awarded, 3);
  EXPECT_EQ(s->award.shooter, shooter);
  EXPECT_EQ(Away()->court_side->period_fouls, 1);
  // Late in the clock there is no call.
  Live();
  match_fixture::SetClock(2, 0.1f);
  EXPECT_EQ(Rules_CallShootingFoul(Slot(Away(), 2), Slot(Home(), 1), 0), 0);
  EXPECT_EQ(Rules_CallShootingFoul(Slot(Away(), 2), Slot(Away(), 3), 0), 0) << "one team";
  EXPECT_EQ(Rules_CallShootingFoul(nullptr, Slot(Home(), 1), 0), 0);
}

// A shooter whose animation-state flag word carries the no-contact bit
// (0x20000) draws no shooting foul and nothing is counted; other bits of
// the word leave the call alone.
TEST_F(WHISTLES, AShooterWithTheNoContactBitDrawsNoShootingFoul) {
  struct CASE {
    uint32_t flags;
    int32_t called;
  };
  for (const CASE& c : {CASE{0x20000u, 0}, CASE{0x20020000u, 0}, CASE{0x20u, 1}, CASE{0u, 1}}) {
    GAME_BALL* ball = Live();
    GAME_ACTOR* shooter = ball->shooter;
    shooter->anim_state->flag_word1 = c.flags;
    const int32_t fouls = Away()->court_side->period_fouls;
    const int32_t left = Rules_GetScoringState()->award.left;
    EXPECT_EQ(Rules_CallShootingFoul(Slot(Away(), 2), shooter, 0), c.called) << std::hex << c.flags;
    EXPECT_EQ(Rules_GetScoringState()->award.left, c.called ? 2 : left) << std::hex << c.flags;
    EXPECT_EQ(Away()->court_side->period_fouls, fouls + c.called) << std::hex << c.flags;
    shooter->anim_state->flag_word1 = 0;
  }
}

TEST_F(WHISTLES, NoChargeOnADefenderInTheRestrictedArea) {
  for (const bool restricted : {true, false}) {
    Live(1u << 24);
    GAME_ACTOR* holder = Slot(Home(), 1);
    GAME_ACTOR* defender = Slot(Away(), 1);
    Ball_SetHolder(Ball_GetCurrentBall(), holder);
    const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
    Place(defender, 30.0f, d * (restricted ? 1250.0f : 900.0f));
    // No pose has been shown yet: the feet are the position.
    ACTOR_MATRIX* pose = defender->pose;
    defender->pose = nullptr;
    EXPECT_EQ(Rules_CallChargeOnBallHandler(holder, defender), restricted ? 0 : 1) << restricted;
    defender->pose = pose;
    EXPECT_EQ(HasFoul(17), !restricted);
  }
}

TEST_F(WHISTLES, TheBackcourtCountPostsItsOption) {
  for (const int32_t option : {0, 1}) {
    static int32_t chosen = 0;
    chosen = option;
    RULES_POSSESSION_SERVICES ps{};
    ps.GameMode_GetBackcourtCountOption = [] { return chosen; };
    Rules_SetPossessionServices(&ps);
    Live();
    ASSERT_EQ(Rules_CallBackcourtCountViolation(Slot(Home(), 1)), 1);
    EXPECT_TRUE(HasFoul(option)) << "kind 0 with 8 s, 1 with 10 s";
    ASSERT_FALSE(Log().turnovers.empty());
    EXPECT_EQ(Log().turnovers.back().second, 10);
    EXPECT_FLOAT_EQ(Rules_GetState()->inbound_spot[2], 0.0f) << "the half-court side";
  }
  Rules_SetPossessionServices(nullptr);
}

TEST_F(WHISTLES, ABenchTechnicalDuringFreeThrowsResumesTheSavedAward) {
  GAME_BALL* ball = Live();
  GAME_ACTOR* shooter = ball->shooter;
  ASSERT_EQ(Rules_CallShootingFoul(Slot(Away(), 2), shooter, 0), 1);
  Rules_ClearPendingHook();
  GameType_SetState(14);
  GAME_ACTOR* coach = Actor_GetKindHead(ACTOR_KIND_COACH);
  ASSERT_NE(coach, nullptr);
  ASSERT_NE(coach->team, nullptr);
  TEAM_GAME_RECORD* other = coach->team->opponent;
  EXPECT_EQ(Rules_CallBenchTechnical(nullptr, nullptr, Slot(Home(), 1)), 0) << "a player is no bench";
  Log() = scoring_fixture::SCORING_LOG{};
  ASSERT_EQ(Rules_CallBenchTechnical(nullptr, nullptr, coach), 1);
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  EXPECT_EQ(s->award.kind, 7);
  EXPECT_EQ(s->award.left, 2);
  EXPECT_EQ(s->award.shooter->team, other);
  EXPECT_EQ(s->saved_award.shooter, shooter);
  EXPECT_EQ(GameType_GetCurrentStateId(), 18);
  EXPECT_TRUE(Log().fouls.empty()) << "no FOUL event";
  // The technical trip starts once due; both shots taken, the interrupted
  // trip resumes.
  GameTimer_SetRootSeconds(Rules_GetPendingRecord()->due_time);
  Rules_RunPendingHook();
  EXPECT_EQ(GameType_GetCurrentStateId(), 14);
  EXPECT_EQ(Rules_IsPendingHookArmed(), 0);
  s->award.left = 0;
  Rules_OnFreeThrowMissed();
  EXPECT_EQ(s->award.shooter, shooter);
  EXPECT_EQ(s->award.kind, 1);
  EXPECT_EQ(s->award.left, 2);
  EXPECT_EQ(s->saved_award.kind, 0);
  EXPECT_EQ(Rules_GetPendingTest(), &Rules_IsFreeThrowRestartDue);
  // A technical with no trip to resume ends in the dead-ball restart.
  Rules_ClearPendingHook();
  s->saved_award = RULES_FREE_THROW_AWARD{};
  Rules_ResumeAfterTechnicalFreeThrows();
  EXPECT_EQ(Rules_GetPendingAction(), &Rules_RestartAction);
  EXPECT_EQ(GameType_GetCurrentStateId(), 18);
}

TEST_F(WHISTLES, TheShotClockCheckJudgesOnce) {
  GAME_BALL* ball = Live(1u << 0);
  RULES_STATE* r = Rules_GetState();
  Ball_SetHolder(ball, Slot(Home(), 1));
  ball->state = 1;
  r->shot_clock.value = -0.01f;
  Rules_CheckShotClock(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(r->shot_clock.value, 0.0f);
  EXPECT_TRUE(HasFoul(13));
  Rules_CheckShotClock(1.0f / 60.0f);
  EXPECT_EQ(Log().fouls.size(), 1u);
  // A shot in the air when it ran out waits for the miss.
  ball = Live(1u << 0);
  r->shot_clock.value = 0.0f;
  Rules_CheckShotClock(1.0f / 60.0f);
  EXPECT_TRUE(Log().fouls.empty());
  EXPECT_EQ(GameType_GetCurrentStateId(), 10);
}

// Without the shot-clock rule the clock keeps its count but never runs
// below 0: run out, it starts again at its length with no call; the
// half-court step checks it in live play only.
TEST_F(WHISTLES, WithoutTheRuleARunOutShotClockStartsOverUncalled) {
  GAME_BALL* ball = Live(0);
  RULES_STATE* r = Rules_GetState();
  Ball_SetHolder(ball, Slot(Home(), 1));
  ball->state = 1;
  const TEAM_GAME_RECORD* offence = r->offence;
  r->shot_clock.value = 3.0f;
  Rules_CheckShotClock(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(r->shot_clock.value, 3.0f);
  r->shot_clock.value = -0.01f;
  Rules_CheckShotClock(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(r->shot_clock.value, Rules_GetShotClockLength());
  EXPECT_TRUE(Log().fouls.empty());
  EXPECT_EQ(r->offence, offence);
  EXPECT_EQ(GameType_GetCurrentStateId(), 10);

  r->shot_clock.value = -0.01f;
  GameType_SetState(8);
  Rules_UpdateShotClock();
  EXPECT_FLOAT_EQ(r->shot_clock.value, -0.01f) << "a dead ball is not live play";
  GameType_SetState(10);
  Rules_UpdateShotClock();
  EXPECT_FLOAT_EQ(r->shot_clock.value, Rules_GetShotClockLength());
  EXPECT_TRUE(Log().fouls.empty());
}

TEST_F(WHISTLES, TheHolderStandingOutOfBoundsIsWhistled) {
  Live(1u << 1);
  GAME_ACTOR* holder = Slot(Home(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  Place(holder, 0.0f, 500.0f);
  Rules_CheckWhistlesEachFrame(1.0f / 60.0f);
  EXPECT_TRUE(Log().fouls.empty());
  Place(holder, 780.0f, 500.0f);
  Rules_CheckWhistlesEachFrame(1.0f / 60.0f);
  EXPECT_TRUE(HasFoul(7));
  EXPECT_EQ(Rules_GetState()->inbound_team, Away());
  EXPECT_GT(std::fabs(Rules_GetState()->inbound_spot[0]), 800.0f) << "the sideline";
}

// The out-of-bounds mark (AI flag bit 1) by where the player stands, the
// age of his stamp, his controller and his state; the per-frame check sets
// it for the holder.
TEST_F(WHISTLES, TheOutOfBoundsStepMarksAPlayerOffTheCourtWhenAMarkIsDue) {
  Live(1u << 1);
  GAME_ACTOR* p = Slot(Home(), 2);
  GAME_ACTOR* holder = Slot(Home(), 1);
  ActorAiRecord records[2] = {};
  Actor_SetAiRecords(p, &records[0], nullptr);
  Actor_SetAiRecords(holder, &records[1], nullptr);
  ActorAiRecord* ai = Actor_GetAiRecord(p);
  ASSERT_EQ(ai, &records[0]);
  ASSERT_NE(p->controller, nullptr);
  ASSERT_NE(p->anim_state, nullptr);
  const float now = Rules_Now();
  struct CASE {
    const char* name;
    float x, z;
    float stamp_age;  // s before now
    bool flag20000000;
    float time_in_state, stick_time;
    uint32_t buttons;
    int32_t user;
    bool marked, stamped;
  } cases[] = {
      {"inside the lines", 600.0f, 0.0f, 10.0f, false, 0.0f, 0.0f, 0, -1, false, false},
      {"inside at the corner", 609.0f, 1280.0f, 10.0f, false, 0.0f, 0.0f, 0, -1, false, false},
      {"past the sideline, an old stamp", 620.0f, 0.0f, 4.3f, true, 9.0f, 0.0f, 0, -1, true, true},
      {"past the baseline, the flag clear", 0.0f, -1290.0f, 1.0f, false, 9.0f, 0.0f, 0, -1, true, true},
      {"flag set, early in the state", 620.0f, 0.0f, 1.0f, true, 4.0f, 0.0f, 0, -1, true, false},
      {"flag set, late in the state", 620.0f, 0.0f, 1.0f, true, 4.1f, 0.0f, 0, -1, false, false},
      {"flag set, late, control flag 0x10", 620.0f, 0.0f, 1.0f, true, 4.1f, 0.0f, 0x10u, -1, true, true},
      {"a human who walked off", 620.0f, 0.0f, 10.0f, false, 5.0f, 5.0f, 0, 0, false, true},
      {"a human still early", 620.0f, 0.0f, 10.0f, false, 3.0f, 5.0f, 0, 0, true, true},
      {"the computer that walked off", 620.0f, 0.0f, 10.0f, false, 5.0f, 5.0f, 0, -1, true, true},
  };
  for (const CASE& c : cases) {
    Place(p, c.x, c.z);
    ai->ai_flags = 0;
    ai->out_of_bounds_stamp = now - c.stamp_age;
    p->anim_state->flag_word1 = c.flag20000000 ? 0x20000000u : 0u;
    p->anim_state->time_in_state = c.time_in_state;
    p->anim_state->out_of_bounds_stick_time = c.stick_time;
    p->controller->buttons = c.buttons;
    p->controller->user_slot = c.user;
    p->controller->assist_flags = 0;
    Rules_CheckOutOfBoundsStep(p);
    EXPECT_EQ((ai->ai_flags & RULES_AI_OUT_OF_BOUNDS) != 0, c.marked) << c.name;
    EXPECT_EQ(ai->out_of_bounds_stamp == now, c.stamped) << c.name;
  }
  p->controller->user_slot = -1;
  p->controller->buttons = 0;

  // A catch state marks only once its catch is ready: here it is not.
  Place(p, 620.0f, 0.0f);
  ai->ai_flags = 0;
  Anim_SwitchState(p, &ANIM_STATE_CATCH_WAIT);
  ASSERT_EQ(Anim_GetStateCategory(p), 0x11);
  ASSERT_EQ(Anim_CanCatchInState(p), 0);
  Rules_CheckOutOfBoundsStep(p);
  EXPECT_EQ(ai->ai_flags & RULES_AI_OUT_OF_BOUNDS, 0u);
  EXPECT_EQ(ai->out_of_bounds_stamp, now) << "the catch state renews the stamp";
  Anim_SwitchState(p, &Anim_StandState);

  // The drill's own bounds mark at once, inside the lines too.
  Place(p, 0.0f, 0.0f);
  ai->ai_flags = 0;
  GameMode_SetOverrideEnabled(1);
  CourtEval_GetDrillBlock()->flags2 = DRILL_FLAG2_DRILL_BOUNDS;
  Rules_CheckOutOfBoundsStep(p);
  EXPECT_NE(ai->ai_flags & RULES_AI_OUT_OF_BOUNDS, 0u);
  CourtEval_GetDrillBlock()->flags2 = 0;
  GameMode_SetOverrideEnabled(0);
  Rules_CheckOutOfBoundsStep(nullptr);

  // The per-frame check runs the step for the holder.
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  Place(holder, 780.0f, 500.0f);
  Rules_CheckWhistlesEachFrame(1.0f / 60.0f);
  EXPECT_NE(records[1].ai_flags & RULES_AI_OUT_OF_BOUNDS, 0u);
  EXPECT_TRUE(HasFoul(7));
  Actor_SetAiRecords(p, nullptr, nullptr);
  Actor_SetAiRecords(holder, nullptr, nullptr);
}

// A holder over a line because the defender his state names pushed him
// draws that defender's contact foul; alone, named by a team-mate or by a
// word his state never set, or in a state that names nobody, he draws the
// violation.
TEST_F(WHISTLES, AHolderPushedOverALineDrawsTheDefendersContactFoul) {
  enum NAMED { NOBODY, DEFENDER, TEAMMATE, NEVER_SET };
  enum LINE { SIDELINE, HALF_LINE };
  struct CASE {
    const char* name;
    LINE line;
    const ANIM_STATE_DESC* state;
    NAMED named;
    int32_t foul;  // 19 the contact foul, 7 out of bounds, 6 backcourt
  };
  const CASE cases[] = {
      {"pushed out in a pair state", SIDELINE, &ANIM_STATE_PAIR_CAT2, DEFENDER, 19},
      {"pushed out in a screen state", SIDELINE, &ANIM_STATE_SCREEN_PARTNER, DEFENDER, 19},
      {"slapped out", SIDELINE, &ANIM_STATE_TIMED_PATH, DEFENDER, 19},
      {"stepped out alone", SIDELINE, &ANIM_STATE_PAIR_CAT2, NOBODY, 7},
      {"a team-mate named", SIDELINE, &ANIM_STATE_PAIR_CAT2, TEAMMATE, 7},
      {"a slap word never set", SIDELINE, &ANIM_STATE_TIMED_PATH, NEVER_SET, 7},
      {"a free move names nobody", SIDELINE, &ANIM_STATE_MOVE, DEFENDER, 7},
      {"pushed back over the half line", HALF_LINE, &ANIM_STATE_PAIR_CAT2, DEFENDER, 19},
      {"back over the half line alone", HALF_LINE, &ANIM_STATE_PAIR_CAT2, NOBODY, 6},
  };
  Live();
  GAME_ACTOR* holder = Slot(Home(), 1);
  ActorAiRecord ai{};
  Actor_SetAiRecords(holder, &ai, nullptr);
  for (const CASE& c : cases) {
    Live((c.line == SIDELINE ? 1u << 1 : 1u << 2) | 1u << 12);  // bit 12: contact calls
    GAME_ACTOR* defender = Slot(Away(), 1);
    GAME_ACTOR* named = c.named == DEFENDER ? defender : c.named == TEAMMATE ? Slot(Home(), 2) : nullptr;
    holder->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    ASSERT_TRUE(Anim_SwitchState(holder, c.state)) << c.name;
    Behavior_SetAiTarget(holder, named, 0);
    if (c.named == NEVER_SET) {
      Anim_FillStateParams(holder->anim_state);
    } else {
      Anim_StateParams<BALL_SLAP_WORDS>(holder->anim_state)->target = named;
      EXPECT_EQ(Rules_GetStateTarget(holder), c.state == &ANIM_STATE_MOVE ? nullptr : named) << c.name;
    }
    Ball_SetHolder(Ball_GetCurrentBall(), holder);
    const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
    if (c.line == SIDELINE) {
      Stand(holder, 780.0f, 500.0f);
    } else {
      Rules_GetState()->defence_touched_ball = 0;  // brought over already
      Rules_GetPossessionClock()->value = -0.5f;
      Stand(holder, 0.0f, -d * 300.0f);
    }
    Rules_CheckWhistlesEachFrame(1.0f / 60.0f);
    GAME_ACTOR* whistled = c.foul == 19 ? defender : holder;
    ASSERT_EQ(Log().fouls.size(), 1u) << c.name;
    EXPECT_EQ(Log().fouls[0], std::make_pair(c.foul, whistled)) << c.name;
    EXPECT_EQ(Rules_GetState()->inbound_team, c.foul == 19 ? Home() : Away()) << c.name;
    Stand(holder, 0.0f, 0.0f);
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    Behavior_SetAiTarget(holder, nullptr, 0);
    Anim_SwitchState(holder, &ANIM_STATE_MOVE);
  }
  Actor_SetAiRecords(holder, nullptr, nullptr);
}

// Who loses the ball that goes out: the passer of a pass, the dribbler whose
// ball bounced beyond the line (even after his rebound off the rim), and
// nobody for a missed shot touched out or a pass a defender knocked out.
TEST_F(WHISTLES, AnOutOfBoundsBallIsTheTurnoverOfWhoeverLostIt) {
  struct CASE {
    const char* name;
    int32_t state, release_state;
    uint32_t flags;
    bool held, defender_touched;
    int32_t loser;  // home slot; 0 none
  } cases[] = {
      {"pass", 5, 5, 0, false, false, 2},
      {"dribble", 1, 1, 0, true, false, 3},
      {"dribble after his rebound", 1, 3, 0x2u, true, false, 3},
      {"missed shot touched out", 7, 3, 0x2u, false, false, 0},
      {"pass knocked out", 7, 5, 0, false, true, 0},
  };
  for (const CASE& c : cases) {
    GAME_BALL* ball = Live(1u << 1);
    ball->state = c.state;
    ball->release_state = c.release_state;
    ball->flags = c.flags;
    ball->last_holder = Slot(Home(), 2);
    ball->release_time = 99.0f;
    ball->last_toucher = c.defender_touched ? Slot(Away(), 1) : Slot(Home(), 2);
    Rules_GetScoringState()->last_touch_times[0] = 99.5f;
    Ball_SetHolder(ball, c.held ? Slot(Home(), 3) : nullptr);
    ball->position[0] = 780.0f;
    ball->position[2] = 300.0f;
    ASSERT_EQ(Rules_OnBallOutOfBounds(ball, 0, 0), 1) << c.name;
    EXPECT_EQ(Rules_GetState()->inbound_team, c.defender_touched ? Home() : Away()) << c.name;
    if (!c.loser) {
      EXPECT_TRUE(Log().turnovers.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(Log().turnovers.size(), 1u) << c.name;
    EXPECT_EQ(Log().turnovers[0].first, Slot(Home(), c.loser)) << c.name;
    EXPECT_EQ(Log().turnovers[0].second, 4) << c.name;
  }
}

// The game type has the first word on a ball out of bounds: the
// three-point contest and the dunk contest take it, and the rules whistle
// nothing; in the normal game it is a throw-in for the other team.
TEST_F(WHISTLES, TheGameTypeTakesItsOwnBallsOutOfBounds) {
  const int32_t type = GameMode_GetPlayType();
  const int32_t variant = GameMode_GetPlayVariant();
  struct CASE {
    const char* name;
    int32_t type, variant;
    int32_t game_type_takes;
  } cases[] = {
      {"normal game", type, variant, 0},
      {"three-point contest", 4, 1, 1},
      {"dunk contest", 4, 2, 1},
      {"other local variant", 4, 0, 0},
  };
  for (const CASE& c : cases) {
    GAME_BALL* ball = Live(1u << 1);
    ball->state = 7;
    ball->flags = 0;
    ball->last_toucher = Slot(Home(), 2);
    ball->position[2] = 1500.0f;
    GameMode_SetPlayType(c.type);
    GameMode_SetPlayVariant(c.variant);
    EXPECT_EQ(GameType_OnBallOutOfBounds(ball), c.game_type_takes) << c.name;
    EXPECT_EQ(Rules_OnBallOutOfBounds(ball, 0, 0), 1 - c.game_type_takes) << c.name;
    EXPECT_EQ(HasFoul(7), c.game_type_takes == 0) << c.name;
    EXPECT_EQ(Rules_IsPendingHookArmed(), 1 - c.game_type_takes) << c.name;
    GameMode_SetPlayType(type);
    GameMode_SetPlayVariant(variant);
  }
  EXPECT_EQ(GameType_OnBallOutOfBounds(nullptr), 0);
}

TEST_F(WHISTLES, CallsWithoutTheirPlayersOrBallAreRefusedAndChangeNothing) {
  Live(~0u);
  GAME_ACTOR* p = Slot(Home(), 1);
  const int32_t results[] = {
      Rules_OnBallOutOfBounds(nullptr, 0, 0),           Rules_CallPlayerOutOfBounds(nullptr, 0),
      Rules_CallHoldingCountViolation(nullptr),         Rules_OnBallUpThroughHoop(nullptr, nullptr),
      Rules_CallHandlingViolation(nullptr),             Rules_CallThrowInCountViolation(nullptr),
      Rules_CallOffensiveLaneViolation(nullptr),        Rules_NoteFoul(nullptr, p),
      Rules_CallKickedBall(nullptr),                    Rules_CallBackcourtViolation(nullptr),
      Rules_CallBackcourtCountViolation(nullptr),       Rules_CallOffensiveFoul(p, nullptr),
      Rules_CallFreeThrowViolation(nullptr),            Rules_CallBenchTechnical(nullptr, nullptr, nullptr),
      Rules_CallDefensiveLaneViolation(p, p, nullptr),  Rules_CallGoaltending(nullptr, Ball_GetCurrentBall()),
      Rules_CallGoaltending(p, nullptr),                Rules_CallShootingSituationFoul(nullptr, p, 0),
      Rules_CallPersonalFoul(p, nullptr),               Rules_CallOffBallFoul(nullptr, p, 0),
      Rules_CallContactFoul(p, nullptr, 1),             Rules_CallChargeOnBallHandler(nullptr, p),
      Rules_CallShootingFoul(p, nullptr, 0),            Rules_CallCollisionFoul(nullptr, p),
      Rules_CallBallHandlerFoul(nullptr, p),
  };
  int32_t i = 0;
  for (const int32_t r : results) EXPECT_EQ(r, 0) << "call " << i++;
  Rules_CheckBackcourt(nullptr, nullptr);
  Rules_CheckPlayerOutOfBounds(nullptr);
  EXPECT_TRUE(Log().fouls.empty());
  EXPECT_EQ(Log().whistles, 0);
  EXPECT_EQ(GameType_GetCurrentStateId(), 10);
  EXPECT_EQ(Rules_IsPendingHookArmed(), 0);
}

TEST_F(WHISTLES, AClearPathFoulGivesTwoShotsAndKeepsTheBall) {
  for (const bool defender_ahead : {false, true}) {
    Live();
    GAME_ACTOR* holder = Slot(Home(), 1);
    GAME_ACTOR* fouler = Slot(Away(), 1);
    Ball_SetHolder(Ball_GetCurrentBall(), holder);
    const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
    int32_t i = 0;
    for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a), ++i)
      Place(a, -600.0f + 100.0f * static_cast<float>(i), -d * 1000.0f);
    Place(holder, 0.0f, 0.0f);
    Place(fouler, 0.0f, -d * 60.0f);  // from straight behind
    if (defender_ahead) Place(Slot(Away(), 2), 40.0f, d * 50.0f);
    ASSERT_EQ(Rules_CallShootingSituationFoul(fouler, holder, 0), 1);
    const RULES_SCORING_STATE* s = Rules_GetScoringState();
    if (defender_ahead) {
      EXPECT_EQ(s->award.kind, 0) << "an ordinary foul, no free throws yet";
      EXPECT_TRUE(HasFoul(21));
    } else {
      EXPECT_EQ(s->award.kind, 7);
      EXPECT_EQ(s->award.shooter, holder);
      EXPECT_EQ(s->award.awarded, 2);
      EXPECT_EQ(Rules_GetPendingTest(), &Rules_IsFreeThrowRestartDue);
    }
    EXPECT_EQ(Rules_GetState()->inbound_team, Home()) << "the fouled team keeps the ball";
  }
}

// A foul's throw-in waits for the due time and a settled court; after a
// contact or ball-handler foul also for no shot in flight. A user's
// confirm press 2.5 s after the call cuts the wait short.
TEST_F(WHISTLES, AFoulsThrowInWaitsForASettledCourt) {
  struct CASE {
    const char* name;
    int32_t (*call)(GAME_ACTOR* a, GAME_ACTOR* b);
    RulesRestartTest due;
  };
  const CASE cases[] = {
      {"personal", [](GAME_ACTOR* a, GAME_ACTOR* b) { return Rules_CallPersonalFoul(b, a); }, &Rules_IsRestartDue},
      {"contact", [](GAME_ACTOR* a, GAME_ACTOR* b) { return Rules_CallContactFoul(b, a, 0); },
       &Rules_RestartOnConfirmCondition},
      {"ball handler",
       [](GAME_ACTOR* a, GAME_ACTOR* b) {
         Ball_SetHolder(Ball_GetCurrentBall(), a);
         return Rules_CallBallHandlerFoul(a, b);
       },
       &Rules_RestartOnConfirmCondition},
  };
  static int32_t pressed = 0;
  static const ANIM_STATE_DESC kShot = {0x0a000000u, nullptr, nullptr, nullptr, nullptr};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    GAME_BALL* ball = Live();
    ball->state = 7;
    RULES_SCORING_SERVICES sv = *Rules_GetScoringServices();
    sv.Rules_IsConfirmPressed = [] { return pressed; };
    Rules_SetScoringServices(&sv);
    pressed = 0;
    GAME_ACTOR* attacker = Slot(Home(), 1);
    ASSERT_EQ(c.call(attacker, Slot(Away(), 1)), 1);
    ASSERT_EQ(Rules_GetPendingTest(), c.due);
    const RULES_RESTART_RECORD record = *Rules_GetPendingRecord();
    GameTimer_SetRootSeconds(record.due_time - 0.1f);
    EXPECT_EQ(c.due(), 0) << "not yet due";

    GameTimer_SetRootSeconds(record.due_time);
    const ANIM_STATE_DESC* desc = attacker->anim_state->desc;
    attacker->anim_state->desc = &kShot;
    EXPECT_EQ(c.due(), 0) << "a player still shooting";
    attacker->anim_state->desc = desc;
    attacker->controller->assist_flags |= 0x400u;
    EXPECT_EQ(c.due(), 0) << "a player held by assist flag 0x400";
    attacker->controller->assist_flags &= ~0x400u;
    ball->state = 3;
    EXPECT_EQ(c.due(), c.due == &Rules_IsRestartDue ? 1 : 0) << "a shot in flight";
    ball->state = 7;
    Rules_RunPendingHook();
    EXPECT_EQ(GameType_GetCurrentStateId(), 8) << "due on a settled court: the throw-in";
    EXPECT_EQ(Rules_IsPendingHookArmed(), 0);
  }
  // A long wait: a press counts once 2.5 s have passed since the call.
  for (const RulesRestartTest due : {&Rules_IsRestartDue, &Rules_RestartOnConfirmCondition}) {
    const float now = Rules_Now();
    const RULES_RESTART_RECORD longer{nullptr, nullptr, now, now + 10.0f};
    ASSERT_EQ(Player_ScheduleRestartCallback(due, &Rules_RestartThrowIn, &longer, 0.0f), 1);
    pressed = 1;
    GameTimer_SetRootSeconds(now + 1.0f);
    EXPECT_EQ(due(), 0) << "a press too soon after the call";
    GameTimer_SetRootSeconds(now + 2.6f);
    EXPECT_EQ(due(), 1) << "a press after 2.5 s";
    pressed = 0;
    EXPECT_EQ(due(), 0) << "no press, not yet due";
    Rules_ClearPendingHook();
  }
}

// A shooting foul ends the trackers' watch on the fouler.
TEST_F(WHISTLES, AShootingFoulClearsTheTrackedFouler) {
  Live();
  GAME_ACTOR* fouler = Slot(Away(), 1);
  Rules_SetSubjectA(fouler);
  ASSERT_EQ(Rules_CallShootingFoul(fouler, Slot(Home(), 1), 0), 1);
  EXPECT_EQ(Rules_GetSubjectA(), nullptr);
}

}  // namespace whistles_test
