#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/multianim/contacts/layout_helpers.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/events/post_up.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace layout_helpers_test {
namespace {

using clip_fixture::Plain;
using match_fixture::MATCH_TEST;

// n keys at 30 a second travelling `travel` cm along z.
CLIP_DESCRIPTION Travel(uint32_t n, float travel) {
  CLIP_DESCRIPTION d = Plain(n);
  for (uint32_t k = 0; k < n; ++k) d.root_keys[k].z = travel * static_cast<float>(k) / static_cast<float>(n - 1);
  return d;
}
// Part 0: 1 s, 100 cm ahead; part 1: 0.5 s, 50 cm, starting 60 cm behind.
std::vector<CLIP_DESCRIPTION> TwoParts() {
  CLIP_DESCRIPTION lead = Travel(31, 100.0f);
  CLIP_DESCRIPTION other = Travel(16, 50.0f);
  const float behind = -60.0f;
  std::memcpy(&other.actor_words[1], &behind, 4);
  return {lead, other};
}

TEST(LayoutHelpers, PlacePartTakesPartOneNoFurtherThanItsLength) {
  clip_fixture::WINDOW_MULTI m(TwoParts());
  const float base[4] = {100.0f, 0.0f, 200.0f, 1.0f};
  struct CASE {
    float t;
    int32_t a;
    float s;
    float x, z;
  } cases[] = {
      {-1.0f, 0, 1.0f, 100.0f, 140.0f},    // negative time counts as 0
      {0.25f, 0, 1.0f, 100.0f, 140.0f},    // both 25 cm on
      {0.75f, 0, 1.0f, 100.0f, 115.0f},    // part 1 done at 50, part 0 at 75
      {2.0f, 0, 1.0f, 100.0f, 90.0f},      // both whole
      {0.75f, 0x4000, 2.0f, -70.0f, 200.0f},  // a quarter turn and twice the size
  };
  for (const CASE& c : cases) {
    float out[4];
    int32_t heading = -1, turn = -1;
    ASSERT_EQ(MultiAnim_PlacePart(m.Multi(), c.a, c.t, base, 1, c.s, out, &heading, &turn), 1);
    EXPECT_NEAR(out[0], c.x, 0.05f) << c.t;
    EXPECT_NEAR(out[2], c.z, 0.05f) << c.t;
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_EQ(heading, c.a);
  }
  float out[4];
  EXPECT_EQ(MultiAnim_PlacePart(m.Multi(), 0, 0.5f, base, 0, 1.0f, out, nullptr, nullptr), 1);
  EXPECT_EQ(out[2], 200.0f) << "slot 0 stands on the base point";
  EXPECT_EQ(MultiAnim_PlacePart(m.Multi(), 0, 0.5f, base, 2, 1.0f, out, nullptr, nullptr), 0) << "no third part";
}

TEST(LayoutHelpers, AFitCostWeightOfZeroRemovesItsTerm) {
  clip_fixture::WINDOW_MULTI m(TwoParts());
  const MULTIANIM_LOCAL_FRAME local = {30.0f, -20.0f, 100};  // 50 cm off slot 1, 100 units turned
  EXPECT_NEAR(MultiAnim_PartFitCost(&local, m.Multi(), 1, 0.0f, 1.0f, 1.0f, 0.0f), 2500.0f, 1e-3f);
  EXPECT_NEAR(MultiAnim_PartFitCost(&local, m.Multi(), 1, 0.0f, 1.0f, 0.0f, 0.2f), 400.0f, 1e-2f);
  EXPECT_NEAR(MultiAnim_PartFitCost(&local, m.Multi(), 1, 0.0f, 1.0f, 1.0f, 0.2f), 2900.0f, 1e-2f);
}

class Transfers : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Rules_GetState()->offence = Home();
    a_ = Slot(Home(), 1);
    p_ = Slot(Home(), 2);
    Place(a_, 0.0f, static_cast<float>(Actor_GetAttackDirection(Home())) * 900.0f);
  }
  void TearDown() override {
    MultiAnim_SetTransferTables(nullptr);
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* a_ = nullptr;
  GAME_ACTOR* p_ = nullptr;
};

