#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/multianim/scenes/group_scenes.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/scenes/scene_roles.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/records/record_fields.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace scene_roles_test {
namespace {

// Every injury type's row marks the player unavailable except type 0's.
const int32_t kAvailable[7] = {0, 0, 0, 0, 0, 0, 1};
const int32_t kUnavailable[7] = {};
int32_t unavailable_type = -1;
const int32_t* Row(int32_t type) { return type == unavailable_type ? kUnavailable : kAvailable; }

class SceneRoles : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    MULTIANIM_SEAMS seams = {};
    seams.Arena_GetPositionRow = Row;
    MultiAnim_SetSeams(&seams);
    unavailable_type = -1;
  }
  void TearDown() override {
    MultiAnim_SetSeams(nullptr);
    MATCH_TEST::TearDown();
  }
  static SCENE_RECORD Scene() {
    SCENE_RECORD s = {};
    s.anchor[0] = 100.0f;
    s.anchor[2] = -50.0f;
    s.anchor[3] = 1.0f;
    s.anchor_heading = 0x4000;
    for (SCENE_ROLE& r : s.roles) {
      r.kind = SCENE_ROLE_EMPTY;
      r.name_hash = SCENE_ANY_PLAYER;
    }
    return s;
  }
};

// The fixture's copied rows all give one name hash, so a named role takes
// the first free player that carries it.
TEST_F(SceneRoles, NamedRolesFirstThenTheRestStandingRolesArePlaced) {
  MultiAnim_BuildSideLists();
  SCENE_SIDE_LIST* list = MultiAnim_GetSideList(0);
  ASSERT_EQ(list->count, 12);
  const uint32_t shared = Player_GetNameHash(Actor_GetPlayerRow(list->entries[0].actor));
  SCENE_RECORD scene = Scene();
  scene.roles[0].kind = 0;
  scene.roles[0].name_hash = 0x1234u;  // nobody's: the fallback fills it
  scene.roles[1].kind = SCENE_ROLE_STANDING;
  scene.roles[1].offset[0] = 10.0f;
  scene.roles[1].heading_offset = 0x100;
  scene.roles[2].kind = 1;
  scene.roles[2].name_hash = shared;
  SCENE_OUTPUT out;
  int32_t animated[SCENE_ROLES];
  ASSERT_EQ(MultiAnim_AssignSceneRoles(&out, 0, 1, &scene, 1, animated), 2);
  ASSERT_EQ(out.count, 12);  // three roles and nine extras
  EXPECT_EQ(out.entries[0].actor, list->entries[0].actor);
  EXPECT_EQ(out.entries[0].named_role, 1);
  EXPECT_EQ(out.entries[0].role_kind, 1);
  EXPECT_EQ(out.entries[1].actor, list->entries[1].actor);
  EXPECT_EQ(out.entries[1].named_role, 0);
  EXPECT_EQ(out.entries[2].actor, list->entries[2].actor);
  EXPECT_FLOAT_EQ(out.entries[2].position[0], 110.0f);  // the standing role
  EXPECT_FLOAT_EQ(out.entries[2].position[2], -50.0f);
  EXPECT_EQ(out.entries[2].heading, 0x4100);
  EXPECT_EQ(animated[0], 0);
  EXPECT_EQ(animated[1], 1);
  EXPECT_EQ(out.entries[3].extra, 1);
  EXPECT_EQ(out.entries[3].scale, 1.0f);
  EXPECT_EQ(MultiAnim_FirstFreeSideActor(0), nullptr);
}

