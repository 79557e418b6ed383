// The arena's model kinds over the made-up arena content: clone sizing and
// kind blocks, the referees (three rows, heights, placement, passes and
// release), the court-side boys (camera hide, the sideline setting, the
// mop's pants textures), the models' pass-state bracket and the edge cases
// of the four passes, the mascot's variants and the scene copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "engine/memory/main_heap.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "presentation/arena/models/arena_model.h"
#include "presentation/arena/models/court_boy_models.h"
#include "presentation/arena/models/mascot_model.h"
#include "presentation/arena/models/referee_models.h"
#include "presentation/arena/models/scene_copies.h"
#include "presentation/arena/models/skin_materials.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"
#include "tools/model/model_writer.h"
#include "render/effects/fx_tweakables.h"
#include "render/playermodel/cloth/cloth_resource.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "render/playermodel/cloth/scene_cloth.h"
#include "render/resource/texture_handler.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "tests/league/roster_fixture.h"
#include "tests/render/command/replay_device_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/arena/arena_writer.h"
#include "tools/effects/fx_tweakables_writer.h"

namespace arena_models_test {

using namespace package_test;

// Finds the slot in the node's definition, then reads the texture from the binding that lies
// binding_offset bytes into the node's own data. A missing node, definition or slot gives null,
// and so does a slot with no texture bound, which is why tests that need the difference check the
// node first.
GFX_TEXTURE* SlotTexture(GFX_SCENE_NODE* node, uint32_t slot) {
  const GFX_TEXTURE_SLOT* s = node && node->definition ? Gfx_FindTextureSlot(node->definition.get(), slot) : nullptr;
  return s ? reinterpret_cast<const GFX_TEXTURE_BINDING*>(node->data.get() + s->binding_offset)->texture.get()
           : nullptr;
}

// ------------------------------------------------------- sizes and blocks

TEST(ArenaModelSizes, EachSceneRaisesToItsAlignmentAndTheTotalToTheLargest) {
  struct ROW {
    uint32_t size, align;
    std::vector<uint32_t> sizes, aligns;
    uint32_t want_size, want_align;
  };
  const ROW rows[] = {
      // 200 -> 200 + 100 = 300 -> raised to 64: 320 + 50 = 370 -> 384.
      {200, 16, {100, 50}, {16, 64}, 384, 64},
      // The other order: 200 -> 256 + 50 = 306 -> 320 + 100 = 420 -> 448.
      {200, 16, {50, 100}, {64, 16}, 448, 64},
      {200, 16, {}, {}, 208, 16},
      {1, 0, {}, {}, 16, 16},
  };
  // The last two rows have no scenes: 200 rises to 208, the next multiple of 16, and an alignment
  // of 0 counts as 16, so a size of 1 becomes 16. The first two rows differ only in the order of
  // their scenes, yet end at 384 and 448, so a clone has to lay out its scenes in the same order
  // in which they were measured.
  for (const ROW& r : rows) {
    uint32_t size = 0, align = 0;
    Arena_ComputeCloneSize(r.size, r.align, r.sizes.data(), r.aligns.data(), static_cast<int32_t>(r.sizes.size()),
                           &size, &align);
    EXPECT_EQ(size, r.want_size) << r.size << " with " << r.sizes.size();
    EXPECT_EQ(align, r.want_align);
  }
  // Three clones of 384 at 64: 3 x 384 + the 24 bytes of pointers raised to 64.
  EXPECT_EQ(Arena_ModelBlockBytes(3, 384, 64), 3u * 384u + 64u);
  EXPECT_EQ(Arena_ModelBlockBytes(0, 384, 64), 0u);
}

TEST(ArenaModelSizes, NoCountOrNoBlockBuildsNothing) {
  // Rounded up to a multiple of 16, so that a second clone placed kSize bytes after the first is
  // aligned as well.
  constexpr uint32_t kSize = (sizeof(MODEL_PROP) + 15) / 16 * 16;
  MODEL_PROP tmpl(nullptr, kSize, 16, 0);
  int32_t clones = 0;
  // Builds the prop in place in the block's memory and counts the calls, which lets the test prove
  // that a refused build constructed nothing. The last parameter goes unused because this template
  // has no scene to copy.
  const auto clone = [&clones](const MODEL_PROP& from, uint8_t* at, uint8_t**) {
    ++clones;
    return new (at) MODEL_PROP(from.scene, from.clone_size, from.clone_align, 0);
  };
  const auto dress = [](MODEL_PROP*, int32_t) {};
  ARENA_MODEL_BLOCK kind;
  Arena_BuildModelBlock(&kind, tmpl, 0, 1, __LINE__, clone, dress);
  EXPECT_EQ(kind.count, 0);
  EXPECT_EQ(kind.block, nullptr);
  // A block the heap cannot give.
  tmpl.clone_size = 0x7FFFFFF0u;
  // Two clones of 0x7FFFFFF0 bytes take 0xFFFFFFE0, and 16 bytes of pointers bring that to
  // 0xFFFFFFF0. The sum still fits 32 bits, so it is the heap that turns the request down and not
  // a wrapped, small size that slips through.
  Arena_BuildModelBlock(&kind, tmpl, 2, 1, __LINE__, clone, dress);
  EXPECT_EQ(kind.count, 0);
  EXPECT_EQ(kind.block, nullptr);
  EXPECT_EQ(clones, 0);
  // With the real size back, the same block record that was just refused twice must build
  // normally.
  tmpl.clone_size = kSize;
  Arena_BuildModelBlock(&kind, tmpl, 2, 1, __LINE__, clone, dress);
  EXPECT_EQ(kind.count, 2);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(kind.models[0]) % 16, 0u);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(kind.models[1]) - reinterpret_cast<uint8_t*>(kind.models[0]), kSize);
  Arena_ReleaseModelBlock(&kind, 1, __LINE__);
  EXPECT_EQ(kind.count, 0);
}

TEST(ArenaModelSizes, TheSnapshotDrawIsTheFranchisesForwardedUnchanged) {
  KZMATRIX out[21], local[21], root{};
  EXPECT_EQ(Arena_ForwardPlayerSnapshotDraw(out, local, &root), 0) << "without the franchise's draw";
  // Static because the lambda below is stored as a plain function pointer and so cannot capture
  // anything.
  static const KZMATRIX* seen[3];
  const ARENA_MODEL_SERVICES kept = Arena_GetModelServices();
  ARENA_MODEL_SERVICES s = kept;
  s.Franchise_DrawPlayerSnapshot = [](KZMATRIX* o, const KZMATRIX* l, const KZMATRIX* r) {
    seen[0] = o, seen[1] = l, seen[2] = r;
    return 21;
  };
  Arena_SetModelServices(&s);
  EXPECT_EQ(Arena_ForwardPlayerSnapshotDraw(out, local, &root), 21);
  // The services are shared by the whole process, so the kept set goes back before the results are
  // compared.
  Arena_SetModelServices(&kept);
  EXPECT_EQ(seen[0], out);
  EXPECT_EQ(seen[1], local);
  EXPECT_EQ(seen[2], &root);
}

// ----------------------------------------------------- models over content

