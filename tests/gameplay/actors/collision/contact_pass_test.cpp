#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/contact_pass.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "tests/support/body_fixture.h"
#include "tests/support/match_fixture.h"

namespace contact_pass_test {

using body_fixture::BODY_TEST;

constexpr float kDt = 1.0f / 60.0f;

struct CONTACT_TEST : BODY_TEST {
  GAME_ACTOR* a = nullptr;
  GAME_ACTOR* b = nullptr;
  void SetUp() override {
    BODY_TEST::SetUp();
    StartWithBodies();
    OnlyPlayersTakePart();
    SpreadPlayers();
    a = Slot(Home(), 1);
    b = Slot(Home(), 2);
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
      p->scale = 1.0f;
      Actor_RefreshCollisionRadius(p);
    }
  }
  static ACTOR_CONTACT_PAIR pairs[CONTACT_PAIR_CAPACITY];
  int32_t Collect() {
    float velocities[CONTACT_SLOTS][4] = {};
    return Actor_CollectContactPairs(velocities, pairs, CONTACT_PAIR_CAPACITY);
  }
  static uint64_t RunSeededCrowd(int32_t* touches);
  static bool Touched(const GAME_ACTOR* x, const GAME_ACTOR* y) {
    return (x->body->history[Actor_GetContactFrame()].word >> y->id) & 1u;
  }
};
ACTOR_CONTACT_PAIR CONTACT_TEST::pairs[CONTACT_PAIR_CAPACITY];

TEST_F(CONTACT_TEST, PairsFormWithin27432Cm) {
  EXPECT_EQ(Collect(), 0);
  Put(b, a->physics->position[0] + 270.0f, 600.0f);
  ASSERT_EQ(Collect(), 1);
  EXPECT_TRUE((pairs[0].first == a && pairs[0].second == b) || (pairs[0].first == b && pairs[0].second == a));
  EXPECT_EQ(pairs[0].kind, CONTACT_PAIR_BODY);
  EXPECT_NEAR(pairs[0].distance_squared, 270.0f * 270.0f, 0.05f);
  Put(b, a->physics->position[0] + 280.0f, 600.0f);
  EXPECT_EQ(Collect(), 0);
  // Linked actors are never paired; nor is an actor that left contacts.
  Put(b, a->physics->position[0] + 100.0f, 600.0f);
  GAME_ACTOR* ring[2] = {a, b};
  Actor_LinkActors(ring, 2);
  EXPECT_EQ(Collect(), 0);
  Actor_UnlinkBody(a->body);
  EXPECT_EQ(Collect(), 1);
  b->body->flags &= ~COLLISION_BODY_CONTACTS;
  EXPECT_EQ(Collect(), 0);
}

TEST_F(CONTACT_TEST, PairsRunNearestFirstWithTheBallHolderInFront) {
  GAME_ACTOR* c = Slot(Away(), 1);
  GAME_ACTOR* d = Slot(Away(), 2);
  Put(a, 0.0f, 0.0f);
  Put(b, 100.0f, 0.0f);
  Put(c, 0.0f, 1000.0f);
  Put(d, 200.0f, 1000.0f);
  ASSERT_EQ(Collect(), 2);
  EXPECT_FLOAT_EQ(pairs[0].distance_squared, 10000.0f);
  EXPECT_FLOAT_EQ(pairs[1].distance_squared, 40000.0f);
  Ball_SetHolder(Ball_GetCurrentBall(), d);
  ASSERT_EQ(Collect(), 2);
  EXPECT_FLOAT_EQ(pairs[0].distance_squared, 40000.0f) << "the holder's pair leads";
}

