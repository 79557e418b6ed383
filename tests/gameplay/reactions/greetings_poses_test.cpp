// End-of-game poses and intro pose groups in a started match.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/street/street_services.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/reactions/greetings_poses.h"
#include "gameplay/reactions/intro_poses.h"
#include "tests/gameplay/reactions/reaction_fixture.h"

namespace greetings_poses_test {
namespace {

class GREETINGS_POSES : public reaction_fixture::REACTION_TEST {
 protected:
  void TearDown() override {
    GameType_RestoreGreetingTables();
    GameType_SetIntroPoseServices(nullptr);
    REACTION_TEST::TearDown();
  }
  static const ANIM_CLIP* Playing(GAME_ACTOR* a) { return a->anim_player->layer_a->clip; }
};

// Without a greeting that fits, winners pose from key 0 and losers from key
// 1 (a game kind other than 2 reads the three-list table).
TEST_F(GREETINGS_POSES, WinnersAndLosersPoseFromTheirKeys) {
  StartWith({});
  GREETING_TABLES* t = GameType_GetGreetingTables();
  t->opponent_count = t->teammate_count = 0;
  GameType_StartGreetings(Home());
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a)) {
    EXPECT_EQ(GameType_IsInPose(a), 1);
    EXPECT_EQ(Playing(a), Clip(ANIM_CLIP_REACT_FIST_PUMP));
  }
  for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a)) {
    EXPECT_EQ(GameType_IsInPose(a), 1);
    EXPECT_EQ(Playing(a), Clip(ANIM_CLIP_REACT_SHRUG));
  }
  // Posing makes them busy: a second sequence leaves them be.
  EXPECT_EQ(GameType_IsReactionBusy(Player(1)), 1);
}

// Each winner stands face to face with a loser at the greeting's spacing:
// the opponent pairs take every player of both sides, so no team-mate
// greeting starts and nobody is left to pose.
TEST_F(GREETINGS_POSES, OpponentPairsTakeEveryoneAndLeaveNoTeammateGreeting) {
  StartWith({});
  int32_t i = 0;
  GAME_ACTOR* w = Home()->first_player;
  GAME_ACTOR* l = Away()->first_player;
  for (; w && l; w = Actor_GetNextTeammate(w), l = Actor_GetNextTeammate(l), ++i) {
    Place(w, -600.0f + 300.0f * static_cast<float>(i), 0.0f);
    Place(l, -600.0f + 300.0f * static_cast<float>(i), 120.0f);
    w->physics->facing = 0;
    l->physics->facing = 0x8000;
  }
  GameType_StartGreetings(Home());
  int32_t filled = 0, mixed = 0;
  for (int32_t s = 0; s < GREETING_SLOTS; ++s) {
    const MULTI_ANIM_MATCH& m = GameType_GetGreetingSlots()[s];
    if (!m.candidate) continue;
    ++filled;
    mixed += m.list.count == 2 && m.list.actors[0]->team != m.list.actors[1]->team;
  }
  EXPECT_EQ(filled, i);
  EXPECT_EQ(mixed, i) << "only opponent pairs";
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    EXPECT_EQ(GameType_IsGreetingLinked(a), 1);
    EXPECT_EQ(GameType_IsInPose(a), 0);
  }
}

// The last list with the key, else the first; every entry in use still
// gives one of them.
TEST_F(GREETINGS_POSES, PickingAPoseAnimation) {
  StartWith({});
  static ANIM_REF a[2] = {{ANIM_CLIP_IDLE_LOOK, {}}, {ANIM_CLIP_IDLE_SHIFT, {}}};
  static ANIM_REF b[1] = {{ANIM_CLIP_IDLE_STRETCH, {}}};
  static ANIM_REF c[1] = {{ANIM_CLIP_REACT_SHRUG, {}}};
  POSE_LIST lists[3] = {{a, 2, 0}, {b, 1, 1}, {c, 1, 1}};
  EXPECT_EQ(GameType_PickPoseAnimation(3, 1, lists), &c[0]);
  const ANIM_REF* first = GameType_PickPoseAnimation(3, 7, lists);
  EXPECT_TRUE(first == &a[0] || first == &a[1]);
  // Both of list 0's animations are played by others: still one of them.
  Anim_PlayOnActorSimple(Player(2), Clip(ANIM_CLIP_IDLE_LOOK), 0.0f, 0.1f, 1.0f, 0, 0, 0, nullptr);
  Anim_PlayOnActorSimple(Player(3), Clip(ANIM_CLIP_IDLE_SHIFT), 0.0f, 0.1f, 1.0f, 0, 0, 0, nullptr);
  for (int32_t i = 0; i < 20; ++i) {
    const ANIM_REF* r = GameType_PickPoseAnimation(1, 0, lists);
    EXPECT_TRUE(r == &a[0] || r == &a[1]);
  }
}

// A key-2 pose ends its busy flag on a stick push; others hold it.
TEST_F(GREETINGS_POSES, AKeyTwoPoseEndsOnTheStick) {
  StartWith({});
  GAME_ACTOR* a = Player(1);
  ASSERT_EQ(GameType_PlayPose(a, 2, nullptr, 0.0f), 1);
  a->controller->stick_magnitude = 0.5f;
  GameType_UpdatePose(a);
  EXPECT_EQ(GameType_IsReactionBusy(a), 0);
  ASSERT_EQ(GameType_PlayPose(a, 0, nullptr, 2.5f), 1);
  EXPECT_EQ(GameType_GetPoseHoldTime(a), 2.5f);
  GameType_UpdatePose(a);
  EXPECT_EQ(GameType_IsReactionBusy(a), 1);
}

