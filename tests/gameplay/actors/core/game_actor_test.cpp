/*
 * Checks how actors are taken from their pools, linked into lists, named by handles and given
 * back. An allocator takes a count and the first free id and returns the next free id, so calls
 * can be chained across kinds. The tests either empty the lists with Actor_ClearActorList and
 * allocate by hand, or work on the actors of a started match. Results are read by walking the
 * kind, side and all-actor lists, whose order is part of what is checked.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "gameplay/actors/core/actor_venue.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "tests/support/match_fixture.h"

namespace game_actor_test {

using match_fixture::MATCH_TEST;

// One row of the allocation table: pool is the most actors the allocator sets up, whatever count
// it is given, and allocate returns next_id plus the number set up.
struct KIND_CASE {
  int32_t kind;
  int32_t pool;
  int32_t (*allocate)(int32_t count, int32_t next_id);
  float scale;  // with the venue without models
};
// The kinds whose allocators set up every actor asked for, prepended to their list.
const KIND_CASE kKinds[] = {
    {ACTOR_KIND_PLAYER, 10, &Player_AllocatePlayerActors, 0.0f},
    {ACTOR_KIND_BENCH, 14, &Player_AllocateBenchActors, 0.0f},
    {ACTOR_KIND_REFEREE, 3, &Actor_AllocateReferees, 0.95f},
    {ACTOR_KIND_CHEERLEADER, 6, &Actor_AllocateCheerleaders, 0.83599997f},
    {ACTOR_KIND_CAMERA_OPERATOR, 20, &Actor_AllocateCameraOperators, 0.95f},
    {ACTOR_KIND_MOP_BOY, 2, &Actor_AllocateMopBoys, 0.855f},
    {ACTOR_KIND_SPECTATOR, 20, &Actor_AllocateSpectators, 1.0f},
};

// Collects a kind's list in link order. The cap of 100 lies above every pool size in kKinds, so a
// list linked into a ring ends as a wrong size instead of a hang.
std::vector<GAME_ACTOR*> KindList(int32_t kind) {
  std::vector<GAME_ACTOR*> list;
  for (GAME_ACTOR* a = Actor_GetKindHead(kind); a && list.size() < 100; a = Actor_GetNextOfKind(a)) list.push_back(a);
  return list;
}
// The same walk over the list of all actors, with a higher cap because it holds all kinds
// together.
std::vector<GAME_ACTOR*> AllList() {
  std::vector<GAME_ACTOR*> list;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a && list.size() < 200; a = a->next_actor) list.push_back(a);
  return list;
}

// Random counts (negative, 0, inside and above the pool) through random
// kinds, checked against a model of what the lists must hold: each kind's
// list from its last actor to its first, consecutive ids from the value
// passed, the all-actor list as every set-up actor newest first.
TEST_F(MATCH_TEST, RandomAllocationsMatchAModelOfTheLists) {
  // A fixed seed gives the same 40 rounds on each run, so a failure can be repeated.
  std::mt19937 rng(4711);
  for (int32_t round = 0; round < 40; ++round) {
    Actor_ClearActorList();
    std::vector<GAME_ACTOR*> all_model;
    int32_t next = static_cast<int32_t>(rng() % 50);
    for (const KIND_CASE& k : kKinds) {
      // Runs from -3 to pool + 4; for the ten players that is -3 to 14, which covers both ends of
      // the clamp.
      const int32_t count = static_cast<int32_t>(rng() % (k.pool + 8)) - 3;
      const int32_t first = next;
      next = k.allocate(count, next);
      // The model's clamp: with a pool of 2, a count of 6 gives 2 and a count of -3 gives 0.
      const int32_t expected = count <= 0 ? 0 : (count > k.pool ? k.pool : count);
      ASSERT_EQ(next, first + expected) << "kind " << k.kind << " count " << count;
      const std::vector<GAME_ACTOR*> list = KindList(k.kind);
      ASSERT_EQ(static_cast<int32_t>(list.size()), expected) << "kind " << k.kind;
      for (int32_t i = 0; i < expected; ++i) {
        // With three actors, i = 0 reads list[2], the first one set up, which carries the id first
        // + 0.
        GAME_ACTOR* a = list[expected - 1 - i];  // the list runs newest first
        EXPECT_EQ(a->id, first + i);
        EXPECT_EQ(a->kind, k.kind);
        EXPECT_EQ(a->move_mask, 0x7FFFFFFFu);
        EXPECT_FLOAT_EQ(a->scale, k.scale);
        EXPECT_FLOAT_EQ(a->base_scale, k.scale);
        if (k.kind == ACTOR_KIND_PLAYER) {
          EXPECT_EQ(Actor_AsPlayer(a)->pool_index, i);
        }
        // Inserted at the front because a newly set-up actor becomes the head of the all-actor
        // list, across kinds too.
        all_model.insert(all_model.begin(), a);
      }
      if (expected == 0) {
        EXPECT_EQ(Actor_GetKindHead(k.kind), nullptr);
      }
    }
    EXPECT_EQ(AllList(), all_model);
    // The null fallback makes a failed lookup differ from the actor itself.
    for (GAME_ACTOR* a : all_model) EXPECT_EQ(Actor_FromHandle(Actor_GetHandle(a), nullptr), a);
    // A null actor's handle names nobody, so the lookup hands back the fallback, here a real actor
    // unless the round allocated none.
    EXPECT_EQ(Actor_FromHandle(Actor_GetHandle(nullptr), all_model.empty() ? nullptr : all_model[0]),
              all_model.empty() ? nullptr : all_model[0]);
  }
}

TEST_F(MATCH_TEST, TenPlayersRunFromTheTenthToTheFirst) {
  Actor_ClearActorList();
  // Ten actors from id 7 take the ids 7 to 16, so 17 is the next free one.
  EXPECT_EQ(Player_AllocatePlayerActors(10, 7), 17);
  const std::vector<GAME_ACTOR*> list = KindList(ACTOR_KIND_PLAYER);
  ASSERT_EQ(list.size(), 10u);
  EXPECT_EQ(Actor_AsPlayer(list.front())->pool_index, 9);
  EXPECT_EQ(Actor_AsPlayer(list.back())->pool_index, 0);
  EXPECT_EQ(list.back()->id, 7);
  // Entry 3 of the reversed list is pool entry 6, so the defaults are seen on an actor from the
  // middle of the pool.
  const ACTOR_APPEARANCE& ap = Actor_AsPlayer(list[3])->appearance;
  EXPECT_FLOAT_EQ(ap.sweat_timer, 4.0f);
  EXPECT_FLOAT_EQ(ap.sweat_point[3], 1.0f);
}

TEST_F(MATCH_TEST, CoachesNeedAPairForTheirSides) {
  Actor_ClearActorList();
  // A single coach uses up an id and joins the all-actor list, but gets no team and is in neither
  // the kind list nor a side list.
  EXPECT_EQ(Actor_AllocateCoaches(1, 0), 1);
  EXPECT_EQ(Actor_GetSideHead(ACTOR_KIND_COACH, 0), nullptr);
  EXPECT_EQ(Actor_GetSideHead(ACTOR_KIND_COACH, 1), nullptr);
  EXPECT_EQ(Actor_GetKindHead(ACTOR_KIND_COACH), nullptr);
  ASSERT_NE(Actor_GetFirstActor(), nullptr) << "the one coach is set up";
  EXPECT_EQ(Actor_GetFirstActor()->kind, ACTOR_KIND_COACH);
  EXPECT_EQ(Actor_GetFirstActor()->team, nullptr);

  Actor_ClearActorList();
  // From id 3 the pool of two gives the ids 3 and 4, so 5 comes back although nine were asked for.
  EXPECT_EQ(Actor_AllocateCoaches(9, 3), 5) << "cut to the pool";
  GAME_ACTOR* home = Actor_GetSideHead(ACTOR_KIND_COACH, 0);
  GAME_ACTOR* away = Actor_GetSideHead(ACTOR_KIND_COACH, 1);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(Actor_GetKindHead(ACTOR_KIND_COACH), home);
  // Unlike the kinds in kKinds, the coaches are not reversed: home comes first.
  EXPECT_EQ(Actor_GetNextOfKind(home), away) << "pool order";
  EXPECT_EQ(home->team, Player_GetTeamGameRecord(0));
  EXPECT_EQ(away->team, Player_GetTeamGameRecord(1));
  EXPECT_EQ(Actor_AsCoach(away)->side, 1);
  EXPECT_FLOAT_EQ(home->scale, 0.95f) << "no coach record: 0.95, not 72";
}

TEST_F(MATCH_TEST, SecondCoachesSplitIntoHalvesInPoolOrder) {
  struct CASE {
    int32_t count;
    int32_t home, away;
  };
  // A lone second coach goes to the away side, and a count of 5 ends like a count of 2, with one
  // on each side.
  for (const CASE& c : {CASE{-1, 0, 0}, CASE{0, 0, 0}, CASE{1, 0, 1}, CASE{2, 1, 1}, CASE{5, 1, 1}}) {
    Actor_ClearActorList();
    EXPECT_EQ(Actor_AllocateSecondCoaches(c.count, 10), 10 + c.home + c.away) << c.count;
    GAME_ACTOR* kind_head = Actor_GetKindHead(ACTOR_KIND_SECOND_COACH);
    EXPECT_EQ(kind_head != nullptr, c.home + c.away > 0) << c.count;
    for (int32_t side = 0; side < 2; ++side) {
      const int32_t n = side == 0 ? c.home : c.away;
      GAME_ACTOR* head = Actor_GetSideHead(ACTOR_KIND_SECOND_COACH, side);
      EXPECT_EQ(head != nullptr, n > 0) << c.count << " side " << side;
      // Counts the actors of the side and is also the side_index the next one must have, so a gap
      // or a swapped order fails.
      int32_t seen = 0;
      for (SECOND_COACH_ACTOR* a = Actor_AsSecondCoach(head); a; a = Actor_AsSecondCoach(a->next_of_side)) {
        EXPECT_EQ(a->side, side);
        EXPECT_EQ(a->side_index, seen);
        EXPECT_EQ(a->team, Player_GetTeamGameRecord(side));
        ++seen;
      }
      EXPECT_EQ(seen, n);
    }
    // With one actor on each side, the kind list must lead from the home actor straight to the
    // away one.
    if (c.home + c.away == 2) {
      EXPECT_EQ(Actor_GetNextOfKind(kind_head), Actor_GetSideHead(ACTOR_KIND_SECOND_COACH, 1));
    }
  }
}

TEST_F(MATCH_TEST, VenueModelsDecideMascotAndBallBoys) {
  Actor_ClearActorList();
  // With no model ready nothing is set up, and the id passed in comes back unused.
  EXPECT_EQ(Actor_AllocateBallBoys(1, 0), 0) << "no valid ball-boy model";
  EXPECT_EQ(Actor_GetKindHead(ACTOR_KIND_BALL_BOY), nullptr);
  EXPECT_EQ(Actor_AllocateMascots(1, 0), 0) << "no mascot model";

  // Value-initialised, so the services not assigned below are null.
  ACTOR_VENUE_SERVICES venue{};
  venue.mascot_ready = [] { return 1; };
  venue.home_mascot_byte = [] { return 0x0Au; };  // variant 2, style 2
  venue.ball_boy_ready = [](int32_t) { return 1; };
  Actor_SetVenueServices(&venue);
  EXPECT_EQ(Actor_AllocateMascots(1, 0), 1);
  STAFF_ACTOR* mascot = Actor_AsStaff(Actor_GetKindHead(ACTOR_KIND_MASCOT));
  ASSERT_NE(mascot, nullptr);
  EXPECT_EQ(mascot->mascot_variant, 2);
  EXPECT_EQ(mascot->kind_word, 1);
  EXPECT_EQ(Actor_AllocateBallBoys(3, 1), 2) << "cut to the pool of one";
}

TEST_F(MATCH_TEST, RefereesAndSpectatorsCarryTheirFlags) {
  Actor_ClearActorList();
  Actor_AllocateReferees(3, 0);
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_REFEREE); a; a = Actor_GetNextOfKind(a)) {
    // kind_index counts from 1 while side_index counts from 0.
    EXPECT_EQ(Actor_AsStaff(a)->kind_index, a->side_index + 1);
    EXPECT_EQ(a->flags & ACTOR_FLAG_SKIP, 0u) << "play type 0";
  }
  Actor_AllocateSpectators(2, 3);
  SPECTATOR_ACTOR* s = Actor_AsSpectator(Actor_GetKindHead(ACTOR_KIND_SPECTATOR));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->flags & 3u, 3u);
  EXPECT_EQ(s->group, -1);
  EXPECT_FLOAT_EQ(s->pose[23].m[2][2], 1.0f);
  // An identity matrix would hold 1 here; pose2 starts without it.
  EXPECT_FLOAT_EQ(s->pose2[5].m[3][3], 0.0f);
}

// After the match-end release every actor has scale 0 and its body radius
// and capped radius 0.
TEST_F(MATCH_TEST, ReleaseClearsScalesAndBodyRadii) {
  Start();
  // Sized in full before any address is taken: the actors keep pointers into this vector, and
  // growing it would move the bodies.
  std::vector<COLLISION_BODY> bodies(AllList().size());
  size_t n = 0;
  for (GAME_ACTOR* a : AllList()) {
    a->body = &bodies[n++];
    Actor_RefreshCollisionRadius(a);
  }
  // Shows that a radius was there before the release, so the zeros below are its work.
  ASSERT_GT(Slot(Home(), 1)->body->radius, 0.0f);
  match_fixture::ReleaseActors();
  for (GAME_ACTOR* a : AllList()) {
    EXPECT_EQ(a->scale, 0.0f) << a->kind;
    EXPECT_EQ(a->body->radius, 0.0f) << a->kind;
    EXPECT_EQ(a->body->capped_radius, 0.0f) << a->kind;
    // The bodies die with this test, so no actor may keep a pointer to one.
    a->body = nullptr;
  }
}

TEST_F(MATCH_TEST, HandlesNameActorsByIdAndNothingElse) {
  Start();
  GAME_ACTOR* five = nullptr;
  for (GAME_ACTOR* a : AllList())
    if (a->id == 5) five = a;
  ASSERT_NE(five, nullptr);
  // A handle is 0x7B000000 plus the id, here 5.
  EXPECT_EQ(Actor_GetHandle(five), 0x7B000005u);
  EXPECT_EQ(Actor_GetHandle(nullptr), 0u);
  // A separate fallback tells the two failures apart: a handle in range with an unknown id gives
  // null, a value outside the range gives the fallback.
  GAME_ACTOR fallback{};
  EXPECT_EQ(Actor_FromHandle(0x7B000005u, &fallback), five);
  EXPECT_EQ(Actor_FromHandle(0x7B00FFFFu, &fallback), nullptr) << "in range, no such id";
  // Null, a bare id, the value just below the range, the right id under the wrong top byte, and
  // all ones.
  for (uint32_t h : {0u, 5u, 0x7AFFFFFFu, 0x7C000005u, 0xFFFFFFFFu})
    EXPECT_EQ(Actor_FromHandle(h, &fallback), &fallback) << std::hex << h;
}

}  // namespace game_actor_test
namespace game_actor_test {

// Extra actors come from one main-heap block: linked into both lists with
// their ids, scale 4.0, identity poses and the first home player's row; the
// release takes them out of the lists before the block goes back.
TEST_F(MATCH_TEST, ExtraActorsLiveInOneBlockAndLeaveEveryListAtTheRelease) {
  // Asks the match start for three extra actors through its counts.
  match_fixture::MATCH_COUNTS counts;
  counts.kind13 = 3;
  Start(counts);
  std::vector<EXTRA_ACTOR*> extras;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_HEAP); a; a = Actor_GetNextOfKind(a)) extras.push_back(Actor_AsExtra(a));
  ASSERT_EQ(extras.size(), 3u);
  for (EXTRA_ACTOR* e : extras) {
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->scale, 4.0f);
    EXPECT_EQ(e->player, Player_GetHomeFirstPlayer());
    EXPECT_FLOAT_EQ(e->pose->m[1][1], 1.0f);
    EXPECT_EQ(Actor_FromHandle(Actor_GetHandle(e), nullptr), e);
  }
  EXPECT_EQ(extras[0]->id, extras[1]->id + 1) << "the list runs from the last allocated";
  int32_t in_all = 0;
  for (GAME_ACTOR* a : AllList()) in_all += a->kind == ACTOR_KIND_HEAP;
  EXPECT_EQ(in_all, 3);
  // Taken before the release, because the pointers in extras must not be followed once the block
  // is gone.
  const uint32_t handle = Actor_GetHandle(extras[0]);
  Actor_ReleaseKind13();
  EXPECT_EQ(Actor_GetKindHead(ACTOR_KIND_HEAP), nullptr);
  for (GAME_ACTOR* a : AllList()) EXPECT_NE(a->kind, ACTOR_KIND_HEAP);
  EXPECT_EQ(Actor_FromHandle(handle, nullptr), nullptr);
  // A count of zero hands the id back unchanged.
  EXPECT_EQ(Actor_AllocateExtraActors(0, 50), 50);
}

}  // namespace game_actor_test
