#include "gameplay/behavior/courtside/courtside_behaviors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_venue.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/courtside/bench_reactions.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/courtside/hook_sets.h"
#include "gameplay/behavior/stack/small_behaviors.h"
#include "gameplay/behavior/launchers/stand_spots.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/stand_positions.h"
#include "tests/support/match_fixture.h"

namespace courtside_behaviors_test {

using match_fixture::MATCH_TEST;

float U(RANDOM_GENERATOR& g) { return Util_RandomBitsToFloat(static_cast<uint32_t>(g.Next())); }

// The venue's court-side markers: every actor of a kind at (x, 0, z) of the
// kind's row, facing 0x4000; the crew's five markers along x = 700.
struct SPOT {
  float x, z;
};
SPOT g_spot = {500.0f, 900.0f};
int32_t g_crew_markers = 0;

class COURTSIDE_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    saved_generator_ = Util_GetGameRandomGenerator();
    Util_GetGameRandomGenerator().Seed(132);
    ACTOR_VENUE_SERVICES venue{};
    venue.venue_marker = [](int32_t, int32_t, float out[4], int32_t* heading) {
      out[0] = g_spot.x;
      out[1] = 0.0f;
      out[2] = g_spot.z;
      out[3] = 1.0f;
      if (heading) *heading = 0x4000;
      return 1;
    };
    venue.mascot_forced = [] { return 1; };  // the court crew
    Actor_SetVenueServices(&venue);
    BEHAVIOR_COURT_QUERY_SERVICES cs{};
    cs.Arena_GetCrewMarker = [](int32_t i, float out[4]) {
      if (i < 0 || i >= g_crew_markers) return 0;
      out[0] = 700.0f;
      out[1] = 0.0f;
      out[2] = -800.0f + 400.0f * static_cast<float>(i);
      out[3] = 1.0f;
      return 1;
    };
    Behavior_SetCourtQueryServices(&cs);
    Start();
    GameTimer_SetRootSeconds(30.0f);
  }
  void TearDown() override {
    Behavior_SetHookTrace(nullptr);
    Behavior_SetCourtQueryServices(nullptr);
    Behavior_ResetCourtsideBehaviors();
    g_spot = {500.0f, 900.0f};
    g_crew_markers = 0;
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
    Util_GetGameRandomGenerator() = saved_generator_;
  }
  static GAME_ACTOR* Kind(int32_t kind, int32_t n = 0) {
    GAME_ACTOR* a = Actor_GetKindHead(kind);
    for (int32_t i = 0; i < n && a; ++i) a = Actor_GetNextOfKind(a);
    return a;
  }
  static const BEHAVIOR_DESC* Row(GAME_ACTOR* a, int32_t i) { return a->behavior_stack->entries[i].row; }
  static int32_t Count(GAME_ACTOR* a) { return a->behavior_stack->count; }
  static int32_t Run(GAME_ACTOR* a) {
    BEHAVIOR_ENTRY* top = Behavior_GetTop(a);
    return top->row->update(a, top->params);
  }
  static void Face(GAME_ACTOR* a, int32_t facing) { Anim_TurnActorTo(a, facing); }
  RANDOM_GENERATOR saved_generator_{};
};

// ------------------------------------------------- seated spectators

TEST_F(COURTSIDE_TEST, ASpectator61cmFromHisSeatIsPlacedAndSitsAt60HeStays) {
  GAME_ACTOR* s = Kind(ACTOR_KIND_CAMERA_OPERATOR);
  for (float d : {61.0f, 60.0f}) {
    Behavior_SpectatorStart(s);
    ASSERT_EQ(Count(s), 1);
    ASSERT_EQ(Row(s, 0), &Behavior_SeatedSpectatorIdle);
    s->anim_state->sideline_state = 0;
    Place(s, g_spot.x + d, g_spot.z);
    s->controller->requested_move = 0;
    EXPECT_EQ(Run(s), BEHAVIOR_STAY);
    EXPECT_FLOAT_EQ(s->physics->position[0], d > 60.96f ? g_spot.x : g_spot.x + d) << d;
    if (d > 60.96f) EXPECT_EQ(Anim_GetActorFacing(s), 0x4000);
    EXPECT_EQ(s->controller->requested_move, 158) << "standing: sit down in the same frame";
  }
}

