#include "gameplay/teamai/states/synced_multi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/multianim/core/multi_anim_candidate.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/multianim/core/multi_anim_strategy.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace synced_multi_test {

using clip_fixture::Joint;
using clip_fixture::Plain;
using clip_fixture::Body;
using clip_fixture::WINDOW_MULTI;
using match_fixture::MATCH_TEST;

constexpr float kFrame = 1.0f / 60.0f;


struct WRITE_LOG {
  GAME_ACTOR* actor;
  int32_t channel;
  GROUP_REACH_WRITE write;
};
std::vector<WRITE_LOG> g_writes;
float g_target[4] = {};
int32_t g_has_target = 0;

class SYNCED_MULTI_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameTimer_InitRoot();
    GameTimer_StepRoot(kFrame);
    a = Slot(Home(), 1);
    b = Slot(Away(), 1);
    c = Slot(Away(), 2);
    g_writes.clear();
    g_has_target = 0;
    GROUP_REACH_SERVICES s{};
    s.write_reach_channel = [](GAME_ACTOR* x, int32_t channel, const GROUP_REACH_WRITE* w) {
      g_writes.push_back({x, channel, *w});
    };
    Anim_SetGroupReachServices(&s);
    TEAMAI_SYNC_SEAMS seams{};
    seams.Behavior_GetMoveTarget = [](GAME_ACTOR*, float out[4]) {
      std::memcpy(out, g_target, sizeof g_target);
      return g_has_target;
    };
    TeamAI_SetSyncSeams(&seams);
    candidate_ = MULTI_ANIM_CANDIDATE{};
  }
  void TearDown() override {
    Anim_SetGroupReachServices(nullptr);
    TeamAI_SetSyncSeams(nullptr);
    for (GAME_ACTOR* x : {a, b, c}) {
      x->anim_state->pair_record.candidate = nullptr;
      x->anim_player->player_flags &= ~ANIM_PLAYER_BLENDING;
    }
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  // The ring in order, slot by position, as the multi-actor start leaves it.
  void Bind(const ANIM_MULTI_CLIP* multi, std::vector<GAME_ACTOR*> ring) {
    for (size_t i = 0; i < ring.size(); ++i) {
      GAME_ACTOR* p = ring[i];
      p->anim_state->desc = &ANIM_STATE_SYNCED_MULTI;
      p->anim_state->time_in_state = 0.0f;
      p->anim_state->pair_record.candidate = &candidate_;
      p->anim_player->layer_a->clip = Anim_GetMultiClipActorClip(multi, static_cast<int32_t>(i));
      p->anim_player->layer_a->time = 0.0f;
      p->anim_player->layer_a->rate = 1.0f;
      SYNC_PARTICIPANT* s = TeamAI_GetSyncedParticipant(p);
      ASSERT_NE(s, nullptr);
      *s = SYNC_PARTICIPANT{};
      s->resource = multi;
      s->slot = static_cast<int32_t>(i);
      s->next = ring[(i + 1) % ring.size()];
      s->instance_key = 7;
      s->scale = 1.0f;
      s->animation = p->anim_player->layer_a->clip;
      s->correction_start = s->correction_end = 0.0f;
    }
  }
  static const WRITE_LOG* Find(GAME_ACTOR* p, int32_t channel) {
    for (const WRITE_LOG& w : g_writes)
      if (w.actor == p && w.channel == channel) return &w;
    return nullptr;
  }
  GAME_ACTOR* a = nullptr;
  GAME_ACTOR* b = nullptr;
  GAME_ACTOR* c = nullptr;
  MULTI_ANIM_CANDIDATE candidate_{};
};

