// The sweat level rule, the spray's droplet count and cloud, and the
// composition texture pool.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/math/random.h"
#include "render/playermodel/manager/player_sweat.h"
#include "render/playermodel/manager/texture_pool.h"
#include "render/resource/texture.h"

namespace player_sweat_test {

// Checks the sweat rule, its spray and the texture pool by calling them directly, with small
// inputs and no graphics device set up here. The level tests feed playing times and a dynamic
// record, and the spray tests push one spray through successive updates, so each step starts from
// the state the last one left. The pool test works on shared pool state, which has to be created
// before the takes and is destroyed before the end.
TEST(PlayerSweat, LevelFromPlayingTime) {
  struct CASE {
    float stat, g, entry, elapsed;
    int32_t period;
    float level;
  };
  const CASE cases[] = {
      {5.0f, 10.0f, 0.0f, 300.0f, 1, 0.5f},            // never came on late: the whole stat
      {5.0f, 10.0f, 100.0f, 160.0f, 1, 0.5f * 0.625f},  // on 60 s ago: x 0.625
      {5.0f, 10.0f, 100.0f, 100.0f, 1, 0.5f * 0.25f},   // just on: a quarter
      {5.0f, 10.0f, 100.0f, 220.0f, 1, 0.5f},           // 120 s on: whole
      {50.0f, 10.0f, 0.0f, 300.0f, 1, 1.0f},            // capped at 1
      {5.0f, 10.0f, 4.0f, 40.0f, 3, 0.5f},              // period 3: entry at least G, 30 s on
      {5.0f, 0.0f, 0.0f, 300.0f, 1, 0.0f},              // a game length of 0
  };
  for (const CASE& c : cases) {
    // The period goes before the elapsed time here, the reverse of the row's field order.
    const float got = PlayerSweat_LevelFromPlayingTime(c.stat, c.g, c.entry, c.period, c.elapsed);
    if (c.period == 3) {
      // Worked through: the entry 4 is raised to 10, so 40 - 10 = 30 s on, 30 / 120 = 0.25, and
      // 0.5 * (0.75 * 0.25 + 0.25) = 0.21875. This row's own level field is not compared.
      EXPECT_FLOAT_EQ(got, 0.5f * (0.75f * 0.25f + 0.25f)) << "entry moved to G = 10";
    } else {
      EXPECT_FLOAT_EQ(got, c.level) << c.stat << " " << c.g << " " << c.entry << " " << c.elapsed;
    }
  }
  PLAYERMODEL_DYNAMIC_RECORD record{};
  PlayerSweat_Accumulate(&record, 2.0f);
  // A negative amount must be ignored: the total stays at 2, not -3.
  PlayerSweat_Accumulate(&record, -5.0f);
  EXPECT_EQ(record.accumulated, 2.0f);
  // A non-zero level is set first, so the 0 below can only come from the call.
  record.level = 0.7f;
  PlayerSweat_ComputeLevel(&record, nullptr);
  EXPECT_EQ(record.level, 0.0f) << "outside a match";
}

TEST(PlayerSweat, DropletCountsAndVelocityLimit) {
  PLAYERSWEAT_SPRAY spray{};
  const float at[4] = {1, 2, 3, 1};
  struct CASE {
    int32_t mode;
    float speed, level;
    int32_t count;
  };
  // With mode 0 the count grows with speed, 50 at 15 and 100 at 30, and never falls below 1 in
  // these rows. Half the level gives 12 even at speed 60, far fewer than half of 100. Mode 1 gives
  // 100 at no speed and no level.
  for (const CASE c : {CASE{0, 0.0f, 1.0f, 1}, CASE{0, 0.0f, 0.0f, 1}, CASE{1, 0.0f, 0.0f, 100},
                       CASE{0, 30.0f, 1.0f, 100}, CASE{0, 60.0f, 0.5f, 12}, CASE{0, 15.0f, 1.0f, 50}}) {
    const float v[4] = {c.speed, 0, 0, 0};
    PlayerSweat_Update(&spray, 1, c.mode, 1.0f, at, v, c.level);
    EXPECT_EQ(PlayerSweat_DropletCount(&spray), c.count) << c.mode << " " << c.speed << " " << c.level;
  }
  // The length is 500 and the result's is 200, so both components are scaled by 0.4 and the
  // direction is kept: 300 becomes 120 and 400 becomes 160.
  const float fast[4] = {0, 300, 400, 0};
  PlayerSweat_Update(&spray, 1, 0, 1.0f, at, fast, 1.0f);
  EXPECT_FLOAT_EQ(spray.velocity[1], 120.0f);
  EXPECT_FLOAT_EQ(spray.velocity[2], 160.0f);
  EXPECT_EQ(spray.position[2], 3.0f);
  EXPECT_EQ(spray.regenerate, 0);
}

TEST(PlayerSweat, TheCloudComesFromTheEnginesGeneratorNeverTheGames) {
  Util_SeedRandom(1);  // as the engine's start does
  // This is a copy taken after seeding, so it can be compared bytewise with the live generator at
  // the end.
  const RANDOM_GENERATOR game = Util_GetGameRandomGenerator();
  static PLAYERSWEAT_SPRAY spray{};
  // Only the address matters: it is a non-null stand for a texture, and nothing may read through
  // it as one.
  int texture = 0;
  PlayerSweat_Init(&spray, reinterpret_cast<GFX_TEXTURE*>(&texture));
  EXPECT_EQ(spray.active, 0);
  EXPECT_EQ(spray.regenerate, 1);
  for (const float* s : spray.cloud) {
    for (int32_t i = 0; i < 3; ++i) {
      EXPECT_GE(s[i], -1.0f);
      EXPECT_LT(s[i], 1.0f);
    }
    EXPECT_GE(s[3], 0.0f);
    EXPECT_LT(s[3], 1.0f);
  }
  // Inactive with the flag set: nothing changes; an active frame clears
  // it, so the next inactive one draws a new cloud.
  float first[PLAYERSWEAT_SAMPLES][4];
  std::memcpy(first, spray.cloud, sizeof first);
  // An inactive update gets null position and velocity, so it must not read them.
  PlayerSweat_Update(&spray, 0, 0, 0.0f, nullptr, nullptr, 0.0f);
  EXPECT_EQ(std::memcmp(first, spray.cloud, sizeof first), 0);
  const float at[4] = {};
  PlayerSweat_Update(&spray, 1, 0, 0.5f, at, at, 0.2f);
  PlayerSweat_Update(&spray, 0, 0, 0.0f, nullptr, nullptr, 0.0f);
  EXPECT_NE(std::memcmp(first, spray.cloud, sizeof first), 0);
  EXPECT_EQ(spray.regenerate, 1);
  EXPECT_EQ(std::memcmp(&game, &Util_GetGameRandomGenerator(), sizeof game), 0) << "the game's sequence moved";
  // The spray is static but the texture is a local, so the pointer must be dropped before the test
  // returns.
  PlayerSweat_Clear(&spray);
  EXPECT_EQ(spray.droplet_texture, nullptr);
  PlayerSweat_Draw(&spray);  // inactive: nothing
}

TEST(TexturePool, TakesReturnsAndTheBoundOfReturns) {
  ASSERT_EQ(PlayerModel_CreateTexturePool(3, 16, 16, 21, 1), 1);
  GFX_TEXTURE* slots[4] = {};
  // Three takes empty the pool; the fourth must leave its slot null.
  for (GFX_TEXTURE*& s : slots) PlayerModel_TakePoolTexture(&s);
  EXPECT_NE(slots[0], nullptr);
  EXPECT_NE(slots[2], nullptr);
  EXPECT_EQ(slots[3], nullptr) << "the fourth take of three";
  EXPECT_EQ(PlayerModel_GetPoolFreeCount(), 0u);
  GFX_TEXTURE* kept = slots[0];
  PlayerModel_TakePoolTexture(&slots[0]);
  EXPECT_EQ(slots[0], kept) << "a full slot takes nothing";
  for (int32_t i = 0; i < 3; ++i) PlayerModel_ReturnPoolTexture(&slots[i]);
  EXPECT_EQ(PlayerModel_GetPoolFreeCount(), 3u);
  // A return beyond what the pool made is refused and keeps its slot.
  GFX_TEXTURE stray{};
  GFX_TEXTURE* extra = &stray;
  // All three textures are already back, so a fourth return would push the free count past the
  // pool's size.
  PlayerModel_ReturnPoolTexture(&extra);
  EXPECT_EQ(extra, &stray);
  EXPECT_EQ(PlayerModel_GetPoolFreeCount(), 3u);
  PLAYERMODEL_DYNAMIC_RECORD pair{};
  // A stale value shows that acquiring resets the state.
  pair.state[0] = 9;
  PlayerModel_AcquireDynamicTextures(&pair);
  EXPECT_NE(pair.textures[0], nullptr);
  EXPECT_NE(pair.textures[1], pair.textures[0]);
  EXPECT_EQ(pair.state[0], 0u);
  PlayerModel_ReleaseDynamicTextures(&pair);
  EXPECT_EQ(pair.textures[0], nullptr);
  PlayerModel_DestroyTexturePool();
  EXPECT_EQ(PlayerModel_GetPoolSize(), 0u);
  GFX_TEXTURE* none = nullptr;
  PlayerModel_TakePoolTexture(&none);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(PlayerModel_CreateTexturePool(0, 16, 16, 21, 1), 0);
}

}  // namespace player_sweat_test
