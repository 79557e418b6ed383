#include "gameplay/players/court/stand_positions.h"

#include <gtest/gtest.h>

#include "league/game_mode/settings/game_settings.h"
#include "league/roster/history/arena_records.h"
#include "tests/support/match_fixture.h"

namespace stand_positions_test {

using match_fixture::MATCH_TEST;

// The markers the test's venue has: one per kind at most, for one index.
struct VENUE_MARKERS {
  int32_t kind = -1;
  int32_t index = 0;
  float spot[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  int32_t heading = 0;
  float seats[2][2][3] = {};  // side, seat, (x, y, z)
  int32_t seat_count[2] = {0, 0};
};
VENUE_MARKERS markers;

int32_t Marker(int32_t kind, int32_t index, float out[4], int32_t* heading) {
  if (kind != markers.kind || index != markers.index) {
    out[0] = out[1] = out[2] = out[3] = 0.0f;
    return 0;
  }
  for (int32_t k = 0; k < 4; ++k) out[k] = markers.spot[k];
  *heading = markers.heading;
  return 1;
}

class STAND_POSITIONS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    saved_venue_ = GameMode_GetVenue();
    venue_ = STADIUMDATA{};
    GameMode_SetVenue(&venue_);
    markers = VENUE_MARKERS{};
    ACTOR_VENUE_SERVICES services{};
    services.venue_marker = &Marker;
    services.bench_marker_count = [](int32_t side) { return markers.seat_count[side]; };
    services.bench_marker = [](int32_t side, int32_t n, float out[3]) {
      for (int32_t k = 0; k < 3; ++k) out[k] = markers.seats[side][n][k];
    };
    Actor_SetVenueServices(&services);
    Start();
  }
  void TearDown() override {
    GameMode_SetVenue(saved_venue_);
    MATCH_TEST::TearDown();
  }
  static GAME_ACTOR* First(int32_t kind) { return Actor_GetKindHead(kind); }
  static const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
  static int32_t Heading(const GAME_ACTOR* a) { return a->anim_player->heading; }
  STADIUMDATA venue_{};
  STADIUMDATA* saved_venue_ = nullptr;
};

TEST_F(STAND_POSITIONS_TEST, ACoachMarkerMustLieBeyondTheSidelineOnItsTeamsSide) {
  GAME_ACTOR* coach = First(ACTOR_KIND_COACH);  // home
  ASSERT_NE(coach, nullptr);
  ASSERT_EQ(coach->team, Home());
  const struct {
    float x, z, w;
    uint32_t venue_word;
    int32_t code;
  } cases[] = {
      {-762.0f, -300.0f, 1.0f, 0, PLAYER_STAND_DEFAULT},  // on the sideline
      {762.0f, -300.0f, 1.0f, 0, PLAYER_STAND_DEFAULT},
      {-762.5f, -300.0f, 1.0f, 0, PLAYER_STAND_SPOT},
      {900.0f, 0.0f, 1.0f, 0, PLAYER_STAND_SPOT},
      {900.0f, 10.0f, 1.0f, 0, PLAYER_STAND_DEFAULT},        // the away half
      {900.0f, 10.0f, 1.0f, 1u << 29, PLAYER_STAND_SPOT},    // sides swapped
      {900.0f, -10.0f, 1.0f, 1u << 29, PLAYER_STAND_DEFAULT},
      {900.0f, -300.0f, 0.0f, 0, PLAYER_STAND_DEFAULT},      // not valid
  };
  for (const auto& c : cases) {
    markers.kind = ACTOR_KIND_COACH;
    markers.index = 0;
    markers.spot[0] = c.x;
    markers.spot[1] = 5.0f;
    markers.spot[2] = c.z;
    markers.spot[3] = c.w;
    markers.heading = 1234;
    venue_.word48 = c.venue_word;
    float p[4];
    int32_t h = 0;
    ASSERT_EQ(Player_GetKindStandPosition(coach, p, &h), c.code) << c.x << " " << c.z;
    if (c.code == PLAYER_STAND_SPOT) {
      EXPECT_FLOAT_EQ(p[0], c.x);
      EXPECT_FLOAT_EQ(p[2], c.z);
      EXPECT_EQ(h, 1234);
    } else {
      EXPECT_FLOAT_EQ(p[0], 853.44f);
      EXPECT_FLOAT_EQ(p[1], 0.0f);
      EXPECT_FLOAT_EQ(p[2], -762.0f);
      EXPECT_FLOAT_EQ(p[3], 1.0f);
      EXPECT_EQ(h, -16384);
    }
  }
  // The away second coach takes row 1 of its kind.
  GAME_ACTOR* away_second = Actor_GetNextOfKind(First(ACTOR_KIND_SECOND_COACH));
  ASSERT_NE(away_second, nullptr);
  float p[4];
  EXPECT_EQ(Player_GetKindStandPosition(away_second, p, nullptr), PLAYER_STAND_DEFAULT);
  EXPECT_FLOAT_EQ(p[0], 899.16f);
  EXPECT_FLOAT_EQ(p[2], 1524.0f);
}

