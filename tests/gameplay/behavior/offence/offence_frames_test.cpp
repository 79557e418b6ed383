#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "gameplay/behavior/options/behavior_tables.h"
#include "gameplay/behavior/offence/handler_rows.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/offence/move_scripts.h"
#include "gameplay/behavior/offence/offence_rows.h"
#include "gameplay/behavior/offence/post_rows.h"
#include "gameplay/behavior/offence/screen_rows.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/court/option_start.h"
#include "tests/gameplay/behavior/offence/open_mate.h"
#include "tests/gameplay/behavior/pass_lane.h"
#include "tests/support/match_fixture.h"
#include "tools/behavior/behavior_table_writer.h"

namespace offence_frames_test {

using match_fixture::MATCH_TEST;

constexpr float kBasket = 1274.445f;
const ANIM_STATE_DESC kFree = {0x01000000u};
const ANIM_STATE_DESC kPosting = {0x24000000u};

// The one open team-mate, when set, is worth a pass; every other one has
// his defender on his spot (placed before each frame).
GAME_ACTOR*& open_mate = open_mate_evaluation::Mate();
struct PASS {
  int32_t option;
  GAME_ACTOR* receiver;
};
std::vector<PASS> passes;
void StartPass(int32_t option, GAME_ACTOR*, GAME_ACTOR* receiver) { passes.push_back({option, receiver}); }

// What one actor did over the frames: each new stack top and each
// requested move, in order.
struct TRACE {
  std::vector<const BEHAVIOR_DESC*> tops;
  std::vector<int32_t> moves;
};

class OFFENCE_FRAME_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    Player_SetGameFlags(0, 1);
    Util_GetGameRandomGenerator().Seed(9);
    GameTimer_SetRootSeconds(100.0f);
    GameType_SetState(GAME_STATE_LIVE);
    match_fixture::SetClock(2, 300.0f);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    for (int32_t s = 1; s <= 5; ++s) {
      Place(Slot(Home(), s), -600.0f + 250.0f * static_cast<float>(s), 300.0f);
      Place(Slot(Away(), s), -600.0f + 250.0f * static_cast<float>(s), -900.0f);
      CourtEval_TakeAssignment(Slot(Home(), s), Slot(Away(), s));
    }
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      a->anim_state->desc = &kFree;
      a->controller->user_slot = -1;
    }
    open_mate = nullptr;
    passes.clear();
    RULES_OPTION_STARTERS starters{};
    starters.start_pass = StartPass;
    Rules_SetOptionStarters(&starters);
    traced = nullptr;
    trace = TRACE{};
  }
  void TearDown() override {
    Rules_SetOptionStarters(nullptr);
    Behavior_ResetTables();
    Ball_SetScreenStarter(nullptr);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  static void Hook(ACTOR_CONTROLLER* c, int32_t move) {
    if (traced && c == traced->controller && move != 0) trace.moves.push_back(move);
  }
  void Trace(GAME_ACTOR* a) {
    traced = a;
    a->controller->on_move_changed = Hook;
  }
  // One AI tick; the test plays the animation's part itself.
  void Frame() {
    open_mate_evaluation::PlaceGuards(Ball_GetCurrentBall()->holder);
    pass_lane::CarryJoints();
    GameTimer_StepRoot(1.0f / 60.0f);
    Actor_UpdateAllControl(-1);
    const BEHAVIOR_ENTRY* top = Behavior_GetTop(traced);
    const BEHAVIOR_DESC* row = top ? top->row : nullptr;
    if (trace.tops.empty() || trace.tops.back() != row) trace.tops.push_back(row);
  }
  static void SetRating(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
  static float BasketDistance(const GAME_ACTOR* a) {
    const float dx = a->physics->position[0], dz = kBasket - a->physics->position[2];
    return std::sqrt(dx * dx + dz * dz);
  }
  static GAME_ACTOR* traced;
  static TRACE trace;
};
GAME_ACTOR* OFFENCE_FRAME_TEST::traced = nullptr;
TRACE OFFENCE_FRAME_TEST::trace;

TEST_F(OFFENCE_FRAME_TEST, TheHandlerBacksDownRunsAPostMoveScriptAndPassesOut) {
  // Post move kind 2 is the only one the tables allow: scripts S9, S11, S10.
  BEHAVIOR_TABLES tables{};
  tables.move_kinds[2].weight = 1.0f;
  const std::vector<uint8_t> file = BehaviorTableWriter_Write(tables);
  ASSERT_EQ(Behavior_InstallTables(file.data(), file.size()), 1) << Behavior_GetTablesError();
  GAME_ACTOR* h = Slot(Home(), 4);
  GAME_ACTOR* d = Slot(Away(), 4);
  GAME_ACTOR* mate = Slot(Home(), 2);
  Place(h, 150.0f, kBasket - 520.0f);
  // His man stands between him and the basket, near enough to keep the
  // back-down's shot and drive out and far enough to leave the post-up's
  // decisions without a bias.
  Place(d, 150.0f, kBasket - 270.0f);
  Place(mate, -400.0f, kBasket - 600.0f);
  // Slot 1 stands on the far side, his man clear of the way to the mate.
  Place(Slot(Home(), 1), 400.0f, 300.0f);
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  SetRating(h, 15, 99);
  SetRating(h, 32, 0);  // stops backing down at 365.76
  Trace(h);
  Behavior_ChooseScriptedHolderPlan(h);
  ASSERT_EQ(Behavior_GetTop(h)->row, &BEHAVIOR_BACK_DOWN);
  // The back-down's move puts him in the post stance, and he backs his
  // defender down 3 cm a frame until he stops.
  int32_t frames = 0;
  for (; frames < 240 && Behavior_FindEntry(h, &BEHAVIOR_BACK_DOWN); ++frames) {
    if (frames == 5) h->anim_state->desc = &kPosting;
    if (h->anim_state->desc == &kPosting) {
      h->physics->position[2] += 3.0f;
      d->physics->position[2] += 3.0f;
    }
    Frame();
  }
  ASSERT_EQ(Behavior_FindEntry(h, &BEHAVIOR_BACK_DOWN), nullptr);
  EXPECT_LE(BasketDistance(h), 365.76f + 3.0f);
  // The post-up reads him posting, waits out its first second and hands a
  // script to the runner.
  for (frames = 0; frames < 200 && !Behavior_FindEntry(h, &BEHAVIOR_RUN_MOVE_SCRIPT); ++frames) Frame();
  ASSERT_NE(Behavior_FindEntry(h, &BEHAVIOR_RUN_MOVE_SCRIPT), nullptr);
  const BEHAVIOR_RUN_MOVE_SCRIPT_PARAMS* run =
      Behavior_GetParams<BEHAVIOR_RUN_MOVE_SCRIPT_PARAMS>(Behavior_FindEntry(h, &BEHAVIOR_RUN_MOVE_SCRIPT));
  const int32_t script = run->script;
  EXPECT_TRUE(script == 9 || script == 10 || script == 11) << script;
  // The script's first move plays; then a team-mate comes open and the
  // runner's decision step passes out to him.
  const int32_t first_move = Behavior_DecodeMoveItem(Behavior_GetMoveScript(script)->items[0]).move;
  const int32_t mirrored = run->mirrored;
  for (frames = 0; frames < 10 && run->item < 1; ++frames) Frame();
  ASSERT_EQ(run->item, 1);
  open_mate = mate;
  for (frames = 0; frames < 10 && passes.empty(); ++frames) Frame();
  // The runner's choice runs the post-up again in the same frame, whose own
  // decision step finds the same pass and pops the post-up too.
  ASSERT_GE(passes.size(), 1u);
  for (const PASS& p : passes) {
    EXPECT_EQ(p.option, 3);
    EXPECT_EQ(p.receiver, mate);
  }
  EXPECT_EQ(Behavior_FindEntry(h, &BEHAVIOR_RUN_MOVE_SCRIPT), nullptr) << "the pass cut the script";
  EXPECT_EQ(h->behavior_stack->count, 0) << "the whole plan is gone";

  // The trace: the plan's rows in order, and its requested moves: the
  // back-down's 53 among any seal attempts (63), then the script's first
  // move.
  const std::vector<const BEHAVIOR_DESC*> tops = {&BEHAVIOR_BACK_DOWN, &BEHAVIOR_POST_UP, &BEHAVIOR_RUN_MOVE_SCRIPT,
                                                  nullptr};
  EXPECT_EQ(trace.tops, tops);
  ASSERT_GE(trace.moves.size(), 2u);
  EXPECT_NE(std::find(trace.moves.begin(), trace.moves.end() - 1, 53), trace.moves.end() - 1);
  EXPECT_EQ(trace.moves.back(), mirrored ? Behavior_MirrorMove(first_move) : first_move);
  for (size_t i = 0; i + 1 < trace.moves.size(); ++i)
    EXPECT_TRUE(trace.moves[i] == 53 || trace.moves[i] == 63) << i << ": " << trace.moves[i];
}

int32_t screens_started = 0;
int32_t StartScreen(GAME_ACTOR*, const float*, int32_t, int32_t) { return ++screens_started, 1; }

TEST_F(OFFENCE_FRAME_TEST, TheScreenAndRollPairScreensThenRollsToTheBasket) {
  screens_started = 0;
  Ball_SetScreenStarter(StartScreen);
  GAME_ACTOR* holder = Slot(Home(), 1);
  GAME_ACTOR* roller = Slot(Home(), 2);
  GAME_ACTOR* screener = Slot(Home(), 3);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  Place(holder, 0.0f, 500.0f);
  // The screen faces away from the basket: the roller and his man come
  // from the baseline side of the screener.
  Place(screener, -150.0f, 800.0f);
  Place(roller, -150.0f, 900.0f);
  Place(Slot(Away(), 2), -150.0f, 950.0f);
  Behavior_Push(roller, &Behavior_Cut);  // the roller cuts: his screener stays
  Trace(roller);
  BEHAVIOR_SCREEN_REQUEST q{};
  q.roll = 1;
  ASSERT_EQ(Behavior_StartScreenPair(roller, screener, &q), 1);
  // The screener's spot is the second point of the request: where he stands.
  BEHAVIOR_SCREEN_FOR_MATE_PARAMS* sp =
      Behavior_GetParams<BEHAVIOR_SCREEN_FOR_MATE_PARAMS>(Behavior_FindEntry(screener, &BEHAVIOR_SCREEN_FOR_MATE));
  for (int32_t i = 0; i < 4; ++i) sp->spot[i] = sp->point[i] = screener->physics->position[i];
  sp->spot[3] = sp->point[3] = 1.0f;
  int32_t frames = 0;
  for (; frames < 400 && !Behavior_IsTopRow(roller, &Behavior_Cut); ++frames) {
    // The roller runs as his stick says, 6 cm a frame at full stick.
    const float m = roller->controller->stick_magnitude;
    const float rad = static_cast<float>(roller->controller->stick_angle & 0xFFFF) * (6.28318530718f / 65536.0f);
    roller->physics->position[0] += 6.0f * m * std::sin(rad);
    roller->physics->position[2] += 6.0f * m * std::cos(rad);
    Frame();
  }
  EXPECT_EQ(screens_started, 1);
  EXPECT_EQ(Behavior_FindEntry(screener, &BEHAVIOR_SCREEN_FOR_MATE), nullptr) << "the hold ran out";
  EXPECT_LT(BasketDistance(roller), 152.4f + 30.48f + 6.0f) << "the roll reached the basket";
  const std::vector<const BEHAVIOR_DESC*> tops = {&BEHAVIOR_ROLL_TO_BASKET, &Behavior_Cut};
  EXPECT_EQ(trace.tops, tops);
  // The roller waited while the screen held, then ran.
  EXPECT_GT(frames, 180);
}

TEST_F(OFFENCE_FRAME_TEST, AHolderWaitingForHisReceiverPassesOnceTheReceiversManLeavesTheLane) {
  MULTIANIM_PASS_CHECKS checks{};
  checks.is_lane_clear = [](GAME_ACTOR*, GAME_ACTOR*, int32_t) { return 1; };
  MultiAnim_SetPassChecks(&checks);
  pass_lane::ClearBenches();
  GAME_ACTOR* h = Slot(Home(), 1);
  GAME_ACTOR* r = Slot(Home(), 2);
  // The other three (and so their men) well away from the pass.
  Place(Slot(Home(), 3), 500.0f, 900.0f);
  Place(Slot(Home(), 4), 600.0f, 1150.0f);
  Place(Slot(Home(), 5), -600.0f, 1150.0f);
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  Trace(h);
  Behavior_PopToLevel(h, 0);
  auto* w = Behavior_GetParams<BEHAVIOR_WAIT_RECEIVER_PARAMS>(Behavior_Push(h, &Behavior_WaitForReceiver));
  w->receiver = r;
  // His man on his spot: the pass option is covered and the holder waits.
  for (int32_t i = 0; i < 20; ++i) Frame();
  EXPECT_TRUE(trace.moves.empty());
  EXPECT_EQ(trace.tops.back(), &Behavior_WaitForReceiver);
  // Once the man stands far back the holder asks for the pass to him.
  open_mate = r;
  for (int32_t i = 0; i < 20 && trace.moves.empty(); ++i) Frame();
  ASSERT_FALSE(trace.moves.empty());
  EXPECT_EQ(trace.moves.front(), 1);
  EXPECT_EQ(h->controller->move_arg, 2);
  MultiAnim_SetPassChecks(nullptr);
}

}  // namespace offence_frames_test
