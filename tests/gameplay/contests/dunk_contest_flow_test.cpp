#include <gtest/gtest.h>

#include <cfloat>
#include <map>
#include <string>
#include <vector>

#include "gameplay/coach/career_control.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "engine/font/text.h"
#include "engine/text/format.h"
#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/contests/dunk_contest_scenes.h"
#include "gameplay/contests/dunk_prompts.h"
#include "gameplay/gametype/street/dunk_contest_step.h"
#include "gameplay/actors/core/game_actor.h"
#include "engine/input/actor_controller.h"
#include "gameplay/courteval/contests/contest_queries.h"
#include "gameplay/courteval/contests/dunk_contest_update.h"
#include "engine/math/random.h"
#include "gameplay/players/order/game_order.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/anim/pairs/group_starters.h"
#include "gameplay/courteval/contests/dunk_approach.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "tests/support/match_fixture.h"

namespace dunk_contest_flow_test {

struct WORLD {
  int32_t contestants = 2;
  std::map<const PLAYERDATA*, int32_t> points;
  std::vector<int32_t> states;  // every state entered
  int32_t events = 0;
  std::vector<int32_t> requests;
  uint32_t pressed = 0;
  int32_t run_up = 0;      // the chosen dunk's animation carries event 1
  int32_t takeoff = 0;     // the animation gives a take-off point
  std::vector<int32_t> starts;  // 10 a dunk start, 11 a run-up start
  int32_t partner_held = 0;
  int32_t celebrations = 0;
  int32_t celebrating = 0;
};
WORLD& World() {
  static WORLD w;
  return w;
}

class DUNK_FLOW : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    World() = WORLD{};
    GameMode_SetPlayType(4);
    GameMode_SetPlayVariant(2);
    CONTEST_FLOW_SERVICES s{};
    s.GameMode_GetContestantCount = [] { return World().contestants; };
    s.GameMode_SetContestantCount = [](int32_t n) { World().contestants = n; };
    s.GameMode_PostMatchRequest = [](int32_t r) { World().requests.push_back(r); };
    s.ScriptBind_RaiseGameEvent = [](int32_t e) { World().events += e == DUNK_STATE_EVENT; };
    s.Online_GetInputPressed = [](int32_t slot) { return slot == 3 ? World().pressed : 0u; };
    // The skip button is read through the players' poll of every slot.
    PLAYER_MODE_SERVICES mode{};
    mode.input_pressed = [](int32_t slot, int32_t) { return slot == 3 ? World().pressed : 0u; };
    Player_SetModeServices(&mode);
    s.Anim_GetDunkTakeoffPoint = [](GAME_ACTOR* const*, const void*, int32_t, float out[4]) {
      if (!World().takeoff) return 0;
      out[0] = 100.0f;
      out[1] = 0.0f;
      out[2] = 900.0f;
      out[3] = 1.0f;
      return 1;
    };
    s.Anim_DunkHasRunUpEvent = [](const void*, int32_t) { return World().run_up; };
    s.Anim_StartDunk = [](GAME_ACTOR*, const void*, int32_t, GAME_ACTOR*, int32_t flag) {
      World().starts.push_back(flag == 1 ? 10 : -1);
    };
    s.Anim_StartRunUpDunk = [](GAME_ACTOR*) { World().starts.push_back(11); };
    s.Anim_IsHeldByAnimation = [](const GAME_ACTOR*) { return World().partner_held; };
    s.CourtEval_StartCelebration = [](GAME_ACTOR*, int32_t kind) { World().celebrations += kind == 1; };
    s.Anim_IsCelebrating = [](const GAME_ACTOR*) { return World().celebrating; };
    GameType_SetContestFlowServices(&s);
    COURTEVAL_CONTEST_SERVICES c{};
    c.StatScope = [](const PLAYERDATA* p, int32_t, int32_t) {
      const auto it = World().points.find(p);
      return it == World().points.end() ? 0 : it->second;
    };
    CourtEval_SetContestServices(&c);
    GameType_SetDunkStateTrace([](int32_t state) { World().states.push_back(state); });
  }
  void TearDown() override {
    GameType_SetContestFlowServices(nullptr);
    Player_SetModeServices(nullptr);
    GameType_SetDunkStateTrace(nullptr);
    CourtEval_SetContestServices(nullptr);
    GameType_ClearDunkContestActive();
    GameMode_SetPlayType(0);
    GameMode_SetPlayVariant(0);
    GAME_START_TEST::TearDown();
  }
  void StartContest() {
    StartLiveGame(3);
    GameType_ResetDunkContest();
    World().states.clear();
    GameType_EnterDunkState(DUNK_STATE_CONTEST_START);
  }
  // Steps the flow alone until the state is reached (or the budget ends).
  static bool RunTo(int32_t state, float budget = 200.0f, float dt = 0.05f) {
    for (float t = 0.0f; t < budget; t += dt) {
      if (GameType_GetDunkState() == state) return true;
      CourtEval_UpdateDunkContest(dt);
    }
    return GameType_GetDunkState() == state;
  }
  static PLAYERDATA* Contestant(int32_t i) { return GameType_GetDunkEntries()[i].player; }
};