INTRO_POSE_ROW PoseRow(uint32_t name, uint32_t r0, uint32_t r1, uint32_t r2) { return {{name, r0, r1, r2, 0, 0}}; }

// A fourth entry is ignored; rating 27 of 45 is level 3; with no fitting
// row the last one with the right count is taken.
TEST_F(GREETINGS_POSES, IntroPoseGroupsAndRows) {
  StartWith({});
  INTRO_POSE_GROUP group{};
  const INTRO_POSE_ROW row = PoseRow(1, 1, 0, 0);
  for (int32_t i = 0; i < 3; ++i) EXPECT_NE(GameType_AddPoseEntry(&group, &row, 0, Player(1), nullptr, nullptr), nullptr);
  EXPECT_EQ(GameType_AddPoseEntry(&group, &row, 0, Player(1), nullptr, nullptr), nullptr);
  EXPECT_EQ(group.count, 3);
  EXPECT_EQ(GameType_AddPoseEntry(&group, nullptr, 0, Player(1), nullptr, nullptr), nullptr);

  GAME_ACTOR* a = Player(1);
  // The level by rating 27 (read through the per-game cache): 2 below 40,
  // 3 below 60, 4 from 60; a missing actor is level 2.
  Player_SetGameFlags(0, 1);
  PLAYER_GAME_STATE* gs = Player_GetActorGameState(a);
  for (const auto& [rating, want] : {std::pair{39, 2}, {40, 3}, {59, 3}, {60, 4}}) {
    gs->rating_cache[27] = rating;
    EXPECT_EQ(GameType_GetPoseLevel(a), want) << rating;
  }
  EXPECT_EQ(GameType_GetPoseLevel(nullptr), 2);
  gs->rating_cache[27] = 45;
  const int32_t level = 3;
  GAME_ACTOR* one[1] = {a};
  const INTRO_POSE_ROW any = PoseRow(2, 1, 0, 0), own = PoseRow(3, static_cast<uint32_t>(level), 0, 0),
                       above = PoseRow(4, static_cast<uint32_t>(level + 1), 0, 0), pair = PoseRow(5, 1, 1, 0);
  EXPECT_EQ(GameType_RowFitsActors(&any, 1, one), 1);
  EXPECT_EQ(GameType_RowFitsActors(&own, 1, one), 1);
  EXPECT_EQ(GameType_RowFitsActors(&above, 1, one), 0);
  EXPECT_EQ(GameType_RowFitsActors(&pair, 1, one), 0);
  EXPECT_EQ(GameType_RowFitsActors(&pair, 2, nullptr), 1);
  const INTRO_POSE_ROW rows[3] = {above, pair, PoseRow(6, static_cast<uint32_t>(level + 1), 0, 0)};
  // Neither one-actor row fits: the last one needing one actor.
  EXPECT_EQ(GameType_ChoosePoseRow(nullptr, rows, 3, 1, one), &rows[2]);
  // Rows already used by the group are passed over.
  INTRO_POSE_GROUP used{};
  const INTRO_POSE_ROW two[2] = {any, PoseRow(7, 1, 0, 0)};
  GameType_AddPoseEntry(&used, &two[0], 0, a, nullptr, nullptr);
  for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(GameType_ChoosePoseRow(&used, two, 2, 1, one), &two[1]);
}

// One a side less one each: a single pair entry at the court's centre spot.
TEST_F(GREETINGS_POSES, FillIntroPosesByTheSideCounts) {
  StartWith({});
  const INTRO_POSE_ROW rows[3] = {PoseRow(1, 1, 0, 0), PoseRow(2, 1, 1, 0), PoseRow(3, 1, 1, 1)};
  INTRO_POSE_SERVICES s{};
  static int32_t a_value = 4, b_value = 4;
  s.GameMode_GetHomeVacantPlaces = [] { return a_value; };
  s.GameMode_GetAwayVacantPlaces = [] { return b_value; };
  GameType_SetIntroPoseServices(&s);
  INTRO_POSE_GROUP group{};
  EXPECT_EQ(GameType_FillIntroPoses(&group, rows, 3), &rows[1]);
  ASSERT_EQ(group.count, 1);
  EXPECT_EQ(group.entries[0].actor_count, 2);
  EXPECT_EQ(group.entries[0].placement, 4);
  EXPECT_EQ(group.entries[0].actors[0], Home()->first_player);
  EXPECT_EQ(group.entries[0].actors[1], Away()->first_player);
  a_value = 4, b_value = 2;  // 1 and 3
  GameType_FillIntroPoses(&group, rows, 3);
  ASSERT_EQ(group.count, 2);
  EXPECT_EQ(group.entries[1].placement, 6);
  float p[4];
  int32_t heading = 0;
  GameType_GetPosePlacement(5, p, &heading);
  EXPECT_FLOAT_EQ(std::fabs(p[2]), 1432.56f * 0.33f);

  // The street games fill their group from the street intro table: a pair
  // row of the shipped ones, or the table's rows once a test installs some.
  a_value = 4, b_value = 4;
  GameType_GetStreetServices().fill_pose_group(&group, 0);
  ASSERT_EQ(group.count, 1);
  EXPECT_EQ(GameType_CountPoseActors(group.entries[0].row), 2);
  EXPECT_EQ(group.entries[0].row->words[0], ANIM_GROUP_GREET);
  *GameType_GetStreetIntroTable() = {rows, 3};
  GameType_GetStreetServices().fill_pose_group(&group, 0);
  GameType_RestoreStreetIntroTable();
  ASSERT_EQ(group.count, 1);
  EXPECT_EQ(group.entries[0].row, &rows[1]);
}

}  // namespace
}  // namespace greetings_poses_test
