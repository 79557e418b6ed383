// The shown players' own packages in the program's own game
// (tools/app/kzmatch_game.h) on the built data set: the match set-up
// requests every player's head and shoe packages in one batch, they load,
// and each player's loader finds his face texture in his head package and
// his shoe texture in his current shoes; the shared game data package's
// player scenes and each player's head scenes are bound, with the nodes
// the models address and the floor head's rig block; the composition worker runs and
// every player's composition is worked off (the roster players' swaps
// complete at once, rookies' chest copies run or are skipped once loading
// is idle).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "render/playermodel/dress/player_texture.h"
#include "render/playermodel/player_loader.h"
#include "render/playermodel/player_model.h"
#include "render/playermodel/player_model_variants.h"
#include "render/playermodel/player_names.h"
#include "render/playermodel/player_services.h"
#include "render/playermodel/uniform_textures.h"
#include "render/resource/pixel_convert.h"
#include "render/resource/texture.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_part.h"
#include "render/model/model.h"
#include "shell/match/match_records.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"
#include "ui/text/textures/texture_compress.h"
#include "tools/players/player_content_writer.h"
#include "tools/players/player_scene_writer.h"
#include "tools/players/uniform_content_writer.h"

namespace player_packages_game_test {

struct WATCH {
  int64_t checked_frame = -1;
  int32_t players = 0, loaded = 0, faces = 0, shoes = 0, current = 0, composed = 0;
  int32_t composition_state = -1, queued = -1;
  std::vector<uint32_t> head_contexts;
  int32_t global_scenes = 0, global_expected = 0, body_nodes = 0;
  int32_t floor_heads = 0, rigged_heads = 0, faces_nodes = 0, bench_heads = 0, low_heads = 0;

  // Every parameter the models write on that node is found there.
  static int Has(GFX_SCENE_INSTANCE* scene, uint32_t node, std::initializer_list<uint32_t> parameters) {
    GFX_SCENE_NODE* n = scene ? PlayerModel_FindNode(scene, node) : nullptr;
    if (!n) return 0;
    for (uint32_t p : parameters) {
      GFX_PARAMETER_HANDLE h;
      if (!Gfx_FindSceneParameter(n, p, &h)) return 0;
    }
    return 1;
  }
  static GFX_SCENE_INSTANCE* Head(PLAYERLOADER_GAME* loader, uint32_t hash) {
    return static_cast<GFX_SCENE_INSTANCE*>(
        loader->FindResource(PLAYERLOADER_LOOKUP_PLAYER, PLAYERMODEL_SCENE_TYPE, hash));
  }

