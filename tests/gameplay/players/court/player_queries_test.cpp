#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "engine/hash/name_hash.h"
#include "engine/memory/window.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace player_queries_test {

TEST(PlayerQueries, PointsOnTheLinesAreInsideAndMarginsGrowOrShrinkTheCourt) {
  struct CASE {
    float x, z, margin;
    int32_t inside;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const CASE cases[] = {
      {762.0f, 0.0f, 0.0f, 1},      {-762.0f, 1432.56f, 0.0f, 1}, {762.01f, 0.0f, 0.0f, 0},
      {0.0f, -1432.6f, 0.0f, 0},    {700.0f, 0.0f, -100.0f, 0},   {800.0f, 0.0f, 50.0f, 1},
      {nan, 0.0f, 0.0f, 0},         {0.0f, nan, 1000.0f, 0},
  };
  for (const CASE& c : cases) {
    const float p[4] = {c.x, 0.0f, c.z, 1.0f};
    EXPECT_EQ(Player_IsInsideCourt(p, c.margin), c.inside) << c.x << " " << c.z << " " << c.margin;
  }
  EXPECT_EQ(Player_IsInsideCourt(nullptr, 0.0f), 0);
  EXPECT_EQ(Player_IsActorInsideCourt(nullptr), 1) << "no actor stands at the origin";
}

TEST(PlayerQueries, SmallMath) {
  // ya at or below a, yc at or above c, linear in 1 / x between.
  EXPECT_EQ(Player_InterpolateInverse(2.0f, 10.0f, 8.0f, 4.0f, 1.0f), 10.0f);
  EXPECT_EQ(Player_InterpolateInverse(2.0f, 10.0f, 8.0f, 4.0f, 2.0f), 10.0f);
  EXPECT_EQ(Player_InterpolateInverse(2.0f, 10.0f, 8.0f, 4.0f, 8.0f), 4.0f);
  EXPECT_EQ(Player_InterpolateInverse(2.0f, 10.0f, 8.0f, 4.0f, 50.0f), 4.0f);
  EXPECT_FLOAT_EQ(Player_InterpolateInverse(2.0f, 10.0f, 8.0f, 4.0f, 4.0f), 4.0f + 6.0f * (0.25f - 0.125f) / 0.375f);
  EXPECT_EQ(Player_Sign(-3.0f), -1);
  EXPECT_EQ(Player_Sign(0.0f), 0);
  EXPECT_EQ(Player_Sign(0.5f), 1);
  EXPECT_EQ(Player_GetMaxRating(), 99);
  EXPECT_EQ(Player_AngleOfVector(1.0f, 0.0f), 0x4000);
  EXPECT_EQ(Player_AngleOfVector(0.0f, 1.0f), 0);
  // (c / 2) t² + a t + b / 30.48 = 0: up at 10 under -32 from 3.048 m falls
  // back to the floor; no root gives 0.
  const float t = Player_SolveBallisticTime(10.0f, 304.8f, -32.0f);
  EXPECT_NEAR(-16.0f * t * t + 10.0f * t + 10.0f, 0.0f, 1e-3f);
  EXPECT_GT(t, 0.0f);
  EXPECT_EQ(Player_SolveBallisticTime(0.0f, 304.8f, 32.0f), 0.0f);
}

class PLAYER_QUERY_TEST : public match_fixture::MATCH_TEST {};

TEST_F(PLAYER_QUERY_TEST, FacingArcOfZeroNeverHolds) {
  Start();
  GAME_ACTOR* a = Slot(Home(), 1);
  Place(a, 0.0f, 0.0f);
  a->anim_player->heading = 0;  // facing +z
  const float ahead[4] = {0.0f, 0.0f, 100.0f, 1.0f};
  const float right[4] = {100.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_EQ(Player_IsPointInFacingArc(a, ahead, 0), 0);
  EXPECT_EQ(Player_IsPointInFacingArc(a, ahead, 2), 1);
  EXPECT_EQ(Player_IsPointInFacingArc(a, right, 0x8000), 0) << "a quarter turn is not inside a half-turn arc";
  EXPECT_EQ(Player_IsPointInFacingArc(a, right, 0x8002), 1);
}

TEST_F(PLAYER_QUERY_TEST, TeamLookupsAndAccessors) {
  Start();
  PLAYERDATA* p = Actor_GetPlayerRow(Slot(Home(), 3));
  EXPECT_EQ(Player_GetHomeMatchPlayerBySlot(3), p);
  EXPECT_EQ(Player_GetHomeMatchPlayerBySlot(6), nullptr) << "a slot nobody fills";
  EXPECT_EQ(Player_GetAwayMatchPlayerBySlot(0), nullptr);
  EXPECT_EQ(Player_GetAwayMatchPlayerBySlot(5), Actor_GetPlayerRow(Slot(Away(), 5)));
  EXPECT_EQ(Player_FindByMatchPlayer(Home(), p), Slot(Home(), 3));
  EXPECT_EQ(Player_FindByMatchPlayer(Away(), p), nullptr);
  EXPECT_EQ(Player_GetOnCourtActorOf(p), Slot(Home(), 3));
  PLAYERDATA* benched = &match_fixture::Rows().rows[0][9];
  EXPECT_EQ(Player_GetOnCourtActorOf(benched), nullptr) << "his actor is on the bench";
  EXPECT_EQ(Player_GetGameStats(p), &Player_GetGameState(p)->rules_record.box_score);
  EXPECT_EQ(Player_GetGameStats(nullptr), nullptr);

  EXPECT_EQ(Player_GetTeamRecord(0), Home());
  EXPECT_EQ(Player_GetTeamRecord(7), Away());
  PLAYER_GAME_STATE* s = Player_GetGameState(p);
  EXPECT_EQ(Player_GetTeamRecordOfPlayer(s), Home());
  p->word116 |= 0x400u;
  EXPECT_EQ(Player_GetTeamRecordOfPlayer(s), Away());
  p->word116 &= ~0xC00u;
  EXPECT_EQ(Player_GetTeamRecordOfPlayer(nullptr), Home());

  // The order wraps from the last team-mate to the first.
  EXPECT_EQ(Player_GetNextInOrder(Slot(Home(), 4)), Slot(Home(), 5));
  EXPECT_EQ(Player_GetNextInOrder(Slot(Home(), 5)), Slot(Home(), 1));
  EXPECT_EQ(Player_GetNextInOrder(Home()->first_bench), Actor_GetNextTeammate(Home()->first_bench));

  GAME_ACTOR* a = Slot(Away(), 2);
  Place(a, 120.0f, -40.0f);
  a->physics->position[1] = 33.0f;
  float out[4];
  EXPECT_EQ(Player_GetFloorPosition(a, out), a->physics);
  EXPECT_EQ(out[0], 120.0f);
  EXPECT_EQ(out[1], 0.0f);
  EXPECT_EQ(Player_GetX(a), 120.0f);
  EXPECT_EQ(Player_GetZ(a), -40.0f);
  EXPECT_EQ(Player_GetAttackDirection(a), Rules_GetState()->court_sides[1].attack_direction);
  EXPECT_EQ(Player_GetAttackDirection(nullptr), 1);
  EXPECT_EQ(Player_GetHeight(a), Actor_GetPlayerRow(a)->height_cm);
  a->anim_state->state_flags |= 1u;
  EXPECT_EQ(Player_IsMoveLocked(a), 1);
  a->anim_state->state_flags &= ~1u;
  EXPECT_EQ(Player_IsMoveLocked(a), 0);

  // No obstacle contains the point: x moves toward the centre line.
  float point[4] = {500.0f, 0.0f, 10.0f, 1.0f};
  const float r = a->body ? a->body->radius : 0.0f;
  EXPECT_EQ(Behavior_AdjustStandSpot(a, point, 1), 1);
  EXPECT_FLOAT_EQ(point[0], 500.0f - r - 45.72f);
  point[0] = -500.0f;
  Behavior_AdjustStandSpot(a, point, 0);
  EXPECT_FLOAT_EQ(point[0], -500.0f + r + 60.96f + 45.72f);
}

TEST(PlayerQueries, NameHashJoinsTheNamesInTheRowsOrder) {
  // Row texts are window offsets: the names live in a window run.
  char16_t* texts = static_cast<char16_t*>(Window_AllocPages(4096, 1));
  ASSERT_NE(texts, nullptr);
  std::u16string_view given = u"Ada", family = u"Okoro";
  std::copy(given.begin(), given.end(), texts);
  texts[given.size()] = 0;
  std::copy(family.begin(), family.end(), texts + 8);
  texts[8 + family.size()] = 0;
  PLAYERDATA row{};
  row.first_name = texts;
  row.last_name = texts + 8;
  EXPECT_EQ(Player_GetNameHash(&row), Util_HashWideStringUpper(u"okoro ada", 256));
  reinterpret_cast<uint8_t*>(&row)[156] |= 0x80u;  // the given name first
  EXPECT_EQ(Player_GetNameHash(&row), Util_HashWideStringUpper(u"ADA OKORO", 256));
  // A name longer than the buffer is cut at its end.
  for (int32_t i = 0; i < 400; ++i) texts[100 + i] = u'x';
  texts[500] = 0;
  row.last_name = texts + 100;
  std::u16string cut = u"Ada " + std::u16string(251, u'x');
  EXPECT_EQ(Player_GetNameHash(&row), Util_HashWideStringUpper(cut.c_str(), 256));
  EXPECT_EQ(Player_GetNameHash(nullptr), 0u);
  Window_FreePages(texts, 4096);
}

}  // namespace player_queries_test