TEST_F(CONTACT_TEST, PointsMovingApartGetNoPushAndNoBit) {
  Put(a, 0.0f, 0.0f);
  Put(b, 40.0f, 0.0f);
  a->physics->velocity[0] = -2.0f;
  b->physics->velocity[0] = 2.0f;
  EXPECT_EQ(Actor_PushApart(b, 60.96f, kDt, 0, 0, a), 0);
  EXPECT_FALSE(Touched(a, b));
  EXPECT_FALSE(Touched(b, a));
  EXPECT_FLOAT_EQ(a->physics->position[0], 0.0f);
  EXPECT_FLOAT_EQ(b->physics->position[0], 40.0f);
  // One of them walking in: pushed, both marked.
  b->physics->velocity[0] = -2.0f;
  EXPECT_EQ(Actor_PushApart(b, 60.96f, kDt, 0, 0, a), 1);
  EXPECT_TRUE(Touched(a, b));
  EXPECT_TRUE(Touched(b, a));
  EXPECT_LT(a->physics->position[0], 0.0f);
  EXPECT_GT(b->physics->position[0], 40.0f);
}

TEST_F(CONTACT_TEST, WhoMovesAndWhenTheContactIsOnlyMarked) {
  // Points approaching within the radii sum but never within the capped
  // sum: marked, not pushed.
  Put(a, 0.0f, 0.0f);
  Put(b, 70.0f, 0.0f);
  a->body->radius = b->body->radius = 40.0f;  // R 80, capped sum 60.96
  EXPECT_EQ(Actor_PushApart(b, 80.0f, kDt, 0, 0, a), 0);
  EXPECT_TRUE(Touched(a, b));
  EXPECT_FLOAT_EQ(b->physics->position[0], 70.0f);

  struct ROW {
    uint32_t flags_a, flags_b;
    int32_t priority_a, priority_b;
    bool a_moves, b_moves;
  };
  const uint32_t fixed = COLLISION_BODY_FIXED, pri = 1u << 5, set = COLLISION_BODY_POSITION_SET;
  for (const ROW& r : {ROW{0, 0, 0, 0, true, true}, ROW{0, fixed, 0, 0, true, false}, ROW{fixed, 0, 0, 0, false, true},
                       ROW{pri, pri, 5, 1, false, true}, ROW{pri, pri, 1, 1, true, true}, ROW{pri, 0, 0, 9, false, true},
                       ROW{set, 0, 0, 0, false, true}, ROW{set, set, 0, 0, true, true}}) {
    Put(a, 0.0f, 0.0f);
    Put(b, 50.0f, 0.0f);
    a->body->flags = COLLISION_BODY_CONTACTS | r.flags_a;
    b->body->flags = COLLISION_BODY_CONTACTS | r.flags_b;
    a->body->priority = r.priority_a;
    b->body->priority = r.priority_b;
    EXPECT_EQ(Actor_PushApart(b, 60.96f, kDt, 0, 0, a), 1);
    EXPECT_EQ(a->physics->position[0] < 0.0f, r.a_moves) << r.flags_a << " " << r.flags_b;
    EXPECT_EQ(b->physics->position[0] > 50.0f, r.b_moves) << r.flags_a << " " << r.flags_b;
  }
}

namespace handler {
int32_t calls = 0;
int32_t Cancel(GAME_ACTOR*, GAME_ACTOR*, float*, float*) { return ++calls, 1; }
}  // namespace handler

TEST_F(CONTACT_TEST, AHandlerCancelsThePush) {
  handler::calls = 0;  // the armed-callback test's handler counts too
  Put(a, 0.0f, 0.0f);
  Put(b, 50.0f, 0.0f);
  b->body->handler = &handler::Cancel;
  EXPECT_EQ(Actor_PushApart(b, 60.96f, kDt, 0, 0, a), 0);
  EXPECT_EQ(handler::calls, 1);
  EXPECT_FLOAT_EQ(a->physics->position[0], 0.0f);
  b->body->handler = nullptr;
}

namespace pair_callback {
int32_t answer = 0;
std::vector<std::pair<GAME_ACTOR*, GAME_ACTOR*>> calls;
int32_t Heard(GAME_ACTOR* self, GAME_ACTOR* other) {
  calls.emplace_back(self, other);
  return answer;
}
}  // namespace pair_callback

