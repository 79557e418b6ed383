// A part drawn alone into a texture on the OpenGL device (EGL surfaceless):
// a made-up figure whose body node carries a bound colour texture, whose
// head node has the colour slot but nothing bound, and whose floor card is
// a node of another name. Only the kept skin and face nodes with a bound
// colour slot reach the texture, cleared first; every node's pass mask and
// the frame's colour and depth targets are as before. Skips without an
// OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "platform/gpu/gl_device.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/frame/frame_cycle.h"
#include "render/playermodel/dress/dress_lookup.h"
#include "render/playermodel/dress/dress_materials.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/texture.h"
#include "render/resource/texture_handler.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/view/view.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/model/operator_writer.h"

namespace render_part_gl_test {

using namespace package_test;
namespace MW = model_writer;

constexpr int32_t kSize = 64;
constexpr uint32_t kScene = 0x5a11c0deu, kRed = 0x5a11c0dfu, kCard = 0x5a11c0e0u;
constexpr uint32_t kBody = 0x206ce0a7u, kFace = 0x793a1c89u;
const uint32_t kPackage = Hash("capture.iff");

struct TEXTURE_READ {
  GFX_TEXTURE* texture = nullptr;
  std::vector<uint32_t> pixels;
  int32_t done = 0;
  static void Callback(GFX_REPLAY_CONTEXT*, void* data) {
    auto* r = static_cast<TEXTURE_READ*>(data);
    GPU_DEVICE* d = Gfx_GetThreadDevice();
    GPU_HANDLE surface = 0;
    if (!d || d->GetSurfaceLevel(Gfx_PeekGpuObject(&r->texture->device), 0, &surface) != GPU_OK) return;
    r->pixels.assign(static_cast<size_t>(kSize) * kSize, 0xDEADBEEFu);
    r->done = d->GetRenderTargetData(surface, r->pixels.data(), 4u * kSize) == GPU_OK;
    d->Release(surface);
  }
  int32_t Drawn() const {
    int32_t n = 0;
    for (uint32_t c : pixels) n += (c & 0xFFFFFFu) != 0;
    return n;
  }
};

class RenderPartGl : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    // The figure's clothing run on the body node (the colour slot), its
    // head on the face node (the slot, nothing bound), its floor card on a
    // node of another name.
    MW::SCENE_FORM form;
    form.name = u"capture_figure";
    form.name_hash = kScene;
    form.colour = {0.2f, 0.6f, 0.9f, 1.0f};
    form.nodes.resize(3);
    form.node_slots.resize(3);
    form.nodes[0].name_hash = kBody;
    form.nodes[1].name_hash = kFace;
    form.nodes[2].name_hash = kCard;
    form.node_slots[0] = form.node_slots[1] = {PLAYERDRESS_COLOR_SAMPLER};
    std::vector<PLAYER_CONTENT_ITEM> items;
    PLAYER_CONTENT_ITEM scene;
    scene.name_hash = kScene;
    scene.type_hash = GFX_SCENE_RESOURCE_TYPE;
    scene.record = MW::ModelWriter_BuildScene(MW::ModelWriter_OperatorFigure(0), form).bytes;
    ASSERT_FALSE(scene.record.empty());
    items.push_back(std::move(scene));
    items.push_back(PlayerContentWriter_TextureItem(kRed, 4, 0xFFFF0000u));
    std::vector<uint8_t> file;
    ASSERT_EQ(PlayerContentWriter_BuildPackage(items, &file), 1);
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept = m->display_settings;
    m->display_settings.width = m->display_settings.height = kSize;
    SetUpPipeline(0, &Make);
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    test_support::ResetResourceRegistry();
    Gfx_RegisterTextureResourceHandler();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    files.Add("capture.iff", file);
    ASSERT_EQ(LoadPackage(&context, kPackage, "capture.iff", &heap, &work), 1);
    loaded = 1;
    ASSERT_EQ(Gfx_CreateTextureArray(&target, 1, kSize, kSize, 1, 21), 1);
    made = 1;
  }
  void TearDown() override {
    Gfx_WaitGpuIdle();
    if (made) Gfx_ReleaseTexture(&target);
    if (loaded) {
      Util_UnloadContextByHash(kPackage);
      Gfx_GetSceneResourceHandler()->Unlink();
      Gfx_GetTextureResourceHandler()->Unlink();
    }
    Gfx_SetView(nullptr);
    TearDownPipeline();
    Gfx_GetModuleData()->display_settings = kept;
    Gfx_SetBackBufferSize(kept.width, kept.height);
  }
  static void* Find(uint32_t name, uint32_t type) {
    return Util_FindResource(KZRESOURCE_DATA_KIND, 0, name, type, 0, nullptr, 0);
  }

  GFX_DISPLAY_MODE kept{};
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  KZSTATICCONTEXT context;
  GFX_TEXTURE target{};
  int32_t loaded = 0, made = 0;
};

