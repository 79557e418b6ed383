// A give, a release and a change of possession in a started match with the
// shell's rules wiring: the ball moves between the hands with its release
// stamped, the change leaves its shot-clock reset, change, opener and
// duration in the history, and the clocks run on afterwards; a whistle the
// ball code reports ends in its restart through the game flow; a career
// match's running moment hears the change.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_action_seams.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/flow/game_flow.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/pending_hook.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/career/career_moments.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/match_link.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "presentation/events/event_queries.h"
#include "presentation/events/possession_events.h"
#include "presentation/events/possession_info.h"
#include "presentation/replay/director_events.h"
#include "shell/main/wiring/gameplay_services.h"
#include "tests/league/small_roster_fixture.h"
#include "tests/support/match_fixture.h"

namespace possession_frame_test {

// What the shell's rules wiring installed, emptied again.
void ClearRulesWiring() {
  Rules_SetEventServices(nullptr);
  Rules_SetPossessionServices(nullptr);
  Ball_SetFrameSeams(nullptr);
  Ball_SetActionSeams(nullptr);
  Ball_SetContactSeams(nullptr);
  Rules_SetScoringServices(nullptr);
  Rules_ClearPendingHook();
  Replay_SetHistoryServices(nullptr);
  Replay_ResetHistory();
}

class POSSESSION_FRAME : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Main_InstallRulesEventServices();
    Replay_ResetHistory();
    Presentation_OpenDirectorEvents();
    GameType_SetRuleWord(0, 1);  // a shot clock
    StageHomePass();
    match_fixture::SetClock(2, 300.0f);
    Rules_GetState()->shot_clock.value = 11.0f;
  }
  void TearDown() override {
    ClearRulesWiring();
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  // One frame: the timer tree and the history's clocks.
  static void Frame(float dt) {
    GameTimer_StepRoot(dt);
    Replay_AdvanceHistoryClocks(1, dt);
  }
};

TEST_F(POSSESSION_FRAME, GiveReleaseAndChangeLeaveTheirTrail) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* passer = Slot(Home(), 1);
  GAME_ACTOR* receiver = Slot(Home(), 2);
  Frame(0.5f);
  Rules_GiveBallToActor(ball, receiver);
  EXPECT_EQ(ball->holder, receiver);
  EXPECT_EQ(ball->shooter, passer);
  EXPECT_EQ(ball->release_state, 7);
  EXPECT_FLOAT_EQ(ball->release_time, 100.5f);
  EXPECT_EQ(ball->state, 1);

  Frame(0.5f);
  Ball_ReleaseFromHolder(ball, 7);  // knocked loose
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_EQ(ball->shooter, receiver);
  EXPECT_FLOAT_EQ(ball->release_time, 101.0f);

  Frame(0.5f);
  Rules_ChangePossession();  // the away side recovers it
  const RULES_STATE* r = Rules_GetState();
  EXPECT_EQ(r->offence, Away());
  EXPECT_FLOAT_EQ(r->shot_clock.value, 24.0f);

  const DIRECTOR_EVENT* reset = Replay_FindEvent(RULES_EVENT_SHOTCLOCK_RESET);
  const DIRECTOR_EVENT* change = Replay_FindEvent(DIRECTOR_EVENT_CHANGE_OF_POSSESSION);
  const DIRECTOR_EVENT* opener = Replay_FindEvent(DIRECTOR_EVENT_POSSESSION_INFO);
  const DIRECTOR_EVENT* duration = Replay_FindEvent(DIRECTOR_EVENT_POSSESSION_DURATION);
  ASSERT_NE(reset, nullptr);
  ASSERT_NE(change, nullptr);
  ASSERT_NE(opener, nullptr);
  ASSERT_NE(duration, nullptr);
  // In the order posted: the reset, the change, the end of play, the new
  // possession's record and start of play, the duration.
  EXPECT_EQ(Replay_GetNewerEvent(reset), change);
  EXPECT_EQ(Replay_GetEventId(Replay_GetNewerEvent(change)), DIRECTOR_EVENT_PLAY_END);
  EXPECT_EQ(Replay_GetNewerEvent(Replay_GetNewerEvent(change)), opener);
  EXPECT_EQ(Replay_GetEventId(Replay_GetNewerEvent(opener)), DIRECTOR_EVENT_PLAY_START);
  EXPECT_EQ(Replay_GetNewerEvent(Replay_GetNewerEvent(opener)), duration);
  ASSERT_NE(Presentation_GetPossessionInfo(-1), nullptr);
  EXPECT_EQ(Presentation_GetPossessionInfo(-1)->offence, Presentation_PossessionOffenceWord(1));
  PRESENTATION_POSSESSION_CHANGE gained{};
  ASSERT_NE(change->part[1], nullptr);
  std::memcpy(&gained, change->part[1], sizeof gained);
  EXPECT_EQ(gained.side, 1);
  PRESENTATION_POSSESSION_DURATION ended{};
  ASSERT_NE(duration->part[0], nullptr);
  std::memcpy(&ended, duration->part[0], sizeof ended);
  EXPECT_EQ(ended.team, Presentation_WindowWord(Presentation_GetSideTeam(0)));
  EXPECT_FLOAT_EQ(ended.length, 1.5f) << "the whole event clock: no duration before";

  // The clocks run on: the possession clock and the backcourt count count
  // down, the history's clock moves, and the next change measures from
  // the last duration event.
  Frame(2.0f);
  EXPECT_FLOAT_EQ(Rules_GetPossessionClock()->value, -1.0f);
  EXPECT_FLOAT_EQ(Rules_GetBackcourtClock()->value, 6.0f);
  EXPECT_FLOAT_EQ(Replay_GetEventClock(), 3.5f);
  Rules_ChangePossession();
  std::memcpy(&ended, Replay_FindEvent(DIRECTOR_EVENT_POSSESSION_DURATION)->part[0], sizeof ended);
  EXPECT_EQ(ended.team, Presentation_WindowWord(Presentation_GetSideTeam(1)));
  EXPECT_FLOAT_EQ(ended.length, 2.0f);
}

