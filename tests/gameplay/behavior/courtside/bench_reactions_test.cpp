#include "gameplay/behavior/courtside/bench_reactions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_exits.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/courtside/courtside_behaviors.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/behavior/courtside/sideline_rows.h"
#include "gameplay/behavior/stack/small_behaviors.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/players/events/event_hooks.h"
#include "gameplay/players/order/game_fingerprint.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/teamai/core/substitutions.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/teams/team_data.h"
#include "gameplay/actors/team/court_substitutions.h"
#include "tests/support/match_fixture.h"

namespace bench_reactions_test {

using match_fixture::MATCH_TEST;

float U(RANDOM_GENERATOR& g) { return Util_RandomBitsToFloat(static_cast<uint32_t>(g.Next())); }

struct HEARD {
  const GAME_ACTOR* actor;
  int32_t event;
  int32_t column;
};
std::vector<HEARD> heard;

class REACTIONS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    saved_generator_ = Util_GetGameRandomGenerator();
    Util_GetGameRandomGenerator().Seed(79);
    Start();
    GameTimer_SetRootSeconds(20.0f);
    bench_ = Home()->first_bench;
    for (GAME_ACTOR* b = Actor_GetFirstBench(); b; b = Actor_GetNextOfKind(b)) Stand(b);
  }
  void TearDown() override {
    Player_SetEventHookTrace(nullptr);
    heard.clear();
    Behavior_SetModuleServices(nullptr);
    Behavior_SetCourtQueryServices(nullptr);
    *Player_GetEventHookState() = PLAYER_EVENT_HOOK_STATE{};
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
    Util_GetGameRandomGenerator() = saved_generator_;
  }
  static void Stand(GAME_ACTOR* a) { a->anim_state->sideline_state = 0; }
  static BEHAVIOR_TIMED_REACTION_PARAMS* Reaction(GAME_ACTOR* a) {
    BEHAVIOR_ENTRY* top = Behavior_GetTop(a);
    return top && top->row == &Behavior_TimedReaction ? Behavior_GetParams<BEHAVIOR_TIMED_REACTION_PARAMS>(top)
                                                       : nullptr;
  }
  // The start time the next staggered reaction gets after n more.
  static float Staggered(int32_t n) {
    const int32_t k = (Behavior_GetReactionStagger() + n) % BEHAVIOR_STAGGER_ENTRIES;
    return GameTimer_GetRootSeconds() + 2.0f * BEHAVIOR_STAGGER_DELAYS[k];
  }
  GAME_ACTOR* bench_ = nullptr;
  RANDOM_GENERATOR saved_generator_{};
};

TEST_F(REACTIONS_TEST, ASecondBasketWithinASecondReplacesThePendingReaction) {
  Home()->bench_column = 1;
  Player_DispatchEventHook(bench_, 3, 0);  // column 1: React135
  const int32_t count = bench_->behavior_stack->count;
  ASSERT_NE(Reaction(bench_), nullptr);
  EXPECT_EQ(Reaction(bench_)->move, 135);
  GameTimer_SetRootSeconds(20.5f);
  const float second = Staggered(1);
  Player_DispatchEventHook(bench_, 4, 0);  // column 1: React141Or145
  EXPECT_EQ(bench_->behavior_stack->count, count);
  ASSERT_NE(Reaction(bench_), nullptr);
  EXPECT_FLOAT_EQ(Reaction(bench_)->start_time, second);
  const int32_t move = Reaction(bench_)->move;
  EXPECT_TRUE(move == 141 || move == 145) << move;

  // A pinned top keeps the pending reaction under it and adds the new one.
  bench_->behavior_stack->flags |= BEHAVIOR_STACK_PINNED;
  Player_DispatchEventHook(bench_, 7, 0);
  EXPECT_EQ(bench_->behavior_stack->count, count + 1);
  bench_->behavior_stack->flags &= ~BEHAVIOR_STACK_PINNED;
}

