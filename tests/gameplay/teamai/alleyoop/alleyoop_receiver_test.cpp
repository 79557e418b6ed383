#include "gameplay/teamai/alleyoop/alleyoop_receiver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/body/foot_lock.h"
#include "gameplay/anim/body/reach_channels.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/player_pass.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/teamai/alleyoop/alleyoop_choice.h"
#include "gameplay/teamai/alleyoop/alleyoop_finish.h"
#include "gameplay/teamai/alleyoop/alleyoop_table.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "engine/math/angle.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/default_clips_fixture.h"
#include "gameplay/teamai/core/team_ai_hooks.h"
#include "tests/support/match_fixture.h"

namespace alleyoop_receiver_test {

using clip_fixture::WINDOW_CLIP;
using match_fixture::MATCH_TEST;

std::map<const GAME_ACTOR*, TEAMAI_CONTACT_RECORD>& Records() {
  static std::map<const GAME_ACTOR*, TEAMAI_CONTACT_RECORD> records;
  return records;
}
TEAMAI_CONTACT_RECORD* RecordOf(const GAME_ACTOR* a) { return &Records()[a]; }
int32_t OnCatch(GAME_ACTOR*, GAME_BALL*, float, int32_t, const TEAMAI_TOUCH_RECORD*) { return 0; }
CLIP_DESCRIPTION Clip(uint32_t flags = 0) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.flags = flags;
  d.events = {{40, 0.2f, {}}, {21, 0.5f, {}}};
  return d;
}

class ALLEYOOP_RECEIVER_STATE_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    StartStepped();
    r = Slot(Home(), 4);
    TEAMAI_BALL_CONTACT_SEAMS contact{};
    contact.Actor_GetContactRecord = RecordOf;
    TeamAI_SetBallContactSeams(&contact);
    ALLEYOOP_RECEIVER_SEAMS seams{};
    seams.Anim_OnAlleyOopContact = OnCatch;
    TeamAI_SetAlleyOopReceiverSeams(&seams);
    saved_wait = AlleyOopWaitAnim.animation.get();
    saved_approach = AlleyOopApproachAnim.animation.get();
    AlleyOopWaitAnim.animation = wait.Clip();
    AlleyOopApproachAnim.animation = approach.Clip();
    TeamAI_ClearAlleyOopState();
    record.catch_hands = ALLEYOOP_HAND_FIRST;
    record.flags = ALLEYOOP_STANDING;
    record.takeoff_time = 0.2f, record.catch_time = 0.5f;
    Place(r, 0.0f, 0.0f);
  }
  void TearDown() override {
    TeamAI_ClearAlleyOopState();
    AlleyOopWaitAnim.animation = const_cast<ANIM_CLIP*>(saved_wait);
    AlleyOopApproachAnim.animation = const_cast<ANIM_CLIP*>(saved_approach);
    TeamAI_SetAlleyOopReceiverSeams(nullptr);
    TeamAI_SetBallContactSeams(nullptr);
    Records().clear();
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  const ANIM_CLIP* Playing() const { return r->anim_player->layer_a->clip; }
  ALLEYOOP_STATE& Ao() { return *TeamAI_GetAlleyOopState(); }
  GAME_ACTOR* r = nullptr;
  WINDOW_CLIP wait{Clip()}, approach{Clip()}, turn{Clip()}, finish{Clip()}, mirrored{Clip(0x4u)};
  ALLEYOOP_FINISH record{};
  const ANIM_CLIP* saved_wait = nullptr;
  const ANIM_CLIP* saved_approach = nullptr;
};