class ArenaModels : public replay_device_fixture::REPLAY_DEVICE_TEST {
 protected:
  void SetUp() override {
    REPLAY_DEVICE_TEST::SetUp();
    // A skip or a fatal failure in the base only leaves the base's own SetUp, so this one has to
    // stop by itself. The loaded flags are then still 0 and TearDown unloads nothing.
    if (IsSkipped() || HasFatalFailure()) return;
    // The registry is emptied first, then the handlers are registered, and only then are the
    // packages loaded, since those hold the textures, scenes and cloth that the handlers are for.
    test_support::ResetResourceRegistry();
    Gfx_RegisterTextureResourceHandler();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    PlayerModel_RegisterClothHandler();
    std::vector<PLAYER_CONTENT_ITEM> items;
    ASSERT_EQ(arena_writer::ArenaWriter_RefereeItems(&items), 1);
    ASSERT_EQ(arena_writer::ArenaWriter_CourtBoyItems(&items), 1);
    std::vector<uint8_t> file;
    ASSERT_EQ(PlayerContentWriter_BuildPackage(items, &file), 1);
    files.Add("arena.iff", file);
    ASSERT_EQ(LoadPackage(&context, Hash("arena.iff"), "arena.iff", &heap, &work), 1);
    // Set only once the load has succeeded, so that TearDown unloads exactly what was loaded.
    loaded = 1;
    // The club's own textures and its mascot in the club package.
  std::vector<PLAYER_CONTENT_ITEM> club = {PlayerContentWriter_TextureItem(0x3084412au, 4, 0xFF2040A0u),
                                             PlayerContentWriter_TextureItem(0xe48e9a13u, 4, 0xFFA04020u)};
    ASSERT_EQ(arena_writer::ArenaWriter_MascotItems(&club), 1);
    std::vector<uint8_t> club_file;
    ASSERT_EQ(PlayerContentWriter_BuildPackage(club, &club_file), 1);
    files.Add("club.iff", club_file);
    // Loaded under ARENA_TEAM_PACKAGE and not under the hash of its file name, so it has to be
    // unloaded by that same name.
    ASSERT_EQ(LoadPackage(&club_context, ARENA_TEAM_PACKAGE, "club.iff", &heap, &work), 1);
    club_loaded = 1;
  }
  // Goes from the users to what they use: first the models, then the cloth threads, the last
  // frame, the packages and finally the handlers. The destroy calls run after every test,
  // including those that built no such model, so they have to accept that.
  void TearDown() override {
    Arena_DestroyReferees();
    Arena_DestroyBallBoys();
    Arena_DestroyMopBoys();
    Arena_DestroyMascot();
    PlayerModel_StopClothThreads();
    Arena_SetCourtBoyServices(nullptr);
    Arena_SetMascotServices(nullptr);
    // The last frame is done before its textures go.
    HandBackFrame();
    if (club_loaded) Util_UnloadContextByHash(ARENA_TEAM_PACKAGE);
    if (loaded) Util_UnloadContextByHash(Hash("arena.iff"));
    if (loaded) {
      Gfx_GetSceneResourceHandler()->Unlink();
      Gfx_GetTextureResourceHandler()->Unlink();
      PlayerModel_GetClothHandler()->Unlink();
    }
    REPLAY_DEVICE_TEST::TearDown();
  }
  size_t Draws() const { return Calls(27).size(); }
  // A frame of one kind's passes: the given passes recorded, then replayed.
  size_t FrameDraws(void (*draw)(int32_t), std::initializer_list<int32_t> passes) {
    NewFrame();
    for (int32_t p : passes) draw(p);
    Replay();
    return Draws();
  }

  PACKAGE_FILES files;
  TEST_HEAP heap;
  // One megabyte of work memory, shared by the loads in SetUp and by the further package of the
  // skin material test.
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 20);
  KZSTATICCONTEXT context, club_context;
  int32_t loaded = 0, club_loaded = 0;
};

// The root placement of a model: the identity axes at (x, 0, z).
struct PLACEMENT {
  // Each channel is a 4x4 identity matrix, with ones at entries 0, 5, 10 and 15 of its 16 floats.
  // The position stands in the last row of the transform, x at 12 and z at 14. The 16-byte
  // alignment matters because tests hand these arrays on as matrices.
  alignas(16) float channels[ARENA_MODEL_CHANNELS * 16] = {};
  alignas(16) float transform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  explicit PLACEMENT(float x = 0.0f, float z = 0.0f) {
    transform[12] = x;
    transform[14] = z;
    for (int32_t k = 0; k < ARENA_MODEL_CHANNELS; ++k)
      channels[16 * k] = channels[16 * k + 5] = channels[16 * k + 10] = channels[16 * k + 15] = 1.0f;
  }
};

TEST_F(ArenaModels, ThreeRefereesTakeThreeRowsAHeightEachDrawWhenPlacedAndGiveTheirBlockBack) {
  KZHEAPINTERFACE* main_heap = Main_GetMainHeap();
  const uint32_t before = main_heap->GetAllocatedCount();
  Arena_CreateReferees();
  // What one complete build takes from the main heap. The second build must end at the same count,
  // which it can only do by giving back the first, and the release at the end must return exactly
  // this many blocks.
  const uint32_t made = main_heap->GetAllocatedCount() - before;
  EXPECT_GE(made, 1u);
  Arena_CreateReferees();
  EXPECT_EQ(main_heap->GetAllocatedCount(), before + made) << "a second build replaces the first";
  std::vector<int32_t> rows;
  for (int32_t n = 1; n <= 3; ++n) {
    REFEREE* r = Arena_GetReferee(n);
    ASSERT_NE(r, nullptr) << n;
    ASSERT_NE(r->main_scene, nullptr);
    EXPECT_NE(r->alt_scene, nullptr);
    EXPECT_NE(r->reflection_scene, nullptr);
    rows.push_back(r->row);
    // The scale lies from 68/71, about 0.958, up to but not including 73/71, about 1.028. The
    // public getter multiplies it by 0.95, so a referee of scale 1 reads as 0.95.
    EXPECT_GE(r->scale, 68.0f / 71.0f);
    EXPECT_LT(r->scale, 73.0f / 71.0f);
    EXPECT_FLOAT_EQ(Arena_GetRefereeScale(n), r->scale * 0.95f);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(r) % r->clone_align, 0u);
  }
  // Which referee gets which row is left open; sorting makes the check ask only that no row is
  // used twice.
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<int32_t>{0, 1, 2})) << "three different appearance rows";
  // Referees are numbered from 1 to 3. For 4 there is no referee, and the scale getter falls back
  // to the bare 0.95, as if for a scale of 1.
  EXPECT_EQ(Arena_GetReferee(4), nullptr);
  EXPECT_FLOAT_EQ(Arena_GetRefereeScale(4), 0.95f);
  // The alternate model shows only the row's head part.
  for (int32_t n = 1; n <= 3; ++n) {
    REFEREE* r = Arena_GetReferee(n);
    GFX_SCENE_NODE* shown = Arena_FindSceneMaterial(r->alt_scene, ARENA_REFEREE_APPEARANCES[r->row].head_part);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->pass_mask, 0u);
    for (const REFEREE_APPEARANCE& other : ARENA_REFEREE_APPEARANCES) {
      // Compares head parts and not row numbers, so a row that named the same head would not be
      // expected to be hidden.
      if (other.head_part != ARENA_REFEREE_APPEARANCES[r->row].head_part) {
        EXPECT_EQ(Arena_FindSceneMaterial(r->alt_scene, other.head_part)->pass_mask, 0u);
      }
    }
  }

  // Unplaced: nothing in any pass.
  EXPECT_EQ(FrameDraws(&Arena_DrawReferees, {0, 1, 2, 3}), 0u);
  // Placed (where the test's view sees them): the reflection in pass 1,
  // the main model in pass 2.
  PLACEMENT at[3] = {PLACEMENT(-1.0f), PLACEMENT(0.0f), PLACEMENT(1.0f)};
  const auto place = [&at] {
    for (int32_t n = 1; n <= 3; ++n) {
      Arena_ScaleRefereeTransform(n, at[n - 1].transform);
      Arena_PlaceReferee(n, at[n - 1].channels, at[n - 1].transform, nullptr, nullptr);
    }
  };
  place();
  // Pass 3 is left out here, so the bones are still there to be checked after the replay.
  const size_t reflection = FrameDraws(&Arena_DrawReferees, {0, 1});
  EXPECT_GE(reflection, 3u) << "each referee's reflection";
  for (int32_t n = 1; n <= 3; ++n) EXPECT_NE(Arena_GetReferee(n)->bones, nullptr);
  // Written out instead of using FrameDraws, because the placement belongs to this frame and pass
  // 3 is to run by itself after the replay, where its effect on each referee can be seen.
  NewFrame();
  place();
  Arena_DrawReferees(0);
  Arena_DrawReferees(2);
  Replay();
  EXPECT_GE(Draws(), 3u) << "each referee's main model";
  Arena_DrawReferees(3);
  for (int32_t n = 1; n <= 3; ++n) {
    const REFEREE* r = Arena_GetReferee(n);
    EXPECT_EQ(r->channels, nullptr) << "pass 3 keeps no reference";
    EXPECT_EQ(r->transform, nullptr);
    EXPECT_EQ(r->bones, nullptr);
  }
  // Pass 3 has dropped the input and nobody was placed since, so a referee that was drawn in the
  // last frame must not reappear at his old place.
  EXPECT_EQ(FrameDraws(&Arena_DrawReferees, {0, 1, 2, 3}), 0u) << "no frame input: not drawn";

  // The frames' command buffer keeps what its first jobs took; every block
  // the build made goes back.
  const uint32_t lived = main_heap->GetAllocatedCount();
  Arena_DestroyReferees();
  EXPECT_EQ(Arena_GetReferee(1), nullptr);
  EXPECT_EQ(main_heap->GetAllocatedCount(), lived - made) << "the block goes back";
  // Without referees every entry does nothing.
  Arena_PlaceReferee(1, at[0].channels, at[0].transform, nullptr, nullptr);
  Arena_DrawReferees(0);
  Arena_ScaleRefereeTransform(2, at[1].transform);
}

