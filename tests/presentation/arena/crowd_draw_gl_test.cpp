// The crowd drawn on the OpenGL device (Mesa through EGL; skipped without
// a 3.3 core context) and read back: four seats of a fixture stand, each
// tinted one pure colour, show their members at the seats' projected
// pixels in their colours, the gaps between them stay clear; the fixture's
// card row (above the cut-off) is drawn by the second pass as one quad
// from the atlas the bake rendered: the baked members in the card
// material's colour, the atlas's empty background and the density's
// hidden members not drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "presentation/arena/arena_init.h"
#include "presentation/arena/crowd/crowd_instance.h"
#include "presentation/arena/crowd/crowd_pose.h"
#include "presentation/arena/crowd/crowd_renderer.h"
#include "render/command/render_targets.h"
#include "engine/memory/window.h"
#include "render/command/module_data.h"
#include "render/device/device_state.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/mesh_buffers.h"
#include "render/scene/scene_handlers.h"
#include "tests/render/scene/gl_draw_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/crowd/crowd_model_writer.h"
#include "tools/crowd/crowd_writer.h"
#include "tools/package/package_writer.h"

namespace crowd_draw_gl_test {
namespace {

constexpr uint32_t kView = 64;
constexpr uint32_t kClear = 0xFF000000u;
constexpr uint32_t kContext = 0x6C0D3A11u;
const float kCardColour[4] = {1.0f, 0.0f, 1.0f, 1.0f};  // magenta
// Seat tints (red, green, blue) and the colour each shows.
constexpr uint8_t kTints[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
constexpr uint32_t kShown[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};

// A card-only row high at the back, then one row of four seats.
std::vector<uint8_t> FixtureStand() {
  CROWD_DATA_DESC d;
  const float cs[3] = {-200, 600, -700}, ce[3] = {200, 600, -700};
  CrowdWriter_AddRow(&d, cs, ce, 180.0f, -4, 1);  // depicts four members
  d.first_seat_group = 1;
  const float ss[3] = {-240, 0, -300}, se[3] = {240, 0, -300};
  CrowdWriter_AddRow(&d, ss, se, 180.0f, 4, 2);
  for (int32_t k = 0; k < 4; ++k) {
    CROWD_SEAT_RECORD& s = d.seats[static_cast<size_t>(k)];
    for (int32_t c = 0; c < 3; ++c) s.tint[c] = kTints[k][c];
    s.tint[3] = 128;
    s.density_threshold = 0;
  }
  return CrowdWriter_BuildData(d);
}

GFX_GPU_RESOURCE_LISTS* lists = nullptr;
const GFX_GPU_RESOURCE_HOST kHost = {
    [] { return lists; },
    [] { return int32_t{1}; },
    []() -> GPU_DEVICE* { return Gfx_GetModuleData()->shared_device; },
    [] { return int32_t{1}; },
    [] { return int32_t{0}; },
    [] {},
    [] {},
    [] { return uint32_t{0}; },
    [] { return GPU_HANDLE{0}; },
    nullptr,
};

class CrowdDrawGl : public gl_draw_fixture::GL_DRAW_TEST {
 protected:
  void SetUp() override {
    width = height = kView;
    GL_DRAW_TEST::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Model buffers and declarations as the frame cycle makes them: the
    // declaration builder, and the device's lists run on this thread.
    Gfx_InitDeviceBuffers();
    buffers = 1;
    kept_builder = m->declaration_builder;
    Gfx_InstallDeclarationBuilder();
    lists_memory = Window_AllocPages(KZWINDOW_GRANULE, 1);
    lists = static_cast<GFX_GPU_RESOURCE_LISTS*>(lists_memory);
    Gfx_InitGpuResourceLists(lists);
    Gfx_SetGpuResourceHost(&kHost);
    test_support::ResetResourceRegistry();
    Arena_RegisterCrowdDataHandler();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK block;
    const auto append = [&](uint32_t name, uint32_t type, const std::vector<uint8_t>& bytes) {
      block.data.resize((block.data.size() + 15) & ~size_t{15});
      PACKAGE_WRITER_ITEM item;
      item.name_hash = name;
      item.type_hash = type;
      item.offsets = {static_cast<uint32_t>(block.data.size())};
      d.items.push_back(item);
      block.data.insert(block.data.end(), bytes.begin(), bytes.end());
    };
    append(CROWDDATA_ITEM_NAME, CROWDDATA_RESOURCE_TYPE, FixtureStand());
    append(CROWD_MODEL_SCENE_NAME, CROWD_SCENE_TYPE, CrowdModel_BuildScene());
    append(0x80FE4F18u, CROWD_SCENE_TYPE, CrowdModel_BuildCardScene(kCardColour));
    d.blocks.push_back(std::move(block));
    std::vector<uint8_t> file;
    ASSERT_EQ(PackageWriter_Build(d, &file), 1);
    files.Add("stand.iff", file);
    ASSERT_EQ(Util_LoadContext(&context, kContext, u"pkgmem:stand.iff", 0, &heap.list, nullptr, work.data(),
                               static_cast<uint32_t>(work.size()), 0, 1, 1),
              1);
    loaded = 1;
    scene = static_cast<GFX_SCENE_INSTANCE*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, 0, CROWD_MODEL_SCENE_NAME, CROWD_SCENE_TYPE, 0, nullptr, 0));
    cards = static_cast<GFX_SCENE_INSTANCE*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, 0, 0x80FE4F18u, CROWD_SCENE_TYPE, 0, nullptr, 0));
    data = static_cast<const CROWD_DATA_HEADER*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, 0, CROWDDATA_ITEM_NAME, CROWDDATA_RESOURCE_TYPE, 0, nullptr, 0));
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(cards, nullptr);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(Arena_BuildCrowdDescriptors(scene, descriptors), 1);
    Gfx_InitDeviceState(nullptr, nullptr);
    device_state = 1;
    CROWD_INSTANCE_CREATE b{};
    b.model_scene = scene;
    b.bake_pass_mask = 2;
    b.draw_pass_mask = 1;
    b.second_scene = cards;
    b.scene_object = cards->Nodes();
    b.texture_format = 21;
    b.atlas_width = 1024;
    b.atlas_height = 256;
    b.atlas_levels = 5;
    b.pose_slot_count = CROWD_POSE_SLOT_COUNT;
    b.descriptor_count = CROWD_PROTOTYPE_COUNT;
    b.descriptors = descriptors;
    ASSERT_EQ(instance.Create(&b, data, &Arena_GetDefaultCrowdAllocators()), 1);
    // The atlas's targets on the device, as the program's device thread
    // makes them.
    for (int32_t t = 0; t < 4; ++t) {
      ASSERT_NE(instance.AtlasTarget(t), nullptr) << "target " << t;
      Gfx_CreateGpuObjectNow(&instance.AtlasTarget(t)->device);
    }
  }
  void TearDown() override {
    // The test's frames are replayed in place: no frame holds the targets.
    for (int32_t t = 0; t < 4; ++t)
      if (GFX_TEXTURE* target = instance.AtlasTarget(t)) target->last_use = 0;
    instance.Destroy();
    if (device_state) Gfx_ReleaseDeviceState();
    if (loaded) {
      Util_UnloadContextByHash(kContext);
      Gfx_GetSceneResourceHandler()->Unlink();
      test_support::ResetResourceRegistry();
    }
    if (buffers) {
      Gfx_SetGpuResourceHost(nullptr);
      Gfx_ReleaseDeviceBuffers();
      m->declaration_builder = kept_builder;
      Window_FreePages(lists_memory, KZWINDOW_GRANULE);
      lists = nullptr;
    }
    GL_DRAW_TEST::TearDown();
  }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  KZSTATICCONTEXT context;
  int32_t loaded = 0, buffers = 0, device_state = 0;
  void* lists_memory = nullptr;
  uint32_t (*kept_builder)(GFX_VERTEX_LAYOUT*) = nullptr;
  GFX_SCENE_INSTANCE* scene = nullptr;
  GFX_SCENE_INSTANCE* cards = nullptr;
  const CROWD_DATA_HEADER* data = nullptr;
  CROWD_PROTOTYPE_DESC descriptors[CROWD_PROTOTYPE_COUNT] = {};
  CROWD_INSTANCE instance;

  // Every pose slot the seated rest pose, its root 45 cm above the seat;
  // the slots from lifted_from on 60 cm higher.
  void PoseEverySlot(int32_t lifted_from = CROWD_PROTOTYPE_COUNT) {
    for (int32_t p = 0; p < CROWD_PROTOTYPE_COUNT; ++p) {
      ANIM_JOINT joints[ANIM_POSE_JOINTS] = {};
      for (int32_t j = 0; j < CROWD_POSE_JOINTS; ++j) {
        joints[j].rotation = {1.0f, 0.0f, 0.0f, 0.0f};
        joints[j].translation = {0.0f, j ? 12.0f : 0.0f, 0.0f, 1.0f};
      }
      const float root[3] = {0.0f, p >= lifted_from ? 105.0f : 45.0f, 0.0f};
      KZMATRIX pose[CROWD_POSE_JOINTS];
      ASSERT_EQ(Arena_PoseSlotToModelSpace(scene->GetSkeleton(descriptors[p].skeleton), joints, root, pose), 1);
      instance.SetPoseSlot(p, p, 1.0f, pose, 0);
    }
  }
};

