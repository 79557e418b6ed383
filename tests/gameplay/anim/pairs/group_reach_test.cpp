#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/anim/body/landing_states.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/anim/state/anim_tables.h"
#include "gameplay/multianim/contacts/body_contact_start.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/teamai/states/midair_collision.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/court/player_queries.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace group_reach_test {

using clip_fixture::Body;
using clip_fixture::WINDOW_MULTI;
using clip_fixture::Joint;
using clip_fixture::Plain;
using match_fixture::MATCH_TEST;


struct WRITE_LOG {
  GAME_ACTOR* actor;
  int32_t channel;
  GROUP_REACH_WRITE write;
};
std::vector<WRITE_LOG> g_writes;
void RecordWrite(GAME_ACTOR* a, int32_t channel, const GROUP_REACH_WRITE* w) { g_writes.push_back({a, channel, *w}); }

class GROUP_REACH_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    a = Slot(Home(), 1);
    b = Slot(Away(), 1);
    c = Slot(Away(), 2);
    g_writes.clear();
    GROUP_REACH_SERVICES s{};
    s.write_reach_channel = RecordWrite;
    Anim_SetGroupReachServices(&s);
  }
  void TearDown() override {
    Anim_SetGroupReachServices(nullptr);
    GameType_SetDrillRunning(0);
    MATCH_TEST::TearDown();
  }
  // The actors join one group in the ring order given, slot by position.
  static void Join(const ANIM_MULTI_CLIP* multi, std::vector<GAME_ACTOR*> ring) {
    for (size_t i = 0; i < ring.size(); ++i) {
      GAME_ACTOR* p = ring[i];
      p->anim_state->desc = &ANIM_STATE_GROUP_LANDING_TURN;
      p->anim_player->layer_a->time = 0.0f;
      MULTI_ANIM_PARTICIPANT* r = MultiAnim_GetParticipantRecord(p);
      *r = MULTI_ANIM_PARTICIPANT{};
      r->resource = multi;
      r->slot = static_cast<int32_t>(i);
      r->next = ring[(i + 1) % ring.size()];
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
};

// A's right hand (joint 14) at a distance along x from every joint of B.
TEST_F(GROUP_REACH_TEST, HandWeightFollowsTheNearestPartnerJoint) {
  struct CASE {
    float dist;
    bool written;
    float weight;
    int32_t mode;
  } cases[] = {
      {20.0f, true, 1.0f, 3},      {30.48f, true, 1.0f, 3},     {45.72f, true, 0.5f, 2},
      {45.0f, true, 0.523622f, 2}, {60.96f, false, 0.0f, 0}, {80.0f, false, 0.0f, 0},
  };
  for (const CASE& k : cases) {
    SCOPED_TRACE(k.dist);
    g_writes.clear();
    // A's other joints (and its left hand) stand far off every joint of B.
    WINDOW_MULTI m({Body({{14, {k.dist, 100, 0, 1}}}, {500, 100, 0, 1}), Body({})});
    Join(m.Multi(), {a, b});
    Anim_UpdateGroupLandingReach(a);
    const WRITE_LOG* w = Find(a, 0);
    ASSERT_EQ(w != nullptr, k.written);
    EXPECT_EQ(Find(a, 1), nullptr) << "the left hand is far from B";
    if (!w) continue;
    EXPECT_NEAR(w->write.weight, k.weight, 1e-4f);  // joint translations are stored quantised
    EXPECT_EQ(w->write.mode, k.mode);
    EXPECT_EQ(w->write.flags, 0);
  }
}

// Unset, the write lands in the actor's own reach channel.
TEST_F(GROUP_REACH_TEST, WithoutAWriterTheStatesChannelIsWritten) {
  Anim_SetGroupReachServices(nullptr);
  WINDOW_MULTI m({Body({{14, {20.0f, 100, 0, 1}}}, {500, 100, 0, 1}), Body({})});
  Join(m.Multi(), {a, b});
  Anim_UpdateGroupLandingReach(a);
  const ANIM_REACH_CHANNEL& ch = a->anim_state->reach_channels[0];
  EXPECT_EQ(ch.state, 3);
  EXPECT_FLOAT_EQ(ch.weight, 1.0f);
  EXPECT_EQ(ch.stamp, GameTimer_GetStepCount());
  EXPECT_EQ(ch.argument, 0);
  EXPECT_EQ(a->anim_state->reach_channels[1].state, 0) << "the left hand is far from B";
}

// The target is A's animated hand in the world, its height scaled by the
// mean of both bodies' scales for both participants.
TEST_F(GROUP_REACH_TEST, TargetIsTheOwnHandPlacedAndScaledByTheMeanScale) {
  WINDOW_MULTI m({Body({{14, {30.0f, 100, 0, 1}}}, {500, 100, 0, 1}), Body({})});
  Join(m.Multi(), {a, b});
  a->scale = 1.0f;
  b->scale = 1.2f;
  a->physics->position[0] = 10.0f;
  a->physics->position[2] = 20.0f;
  a->physics->facing = 0x4000;  // local +x turns to world -z
  Anim_UpdateGroupLandingReach(a);
  const WRITE_LOG* wa = Find(a, 0);
  ASSERT_NE(wa, nullptr);
  EXPECT_NEAR(wa->write.target[0], 10.0f, 1e-3f);
  EXPECT_NEAR(wa->write.target[1], 110.0f, 1e-3f);
  EXPECT_NEAR(wa->write.target[2], 20.0f - 30.0f, 1e-3f);
  // B's hands are at rest beside A's right hand: the same factor 1.1.
  const WRITE_LOG* wb = Find(b, 0);
  ASSERT_NE(wb, nullptr);
  EXPECT_NEAR(wb->write.target[1], 110.0f, 1e-3f);
}

TEST_F(GROUP_REACH_TEST, OnlyTheLeaderOfAGroupOfSeveralWrites) {
  WINDOW_MULTI m({Body({{14, {20.0f, 100, 0, 1}}}), Body({})});
  Join(m.Multi(), {a, b});
  Anim_UpdateGroupLandingReach(b);
  EXPECT_TRUE(g_writes.empty()) << "slot 1 computes nothing";
  Join(m.Multi(), {a});
  Anim_UpdateGroupLandingReach(a);
  EXPECT_TRUE(g_writes.empty()) << "a group of one";
  // A participant that left the state ends the group.
  Join(m.Multi(), {a, b});
  b->anim_state->desc = &ANIM_STATE_MOVE;
  Anim_UpdateGroupLandingReach(a);
  EXPECT_TRUE(g_writes.empty());
}

int32_t HandsOnBall(GAME_ACTOR*) { return 1; }

// A blending leader scales every weight; a leader holding the ball in both
// hands leaves every channel alone.
TEST_F(GROUP_REACH_TEST, LeaderBlendScalesAndTwoHandedHolderSkips) {
  WINDOW_MULTI m({Body({{14, {20.0f, 100, 0, 1}}}), Body({})});
  Join(m.Multi(), {a, b});
  a->anim_player->player_flags |= 1u;
  a->anim_player->layer_a->weight = 0.5f;
  Anim_UpdateGroupLandingReach(a);
  ASSERT_NE(Find(b, 0), nullptr);
  EXPECT_EQ(Find(b, 0)->write.weight, 0.5f);
  EXPECT_EQ(Find(b, 0)->write.mode, 2);
  a->anim_player->player_flags &= ~1u;

  g_writes.clear();
  GROUP_REACH_SERVICES s{};
  s.write_reach_channel = RecordWrite;
  s.holder_hands_on_ball = HandsOnBall;
  Anim_SetGroupReachServices(&s);
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  Anim_UpdateGroupLandingReach(a);
  EXPECT_TRUE(g_writes.empty());
  Ball_SetHolder(Ball_GetCurrentBall(), b);  // the rule is the leader's ball only
  Anim_UpdateGroupLandingReach(a);
  EXPECT_FALSE(g_writes.empty());
}

TEST_F(GROUP_REACH_TEST, DisabledChannelsGetModeAndWeightZero) {
  WINDOW_MULTI m({Body({{14, {20.0f, 100, 0, 1}}}), Body({})});
  Join(m.Multi(), {a, b});
  b->anim_state->flag_word2 |= GROUP_REACH_CHANNELS_OFF;
  Anim_UpdateGroupLandingReach(a);
  const WRITE_LOG* wb = Find(b, 0);
  ASSERT_NE(wb, nullptr);
  EXPECT_EQ(wb->write.mode, 0);
  EXPECT_EQ(wb->write.weight, 0.0f);
  ASSERT_NE(Find(a, 0), nullptr);
  EXPECT_EQ(Find(a, 0)->write.mode, 3);
}

// A ring that never comes back to the leader is walked at most 12 steps.
TEST_F(GROUP_REACH_TEST, BrokenRingStopsTheWalk) {
  WINDOW_MULTI m({Body({{14, {20.0f, 100, 0, 1}}}), Body({}), Body({})});
  Join(m.Multi(), {a, b, c});
  MultiAnim_GetParticipantRecord(c)->next = b;  // b -> c -> b -> ...
  Anim_UpdateGroupLandingReach(a);
  EXPECT_NE(Find(a, 0), nullptr);
  // A link to something that is no actor of the match is not followed.
  GAME_ACTOR stray{};
  MultiAnim_GetParticipantRecord(c)->next = &stray;
  EXPECT_EQ(MultiAnim_StepGroup(nullptr, a), 0);
}

// ------------------------------------------------------------ body contact

class BODY_CONTACT_TEST : public GROUP_REACH_TEST {
 protected:
  void SetUp() override {
    GROUP_REACH_TEST::SetUp();
    GameType_SetState(10);
    Ball_SetHolder(Ball_GetCurrentBall(), a);
    // Home attacks +z: a runs at the basket, its jump heading across.
    Place(a, 0.0f, 1000.0f);
    a->physics->velocity[0] = 0.0f;
    a->physics->velocity[2] = 2.0f;
    a->physics->facing = 0x4000;
    Size(a, 200.0f, 220.0f);
    Size(b, 200.0f, 220.0f);
  }
  static void Size(GAME_ACTOR* p, float height, float weight) {
    Actor_GetPlayerRow(p)->height_cm = height;
    Actor_GetPlayerRow(p)->weight_lb = weight;
  }
};

TEST_F(BODY_CONTACT_TEST, StartTestRefusals) {
  ASSERT_EQ(Player_GetAttackDirection(a), 1);
  EXPECT_EQ(Anim_CanStartBodyContact(a, b), 1);
  struct CASE {
    const char* what;
    void (*change)(GAME_ACTOR* a, GAME_ACTOR* b);
    int32_t expected;
  } cases[] = {
      {"a drill runs", [](GAME_ACTOR*, GAME_ACTOR*) { GameType_SetDrillRunning(1); }, 0},
      {"outside live play", [](GAME_ACTOR*, GAME_ACTOR*) { GameType_SetState(9); }, 0},
      {"class 2 against class 0",
       [](GAME_ACTOR* x, GAME_ACTOR* y) {
         Size(x, 206.0f, 231.9f);
         Size(y, 190.0f, 200.0f);
       },
       0},
      {"class 2 against class 1",
       [](GAME_ACTOR* x, GAME_ACTOR* y) {
         Size(x, 206.0f, 231.9f);
         Size(y, 195.48f, 200.0f);
       },
       1},
      {"without the ball", [](GAME_ACTOR*, GAME_ACTOR* y) { Ball_SetHolder(Ball_GetCurrentBall(), y); }, 0},
      {"b in a body contact", [](GAME_ACTOR*, GAME_ACTOR* y) { y->anim_state->desc = &State50; }, 0},
      {"moving away from the basket", [](GAME_ACTOR* x, GAME_ACTOR*) { x->physics->velocity[2] = -2.0f; }, 0},
      {"jump heading along the basket's line to a",
       [](GAME_ACTOR* x, GAME_ACTOR*) { x->physics->facing = 0x8000 + 10922; }, 0},
      {"jump heading just 60 degrees off it", [](GAME_ACTOR* x, GAME_ACTOR*) { x->physics->facing = 0x8000 + 10923; },
       1},
  };
  for (const CASE& k : cases) {
    SetUp();
    k.change(a, b);
    EXPECT_EQ(Anim_CanStartBodyContact(a, b), k.expected) << k.what;
    TearDown();
  }
  SetUp();
}

TEST_F(BODY_CONTACT_TEST, FlagWordsFromSizeAndHands) {
  struct CASE {
    float height, weight;
    uint32_t hands;
    uint32_t first, second;
  } cases[] = {
      {205.64f, 231.0f, 0, 0x100000u | 0x2000u, 0x2000u}, {205.64f, 230.9f, 1, 0x80000u | 0x4000u, 0x4000u},
      {205.0f, 300.0f, 2, 0x80000u | 0x8000u, 0x8000u},   {210.0f, 250.0f, 3, 0x100000u | 0x2000u, 0x2000u},
  };
  for (const CASE& k : cases) {
    Size(a, k.height, k.weight);
    a->anim_state->flag_word1 = (a->anim_state->flag_word1 & ~3u) | k.hands;
    uint32_t first = 0, second = 0;
    Anim_GetBodyContactFlags(0, a, b, &first, &second);
    EXPECT_EQ(first, k.first) << k.height << " " << k.hands;
    EXPECT_EQ(second, k.second);
  }
}

int32_t g_kind = 5;
float g_score = 0.0f;
int32_t g_start_result = 0;
const MULTI_ANIM_CANDIDATE* g_candidate = nullptr;
int32_t ContactKind(GAME_ACTOR*, GAME_ACTOR*) { return g_kind; }
float SearchContact(MULTI_ANIM_UTIL* util, int32_t kind, GAME_ACTOR*, GAME_ACTOR*, uint32_t, uint32_t,
                    MULTI_ANIM_MATCH* match) {
  EXPECT_EQ(util, Anim_GetBodyContactUtil(kind));
  match->candidate = g_candidate;
  return g_score;
}
int32_t StartContact(MULTI_ANIM_UTIL*, int32_t, const MULTI_ANIM_MATCH*, GAME_ACTOR*, GAME_ACTOR*) {
  return g_start_result;
}

TEST_F(BODY_CONTACT_TEST, MomentStartsOnlyAGoodCandidateAndMarksBoth) {
  static const MULTI_ANIM_CANDIDATE candidate{};
  GROUP_REACH_SERVICES s{};
  s.contact_kind = ContactKind;
  s.search_contact = SearchContact;
  s.start_contact = StartContact;
  Anim_SetGroupReachServices(&s);
  g_candidate = &candidate;
  GameTimer_SetRootSeconds(50.0f);

  g_kind = 5;
  g_score = 1.0f;
  g_start_result = 1;
  EXPECT_EQ(Anim_TryBodyContactMoment(a, b), 0) << "kind 5 starts nothing";
  g_kind = 0;
  g_score = 10.0f;
  EXPECT_EQ(Anim_TryBodyContactMoment(a, b), 0) << "a score of 10";
  EXPECT_EQ(Anim_GetContactFlag(a->anim_state), 0);
  g_score = 9.5f;
  EXPECT_EQ(Anim_TryBodyContactBetween(a, Slot(Home(), 2)), 0) << "team-mates";
  // b comes second although it is named first: a has the ball.
  EXPECT_EQ(Anim_TryBodyContactBetween(b, a), 1);
  EXPECT_EQ(Anim_GetContactFlag(a->anim_state), 1);
  EXPECT_EQ(Anim_GetContactFlag(b->anim_state), 1);
  EXPECT_EQ(a->anim_state->contact_stamp, 50.0f);
  // The flag lapses 10 s after its stamp.
  GameTimer_SetRootSeconds(60.5f);
  EXPECT_EQ(Anim_GetContactFlag(a->anim_state), 0);

  g_start_result = 0;
  a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Anim_TryBodyContactMoment(a, b), 0);
  // Freed into the free-movement state, which hands b on to the
  // locomotion state and keeps a, who holds the ball, in its own.
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_LOCOMOTION) << "a failed start frees both";
  EXPECT_EQ(b->anim_state->desc, &ANIM_STATE_ACTION);
  GameTimer_SetRootSeconds(0.0f);
}

