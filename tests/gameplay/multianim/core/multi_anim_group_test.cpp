#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/core/multi_anim_participants.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/multianim/core/multi_anim_strategy.h"
#include "gameplay/players/order/game_state.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace multi_anim_group_test {
namespace {

using clip_fixture::Plain;
using clip_fixture::WINDOW_MULTI;
using match_fixture::MATCH_TEST;

int32_t g_exits = 0;
int32_t g_enters = 0;
void CountExit(GAME_ACTOR*) { ++g_exits; }
void CountEnter(GAME_ACTOR*) { ++g_enters; }
const ANIM_STATE_DESC kGroupState = {0x42000007u, CountEnter, nullptr, nullptr, CountExit};
const ANIM_STATE_DESC kOtherState = {0x01000007u};

MULTI_ANIM_PARTICIPANT* GroupParticipant(GAME_ACTOR* a) {
  return a && a->anim_state && a->anim_state->desc == &kGroupState
             ? static_cast<MULTI_ANIM_PARTICIPANT*>(MultiAnim_GetParticipantBlock(a->anim_state))
             : nullptr;
}
const MULTI_ANIM_UTIL kUtil{GroupParticipant};

int32_t Locked(const GAME_ACTOR* a) { return (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) ? 1 : 0; }

class MultiAnimGroup : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Actor_AttachCollisionBodies(0);
  }
  void TearDown() override {
    MultiAnim_SetSeams(nullptr);
    MATCH_TEST::TearDown();
  }
  // A match of n on-court players on an n-part still clip.
  MULTI_ANIM_MATCH Match(const WINDOW_MULTI& clip, int32_t n) {
    candidate_ = MULTI_ANIM_CANDIDATE{};
    MULTI_ANIM_MATCH m{};
    m.candidate = &candidate_;
    m.list.resource = clip.Multi();
    m.list.count = n;
    m.list.correction_window = 0.5f;
    m.list.blend_time = 0.3f;
    m.list.rate = 1.0f;
    m.alignment.scale = 1.0f;
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a && i < n; a = Actor_GetNextOfKind(a), ++i) {
      m.list.actors[i] = a;
      candidate_.participants[i] = {i + 1, 0, 1.0f, 1.0f};
    }
    return m;
  }
  MULTI_ANIM_CANDIDATE candidate_{};
};

// A candidate counts as started only when every participant entered the
// state and plays its part of the shared clip.
const ANIM_STATE_DESC kElsewhereState = {0x42000008u, [](GAME_ACTOR* a) { a->anim_state->desc = &kOtherState; }};
TEST_F(MultiAnimGroup, ACandidateStartsWhenEveryParticipantPlaysItsPart) {
  WINDOW_MULTI clip({Plain(31), Plain(21)});
  MULTI_ANIM_MATCH m = Match(clip, 2);
  ASSERT_EQ(MultiAnim_StartCandidate(&kUtil, &m, &kGroupState, nullptr), 1);
  for (int32_t i = 0; i < 2; ++i) {
    GAME_ACTOR* a = m.list.actors[i];
    EXPECT_EQ(a->anim_state->desc, &kGroupState);
    EXPECT_EQ(a->anim_player->layer_a->clip, Anim_GetMultiClipActorClip(clip.Multi(), i)) << i;
    EXPECT_EQ(Locked(a), 1);
  }
  for (int32_t i = 0; i < 2; ++i) MultiAnim_LeaveGroup(&kUtil, m.list.actors[i]);

  // An enter that takes the actor on leaves it outside the state: no start,
  // although every participant was switched.
  MULTI_ANIM_MATCH on = Match(clip, 2);
  EXPECT_EQ(MultiAnim_StartCandidate(&kUtil, &on, &kElsewhereState, nullptr), 0);
  // Nothing to start.
  MULTI_ANIM_MATCH empty = Match(clip, 2);
  empty.candidate = nullptr;
  EXPECT_EQ(MultiAnim_StartCandidate(&kUtil, &empty, &kGroupState, nullptr), 0);
  empty = Match(clip, 2);
  empty.list.resource = nullptr;
  EXPECT_EQ(MultiAnim_StartCandidate(&kUtil, &empty, &kGroupState, nullptr), 0);
  EXPECT_EQ(MultiAnim_StartCandidate(&kUtil, nullptr, &kGroupState, nullptr), 0);
}

