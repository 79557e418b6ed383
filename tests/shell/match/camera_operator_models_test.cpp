// The court-side camera operators on the arena's model actors, from the
// default data set's operator content: the camera's operator list builds
// them through the arena (templates on the loaded scenes, copies in one
// block, each dressed alone), and on the OpenGL device (EGL surfaceless)
// the placed operators are drawn where their game actors stand, each in
// its variant's colour with the camera on his shoulder, the hidden one and
// the switched-off material not at all. The drawn test skips without an
// OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"
#include "camera/core/camera_system.h"
#include "camera/operators/camera_operators.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "platform/gpu/gl_device.h"
#include "presentation/arena/arena_lights.h"
#include "presentation/arena/camera_operator_models.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/texture_handler.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/view/view.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/model/operator_writer.h"

namespace camera_operator_models_test {

using namespace package_test;
namespace MW = model_writer;

constexpr int32_t kWidth = 640, kHeight = 400;
const uint32_t kPackage = Hash("operators.iff");

// The arena's entries as the shell fills them.
CAMERA_SERVICES Services() {
  CAMERA_SERVICES s = Camera_EmptyServices();
  s.Arena_CreateOperatorModel = Arena_CreateOperatorModel;
  s.Arena_GetOperatorModelSize = Arena_GetOperatorModelSize;
  s.Arena_CloneOperatorModel = Arena_CloneOperatorModel;
  s.Arena_DressOperatorModel = Arena_DressOperatorModel;
  s.Arena_UpdateOperatorModel = Arena_UpdateOperatorModel;
  s.Arena_AttachOperatorModel = Arena_AttachOperatorModel;
  s.Arena_DrawOperatorModel = Arena_DrawOperatorModel;
  s.Arena_DestroyOperatorModel = Arena_DestroyOperatorModel;
  return s;
}

GFX_TEXTURE* SlotTexture(GFX_SCENE_NODE* node, uint32_t slot) {
  const GFX_TEXTURE_SLOT* s = node && node->definition ? Gfx_FindTextureSlot(node->definition.get(), slot) : nullptr;
  return s ? reinterpret_cast<const GFX_TEXTURE_BINDING*>(node->data.get() + s->binding_offset)->texture.get()
           : nullptr;
}
GFX_TEXTURE* Texture(uint32_t name) {
  return static_cast<GFX_TEXTURE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, 0, name, GFX_TEXTURE_RESOURCE_TYPE, 0, nullptr, 0));
}
float FloatOf(GFX_SCENE_NODE* node, uint32_t key) {
  GFX_PARAMETER_HANDLE h{};
  float v = -99.0f;
  if (Gfx_FindSceneParameter(node, key, &h)) Gfx_ReadParameterFloatsHandle(h, &v, 1);
  return v;
}
const CAMERA_OPERATOR_MODEL* ModelOf(int32_t i) {
  return static_cast<const CAMERA_OPERATOR_MODEL*>(Camera_GetOperator(i)->model);
}

class OPERATOR_MODELS : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  virtual GPU_DIRECT3D* (*Maker())() { return nullptr; }
  void SetUp() override {
    // The package is written first: the writer stores its texture records
    // through the texture code, which must not see the pipeline's list of
    // live textures.
    std::vector<PLAYER_CONTENT_ITEM> items;
    ASSERT_EQ(MW::ModelWriter_OperatorItems(&items), 1);
    std::vector<uint8_t> file;
    ASSERT_EQ(PlayerContentWriter_BuildPackage(items, &file), 1);
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept = m->display_settings;
    m->display_settings.width = kWidth;
    m->display_settings.height = kHeight;
    SetUpPipeline(0, Maker());
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    test_support::ResetResourceRegistry();
    Gfx_RegisterTextureResourceHandler();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    files.Add("operators.iff", file);
    ASSERT_EQ(LoadPackage(&context, kPackage, "operators.iff", &heap, &work), 1);
    loaded = 1;
    const CAMERA_SERVICES s = Services();
    Camera_SetServices(&s);
  }
  void TearDown() override {
    Camera_DestroyOperators();
    Camera_Shutdown();
    Camera_SetServices(nullptr);
    if (loaded) {
      Gfx_WaitGpuIdle();
      Util_UnloadContextByHash(kPackage);
      Gfx_GetSceneResourceHandler()->Unlink();
      Gfx_GetTextureResourceHandler()->Unlink();
    }
    Gfx_SetView(nullptr);
    TearDownPipeline();
    Gfx_GetModuleData()->display_settings = kept;
    Gfx_SetBackBufferSize(kept.width, kept.height);
  }

  GFX_DISPLAY_MODE kept{};
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  KZSTATICCONTEXT context;
  int32_t loaded = 0;
};

