#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/contact/rebound_tips.h"
#include "gameplay/ball/contact/slot_requests.h"
#include "gameplay/ball/reactions/ball_side_states.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/ball/reactions/ball_side_queries.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/core/ball_anim_tables.h"
#include "gameplay/ball/core/ball_routines.h"
#include "gameplay/rules/state/jump_to_height.h"
#include "gameplay/rules/state/reaction_slot_rules.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/clip_package.h"
#include "gameplay/ball/reactions/spot_records.h"
#include "gameplay/multianim/services/reaction_slots.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/anim/state/state_routines.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace ball_side_states_test {
namespace {

using default_clips_fixture::LOADED_CLIPS;

class BallSideStates : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    MultiAnim_InitReactionSlots();
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    player_ = Slot(Home(), 2);
    defender_ = Slot(Away(), 2);
    ASSERT_NE(player_, nullptr);
    ASSERT_NE(defender_, nullptr);
  }
  void TearDown() override {
    Ball_SetSideStateSeams(nullptr);
    Ball_ClearLastSlot2Subjects();
    MultiAnim_InitReactionSlots();
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* player_ = nullptr;
  GAME_ACTOR* defender_ = nullptr;
};

// The queue plays its second animation at the first one's end; with none
// queued there the first end leaves for the requested move's state (the
// default state, which hands an on-court player on to his locomotion).
TEST_F(BallSideStates, AnEmptyQueueLeavesAtTheFirstEnd) {
  LOADED_CLIPS clips;
  const ANIM_CLIP* a = LOADED_CLIPS::Clip(ANIM_CLIP_CATCH);
  const ANIM_CLIP* b = LOADED_CLIPS::Clip(ANIM_CLIP_TIP);
  ASSERT_NE(a, nullptr);
  for (const ANIM_CLIP* second : {b, static_cast<const ANIM_CLIP*>(nullptr)}) {
    player_->controller->requested_move = 0;
    ASSERT_EQ(Ball_StartQueuedAnimations(player_, &BALL_STATE_QUEUED_A, a, 0, second, 0), 1);
    EXPECT_EQ(player_->anim_player->layer_a->clip, a);
    EXPECT_EQ(Ball_UpdateQueuedState(player_), 1);
    Ball_FinishQueuedState(player_, a);
    if (second) {
      EXPECT_EQ(player_->anim_state->desc, &BALL_STATE_QUEUED_A);
      EXPECT_EQ(player_->anim_player->layer_a->clip, b);
      EXPECT_EQ(Ball_GetQueuedWords(player_)->playing, 1);
      Ball_FinishQueuedState(player_, b);
    }
    EXPECT_NE(player_->anim_state->desc, &BALL_STATE_QUEUED_A) << (second != nullptr);
  }
}

// Done, the watch state ends at once for a defender; for a player of the
// offence it stays until the ball is shot.
TEST_F(BallSideStates, TheWatchStateEndsForTheDefenceAtOnceAndForTheOffenceOnTheShot) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->state = 1;
  for (GAME_ACTOR* a : {defender_, player_}) {
    Anim_SwitchState(a, &BALL_STATE_WATCH);
    Ball_GetWatchWords(a)->done = 1;
  }
  EXPECT_EQ(Ball_UpdateWatchState(defender_), 0);
  EXPECT_NE(defender_->anim_state->desc, &BALL_STATE_WATCH);
  EXPECT_EQ(defender_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  EXPECT_EQ(Ball_UpdateWatchState(player_), 1);
  EXPECT_EQ(player_->anim_state->desc, &BALL_STATE_WATCH);
  ball->state = 3;
  EXPECT_EQ(Ball_UpdateWatchState(player_), 0);
  EXPECT_NE(player_->anim_state->desc, &BALL_STATE_WATCH);
  ball->state = 0;
}