TEST_F(ALLEYOOP_RECEIVER_STATE_TEST, WaitPlaysTheTurnTheApproachOrTheWait) {
  const float bz = static_cast<float>(Actor_GetAttackDirection(r->team)) * 1274.445f;
  const int32_t hb = static_cast<int32_t>(Util_Atan2Angle16(0.0f, bz));
  struct {
    int32_t standing;
    bool with_turn;
    int32_t gap;  // from the basket's heading to the start point's
    const WINDOW_CLIP* plays;
  } cases[] = {
      {1, true, 0, &turn},
      {1, false, 0, &wait},
      {0, false, 0x4000, &approach},  // exactly 90 degrees still runs
      {0, false, 0x4100, &wait},
  };
  for (const auto& k : cases) {
    Ao().approach_turn = k.with_turn ? turn.Clip() : nullptr;
    TeamAI_VectorAtHeading(hb + k.gap, Ao().second_point, 300.0f);
    TeamAI_StartAlleyOopWait(r, 0, GameTimer_GetRootSeconds() + 1.0f, k.standing);
    EXPECT_EQ(r->anim_state->desc, &ALLEYOOP_WAIT_STATE);
    EXPECT_EQ(Playing(), k.plays->Clip()) << k.standing << " " << k.gap;
    EXPECT_EQ(RecordOf(r)->priority, 1000);
    EXPECT_TRUE(RecordOf(r)->flags & 0x20u);
    EXPECT_EQ(RecordOf(r)->pair_callback, &TeamAI_ReactToContactPlain);
  }
  // The turn's end loops the wait until the jump time.
  Ao().approach_turn = turn.Clip();
  TeamAI_StartAlleyOopWait(r, 0, GameTimer_GetRootSeconds() + 1.0f, 1);
  TeamAI_FinishAlleyOopWait(r, turn.Clip());
  EXPECT_EQ(r->anim_state->desc, &ALLEYOOP_WAIT_STATE);
  EXPECT_EQ(Playing(), wait.Clip());
  TeamAI_UpdateAlleyOopWait(r);
  EXPECT_EQ(r->anim_state->desc, &ALLEYOOP_WAIT_STATE) << "before the jump time";
  GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + 1.0f);
  TeamAI_UpdateAlleyOopWait(r);
  EXPECT_EQ(r->anim_state->desc, &ALLEYOOP_LOB_FINISH_STATE) << "no chosen record: the lob finish";
}

