// The court-side camera operators: variant picks and colours, dressing,
// the update switch, hiding near the eye, radius and kind.
#include <gtest/gtest.h>

#include <new>
#include <set>
#include <vector>

#include "camera/core/camera_services.h"
#include "camera/core/camera_system.h"
#include "camera/operators/camera_operators.h"

namespace camera_operators_test {

struct MODEL {
  uint32_t name;
  int32_t is_template = 1;
  int32_t updates = 0;
  uint32_t colour = 0;
  const void* actor = nullptr;
};
std::vector<MODEL*> live;
int32_t config16 = 0;
uint32_t copy_size = sizeof(MODEL);

void Forget(MODEL* m) {
  for (auto it = live.begin(); it != live.end(); ++it)
    if (*it == m) {
      live.erase(it);
      break;
    }
  if (m->is_template) delete m;
  else m->~MODEL();
}

class CameraOperators : public ::testing::Test {
 protected:
  void SetUp() override {
    config16 = 0;
    copy_size = sizeof(MODEL);
    CAMERA_SERVICES s = Camera_EmptyServices();
    s.Arena_CreateOperatorModel = [](uint32_t model, uint32_t) -> void* {
      live.push_back(new MODEL{model});
      return live.back();
    };
    s.Arena_GetOperatorModelSize = [](const void*, uint32_t* size, uint32_t* alignment) {
      *size = copy_size;
      *alignment = 16;
    };
    s.Arena_CloneOperatorModel = [](const void* from, void* memory) -> void* {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(memory) % 16, 0u) << "the copy's alignment";
      live.push_back(new (memory) MODEL{static_cast<const MODEL*>(from)->name, 0});
      return live.back();
    };
    s.Arena_DressOperatorModel = [](void* m, uint32_t colour, const uint32_t*, uint32_t) {
      static_cast<MODEL*>(m)->colour = colour;
    };
    s.Arena_UpdateOperatorModel = [](void* m, float) { ++static_cast<MODEL*>(m)->updates; };
    s.Arena_AttachOperatorModel = [](void* m, const void* actor) { static_cast<MODEL*>(m)->actor = actor; };
    s.Arena_DestroyOperatorModel = [](void* m) { Forget(static_cast<MODEL*>(m)); };
    s.Main_GetConfigValue = [](int32_t key) { return key == 16 ? config16 : 0; };
    Camera_SetServices(&s);
  }
  void TearDown() override {
    Camera_DestroyOperators();
    EXPECT_TRUE(live.empty()) << "every model actor released";
    Camera_Shutdown();
    Camera_SetServices(nullptr);
  }
  static MODEL* Model(int32_t i) { return static_cast<MODEL*>(Camera_GetOperator(i)->model); }
};

TEST_F(CameraOperators, TwentyOperatorsRepeatSixPicksAndTwelveColours) {
  Camera_CreateOperators(20, 0, 0);
  ASSERT_EQ(Camera_GetOperatorCount(), 20);
  EXPECT_EQ(live.size(), 20u) << "the six templates are released";
  std::set<int32_t> variants;
  for (int32_t i = 0; i < 20; ++i) {
    const CAMERAMAN* op = Camera_GetOperator(i);
    EXPECT_EQ(op->variant, Camera_GetOperator(i % 6)->variant) << i;
    EXPECT_EQ(op->colour, Camera_GetOperator(i % 12)->colour) << i;
    EXPECT_EQ(Model(i)->colour, op->colour);
    EXPECT_EQ(Model(i)->name, CAMERA_OPERATOR_VARIANT_TABLE[op->variant].model);
    EXPECT_EQ(Camera_GetOperatorKind(i), CAMERA_OPERATOR_VARIANT_TABLE[op->variant].kind);
    EXPECT_FLOAT_EQ(Camera_GetOperatorRadius(i), 0.95f);
    variants.insert(op->variant);
  }
  EXPECT_EQ(variants.size(), 6u) << "without random picks every variant appears";
  std::set<uint32_t> colours;
  for (int32_t i = 0; i < 12; ++i) colours.insert(Camera_GetOperator(i)->colour);
  EXPECT_EQ(colours.size(), 12u);
  float radius = 0.0f;
  Camera_ApplyOperatorRadius(3, &radius);
  EXPECT_FLOAT_EQ(radius, 0.95f);
  EXPECT_EQ(Camera_GetOperator(20), nullptr);
  EXPECT_EQ(Camera_GetOperatorKind(20), 0);
}