TEST_F(DUNK_FLOW, TheTimingRows) {
  struct ROW {
    float duration;
    int32_t skippable;
    float minimum;
  } rows[DUNK_STATES] = {{0, 0, 0},    {FLT_MAX, 1, 1}, {0, 0, 0},  {0, 0, 0},  {4, 0, 1},  {3, 0, 0},
                         {30, 0, 1},   {0.5f, 1, 0.5f}, {0, 0, 0},  {60, 0, 1}, {60, 0, 1}, {60, 0, 1},
                         {60, 0, 1},   {0, 0, 0},       {FLT_MAX, 1, 1}, {0, 0, 0}};
  for (int32_t s = 0; s < DUNK_STATES; ++s) {
    EXPECT_EQ(DUNK_STATE_TIMING[s].duration, rows[s].duration) << s;
    EXPECT_EQ(DUNK_STATE_TIMING[s].skippable, rows[s].skippable) << s;
    EXPECT_EQ(DUNK_STATE_TIMING[s].minimum, rows[s].minimum) << s;
  }
}

// The start passes through the round start and the first contestant within
// the call; a computer contestant skips the ready prompt.
TEST_F(DUNK_FLOW, TheStartRunsThroughToTheFirstFetch) {
  StartContest();
  EXPECT_EQ(World().states, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(World().events, 4);
  EXPECT_EQ(GameType_GetDunkState(), DUNK_STATE_FETCH_BALL);
  ASSERT_NE(GameType_GetDunker(), nullptr);
  EXPECT_EQ(Actor_GetPlayerRow(GameType_GetDunker()), Contestant(0));
  // The gameplay step's contest step runs the flow.
  GameType_StepContests(0.5f);
  EXPECT_FLOAT_EQ(GameType_GetDunkContestFlow()->time_in_state, 0.5f);
  ASSERT_TRUE(RunTo(DUNK_STATE_READY + 1, 10.0f));
  EXPECT_EQ(GameType_GetDunkState(), DUNK_STATE_CHOOSE) << "the computer is ready at once";
  // No dunk is chosen: the choose state runs its 30 s.
  EXPECT_TRUE(RunTo(DUNK_STATE_AFTER_DUNK, 31.0f));
  EXPECT_GE(GameType_GetDunkContestFlow()->time_in_state, 0.0f);
}

// The dunk clip's prompt steps: for the dunker each step is the current
// input prompt, which the input event steps to done; step 12 (event 130)
// enters the stack prompts and step 7 (event 125) the after-dunk state;
// any step of another actor, or an id beyond the steps, leaves both alone,
// and the next turn starts without a prompt.
TEST_F(DUNK_FLOW, TheDunkClipsPromptStepsAndTheInputStep) {
  StartContest();
  GAME_ACTOR* dunker = GameType_GetDunker();
  ASSERT_NE(dunker, nullptr);
  GAME_ACTOR* other = Actor_GetNextTeammate(dunker);
  ASSERT_NE(other, nullptr);
  World().states.clear();
  EXPECT_EQ(GameType_GetContestInputPrompt(), nullptr);
  GameType_OnContestPromptEvent(130, other);
  GameType_StepContestInputPrompt(dunker);
  EXPECT_EQ(GameType_GetContestInputPrompt(), nullptr) << "no prompt to step";
  GameType_OnContestPromptEvent(121, dunker);
  EXPECT_TRUE(World().states.empty());
  const GAMETYPE_CONTEST_INPUT_PROMPT* p = GameType_GetContestInputPrompt();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->step, 3);
  EXPECT_EQ(p->done, 0);
  GameType_StepContestInputPrompt(other);
  EXPECT_EQ(p->done, 0) << "only the dunker's input steps it";
  GameType_StepContestInputPrompt(dunker);
  EXPECT_EQ(p->done, 1);
  GameType_OnContestPromptEvent(138, dunker);
  GameType_OnContestPromptEvent(117, dunker);
  EXPECT_EQ(p->step, 3) << "no such step";
  GameType_OnContestPromptEvent(130, dunker);
  EXPECT_EQ(GameType_GetDunkState(), DUNK_STATE_STACK_PROMPTS);
  EXPECT_EQ(p->step, 12);
  EXPECT_EQ(p->done, 0);
  GameType_OnContestPromptEvent(125, dunker);
  EXPECT_EQ(World().states, (std::vector<int32_t>{DUNK_STATE_STACK_PROMPTS, DUNK_STATE_AFTER_DUNK}));
  ASSERT_TRUE(RunTo(DUNK_STATE_FETCH_BALL, 10.0f));
  EXPECT_NE(GameType_GetDunker(), dunker);
  EXPECT_EQ(GameType_GetContestInputPrompt(), nullptr) << "the next turn starts without one";
}

