#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/ball/plays/team_tendency_block.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/ball/reactions/reaction_posts.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/ball/state_queries.h"
#include "gameplay/multianim/services/reaction_slots.h"
#include "gameplay/multianim/tendencies/tendency_counters.h"
#include "gameplay/multianim/tendencies/tendency_record.h"
#include "gameplay/rules/history/possession_situation.h"
#include "gameplay/rules/state/reaction_slot_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/court_turn.h"
#include "tests/support/match_fixture.h"

namespace reaction_rows_test {

using match_fixture::MATCH_TEST;

struct CALL {
  int32_t row;
  GAME_ACTOR* actor;
};
std::vector<CALL>& Calls() {
  static std::vector<CALL> calls;
  return calls;
}

RULES_REACTION_SERVICES Recording() {
  RULES_REACTION_SERVICES s{};
  s.Behavior_StartReactionD = [](GAME_ACTOR* a, int32_t) { Calls().push_back({11, a}); };
  s.Behavior_StartReactionE = [](GAME_ACTOR* a, int32_t, int32_t) { Calls().push_back({12, a}); };
  s.Behavior_StartReactionG = [](GAME_ACTOR* a) { Calls().push_back({20, a}); };
  s.Actor_TestPressure = [](GAME_ACTOR*) { return 1; };
  s.Rules_IsRuleBit16Effective = [] { return 1; };
  return s;
}

// Home attacks with its slot-1 player holding the ball in live play; the
// reaction slots are set up and the rows' starts recorded.
class REACTION_ROWS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    StageHomePass();
    MultiAnim_InitReactionSlots();
    Calls().clear();
    const RULES_REACTION_SERVICES s = Recording();
    Rules_SetReactionServices(&s);
    defender = Slot(Away(), 1);
  }
  void TearDown() override {
    Rules_SetReactionServices(nullptr);
    MultiAnim_InitReactionSlots();
    Calls().clear();
    MATCH_TEST::TearDown();
  }
  // A happening of the kind posted to the actor's row.
  HAPPENING_RECORD* Post(GAME_ACTOR* actor, int32_t row, int32_t kind = 0) {
    HAPPENING_RECORD* r = MultiAnim_TakeReactionRecord();
    if (!r) return nullptr;
    r->payload[REACTION_KIND_WORD] = kind;
    EXPECT_EQ(MultiAnim_PostToActor(actor, row, r), row);
    return r;
  }
  GAME_ACTOR* defender = nullptr;
};

TEST_F(REACTION_ROWS_TEST, TwoDueRowsActOneARunTheLowerFirst) {
  Post(defender, 12);
  Post(defender, 11);
  Rules_RunReactions(defender);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].row, 11);  // zero delay: acted in the run that timed it
  EXPECT_EQ(MultiAnim_GetReactionTable(defender)->heads[11], nullptr);
  Rules_RunReactions(defender);
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[1].row, 12);
  EXPECT_EQ(MultiAnim_GetReactionNodesInUse(), 0);
  Rules_CollectReactionArguments();
  EXPECT_EQ(MultiAnim_GetReactionRecordsInUse(), 0);
}

TEST_F(REACTION_ROWS_TEST, ThePauseBitHoldsComputerActorsButNotAHumanWithoutAssists) {
  MultiAnim_GetReactionTable(defender)->flags |= REACTION_TABLE_PAUSE;
  Post(defender, 11);
  for (int32_t k = 0; k < 3; ++k) Rules_RunReactions(defender);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(MultiAnim_GetReactionTable(defender)->heads[11]->started, 0);
  MultiAnim_GetReactionTable(defender)->flags = 0;
  Rules_RunReactions(defender);
  EXPECT_EQ(Calls().size(), 1u);
  // A human: the pause bit does not hold him.
  GAME_ACTOR* human = Slot(Away(), 2);
  human->controller->user_slot = 3;
  human->controller->assist_flags = 0;
  MultiAnim_GetReactionTable(human)->flags |= REACTION_TABLE_PAUSE;
  Post(human, 11);
  Rules_RunReactions(human);
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[1].actor, human);
  human->controller->user_slot = -1;
}

