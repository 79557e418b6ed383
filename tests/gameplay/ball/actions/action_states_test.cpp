#include <gtest/gtest.h>

#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/anim_placement.h"
#include "gameplay/anim/pairs/lane_pairs.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/actions/action_states.h"
#include "gameplay/ball/reactions/ball_side_queries.h"
#include "gameplay/ball/reactions/ball_side_states.h"
#include "gameplay/ball/contact/rebound_tips.h"
#include "gameplay/ball/contact/steal_enters.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/multianim/scenes/scene_participants.h"
#include "gameplay/multianim/ball/shot_start.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/players/events/post_up.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace action_states_test {
namespace {

using match_fixture::GAME_START_TEST;

struct CAPTURE {
  int32_t kind;
  int32_t channel;
};
std::vector<CAPTURE>& Captures() {
  static std::vector<CAPTURE> c;
  return c;
}
std::vector<const char*>& Heard() {
  static std::vector<const char*> h;
  return h;
}

class ActionStates : public GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(5);
    Captures().clear();
    Heard().clear();
    ANIM_HANDLER_SERVICES s{};
    s.Replay_FindCaptureRecord = [](int32_t kind, int32_t channel, GAME_ACTOR*, int32_t) {
      Captures().push_back({kind, channel});
    };
    Anim_SetHandlerServices(&s);
    actor_ = Slot(Home(), 2);
    mate_ = Slot(Home(), 3);
  }
  void TearDown() override {
    Anim_SetHandlerServices(nullptr);
    Ball_SetActionStateSeams(nullptr);
    GAME_START_TEST::TearDown();
  }
  // What an action's enter leaves on the actor's contact: a grown scale and
  // radius, a partner link, the body's hold with a priority and the AI
  // record's action mark.
  void SetUpContact(GAME_ACTOR* a) {
    a->scale = a->base_scale * 1.5f;
    a->body->radius = a->body->capped_radius = 200.0f;
    a->body->flags |= ANIM_HOLD_BODY_FLAG;
    a->body->priority = 3;
    Actor_AiRecord(a)->ai_flags |= BALL_AI_ACTION_RUNNING;
    Actor_AiRecord(a)->action_timer = 2000;
    GAME_ACTOR* pair[2] = {a, mate_};
    Actor_LinkActors(pair, 2);
    ASSERT_TRUE(Actor_AreLinked(a, mate_));
  }
  void ExpectContactRestored(GAME_ACTOR* a, const char* what) {
    EXPECT_EQ(a->scale, a->base_scale) << what;
    EXPECT_EQ(a->body->radius, Actor_GetCollisionRadius(a)) << what;
    EXPECT_LE(a->body->capped_radius, a->scale * 30.48f) << what;
    EXPECT_FALSE(Actor_AreLinked(a, mate_)) << what;
    EXPECT_EQ(a->body->flags & ANIM_HOLD_BODY_FLAG, 0u) << what;
    EXPECT_EQ(a->body->priority, 0) << what;
    EXPECT_EQ(Actor_AiRecord(a)->ai_flags & BALL_AI_ACTION_RUNNING, 0u) << what;
    EXPECT_EQ(Actor_AiRecord(a)->action_timer, 0) << what;
  }
  static ActorAiRecord* Actor_AiRecord(GAME_ACTOR* a) { return Actor_GetAiRecord(a); }
  static GAME_ACTOR* OfKind(int32_t kind) {
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
      if (a->kind == kind) return a;
    return nullptr;
  }
  GAME_ACTOR* actor_ = nullptr;
  GAME_ACTOR* mate_ = nullptr;
};