// Only the dunker's made dunk counts: a ball his prompts missed (penalty
// 1.0 or more) or a ball anyone else puts up scores nothing.
TEST_F(DUNK_FLOW, OnlyTheDunkersMadeDunkCounts) {
  StartContest();
  GameType_EnterDunkState(DUNK_STATE_DUNK);
  GAME_ACTOR* dunker = GameType_GetDunker();
  GAME_ACTOR* other = Actor_GetNextTeammate(dunker);
  GAME_BALL* ball = Ball_GetFirstBall();
  ASSERT_NE(ball, nullptr);
  DC_SEQUENCE_3D_STACK* stack = GameType_GetStackSequence();
  struct CASE {
    GAME_ACTOR* shooter;
    float penalty;
    bool counts;
  } cases[] = {{dunker, 0.0f, true}, {dunker, 0.5f, true}, {dunker, 1.0f, false}, {other, 0.0f, false}};
  for (const CASE& c : cases) {
    stack->Setup(0, 1, dunker);
    stack->records[0].penalty = c.penalty;
    ball->flags = 0x400u;
    GameType_OnDunkBallEvent(c.shooter, ball, 2);
    EXPECT_EQ((ball->flags & 0x200u) != 0, c.counts) << c.penalty;
    EXPECT_EQ(ball->flags & 0x400u, 0u) << "never a three";
  }
}