TEST_F(REACTIONS_TEST, ASeatedActorReactsSixTimesInTenAndAStandingOneAlways) {
  // Event 7 is React134 in every column; 134 is dropped only when seated.
  for (int32_t seated : {0, 1}) {
    bench_->anim_state->sideline_state = seated;
    int32_t reacted = 0;
    for (int32_t i = 0; i < 200; ++i) {
      Behavior_ClearStack(bench_);
      RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
      const bool expected = !seated || U(model) < 0.6f;
      Player_DispatchEventHook(bench_, 7, 0);
      ASSERT_EQ(Reaction(bench_) != nullptr, expected) << i;
      if (expected) {
        EXPECT_EQ(Reaction(bench_)->move, 134);
        ++reacted;
      }
    }
    if (seated) {
      EXPECT_GT(reacted, 100);
      EXPECT_LT(reacted, 140) << reacted;
    } else {
      EXPECT_EQ(reacted, 200);
    }
  }
  // Getting up (7) counts as standing; the two-move handlers are never dropped.
  bench_->anim_state->sideline_state = 7;
  for (int32_t i = 0; i < 20; ++i) {
    Behavior_ClearStack(bench_);
    Behavior_React136(bench_, 0);
    EXPECT_NE(Reaction(bench_), nullptr);
  }
  bench_->anim_state->sideline_state = 1;
  for (int32_t i = 0; i < 20; ++i) {
    Behavior_ClearStack(bench_);
    RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
    Behavior_React142Or144(bench_, 0);
    ASSERT_NE(Reaction(bench_), nullptr);
    EXPECT_EQ(Reaction(bench_)->move, U(model) < 0.4f ? 142 : 144);
  }
}

TEST_F(REACTIONS_TEST, ElevenReactionsTakeTheDelaysInTableOrderThenWrap) {
  const int32_t first = Behavior_GetReactionStagger();
  for (int32_t i = 0; i < 2 * BEHAVIOR_STAGGER_ENTRIES; ++i) {
    const int32_t k = (first + 1 + i) % BEHAVIOR_STAGGER_ENTRIES;
    Behavior_React140Or145(bench_, 0);
    ASSERT_NE(Reaction(bench_), nullptr);
    EXPECT_FLOAT_EQ(Reaction(bench_)->start_time, 20.0f + 2.0f * BEHAVIOR_STAGGER_DELAYS[k]) << i;
    EXPECT_EQ(Behavior_GetReactionStagger(), k);
  }
  // React148Now starts now and leaves the cycle where it was.
  const int32_t before = Behavior_GetReactionStagger();
  Player_DispatchEventHook(bench_, 19, 0);
  ASSERT_NE(Reaction(bench_), nullptr);
  EXPECT_EQ(Reaction(bench_)->move, 148);
  EXPECT_FLOAT_EQ(Reaction(bench_)->start_time, 20.0f);
  EXPECT_EQ(Behavior_GetReactionStagger(), before);
  // The column word: a bench player's team column, 1 for everybody else.
  Home()->bench_column = 3;
  Behavior_React148Now(bench_, 0);
  EXPECT_EQ(Reaction(bench_)->column, 3);
  Behavior_React148Now(Slot(Home(), 1), 0);
  EXPECT_EQ(Reaction(Slot(Home(), 1))->column, 1);
}

TEST_F(REACTIONS_TEST, ReturnToPlacesAtOnceLeavesOnlyTheBenchIdleOnTheSpot) {
  Home()->bench_column = 2;
  for (GAME_ACTOR* b = Home()->first_bench; b; b = Actor_GetNextTeammate(b)) {
    Behavior_React140Or145(b, 0);
    Place(b, 0.0f, 0.0f);
  }
  Player_BroadcastEventHook(Home(), PLAYER_EVENT_RESET_POSITIONS, 1);
  for (GAME_ACTOR* b = Home()->first_bench; b; b = Actor_GetNextTeammate(b)) {
    ASSERT_EQ(b->behavior_stack->count, 1);
    EXPECT_EQ(Behavior_GetTop(b)->row, &Behavior_SidelineStand);
    EXPECT_EQ(Behavior_GetParams<BEHAVIOR_SIDELINE_STAND_PARAMS>(Behavior_GetTop(b))->column, 2);
    float spot[4];
    Player_GetStandTarget(b, 1, spot);
    EXPECT_FLOAT_EQ(b->physics->position[0], spot[0]);
    EXPECT_FLOAT_EQ(b->physics->position[2], spot[2]);
  }
}