TEST_F(REACTION_ROWS_TEST, ADefenceRowIsCancelledForTheOffenceAndOutsideLivePlay) {
  Post(Slot(Home(), 2), 11);
  Rules_RunReactions(Slot(Home(), 2));
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(MultiAnim_GetReactionTable(Slot(Home(), 2))->heads[11], nullptr);
  // Row 20: a computer defender waits half a second, in live play only.
  Post(defender, 20);
  Rules_RunReactions(defender);
  EXPECT_TRUE(Calls().empty());
  GameTimer_SetRootSeconds(100.5f);
  Rules_RunReactions(defender);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].row, 20);
  Post(defender, 20);
  Rules_RunReactions(defender);  // timed in live play
  GameType_SetState(8);
  GameTimer_SetRootSeconds(102.0f);
  Rules_RunReactions(defender);
  EXPECT_EQ(Calls().size(), 1u);
  EXPECT_EQ(MultiAnim_GetReactionTable(defender)->heads[20], nullptr);
}

// The guard rows (5 to 7) go on for a defender whose target holds the
// ball or shoots, only while that target may still take part in a
// multi-actor move (the game's availability test): a target still busy in
// another two-actor move cancels them, and the offence never guards.
TEST_F(REACTION_ROWS_TEST, TheGuardRowsAskWhetherTheirTargetIsFree) {
  RULES_REACTION_SERVICES s = Recording();
  s.MultiAnim_IsTargetAvailable = &MultiAnim_IsAvailableForContact;
  Rules_SetReactionServices(&s);
  GAME_ACTOR* holder = Rules_GetLiveHolder();
  ASSERT_NE(holder, nullptr);
  GAME_ACTOR* mate = Slot(Home(), 3);
  const struct {
    const char* what;
    GAME_ACTOR* guard;
    GAME_ACTOR* target;
    bool busy;
    int32_t go_on;
  } cases[] = {
      {"the free holder", defender, holder, false, 1},
      {"the holder busy in a two-actor move", defender, holder, true, 0},
      {"a free team-mate, neither holding nor shooting", defender, mate, false, 0},
      {"the holder, for an offence player", Slot(Home(), 2), holder, false, 0},
  };
  for (const auto& k : cases) {
    HAPPENING_RECORD* r = MultiAnim_TakeReactionRecord();
    ASSERT_NE(r, nullptr);
    r->payload[REACTION_TARGET_WORD] = static_cast<int32_t>(Behavior_ActorWord(k.target));
    ANIM_STATE* st = k.target->anim_state;
    st->busy_mark = k.busy ? 1 : 0;
    st->busy_since = GameTimer_GetRootSeconds();
    for (int32_t row = 5; row <= 7; ++row)
      EXPECT_EQ(Rules_GetReactionRow(row)->condition(k.guard, row, r), k.go_on) << k.what << " row " << row;
    st->busy_mark = 0;
  }
  Rules_CollectReactionArguments();
  // Through the runner: the guard row acts for a free holder and is
  // cancelled, without acting, while he is busy.
  s.Behavior_StartReactionA = [](GAME_ACTOR* a, const int32_t*) { Calls().push_back({5, a}); };
  Rules_SetReactionServices(&s);
  for (const bool busy : {false, true}) {
    Calls().clear();
    holder->anim_state->busy_mark = busy ? 1 : 0;
    holder->anim_state->busy_since = GameTimer_GetRootSeconds();
    HAPPENING_RECORD* r = Post(defender, 5);
    ASSERT_NE(r, nullptr);
    r->payload[REACTION_TARGET_WORD] = static_cast<int32_t>(Behavior_ActorWord(holder));
    // Its delay (at most 0.55 s) runs out within the second.
    Rules_RunReactions(defender);
    GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + 1.0f);
    Rules_RunReactions(defender);
    EXPECT_EQ(Calls().size(), busy ? 0u : 1u) << (busy ? "busy" : "free");
    EXPECT_EQ(MultiAnim_GetReactionTable(defender)->heads[5], nullptr) << (busy ? "cancelled" : "acted");
  }
  holder->anim_state->busy_mark = 0;
}

