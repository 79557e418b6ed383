#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/flow/ball_end.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/coach/courtside_crowd.h"
#include "gameplay/players/order/game_order.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace courtside_crowd_test {

// The arena's two seat lists: marker m of list l stands at x = 1000 l + m,
// z = 1500, heading 100 l + m.
struct ARENA {
  int32_t counts[2] = {14, 14};
  std::vector<int32_t> reactions;  // kind of each reaction played
  std::vector<GAME_ACTOR*> walked, turned, registered;
};
ARENA& Arena() {
  static ARENA a;
  return a;
}

GAMETYPE_CROWD_SERVICES Services() {
  GAMETYPE_CROWD_SERVICES s{};
  s.Arena_GetSeatMarkerCount = [](int32_t list) { return Arena().counts[list]; };
  s.Arena_GetSeatMarker = [](int32_t list, int32_t i, float out[4], int32_t* heading) -> int32_t {
    out[0] = 1000.0f * list + i;
    out[1] = 0.0f;
    out[2] = 1500.0f;
    out[3] = 0.0f;
    *heading = 100 * list + i;
    return 1;
  };
  s.Arena_RegisterSpectatorModel = [](int32_t, GAME_ACTOR* a) { Arena().registered.push_back(a); };
  s.Behavior_PlayReaction = [](GAME_ACTOR*, int32_t kind, int32_t, float) { Arena().reactions.push_back(kind); };
  s.Behavior_WalkToPoint = [](GAME_ACTOR* a, const float*, float, float) { Arena().walked.push_back(a); };
  s.Actor_TurnControllerTo = [](GAME_ACTOR* a, int32_t) { Arena().turned.push_back(a); };
  return s;
}

class COURTSIDE_CROWD_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    Arena() = ARENA{};
    const GAMETYPE_CROWD_SERVICES s = Services();
    GameType_SetCrowdServices(&s);
  }
  void TearDown() override {
    GameType_SetCrowdServices(nullptr);
    GameMode_SetPlayType(0);
    GameMode_SetPlayVariant(0);
    GAME_START_TEST::TearDown();
  }
  static std::vector<GAME_ACTOR*> OfKind(int32_t kind) {
    std::vector<GAME_ACTOR*> out;
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
      if (a->kind == kind) out.push_back(a);
    return out;
  }
};

// The program's game start builds the pools the census names: 3 announcers
// and no spectators in a normal game, 24 spectators and no announcers in a
// dunk contest; the match end's release takes their scale.
TEST_F(COURTSIDE_CROWD_TEST, TheGameStartBuildsThePoolsOfTheCensus) {
  struct CASE {
    int32_t play_type, variant;
    size_t spectators, announcers;
  } cases[] = {{0, 0, 0, 3}, {4, 2, 24, 0}};
  for (const CASE& c : cases) {
    GameMode_SetPlayType(c.play_type);
    GameMode_SetPlayVariant(c.variant);
    Util_GetGameRandomGenerator().Seed(5);
    Player_StartGame(1);
    const std::vector<GAME_ACTOR*> spectators = OfKind(ACTOR_KIND_GAME_TYPE_A);
    const std::vector<GAME_ACTOR*> announcers = OfKind(ACTOR_KIND_GAME_TYPE_B);
    ASSERT_EQ(spectators.size(), c.spectators) << c.play_type;
    ASSERT_EQ(announcers.size(), c.announcers) << c.play_type;
    size_t listed = 0;
    for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_GAME_TYPE_A); a; a = Actor_GetNextOfKind(a)) {
      EXPECT_FLOAT_EQ(a->scale, GAMETYPE_SPECTATOR_SCALE);
      EXPECT_EQ(static_cast<GAMETYPE_ACTOR*>(a)->pool_index, static_cast<int32_t>(c.spectators - 1 - listed))
          << "prepended: the kind list runs from the last built";
      ++listed;
    }
    EXPECT_EQ(listed, c.spectators);
    for (GAME_ACTOR* a : announcers) EXPECT_EQ(Actor_FromHandle(Actor_GetHandle(a), nullptr), a) << "ids are indexed";
    Ball_EndGameplay(1);
    for (GAME_ACTOR* a : spectators) EXPECT_EQ(a->scale, 0.0f);
  }
}