TEST_F(REACTIONS_TEST, ReturnToPlacesWalksToTheSeatStraightWithoutAnApproach) {
  struct CASE {
    int32_t state, previous;
    float speed;
  };
  for (const CASE& c : {CASE{10, 10, 0.68f}, CASE{17, 10, 0.5f}, CASE{10, 17, 0.5f}}) {
    GameType_SetState(c.previous);
    GameType_SetState(c.state);
    Place(bench_, 100.0f, 100.0f);
    Player_DispatchEventHook(bench_, PLAYER_EVENT_RESET_POSITIONS, 0);
    BEHAVIOR_STACK* s = bench_->behavior_stack;
    ASSERT_EQ(s->count, 2);
    EXPECT_EQ(s->entries[0].row, &Behavior_SidelineStand);
    ASSERT_EQ(s->entries[1].row, &Behavior_ReturnToSpot);
    const auto* w = Behavior_GetParams<BEHAVIOR_RETURN_TO_SPOT_PARAMS>(&s->entries[1]);
    EXPECT_FLOAT_EQ(w->speed, c.speed) << c.state << " after " << c.previous;
    // None of the four approach animations is in the default clip set: the
    // walk keeps no animation and its target is the seat itself.
    EXPECT_EQ(w->animation, 0);
    float seat[4];
    Player_GetStandTarget(bench_, 1, seat);
    for (int32_t k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(w->target[k], seat[k]) << k;
  }
  // A second walk replaces the first on an unpinned top.
  Behavior_PushWalkToBenchSeat(bench_, 0.68f);
  EXPECT_EQ(bench_->behavior_stack->count, 2);
  // The walk marks the AI record (the body) of an actor that has one.
  COLLISION_BODY body{};
  body.flags = BEHAVIOR_BODY_AI_BIT6;
  bench_->body = &body;
  Behavior_PushWalkToBenchSeat(bench_, 0.5f);
  EXPECT_EQ(body.kind_mask & 0xCu, 0xCu);
  EXPECT_EQ(body.flags & (BEHAVIOR_BODY_AI_BIT0 | BEHAVIOR_BODY_AI_BIT6), BEHAVIOR_BODY_AI_BIT0);
  bench_->body = nullptr;
}

TEST_F(REACTIONS_TEST, TheSubstituteWalksToTheLeavingPlayer) {
  GAME_ACTOR* leaving = Slot(Home(), 2);
  Place(leaving, -300.0f, 400.0f);
  Player_DispatchEventHook(bench_, 23, 0);  // no pair yet: nothing
  const int32_t before = bench_->behavior_stack->count;
  ACTOR_SUBSTITUTION_REPORT entry{};
  entry.outgoing = Actor_GetPlayerRow(leaving);
  entry.incoming = Actor_GetPlayerRow(bench_);
  TeamAI_AnnounceSubstitutions(Home(), 1, &entry);  // raises 23 on the bench player
  BEHAVIOR_STACK* s = bench_->behavior_stack;
  ASSERT_EQ(s->count, 1) << "was " << before;
  ASSERT_EQ(s->entries[0].row, &Behavior_SidelineWalk);
  const auto* w = Behavior_GetParams<BEHAVIOR_SIDELINE_WALK_PARAMS>(&s->entries[0]);
  EXPECT_FLOAT_EQ(w->point[0], -300.0f);
  EXPECT_FLOAT_EQ(w->point[2], 400.0f);
  EXPECT_EQ(w->code, 23);
  EXPECT_FLOAT_EQ(w->speed, 0.68f);
  // Another bench player is not the pair's: nothing happens to him.
  GAME_ACTOR* other = Actor_GetNextTeammate(bench_);
  Behavior_ClearStack(other);
  Player_DispatchEventHook(other, 23, 0);
  EXPECT_EQ(other->behavior_stack->count, 0);
  TeamAI_ResetSubstitutions();
}

float g_momentum = 1.0f;
int32_t g_marker_z_sign = 1;

TEST_F(REACTIONS_TEST, AStarPassingTheOpposingSideMarkerRaisesEvent19) {
  BEHAVIOR_MODULE_SERVICES ms{};
  ms.Crowd_GetMomentum = [] { return g_momentum; };
  Behavior_SetModuleServices(&ms);
  BEHAVIOR_COURT_QUERY_SERVICES cs{};
  // Only the away side (the home player's opponents) has a marker.
  cs.Arena_GetAwaySideMarker = [](int32_t index, float out[4]) {
    if (index != 0) return 0;
    out[0] = 800.0f;
    out[1] = 0.0f;
    out[2] = 600.0f * static_cast<float>(g_marker_z_sign);
    out[3] = 1.0f;
    return 1;
  };
  Behavior_SetCourtQueryServices(&cs);
  Player_SetEventHookTrace([](const GAME_ACTOR* a, int32_t e, int32_t c) { heard.push_back({a, e, c}); });
  GAME_ACTOR* star = Slot(Home(), 1);
  PLAYERDATA* row = Actor_GetPlayerRow(star);
  GAME_ACTOR* away_star = Slot(Away(), 1);
  // The rows are the league's: later tests read their ratings, so they are
  // put back however this one ends.
  struct KEPT {
    PLAYERDATA* rows[2];
    int32_t ratings[2];
    ~KEPT() {
      for (int32_t i = 0; i < 2; ++i) RosterRecord_SetRating03(rows[i], ratings[i]);
    }
  } kept{{row, Actor_GetPlayerRow(away_star)},
         {RosterRecord_GetRating03(row), RosterRecord_GetRating03(Actor_GetPlayerRow(away_star))}};
  struct CASE {
    int32_t rating;
    float momentum, x, z;
    int32_t sign;
    bool raised;
  };
  const CASE cases[] = {
      {70, 1.0f, 641.0f, 519.0f, 1, true},    {69, 1.0f, 641.0f, 519.0f, 1, false},
      {70, 0.59f, 641.0f, 519.0f, 1, false},  {70, 0.6f, 641.0f, 519.0f, 1, true},
      {70, 1.0f, 640.0f, 519.0f, 1, false},   {70, 1.0f, 641.0f, 518.0f, 1, false},
      {70, 1.0f, 641.0f, -519.0f, 1, false},  {70, 1.0f, 641.0f, -519.0f, -1, true},
      {70, 1.0f, -641.0f, 519.0f, 1, false},
  };
  for (const CASE& c : cases) {
    RosterRecord_SetRating03(row, c.rating);
    ASSERT_EQ(RosterRecord_GetRating03(row), c.rating);
    g_momentum = c.momentum;
    g_marker_z_sign = c.sign;
    Place(star, c.x, c.z);
    heard.clear();
    Behavior_CheckStarPassesBench(star);
    bool raised = !heard.empty();
    for (const HEARD& h : heard) {
      EXPECT_EQ(h.event, 19);
      EXPECT_EQ(h.actor->team == Away() || h.actor->kind == ACTOR_KIND_SECOND_COACH, true);
    }
    EXPECT_EQ(raised, c.raised) << c.rating << " " << c.momentum << " " << c.x << " " << c.z << " " << c.sign;
  }
  // The home side has no marker: an away star raises nothing.
  RosterRecord_SetRating03(Actor_GetPlayerRow(away_star), 90);
  Place(away_star, 700.0f, 700.0f);
  heard.clear();
  Behavior_CheckStarPassesBench(away_star);
  EXPECT_TRUE(heard.empty());
}

TEST_F(REACTIONS_TEST, TheWalksSpotTestsTakeTheConeTheReachAndTheOthers) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* o = Slot(Away(), 1);
  // Everybody else far away and behind the walker.
  int32_t i = 0;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p), ++i) Place(p, 3000.0f + i, -3000.0f);
  for (GAME_ACTOR* b = Actor_GetFirstBench(); b; b = Actor_GetNextOfKind(b), ++i) Place(b, 3000.0f + i, -3000.0f);
  Place(a, 0.0f, 0.0f);
  const float target[4] = {0.0f, 0.0f, 100.0f, 1.0f};
  EXPECT_EQ(Behavior_IsSpotClearOfAll(a, target, 0x1555), 1);
  // The other between the walker and the target.
  Place(o, 0.0f, 200.0f);
  EXPECT_EQ(Behavior_IsSpotClearOfAll(a, target, 0x1555), 1) << "seen from him both lie straight ahead";
  Place(o, 150.0f, 100.0f);
  EXPECT_EQ(Behavior_IsSpotClearOfAll(a, target, 0x1555), 0);
  Place(o, 3000.0f, -3000.0f);
  // The closing step cannot start without step animations, so the walk's
  // last step is never found open; each earlier test refuses on its own.
  EXPECT_EQ(Behavior_IsSpotOpenForWalk(a, target, 0), 0);
  const float far[4] = {0.0f, 0.0f, 153.0f, 1.0f};
  EXPECT_EQ(Behavior_IsSpotOpenForWalk(a, far, 0), 0);
  // More than 121.92 cm farther from the other than the target is: not clear.
  Place(o, 0.0f, 300.0f);
  const float beyond[4] = {0.0f, 0.0f, 400.0f, 1.0f};
  EXPECT_EQ(Player_IsSpotClearOf(a, o, beyond, 0x1555), 0);
  EXPECT_EQ(Player_IsSpotClearOf(a, o, target, 0x1555), 1) << "178 cm from him, the target 200";
}

