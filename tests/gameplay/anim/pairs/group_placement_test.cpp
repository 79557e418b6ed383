#include "gameplay/anim/pairs/group_placement.h"

#include <gtest/gtest.h>

#include <vector>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/actor_venue.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/state/anim_game_order.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/anim/courtside/single_clip_states.h"
#include "gameplay/players/court/stand_positions.h"
#include "tests/support/match_fixture.h"

namespace group_placement_test {

using match_fixture::MATCH_TEST;

// What a seated state's enter saw of the placement.
struct ENTERED {
  GAME_ACTOR* actor;
  int32_t bench_seating;
  int32_t table_seating;
  int32_t seat_state;
};
std::vector<ENTERED> entered;
void RecordEnter(GAME_ACTOR* a) {
  entered.push_back({a, Anim_IsBenchSeating(), Anim_IsTableSeating(), a->anim_state->seat_state});
}
const ANIM_STATE_DESC kBenchSeated{0x01000000u, &RecordEnter};
const ANIM_STATE_DESC kSequenceB{0x01000000u, &RecordEnter};
const ANIM_STATE_DESC kSeatedClip{0x01000000u, &RecordEnter};

// Camera operator n has its marker at (1000 + n, 0, -500, 1) facing 0x1000 + n,
// except the one without a marker.
int32_t spotless_operator = -1;
int32_t Marker(int32_t kind, int32_t index, float out[4], int32_t* heading) {
  if (kind != ACTOR_KIND_CAMERA_OPERATOR || index == spotless_operator) {
    out[0] = out[1] = out[2] = out[3] = 0.0f;
    return 0;
  }
  out[0] = 1000.0f + static_cast<float>(index);
  out[1] = 0.0f;
  out[2] = -500.0f;
  out[3] = 1.0f;
  *heading = 0x1000 + index;
  return 1;
}

class GROUP_PLACEMENT_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    entered.clear();
    spotless_operator = -1;
    ACTOR_VENUE_SERVICES venue{};
    venue.venue_marker = &Marker;
    venue.mascot_forced = [] { return 1; };
    Actor_SetVenueServices(&venue);
    Start();
    ANIM_GROUP_PLACEMENT_SERVICES s{&kBenchSeated, &kSequenceB, &kSeatedClip};
    Anim_SetGroupPlacementServices(&s);
    Actor_ClearTeleportFlags();
  }
  void TearDown() override {
    Anim_SetGroupPlacementServices(nullptr);
    Actor_ClearTeleportFlags();
    MATCH_TEST::TearDown();
  }
  static void Store(GAME_ACTOR* a, float x, float z, int32_t index) {
    float* spot = a->anim_state->sideline_spot;
    spot[0] = x;
    spot[1] = 0.0f;
    spot[2] = z;
    spot[3] = 1.0f;
    a->anim_state->sideline_spot_index = index;
  }
  static const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
  static int32_t Heading(const GAME_ACTOR* a) { return a->anim_player->heading & 0xffff; }
};

TEST_F(GROUP_PLACEMENT_TEST, SecondCoachesAreSeatedOnTheirStoredSpotsFacingTheCourt) {
  GAME_ACTOR* first = Actor_GetKindHead(ACTOR_KIND_SECOND_COACH);
  GAME_ACTOR* second = Actor_GetNextOfKind(first);
  ASSERT_NE(second, nullptr);
  Store(first, 900.0f, -250.0f, 1);
  Store(second, -880.0f, 310.0f, 0);
  for (GAME_ACTOR* a : {first, second}) {
    a->physics->position[1] = 12.0f;
    a->anim_state->hold_mark_flag = 1;
    a->anim_state->contact_flag = 1;
    a->anim_state->history_block[3] = 9;
    a->anim_state->planted_foot = 2;
    a->anim_state->seat_state = 0;
  }
  EXPECT_EQ(Anim_IsBenchSeating(), 0);
  Anim_StartSecondCoachAnimations();  // the game start's entry
  EXPECT_EQ(Anim_IsBenchSeating(), 0);

  ASSERT_EQ(entered.size(), 2u);
  EXPECT_EQ(entered[0].actor, first) << "the kind list's order";
  for (const ENTERED& e : entered) {
    EXPECT_EQ(e.bench_seating, 1);
    EXPECT_EQ(e.table_seating, 0);
    EXPECT_EQ(e.seat_state, 1) << "the seated state sees a seated actor";
  }
  EXPECT_FLOAT_EQ(Pos(first)[0], 900.0f);
  EXPECT_FLOAT_EQ(Pos(first)[2], -250.0f);
  EXPECT_FLOAT_EQ(Pos(first)[1], 12.0f) << "the height is untouched";
  EXPECT_FLOAT_EQ(Pos(second)[0], -880.0f);
  EXPECT_EQ(Heading(first), 0xc000) << "on the +x side it faces -x";
  EXPECT_EQ(Heading(second), 0x4000);
  EXPECT_EQ(first->anim_state->choice_table, &Anim_BenchSeatTables[1]) << "the table of the seat index";
  EXPECT_EQ(second->anim_state->choice_table, &Anim_BenchSeatTables[0]);
  for (GAME_ACTOR* a : {first, second}) {
    EXPECT_EQ(a->anim_state->desc, &kBenchSeated);
    EXPECT_EQ(a->anim_state->hold_mark_flag, 0u);
    EXPECT_EQ(a->anim_state->contact_flag, 0);
    EXPECT_EQ(a->anim_state->history_block[3], 0);
    EXPECT_EQ(a->anim_state->planted_foot, 0);
    EXPECT_EQ(a->physics->teleport, 1);
  }
  EXPECT_EQ(Actor_GetTeleportFlags(), 0u) << "only on-court players mark the placement word";
}