// Twenty operators, every variant's copy its own: dressed from its colour
// and its variant's row, the extra material switched off, the camera's
// materials lit, the package's scene left as it was loaded.
TEST_F(OPERATOR_MODELS, EachOperatorIsACopyDressedAlone) {
  Camera_CreateOperators(20, 0, 0);
  ASSERT_EQ(Camera_GetOperatorCount(), 20);
  std::set<const GFX_SCENE_INSTANCE*> scenes;
  for (int32_t i = 0; i < 20; ++i) {
    const CAMERAMAN* op = Camera_GetOperator(i);
    const CAMERA_OPERATOR_MODEL* model = ModelOf(i);
    ASSERT_NE(model, nullptr) << i;
    ASSERT_EQ(model->IsReady(), 1) << i;
    EXPECT_NE(model->second_scene, nullptr) << "the animation set";
    const auto* loaded_scene = static_cast<const GFX_SCENE_INSTANCE*>(Util_FindResource(
        KZRESOURCE_DATA_KIND, 0, CAMERA_OPERATOR_VARIANT_TABLE[op->variant].model, GFX_SCENE_RESOURCE_TYPE, 0, nullptr, 0));
    EXPECT_NE(model->main_scene, loaded_scene) << "a copy";
    EXPECT_TRUE(scenes.insert(model->main_scene).second);
    // The copy and its scenes lie in the operator's own slot of the block.
    const auto* at = reinterpret_cast<const uint8_t*>(op);
    const ptrdiff_t stride = reinterpret_cast<const uint8_t*>(Camera_GetOperator(1)) -
                             reinterpret_cast<const uint8_t*>(Camera_GetOperator(0));
    for (const void* p : {static_cast<const void*>(model), static_cast<const void*>(model->main_scene),
                          static_cast<const void*>(model->second_scene)}) {
      EXPECT_GT(static_cast<const uint8_t*>(p), at) << i;
      EXPECT_LT(static_cast<const uint8_t*>(p), at + stride) << i;
    }

    GFX_SCENE_NODE* body[8];
    ASSERT_EQ(Arena_GetModelNodes(model->main_scene, 0, body, 8), 3);
    const CAMERA_OPERATOR_VARIANT& row = CAMERA_OPERATOR_VARIANT_TABLE[op->variant];
    EXPECT_EQ(body[0]->definition_name, ARENA_OPERATOR_CLOTHING_KIND);
    EXPECT_EQ(SlotTexture(body[0], ARENA_OPERATOR_TEXTURE_SLOTS[0]), Texture(op->colour)) << "the colour variant";
    for (int32_t k = 0; k < 3; ++k)
      EXPECT_EQ(SlotTexture(body[0], ARENA_OPERATOR_TEXTURE_SLOTS[k + 1]), Texture(ARENA_OPERATOR_CLOTHING_TEXTURES[k]));
    EXPECT_EQ(body[1]->definition_name, ARENA_OPERATOR_LOOK_KIND);
    for (int32_t k = 0; k < 3; ++k)
      EXPECT_EQ(SlotTexture(body[1], ARENA_OPERATOR_TEXTURE_SLOTS[k + 1]), Texture(row.textures[k])) << "the variant's row";
    EXPECT_NE(body[0]->pass_mask, 0u);
    EXPECT_EQ(body[2]->pass_mask, 0u) << "a material of another kind stops drawing";
    GFX_SCENE_NODE* camera[8];
    ASSERT_EQ(Arena_GetModelNodes(model->main_scene, 1, camera, 8), 2);
    EXPECT_EQ(SlotTexture(camera[0], ARENA_OPERATOR_TEXTURE_SLOTS[0]), Texture(op->colour));
    for (int32_t k = 0; k < ARENA_LIGHT_VALUE_COUNT; ++k)
      EXPECT_FLOAT_EQ(FloatOf(camera[1], ARENA_LIGHT_PARAMETERS[k]), Arena_GetLightValues()[k]) << k;
  }
  // The loaded scene itself stays undressed.
  auto* loaded_scene = static_cast<GFX_SCENE_INSTANCE*>(Util_FindResource(
      KZRESOURCE_DATA_KIND, 0, CAMERA_OPERATOR_VARIANT_TABLE[0].model, GFX_SCENE_RESOURCE_TYPE, 0, nullptr, 0));
  GFX_SCENE_NODE* source[8];
  ASSERT_EQ(Arena_GetModelNodes(loaded_scene, 0, source, 8), 3);
  EXPECT_NE(source[2]->pass_mask, 0u);
  EXPECT_EQ(SlotTexture(source[0], ARENA_OPERATOR_TEXTURE_SLOTS[0]), nullptr);
  // The update moves the animation clock.
  const float before = ModelOf(0)->second_scene->time;
  Camera_UpdateOperators(0.5f);
  EXPECT_FLOAT_EQ(ModelOf(0)->second_scene->time, before + 0.5f);
}

class OPERATOR_MODELS_GL : public OPERATOR_MODELS {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  GPU_DIRECT3D* (*Maker())() override { return &Make; }
};

