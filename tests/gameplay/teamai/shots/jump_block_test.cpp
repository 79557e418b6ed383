#include "gameplay/teamai/shots/jump_block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/block_choice.h"
#include "gameplay/anim/ball/catch_states.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/offence/passer_follow_up.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "gameplay/teamai/states/reach_in.h"
#include "gameplay/actors/offence/crash_roles.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/ball/shots/shot_flight_start.h"
#include "gameplay/courteval/possession/event_glue.h"
#include "gameplay/rules/stats/box_layout.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/fouls/shooter_record.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace jump_block_test {

const ANIM_STATE_DESC kShooting{0x0a000000u};

struct WORLD {
  std::map<const GAME_ACTOR*, TEAMAI_CONTACT_RECORD> records;
  int32_t tracked = -1;
  int32_t reactions = 0;
  int32_t applied = 0;
  TEAMAI_TOUCH_RECORD last_touch{};
};
WORLD world;

class KIND_TWO : public GAMETYPE_BASE {
 public:
  int32_t GetKind() const override { return 2; }
  int32_t Reset() override { return 0; }
  void Update() override {}
};

// A started match (its records attached) in live play.
class JUMP_BLOCK_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    Player_StartGame(1);
    GameType_SetState(GAME_STATE_LIVE);
    world = WORLD{};
    TEAMAI_BALL_CONTACT_SEAMS contact{};
    contact.Actor_GetContactRecord = [](const GAME_ACTOR* a) -> TEAMAI_CONTACT_RECORD* { return &world.records[a]; };
    TeamAI_SetBallContactSeams(&contact);
    TEAMAI_JUMP_BLOCK_SEAMS seams{};
    seams.GameType_TrackJumpBlock = [](GAME_ACTOR*, int32_t sides) { world.tracked = sides; };
    seams.CourtEval_ChooseReactingOpponent = [](GAME_ACTOR* c, int32_t) { return c->team->opponent->first_player; };
    seams.Ball_StartReaction = [](GAME_ACTOR*, GAME_ACTOR*, int32_t) { ++world.reactions; };
    seams.Ball_ApplyTouch = [](GAME_BALL*, const TEAMAI_TOUCH_RECORD* t, float, int32_t) {
      ++world.applied;
      world.last_touch = *t;
    };
    TeamAI_SetJumpBlockSeams(&seams);
    home = Player_GetTeamGameRecord(0);
    a = home->first_player;
    d = home->opponent->first_player;
    ball = Ball_GetCurrentBall();
  }
  void TearDown() override {
    Anim_SetMoveStateEntries(nullptr);
    TeamAI_SetJumpBlockSeams(nullptr);
    TeamAI_SetBallContactSeams(nullptr);
    TeamAI_ResetReachInWords();
    GameType_SetCurrent(nullptr);
    GAME_START_TEST::TearDown();
  }
  // The catcher waiting for a ball `away` cm from his hand (his position).
  void Catching(float away, int32_t ball_state) {
    a->anim_state->desc = &ANIM_STATE_CATCHING;
    ANIM_CATCH_WORDS* w = Anim_CatchWords(a);
    *w = ANIM_CATCH_WORDS{};
    w->ball = ball;
    Ball_SetHolder(ball, nullptr);
    ball->state = ball_state;
    for (int32_t i = 0; i < 4; ++i) ball->position[i] = a->physics->position[i];
    ball->position[0] += away;
  }
  TEAM_GAME_RECORD* home = nullptr;
  GAME_ACTOR* a = nullptr;
  GAME_ACTOR* d = nullptr;
  GAME_BALL* ball = nullptr;
};