TEST_F(ArenaModels, TheHistoricEraChoosesTheUniformAndTheReflectionKeepsItsRowFrom1960) {
  struct ROW {
    int32_t year;
    uint32_t texture;
  };
  // The years stand on both sides of three changes: 1999 and 2000, 1986 and 1987, 1970 and 1971.
  // The remaining change lies between 1993, which is checked further down, and 1996.
  const ROW rows[] = {{2005, 0x7bfd5131u}, {2000, 0x7bfd5131u}, {1999, 0x8ef5da0au}, {1996, 0x8ef5da0au},
                      {1990, 0x3649bd6fu}, {1987, 0x3649bd6fu}, {1986, 0x6e2aad39u}, {1971, 0x6e2aad39u},
                      {1970, 0xc42365b2u}, {1955, 0xc42365b2u}};
  for (const ROW& r : rows) EXPECT_EQ(Arena_GetRefereeEraTexture(r.year), r.texture) << r.year;
  for (const REFEREE_APPEARANCE& row : ARENA_REFEREE_APPEARANCES) EXPECT_EQ(row.uniform[0], 0x82cbe7aau);
  // Dressed in historic match-ups: the main uniform takes the era's
  // colour; the reflection keeps the row's word from 1960 on.
  const int32_t kept_type = GameMode_GetPlayType(), kept_index = GameMode_GetHistoricGameIndex();
  // Under play type 8 the historic index decides the uniform. Both values are kept above and put
  // back at the end because they are shared by the whole process.
  GameMode_SetPlayType(8);
  struct MATCHUP {
    int32_t index, year;
    uint32_t uniform, reflection;
  };
  for (const MATCHUP& m : {MATCHUP{7, 1971, 0x6e2aad39u, 0x82cbe7aau}, MATCHUP{10, 1965, 0xc42365b2u, 0x82cbe7aau},
                           MATCHUP{0, 1993, 0x3649bd6fu, 0x82cbe7aau}}) {
    ASSERT_EQ(GameMode_SetHistoricGameIndex(m.index), 1);
    // Ties the index to its year first, so that a changed match-up table fails here and not as a
    // puzzling texture mismatch.
    ASSERT_EQ(GameMode_GetMatchupYear(m.index), m.year);
    // The uniform is chosen while the referees are built, so every match-up needs a build of its
    // own.
    Arena_CreateReferees();
    REFEREE* r = Arena_GetReferee(1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(SlotTexture(Arena_FindSceneMaterial(r->main_scene, 0x6fc16e23u), 0x65347cf4u),
              Arena_FindTextureAnyPackage(m.uniform))
        << m.year;
    // The reflection has its own material and its own colour slot, both different from the main
    // model's, so it is looked up with a separate pair of hashes.
    EXPECT_EQ(SlotTexture(Arena_FindSceneMaterial(r->reflection_scene, 0xac6335feu), 0x6b7bcfb6u),
              Arena_FindTextureAnyPackage(m.reflection))
        << m.year;
    Arena_DestroyReferees();
  }
  GameMode_SetPlayType(kept_type);
  GameMode_SetHistoricGameIndex(kept_index);
}

// A scheduled game of kind 3 dresses the uniform and its reflection in that
// kind's colour, unless it is a historic match-up.
TEST_F(ArenaModels, AGameOfKindThreeTakesItsUniformUnlessItIsAHistoricMatchUp) {
  ASSERT_NE(roster_fixture::InstallFreshSchedule({40, 4, 4, 0, 0}), nullptr);
  SCHEDULE_GAME* game = RosterData_InsertGame(RosterData_MakeDate(2011, 10, 2, 19, 30));
  ASSERT_NE(game, nullptr);
  RosterData_SetCurrentGame(game);
  RosterData_SetGameKind(game, 3);
  // Confirms that the kind set on the game is seen through the current scheduled game; without
  // this, the rows below could not tell a missing game from a wrong uniform.
  ASSERT_EQ(RosterData_IsGameKind3(RosterData_GetCurrentScheduledGame()), 1);
  const int32_t kept_type = GameMode_GetPlayType(), kept_index = GameMode_GetHistoricGameIndex();
  struct ROW {
    int32_t play_type, index;
    uint32_t uniform, reflection;
  };
  // In the first row the game's kind decides both textures. In the second the 1971 match-up wins
  // although the game is still of kind 3: the uniform takes the era's texture and the reflection
  // the row's own, the same pair as for 1971 in the test above.
  for (const ROW& r : {ROW{0, 0, 0x01d555f0u, 0x01d555f0u}, ROW{8, 7, 0x6e2aad39u, 0x82cbe7aau}}) {
    GameMode_SetPlayType(r.play_type);
    ASSERT_EQ(GameMode_SetHistoricGameIndex(r.index), 1);
    Arena_CreateReferees();
    REFEREE* ref = Arena_GetReferee(2);
    ASSERT_NE(ref, nullptr);
    GFX_SCENE_NODE* uniform = Arena_FindSceneMaterial(ref->main_scene, 0x6fc16e23u);
    EXPECT_EQ(SlotTexture(uniform, 0x65347cf4u), Arena_FindTextureAnyPackage(r.uniform)) << r.play_type;
    EXPECT_EQ(SlotTexture(Arena_FindSceneMaterial(ref->reflection_scene, 0xac6335feu), 0x6b7bcfb6u),
              Arena_FindTextureAnyPackage(r.reflection))
        << r.play_type;
    Arena_DestroyReferees();
  }
  GameMode_SetPlayType(kept_type);
  GameMode_SetHistoricGameIndex(kept_index);
  // A game of kind 3 left in the schedule would go on to dress the referees of later builds.
  RosterData_ClearSchedule(nullptr);
}

TEST_F(ArenaModels, CourtBoysHideNearTheCameraNotAtAllUnderTheSidelineSettingAndMopWithThePantsTextures) {
  // The camera and the setting are static because the services are plain function pointers, which
  // cannot capture; the test steers them by changing these variables.
  static float camera[4] = {5000.0f, 0.0f, 0.0f, 1.0f};
  static int32_t sideline = 0;
  ARENA_COURT_BOY_SERVICES s{};
  s.Camera_GetPosition = []() -> const float* { return camera; };
  s.Main_GetSidelineSetting = [] { return sideline; };
  Arena_SetCourtBoyServices(&s);
  Arena_CreateBallBoys(0);
  EXPECT_EQ(Arena_GetBallBoyCount(), 0) << "a count below 1 builds nothing";
  Arena_CreateBallBoys(1);
  Arena_CreateMopBoys(2);
  ASSERT_EQ(Arena_GetBallBoyCount(), 1);
  ASSERT_EQ(Arena_GetMopBoyCount(), 2);
  // Court-side boys are counted from 0, unlike the referees, so with one ball boy index 1 is
  // already past the end.
  EXPECT_EQ(Arena_IsBallBoyReady(0), 1);
  EXPECT_EQ(Arena_IsBallBoyReady(1), 0);
  EXPECT_FLOAT_EQ(Arena_GetMopBoyScale(), 0.855f);

  // The mop takes the pants' textures in both scenes.
  for (int32_t i = 0; i < 2; ++i) {
    MOPBOY* m = Arena_GetMopBoy(i);
    for (GFX_SCENE_INSTANCE* scene : {m->main_scene, m->reflection_scene}) {
      GFX_SCENE_NODE* mop = Arena_FindSceneMaterial(scene, 0xc6810532u);
      GFX_SCENE_NODE* pants = Arena_FindSceneMaterial(scene, 0x308b428eu);
      ASSERT_NE(mop, nullptr);
      ASSERT_NE(pants, nullptr);
      // The colour sits in a different slot in the main scene and in the reflection, and the
      // comparison with the pants must use the slot of the scene at hand.
      const uint32_t slot = scene == m->main_scene ? 0x65347cf4u : 0x6b7bcfb6u;
      GFX_TEXTURE* pants_colour = SlotTexture(pants, slot);
      EXPECT_NE(pants_colour, nullptr) << "the club's pants colour";
      EXPECT_EQ(SlotTexture(mop, slot), pants_colour);
    }
  }
  // A ball boy has no mop material.
  EXPECT_EQ(Arena_FindSceneMaterial(Arena_GetBallBoy(0)->main_scene, 0xc6810532u), nullptr);

  PLACEMENT boy(100.0f, 0.0f), mops[2] = {PLACEMENT(-300.0f), PLACEMENT(300.0f)};
  const auto place = [&] {
    Arena_ScaleBallBoyTransform(boy.transform);
    Arena_PlaceBallBoy(0, boy.channels, boy.transform);
    for (int32_t i = 0; i < 2; ++i) Arena_PlaceMopBoy(i, mops[i].channels, mops[i].transform);
  };
  // Scales a fresh identity placement in a lambda that is called on the spot, so the check does
  // not touch the placement of the boy used below.
  EXPECT_FLOAT_EQ(PLACEMENT().transform[0] * 0.855f, [] {
    PLACEMENT p;
    Arena_ScaleBallBoyTransform(p.transform);
    return p.transform[0];
  }());
  place();
  // With the camera far off at x = 5000 this is the full number of draws, the measure for the
  // frame after he has been hidden and shown again.
  const size_t all = FrameDraws(&Arena_DrawBallBoys, {0, 1, 2, 3});
  EXPECT_GT(all, 0u);
  // The camera within 100 cm of the ball boy: he is hidden.
  camera[0] = 100.0f + 60.0f;
  // Hiding is decided when the boy is placed, so a moved camera counts only after the next
  // placement. He stands at x = 100: the camera at 160 is 60 away and hides him, while at 201 it
  // is 101 away and he is back.
  place();
  EXPECT_EQ(Arena_GetBallBoy(0)->hidden, 1);
  EXPECT_EQ(FrameDraws(&Arena_DrawBallBoys, {0, 1, 2, 3}), 0u);
  camera[0] = 100.0f + 101.0f;
  place();
  EXPECT_EQ(Arena_GetBallBoy(0)->hidden, 0);
  EXPECT_EQ(FrameDraws(&Arena_DrawBallBoys, {0, 1, 2, 3}), all);
  // The sideline setting: built and placed, never drawn.
  sideline = 1;
  // Everyone is placed anew before each frame, because the previous one ended with pass 3.
  // Otherwise the missing draws would come from the missing input and would say nothing about the
  // setting.
  place();
  EXPECT_EQ(FrameDraws(&Arena_DrawBallBoys, {0, 1, 2, 3}), 0u);
  place();
  EXPECT_EQ(FrameDraws(&Arena_DrawMopBoys, {0, 1, 2, 3}), 0u);
  EXPECT_EQ(Arena_GetMopBoyCount(), 2);
  // The boys stayed built while the setting was on, so clearing it and placing them is enough to
  // draw them again.
  sideline = 0;
  place();
  EXPECT_GT(FrameDraws(&Arena_DrawMopBoys, {0, 1, 2, 3}), 0u);
}

// Records the writer's mark word at each instance draw.
class WATCHED_OLDSCHOOL final : public MODEL_ACTOR_OLDSCHOOL {
 public:
  using MODEL_ACTOR_OLDSCHOOL::MODEL_ACTOR_OLDSCHOOL;
  void DrawInstance(GFX_SCENE_INSTANCE* instance) override {
    // The word is noted before the base class draws, while the state that RenderPass set for this
    // pass is in force. Without a command writer nothing is noted, but the draw still goes ahead.
    if (GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter()) seen.push_back(w->mark_word);
    MODEL_ACTOR_OLDSCHOOL::DrawInstance(instance);
  }
  std::vector<int32_t> seen;
};

TEST_F(ArenaModels, ThePassStateBracketAndTheReflectionPassWithAndWithoutAReflection) {
  GFX_SCENE_INSTANCE* main = Arena_FindScene(ARENA_BALLBOY_SCENE);
  GFX_SCENE_INSTANCE* reflection = Arena_FindScene(ARENA_BALLBOY_REFLECTION);
  ASSERT_NE(main, nullptr);
  ASSERT_NE(reflection, nullptr);
  PLACEMENT at;
  const KZMATRIX& t = *reinterpret_cast<const KZMATRIX*>(at.transform);
  struct ROW {
    int32_t word, pass, want;
  };
  // Low bits set: 8 in pass 1, 1 in pass 2; clear: left as it is.
  for (const ROW& r : {ROW{3, 1, 8}, ROW{2, 2, 1}, ROW{0x40 | 1, 1, 8}, ROW{4, 1, 4}, ROW{0, 2, 0}}) {
    // The whole word is replaced and not merged: 0x41 has a low bit set, so pass 1 draws with 8
    // and not with 0x48, while 4 has neither low bit and stays 4. A new actor for each row starts
    // with an empty list, so exactly one entry is expected.
    WATCHED_OLDSCHOOL actor(main, reflection, sizeof(WATCHED_OLDSCHOOL), 16, 0);
    NewFrame();
    writer->mark_word = r.word;
    actor.SetFrameInput(&t, nullptr);
    actor.RenderPass(r.pass);
    ASSERT_EQ(actor.seen.size(), 1u) << r.word << " pass " << r.pass;
    EXPECT_EQ(actor.seen[0], r.want) << r.word << " pass " << r.pass;
    // The pass may change the word only for its own draws; whatever is recorded next must find the
    // old value.
    EXPECT_EQ(writer->mark_word, r.word) << "restored";
    Replay();
  }
  // Without a reflection: the OLDSCHOOL kinds draw nothing in pass 1, the
  // SIMPLE kinds their main model.
  WATCHED_OLDSCHOOL plain(main, nullptr, sizeof(WATCHED_OLDSCHOOL), 16, 0);
  NewFrame();
  plain.SetFrameInput(&t, nullptr);
  // The frame input is set, so only the missing reflection can be the reason that nothing is
  // drawn.
  plain.RenderPass(1);
  Replay();
  EXPECT_TRUE(plain.seen.empty());
  EXPECT_EQ(Draws(), 0u);
  MODEL_ACTOR_SIMPLE simple(main, sizeof(MODEL_ACTOR_SIMPLE), 16, 0, &Arena_RunBallBoyRig, 0, 0);
  NewFrame();
  simple.SetFrameInput(at.channels, at.transform, nullptr, nullptr, nullptr);
  simple.RenderPass(0);
  simple.RenderPass(1);
  Replay();
  EXPECT_GT(Draws(), 0u) << "the main model in the reflection pass";
  // Pass 3 ends the model's frame. The passes 0 to 2 that follow in a new frame must cope with the
  // missing input and leave no draw behind.
  simple.RenderPass(3);
  EXPECT_EQ(simple.channels, nullptr);
  EXPECT_EQ(simple.transform, nullptr);
  NewFrame();
  simple.RenderPass(0);
  simple.RenderPass(1);
  simple.RenderPass(2);
  Replay();
  EXPECT_EQ(Draws(), 0u) << "no frame input this frame";
}

TEST_F(ArenaModels, ClonesKeepTheirScenesAfterTheTemplateGoes) {
  Arena_CreateMopBoys(2);
  ASSERT_EQ(Arena_GetMopBoyCount(), 2);
  // The template was destroyed inside the build; the clones own copies.
  GFX_SCENE_INSTANCE* loaded_scene = Arena_FindScene(ARENA_MOPBOY_SCENE);
  for (int32_t i = 0; i < 2; ++i) {
    MOPBOY* m = Arena_GetMopBoy(i);
    ASSERT_NE(m->main_scene, nullptr);
    EXPECT_NE(m->main_scene, loaded_scene) << "a copy of its own";
    EXPECT_EQ(m->owns_scenes, 1);
    EXPECT_GT(m->main_scene->part_count, 0);
    const auto* first = reinterpret_cast<const GFX_SCENE_PART*>(m->main_scene->Parts());
    EXPECT_EQ(first->flags & 12u, 12u) << "every part carries the flags 4 and 8";
    // The copy lies behind the object but within its clone_size bytes. Object and scenes therefore
    // share one span of the block, and clone_size has to cover both, or one clone's scenes would
    // run into the next clone.
    EXPECT_GT(reinterpret_cast<uint8_t*>(m->main_scene), reinterpret_cast<uint8_t*>(m)) << "behind the clone";
    EXPECT_LT(reinterpret_cast<uint8_t*>(m->main_scene), reinterpret_cast<uint8_t*>(m) + m->clone_size);
  }
  EXPECT_EQ(Arena_GetMopBoy(0)->clone_size, Arena_GetMopBoy(1)->clone_size);
}

// Takes the first part with the given name hash. A part the scene does not have counts as not
// shown, just like one whose hidden flag is set.
bool Shown(GFX_SCENE_INSTANCE* scene, uint32_t part) {
  const auto* parts = reinterpret_cast<const GFX_SCENE_PART*>(scene->Parts());
  for (int32_t i = 0; i < scene->part_count; ++i)
    if (parts[i].name_hash == part) return (parts[i].flags & GFX_PART_HIDDEN) == 0;
  return false;
}

TEST_F(ArenaModels, TheMascotsVariantsShowTheirPartsAndTheCarrierBoneHoldsTheCloth) {
  EXPECT_EQ(Arena_GetMascotVariant(), 0);
  Arena_SetMascotVariant(3);  // no mascot yet: nothing
  EXPECT_EQ(Arena_IsMascotReady(), 0);
  Arena_CreateMascot();
  MASCOT* m = Arena_GetMascot();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Arena_IsMascotReady(), 1);
  EXPECT_FLOAT_EQ(Arena_GetMascotActorScale(), 0.95f);
  ASSERT_NE(m->trim_scene, nullptr);
  ASSERT_NE(m->cloth_scene, nullptr);
  // The variants are set one after another on the same mascot, so each change must also hide the
  // parts that only the variant before it showed.
  for (int32_t v = 0; v < ARENA_MASCOT_VARIANTS; ++v) {
    Arena_SetMascotVariant(v);
    EXPECT_EQ(Arena_GetMascotVariant(), v);
    EXPECT_TRUE(Shown(m->main_scene, ARENA_MASCOT_ALWAYS_SHOWN)) << v;
    EXPECT_EQ(Shown(m->main_scene, 0x9e6ffcaau), v != 5) << v;
    for (uint32_t part : ARENA_MASCOT_COSTUME_PARTS) {
      // A costume part is expected if it is the one that is always shown or if it is listed for
      // this variant; every other part has to be hidden.
      bool want = part == ARENA_MASCOT_ALWAYS_SHOWN;
      for (uint32_t p : ARENA_MASCOT_VARIANT_PARTS[v]) want = want || p == part;
      EXPECT_EQ(Shown(m->main_scene, part), want) << v << " part " << std::hex << part;
    }
  }
  // The loop takes its expectations from the arena's own tables; the parts written out here hold
  // variant 5 to fixed values even if those tables change.
  Arena_SetMascotVariant(5);
  EXPECT_TRUE(Shown(m->main_scene, 0x875f3bc4u));
  EXPECT_TRUE(Shown(m->main_scene, 0xc8a94bf8u));
  EXPECT_FALSE(Shown(m->main_scene, 0x9e6ffcaau));
  Arena_SetMascotVariant(9);
  EXPECT_EQ(Arena_GetMascotVariant(), 5) << "outside 0..5: unchanged";
  // The materials took the club's and the fallback textures.
  GFX_SCENE_NODE* face = Arena_FindSceneMaterial(m->main_scene, ARENA_MASCOT_MATERIALS[0].material);
  ASSERT_NE(face, nullptr);
  EXPECT_NE(SlotTexture(face, 0x65347cf4u), nullptr);

  // Without the cloth services the binding is built in pass 2 and dropped
  // in pass 3, and nothing is stepped; the model draws when placed.
  static int32_t sideline = 0;
  ARENA_COURT_BOY_SERVICES s{};
  s.Main_GetSidelineSetting = [] { return sideline; };
  Arena_SetCourtBoyServices(&s);
  PLACEMENT at;
  Arena_ScaleMascotTransform(at.channels);
  EXPECT_FLOAT_EQ(at.channels[0], 0.95f);
  Arena_PlaceMascot(at.channels, at.transform);
  EXPECT_GT(FrameDraws(&Arena_UpdateMascot, {0, 2, 3}), 0u);
  // The mascot is placed again before this frame, so it is the setting that suppresses the draws
  // and the cloth binding, not a lack of input.
  sideline = 1;
  Arena_PlaceMascot(at.channels, at.transform);
  EXPECT_EQ(FrameDraws(&Arena_UpdateMascot, {0, 1, 2, 3}), 0u) << "the sideline setting: nothing";
  EXPECT_EQ(m->cloth_block, nullptr);
  sideline = 0;
  Arena_DestroyMascot();
  EXPECT_EQ(Arena_GetMascot(), nullptr);
  // The variant was 5 until now. It goes back to 0 with the mascot, so the next one does not
  // inherit it.
  EXPECT_EQ(Arena_GetMascotVariant(), 0);
  EXPECT_EQ(Arena_IsMascotReady(), 0);
}