// The score to beat: the text of its hash with the best round points of
// the contestants still in, -1 when nobody counts.
TEST_F(DUNK_FLOW, TheScoreToBeatPrintsTheBestRoundPoints) {
  struct PROBE : KZTEXT {
    uint32_t id = 0;
    char16_t out[16] = {};
    void PrintTextArgs(uint32_t text_id, FORMAT_ARGUMENT_LIST** arguments) override {
      id = text_id;
      KZSTRINGBUFFER pipe(out, 16);
      const FORMAT_ARGUMENT& a = (*arguments)->entries[0];
      a.writer(&pipe, a.value, nullptr);
    }
  };
  World().contestants = 3;
  StartContest();
  World().points[Contestant(0)] = 4;
  World().points[Contestant(1)] = 6;
  World().points[Contestant(2)] = 8;
  GameType_GetDunkEntries()[2].done = 1;
  PROBE text;
  GameType_PrintDunkScoreToBeat(&text);
  EXPECT_EQ(text.id, DUNK_SCORE_TO_BEAT_TEXT);
  EXPECT_EQ(std::u16string(text.out), u"6") << "the one out does not count";
  for (int32_t i = 0; i < 3; ++i) GameType_GetDunkEntries()[i].done = 1;
  PROBE none;
  GameType_PrintDunkScoreToBeat(&none);
  EXPECT_EQ(std::u16string(none.out), u"-1");
  GameType_PrintDunkScoreToBeat(nullptr);
}

// One contestant wins after his round; the winner state waits for the skip
// button past 1 s, and leaving ends the match.
TEST_F(DUNK_FLOW, OneContestantWinsAndTheWinnerWaitsForTheSkip) {
  World().contestants = 1;
  StartContest();
  ASSERT_TRUE(RunTo(DUNK_STATE_WINNER));
  World().pressed = 0x4;
  CourtEval_UpdateDunkContest(0.5f);
  EXPECT_EQ(GameType_GetDunkState(), DUNK_STATE_WINNER) << "not before 1 s";
  World().pressed = 0;
  CourtEval_UpdateDunkContest(1.0f);
  EXPECT_EQ(GameType_GetDunkState(), DUNK_STATE_WINNER) << "no press";
  World().pressed = 0x4;
  CourtEval_UpdateDunkContest(0.0f);
  EXPECT_EQ(GameType_GetDunkState(), DUNK_STATE_LEAVE);
  EXPECT_EQ(World().requests, std::vector<int32_t>{1});
}

// Two at 0 tie: nobody is out, another round; three where one is below the
// two leaders: he is out and the two dunk again.
TEST_F(DUNK_FLOW, RoundsEndInATieBreakOrWithTheLowestOut) {
  StartContest();
  auto round_ended = [] {
    for (int32_t s : World().states)
      if (s == DUNK_STATE_ROUND_END) return true;
    return false;
  };
  for (float t = 0.0f; t < 200.0f && !round_ended(); t += 0.05f) CourtEval_UpdateDunkContest(0.05f);
  ASSERT_TRUE(round_ended());
  EXPECT_EQ(std::vector<int32_t>(World().states.end() - 4, World().states.end()),
            (std::vector<int32_t>{DUNK_STATE_ROUND_END, DUNK_STATE_ROUND_START, DUNK_STATE_NEXT_CONTESTANT,
                                  DUNK_STATE_FETCH_BALL}));
  EXPECT_EQ(World().contestants, 2);
  EXPECT_EQ(GameType_GetDunkEntries()[0].done + GameType_GetDunkEntries()[1].done, 0);

  World().contestants = 3;
  StartContest();
  World().points[Contestant(0)] = 2;
  World().points[Contestant(1)] = 2;
  World().states.clear();
  // Through the round: the one below the best is out.
  for (float t = 0.0f; t < 300.0f && GameType_GetDunkEntries()[2].done == 0; t += 0.05f)
    CourtEval_UpdateDunkContest(0.05f);
  EXPECT_EQ(GameType_GetDunkEntries()[2].done, 1);
  EXPECT_EQ(GameType_GetDunkEntries()[0].done, 0);
  EXPECT_EQ(GameType_GetDunkEntries()[0].baseline, 2) << "the round's points move into the baseline";
  EXPECT_EQ(World().contestants, 2);
  EXPECT_EQ(GameType_GetDunkState(), DUNK_STATE_FETCH_BALL) << "the leaders' next round is under way";
}

