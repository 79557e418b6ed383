// Two floor players' sets, built and attached by hand on dress scenes and
// driven through frames on the headless device with the arena's skin
// set-up: each face node samples its own head package's texture, exactly
// one shorts node is shown, the shoe node switches textures only when the
// alternate-shoes flag changes, and the shown garment hides its segments.
#include <gtest/gtest.h>

#include <new>

#include "engine/memory/window.h"
#include "league/records/small_records.h"
#include "presentation/arena/models/skin_materials.h"
#include "render/playermodel/dress/dress_services.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/model_services.h"
#include "render/playermodel/player_model_set.h"
#include "render/playermodel/player_services.h"
#include "render/scene/materials/texture_slot.h"
#include "tests/render/playermodel/dress/dress_fixture.h"
#include "tests/support/pipeline_fixture.h"

namespace player_dress_frame_test {

namespace {

using dress_fixture::DRESS_SCENE;
using dress_fixture::SlotTexture;

constexpr uint32_t kFace = 0x793a1c89u, kShoe = 0xaf3ba66eu, kSleeve = 0x2f21f117u;
constexpr uint32_t kShorts[3] = {0xbd5d7bc8u, 0x03f81af3u, 0xf9968b6fu};
constexpr uint32_t kSegments[10] = {0x879b0e62u, 0x7874d79fu, 0x7e533fbfu, 0x9bc30253u, 0x7a95e1c4u,
                                    0x413ec657u, 0x1a31e15eu, 0x28265e54u, 0x1cfc2fcfu, 0xe2beff98u};

class PlayerDressFrame : public pipeline_fixture::PIPELINE_TEST {};

// One shown player: his loader, scenes, set and draw node.
struct SHOWN {
  dress_fixture::DRESS_LOADER loader;
  DRESS_SCENE head{{kFace, 0xc1f2b04cu}};
  DRESS_SCENE body{{kShorts[0], kShorts[1], kShorts[2], kShoe, kSleeve, 0x206ce0a7u, kSegments[0], kSegments[1],
                    kSegments[2], kSegments[3], kSegments[4], kSegments[5], kSegments[6], kSegments[7],
                    kSegments[8], kSegments[9]}};
  uint8_t* memory = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  PLAYERMODEL_SET* set = new (memory) PLAYERMODEL_SET();
  UNIFORMDATA uniform{};
  MATCH_PLAYER player{};
  PLAYERMODEL_NODE node{};
  alignas(16) KZMATRIX pose[PLAYERMODEL_POSE_MATRICES];
  alignas(16) KZMATRIX world[20];
  GFX_TEXTURE *face, *shoe, *shoe_normal, *alternate;

