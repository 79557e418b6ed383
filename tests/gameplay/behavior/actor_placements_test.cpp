#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/actor_placements.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/behavior/restart_steps.h"
#include "gameplay/behavior/staging_rows.h"
#include "gameplay/behavior/throw_in_rows.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/rules/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace actor_placements_test {

using match_fixture::MATCH_TEST;

class PLACEMENT_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Util_GetGameRandomGenerator().Seed(4);
    play_type_ = GameMode_GetPlayType();
  }
  void TearDown() override {
    GameMode_SetPlayType(play_type_);
    Behavior_ResetRestartModules();
    MATCH_TEST::TearDown();
  }
  int32_t play_type_ = 0;
};

TEST_F(PLACEMENT_TEST, APlacementIsRefusedWithoutThePlacementGlobalOrWithAnimationBit80) {
  GAME_ACTOR* a = Slot(Home(), 1);
  Place(a, 10.0f, 20.0f);
  const float spot[4] = {300.0f, 0.0f, -400.0f, 1.0f};
  Actor_SetPlacementAllowed(0);
  EXPECT_EQ(Actor_PlaceAt(a, spot, 0x4000, 1), 0);
  Actor_SetPlacementAllowed(1);
  a->anim_state->flag_word1 |= ACTOR_PLACE_REFUSED_BIT;
  EXPECT_EQ(Actor_PlaceAt(a, spot, 0x4000, 1), 0);
  EXPECT_FLOAT_EQ(a->physics->position[0], 10.0f);
  EXPECT_FLOAT_EQ(a->physics->position[2], 20.0f);
  a->anim_state->flag_word1 &= ~ACTOR_PLACE_REFUSED_BIT;
  a->controller->stick_magnitude = 0.7f;
  EXPECT_EQ(Actor_PlaceAt(a, spot, 0x4000, 1), 1);
  EXPECT_FLOAT_EQ(a->physics->position[0], 300.0f);
  EXPECT_FLOAT_EQ(a->physics->position[2], -400.0f);
  EXPECT_EQ(a->controller->stick_magnitude, 0.0f);
  EXPECT_EQ(a->behavior_stack->saved_control->stick_magnitude, 0.0f) << "the still stick is saved";
}

TEST_F(PLACEMENT_TEST, TheThrowInPlacePushPlacesAndPushesOnceOnly) {
  GAME_ACTOR* a = Slot(Away(), 2);
  Behavior_ClearStack(a);
  const float first[4] = {100.0f, 0.0f, 100.0f, 1.0f};
  const float second[4] = {-200.0f, 0.0f, 500.0f, 1.0f};
  EXPECT_EQ(Actor_PushThrowInPlace(a, first, 0), 1);
  EXPECT_EQ(a->behavior_stack->count, 1);
  EXPECT_EQ(Actor_PushThrowInPlace(a, second, 0), 0);
  EXPECT_EQ(a->behavior_stack->count, 1);
  EXPECT_FLOAT_EQ(a->physics->position[0], 100.0f);
}

TEST_F(PLACEMENT_TEST, TheFaceOffPairStandsFartherOutInPlayTypeSix) {
  for (const int32_t type : {0, 6}) {
    GameMode_SetPlayType(type);
    GAME_ACTOR* a = Rules_GetState()->offence->first_player;
    GAME_ACTOR* b = a->team->opponent->first_player;
    Actor_PlaceFaceOffPair(nullptr);
    const float d = static_cast<float>(a->team->court_side->attack_direction);
    EXPECT_FLOAT_EQ(a->physics->position[2], d * (type == 6 ? 487.68f : 426.72f)) << type;
    EXPECT_FLOAT_EQ(b->physics->position[2], d * (type == 6 ? 731.52f : 609.6f)) << type;
    EXPECT_EQ(Behavior_GetTop(a)->row, &BEHAVIOR_WALK_INTO_POSE);
    EXPECT_EQ(Behavior_GetTop(b)->row, &BEHAVIOR_WALK_INTO_POSE);
  }
}

TEST_F(PLACEMENT_TEST, AtAStoppageTheDesignatedPlayerWalksOffAndTheOthersPose) {
  GAME_ACTOR* hurt = Slot(Home(), 3);
  Rules_GetState()->restart_actor = hurt;
  Actor_PlaceBench();
  EXPECT_NE(Behavior_GetTop(hurt) ? Behavior_GetTop(hurt)->row : nullptr, &BEHAVIOR_WALK_TO_SIDELINE)
      << "only in game state 16";
  GameType_SetState(16);
  Actor_PlaceBench();
  EXPECT_EQ(Behavior_GetTop(hurt)->row, &BEHAVIOR_WALK_TO_SIDELINE);
  EXPECT_NE(hurt->controller->assist_flags & 0x20u, 0u);
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (p == hurt) continue;
    ASSERT_EQ(p->behavior_stack->count, 1);
    EXPECT_EQ(Behavior_GetTop(p)->row, &BEHAVIOR_STOPPAGE_POSE);
  }
  GameType_SetState(0);
}