TEST_F(BODY_CONTACT_TEST, AirborneByTheLastFloorEvent) {
  CLIP_DESCRIPTION d = Plain(16);
  d.events = {{42, 0.1f, {}}, {43, 0.3f, {}}};
  clip_fixture::WINDOW_CLIP jump(d);
  CLIP_DESCRIPTION e = Plain(16);
  e.events = {{43, 0.1f, {}}};
  clip_fixture::WINDOW_CLIP no_leave(e);
  struct CASE {
    const ANIM_CLIP* clip;
    float time;
    int32_t airborne;
  } cases[] = {
      {jump.Clip(), 0.05f, 0}, {jump.Clip(), 0.1f, 1}, {jump.Clip(), 0.2f, 1},
      {jump.Clip(), 0.35f, 0}, {no_leave.Clip(), 0.2f, 1},
  };
  for (const CASE& c : cases) {
    b->anim_player->layer_a->clip = c.clip;
    b->anim_player->layer_a->time = c.time;
    EXPECT_EQ(Anim_IsAirborneByEvents(b), c.airborne) << c.time;
    EXPECT_EQ(Anim_CanStartBodyContact(a, b), c.airborne) << "b must be in the air";
  }
  b->anim_player->layer_a->clip = nullptr;
}

// The contact's clip is marked ending once it passes the later end time.
TEST_F(BODY_CONTACT_TEST, UpdateMarksTheEndPastTheLaterEndTime) {
  a->anim_state->desc = &State50;
  MULTI_ANIM_PARTICIPANT* r = MultiAnim_GetParticipantRecord(a);
  *r = MULTI_ANIM_PARTICIPANT{};
  r->next = a;
  r->contact_end_times[0] = 0.5f;
  r->contact_end_times[1] = 0.3f;
  ANIM_LAYER* layer = a->anim_player->layer_a;
  const float unmarked = layer->end_time;
  layer->time = 0.4f;
  Anim_UpdateBodyContact(a);
  EXPECT_EQ(layer->end_time, unmarked);
  layer->time = 0.5f;
  Anim_UpdateBodyContact(a);
  EXPECT_EQ(layer->end_time, 0.5f);
}