TEST_F(COURTSIDE_TEST, ASeatedSpectatorFidgetsAlwaysInState17ElseSixInTen) {
  GAME_ACTOR* s = Kind(ACTOR_KIND_CAMERA_OPERATOR);
  Place(s, g_spot.x, g_spot.z);
  for (int32_t state : {17, 10}) {
    GameType_SetState(state);
    int32_t fidgets = 0;
    for (int32_t i = 0; i < 100; ++i) {
      Behavior_SpectatorStart(s);
      s->anim_state->sideline_state = 1;  // seated
      Behavior_SetWordFloat(Behavior_GetTop(s)->params, 0, 29.0f);
      RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
      const float next = 30.0f + 5.0f + 5.0f * U(model);
      const bool fidget = state == 17 || U(model) < 0.6f;
      const float at = 30.0f + U(model);
      Run(s);
      EXPECT_FLOAT_EQ(Behavior_GetWordFloat(s->behavior_stack->entries[0].params, 0), next);
      ASSERT_EQ(Count(s), fidget ? 2 : 1) << state << " " << i;
      if (!fidget) continue;
      ++fidgets;
      ASSERT_EQ(Row(s, 1), &Behavior_RequestMoveAtTime);
      const auto* w = Behavior_GetParams<BEHAVIOR_MOVE_WORDS>(Behavior_GetTop(s));
      EXPECT_EQ(w->move, 155);
      EXPECT_FLOAT_EQ(w->time, at);
    }
    if (state == 17) EXPECT_EQ(fidgets, 100);
    else EXPECT_TRUE(fidgets > 45 && fidgets < 75) << fidgets;
  }
  // Cheer and rush: the idle below move 156 within half a second, or the
  // walk to the centre.
  Behavior_SpectatorCheer(s);
  ASSERT_EQ(Count(s), 2);
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_MOVE_WORDS>(Behavior_GetTop(s))->move, 156);
  EXPECT_LE(Behavior_GetParams<BEHAVIOR_MOVE_WORDS>(Behavior_GetTop(s))->time, 30.5f);
  Behavior_SpectatorRushCourt(s);
  ASSERT_EQ(Count(s), 2);
  EXPECT_EQ(Row(s, 1), &BEHAVIOR_WALK_TO_CENTRE);
}

// ------------------------------------------------- face turns

TEST_F(COURTSIDE_TEST, FacingTheCourtCentreEndsWithin0x444Not0x445) {
  GAME_ACTOR* p = Kind(ACTOR_KIND_CHEERLEADER);
  Place(p, 0.0f, -500.0f);  // the centre lies along +z: wanted facing 0
  for (int32_t off : {0x444, -0x444, 0x445, -0x445}) {
    Behavior_ClearStack(p);
    Behavior_Push(p, &Behavior_FaceCourtCentre);
    p->anim_state->sideline_state = 0;
    Face(p, off);
    const int32_t r = Run(p);
    if (std::abs(off) <= 0x444) {
      EXPECT_EQ(r, BEHAVIOR_POP_AND_RUN) << off;
    } else {
      EXPECT_EQ(r, BEHAVIOR_STAY) << off;
      EXPECT_EQ(p->controller->stick_angle, 0);
      EXPECT_FLOAT_EQ(p->controller->stick_magnitude, 1.0f);
      EXPECT_NE(p->controller->buttons & (1u << 5), 0u);
    }
  }
  // Seated: stand up first.
  p->anim_state->sideline_state = 1;
  p->controller->requested_move = 0;
  EXPECT_EQ(Run(p), BEHAVIOR_STAY);
  EXPECT_EQ(p->controller->requested_move, 150);
}

TEST_F(COURTSIDE_TEST, FacingAPointTurnsUntilWithinToleranceAndNeverEnds) {
  GAME_ACTOR* c = Kind(ACTOR_KIND_COACH);
  Place(c, 0.0f, 0.0f);
  c->anim_state->sideline_state = 0;
  Behavior_ClearStack(c);
  BEHAVIOR_ENTRY* e = Behavior_Push(c, &Behavior_FacePoint);
  auto* w = Behavior_GetParams<BEHAVIOR_FACE_POINT_PARAMS>(e);
  const float east[4] = {100.0f, 0.0f, 0.0f, 1.0f};
  for (int32_t k = 0; k < 4; ++k) w->point[k] = east[k];
  Face(c, 0);
  EXPECT_EQ(Run(c), BEHAVIOR_STAY);
  EXPECT_EQ(c->controller->stick_angle, 0x4000);
  EXPECT_FLOAT_EQ(c->controller->stick_magnitude, 1.0f);
  Face(c, 0x4000 - 0x444);
  EXPECT_EQ(Run(c), BEHAVIOR_STAY);
  EXPECT_FLOAT_EQ(c->controller->stick_magnitude, 0.0f);
  EXPECT_EQ(c->controller->buttons & (1u << 5), 0u);
  EXPECT_EQ(c->controller->stick_angle, 0x4000 - 0x444);
}