TEST_F(STAND_POSITIONS_TEST, KindsWithoutASpotGiveCodeZeroAndTheStartingOutputs) {
  const struct {
    int32_t kind;
    int32_t code;
  } cases[] = {{ACTOR_KIND_PLAYER, 0},  {ACTOR_KIND_REFEREE, 0},   {ACTOR_KIND_CAMERA_OPERATOR, 0},
               {ACTOR_KIND_MOP_BOY, 0}, {ACTOR_KIND_SPECTATOR, 0}, {ACTOR_KIND_CHEERLEADER, 2}};
  for (const auto& c : cases) {
    GAME_ACTOR* a = First(c.kind);
    ASSERT_NE(a, nullptr) << c.kind;
    float p[4] = {9.0f, 9.0f, 9.0f, 9.0f};
    int32_t h = 99;
    EXPECT_EQ(Player_GetKindStandPosition(a, p, &h), c.code) << c.kind;
    if (c.code == 0) {
      EXPECT_EQ(p[0], 0.0f);
      EXPECT_EQ(p[2], 0.0f);
      EXPECT_EQ(p[3], 1.0f);
      EXPECT_EQ(h, 0);
    }
  }
  EXPECT_EQ(Player_GetKindStandPosition(nullptr, nullptr, nullptr), 0);
  const PLAYER_DEFAULT_SPOT* row = Player_GetDefaultStandSpot(ACTOR_KIND_CHEERLEADER, 4);
  ASSERT_NE(row, nullptr);
  EXPECT_FLOAT_EQ(row->x, -491.95f);
  EXPECT_FLOAT_EQ(row->z, -1624.89f);
  EXPECT_EQ(row->heading, 32768);
  EXPECT_EQ(Player_GetDefaultStandSpot(ACTOR_KIND_CHEERLEADER, 6), nullptr);
  EXPECT_EQ(Player_GetDefaultStandSpot(ACTOR_KIND_CAMERA_OPERATOR, 0), nullptr);
}

TEST_F(STAND_POSITIONS_TEST, ABenchSeatWithWZeroGivesCodeZeroOnceThenOne) {
  GAME_ACTOR* b = Actor_GetFirstBench();
  ASSERT_NE(b, nullptr);
  const float seat[4] = {-1000.0f, 0.0f, -300.0f, 0.0f};
  for (int32_t k = 0; k < 4; ++k) b->anim_state->sideline_spot[k] = seat[k];
  float p[4];
  int32_t h = 0;
  EXPECT_EQ(Player_GetKindStandPosition(b, p, &h), 0);
  EXPECT_EQ(b->anim_state->sideline_spot[3], 1.0f);
  EXPECT_EQ(Player_GetKindStandPosition(b, p, &h), 1);
  EXPECT_FLOAT_EQ(p[0], -1000.0f);
  EXPECT_FLOAT_EQ(p[2], -300.0f);
  EXPECT_EQ(h, 16384) << "a seat on the -x side faces +x";
  b->anim_state->sideline_spot[0] = 1000.0f;
  EXPECT_EQ(Player_GetKindStandPosition(b, p, &h), 1);
  EXPECT_EQ(h, -16384);
}

