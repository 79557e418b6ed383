#include <gtest/gtest.h>

#include <vector>

#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "engine/math/angle.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/core/ball_grip.h"
#include "gameplay/multianim/core/multi_anim_candidate.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/scenes/scene_participants.h"
#include "gameplay/multianim/scenes/scene_roles.h"
#include "gameplay/multianim/scenes/scene_tables.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace scene_participants_test {
namespace {

using clip_fixture::Body;
using clip_fixture::WINDOW_MULTI;

TEST(SceneParticipants, HandReachWeightsAndModesByDistanceToBoneFourteen) {
  const SCENE_REACH_PROBE& bone14 = MultiAnim_GetSceneReachProbes()[0];
  ASSERT_EQ(bone14.bone, 14);
  struct CASE {
    float distance;
    int32_t held_off;
    float weight;
    int32_t mode;
  };
  const CASE cases[] = {{20.0f, 0, 1.0f, 3}, {30.48f, 0, 1.0f, 3}, {45.72f, 0, 0.5f, 2},
                        {60.96f, 0, 0.0f, 0}, {90.0f, 0, 0.0f, 0}, {30.48f, 1, 0.0f, 0}};
  const float target[4] = {1.0f, 2.0f, 3.0f, 1.0f};
  for (const CASE& c : cases) {
    SCENE_REACH_TARGET r = {};
    const float w = MultiAnim_GetSceneReachWeight(bone14, c.distance);
    MultiAnim_WriteSceneReach(&r, w, target, 77, c.held_off);
    EXPECT_NEAR(r.weight, c.weight, 1e-5f) << c.distance;
    EXPECT_EQ(r.mode, c.mode) << c.distance;
    EXPECT_EQ(r.stamp, 77);
    EXPECT_FLOAT_EQ(r.target[2], 3.0f);
  }
  // The chest and forearm rows reach half as far.
  EXPECT_NEAR(MultiAnim_GetSceneReachWeight(MultiAnim_GetSceneReachProbes()[4], 22.86f), 0.5f, 1e-5f);
}

TEST(SceneParticipants, TossRowsByRoleParameter) {
  const int32_t joints[5] = {15, 10, 16, 15, 15};
  const float weights[5] = {1.0f, 0.8f, 0.8f, 1.0f, 1.0f};
  for (int32_t i = 0; i < SCENE_TOSS_ROWS; ++i) {
    ASSERT_NE(MultiAnim_GetSceneTossRow(i), nullptr);
    EXPECT_EQ(MultiAnim_GetSceneTossRow(i)->joint, joints[i]);
    EXPECT_FLOAT_EQ(MultiAnim_GetSceneTossRow(i)->weight, weights[i]);
  }
  EXPECT_EQ(MultiAnim_GetSceneTossRow(-1), nullptr);
  EXPECT_EQ(MultiAnim_GetSceneTossRow(5), nullptr);
}

struct SEAM_LOG {
  int32_t catches = 0;
  float catch_point[4] = {};
  float catch_time = 0.0f;
  int32_t toss_targets = 0;
  float toss_point[4] = {};
  float toss_weight = 0.0f;
};
SEAM_LOG g_log;
GAME_ACTOR* g_holder = nullptr;
GAME_ACTOR* Holder() { return g_holder; }
void Catch(GAME_ACTOR*, const float from[4], float time, int32_t, int32_t) {
  ++g_log.catches;
  for (int32_t k = 0; k < 4; ++k) g_log.catch_point[k] = from[k];
  g_log.catch_time = time;
}
void TossTarget(const float point[4], float weight) {
  ++g_log.toss_targets;
  for (int32_t k = 0; k < 4; ++k) g_log.toss_point[k] = point[k];
  g_log.toss_weight = weight;
}

class SceneStates : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    g_log = SEAM_LOG{};
    MULTIANIM_SEAMS seams = {};
    seams.Actor_PrepareCatch = Catch;
    seams.Arena_SetTossTarget = TossTarget;
    seams.Ball_GetHolder = Holder;
    g_holder = nullptr;
    MultiAnim_SetSeams(&seams);
  }
  void TearDown() override {
    MultiAnim_SetSeams(nullptr);
    for (GAME_ACTOR* a : touched_) a->anim_state->desc = nullptr;
    MATCH_TEST::TearDown();
  }
  // The actor stands in the standing state with the role words given.
  SCENE_PARTICIPANT_WORDS* Stand(GAME_ACTOR* a, uint32_t role_flags, int32_t parameter) {
    SCENE_PARTICIPANT entry = {};
    entry.role_flags = role_flags;
    entry.role_parameters[0] = parameter;
    entry.parameter = 9;
    a->anim_state->desc = &SCENE_STANDING_STATE;
    MultiAnim_FillSceneParticipant(a->anim_state, &entry);
    touched_.push_back(a);
    return MultiAnim_GetSceneWords(a->anim_state);
  }
  // The actors join the animated state in ring order, slot by position,
  // each on its part of the multi clip.
  void Join(const ANIM_MULTI_CLIP* multi, const std::vector<GAME_ACTOR*>& ring) {
    for (size_t i = 0; i < ring.size(); ++i) {
      GAME_ACTOR* p = ring[i];
      p->anim_state->desc = &SCENE_ANIMATED_STATE;
      p->anim_state->flag_word2 = 0;
      p->anim_player->layer_a->time = 0.0f;
      MULTI_ANIM_PARTICIPANT* r = MultiAnim_GetSceneParticipantRecord(p);
      *r = MULTI_ANIM_PARTICIPANT{};
      r->resource = multi;
      r->slot = static_cast<int32_t>(i);
      r->animation = multi ? Anim_GetMultiClipActorClip(multi, r->slot) : nullptr;
      r->next = ring[(i + 1) % ring.size()];
      *MultiAnim_GetSceneWords(p->anim_state) = SCENE_PARTICIPANT_WORDS{};
      touched_.push_back(p);
    }
  }
  std::vector<GAME_ACTOR*> touched_;
};