// ------------------------------------------------------- body contact start

// a (the ball, standing, facing +x) and b 60 cm ahead of him facing back,
// both in the air: one mid-air row whose prepared words put b's part 60 cm
// ahead of a's at the contact and turned round, so the pair stands where
// the clip wants it. The row's flags ask for neither hand bit's exclusion
// and a standing first player.
class BODY_CONTACT_START_TEST : public BODY_CONTACT_TEST {
 protected:
  void SetUp() override {
    BODY_CONTACT_TEST::SetUp();
    int32_t i = 0;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p), ++i) {
      Place(p, -600.0f + 60.0f * static_cast<float>(i), -1200.0f);
      p->physics->velocity[0] = p->physics->velocity[2] = 0.0f;
    }
    Place(a, 0.0f, 1000.0f);
    Place(b, 60.0f, 1000.0f);
    a->physics->velocity[2] = 2.0f;
    Anim_TurnActorTo(a, 0x4000);
    Anim_TurnActorTo(b, 0xC000);
    a->physics->facing = 0x4000;  // the jump heading, across the basket's line
    b->physics->facing = 0xC000;
    a->anim_state->flag_word1 &= ~3u;
    CLIP_DESCRIPTION first = Plain(31), second = Plain(31);
    first.events = {{23, 0.05f, {}}, {41, 0.3f, {}}, {43, 0.6f, {}}};  // the ball hand's grip, contact, landing
    second.events = {{41, 0.3f, {}}, {43, 0.5f, {}}};
    multi = std::make_unique<WINDOW_MULTI>(std::vector<CLIP_DESCRIPTION>{first, second});
    row = MIDAIR_CANDIDATE{};
    row.animations[0].animation = reinterpret_cast<ANIM_CLIP*>(multi->Multi());
    row.participants[0] = {1, 0, 1.0f, 1.0f};
    row.participants[1] = {2, 0, 1.0f, 1.0f};
    row.flags_a = MIDAIR_STANDING_ROW | 0x2000u;
    row.weight = 1.0f;
    row.distance_weight = row.angle_weight = 1.0f;
    row.valid = 1;
    row.lateral[1] = 60.0f;
    row.relative_heading = -0x8000;
    row.blend_fraction = 0.5f;
    row.angle_window[0] = row.relative_window[0] = -180;
    row.angle_window[1] = row.relative_window[1] = 180;
    row.distance_window[1] = 94.0f;
    tables = ANIM_REF_TABLES{};
    tables.collision_candidates[0] = {&row, 1};
    Anim_SetRefTables(&tables);
    GROUP_REACH_SERVICES s{};
    s.contact_kind = [](GAME_ACTOR*, GAME_ACTOR*) { return g_kind; };
    s.search_contact = MultiAnim_SearchBodyContact;
    s.start_contact = MultiAnim_StartBodyContact;
    s.contact_step = MultiAnim_UpdateParticipant;
    Anim_SetGroupReachServices(&s);
    g_kind = 0;
  }
  void TearDown() override {
    Anim_SetRefTables(nullptr);
    BODY_CONTACT_TEST::TearDown();
  }
  std::unique_ptr<WINDOW_MULTI> multi;
  MIDAIR_CANDIDATE row{};
  ANIM_REF_TABLES tables{};
};