// A contest without a contestant leaves at once instead of handing the ball
// to nobody.
TEST_F(DUNK_FLOW, NoContestantLeavesTheContest) {
  World().contestants = 0;
  StartContest();
  EXPECT_EQ(GameType_GetDunkState(), DUNK_STATE_LEAVE);
  EXPECT_EQ(World().requests, std::vector<int32_t>{1});
  EXPECT_EQ(GameType_GetDunker(), nullptr);
}

// In a match (play type 4, variant 2): the game's own frames run the
// contest of two computer contestants through its states until the round
// ends in a tie and the next round starts.
TEST_F(DUNK_FLOW, OnlyADunkContestMatchStartRaisesTheActiveFlag) {
  GameMode_SetPlayVariant(0);
  Player_StartGame(1);
  EXPECT_EQ(GameType_IsDunkContestActive(), 0);
}

TEST_F(DUNK_FLOW, AMatchRunsTheContestIntoATieBreak) {
  Util_GetGameRandomGenerator().Seed(3);
  Player_StartGame(1);  // the game start resets the contest and fills its table
  ASSERT_NE(Contestant(1), nullptr);
  EXPECT_EQ(GameType_IsDunkContestActive(), 1) << "a dunk-contest match start raises the flag";
  GameType_SetState(1);  // the start of play starts the contest
  int32_t rounds = 0;
  for (int32_t f = 0; f < 6000 && rounds < 2; ++f) {
    Player_StepGameFrame(1.0f / 30.0f);
    rounds = 0;
    for (int32_t s : World().states) rounds += s == DUNK_STATE_ROUND_START;
  }
  ASSERT_EQ(rounds, 2);
  // Both contestants' turns (6 times out with no dunk chosen), the round's
  // end in a tie and the next round's start.
  const std::vector<int32_t> expected = {1, 2, 3, 4, 5, 6, 7, 8, 3, 4, 5, 6, 7, 8, 13, 2};
  EXPECT_EQ(std::vector<int32_t>(World().states.begin(), World().states.begin() + expected.size()), expected);
  EXPECT_EQ(GameType_GetDunkEntries()[0].done + GameType_GetDunkEntries()[1].done, 0);
  EXPECT_NE(GameType_GetDunker(), nullptr);
}

// State 9 (the approach animation begins): the line prompts run from the
// take-off point and the dunker waits for them; their end starts the dunk,
// state 11 with the run-up dunk when its animation has event 1, else 10.
TEST_F(DUNK_FLOW, TheLineWaitStartsTheDunkOrTheRunUpDunk) {
  for (int32_t run_up : {0, 1}) {
    StartContest();
    World().takeoff = 1;
    World().run_up = run_up;
    World().starts.clear();
    GAME_ACTOR* dunker = GameType_GetDunker();
    ASSERT_NE(dunker, nullptr);
    GameType_EnterDunkState(DUNK_STATE_LINE_PROMPTS);
    EXPECT_EQ(GameType_GetDunkState(), DUNK_STATE_LINE_PROMPTS);
    const LinePromptParams* line = GameType_GetLinePromptParams();
    EXPECT_FLOAT_EQ(line->origin[0], 100.0f);
    EXPECT_FLOAT_EQ(line->origin[1], 213.36f);
    EXPECT_FLOAT_EQ(line->origin[2], 900.0f);
    EXPECT_TRUE(Behavior_IsTopRow(dunker, &GameType_DunkAwaitLine));
    EXPECT_TRUE(dunker->controller->assist_flags & 0x40000u);
    EXPECT_TRUE(GameType_GetLineSequence()->active);
    Behavior_RunStack(dunker);
    EXPECT_EQ(GameType_GetDunkState(), DUNK_STATE_LINE_PROMPTS) << "the prompts still run";
    GameType_GetLineSequence()->finished = 1;
    Behavior_RunStack(dunker);
    EXPECT_EQ(GameType_GetDunkState(), run_up ? DUNK_STATE_RUN_UP_DUNK : DUNK_STATE_DUNK);
    EXPECT_EQ(World().starts, std::vector<int32_t>{run_up ? 11 : 10}) << "one start, from the wait";
    EXPECT_FALSE(Behavior_IsTopRow(dunker, &GameType_DunkAwaitLine));
  }
}

