#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "gameplay/actors/defence/actor_marks.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/reactions/situation_tallies.h"
#include "gameplay/ball/reactions/reaction_posts.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/courteval/offence/situation_walker.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/default_launchers.h"
#include "gameplay/behavior/offence/handler_rows.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/behavior/stack/small_behaviors.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/history/holder_picks.h"
#include "gameplay/rules/history/possession_situation.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/history/situation_steps.h"
#include "gameplay/rules/history/team_history.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "tests/support/court_turn.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace holder_picks_test {

using match_fixture::MATCH_TEST;
using match_fixture::SetTimeLeft;

int32_t TopMove(GAME_ACTOR* a) {
  BEHAVIOR_ENTRY* e = Behavior_GetTop(a);
  if (!e || e->row != &Behavior_RequestMoveAtTime) return -1;
  return Behavior_GetParams<BEHAVIOR_MOVE_WORDS>(e)->move;
}

struct NOTICES {
  int32_t kind = -1, argument = -1, helps = 0;
};
NOTICES& Noticed() {
  static NOTICES n;
  return n;
}

class HOLDER_PICKS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // home attacks the basket at +z
    StageHomePass();
    SetTimeLeft(20.0f);
    history = std::make_unique<TEAM_HISTORY_RECORD>();
    std::memset(history.get(), 0, sizeof *history);
    history->size_word = RULES_HISTORY_BYTES;
    Noticed() = NOTICES{};
    RULES_NOTICE_SERVICES s{};
    s.CourtEval_NoteShotStart = [](GAME_ACTOR*, int32_t kind, int32_t argument) {
      Noticed().kind = kind;
      Noticed().argument = argument;
    };
    s.Ball_QueueDefenceHelp = [] { ++Noticed().helps; };
    Rules_SetNoticeServices(&s);
  }
  void TearDown() override {
    Rules_SetNoticeServices(nullptr);
    Rules_ResetTeamHistories();
    Rules_GetScoringState()->award = RULES_FREE_THROW_AWARD{};
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* Holder() { return Slot(Home(), 1); }
  std::unique_ptr<TEAM_HISTORY_RECORD> history;
};

TEST_F(HOLDER_PICKS_TEST, AHolderActionPlaysItsRowOrHisOwnAction) {
  struct CASE {
    int32_t kind;
    int32_t moves[2];
  } cases[] = {{1, {17, 19}}, {2, {22, 22}}, {3, {36, 36}}};
  ActorAiRecord ai{};
  ActorAiRecord* kept = Holder()->ai_record;
  Holder()->ai_record = &ai;
  for (const CASE& c : cases) {
    Behavior_ClearStack(Holder());
    Holder()->ai_record->ai_flags = 0;
    ASSERT_EQ(Rules_StartHolderAction(Holder(), c.kind), 1) << c.kind;
    const int32_t move = TopMove(Holder());
    EXPECT_TRUE(move == c.moves[0] || move == c.moves[1]) << c.kind << ": " << move;
    EXPECT_EQ(Holder()->ai_record->ai_flags & 1u, 1u);
  }
  Holder()->ai_record = kept;
  // Any other kind: his own action behaviour.
  Behavior_ClearStack(Holder());
  EXPECT_EQ(Rules_StartHolderAction(Holder(), 0), 1);
  EXPECT_TRUE(Behavior_IsTopRow(Holder(), &BEHAVIOR_HANDLER_ACTION));
  // Without the ball nothing starts.
  GAME_ACTOR* mate = Slot(Home(), 2);
  Behavior_ClearStack(mate);
  EXPECT_EQ(Rules_StartHolderAction(mate, 1), 0);
  EXPECT_EQ(Behavior_GetTop(mate), nullptr);
}