// The club's cape is stepped in pass 2 of every frame on a bone block posed
// at bone 23 (its axes x 3.5), falls under gravity from its flared rest,
// trails the mascot when he moves, is drawn with the trim only in variant
// 2, is left alone under the sideline setting and goes with the mascot; a
// skeleton without bone 23 carries no cloth.
TEST_F(ArenaModels, TheMascotsCapeHangsFromBone23StepsEveryFrameAndDrawsInVariant2) {
  const int32_t processor = -1;
  const UTIL_LIST_ENTRY entry{&processor, nullptr};
  UTIL_COUNTED_LIST workers = {-1, 1, &entry};
  ASSERT_EQ(PlayerModel_StartClothThreads(1, &workers), 1);
  ARENA_MASCOT_SERVICES cloth{};
  cloth.PlayerModel_StepCloth = &PlayerModel_StepSceneCloth;
  cloth.PlayerModel_DrawCloth = &PlayerModel_DrawCloth;
  // A fixed step of 1/60 makes the cape's movement independent of how fast the test runs.
  cloth.Main_GetFrameTimeStep = [] { return 1.0f / 60.0f; };
  Arena_SetMascotServices(&cloth);
  static int32_t sideline = 0;
  ARENA_COURT_BOY_SERVICES boys{};
  boys.Main_GetSidelineSetting = [] { return sideline; };
  Arena_SetCourtBoyServices(&boys);
  KZHEAPINTERFACE* main_heap = Main_GetMainHeap();
  MASCOT* m = nullptr;

  // One frame with the mascot placed at (x, 0, 0), as the match places him;
  // the frame's cloth jobs are done before it returns.
  int32_t built = 0;
  const auto frame = [&](float x) {
    PLACEMENT at(x);
    // Channel 0 takes the placement, is scaled there and is copied back, so that the root channel
    // and the transform describe the same scaled position.
    std::memcpy(at.channels, at.transform, sizeof at.transform);
    Arena_ScaleMascotTransform(at.channels);
    std::memcpy(at.transform, at.channels, sizeof at.transform);
    Arena_PlaceMascot(at.channels, at.transform);
    NewFrame();
    Gfx_SetFrameOpen(1);
    for (int32_t pass : {0, 1, 2}) Arena_UpdateMascot(pass);
    // Has to be read between passes 2 and 3, since pass 3 drops the binding again.
    built = m->cloth_block != nullptr;
    Arena_UpdateMascot(3);
    Gfx_SetFrameOpen(0);
    Replay();
    // The cloth is stepped on a worker thread. Without this wait the checks would read the cape's
    // positions while they are still being written.
    PlayerModel_WaitClothFrame(PlayerModel_GetClothScheduler(), buffer->frame_number);
    return Draws();
  };
  CLOTH_RESOURCE* cape = nullptr;
  // Reads 0 as long as the cape has no instance. The capture is by reference because cape is only
  // set further down, once the second mascot is built.
  const auto steps = [&cape] {
    const PLAYERMODEL_SCENE_CLOTH* c = PlayerModel_GetSceneCloth(cape);
    return c ? c->steps : 0;
  };
  // A first mascot with his cape drawn makes what the process keeps once
  // (the variants' tables, the draws' device objects).
  Arena_CreateMascot();
  m = Arena_GetMascot();
  ASSERT_NE(m, nullptr);
  Arena_SetMascotVariant(2);
  frame(0.0f);
  Arena_DestroyMascot();
  // Counted after the first mascot is gone, so what the process keeps for good is already included
  // and the comparison at the end sees only what the second mascot leaves behind.
  const uint32_t blocks = main_heap->GetAllocatedCount();
  Arena_CreateMascot();
  m = Arena_GetMascot();
  ASSERT_NE(m, nullptr);
  cape = m->cloth_definition;
  ASSERT_NE(cape, nullptr) << "the club package's cloth item";
  const uint32_t n = Cloth_ParticleCount(cape->counts), pinned = Cloth_PinnedCount(cape->state);
  // The mean below divides by n - pinned, so there must be at least one free particle.
  ASSERT_GT(n, pinned);
  // The free rows' mean position in the cloth's space.
  const auto mean = [&](int32_t k) {
    // Each particle takes four floats and the pinned ones come first, so the sum starts at index
    // pinned; k picks x, y or z as 0, 1 or 2.
    const float* x = m->cloth_instance->positions.get();
    float sum = 0.0f;
    for (uint32_t i = pinned; i < n; ++i) sum += x[4 * i + k];
    return sum / static_cast<float>(n - pinned);
  };

  // The mascot is in variant 0 here, so this is the number of draws without cape and trim,
  // although the cape is already stepped.
  const size_t plain = frame(0.0f);
  EXPECT_EQ(built, 1) << "pass 2 builds the binding";
  EXPECT_EQ(m->cloth_block, nullptr) << "pass 3 drops it";
  ASSERT_NE(m->cloth_instance, nullptr);
  EXPECT_EQ(steps(), 1);
  EXPECT_EQ(m->cloth_reset, 0) << "only the first step starts from rest";
  // Bone 23 follows the mascot's root: his place, his axes x 0.95, then x 3.5.
  EXPECT_NEAR(m->carrier_transform.m[0][0], 0.95f * 3.5f, 1e-4f);
  // The two factors give 0.95 * 3.5 = 3.325 for each axis.
  EXPECT_NEAR(m->carrier_transform.m[1][1], 0.95f * 3.5f, 1e-4f);
  EXPECT_NEAR(m->carrier_transform.m[3][1], 0.0f, 1e-4f);
  const float fresh_y = mean(1), fresh_z = mean(2);
  for (int32_t f = 0; f < 40; ++f) frame(0.0f);
  // One step from the first frame and 40 from the loop, all of them in variant 0, where the cape
  // is not drawn.
  EXPECT_EQ(steps(), 41) << "a step every frame, drawn or not";
  EXPECT_LT(mean(1), fresh_y - 0.5f) << "the cape falls";
  EXPECT_GT(mean(2), fresh_z + 0.5f) << "in toward his back";

  // He steps 50 cm to the side: the carrier goes with him, the cape trails.
  const float settled_x = mean(0);
  frame(50.0f);
  // The factors scale only the axes: the carrier stands at 50 and not at 50 * 3.325.
  EXPECT_NEAR(m->carrier_transform.m[3][0], 50.0f, 1e-3f);
  // The positions are in the cloth's space, which moves with the carrier. A cape that kept up at
  // once would keep its mean x, so lagging behind a move toward +x shows as a smaller value.
  EXPECT_LT(mean(0), settled_x - 0.1f) << "the free rows lag behind";

  // Variant 2 draws the cape and the trim; another variant stops at once.
  Arena_SetMascotVariant(2);
  // At least two more draws than before, one for the cloth and one for the trim.
  const size_t caped = frame(50.0f);
  EXPECT_GE(caped, plain + 2) << "the cloth and the trim";
  Arena_SetMascotVariant(0);
  const int32_t before = steps();
  EXPECT_EQ(frame(50.0f), plain);
  EXPECT_EQ(steps(), before + 1) << "still stepped";

  sideline = 1;
  // The step count stays the same as well, so the setting stops the simulation and does not just
  // hide its result.
  EXPECT_EQ(frame(50.0f), 0u);
  EXPECT_EQ(built, 0) << "the sideline setting builds no binding";
  EXPECT_EQ(steps(), before + 1);
  sideline = 0;

  // A model on a skeleton of 23 bones has no bone 23 to hang the cape from.
  MASCOT small(Arena_FindScene(ARENA_BALLBOY_SCENE));
  // This model found a cloth definition, so the missing bone is the only thing left that can keep
  // the binding from being built.
  ASSERT_NE(small.cloth_definition, nullptr);
  PLACEMENT at;
  small.SetFrameInput(at.channels, at.transform, nullptr, nullptr, nullptr);
  NewFrame();
  small.RenderPass(0);
  // Called directly, after pass 0 but without pass 2, to look at the binding step alone. It must
  // return without a block, without an instance and without stepping the club mascot's cape.
  small.BuildClothBinding();
  EXPECT_EQ(small.cloth_block, nullptr);
  EXPECT_EQ(small.cloth_instance, nullptr);
  EXPECT_EQ(steps(), before + 1);
  small.RenderPass(3);
  small.cloth_definition = nullptr;  // the cape's instance is the club mascot's

  Arena_DestroyMascot();
  // The pointer can still be used as a key here, because the cloth definition belongs to the club
  // package, which stays loaded, and not to the mascot.
  EXPECT_EQ(PlayerModel_GetSceneCloth(cape), nullptr) << "the cape's instance goes with him";
  EXPECT_EQ(main_heap->GetAllocatedCount(), blocks) << "the heap is back to its count";
}