TEST_F(CrowdDrawGl, FourSeatsAndACardRowLandOnTheirProjectedPixels) {
  NewFrame(kClear);
  Gfx_ClearColor(writer, 1, 1.0f, 0, 1, kClear, 1);
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye{0.0f, 250.0f, 500.0f, 1.0f}, target{0.0f, 250.0f, -300.0f, 1.0f};
  view.LookAt(&eye, &target);
  Gfx_SetCurrentView(writer, &view);
  PoseEverySlot();
  CROWD_DRAW_PARAMS params{};
  Arena_FillCrowdDrawParams(1350.0f, &params);
  Arena_PackCrowdLodTable(Arena_GetCrowdStartLodTable(), &params);
  instance.Draw(params, &view, 1.0f);
  EXPECT_EQ(instance.LastCounts().members, 4);
  EXPECT_EQ(instance.CardRowCount(), 1);
  instance.DrawSecondPass(params, 1.0f);
  EXPECT_EQ(instance.LastCounts().card_quads, 1);
  Gfx_RunCreationList(lists);
  Gfx_RunTransferList(lists);
  const std::vector<uint32_t> pixels = ReplayAndRead();
  const auto at = [&](float x, float y, float z) {
    KZVECTOR4 p{x, y, z, 1.0f}, s;
    view.Project(&p, &s);
    const int32_t col = static_cast<int32_t>(s.x), row = static_cast<int32_t>(s.y);
    EXPECT_TRUE(col >= 0 && col < static_cast<int32_t>(kView) && row >= 0 && row < static_cast<int32_t>(kView));
    return pixels[static_cast<size_t>(row) * kView + static_cast<size_t>(col)];
  };
  for (int32_t k = 0; k < 4; ++k) {
    const CROWD_SEAT_RECORD& s = data->seats.get()[k];
    // The torso: 25 cm above the seated pelvis, 45 cm above the seat.
    ExpectNear(at(s.x, s.y + 80.0f, s.z), kShown[k], "member's torso");
    if (k < 3) {
      const CROWD_SEAT_RECORD& n = data->seats.get()[k + 1];
      EXPECT_EQ(at(0.5f * (s.x + n.x), s.y + 80.0f, s.z), kClear) << "between seats " << k << " and " << k + 1;
    }
  }
  EXPECT_EQ(at(0.0f, 560.0f, -700.0f), kClear) << "below the card";
  EXPECT_EQ(at(-240.0f, 690.0f, -700.0f), kClear) << "beside the card";
}