// ------------------------------------------------- performers

TEST_F(COURTSIDE_TEST, APerformerNearItsSpotOnlyFreezesFartherItGetsThreeEntries) {
  GAME_ACTOR* p = Kind(ACTOR_KIND_CHEERLEADER);
  Place(p, g_spot.x + 91.0f, g_spot.z);
  Behavior_PerformerTakePlace(p);
  ASSERT_EQ(Count(p), 1);
  EXPECT_EQ(Row(p, 0), &Behavior_FaceAwayFrozen);
  const float end = Behavior_GetWordFloat(p->behavior_stack->entries[0].params, 0);
  EXPECT_TRUE(end >= 33.0f && end < 38.0f) << end;

  Place(p, g_spot.x + 92.0f, g_spot.z);
  Behavior_PerformerTakePlace(p);
  ASSERT_EQ(Count(p), 3);
  EXPECT_EQ(Row(p, 0), &Behavior_FaceAwayFrozen);
  EXPECT_EQ(Row(p, 1), &Behavior_FaceCourtCentre);
  ASSERT_EQ(Row(p, 2), &Behavior_WalkWaypoints);
  const auto* w = Behavior_GetParams<BEHAVIOR_WAYPOINT_WALK_PARAMS>(Behavior_GetTop(p));
  EXPECT_FLOAT_EQ(w->point[0], g_spot.x);
  EXPECT_EQ(w->heading, 0x4000);
  EXPECT_FLOAT_EQ(w->magnitude, 1.0f);
  EXPECT_EQ(w->waypoint, -1) << "the venue has no waypoints";
}

TEST_F(COURTSIDE_TEST, ACloseMateCountsOnlyWhenBothAreNotIdling) {
  GAME_ACTOR* a = Kind(ACTOR_KIND_CHEERLEADER, 0);
  int32_t i = 0;
  for (GAME_ACTOR* o = Actor_GetKindHead(ACTOR_KIND_CHEERLEADER); o; o = Actor_GetNextOfKind(o), ++i) {
    Place(o, 5000.0f + 1000.0f * i, 0.0f);
    o->anim_state->idle_time = 0.0f;
  }
  GAME_ACTOR* b = Kind(ACTOR_KIND_CHEERLEADER, 1);
  Place(a, 0.0f, 0.0f);
  Place(b, 457.0f, 0.0f);
  EXPECT_EQ(Behavior_PerformerHasCloseMate(a), 1);
  Place(b, 457.2f, 0.0f);
  EXPECT_EQ(Behavior_PerformerHasCloseMate(a), 0);
  Place(b, 100.0f, 0.0f);
  b->anim_state->idle_time = 0.5f;  // a mate still idling is left out
  EXPECT_EQ(Behavior_PerformerHasCloseMate(a), 0);
  b->anim_state->idle_time = 0.0f;
  a->anim_state->idle_time = 0.5f;
  EXPECT_EQ(Behavior_PerformerHasCloseMate(a), 0);
}

// ------------------------------------------------- sideline actors

TEST_F(COURTSIDE_TEST, ASecondSlot13CallIsIgnored) {
  GAME_ACTOR* c = Kind(ACTOR_KIND_COACH);
  Place(c, 0.0f, 0.0f);
  Behavior_CallSidelineHook(c, 13);
  EXPECT_EQ(Behavior_GetLastHookSlot(c), 13);
  ASSERT_EQ(Count(c), 2);
  EXPECT_EQ(Row(c, 0), &Behavior_SidelineIdle);
  EXPECT_EQ(Behavior_GetWord(c->behavior_stack->entries[0].params, 2), 1) << "the returning idle";
  EXPECT_EQ(Row(c, 1), &Behavior_StrollToPoint);
  Behavior_ClearStack(c);
  Behavior_CallSidelineHook(c, 13);
  EXPECT_EQ(Count(c), 0);
  Behavior_CallSidelineHook(c, 1);
  ASSERT_EQ(Count(c), 1);
  EXPECT_EQ(Behavior_GetWord(c->behavior_stack->entries[0].params, 2), 0);
  Behavior_CallSidelineHook(c, 13);
  EXPECT_EQ(Count(c), 2);
}

