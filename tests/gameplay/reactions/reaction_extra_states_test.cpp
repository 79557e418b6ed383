// The celebration, turn, shot-disrupt and reach states of a match's
// players, with test tables over the default clip set.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/reactions/reaction_extra_states.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/gameplay/reactions/reaction_fixture.h"

namespace reaction_extra_states_test {
namespace {

using reaction_fixture::Row;

class EXTRA_REACTIONS : public reaction_fixture::REACTION_TEST {
 protected:
  void TearDown() override {
    GameType_RestoreExtraReactionTables();
    GameType_SetDrillKind(0);
    REACTION_TEST::TearDown();
  }
  static const ANIM_CLIP* Playing(GAME_ACTOR* a) { return a->anim_player->layer_a->clip; }
};

// Grade 3 draws among the records whose mask holds the drill's class; with
// neither, the first; a mask with bit 0 hands the celebrant the ball.
TEST_F(EXTRA_REACTIONS, GradeThreeCelebratesByTheDrillsClass) {
  StartWith({});
  static REACTION_RECORD rows[2] = {Row(ANIM_CLIP_IDLE_LOOK, {}), Row(ANIM_CLIP_IDLE_SHIFT, {})};
  static uint32_t masks[2] = {4u | 1u, 8u};
  EXTRA_REACTION_TABLES* t = GameType_GetExtraReactionTables();
  t->celebrations[3] = {rows, 2, masks};
  GameType_ResolveCelebrationTables();
  GAME_ACTOR* a = Player(1);
  GAME_ACTOR* holder = Player(2);
  struct CASE {
    int32_t drill_kind;  // class 2, 4 or 8
    uint32_t clip;
    bool takes_ball;
  } cases[] = {{0, ANIM_CLIP_IDLE_LOOK, true}, {1, ANIM_CLIP_IDLE_LOOK, true}, {8, ANIM_CLIP_IDLE_SHIFT, false}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.drill_kind);
    GameType_SetDrillKind(c.drill_kind);
    Ball_SetHolder(Ball_GetCurrentBall(), holder);
    GameType_PlayChallengeCelebration(a, 3);
    EXPECT_EQ(GameType_IsInCelebration(a), 1);
    EXPECT_EQ(Playing(a), Clip(c.clip));
    EXPECT_EQ(GameType_IsReactionBusy(a), 1);
    EXPECT_EQ(Ball_GetCurrentBall()->holder == a, c.takes_ball);
    GameType_SwitchToDefaultState(a);
  }
}

// A grade whose table holds nothing playable leaves the celebrant in the
// default state, never in a celebration without an animation.
TEST_F(EXTRA_REACTIONS, AnEmptyGradeTableGoesToTheDefaultState) {
  StartWith({});
  GameType_GetExtraReactionTables()->celebrations[1] = {nullptr, 0, nullptr};
  GAME_ACTOR* a = Player(1);
  GameType_PlayChallengeCelebration(a, 1);
  EXPECT_EQ(GameType_IsInCelebration(a), 0);
  EXPECT_EQ(GameType_IsReactionBusy(a), 0);
  // The shipped grade 0 plays its shrug.
  GameType_PlayChallengeCelebration(a, 0);
  EXPECT_EQ(Playing(a), Clip(ANIM_CLIP_REACT_SHRUG));
}

// No turn whose scaled root travel would come within 30.48 cm of the point.
TEST_F(EXTRA_REACTIONS, TurnsNeedTheirTravelPlusAFoot) {
  StartWith({});
  EXTRA_REACTION_TABLES* t = GameType_GetExtraReactionTables();
  TURN_REACTION_ENTRY& e = t->turns[0][0];
  e.animation.name_hash = ANIM_CLIP_TURN_L90;
  Anim_ResolveNameHash(&e.animation);
  e.travel = 100.0f;
  e.root_turn = 0;
  GAME_ACTOR* a = Player(1);
  a->scale = 1.0f;
  Place(a, 0.0f, 0.0f);
  a->physics->facing = 0;
  const float close[4] = {0.0f, 0.0f, 130.0f, 1.0f};
  EXPECT_EQ(GameType_PlayTurnReaction(a, close), 0);
  const float far[4] = {0.0f, 0.0f, 131.0f, 1.0f};
  EXPECT_EQ(GameType_PlayTurnReaction(a, far), 1);
  EXPECT_EQ(a->anim_state->desc, &TURN_REACTION_STATE);
  // Busy: no second turn.
  EXPECT_EQ(GameType_PlayTurnReaction(a, far), 0);
}

// The reach rows by the angle to the holder: the first test gives
// animation A, the mirrored one B; past 243.84 cm of run only the far row.
TEST_F(EXTRA_REACTIONS, ReachRowsAndTheMirroredTest) {
  StartWith({});
  GAME_ACTOR* a = Player(1);
  GAME_ACTOR* holder = Slot(Away(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  Place(a, 0.0f, 0.0f);
  a->physics->facing = 0;
  a->physics->move_distance = 0.0f;
  struct CASE {
    float degrees;
    int32_t row;
    int32_t mirrored;  // -1 either
  } cases[] = {{0.0f, 0, -1}, {45.0f, 1, 0}, {-45.0f, 1, 1}, {-90.0f, 2, 0}, {90.0f, 2, 1},
               {-135.0f, 3, 0}, {135.0f, 3, 1}, {180.0f, 4, -1}, {20.0f, 0, -1}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.degrees);
    const float r = c.degrees * 3.14159265f / 180.0f;
    Place(holder, 300.0f * std::sin(r), 300.0f * std::cos(r));
    int32_t row = -1, mirrored = -1;
    ASSERT_EQ(GameType_ChooseReachRow(a, &row, &mirrored), 1);
    EXPECT_EQ(row, c.row);
    if (c.mirrored >= 0) EXPECT_EQ(mirrored, c.mirrored);
  }
  // Far: the one wide row.
  a->physics->move_distance = 300.0f;
  Place(holder, 0.0f, 300.0f);
  int32_t row = -1;
  ASSERT_EQ(GameType_ChooseReachRow(a, &row, nullptr), 1);
  EXPECT_EQ(row, 5);
  a->physics->move_distance = 0.0f;
  // The state without a reach animation, or without rule bit 16: default state.
  GameType_SetRuleWord(0, 1u << 16);
  Anim_SwitchState(a, &REACH_STATE, 0);
  EXPECT_NE(a->anim_state->desc, &REACH_STATE);
  GameType_SetRuleWord(0, 0);
}

TEST_F(EXTRA_REACTIONS, GarbageTime) {
  StartWith({});
  GAME_ACTOR* a = Player(1);
  match_fixture::SetClock(4, 20.0f);
  EXPECT_EQ(GameType_IsGarbageTime(a), 0);  // level scores
  match_fixture::SetClock(3, 20.0f);
  EXPECT_EQ(GameType_IsGarbageTime(a), 0);
}

// A shot disrupt needs a shooter in a shot motion with the ball, unforced.
TEST_F(EXTRA_REACTIONS, AShotDisruptNeedsAShooterWithTheBall) {
  StartWith({});
  GAME_ACTOR* a = Player(1);
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  EXPECT_EQ(GameType_PlayShotDisrupt(a, 0), 0);  // not in a shot motion
  EXPECT_EQ(GameType_PlayShotDisrupt(a, 1), 0);
}

}  // namespace
}  // namespace reaction_extra_states_test
