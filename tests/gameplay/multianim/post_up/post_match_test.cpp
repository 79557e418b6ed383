#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/anim/state/player_pass.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/multianim/core/contact_tables.h"
#include "gameplay/multianim/services/multianim_game_order.h"
#include "gameplay/multianim/post_up/post_defence.h"
#include "gameplay/multianim/post_up/post_moves.h"
#include "gameplay/multianim/post_up/post_stance.h"
#include "gameplay/multianim/post_up/post_tables.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "gameplay/rules/court/back_down_dispatch.h"
#include "tests/gameplay/multianim/post_up/back_down_fixture.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/default_clips_fixture.h"

namespace post_match_test {

using back_down_fixture::Heard;

class PostMatch : public back_down_fixture::BACK_DOWN_TEST {
 protected:
  void TearDown() override {
    for (auto& [list, saved] : saved_lists_) *list = saved;
    saved_lists_.clear();
    back_down_fixture::BACK_DOWN_TEST::TearDown();
  }
  static void Frame() {
    GameTimer_StepRoot(1.0f / 60.0f);
    Anim_StepPlayers();
    Player_AdvancePlayerAnimations();
  }
  // The list's rows replaced by the pair row (restored at the end).
  void Install(MULTIANIM_ROW_LIST<MULTIANIM_REACTION_ROW>* list, MULTIANIM_REACTION_ROW* row, int32_t count) {
    saved_lists_.push_back({list, *list});
    *list = {row, count};
  }
  std::vector<std::pair<MULTIANIM_ROW_LIST<MULTIANIM_REACTION_ROW>*, MULTIANIM_ROW_LIST<MULTIANIM_REACTION_ROW>>>
      saved_lists_;
};

// Engage, the defender's push, post move 0x39 and the defender's chained
// follow-up, frame by frame on writer pair clips; the drill hears the
// contacts in order.
TEST_F(PostMatch, APostMoveAndThePushBindBothRecords) {
  clip_fixture::WINDOW_MULTI pair(back_down_fixture::PairChannels({0.2f, 0.5f, 0.8f}));
  StartPair(400.0f);
  Heard().drill_active = 1;
  GameType_SetDrillRunning(1);
  Rate(post, 17, 99);  // no top-level reaction
  MULTIANIM_REACTION_ROW row{};
  row.head.refs[0].name_hash = row.head.refs[1].name_hash = 0x7e57u;
  row.head.refs[0].animation = row.head.refs[1].animation = reinterpret_cast<ANIM_CLIP*>(pair.Multi());
  row.head.multi_word = 1;
  row.angles[0] = 135, row.angles[1] = -135;
  row.blend_time = row.partner_blend = 0.25f;
  row.layer_rate = 1.0f;
  MULTIANIM_REACTION_ROW rows[7];
  for (MULTIANIM_REACTION_ROW& r : rows) r = row;
  MULTIANIM_CONTACT_TABLES* t = MultiAnim_GetContactTables();
  Install(&t->plain[0], rows, 7);
  Install(&t->plain[1], rows, 7);
  MULTIANIM_LEVEL_SET* set = MultiAnim_GetPostLevelSet(MULTIANIM_SET_39);
  for (int32_t l = 0; l < 7; ++l) Install(&set->partnered[l], rows, 1);

  Ball_SetHolder(Ball_GetCurrentBall(), post);  // the post state leaves a player without the ball
  Anim_SwitchState(post, &Player_PostState);
  Anim_SwitchState(defender, &Player_PostDefenceState);
  // The post start locks both states (the move table would switch them out).
  post->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  defender->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  C(post).contact_opponent = defender;
  C(defender).contact_opponent = post;
  MultiAnim_EngageDefender(post);
  EXPECT_EQ(C(post).contact_slot, 1);
  EXPECT_EQ(C(defender).contact_slot, 1);
  for (int32_t f = 0; f < 5; ++f) Frame();

  defender->controller->requested_move = 0x6e;
  MultiAnim_UpdateBackDownDefence(defender);
  defender->controller->requested_move = 0;
  const int32_t push = C(post).contact_slot;
  EXPECT_TRUE(push == 20 || push == 22) << push;
  EXPECT_EQ(C(defender).contact_slot, push);
  EXPECT_EQ(defender->anim_player->layer_a->clip, pair.Multi() ? Anim_MultiClipEntries(pair.Multi())[1].clip.get()
                                                                 : nullptr)
      << "the push plays the pair";
  for (int32_t f = 0; f < 5; ++f) Frame();

  ASSERT_EQ(post->anim_state->desc, &Player_PostState);
  post->controller->requested_move = 0x39;
  Rules_UpdateBackDownControl(post, defender);
  post->controller->requested_move = 0;
  EXPECT_EQ(C(post).contact_slot, 16);
  EXPECT_EQ(C(defender).contact_slot, 16);
  EXPECT_EQ(C(post).contact_partner, defender);
  EXPECT_EQ(C(defender).contact_partner, post);
  EXPECT_EQ(post->anim_player->layer_a->clip, Anim_MultiClipEntries(pair.Multi())[0].clip.get());
  EXPECT_EQ(defender->anim_player->layer_a->clip, Anim_MultiClipEntries(pair.Multi())[1].clip.get());
  EXPECT_TRUE(C(post).contact_flags & ANIM_CONTACT_FOLLOW_UP_QUEUED);
  Frame();

  defender->controller->requested_move = 0x6e;
  MultiAnim_UpdateBackDownDefence(defender);
  defender->controller->requested_move = 0;
  EXPECT_EQ(MultiAnim_GetQueuedReactionCount(), 2) << "the follow-up chained behind the move";

  std::vector<int32_t> slots;
  for (const auto& h : Heard().drill) {
    EXPECT_EQ(h.actor, post);
    EXPECT_EQ(h.partner, defender);
    slots.push_back(h.slot);
  }
  EXPECT_EQ(slots, (std::vector<int32_t>{1, push, 16, 19}));
  EXPECT_EQ(MultiAnim_GetLastContact()->event_code, 7);
  EXPECT_EQ(MultiAnim_GetLastContact()->reaction_kind, 3);
  EXPECT_EQ(Heard().reaction_levels.size(), 2u) << "the push and the chained follow-up";
}

// The game start hands the post states the back-down: a post player
// in phase 7 who turns his stick off the basket line leaves through the
// back-down test and is released alone (slot 11).
TEST_F(PostMatch, ThePostStatesLeaveThroughTheBackDown) {
  StartPair(400.0f);
  MultiAnim_ResetState();
  const PLAYER_POST_SERVICES& s = Player_GetPostServices();
  EXPECT_EQ(s.MultiAnim_CanLeavePost, &MultiAnim_IsBackDownBroken);
  EXPECT_EQ(s.MultiAnim_ReleasePostActor, &MultiAnim_PlayRelease);
  EXPECT_EQ(s.MultiAnim_ChoosePostMove, &MultiAnim_UpdateBackDownControl);

  Anim_SwitchState(post, &Player_PostState);
  Anim_PostWords(post->anim_state)->post_phase = 7;
  C(post).contact_slot = 2;
  C(post).contact_partner = defender;
  Stick(post, 1.0f, BasketLine() + 0x7800);
  EXPECT_EQ(Player_FinishPostPhase(post, defender), 1);
  EXPECT_EQ(C(post).contact_slot, 11);
  EXPECT_EQ(C(post).contact_partner, nullptr);
  EXPECT_EQ(Anim_PostWords(post->anim_state)->post_phase, 10);
}

// A behaviour that keeps the stick at rest and asks no move.
int32_t StickAtRest(GAME_ACTOR* a, void*) {
  a->controller->stick_magnitude = 0.0f;
  a->controller->requested_move = 0;
  return 0;
}
const BEHAVIOR_DESC STICK_AT_REST = {StickAtRest, nullptr, 0u, &STICK_AT_REST};
// A defender's behaviour that asks for the push.
int32_t AskPush(GAME_ACTOR* a, void*) {
  a->controller->stick_magnitude = 0.0f;
  a->controller->requested_move = 0x6e;
  return 0;
}
const BEHAVIOR_DESC ASK_PUSH = {AskPush, nullptr, 0u, &ASK_PUSH};
// A post player's behaviour that asks for post move 0x39.
int32_t AskPostMove(GAME_ACTOR* a, void*) {
  a->controller->stick_magnitude = 0.0f;
  a->controller->requested_move = 0x39;
  return 0;
}
const BEHAVIOR_DESC ASK_POST_MOVE = {AskPostMove, nullptr, 0u, &ASK_POST_MOVE};

class BackDownMatch : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    Player_SetPostServices(nullptr);
    MultiAnim_SetBackDownSeams(nullptr);
    back_down_fixture::Heard() = {};
    MultiAnim_ResetBackDown();
    MultiAnim_SetLastTurnLevel(0);
    GAME_START_TEST::TearDown();
  }
  // Live play from the game start: the home slot-1 ball handler 400 cm
  // from the basket he attacks, his man that much nearer it, no contact.
  void StartPostPair(float defender_distance) {
    o = StartLivePossession(7);
    post = Slot(o, 1);
    defender = Slot(Rules_GetState()->defence, 1);
    ASSERT_TRUE(post && defender && Anim_ActorHoldsBall(post));
    const float dir = static_cast<float>(Actor_GetAttackDirection(o));
    Place(post, 0.0f, dir * (1274.445f - 400.0f));
    Place(defender, 0.0f, dir * (1274.445f - 400.0f + defender_distance));
    for (GAME_ACTOR* a : {post, defender}) a->anim_state->backdown = ANIM_BACKDOWN_CONTACT{};
  }
  // Match frames with both held in their post states; each change of the
  // post player's contact slot is appended to the trace.
  void StepInPost(int32_t frames, std::vector<int32_t>* trace, const std::function<void()>& each = nullptr) {
    for (int32_t f = 0; f < frames; ++f) {
      Player_StepGameFrame(1.0f / 60.0f);
      ASSERT_EQ(post->anim_state->desc, &Player_PostState) << "frame " << f;
      ASSERT_EQ(defender->anim_state->desc, &Player_PostDefenceState) << "frame " << f;
      const int32_t slot = post->anim_state->backdown.contact_slot;
      if (slot != trace->back()) trace->push_back(slot);
      if (each) each();
    }
  }
  TEAM_GAME_RECORD* o = nullptr;
  GAME_ACTOR* post = nullptr;
  GAME_ACTOR* defender = nullptr;
};