TEST_F(BODY_CONTACT_START_TEST, TheKindsListIsSearchedWithTheFlagWordsAndStartedInTheContactState) {
  MULTI_ANIM_UTIL* util = Anim_GetBodyContactUtil(0);
  uint32_t first = 0, second = 0;
  Anim_GetBodyContactFlags(0, a, b, &first, &second);
  MULTI_ANIM_MATCH m{};
  const float score = MultiAnim_SearchBodyContact(util, 0, a, b, first, second, &m);
  EXPECT_LT(score, 10.0f);
  ASSERT_EQ(m.candidate, &row);
  EXPECT_EQ(m.list.actors[0], a);
  EXPECT_EQ(m.list.actors[1], b);
  // Another kind's list is empty; a row whose flags carry the first word's
  // size bit (a's class) is out.
  EXPECT_EQ(MultiAnim_SearchBodyContact(Anim_GetBodyContactUtil(1), 1, a, b, first, second, &m), MULTI_ANIM_NO_SCORE);
  row.flags_a |= 0x80000u;
  EXPECT_EQ(MultiAnim_SearchBodyContact(util, 0, a, b, first, second, &m), MULTI_ANIM_NO_SCORE);
  row.flags_a &= ~0x80000u;
  // A row for a running first player only.
  row.flags_a = MIDAIR_MOVING_ROW | 0x2000u;
  EXPECT_EQ(MultiAnim_SearchBodyContact(util, 0, a, b, first, second, &m), MULTI_ANIM_NO_SCORE);
  row.flags_a = MIDAIR_STANDING_ROW | 0x2000u;

  ASSERT_LT(MultiAnim_SearchBodyContact(util, 0, a, b, first, second, &m), 10.0f);
  ASSERT_EQ(MultiAnim_StartBodyContact(util, 0, &m, a, b), 1);
  for (GAME_ACTOR* p : {a, b}) {
    EXPECT_EQ(p->anim_state->desc, &State50);
    EXPECT_EQ(util->GetParticipant(p), MultiAnim_GetParticipantRecord(p)) << "the strategy's own record";
  }
  EXPECT_EQ(MultiAnim_GetParticipantRecord(a)->next, b);
  EXPECT_EQ(MultiAnim_GetParticipantRecord(b)->next, a);
}