TEST_F(Transfers, TheDefaultRowsNameNoClipAndNothingIsChosen) {
  const MULTIANIM_TRANSFER_TABLES* t = MultiAnim_GetTransferTables();
  const int32_t counts[] = {t->holding[0].count,  t->holding[1].count,  t->moving[0].count,   t->moving[1].count,
                            t->standing[0].count, t->standing[1].count, t->back_down[0].count, t->back_down[1].count,
                            t->back_down[2].count, t->back_down[3].count, t->back_down[4].count,
                            t->back_down[5].count, t->back_down[6].count};
  const int32_t expected[] = {6, 32, 17, 49, 8, 19, 0, 3, 5, 10, 5, 3, 0};
  for (int32_t i = 0; i < 13; ++i) EXPECT_EQ(counts[i], expected[i]) << i;
  EXPECT_EQ(MultiAnim_ChooseBallTransfer(a_, nullptr, 0, 0, 0, 0, 0), nullptr);
  EXPECT_EQ(MultiAnim_ChooseBallTransfer(a_, p_, 1, 0, 0, 0, 0), nullptr);
}

TEST_F(Transfers, AHoldingRowPassesAtSixtyDegreesFromTheFacingAndNotOneUnitMore) {
  clip_fixture::WINDOW_CLIP clip(Plain(10));
  MULTIANIM_TRANSFER_ROW row = {{{1u, {}}, {1u, {}}}, 0, {0, 0}, {0.3f, 0.3f}, 0u, {0, 0}};
  row.refs[0].animation = clip.Clip();
  MULTIANIM_TRANSFER_TABLES tables{};
  tables.holding[0] = {&row, 1};
  MultiAnim_SetTransferTables(&tables);
  const float* pos = a_->physics->position;
  const int32_t b = static_cast<int32_t>(Util_Atan2Angle16(-pos[0], static_cast<float>(Actor_GetAttackDirection(Home())) * 1274.445f - pos[2]));
  const int32_t phi = Anim_GetRootMotionFacing(a_);
  for (const auto& [off, chosen] : {std::pair{10923, true}, std::pair{10924, false}, std::pair{-10923, true},
                                    std::pair{-10924, false}}) {
    EXPECT_EQ(MultiAnim_ChooseBallTransfer(a_, nullptr, 0, 0, 0, 0, phi - b + off) == &row, chosen) << off;
  }
  EXPECT_EQ(MultiAnim_ChooseBallTransfer(a_, nullptr, 0, 1, 0, 0, phi - b + 20000), &row)
      << "free without a partner: no direction filter";
}

TEST_F(Transfers, ATwoActorRowCostingNineteenOrMoreIsNeverTaken) {
  clip_fixture::WINDOW_MULTI m({Plain(10), Plain(10)});
  MULTIANIM_TRANSFER_ROW row = {{{1u, {}}, {1u, {}}}, 1, {0, 0}, {0.3f, 0.3f}, 0u, {0, 0}};
  row.refs[0].animation = reinterpret_cast<ANIM_CLIP*>(m.Multi());
  MULTIANIM_TRANSFER_TABLES tables{};
  tables.holding[1] = {&row, 1};
  MultiAnim_SetTransferTables(&tables);
  const float* pos = a_->physics->position;
  const int32_t b = static_cast<int32_t>(Util_Atan2Angle16(-pos[0], static_cast<float>(Actor_GetAttackDirection(Home())) * 1274.445f - pos[2]));
  const int32_t c = Anim_GetRootMotionFacing(a_) - b;
  const int32_t t = b + c;
  // The partner (a computer: weight 0.0656168) d cm along the row's
  // direction, facing it: cost (d x 0.0656168)^2.
  for (const auto& [cost, chosen] : {std::pair{18.9f, true}, std::pair{19.1f, false}}) {
    const float d = std::sqrt(cost) / 0.0656168f;
    float s = 0.0f, co = 1.0f;
    Util_AngleSinCos(t, &s, &co);
    Place(p_, pos[0] + s * d, pos[2] + co * d);
    Anim_TurnActorTo(p_, t);
    EXPECT_EQ(MultiAnim_ChooseBallTransfer(a_, p_, 0, 0, 0, 0, c) == &row, chosen) << cost;
  }
}