// The ball physics' basket report reaches the scoring rules: a counting
// two goes onto the home box line and the away side inbounds.
TEST_F(POSSESSION_FRAME, ABallThroughTheHoopScoresThroughTheShellsWiring) {
  const BALL_FRAME_SEAMS* seams = Ball_GetFrameSeams();
  ASSERT_NE(seams->Rules_OnBallThroughHoop, nullptr);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, nullptr);
  ball->state = 3;
  ball->shooter = Slot(Home(), 1);
  ball->flags = 0x200u;
  match_fixture::ClearTeamBoxes();
  seams->Rules_OnBallThroughHoop(ball, 1);
  EXPECT_EQ(Player_GetBoxPoints(match_fixture::TeamBox(0), 0), 2);
  EXPECT_EQ(Rules_GetState()->inbound_team, Away());
  EXPECT_EQ(GameType_GetCurrentStateId(), 8);
}

// A ball the home side put over the sideline, told through the ball code's
// entry: the whistle stops play (state 18), and the game flow's pending
// hook carries its restart out (the away side's throw-in, state 8).
TEST_F(POSSESSION_FRAME, AnOutOfBoundsWhistleEndsInTheThrowInThroughTheGameFlow) {
  GameType_SetRuleWord(0, 1u | (1u << 1));  // a shot clock; out-of-bounds calls
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* toucher = Slot(Home(), 2);
  Ball_ReleaseFromHolder(ball, 7);
  ball->last_toucher = toucher;
  ball->position[0] = 800.0f;
  ball->position[2] = 200.0f;
  ASSERT_NE(Ball_GetFrameSeams()->Rules_OnBallOutOfBounds, nullptr);
  Ball_GetFrameSeams()->Rules_OnBallOutOfBounds(ball, 0, 0);
  ASSERT_EQ(GameType_GetCurrentStateId(), 18);
  ASSERT_EQ(Rules_IsPendingHookArmed(), 1);
  for (int32_t f = 0; f < 600 && GameType_GetCurrentStateId() == 18; ++f) {
    Frame(1.0f / 60.0f);
    Ball_UpdateGameFlow();
  }
  EXPECT_EQ(GameType_GetCurrentStateId(), 8);
  EXPECT_EQ(Rules_IsPendingHookArmed(), 0);
  EXPECT_EQ(Rules_GetState()->inbound_team, Away());
}

