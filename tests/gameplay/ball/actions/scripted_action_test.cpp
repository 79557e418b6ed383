#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/actions/scripted_action.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace scripted_action_test {
namespace {

using match_fixture::GAME_START_TEST;

const ANIM_STATE_DESC kActionState{0x4f000010u};
const ANIM_STATE_DESC kRecordState{0x4f000011u};

// 1 s whose root walks 100 cm ahead; event 21 at 0.5 s.
CLIP_DESCRIPTION WalkingClip() {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  for (size_t k = 0; k < d.root_keys.size(); ++k) d.root_keys[k].z = 100.0f * static_cast<float>(k) / 30.0f;
  d.events = {{21, 0.5f, {}}};
  return d;
}

struct HEARD {
  std::vector<const char*> calls;
  int32_t cue_code = 0, cue = 0, first_id = 0, second_id = 0;
  float prop_events_to = -1.0f;
};
HEARD g;

BALL_SCRIPTED_ACTION_SEAMS Seams() {
  BALL_SCRIPTED_ACTION_SEAMS s{};
  s.TeamAI_StartQueuedAction = [](GAME_ACTOR*) { g.calls.push_back("queued"); };
  s.action_state = &kActionState;
  s.record_state = &kRecordState;
  s.MultiAnim_CopyActionRecord = [](GAME_ACTOR*, const BALL_SCRIPTED_ACTION*) { g.calls.push_back("copy"); };
  s.MultiAnim_PlaceInGroup = [](GAME_ACTOR*, const BALL_SCRIPTED_ACTION*) { g.calls.push_back("group"); };
  s.MultiAnim_AlignToAnimation = [](GAME_ACTOR*, const BALL_SCRIPTED_ACTION*, float out[4], int32_t* heading) {
    out[0] = 300.0f, out[1] = 0.0f, out[2] = 500.0f, out[3] = 1.0f;
    *heading = 0x2000;
    return 1;
  };
  s.GameType_GetAppearanceCueCode = [](int32_t index) { return 40 + index; };
  s.CourtEval_PlayAppearanceCue = [](int32_t code, GAME_ACTOR*, int32_t cue) { g.cue_code = code, g.cue = cue; };
  s.Presentation_OnScriptedAppearance = [](GAME_ACTOR*) { g.calls.push_back("appearance"); };
  s.Anim_ApplyActionEvents = [](GAME_ACTOR*, const ANIM_CLIP*, int32_t a, int32_t b) { g.first_id = a, g.second_id = b; };
  s.Ball_PlaceProp = [](const BALL_SCRIPTED_PROP*) { g.calls.push_back("prop"); };
  s.Player_RunPropEvents = [](GAME_ACTOR*, const ANIM_CLIP*, float t) { g.prop_events_to = t; };
  return s;
}

class ScriptedAction : public GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(5);
    g = HEARD{};
    actor_ = Slot(Home(), 2);
    ASSERT_NE(actor_, nullptr);
    actor_->scale = 1.0f;
    Place(actor_, 100.0f, 200.0f);
    const BALL_SCRIPTED_ACTION_SEAMS s = Seams();
    Ball_SetScriptedActionSeams(&s);
  }
  void TearDown() override {
    Ball_SetScriptedActionSeams(nullptr);
    GAME_START_TEST::TearDown();
  }
  BALL_SCRIPTED_ACTION Record(const ANIM_CLIP* clip, int32_t index) const {
    BALL_SCRIPTED_ACTION r{};
    r.animation = clip;
    r.start_time = 0.2f;
    r.duration = 1.0f;
    r.action.move_kind = 7;
    r.action.target[0] = 11.0f, r.action.target[2] = 22.0f, r.action.target[3] = 1.0f;
    r.action.timing_word = 3;
    r.action.index = index;
    r.action.partner = Slot(Home(), 3);
    return r;
  }
  GAME_ACTOR* actor_ = nullptr;
};

