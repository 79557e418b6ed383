#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "gameplay/actors/core/actor_venue.h"
#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "tests/support/match_fixture.h"

namespace team_game_record_test {

using match_fixture::kSideRows;

class TEAM_RECORD_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    saved_ = match_fixture::Rows();
  }
  void TearDown() override {
    MATCH_TEST::TearDown();
    match_fixture::Rows() = saved_;
  }
  static void SetPosition(PLAYERDATA* p, uint32_t primary, uint32_t secondary) {
    p->word52 = (p->word52 & ~(0x3Fu << 8)) | (primary << 8) | (secondary << 11);
  }

 private:
  match_fixture::TEAM_ROWS saved_;
};

namespace venue {
int32_t home_markers = 0;
}  // namespace venue

TEST_F(TEAM_RECORD_TEST, BenchCentreIsTheMarkerMeanOrTheOriginPoint) {
  ACTOR_VENUE_SERVICES v{};
  v.bench_marker_count = [](int32_t side) { return side == 0 ? venue::home_markers : 0; };
  v.bench_marker = [](int32_t, int32_t n, float out[3]) {
    out[0] = 100.0f * static_cast<float>(n + 1);
    out[1] = 10.0f * static_cast<float>(n);
    out[2] = n < 3 ? 200.0f * static_cast<float>(n + 1) : 1.0e6f;
  };
  Actor_SetVenueServices(&v);
  struct CASE {
    int32_t markers;
    float home[4];
  };
  // 3 markers: their mean; 20 reported: only the first 14 count.
  const CASE cases[] = {{0, {0, 0, 0, 1}}, {3, {200, 10, 400, 1}}, {20, {750, 65, (1200 + 11 * 1.0e6f) / 14, 1}}};
  for (const CASE& c : cases) {
    venue::home_markers = c.markers;
    Start();
    for (int32_t k = 0; k < 4; ++k) {
      EXPECT_FLOAT_EQ(Home()->bench_centre[k], c.home[k]) << c.markers << " " << k;
      EXPECT_EQ(Away()->bench_centre[k], k == 3 ? 1.0f : 0.0f);
    }
    EXPECT_EQ(Home()->opponent, Away());
    EXPECT_EQ(Away()->opponent, Home());
    EXPECT_EQ(Home()->side_index, 0);
    EXPECT_EQ(Away()->side_index, 1);
    EXPECT_EQ(Home()->bench_column, 1);
    ASSERT_NE(Home()->control, nullptr);
    EXPECT_EQ(Home()->control + 1, Away()->control) << "the possession records follow each other";
    match_fixture::ReleaseActors();
  }
}

TEST_F(TEAM_RECORD_TEST, PlayersGoToTheCourtThenTheBenchInRosterOrder) {
  match_fixture::MATCH_COUNTS one{};
  one.home_court = one.away_court = 1;
  Start(one);
  for (TEAM_GAME_RECORD* t : {Home(), Away()}) {
    ASSERT_NE(t->first_player, nullptr);
    EXPECT_EQ(Actor_GetCourtSlot(t->first_player), 1);
    EXPECT_EQ(Actor_GetNextTeammate(t->first_player), nullptr);
    const std::vector<PLAYERDATA>& rows = match_fixture::Rows().rows[t->side_index];
    EXPECT_EQ(Actor_GetPlayerRow(t->first_player), &rows[0]);
    int32_t n = 1;
    for (GAME_ACTOR* b = t->first_bench; b; b = Actor_GetNextTeammate(b), ++n) {
      EXPECT_EQ(Actor_GetPlayerRow(b), &rows[n]);
      EXPECT_EQ(b->side_index, n - 1);
      EXPECT_EQ(b->team, t);
    }
    EXPECT_EQ(n, 8);
  }
}

TEST_F(TEAM_RECORD_TEST, BenchBindHoldsTheCourtTimerAndCourtBindReleasesIt) {
  Start();
  GAME_ACTOR* court = Slot(Home(), 2);
  GAME_ACTOR* bench = Home()->first_bench;
  PLAYERDATA* player = Actor_GetPlayerRow(court);
  PLAYER_GAME_STATE* s = Player_GetGameState(player);
  ASSERT_NE(s, nullptr);
  GameTimer* timer = &s->rules_record.court_timer;
  GameTimer_InitRoot();
  GameTimer_Init(timer);
  GameTimer_Attach(timer, nullptr);

  Player_BindBenchActor(bench, player);
  EXPECT_EQ(s->actor, bench);
  EXPECT_FALSE(s->game_flags & PLAYER_GAME_ON_COURT);
  EXPECT_TRUE(timer->timerFlags & GAMETIMER_HELD);
  EXPECT_TRUE(Actor_AsBench(bench)->bench_flags & 2u);
  GameTimer_StepRoot(1.0f);
  EXPECT_EQ(timer->value, 0.0f) << "no court time on the bench";

  Player_BindOnCourtActor(court, player);
  EXPECT_EQ(s->actor, court);
  EXPECT_TRUE(s->game_flags & PLAYER_GAME_ON_COURT);
  EXPECT_FALSE(timer->timerFlags & GAMETIMER_HELD);
  GameTimer_StepRoot(0.5f);
  EXPECT_FLOAT_EQ(timer->value, 0.5f);
  GameTimer_Detach(timer);

  // A timer the rules code never set up is left alone.
  Player_BindBenchActor(bench, player);
  EXPECT_EQ(timer->timerFlags, 0u);
}