  SHOWN(dress_fixture::TEXTURES* textures, uint32_t shorts_word, uint32_t left_sleeve) {
    face = textures->Make();
    shoe = textures->Make();
    shoe_normal = textures->Make();
    alternate = textures->Make();
    loader.Add(PLAYERLOADER_LOOKUP_PLAYER, 0xae2d486au, face);  // the head package's face colour
    loader.Add(PLAYERLOADER_LOOKUP_SHOE, 0x94a6a1d2u, shoe);
    loader.Add(PLAYERLOADER_LOOKUP_SHOE, 0x907c7129u, shoe_normal);
    loader.Add(PLAYERLOADER_LOOKUP_GLOBAL, 0xd43ce53bu, alternate);
    uniform.word52 = shorts_word;
    player.loader = &loader;
    player.uniform = &uniform;
    player.row.appearance[2] = left_sleeve << 10;
    player.draw_node = &node;
    for (KZMATRIX& m : pose) m = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    for (KZMATRIX& m : world) m = pose[0];
    node.player = &player;
    node.mode = 3;
    node.set = set;
    node.pose = pose;
    node.world_matrices = world;
    set->floor.Init();
    set->floor.parts[2].instance = body.instance();
    set->floor.parts[3].instance = head.instance();
    const PLAYERMODEL_OPTIONS options{1, 1, 1};
    PLAYERMODEL_SET::Attach(set, &player, &options);
  }
  ~SHOWN() {
    PLAYERMODEL_SET::Release(set);
    set->~PLAYERMODEL_SET();
    Window_FreePages(memory, KZWINDOW_GRANULE);
  }
  void Frame() {
    Gfx_BeginFrame();
    PLAYERMODEL_SET::Update(set, &node);
    PLAYERMODEL_SET::DrawFirst(set, &node, 1);
    PLAYERMODEL_SET::DrawSecond(set, &node, 1);
    PLAYERMODEL_SET::ClearFlags(set, &node);
    Gfx_EndFrame();
    Gfx_WaitGpuIdle();
  }
  int32_t ShownShorts() const {
    int32_t n = 0;
    for (uint32_t s : kShorts) n += body.Node(s)->pass_mask != 0;
    return n;
  }
};

int32_t Level0() { return 0; }

}  // namespace

TEST_F(PlayerDressFrame, FacesShortsShoesAndGarmentSegmentsOfTwoPlayers) {
  PLAYERMODEL_SERVICES services = PlayerModel_EmptyServices();
  services.detail_level = &Level0;
  PlayerModel_SetPlayerServices(&services);
  PLAYERMODEL_MODEL_SERVICES draws{};
  PlayerModel_SetModelServices(&draws);
  PLAYERDRESS_SERVICES dress{};
  dress.setup_skin_material = [](GFX_SCENE_NODE* node, int32_t quality, int32_t variant, GFX_TEXTURE* colour,
                                GFX_TEXTURE* normal, GFX_TEXTURE* detail) {
    Arena_SetupSkinMaterial(node, quality, variant, colour, normal, detail);
  };
  PlayerDress_SetServices(&dress);
  PlayerModel_SetCullingMode(0);
  {
    dress_fixture::TEXTURES textures;
    SHOWN a(&textures, 0x40000000u, 1), b(&textures, 0x80000000u, 0);
    for (SHOWN* s : {&a, &b}) s->Frame();

    EXPECT_EQ(SlotTexture(a.head.Node(kFace), 0x65347cf4u), a.face);
    EXPECT_EQ(SlotTexture(b.head.Node(kFace), 0x65347cf4u), b.face);
    EXPECT_EQ(a.ShownShorts(), 1);
    EXPECT_NE(a.body.Node(kShorts[1])->pass_mask, 0u) << "shorts style 1";
    EXPECT_EQ(b.ShownShorts(), 1);
    EXPECT_NE(b.body.Node(kShorts[2])->pass_mask, 0u) << "shorts style 2";
    // Player a wears the left sleeve: segments 5-7 are off; b's stay on.
    for (int32_t bit = 0; bit < 10; ++bit) {
      EXPECT_EQ(a.body.Node(kSegments[bit])->pass_mask != 0, bit < 5 || bit > 7) << bit;
      EXPECT_NE(b.body.Node(kSegments[bit])->pass_mask, 0u) << bit;
    }

    // Shoes: the normal pair after binding; the alternate pair once the
    // flag is set; a frame with the flag unchanged leaves the slot alone.
    GFX_SCENE_NODE* shoe = a.body.Node(kShoe);
    EXPECT_EQ(SlotTexture(shoe, 0x65347cf4u), a.shoe);
    EXPECT_EQ(SlotTexture(shoe, 0x6096ed02u), a.shoe_normal);
    a.node.alternate_shoes = 1;
    a.Frame();
    EXPECT_EQ(SlotTexture(shoe, 0x65347cf4u), a.alternate);
    Gfx_SetSceneTexture(shoe, 0x65347cf4u, a.face);
    a.Frame();
    EXPECT_EQ(SlotTexture(shoe, 0x65347cf4u), a.face) << "no change of the flag: no switch";
    a.node.alternate_shoes = 0;
    a.Frame();
    EXPECT_EQ(SlotTexture(shoe, 0x65347cf4u), a.shoe);
  }
  PlayerDress_SetServices(nullptr);
  PlayerModel_SetCullingMode(2);
  PlayerModel_SetModelServices(nullptr);
  PlayerModel_SetPlayerServices(nullptr);
}

}  // namespace player_dress_frame_test