// The dunk's end: the return waits 2 s and for the partner's animation,
// then the after-dunk state celebrates (one frame later) and walks a
// contestant far from centre court back toward it.
TEST_F(DUNK_FLOW, TheReturnAndTheAfterDunkBehaviours) {
  StartContest();
  GAME_ACTOR* dunker = GameType_GetDunker();
  GAME_ACTOR* partner = Slot(Home(), 1);
  GameType_EnterDunkState(DUNK_STATE_DUNK);
  GameType_PushDunkReturn(dunker, partner);
  World().partner_held = 1;
  Behavior_RunStack(dunker);
  EXPECT_EQ(GameType_GetDunkState(), DUNK_STATE_DUNK);
  GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + 2.5f);
  Behavior_RunStack(dunker);
  EXPECT_EQ(GameType_GetDunkState(), DUNK_STATE_DUNK) << "the partner is still held";
  World().partner_held = 0;
  dunker->physics->position[2] = 2000.0f;
  Behavior_RunStack(dunker);
  EXPECT_EQ(GameType_GetDunkState(), DUNK_STATE_AFTER_DUNK);
  ASSERT_TRUE(Behavior_IsTopRow(dunker, &GameType_DunkFaceCentre));
  // Far out it turns him toward the centre where he stands, 0.8 of a turn
  // a second.
  dunker->physics->position[0] = 0.0f;
  dunker->physics->facing = 0;  // toward +z, away from the centre
  const float at = dunker->physics->position[2];
  GameTimer_StepRoot(0.25f);
  Behavior_RunStack(dunker);
  EXPECT_FLOAT_EQ(dunker->controller->stick_magnitude, 0.0f);
  EXPECT_FLOAT_EQ(dunker->physics->position[2], at);
  EXPECT_EQ(std::abs(static_cast<int16_t>(static_cast<uint16_t>(dunker->physics->facing))), 13107);
  dunker->physics->position[2] = 1200.0f;
  Behavior_RunStack(dunker);
  EXPECT_TRUE(Behavior_IsTopRow(dunker, &GameType_DunkCelebrate)) << "near the centre line";
  World().celebrating = 1;
  dunker->controller->assist_flags |= 1u;
  Behavior_RunStack(dunker);
  EXPECT_EQ(World().celebrations, 1);
  Behavior_RunStack(dunker);
  EXPECT_TRUE(Behavior_IsTopRow(dunker, &GameType_DunkCelebrate)) << "while it runs";
  World().celebrating = 0;
  Behavior_RunStack(dunker);
  EXPECT_TRUE(Behavior_IsTopRow(dunker, &GameType_DunkIdle));
  EXPECT_EQ(World().celebrations, 1);
}