TEST_F(JUMP_BLOCK_TEST, RefusalsLeaveTheDefenderInAFittingState) {
  // No block animation: the requested move is cleared and switched to.
  d->controller->requested_move = 112;
  ball->state = 3;
  EXPECT_EQ(TeamAI_StartJumpBlock(d, 0), 0);
  EXPECT_EQ(d->controller->requested_move, 0);
  EXPECT_EQ(world.tracked, -1) << "no effects without a block";
  // A pass to nobody on the court: back to standing, unlocked.
  ball->state = 5;
  ball->receiver = nullptr;
  d->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(TeamAI_StartJumpBlock(d, 2), 0);
  EXPECT_EQ(Anim_GetStateCategory(d), 0x01) << "standing";
  EXPECT_EQ(d->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  // A pass to a player: he chases with move 111.
  ball->receiver = a;
  EXPECT_EQ(TeamAI_StartJumpBlock(d, 3), 0);
  EXPECT_EQ(d->controller->requested_move, 111);
}

TEST_F(JUMP_BLOCK_TEST, Move112EntersTheBlockThroughTheMoveTable) {
  ASSERT_EQ(Anim_GetMoveState(112), &JUMP_BLOCK_STATE) << "handed down by the game start";
  EXPECT_EQ(Anim_GetMoveState(122), &PASS_TO_ACTOR_STATE) << "the pass to an actor with it";
  ball->state = 3;
  d->controller->requested_move = 112;
  Anim_SwitchToRequestedMove(d);
  // The enter ran the block start: no block fits, so the move is cleared.
  EXPECT_EQ(d->controller->requested_move, 0);
  EXPECT_NE(d->anim_state->desc, &JUMP_BLOCK_STATE);
  // Without the entry the table's own row starts nothing.
  Anim_SetMoveStateEntries(nullptr);
  EXPECT_EQ(Anim_GetMoveState(112), &StateMove112);
  EXPECT_EQ(Anim_GetMoveState(122), &StateMove122);
  ASSERT_EQ(Anim_SwitchState(d, Anim_GetMoveState(112)), 1);
  EXPECT_EQ(d->anim_state->desc, &StateMove112);
}

TEST_F(JUMP_BLOCK_TEST, EffectsBySidesAndGameKind) {
  TeamAI_BeginJumpBlockEffects(d, 3);
  ASSERT_NE(d->expression, nullptr);
  EXPECT_EQ(d->expression->row, EXPR_BLOCK_LEFT);
  EXPECT_TRUE(std::isinf(d->expression->idle_return));
  EXPECT_EQ(world.tracked, 3);
  d->expression->hold_until = 0.0f;
  TeamAI_BeginJumpBlockEffects(d, 1);
  EXPECT_EQ(d->expression->row, EXPR_BLOCK_RIGHT);
  KIND_TWO kind2;
  GameType_SetCurrent(&kind2);
  world.tracked = -1;
  TeamAI_BeginJumpBlockEffects(d, 1);
  EXPECT_EQ(world.tracked, -1) << "a kind-2 game keeps no block tracker";
}

TEST_F(JUMP_BLOCK_TEST, CatchReachByBallState) {
  const struct {
    float away;
    int32_t state;
    int32_t caught;
  } cases[] = {{20.0f, 7, 0}, {14.0f, 7, 1}, {45.0f, 3, 1}, {46.0f, 3, 0}};
  for (const auto& c : cases) {
    Catching(c.away, c.state);
    ball->last_holder = a;
    EXPECT_EQ(TeamAI_StepCatchBall(a), c.caught) << c.away << " " << c.state;
    EXPECT_EQ(ball->holder == a, c.caught == 1);
  }
  // A loose ball arms the catch touch.
  Catching(20.0f, 7);
  TeamAI_StepCatchBall(a);
  EXPECT_EQ(world.records[a].callback, &TeamAI_OnCatchTouch);
  EXPECT_EQ(world.records[a].catch_hands, 0x104000u);
}

TEST_F(JUMP_BLOCK_TEST, ACatchProtectsTheCatcherFromReachInsAndAnInterceptionDoesNot) {
  GAME_ACTOR* mate = a->team->first_player == a ? Actor_GetNextTeammate(a) : a->team->first_player;
  const struct {
    GAME_ACTOR* last_holder;
    int32_t state;
    bool protected_;
  } cases[] = {{mate, GAME_STATE_LIVE, true},
               {nullptr, GAME_STATE_LIVE, true},
               {d, GAME_STATE_LIVE, false},  // an interception
               {mate, GAME_STATE_DEAD_BALL, false}};
  for (const auto& c : cases) {
    TeamAI_ResetReachInWords();
    world.reactions = 0;
    GameType_SetState(c.state);
    Catching(10.0f, 3);
    ball->last_holder = c.last_holder;
    ASSERT_EQ(TeamAI_StepCatchBall(a), 1);
    const TEAMAI_REACH_IN_WORDS* w = TeamAI_GetReachInWords(a);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->protection_kind, c.protected_ ? 3 : 0) << c.state;
    EXPECT_FLOAT_EQ(w->protection, c.protected_ ? 0.5f : 0.0f);
    EXPECT_FLOAT_EQ(w->protection_until, c.protected_ ? GameTimer_GetRootSeconds() + 0.25f : 0.0f);
    EXPECT_EQ(world.reactions, c.protected_ ? 1 : 0) << "no reaction without the protection";
  }
  GameType_SetState(GAME_STATE_LIVE);
  // The reach-in steal chance against the catcher takes the multiplier 1.5
  // until the protection runs out 0.25 s later.
  TeamAI_ResetReachInWords();
  PLAYER_GAME_STATE* ds = Player_GetActorGameState(d);
  ds->rating_cache[14] = ds->rating_cache[25] = 95;  // off the 0.01 floor
  const float plain = TeamAI_GetReachInStealChance(a, d, 0, 0);
  ASSERT_GT(plain, 0.01f);
  ASSERT_LT(plain, 0.6f);
  Catching(10.0f, 3);
  ball->last_holder = mate;
  ASSERT_EQ(TeamAI_StepCatchBall(a), 1);
  EXPECT_NEAR(TeamAI_GetReachInStealChance(a, d, 0, 0), 1.5f * plain, 1e-5f);
  GameTimer_StepRoot(0.26f);
  EXPECT_FLOAT_EQ(TeamAI_GetReachInStealChance(a, d, 0, 0), plain);
  // The catch touch refuses a settled catch and another ball.
  Catching(10.0f, 7);
  Anim_CatchWords(a)->record.flags = 1u << 28;
  EXPECT_EQ(TeamAI_OnCatchTouch(a, ball, 0.0f, 0, nullptr), 1);
  Anim_CatchWords(a)->record.flags = 0;
  GAME_BALL other{};
  EXPECT_EQ(TeamAI_OnCatchTouch(a, &other, 0.0f, 0, nullptr), 1);
  EXPECT_EQ(TeamAI_OnCatchTouch(a, ball, 0.0f, 0, nullptr), 0);
  EXPECT_EQ(ball->holder, a);
}

