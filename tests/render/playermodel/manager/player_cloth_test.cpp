// The cloth slots' garment choice and the per-frame anchors of the jersey
// and shorts, over a skeleton that names the five joints.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "render/model/model.h"
#include "render/playermodel/manager/player_cloth.h"
#include "render/playermodel/manager/uniform_tables.h"
#include "render/playermodel/match_player.h"
#include "tests/render/playermodel/part_scene.h"

namespace player_cloth_test {

constexpr int32_t kBones = 8;
constexpr int32_t kFirstJoint = 3;  // J12..J16 at 3..7

// The registry with the named skeleton (or none) as its first user; the
// tables it found are put back at the end.
struct REGISTRY {
  explicit REGISTRY(bool named) : scene(kBones, 1, nullptr) {
    kept = PlayerModel_GetUniformModelTables();
    PlayerModel_GetUniformModelTables() = UNIFORM_MODEL_TABLES{};
    auto* joints = scene.mesh->joints.get();
    for (int32_t i = 0; i < 5 && named; ++i) joints[kFirstJoint + i].name_hash = PLAYERCLOTH_JOINT_HASHES[i];
    PlayerCloth_AddUser(named ? scene.mesh : nullptr);
  }
  ~REGISTRY() {
    PlayerModel_ReleaseUniformModelTables();
    PlayerModel_GetUniformModelTables() = kept;
  }
  part_scene::PART_SCENE scene;
  UNIFORM_MODEL_TABLES kept;
};

struct JOINTS {
  KZMATRIX m[kBones];
  JOINTS() {
    for (KZMATRIX& j : m) j = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  }
  KZMATRIX& J(int32_t n) { return m[kFirstJoint + n - 12]; }
  void Face(float angle) {  // the reference joint's Z axis turned about y
    J(16).m[2][0] = std::sin(angle);
    J(16).m[2][2] = std::cos(angle);
  }
};

TEST(PlayerCloth, UniformWordsAndTheDefaultsWithoutAUniformRecord) {
  MATCH_PLAYER player{};
  EXPECT_EQ(PlayerCloth_GetNeckStyle(&player), 1);
  EXPECT_EQ(PlayerCloth_GetShortsCut(&player), 0);
  uint32_t uniform[17] = {};
  uniform[1] = 3u << 9;
  uniform[13] = 2u << 30;
  player.uniform = uniform;
  EXPECT_EQ(PlayerCloth_GetNeckStyle(&player), 3);
  EXPECT_EQ(PlayerCloth_GetShortsCut(&player), 2);
  const uint32_t body = 7u << 9;  // read signed: -1
  std::memcpy(reinterpret_cast<uint8_t*>(&player.row) + 156, &body, 4);
  EXPECT_EQ(PlayerCloth_GetBodyType(&player), -1);
}

TEST(PlayerCloth, ScenesAreNullBeforeTheFirstUserAndByTableAfter) {
  UNIFORM_MODEL_TABLES kept = PlayerModel_GetUniformModelTables();
  UNIFORM_MODEL_TABLES& t = PlayerModel_GetUniformModelTables();
  t = UNIFORM_MODEL_TABLES{};
  int plain = 0, lo = 0, shorts = 0;
  t.jerseys[0][1][2] = &plain;  // neck style 1, body type 2
  t.jerseys[2][1][2] = &lo;
  t.shorts[0][0][2] = &shorts;
  MATCH_PLAYER player{};
  const uint32_t body = 2u << 9;
  std::memcpy(reinterpret_cast<uint8_t*>(&player.row) + 156, &body, 4);
  EXPECT_EQ(PlayerCloth_GetJerseyScene(&player, 1), nullptr) << "no user yet";
  t.use_count = 1;
  EXPECT_EQ(static_cast<void*>(PlayerCloth_GetJerseyScene(&player, 1)), &plain);
  EXPECT_EQ(static_cast<void*>(PlayerCloth_GetJerseyScene(&player, 3)), &lo);
  EXPECT_EQ(static_cast<void*>(PlayerCloth_GetShortsScene(&player, 1)), &shorts);
  EXPECT_EQ(PlayerCloth_GetJerseyScene(&player, 0), nullptr);
  EXPECT_EQ(PlayerCloth_GetJerseyScene(&player, 4), nullptr);
  const uint32_t outside = 5u << 9;
  std::memcpy(reinterpret_cast<uint8_t*>(&player.row) + 156, &outside, 4);
  EXPECT_EQ(PlayerCloth_GetJerseyScene(&player, 1), nullptr) << "body types outside 0..3 have no entry";
  t = kept;
}

TEST(PlayerCloth, SlotSizesWithoutDefinitions) {
  REGISTRY registry(true);
  EXPECT_EQ(PlayerCloth_GetUserCount(), 1);
  EXPECT_EQ(PlayerCloth_JerseyAlignment(), 16u);
  EXPECT_EQ(PlayerCloth_JerseySize(), 48u);
  EXPECT_EQ(PlayerCloth_SharedAlignment(), 4u);
  EXPECT_EQ(PlayerCloth_SharedSize(), 8u);
  alignas(128) uint8_t memory[256];
  std::memset(memory, 0x5A, sizeof memory);
  auto* slot = reinterpret_cast<PLAYERCLOTH_SHORTS_SLOT*>(memory);
  PlayerCloth_CreateShorts(nullptr, -1, slot);
  EXPECT_EQ(slot->instance, nullptr);
  EXPECT_EQ(slot->frame_token, 0u);
  PlayerCloth_DestroyShorts(slot);  // no instance: nothing to flush
  auto* shared = reinterpret_cast<PLAYERCLOTH_SHARED_SLOT*>(memory);
  PlayerCloth_CreateShared(shared);
  PlayerCloth_SetFrameToken(shared, 77);
  EXPECT_EQ(shared->frame_token, 77u);
  PlayerCloth_SetFrameToken(nullptr, 78);
}

TEST(PlayerCloth, ShortsPullAimsAtTheHipsMidpointAndReportsSharpTurns) {
  REGISTRY registry(true);
  JOINTS j;
  j.J(14).m[3][0] = -10.0f;
  j.J(15).m[3][0] = 10.0f;
  j.J(14).m[3][1] = j.J(15).m[3][1] = 90.0f;
  j.J(16).m[3][1] = 100.0f;
  PLAYERCLOTH_SHORTS_SLOT slot{};
  PlayerCloth_ResetShortsAnchor(&slot, j.m);
  EXPECT_FLOAT_EQ(slot.direction[2], 1.0f);
  const KZVECTOR4 pull = PlayerCloth_GetShortsPull(&slot);
  EXPECT_FLOAT_EQ(pull.x, 0.0f);
  EXPECT_FLOAT_EQ(pull.y, -0.6f - 0.4f) << "straight down at the midpoint";
  EXPECT_FLOAT_EQ(pull.w, 0.0f);
  struct CASE {
    float angle;
    int32_t sharp;
  };
  // From facing +z: 40 degrees is a dot of 0.77, 50 of 0.64.
  for (const CASE c : {CASE{0.6981317f, 0}, CASE{0.6981317f + 0.8726646f, 1}, CASE{0.6981317f + 0.8726646f, 0}}) {
    j.Face(c.angle);
    EXPECT_EQ(PlayerCloth_UpdateShortsAnchor(&slot, j.m, 0.016f, 1.0f), c.sharp) << c.angle;
    EXPECT_FLOAT_EQ(slot.direction[0], std::sin(c.angle)) << "stored either way";
  }
}

TEST(PlayerCloth, JerseyPushesFollowTheHeightStayInRangeAndStandStillWithoutATimeStep) {
  REGISTRY registry(true);
  JOINTS j;
  PLAYERCLOTH_JERSEY_SLOT slot{};
  PlayerCloth_ResetJerseyAnchor(&slot, j.m);
  EXPECT_FLOAT_EQ(slot.previous_height, 0.0f);
  // The body drops 3 units: the joints' up axes are +y, so each push grows
  // by 3 less the damping of 100 x dt.
  j.J(16).m[3][1] = -3.0f;
  EXPECT_EQ(PlayerCloth_UpdateJerseyAnchor(&slot, j.m, 0.01f, 1.0f), 0);
  EXPECT_FLOAT_EQ(slot.pushes[0], 2.0f);
  EXPECT_FLOAT_EQ(slot.pushes[1], 2.0f);
  EXPECT_FLOAT_EQ(j.J(12).m[3][1], 2.0f) << "the joint is moved along its up axis";
  // No change of height: falls by 100 x |dt|.
  EXPECT_EQ(PlayerCloth_UpdateJerseyAnchor(&slot, j.m, -0.005f, 1.0f), 0);
  EXPECT_FLOAT_EQ(slot.pushes[0], 1.5f);
  // A large drop is held at 4 x scale; a rise at 0.
  j.J(16).m[3][1] = -50.0f;
  PlayerCloth_UpdateJerseyAnchor(&slot, j.m, 0.01f, 0.5f);
  EXPECT_FLOAT_EQ(slot.pushes[0], 2.0f);
  j.J(16).m[3][1] = 50.0f;
  PlayerCloth_UpdateJerseyAnchor(&slot, j.m, 0.01f, 0.5f);
  EXPECT_FLOAT_EQ(slot.pushes[1], 0.0f);
  // A time step of 0: pushes, height and joints unchanged; the turn is
  // still reported.
  const PLAYERCLOTH_JERSEY_SLOT before = slot;
  JOINTS kept = j;
  j.Face(1.6f);
  kept.Face(1.6f);
  j.J(16).m[3][1] = -20.0f;
  kept.J(16).m[3][1] = -20.0f;
  EXPECT_EQ(PlayerCloth_UpdateJerseyAnchor(&slot, j.m, 0.0f, 1.0f), 1);
  EXPECT_EQ(slot.pushes[0], before.pushes[0]);
  EXPECT_EQ(slot.previous_height, before.previous_height);
  EXPECT_EQ(std::memcmp(j.m, kept.m, sizeof j.m), 0);
  EXPECT_EQ(PlayerCloth_JerseyGravity().y, -1.0f);
}

TEST(PlayerCloth, AnchorsOfUnresolvedJointsStayAtRest) {
  REGISTRY registry(false);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(PlayerCloth_GetJointIndices()[i], -1);
  JOINTS j;
  j.J(16).m[3][1] = -3.0f;
  const JOINTS kept = j;
  PLAYERCLOTH_SHORTS_SLOT shorts{};
  shorts.pull[0] = 9.0f;
  EXPECT_EQ(PlayerCloth_UpdateShortsAnchor(&shorts, j.m, 0.01f, 1.0f), 0);
  const KZVECTOR4 pull = PlayerCloth_GetShortsPull(&shorts);
  EXPECT_EQ(pull.x, 0.0f);
  EXPECT_FLOAT_EQ(pull.y, -0.4f);
  PLAYERCLOTH_JERSEY_SLOT jersey{};
  jersey.pushes[0] = 1.0f;
  EXPECT_EQ(PlayerCloth_UpdateJerseyAnchor(&jersey, j.m, 0.01f, 1.0f), 0);
  EXPECT_EQ(jersey.pushes[0], 0.0f);
  EXPECT_EQ(std::memcmp(j.m, kept.m, sizeof j.m), 0) << "no joint is read or moved";
}

}  // namespace player_cloth_test