TEST_F(REACTION_ROWS_TEST, DelaysOfTheConstantRowsStayInTheirRanges) {
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    EXPECT_EQ(Rules_GetReactionRow(11)->delay(defender, 11, nullptr), 0.0f);
    EXPECT_EQ(Rules_GetReactionRow(22)->delay(defender, 22, nullptr), -0.05f);
    const float d14 = Rules_GetReactionRow(14)->delay(defender, 14, nullptr);
    EXPECT_GE(d14, -0.025f);
    EXPECT_LT(d14, 0.075f);
    const float d4 = Rules_GetReactionRow(4)->delay(defender, 4, nullptr);
    EXPECT_GE(d4, 0.4f);
    EXPECT_LT(d4, 0.65f);
  }
  EXPECT_EQ(Rules_GetReactionRow(25), nullptr);
}

TEST_F(REACTION_ROWS_TEST, AThirtyFirstHappeningIsNotCreated) {
  for (int32_t k = 0; k < REACTION_RECORD_POOL; ++k) ASSERT_NE(MultiAnim_TakeReactionRecord(), nullptr);
  EXPECT_EQ(Ball_PostToSlot21(defender, Slot(Home(), 1)), 0);
  EXPECT_EQ(MultiAnim_GetReactionRecordsInUse(), REACTION_RECORD_POOL);
  EXPECT_EQ(MultiAnim_GetReactionTable(defender)->heads[21], nullptr);
  MultiAnim_InitReactionSlots();
  // With room it is posted; an occupied slot takes no second one and the
  // happening goes back to the pool.
  EXPECT_EQ(Ball_PostToSlot21(defender, Slot(Home(), 1)), 1);
  EXPECT_EQ(Ball_PostToSlot21(defender, Slot(Home(), 2)), 0);
  EXPECT_EQ(MultiAnim_GetReactionRecordsInUse(), 1);
}

TEST_F(REACTION_ROWS_TEST, SlotTwoActsForTheOffenceOnlyAndExpiresOlderHappenings) {
  GAME_ACTOR* mate = Slot(Home(), 2);
  HAPPENING_RECORD* r = MultiAnim_TakeReactionRecord();
  r->payload[REACTION_TARGET_WORD] = static_cast<int32_t>(Behavior_ActorWord(Slot(Home(), 3)));
  EXPECT_EQ(Ball_SlotAction2(defender, r), 0);
  EXPECT_EQ(Ball_GetLastReactionSubject(defender), nullptr);
  // An older slot-4 happening of the team-mate expires at the new one's time.
  HAPPENING_RECORD* older = MultiAnim_TakeReactionRecord();
  older->payload[REACTION_TIME_WORD] = std::bit_cast<int32_t>(80.0f);
  ASSERT_EQ(MultiAnim_PostToActor(mate, 4, older), 4);
  r->payload[REACTION_TIME_WORD] = std::bit_cast<int32_t>(100.0f);
  EXPECT_EQ(Ball_SlotAction2(mate, r), 1);
  EXPECT_EQ(Ball_GetLastReactionSubject(mate), Slot(Home(), 3));
  EXPECT_EQ(MultiAnim_GetReactionTable(mate)->heads[4], nullptr);
  Ball_ResetReactionPosts();
}