TEST_F(COURTSIDE_TEST, TheFacingSlotsStrollToTheirPointThenFaceIt) {
  GAME_ACTOR* c = Kind(ACTOR_KIND_COACH);
  struct CASE {
    int32_t slot;
    float own_z, want_z;
  };
  // The side stand spot's z sign decides the end; the actor's own z which one.
  for (const CASE& k : {CASE{10, -300.0f, -300.0f}, CASE{11, -300.0f, 609.6f}, CASE{11, 300.0f, 1432.56f},
                        CASE{12, 300.0f, 609.6f}, CASE{12, -300.0f, 1432.56f}}) {
    Place(c, 600.0f, k.own_z);
    Behavior_CallSidelineHook(c, k.slot);
    ASSERT_EQ(Count(c), 2) << k.slot;
    ASSERT_EQ(Row(c, 0), &Behavior_FacePoint);
    EXPECT_EQ(Row(c, 1), &Behavior_StrollToPoint);
    const auto* f = Behavior_GetParams<BEHAVIOR_FACE_POINT_PARAMS>(&c->behavior_stack->entries[0]);
    EXPECT_EQ(f->purpose, k.slot);
    float spot[4];
    Behavior_GetSideStandSpot(c, spot);
    const float z = k.slot == 10 ? k.want_z : (spot[2] > 0.0f ? k.want_z : -k.want_z);
    EXPECT_FLOAT_EQ(f->point[2], z) << k.slot << " at " << k.own_z;
    EXPECT_FLOAT_EQ(Behavior_GetWordFloat(c->behavior_stack->entries[1].params, 2), z);
  }
}

TEST_F(COURTSIDE_TEST, TheRefereeSeatGoesToTheNearestFreeRefereeLateInACloseGame) {
  GAME_ACTOR* c = Kind(ACTOR_KIND_COACH);
  Place(c, 0.0f, 0.0f);
  int32_t i = 0;
  for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r), ++i)
    Place(r, 100.0f + 100.0f * i, 0.0f);
  GAME_ACTOR* nearest = Kind(ACTOR_KIND_REFEREE, 0);
  Behavior_Push(nearest, &Behavior_RaceForBall);
  Behavior_ClearStack(c);
  ASSERT_NE(Behavior_PushGoToSidelineSeat(c), nullptr);
  EXPECT_EQ(Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(Behavior_GetTop(c)->params, 0))),
            Kind(ACTOR_KIND_REFEREE, 1));
  for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r))
    Behavior_Push(r, &Behavior_RaceForBall);
  Behavior_ClearStack(c);
  EXPECT_EQ(Behavior_PushGoToSidelineSeat(c), nullptr);
  EXPECT_EQ(Count(c), 0);
}

TEST_F(COURTSIDE_TEST, ASidelineClipGivesUpOneSecondLateAndWaitsOutBusyStates) {
  GAME_ACTOR* c = Kind(ACTOR_KIND_COACH);
  struct CASE {
    float start;
    int32_t result;
  };
  // Now is 30 s: a start more than a second ago is dropped; one at 29 s, at
  // or below 0 or still ahead waits for the clip (the default clip set holds
  // no table clips, so none starts).
  for (const CASE& k : {CASE{28.9f, BEHAVIOR_POP}, CASE{29.0f, BEHAVIOR_STAY}, CASE{0.0f, BEHAVIOR_STAY},
                        CASE{-5.0f, BEHAVIOR_STAY}, CASE{31.0f, BEHAVIOR_STAY}}) {
    Behavior_ClearStack(c);
    auto* w = Behavior_GetParams<BEHAVIOR_SIDELINE_CLIP_PARAMS>(Behavior_Push(c, &Behavior_SidelineClipAtTime));
    w->start_time = k.start;
    w->kind = 2;
    EXPECT_EQ(Run(c), k.result) << k.start;
    EXPECT_FLOAT_EQ(c->controller->stick_magnitude, 0.0f);
  }
  // Started (-1) and no longer in the clip state: done.
  Behavior_GetParams<BEHAVIOR_SIDELINE_CLIP_PARAMS>(Behavior_GetTop(c))->start_time = -1.0f;
  EXPECT_EQ(Run(c), BEHAVIOR_POP);
  // In the bench sit-down state it waits, however late.
  Behavior_GetParams<BEHAVIOR_SIDELINE_CLIP_PARAMS>(Behavior_GetTop(c))->start_time = 1.0f;
  Anim_SwitchState(c, &ANIM_STATE_BENCH_SIT_DOWN);
  EXPECT_EQ(Run(c), BEHAVIOR_STAY);
}