TEST_F(HOLDER_PICKS_TEST, TheAttackDecisionReadsTheHistoryThenTheDistance) {
  // Exactly 304.8 without an attack choice: no attack.
  Behavior_ClearStack(Holder());
  EXPECT_EQ(Rules_DecideHolderAttack(Holder(), 304.8f), 0);
  EXPECT_EQ(Behavior_GetTop(Holder()), nullptr);
  // A history's attack choice whose reach covers the distance (plus 152.4)
  // starts his action with the chosen row under it; only with pressure
  // around him.
  *Rules_GetHistoryLink(Home()) = {history.get(), RULES_LINK_ASSIGNED};
  RULES_CHOICE_TABLE& t = history->attack_choice[Rules_GetPlayerCode(Holder())];
  t.cells[0][3] = 5;
  t.cells[0][1] = 5;  // a tie keeps the earlier kind
  t.mean = 200.0f;
  GAME_ACTOR* defender = Slot(Away(), 1);
  Place(defender, 0.0f, 300.0f + 100.0f);  // just in front, at court heading 0
  EXPECT_EQ(Rules_DecideHolderAttack(Holder(), 352.4f), 1);
  const BEHAVIOR_STACK* s = Holder()->behavior_stack;
  ASSERT_GE(s->count, 2);
  bool row_found = false;
  for (int32_t i = 0; i < s->count; ++i)
    if (s->entries[i].row == &Behavior_RequestMoveAtTime)
      row_found = reinterpret_cast<const BEHAVIOR_MOVE_WORDS*>(s->entries[i].params)->move == RULES_ATTACK_MOVE_TABLE[1];
  EXPECT_TRUE(row_found);
  // Beyond the reach: the distance rule, which never acts from 304.8 on;
  // nor without pressure around him.
  Behavior_ClearStack(Holder());
  EXPECT_EQ(Rules_DecideHolderAttack(Holder(), 352.5f), 0);
  Place(defender, 0.0f, -1000.0f);
  EXPECT_EQ(Rules_DecideHolderAttack(Holder(), 352.4f), 0);
  EXPECT_EQ(Behavior_GetTop(Holder()), nullptr);
}

TEST_F(HOLDER_PICKS_TEST, TheHolderMovesAgainstADefenderInFrontNearTheBasket) {
  GAME_ACTOR* defender = Slot(Away(), 1);
  auto body = std::make_unique<COLLISION_BODY>();
  COLLISION_BODY* kept = Holder()->body;
  Holder()->body = body.get();
  struct CASE {
    float holder_z, defender_z;
    int32_t pushed;
  } cases[] = {
      {900.0f, 1000.0f, 1},  // 374 from the basket, the defender nearer it in front
      {600.0f, 700.0f, 0},   // 674 from the basket: too far out
      {900.0f, 800.0f, 0},   // the defender behind him
  };
  for (const CASE& c : cases) {
    Place(Holder(), 0.0f, c.holder_z);
    Place(defender, 0.0f, c.defender_z);
    // His marks: the defender in every frame of his contact history.
    for (BODY_HISTORY_ENTRY& e : Holder()->body->history) {
      const uint64_t bit = Actor_GetMarkBit(defender);
      e.word = static_cast<uint32_t>(bit);
      e.flags = static_cast<uint32_t>(bit >> 32);
    }
    Behavior_ClearStack(Holder());
    EXPECT_EQ(Rules_PickHolderMove(Holder()), c.pushed) << c.holder_z << " " << c.defender_z;
    EXPECT_EQ(TopMove(Holder()), c.pushed ? RULES_HOLDER_MOVE_TABLE[0] : -1);
  }
  // The history's move choice for the pressure around him wins.
  *Rules_GetHistoryLink(Home()) = {history.get(), RULES_LINK_ASSIGNED};
  Place(Holder(), 0.0f, 900.0f);
  Place(defender, 0.0f, 1000.0f);
  uint32_t bits = 0;
  ASSERT_EQ(Ball_GetPressureBits(Holder(), &bits), 1);
  history->move_choice[Rules_GetPlayerCode(Holder())].cells[bits][6] = 1;
  Behavior_ClearStack(Holder());
  EXPECT_EQ(Rules_PickHolderMove(Holder()), 1);
  EXPECT_EQ(TopMove(Holder()), RULES_HOLDER_MOVE_TABLE[6]);
  Holder()->body = kept;
}