// Seats: with 10 markers in the first list spectators 0-5 sit at its
// markers 4-9 and spectator 6 at marker 0 of the second; with 14 in each,
// 10..23 sit at markers 0..13 of the second; past both lists a spectator is
// hidden and placement gives him flag bit 0.
TEST_F(COURTSIDE_CROWD_TEST, SeatsFollowTheTwoMarkerLists) {
  struct CASE {
    int32_t first, second, spectator, list, marker;  // list -1: hidden
  } cases[] = {
      {10, 14, 0, 0, 4}, {10, 14, 5, 0, 9},  {10, 14, 6, 1, 0},   {14, 14, 10, 1, 0},
      {14, 14, 23, 1, 13}, {10, 3, 9, -1, 0}, {0, 0, 0, -1, 0},
  };
  for (const CASE& c : cases) {
    Arena().counts[0] = c.first;
    Arena().counts[1] = c.second;
    Actor_ClearActorList();  // as the game start does before the pools
    GameType_BuildSpectators(24, 100);
    GameType_AssignSeats();
    GameType_PlaceSpectators();
    const GAMETYPE_SEAT* seat = GameType_GetSeat(c.spectator);
    COURTSIDE_SPECTATOR* s = GameType_GetSpectatorRecord(c.spectator);
    float point[4];
    int32_t heading = 0, hidden = 0;
    ASSERT_EQ(GameType_GetSpectatorSeat(s, point, &heading, &hidden), 1);
    if (c.list < 0) {
      EXPECT_EQ(hidden, 1) << c.spectator;
      EXPECT_TRUE(s->flags & ACTOR_FLAG_SKIP);
      continue;
    }
    EXPECT_EQ(hidden, 0);
    EXPECT_FLOAT_EQ(point[0], 1000.0f * c.list + c.marker) << c.first << " " << c.spectator;
    EXPECT_FLOAT_EQ(point[3], 1.0f);
    EXPECT_EQ(heading, 100 * c.list + c.marker);
    EXPECT_EQ(seat->heading, heading);
  }
  int32_t heading = 7;
  EXPECT_EQ(GameType_GetSpectatorSeat(Actor_GetFirstPlayer(), nullptr, &heading, nullptr), 0) << "not a spectator";
  EXPECT_EQ(heading, 7);
}

// In a match frame: seated spectators watch and a made basket's handler 2
// makes only those outside the court lines react; one moved far from his
// seat walks back; a hidden one is not started.
TEST_F(COURTSIDE_CROWD_TEST, SpectatorsWatchAndReactOnlyOutsideTheCourt) {
  Arena().counts[0] = 6;  // spectators 0 and 1 seated, the others past both lists
  Arena().counts[1] = 0;
  GameMode_SetPlayType(4);
  GameMode_SetPlayVariant(2);  // the dunk contest's 24
  Util_GetGameRandomGenerator().Seed(9);
  Player_StartGame(1);  // its seating starts them watching
  COURTSIDE_SPECTATOR* a = GameType_GetSpectatorRecord(0);
  COURTSIDE_SPECTATOR* b = GameType_GetSpectatorRecord(1);
  COURTSIDE_SPECTATOR* hidden = GameType_GetSpectatorRecord(23);
  ASSERT_TRUE(a->physics && b->physics && a->behavior_stack);
  EXPECT_TRUE(Behavior_IsTopRow(a, &GameType_WatchFromSeat));
  EXPECT_EQ(Behavior_GetTop(hidden), nullptr) << "a hidden spectator is not started";
  Actor_SetPlanarPosition(b, 100.0f, 100.0f);  // inside the court lines and far from his seat
  for (int32_t i = 0; i < 40; ++i) GameType_RunSpectatorHandlerOnAll(2);
  size_t from_a = Arena().reactions.size();
  EXPECT_GT(from_a, 20u) << "p 0.8 over 40 baskets, only the seated one outside the lines";
  EXPECT_LT(from_a, 40u);
  Arena().reactions.clear();
  Behavior_RunStack(b);
  ASSERT_EQ(Arena().walked.size(), 1u);
  EXPECT_EQ(Arena().walked[0], b);
  // At his seat, facing it: a fidget now and then, never a walk.
  Anim_TurnActorTo(a, GameType_GetSeat(0)->heading);
  for (int32_t i = 0; i < 100; ++i) {
    GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + 0.5f);
    Behavior_RunStack(a);
  }
  EXPECT_EQ(Arena().walked.size(), 1u);
  EXPECT_GE(Arena().reactions.size(), 3u);
  EXPECT_TRUE(Arena().turned.empty());
  // Turned away from the seat heading: told to turn.
  Anim_TurnActorTo(a, GameType_GetSeat(0)->heading + 0x4000);
  Behavior_RunStack(a);
  EXPECT_EQ(Arena().turned.size(), 1u);
}

// Hide and show: hidden at (14000, 14000) with bit 0; shown again at his
// kind's stand position with only the stand-still row on his stack.
TEST_F(COURTSIDE_CROWD_TEST, HideAndShowAnAnnouncer) {
  Player_StartGame(1);
  GAME_ACTOR* announcer = GameType_GetAnnouncerRecord(0);
  ASSERT_EQ(announcer->kind, ACTOR_KIND_GAME_TYPE_B);
  EXPECT_FLOAT_EQ(announcer->physics->position[0], 14000.0f) << "no scorer's table: not left on the court";
  GAMETYPE_HIDE_SHOW_HANDLERS[1](announcer);
  GameType_HideAnnouncers();
  EXPECT_TRUE(announcer->flags & ACTOR_FLAG_SKIP);
  EXPECT_FLOAT_EQ(announcer->physics->position[0], 14000.0f);
  EXPECT_FLOAT_EQ(announcer->physics->position[2], 14000.0f);
  GAMETYPE_HIDE_SHOW_HANDLERS[1](announcer);
  EXPECT_FALSE(announcer->flags & ACTOR_FLAG_SKIP);
  EXPECT_FLOAT_EQ(announcer->physics->position[0], 0.0f) << "the stand position of a kind without one";
  EXPECT_EQ(announcer->behavior_stack->count, 1);
  EXPECT_TRUE(Behavior_IsTopRow(announcer, &GameType_StandStill));
}

}  // namespace courtside_crowd_test