TEST_F(ArenaModels, AMascotWithoutItsClubScenesStoresItsVariantAndDrawsNothing) {
  // The last frame is handed back before its textures are unloaded, and club_loaded is cleared so
  // that TearDown does not unload the package a second time.
  HandBackFrame();
  Util_UnloadContextByHash(ARENA_TEAM_PACKAGE);
  club_loaded = 0;
  Arena_CreateMascot();
  MASCOT* m = Arena_GetMascot();
  ASSERT_NE(m, nullptr) << "built without a scene";
  EXPECT_EQ(m->main_scene, nullptr);
  EXPECT_EQ(Arena_IsMascotReady(), 0);
  Arena_SetMascotVariant(4);
  EXPECT_EQ(Arena_GetMascotVariant(), 4) << "stored; applied to whatever instances exist";
  PLACEMENT at;
  // Placing a mascot that is not ready has to leave him without input, so that the four passes
  // below have nothing to work on.
  Arena_PlaceMascot(at.channels, at.transform);
  EXPECT_EQ(m->channels, nullptr) << "an unready model keeps no frame input";
  EXPECT_EQ(FrameDraws(&Arena_UpdateMascot, {0, 1, 2, 3}), 0u);
}

TEST_F(ArenaModels, SceneCopiesTakeTheSourceFirstOrNotAndReleaseWithTheSameFlag) {
  GFX_SCENE_INSTANCE* source = Arena_FindScene(ARENA_BALLBOY_SCENE);
  ASSERT_NE(source, nullptr);
  KZHEAPINTERFACE* main_heap = Main_GetMainHeap();
  const uint32_t blocks = main_heap->GetAllocatedCount();
  GFX_SCENE_INSTANCE* out[6] = {};
  Arena_CloneSceneInstances(source, out, 1, ARENA_MODEL_CLONE_FLAGS, 0, 1, __LINE__);
  EXPECT_EQ(out[0], source) << "n = 1, flag clear: no copy";
  EXPECT_EQ(main_heap->GetAllocatedCount(), blocks);
  // The release needs the flag used for the copy: with 0 the first element is the source itself,
  // which is only cleared from the array and not freed.
  Arena_ReleaseSceneInstances(out, 1, 0, 1, __LINE__);
  EXPECT_EQ(out[0], nullptr);
  EXPECT_EQ(main_heap->GetAllocatedCount(), blocks) << "nothing to free";

  Arena_CloneSceneInstances(source, out, 5, ARENA_MODEL_CLONE_FLAGS, 0, 1, __LINE__);
  EXPECT_EQ(out[0], source);
  for (int32_t i = 1; i < 5; ++i) {
    EXPECT_NE(out[i], nullptr) << i;
    EXPECT_NE(out[i], source);
  }
  // The copies fill their block from the back: of the four, out[1] has the highest address and
  // out[4] the lowest. The start of the block must therefore not be taken from the first copy.
  EXPECT_LT(out[4], out[1]) << "the first copy goes last";
  EXPECT_EQ(main_heap->GetAllocatedCount(), blocks + 1) << "one block";
  Arena_ReleaseSceneInstances(out, 5, 0, 1, __LINE__);
  // The loop also covers the sixth element, which this round never filled and which has to be null
  // still.
  for (GFX_SCENE_INSTANCE* o : out) EXPECT_EQ(o, nullptr);
  EXPECT_EQ(main_heap->GetAllocatedCount(), blocks);
  EXPECT_EQ(Arena_FindScene(ARENA_BALLBOY_SCENE), source) << "the source is never released";

  // With the flag set, all six elements are copies, and the release below must free the block
  // without sparing the first.
  Arena_CloneSceneInstances(source, out, 6, ARENA_MODEL_CLONE_FLAGS, 1, 1, __LINE__);
  for (int32_t i = 0; i < 6; ++i) EXPECT_NE(out[i], source) << "with the flag every element is a copy";
  Arena_ReleaseSceneInstances(out, 6, 1, 1, __LINE__);
  EXPECT_EQ(main_heap->GetAllocatedCount(), blocks);
  Arena_CloneSceneInstances(nullptr, out, 6, 25, 0, 1, __LINE__);
  for (GFX_SCENE_INSTANCE* o : out) EXPECT_EQ(o, nullptr) << "no source: nulls";
  Arena_ReleaseSceneInstances(out, 6, 0, 1, __LINE__);

  // Copies whose block the heap cannot give: none, the source kept first
  // when the flag is clear.
  uint32_t size = 0, alignment = 1;
  source->GetCloneSize(ARENA_MODEL_CLONE_FLAGS, &size, &alignment, nullptr, nullptr);
  ASSERT_GT(size, 0u);
  // Enough copies to ask for about 0xF0000000 bytes, 3.75 GiB. Every element starts out as the
  // source, so the nulls found later prove that the failed call wrote to the whole array.
  std::vector<GFX_SCENE_INSTANCE*> many(0xF0000000u / size, source);
  const auto count = static_cast<int32_t>(many.size());
  for (int32_t flag : {0, 1}) {
    const uint32_t held = main_heap->GetAllocatedCount();
    Arena_CloneSceneInstances(source, many.data(), count, ARENA_MODEL_CLONE_FLAGS, flag, 1, __LINE__);
    EXPECT_EQ(main_heap->GetAllocatedCount(), held);
    EXPECT_EQ(many[0], flag ? nullptr : source) << flag;
    // Checks all elements after the first, which is the only one that depends on the flag.
    EXPECT_EQ(std::count(many.begin() + 1, many.end(), nullptr), count - 1) << flag;
    Arena_ReleaseSceneInstances(many.data(), count, flag, 1, __LINE__);
  }
}