TEST_F(HOLDER_PICKS_TEST, ADriveStepRunsNearThenWaitsThenDrives) {
  PossessionSituation r{};
  const int8_t spot[2] = {0, 30};  // (0, 914.4)
  ASSERT_EQ(Rules_AppendSituationHolder(&r, Home(), spot), 1);
  SituationStep& s = r.steps[0];
  s.kind = SITUATION_WAIT_DRIVE;
  s.weight = 6.0f;
  s.ready_mark = 0;
  RULES_SITUATION_BLOCK* block = Rules_GetSituationBlock(Home());
  block->step_state = 0;
  // Far from the target with time left: a run to it, the state 1.
  Place(Holder(), 0.0f, 300.0f);
  Behavior_ClearStack(Holder());
  EXPECT_EQ(Rules_RunSituationDriveStep(Home(), &r), 0);
  EXPECT_EQ(block->step_state, 1);
  EXPECT_TRUE(Behavior_IsTopRow(Holder(), &BEHAVIOR_RUN_TO_SPOT));
  // Near with a wait of 0: 1 -> 2 -> 3 at once, and the drive to the target.
  Place(Holder(), 0.0f, 914.4f - 200.0f);
  Behavior_ClearStack(Holder());
  EXPECT_EQ(Rules_RunSituationDriveStep(Home(), &r), 0);
  EXPECT_EQ(block->step_state, 3);
  ASSERT_TRUE(Behavior_IsTopRow(Holder(), &BEHAVIOR_RUN_TO_SPOT));
  EXPECT_NEAR(Behavior_GetWordFloat(Behavior_GetTop(Holder())->params, 2), 914.4f, 0.01f);
  // A wait of 2 s holds him at state 2.
  const uint32_t word = 2u << 21;
  std::memcpy(s.entry + 4, &word, sizeof word);
  block->step_state = 1;
  Behavior_ClearStack(Holder());
  EXPECT_EQ(Rules_RunSituationDriveStep(Home(), &r), 0);
  EXPECT_EQ(block->step_state, 2);
  // Late (under 4 s): his offensive move instead of the drive.
  block->step_state = 1;
  s.entry[4] = s.entry[5] = s.entry[6] = s.entry[7] = 0;
  SetTimeLeft(3.5f);
  Behavior_ClearStack(Holder());
  EXPECT_EQ(Rules_RunSituationDriveStep(Home(), &r), 0);
  EXPECT_TRUE(Behavior_IsTopRow(Holder(), &BEHAVIOR_HANDLER_ACTION));
  // Once over its weight the step ends.
  r.step_time = 6.5f;
  Behavior_ClearStack(Holder());
  Behavior_PushOffenceDefault(Holder());
  EXPECT_EQ(Rules_RunSituationDriveStep(Home(), &r), 1);
}

TEST_F(HOLDER_PICKS_TEST, NoticesNeedTheBallFlagAndNoFreeThrowsPending) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_EQ(ball->holder, Holder());
  ball->flags &= ~0x200u;
  Rules_NoticeShotStart(Holder());
  EXPECT_EQ(Noticed().helps, 0);
  ball->flags |= 0x200u;
  Rules_GetScoringState()->award.left = 1;
  Rules_NoticeShotStart(Holder());
  Rules_NoticeAttackStart(Holder(), 4);
  EXPECT_EQ(Noticed().helps, 0);
  Rules_GetScoringState()->award.left = 0;
  Rules_NoticeShotStart(Holder());
  EXPECT_EQ(Noticed().kind, 7);
  EXPECT_EQ(Noticed().helps, 1);
  // The attack notice notes the start only within 609.6 of the basket.
  Noticed() = NOTICES{};
  Place(Holder(), 0.0f, 300.0f);  // 974 from the basket
  Rules_NoticeAttackStart(Holder(), 4);
  EXPECT_EQ(Noticed().kind, -1);
  EXPECT_EQ(Noticed().helps, 1);
  Place(Holder(), 0.0f, 800.0f);
  Rules_NoticeAttackStart(Holder(), 4);
  EXPECT_EQ(Noticed().kind, 6);
  EXPECT_EQ(Noticed().argument, 4);
  ball->flags &= ~0x200u;
}

TEST_F(HOLDER_PICKS_TEST, TheRememberedPlayerIsRelievedBySubCountOverCount) {
  GAME_ACTOR* him = Slot(Home(), 3);
  RULES_SITUATION_BLOCK* block = Rules_GetSituationBlock(Home());
  block->remembered_player = him;
  *Rules_GetHistoryLink(Home()) = {history.get(), RULES_LINK_ASSIGNED};
  history->count = 0;
  history->sub_count = 5;
  Rules_RefreshRememberedPlayer(Home());
  EXPECT_EQ(block->remembered_player, him);  // a count of 0: never
  history->count = history->sub_count = 4;   // sure
  Rules_RefreshRememberedPlayer(Home());
  EXPECT_EQ(block->remembered_player, Actor_FindReliefTeammate(Home(), him));
  EXPECT_NE(block->remembered_player, him);
  // A kind-1 link leaves him.
  block->remembered_player = him;
  Rules_GetHistoryLink(Home())->kind = RULES_LINK_RECORDED;
  Rules_RefreshRememberedPlayer(Home());
  EXPECT_EQ(block->remembered_player, him);
}

// ------------------------------------------------------------ in a match

class HolderPicksInAMatch : public match_fixture::GAME_START_TEST {
 protected:
  default_clips_fixture::LOADED_CLIPS clips;
};