// A group's participants leave it with the court push they had: a player
// of a full-court game, who has none, may still step out of bounds to
// throw in after a contact; a body that had it (a sideline walker) keeps
// it. Started and left through the group, and bound twice, the first
// binding's word holds.
TEST_F(MultiAnimGroup, LeavingAGroupGivesTheBodyBackTheCourtPushItHad) {
  WINDOW_MULTI clip({Plain(31), Plain(31)});
  for (const uint32_t before : {0u, COLLISION_BODY_COURT_PUSH}) {
    MULTI_ANIM_MATCH m = Match(clip, 2);
    for (int32_t i = 0; i < 2; ++i)
      m.list.actors[i]->body->flags = (m.list.actors[i]->body->flags & ~COLLISION_BODY_COURT_PUSH) | before;
    ASSERT_EQ(MultiAnim_StartCandidate(&kUtil, &m, &kGroupState, nullptr), 1);
    GAME_ACTOR* a = m.list.actors[0];
    EXPECT_EQ(a->body->flags & COLLISION_BODY_COURT_PUSH, 0u) << "off while bound";
    MultiAnim_MarkBound(a, 1);
    for (int32_t i = 0; i < 2; ++i) {
      MultiAnim_ExitGroupState(&kUtil, m.list.actors[i]);
      EXPECT_EQ(m.list.actors[i]->body->flags & (COLLISION_BODY_COURT_PUSH | 0x20u), before) << before << " " << i;
    }
  }
}

// Random starts, leaves, state changes and updates against a model of the
// ring: the members in order, and who was in the group.
TEST_F(MultiAnimGroup, RandomStartsLeavesAndStateChangesFollowTheRingModel) {
  WINDOW_MULTI clip(std::vector<CLIP_DESCRIPTION>(6, Plain(61)));
  RANDOM_GENERATOR rng;
  rng.Seed(2024);
  for (int32_t round = 0; round < 60; ++round) {
    const int32_t n = 2 + static_cast<int32_t>(rng.Next() % 5);
    MULTI_ANIM_MATCH m = Match(clip, n);
    ASSERT_EQ(MultiAnim_StartMatch(&kUtil, &m, &kGroupState, nullptr), 1);
    std::vector<GAME_ACTOR*> ring(m.list.actors, m.list.actors + n), left, gone;
    int32_t ended = 0;
    for (int32_t step = 0; step < 8 && !ended; ++step) {
      const int32_t op = static_cast<int32_t>(rng.Next() % 3);
      GAME_ACTOR* a = m.list.actors[rng.Next() % n];
      const int32_t in_ring = std::find(ring.begin(), ring.end(), a) != ring.end();
      const int32_t in_state = a->anim_state->desc == &kGroupState;
      int32_t broken = 0;
      for (GAME_ACTOR* g : gone) broken |= std::find(ring.begin(), ring.end(), g) != ring.end();
      if (op == 0 && in_state) {
        // A leave: out of the ring and unlocked, its state kept; a lone one
        // only unlocks; a ring broken on the way ends the group quietly.
        MultiAnim_LeaveGroup(&kUtil, a);
        if (in_ring && broken) {
          for (GAME_ACTOR* g : ring)
            if (std::find(gone.begin(), gone.end(), g) == gone.end()) EXPECT_EQ(g->anim_state->desc, &ANIM_STATE_MOVE);
          ended = 1;
          continue;
        }
        if (in_ring) ring.erase(std::find(ring.begin(), ring.end(), a)), left.push_back(a);
        EXPECT_EQ(Locked(a), 0);
        EXPECT_EQ(a->anim_state->desc, &kGroupState);
        EXPECT_EQ(GroupParticipant(a)->next, a);
      } else if (op == 1 && in_state) {
        a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
        ASSERT_EQ(MultiAnim_SwitchAnimState(a, &kOtherState, nullptr), 1);
        gone.push_back(a);
      } else if (op == 2 && in_state && in_ring) {
        // The ring from a must close through members in the state.
        EXPECT_EQ(MultiAnim_UpdateParticipant(&kUtil, a), broken ? 0 : 1);
        ended = broken;
      }
      if (!ended) {
        for (size_t k = 0; k < ring.size(); ++k) {
          if (std::find(gone.begin(), gone.end(), ring[k]) != gone.end()) continue;
          EXPECT_EQ(GroupParticipant(ring[k])->next, ring[(k + 1) % ring.size()]) << round << " " << step;
          if (ring.size() > 1) EXPECT_EQ(Locked(ring[k]), 1);
        }
      }
    }
    // An end releases every actor of the resource still in the state, in
    // the ring or not.
    if (!ended) {
      GAME_ACTOR* any = nullptr;
      for (int32_t i = 0; i < n && !any; ++i)
        if (m.list.actors[i]->anim_state->desc == &kGroupState) any = m.list.actors[i];
      if (any) MultiAnim_EndGroup(&kUtil, any, 1);
    }
    for (int32_t i = 0; i < n; ++i) {
      EXPECT_NE(m.list.actors[i]->anim_state->desc, &kGroupState) << round;
      EXPECT_EQ(Locked(m.list.actors[i]), 0) << round;
    }
  }
}