// A card pixel of a baked member: the material's magenta scaled by the
// member's cover of the sampled atlas texels (at least half, or it is not
// drawn).
void ExpectMember(uint32_t got, const char* what) {
  const int r = (got >> 16) & 255, g = (got >> 8) & 255, b = got & 255;
  EXPECT_GE(r, 120) << what << std::hex << " got " << got;
  EXPECT_LE(std::abs(r - b), 2) << what << std::hex << " got " << got;
  EXPECT_LE(g, 2) << what << std::hex << " got " << got;
}

TEST_F(CrowdDrawGl, TheCardRowShowsTheBakedMembersOfTheAtlas) {
  // The card row runs from x = -200 to 200 at z = -700, 600 to 780 cm high,
  // facing the court: cell k of its 120 cm cells (x from 120k) shows the
  // baked member of atlas cell k mod 60 (15 to a row, 4 rows), seated 3 cm
  // above the cell's floor in its 240 cm height, which the card's 180 cm
  // carry. Cell 0 shows pose slot 0; cell -1 slot 59, whose member the
  // last row's slots (45 on) sit 60 cm higher, 45 cm on the card.
  struct CASE {
    float density;
    int members;
  };
  for (const CASE c : {CASE{1.0f, 1}, CASE{0.0f, 0}}) {
    SCOPED_TRACE(c.density);
    NewFrame(kClear);
    Gfx_ClearColor(writer, 1, 1.0f, 0, 1, kClear, 1);
    PoseEverySlot(45);
    CROWD_DRAW_PARAMS params{};
    Arena_FillCrowdDrawParams(1350.0f, &params);
    Arena_PackCrowdLodTable(Arena_GetCrowdStartLodTable(), &params);
    params.bake_level = 1;
    instance.BakePoses(params);
    EXPECT_EQ(instance.LastBake().members, instance.CardRecordCount()) << "every cell baked";
    GFX_VIEW view;
    Gfx_InitPerspectiveView(&view, nullptr);
    const KZVECTOR4 eye{0.0f, 690.0f, -380.0f, 1.0f}, target{0.0f, 690.0f, -700.0f, 1.0f};
    view.LookAt(&eye, &target);
    Gfx_SetCurrentView(writer, &view);
    instance.Draw(params, &view, c.density);
    instance.DrawSecondPass(params, c.density);
    EXPECT_EQ(instance.LastCounts().card_quads, 1);
    Gfx_RunCreationList(lists);
    Gfx_RunTransferList(lists);
    const std::vector<uint32_t> pixels = ReplayAndRead();
    const auto at = [&](float x, float y) {
      KZVECTOR4 p{x, y, -700.0f, 1.0f}, s;
      view.Project(&p, &s);
      const int32_t col = static_cast<int32_t>(s.x), row = static_cast<int32_t>(s.y);
      EXPECT_TRUE(col >= 0 && col < static_cast<int32_t>(kView) && row >= 0 && row < static_cast<int32_t>(kView));
      return pixels[static_cast<size_t>(row) * kView + static_cast<size_t>(col)];
    };
    // Torsos: 80 cm above the seat, (3 + 80) / 240 of the card's height;
    // the lifted member's 45 cm higher, above the other's head.
    const float torso = 600.0f + 180.0f * 83.0f / 240.0f, lifted = torso + 45.0f;
    if (c.members) {
      ExpectMember(at(60.0f, torso), "pose slot 0's torso in cell 0");
      ExpectMember(at(-60.0f, lifted), "pose slot 59's torso in cell -1");
      ExpectMember(at(180.0f, torso), "pose slot 1's torso in cell 1");
    } else {
      for (const float x : {60.0f, -60.0f, 180.0f}) EXPECT_EQ(at(x, torso), kClear) << "a member the density hides";
      EXPECT_EQ(at(-60.0f, lifted), kClear) << "a member the density hides";
    }
    EXPECT_EQ(at(60.0f, lifted), kClear) << "above slot 0's head";
    EXPECT_EQ(at(0.0f, torso), kClear) << "between two cells' members";
    EXPECT_EQ(at(60.0f, 600.0f + 180.0f * 0.92f), kClear) << "above a member's head";
  }
}

}  // namespace
}  // namespace crowd_draw_gl_test