// The activation's sets: mode 2 takes only the first of the list; play
// type 6 takes a set's "_toon" form where there is one, and the six further
// sets.
TEST(ArenaTweakables, ModeTwoTakesTheFirstSetAndPlayTypeSixTheToonForms) {
  // This test does not use the fixture, so it empties the registry itself, both before its own
  // handler is registered and once it is done.
  test_support::ResetResourceRegistry();
  FXTWEAKABLES_RESOURCE_HANDLER handler;
  Util_RegisterResourceHandler(&handler);
  const uint32_t first = ARENA_TWEAKABLE_SETS[0], second = ARENA_TWEAKABLE_SETS[1], skin = ARENA_TWEAKABLE_SETS[7];
  // Only the second set gets a "_toon" form in this package, so the first set and the skin set
  // show what happens to a set without one.
  const uint32_t toon = Arena_SuffixedName(second, u"_toon"), extra = ARENA_TOON_EXTRA_SETS[0];
  std::vector<PLAYER_CONTENT_ITEM> items;
  // The package holds just these five sets. The activation's lists name more, so it also has to
  // pass over names that cannot be found.
  for (uint32_t name : {first, second, skin, toon, extra})
    items.push_back({name, FXTWEAKABLES_RESOURCE_TYPE, FxTweakablesWriter_Write({{name, 1, 2, {{0, 0xb7167da9u, 1, {1.0f}}}}}), {}});
  std::vector<uint8_t> file;
  ASSERT_EQ(PlayerContentWriter_BuildPackage(items, &file), 1);
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work(256 * 1024);
  KZSTATICCONTEXT context;
  files.Add("sets.iff", file);
  ASSERT_EQ(LoadPackage(&context, Hash("sets.iff"), "sets.iff", &heap, &work), 1);
  const auto find = [](uint32_t name) {
    return static_cast<GFX_FX_TWEAKABLES*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, 0, name, FXTWEAKABLES_RESOURCE_TYPE, 0, nullptr, 0));
  };
  // Clears the active list, runs the activation and walks the linked list that results. Sorting
  // the pointers makes the comparison independent of the order in which the sets were activated.
  const auto active = [](int32_t mode) {
    Gfx_ResetFxTweakables();
    Arena_ActivatePlayerTweakables(mode, nullptr);
    std::vector<GFX_FX_TWEAKABLES*> on;
    for (GFX_FX_TWEAKABLES* t = Gfx_GetFxTweakablesList(); t; t = t->next.get()) on.push_back(t);
    std::sort(on.begin(), on.end());
    return on;
  };
  const auto sorted = [](std::vector<GFX_FX_TWEAKABLES*> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  const int32_t kept = GameMode_GetPlayType();
  GameMode_SetPlayType(0);
  EXPECT_EQ(active(2), sorted({find(first)}));
  EXPECT_EQ(active(0), sorted({find(first), find(second), find(skin)}));
  GameMode_SetPlayType(6);
  // The toon form replaces the second set and is not added to it, the other two stay in their
  // plain form, and the further set joins them.
  EXPECT_EQ(active(0), sorted({find(first), find(toon), find(skin), find(extra)}));
  EXPECT_EQ(active(2), sorted({find(first)})) << "mode 2: no further sets either";
  GameMode_SetPlayType(kept);
  Gfx_ResetFxTweakables();
  // The package goes while its handler is still registered. The handler is a local variable, so it
  // has to be unlinked before the test returns.
  Util_UnloadContextByHash(Hash("sets.iff"));
  handler.Unlink();
  test_support::ResetResourceRegistry();
}

