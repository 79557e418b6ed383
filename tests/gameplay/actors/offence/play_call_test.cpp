#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/math/random.h"
#include "gameplay/actors/team/late_game.h"
#include "gameplay/actors/offence/play_call.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/team/team_tendencies.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/plays/play_table.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "tests/support/play_table_rows.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/behavior/offence/offence_rows.h"
#include "gameplay/behavior/offence/inbound_moves.h"
#include "gameplay/behavior/offence/transition_rows.h"
#include "gameplay/courteval/offence/offence_roles.h"
#include "gameplay/multianim/tendencies/call_validity.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"
#include "gameplay/gametype/hooks/scripted_plays.h"
#include "tools/play/play_data_writer.h"

namespace play_call_test {
using match_fixture::MATCH_COUNTS;
using match_fixture::MATCH_TEST;

int32_t tendency = 0;
int32_t option_word_set[2] = {};

class PLAY_CALL : public MATCH_TEST {
 protected:
  void StartMatch(const MATCH_COUNTS& counts = MATCH_COUNTS{}) {
    Start(counts);
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    GameType_SetRuleWord(4, static_cast<uint32_t>(counts.home_court));
    *Ball_GetSetPlayState() = SetPlayState{};
    CourtEval_ResetOffenceBlock();
    Util_GetGameRandomGenerator().Seed(11);  // so that successive draws differ
    ACTOR_LINEUP_SERVICES lineup{};
    lineup.coaching_byte = [](int32_t position) { return position == 12 || position == 13 ? tendency : 0; };
    Actor_SetLineupServices(&lineup);
    ACTOR_TRANSITION_SERVICES transition{};
    transition.is_option_word_clear = [](int32_t side) { return option_word_set[side & 1] ? 0 : 1; };
    Actor_SetTransitionServices(&transition);
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++i)
      if (a->physics) Place(a, 5000.0f + 100.0f * static_cast<float>(i), 5000.0f);
    Ball_GetCurrentBall()->position[2] = 600.0f;  // in the home frontcourt
  }
  void TearDown() override {
    tendency = 0;
    option_word_set[0] = option_word_set[1] = 0;
    Actor_SetLineupServices(nullptr);
    Actor_SetTransitionServices(nullptr);
    Actor_SetPlayCallServices(nullptr);
    PlayTableRows_Set(nullptr, 0);
    *Ball_GetSetPlayState() = SetPlayState{};
    CourtEval_ResetOffenceBlock();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  // How many draws the call took from the game generator.
  static int32_t DrawsTaken(const RANDOM_GENERATOR& before) {
    const uint64_t now = RANDOM_GENERATOR(Util_GetGameRandomGenerator()).Next();
    RANDOM_GENERATOR g = before;
    for (int32_t n = 0; n < 8; ++n, g.Next())
      if (RANDOM_GENERATOR(g).Next() == now) return n;
    return -1;
  }
  static void SetFirstSpot(PLAY_RECORD* row, float x, float z) {
    row->spots[0][0] = static_cast<int16_t>(x);
    row->spots[0][1] = static_cast<int16_t>(z);
  }
};

constexpr uint32_t RowWord(uint32_t row, uint32_t receiver = 0) { return 1u | (row << 4) | (receiver << 20); }

TEST(PlayCallCurves, ChanceCurveAndLateFloorAtTheirKnots) {
  struct CASE {
    float x, chance;
  };
  for (const CASE& c : {CASE{-1.0f, 0.0f}, CASE{0.0f, 0.0f}, CASE{0.125f, 0.25f}, CASE{0.25f, 0.5f},
                        CASE{0.5f, 0.8f}, CASE{0.75f, 0.95f}, CASE{1.0f, 1.0f}, CASE{2.0f, 1.0f}})
    EXPECT_FLOAT_EQ(Actor_GetPlayCallChance(c.x), c.chance) << c.x;
  for (const CASE& c : {CASE{0.0f, 1.0f}, CASE{120.0f, 1.0f}, CASE{270.0f, 0.8f}, CASE{420.0f, 0.6f},
                        CASE{600.0f, 0.6f}})
    EXPECT_FLOAT_EQ(Actor_GetLatePlayFloor(c.x), c.chance) << c.x;
}

// ------------------------------------------------- the call

TEST_F(PLAY_CALL, CallDrawsItsChanceThenACertainDraw) {
  struct CASE {
    int32_t byte;          // the coach's play-call tendency
    int32_t option_set;    // the side's coaching option word is not 0
    uint32_t user_flags;   // possession flags bits 0..1
    int32_t period;
    float clock;
    int32_t draws;
  };
  const CASE cases[] = {
      {0, 0, 0, 1, 600.0f, 2},    // tendency 0 still calls without the option word
      {0, 1, 0, 1, 600.0f, 1},    // the chance fails: no second draw
      {100, 1, 0, 1, 600.0f, 2},  // chance 1: both draws
      {0, 1, 0, 4, 100.0f, 2},    // the late floor lifts the chance to 1
      {0, 1, 0, 3, 100.0f, 1},    // not before period 4
      {0, 1, 1, 1, 600.0f, 0},    // a user's team with the option word: nothing
      {100, 0, 1, 1, 600.0f, 2},  // a user's team without it is called for
  };
  for (const CASE& c : cases) {
    StartMatch();
    tendency = c.byte;
    option_word_set[0] = c.option_set;
    Home()->control->flags = c.user_flags;
    Rules_GetState()->period = c.period;
    Rules_GetState()->game_clock.value = c.clock;
    for (int32_t state : {GAME_STATE_LIVE, GAME_STATE_DEAD_BALL}) {
      GameType_SetState(state);
      Util_GetGameRandomGenerator().Seed(5);
      const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
      GAME_ACTOR* out[5] = {};
      // No play book is loaded: nothing is chosen, 0 in the throw-in, 67 in live play.
      EXPECT_EQ(Actor_CallPlay(0, Home(), out), state == GAME_STATE_DEAD_BALL ? 0u : ACTOR_PLAY_DEFAULT);
      EXPECT_EQ(DrawsTaken(before), c.draws) << c.byte << " " << c.option_set << " " << c.user_flags;
    }
    TearDown();
    SetUp();
  }
}

// Any mode but 0 calls with chance 1 whatever the coach's frequency; only
// the clipboard's mode 2 calls for a user-flagged team whose call switch
// is off (its option word set).
TEST_F(PLAY_CALL, TheAutomaticCallsModeSetsItsChanceAndTheClipboardPassesTheSwitch) {
  struct CASE {
    int32_t mode;
    uint32_t user_flags;
    int32_t draws;
  };
  const CASE cases[] = {{0, 0, 1}, {1, 0, 2}, {2, 0, 2}, {1, 1, 0}, {2, 1, 2}, {0, 1, 0}};
  for (const CASE& c : cases) {
    StartMatch();
    tendency = 0;
    option_word_set[0] = 1;
    Home()->control->flags = c.user_flags;
    Util_GetGameRandomGenerator().Seed(5);
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    EXPECT_EQ(Ball_ChooseAutoPlayCall(Home(), c.mode), 0u) << "no play book is loaded";
    EXPECT_EQ(DrawsTaken(before), c.draws) << c.mode << " " << c.user_flags;
    TearDown();
    SetUp();
  }
  EXPECT_EQ(Ball_ChooseAutoPlayCall(nullptr, 0), 0u);
}

TEST_F(PLAY_CALL, TooFewPlayersCallNothingAndDrawNothing) {
  MATCH_COUNTS counts;
  counts.home_court = counts.away_court = 1;
  StartMatch(counts);
  GameType_SetState(GAME_STATE_LIVE);
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  EXPECT_EQ(Actor_CallPlay(0, Home(), nullptr), ACTOR_PLAY_DEFAULT);
  EXPECT_EQ(DrawsTaken(before), 0);
}

TEST_F(PLAY_CALL, ForcedWordIsBoundOrRefused) {
  StartMatch();
  PLAY_RECORD rows[1] = {};
  rows[0] = PlayTableRows_Record(0x1F, 0x16Du);
  PlayTableRows_Set(rows, 1);
  GameType_SetState(GAME_STATE_DEAD_BALL);
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  GAME_ACTOR* out[5] = {};
  const uint32_t word = Actor_CallPlay(RowWord(0, 2), Home(), out);
  EXPECT_EQ(word & 0x7FFFFu, RowWord(0, 2) & 0x7FFFFu);
  EXPECT_EQ(out[0] != nullptr, true);
  // A forced row past the table is refused: a failed call in the throw-in
  // state gives 0, never 67.
  EXPECT_EQ(Actor_CallPlay(RowWord(3, 2), Home(), out), 0u);
  GameType_SetState(GAME_STATE_LIVE);
  EXPECT_EQ(Actor_CallPlay(RowWord(3, 2), Home(), out), ACTOR_PLAY_DEFAULT);
  EXPECT_EQ(DrawsTaken(before), 0);
}

TEST_F(PLAY_CALL, PlaySetCategoryComesFromTheHandedDownService) {
  StartMatch();
  static int32_t asked_side;
  asked_side = -1;
  ACTOR_PLAY_CALL_SERVICES s{};
  s.play_set_index = [](int32_t side) {
    asked_side = side;
    return 7;
  };
  Actor_SetPlayCallServices(&s);
  GameType_SetState(GAME_STATE_LIVE);
  Actor_CallPlay(0, Away(), nullptr);
  EXPECT_EQ(asked_side, 1);
}

// ------------------------------------------------- starting a play

TEST_F(PLAY_CALL, StartSetPlayRefusesWordsOutsideTheData) {
  StartMatch();
  PLAY_RECORD rows[3] = {};
  rows[0] = PlayTableRows_Record(0x1F, 1u << 6);
  rows[1] = PlayTableRows_Record(0x1F, 5u << 6);  // no starting handler
  rows[2] = PlayTableRows_Record(0x1F, 6u << 6);  // its handler slot is 6
  PlayTableRows_Set(rows, 3);
  PLAY_RECORD bad_slots[2] = {PlayTableRows_Record(0x1F, 5u << 6), PlayTableRows_Record(0x1F, 7u << 6)};
  SetPlayState* run = Ball_GetSetPlayState();
  for (uint32_t word : {RowWord(3), RowWord(0xFFFF), RowWord(1), RowWord(2), 2u, 0u, 3u | (4u << 4)}) {
    EXPECT_EQ(Actor_StartSetPlay(word, run), 0) << std::hex << word;
    EXPECT_EQ(run->data, nullptr);
  }
  PlayTableRows_Set(bad_slots, 2);
  EXPECT_EQ(Actor_StartSetPlay(RowWord(0), run), 0);
  EXPECT_EQ(Actor_StartSetPlay(RowWord(1), run), 0);
  EXPECT_EQ(Actor_StartSetPlay(RowWord(0), nullptr), 0);
  // Handler slots are play slots 0..4: slot 0 starts.
  PLAY_RECORD first[1] = {PlayTableRows_Record(0x1F, 0u)};
  PlayTableRows_Set(first, 1);
  EXPECT_EQ(Actor_StartSetPlay(RowWord(0), run), 1);
}

TEST_F(PLAY_CALL, StartSetPlayFillsTheStateAndStartsThePlayClock) {
  StartMatch();
  PLAY_RECORD rows[1] = {PlayTableRows_Record(0x1F, 2u << 6)};
  SetFirstSpot(&rows[0], 250.0f, 400.0f);
  const PLAY_RECORD* installed = PlayTableRows_Set(rows, 1);
  SetPlayState* run = Ball_GetSetPlayState();
  run->block.slots[3].role_state = 2;
  run->scratch[2] = 9;
  run->block.ball_slot = 4;
  GameTimer_SetRootSeconds(12.5f);
  Rules_GetState()->offence = Away();  // attacks -z
  EXPECT_EQ(Actor_StartSetPlay(RowWord(0, 3), run), 1);
  EXPECT_EQ(run->play, RowWord(0, 3));
  EXPECT_EQ(run->data, installed);
  EXPECT_EQ(run->block.slots[3].role_state, 0);  // the step block was cleared
  EXPECT_EQ(run->block.ball_slot, 2);               // the row's handler slot runs first
  EXPECT_EQ(run->scratch[2], 0);
  EXPECT_EQ(run->last_time, ACTOR_NEVER);
  EXPECT_EQ(CourtEval_GetPlayClockStart(Away()), 12.0f);  // the roles time, 0.5 s back
  EXPECT_EQ(CourtEval_GetPlayClockStart(Home()), ACTOR_NEVER);
  // Not an inbound play: decoded as it stands, z by the attack direction.
  EXPECT_EQ(run->block.slots[0].target[0], 250.0f);
  EXPECT_EQ(run->block.slots[0].target[2], -400.0f);
}

// The default call (kind 3, script 4) and the isolation (script 2) start
// the shipped scripted plays: the offence bound by court slot, the
// featured slot's player in the play's first role, the holder in its
// handler role. Without their rows nothing starts.
TEST_F(PLAY_CALL, ScriptedPlaysStartFromTheirPlayDataRows) {
  StartMatch();
  ASSERT_NE(PlayTableRows_SetBytes(PlayWriter_Build(PlayWriter_DefaultPlays())), nullptr) << Ball_GetPlayDataError();
  Rules_GetState()->offence = Home();
  GAME_ACTOR* holder = Slot(Home(), 3);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  SetPlayState* run = Ball_GetSetPlayState();
  ASSERT_EQ(Actor_StartSetPlay(ACTOR_PLAY_DEFAULT, run), 1);
  EXPECT_EQ(run->play, ACTOR_PLAY_DEFAULT);
  ASSERT_NE(run->data, nullptr);
  EXPECT_EQ(run->data->key, GAMETYPE_SCRIPT_MOTION_KEY);
  EXPECT_EQ(run->finished, 0);
  EXPECT_EQ(run->players[Ball_PlayHandlerSlot(run->data)], holder);
  for (int32_t slot = 1; slot <= 5; ++slot)
    EXPECT_NE(std::find(run->players, run->players + 5, Slot(Home(), slot)), run->players + 5) << slot;

  const uint32_t isolation = ACTOR_PLAY_KIND_SCRIPT | (2u << 4) | (4u << 20);
  ASSERT_EQ(Actor_StartSetPlay(isolation, run), 1);
  EXPECT_EQ(run->data->key, GAMETYPE_SCRIPT_ISOLATION_KEY);
  EXPECT_EQ(run->players[Ball_PlayFirstSlot(run->data)], Slot(Home(), 4));
  EXPECT_EQ(run->players[Ball_PlayHandlerSlot(run->data)], holder);

  EXPECT_EQ(Actor_StartSetPlay(ACTOR_PLAY_KIND_SCRIPT | (3u << 4), run), 0) << "no script 3";
  for (uint32_t key : PlayWriter_DefaultKeys()) EXPECT_LT(key, GAMETYPE_SCRIPT_POST_KEY) << "books list no script";
  PlayTableRows_Set(nullptr, 0);
  EXPECT_EQ(GameType_GetScriptedPlay(4), nullptr);
  EXPECT_EQ(Actor_StartSetPlay(ACTOR_PLAY_DEFAULT, run), 0);
}

TEST_F(PLAY_CALL, InboundPlayMirrorsByTheInboundSpotsSide) {
  struct CASE {
    int32_t offence;  // 0 home (+z), 1 away (-z)
    float first_z;    // the row's first spot
    float spot_x;     // the inbound spot
    bool mirrored;
  };
  const CASE cases[] = {
      {0, -300.0f, 700.0f, true},  {0, -300.0f, -700.0f, false}, {0, 300.0f, -700.0f, true},
      {0, 300.0f, 700.0f, false},  {1, 300.0f, 700.0f, true},    {1, 300.0f, -700.0f, false},
      {0, 0.0f, 0.0f, false},      {0, 0.0f, -0.5f, true},
  };
  for (const CASE& c : cases) {
    StartMatch();
    PLAY_RECORD rows[1] = {PlayTableRows_Record(0x1F, PLAY_FLAGS_VARIANT | (1u << 6))};
    SetFirstSpot(&rows[0], 200.0f, c.first_z);
    PlayTableRows_Set(rows, 1);
    Rules_GetState()->offence = c.offence ? Away() : Home();
    Rules_GetState()->inbound_spot[0] = c.spot_x;
    // The ball handler stands on the other side: it does not decide.
    TEAM_GAME_RECORD* team = c.offence ? Away() : Home();
    Place(Slot(team, 1), -c.spot_x, 0.0f);
    Ball_SetHolder(Ball_GetCurrentBall(), Slot(team, 1));
    SetPlayState* run = Ball_GetSetPlayState();
    EXPECT_EQ(Actor_StartSetPlay(RowWord(0, 2), run), 1);
    EXPECT_EQ(run->block.slots[0].target[0], c.mirrored ? -200.0f : 200.0f)
        << c.offence << " " << c.first_z << " " << c.spot_x;
    EXPECT_EQ(run->block.slots[0].target[2], c.first_z * (c.offence ? -1.0f : 1.0f));
    TearDown();
    SetUp();
  }
}

TEST_F(PLAY_CALL, IsolationStartsOnlyInLivePlayForAComputerTeam) {
  struct CASE {
    int32_t state;
    uint32_t flags;
    int32_t plan_code;
    int32_t draws;
  };
  const CASE cases[] = {
      {GAME_STATE_DEAD_BALL, 0, 0, 0},
      {GAME_STATE_LIVE, 1, 0, 0},
      {GAME_STATE_LIVE, 2, 0, 0},
      {GAME_STATE_LIVE, 0, 3, 0},
      {GAME_STATE_LIVE, 0, 0, 1},  // no candidate: the certain draw, then no post player either
  };
  for (const CASE& c : cases) {
    StartMatch();
    GameType_SetState(c.state);
    Home()->control->flags = c.flags;
    const ACTOR_LATE_PLAN_ENTRY plan = {c.plan_code, 0.0f};
    Home()->control->late_game_plan_entry = &plan;
    Home()->control->play_step = 4;
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    EXPECT_EQ(Actor_StartIsolation(0, Home()), 0);
    EXPECT_EQ(DrawsTaken(before), c.draws) << c.state << " " << c.flags << " " << c.plan_code;
    EXPECT_EQ(Home()->control->play_step, 4);  // nothing started, nothing touched
    Home()->control->late_game_plan_entry = nullptr;
    TearDown();
    SetUp();
  }
}

// ------------------------------------------------- spacing

TEST_F(PLAY_CALL, InboundMoveModeByStateDistanceAndBall) {
  StartMatch();
  GAME_ACTOR* a = Slot(Home(), 2);
  Place(a, 0.0f, 0.0f);
  Home()->control->words6_7[0] = 6;
  const float near_point[4] = {457.2f, 0.0f, 0.0f, 1.0f};
  const float far_point[4] = {457.3f, 0.0f, 0.0f, 1.0f};
  GameType_SetState(GAME_STATE_DEAD_BALL);
  Rules_GetState()->inbound_phase = 2;
  EXPECT_EQ(Actor_ChooseInboundCode(Home()->control, a, far_point), 3);
  EXPECT_EQ(Actor_ChooseInboundCode(Home()->control, a, near_point), 4);
  Rules_GetState()->inbound_phase = 3;
  EXPECT_EQ(Actor_ChooseInboundCode(Home()->control, a, far_point), 1);
  Ball_GetCurrentBall()->position[2] = -152.4f;  // well in the backcourt
  EXPECT_EQ(Actor_ChooseInboundCode(Home()->control, a, far_point), 6);
  GameType_SetState(GAME_STATE_LIVE);
  EXPECT_EQ(Actor_ChooseInboundCode(Home()->control, a, near_point), 6);
}

TEST_F(PLAY_CALL, SpacingMovesPlayersFarthestFirstWithTheTrailingFlag) {
  StartMatch();
  GameType_SetState(GAME_STATE_LIVE);
  SetPlayState* run = Ball_GetSetPlayState();
  run->play = RowWord(0);
  run->block.targets_valid = 1;
  // Role r's player is slot r + 1; slot 5 has the longest way to its spot.
  const float targets[5][2] = {{0.0f, 700.0f}, {300.0f, 800.0f}, {-300.0f, 800.0f}, {500.0f, 600.0f},
                               {-500.0f, 600.0f}};
  const float offsets[5] = {10.0f, 20.0f, 30.0f, 40.0f, 900.0f};
  for (int32_t r = 0; r < 5; ++r) {
    run->players[r] = Slot(Home(), r + 1);
    run->block.slots[r].target[0] = targets[r][0];
    run->block.slots[r].target[2] = targets[r][1];
    run->block.slots[r].target[3] = 1.0f;
    Place(run->players[r], targets[r][0] + offsets[r], targets[r][1]);
  }
  Ball_GetCurrentBall()->position[2] = -800.0f;  // the ball is well in the backcourt
  Home()->control->words6_7[0] = 2;
  Actor_SpaceToPlaySpots(Home(), 0);
  // Farthest first: roles 4, 3, 2, 1, 0 wait 0, 0.1, 0.2, 0.3 and 0.4 s
  // on top of their moves.
  const float waits[5] = {0.4f, 0.3f, 0.2f, 0.1f, 0.0f};
  for (int32_t r = 0; r < 5; ++r) {
    BEHAVIOR_ENTRY* top = Behavior_GetTop(run->players[r]);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->row, &Behavior_WaitBriefly) << r;
    EXPECT_FLOAT_EQ(Behavior_GetParams<BEHAVIOR_WAIT_BRIEFLY_PARAMS>(top)->wait, waits[r]) << r;
    BEHAVIOR_ENTRY* move = Behavior_FindEntry(run->players[r], &Behavior_MoveTo);
    ASSERT_NE(move, nullptr) << r;
    const auto* p = Behavior_GetParams<BEHAVIOR_MOVE_TO_PARAMS>(move);
    EXPECT_EQ(p->target[0], targets[r][0]);
    EXPECT_EQ(p->target[2], targets[r][1]);
    EXPECT_EQ(p->mode, 2);                  // the record's mode while the ball is back
    EXPECT_EQ(p->word, r == 4 ? 1 : 0) << r;  // only the first ordered, a slot 4 or 5
  }
  // With the ball handler's role kept, he is left alone.
  run->block.slots[0].role_state = 2;
  Behavior_ClearStack(run->players[0]);
  Actor_SpaceToPlaySpots(Home(), 1);
  EXPECT_EQ(Behavior_GetTop(run->players[0]), nullptr);
}