TEST_F(JUMP_BLOCK_TEST, BlockTouchesByPartStateAndStripWord) {
  Ball_SetHolder(ball, nullptr);
  ball->state = 3;
  TEAMAI_TOUCH_RECORD t{};
  t.velocity[0] = 100.0f;
  const struct {
    int32_t game_state, part, result;
    float velocity;
  } cases[] = {{10, 12, 2, 0.0f}, {10, 15, 0, 200.0f}, {18, 14, 0, 200.0f}, {16, 15, 2, 0.0f}, {8, 14, 2, 0.0f}};
  for (const auto& c : cases) {
    GameType_SetState(c.game_state);
    t.part = c.part;
    world.applied = 0;
    EXPECT_EQ(TeamAI_OnBlockTouch(d, ball, 0.0f, 0, &t), c.result) << c.game_state << " " << c.part;
    EXPECT_EQ(world.applied, c.result == 0 ? 1 : 0);
    if (c.result == 0) EXPECT_FLOAT_EQ(world.last_touch.velocity[0], c.velocity) << c.part;
  }
  GameType_SetState(GAME_STATE_LIVE);
  // A held ball: refused without the strip word, stripped from a shooter with it.
  Ball_SetHolder(ball, a);
  ball->state = 1;
  a->anim_state->desc = &kShooting;
  t.part = 14;
  EXPECT_EQ(TeamAI_OnBlockTouch(d, ball, 0.0f, 0, &t), 2);
  EXPECT_EQ(ball->holder, a);
  Anim_BlockWords(d->anim_state)->strip_word = 1;
  EXPECT_EQ(TeamAI_OnBlockTouch(d, ball, 0.0f, 0, &t), 0);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_EQ(ball->state, 3);
  EXPECT_EQ(ball->flags & 1u, 1u);
  EXPECT_EQ(world.records[a].lock_mask, 0x186000u);
  EXPECT_EQ(world.records[a].lock_count, 8);
  EXPECT_FLOAT_EQ(world.last_touch.velocity[0], 100.0f) << "a hand strip keeps the velocity";
  Anim_BlockWords(d->anim_state)->strip_word = 0;
}