// The body-contact callback a player's state arms in his contact record
// (a reach's knock, a bump's deflect test) is his handler while his body
// has none: it hears the touch as (self, other) and its nonzero answer
// cancels the push. A body handler takes its place.
TEST_F(CONTACT_TEST, AnArmedBodyContactCallbackHearsTheTouch) {
  TeamAI_AttachAiRecords();
  TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(b);
  ASSERT_NE(r, nullptr);
  r->pair_callback = &pair_callback::Heard;
  for (const int32_t answer : {1, 0}) {
    pair_callback::calls.clear();
    pair_callback::answer = answer;
    Put(a, 0.0f, 0.0f);
    Put(b, 50.0f, 0.0f);
    EXPECT_EQ(Actor_PushApart(b, 60.96f, kDt, 0, 0, a), answer ? 0 : 1);
    ASSERT_EQ(pair_callback::calls.size(), 1u);
    EXPECT_EQ(pair_callback::calls[0].first, b);
    EXPECT_EQ(pair_callback::calls[0].second, a);
    EXPECT_EQ(a->physics->position[0] == 0.0f, answer != 0) << answer;
  }
  pair_callback::calls.clear();
  b->body->handler = &handler::Cancel;
  Put(a, 0.0f, 0.0f);
  Put(b, 50.0f, 0.0f);
  EXPECT_EQ(Actor_PushApart(b, 60.96f, kDt, 0, 0, a), 0);
  EXPECT_TRUE(pair_callback::calls.empty()) << "the body's handler answers";
  b->body->handler = nullptr;
  r->pair_callback = nullptr;
}

namespace order {
std::vector<GAME_ACTOR*> heard;
int32_t answer_a = 0, answer_b = 0;
GAME_ACTOR* first = nullptr;
int32_t Body(GAME_ACTOR* self, GAME_ACTOR*, float*, float*) {
  heard.push_back(self);
  return self == first ? answer_a : answer_b;
}
int32_t Armed(GAME_ACTOR* self, GAME_ACTOR* other) { return Body(self, other, nullptr, nullptr); }
}  // namespace order

// Both bodies with a callback: the higher priority's asks first, the first
// actor's (a) on equal priority, and the second only when the first did
// not take the touch; a taken touch cancels the push. An armed body-contact
// callback stands in for a body's missing handler.
TEST_F(CONTACT_TEST, TheCallbacksAskInPriorityOrderAndTheSecondOnlyWhenRefused) {
  TeamAI_AttachAiRecords();
  order::first = a;
  struct ROW {
    const char* what;
    int32_t priority_a, priority_b, answer_a, answer_b;
    bool armed_b;
    std::vector<GAME_ACTOR*> heard;
    bool pushed;
  };
  const ROW rows[] = {
      {"tie, a takes it", 0, 0, 1, 1, false, {a}, false},
      {"tie, a refuses", 0, 0, 0, 1, false, {a, b}, false},
      {"tie, both refuse", 0, 0, 0, 0, false, {a, b}, true},
      {"b higher takes it", 1000, 2000, 1, 1, false, {b}, false},
      {"b higher refuses", 1000, 2000, 1, 0, false, {b, a}, false},
      {"a higher takes it", 2000, 1000, 1, 1, false, {a}, false},
      {"tie, b armed", 750, 750, 0, 1, true, {a, b}, false},
  };
  for (const ROW& r : rows) {
    SCOPED_TRACE(r.what);
    order::heard.clear();
    order::answer_a = r.answer_a;
    order::answer_b = r.answer_b;
    Put(a, 0.0f, 0.0f);
    Put(b, 50.0f, 0.0f);
    a->body->priority = r.priority_a;
    b->body->priority = r.priority_b;
    a->body->handler = &order::Body;
    b->body->handler = r.armed_b ? nullptr : &order::Body;
    TeamAI_GetContactRecord(b)->pair_callback = r.armed_b ? &order::Armed : nullptr;
    EXPECT_EQ(Actor_PushApart(b, 60.96f, kDt, 0, 0, a), r.pushed ? 1 : 0);
    EXPECT_EQ(order::heard, r.heard);
    EXPECT_EQ(a->physics->position[0] < 0.0f, r.pushed);
  }
  a->body->handler = b->body->handler = nullptr;
  TeamAI_GetContactRecord(b)->pair_callback = nullptr;
  a->body->priority = b->body->priority = 0;
}

