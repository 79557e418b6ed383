#include "gameplay/courteval/possession/ball_events.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/possession/free_throw_possession.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace ball_events_test {

using match_fixture::MATCH_TEST;

std::string g_trace;
int32_t g_set_call = 0;
void Note(const std::string& step) { g_trace += step + " "; }

class BALL_EVENTS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    g_trace.clear();
    g_set_call = 0;
    CourtEval_ResetBallEvents();
    COURTEVAL_BALL_EVENT_SERVICES s{};
    s.loose_ball_updates = [](GAME_BALL*) { Note("updates"); };
    s.loose_ball_replay_flag = [](GAME_BALL*) { return Note("replay?"), 1; };
    s.post_loose_ball_event = [](GAME_BALL*, int32_t flag) { Note("loose-event-" + std::to_string(flag)); };
    s.game_type_loose_ball = [](GAME_BALL*) { Note("game-type"); };
    s.post_possession_event = [](TEAM_GAME_RECORD*, GAME_ACTOR*, GAME_ACTOR*) { Note("possession-event"); };
    s.set_situation_word = [](int32_t w) { Note("situation-" + std::to_string(w)); };
    s.rules_possession_step = [](GAME_ACTOR*, GAME_ACTOR*) { Note("rules-step"); };
    s.overlay_step = [] { Note("overlay"); };
    s.rules_possession_value = [](TEAM_GAME_RECORD*, int32_t v) { Note("rules-" + std::to_string(v)); };
    s.commentary_slot = [](TEAM_GAME_RECORD* t, int32_t slot, int32_t v) {
      Note("commentary-" + std::to_string(t->side_index) + "-" + std::to_string(slot) + "-" + std::to_string(v));
    };
    s.raise_game_event = [](int32_t e) { Note("game-" + std::to_string(e)); };
    s.show_banner = [](TEAM_GAME_RECORD*, int32_t) { return Note("banner"), g_set_call; };
    s.rules_banner_follow_up = [](TEAM_GAME_RECORD*, int32_t) { Note("follow-up"); };
    s.raise_offence_counter = [](TEAM_GAME_RECORD* t) { Note("counter-" + std::to_string(t->side_index)); };
    s.listener_slot9 = [](int32_t v) { Note("listeners-" + std::to_string(v)); };
    CourtEval_SetBallEventServices(&s);
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(50.0f);
  }
  void TearDown() override {
    CourtEval_SetBallEventServices(nullptr);
    CourtEval_ResetBallEvents();
    CourtEval_ResetEventRecord();
    Home()->control->play = 0;
    Home()->control->late_game_plan_entry = nullptr;
    GameMode_SetPlayType(0);
    GameMode_SetPlayTypeOption(0);  // the possession cases end on option 1
    Rules_ResetState();
    MATCH_TEST::TearDown();
  }
};

TEST_F(BALL_EVENTS_TEST, ALooseBallLeavesItsHolderAndTheTipOffMarksEveryController) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  for (const int32_t kind : {1, 0}) {
    g_trace.clear();
    Ball_AttachToActor(ball, Slot(Home(), 1));
    ball->kind = kind;
    ball->countdown = 2.0f;
    CourtEval_OnLooseBall(ball);
    EXPECT_EQ(g_trace, std::string(kind == 1 ? "updates " : "") + "replay? loose-event-1 game-type ");
    EXPECT_EQ(ball->holder, nullptr);
    EXPECT_EQ(ball->countdown, FLT_MAX);
  }
  GameType_SetState(7);
  Slot(Away(), 3)->controller->assist_flags = 0;
  Slot(Away(), 3)->controller->stick_magnitude = 1.0f;
  CourtEval_OnLooseBall(ball);
  EXPECT_EQ(Slot(Away(), 3)->controller->assist_flags & 1u, 1u);
  EXPECT_EQ(Slot(Away(), 3)->controller->stick_magnitude, 0.0f);
  ball->kind = 0;
}