// The free-movement enter clears the launch stamps: a marker left in them
// counts the actors that state was entered on, beside the group's enters.
void MarkStamps(const MULTI_ANIM_MATCH& m) {
  for (int32_t i = 0; i < m.list.count; ++i) m.list.actors[i]->anim_state->launch_stamps[0] = 7.0f;
}
int32_t Enters(const MULTI_ANIM_MATCH& m) {
  int32_t n = g_enters;
  for (int32_t i = 0; i < m.list.count; ++i) n += m.list.actors[i]->anim_state->launch_stamps[0] != 7.0f;
  return n;
}

TEST_F(MultiAnimGroup, AQuietEndRunsNoExitOrEnterAndAFullOneDoes) {
  WINDOW_MULTI clip(std::vector<CLIP_DESCRIPTION>(3, Plain(61)));
  for (int32_t full = 0; full < 2; ++full) {
    MULTI_ANIM_MATCH m = Match(clip, 3);
    g_enters = g_exits = 0;
    MultiAnim_StartMatch(&kUtil, &m, &kGroupState, nullptr);
    EXPECT_EQ(g_enters, 3);
    MultiAnim_LeaveGroup(&kUtil, m.list.actors[2]);  // outside the ring, same resource
    g_enters = g_exits = 0;
    MarkStamps(m);
    MultiAnim_EndGroup(&kUtil, m.list.actors[0], full);
    EXPECT_EQ(g_exits, full ? 3 : 0);
    EXPECT_EQ(Enters(m), full ? 3 : 0);
    for (int32_t i = 0; i < 3; ++i) {
      const ANIM_STATE* s = m.list.actors[i]->anim_state;
      EXPECT_EQ(s->prev_desc, &kGroupState);
      if (!full) EXPECT_EQ(s->desc, &ANIM_STATE_MOVE);
      if (!full) EXPECT_EQ(s->move_index, -1);
    }
  }
}