TEST_F(CONTACT_TEST, TheFrameCounterWrapsFrom7To0) {
  Actor_SetContactFrame(6);
  Actor_StepPlayerContacts(kDt);
  EXPECT_EQ(Actor_GetContactFrame(), 7);
  Actor_StepPlayerContacts(kDt);
  EXPECT_EQ(Actor_GetContactFrame(), 0);
}

TEST_F(CONTACT_TEST, ACarriedDisplacementIsClearedWithoutMoving) {
  Put(a, 0.0f, 0.0f);
  a->body->pending[0] = 25.0f;
  a->body->carry_timer = 1.0f;
  a->body->history[1].word = 0xffu;
  a->body->flags |= COLLISION_BODY_POSITION_SET;
  GameTimer_StepRoot(kDt);
  Actor_StepPlayerContacts(kDt);
  EXPECT_FLOAT_EQ(a->physics->position[0], 0.0f);
  EXPECT_FLOAT_EQ(a->body->pending[0], 0.0f);
  EXPECT_NEAR(a->body->carry_timer, 1.0f - kDt, 1e-6f);
  EXPECT_EQ(a->body->history[1].word, 0u) << "the new frame's entry starts clear";
  EXPECT_EQ(a->body->flags & COLLISION_BODY_POSITION_SET, 0u);
}

// What the trace sees at the start of each stage.
struct TRACE_ROW {
  int32_t stage, frame, pairs;
  float ax, bx, push_ax, slot_copy_ax;
};
namespace trace {
std::vector<TRACE_ROW> rows;
GAME_ACTOR* a = nullptr;
GAME_ACTOR* b = nullptr;
void Hear(int32_t stage, const CONTACT_STEP_RECORD* r) {
  const int32_t slot = Actor_AsPlayer(a)->pool_index;
  rows.push_back({stage, Actor_GetContactFrame(), r->pair_count, a->physics->position[0], b->physics->position[0],
                  a->body->accumulated_push[0], r->slot_copies[slot][0]});
}
}  // namespace trace

TEST_F(CONTACT_TEST, OneStepAgainstItsRecordedTrace) {
  // Two standing team-mates 50 cm apart, radii and capped radii 30.48: the
  // push speed is 914.4 - (50 / 60.96) x 883.92 = 189.4 cm/s, shared evenly
  // (both motions below the floor), so each moves 189.4 / 60 / 2 apart.
  Put(a, 0.0f, 0.0f);
  Put(b, 50.0f, 0.0f);
  trace::rows.clear();
  trace::a = a;
  trace::b = b;
  Actor_SetContactStepTrace(&trace::Hear);
  Actor_SetContactFrame(3);
  Actor_StepPlayerContacts(kDt);
  Actor_SetContactStepTrace(nullptr);
  const float d = 189.4f / 60.0f / 2.0f;
  const TRACE_ROW expected[] = {
      {1, 3, 0, 0.0f, 50.0f, 0.0f, 0.0f},     {2, 4, 0, 0.0f, 50.0f, 0.0f, 0.0f},
      {3, 4, 0, 0.0f, 50.0f, 0.0f, 0.0f},     {4, 4, 1, 0.0f, 50.0f, 0.0f, 0.0f},
      {5, 4, 1, -d, 50.0f + d, -d, 0.0f},     {6, 4, 1, -d, 50.0f + d, -d, 0.0f},
      {7, 4, 1, -d, 50.0f + d, 0.0f, -d / 4}, {8, 4, 1, -d, 50.0f + d, 0.0f, -d / 4},
      {9, 4, 1, -d, 50.0f + d, -d, -d / 4},   {10, 4, 1, -d, 50.0f + d, -d, -d / 4},
  };
  ASSERT_EQ(trace::rows.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const TRACE_ROW& e = expected[i];
    const TRACE_ROW& g = trace::rows[i];
    EXPECT_EQ(g.stage, e.stage);
    EXPECT_EQ(g.frame, e.frame) << e.stage;
    EXPECT_EQ(g.pairs, e.pairs) << e.stage;
    EXPECT_NEAR(g.ax, e.ax, 1e-4f) << e.stage;
    EXPECT_NEAR(g.bx, e.bx, 1e-4f) << e.stage;
    EXPECT_NEAR(g.push_ax, e.push_ax, 1e-4f) << e.stage;
    EXPECT_NEAR(g.slot_copy_ax, e.slot_copy_ax, 1e-4f) << e.stage;
  }
  EXPECT_TRUE(Touched(a, b));
  EXPECT_NEAR(a->body->pending[0], -d, 1e-4f);
  EXPECT_FLOAT_EQ(a->physics->position[2], 0.0f) << "pushed along the line joining them";
}