// The toss runs once, on the first update past its time: a held ball is
// released, a loose one turns state 5; the ball starts 304.8 cm ahead of
// the toss point at twice its height and the actor readies the catch.
TEST_F(SceneStates, TheTossHappensOncePastItsTime) {
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held);
    g_log = SEAM_LOG{};
    GAME_ACTOR* a = Slot(Home(), 1);
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_AttachToActor(ball, held ? a : nullptr);
    ball->state = held ? 1 : 7;
    ball->flags |= 0x1000u;
    SCENE_PARTICIPANT_WORDS* w = Stand(a, SCENE_ROLE_TOSS, 0);
    const float now = GameTimer_GetRootSeconds();
    w->ball = ball;
    w->toss_point[0] = 100.0f;
    w->toss_point[1] = 150.0f;
    w->toss_point[2] = -50.0f;
    w->toss_time = now + 1.0f;
    w->toss_landing_time = now + 2.0f;
    MultiAnim_UpdateStandingParticipant(a);
    EXPECT_EQ(w->toss_done, 0) << "not before its time";
    w->toss_time = now - 0.01f;
    MultiAnim_UpdateStandingParticipant(a);
    ASSERT_EQ(w->toss_done, 1);
    EXPECT_EQ(ball->holder, nullptr);
    EXPECT_EQ(ball->state, 5);
    EXPECT_EQ(ball->flags & 0x1000u, 0u);
    float sf = 0.0f, cf = 0.0f;
    Util_AngleSinCos(Anim_GetActorFacing(a), &sf, &cf);
    EXPECT_NEAR(ball->position[0], 100.0f + 304.8f * sf, 0.01f);
    EXPECT_NEAR(ball->position[1], 300.0f, 0.01f);
    EXPECT_NEAR(ball->position[2], -50.0f + 304.8f * cf, 0.01f);
    EXPECT_EQ(g_log.catches, 1);
    EXPECT_FLOAT_EQ(g_log.catch_point[1], 150.0f);
    EXPECT_FLOAT_EQ(g_log.catch_time, now + 2.0f);
    ball->position[0] = 7.0f;
    MultiAnim_UpdateStandingParticipant(a);
    EXPECT_EQ(g_log.catches, 1) << "only once";
    EXPECT_FLOAT_EQ(ball->position[0], 7.0f);
  }
}