// A default match from the game start: the ball handler bound to his
// defender as the back-down's entry leaves them, both at rest. The frame
// step alone runs the back-down: at each end of the shipped post step
// pair the post player steps again (slot 4) and the defender's state
// holds; both play their halves of the pair. Then the defender's asked
// push and the post player's asked post move 0x39 bind both records.
TEST_F(BackDownMatch, APostPlayerBacksDownHisDefenderInTheFrameStep) {
  default_clips_fixture::LOADED_CLIPS clips;
  StartPostPair(60.0f);
  for (GAME_ACTOR* a : {post, defender}) Behavior_Push(a, &STICK_AT_REST);
  Anim_SwitchState(post, &Player_PostState);
  Anim_SwitchState(defender, &Player_PostDefenceState);
  for (GAME_ACTOR* a : {post, defender}) a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  Anim_PostWords(post->anim_state)->post_opponent = defender;
  Anim_PostWords(defender->anim_state)->post_opponent = post;
  post->anim_state->backdown.contact_opponent = defender;
  defender->anim_state->backdown.contact_opponent = post;
  MultiAnim_EngageDefender(post);

  MULTIANIM_PAIR_RECORD& step = MultiAnim_GetContactTables()->short_tables[MULTIANIM_TABLE_STEP].rows[1];
  const auto* pair = reinterpret_cast<const ANIM_MULTI_CLIP*>(Anim_GetRefAnimation(&step.head.refs[0]));
  ASSERT_NE(pair, nullptr) << "the default set's post step pair";
  const ANIM_CLIP* halves[2] = {Anim_MultiClipEntries(pair)[0].clip.get(), Anim_MultiClipEntries(pair)[1].clip.get()};

  std::vector<int32_t> trace = {post->anim_state->backdown.contact_slot};
  int32_t steps = 0;
  const ANIM_CLIP* last = post->anim_player->layer_a->clip;
  float last_time = post->anim_player->layer_a->time;
  StepInPost(150, &trace, [&] {
    const ANIM_LAYER* l = post->anim_player->layer_a;
    if (l->clip == halves[0] && (l->clip != last || l->time < last_time)) ++steps;
    last = l->clip;
    last_time = l->time;
  });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(trace, (std::vector<int32_t>{1, 4}));
  EXPECT_GE(steps, 2) << "a step at each end of the pair";
  EXPECT_EQ(defender->anim_state->backdown.contact_slot, 4);
  EXPECT_EQ(post->anim_state->backdown.contact_partner, defender);
  EXPECT_EQ(defender->anim_state->backdown.contact_partner, post);
  EXPECT_EQ(post->anim_player->layer_a->clip, halves[0]);
  EXPECT_EQ(defender->anim_player->layer_a->clip, halves[1]);
  EXPECT_GT(post->anim_player->layer_a->time, 0.0f) << "the step runs on, not restarted every frame";

  // The defence state's own update answers the defender's push.
  Behavior_Push(defender, &ASK_PUSH);
  Player_StepGameFrame(1.0f / 60.0f);
  const int32_t push = post->anim_state->backdown.contact_slot;
  EXPECT_TRUE(push == 20 || push == 22) << push;
  EXPECT_EQ(defender->anim_state->backdown.contact_slot, push);
  EXPECT_EQ(defender->anim_state->desc, &Player_PostDefenceState);

  // The post state's update dispatches an asked post move.
  Behavior_PopOne(defender);
  Behavior_Push(post, &ASK_POST_MOVE);
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(post->anim_state->backdown.contact_slot, 16);
  EXPECT_EQ(defender->anim_state->backdown.contact_slot, 16);
  EXPECT_EQ(post->anim_state->desc, &Player_PostState);
}

}  // namespace post_match_test