TEST_F(GROUP_PLACEMENT_TEST, HeadCoachesTakeTheTableSideOfTheirSpot) {
  GAME_ACTOR* first = Actor_GetKindHead(ACTOR_KIND_COACH);
  GAME_ACTOR* second = Actor_GetNextOfKind(first);
  ASSERT_NE(second, nullptr);
  struct CASE {
    float z;
    int32_t table;
  };
  for (const CASE c : {CASE{300.0f, 0}, CASE{-300.0f, 1}, CASE{0.0f, 1}}) {
    entered.clear();
    Store(first, 950.0f, c.z, 0);
    Store(second, -950.0f, -c.z, 1);
    Anim_StartCoachAnimations();  // the game start's entry
    EXPECT_EQ(Anim_IsTableSeating(), 0);
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered[0].table_seating, 1);
    EXPECT_EQ(entered[0].bench_seating, 0);
    EXPECT_EQ(first->anim_state->choice_table, &Anim_TableSideTables[c.table]) << c.z;
    EXPECT_EQ(second->anim_state->choice_table, &Anim_TableSideTables[c.z < 0.0f ? 0 : 1]) << -c.z;
    EXPECT_FLOAT_EQ(Pos(first)[2], c.z);
    EXPECT_EQ(Heading(first), 0xc000);
    EXPECT_EQ(first->anim_state->desc, &kSeatedClip);
  }
  // Move mode 4 keeps an actor seated at a table out of the action state.
  EXPECT_EQ(ANIM_MOVE_MODE_PREDICATES[4](first), 0);
  EXPECT_EQ(ANIM_MOVE_MODE_PREDICATES[4](Actor_GetKindHead(ACTOR_KIND_CHEERLEADER)), 1);

  // Without the seated state the coaches are still put on their spots.
  const ANIM_GROUP_PLACEMENT_SERVICES none{};
  Anim_SetGroupPlacementServices(&none);
  first->anim_state->desc = nullptr;
  Store(first, 1000.0f, 40.0f, 0);
  second->anim_state->sideline_spot[3] = 0.0f;  // never written
  Place(second, -700.0f, 20.0f);
  Anim_PlaceTableActors();
  EXPECT_EQ(first->anim_state->desc, nullptr);
  EXPECT_FLOAT_EQ(Pos(first)[0], 1000.0f);
  EXPECT_FLOAT_EQ(Pos(second)[0], -700.0f) << "an unwritten spot is not centre court";

  // By default the coaches go into the real seated clip.
  Anim_SetGroupPlacementServices(nullptr);
  Anim_PlaceTableActors();
  EXPECT_EQ(first->anim_state->desc, &ANIM_STATE_SEATED_CLIP);
}