TEST_F(STAND_POSITIONS_TEST, AStoredSpotAtCentreCourtBecomesTheBenchCentre) {
  GAME_ACTOR* b = Actor_GetFirstBench();
  ASSERT_NE(b, nullptr);
  ASSERT_NE(b->team, nullptr);
  const float centre[4] = {-1100.0f, 0.0f, 250.0f, 1.0f};
  for (int32_t k = 0; k < 4; ++k) b->team->bench_centre[k] = centre[k];
  const float stored[4] = {30.0f, 0.0f, -50.0f, 0.0f};  // 58.3 cm from centre
  for (int32_t k = 0; k < 4; ++k) b->anim_state->sideline_spot[k] = stored[k];
  float p[4];
  Player_GetStandTarget(b, 1, p);
  EXPECT_FLOAT_EQ(p[0], -1100.0f);
  EXPECT_FLOAT_EQ(p[2], 250.0f);
  // Just outside the radius the stored spot stands; w is now 1: code 1.
  b->anim_state->sideline_spot[0] = 40.0f;
  b->anim_state->sideline_spot[3] = 0.0f;
  Player_GetStandTarget(b, 1, p);
  EXPECT_FLOAT_EQ(p[0], 40.0f);
  EXPECT_FLOAT_EQ(p[2], -50.0f);
  // Mode 2 holds a seat on the +x side 106.68 x scale nearer the centre line.
  b->anim_state->sideline_spot[0] = 1000.0f;
  Player_GetStandTarget(b, 2, p);
  EXPECT_FLOAT_EQ(p[0], 1000.0f - 106.68f * b->scale);
  b->anim_state->sideline_spot[0] = -1000.0f;
  Player_GetStandTarget(b, 2, p);
  EXPECT_FLOAT_EQ(p[0], -1000.0f + 106.68f * b->scale);
  // An actor without a team falls back to the constant centre.
  GAME_ACTOR* cam = First(ACTOR_KIND_CAMERA_OPERATOR);
  ASSERT_EQ(cam->team, nullptr);
  Player_GetStandTarget(cam, 1, p);
  EXPECT_FLOAT_EQ(p[0], 822.96f);
  EXPECT_FLOAT_EQ(p[2], 0.0f);
  EXPECT_FLOAT_EQ(p[3], 1.0f);
}

TEST_F(STAND_POSITIONS_TEST, CameraOperatorsWithoutMarkersAreHiddenAndOthersPlaced) {
  // One camera operator has a marker.
  STAFF_ACTOR* marked = Actor_AsStaff(First(ACTOR_KIND_CAMERA_OPERATOR));
  ASSERT_NE(marked, nullptr);
  markers.kind = ACTOR_KIND_CAMERA_OPERATOR;
  markers.index = marked->kind_index;
  markers.spot[0] = -1200.0f;
  markers.spot[2] = 40.0f;
  markers.spot[3] = 1.0f;
  markers.heading = 16384;
  Player_HideSpotlessExtras();
  int32_t hidden = 0;
  for (GAME_ACTOR* a = First(ACTOR_KIND_CAMERA_OPERATOR); a; a = Actor_GetNextOfKind(a)) {
    if (a == marked) {
      EXPECT_EQ(a->flags & 3u, 0u);
      continue;
    }
    ++hidden;
    EXPECT_EQ(a->flags & 3u, 3u);
    EXPECT_FLOAT_EQ(Pos(a)[0], 13000.0f);
    EXPECT_FLOAT_EQ(Pos(a)[2], 13000.0f);
  }
  EXPECT_EQ(hidden, counts_.camera_operators - 1);
  for (GAME_ACTOR* a = First(ACTOR_KIND_CHEERLEADER); a; a = Actor_GetNextOfKind(a))
    EXPECT_EQ(a->flags & 3u, 0u) << "cheerleaders have default spots";

  Player_PlaceExtras();
  EXPECT_FLOAT_EQ(Pos(marked)[0], -1200.0f);
  EXPECT_FLOAT_EQ(Pos(marked)[2], 40.0f);
  EXPECT_EQ(Heading(marked), 16384);
  for (GAME_ACTOR* a = First(ACTOR_KIND_CHEERLEADER); a; a = Actor_GetNextOfKind(a)) {
    const PLAYER_DEFAULT_SPOT* row = Player_GetDefaultStandSpot(a->kind, Actor_AsStaff(a)->kind_index);
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(Pos(a)[0], row->x);
    EXPECT_FLOAT_EQ(Pos(a)[2], row->z);
    EXPECT_EQ(Heading(a), row->heading & 0xffff);
  }
}