// A skin material of every sampler the set-up binds, in a scene of its
// own, and the global maps it binds in the "GLOBAL" package.
TEST_F(ArenaModels, SkinMaterialsBindByBodyPartAndPlayType) {
  const uint32_t face = ARENA_SKIN_KIND_NAMES[0];
  // The suffix is hashed on top of a name that is already a hash, so the names of the extra maps
  // are derived without the original text.
  const uint32_t sweat = Arena_SuffixedName(face, u"_sweatstreak");
  const uint32_t regions = Arena_SuffixedName(face, u"_wrinkle_regions");
  const uint32_t wrinkles = Arena_SuffixedName(face, u"_wrinkle_nrml");
  EXPECT_EQ(sweat, Util_HashString("face_sweatstreak", KZHASH_NO_LIMIT)) << "the hash of the joined name";
  enum : uint32_t {
    kColour = 0x65347cf4u, kNormal = 0x6096ed02u, kDetail = 0xa2dde62du, kSpecular = 0x3f7fb963u,
    kSweat = 0xeeda1390u, kFace = 0x99900f1bu, kFaceOnly = 0xfa43c64au, kRegions = 0x81360d6au, kWrinkles = 0x32926e15u
  };
  const std::vector<uint32_t> slots = {kColour, kNormal,    kDetail,  kSpecular, 0x21383f09u, 0xe6c5ee26u,
                                       kSweat,  kFace,      kFaceOnly, kRegions,  kWrinkles};
  model_writer::SCENE_FORM form;
  form.name = u"skin";
  form.name_hash = 0x5e1f0001u;
  form.nodes.resize(1);
  form.node_slots = {slots};
  form.nodes[0].name_hash = 0x5e1f0002u;
  // The material is looked up by this kind further down, not by the node's name hash.
  form.nodes[0].kind = 0x793a1c89u;
  std::vector<PLAYER_CONTENT_ITEM> items;
  PLAYER_CONTENT_ITEM scene;
  scene.name_hash = form.name_hash;
  scene.type_hash = GFX_SCENE_RESOURCE_TYPE;
  scene.record = model_writer::ModelWriter_BuildScene(arena_writer::ArenaWriter_Figure(u"skin", 1, 10.0f, 1), form).bytes;
  ASSERT_FALSE(scene.record.empty());
  items.push_back(scene);
  const uint32_t global[] = {0x7f6dcd0du, 0xb9acec6au, 0xa68df075u, 0xd43ce53bu, sweat, 0xaebb654du, 0x97ae9fffu,
                             regions, wrinkles};
  for (uint32_t t : global) items.push_back(PlayerContentWriter_TextureItem(t, 4, 0xFF808080u));
  std::vector<uint8_t> file;
  ASSERT_EQ(PlayerContentWriter_BuildPackage(items, &file), 1);
  files.Add("global.iff", file);
  KZSTATICCONTEXT global_context;
  ASSERT_EQ(LoadPackage(&global_context, ARENA_GLOBAL_PACKAGE, "global.iff", &heap, &work), 1);
  GFX_TEXTURE* colour = Arena_FindTextureAnyPackage(0xa7dee7a3u);
  GFX_TEXTURE* normal = Arena_FindTextureAnyPackage(0xfec3788du);
  GFX_TEXTURE* detail = Arena_FindTextureAnyPackage(0xb9476eb8u);
  ASSERT_NE(colour, nullptr);
  // Searches the global package alone, so a texture of the same name in another package cannot
  // pass for the global one.
  const auto G = [](uint32_t name) {
    return reinterpret_cast<GFX_TEXTURE*>(Util_FindResource(KZRESOURCE_DATA_KIND, ARENA_GLOBAL_PACKAGE, name,
                                                            ARENA_TEXTURE_RESOURCE_TYPE, 0, nullptr, 0));
  };
  struct ROW {
    int32_t play_type, part;
    GFX_TEXTURE *normal, *specular, *sweat, *face, *face_only, *regions;
  };
  // A null means that the slot stays as the scene was built, with no texture. Part 0 takes every
  // face map, part 3 only the one in the face column, and part 8 none of them.
  const ROW rows[] = {
      {0, 0, normal, G(0x7f6dcd0du), G(sweat), G(0xaebb654du), G(0x97ae9fffu), G(regions)},
      // Play type 6: its own normal map kept, no sweat or global detail,
      // but part 0 still takes its wrinkle maps.
      {6, 0, nullptr, nullptr, nullptr, G(0xaebb654du), G(0x97ae9fffu), G(regions)},
      // Part 8: the plain texture in place of a sweat streak.
      {0, 8, normal, G(0x7f6dcd0du), G(0xd43ce53bu), nullptr, nullptr, nullptr},
      {0, 3, normal, G(0x7f6dcd0du), G(sweat), G(0xaebb654du), nullptr, nullptr},
  };
  const int32_t kept_type = GameMode_GetPlayType();
  for (const ROW& r : rows) {
    GFX_SCENE_INSTANCE* copy[2] = {};
    GFX_SCENE_INSTANCE* source = Arena_FindScene(form.name_hash);
    ASSERT_NE(source, nullptr);
    // With the flag at 0 the first element is the loaded scene and the second a real copy. Only
    // the copy is dressed, so no row sees the textures bound by the row before it.
    Arena_CloneSceneInstances(source, copy, 2, ARENA_MODEL_CLONE_FLAGS, 0, 1, __LINE__);
    ASSERT_NE(copy[1], nullptr);
    GFX_SCENE_NODE* e = Arena_FindSceneMaterial(copy[1], 0x793a1c89u);
    ASSERT_NE(e, nullptr);
    GameMode_SetPlayType(r.play_type);
    Arena_SetupSkinMaterial(e, r.part, 2, colour, normal, detail);
    SCOPED_TRACE(testing::Message() << "play type " << r.play_type << ", part " << r.part);
    EXPECT_EQ(SlotTexture(e, kColour), colour);
    EXPECT_EQ(SlotTexture(e, kDetail), detail);
    EXPECT_EQ(SlotTexture(e, kNormal), r.normal);
    EXPECT_EQ(SlotTexture(e, kSpecular), r.specular);
    EXPECT_EQ(SlotTexture(e, kSweat), r.sweat);
    EXPECT_EQ(SlotTexture(e, kFace), r.face);
    EXPECT_EQ(SlotTexture(e, kFaceOnly), r.face_only);
    EXPECT_EQ(SlotTexture(e, kRegions), r.regions);
    // The two wrinkle maps come together or not at all, so the regions column decides for both.
    EXPECT_EQ(SlotTexture(e, kWrinkles), r.regions ? G(wrinkles) : nullptr);
    Arena_ReleaseSceneInstances(copy, 2, 0, 1, __LINE__);
  }
  GameMode_SetPlayType(kept_type);
  // This package lives in a local context, so it is unloaded here and not in TearDown, again only
  // after the last frame has been handed back.
  HandBackFrame();
  Util_UnloadContextByHash(ARENA_GLOBAL_PACKAGE);
}

}  // namespace arena_models_test