TEST_F(ALLEYOOP_RECEIVER_STATE_TEST, JumpRowAndCatchHands) {
  struct {
    bool with_record;
    int32_t lob_catch, self_lob, strict;
    bool mirrored_clip;
    const ANIM_STATE_DESC* row;
    uint32_t hands;
  } cases[] = {
      {true, 0, 0, 0, false, &ALLEYOOP_FINISH_STATE, ALLEYOOP_HAND_FIRST},
      {true, 0, 0, 0, true, &ALLEYOOP_FINISH_STATE, ALLEYOOP_HAND_SECOND},  // a mirror swaps the hands
      {true, 0, 1, 0, false, &ALLEYOOP_SELF_FINISH_STATE, ALLEYOOP_HAND_FIRST},
      {true, 1, 0, 0, false, &ALLEYOOP_LOB_FINISH_STATE, 0u},  // a plain lob catch arms no hands
      {true, 1, 0, 1, false, &ALLEYOOP_LOB_FINISH_STATE, ALLEYOOP_HAND_FIRST},
      {false, 0, 0, 1, false, &ALLEYOOP_LOB_FINISH_STATE, 0u},  // no record, nothing to arm
  };
  for (const auto& k : cases) {
    Records().clear();
    Ao().record = k.with_record ? &record : nullptr;
    Ao().lob_catch = k.lob_catch, Ao().self_lob = k.self_lob, Ao().strict_lob = k.strict;
    Ao().finish_animation = k.mirrored_clip ? mirrored.Clip() : finish.Clip();
    Ao().finish_heading = 0x1234;
    r->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    TeamAI_StartAlleyOopJump(r);
    EXPECT_EQ(r->anim_state->desc, k.row) << k.lob_catch << k.self_lob << k.strict;
    EXPECT_TRUE(r->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
    EXPECT_EQ(RecordOf(r)->catch_hands, k.hands) << k.lob_catch << k.self_lob << k.strict << k.mirrored_clip;
    EXPECT_EQ(RecordOf(r)->callback != nullptr, k.hands != 0u);
    EXPECT_EQ(TeamAI_GetAlleyOopScratch(r)->mirrored, k.mirrored_clip ? 1 : 0);
    const NAMED_SCRIPT_RECORD* script = Player_GetScriptRecord(r);
    EXPECT_EQ(script->alleyoop.heading, 0x1234);
    EXPECT_FLOAT_EQ(script->alleyoop.preset, -32.15223f);
  }
  // A switch out disarms the catch.
  TeamAI_ExitAlleyOopState(r);
  EXPECT_EQ(RecordOf(r)->catch_hands, 0u);
  EXPECT_EQ(RecordOf(r)->flags & 0x28u, 0x8u);
  EXPECT_EQ(RecordOf(r)->priority, 0);
}

TEST_F(ALLEYOOP_RECEIVER_STATE_TEST, OpponentTouchesCountInTheFinish) {
  Ao().record = &record;
  Ao().finish_animation = finish.Clip();
  TeamAI_StartAlleyOopJump(r);
  ASSERT_EQ(RecordOf(r)->pair_callback, &TeamAI_CountOpponentContact);
  GAME_ACTOR* mate = Slot(Home(), 1);
  GAME_ACTOR* opponent = Slot(Away(), 1);
  TeamAI_CountOpponentContact(r, mate);
  TeamAI_CountOpponentContact(r, opponent);
  TeamAI_CountOpponentContact(r, opponent);
  EXPECT_EQ(TeamAI_GetAlleyOopScratch(r)->contact_count, 2);
}

TEST_F(ALLEYOOP_RECEIVER_STATE_TEST, TakeoffSteerByTheRecordKind) {
  // The start point 100 cm aside of the line to the basket.
  const float bz = static_cast<float>(Actor_GetAttackDirection(r->team)) * 1274.445f;
  Ao().record = &record;
  Ao().start_point[0] = 0.0f, Ao().start_point[2] = bz / 2.0f;
  Ao().start_offset = 0.1f;
  Place(r, 100.0f, bz / 2.0f);
  struct {
    uint32_t derived, flags;
    int32_t lob_catch;
    float dx, deadline;
  } cases[] = {
      {ALLEYOOP_DERIVED_LAYUP, ALLEYOOP_STANDING, 0, 0.0f, 0.2f},   // a layup is not pulled
      {0, ALLEYOOP_STANDING, 0, -38.1f, 0.2f},                      // a dunk: 38.1 cm toward the line
      {0, ALLEYOOP_STANDING, 1, -38.1f, 0.5f},                      // a lob catch waits for the catch
      {0, 0, 0, -38.1f, 0.0f},                                      // moving: 0.2 s before the takeoff
  };
  for (const auto& k : cases) {
    record.derived_flags = k.derived, record.flags = k.flags;
    Ao().lob_catch = k.lob_catch;
    float steer[5];
    TeamAI_GetTakeoffSteer(r, steer);
    EXPECT_NEAR(steer[0], k.dx, 1e-3f) << k.derived << " " << k.flags;
    EXPECT_NEAR(steer[1], 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(steer[3], 0.1f);
    EXPECT_NEAR(steer[4], k.deadline, 1e-6f) << k.derived << " " << k.flags << " " << k.lob_catch;
  }
}

// The steer eases its offset in from the start offset to the deadline and
// keeps the fraction it applied: over the window the receiver moves by the
// whole offset once, however the frames fall, and not before or after.
TEST_F(ALLEYOOP_RECEIVER_STATE_TEST, TakeoffSteerMovesTheWholeOffsetOnce) {
  ANIM_LAYER* l = r->anim_player->layer_a;
  l->clip = finish.Clip();
  l->rate = 1.0f;
  Place(r, 100.0f, 200.0f);
  float steer[5] = {30.0f, -12.0f, 0.0f, 0.1f, 0.5f};
  for (float t : {0.0f, 0.1f}) {
    l->time = t;
    TeamAI_ApplyTakeoffSteer(r, steer);
  }
  EXPECT_FLOAT_EQ(r->physics->position[0], 100.0f) << "nothing up to the start offset";
  l->time = 0.3f;
  TeamAI_ApplyTakeoffSteer(r, steer);
  EXPECT_NEAR(r->physics->position[0], 115.0f, 1e-3f) << "half way through the window";
  EXPECT_NEAR(steer[2], 0.5f, 1e-6f);
  for (float t : {0.37f, 0.44f, 0.61f, 0.9f}) {
    l->time = t;
    TeamAI_ApplyTakeoffSteer(r, steer);
  }
  EXPECT_NEAR(r->physics->position[0], 130.0f, 1e-3f);
  EXPECT_NEAR(r->physics->position[2], 188.0f, 1e-3f);
  l->rate = -1.0f;
  l->time = 0.3f;
  TeamAI_ApplyTakeoffSteer(r, steer);
  EXPECT_NEAR(r->physics->position[0], 130.0f, 1e-3f) << "a channel playing backwards is not steered";
}

TEST_F(ALLEYOOP_RECEIVER_STATE_TEST, BreakOutOnlyAfterTheHold) {
  Ao().record = &record;
  Ao().finish_animation = finish.Clip();
  Ao().cleared = 1;
  TeamAI_StartAlleyOopJump(r);
  ACTOR_CONTROLLER controller = *r->controller;
  r->controller->stick_magnitude = 0.95f;
  r->anim_state->reaction_code = 1;
  r->anim_state->reaction_time = GameTimer_GetRootSeconds();
  EXPECT_EQ(TeamAI_TryFinishBreakOut(r), 0) << "the hold keeps the finish";
  EXPECT_EQ(r->anim_state->desc, &ALLEYOOP_FINISH_STATE);
  GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + 10.01f);
  EXPECT_EQ(TeamAI_TryFinishBreakOut(r), 1);
  EXPECT_EQ(r->anim_state->desc, &ANIM_STATE_ACTION) << "free movement: the locomotion state";
  *r->controller = controller;
}

TEST_F(ALLEYOOP_RECEIVER_STATE_TEST, SelfLobHandsReachTheirPointsAroundTheCatch) {
  Ao().record = &record;
  Ao().self_lob = 1;
  Ao().finish_animation = finish.Clip();
  TeamAI_StartAlleyOopJump(r);
  ASSERT_EQ(r->anim_state->desc, &ALLEYOOP_SELF_FINISH_STATE);
  const float now = GameTimer_GetRootSeconds();
  const float points[2][4] = {{10.0f, 250.0f, 20.0f, 1.0f}, {-10.0f, 252.0f, 20.0f, 1.0f}};
  for (int32_t k = 0; k < 4; ++k) Ao().first_hand_point[k] = points[0][k], Ao().second_hand_point[k] = points[1][k];
  struct {
    float before;  // catch time minus now
    int32_t second_hand, locked, channels_off;
    float weight;
    int32_t mode;
  } cases[] = {
      {0.05f, 1, 0, 0, 0.6667f, 2}, {0.0f, 1, 0, 0, 1.0f, 3}, {-0.1f, 1, 0, 0, 0.0f, 0},
      {0.05f, 0, 0, 0, 0.6667f, 2},  // only the catching hand reaches
      {0.05f, 1, 0, 1, 0.0f, 0},     // bit 6: every hand goal at weight 0
      {0.05f, 1, 1, 0, -1.0f, 0},    // hands locked: no reach at all
  };
  for (const auto& c : cases) {
    ANIM_STATE* st = r->anim_state;
    for (ANIM_REACH_CHANNEL& ch : st->reach_channels) ch = ANIM_REACH_CHANNEL{};
    for (int32_t h = 0; h < 2; ++h) Anim_GetLimbTarget(r->physics, h)->weight = -1.0f;
    Ao().catch_time = now + c.before;
    Ao().first_hand_catch = 1, Ao().second_hand_catch = c.second_hand;
    st->flag_word = c.locked ? ALLEYOOP_HANDS_LOCKED : 0u;
    st->flag_word2 = c.channels_off ? ANIM_REACH_DISABLED : 0u;
    TeamAI_UpdateAlleyOopFinish(r);
    for (int32_t h = 0; h < 2; ++h) {
      const ANIM_REACH_CHANNEL& ch = st->reach_channels[h];
      const bool reaches = !c.locked && (h == 0 || c.second_hand);
      SCOPED_TRACE(testing::Message() << c.before << " hand " << h);
      EXPECT_EQ(ch.stamp, reaches ? GameTimer_GetStepCount() : 0);
      EXPECT_NEAR(ch.weight, reaches ? c.weight : 0.0f, 1e-3f);
      EXPECT_EQ(ch.state, reaches ? c.mode : 0);
      EXPECT_NEAR(Anim_GetLimbTarget(r->physics, h)->weight, reaches ? c.weight : -1.0f, 1e-3f) << "the rig's hand";
      if (reaches) EXPECT_FLOAT_EQ(ch.target.y, points[h][1]);
    }
    const bool reaching = !c.locked && c.before > -0.0833f && c.before < 0.0833f;
    EXPECT_EQ((st->flag_word & ALLEYOOP_HANDS_REACH) != 0u, reaching) << c.before;
  }
  r->anim_state->flag_word2 = 0u;
}

TEST_F(ALLEYOOP_RECEIVER_STATE_TEST, InTheFrameStepTheCatchingHandReachesInAndLetsGo) {
  Ao().record = &record;
  Ao().self_lob = 1;
  Ao().finish_animation = finish.Clip();
  TeamAI_StartAlleyOopJump(r);
  ASSERT_EQ(r->anim_state->desc, &ALLEYOOP_SELF_FINISH_STATE);
  const float point[4] = {0.0f, 260.0f, 40.0f, 1.0f};
  for (int32_t k = 0; k < 4; ++k) Ao().first_hand_point[k] = point[k];
  Ao().first_hand_catch = 1, Ao().second_hand_catch = 0;
  Ao().catch_time = GameTimer_GetRootSeconds() + 0.2f;
  std::vector<float> weights;
  for (int32_t f = 0; f < 24 && r->anim_state->desc == &ALLEYOOP_SELF_FINISH_STATE; ++f) {
    GameTimer_StepRoot(1.0f / 60.0f);
    Anim_StepPlayers();
    weights.push_back(r->anim_state->reach_channels[0].weight);
    if (weights.back() > 0.0f) EXPECT_FLOAT_EQ(r->anim_state->reach_channels[0].target.y, point[1]);
  }
  ASSERT_EQ(weights.size(), 24u) << "the finish plays on through the catch";
  EXPECT_EQ(weights.front(), 0.0f);
  EXPECT_EQ(*std::max_element(weights.begin(), weights.end()), 1.0f) << "full at the catch";
  EXPECT_EQ(weights.back(), 0.0f) << "let go 0.0833 s after it";
  EXPECT_EQ(r->anim_state->reach_channels[1].state, 0) << "the other hand is not caught with";
}

TEST_F(ALLEYOOP_RECEIVER_STATE_TEST, SteeredStateClearsOnlyInLivePlay) {
  float* steer = TeamAI_GetAlleyOopScratch(r)->steer;
  steer[0] = 5.0f;
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  const int32_t saved = ball->state;
  ball->state = 1;
  GameType_SetState(3);
  TeamAI_UpdateSteeredState(r);
  EXPECT_EQ(steer[0], 5.0f) << "outside game state 10 nothing changes";
  GameType_SetState(10);
  TeamAI_UpdateSteeredState(r);
  EXPECT_EQ(steer[0], 0.0f) << "a held ball clears the steer";
  // A loose ball: the hand-goal step fades the goal nobody set this frame
  // once the rig has used it, and keeps the one set now.
  ball->state = 0;
  const float point[4] = {0.0f, 200.0f, 30.0f, 1.0f};
  Anim_StepHandReach(r, 0, point, 1.0f);
  GameTimer_StepRoot(1.0f / 60.0f);
  Anim_GetLimbTarget(r->physics, 0)->weight = 0.0f;  // the limb pass used it
  Anim_StepHandReach(r, 1, point, 1.0f);
  TeamAI_UpdateSteeredState(r);
  EXPECT_EQ(r->anim_state->reach_channels[0].state, 1) << "fading out";
  EXPECT_LT(r->anim_state->reach_channels[0].weight, 1.0f);
  EXPECT_EQ(r->anim_state->reach_channels[1].state, 3);
  EXPECT_EQ(r->anim_state->reach_channels[1].weight, 1.0f);
  ball->state = saved;
}

}  // namespace alleyoop_receiver_test

