#include "gameplay/courteval/possession/possession_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/actors/defence/actor_marks.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/possession/possession_record.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "tests/support/match_fixture.h"

namespace possession_start_test {

using match_fixture::MATCH_TEST;

int32_t g_kind = -1;
int32_t g_auto_plays = 0;
std::string g_camera;

class POSSESSION_START_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    CourtEval_ResetPossessionRecord();
    g_kind = -1;
    g_auto_plays = 0;
    g_camera.clear();
    COURTEVAL_POSSESSION_SERVICES s{};
    s.Ball_ChooseAutoPlay = [](TEAM_GAME_RECORD*) { return ++g_auto_plays, 0u; };
    s.Ball_FindPlayOfKind = [](TEAM_GAME_RECORD*, int32_t late) { return late ? 7u : 5u; };
    s.Ball_GetPlayByKind = [](uint32_t entry, int32_t kind) { return g_kind = kind, entry * 100u + kind; };
    s.PlayerModel_GetTeamPlayKind = [](int32_t) { return 4; };
    s.Actor_IsPlayCallPending = [](TEAM_GAME_RECORD*) { return 1; };
    s.Ball_ChooseSetCall = [](TEAM_GAME_RECORD*) { return 0x13u; };
    s.reset_camera = [](const char* source, int32_t) { g_camera = source; };
    CourtEval_SetPossessionServices(&s);
    GameType_SetRuleWord(4, 5);
    GameTimer_SetRootSeconds(30.0f);
    match_fixture::SetClock(2, 400.0f);
  }
  void TearDown() override {
    CourtEval_SetPossessionServices(nullptr);
    CourtEval_SetCurrentFlags(0, 0);
    CourtEval_ResetPossessionRecord();
    Rules_ResetState();  // the offence, defence and spots this test set
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    MATCH_TEST::TearDown();
  }
  static void SetSpot(float x, float z) {
    float* s = Rules_GetState()->inbound_spot;
    s[0] = x, s[1] = 0.0f, s[2] = z, s[3] = 1.0f;
  }
};

TEST_F(POSSESSION_START_TEST, ABackcourtInboundUnderAPressIsAPressBreakEvenWithACallPending) {
  struct Case {
    uint32_t flags;
    float spot_z;
    int32_t per_side;
    int32_t mode;
  };
  // Home attacks +z: z 0 or below is its backcourt.
  const Case cases[] = {
      {0x20u, -900.0f, 5, COURTEVAL_PLAY_CALL_PRESS_BREAK}, {0x20u, 0.0f, 5, COURTEVAL_PLAY_CALL_PRESS_BREAK},
      {0x20u, 900.0f, 5, COURTEVAL_PLAY_CALL_SET},           {0x00u, -900.0f, 5, COURTEVAL_PLAY_CALL_SET},
      {0x20u, -900.0f, 4, COURTEVAL_PLAY_CALL_SET},
  };
  for (const Case& c : cases) {
    CourtEval_ResetPossessionRecord();
    CourtEval_SetCurrentFlags(c.flags, 0);
    GameType_SetRuleWord(4, c.per_side);
    Rules_GetState()->inbound_team = Home();
    SetSpot(600.0f, c.spot_z);
    Home()->control->phase = 3;
    CourtEval_StartPossession(Home(), 0);
    EXPECT_EQ(CourtEval_GetPossessionRecord()->play_call_mode, c.mode) << c.flags << " " << c.spot_z;
    EXPECT_EQ(Home()->control->phase, c.mode == COURTEVAL_PLAY_CALL_PRESS_BREAK ? 1 : 0);
    EXPECT_FLOAT_EQ(Home()->control->phase_time, 30.0f);
  }
}