  static void OnFrame(int64_t frame, void* context) {
    WATCH* self = static_cast<WATCH*>(context);
    if (frame != 30) return;
    self->checked_frame = frame;
    // "gamedata.iff" loads as its own static context.
    for (const PLAYER_CONTENT_ITEM& item : PlayerSceneWriter_GlobalScenes()) {
      ++self->global_expected;
      self->global_scenes += Util_FindResource(KZRESOURCE_DATA_KIND, 0x3df16510u, item.name_hash,
                                               PLAYERMODEL_SCENE_TYPE, 0, nullptr, 0) != nullptr;
    }
    // The default body's skin nodes carry the two body groups, its jersey
    // node the heading, and it has a shoe node.
    auto* body = static_cast<GFX_SCENE_INSTANCE*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, 0, PLAYERMODEL_FLOOR_BODIES[2], PLAYERMODEL_SCENE_TYPE, 0, nullptr, 0));
    self->body_nodes = Has(body, 0x206ce0a7u, {0x951d65fau, 0x50ba5b74u}) && Has(body, 0x6140d372u, {0x336a6e4eu}) &&
                       Has(body, 0x545ad06cu, {PLAYER_SCENE_HEADING_PARAMETER}) && Has(body, PLAYER_SCENE_SHOE_NODE, {});
    self->composition_state = PlayerTexture_GetModuleState();
    self->queued = PlayerTexture_QueuedCount();
    for (MATCH_PLAYER* r = Main_GetFirstGamePlayer(0); r; r = Main_GetNextGamePlayer(r)) {
      ++self->players;
      auto* loader = static_cast<PLAYERLOADER_GAME*>(r->loader);
      if (!loader || !loader->IsLoaded()) continue;
      ++self->loaded;
      self->head_contexts.push_back(loader->GetPlayerContext());
      self->faces += loader->FindResource(PLAYERLOADER_LOOKUP_PLAYER, PLAYERLOADER_TEXTURE_TYPE,
                                          PLAYER_CONTENT_FACE_TEXTURE) != nullptr;
      self->shoes += loader->FindResource(PLAYERLOADER_LOOKUP_SHOE, PLAYERLOADER_TEXTURE_TYPE,
                                          PLAYER_CONTENT_SHOE_TEXTURE) != nullptr;
      self->current += loader->shoe_states[0] == PLAYERLOADER_SHOE_CURRENT;
      if (GFX_SCENE_INSTANCE* head = Head(loader, PLAYER_SCENE_FLOOR_HEAD)) {
        ++self->floor_heads;
        const GFX_SCENE_PART* part = PlayerModel_GetFirstPart(head);
        self->rigged_heads += head->mathnode && part &&
                              Gfx_GetModelJointCount(part->model.get()) == PLAYER_SCENE_HEAD_JOINTS;
        self->faces_nodes += Has(head, PLAYER_SCENE_FACE_NODE, {PLAYER_SCENE_HEADING_PARAMETER, 0x951d65fau, 0x50ba5b74u}) &&
                             Has(head, PLAYER_SCENE_EYE_NODE, {0xc19bd796u, 0xf073cd0bu});
      }
      self->bench_heads += Head(loader, PLAYER_SCENE_BENCH_HEAD) != nullptr;
      self->low_heads += Head(loader, PLAYER_SCENE_LOW_HEAD) != nullptr;
      const PLAYERTEXTURE_STATE& s = loader->composition;
      self->composed += s.done[0] && s.done[1] && s.done[2] && s.done[3];
    }
  }
};

// Each player's uniform textures bound for his player slot (his place in
// the game's player list), as the model set's material binding will.
// Equal within the block compression's rounding, alpha exact.
bool Near(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8) return false;
  return (a >> 24) == (b >> 24);
}

struct UNIFORMS {
  int64_t checked_frame = -1;
  int32_t level = -1, players = 0, plates = 0, numbers = 0, inked = 0, named = 0, compressed = 0, sides[2] = {};

  static GFX_TEXTURE* SlotTexture(uint32_t base, int32_t slot) {
    return static_cast<GFX_TEXTURE*>(Util_FindResource(KZRESOURCE_DATA_KIND, 0, PlayerNames_ExtendBySlot(base, slot),
                                                       PLAYERLOADER_TEXTURE_TYPE, 0, nullptr, 0));
  }
  static void OnFrame(int64_t frame, void* context) {
    UNIFORMS* self = static_cast<UNIFORMS*>(context);
    if (frame != 30) return;
    self->checked_frame = frame;
    self->level = PlayerModel_GetPlayerServices().detail_level();
    int32_t slot = 0;
    for (MATCH_PLAYER* r = Main_GetFirstGamePlayer(0); r && slot < UNIFORM_CONTENT_SLOTS; r = Main_GetNextGamePlayer(r), ++slot) {
      ++self->players;
      PlayerModel_BindUniformTextures(r, slot);
      GFX_TEXTURE* plate = SlotTexture(self->level == 2 ? UNIFORM_LOW_PLATE : UNIFORM_NAME_PLATE, slot);
      GFX_TEXTURE* number = SlotTexture(self->level == 2 ? UNIFORM_LOW_PLATE : UNIFORM_NUMBER, slot);
      self->plates += plate && r->name_plate_texture == plate;
      self->numbers += number && r->number_texture == number;
      if (!number || r->number_texture != number) continue;
      // The number's fill is the side's body colour with alpha 0; the
      // digits' ink shows in the middle of the texture.
      int32_t side = -1;
      for (int32_t s = 0; s < 2; ++s)
        if (Near(Gfx_GetTexel(number, 0, 0, 0, 0, 0, 0), UniformContentWriter_Body(s) & 0x00FFFFFFu)) side = s;
      if (side < 0) continue;
      ++self->sides[side];
      self->compressed += number->format == GAMETEXT_DXT5;
      int32_t ink = 0;
      for (int32_t y = 0; y < static_cast<int32_t>(UNIFORM_CONTENT_NUMBER_HEIGHT); ++y)
        for (int32_t x = 0; x < static_cast<int32_t>(UNIFORM_CONTENT_NUMBER_WIDTH); ++x)
          ink += Near(Gfx_GetTexel(number, static_cast<uint32_t>(x), static_cast<uint32_t>(y), 0, 0, 0, 0),
                      UniformContentWriter_Ink(side));
      self->inked += ink > 0;
      // His name's letters in the side's ink on the plate.
      int32_t letters = 0;
      for (int32_t y = 0; plate && y < static_cast<int32_t>(UNIFORM_CONTENT_PLATE_HEIGHT); ++y)
        for (int32_t x = 0; x < static_cast<int32_t>(UNIFORM_CONTENT_PLATE_WIDTH); ++x)
          letters += Gfx_GetTexel(plate, static_cast<uint32_t>(x), static_cast<uint32_t>(y), 0, 0, 0, 0) ==
                     UniformContentWriter_Ink(side);
      self->named += letters > 0;
    }
  }
};

