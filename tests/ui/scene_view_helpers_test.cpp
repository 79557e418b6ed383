// The shared view and hit-area helpers: the 16:9 field-of-view rule, a
// slot's viewport, a node showing a slot's texture and the point-in-quad
// test.
#include <gtest/gtest.h>

#include <cmath>

#include "render/resource/texture.h"
#include "render/scene/materials/texture_slot.h"
#include "render/view/view.h"
#include "tests/render/scene/scene_fixture.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/draw/scene_view_helpers.h"
#include "ui/menu/ui_view.h"

namespace scene_view_helpers_test {

// A perspective view of 60 degrees across over a viewport of w x h.
void Perspective(GFX_VIEW* view, float w, float h) {
  Gfx_InitPerspectiveView(view, nullptr);
  GFX_VIEW_BOX box = view->viewport_box;
  box.first[0] = box.first[1] = 0.0f;
  box.second[0] = w;
  box.second[1] = h;
  view->SetViewport(&box);
}

TEST(SceneViewHelpers, TheWideRuleScalesTheFieldOfViewBySixteenNinthsOverTheAspect) {
  struct CASE {
    float w, h, factor;
  } cases[] = {{640, 480, 1.3333333f}, {1280, 720, 1.0f}, {480, 480, 1.7777778f}};
  for (const CASE& c : cases) {
    alignas(16) GFX_VIEW view;
    Perspective(&view, c.w, c.h);
    const float before = VelkoMenu_GetViewFov(&view);
    ASSERT_GT(before, 0.0f);
    VelkoMenu_ApplyWideFov(&view, nullptr);
    EXPECT_NEAR(VelkoMenu_GetViewFov(&view) / before, c.factor, 1e-4f) << c.w << " x " << c.h;
  }
  alignas(16) GFX_VIEW view;
  Perspective(&view, 640, 480);
  const float before = VelkoMenu_GetViewFov(&view);
  MENU_TEXTURE_SLOT slot{};
  slot.display_sized = 1;
  VelkoMenu_ApplyWideFov(&view, &slot);
  EXPECT_FLOAT_EQ(VelkoMenu_GetViewFov(&view), before) << "a display-sized slot keeps it";
  slot = {};
  slot.width = 256;
  slot.height = 128;
  VelkoMenu_SetSlotViewport(&view, &slot);
  EXPECT_FLOAT_EQ(VelkoMenu_GetViewAspect(&view), 2.0f);
  EXPECT_EQ(VelkoMenu_GetSlotWidth(&slot), 256);
  Gfx_InitScreenView(&view, nullptr);
  const float flat = view.projection.m[0][0];
  VelkoMenu_ApplyWideFov(&view, nullptr);
  EXPECT_EQ(view.projection.m[0][0], flat) << "only perspective views";
}

TEST(SceneViewHelpers, APointIsInAConvexQuadOfEitherWindingEdgesIncluded) {
  const float corners[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}};
  const int32_t clockwise[4] = {0, 3, 2, 1}, anticlockwise[4] = {0, 1, 2, 3}, point_quad[4] = {4, 4, 4, 4};
  struct CASE {
    const int32_t* indices;
    float x, y;
    int32_t in;
  } cases[] = {{anticlockwise, 5, 5, 1}, {clockwise, 5, 5, 1},   {anticlockwise, 10, 5, 1},
               {anticlockwise, 0, 0, 1}, {anticlockwise, 11, 5, 0}, {clockwise, -0.1f, 5, 0},
               {point_quad, 5, 5, 1},    {point_quad, 6, 5, 0}};
  for (const CASE& c : cases) {
    const float p[2] = {c.x, c.y};
    EXPECT_EQ(VelkoMenu_PointInQuadByIndex(c.indices, corners, p), c.in) << c.x << ", " << c.y;
  }
}

}  // namespace scene_view_helpers_test