TEST_F(BALL_EVENTS_TEST, APossessionChangeRemembersThePossessorAndResetsTheBallAndRulesWords) {
  RULES_STATE* rules = Rules_GetState();
  rules->offence = Away();  // the rules' possession step has made it the offence
  GAME_BALL* ball = Ball_GetCurrentBall();
  struct CASE {
    int32_t play_type, option;
    int32_t flag;
  };
  for (const CASE& c : {CASE{0, 0, 1}, CASE{4, 0, 0}, CASE{5, 0, 0}, CASE{3, 2, 0}, CASE{3, 1, 1}}) {
    g_trace.clear();
    GameMode_SetPlayType(c.play_type);
    GameMode_SetPlayTypeOption(c.option);
    rules->possession_change = 0;
    rules->shot_attempt = rules->shot_attempt_second = 1;
    ball->flags = 0xFFFFFFFFu;
    Away()->control->called_play = 19;
    Away()->control->play_hold = 1;
    CourtEval_OnPossessionChange(Away(), Slot(Away(), 2), Slot(Home(), 2));
    EXPECT_EQ(g_trace, "possession-event situation-3 rules-step overlay ");
    EXPECT_EQ(CourtEval_GetLastPossessor(), Actor_GetPlayerRow(Slot(Away(), 2)));
    EXPECT_EQ(rules->shot_attempt + rules->shot_attempt_second, 0);
    EXPECT_EQ(ball->flags, (0xFFFFFFFFu & ~0x40u & 0xffeff695u) | 1u);
    EXPECT_EQ(rules->possession_change, c.flag) << c.play_type << " " << c.option;
    EXPECT_FLOAT_EQ(CourtEval_GetEventRecord()->times[0], 50.0f);
    EXPECT_EQ(Away()->control->called_play, 0) << "no set play runs: the call is cleared";
  }
  g_trace.clear();
  CourtEval_OnPossessionChange(Home(), Slot(Home(), 1), nullptr);
  EXPECT_EQ(g_trace, "possession-event situation-2 rules-step overlay ");
  ball->flags = 0;
}

TEST_F(BALL_EVENTS_TEST, ASetPlayCollectsItsTeamEventsUpToFortyAndItsBannerMayAskTheFollowUp) {
  // A packed play word runs; the set's record kind is the plan entry's code.
  const uint32_t play_word = 0x11u;
  ACTOR_LATE_PLAN_ENTRY plan{2, 1.0f};
  Home()->control->late_game_plan_entry = &plan;
  struct CASE {
    bool play;
    int32_t quiet, set_call;
    const char* trace;
  };
  for (const CASE& c : {CASE{true, 0, 1, "banner follow-up commentary-0-7-12 game-188 "},
                        CASE{true, 1, 1, "commentary-0-7-12 game-188 "},
                        CASE{false, 0, 0, "banner commentary-0-6-12 game-188 "}}) {
    CourtEval_ResetBallEvents();
    g_trace.clear();
    g_set_call = c.set_call;
    Home()->control->play = c.play ? play_word : 0u;
    CourtEval_OnTeamEvent(Home(), 12, c.quiet);
    EXPECT_EQ(g_trace, c.trace);
    int32_t n = -1;
    const int32_t* events = CourtEval_GetTeamEvents(0, &n);
    EXPECT_EQ(n, c.play ? 1 : 0);
    if (c.play) EXPECT_EQ(events[0], 12);
  }
  // Another plan code speaks in slot 6 though a play runs.
  Home()->control->play = play_word;
  plan.code = 3;
  g_trace.clear();
  CourtEval_OnTeamEvent(Home(), 12, 1);
  EXPECT_EQ(g_trace, "commentary-0-6-12 game-188 ");
  CourtEval_ResetBallEvents();
  for (int32_t e = 0; e < 50; ++e) CourtEval_OnTeamEvent(Home(), e, 1);
  int32_t n = 0;
  const int32_t* events = CourtEval_GetTeamEvents(0, &n);
  EXPECT_EQ(n, COURTEVAL_TEAM_EVENTS);
  EXPECT_EQ(events[COURTEVAL_TEAM_EVENTS - 1], 39) << "the list keeps the first forty";
  EXPECT_EQ(CourtEval_GetTeamEvents(2, &n), nullptr);
  EXPECT_EQ(n, 0);
  // During an inbound every player but the inbounder is told.
  GameType_SetState(GAME_STATE_DEAD_BALL);
  Rules_GetState()->inbounder = Slot(Home(), 1);
  for (GAME_ACTOR* p = Home()->first_player; p; p = Actor_GetNextTeammate(p)) p->controller->assist_flags = 0;
  CourtEval_OnTeamEvent(Home(), 3, 1);
  for (GAME_ACTOR* p = Home()->first_player; p; p = Actor_GetNextTeammate(p))
    EXPECT_EQ(p->controller->assist_flags & 0x80u, p == Slot(Home(), 1) ? 0u : 0x80u);
  Rules_GetState()->inbounder = nullptr;
}

TEST_F(BALL_EVENTS_TEST, ThePossessionAndCounterEventsReachTheirPartiesInOrder) {
  CourtEval_OnPossessionEvent(Away(), 4);
  EXPECT_EQ(g_trace, "rules-4 commentary-1-6-6 game-189 ");
  g_trace.clear();
  Rules_GetState()->offence = Away();
  CourtEval_OnCounterEvent(9);
  EXPECT_EQ(g_trace, "counter-1 commentary-0-6-9 commentary-0-5-9 commentary-1-6-9 commentary-1-5-9 listeners-9 ");
}

}  // namespace ball_events_test