TEST_F(REACTION_ROWS_TEST, ReactionDelayDrawsAndTheDriveTest) {
  GAME_ACTOR* p = Slot(Home(), 2);
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    const float a = Ball_DrawReactionDelayA(p);
    EXPECT_GE(a, 0.03f);
    EXPECT_LT(a, 0.35f + 0.5f + 0.15f);
    const float b = Ball_DrawReactionDelayB(p);
    EXPECT_GE(b, 0.1f);
    EXPECT_LT(b, 0.75f);
  }
  // 400 from the basket at (0, 1274.445), running at it at 200 cm/s.
  Place(p, 0.0f, 874.445f);
  p->physics->velocity[0] = 0.0f;
  p->physics->velocity[2] = 200.0f;
  EXPECT_EQ(Ball_IsDrivingToBasket(p), 1);
  p->physics->velocity[2] = 90.0f;
  EXPECT_EQ(Ball_IsDrivingToBasket(p), 0);
  p->physics->velocity[0] = 200.0f;  // 90 degrees off
  p->physics->velocity[2] = 0.0f;
  EXPECT_EQ(Ball_IsDrivingToBasket(p), 0);
  p->physics->velocity[0] = 0.0f;
  p->physics->velocity[2] = 200.0f;
  Place(p, 0.0f, 600.0f);  // 674 away
  EXPECT_EQ(Ball_IsDrivingToBasket(p), 0);
  p->physics->velocity[2] = 0.0f;
}

TEST_F(REACTION_ROWS_TEST, ThePlayCallNamesItsSlotPlayerAndSendsItsTargetToTheSpot) {
  TEAM_TENDENCY_RECORD record{};
  record.kind = TENDENCY_KIND_APPLY;
  MultiAnim_SetTendencyRecord(Home(), &record);
  TENDENCY_PLAY_CALL_BLOCK& c = MultiAnim_GetTendencyBlocks(Home())->play_call;
  const TENDENCY_PLAY_CALL_BLOCK saved = c;
  c.spots[0].slot_word = 2;
  c.spots[0].spot[0] = 13;  // (396.24, 914.4): slot 2 stands at (400, 900)
  c.spots[0].spot[1] = 30;
  GAME_ACTOR* caller = Slot(Home(), 1);
  GAME_ACTOR* named = nullptr;
  ASSERT_EQ(Ball_GetCalledSlotPlayer(caller, &named), 1);
  EXPECT_EQ(named, Slot(Home(), 2));
  Place(Slot(Home(), 2), 400.0f, 500.0f);  // off the spot
  EXPECT_EQ(Ball_GetCalledSlotPlayer(caller, &named), 0);
  c.spots[0].slot_word |= 0x10u;  // bit 4: anywhere
  EXPECT_EQ(Ball_GetCalledSlotPlayer(caller, &named), 1);
  Place(caller, 0.0f, 700.0f);  // too deep to call
  EXPECT_EQ(Ball_GetCalledSlotPlayer(caller, &named), 0);
  // The step's target runs to the spot, nearer the basket than he is.
  c.step_target = Slot(Home(), 2);
  c.step_kind = 3;
  Behavior_ClearStack(Slot(Home(), 2));
  EXPECT_EQ(Ball_PushMoveToCalledSpot(Slot(Home(), 2)), 1);
  EXPECT_TRUE(Behavior_IsTopRow(Slot(Home(), 2), &BEHAVIOR_RUN_TO_SPOT));
  Place(Slot(Home(), 2), 0.0f, 1200.0f);  // already nearer than the spot
  EXPECT_EQ(Ball_PushMoveToCalledSpot(Slot(Home(), 2)), 0);
  // A kind-10 step sends its target to his nearest own-spot cluster: none
  // before the clustering, the cluster's centre from outside its box, his
  // own place once inside it.
  c.step_kind = 10;
  float spot[4];
  EXPECT_EQ(Ball_GetCalledSpot(Slot(Home(), 2), spot), 0);
  BALL_TENDENCY_BLOCK& block = *Ball_GetTendencyBlock(Home());
  const BALL_TENDENCY_BLOCK kept = block;
  block.own_word = BALL_CLUSTER_FINISHED | 2 << 4;
  block.own_clusters[0].centre_x = 10, block.own_clusters[0].centre_z = 20;
  block.own_clusters[1].centre_x = -12, block.own_clusters[1].centre_z = 5;
  for (int32_t i = 0; i < 2; ++i) block.own_clusters[i].spread_x = block.own_clusters[i].spread_z = 2.0f;
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  Place(Slot(Home(), 2), 0.0f, 40.0f * 30.48f * d);  // nearer cluster 0, outside its box
  ASSERT_EQ(Ball_GetCalledSpot(Slot(Home(), 2), spot), 1);
  EXPECT_FLOAT_EQ(spot[0], 10.0f * 30.48f * d);
  EXPECT_FLOAT_EQ(spot[2], 20.0f * 30.48f * d);
  EXPECT_EQ(spot[1], 0.0f);
  Place(Slot(Home(), 2), -11.0f * 30.48f * d, 6.0f * 30.48f * d);  // inside cluster 1's box
  ASSERT_EQ(Ball_GetCalledSpot(Slot(Home(), 2), spot), 1);
  EXPECT_FLOAT_EQ(spot[0], Slot(Home(), 2)->physics->position[0]);
  EXPECT_FLOAT_EQ(spot[2], Slot(Home(), 2)->physics->position[2]);
  // Far behind the cluster, the move to it is pushed.
  Place(Slot(Home(), 2), 0.0f, -200.0f * d);
  Behavior_ClearStack(Slot(Home(), 2));
  EXPECT_EQ(Ball_PushMoveToCalledSpot(Slot(Home(), 2)), 1);
  block = kept;
  c = saved;
  MultiAnim_SetTendencyRecord(Home(), nullptr);
}