uint64_t HashPositions() {
  uint64_t h = 1469598103934665603ull;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    for (int32_t c : {0, 2}) {
      uint32_t bits;
      std::memcpy(&bits, &p->physics->position[c], 4);
      for (int32_t k = 0; k < 4; ++k) h = (h ^ ((bits >> (8 * k)) & 0xffu)) * 1099511628211ull;
    }
  return h;
}

// Ten players crowding centre court on velocities drawn once from a fixed
// generator; returns the hash of the end positions and counts the touches.
uint64_t CONTACT_TEST::RunSeededCrowd(int32_t* touches) {
  uint32_t seed = 12345u;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  int32_t i = 0;
  float velocity[CONTACT_SLOTS][2];
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p), ++i) {
    Put(p, -300.0f + 150.0f * static_cast<float>(i % 5), i < 5 ? -150.0f : 150.0f);
    velocity[i][0] = (next() - 0.5f) * 6.0f;
    velocity[i][1] = (next() - 0.5f) * 6.0f;
  }
  *touches = 0;
  for (int32_t frame = 0; frame < 600; ++frame) {
    i = 0;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p), ++i) {
      // Each player heads for its own spot near centre court, so they crowd.
      const float* pos = p->physics->position;
      const float vx = velocity[i][0] - pos[0] * 0.02f, vz = velocity[i][1] - pos[2] * 0.02f;
      for (int32_t c = 0; c < 4; ++c) p->physics->previous_position[c] = pos[c];
      // The pose pass writes the velocity in cm/s.
      p->physics->velocity[0] = vx / kDt;
      p->physics->velocity[2] = vz / kDt;
      Actor_MoveBy(p, vx, vz);
    }
    GameTimer_StepRoot(kDt);
    Actor_StepPlayerContacts(kDt);
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
      *touches += Actor_TouchedPlayerThisFrame(p->body);
  }
  return HashPositions();
}

constexpr uint64_t kCrowdHash = 0x8dd9c645e8d066f2ull;

// The end positions are bit-exact from run to run.
TEST_F(CONTACT_TEST, ASeeded600FrameRunEndsWhereItDidBefore) {
  int32_t touches = 0;
  const uint64_t hash = RunSeededCrowd(&touches);
  EXPECT_GT(touches, 100) << "the run is about contacts";
  EXPECT_EQ(hash, kCrowdHash) << std::hex << hash;
}

// A plain search by the contract: every pair measured, a stable sort, cut at
// the range.
int32_t g_plain_searches = 0;
int32_t PlainSearch(ACTOR_CONTACT_PAIR* out, int32_t capacity) {
  ++g_plain_searches;
  std::vector<GAME_ACTOR*> players;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (!(p->flags & ACTOR_FLAG_SKIP) && p->body && (p->body->flags & COLLISION_BODY_CONTACTS)) players.push_back(p);
  std::vector<ACTOR_CONTACT_PAIR> all;
  for (size_t i = 0; i < players.size(); ++i)
    for (size_t j = i + 1; j < players.size(); ++j) {
      if (Actor_AreLinked(players[i], players[j])) continue;
      const float* a = players[i]->physics->position;
      const float* b = players[j]->physics->position;
      const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
      ACTOR_CONTACT_PAIR pair{};
      pair.first = players[i];
      pair.second = players[j];
      pair.distance_squared = dx * dx + dy * dy + dz * dz;
      pair.kind = CONTACT_PAIR_BODY;
      if (pair.distance_squared <= CONTACT_PAIR_RANGE_SQUARED) all.push_back(pair);
    }
  std::stable_sort(all.begin(), all.end(), [](const ACTOR_CONTACT_PAIR& x, const ACTOR_CONTACT_PAIR& y) {
    return x.distance_squared < y.distance_squared;
  });
  const int32_t n = std::min(static_cast<int32_t>(all.size()), capacity);
  std::copy(all.begin(), all.begin() + n, out);
  return n;
}