// The program's own path: the game start, the shell's wiring, and frames
// of the gameplay step. A loose ball the home side knocked toward the
// sideline flies out: the ball code's entry whistles it (state 18) and the
// game type's flow, run by the frame, carries the restart out (the away
// side's throw-in, state 8).
class WHISTLE_PROGRAM_FRAME : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    ClearRulesWiring();
    GAME_START_TEST::TearDown();
  }
};

TEST_F(WHISTLE_PROGRAM_FRAME, ABallKnockedOverTheSidelineEndsInTheThrowIn) {
  StartLiveGame(11);
  Main_InstallRulesEventServices();
  GameType_SetRuleWord(0, 1u | (1u << 1));  // a shot clock; out-of-bounds calls
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) Place(a, -300.0f, -600.0f);
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball->holder) Ball_ReleaseFromHolder(ball, 7);
  ball->last_toucher = Slot(Home(), 2);
  ball->position[0] = 650.0f, ball->position[1] = 100.0f, ball->position[2] = 0.0f;
  ball->velocity[0] = 500.0f, ball->velocity[1] = 100.0f, ball->velocity[2] = 0.0f;
  bool stopped = false;
  for (int32_t f = 0; f < 60 && !stopped; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    stopped = GameType_GetCurrentStateId() == 18;
  }
  ASSERT_TRUE(stopped) << "the whistle stops play";
  for (int32_t f = 0; f < 600 && GameType_GetCurrentStateId() == 18; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(GameType_GetCurrentStateId(), 8);
  EXPECT_EQ(Rules_GetState()->inbound_team, Away());
}

// Who a ball that leaves the court belongs to, played in frames: the ball
// code's entry blames the last player to throw or touch it. A missed shot
// nobody touched is the defence's ball and nobody's turnover, even when a
// defender tipped an earlier ball; a rebounder's touch makes it his; a pass
// thrown away is the passer's turnover.
TEST_F(WHISTLE_PROGRAM_FRAME, ABallOutOfBoundsIsTheLastThrowersOrTouchersLoss) {
  enum RELEASE { SHOT, PASS };
  struct CASE {
    const char* name;
    RELEASE release;
    bool earlier_defender_tip;  // before the shooter got the ball
    int32_t rebounder_side;     // -1 none, 0 home, 1 away: touches the miss
    int32_t inbound_side;
    bool turnover;
  };
  const CASE cases[] = {
      {"missed shot, untouched", SHOT, false, -1, 1, false},
      {"missed shot, a defender tipped an earlier ball", SHOT, true, -1, 1, false},
      {"missed shot tipped by a home rebounder", SHOT, false, 0, 1, false},
      {"missed shot tipped by an away rebounder", SHOT, false, 1, 0, false},
      {"pass thrown away", PASS, false, -1, 1, true},
  };
  static std::vector<GAME_ACTOR*> turnovers;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    StartLiveGame(11);
    Main_InstallRulesEventServices();
    RULES_SCORING_SERVICES sv = *Rules_GetScoringServices();
    sv.Rules_RecordTurnover = [](GAME_ACTOR* player, int32_t) { turnovers.push_back(player); };
    Rules_SetScoringServices(&sv);
    turnovers.clear();
    GameType_SetRuleWord(0, 1u | (1u << 1));  // a shot clock; out-of-bounds calls
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) Place(a, -300.0f, 0.0f);
    GAME_BALL* ball = Ball_GetCurrentBall();
    GAME_ACTOR* thrower = Slot(Home(), 1);
    if (ball->holder) Ball_ReleaseFromHolder(ball, 7);
    if (c.earlier_defender_tip) Rules_OnBallDeflected(ball, Slot(Away(), 2), 0);
    Player_StepGameFrame(1.0f / 60.0f);
    Rules_GiveBallToActor(ball, thrower);
    Player_StepGameFrame(1.0f / 60.0f);
    Ball_ReleaseFromHolder(ball, c.release == SHOT ? 3 : 5);
    if (c.rebounder_side >= 0) {
      Player_StepGameFrame(1.0f / 60.0f);
      Rules_OnBallDeflected(ball, Slot(c.rebounder_side == 0 ? Home() : Away(), 3), 0);
    }
    ball->state = 7;  // the miss came off the rim area, or the pass went astray
    ball->flags &= ~0x22u;  // it touched neither rim nor board
    // Rolling over the home side's end line.
    const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
    ball->position[0] = 200.0f, ball->position[1] = 12.0f, ball->position[2] = d * 1420.0f;
    ball->velocity[0] = 0.0f, ball->velocity[1] = 0.0f, ball->velocity[2] = d * 400.0f;
    bool stopped = false;
    for (int32_t f = 0; f < 60 && !stopped; ++f) {
      Player_StepGameFrame(1.0f / 60.0f);
      stopped = GameType_GetCurrentStateId() == 18;
    }
    ASSERT_TRUE(stopped) << "the whistle stops play ";
    EXPECT_EQ(Rules_GetState()->inbound_team, c.inbound_side == 0 ? Home() : Away());
    EXPECT_EQ(turnovers, c.turnover ? std::vector<GAME_ACTOR*>{thrower} : std::vector<GAME_ACTOR*>{});
    ClearRulesWiring();
    GAME_START_TEST::TearDown();
    GAME_START_TEST::SetUp();
  }
}