TEST_F(PLAY_CALL, CrowdingNearMidCourtStopsSpacingBeforeTheWaits) {
  struct CASE {
    int32_t near_mid;  // players standing at most 243.84 into the frontcourt
    bool spread;
    bool waits;
  };
  for (const CASE& c : {CASE{0, false, true}, CASE{1, false, false}, CASE{3, false, false}, CASE{4, true, false}}) {
    StartMatch();
    GameType_SetState(GAME_STATE_LIVE);
    SetPlayState* run = Ball_GetSetPlayState();
    for (int32_t r = 0; r < 5; ++r) {
      GAME_ACTOR* a = Slot(Home(), r + 1);
      run->players[r] = a;
      Place(a, -600.0f + 300.0f * static_cast<float>(r), r < c.near_mid ? 243.84f : 800.0f);
      a->controller->user_slot = -1;
      a->controller->stick_magnitude = 0.7f;
      a->controller->buttons = 0xFFu;
    }
    Actor_SpaceToPlaySpots(Home(), 0);
    int32_t spreads = 0;
    for (int32_t r = 0; r < 5; ++r) {
      GAME_ACTOR* a = run->players[r];
      spreads += Behavior_FindEntry(a, &Behavior_SpreadWide) ? 1 : 0;
      // Every push clears button bits 1 and 3.
      EXPECT_EQ(a->controller->buttons, (c.waits ? 0xC8u : 0xFFu) & ~BEHAVIOR_PUSH_CLEARED_BUTTONS) << c.near_mid << " " << r;
      EXPECT_EQ(a->controller->stick_magnitude, c.waits ? 0.0f : 0.7f);
    }
    EXPECT_EQ(spreads, c.spread ? 2 : 0) << c.near_mid;
    TearDown();
    SetUp();
  }
}