// Every state whose exit restores the contact state puts it back when the
// actor leaves it for another: the ball's and the rules' records alike.
TEST_F(ActionStates, LeavingAContactStateRestoresTheContact) {
  const struct {
    const ANIM_STATE_DESC* state;
    const char* what;
  } cases[] = {
      {&BALL_STATE_SCRIPTED_SLIDE, "0x0d scripted slide"},
      {&BALL_STATE_SLIDE_PLAY, "0x34 slide"},
      {&BALL_STATE_QUEUED_A, "0x3c queued"},
      {&ANIM_STATE_STANDING_WITH_BALL, "0x30 standing, anchored"},
      {&BALL_STATE_REACH, "0x52 reach"},
      {&BALL_TIP_STATE, "0x34 rebound jump"},
      {&BALL_TIP_PARTNER_STATE, "0x34 tip partner"},
      {&Player_PostState, "0x24 back-down"},
      {&Player_PostDefenceState, "0x25 back-down defence"},
      {&ANIM_STATE_OPTIONAL_PATH, "rules category 0"},
      {&ANIM_STATE_PRESENT_TIMER, "rules category 0x41"},
  };
  for (const auto& c : cases) {
    // In the state as its enter left it (the enters themselves are tested
    // with their actions).
    actor_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    actor_->anim_state->desc = c.state;
    actor_->anim_state->landing_anchor_flag = 1;
    SetUpContact(actor_);
    Anim_SwitchState(actor_, &Anim_StandState);
    ExpectContactRestored(actor_, c.what);
  }
}

// The restore on its own; an actor without a collision body has only its
// scale and AI words put back.
TEST_F(ActionStates, RestoringTheContactStateWithAndWithoutABody) {
  SetUpContact(actor_);
  Anim_RestoreContactState(actor_);
  ExpectContactRestored(actor_, "with a body");
  COLLISION_BODY* body = actor_->body;
  actor_->body = nullptr;
  actor_->scale = 2.0f;
  Actor_AiRecord(actor_)->action_timer = 7;
  Anim_RestoreContactState(actor_);
  actor_->body = body;
  EXPECT_EQ(actor_->scale, actor_->base_scale);
  EXPECT_EQ(Actor_AiRecord(actor_)->action_timer, 0);
  Anim_RestoreContactState(nullptr);
}

// The fade state's exit closes channel 11 and the bump's channel 12 (after
// the common exit); an actor kind without a capture kind closes nothing.
TEST_F(ActionStates, OnlyCapturedKindsCloseTheirReplayChannelOnExit) {
  GAME_ACTOR* referee = OfKind(ACTOR_KIND_REFEREE);
  ASSERT_NE(referee, nullptr);
  ASSERT_EQ(ANIM_CAPTURE_KIND_BY_ACTOR[ACTOR_KIND_REFEREE], 0);
  const struct {
    const ANIM_STATE_DESC* state;
    int32_t channel;
  } cases[] = {{&BALL_STATE_FADE, 11}, {&BALL_BUMP_STATE, 12}};
  for (const auto& c : cases) {
    for (GAME_ACTOR* a : {actor_, referee}) {
      Captures().clear();
      Ball_SwitchStateInPlace(a, c.state);
      Captures().clear();  // the enter may post its own cue
      Anim_SwitchState(a, &Anim_StandState);
      if (a == referee) {
        EXPECT_TRUE(Captures().empty()) << c.channel;
        continue;
      }
      ASSERT_EQ(Captures().size(), 1u) << c.channel;
      EXPECT_EQ(Captures()[0].kind, 1);
      EXPECT_EQ(Captures()[0].channel, c.channel);
    }
  }
}

// The bump's exit: the doubled radius back, the AI record let go (bit 3)
// with its action bit and timer cleared, the named script stopped.
TEST_F(ActionStates, TheBumpExitLetsTheActionGo) {
  Ball_SwitchStateInPlace(actor_, &BALL_BUMP_STATE);
  actor_->body->radius = actor_->body->capped_radius = 2.0f * Actor_GetCollisionRadius(actor_);
  Actor_AiRecord(actor_)->ai_flags = BALL_AI_ACTION_RUNNING;
  Actor_AiRecord(actor_)->action_timer = 550;
  Ball_ExitBumpState(actor_);
  EXPECT_EQ(actor_->body->radius, Actor_GetCollisionRadius(actor_));
  EXPECT_EQ(Actor_AiRecord(actor_)->ai_flags, 0x8u);
  EXPECT_EQ(Actor_AiRecord(actor_)->action_timer, 0);
}