TEST_F(CONTACT_TEST, ASwappedInSearchByTheContractCollectsTheSamePairs) {
  // A crowd with a linked pair, one player out of contacts, equal distances
  // and the ball held: the same pairs in the same order, holder in front.
  GAME_ACTOR* c = Slot(Away(), 1);
  GAME_ACTOR* d = Slot(Away(), 2);
  GAME_ACTOR* e = Slot(Away(), 3);
  Put(a, 0.0f, 0.0f);
  Put(b, 100.0f, 0.0f);
  Put(c, 0.0f, 100.0f);
  Put(d, 100.0f, 100.0f);
  Put(e, 300.0f, 0.0f);
  GAME_ACTOR* ring[2] = {a, d};
  Actor_LinkActors(ring, 2);
  Slot(Home(), 3)->body->flags &= ~COLLISION_BODY_CONTACTS;
  Put(Slot(Home(), 3), 50.0f, 0.0f);
  Ball_SetHolder(Ball_GetCurrentBall(), e);
  const int32_t count = Collect();
  ASSERT_GT(count, 4);
  const std::vector<ACTOR_CONTACT_PAIR> built_in(pairs, pairs + count);
  g_plain_searches = 0;
  Actor_SetContactPairSearch(&PlainSearch);
  ASSERT_EQ(Collect(), count);
  EXPECT_EQ(g_plain_searches, 1);
  EXPECT_EQ(std::memcmp(built_in.data(), pairs, sizeof(ACTOR_CONTACT_PAIR) * static_cast<size_t>(count)), 0);
  EXPECT_TRUE(pairs[0].first == e || pairs[0].second == e);
  Actor_SetContactPairSearch(nullptr);
  Actor_UnlinkBody(a->body);
}

TEST_F(CONTACT_TEST, ASwappedInSearchByTheContractEndsTheSeededRunAlike) {
  g_plain_searches = 0;
  Actor_SetContactPairSearch(&PlainSearch);
  int32_t touches = 0;
  const uint64_t hash = RunSeededCrowd(&touches);
  Actor_SetContactPairSearch(nullptr);
  EXPECT_EQ(g_plain_searches, 600);
  EXPECT_EQ(hash, kCrowdHash) << std::hex << hash;
}

// In a match: a player closing on the team-mate who holds the ball at 300
// cm/s from 68 cm (inside the radii sum, outside the capped radii's 60.96) covers 5 cm in the frame:
// the touch is marked and nobody is pushed. From 40 cm he is pushed away.
// A second's worth of his motion would have run him through the other and
// pushed him back from 68 cm (team-mates, so no contact dispatch takes the
// touch instead).
class CONTACT_IN_A_MATCH : public match_fixture::GAME_START_TEST {};