TEST_F(SYNCED_MULTI_TEST, APairTurnsFasterTheCloserItsActorsStand) {
  struct CASE {
    float distance;
    int32_t per_frame;  // trunc(frame step x rate)
  };
  WINDOW_MULTI m({Body({}), Body({})});
  candidate_.flags_a = SYNC_PAIR_TURN;
  for (const CASE& k : {CASE{121.92f, 83}, CASE{213.36f, 50}, CASE{304.8f, 16}, CASE{400.0f, 16}, CASE{60.0f, 83}}) {
    Bind(m.Multi(), {a, b});
    Place(a, 0.0f, 0.0f);
    Place(b, k.distance, 0.0f);
    const int32_t facing = b->physics->facing;
    a->anim_state->move_angle = 0x3000;
    TeamAI_UpdateSyncedMultiAnim(a);
    EXPECT_EQ(TeamAI_GetSyncedParticipant(a)->pair_turn, k.per_frame) << k.distance;
    EXPECT_EQ(static_cast<uint16_t>(b->physics->facing - facing), k.per_frame) << k.distance;
    EXPECT_NEAR(std::hypot(b->physics->position[0], b->physics->position[2]), k.distance, 1e-3f);
  }
  // The partner (slot 1) never turns the pair; neither does a ring of three.
  Bind(m.Multi(), {a, b});
  TeamAI_UpdateSyncedMultiAnim(b);
  EXPECT_EQ(TeamAI_GetSyncedParticipant(b)->pair_turn, 0);
  WINDOW_MULTI three({Body({}), Body({}), Body({})});
  Bind(three.Multi(), {a, b, c});
  EXPECT_EQ(TeamAI_TurnSyncedPair(a, 0x1000), 0);
  TeamAI_UpdateSyncedMultiAnim(a);
  EXPECT_EQ(TeamAI_GetSyncedParticipant(a)->pair_turn, 0);
  EXPECT_EQ(TeamAI_CountSyncedParticipants(a), 3);
  EXPECT_EQ(TeamAI_GetSyncedPartner(a, 2), c);
}

// A's hand (joint 14) at a distance from every joint of B; the slot-0
// participant writes for the instance.
TEST_F(SYNCED_MULTI_TEST, HandGoalsFollowTheNearestPartnerJointAndTheLayerWeight) {
  struct CASE {
    const char* what;
    float distance;
    float layer_weight;  // 0: not weighted
    uint32_t channels_off;
    bool written;
    float weight;
    int32_t mode;
  } cases[] = {
      {"touching", 30.48f, 0.0f, 0, true, 1.0f, 3},
      {"half way", 45.72f, 0.0f, 0, true, 0.5f, 2},
      {"out of reach", 60.96f, 0.0f, 0, false, 0.0f, 0},
      {"0.3 under a layer weight of 0.5", 30.48f + 0.7f * 30.48f, 0.5f, 0, true, 0.15f, 2},
      {"channels off", 30.48f, 0.0f, GROUP_REACH_CHANNELS_OFF, true, 0.0f, 0},
  };
  candidate_.flags_a = 0;
  for (const CASE& k : cases) {
    SCOPED_TRACE(k.what);
    g_writes.clear();
    WINDOW_MULTI m({Body({{14, {k.distance, 100, 0, 1}}}, {500, 100, 0, 1}), Body({})});
    Bind(m.Multi(), {a, b});
    TeamAI_GetSyncedParticipant(a)->hand_contact = 1;
    a->anim_player->player_flags = k.layer_weight > 0.0f ? (a->anim_player->player_flags | ANIM_PLAYER_BLENDING)
                                                         : (a->anim_player->player_flags & ~ANIM_PLAYER_BLENDING);
    a->anim_player->layer_a->weight = k.layer_weight > 0.0f ? k.layer_weight : 1.0f;
    a->anim_state->flag_word2 = k.channels_off;
    TeamAI_UpdateSyncedMultiAnim(a);
    a->anim_state->flag_word2 = 0;
    const WRITE_LOG* w = Find(a, 0);
    ASSERT_EQ(w != nullptr, k.written);
    if (!w) continue;
    EXPECT_NEAR(w->write.weight, k.weight, 1e-3f);
    EXPECT_EQ(w->write.mode, k.mode);
    EXPECT_EQ(w->write.target[3], 1.0f) << "the target is written even at weight 0";
  }
  // Without the hand-contact flag, or from slot 1, nothing is written.
  g_writes.clear();
  WINDOW_MULTI m({Body({{14, {10, 100, 0, 1}}}), Body({})});
  Bind(m.Multi(), {a, b});
  TeamAI_UpdateSyncedMultiAnim(a);
  TeamAI_GetSyncedParticipant(b)->hand_contact = 1;
  TeamAI_UpdateSyncedMultiAnim(b);
  EXPECT_TRUE(g_writes.empty());
}