// A made basket: the scorers' bench hears event 3, the conceding bench
// event 4. The trace (handler's event and column, the stagger counter when
// the handler runs) against each actor's reaction, start time and mood.
struct TRACED {
  const GAME_ACTOR* actor;
  int32_t event, column, stagger;
};
std::vector<TRACED> traced;

TEST_F(REACTIONS_TEST, AMadeBasketsBroadcastAgainstItsTrace) {
  traced.clear();
  Player_SetEventHookTrace([](const GAME_ACTOR* a, int32_t e, int32_t c) {
    traced.push_back({a, e, c, Behavior_GetReactionStagger()});
  });
  Home()->bench_column = 2;  // event 3 column 2: React136 (+2)
  Away()->bench_column = 1;  // event 4 column 1: React141Or145 (-1)
  Player_BroadcastEventHook(Home(), 3, 0);
  EXPECT_EQ(Player_GetEventHookState()->hook_mood_count, 2 * counts_.home_bench);  // the second coach: React135
  Player_BroadcastEventHook(Away(), 4, 0);
  EXPECT_EQ(Player_GetEventHookState()->hook_mood_count, -(counts_.away_bench + 1));

  int32_t bench_heard = 0;
  int32_t previous = -1;
  for (const TRACED& t : traced) {
    GAME_ACTOR* a = const_cast<GAME_ACTOR*>(t.actor);
    const bool home = a->team == Home() || (a->kind == ACTOR_KIND_SECOND_COACH && Actor_AsSecondCoach(a)->side == 0);
    EXPECT_EQ(t.event, home ? 3 : 4);
    if (a->kind != ACTOR_KIND_BENCH) continue;
    ++bench_heard;
    EXPECT_EQ(t.column, home ? 2 : 1);
    // Standing bench players all react: each takes the next delay (the
    // second coach between the two benches may have taken one too).
    if (a == Away()->first_bench) previous = -1;
    if (previous >= 0) EXPECT_EQ(t.stagger, (previous + 1) % BEHAVIOR_STAGGER_ENTRIES);
    previous = t.stagger;
    const BEHAVIOR_TIMED_REACTION_PARAMS* r = Reaction(a);
    ASSERT_NE(r, nullptr);
    if (home)
      EXPECT_EQ(r->move, 136);
    else
      EXPECT_TRUE(r->move == 141 || r->move == 145) << r->move;
    EXPECT_EQ(r->column, home ? 2 : 1);
    const int32_t k = (t.stagger + 1) % BEHAVIOR_STAGGER_ENTRIES;
    EXPECT_FLOAT_EQ(r->start_time, 20.0f + 2.0f * BEHAVIOR_STAGGER_DELAYS[k]);
  }
  EXPECT_EQ(bench_heard, counts_.home_bench + counts_.away_bench);
  // Home: 7 x +2 and the second coach's 0 give level 3; away: 8 x -1, level 0.
  EXPECT_EQ(Player_GetEventHookState()->bench_mood_level[0], 3);
  EXPECT_EQ(Player_GetEventHookState()->bench_mood_level[1], 0);
}