// The moment in match frames: it starts, marks both players, plays the
// shared clip and, once both parts have landed, hands both back to free
// movement out of the group.
TEST_F(BODY_CONTACT_START_TEST, TheMomentStartsInAMatchFrameAndEndsAtTheLaterLanding) {
  GameTimer_SetRootSeconds(30.0f);
  ASSERT_EQ(Anim_CanStartBodyContact(a, b), 1);
  ASSERT_EQ(Anim_TryBodyContactBetween(b, a), 1);
  for (GAME_ACTOR* p : {a, b}) {
    EXPECT_EQ(p->anim_state->desc, &State50);
    EXPECT_EQ(Anim_GetContactFlag(p->anim_state), 1);
    const MULTI_ANIM_PARTICIPANT* r = MultiAnim_GetParticipantRecord(p);
    EXPECT_EQ(r->contact_kind, 0);
    EXPECT_FLOAT_EQ(r->contact_end_times[0], 0.6f) << "part 0 lands at 0.6 s";
    EXPECT_FLOAT_EQ(r->contact_end_times[1], 0.5f);
  }
  EXPECT_EQ(a->anim_state->contact_stamp, 30.0f);
  EXPECT_EQ(Anim_CanStartBodyContact(a, b), 0) << "not again while in it";
  int32_t frames_in = 0;
  for (int32_t f = 0; f < 90 && a->anim_state->desc == &State50; ++f, ++frames_in) {
    Player_StepGameFrame(1.0f / 60.0f);
    if (a->anim_state->desc == &State50) {
      EXPECT_EQ(b->anim_state->desc, &State50) << "the pair stays together, frame " << f;
    }
  }
  EXPECT_NE(a->anim_state->desc, &State50);
  EXPECT_NE(b->anim_state->desc, &State50);
  EXPECT_GE(frames_in, 20) << "the shared clip plays on";
  EXPECT_LE(frames_in, 60) << "and gives way past the later landing";
  for (GAME_ACTOR* p : {a, b}) {
    EXPECT_EQ(p->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u) << "unbound";
    EXPECT_EQ(Anim_GetContactFlag(p->anim_state), 1) << "the flag outlives the moment";
  }
  GameTimer_SetRootSeconds(0.0f);
}

}  // namespace group_reach_test