TEST_F(PLAY_CALL, SpreadSendsTheOutermostWide) {
  struct CASE {
    float left_x, right_x;
    int32_t holder_slot;  // 0 none
    bool lane_runner_left;
    bool left, right;
  };
  const CASE cases[] = {
      {-600.0f, 600.0f, 0, false, true, true},
      {152.4f, 600.0f, 0, false, false, true},   // the leftmost is not left of 152.4
      {-600.0f, -152.4f, 0, false, true, false},
      {-600.0f, 600.0f, 1, false, false, true},  // the ball holder stays
      {-600.0f, 600.0f, 0, true, false, true},   // a lane runner keeps its lane
  };
  for (const CASE& c : cases) {
    StartMatch();
    // Slot 1 leftmost, slot 5 rightmost, the others between.
    const float xs[5] = {c.left_x, c.left_x + 1.0f, c.left_x + 2.0f, c.left_x + 3.0f, c.right_x};
    for (int32_t s = 1; s <= 5; ++s) Place(Slot(Home(), s), xs[s - 1], 500.0f);
    if (c.holder_slot) Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), c.holder_slot));
    if (c.lane_runner_left) Behavior_Push(Slot(Home(), 1), &Behavior_RunLane);
    Actor_SpreadCrowdedFloor(Home());
    BEHAVIOR_ENTRY* l = Behavior_FindEntry(Slot(Home(), 1), &Behavior_SpreadWide);
    BEHAVIOR_ENTRY* r = Behavior_FindEntry(Slot(Home(), 5), &Behavior_SpreadWide);
    EXPECT_EQ(l != nullptr, c.left) << c.left_x << " " << c.right_x;
    EXPECT_EQ(r != nullptr, c.right) << c.left_x << " " << c.right_x;
    if (l) {
      EXPECT_EQ(Behavior_GetParams<BEHAVIOR_SPREAD_PARAMS>(l)->side, -1);
    }
    if (r) {
      EXPECT_EQ(Behavior_GetParams<BEHAVIOR_SPREAD_PARAMS>(r)->side, 1);
    }
    for (int32_t s = 2; s <= 4; ++s) EXPECT_EQ(Behavior_FindEntry(Slot(Home(), s), &Behavior_SpreadWide), nullptr);
    TearDown();
    SetUp();
  }
}