TEST_F(CONTACT_IN_A_MATCH, OnlyTheFramesMotionBringsABodyIntoContact) {
  StartLiveGame(7);
  GAME_ACTOR* h = Slot(Home(), 1);
  GAME_ACTOR* m = Slot(Home(), 2);
  Ball_AttachToActor(Ball_GetCurrentBall(), h);  // the holder's wider body
  int32_t i = 0;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p), ++i)
    if (p != h && p != m) Stand(p, -600.0f + 300.0f * static_cast<float>(i % 5), i < 5 ? -900.0f : 900.0f);
  for (GAME_ACTOR* p : {h, m}) {
    p->scale = 1.0f;
    Actor_RefreshCollisionRadius(p);
  }
  ASSERT_GT(h->body->radius + m->body->radius, 68.0f);
  const struct {
    float gap;
    bool pushed;
  } cases[] = {{68.0f, false}, {40.0f, true}};
  for (const auto& k : cases) {
    Stand(h, 0.0f, 300.0f);
    Stand(m, 0.0f, 300.0f + k.gap);
    for (GAME_ACTOR* p : {h, m})
      for (int32_t c = 0; c < 4; ++c) p->physics->previous_position[c] = p->physics->position[c];
    h->physics->velocity[0] = h->physics->velocity[2] = 0.0f;
    m->physics->velocity[0] = 0.0f;
    m->physics->velocity[2] = -300.0f;
    Actor_StepPlayerContacts(kDt);
    EXPECT_EQ(Actor_TouchedPlayerThisFrame(m->body), 1) << k.gap;
    if (k.pushed)
      EXPECT_GT(m->physics->position[2], 300.0f + k.gap) << k.gap;
    else
      EXPECT_FLOAT_EQ(m->physics->position[2], 300.0f + k.gap) << k.gap;
  }
  for (int32_t f = 0; f < 10; ++f) Player_StepGameFrame(kDt);
}

}  // namespace contact_pass_test

namespace contact_pass_test {

// A spectator the crowd has lent, standing where a player walks off the
// court, neither pushes him nor marks a touch; a referee at the same spot
// does both (the other actors' pass still runs).
TEST_F(CONTACT_IN_A_MATCH, ALentSpectatorNeitherPushesNorTouchesAPlayer) {
  StartLiveGame(7);
  GAME_ACTOR* spectator = Rules_TakeFreeActor(0x5eaau);
  ASSERT_NE(spectator, nullptr);
  ASSERT_TRUE(spectator->body && (spectator->body->flags & COLLISION_BODY_CONTACTS));
  GAME_ACTOR* referee = nullptr;
  for (GAME_ACTOR* x = Actor_GetFirstActor(); x && !referee; x = x->next_actor)
    if (x->kind == ACTOR_KIND_REFEREE && x->body && !(x->flags & ACTOR_FLAG_SKIP)) referee = x;
  ASSERT_NE(referee, nullptr);
  GAME_ACTOR* walker = Slot(Home(), 2);
  int32_t i = 0;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p), ++i)
    if (p != walker) Stand(p, -600.0f + 300.0f * static_cast<float>(i % 5), i < 5 ? -900.0f : 900.0f);
  for (GAME_ACTOR* other : {spectator, referee}) {
    // The one in the way, the other far off.
    Stand(other == spectator ? referee : spectator, 1200.0f, -1600.0f);
    Stand(other, -233.0f, 1700.0f);
    Stand(walker, -225.0f, 1662.0f);
    for (GAME_ACTOR* p : {walker, other}) {
      p->scale = 1.0f;
      Actor_RefreshCollisionRadius(p);
      for (int32_t c = 0; c < 4; ++c) p->physics->previous_position[c] = p->physics->position[c];
      p->physics->velocity[0] = p->physics->velocity[2] = 0.0f;
    }
    walker->physics->velocity[0] = -400.0f;
    walker->physics->velocity[2] = 150.0f;
    Actor_StepPlayerContacts(kDt);
    const bool lent = other == spectator;
    // The other's history holds the walker's bit (ids under 32 go in its word).
    ASSERT_LT(walker->id, 32);
    EXPECT_EQ((other->body->history[Actor_GetContactFrame()].word >> walker->id) & 1u, lent ? 0u : 1u) << other->kind;
    if (lent) {
      EXPECT_FLOAT_EQ(walker->physics->position[0], -225.0f);
      EXPECT_FLOAT_EQ(walker->physics->position[2], 1662.0f);
    } else {
      EXPECT_TRUE(walker->physics->position[0] != -225.0f || walker->physics->position[2] != 1662.0f);
    }
  }
  Rules_ReleaseActor(spectator);
}

}  // namespace contact_pass_test