TEST_F(REACTION_ROWS_TEST, AMoveToASpotIsClampedToTheCourt) {
  GAME_ACTOR* mate = Slot(Home(), 2);
  const float far[4] = {900.0f, 0.0f, -2000.0f, 1.0f};
  Behavior_ClearStack(mate);
  ASSERT_EQ(Ball_PushMoveToSpot(mate, far, 1, 0), 1);
  BEHAVIOR_ENTRY* top = Behavior_GetTop(mate);
  ASSERT_NE(top, nullptr);
  const BEHAVIOR_RUN_TO_SPOT_PARAMS* p = Behavior_GetParams<BEHAVIOR_RUN_TO_SPOT_PARAMS>(top);
  EXPECT_FLOAT_EQ(p->spot[0], BALL_SPOT_LIMIT_X);
  EXPECT_FLOAT_EQ(p->spot[2], -BALL_SPOT_LIMIT_Z);
  EXPECT_EQ(p->speed_index, 1);
  // Within 152.4 of the spot the mode is 4.
  const float near[4] = {400.0f, 0.0f, 1000.0f, 1.0f};
  Behavior_ClearStack(mate);
  ASSERT_EQ(Ball_PushMoveToSpot(mate, near, 1, 0), 1);
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_RUN_TO_SPOT_PARAMS>(Behavior_GetTop(mate))->speed_index, 4);
}