// The bump's finish: a pending follow-up (taken off the state) unlocks and
// starts through the multi-actor switch with its move in the block's second
// word, or stays the game type's when it takes it over; without one the
// requested move's state follows.
TEST_F(ActionStates, TheBumpFinishStartsAPendingFollowUp) {
  static int32_t game_type_takes = 0;
  BALL_ACTION_STATE_SEAMS v{};
  v.GameType_TakeBumpFollowUp = [](GAME_ACTOR*, int32_t, int32_t) { return game_type_takes; };
  Ball_SetActionStateSeams(&v);
  ASSERT_NE(actor_->controller, nullptr);
  const struct {
    int32_t pending, takes;
    const ANIM_STATE_DESC* want;
  } cases[] = {{7, 0, Anim_GetMoveState(7)}, {7, 1, &BALL_BUMP_STATE}, {0, 0, nullptr}};
  for (const auto& c : cases) {
    game_type_takes = c.takes;
    actor_->anim_state->desc = &BALL_BUMP_STATE;
    actor_->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    actor_->anim_state->pending_move = c.pending;
    actor_->anim_state->pending_move_argument = 3;
    actor_->controller->requested_move = 0;
    BALL_BUMP_STATE.finish(actor_, nullptr);
    if (c.want) EXPECT_EQ(actor_->anim_state->desc, c.want) << c.pending << " " << c.takes;
    else EXPECT_NE(actor_->anim_state->desc, &BALL_BUMP_STATE) << "the requested move's state";
    EXPECT_EQ(actor_->anim_state->pending_move, 0);
    if (c.pending) EXPECT_EQ(actor_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
    if (c.pending && !c.takes) {
      const int32_t* words = Anim_StateParams<int32_t>(actor_->anim_state);
      EXPECT_EQ(words[1], 7);
      EXPECT_EQ(static_cast<uint32_t>(words[2]), 0x4e4e4e4eu);
    }
  }
}

// The two scene participant states: the standing one lets the arena's toss
// target go only when it fed it, and closes channel 1 once filled; the
// animated one runs its clean-up; both end in the scene's common exit.
TEST_F(ActionStates, TheSceneParticipantExits) {
  BALL_ACTION_STATE_SEAMS v{};
  v.Arena_ReleaseTossTarget = [](GAME_ACTOR*) { Heard().push_back("toss target"); };
  v.MultiAnim_CleanUpSceneParticipant = [](GAME_ACTOR*) { Heard().push_back("clean-up"); };
  Ball_SetActionStateSeams(&v);
  const struct {
    const ANIM_STATE_DESC* state;
    uint32_t role;
    int32_t filled;
    std::vector<const char*> heard;
    size_t captures;
  } cases[] = {
      {&SCENE_STANDING_STATE, SCENE_ROLE_TOSS_TARGET, 1, {"toss target"}, 1},
      {&SCENE_STANDING_STATE, SCENE_ROLE_TOSS, 0, {}, 0},
      {&SCENE_ANIMATED_STATE, SCENE_ROLE_TOSS_TARGET, 1, {"clean-up"}, 0},
  };
  for (const auto& c : cases) {
    Anim_SwitchState(actor_, c.state);
    SCENE_PARTICIPANT_WORDS* w = MultiAnim_GetSceneWords(actor_->anim_state);
    w->role_flags = c.role;
    w->set_word = c.filled;
    Heard().clear();
    Captures().clear();
    actor_->body->flags &= ~7u;
    Anim_SwitchState(actor_, &Anim_StandState);
    EXPECT_EQ(Heard(), c.heard) << c.role;
    EXPECT_EQ(Captures().size(), c.captures) << c.role;
    EXPECT_EQ(actor_->body->flags & 7u, 7u) << "the scene's common exit ran";
  }
}

// The turn to the basket marks the second flag word and tells the
// behaviour and the statistics; the network game alone hears it online.
TEST_F(ActionStates, TheTurnStateEnterTellsTheNetworkOnlyInANetworkGame) {
  BALL_ACTION_STATE_SEAMS v{};
  v.Behavior_OnTurnStateEntered = [](GAME_ACTOR*) { Heard().push_back("behaviour"); };
  v.Online_OnTurnStateEntered = [](GAME_ACTOR*) { Heard().push_back("online"); };
  v.Stats_OnTurnStateEntered = [](GAME_ACTOR*) { Heard().push_back("stats"); };
  Ball_SetActionStateSeams(&v);
  for (const int32_t net : {0, 1}) {
    GameMode_SetNetworkGame(net);
    Heard().clear();
    actor_->anim_state->flag_word2 &= ~2u;
    Anim_SwitchState(actor_, &BALL_STATE_TURN_TO_BASKET);
    EXPECT_NE(actor_->anim_state->flag_word2 & 2u, 0u);
    const std::vector<const char*> want =
        net ? std::vector<const char*>{"behaviour", "online", "stats"} : std::vector<const char*>{"behaviour", "stats"};
    EXPECT_EQ(Heard(), want);
    Anim_SwitchState(actor_, &Anim_StandState);
  }
  GameMode_SetNetworkGame(0);
}

// The standing state's enter: the hold flags cleared, a step hand picked by
// the preference when none is set (both bits: alternating), the controller's
// move cleared and its hook told 0. Its exit restores the contact only while
// anchored.
TEST_F(ActionStates, TheStandingStatePicksAHandAndRestoresOnlyWhenAnchored) {
  static int32_t told = -1;
  ACTOR_CONTROLLER* c = actor_->controller;
  ASSERT_NE(c, nullptr);
  auto* const hook = c->on_move_changed;
  c->on_move_changed = [](ACTOR_CONTROLLER*, int32_t v) { told = v; };
  const uint32_t kA = 1u << 22, kB = 1u << 23;
  const struct {
    uint32_t preference, had, got;
  } cases[] = {{0, 0, 0}, {4, 0, kA}, {8, 0, kB}, {12, 0, kA}, {12, 0, kB}, {12, kB, kB}};
  for (const auto& k : cases) {
    g_ball_hand_preference = k.preference;
    actor_->anim_state->flag_word1 = (actor_->anim_state->flag_word1 & ~(kA | kB)) | k.had | (1u << 5);
    c->requested_move = 17;
    told = -1;
    Ball_EnterCategory30(actor_);
    EXPECT_EQ(actor_->anim_state->flag_word1 & (kA | kB), k.got) << k.preference;
    EXPECT_EQ(actor_->anim_state->flag_word1 & (1u << 5), 0u) << "the hold flags cleared";
    EXPECT_EQ(c->requested_move, 0);
    EXPECT_EQ(told, 0);
  }
  g_ball_hand_preference = 0;
  c->on_move_changed = hook;
  SetUpContact(actor_);
  actor_->anim_state->landing_anchor_flag = 0;
  Ball_ExitCategory30(actor_);
  EXPECT_TRUE(Actor_AreLinked(actor_, mate_)) << "not anchored: the contact stays";
  EXPECT_EQ(Actor_AiRecord(actor_)->action_timer, 0);
}

// Move 95's state enters by facing the nearest opponent ahead.
TEST_F(ActionStates, MoveNinetyFiveFacesTheNearestOpponentAhead) {
  GAME_ACTOR* opponent = Slot(Away(), 1);
  int32_t i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
    if (a != actor_ && a != opponent) Place(a, -600.0f + 40.0f * static_cast<float>(i), -1300.0f);
  Place(actor_, 0.0f, 0.0f);
  Place(opponent, 300.0f, 300.0f);  // 45 degrees to the right of facing 0 (+z)
  actor_->physics->facing = 0;
  if (actor_->controller) actor_->controller->stick_magnitude = 0.0f;
  actor_->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  const ANIM_STATE_DESC* move95 = Anim_GetMoveState(95);
  ASSERT_NE(move95, nullptr);
  ASSERT_NE(move95->enter, nullptr);
  move95->enter(actor_);
  EXPECT_NE(actor_->anim_state->facing_target, 0);
  EXPECT_EQ(actor_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
}

// The introduction's finish clears an on-court player's two routine words
// and hands him to his requested move.
TEST_F(ActionStates, TheIntroductionFinishClearsTheRoutineWords) {
  Anim_SwitchState(actor_, &BALL_STATE_HOLD);
  actor_->anim_state->routine_words[0] = actor_->anim_state->routine_words[1] = 9;
  BALL_STATE_HOLD.finish(actor_, nullptr);
  EXPECT_EQ(actor_->anim_state->routine_words[0], 0);
  EXPECT_EQ(actor_->anim_state->routine_words[1], 0);
  EXPECT_NE(actor_->anim_state->desc, &BALL_STATE_HOLD);
}

// The rules' exits of the transitional states: the hold closes channel 20
// and pins the behaviour stack's top.
TEST_F(ActionStates, TheTransitionalHoldLeavesThroughTheRulesExit) {
  Anim_SwitchState(actor_, &ANIM_STATE_HOLD);
  actor_->behavior_stack->flags &= ~1u;
  Captures().clear();
  Anim_SwitchState(actor_, &Anim_StandState);
  ASSERT_EQ(Captures().size(), 1u);
  EXPECT_EQ(Captures()[0].channel, 20);
  EXPECT_NE(actor_->behavior_stack->flags & 1u, 0u);
}

// In play: a player left in the scripted slide without a partner leaves it
// at the next frame, and its exit gives the contact back.
// Leaving the shot state undoes the shot's set-up: the release window the
// shot wrote into the named-script record, the routine words, the pair
// with the contest partner and the AI record's action (let go: bit 3), the
// grown scale and radius; the behaviour stack's bit 0 (cleared by a
// free-throw set-up) is set again.
TEST_F(ActionStates, LeavingTheShotStateUndoesTheShotsSetUp) {
  Ball_SwitchStateInPlace(actor_, &MULTIANIM_STATE_SHOT);
  SetUpContact(actor_);
  NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(actor_);
  ASSERT_NE(r, nullptr);
  r->shot.release_window[0] = 3.0f;
  r->shot.release_window[1] = 3.07f;
  actor_->anim_state->routine_words[0] = actor_->anim_state->routine_words[1] = 7;
  Actor_AiRecord(actor_)->contact_partner = mate_;
  actor_->behavior_stack->flags &= ~1u;
  if (actor_->controller) actor_->controller->requested_move = 0;
  Anim_SwitchState(actor_, &ANIM_STATE_MOVE);
  EXPECT_EQ(actor_->scale, actor_->base_scale);
  EXPECT_EQ(actor_->body->radius, Actor_GetCollisionRadius(actor_));
  EXPECT_FALSE(Actor_AreLinked(actor_, mate_));
  EXPECT_EQ(Actor_AiRecord(actor_)->ai_flags & BALL_AI_ACTION_RUNNING, 0u);
  EXPECT_EQ(Actor_AiRecord(actor_)->action_timer, 0);
  EXPECT_EQ(r->shot.release_window[0], 0.0f);
  EXPECT_EQ(r->shot.release_window[1], 0.0f);
  EXPECT_EQ(actor_->anim_state->routine_words[0], 0);
  EXPECT_EQ(actor_->anim_state->routine_words[1], 0);
  EXPECT_NE(Actor_AiRecord(actor_)->ai_flags & 0x8u, 0u) << "let go";
  EXPECT_EQ(Actor_AiRecord(actor_)->contact_partner, nullptr);
  EXPECT_NE(actor_->behavior_stack->flags & 1u, 0u);
}

TEST_F(ActionStates, InAMatchFrameAStateLeftInPlayRestoresTheContact) {
  Ball_SwitchStateInPlace(actor_, &BALL_STATE_SCRIPTED_SLIDE);
  Ball_GetScriptedSlideWords(actor_)->lock_flag = 0;
  if (actor_->controller) actor_->controller->requested_move = 0;
  SetUpContact(actor_);
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_NE(actor_->anim_state->desc, &BALL_STATE_SCRIPTED_SLIDE);
  ExpectContactRestored(actor_, "after the frame");
}

}  // namespace
}  // namespace action_states_test