// Without a ball the toss duty ends; the toss-target role hands its row's
// joint and weight to the arena and applies its root correction.
TEST_F(SceneStates, TossDutyWithoutABallEndsAndTheTossTargetFollowsTheRowsJoint) {
  GAME_ACTOR* a = Slot(Home(), 2);
  SCENE_PARTICIPANT_WORDS* w = Stand(a, SCENE_ROLE_TOSS | SCENE_ROLE_TOSS_TARGET, 1);
  ASSERT_NE(a->pose, nullptr);
  a->pose[10].m[3][0] = 11.0f;
  a->pose[10].m[3][1] = 22.0f;
  a->pose[10].m[3][2] = 33.0f;
  WINDOW_MULTI m({Body({})});
  ANIM_LAYER* layer = a->anim_player->layer_a;
  const ANIM_CLIP* own_clip = layer->clip;
  layer->clip = Anim_GetMultiClipActorClip(m.Multi(), 0);
  layer->time = 0.5f;
  w->correction = {{40.0f, -20.0f}, 0.0f, 1.0f, 0.0f};
  const float x = a->physics->position[0], z = a->physics->position[2];
  MultiAnim_UpdateStandingParticipant(a);
  EXPECT_EQ(w->role_flags & SCENE_ROLE_TOSS, 0u);
  EXPECT_EQ(g_log.toss_targets, 1);
  EXPECT_FLOAT_EQ(g_log.toss_point[0], 11.0f);
  EXPECT_FLOAT_EQ(g_log.toss_point[2], 33.0f);
  EXPECT_FLOAT_EQ(g_log.toss_weight, 0.8f);
  EXPECT_NEAR(a->physics->position[0], x + 20.0f, 1e-3f);
  EXPECT_NEAR(a->physics->position[2], z - 10.0f, 1e-3f);
  MultiAnim_UpdateStandingParticipant(a);
  EXPECT_NEAR(a->physics->position[0], x + 20.0f, 1e-3f) << "applied once per share";
  layer->clip = own_clip;
  // A bench actor runs nothing.
  a->kind = ACTOR_KIND_COACH;
  MultiAnim_UpdateStandingParticipant(a);
  a->kind = ACTOR_KIND_PLAYER;
  EXPECT_EQ(g_log.toss_targets, 2);
}

// The queries tell the states apart; a joining actor is spliced into the
// ring of animated participants.
TEST_F(SceneStates, QueriesAndTheRingLink) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Home(), 2);
  GAME_ACTOR* c = Slot(Home(), 3);
  GAME_ACTOR* s = Slot(Away(), 1);
  EXPECT_EQ(MultiAnim_IsInSceneState(a), 0);
  Stand(s, 0, 4);
  WINDOW_MULTI m({Body({}), Body({})});
  const void* key = m.Multi();
  Join(m.Multi(), {a, b});
  MultiAnim_GetSceneWords(b->anim_state)->role_parameter = 2;
  EXPECT_EQ(MultiAnim_IsInSceneState(a), 1);
  EXPECT_EQ(MultiAnim_IsInSceneState(s), 1);
  EXPECT_EQ(MultiAnim_GetSceneParticipantRecord(s), nullptr);
  EXPECT_EQ(MultiAnim_GetSceneRoleParameter(s), 9);
  EXPECT_EQ(MultiAnim_GetSceneRoleParameter(b), 2);
  EXPECT_EQ(MultiAnim_GetSceneRoleParameter(c), 0);
  EXPECT_EQ(MultiAnim_IsSceneParticipantOf(a, key), 1);
  EXPECT_EQ(MultiAnim_IsSceneParticipantOf(a, &a), 0);
  EXPECT_EQ(MultiAnim_IsSceneParticipantOf(s, key), 0);
  // c joins pointing at a: the last animated one (b) now points at c.
  c->anim_state->desc = &SCENE_ANIMATED_STATE;
  touched_.push_back(c);
  MultiAnim_GetSceneParticipantRecord(c)->next = a;
  MultiAnim_LinkSceneParticipant(c);
  EXPECT_EQ(MultiAnim_GetSceneParticipantRecord(b)->next, c);
  EXPECT_EQ(MultiAnim_GetSceneParticipantRecord(a)->next, b);
  // b leaves the state: linking a again closes the ring past him.
  b->anim_state->desc = nullptr;
  MultiAnim_GetSceneParticipantRecord(a)->next = c;
  MultiAnim_LinkSceneParticipant(a);
  EXPECT_EQ(MultiAnim_GetSceneParticipantRecord(c)->next, a);
  // A ring of one points back at itself and stays.
  MultiAnim_GetSceneParticipantRecord(c)->next = c;
  MultiAnim_LinkSceneParticipant(c);
  EXPECT_EQ(MultiAnim_GetSceneParticipantRecord(c)->next, c);
}