// ------------------------------------------------- crew

TEST_F(COURTSIDE_TEST, ACrewActor1cmInsideInLivePlayGetsSlot1) {
  static std::vector<int32_t> slots;
  slots.clear();
  Behavior_SetHookTrace([](int32_t kind, int32_t slot, const GAME_ACTOR*) {
    if (kind == ACTOR_KIND_MASCOT) slots.push_back(slot);
  });
  GAME_ACTOR* m = Kind(ACTOR_KIND_MASCOT);
  auto* w = Behavior_GetParams<BEHAVIOR_CREW_IDLE_PARAMS>(
      (Behavior_ClearStack(m), Behavior_Push(m, &Behavior_CrewIdle)));
  w->decision_time = 100.0f;
  GameType_SetState(10);
  Place(m, 761.0f, 0.0f);
  EXPECT_EQ(Run(m), BEHAVIOR_STAY);
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_EQ(slots[0], 1);
  ASSERT_GE(Count(m), 1);
  EXPECT_EQ(Row(m, 0), &Behavior_CrewIdle);
  EXPECT_EQ(Row(m, 1), &Behavior_CrewFaceCourt) << "then the walk home";
  slots.clear();
  Behavior_ClearStack(m);
  Behavior_Push(m, &Behavior_CrewIdle);
  Behavior_GetParams<BEHAVIOR_CREW_IDLE_PARAMS>(Behavior_GetTop(m))->decision_time = 100.0f;
  Place(m, 763.0f, 0.0f);
  Run(m);
  EXPECT_TRUE(slots.empty()) << "outside the court";
}

TEST_F(COURTSIDE_TEST, OneCrewRoutePerTwentySecondsAndState17NeverRoutes) {
  g_crew_markers = 5;
  GAME_ACTOR* m = Kind(ACTOR_KIND_MASCOT);
  Place(m, 650.0f, 0.0f);  // within side reach of marker 4 (x 700)
  ASSERT_EQ(Behavior_IsWithinSideReach(m), 1);
  GameType_SetState(16);
  Rules_GetState()->game_clock.value = 30.0f;  // under a minute: the route is taken
  auto idle = [&](float decision) {
    Behavior_ClearStack(m);
    auto* w = Behavior_GetParams<BEHAVIOR_CREW_IDLE_PARAMS>(Behavior_Push(m, &Behavior_CrewIdle));
    w->decision_time = decision;
    w->side_mark = 1;
  };
  idle(29.0f);
  Run(m);
  EXPECT_FLOAT_EQ(Behavior_GetCrewNextRouteTime(), 50.0f);
  // Slot 1 reset the crew (idle, walk home); then the route: the home walk
  // and five marker walks that run from marker 4 (on top, moved toward the
  // long axis and to the line's end) back to marker 0.
  const int32_t route = Count(m);
  EXPECT_GE(route, 7);
  const auto* top = Behavior_GetParams<BEHAVIOR_MOVE_THEN_ACT_PARAMS>(Behavior_GetTop(m));
  EXPECT_EQ(Row(m, route - 1), &Behavior_MoveToPointThenAct);
  EXPECT_FLOAT_EQ(top->point[0], 700.0f - 60.96f);
  EXPECT_FLOAT_EQ(top->point[2], 716.28f);
  EXPECT_EQ(top->flag15, 1);
  const auto* first = Behavior_GetParams<BEHAVIOR_MOVE_THEN_ACT_PARAMS>(&m->behavior_stack->entries[route - 5]);
  EXPECT_FLOAT_EQ(first->point[0], 700.0f);
  EXPECT_FLOAT_EQ(first->point[2], -800.0f);
  EXPECT_EQ(first->flag15, 0);

  GameTimer_SetRootSeconds(49.0f);
  idle(40.0f);
  Run(m);
  EXPECT_FLOAT_EQ(Behavior_GetCrewNextRouteTime(), 50.0f) << "no second route within 20 s";
  EXPECT_EQ(Row(m, 1), &Behavior_RequestMoveOnGround);

  // State 17: acts at once, always the small move-159 walk.
  GameTimer_SetRootSeconds(80.0f);
  GameType_SetState(17);
  idle(1000.0f);
  Run(m);
  EXPECT_FLOAT_EQ(Behavior_GetCrewNextRouteTime(), 50.0f);
  ASSERT_GE(Count(m), 3);
  EXPECT_EQ(Row(m, 1), &Behavior_RequestMoveOnGround);
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_MOVE_WORDS>(&m->behavior_stack->entries[1])->move, 159);
  EXPECT_EQ(Row(m, 2), &Behavior_CrewFaceCourt) << "toward the marker line's end";
  EXPECT_GE(Behavior_GetWordFloat(m->behavior_stack->entries[0].params, 0), 90.0f);

  // A venue without crew markers: no route, only the walk home.
  g_crew_markers = 0;
  GameType_SetState(16);
  GameTimer_SetRootSeconds(200.0f);
  idle(100.0f);
  Run(m);
  EXPECT_FLOAT_EQ(Behavior_GetCrewNextRouteTime(), 50.0f);
}

