// The instanced-effect service: targets by kind, instances queued for one
// frame up to the limit, nothing while off or for a bad kind.
#include <gtest/gtest.h>

#include <vector>

#include "render/effects/instanced_effects.h"
#include "render/frame/frame_cycle.h"

namespace instanced_effects_test {

KZMATRIX At(float x) { return KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, 0, 0, 1}}}; }

struct InstancedEffects : ::testing::Test {
  void SetUp() override {
    Gfx_ResetInstancedEffects();
    kept = Gfx_GetFrameNumber();
  }
  void TearDown() override {
    Gfx_ResetInstancedEffects();
    Gfx_SetFrameNumber(kept);
  }
  uint32_t kept = 0;
};

TEST_F(InstancedEffects, OffOrABadKindQueuesNothingAndTargetsAreReplacedByKind) {
  const KZMATRIX m = At(1);
  Gfx_AddEffectInstance(6, &m);
  EXPECT_EQ(Gfx_GetEffectInstances(6, nullptr, 0), 0) << "off";
  Gfx_SetInstancedEffectsEnabled(1);
  for (int32_t kind : {-1, GFX_EFFECT_KINDS}) Gfx_AddEffectInstance(kind, &m);
  Gfx_AddEffectInstance(6, nullptr);
  EXPECT_EQ(Gfx_GetEffectInstances(6, nullptr, 0), 0);
  EXPECT_EQ(Gfx_GetEffectInstances(-1, nullptr, 0), 0);

  auto* a = reinterpret_cast<GFX_SCENE_PART*>(0x1000);
  auto* b = reinterpret_cast<GFX_SCENE_PART*>(0x2000);
  Gfx_RegisterEffectTarget(6, a, nullptr);
  Gfx_RegisterEffectTarget(1, b, nullptr);
  Gfx_RegisterEffectTarget(6, b, nullptr);
  Gfx_RegisterEffectTarget(GFX_EFFECT_KINDS, a, nullptr);
  EXPECT_EQ(Gfx_GetEffectTarget(6).record, b);
  EXPECT_EQ(Gfx_GetEffectTarget(1).record, b);
  EXPECT_EQ(Gfx_GetEffectTarget(GFX_EFFECT_KINDS).record, nullptr);
}

TEST_F(InstancedEffects, AFrameKeepsAtMostTheLimitAndTheNextFrameStartsEmpty) {
  Gfx_SetInstancedEffectsEnabled(1);
  Gfx_SetFrameNumber(40);  // the next frame is 41
  Gfx_BeginFrame();
  for (int32_t i = 0; i < GFX_EFFECT_INSTANCE_LIMIT + 5; ++i) {
    const KZMATRIX m = At(static_cast<float>(i));
    Gfx_AddEffectInstance(i % 2 ? 1 : 6, &m);
  }
  std::vector<KZMATRIX> six(GFX_EFFECT_INSTANCE_LIMIT);
  EXPECT_EQ(Gfx_GetEffectInstances(6, six.data(), GFX_EFFECT_INSTANCE_LIMIT), GFX_EFFECT_INSTANCE_LIMIT / 2);
  EXPECT_EQ(Gfx_GetEffectInstances(1, nullptr, 0), GFX_EFFECT_INSTANCE_LIMIT / 2);
  EXPECT_EQ(six[3].m[3][0], 6.0f) << "kind 6 in the order queued";
  Gfx_EndFrame();
  Gfx_BeginFrame();
  EXPECT_EQ(Gfx_GetEffectInstances(6, nullptr, 0), 0);
  const KZMATRIX m = At(9);
  Gfx_AddEffectInstance(6, &m);
  EXPECT_EQ(Gfx_GetEffectInstances(6, six.data(), 1), 1);
  EXPECT_EQ(six[0].m[3][0], 9.0f);
  Gfx_EndFrame();
}

}  // namespace instanced_effects_test