TEST_F(SceneRoles, AnUnavailablePlayerFillsNoRoleAndIsNotCounted) {
  MultiAnim_BuildSideLists();
  SCENE_SIDE_LIST* list = MultiAnim_GetSideList(1);
  GAME_ACTOR* hurt = list->entries[0].actor;
  // His row's injury type (a signed byte at 52) selects the empty row.
  constexpr RECORD_FIELD kInjuryType = {52, 0, 8, 1};
  PLAYERDATA* row = Actor_GetPlayerRow(hurt);
  const int32_t before = RosterRecord_ReadField(row, kInjuryType);
  RosterRecord_StoreField(row, kInjuryType, 3);
  EXPECT_EQ(GameMode_GetInjuryType(Actor_GetPlayerRow(hurt)), 3);
  unavailable_type = 3;
  int32_t affected = 0;
  for (int32_t i = 0; i < list->count; ++i)
    affected += GameMode_GetInjuryType(Actor_GetPlayerRow(list->entries[i].actor)) == 3;
  MultiAnim_BuildSideLists();
  EXPECT_EQ(MultiAnim_CountAvailableSideActors(1), list->count - affected);
  EXPECT_LT(affected, list->count);
  SCENE_RECORD scene = Scene();
  scene.roles[0].kind = 0;
  scene.roles[0].name_hash = Player_GetNameHash(Actor_GetPlayerRow(hurt));
  SCENE_OUTPUT out;
  MultiAnim_AssignSceneRoles(&out, 1, 1, &scene, 0, nullptr);
  EXPECT_GE(out.count, 1);
  // The role goes to the next available player with the (shared) hash.
  EXPECT_NE(out.entries[0].actor, hurt);
  EXPECT_EQ(out.entries[0].named_role, 1);
  for (int32_t i = 0; i < out.count; ++i) EXPECT_NE(out.entries[i].actor, hurt);
  RosterRecord_StoreField(row, kInjuryType, before);  // the rows are shared by later tests
}

TEST_F(SceneRoles, AnimatedRolesArePlacedAboutTheAnchorAndRinged) {
  // Three participants on a written clip: offsets (x, z) and heading offsets.
  const float offsets[3][2] = {{0.0f, 0.0f}, {100.0f, 0.0f}, {0.0f, 200.0f}};
  std::vector<CLIP_DESCRIPTION> actors;
  for (int32_t i = 0; i < 3; ++i) actors.push_back(clip_fixture::Placed(4, offsets[i][0], offsets[i][1], 0x1000 * i));
  clip_fixture::WINDOW_MULTI clip(actors);
  MultiAnim_BuildSideLists();
  SCENE_RECORD scene = Scene();  // anchor (100, 0, -50), heading a quarter turn
  scene.head.kind = 2;
  scene.head.parameter = 7;
  scene.head.ref.animation = reinterpret_cast<ANIM_CLIP*>(clip.Multi());
  for (int32_t i = 0; i < 3; ++i) scene.roles[i].kind = i;
  SCENE_OUTPUT out;
  int32_t animated[SCENE_ROLES];
  ASSERT_EQ(MultiAnim_AssignSceneRoles(&out, 0, 1, &scene, 0, animated), 3);
  SCENE_PARTICIPANT* list[3];
  float scale = 0.0f;
  for (int32_t i = 0; i < 3; ++i) {
    list[i] = &out.entries[animated[i]];
    scale += list[i]->actor->scale / 3.0f;
  }
  MultiAnim_PlaceSceneParticipants(&scene, list, 3);
  // A quarter turn: (x, z) goes to (z, -x) about the anchor, scaled.
  const float expected[3][2] = {{100.0f, -50.0f}, {100.0f, -50.0f - 100.0f * scale}, {100.0f + 200.0f * scale, -50.0f}};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(list[i]->position[0], expected[i][0], 0.01f) << i;
    EXPECT_NEAR(list[i]->position[2], expected[i][1], 0.01f) << i;
    EXPECT_EQ(list[i]->heading, static_cast<int16_t>(0x4000 + 0x1000 * i));
    EXPECT_FLOAT_EQ(list[i]->scale, scale);
    EXPECT_EQ(list[i]->parameter, 7);
    EXPECT_NE(list[i]->animation, nullptr);
    EXPECT_EQ(list[i]->next_actor, list[(i + 1) % 3]->actor);  // the ring closes
  }
}

}  // namespace
}  // namespace scene_roles_test