class PLAYER_PACKAGES_GAME : public program_game::PROGRAM_GAME {};

TEST_F(PLAYER_PACKAGES_GAME, EachPlayersNamePlateAndNumberAreBoundAndBothAreWrittenInHisSidesColours) {
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 5;
  options.frame_limit = 40;
  UNIFORMS watch;
  options.frame = &UNIFORMS::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_EQ(watch.checked_frame, 30);
  ASSERT_GE(watch.players, 10);
  EXPECT_EQ(watch.plates, watch.players);
  EXPECT_EQ(watch.numbers, watch.players);
  if (watch.level != 2) {
    EXPECT_EQ(watch.inked, watch.players) << "the digits' ink is on every number";
    EXPECT_EQ(watch.named, watch.players) << "every name plate carries his name";
    EXPECT_GT(watch.sides[0], 0);
    EXPECT_GT(watch.sides[1], 0);
    EXPECT_EQ(watch.compressed, watch.players) << "numbers are compressed at levels 0 and 1";
  }
}

TEST_F(PLAYER_PACKAGES_GAME, EveryPlayersHeadAndShoePackagesLoadAndTheirTexturesAreFound) {
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 3;
  options.frame_limit = 40;
  WATCH watch;
  options.frame = &WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_EQ(watch.checked_frame, 30);
  ASSERT_GE(watch.players, 10);
  EXPECT_EQ(watch.loaded, watch.players);
  EXPECT_EQ(watch.faces, watch.players);
  EXPECT_EQ(watch.shoes, watch.players);
  EXPECT_EQ(watch.current, watch.players);
  EXPECT_EQ(watch.global_scenes, watch.global_expected);
  EXPECT_EQ(watch.global_expected, 10);
  EXPECT_EQ(watch.body_nodes, 1);
  EXPECT_EQ(watch.floor_heads, watch.players);
  EXPECT_EQ(watch.rigged_heads, watch.players);
  EXPECT_EQ(watch.faces_nodes, watch.players);
  EXPECT_EQ(watch.bench_heads, watch.players);
  EXPECT_EQ(watch.low_heads, watch.players);
  EXPECT_EQ(watch.composition_state, PLAYERTEXTURE_WORKING);
  EXPECT_EQ(watch.queued, 0);
  EXPECT_EQ(watch.composed, watch.players);
  // Each player's head has a context of its own, shared heads included.
  std::vector<uint32_t> unique = watch.head_contexts;
  std::sort(unique.begin(), unique.end());
  EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end());
}

}  // namespace player_packages_game_test