// A ring of twelve closes in twelve steps and holds; links that loop
// without coming back end the group after twelve: fully from the update,
// quietly from a leave.
TEST_F(MultiAnimGroup, ARingThatDoesNotCloseWithinTwelveStepsEndsTheGroup) {
  WINDOW_MULTI clip(std::vector<CLIP_DESCRIPTION>(12, Plain(61)));
  struct CASE {
    const char* what;
    int32_t members;
    int32_t loop;   // the last member links back to the second instead of the first
    int32_t leave;  // a leave of the first member, else its update
    int32_t held;
    int32_t exits, enters;
  } cases[] = {
      {"twelve, update", 12, 0, 0, 1, 0, 0},
      {"twelve, leave", 12, 0, 1, 1, 0, 0},
      {"loop, update", 3, 1, 0, 0, 3, 3},
      {"loop, leave", 3, 1, 1, 0, 0, 0},
  };
  for (const CASE& k : cases) {
    MULTI_ANIM_MATCH m = Match(clip, k.members);
    // Twelve parts: the two slots beyond the court players go to the bench.
    GAME_ACTOR* extra = Home()->first_bench;
    for (int32_t i = 10; i < k.members; ++i, extra = Actor_GetNextTeammate(extra)) {
      ASSERT_NE(extra, nullptr);
      m.list.actors[i] = extra;
      candidate_.participants[i] = {i + 1, 0, 1.0f, 1.0f};
    }
    ASSERT_EQ(MultiAnim_StartMatch(&kUtil, &m, &kGroupState, nullptr), 1) << k.what;
    GAME_ACTOR* first = m.list.actors[0];
    if (k.loop) GroupParticipant(m.list.actors[k.members - 1])->next = m.list.actors[1];
    g_enters = g_exits = 0;
    MarkStamps(m);
    if (k.leave) {
      MultiAnim_LeaveGroup(&kUtil, first);
      EXPECT_EQ(first->anim_state->desc, k.held ? &kGroupState : &ANIM_STATE_MOVE) << k.what;
      if (k.held) EXPECT_EQ(GroupParticipant(m.list.actors[k.members - 1])->next, m.list.actors[1]) << k.what;
    } else {
      EXPECT_EQ(MultiAnim_UpdateParticipant(&kUtil, first), k.held) << k.what;
    }
    EXPECT_EQ(g_exits, k.exits) << k.what;
    EXPECT_EQ(Enters(m), k.enters) << k.what;
    for (int32_t i = 1; i < k.members; ++i)
      EXPECT_EQ(m.list.actors[i]->anim_state->desc == &kGroupState, k.held != 0) << k.what << " " << i;
    if (k.held) MultiAnim_EndGroup(&kUtil, m.list.actors[1], 1);
  }
  // Thirteen: two groups of one state spliced into one ring; the update ends
  // the first requester's group, the other is left to its own end.
  WINDOW_MULTI seven(std::vector<CLIP_DESCRIPTION>(7, Plain(61))), six(std::vector<CLIP_DESCRIPTION>(6, Plain(61)));
  MULTI_ANIM_MATCH a = Match(seven, 7);
  ASSERT_EQ(MultiAnim_StartMatch(&kUtil, &a, &kGroupState, nullptr), 1);
  MULTI_ANIM_MATCH b = Match(six, 6);
  GAME_ACTOR* next = a.list.actors[6];
  for (int32_t i = 0; i < 6; ++i) {
    next = i < 3 ? Actor_GetNextOfKind(next) : (i == 3 ? Home()->first_bench : Actor_GetNextTeammate(next));
    b.list.actors[i] = next;
  }
  ASSERT_EQ(MultiAnim_StartMatch(&kUtil, &b, &kGroupState, nullptr), 1);
  GroupParticipant(a.list.actors[6])->next = b.list.actors[0];
  GroupParticipant(b.list.actors[5])->next = a.list.actors[0];
  g_exits = 0;
  EXPECT_EQ(MultiAnim_UpdateParticipant(&kUtil, a.list.actors[0]), 0) << "thirteen steps";
  EXPECT_EQ(g_exits, 7);
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(b.list.actors[i]->anim_state->desc, &kGroupState) << i;
  MultiAnim_EndGroup(&kUtil, b.list.actors[0], 1);
}