// State 8 sends each dunk actor to his chair-row spot, 91.44 past it.
TEST_F(DUNK_FLOW, TheDunkersWalkToTheirSeats) {
  struct CASE {
    int32_t slot;
    float z;
  } cases[] = {{1, 762.0f}, {3, 1066.8f}};
  for (const CASE& c : cases) {
    GAME_ACTOR* a = Slot(Away(), c.slot);
    float spot[4];
    int32_t heading = 0;
    EXPECT_EQ(CourtEval_GetContestantWaitSpot(a, spot, &heading), 2);
    EXPECT_FLOAT_EQ(spot[0], 1066.8f);
    EXPECT_FLOAT_EQ(spot[2], c.z);
    EXPECT_EQ(heading, -16384);
  }
  StartContest();
  GAME_ACTOR* dunker = GameType_GetDunker();
  GameType_GetDunkContestFlow()->dunk_actors[0] = dunker;
  GameType_GetDunkContestFlow()->state = DUNK_STATE_AFTER_DUNK;
  GameType_AdvanceDunkState();
  EXPECT_TRUE(dunker->controller->assist_flags & 0x80000u);
  EXPECT_TRUE(Behavior_FindEntry(dunker, &GameType_DunkWalkToSeat) != nullptr);
  ASSERT_TRUE(Behavior_IsTopRow(dunker, &GameType_DunkWalkToSeat));
  GameType_GetDunkContestFlow()->dunk_actors[0] = nullptr;
  float spot[4];
  CourtEval_GetContestantWaitSpot(dunker, spot, nullptr);
  Behavior_RunStack(dunker);
  EXPECT_TRUE(Behavior_IsTopRow(dunker, &GameType_DunkWalkToSeat)) << "still walking";
  EXPECT_GT(dunker->controller->stick_magnitude, 0.0f);
  // At the spot, 91.44 past the waiting spot, the walk ends.
  Place(dunker, spot[0], spot[2] + 91.44f);
  Behavior_RunStack(dunker);
  EXPECT_EQ(Behavior_FindEntry(dunker, &GameType_DunkWalkToSeat), nullptr) << "arrived";
}


// The approach: the dunker walks to the take-off point while his partner
// waits on his spot; a feeding partner must hold the ball, which the dunker
// passes him near it. Both ready, both pop and the flow goes on to the
// line prompts, or straight to the dunk when its clip has the run-up event.
TEST_F(DUNK_FLOW, TheApproachWalksThenHandsOnToTheLineOrTheDunk) {
  static ANIM_SELECTABLE_DUNK feed{};
  feed.flags = ANIM_DUNK_ROW_PARTNER_BALL;
  for (int32_t run_up : {0, 1}) {
    StartContest();
    World().run_up = run_up;
    GAME_ACTOR* dunker = GameType_GetDunker();
    ASSERT_NE(dunker, nullptr);
    GAME_ACTOR* partner = nullptr;
    for (GAME_ACTOR* a = dunker->team->first_player; a && !partner; a = Actor_GetNextTeammate(a))
      if (a != dunker) partner = a;
    ASSERT_NE(partner, nullptr);
    const float take_off[4] = {0.0f, 0.0f, 700.0f, 1.0f};
    const float spot[4] = {200.0f, 0.0f, 900.0f, 1.0f};
    dunker->physics->position[0] = 0.0f;
    dunker->physics->position[2] = 0.0f;
    partner->physics->position[0] = spot[0];
    partner->physics->position[2] = spot[2];
    CourtEval_StartDunkApproach(dunker, 1, take_off, spot, spot, &feed, 0, 0, partner);
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_AttachToActor(ball, dunker);
    Behavior_RunStack(dunker);
    EXPECT_TRUE(Behavior_IsTopRow(dunker, &Behavior_DunkApproach)) << "walking";
    EXPECT_GT(dunker->controller->stick_magnitude, 0.0f);
    dunker->physics->position[2] = 700.0f;
    Behavior_RunStack(dunker);
    EXPECT_TRUE(Behavior_IsTopRow(dunker, &Behavior_DunkApproach)) << "the partner has no ball yet";
    Ball_AttachToActor(ball, partner);
    World().states.clear();
    Behavior_RunStack(dunker);
    EXPECT_FALSE(Behavior_IsTopRow(dunker, &Behavior_DunkApproach));
    EXPECT_FALSE(Behavior_IsTopRow(partner, &Behavior_DunkApproach));
    ASSERT_FALSE(World().states.empty());
    EXPECT_EQ(World().states[0], run_up ? DUNK_STATE_DUNK : DUNK_STATE_LINE_PROMPTS) << run_up;
  }
}

}  // namespace dunk_contest_flow_test