// With 30 records in use nothing is posted; with 100 nodes in use the
// player is skipped and the record stays until the per-frame release; an
// occupied slot keeps its older happening. The payload carries the actors
// and the flag in the words the reaction rows read.
TEST_F(BallSideStates, HappeningsArePostedOnlyWithRoomInBothPools) {
  const float spot[4] = {1.0f, 0.0f, 2.0f, 1.0f};
  Ball_PostToSlot2(player_, defender_, player_, spot);
  const REACTION_SLOT_TABLE* t = MultiAnim_GetReactionTable(player_);
  ASSERT_NE(t->heads[2], nullptr);
  const HAPPENING_RECORD* first = t->heads[2]->record;
  const BALL_HAPPENING* h = Ball_GetHappening(const_cast<HAPPENING_RECORD*>(first));
  EXPECT_EQ(Rules_GetReactionParameterActor(first, 1), defender_);
  EXPECT_EQ(Rules_GetReactionTarget(first), player_);
  EXPECT_EQ(h->flag, 1);
  EXPECT_FLOAT_EQ(h->position[2], 2.0f);
  // Occupied: the older one stays, the new record reaches nobody.
  Ball_PostToSlot2(player_, nullptr, nullptr, spot);
  EXPECT_EQ(t->heads[2]->record, first);
  EXPECT_EQ(t->heads[2]->next, nullptr);
  EXPECT_EQ(MultiAnim_GetReactionRecordsInUse(), 2);
  // All 30 records in use: nothing is taken or posted.
  while (MultiAnim_GetReactionRecordsInUse() < REACTION_RECORD_POOL) ASSERT_NE(MultiAnim_TakeReactionRecord(), nullptr);
  Ball_PostToSlot20(player_);
  EXPECT_EQ(t->heads[20], nullptr);
  MultiAnim_InitReactionSlots();
  // 100 nodes in use: the player is skipped, the record stays in use.
  HAPPENING_RECORD* filler = MultiAnim_TakeReactionRecord();
  for (GAME_ACTOR* a = Away()->first_player; a && MultiAnim_GetReactionNodesInUse() < REACTION_NODE_POOL;
       a = Actor_GetNextTeammate(a))
    for (int32_t s = 0; s < REACTION_SLOTS && MultiAnim_GetReactionNodesInUse() < REACTION_NODE_POOL; ++s)
      MultiAnim_PostToActor(a, s, filler);
  ASSERT_EQ(MultiAnim_GetReactionNodesInUse(), REACTION_NODE_POOL);
  Ball_PostToSlot11(player_, 7);
  EXPECT_EQ(MultiAnim_GetReactionTable(player_)->heads[11], nullptr);
  EXPECT_EQ(MultiAnim_GetReactionRecordsInUse(), 2);
}

// The defence's slot 2: each defender holding a happening there takes its
// subject as his last subject and is emptied, then the defence is posted
// to; a subject of the defence posts nothing.
TEST_F(BallSideStates, TheDefencesSlot2TakesTheOlderSubjectFirst) {
  const float spot[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  Ball_PostToSlot2(defender_, nullptr, player_, spot);
  GAME_ACTOR* shooter = Slot(Home(), 1);
  Ball_PostToSlot2ForDefence(nullptr, shooter, spot, 5);
  EXPECT_EQ(Ball_GetLastSlot2Subject(defender_), player_->id);
  for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d)) {
    const REACTION_NODE* n = MultiAnim_GetReactionTable(d)->heads[2];
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(Rules_GetReactionTarget(n->record), shooter);
    EXPECT_EQ(Ball_GetHappening(n->record)->value, 5);
    EXPECT_EQ(n->next, nullptr);
  }
  const int32_t before = MultiAnim_GetReactionRecordsInUse();
  Ball_PostToSlot2ForDefence(nullptr, defender_, spot, 1);
  EXPECT_EQ(MultiAnim_GetReactionRecordsInUse(), before);
}

// The slide moves the actor by the curve's change along its direction;
// state 0x34 slides only past its slide time with a forward playback.
TEST_F(BallSideStates, ASlideFollowsItsDistanceCurve) {
  static const float kCurve[] = {0.0f, 0.0f, 1.0f, 100.0f};
  Anim_SwitchState(player_, &BALL_STATE_REACH);
  BALL_SLIDE_WORDS* w = Ball_GetSlideWords(player_);
  *w = BALL_SLIDE_WORDS{0.0f, kCurve, 2, {1.0f, 0.0f}, 0.0f};
  Place(player_, 0.0f, 0.0f);
  Ball_StepSlide(player_, 0.5f);
  EXPECT_FLOAT_EQ(player_->physics->position[0], 50.0f);
  Ball_StepSlide(player_, 0.25f);
  EXPECT_FLOAT_EQ(player_->physics->position[0], 75.0f);
  EXPECT_FLOAT_EQ(player_->physics->position[2], 0.0f);
  player_->anim_player->layer_a->time = 0.5f;
  EXPECT_EQ(Ball_UpdateSlideWhilePlaying(player_), 0) << "not past the slide time";
}