// A career match whose defensive-stop moment is running: the rules'
// change of possession reaches the moments, and the stop succeeds when
// the career player's side gains the ball, not before.
TEST_F(POSSESSION_FRAME, TheDefensiveStopSucceedsWhenTheCareerPlayersSideGainsTheBall) {
  static const std::vector<uint8_t> blob = small_roster_fixture::BuildSmallRoster();
  RosterData_SetServices(nullptr);
  RosterData_SetInstallSteps(nullptr);
  RosterData_Init();
  ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(blob).data(), 0), 1) << RosterData_GetLastError();
  // The career player (roster row 0) plays at home, row 1 away.
  static TEAMDATA teams[2];
  teams[0] = teams[1] = TEAMDATA{};
  teams[0].player_count = teams[1].player_count = 1;
  GAMEMODE_MATCH_LINK link = {};
  link.get_home_game_team = [] { return &teams[0]; };
  link.get_away_game_team = [] { return &teams[1]; };
  link.get_game_player = [](int32_t side, int32_t) { return RosterData_GetPlayer(side); };
  GameMode_SetMatchLink(&link);
  GameMode_SetLeagueMode(3);
  GameMode_SetCareerStage(4);
  GameMode_SetCareerPlayerIndex(0);
  CAREER_MOMENT_STATE* moments = GameMode_GetCareerMomentState();
  std::memset(moments, 0, sizeof *moments);
  GameMode_SetCareerPoints(0, 0);
  GameMode_StartCareerMoment(38);

  Frame(0.5f);
  Rules_ChangePossession();  // the away side takes the ball
  EXPECT_EQ(Rules_GetState()->offence, Away());
  EXPECT_EQ(GameMode_GetActiveMoment(), 38);
  Frame(0.5f);
  Rules_ChangePossession();  // back to the career player's side
  EXPECT_EQ(Rules_GetState()->offence, Home());
  EXPECT_EQ(GameMode_GetActiveMoment(), 0);
  EXPECT_EQ(GameMode_GetRecentMoment(1), 38);
  EXPECT_EQ(moments->recent[0].result, 0);
  EXPECT_EQ(GameMode_GetCareerPoints(0), GameMode_GetMomentReward(38));

  std::memset(moments, 0, sizeof *moments);
  GameMode_SetCareerPlayerIndex(-1);
  GameMode_SetCareerStage(0);
  GameMode_SetLeagueMode(0);
  GameMode_SetMatchLink(nullptr);
  RosterData_Init();
}

}  // namespace possession_frame_test