namespace scene_view_helpers_test {

// The flat and camera views of a slot follow the slot's aspect; both are
// moved back by the offset.
TEST(SceneViewHelpers, SlotViewsTakeTheSlotsAspectAndAreMovedByTheOffset) {
  struct CASE {
    int32_t width, height;
    float half_width, half_height;
  } cases[] = {{256, 128, 480.0f, 240.0f}, {256, 256, 240.0f, 240.0f}, {128, 256, 320.0f, 180.0f}};
  const float offset[4] = {10.0f, 20.0f, 30.0f, 0.0f};
  for (const CASE& c : cases) {
    MENU_TEXTURE_SLOT slot{};
    slot.key = 0x51;
    slot.width = c.width;
    slot.height = c.height;
    alignas(16) GFX_VIEW flat;
    VelkoMenu_SetFlatView(&flat, &slot, offset);
    EXPECT_FALSE(flat.perspective);
    EXPECT_FLOAT_EQ(flat.clip_box.second[0], c.half_width) << c.width << " x " << c.height;
    EXPECT_FLOAT_EQ(flat.clip_box.first[1], c.half_height);
    EXPECT_FLOAT_EQ(flat.clip_box.second[2], -1000.0f);
    EXPECT_FLOAT_EQ(flat.camera_to_world.m[3][0], -10.0f);
    EXPECT_FLOAT_EQ(flat.camera_to_world.m[3][1], -20.0f);
    EXPECT_FLOAT_EQ(flat.camera_to_world.m[3][2], 570.0f) << "seen from (0, 0, 600) less the offset";

    alignas(16) GFX_VIEW camera;
    VelkoMenu_SetupCameraView(&camera, &slot, offset, nullptr, 5.0f, 2500.0f);
    EXPECT_TRUE(camera.perspective);
    EXPECT_FLOAT_EQ(camera.viewport_box.second[0], static_cast<float>(c.width));
    EXPECT_FLOAT_EQ(camera.viewport_box.second[1], static_cast<float>(c.height));
    EXPECT_FLOAT_EQ(camera.clip_box.second[0], c.half_width);
    EXPECT_FLOAT_EQ(camera.clip_box.first[1], c.half_height);
    EXPECT_FLOAT_EQ(camera.clip_box.first[2], -5.0f);
    EXPECT_FLOAT_EQ(camera.clip_box.second[2], -2500.0f);
    EXPECT_FLOAT_EQ(camera.camera_to_world.m[3][2], -30.0f) << "the view's own eye less the offset";
  }
  // The screen slot is the UI canvas of the back buffer.
  MENU_TEXTURE_SLOT screen{};
  screen.screen = 1;
  alignas(16) GFX_VIEW ui, flat;
  VelkoMenu_SetupUiView(&ui);
  VelkoMenu_SetFlatView(&flat, &screen, nullptr);
  EXPECT_FLOAT_EQ(flat.clip_box.second[0], ui.clip_box.second[0]);
  EXPECT_FLOAT_EQ(flat.clip_box.first[1], ui.clip_box.first[1]);
}

}  // namespace scene_view_helpers_test

namespace scene_view_helpers_test {

// A node showing a render-target slot takes the slot's colour texture while
// the slot has one and is hidden otherwise; the screen slot never binds.
TEST(SceneViewHelpers, ASlotTextureBindingShowsTheSlotsColourTextureOrHidesTheNode) {
  scene_writer::SCENE written;
  scene_writer::DEFINITION d;
  d.name_hash = 0x400u;
  d.data_size = 96;
  scene_writer::SLOT texture_slot;
  texture_slot.name_hash = 0xB6E7AE40u;
  texture_slot.binding_offset = 16;
  texture_slot.sampler_offset = 36;
  d.slots.push_back(texture_slot);
  written.definitions.push_back(d);
  scene_writer::NODE n;
  n.name_hash = 0x401u;
  n.definition = 0;
  n.data.assign(96, 0);
  written.nodes.push_back(n);
  scene_fixture::BOUND_SCENE scene(written);
  ASSERT_EQ(scene.bound, 1);
  GFX_SCENE_NODE* node = scene.Node(0);
  scene_fixture::WINDOW_BLOCK memory(static_cast<uint32_t>(sizeof(GFX_TEXTURE)));
  auto* texture = reinterpret_cast<GFX_TEXTURE*>(memory.bytes);
  Gfx_InitTextureWithFormat(texture, 2, 21, 64, 64, 1, 1, 1, nullptr, nullptr, 1, 0, 0);
  auto bound = [&] { return reinterpret_cast<GFX_TEXTURE_BINDING*>(node->data.get() + 16)->texture.get(); };

  constexpr uint32_t kKey = 0x5107u;
  MENU_TEXTURE_SLOT* slot = VelkoMenu_GetTextureSlot(kKey);
  ASSERT_NE(slot, nullptr);
  slot->colour = texture;  // handed, not owned
  const MENU_SLOT_TEXTURE_BINDING binding{kKey, node, 0xB6E7AE40u};
  node->pass_mask = 0;
  VelkoMenu_BindSlotTexture(&binding);
  EXPECT_EQ(bound(), texture);
  EXPECT_EQ(node->pass_mask, 0xFFFFFFFFu);

  slot->colour = nullptr;
  VelkoMenu_BindSlotTexture(&binding);
  EXPECT_EQ(node->pass_mask, 0u) << "a slot without a target";
  node->pass_mask = 0xFFFFFFFFu;
  const MENU_SLOT_TEXTURE_BINDING unknown{0x5108u, node, 0xB6E7AE40u};
  VelkoMenu_BindSlotTexture(&unknown);
  EXPECT_EQ(node->pass_mask, 0u) << "no slot of the key";
  VelkoMenu_InitScreenSlot();
  node->pass_mask = 0xFFFFFFFFu;
  const MENU_SLOT_TEXTURE_BINDING screen{MENU_SCREEN_SLOT_KEY, node, 0xB6E7AE40u};
  VelkoMenu_BindSlotTexture(&screen);
  EXPECT_EQ(node->pass_mask, 0u) << "the screen slot";
  VelkoMenu_ReleaseTextureSlot(slot);
  Gfx_SetSceneTexture(node, 0xB6E7AE40u, nullptr);
}

}  // namespace scene_view_helpers_test