TEST_F(SYNCED_MULTI_TEST, TheDriftSlidesOverItsWindowAndTheEndReAimsOnlyInTheLastThreeSeconds) {
  // 151 keys: a 5-second animation without root travel.
  WINDOW_MULTI m({Body({}, {0, 100, 0, 1}, 151), Body({}, {0, 100, 0, 1}, 151)});
  Bind(m.Multi(), {a, b});
  Place(a, 0.0f, 0.0f);
  SYNC_PARTICIPANT* p = TeamAI_GetSyncedParticipant(a);
  p->error[0] = 100.0f;
  p->error[1] = -40.0f;
  p->correction_start = 1.0f;
  p->correction_end = 2.0f;
  struct STEP {
    float t, x;
  };
  for (const STEP& s : {STEP{1.0f, 0.0f}, STEP{1.5f, 50.0f}, STEP{2.0f, 100.0f}, STEP{2.4f, 100.0f}}) {
    a->anim_player->layer_a->time = s.t;
    TeamAI_UpdateSyncedMultiAnim(a);
    EXPECT_NEAR(a->physics->position[0], s.x, 1e-3f) << s.t;
    EXPECT_NEAR(a->physics->position[2], -0.4f * s.x, 1e-3f) << s.t;
  }
  // Re-aim at the move target: not 3.5 s before the end, then at 2.5 s.
  candidate_.participants[0].flags = SYNC_REAIM;
  const float target[4] = {400.0f, 0.0f, 300.0f, 1.0f};
  std::memcpy(g_target, target, sizeof target);
  g_has_target = 1;
  a->anim_player->layer_a->time = 1.5f;
  TeamAI_UpdateSyncedMultiAnim(a);
  EXPECT_FLOAT_EQ(p->correction_end, 2.0f);
  a->anim_player->layer_a->time = 2.5f;
  TeamAI_UpdateSyncedMultiAnim(a);
  EXPECT_FLOAT_EQ(p->correction_start, 2.5f);
  EXPECT_FLOAT_EQ(p->correction_end, 5.0f);
  EXPECT_NEAR(p->error[0], 300.0f, 1e-3f);
  EXPECT_NEAR(p->error[1], 340.0f, 1e-3f);
  // The new window ends at the animation's end: no second re-aim; the
  // drift brings A onto the target by the end.
  g_target[0] = -999.0f;
  for (float t : {3.75f, 5.0f}) {
    a->anim_player->layer_a->time = t;
    TeamAI_UpdateSyncedMultiAnim(a);
  }
  EXPECT_NEAR(a->physics->position[0], 400.0f, 1e-2f);
  EXPECT_NEAR(a->physics->position[2], 300.0f, 1e-2f);
}

TEST_F(SYNCED_MULTI_TEST, ABrokenRingEndsTheInstanceForEveryParticipant) {
  WINDOW_MULTI m({Body({}), Body({}), Body({})});
  struct CASE {
    const char* what;
    const ANIM_STATE_DESC* b_state;
    bool holds;
  };
  // Another state of the contact row's category keeps no participant
  // block: its words are never read as a ring link.
  for (const CASE& k : {CASE{"left for the move state", &ANIM_STATE_MOVE, false},
                        CASE{"left for another 0x43 state", &ANIM_STATE_STEP_OUT, false},
                        CASE{"in the contact row", &ANIM_STATE_SYNCED_CONTACT, true}}) {
    Bind(m.Multi(), {a, b, c});
    b->anim_state->desc = k.b_state;
    TeamAI_UpdateSyncedMultiAnim(a);
    if (k.holds) {
      EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_SYNCED_MULTI) << k.what;
      continue;
    }
    // A's check ends A and C, not B (the default standing state; the move
    // state's enter may pick its variant).
    EXPECT_EQ(Anim_GetStateCategory(a), 1) << k.what;
    EXPECT_EQ(Anim_GetStateCategory(c), 1) << k.what;
    EXPECT_EQ(b->anim_state->desc, k.b_state) << k.what;
    EXPECT_EQ(a->anim_state->prev_desc, &ANIM_STATE_SYNCED_MULTI) << k.what;
    EXPECT_EQ(TeamAI_CountSyncedParticipants(a), 0) << k.what;
  }
  // Leaving a whole ring links the partner past the actor.
  Bind(m.Multi(), {a, b, c});
  TeamAI_FinishSyncedMultiAnim(b, nullptr);
  EXPECT_EQ(TeamAI_GetSyncedParticipant(a)->next, c);
  EXPECT_EQ(TeamAI_CountSyncedParticipants(a), 2);
}