TEST_F(STAND_POSITIONS_TEST, TheRestartPlacementUsesSeatsOnTheirSideElseStepsTheDefaultOut) {
  markers.seat_count[0] = 2;
  const float home_seats[2][3] = {{-900.0f, 0.0f, -300.0f}, {-900.0f, 0.0f, 100.0f}};  // the second on the away half
  for (int32_t n = 0; n < 2; ++n)
    for (int32_t k = 0; k < 3; ++k) markers.seats[0][n][k] = home_seats[n][k];
  Player_PlaceBenchAndCoaches();

  // Home: head coach, second coach, then the bench; each default use steps out.
  const GAME_ACTOR* head = First(ACTOR_KIND_COACH);
  EXPECT_FLOAT_EQ(head->anim_state->sideline_spot[0], 1066.8f);
  EXPECT_FLOAT_EQ(head->anim_state->sideline_spot[2], -579.12f);
  EXPECT_EQ(head->anim_state->sideline_spot[3], 1.0f);
  const GAME_ACTOR* second = First(ACTOR_KIND_SECOND_COACH);
  EXPECT_FLOAT_EQ(second->anim_state->sideline_spot[2], -670.56f);
  const GAME_ACTOR* away_head = Actor_GetNextOfKind(head);
  EXPECT_FLOAT_EQ(away_head->anim_state->sideline_spot[2], 579.12f);

  float next_z[2] = {-670.56f, 670.56f};
  int32_t seat[2] = {0, 0};
  for (GAME_ACTOR* b = Actor_GetFirstBench(); b; b = Actor_GetNextOfKind(b)) {
    const int32_t side = b->team->side_index;
    const int32_t index = seat[side]++;
    float x = 1066.8f, z = 0.0f;
    if (side == 0 && index == 0) {
      x = -900.0f;
      z = -300.0f;
    } else {
      next_z[side] += side == 0 ? -91.44f : 91.44f;
      z = next_z[side];
    }
    EXPECT_EQ(b->anim_state->sideline_spot_index, index);
    EXPECT_FLOAT_EQ(b->anim_state->sideline_spot[0], x) << side << " " << index;
    EXPECT_FLOAT_EQ(b->anim_state->sideline_spot[2], z) << side << " " << index;
    EXPECT_FLOAT_EQ(Pos(b)[0], x);
    EXPECT_FLOAT_EQ(Pos(b)[2], z);
    EXPECT_EQ(Heading(b), 49152);
    EXPECT_EQ(b->anim_state->move_spring.stiffness, 100.0f);
  }
  EXPECT_EQ(seat[0], counts_.home_bench);
  EXPECT_EQ(seat[1], counts_.away_bench);
}

int32_t hook_calls = 0;
int32_t hook_value = -1;

TEST_F(STAND_POSITIONS_TEST, PlacedCoachesStandAtTheirSpotsWithTheirRequestCleared) {
  hook_calls = 0;
  hook_value = -1;
  for (int32_t kind : {ACTOR_KIND_COACH, ACTOR_KIND_SECOND_COACH}) {
    for (GAME_ACTOR* a = First(kind); a; a = Actor_GetNextOfKind(a)) {
      ASSERT_NE(a->controller, nullptr);
      a->controller->requested_move = 17;
      a->controller->mode = 7;
      a->controller->on_move_changed = [](ACTOR_CONTROLLER*, int32_t value) {
        ++hook_calls;
        hook_value = value;
      };
      a->anim_state->foot_lock_mode = 2;
      a->anim_state->pivot_foot_a = 1;
    }
  }
  Player_PlaceCoachActors();
  const GAME_ACTOR* away_head = Actor_GetNextOfKind(First(ACTOR_KIND_COACH));
  EXPECT_FLOAT_EQ(Pos(away_head)[0], 853.44f);
  EXPECT_FLOAT_EQ(Pos(away_head)[2], 762.0f);
  EXPECT_EQ(Heading(away_head), 49152);
  const GAME_ACTOR* home_second = First(ACTOR_KIND_SECOND_COACH);
  EXPECT_FLOAT_EQ(Pos(home_second)[0], 899.16f);
  EXPECT_FLOAT_EQ(Pos(home_second)[2], -1524.0f);
  for (int32_t kind : {ACTOR_KIND_COACH, ACTOR_KIND_SECOND_COACH}) {
    for (GAME_ACTOR* a = First(kind); a; a = Actor_GetNextOfKind(a)) {
      EXPECT_EQ(a->controller->requested_move, 0);
      EXPECT_EQ(a->controller->mode, Player_GetDefaultStandSpot(kind, 0)->control_mode);
      EXPECT_EQ(a->anim_state->foot_lock_mode, 0);
      EXPECT_EQ(a->anim_state->pivot_foot_a, 0);
    }
  }
  EXPECT_EQ(hook_calls, counts_.coaches + counts_.second_coaches);
  EXPECT_EQ(hook_value, 0);
}

}  // namespace stand_positions_test