// An act-now record hands the actor to the team AI's queued action and
// nothing else; the action state (indices 0..11) takes the record's words,
// the other state a copy; both lock the state, clear the AI bits and play
// the animation from its start time with the action events run.
TEST_F(ScriptedAction, TheRecordChoosesTheStateAndItsWords) {
  clip_fixture::WINDOW_CLIP clip(WalkingClip());
  BALL_SCRIPTED_ACTION now = Record(clip.Clip(), 3);
  now.act_now = 1;
  const ANIM_STATE_DESC* before = actor_->anim_state->desc;
  EXPECT_EQ(Ball_StartScriptedActorAction(actor_, &now), 1);
  EXPECT_EQ(g.calls, std::vector<const char*>{"queued"});
  EXPECT_EQ(actor_->anim_state->desc, before);

  for (const int32_t index : {3, 12}) {
    SCOPED_TRACE(index);
    g = HEARD{};
    ActorAiRecord* ai = Actor_GetAiRecord(actor_);
    ai->ai_flags = 0x27u;
    actor_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    const BALL_SCRIPTED_ACTION r = Record(clip.Clip(), index);
    EXPECT_EQ(Ball_StartScriptedActorAction(actor_, &r), 1);
    EXPECT_NE(actor_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
    EXPECT_EQ(actor_->anim_player->layer_a->clip, clip.Clip());
    EXPECT_NEAR(actor_->anim_player->layer_a->time, 0.2f, 1e-4f);
    EXPECT_EQ(g.first_id, 100);
    EXPECT_EQ(g.second_id, 99);
    if (index == 3) {
      EXPECT_EQ(actor_->anim_state->desc, &kActionState);
      EXPECT_EQ(ai->ai_flags, 0x20u) << "bits 0, 1 and 2 cleared";
      const BALL_SCRIPTED_ACTION_WORDS* w = Ball_GetScriptedActionWords(actor_);
      EXPECT_EQ(w->action.move_kind, 7);
      EXPECT_EQ(w->action.target[2], 22.0f);
      EXPECT_EQ(w->action.timing_word, 3);
      EXPECT_EQ(w->action.index, 3);
      EXPECT_EQ(w->action.partner, Slot(Home(), 3));
      EXPECT_TRUE(g.calls.empty());
    } else {
      EXPECT_EQ(actor_->anim_state->desc, &kRecordState);
      EXPECT_EQ(ai->ai_flags, 0x21u) << "bits 1 and 2 cleared";
      EXPECT_EQ(g.calls, std::vector<const char*>{"copy"});
    }
  }
}

// The placement: the group's, or aligned to the animation (its clip started
// at the record's time, moved there, marked placed with no foot locked,
// turned), and a cue with its code from index 1.
TEST_F(ScriptedAction, ThePlacementAndTheCue) {
  clip_fixture::WINDOW_CLIP clip(WalkingClip());
  BALL_SCRIPTED_ACTION r = Record(clip.Clip(), 3);
  r.position_from_animation = 1;
  r.action.cue_word = 9;
  Anim_SetFootLockMode(actor_, 2);
  Ball_StartScriptedActorAction(actor_, &r);
  EXPECT_EQ(actor_->anim_state->foot_lock_mode, 0) << "placed, no foot planted";
  ASSERT_NE(actor_->anim_player->layer_a, nullptr);
  EXPECT_EQ(actor_->anim_player->layer_a->clip, clip.Clip());
  EXPECT_FLOAT_EQ(actor_->anim_player->layer_a->rate, 1.0f);
  EXPECT_NEAR(actor_->physics->position[0], 300.0f, 1e-3f);
  EXPECT_NEAR(actor_->physics->position[2], 500.0f, 1e-3f);
  EXPECT_EQ(actor_->physics->placed_flag, 1);
  EXPECT_EQ(Anim_GetActorFacing(actor_) & 0xffff, 0x2000);
  EXPECT_EQ(g.cue_code, 41);
  EXPECT_EQ(g.cue, 9);
  EXPECT_EQ(g.calls, std::vector<const char*>{"appearance"});

  g = HEARD{};
  r.flags = BALL_SCRIPTED_GROUP_PLACEMENT | BALL_SCRIPTED_PLACE_PROP;
  r.action.cue_word = 0;
  Place(actor_, 100.0f, 200.0f);
  Ball_StartScriptedActorAction(actor_, &r);
  EXPECT_NEAR(actor_->physics->position[0], 100.0f, 1e-3f) << "the group places him";
  EXPECT_EQ(g.calls, (std::vector<const char*>{"group", "prop"}));
  EXPECT_FLOAT_EQ(g.prop_events_to, 0.2f);
  EXPECT_EQ(g.cue_code, 0);
}

// Flag bit 0: the offence's ball leaves its holder for the actor. Bit 1:
// the animation's event-21 spot, ahead by its root travel from where he
// plays it, with its game time and the lead 0.75 s before.
TEST_F(ScriptedAction, ABallToTakeOrTheSetPlayStepsTarget) {
  clip_fixture::WINDOW_CLIP clip(WalkingClip());
  GAME_BALL* ball = Ball_GetFirstBall();
  ASSERT_NE(ball, nullptr);
  Ball_SetHolder(ball, Slot(Home(), 1));
  BALL_SCRIPTED_ACTION r = Record(clip.Clip(), 3);
  r.flags = BALL_SCRIPTED_TAKE_BALL;
  Ball_StartScriptedActorAction(actor_, &r);
  EXPECT_EQ(ball->holder, actor_);

  for (const int32_t facing : {0, 0x8000}) {
    SCOPED_TRACE(facing);
    actor_->physics->facing = facing;
    actor_->anim_player->heading = facing;
    r.flags = BALL_SCRIPTED_SET_PLAY_STEP;
    GameTimer_SetRootSeconds(30.0f);
    Ball_StartScriptedActorAction(actor_, &r);
    const BALL_ANIMATION_TARGET& t = Ball_GetScriptedActionWords(actor_)->animation_target;
    const float ahead = facing ? -30.0f : 30.0f;  // 0.2 s to 0.5 s of 100 cm/s
    EXPECT_NEAR(t.point[0], 100.0f, 0.5f);
    EXPECT_NEAR(t.point[2], 200.0f + ahead, 0.5f);
    EXPECT_EQ(t.ball, ball) << "the offence's ball";
    EXPECT_NEAR(t.event_time, 30.3f, 1e-4f);
    EXPECT_NEAR(t.lead_time, 29.55f, 1e-4f);
  }
}

}  // namespace
}  // namespace scripted_action_test