// Leaving releases the held ball and the carried props (their released
// word set), resets the blend words and sets the AI flags.
TEST_F(SceneStates, LeavingReleasesWhatTheActorCarries) {
  GAME_ACTOR* a = Slot(Home(), 1);
  Stand(a, 0, 0);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_AttachToActor(ball, a);
  int32_t prop_word = 0;
  ACTOR_ATTACHMENT prop = {4, nullptr, &prop_word};
  Anim_LinkNode(&prop, a);
  a->physics->blend_mode_words[0] = 0;
  COLLISION_BODY body = {};
  ActorAiRecord ai = {};
  COLLISION_BODY* own_body = a->body;
  ActorAiRecord* own_ai = a->ai_record;
  a->body = &body;
  a->ai_record = &ai;
  MultiAnim_LeaveSceneState(a);
  a->body = own_body;
  a->ai_record = own_ai;
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_EQ(prop.owner, nullptr);
  EXPECT_EQ(prop_word, 1);
  for (ACTOR_ATTACHMENT* n = a->attachments; n; n = n->next) EXPECT_NE(n, &prop);
  EXPECT_EQ(a->physics->blend_mode_words[0], 1);
  EXPECT_FLOAT_EQ(a->physics->blend_channel.weights[0], 1.0f);
  EXPECT_EQ(body.flags & 0x7u, 0x7u);
  EXPECT_EQ(ai.second_flags, 0x2u);
}

// Slot 0 computes the reach for the ring: B's hand 45.72 cm from A's bone
// 14 gets 0.5 and mode 2, the held-off participant weight 0, the grip
// holder nothing, and a participant not of slot 0 computes nothing.
TEST_F(SceneStates, SlotZeroWritesEveryParticipantsReach) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Away(), 1);
  WINDOW_MULTI m({Body({}, {0, 100, 0, 1}), Body({{14, {45.72f, 100, 0, 1}}}, {500, 100, 0, 1})});
  Join(m.Multi(), {a, b});
  MultiAnim_UpdateSceneContactReach(b);
  EXPECT_EQ(MultiAnim_GetSceneWords(b->anim_state)->reach[0].mode, 0) << "only slot 0 computes";
  MultiAnim_UpdateSceneContactReach(a);
  const SCENE_REACH_TARGET& r = MultiAnim_GetSceneWords(b->anim_state)->reach[0];
  EXPECT_EQ(r.mode, 2);
  EXPECT_NEAR(r.weight, 0.5f, 1e-3f);
  EXPECT_EQ(r.stamp, GameTimer_GetStepCount());
  b->anim_state->flag_word2 |= SCENE_REACH_HELD_OFF;
  MultiAnim_UpdateSceneContactReach(a);
  EXPECT_EQ(r.mode, 0);
  EXPECT_FLOAT_EQ(r.weight, 0.0f);
  // The grip holder's hands stay on the ball.
  b->anim_state->flag_word2 = 0;
  MultiAnim_GetSceneWords(b->anim_state)->reach[0] = SCENE_REACH_TARGET{};
  g_holder = b;
  b->anim_state->flag_word1 |= 3u;
  MultiAnim_SelectGripHolder();
  ASSERT_EQ(MultiAnim_GetGripHolder(), b);
  MultiAnim_UpdateSceneContactReach(a);
  EXPECT_EQ(r.mode, 0);
  EXPECT_EQ(r.stamp, 0);
  MultiAnim_ResetGripHands();
  b->anim_state->flag_word1 &= ~3u;
  g_holder = nullptr;
  // A single participant gets no reach.
  Join(m.Multi(), {b});
  MultiAnim_UpdateSceneContactReach(b);
  EXPECT_EQ(MultiAnim_GetSceneWords(b->anim_state)->reach[0].mode, 0);
}

}  // namespace
}  // namespace scene_participants_test