TEST_F(POSSESSION_START_TEST, TheAiChoosesAPlayOnlyWithFiveASideAndAsksKind33WhenLateAndNotAhead) {
  COURTEVAL_POSSESSION_SERVICES s{};
  s.Ball_ChooseAutoPlay = [](TEAM_GAME_RECORD*) { return ++g_auto_plays, 0u; };
  s.Ball_FindPlayOfKind = [](TEAM_GAME_RECORD*, int32_t late) { return late ? 7u : 5u; };
  s.Ball_GetPlayByKind = [](uint32_t entry, int32_t kind) { return g_kind = kind, entry * 100u + kind; };
  s.PlayerModel_GetTeamPlayKind = [](int32_t) { return 4; };
  s.Main_TeamCallsPlays = [](int32_t) { return 1; };  // the play is looked up whatever the draw
  CourtEval_SetPossessionServices(&s);
  struct Case {
    int32_t per_side;
    int32_t period;
    float clock;
    int32_t margin;
    int32_t kind;  // -1: no play looked up
    uint32_t play;
  };
  const Case cases[] = {
      {4, 4, 100.0f, -3, -1, 0u},   {5, 4, 150.0f, -3, 33, 733u}, {5, 4, 150.0f, 0, 33, 733u},
      {5, 4, 151.0f, -3, 4, 704u},  {5, 4, 150.0f, 1, 4, 704u},   {5, 3, 100.0f, -3, 4, 504u},
      {5, 2, 400.0f, 20, 4, 504u},
  };
  for (const Case& c : cases) {
    CourtEval_ResetPossessionRecord();
    GameType_SetRuleWord(4, c.per_side);
    match_fixture::SetClock(c.period, c.clock);
    match_fixture::SetMargin(c.margin);
    g_kind = -1;
    g_auto_plays = 0;
    CourtEval_StartPossession(Home(), 0);
    EXPECT_EQ(g_auto_plays, c.per_side == 5 ? 1 : 0) << c.per_side;
    EXPECT_EQ(g_kind, c.kind) << c.period << " " << c.clock << " " << c.margin;
    EXPECT_EQ(CourtEval_GetPossessionRecord()->chosen_play, c.play);
  }
}

TEST_F(POSSESSION_START_TEST, TheLateGameLowersThePlayChanceByTheClock) {
  struct Case {
    int32_t period, margin;
    float clock, chance;
  };
  for (const Case& c : {Case{4, 0, 120.0f, 1.0f}, Case{4, 0, 270.0f, 0.8f}, Case{4, 9, 419.0f, 0.6013333f},
                        Case{4, 10, 300.0f, 1.0f}, Case{3, 0, 300.0f, 1.0f}, Case{5, -20, 60.0f, 1.0f}})
    EXPECT_NEAR(CourtEval_GetAiPlayChance(c.period, c.margin, c.clock), c.chance, 1e-5f) << c.clock;
}

TEST_F(POSSESSION_START_TEST, TheInbounderStandsAlongTheBoundaryHoldingTheBallAndFacingIn) {
  struct Case {
    float x, z;
    float px, pz;
    int32_t facing;
  };
  const Case cases[] = {
      {780.0f, 300.0f, 780.0f, -65.76f, -0x4000},  // sideline: toward the half-court line
      {-780.0f, -300.0f, -780.0f, 65.76f, 0x4000},
      {300.0f, 1450.0f, -65.76f, 1450.0f, 0x8000},  // end line: toward its middle
      {-300.0f, -1450.0f, 65.76f, -1450.0f, 0},
  };
  GAME_ACTOR* in = Slot(Home(), 1);
  for (const Case& c : cases) {
    SetSpot(c.x, c.z);
    COURTEVAL_POSSESSION_RECORD* rec = CourtEval_GetPossessionRecord();
    rec->inbounder = in;
    rec->placement_pending = 1;
    Ball_AttachToActor(Ball_GetCurrentBall(), Slot(Away(), 3));
    CourtEval_StartPossession(Home(), 1);
    EXPECT_NEAR(in->physics->position[0], c.px, 0.01f) << c.x << " " << c.z;
    EXPECT_NEAR(in->physics->position[2], c.pz, 0.01f) << c.x << " " << c.z;
    EXPECT_EQ(Ball_GetCurrentBall()->holder, in);
    EXPECT_EQ(static_cast<uint16_t>(in->physics->facing), static_cast<uint16_t>(c.facing));
    EXPECT_EQ(static_cast<uint16_t>(Actor_GetInboundHeading(Rules_GetState()->inbound_spot)),
              static_cast<uint16_t>(c.facing));
    EXPECT_EQ(rec->placement_pending, 0);
    EXPECT_EQ(rec->follow_up, 0) << "a quiet start";
    EXPECT_EQ(g_camera, "evt_game");
  }
}