// Three operators at the court's side, seen from behind the baseline: the
// first two show their variant's colour on the figure and on the carried
// camera; the third stands 99 cm from the eye and is hidden; no shadow card
// (the switched-off material) shows around the feet.
TEST_F(OPERATOR_MODELS_GL, PlacedOperatorsAreDrawnInTheirColoursWhereTheirActorsStand) {
  Camera_Init(1, 0);
  CAMERA_OBJECT* camera = Camera_GetCurrentCamera();
  const KZVECTOR4 eye{0.0f, 200.0f, -900.0f, 1.0f}, focus{0.0f, 100.0f, 0.0f, 1.0f};
  Camera_SetPositionPoint(&camera->position, &eye, camera);
  Camera_SetFocusPoint(&camera->focus, &focus);
  Camera_UpdateCamera(camera);
  Camera_CreateOperators(3, 0, 0);
  ASSERT_EQ(Camera_GetOperatorCount(), 3);
  ACTOR_PHYSICS physics[3]{};
  GAME_ACTOR actors[3]{};
  const float spots[3][3] = {{-150.0f, 0.0f, 0.0f}, {150.0f, 0.0f, 0.0f}, {0.0f, 150.0f, -850.0f}};
  for (int32_t i = 0; i < 3; ++i) {
    for (int k = 0; k < 3; ++k) physics[i].position[k] = spots[i][k];
    physics[i].position[3] = 1.0f;
    actors[i].physics = &physics[i];
    Camera_PlaceOperator(i, spots[i], &actors[i]);
  }
  ASSERT_EQ(Camera_GetOperator(2)->hidden, 1);
  ASSERT_EQ(Camera_GetOperator(0)->hidden, 0);
  // The picture is taken from the camera's eye, through a view of the
  // test's own lens.
  const float* at = &Camera_GetCurrentView()->camera_to_world.m[3][0];
  for (int k = 0; k < 3; ++k) ASSERT_NEAR(at[k], (&eye.x)[k], 1e-3f) << k;
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  view.LookAt(&eye, &focus);
  back_buffer_read::BACK_BUFFER_READ read(kWidth, kHeight);
  for (int frame = 0; frame < 2; ++frame) {
    Gfx_BeginFrame();
    Gfx_ClearFrame(0xFF000000u, 0, 1.0f);
    Gfx_SetView(&view);
    for (int32_t pass = 0; pass < 4; ++pass) Camera_DrawCameraOperators(pass);
    if (frame == 1) ASSERT_EQ(Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, &read), 1);
    Gfx_EndFrame();
  }
  Gfx_WaitGpuIdle();
  ASSERT_EQ(read.done, 1);
  const auto project = [&view](float x, float y, float z, int32_t* px, int32_t* py) {
    const KZVECTOR4 point{x, y, z, 1.0f};
    KZVECTOR4 out;
    view.Project(&point, &out);
    *px = static_cast<int32_t>(out.x);
    *py = static_cast<int32_t>(out.y);
    return out.w > 0.0f && *px >= 1 && *py >= 1 && *px < kWidth - 1 && *py < kHeight - 1;
  };
  const auto near = [](uint32_t c, const std::array<float, 4>& colour) {
    const float got[3] = {((c >> 16) & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, (c & 255) / 255.0f};
    for (int k = 0; k < 3; ++k)
      if (std::fabs(got[k] - colour[static_cast<size_t>(k)]) > 0.1f) return false;
    return true;
  };
  for (int32_t i = 0; i < 2; ++i) {
    const std::array<float, 4>& colour = MW::OPERATOR_MODEL_COLOURS[Camera_GetOperator(i)->variant];
    int32_t x = 0, y = 0;
    ASSERT_TRUE(project(spots[i][0], 120.0f, spots[i][2], &x, &y));
    EXPECT_TRUE(near(read.At(x, y), colour)) << "the figure of " << i << std::hex << " got " << read.At(x, y);
    // Facing the court's centre, the carried camera sits on his shoulder:
    // its centre turned from the figure's frame into the world's.
    const float fx = -spots[i][0] / std::fabs(spots[i][0]);
    const float* c = MW::OPERATOR_CAMERA_CENTRE;
    ASSERT_TRUE(project(spots[i][0] + c[2] * fx, c[1], spots[i][2] - c[0] * fx, &x, &y));
    EXPECT_TRUE(near(read.At(x, y), colour)) << "the camera of " << i << std::hex << " got " << read.At(x, y);
    // Beside the feet, inside the shadow card's square, the clear shows.
    ASSERT_TRUE(project(spots[i][0] + 26.0f, 0.5f, spots[i][2], &x, &y));
    EXPECT_EQ(read.At(x, y) & 0xFFFFFFu, 0u) << "no shadow card for " << i << std::hex << " got " << read.At(x, y);
  }
  // The hidden operator stands between the eye and the court's centre: had
  // he been drawn he would cover the middle of the picture.
  EXPECT_EQ(read.At(kWidth / 2, kHeight / 2) & 0xFFFFFFu, 0u) << std::hex << read.At(kWidth / 2, kHeight / 2);
}

}  // namespace camera_operator_models_test