TEST_F(Transfers, ABackDownDribblerTakesHisSectorsListOrFallsBackToStanding) {
  clip_fixture::WINDOW_CLIP clip(Plain(10));
  MULTIANIM_TRANSFER_ROW rows[3];
  for (MULTIANIM_TRANSFER_ROW& r : rows) {
    r = {{{1u, {}}, {1u, {}}}, 0, {0, 0}, {0.3f, 0.3f}, 0u, {0, 0}};
    r.refs[0].animation = clip.Clip();
  }
  MULTIANIM_TRANSFER_TABLES tables{};
  tables.back_down[2] = {&rows[0], 1};
  tables.back_down[6] = {&rows[1], 1};
  tables.standing[1] = {&rows[2], 1};
  MultiAnim_SetTransferTables(&tables);
  Anim_SwitchState(a_, &Player_PostState);
  a_->anim_state->flag_word1 |= 0x20u | 1u;  // dribbling, the ball in hand 0
  ANIM_BACKDOWN_CONTACT& c = a_->anim_state->backdown;
  struct CASE {
    int32_t slot, sector;
    const MULTIANIM_TRANSFER_ROW* row;
  } cases[] = {{7, 2, &rows[0]}, {8, 9, &rows[1]}, {7, -3, &rows[2]}, {8, 4, &rows[2]}, {4, 2, &rows[2]}};
  for (const CASE& k : cases) {
    c.contact_slot = k.slot;
    c.stored_sector = k.sector;
    EXPECT_EQ(MultiAnim_ChooseBallTransfer(a_, p_, 0, 0, 0, 0, 0), k.row) << k.slot << " " << k.sector;
  }
  c = ANIM_BACKDOWN_CONTACT{};
}

class Blocking : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o)) Place(o, 3000.0f, 3000.0f);
    d_ = static_cast<float>(Actor_GetAttackDirection(Home()));
    a_ = Slot(Home(), 1);
    Place(a_, 0.0f, 0.0f);
  }
  float d_ = 1.0f;
  GAME_ACTOR* a_ = nullptr;
};

TEST_F(Blocking, TheNearestLanePlayerBlocksUnlessTheMatchedHumanTurnsAway) {
  GAME_ACTOR* far = Slot(Away(), 1);
  GAME_ACTOR* near = Slot(Away(), 2);
  GAME_ACTOR* wide = Slot(Away(), 3);
  Place(far, 0.0f, d_ * 200.0f);
  Place(near, 20.0f, d_ * 120.0f);
  Place(wide, 150.0f, d_ * 60.0f);  // nearer, outside the lane
  EXPECT_EQ(MultiAnim_FindBlockingDefender(a_), near);
  GAME_ACTOR* marker = Slot(Away(), 4);
  Place(marker, 0.0f, -d_ * 300.0f);  // behind: the matched defender still answers
  CourtEval_AssignOpponent(marker, a_);
  EXPECT_EQ(MultiAnim_FindBlockingDefender(a_), marker);
  ACTOR_CONTROLLER* c = marker->controller;
  c->user_slot = 0;
  c->assist_flags = 0;
  c->stick_magnitude = 0.8f;
  const int32_t to_a = static_cast<int32_t>(Util_Atan2Angle16(0.0f, d_ * 300.0f));
  c->stick_angle = to_a + 14565;
  EXPECT_EQ(MultiAnim_FindBlockingDefender(a_), nullptr) << "the matched human turns away: none";
  c->stick_angle = to_a + 14564;
  EXPECT_EQ(MultiAnim_FindBlockingDefender(a_), marker);
  c->user_slot = -1;
}

}  // namespace
}  // namespace layout_helpers_test