TEST_F(POSSESSION_START_TEST, TheInboundingSideGoesToItsSpotsAndTheDefenceFacesTheBall) {
  SetSpot(780.0f, 300.0f);
  COURTEVAL_POSSESSION_RECORD* rec = CourtEval_GetPossessionRecord();
  for (int32_t i = 1; i < COURTEVAL_INBOUND_SLOTS; ++i) {
    rec->inbound_players[i] = Slot(Home(), i + 1);
    rec->inbound_spots[i][0] = -200.0f + 100.0f * i;
    rec->inbound_spots[i][1] = 400.0f;
  }
  Place(Slot(Away(), 1), 900.0f, 1500.0f);  // off the court: clamped in
  CourtEval_PlaceForInbound();
  for (int32_t i = 1; i < COURTEVAL_INBOUND_SLOTS; ++i) {
    EXPECT_FLOAT_EQ(Slot(Home(), i + 1)->physics->position[0], -200.0f + 100.0f * i);
    EXPECT_FLOAT_EQ(Slot(Home(), i + 1)->physics->position[2], 400.0f);
  }
  EXPECT_FLOAT_EQ(Slot(Away(), 1)->physics->position[0], 670.56f);
  EXPECT_FLOAT_EQ(Slot(Away(), 1)->physics->position[2], 1341.12f);
  // Facing the spot: from (670.56, 1341.12) toward (780, 300), nearly -z.
  const int32_t f = static_cast<int16_t>(static_cast<uint16_t>(Slot(Away(), 1)->physics->facing));
  EXPECT_GT(std::abs(f), 0x7000);
}

// Every player the inbound placement moves (the set-up slots, the
// defenders and the thrower-in) starts from his default state and goes on
// from it: one still in the move he was making when play stopped would
// carry it on from his new spot (a running thrower-in ran on with the
// ball); one left in the default state would wait for a looping clip.
TEST_F(POSSESSION_START_TEST, TheInboundPlacementStartsEveryPlacedPlayerFromHisDefaultState) {
  SetSpot(780.0f, 300.0f);
  COURTEVAL_POSSESSION_RECORD* rec = CourtEval_GetPossessionRecord();
  rec->inbound_players[1] = Slot(Home(), 2);
  rec->inbound_spots[1][0] = 0.0f, rec->inbound_spots[1][1] = 400.0f;
  rec->inbounder = Slot(Home(), 1);
  GAME_ACTOR* placed[] = {rec->inbounder, rec->inbound_players[1], Slot(Away(), 1), Slot(Away(), 4)};
  for (GAME_ACTOR* a : placed) ASSERT_EQ(Anim_SwitchState(a, &ANIM_STATE_ACTION), 1);
  CourtEval_PlaceForInbound();
  // Each went through the default state and on from it at once: a free
  // player is in a fresh locomotion state, not left waiting in the default.
  for (GAME_ACTOR* a : placed) {
    EXPECT_EQ(a->anim_state->prev_desc, &ANIM_STATE_LOCOMOTION) << Actor_GetCourtSlot(a);
    EXPECT_NE(a->anim_state->desc, &ANIM_STATE_LOCOMOTION) << Actor_GetCourtSlot(a);
  }
  EXPECT_EQ(Ball_GetCurrentBall()->holder, rec->inbounder);
}

int32_t StayRow(GAME_ACTOR*, void*) { return 0; }
const BEHAVIOR_DESC kOtherRow = {&StayRow, nullptr, 0, &kOtherRow};

TEST_F(POSSESSION_START_TEST, TheDefenceResetPutsTheDefendersOnTheirMenAndItsPhaseBackTo0) {
  RULES_STATE* rules = Rules_GetState();
  rules->offence = Home();
  rules->defence = Away();
  GameType_SetState(GAME_STATE_LIVE);
  int32_t frames = 0;
  static int32_t* counter = nullptr;
  counter = &frames;
  TeamAI_SetDefenceFrameTrace([](int32_t step, const GAME_ACTOR*) { *counter += step == 0; });
  for (const bool held : {false, true}) {
    Away()->control->phase = 6;
    Away()->control->words21_22[1] = 9;
    for (GAME_ACTOR* p = Away()->first_player; p; p = Actor_GetNextTeammate(p)) {
      Behavior_ClearStack(p);
      Behavior_Push(p, &kOtherRow);
    }
    Ball_SetHolder(Ball_GetCurrentBall(), held ? Slot(Home(), 1) : nullptr);
    CourtEval_ResetDefenceForPossession();
    EXPECT_EQ(Away()->control->phase, 0) << held;
    EXPECT_FLOAT_EQ(Away()->control->phase_time, 30.0f);
    EXPECT_EQ(Away()->control->words21_22[1], held ? 9 : 0) << "word 22 kept while the ball is held";
    for (GAME_ACTOR* p = Away()->first_player; p; p = Actor_GetNextTeammate(p))
      EXPECT_TRUE(Behavior_IsTopRow(p, &BEHAVIOR_GUARD_MAN)) << held;
  }
  EXPECT_EQ(frames, 2) << "one defence frame step per reset";
  TeamAI_SetDefenceFrameTrace(nullptr);
}