// The program's frame with the default clips: a shot action handed to the
// holder puts the ball up.
TEST_F(HolderPicksInAMatch, AShotActionPutsTheBallUp) {
  TEAM_GAME_RECORD* o = StartLivePossession(86);
  match_fixture::SetClock(1, 600.0f);
  GAME_ACTOR* holder = Ball_GetCurrentBall()->holder;
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->team, o);
  ASSERT_EQ(Rules_StartHolderAction(holder, 1), 1);
  bool shot = false;
  for (int32_t f = 0; f < 4 * 60 && !shot; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    shot = Ball_GetCurrentBall()->state == 3;
  }
  EXPECT_TRUE(shot);
}

// A plan whose step is the holder's own action, walked every frame: once
// his team-mates are ready he acts, and the ball leaves his hands (a shot
// or a pass) within the possession.
TEST_F(HolderPicksInAMatch, AWalkedHolderActionStepEndsInAShotOrAPass) {
  TEAM_GAME_RECORD* o = StartLivePossession(86);
  match_fixture::SetClock(1, 600.0f);
  GAME_ACTOR* holder = Ball_GetCurrentBall()->holder;
  ASSERT_NE(holder, nullptr);
  PossessionSituation plan{};
  plan.kind = 1;
  plan.steps[0].kind = SITUATION_HOLDER_ACTION;
  plan.steps[0].actor = holder;
  plan.steps[0].weight = 10.0f;
  plan.steps[0].ready_mark = 4;
  int32_t walked_at = -1, left_at = -1;
  constexpr float kDt = 1.0f / 60.0f;
  for (int32_t f = 0; f < 12 * 60 && left_at < 0; ++f) {
    if (walked_at < 0 && CourtEval_WalkSituation(o, &plan, kDt)) walked_at = f;
    Player_StepGameFrame(kDt);
    if (Ball_GetCurrentBall()->holder != holder) left_at = f;
  }
  EXPECT_EQ(walked_at, 0) << "every on-court team-mate counts as ready";
  EXPECT_GE(left_at, 0);
}

// A plan of a cut and a drive walked in the program's frame: the cutter
// heads for the basket, then the holder runs for his drive's target.
TEST_F(HolderPicksInAMatch, AWalkedCutAndDriveMoveTheirPlayers) {
  TEAM_GAME_RECORD* o = StartLivePossession(86);
  match_fixture::SetClock(1, 600.0f);
  GAME_ACTOR* holder = Ball_GetCurrentBall()->holder;
  ASSERT_NE(holder, nullptr);
  GAME_ACTOR* cutter = holder == o->first_player ? Actor_GetNextTeammate(holder) : o->first_player;
  PossessionSituation plan{};
  plan.kind = 1;
  plan.last_step = 1;
  plan.steps[0] = SituationStep{};
  plan.steps[0].kind = SITUATION_BASKET_CUT;
  plan.steps[0].actor = cutter;
  plan.steps[0].weight = 3.0f;
  plan.steps[0].target[1] = 38;  // just in front of the basket
  plan.steps[1] = SituationStep{};
  plan.steps[1].kind = SITUATION_WAIT_DRIVE;
  plan.steps[1].actor = holder;
  plan.steps[1].weight = 3.0f;
  MultiAnim_GetCourtFeet(holder, plan.steps[1].target);
  plan.steps[1].target[1] = static_cast<int8_t>(plan.steps[1].target[1] + 12);  // 12 feet deeper
  float basket[4], drive_target[4];
  Player_GetTeamAttackBasket(basket, cutter);
  Rules_CourtFeetToWorld(plan.steps[1].target, drive_target);
  const float cutter_from = Player_GetDistanceToPoint(cutter, basket);
  const float holder_from = Player_GetDistanceToPoint(holder, drive_target);
  float cutter_to = cutter_from, holder_to = holder_from;
  constexpr float kDt = 1.0f / 30.0f;
  for (int32_t f = 0; f < 7 * 30; ++f) {
    const int32_t step = plan.current_step;
    CourtEval_WalkSituation(o, &plan, kDt);
    Player_StepGameFrame(kDt);
    if (step == 0) cutter_to = Player_GetDistanceToPoint(cutter, basket);
    if (step == 1) holder_to = std::min(holder_to, Player_GetDistanceToPoint(holder, drive_target));
  }
  EXPECT_EQ(plan.current_step, 2) << "both steps ran out";
  EXPECT_LT(cutter_to, cutter_from - 150.0f);
  EXPECT_LT(holder_to, holder_from - 150.0f);
}

}  // namespace holder_picks_test