TEST_F(MultiAnimGroup, AStartFillsEachRecordAndLinksSmallGroups) {
  WINDOW_MULTI clip(std::vector<CLIP_DESCRIPTION>(5, Plain(61)));
  for (int32_t n : {2, 5}) {
    MULTI_ANIM_MATCH m = Match(clip, n);
    m.alignment.targets[1].position[0] = 40.0f;
    m.alignment.targets[1].heading = 0x2000;
    m.list.start_time = 0.25f;
    Place(m.list.actors[1], 10.0f, 0.0f);
    MultiAnim_StartMatch(&kUtil, &m, &kGroupState, nullptr);
    const MULTI_ANIM_PARTICIPANT* p = GroupParticipant(m.list.actors[1]);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->resource, clip.Multi());
    EXPECT_EQ(p->slot, 1);
    EXPECT_EQ(p->target_heading, 0x2000);
    EXPECT_FLOAT_EQ(p->error[0], 30.0f);
    EXPECT_FLOAT_EQ(p->correction_start, 0.25f);
    EXPECT_FLOAT_EQ(p->correction_end, 0.75f);
    EXPECT_EQ(p->next, m.list.actors[2 % n]);
    const GAME_ACTOR* linked = m.list.actors[0]->body->linked_actor;
    EXPECT_EQ(linked, n == 2 ? m.list.actors[1] : nullptr) << "no partner words from five on";
    MultiAnim_EndGroup(&kUtil, m.list.actors[0], 1);
    for (int32_t i = 0; i < n; ++i)
      if (m.list.actors[i]->body) m.list.actors[i]->body->linked_actor = nullptr;
  }
}

TEST_F(MultiAnimGroup, OffBallRateFollowsRatingTwentySix) {
  Player_SetGameFlags(0, 1);
  GAME_ACTOR* a = Slot(Home(), 2);
  const struct {
    int32_t rating;
    float rate;
  } cases[] = {{0, 0.75f}, {50, 0.75f + 50 * 0.4f / 99.0f}, {99, 1.15f}, {120, 1.15f}};
  for (const auto& c : cases) {
    Player_GetActorGameState(a)->rating_cache[26] = c.rating;
    EXPECT_NEAR(MultiAnim_GetOffBallRate(a), c.rate, 1e-5f) << c.rating;
  }
}

// The participants the cameras ask for: the ring in slot order, partner n
// counted from the actor's own slot; one who left the group, or whose state
// moved on, takes part in none.
TEST_F(MultiAnimGroup, ParticipantsAreTheRingInSlotOrderCountedFromTheOwnSlot) {
  WINDOW_MULTI clip(std::vector<CLIP_DESCRIPTION>(3, Plain(61)));
  MULTI_ANIM_MATCH m = Match(clip, 3);
  GAME_ACTOR* const* a = m.list.actors;
  EXPECT_EQ(Player_IsInMultiAnim(a[0]), 0) << "before the start";
  ASSERT_EQ(MultiAnim_StartMatch(&kUtil, &m, &kGroupState, nullptr), 1);
  const GAME_ACTOR* list[12] = {};
  ASSERT_EQ(Player_GetMultiAnimParticipants(a[2], list, 12), 3);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(list[i], a[i]);
  struct CASE {
    int32_t own, n, expected;  // expected -1: none
  } cases[] = {{1, 0, 1}, {1, 1, 2}, {1, 2, 0}, {2, 1, 0}, {0, 2, 2}, {1, 3, -1}, {1, -1, -1}};
  for (const CASE& c : cases)
    EXPECT_EQ(Player_GetMultiAnimParticipant(a[c.own], c.n), c.expected < 0 ? nullptr : a[c.expected])
        << c.own << " + " << c.n;
  MultiAnim_LeaveGroup(&kUtil, a[2]);
  EXPECT_EQ(Player_IsInMultiAnim(a[2]), 0) << "unlocked: out of the group";
  EXPECT_EQ(Player_GetMultiAnimParticipants(a[0], list, 12), 2) << "the ring closed over the two left";
  EXPECT_EQ(Player_GetMultiAnimParticipant(a[1], 1), a[0]);
  a[0]->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  ASSERT_EQ(MultiAnim_SwitchAnimState(a[0], &kOtherState, nullptr), 1);
  EXPECT_EQ(Player_GetMultiAnimParticipant(a[0], 0), nullptr) << "a left-over block names no one";
}

}  // namespace
}  // namespace multi_anim_group_test
