// The posed model's set-up from its descriptor and source, its updates'
// time steps and its animation blend.
#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

#include "presentation/overlay/posed/posed_model.h"

namespace posed_model_test {
namespace {

struct World {
  int32_t match = 0, loader_kind = 0;
  uint32_t loader_flags = 0;
  int32_t source_word = 0, registered = 0, parts[3] = {};
  std::vector<float> steps;
};
World world;

class PosedModel : public ::testing::Test {
 public:
  void SetUp() override {
    world = World{};
    POSED_MODEL_SERVICES s;
    s.Main_GetActiveMatch = [] { return world.match; };
    s.Main_GetRawFrameTime = [] { return 1.0f / 60.0f; };
    s.PlayerModel_GetLoader = [](const void*, int32_t* kind, void** parts, uint32_t* flags) -> const void* {
      if (!world.loader_kind) return nullptr;
      *kind = world.loader_kind;
      for (int32_t i = 0; i < 3; ++i) parts[i] = &world.parts[i];
      *flags = world.loader_flags;
      return &world.loader_kind;
    };
    s.PlayerModel_FindBySource = [](const void*) -> const void* { return world.registered ? &world.registered : nullptr; };
    s.PlayerModel_GetParts = [](const void*, void** parts) { parts[0] = &world.parts[2]; };
    s.PlayerModel_SubmitPose = [](const POSED_MODEL*, int32_t request, float dt) {
      EXPECT_EQ(request, POSED_MODEL_POSE_REQUEST);
      world.steps.push_back(dt);
    };
    Overlay_SetPosedModelServices(&s);
  }
  void TearDown() override { Overlay_SetPosedModelServices(nullptr); }
  POSED_MODEL_DESCRIPTOR descriptor{{0, 0, 1, 0}, {10, 0, 20, 1}, 2.5f, -90.0f, {7, 8}};
  POSED_MODEL record{};
};

TEST_F(PosedModel, TheDescriptorGivesSpotHeadingAndWordsAndANullSourceFails) {
  EXPECT_EQ(Overlay_InitPosedModel(nullptr, &descriptor, &record, 0, 0), 0);
  const struct {
    float degrees;
    int32_t heading;
  } headings[] = {{-90.0f, -16384}, {359.9f, 65518}, {0.0f, 0}, {180.0f, 32768}};
  for (const auto& h : headings) {
    descriptor.heading_degrees = h.degrees;
    ASSERT_EQ(Overlay_InitPosedModel(&world, &descriptor, &record, POSED_MODEL_DESCRIPTOR_FLAG, 42), 1);
    EXPECT_EQ(record.heading, h.heading) << h.degrees;
  }
  EXPECT_EQ(record.position[2], 20.0f);
  EXPECT_EQ(record.value, 2.5f);
  EXPECT_EQ(record.far_value, FLT_MAX);
  EXPECT_EQ(record.words[1], 8);
  EXPECT_EQ(record.orientation[2], 1.0f);
  EXPECT_EQ(record.descriptor_flag, 1);
  EXPECT_EQ(record.caller_value, 42);
  EXPECT_EQ(record.blend_elapsed, POSED_MODEL_BLEND);
}

TEST_F(PosedModel, InAMatchTheLoadersKindGivesThePartsOutsideTheRegistryDoes) {
  world.match = 1;
  const struct {
    int32_t kind;
    uint32_t flags;
    int32_t result, loader_flag;
    bool parts;
  } cases[] = {{1, 0x10, 1, 1, true}, {2, 0, 1, 0, true}, {15, 0x10, 1, 0, false}, {7, 0, 0, 0, false}};
  for (const auto& c : cases) {
    record = POSED_MODEL{};
    world.loader_kind = c.kind;
    world.loader_flags = c.flags;
    EXPECT_EQ(Overlay_InitPosedModel(&world, &descriptor, &record, 0, 0), c.result) << c.kind;
    if (!c.result) continue;
    EXPECT_EQ(record.source, &world);
    EXPECT_EQ(record.loader_flag, c.loader_flag) << c.kind;
    EXPECT_EQ(record.parts[1], c.parts ? &world.parts[1] : nullptr) << c.kind;
  }
  world.match = 0;
  EXPECT_EQ(Overlay_InitPosedModel(&world, &descriptor, &record, 0, 0), 1);
  EXPECT_EQ(record.source, nullptr) << "no registered model of that source";
  world.registered = 1;
  record.loader_flag = 1;
  EXPECT_EQ(Overlay_InitPosedModel(&world, &descriptor, &record, 0, 0), 1);
  EXPECT_EQ(record.source, &world.registered);
  EXPECT_EQ(record.parts[0], &world.parts[2]);
  EXPECT_EQ(record.loader_flag, 0);
}

TEST_F(PosedModel, TheFirstUpdateStepsAQuarterSecondUnlessAskedNotTo) {
  POSED_MODEL pair[2] = {};
  ASSERT_EQ(Overlay_InitPosedModel(&world, &descriptor, &pair[0], 0, 0), 1);
  ASSERT_EQ(Overlay_InitPosedModel(&world, &descriptor, &pair[1], POSED_MODEL_NO_FIRST_STEP, 0), 1);
  Overlay_UpdatePosedModels(2, pair);
  Overlay_UpdatePosedModel(&pair[0]);
  EXPECT_EQ(world.steps, (std::vector<float>{0.25f, 1.0f / 60.0f, 1.0f / 60.0f}));
}

TEST_F(PosedModel, AnAnimationBlendsOnlyFromOneThatPlaysAndInitKeepsItOnlyWhenAsked) {
  const auto* a = reinterpret_cast<const ANIM_CLIP*>(&world.parts[0]);
  const auto* b = reinterpret_cast<const ANIM_CLIP*>(&world.parts[1]);
  ASSERT_EQ(Overlay_InitPosedModel(&world, &descriptor, &record, 0, 0), 1);
  Overlay_SetPosedModelAnimation(&record, a, 0, 0.0f, 0.0f, 1.0f, 1);
  EXPECT_EQ(record.blend_active, 0) << "nothing played before";
  Overlay_SetPosedModelAnimation(&record, b, 1, 0.5f, 2.0f, 1.5f, 1);
  EXPECT_EQ(record.blend_active, 0) << "a held frame (mode 0, end at start) is not blended from";
  Overlay_SetPosedModelAnimation(&record, a, 0, 0.0f, 1.0f, 1.0f, 1);
  EXPECT_EQ(record.blend_active, 1);
  EXPECT_EQ(record.blend_elapsed, 0.0f);
  EXPECT_EQ(record.previous.animation, b);
  EXPECT_EQ(record.previous.time, 0.5f);
  EXPECT_EQ(record.current.animation, a);
  Overlay_SetPosedModelAnimation(&record, b, 0, 0.0f, 1.0f, 1.0f, 0);
  EXPECT_EQ(record.previous.animation, b) << "no blend asked: the previous channel stays";

  ASSERT_EQ(Overlay_InitPosedModel(&world, &descriptor, &record, POSED_MODEL_KEEP_ANIMATION, 0), 1);
  EXPECT_EQ(record.current.animation, b);
  EXPECT_EQ(record.previous.animation, nullptr);
  EXPECT_EQ(record.blend_active, 0);
  ASSERT_EQ(Overlay_InitPosedModel(&world, &descriptor, &record, 0, 0), 1);
  EXPECT_EQ(record.current.animation, nullptr);
}

}  // namespace
}  // namespace posed_model_test