// Every model's copy sits in the one block, after its record; a block too
// big to have leaves no operator and still releases the six templates.
TEST_F(CameraOperators, CopiesShareOneBlockAndAFailedBlockLeavesNone) {
  Camera_CreateOperators(4, 0, 0);
  ASSERT_EQ(Camera_GetOperatorCount(), 4);
  const auto* first = reinterpret_cast<const uint8_t*>(Camera_GetOperator(0));
  const ptrdiff_t stride = reinterpret_cast<const uint8_t*>(Camera_GetOperator(1)) - first;
  EXPECT_GE(stride, static_cast<ptrdiff_t>(sizeof(CAMERAMAN) + sizeof(MODEL)));
  for (int32_t i = 0; i < 4; ++i) {
    const auto* at = reinterpret_cast<const uint8_t*>(Camera_GetOperator(i));
    EXPECT_EQ(at - first, stride * i);
    const auto* model = static_cast<const uint8_t*>(Camera_GetOperator(i)->model);
    EXPECT_GT(model, at);
    EXPECT_LE(model + sizeof(MODEL), at + stride) << "inside its own slot";
  }
  copy_size = 1u << 30;  // 20 copies of 1 GB: no heap gives that
  Camera_CreateOperators(20, 0, 0);
  EXPECT_EQ(Camera_GetOperatorCount(), 0);
  EXPECT_EQ(Camera_GetOperator(0), nullptr);
  EXPECT_TRUE(live.empty()) << "the templates are released";
  EXPECT_FLOAT_EQ(Camera_GetOperatorRadius(0), 0.95f) << "the unbuilt operator";
}

TEST_F(CameraOperators, RandomPicksKeepToTheirVariants) {
  Camera_CreateOperators(11, 1, 1);
  for (int32_t i = 0; i < 11; ++i) EXPECT_LE(Camera_GetOperator(i)->variant, 1);
  Camera_CreateOperators(11, 1, 0);
  for (int32_t i = 0; i < 11; ++i) EXPECT_GE(Camera_GetOperator(i)->variant, 2);
  Camera_CreateOperators(0, 0, 0);
  EXPECT_EQ(Camera_GetOperatorCount(), 0);
  EXPECT_TRUE(live.empty());
}

TEST_F(CameraOperators, Key16StopsTheUpdateAndOperatorsNearTheEyeAreHidden) {
  Camera_Init(1, 0);
  CAMERA_OBJECT* camera = Camera_GetCurrentCamera();
  const KZVECTOR4 eye{0.0f, 300.0f, 1000.0f, 1.0f}, focus{0.0f, 100.0f, 0.0f, 1.0f};
  Camera_SetPositionPoint(&camera->position, &eye, camera);
  Camera_SetFocusPoint(&camera->focus, &focus);
  Camera_UpdateCamera(camera);
  Camera_CreateOperators(3, 0, 0);
  const int32_t actor = 0;
  const float near_pos[3] = {0.0f, 300.0f, 1099.0f}, far_pos[3] = {0.0f, 300.0f, 1101.0f};
  Camera_PlaceOperator(0, near_pos, &actor);
  Camera_PlaceOperator(1, far_pos, &actor);
  EXPECT_EQ(Camera_GetOperator(0)->hidden, 1) << "99 cm from the eye";
  EXPECT_EQ(Camera_GetOperator(1)->hidden, 0) << "101 cm";
  EXPECT_EQ(Model(0)->actor, &actor);
  config16 = 1;
  Camera_UpdateOperators(0.016f);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Model(i)->updates, 0);
  config16 = 0;
  Camera_UpdateOperators(0.016f);
  EXPECT_EQ(Model(0)->updates, 0) << "hidden";
  EXPECT_EQ(Model(1)->updates, 1);
  EXPECT_EQ(Model(2)->updates, 1);
}

}  // namespace camera_operators_test