// The state's block is the multi-actor participant record: the shared
// group operations walk and relink the same ring through the state's
// strategy object.
TEST_F(SYNCED_MULTI_TEST, TheMultiActorGroupOperationsWorkOnTheSynchronisedRing) {
  WINDOW_MULTI m({Body({}), Body({}), Body({})});
  Bind(m.Multi(), {a, b, c});
  const MULTI_ANIM_UTIL* u = TeamAI_GetSyncedUtil();
  EXPECT_EQ(u->GetParticipant(a), TeamAI_GetSyncedParticipant(a));
  EXPECT_EQ(MultiAnim_LeaveGroup(u, b), TeamAI_GetSyncedParticipant(b));
  EXPECT_EQ(TeamAI_GetSyncedParticipant(a)->next, c);
  EXPECT_EQ(TeamAI_CountSyncedParticipants(a), 2);
  EXPECT_EQ(TeamAI_GetSyncedPartner(c, 1), a);
  // Outside the synchronised rows there is no block.
  a->anim_state->desc = &ANIM_STATE_MOVE;
  EXPECT_EQ(u->GetParticipant(a), nullptr);
}

// A seeded live possession: two players bound into one instance (as the
// multi-actor start leaves them) slide onto their start points through the
// frame step alone, and the frame after one partner leaves ends the other.
class SYNCED_MATCH_TEST : public match_fixture::GAME_START_TEST {};

TEST_F(SYNCED_MATCH_TEST, APairSlidesOntoItsStartPointsAndEndsWhenAPartnerLeaves) {
  TEAM_GAME_RECORD* o = StartLivePossession(3);
  GAME_ACTOR* ring[2] = {Slot(o, 2), Slot(Rules_GetState()->defence, 2)};
  WINDOW_MULTI m({Body({}, {0, 100, 0, 1}, 151), Body({}, {0, 100, 0, 1}, 151)});  // 5 s each
  MULTI_ANIM_CANDIDATE candidate{};
  float start[2][2];
  for (int32_t i = 0; i < 2; ++i) {
    GAME_ACTOR* x = ring[i];
    // In the back court, a metre apart and clear of the others' bodies.
    const float back = -static_cast<float>(Actor_GetAttackDirection(o)) * 900.0f;
    Place(x, -400.0f + 100.0f * static_cast<float>(i), back);
    ASSERT_EQ(MultiAnim_SwitchAnimState(x, &ANIM_STATE_SYNCED_MULTI, nullptr), 1);
    x->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    x->anim_state->pair_record.candidate = &candidate;
    SYNC_PARTICIPANT* p = TeamAI_GetSyncedParticipant(x);
    ASSERT_NE(p, nullptr);
    *p = SYNC_PARTICIPANT{};
    p->resource = m.Multi();
    p->slot = i;
    p->next = ring[1 - i];
    p->instance_key = 11;
    p->scale = x->scale;
    p->animation = Anim_GetMultiClipActorClip(m.Multi(), i);
    start[i][0] = x->physics->position[0] + 60.0f;
    start[i][1] = x->physics->position[2] - 30.0f;
    p->error[0] = 60.0f;
    p->error[1] = -30.0f;
    p->correction_start = 0.0f;
    p->correction_end = 0.5f;
    TeamAI_StartSyncedParticipant(x, nullptr, 2, 0.0f, 0.0f, 1.0f);
  }
  Actor_LinkActors(ring, 2);  // the partners' bodies do not push each other
  for (int32_t f = 0; f < 45; ++f) Player_StepGameFrame(1.0f / 60.0f);
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(ring[i]->anim_state->desc, &ANIM_STATE_SYNCED_MULTI) << i;
    EXPECT_NEAR(ring[i]->physics->position[0], start[i][0], 0.5f) << i;
    EXPECT_NEAR(ring[i]->physics->position[2], start[i][1], 0.5f) << i;
    EXPECT_FLOAT_EQ(TeamAI_GetSyncedParticipant(ring[i])->progress, 1.0f) << i;
  }
  EXPECT_EQ(TeamAI_CountSyncedParticipants(ring[0]), 2);
  // The defender leaves for the move state: the next frame stands the
  // attacker down too.
  ring[1]->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(ring[1], &ANIM_STATE_MOVE);
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_NE(ring[0]->anim_state->desc, &ANIM_STATE_SYNCED_MULTI);
  EXPECT_EQ(ring[0]->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  EXPECT_EQ(TeamAI_GetSyncedParticipant(ring[0]), nullptr);
}

}  // namespace synced_multi_test