// A restart-spot table of two sides and five slots: spot i at (100 i, 0,
// -50 i), heading 0x1000 i, kind i % 3.
int32_t prepared_kind = -1;
GAME_ACTOR* prepared_actor = nullptr;
int32_t TableSpot(int32_t index, float out[4], int32_t* heading) {
  if (index < 0 || index > 5) return 0;
  out[0] = 100.0f * static_cast<float>(index);
  out[1] = 0.0f;
  out[2] = -50.0f * static_cast<float>(index);
  out[3] = 1.0f;
  *heading = 0x1000 * index;
  return 1;
}
int32_t TableKind(int32_t index) { return index % 3; }
void TablePrepare(GAME_ACTOR* actor, int32_t kind) {
  prepared_actor = actor;
  prepared_kind = kind;
}
int32_t ModeSpot(GAME_ACTOR*, float out[4]) {
  out[0] = 250.0f;
  out[1] = 0.0f;
  out[2] = 300.0f;
  out[3] = 1.0f;
  return 1;
}
int32_t Hold(GAME_ACTOR*, void*) { return 0; }
const BEHAVIOR_DESC kEndLine = {&Hold, nullptr, 0, &kEndLine};
const BEHAVIOR_DESC kStandIdle = {&Hold, nullptr, 0, &kStandIdle};

class RESTART_SPOT_TEST : public PLACEMENT_TEST {
 protected:
  void Install() {
    const ACTOR_PLACEMENT_SEAMS seams{&TableSpot, &TableKind, &TablePrepare, &ModeSpot, &kEndLine, &kStandIdle};
    Actor_SetPlacementSeams(&seams);
  }
  void TearDown() override {
    Actor_SetPlacementSeams(nullptr);
    prepared_kind = -1;
    prepared_actor = nullptr;
    PLACEMENT_TEST::TearDown();
  }
};

TEST_F(RESTART_SPOT_TEST, WithoutASpotTableNobodyIsPlacedOrGivenARow) {
  GAME_ACTOR* a = Slot(Home(), 2);
  Place(a, 10.0f, 20.0f);
  const int32_t count = a->behavior_stack->count;
  float out[4] = {7.0f, 7.0f, 7.0f, 7.0f};
  int32_t heading = 9;
  EXPECT_EQ(Actor_PlaceForRestart(a, 2), 0);
  EXPECT_EQ(Actor_PlaceForRestartSpot(a, 0, out, &heading), 0);
  EXPECT_EQ(Actor_PlaceForRestartSpot(a, 1, out, &heading), 0);
  EXPECT_FLOAT_EQ(out[0], 7.0f);
  EXPECT_EQ(heading, 9);
  EXPECT_FLOAT_EQ(a->physics->position[0], 10.0f);
  EXPECT_EQ(a->behavior_stack->count, count);
  Actor_StartStandIdle(a, 0);
  EXPECT_EQ(a->behavior_stack->count, 0) << "the stack is cleared; no stand-idle row exists";
}

TEST_F(RESTART_SPOT_TEST, TheRestartIndexIsTheCourtSlotOrTheSideAndFlagOnlyReads) {
  Install();
  struct CASE {
    int32_t side;
    int32_t slot;
    uint32_t rule_word2;
    int32_t index;
  };
  for (const CASE& c : {CASE{0, 3, 0, 3}, CASE{1, 4, 0, 4}, CASE{1, 4, 1u << 10, 1}, CASE{0, 5, 1u << 10, 0}}) {
    GameType_SetRuleWord(2, c.rule_word2);
    GAME_ACTOR* a = Slot(c.side ? Away() : Home(), c.slot);
    Place(a, -700.0f, 600.0f);
    float out[4];
    int32_t heading = -1;
    ASSERT_EQ(Actor_PlaceForRestartSpot(a, 1, out, &heading), 1);
    EXPECT_FLOAT_EQ(out[0], 100.0f * static_cast<float>(c.index));
    EXPECT_EQ(heading, 0x1000 * c.index);
    EXPECT_FLOAT_EQ(a->physics->position[0], -700.0f) << "with flag nothing moves";
    EXPECT_EQ(prepared_actor, nullptr);
    ASSERT_EQ(Actor_PlaceForRestartSpot(a, 0, out, &heading), 1);
    EXPECT_FLOAT_EQ(a->physics->position[0], 100.0f * static_cast<float>(c.index));
    EXPECT_FLOAT_EQ(a->physics->position[2], -50.0f * static_cast<float>(c.index));
    EXPECT_EQ(static_cast<uint16_t>(a->physics->facing), static_cast<uint16_t>(0x1000 * c.index));
    EXPECT_EQ(prepared_actor, a);
    EXPECT_EQ(prepared_kind, c.index % 3);
    prepared_actor = nullptr;
  }
  GameType_SetRuleWord(2, 0);
  EXPECT_EQ(Actor_PlaceForRestart(Slot(Home(), 1), 6), 0) << "an index without a spot";
}