// The slide state starts without a curve: the words the previous state
// left (here the fill of a fresh state) slide nothing (before, their bytes
// were read as the curve and the step crashed).
TEST_F(BallSideStates, TheSlideStateStartsWithoutACurve) {
  Anim_FillStateParams(player_->anim_state);
  Anim_SwitchState(player_, &BALL_STATE_SLIDE_PLAY);
  EXPECT_EQ(Ball_GetSlideWords(player_)->curve, nullptr);
  Place(player_, 10.0f, 20.0f);
  Ball_StepSlide(player_, 0.5f);
  EXPECT_FLOAT_EQ(player_->physics->position[0], 10.0f);
  EXPECT_FLOAT_EQ(player_->physics->position[2], 20.0f);
}

// A fitting spot record of the key starts the reach (locked, its clip);
// the tutorial step mode, a locked actor or no fitting record starts none.
TEST_F(BallSideStates, AReachStartsFromTheKeysSpotRecords) {
  LOADED_CLIPS clips;
  static int32_t g_tutorial = 0;
  BALL_SIDE_STATE_SEAMS seams{};
  seams.GameType_GetTutorialStepMode = [] { return g_tutorial; };
  Ball_SetSideStateSeams(&seams);
  const ANIM_REF clip = {ANIM_CLIP_TIP, {}};
  const BALL_SPOT_RECORD r = {clip, clip, 0, 0.0f, 0.0f, 100.0f, -180.0f, 180.0f, {}};
  for (int32_t i = 0; i < 3; ++i) player_->physics->velocity[i] = 0.0f;
  player_->physics->facing = 0;
  player_->anim_player->heading = 0;
  EXPECT_EQ(Ball_StartReachFromTable(player_), 0) << "no records";
  Ball_SetSpotRecords(3, &r, 1);
  g_tutorial = 1;
  EXPECT_EQ(Ball_StartReachFromTable(player_), 0);
  g_tutorial = 0;
  player_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  ASSERT_EQ(Ball_StartReachFromTable(player_), 1);
  EXPECT_EQ(player_->anim_state->desc, &BALL_STATE_REACH);
  EXPECT_EQ(player_->anim_player->layer_a->clip, LOADED_CLIPS::Clip(ANIM_CLIP_TIP));
  EXPECT_NE(player_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  EXPECT_EQ(Ball_StartReachFromTable(player_), 0) << "locked";
  player_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  player_->physics->velocity[2] = 400.0f;  // fast: key 4, which has none
  EXPECT_EQ(Ball_StartReachFromTable(player_), 0);
  Ball_ClearSpotRecords();
}

// The turn plays one clip of one of the two pairs, locked in its state.
TEST_F(BallSideStates, TheTurnToTheBasketPlaysOneOfItsPairs) {
  LOADED_CLIPS clips;
  const uint32_t names[4] = {ANIM_CLIP_TURN_L90, ANIM_CLIP_TURN_R90, ANIM_CLIP_TURN_L180, ANIM_CLIP_TURN_R180};
  Ball_SetTurnToBasketNames(names);
  Place(player_, 300.0f, 0.0f);
  EXPECT_EQ(Ball_StartTurnToBasket(player_), 1);
  EXPECT_EQ(player_->anim_state->desc, &BALL_STATE_TURN_TO_BASKET);
  EXPECT_NE(player_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  const ANIM_CLIP* c = player_->anim_player->layer_a->clip;
  int32_t found = 0;
  for (uint32_t n : names) found += c == LOADED_CLIPS::Clip(n);
  EXPECT_EQ(found, 1);
  Ball_SetTurnToBasketNames(nullptr);
  player_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
}

// The turn state's update turns a user toward the stored facing at 0x4000
// units a second, and leaves a computer player alone.
TEST_F(BallSideStates, TheTurnStateTurnsAUserTowardItsStoredFacing) {
  GameTimer_InitRoot();
  GameTimer_StepRoot(0.25f);
  player_->anim_player->layer_a->clip = nullptr;
  const struct {
    int32_t user;
    int32_t start, stored, after;
  } rows[] = {{1, 0, 0x3000, 0x1000}, {1, 0, 0x800, 0x800}, {1, 0x1000, 0, 0}, {0, 0, 0x3000, 0}};
  for (const auto& r : rows) {
    Anim_SwitchState(player_, &BALL_STATE_TURN_TO_BASKET);
    player_->controller->user_slot = r.user ? 0 : -1;
    player_->physics->facing = player_->anim_player->heading = r.start;
    Ball_GetTurnWords(player_)->stored_facing = r.stored;
    EXPECT_EQ(Ball_UpdateTurnToBasket(player_), 1);
    EXPECT_EQ(player_->physics->facing & 0xffff, r.after) << r.user << " " << r.stored;
  }
  player_->controller->user_slot = -1;
  GameTimer_DetachRoot();
}

// The jump fits its acceleration onto the row's landing (held at the
// -1219.2 floor from high up), caps the upward speed, locks and flies the
// body on the parabola until the landing time; a ball holder or a falling
// actor does not jump.
TEST_F(BallSideStates, AJumpToAHeightFitsItsParabolaWithTheFloor) {
  constexpr uint32_t kJump = 0x5eb0aa01u;
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = {{38, 0.2f, {}}, {41, 0.8f, {}}};
  LOADED_CLIPS clips(clip_package::Build({{kJump, d}}));
  BALL_JUMP_ROW* rows = Ball_GetJumpTable();
  const BALL_JUMP_ROW saved[2] = {rows[0], rows[1]};
  rows[0].ref = rows[1].ref = {kJump, {}};
  Ball_ResolveJumpTable(BALL_JUMP_ROWS, rows);
  ASSERT_FLOAT_EQ(rows[0].on_time, 0.8f);
  const struct {
    float y0, accel;
  } cases[] = {{0.0f, -(0.6f * 60.96f) / 0.36f}, {500.0f, BALL_JUMP_ACCEL_FLOOR}};
  for (const auto& c : cases) {
    player_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    player_->physics->position[1] = c.y0;
    player_->physics->velocity[1] = 300.0f;
    ASSERT_EQ(Ball_StartJumpToHeight(player_), 1);
    EXPECT_EQ(player_->anim_state->desc, &BALL_STATE_JUMP_TO_HEIGHT);
    EXPECT_NE(player_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
    const RULES_JUMP_WORDS* w = Rules_GetJumpWords(player_);
    EXPECT_FLOAT_EQ(w->velocity[1], 60.96f);
    EXPECT_NEAR(w->acceleration, c.accel, 0.01f) << c.y0;
    player_->anim_state->time_in_state = 0.25f;
    player_->anim_player->layer_a->time = 0.45f;
    EXPECT_EQ(Rules_UpdateJumpToHeight(player_), 1);
    EXPECT_NEAR(player_->physics->height_offset, (c.accel * 0.25f + 60.96f) * 0.25f + c.y0, 0.01f);
  }
  player_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  player_->physics->velocity[1] = -1.0f;
  EXPECT_EQ(Ball_StartJumpToHeight(player_), 0);
  player_->physics->velocity[1] = 0.0f;
  Ball_SetHolder(Ball_GetCurrentBall(), player_);
  EXPECT_EQ(Ball_StartJumpToHeight(player_), 0);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  player_->physics->position[1] = 0.0f;
  player_->physics->height_offset = 0.0f;
  Anim_SwitchState(player_, &ANIM_STATE_MOVE);
  rows[0] = saved[0], rows[1] = saved[1];
}


// The scripted slide slides while its 10 s lock record holds; once the
// record is older than 10 s (or clear) a requested move 110..117 other
// than 113 and 116 takes over, and without a partner in the category-0x30
// state it leaves.
TEST_F(BallSideStates, TheScriptedSlideKeepsItsLockRecordForTenSeconds) {
  static const float kCurve[] = {0.0f, 0.0f, 1.0f, 60.0f};
  static GAME_ACTOR* g_partner = nullptr;
  static const ANIM_STATE_DESC kPartnerState{0x30000000u};
  BALL_SIDE_STATE_SEAMS seams{};
  seams.Ball_GetAttachedPartner = [](const GAME_ACTOR*) { return g_partner; };
  Ball_SetSideStateSeams(&seams);
  GameTimer_InitRoot();
  const struct {
    int32_t lock;
    float age;
    int32_t move;
    int32_t partner;
    int32_t stays;
  } rows[] = {{1, 5.0f, 111, 0, 1},   {1, 10.5f, 0, 0, 0},  {0, 0.0f, 111, 1, 0},
              {0, 0.0f, 113, 1, 1},   {0, 0.0f, 116, 0, 0}, {0, 0.0f, 0, 1, 1}};
  for (const auto& r : rows) {
    GameTimer_SetRootSeconds(100.0f);
    Anim_SwitchState(player_, &BALL_STATE_SCRIPTED_SLIDE);
    player_->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    BALL_SCRIPTED_SLIDE_WORDS* w = Ball_GetScriptedSlideWords(player_);
    *w = BALL_SCRIPTED_SLIDE_WORDS{};
    w->slide = BALL_SLIDE_WORDS{0.0f, kCurve, 2, {0.0f, 1.0f}, 0.0f};
    w->lock_flag = r.lock;
    w->lock_stamp = 100.0f - r.age;
    g_partner = r.partner ? defender_ : nullptr;
    defender_->anim_state->desc = r.partner ? &kPartnerState : &ANIM_STATE_MOVE;
    player_->controller->requested_move = r.move;
    Place(player_, 0.0f, 0.0f);
    GameTimer_StepRoot(0.5f);
    EXPECT_EQ(Ball_UpdateScriptedSlide(player_), r.stays) << r.lock << " " << r.age << " " << r.move;
    EXPECT_EQ(player_->anim_state->desc == &BALL_STATE_SCRIPTED_SLIDE, r.stays == 1) << r.move;
    EXPECT_FLOAT_EQ(player_->physics->position[2], r.stays ? 30.0f : 0.0f) << r.move;
  }
  player_->controller->requested_move = 0;
  defender_->anim_state->desc = &ANIM_STATE_MOVE;
  player_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  GameTimer_DetachRoot();
}

// The scripted-slide starter refuses a locked actor; otherwise it switches
// in place, locks, makes the body move by priority 890 and keeps its words
// (first-state mark only for the 0x0d state, a missing point as zero). The
// started slide keeps going without a partner: its lock record is set.
TEST_F(BallSideStates, TheScriptedSlideStarterLocksMarksTheBodyAndKeepsItsWords) {
  ANIM_STATE* s = player_->anim_state;
  COLLISION_BODY body{};
  COLLISION_BODY* const had = std::exchange(player_->body, &body);
  const ANIM_STATE_DESC* before = s->desc;
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Ball_StartScriptedSlide(player_, 0, &BALL_STATE_SCRIPTED_SLIDE, nullptr, 1.0f, 2.0f, defender_), 0);
  EXPECT_EQ(s->desc, before);
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  const float point[4] = {10.0f, 0.0f, -20.0f, 1.0f};
  const struct {
    const ANIM_STATE_DESC* state;
    const float* point;
    int32_t first;
  } rows[] = {{&BALL_STATE_SCRIPTED_SLIDE, point, 1}, {&BALL_STATE_SLIDE_PLAY, nullptr, 0}};
  for (const auto& r : rows) {
    const ANIM_STATE_DESC* was = s->desc;
    player_->body->flags &= ~0x20u;
    player_->body->priority = 0;
    ASSERT_EQ(Ball_StartScriptedSlide(player_, 0, r.state, r.point, 1.5f, -2.5f, defender_), 1);
    EXPECT_EQ(s->desc, r.state);
    EXPECT_EQ(s->prev_desc, was);
    EXPECT_NE(s->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
    EXPECT_NE(player_->body->flags & 0x20u, 0u);
    EXPECT_EQ(player_->body->priority, 890);
    const BALL_SCRIPTED_SLIDE_WORDS* w = Ball_GetScriptedSlideWords(player_);
    EXPECT_EQ(w->slide.curve, nullptr);
    EXPECT_FLOAT_EQ(w->slide.time, 0.0f);
    EXPECT_FLOAT_EQ(w->values[0], 1.5f);
    EXPECT_FLOAT_EQ(w->values[1], -2.5f);
    EXPECT_EQ(w->first_state, r.first);
    EXPECT_EQ(w->partner, defender_);
    EXPECT_FLOAT_EQ(w->point[0], r.point ? 10.0f : 0.0f);
    EXPECT_FLOAT_EQ(w->point[2], r.point ? -20.0f : 0.0f);
    s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  }
  Anim_SwitchState(player_, &BALL_STATE_SCRIPTED_SLIDE);
  ASSERT_EQ(Ball_StartScriptedSlide(player_, 0, &BALL_STATE_SCRIPTED_SLIDE, nullptr, 0.0f, 0.0f, nullptr), 1);
  GameTimer_InitRoot();
  GameTimer_SetRootSeconds(100.0f);
  EXPECT_EQ(Ball_UpdateScriptedSlide(player_), 1);
  EXPECT_EQ(s->desc, &BALL_STATE_SCRIPTED_SLIDE);
  GameTimer_DetachRoot();
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  player_->body = had;
  Anim_SwitchState(player_, &ANIM_STATE_MOVE);
}

// The in-place switch into the sliding record of category 1 refuses a
// locked actor and starts with empty slide data; the record leaves once
// no blend runs.
TEST_F(BallSideStates, TheSlideStateSwitchesInPlaceAndLeavesAfterTheBlend) {
  ANIM_STATE* s = player_->anim_state;
  const ANIM_STATE_DESC* before = s->desc;
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Ball_SwitchToSlideState(player_, 0), 0);
  EXPECT_EQ(s->desc, before);
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  ASSERT_EQ(Ball_SwitchToSlideState(player_, 0), 1);
  EXPECT_EQ(s->desc, &BALL_STATE_SLIDE_MOVE);
  EXPECT_EQ(s->prev_desc, before);
  EXPECT_EQ(Ball_GetSlideWords(player_)->curve, nullptr);
  player_->anim_player->player_flags |= ANIM_PLAYER_BLENDING;
  EXPECT_EQ(s->desc->update(player_), 1);
  player_->anim_player->player_flags &= ~ANIM_PLAYER_BLENDING;
  EXPECT_EQ(s->desc->update(player_), 0);
  EXPECT_NE(s->desc, &BALL_STATE_SLIDE_MOVE);
}

// A stick toward the basket in live play turns the player; a stick away
// from it (or controller flag 0x200) gives a running watch state its
// reaction flag and resumes a due AI timer instead.
TEST_F(BallSideStates, TheTryTurnToTheBasketTurnsOnlyTowardIt) {
  static int32_t g_resumed = 0;
  g_resumed = 0;
  BALL_SIDE_STATE_SEAMS seams{};
  seams.TeamAI_ResumeDueTimer = [](GAME_ACTOR*) { ++g_resumed; };
  Ball_SetSideStateSeams(&seams);
  GameType_SetState(GAME_STATE_LIVE);
  Place(player_, 200.0f, 0.0f);
  const int32_t basket = Rules_GetAngleToBasket(player_);
  const struct {
    int32_t stick_off;
    uint32_t flags;
    int32_t turned;
  } rows[] = {{9000, 0u, 1}, {-9000, 0u, 1}, {9300, 0u, 0}, {0, 0x200u, 0}};
  for (const auto& r : rows) {
    Anim_SwitchState(player_, &BALL_STATE_WATCH);
    *Ball_GetWatchWords(player_) = BALL_WATCH_WORDS{};
    ACTOR_CONTROLLER* c = player_->controller;
    c->stick_magnitude = 0.8f;
    c->stick_angle = (basket + r.stick_off) & 0xffff;
    c->assist_flags = r.flags;
    g_resumed = 0;
    EXPECT_EQ(Ball_TryTurnToBasket(player_, 0), r.turned) << r.stick_off;
    EXPECT_EQ(player_->anim_state->desc == &BALL_STATE_TURN_TO_BASKET, r.turned == 1) << r.stick_off;
    if (!r.turned) {
      EXPECT_EQ(Ball_GetWatchWords(player_)->reaction, 1);
      EXPECT_EQ(g_resumed, 1);
    }
    player_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  }
  player_->controller->assist_flags = 0;
  player_->controller->stick_magnitude = 0.0f;
}

// Under controller flag 0x200 the watching player's stick picks a
// reaction by its quadrant off the stored direction (none for quadrant
// 0); the reaction keeps its end point, the root's travel turned by the
// facing.
TEST_F(BallSideStates, TheWatchStatesStickReactionsKeepTheirEndPoint) {
  constexpr uint32_t kReactions[3] = {0x5ea7c001u, 0x5ea7c002u, 0x5ea7c003u};
  std::vector<std::pair<uint32_t, CLIP_DESCRIPTION>> clips;
  for (uint32_t name : kReactions) {
    CLIP_DESCRIPTION d = clip_fixture::Plain(31);
    for (size_t k = 0; k < d.root_keys.size(); ++k) d.root_keys[k].z = 90.0f * static_cast<float>(k) / 30.0f;
    clips.push_back({name, d});
  }
  LOADED_CLIPS loaded(clip_package::Build(clips));
  const uint32_t names[BALL_WATCH_CLIPS] = {ANIM_NO_ANIMATION_HASH, ANIM_NO_ANIMATION_HASH, ANIM_NO_ANIMATION_HASH,
                                            ANIM_NO_ANIMATION_HASH, kReactions[0], kReactions[1], kReactions[2]};
  Ball_SetWatchAnimationNames(names);
  ACTOR_CONTROLLER* c = player_->controller;
  c->assist_flags = 0x200u;
  c->stick_magnitude = 0.9f;
  const struct {
    int32_t off;
    int32_t reaction;  // 0 none
  } rows[] = {{0x4000, 1}, {0, 2}, {0xC000, 3}, {0x8000, 0}};
  for (const auto& r : rows) {
    Anim_SwitchState(player_, &BALL_STATE_WATCH);
    BALL_WATCH_WORDS* w = Ball_GetWatchWords(player_);
    *w = BALL_WATCH_WORDS{};
    w->reaction = 1, w->reaction_option = 1, w->stored_direction = 0x1000;
    c->stick_angle = (0x1000 + r.off) & 0xffff;
    Place(player_, 100.0f, 0.0f);
    player_->physics->facing = player_->anim_player->heading = 0x4000;  // facing +x
    const ANIM_CLIP* before = player_->anim_player->layer_a->clip;
    EXPECT_EQ(Ball_UpdateWatchState(player_), 1) << r.off;
    const ANIM_CLIP* now = player_->anim_player->layer_a->clip;
    if (!r.reaction) {
      EXPECT_EQ(now, before);
      continue;
    }
    EXPECT_EQ(now, LOADED_CLIPS::Clip(kReactions[r.reaction - 1])) << r.off;
    EXPECT_NEAR(w->end_point[0], 190.0f, 0.5f) << "90 cm forward along +x";
    EXPECT_NEAR(w->end_point[1], 0.0f, 0.5f);
  }
  Ball_SetWatchAnimationNames(nullptr);
  c->assist_flags = 0;
  c->stick_magnitude = 0.0f;
}

// The program's game start hands the ball module's states to the move
// table: a requested move 94, 99, 114 or 121 enters its ball state (99 and
// 114 the rebound jump, here with a tip chosen for it), and the turn's
// update runs for a user in it.
class BallSideMoveRequests : public match_fixture::GAME_START_TEST {};

TEST_F(BallSideMoveRequests, RequestedMovesEnterTheBallStates) {
  StartLiveGame(3);
  GAME_ACTOR* a = Slot(Home(), 2);
  const struct {
    int32_t move;
    const ANIM_STATE_DESC* state;
  } rows[] = {{94, &BALL_STATE_TURN_TO_BASKET},
              {99, &BALL_TIP_STATE},
              {114, &BALL_TIP_STATE},
              {121, &BALL_STATE_ADVANCE_PLAYBACK}};
  for (const auto& r : rows) {
    a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    if (r.state == &BALL_TIP_STATE) {
      BALL_TIP_SEARCH tip{};
      tip.found = 1;
      ASSERT_EQ(Ball_SetSlotRequest(a, &tip, static_cast<int32_t>(sizeof tip), 52), 1);
    }
    a->controller->requested_move = r.move;
    Anim_StepActor(a);
    EXPECT_EQ(a->anim_state->desc, r.state) << r.move;
  }
  a->controller->requested_move = 0;
  Anim_StepActor(a);
  a->controller->requested_move = 94;
  a->controller->user_slot = 0;
  a->physics->facing = a->anim_player->heading = 0;
  a->anim_player->layer_a->clip = nullptr;
  Ball_GetTurnWords(a)->stored_facing = 0x3000;
  GameTimer_StepRoot(0.25f);
  Anim_StepActor(a);
  ASSERT_EQ(a->anim_state->desc, &BALL_STATE_TURN_TO_BASKET);
  Anim_StepActor(a);
  EXPECT_NE(a->physics->facing & 0xffff, 0) << "the turn's update turns the user";
  a->controller->user_slot = -1;
  a->controller->requested_move = 0;
}

}  // namespace
}  // namespace ball_side_states_test