TEST_F(TEAM_RECORD_TEST, SortByHeightPutsTheShortestInSlotOneAndEqualHeightsByPosition) {
  Start();
  PLAYERDATA* rows[5];
  for (int32_t slot = 1; slot <= 5; ++slot) rows[slot - 1] = Actor_GetPlayerRow(Slot(Home(), slot));
  const float heights[5] = {210.0f, 190.0f, 200.0f, 185.0f, 205.0f};
  for (int32_t i = 0; i < 5; ++i) rows[i]->height_cm = heights[i];
  Player_SortTeamByHeight(Home());
  const int32_t by_height[5] = {3, 1, 2, 4, 0};
  for (int32_t slot = 1; slot <= 5; ++slot) {
    EXPECT_EQ(Actor_GetPlayerRow(Slot(Home(), slot)), rows[by_height[slot - 1]]) << slot;
    EXPECT_EQ(Player_GetGameState(rows[by_height[slot - 1]])->actor, Slot(Home(), slot));
  }

  // Equal heights: guards, then a forward with a guard's second position,
  // then forwards, then centres.
  const uint32_t positions[5][2] = {{4, 5}, {0, 5}, {2, 5}, {2, 0}, {1, 5}};
  for (int32_t i = 0; i < 5; ++i) {
    rows[i]->height_cm = 200.0f;
    SetPosition(rows[i], positions[i][0], positions[i][1]);
  }
  Player_SortTeamByHeight(Home());
  const std::set<const PLAYERDATA*> guards = {rows[1], rows[4]};
  EXPECT_TRUE(guards.count(Actor_GetPlayerRow(Slot(Home(), 1))));
  EXPECT_TRUE(guards.count(Actor_GetPlayerRow(Slot(Home(), 2))));
  EXPECT_EQ(Actor_GetPlayerRow(Slot(Home(), 3)), rows[3]);
  EXPECT_EQ(Actor_GetPlayerRow(Slot(Home(), 4)), rows[2]);
  EXPECT_EQ(Actor_GetPlayerRow(Slot(Home(), 5)), rows[0]);
}

TEST_F(TEAM_RECORD_TEST, SixOnTheCourtAreLeftUnsorted) {
  match_fixture::MATCH_COUNTS six{};
  six.home_court = 6;
  six.away_court = 4;
  Start(six);
  PLAYERDATA* before[6];
  for (int32_t slot = 1; slot <= 6; ++slot) {
    before[slot - 1] = Actor_GetPlayerRow(Slot(Home(), slot));
    before[slot - 1]->height_cm = 230.0f - 5.0f * static_cast<float>(slot);
  }
  Player_SortTeamByHeight(Home());
  for (int32_t slot = 1; slot <= 6; ++slot) EXPECT_EQ(Actor_GetPlayerRow(Slot(Home(), slot)), before[slot - 1]);
}

TEST_F(TEAM_RECORD_TEST, SwapAndScale) {
  Start();
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Away(), 3);
  PLAYERDATA* pa = Actor_GetPlayerRow(a);
  PLAYERDATA* pb = Actor_GetPlayerRow(b);
  Player_SwapOnCourtPlayers(a, b);
  EXPECT_EQ(Actor_GetPlayerRow(a), pb);
  EXPECT_EQ(Actor_GetPlayerRow(b), pa);
  EXPECT_EQ(Player_GetGameState(pa)->actor, b);
  EXPECT_EQ(Player_GetGameState(pb)->actor, a);

  Actor_AttachCollisionBodies(0);
  ASSERT_NE(a->body, nullptr);
  Player_SetActorScale(a, 1.2f);
  EXPECT_EQ(a->scale, 1.2f);
  EXPECT_EQ(a->base_scale, 1.2f);
  EXPECT_FLOAT_EQ(a->body->radius, Actor_GetCollisionRadius(a));
  EXPECT_LE(a->body->capped_radius, 1.2f * 30.48f);
  a->scale = 2.0f;
  Player_RestoreActorScale(a);
  EXPECT_EQ(a->scale, 1.2f);
  EXPECT_FLOAT_EQ(a->body->radius, Actor_GetCollisionRadius(a));
}

}  // namespace team_game_record_test