TEST_F(RESTART_SPOT_TEST, InPlayTypeSevenOthersTakeTheModeSpotFacingTheBasket) {
  Install();
  GameMode_SetPlayType(7);
  GAME_ACTOR* designated = Slot(Home(), 2);
  GAME_ACTOR* other = Slot(Home(), 3);
  Rules_GetState()->restart_actor = designated;
  Place(other, 0.0f, 0.0f);
  float out[4];
  int32_t heading = 0;
  ASSERT_EQ(Actor_PlaceForRestartSpot(other, 1, out, &heading), 1);
  EXPECT_FLOAT_EQ(out[0], 250.0f);
  EXPECT_EQ(Behavior_FindEntry(other, &BEHAVIOR_THROW_IN_PLACE), nullptr) << "with flag nothing is pushed";
  ASSERT_EQ(Actor_PlaceForRestartSpot(other, 0, out, &heading), 1);
  EXPECT_NE(Behavior_FindEntry(other, &BEHAVIOR_THROW_IN_PLACE), nullptr);
  EXPECT_FLOAT_EQ(other->physics->position[0], 250.0f);
  EXPECT_FLOAT_EQ(other->physics->position[2], 300.0f);
  ASSERT_EQ(Actor_PlaceForRestartSpot(designated, 0, out, &heading), 1);
  EXPECT_FLOAT_EQ(designated->physics->position[0], 200.0f) << "the restart actor keeps the restart table";
  Rules_GetState()->restart_actor = nullptr;
}

TEST_F(RESTART_SPOT_TEST, TheEndLinePlacementFacesIntoTheCourtAndPushesOnce) {
  for (const int32_t installed : {0, 1}) {
    if (installed) Install();
    GAME_ACTOR* a = Slot(Away(), 1);
    Behavior_ClearStack(a);
    Place(a, 300.0f, 0.0f);
    ASSERT_EQ(Actor_PlaceAtEndLine(a), 1);
    const float z = a->physics->position[2];
    EXPECT_FLOAT_EQ(std::fabs(z), 1432.56f);
    EXPECT_FLOAT_EQ(a->physics->position[0], 0.0f);
    EXPECT_EQ(static_cast<uint16_t>(a->physics->facing), z > 0.0f ? 0x8000 : 0) << "facing into the court";
    if (!installed) {
      EXPECT_EQ(a->behavior_stack->count, 0);
      continue;
    }
    BEHAVIOR_ENTRY* entry = Behavior_GetTop(a);
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->row, &kEndLine);
    EXPECT_FLOAT_EQ(Behavior_GetWordFloat(entry->params, 2), z);
    EXPECT_FLOAT_EQ(Behavior_GetWordFloat(entry->params, 3), 1.0f);
    EXPECT_FLOAT_EQ(Behavior_GetWordFloat(entry->params, 6), z > 0.0f ? -1.0f : 1.0f);
    Place(a, 300.0f, 0.0f);
    EXPECT_EQ(Actor_PlaceAtEndLine(a), 0) << "already on his stack";
    EXPECT_FLOAT_EQ(a->physics->position[0], 300.0f);
    EXPECT_EQ(a->behavior_stack->count, 1);
  }
}

TEST_F(RESTART_SPOT_TEST, TheStandIdleFallsBackToTheBenchCentreAndDrawsItsTimes) {
  Install();
  GAME_ACTOR* a = Slot(Home(), 4);
  a->team->bench_centre[0] = -420.0f;
  a->team->bench_centre[2] = 180.0f;
  Place(a, 0.0f, 0.0f);
  Actor_StartStandIdle(a, 1);
  EXPECT_FLOAT_EQ(a->physics->position[0], -420.0f) << "a player has no kind stand spot";
  EXPECT_FLOAT_EQ(a->physics->position[2], 180.0f);
  ASSERT_EQ(a->behavior_stack->count, 1);
  const BEHAVIOR_ENTRY* entry = Behavior_GetTop(a);
  ASSERT_EQ(entry->row, &kStandIdle);
  const float wait = Behavior_GetWordFloat(entry->params, 0);
  const float span = Behavior_GetWordFloat(entry->params, 2);
  EXPECT_GE(wait, 3.0f);
  EXPECT_LT(wait, 7.0f);
  EXPECT_GE(span, 1.0f);
  EXPECT_LT(span, 10.0f);
  EXPECT_FLOAT_EQ(Behavior_GetWordFloat(entry->params, 3), 1.0f);
  Place(a, 55.0f, 66.0f);
  Actor_StartStandIdle(a, 0);
  EXPECT_FLOAT_EQ(a->physics->position[0], 55.0f) << "without the flag he stays";
  EXPECT_EQ(a->behavior_stack->count, 1) << "the stack is cleared first";
}

}  // namespace actor_placements_test