TEST_F(COURTSIDE_TEST, TheCrewFacesTheCourtFromItsSector) {
  GAME_ACTOR* m = Kind(ACTOR_KIND_MASCOT);
  struct CASE {
    float x, z;
    int32_t heading;
  };
  for (const CASE& k : {CASE{700.0f, 0.0f, -0x4000}, CASE{300.0f, 1000.0f, -0x8000}, CASE{-700.0f, 500.0f, 0x4000}}) {
    Behavior_ClearStack(m);
    Behavior_SetWord(Behavior_Push(m, &Behavior_CrewFaceCourt)->params, 1, 1);
    Place(m, k.x, k.z);
    Face(m, k.heading + 0x2000);
    EXPECT_EQ(Run(m), BEHAVIOR_STAY);
    EXPECT_EQ(static_cast<int16_t>(m->controller->stick_angle), static_cast<int16_t>(k.heading)) << k.x << " " << k.z;
    Face(m, k.heading);
    EXPECT_EQ(Run(m), BEHAVIOR_POP_AND_RUN);
  }
  // Without the sector mark the facing of word 0.
  Behavior_ClearStack(m);
  Behavior_SetWord(Behavior_Push(m, &Behavior_CrewFaceCourt)->params, 0, 0x1000);
  Face(m, 0x1000 + 0x444);
  EXPECT_EQ(Run(m), BEHAVIOR_POP_AND_RUN);
}

// ------------------------------------------------- crowd

TEST_F(COURTSIDE_TEST, ACrowdStirLeavesThreeEntriesSevenTimesInTen) {
  GAME_ACTOR* c = Kind(ACTOR_KIND_MOP_BOY);
  int32_t stirred = 0;
  for (int32_t i = 0; i < 100; ++i) {
    RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
    const float refresh = 30.0f + 10.0f + 5.0f * U(model);
    const bool stir = U(model) < 0.7f;
    const float end = 30.0f + 1.0f + 2.0f * U(model);
    Behavior_CrowdStir(c);
    EXPECT_FLOAT_EQ(Behavior_GetWordFloat(c->behavior_stack->entries[0].params, 0), refresh);
    ASSERT_EQ(Count(c), stir ? 3 : 1);
    EXPECT_EQ(Row(c, 0), &Behavior_CrowdIdle);
    if (!stir) continue;
    ++stirred;
    EXPECT_EQ(Row(c, 1), &Behavior_RequestMove167);
    EXPECT_EQ(Row(c, 2), &Behavior_WaitUntil);
    EXPECT_FLOAT_EQ(Behavior_GetWordFloat(Behavior_GetTop(c)->params, BEHAVIOR_WAIT_END_WORD), end);
  }
  EXPECT_TRUE(stirred > 55 && stirred < 85) << stirred;
}

TEST_F(COURTSIDE_TEST, TheCrowdIdleKeepsAnActorWithASpotOnIt) {
  GAME_ACTOR* c = Kind(ACTOR_KIND_MOP_BOY);
  Behavior_CrowdStart(c);
  Place(c, 100.0f, 100.0f);  // inside the enlarged court
  Run(c);
  EXPECT_FLOAT_EQ(c->physics->position[0], g_spot.x);
  EXPECT_FLOAT_EQ(c->physics->position[2], g_spot.z);
  Place(c, 830.0f, 100.0f);  // outside it: left where it is
  Run(c);
  EXPECT_FLOAT_EQ(c->physics->position[0], 830.0f);
}

}  // namespace courtside_behaviors_test