// ------------------------------------------------- in a match frame

class REACTIONS_FRAME_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    saved_generator_ = Util_GetGameRandomGenerator();
    Util_GetGameRandomGenerator().Seed(81);
    // The crowd actors' seats beside the court; no other marker.
    ACTOR_VENUE_SERVICES venue{};
    venue.venue_marker = [](int32_t kind, int32_t index, float out[4], int32_t* heading) {
      if (kind != ACTOR_KIND_MOP_BOY) return 0;
      out[0] = 800.0f;
      out[1] = 0.0f;
      out[2] = -500.0f + 1000.0f * static_cast<float>(index);
      out[3] = 1.0f;
      if (heading) *heading = -0x4000;
      return 1;
    };
    Actor_SetVenueServices(&venue);
    Player_StartGame(1);
    GameType_SetState(GAME_STATE_LIVE);
  }
  void TearDown() override {
    *Player_GetEventHookState() = PLAYER_EVENT_HOOK_STATE{};
    GAME_START_TEST::TearDown();
    Util_GetGameRandomGenerator() = saved_generator_;
  }
  RANDOM_GENERATOR saved_generator_{};
};

TEST_F(REACTIONS_FRAME_TEST, AMadeBasketMakesBothBenchesReactInAStaggeredWave) {
  struct WATCHED {
    GAME_ACTOR* actor;
    int32_t move;
    float start;
    bool started;
  };
  std::vector<WATCHED> bench;
  std::vector<GAME_ACTOR*> crowd;
  for (GAME_ACTOR* c = Actor_GetKindHead(ACTOR_KIND_MOP_BOY); c; c = Actor_GetNextOfKind(c)) crowd.push_back(c);
  ASSERT_EQ(crowd.size(), 2u);
  const float now = GameTimer_GetRootSeconds();
  Player_BroadcastEventHook(Home(), 3, 0);
  Player_BroadcastEventHook(Away(), 4, 0);
  for (GAME_ACTOR* b = Actor_GetFirstBench(); b; b = Actor_GetNextOfKind(b)) {
    BEHAVIOR_ENTRY* top = Behavior_GetTop(b);
    if (!top || top->row != &Behavior_TimedReaction) continue;  // a seated 4 in 10 drop
    const auto* r = Behavior_GetParams<BEHAVIOR_TIMED_REACTION_PARAMS>(top);
    EXPECT_GE(r->move, 134);
    EXPECT_LE(r->move, 145);
    EXPECT_GE(r->start_time, now);
    EXPECT_LE(r->start_time, now + 0.9f + 1e-4f);
    bench.push_back({b, r->move, r->start_time, false});
  }
  ASSERT_GE(bench.size(), 8u);
  int32_t home = 0, away = 0, distinct_starts = 0;
  for (size_t i = 0; i < bench.size(); ++i) {
    (bench[i].actor->team == Home() ? home : away)++;
    if (i > 0 && bench[i].start != bench[i - 1].start) ++distinct_starts;
  }
  EXPECT_GT(home, 0);
  EXPECT_GT(away, 0);
  EXPECT_GT(distinct_starts, static_cast<int32_t>(bench.size()) / 2) << "a wave, not one moment";

  constexpr float kFrame = 1.0f / 60.0f;
  for (int32_t f = 0; f < 70; ++f) {
    Player_StepGameFrame(kFrame);
    const float t = GameTimer_GetRootSeconds();
    for (WATCHED& w : bench) {
      BEHAVIOR_ENTRY* top = Behavior_GetTop(w.actor);
      const bool pending = top && top->row == &Behavior_TimedReaction &&
                           Behavior_GetParams<BEHAVIOR_TIMED_REACTION_PARAMS>(top)->start_time == w.start;
      if (t < w.start) EXPECT_TRUE(pending) << "started early at " << t << " for " << w.start;
      if (!pending && !w.started) {
        w.started = true;
        EXPECT_GE(t + 1e-4f, w.start);
      }
    }
  }
  for (const WATCHED& w : bench) EXPECT_TRUE(w.started) << w.move << " at " << w.start;
  // The crowd actors stand on their seats (the crowd idle holds them there).
  for (size_t i = 0; i < crowd.size(); ++i) {
    float seat[4];
    ASSERT_EQ(Player_GetKindStandPosition(crowd[i], seat, nullptr), PLAYER_STAND_SPOT);
    EXPECT_FLOAT_EQ(crowd[i]->physics->position[0], seat[0]) << i;
    EXPECT_FLOAT_EQ(crowd[i]->physics->position[2], seat[2]) << i;
    ASSERT_NE(Behavior_GetTop(crowd[i]), nullptr);
    EXPECT_EQ(crowd[i]->behavior_stack->entries[0].row, &Behavior_CrowdIdle);
  }
}

// The stagger counter lives for the match: a second match in one process,
// from the same seed, plays the frames of the first although the first's
// rebound made both benches react.
TEST_F(REACTIONS_FRAME_TEST, ASecondMatchFromTheSameSeedPlaysTheFirstsFrames) {
  auto run = []() {
    std::vector<uint64_t> frames;
    Util_GetGameRandomGenerator().Seed(81);
    Player_StartGame(1);
    GameType_SetState(GAME_STATE_LIVE);
    Player_BroadcastEventHook(Home(), 15, 0);
    Player_BroadcastEventHook(Away(), 16, 0);
    for (int32_t f = 0; f < 90; ++f) {
      Player_StepGameFrame(1.0f / 60.0f);
      frames.push_back(Player_GetGameFingerprint());
    }
    return frames;
  };
  const std::vector<uint64_t> first = run();
  const std::vector<uint64_t> second = run();
  size_t f = 0;
  while (f < first.size() && first[f] == second[f]) ++f;
  EXPECT_EQ(f, first.size()) << "the second match parts at frame " << f;
}

}  // namespace bench_reactions_test
