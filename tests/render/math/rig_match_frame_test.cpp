// The rig kernels in a match frame: each of the ten players' pose runs a
// rig-like chain (parent products, a look at the next player, a corrective
// conjugation, a twist share, swing weights and a driver curve) every frame
// of a seeded live game; two games from the same seed give the same bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/order/game_order.h"
#include "render/math/math_kernels.h"
#include "tests/support/match_fixture.h"

namespace rig_match_frame_test {

struct alignas(16) M4 {
  KZMATRIX k;
};
struct alignas(16) V4 {
  KZVECTOR4 k;
};

template <typename T>
void Append(std::vector<uint8_t>* out, const T& v) {
  const auto* p = reinterpret_cast<const uint8_t*>(&v);
  out->insert(out->end(), p, p + sizeof(v));
}

// The chain for one player: root from the physics position and facing,
// children from the pose joints, looking at the target player.
void RunChain(const GAME_ACTOR* a, const GAME_ACTOR* target, std::vector<uint8_t>* out) {
  M4 root;
  Util_MatrixFromAngleY(&root.k, a->physics->facing);
  for (int j = 0; j < 3; ++j) root.k.m[3][j] = a->physics->position[j];
  M4 parent = root;
  alignas(16) const KZVECTOR4 keys{0.0f, 90.0f, 180.0f, 270.0f}, values{0.0f, 0.5f, 1.0f, 0.25f};
  const float scales[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (int32_t j = 0; j < ACTOR_POSE_JOINTS; ++j) {
    M4 local;
    std::memcpy(&local.k, a->pose[j].m, sizeof(local.k));
    for (int c = 0; c < 3; ++c) local.k.m[3][c] -= a->physics->position[c];
    M4 world;
    Gfx_MulRotationTakePosition(&world.k, &local.k, &parent.k);
    V4 aim{{target->physics->position[0] - world.k.m[3][0], 100.0f, target->physics->position[2] - world.k.m[3][2],
            0.0f}};
    V4 up{{0.0f, 1.0f, 0.0f, 0.0f}};
    M4 look, bent, twist;
    Gfx_AimRotation(&look.k, &aim.k, &up.k, 0x88 | (j & 1) << 2);
    Gfx_ConjugateRotation(&look.k, &root.k, &world.k, &bent.k);
    Gfx_TwistFraction(&bent.k, 2 | GFX_AXIS_Y << 4, &twist.k);
    float angle, magnitude, w[4];
    float* outs[4] = {&w[0], &w[1], &w[2], &w[3]};
    Gfx_SwingSectorWeights(&root.k, &bent.k, 4 | GFX_AXIS_Z << 3, &keys.x, scales, &angle, &magnitude, outs);
    const float drive = Gfx_EvalCurve4(&keys, &values, angle);
    Append(out, world);
    Append(out, bent);
    Append(out, twist);
    Append(out, w);
    Append(out, drive);
    parent = world;
  }
}

class RigMatchFrame : public match_fixture::GAME_START_TEST {
 protected:
  std::vector<uint8_t> Play(uint32_t seed) {
    StartLiveGame(seed);
    std::vector<uint8_t> bytes;
    std::vector<GAME_ACTOR*> players;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) players.push_back(a);
    EXPECT_EQ(players.size(), 10u);
    for (int frame = 0; frame < 30; ++frame) {
      Player_StepGameFrame(1.0f / 60.0f);
      for (size_t i = 0; i < players.size(); ++i) RunChain(players[i], players[(i + 1) % players.size()], &bytes);
    }
    return bytes;
  }
};

TEST_F(RigMatchFrame, TheTenPlayersChainsGiveTheSameBytesOnTwoRuns) {
  const std::vector<uint8_t> first = Play(11);
  TearDown();
  SetUp();
  const std::vector<uint8_t> second = Play(11);
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size()), 0);
  // The players' chains differ: the frame's data reaches them.
  const size_t per_player = first.size() / 300;
  EXPECT_NE(std::memcmp(first.data(), first.data() + per_player, per_player), 0);
}

}  // namespace rig_match_frame_test