// The hold stays until popped; the timed hold pops itself once its seconds
// have passed, and is not pushed again over a timed one. A hold pushed with
// its block cleared stays like the plain one.
TEST_F(REACTION_ROWS_TEST, ATimedHoldPopsItselfOnceItsSecondsHavePassed) {
  GAME_ACTOR* mate = Slot(Home(), 2);
  Behavior_ClearStack(mate);
  const int32_t base = mate->behavior_stack->count;
  ASSERT_EQ(Ball_PushHold(mate), 1);
  BEHAVIOR_ENTRY* plain = Behavior_GetTop(mate);
  ASSERT_EQ(plain->row, &Behavior_HoldingBall);
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_HOLD_PARAMS>(plain)->timed, 0);
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_HOLD_PARAMS>(plain)->until, std::numeric_limits<float>::infinity());
  ASSERT_EQ(Ball_PushTimedHold(mate, 0.5f), 1);
  EXPECT_EQ(mate->behavior_stack->count, base + 2);
  const float until = Behavior_GetParams<BEHAVIOR_HOLD_PARAMS>(Behavior_GetTop(mate))->until;
  EXPECT_FLOAT_EQ(until, GameTimer_GetRootSeconds() + 0.5f);
  EXPECT_EQ(Ball_PushTimedHold(mate, 2.0f), 0);  // a timed one is already held
  EXPECT_EQ(mate->behavior_stack->count, base + 2);
  // The update: before the end it stays, after it pops; untimed never.
  BEHAVIOR_HOLD_PARAMS timed = {1, GameTimer_GetRootSeconds() + 0.5f};
  BEHAVIOR_HOLD_PARAMS cleared = {};
  EXPECT_EQ(Behavior_UpdateHold(mate, &timed), BEHAVIOR_STAY);
  EXPECT_EQ(Behavior_UpdateHold(mate, &cleared), BEHAVIOR_STAY);
  GameTimer_Advance(&GameTimer_GetRoot()->timer, 0.6f);
  EXPECT_EQ(Behavior_UpdateHold(mate, &timed), BEHAVIOR_POP);
  EXPECT_EQ(Behavior_UpdateHold(mate, &cleared), BEHAVIOR_STAY);
  EXPECT_EQ(Behavior_UpdateHold(mate, Behavior_GetParams<BEHAVIOR_HOLD_PARAMS>(plain)), BEHAVIOR_STAY);
}

// Only a player whose stack holds the referee's baseline row is put on the
// baseline's centre of his attack direction, standing.
TEST_F(REACTION_ROWS_TEST, TheBaselineRowsPlayerIsPutOnTheBaselineCentre) {
  GAME_ACTOR* mate = Slot(Home(), 2);
  Behavior_ClearStack(mate);
  Place(mate, 200.0f, 100.0f);
  mate->physics->velocity[0] = 300.0f;
  Ball_MoveToBaselineCentre(nullptr, 0, mate);
  EXPECT_FLOAT_EQ(mate->physics->position[0], 200.0f);
  ASSERT_NE(Behavior_PushUnderPinned(mate, &BEHAVIOR_REFEREE_BASELINE), nullptr);
  Ball_MoveToBaselineCentre(nullptr, 0, mate);
  EXPECT_FLOAT_EQ(mate->physics->position[0], 0.0f);
  EXPECT_FLOAT_EQ(mate->physics->position[2], static_cast<float>(Actor_GetAttackDirection(Home())) * 1432.56f);
  EXPECT_EQ(mate->physics->velocity[0], 0.0f);
  Behavior_ClearStack(mate);
}


// In the running game: a timed hold pushed on a player of the offence
// without the ball stays on his stack through the frames before its end
// and is gone after it.
class TIMED_HOLD_GAME : public match_fixture::GAME_START_TEST {};
TEST_F(TIMED_HOLD_GAME, TheFramesPopATimedHoldOnceItsSecondsHavePassed) {
  StartLiveGame(4);
  GAME_ACTOR* d = Slot(Home(), 3);
  ASSERT_NE(d, nullptr);
  auto timed_holds = [d] {
    int32_t n = 0;
    const BEHAVIOR_STACK* st = d->behavior_stack;
    for (int32_t i = 0; st && i < st->count; ++i)
      if (st->entries[i].row == &Behavior_HoldingBall &&
          reinterpret_cast<const BEHAVIOR_HOLD_PARAMS*>(st->entries[i].params)->timed)
        ++n;
    return n;
  };
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(Ball_PushTimedHold(d, 0.5f), 1);
  ASSERT_EQ(timed_holds(), 1);
  for (int32_t f = 0; f < 20; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(timed_holds(), 1) << "a third of a second in";
  for (int32_t f = 0; f < 25; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(timed_holds(), 0) << "three quarters of a second in";
}

}  // namespace reaction_rows_test