TEST_F(RenderPartGl, OnlyTheKeptNodesWithABoundColourSlotAreDrawnIntoTheClearedTexture) {
  auto* instance = static_cast<GFX_SCENE_INSTANCE*>(Find(kScene, GFX_SCENE_RESOURCE_TYPE));
  auto* red = static_cast<GFX_TEXTURE*>(Find(kRed, GFX_TEXTURE_RESOURCE_TYPE));
  ASSERT_NE(instance, nullptr);
  ASSERT_NE(red, nullptr);
  ASSERT_EQ(instance->node_count, 3);
  GFX_SCENE_NODE* nodes = instance->Nodes();
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye{0.0f, 100.0f, 420.0f, 1.0f}, focus{0.0f, 100.0f, 0.0f, 1.0f};
  view.LookAt(&eye, &focus);
  GFX_TEXTURE other{};  // a colour target of the frame's own
  ASSERT_EQ(Gfx_CreateTextureArray(&other, 1, kSize, kSize, 1, 21), 1);

  // Which nodes hold a bound colour texture, and what reaches the texture.
  struct CASE {
    bool body, face;
  };
  int32_t drawn[3] = {}, torso[3] = {}, head[3] = {};
  // Whether a pixel of the 3 x 3 around the point's is drawn.
  const auto at = [&view](const TEXTURE_READ& r, float y) {
    const KZVECTOR4 point{0.0f, y, 0.0f, 1.0f};
    KZVECTOR4 out;
    view.Project(&point, &out);
    const int32_t px = static_cast<int32_t>(out.x), py = static_cast<int32_t>(out.y);
    int32_t hits = 0;
    for (int32_t dy = -1; dy <= 1; ++dy)
      for (int32_t dx = -1; dx <= 1; ++dx) hits += (r.pixels[(py + dy) * kSize + px + dx] & 0xFFFFFFu) != 0;
    return hits > 0 ? 1 : 0;
  };
  const CASE cases[3] = {{false, false}, {true, false}, {true, true}};
  for (int32_t c = 0; c < 3; ++c) {
    ASSERT_EQ(Gfx_SetSceneTexture(&nodes[0], PLAYERDRESS_COLOR_SAMPLER, cases[c].body ? red : nullptr), 1);
    ASSERT_EQ(Gfx_SetSceneTexture(&nodes[1], PLAYERDRESS_COLOR_SAMPLER, cases[c].face ? red : nullptr), 1);
    nodes[2].pass_mask = 0x5u;  // an odd mask, as the dressing leaves them
    const uint32_t masks[3] = {nodes[0].pass_mask, nodes[1].pass_mask, nodes[2].pass_mask};
    TEXTURE_READ read;
    read.texture = &target;
    Gfx_BeginFrame();
    GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
    ASSERT_NE(buffer, nullptr);
    Gfx_SetTextureStage(buffer, 0, &other, nullptr);
    GFX_TEXTURE* depth = Gfx_GetTextureStage(buffer, 4, nullptr);
    Gfx_SetView(&view);
    PlayerModel_RenderPartToTexture(instance, &target);
    EXPECT_EQ(Gfx_GetTextureStage(buffer, 0, nullptr), &other) << c;
    EXPECT_EQ(Gfx_GetTextureStage(buffer, 4, nullptr), depth) << c;
    for (int32_t n = 0; n < 3; ++n) EXPECT_EQ(nodes[n].pass_mask, masks[n]) << c << " node " << n;
    ASSERT_EQ(Gfx_AddDrawCallback(nullptr, &TEXTURE_READ::Callback, &read), 1);
    Gfx_SetTextureStage(buffer, 0, nullptr, nullptr);
    Gfx_EndFrame();
    Gfx_WaitGpuIdle();
    ASSERT_EQ(read.done, 1) << c;
    drawn[c] = read.Drawn();
    torso[c] = at(read, 0.7f * MW::OPERATOR_MODEL_HEIGHT);
    head[c] = at(read, 0.925f * MW::OPERATOR_MODEL_HEIGHT);
  }
  EXPECT_EQ(drawn[0], 0) << "no bound colour slot (and the card never has one): the cleared texture";
  EXPECT_EQ(torso[1], 1) << "the body";
  EXPECT_EQ(head[1], 0) << "the head's slot holds nothing";
  EXPECT_EQ(torso[2], 1);
  EXPECT_EQ(head[2], 1) << "the body and the head";
  EXPECT_GT(drawn[1], 40);
  EXPECT_LT(drawn[2], kSize * kSize / 2) << "the clear around the figure";
  // Outside a frame nothing is recorded.
  PlayerModel_RenderPartToTexture(instance, &target);
  Gfx_ReleaseTexture(&other);
}

}  // namespace render_part_gl_test