TEST_F(PLAY_CALL, AValidCallGoesToTheOffenceInPhase3AndZeroClearsIt) {
  StartMatch();
  PLAY_RECORD rows[2] = {};
  rows[1].flags = PLAY_FLAGS_VARIANT;  // an inbound play
  PlayTableRows_Set(rows, 2);
  struct CASE {
    uint32_t call;
    int32_t state;
    int32_t valid;
  };
  for (const CASE& c : {CASE{0u, 10, 0}, CASE{3u, 10, 1}, CASE{19u, 10, 1}, CASE{3u, 8, 0}, CASE{0x01u, 10, 1},
                        CASE{0x11u, 10, 0}, CASE{0x11u, 8, 1}, CASE{0x01u, 8, 0}, CASE{0x21u, 10, 0},
                        CASE{2u, 10, 0}}) {
    GameType_SetState(c.state);
    EXPECT_EQ(MultiAnim_IsCallValid(c.call), c.valid) << c.call << " in state " << c.state;
    TeamCoachRecord* r = Rules_GetState()->offence->control;
    r->called_play = r->play_hold = r->phase = 0;
    Actor_StartTeamPlay(c.call, 1);
    EXPECT_EQ(r->called_play, c.valid ? static_cast<int32_t>(c.call) : 0) << c.call << " in state " << c.state;
    EXPECT_EQ(r->play_hold, c.valid);
    EXPECT_EQ(r->phase, c.valid ? 3 : 0) << "the set-play phase";
  }
  Actor_StartTeamPlay(0, 0);
  EXPECT_EQ(Rules_GetState()->offence->control->called_play, 0);
  EXPECT_EQ(Rules_GetState()->offence->control->play_hold, 0);
}

}  // namespace play_call_test