TEST_F(GROUP_PLACEMENT_TEST, SequenceActorsLeaveInactiveOnesAndSpotlessOnesWhereTheyAre) {
  std::vector<GAME_ACTOR*> ops;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_CAMERA_OPERATOR); a; a = Actor_GetNextOfKind(a)) ops.push_back(a);
  ASSERT_GE(ops.size(), 4u);
  ops[0]->flags |= 1u;
  ops[1]->flags |= 2u;
  spotless_operator = Actor_AsStaff(ops[2])->kind_index;
  for (GAME_ACTOR* a : ops) {
    Place(a, -40.0f, 60.0f);
    a->anim_state->seat_state = 7;
  }
  Anim_PlaceSequenceActors();

  for (int32_t n : {0, 1}) {
    EXPECT_FLOAT_EQ(Pos(ops[n])[0], -40.0f) << n;
    EXPECT_EQ(ops[n]->anim_state->seat_state, 7) << "an inactive actor is not touched";
    EXPECT_NE(ops[n]->anim_state->desc, &kSequenceB);
  }
  EXPECT_FLOAT_EQ(Pos(ops[2])[0], -40.0f) << "no stand position: not moved to the origin";
  EXPECT_EQ(ops[2]->anim_state->desc, &kSequenceB);
  const int32_t index = Actor_AsStaff(ops[3])->kind_index;
  EXPECT_FLOAT_EQ(Pos(ops[3])[0], 1000.0f + static_cast<float>(index));
  EXPECT_FLOAT_EQ(Pos(ops[3])[2], -500.0f);
  EXPECT_EQ(Heading(ops[3]), 0x1000 + index);
  EXPECT_EQ(ops[3]->anim_state->seat_state, 1);
  EXPECT_EQ(ops[3]->anim_state->kind_value, 1);
  EXPECT_EQ(ops[3]->anim_state->choice_table, &Anim_SequenceTableB) << "no roster player";
  EXPECT_EQ(entered.size(), ops.size() - 2);
}

TEST_F(GROUP_PLACEMENT_TEST, PerformersAndTheMascotReturnToTheirDefaultStateAtTheirStandPositions) {
  struct CASE {
    int32_t kind;
    void (*place)();
    const ANIM_CHOICE_TABLE* table;
  };
  for (const CASE& c : {CASE{ACTOR_KIND_CHEERLEADER, &Anim_PlaceKind6Actors, &Anim_Kind6PlaceTable},
                        CASE{ACTOR_KIND_MASCOT, &Anim_PlaceKind7Actors, &Anim_Kind7PlaceTable}}) {
    GAME_ACTOR* a = Actor_GetKindHead(c.kind);
    ASSERT_NE(a, nullptr);
    a->anim_state->seat_state = a->anim_state->kind_value = 1;
    a->anim_player->player_flags |= ANIM_PLAYER_BLENDING;  // a pose blend runs
    Place(a, 0.0f, 0.0f);
    c.place();
    const PLAYER_DEFAULT_SPOT* row = Player_GetDefaultStandSpot(c.kind, Actor_AsStaff(a)->kind_index);
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(Pos(a)[0], row->x) << c.kind;
    EXPECT_FLOAT_EQ(Pos(a)[2], row->z);
    EXPECT_EQ(Heading(a), row->heading & 0xffff);
    EXPECT_EQ(a->anim_state->choice_table, c.table);
    EXPECT_EQ(a->anim_state->seat_state, 0);
    EXPECT_EQ(a->anim_state->kind_value, 0);
    EXPECT_EQ(a->anim_player->player_flags & ANIM_PLAYER_BLENDING, 0u) << "the blend is applied at once";
  }
  EXPECT_TRUE(entered.empty()) << "no seated state";
}

TEST_F(GROUP_PLACEMENT_TEST, AFormationMarksThePlacementWordOnlyForOnCourtPlayers) {
  GAME_ACTOR* player = Slot(Home(), 3);
  GAME_ACTOR* bench = Actor_GetFirstBench();
  GAME_ACTOR* cheer = Actor_GetKindHead(ACTOR_KIND_CHEERLEADER);
  GAME_ACTOR* others[] = {bench, cheer};
  const ANIM_FORMATION_ROW rows[] = {{-120.0f, 0, 640.0f, 0, 0x2000}, {300.0f, 0, -75.0f, 0, -0x6000}};
  const ANIM_FORMATION pair{2, others, rows};
  Anim_PlaceFormation(&pair);
  EXPECT_FLOAT_EQ(Pos(bench)[0], -120.0f);
  EXPECT_FLOAT_EQ(Pos(cheer)[2], -75.0f);
  EXPECT_EQ(Heading(cheer), 0xa000);
  EXPECT_EQ(Actor_GetTeleportFlags(), 0u);

  GAME_ACTOR* members[] = {player};
  const ANIM_FORMATION one{1, members, rows};
  Anim_PlaceFormation(&one);
  EXPECT_FLOAT_EQ(Pos(player)[2], 640.0f);
  EXPECT_EQ(Heading(player), 0x2000);
  EXPECT_EQ(Actor_GetTeleportFlags() & 3u, 3u);
  EXPECT_EQ(Actor_AsPlayer(player)->moved_words[0], 1);
  EXPECT_EQ(Actor_AsPlayer(player)->moved_words[1], 1);
}

}  // namespace group_placement_test