TEST_F(POSSESSION_START_TEST, TheDefendersResumeByTheirBallPressureAndALooseBallIsChasedByBothSides) {
  RULES_STATE* rules = Rules_GetState();
  rules->offence = Home();
  rules->defence = Away();
  GameType_SetState(GAME_STATE_LIVE);
  // Pressure decides the order, the null goes last.
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(Away());
  c->slot_pressure[1] = 0.2f;
  c->slot_pressure[2] = 0.9f;
  EXPECT_GT(Actor_CompareBallPressure(Slot(Away(), 1), Slot(Away(), 2)), 0);
  EXPECT_LT(Actor_CompareBallPressure(Slot(Away(), 2), Slot(Away(), 1)), 0);
  EXPECT_GT(Actor_CompareBallPressure(nullptr, Slot(Away(), 1)), 0);
  EXPECT_EQ(Actor_CompareBallPressure(nullptr, nullptr), 0);
  struct CASE {
    bool held;
    int32_t state;
    const BEHAVIOR_DESC* defence_top;  // what every defender runs after
    const BEHAVIOR_DESC* offence_top;  // and every offence player but the holder
  };
  const CASE cases[] = {
      {true, 1, &BEHAVIOR_GUARD_MAN, &kOtherRow},
      {false, 7, &BEHAVIOR_CHASE_LOOSE_BALL, &BEHAVIOR_CHASE_LOOSE_BALL},
      {false, 0, &BEHAVIOR_CHASE_LOOSE_BALL, &BEHAVIOR_CHASE_LOOSE_BALL},
      {false, 3, &BEHAVIOR_GUARD_MAN, &BEHAVIOR_GUARD_MAN},  // a shot in flight: everybody resumes
  };
  for (const CASE& k : cases) {
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
      Behavior_ClearStack(p);
      Behavior_Push(p, &kOtherRow);
    }
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_SetHolder(ball, k.held ? Slot(Home(), 1) : nullptr);
    ball->state = k.state;
    CourtEval_ResumeDefenders();
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
      if (p == ball->holder) continue;
      EXPECT_TRUE(Behavior_IsTopRow(p, p->team == Away() ? k.defence_top : k.offence_top))
          << "ball state " << k.state << " court slot " << Actor_GetCourtSlot(p);
    }
  }
  // A holder carrying the scripted row chooses his plan.
  COURTEVAL_POSSESSION_SERVICES s{};
  s.has_scripted_entry = [](GAME_ACTOR*) { return 1; };
  CourtEval_SetPossessionServices(&s);
  GAME_ACTOR* h = Slot(Home(), 1);
  Behavior_ClearStack(h);
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  Ball_GetCurrentBall()->state = 1;
  CourtEval_ResumeDefenders();
  EXPECT_GT(h->behavior_stack->count, 0) << "a plan was pushed";
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  Ball_GetCurrentBall()->state = 0;
}

// In a started match's frames: live play resets the defence each frame.
class POSSESSION_FRAME_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    TeamAI_SetDefenceFrameTrace(nullptr);
    GameTimer_SetRootSeconds(0.0f);
    GAME_START_TEST::TearDown();
  }
};

int32_t g_frames = 0;

TEST_F(POSSESSION_FRAME_TEST, EveryLiveFrameRunsTheDefenceFrameAndPutsAStrayDefenderBackOnHisMan) {
  StartLivePossession(11);
  TeamAI_SetDefenceFrameTrace([](int32_t step, const GAME_ACTOR*) { g_frames += step == 0; });
  Player_StepGameFrame(1.0f / 60.0f);  // the live-play entry's own run and the first step
  g_frames = 0;
  GAME_ACTOR* stray = Slot(Away(), 3);
  Behavior_ClearStack(stray);
  Behavior_Push(stray, &kOtherRow);
  for (int32_t f = 0; f < 10; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(g_frames, 10);
  EXPECT_TRUE(Behavior_IsTopRow(stray, &BEHAVIOR_GUARD_MAN));
  EXPECT_EQ(Away()->control->phase, 0);
  g_frames = 0;
}

}  // namespace possession_start_test