namespace alleyoop_receiver_test {

// A live frame with the default set: the shipped layup record takes a
// standing receiver's lob, he waits, jumps at his time and plays the finish.
class ALLEYOOP_MATCH_FRAME_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    clips = std::make_unique<default_clips_fixture::LOADED_CLIPS>();
    StartStepped();
    TeamAI_ResolveAlleyOopTables();
    TEAMAI_BALL_CONTACT_SEAMS contact{};
    contact.Actor_GetContactRecord = RecordOf;
    TeamAI_SetBallContactSeams(&contact);
  }
  void TearDown() override {
    TeamAI_SetBallContactSeams(nullptr);
    Records().clear();
    clips.reset();
    TeamAI_ResolveAlleyOopTables();
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  std::unique_ptr<default_clips_fixture::LOADED_CLIPS> clips;
};

TEST_F(ALLEYOOP_MATCH_FRAME_TEST, DefaultLayupCatchesALob) {
  const ALLEYOOP_FINISH* shipped = &TeamAI_GetAlleyOopTable(ALLEYOOP_TABLE_MAIN)[0];
  ASSERT_EQ(TeamAI_IsAlleyOopUsable(shipped, ALLEYOOP_TABLE_MAIN), 1);
  // A game start after the set is gone forgets its clips (the next one finds them again).
  {
    const std::unique_ptr<default_clips_fixture::LOADED_CLIPS> loaded = std::move(clips);
  }
  TeamAI_ResolveAlleyOopTables();
  EXPECT_EQ(TeamAI_IsAlleyOopUsable(shipped, ALLEYOOP_TABLE_MAIN), 0);
  clips = std::make_unique<default_clips_fixture::LOADED_CLIPS>();
  TeamAI_ResolveAlleyOopTables();
  ASSERT_EQ(TeamAI_IsAlleyOopUsable(shipped, ALLEYOOP_TABLE_MAIN), 1);
  EXPECT_NEAR(shipped->catch_time, 0.9f, 1e-3f);
  EXPECT_GT(shipped->catch_root[1], 200.0f) << "caught high";
  GAME_ACTOR* r = Slot(Home(), 4);
  GAME_ACTOR* passer = Slot(Home(), 1);
  Rules_GetState()->offence = r->team;
  const float bz = static_cast<float>(Actor_GetAttackDirection(r->team)) * 1274.445f;
  const float toward = bz > 0.0f ? 1.0f : -1.0f;
  Place(r, 0.0f, bz - toward * 250.0f);
  Place(passer, 250.0f, bz - toward * 750.0f);
  r->physics->velocity[0] = r->physics->velocity[2] = 0.0f;
  ASSERT_EQ(TeamAI_ChooseAlleyOop(passer, r, 0), 1);
  const ALLEYOOP_STATE& ao = *TeamAI_GetAlleyOopState();
  EXPECT_EQ(ao.record, shipped);
  EXPECT_TRUE(ao.finish_animation == clips->Clip(ANIM_CLIP_ALLEYOOP_LAYUP) ||
              ao.finish_animation == clips->Clip(ANIM_CLIP_ALLEYOOP_LAYUP_M));
  const float now = GameTimer_GetRootSeconds();
  TeamAI_StartAlleyOopWait(r, ao.selection_frame, now + ao.delay, 1);
  EXPECT_EQ(r->anim_state->desc, &ALLEYOOP_WAIT_STATE);
  GameTimer_SetRootSeconds(now + ao.delay + 0.01f);
  TeamAI_UpdateAlleyOopWait(r);
  EXPECT_EQ(r->anim_state->desc, &ALLEYOOP_FINISH_STATE);
  EXPECT_EQ(RecordOf(r)->catch_hands, ao.finish_animation == clips->Clip(ANIM_CLIP_ALLEYOOP_LAYUP)
                                          ? shipped->catch_hands
                                          : (shipped->catch_hands == ALLEYOOP_HAND_FIRST ? ALLEYOOP_HAND_SECOND
                                                                                         : ALLEYOOP_HAND_FIRST));
  EXPECT_LT(ao.catch_time - GameTimer_GetRootSeconds(), 1.0f) << "the catch comes within the finish";
}

}  // namespace alleyoop_receiver_test