// A block starts over the parameter block of the defender's state before it
// (a locomotion's floats, say): the strip leave, the touch value and the
// marks of its contact moment are the block's own, so a hand that meets a
// shooter's held ball takes nothing.
TEST_F(JUMP_BLOCK_TEST, AStartedBlockLeavesNoStripFromTheStateBefore) {
  clip_fixture::WINDOW_CLIP clip(clip_fixture::Plain(31));
  BLOCK_CANDIDATE_ROW row{};
  row.plain.name_hash = 1;
  row.plain.animation = clip.Clip();
  row.mirrored = row.plain;
  row.contact_offset[1] = 250.0f;
  row.contact_time = 0.5f;
  row.group_id = -1;
  BLOCK_TABLE table{&row, 1};
  Anim_SetBlockTable(&table);
  struct RESTORE {
    ~RESTORE() { Anim_SetBlockTable(nullptr); }
  } restore;
  // The block is chosen against the ball up in front of him; then the
  // shooter has it in his hands.
  Ball_SetHolder(ball, nullptr);
  ball->state = 0;
  ball->position[0] = d->physics->position[0];
  ball->position[1] = 250.0f;
  ball->position[2] = d->physics->position[2] + 100.0f;
  const float stale = 1.0f;
  ANIM_BLOCK_WORDS* w = Anim_BlockWords(d->anim_state);
  std::memcpy(&w->strip_word, &stale, sizeof stale);
  std::memcpy(&w->touch_value, &stale, sizeof stale);
  // An earlier block's spent contact moment is not this one's.
  d->anim_state->block_call_marks[0] = d->anim_state->block_call_marks[1] = 1;
  ASSERT_EQ(TeamAI_StartJumpBlock(d, 0), 1);
  EXPECT_EQ(w->strip_word, 0);
  EXPECT_EQ(w->touch_value, 0);
  EXPECT_EQ(d->anim_state->block_call_marks[0], 0);
  EXPECT_EQ(d->anim_state->block_call_marks[1], 0);
  Ball_SetHolder(ball, a);
  ball->state = 1;
  a->anim_state->desc = &kShooting;
  TEAMAI_TOUCH_RECORD t{};
  t.part = 14;
  EXPECT_EQ(TeamAI_OnBlockTouch(d, ball, 0.0f, 0, &t), 2);
  EXPECT_EQ(ball->holder, a) << "the shooter keeps the ball";
  EXPECT_EQ(world.applied, 0);
}

// A shot stripped from the shooter's hands by a block goes up as his shot
// in flight without a launch: his shot record opens, both sides turn to the
// rebound, and when the ball comes down the attempt is his missed field
// goal and the blocker's block, never a make.
TEST_F(JUMP_BLOCK_TEST, AStrippedShotIsTheShootersMissedAttemptAndTheBlockersBlock) {
  TEAMAI_JUMP_BLOCK_SEAMS seams{};
  seams.CourtEval_ProcessBallRelease = &CourtEval_ProcessBallRelease;
  seams.Rules_RecordBlocker = [](GAME_BALL* b, GAME_ACTOR* blocker, int32_t) { Rules_OnBallDeflected(b, blocker, 0); };
  TeamAI_SetJumpBlockSeams(&seams);
  COURTEVAL_EVENT_SERVICES release{};
  release.shot_start_bookkeeping = &Ball_StartShotFlight;
  CourtEval_SetEventServices(&release);
  RULES_SCORING_SERVICES recorders = *Rules_GetScoringServices();
  Rules_FillRecorderServices(&recorders);
  Rules_SetScoringServices(&recorders);
  struct RESTORE {
    ~RESTORE() {
      CourtEval_SetEventServices(nullptr);
      Rules_SetScoringServices(nullptr);
      Rules_ClearShotBlock();
    }
  } restore;
  Rules_GetState()->offence = home;
  Rules_GetState()->defence = home->opponent;
  Rules_StartGameClock();
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) Behavior_ClearStack(p);
  Ball_SetHolder(ball, a);
  ball->state = 1;
  a->anim_state->desc = &kShooting;
  Ball_SetShooter(a, ball);  // his shot's take-off
  Anim_BlockWords(d->anim_state)->strip_word = 1;
  TEAMAI_TOUCH_RECORD t{};
  t.part = 14;
  ASSERT_EQ(TeamAI_OnBlockTouch(d, ball, 0.0f, 0, &t), 0);
  Anim_BlockWords(d->anim_state)->strip_word = 0;
  EXPECT_EQ(ball->state, 3);
  EXPECT_EQ(ball->shooter, a);
  EXPECT_EQ(Rules_GetShotBlock()->owner, a) << "his shot record is open";
  EXPECT_NE(ball->flags & 0x800u, 0u) << "blocked";
  for (GAME_ACTOR* p = home->first_player; p; p = Actor_GetNextTeammate(p))
    EXPECT_NE(Actor_GetCrashCode(p), CRASH_NONE) << "slot " << Actor_GetCourtSlot(p);
  Rules_OnShotEnded(ball, Actor_GetAttackDirection(home));
  const BoxScoreBlock* shooter = Rules_GetPlayerGameRecord(a);
  const BoxScoreBlock* blocker = Rules_GetPlayerGameRecord(d);
  ASSERT_NE(shooter, nullptr);
  ASSERT_NE(blocker, nullptr);
  EXPECT_EQ(shooter->period_rows[0][BOX_TWO_ATTEMPTS], 1);
  EXPECT_EQ(shooter->period_rows[0][BOX_TWO_MADE], 0);
  EXPECT_EQ(blocker->period_groups[0][BOX_GROUP_BLOCKS], 1);
}

}  // namespace jump_block_test