namespace post_match_test {

// The ball handler's behaviour that asks for the post-up.
int32_t AskPostUp(GAME_ACTOR* a, void*) {
  a->controller->stick_magnitude = 0.0f;
  a->controller->requested_move = PLAYER_POST_UP_MOVE;
  return 0;
}
const BEHAVIOR_DESC ASK_POST_UP = {AskPostUp, nullptr, 0u, &ASK_POST_UP};

int32_t ends_posted = 0;

// A default match: the ball handler, his back to the basket and his man
// 70 cm nearer it, asks for the post-up. The start pairs them on the
// default entry row (the post step pair, slot 0); at its end the entry
// rebinds slot 1 and the back-down steps on (slot 4). When the ball goes
// to a team-mate the post player leaves for the default state through the
// back-down exit, which unlinks both, posts the end once and releases the
// pair's hold; the defender, without his post player, goes back to free
// movement as well.
TEST_F(BackDownMatch, APostUpStartsTheBackDownAndBothLeaveItForFreePlay) {
  default_clips_fixture::LOADED_CLIPS clips;
  StartPostPair(70.0f);
  const int32_t away = (MultiAnim_GetBackDownBasketAngle(post, post) + 0x8000) & 0xFFFF;
  MULTIANIM_BACKDOWN_SEAMS seams{};
  ends_posted = 0;
  seams.Presentation_PostBackdownEndEvent = [](GAME_ACTOR*) { ++ends_posted; };
  MultiAnim_SetBackDownSeams(&seams);

  Behavior_Push(post, &ASK_POST_UP);
  Behavior_Push(defender, &STICK_AT_REST);
  Player_StepGameFrame(1.0f / 60.0f);
  for (GAME_ACTOR* a : {post, defender}) {
    a->physics->facing = away;
    Anim_SetHeading(a->anim_player, away);
  }
  ASSERT_EQ(Player_TryStartPostUp(0, post), 1);
  EXPECT_NE(defender->body->flags & ANIM_HOLD_BODY_FLAG, 0u);
  EXPECT_EQ(post->anim_state->desc, &Player_PostState);
  EXPECT_EQ(defender->anim_state->desc, &Player_PostDefenceState);
  EXPECT_EQ(Anim_PostWords(post->anim_state)->post_opponent, defender);
  EXPECT_EQ(post->anim_state->backdown.contact_opponent, defender);
  EXPECT_EQ(defender->anim_state->backdown.contact_opponent, post);
  EXPECT_EQ(post->anim_state->backdown.contact_slot, 0);
  EXPECT_EQ(defender->anim_state->backdown.contact_partner, post);
  MULTIANIM_PAIR_RECORD& step = MultiAnim_GetContactTables()->short_tables[MULTIANIM_TABLE_STEP].rows[1];
  const auto* pair = reinterpret_cast<const ANIM_MULTI_CLIP*>(Anim_GetRefAnimation(&step.head.refs[0]));
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(post->anim_player->layer_a->clip, Anim_MultiClipEntries(pair)[0].clip.get());
  EXPECT_EQ(defender->anim_player->layer_a->clip, Anim_MultiClipEntries(pair)[1].clip.get());

  Behavior_PopOne(post);
  Behavior_Push(post, &STICK_AT_REST);
  std::vector<int32_t> trace = {0};
  StepInPost(150, &trace);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(trace, (std::vector<int32_t>{0, 4})) << "the entry, then a step at its end";
  EXPECT_EQ(defender->anim_state->backdown.contact_slot, 4);
  EXPECT_EQ(post->anim_state->backdown.contact_opponent, defender);
  EXPECT_EQ(ends_posted, 0);

  Ball_SetHolder(Ball_GetCurrentBall(), Slot(o, 2));
  for (int32_t f = 0; f < 3; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(Anim_GetStateCategory(post), 1) << "free movement";
  EXPECT_EQ(Anim_GetStateCategory(defender), 1);
  EXPECT_EQ(post->anim_state->backdown.contact_opponent, nullptr);
  EXPECT_EQ(defender->anim_state->backdown.contact_opponent, nullptr);
  EXPECT_EQ(ends_posted, 1);
  EXPECT_EQ(Player_GetPostStartedThisFrame(), 0) << "a new post-up may start";
  for (GAME_ACTOR* a : {post, defender}) {
    EXPECT_EQ(a->body->flags & ANIM_HOLD_BODY_FLAG, 0u) << "the pair's hold released";
    EXPECT_EQ(a->body->priority, 0);
    EXPECT_EQ(a->body->linked_actor, nullptr);
  }
}

}  // namespace post_match_test
