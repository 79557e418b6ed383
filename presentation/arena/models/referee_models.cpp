/*
 * Builds, dresses and draws referees cloned from one temporary template. Creation shuffles the
 * appearance rows, clones the template's scenes and rig for each referee, and lets SetupAppearance
 * choose textures and visible materials from the row and the kind of match. Each frame
 * Arena_PlaceReferee stores the inputs before Arena_DrawReferees runs the passes: 0 allocates the
 * bones and schedules the rig, 1 draws the reflection, 2 draws the model and 3 forgets the frame's
 * pointers. Callers number the referees from 1.
 */
#include "presentation/arena/models/referee_models.h"

#include <cstring>
#include <new>

#include "engine/math/random.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/schedule/schedule.h"
#include "presentation/arena/models/skin_materials.h"
#include "presentation/arena/models/court_boy_models.h"
#include "presentation/flow/global_lighting.h"
#include "render/effects/fx_tweakables.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/model/model.h"
#include "render/model/skin_palette.h"
#include "render/rig/programs/referee_rig.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_binding.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"
#include "ui/text/secondary_tracks.h"

// Offsets 56 and 64 hold the head's specular word and are never read.
const REFEREE_APPEARANCE ARENA_REFEREE_APPEARANCES[3] = {
    {0xc0cb6a99u, 1, {0x82cbe7aau, 0xfc7a9b17u, 0x9f7cf7ceu, 0x0bb870d7u, 0xc955afceu},
     {0x27e9e0a5u, 0x5eaedaf7u, 0x942c48f9u, 0xdd21e7a3u, 0x942c48f9u}, 0x1a73bdaeu, 0x5d2ef0bdu, 0x942c48f9u,
     0x22ffa0beu, 0x942c48f9u},
    {0x59c23b23u, 5, {0x82cbe7aau, 0xfc7a9b17u, 0x9f7cf7ceu, 0x0bb870d7u, 0xc955afceu},
     {0xbc4caccau, 0x83380372u, 0x942c48f9u, 0x73497632u, 0x942c48f9u}, 0xc7e5642bu, 0x5d2ef0bdu, 0x942c48f9u,
     0x22ffa0beu, 0x942c48f9u},
    {0x2ec50bb5u, 5, {0x82cbe7aau, 0xfc7a9b17u, 0x9f7cf7ceu, 0x0bb870d7u, 0xc955afceu},
     {0xcbd27e3au, 0x3ef26fbcu, 0x942c48f9u, 0x5a81c2c0u, 0x942c48f9u}, 0x7a2f08e5u, 0x5d2ef0bdu, 0x942c48f9u,
     0x22ffa0beu, 0x942c48f9u},
};

namespace referee_models_local {

constexpr uint32_t kFileHash = 0x3a1e02d7u;
constexpr uint32_t kHeadPackage = 0x3df16510u;  // "GAMEDATA"
// Stands for the uniform colour in the appearance rows; Arena_SetRefereeUniformTextures swaps it
// for an era or scheduled texture when the match calls for one.
constexpr uint32_t kUniformColour = 0x82cbe7aau;
constexpr uint32_t kScheduledUniform = 0x01d555f0u;
constexpr uint32_t kHistoricOld = 0xc42365b2u;
// The order matches the five-texture arrays of an appearance row: textures[i] goes to
// kSamplers[i].
constexpr uint32_t kSamplers[5] = {0x65347cf4u, 0x6096ed02u, 0x33cf711au, 0xf7bdac0bu, 0x41430a5fu};
constexpr uint32_t kReflectionSampler = 0x6b7bcfb6u;  // BaseMap
// The names that open the appearance rows; SetupAppearance shows the row's own head and hides the
// other two.
constexpr uint32_t kHeadParts[3] = {0x2ec50bb5u, 0x59c23b23u, 0xc0cb6a99u};

ARENA_REFEREE_SERVICES services;
ARENA_MODEL_BLOCK kind;

GFX_TEXTURE* Texture(uint32_t name, uint32_t package = 0) {
  return reinterpret_cast<GFX_TEXTURE*>(Util_FindResource(KZRESOURCE_DATA_KIND, package, name,
                                                          ARENA_TEXTURE_RESOURCE_TYPE, 0, nullptr, 0));
}

// The mask is all or nothing: the node takes part in every pass or in none.
void Show(GFX_SCENE_NODE* node, bool shown) { node->pass_mask = shown ? 0xFFFFFFFFu : 0u; }

bool ScheduledKind3() {
  // Without a scheduled game the answer is false and the ordinary uniform stays.
  const SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame();
  return game && RosterData_IsGameKind3(game);
}

bool Historic() { return GameMode_GetPlayType() == 8; }
// Both callers ask for the year only after Historic() has held.
int32_t HistoricYear() { return GameMode_GetMatchupYear(GameMode_GetHistoricGameIndex()); }

// Bound only where the entry has the sampler (the set does nothing else).
void Bind(GFX_SCENE_NODE* node, uint32_t parameter, GFX_TEXTURE* texture) {
  Gfx_SetSceneTexture(node, parameter, texture);
}

void DressUniform(GFX_SCENE_NODE* node, const REFEREE_APPEARANCE& row) {
  Show(node, true);
  Gfx_ApplyFxTweakables(node, ARENA_REFEREE_SCENE, ARENA_REFEREE_SCENE, 0xf62c79b7u);
  Arena_SetRefereeUniformTextures(node, row.uniform);
  // Historic play is tested first and so wins over a scheduled game of kind 3; the other uniform
  // choices below follow the same order.
  if (Historic()) {
    Bind(node, 0xe8b9b30bu, Texture(0xd43ce53bu));
    Bind(node, 0xd0930c57u, Texture(0xd43ce53bu));
  } else {
    Bind(node, 0xe8b9b30bu, Texture(ScheduledKind3() ? 0x853d76edu : 0x0dae36bfu));
    Bind(node, 0xd0930c57u, Texture(0x2a72f841u));
  }
}

// A null scene gives a count of 0, so the callers' loops need no check of their own.
GFX_SCENE_NODE* Materials(GFX_SCENE_INSTANCE* scene, int32_t* count) {
  *count = scene ? scene->node_count : 0;
  return scene ? scene->Nodes() : nullptr;
}

void AddParts(GFX_SCENE_INSTANCE* scene) {
  if (scene && scene->part_count > 0 && Arena_GetModelServices().Gfx_AddFrameActorParts)
    Arena_GetModelServices().Gfx_AddFrameActorParts(ARENA_REFEREE_LIST_KIND, scene);
}

GFX_SCENE_PART* FirstPart(GFX_SCENE_INSTANCE* scene) {
  return scene && scene->part_count > 0 && scene->parts ? reinterpret_cast<GFX_SCENE_PART*>(scene->Parts()) : nullptr;
}

}  // namespace referee_models_local

namespace RML = referee_models_local;

// Copies the table; null restores the empty one, whose missing entries are handled where they are
// used.
void Arena_SetRefereeServices(const ARENA_REFEREE_SERVICES* s) { RML::services = s ? *s : ARENA_REFEREE_SERVICES{}; }
const ARENA_REFEREE_SERVICES& Arena_GetRefereeServices() { return RML::services; }

// The limits run from newest to oldest and the first one reached decides: 1990 fails 2000 and 1996
// and takes the 1987 texture. Years before 1971 get kHistoricOld.
uint32_t Arena_GetRefereeEraTexture(int32_t year) {
  if (year >= 2000) return 0x7bfd5131u;
  if (year >= 1996) return 0x8ef5da0au;
  if (year >= 1987) return 0x3649bd6fu;
  if (year >= 1971) return 0x6e2aad39u;
  return RML::kHistoricOld;
}

void Arena_SetRefereeUniformTextures(GFX_SCENE_NODE* entry, const uint32_t textures[5]) {
  if (!entry || !textures) return;
  for (int32_t i = 0; i < 5; ++i) {
    uint32_t name = textures[i];
    // Only this one name is replaced. Head textures pass through the same function unchanged,
    // since no head row contains it.
    if (name == RML::kUniformColour) {
      if (RML::Historic()) name = Arena_GetRefereeEraTexture(RML::HistoricYear());
      else if (RML::ScheduledKind3()) name = RML::kScheduledUniform;
    }
    RML::Bind(entry, RML::kSamplers[i], RML::Texture(name));
  }
}

// ----------------------------------------------------------------- REFEREE

REFEREE::REFEREE(GFX_SCENE_INSTANCE* main, GFX_SCENE_INSTANCE* alternate, GFX_SCENE_INSTANCE* reflection)
    : main_scene(main), alt_scene(alternate), reflection_scene(reflection) {
  GFX_SCENE_INSTANCE* const scenes[3] = {main, alternate, reflection};
  // All three scenes are counted because each clone copies all three.
  SizeClones(sizeof(REFEREE), 16, scenes, 3);
  Arena_MarkSceneParts(8, main);
  if (NEW_MATHNODE_COMPUTER_INTERFACE* runner = rig.Construct(0))
    runner->Init(main, &Rig_EnterReferee, ARENA_REFEREE_RIG_CHANNELS, 0);
}

// Builds a clone at a place the block builder provides, with its scene copies placed through the
// shared cursor. Setting owns_scenes makes the destructor unbind those copies.
REFEREE::REFEREE(const REFEREE& from, uint8_t** cursor, float height_scale) : MODEL_ACTOR(), owns_scenes(1) {
  clone_size = from.clone_size;
  clone_align = from.clone_align;
  scale = height_scale;
  main_scene = Arena_CloneSceneInstance(from.main_scene, cursor);
  alt_scene = Arena_CloneSceneInstance(from.alt_scene, cursor);
  reflection_scene = Arena_CloneSceneInstance(from.reflection_scene, cursor);
  // Must follow the cloning of main_scene, because the copied rig is attached to this clone's
  // scene and not to the template's.
  if (from.rig.computer) rig.computer = from.rig.computer->Clone(rig.memory, main_scene);
}

REFEREE::~REFEREE() {
  // The rig is finished before its memory is destroyed, and both happen before the scenes it works
  // on are unbound.
  if (rig.computer) rig.computer->Finish();
  rig.Destroy();
  if (owns_scenes)
    for (GFX_SCENE_INSTANCE* scene : {main_scene, alt_scene, reflection_scene})
      if (scene) Gfx_UnbindSceneData(scene, nullptr);
  main_scene = alt_scene = reflection_scene = nullptr;
  channels = nullptr;
  transform = nullptr;
  bones = nullptr;
  ResetSize(sizeof(REFEREE));
}

void REFEREE::SetFrameInput(float* channel_block, const float* world, const uint8_t* track_a, const uint8_t* track_b) {
  const int32_t state = Rules_GetGameState();
  // Without the service, game states 1 to 4 count as live play.
  const bool live = (RML::services.Rules_IsPlayStateActive ? RML::services.Rules_IsPlayStateActive()
                                                           : (state >= 1 && state <= 4)) != 0;
  const bool override = RML::services.Camera_IsOverrideActive && RML::services.Camera_IsOverrideActive();
  // Set before the ready check, so the choice of model is up to date even when the rest of the
  // input is refused.
  use_main_model = live || override ? 1 : 0;
  if (!IsReady()) return;
  // Channels and transform are kept as pointers, so the caller's data must stay valid until pass
  // 3. The track states are copied.
  channels = channel_block;
  transform = world;
  // Both tracks are needed; with either one missing, the states of the previous call stay in use.
  if (track_a && track_b) {
    std::memcpy(track_states, track_a, 32);
    std::memcpy(track_states + 32, track_b, 32);
  }
}

// The alternate model is used only outside live play and without a camera override. A missing
// alternate falls back to the main scene.
GFX_SCENE_INSTANCE* REFEREE::DrawnScene() const { return alt_scene && !use_main_model ? alt_scene : main_scene; }

void REFEREE::DrawMain(GFX_SCENE_INSTANCE* scene) {
  GFX_SCENE_PART* part = RML::FirstPart(scene);
  if (!part) return;
  // Without a palette the part is drawn unskinned and without the visibility test below.
  if (!bones) {
    DrawPart(part);
    return;
  }
  KZMATRIX* m = part->world_matrices.get();
  if (!m) return;
  // The visibility test works on the part's own matrix, so the referee's transform is lent to it
  // for the test and the old value is put back before drawing.
  const KZMATRIX saved = *m;
  *m = *reinterpret_cast<const KZMATRIX*>(transform);
  const bool visible = (part->flags & GFX_PART_SKIP_VIEW_TEST) || Gfx_IsScenePartVisible(part, Gfx_GetCurrentView());
  *m = saved;
  if (visible) DrawSkinnedPart(part, bones);
}

void REFEREE::RenderPass(int32_t pass) {
  // Pass 3 clears both pointers, so a referee that gets no new input is not drawn in the next
  // frame.
  if (!IsReady() || !channels || !transform) return;
  ARENA_PASS_STATE bracket(pass);
  GFX_SCENE_INSTANCE* drawn = DrawnScene();
  switch (pass) {
    case 0: {
      scale_ = Rig_SplitMatrixScale(transform, channels);
      GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
      // The block is asked for extra bytes because it also carries the rig's input: the channels
      // first, then two track areas of 960 bytes each.
      bones = Gfx_AllocSkinPalette(drawn->GetFirstSkeleton(), writer, ARENA_REFEREE_FRAME_BYTES);
      if (!bones) return;
      uint8_t* block = bones->data.get();
      std::memcpy(block, channels, ARENA_CHANNEL_BLOCK_BYTES);
      // Cleared first, so track values that the sampling does not write read as zero.
      std::memset(block + ARENA_CHANNEL_BLOCK_BYTES, 0, 2 * 960);
      GameText_SampleSecondaryTracks(track_states, track_states + 32,
                                     reinterpret_cast<float*>(block + ARENA_CHANNEL_BLOCK_BYTES),
                                     reinterpret_cast<float*>(block + ARENA_CHANNEL_BLOCK_BYTES + 960));
      // The rig is given the copy inside the palette block, not the caller's channels, so its
      // input lives as long as its output.
      if (rig.computer)
        rig.computer->Schedule(writer, bones, scale_, reinterpret_cast<const float*>(block), nullptr, nullptr, 4);
      return;
    }
    case 1:
      // The reflection scene takes the transform straight into its first matrix. Without such a
      // scene the normal model is drawn in its place.
      if (reflection_scene) {
        if (GFX_SCENE_PART* part = RML::FirstPart(reflection_scene))
          if (KZMATRIX* m = part->world_matrices.get()) *m = *reinterpret_cast<const KZMATRIX*>(transform);
        Presentation_SetupPropMaterial(transform, 0.0f);
        DrawInstance(reflection_scene);
        return;
      }
      Presentation_SetupPropMaterial(transform, 0.0f);
      DrawMain(drawn);
      return;
    case 2:
      // Pass 2 also enters the referee's transform in the frame's actor list, where that service
      // exists.
      if (Arena_GetModelServices().Gfx_AddFrameActor)
        Arena_GetModelServices().Gfx_AddFrameActor(ARENA_REFEREE_LIST_KIND,
                                                   reinterpret_cast<const KZMATRIX*>(transform));
      Presentation_SetupPropMaterial(transform, 0.0f);
      DrawMain(drawn);
      return;
    case 3:
      // The palette was taken from this frame's command writer, so none of these pointers may be
      // carried into the next frame.
      channels = nullptr;
      transform = nullptr;
      bones = nullptr;
      return;
    default:
      return;
  }
}

// Goes through each scene's materials by definition name, dresses the known ones and hides the
// rest. The main and reflection scenes are required, the alternate is optional.
void REFEREE::SetupAppearance(int32_t r) {
  if (r < 0 || r > 2 || !main_scene || !reflection_scene) return;
  row = r;
  const REFEREE_APPEARANCE& a = ARENA_REFEREE_APPEARANCES[r];
  int32_t n = 0;
  RML::AddParts(main_scene);
  GFX_SCENE_NODE* nodes = RML::Materials(main_scene, &n);
  for (int32_t i = 0; i < n; ++i) {
    GFX_SCENE_NODE* e = &nodes[i];
    switch (e->definition_name) {
      case 0x6fc16e23u:
      case 0xac6335feu:
        RML::DressUniform(e, a);
        break;
      case 0x793a1c89u:
        // The skin set-up takes head textures 0, 1 and 3 from the head package; entries 2 and 4
        // are not passed here.
        Arena_SetupSkinMaterial(e, 6, static_cast<int32_t>(a.tone), RML::Texture(a.head[0], RML::kHeadPackage),
                                RML::Texture(a.head[1], RML::kHeadPackage), RML::Texture(a.head[3], RML::kHeadPackage));
        break;
      case 0xc1f2b04cu:
        RML::Show(e, true);
        Gfx_ApplyFxTweakables(e, 0x98197a65u, 0x727887b1u, 0x727887b1u);
        RML::Bind(e, 0xff4cb518u, RML::Texture(0xe359b927u, ARENA_GLOBAL_PACKAGE));
        RML::Bind(e, 0xda65e3acu, RML::Texture(0x9b2c6fceu, ARENA_GLOBAL_PACKAGE));
        RML::Bind(e, 0xec94627bu, RML::Texture(0xff2ea65bu, ARENA_GLOBAL_PACKAGE));
        break;
      case 0xf0639091u:
        // The body's colour texture comes from the head package like the face, but its normal and
        // detail come from the global one.
        Arena_SetupSkinMaterial(e, 7, static_cast<int32_t>(a.tone), RML::Texture(a.body_colour, RML::kHeadPackage),
                                RML::Texture(a.body_normal, ARENA_GLOBAL_PACKAGE),
                                RML::Texture(a.body_detail, ARENA_GLOBAL_PACKAGE));
        break;
      default:
        // Hiding is the default, so a material with an unlisted name does not show up undressed.
        RML::Show(e, false);
    }
  }
  if (alt_scene) {
    RML::AddParts(alt_scene);
    nodes = RML::Materials(alt_scene, &n);
    for (int32_t i = 0; i < n; ++i) {
      GFX_SCENE_NODE* e = &nodes[i];
      const uint32_t name = e->definition_name;
      if (name == 0xac6335feu) {
        RML::DressUniform(e, a);
      } else if (name == RML::kHeadParts[0] || name == RML::kHeadParts[1] || name == RML::kHeadParts[2]) {
        // Of the three heads only the one named by the row is shown. The hidden ones still receive
        // the row's textures.
        RML::Show(e, name == a.head_part);
        Gfx_ApplyFxTweakables(e, ARENA_REFEREE_SCENE, 0x55c97675u, 0x0279681eu);
        Arena_SetRefereeUniformTextures(e, a.head);
      } else {
        RML::Show(e, false);
      }
    }
  }
  nodes = RML::Materials(reflection_scene, &n);
  for (int32_t i = 0; i < n; ++i) {
    GFX_SCENE_NODE* e = &nodes[i];
    Arena_FinishReflectionMaterial(e);
    if (e->definition_name == 0x504a9673u) {
      RML::Bind(e, RML::kReflectionSampler, RML::Texture(a.body_colour, RML::kHeadPackage));
      RML::Show(e, true);
    } else if (e->definition_name == 0xac6335feu) {
      // The reflection binds a single texture. Historic play replaces it only for years before
      // 1960: 1955 gives kHistoricOld, 1965 keeps the row's colour.
      uint32_t colour = a.uniform[0];
      if (RML::Historic()) {
        if (RML::HistoricYear() < 1960) colour = RML::kHistoricOld;
      } else if (RML::ScheduledKind3()) {
        colour = RML::kScheduledUniform;
      }
      RML::Bind(e, RML::kReflectionSampler, RML::Texture(colour));
      RML::Show(e, true);
    } else {
      RML::Show(e, false);
    }
  }
}

// ----------------------------------------------------------------- module

void Arena_CreateReferees() {
  // Releases an earlier block first, so creating twice does not lose it.
  Arena_DestroyReferees();
  // A copy of the game's generator: the same match gives the same referees
  // whether its frames are drawn or not, and gameplay's sequence is unmoved.
  RANDOM_GENERATOR random = Util_GetGameRandomGenerator();
  int32_t rows[3] = {0, 1, 2};
  for (int32_t i = 0; i < 3; ++i) {
    // A Fisher-Yates shuffle: j is drawn from i..2, so no row is used twice. Draws of 5, 4 and any
    // third value give j = 2, 1, 2 and turn {0, 1, 2} into {2, 1, 0}.
    const int32_t j = i + static_cast<int32_t>(random.Next() % static_cast<uint64_t>(3 - i));
    const int32_t t = rows[i];
    rows[i] = rows[j];
    rows[j] = t;
  }
  // The template lives only until this function returns; the clones keep their own scene copies
  // and rigs.
  REFEREE tmpl(Arena_FindScene(ARENA_REFEREE_SCENE), Arena_FindScene(ARENA_REFEREE_ALT_SCENE),
               Arena_FindScene(ARENA_REFEREE_REFLECTION));
  Arena_BuildModelBlock(
      &RML::kind, tmpl, ARENA_REFEREE_COUNT, RML::kFileHash, __LINE__,
      [&random](const REFEREE& from, uint8_t* at, uint8_t** cursor) {
        // Continues the same copied generator after the shuffle's three draws, so the order of
        // calls decides each height. r = 0 gives a scale of about 0.958, 0.5 about 0.993 and 1
        // about 1.028.
        const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(random.Next()));
        return new (at) REFEREE(from, cursor, 0.9577465f + 0.07042253f * r);
      },
      [&rows](REFEREE* made, int32_t i) { made->SetupAppearance(rows[i]); });
}

void Arena_DestroyReferees() {
  if (RML::kind.block) Arena_ReleaseModelBlock(&RML::kind, RML::kFileHash, __LINE__);
}

REFEREE* Arena_GetReferee(int32_t n) {
  // n starts at 1, so referee 1 is models[0]. Any number outside the block, or a call before
  // creation, gives null.
  if (n < 1 || n > RML::kind.count || !RML::kind.models) return nullptr;
  return static_cast<REFEREE*>(RML::kind.models[n - 1]);
}

void Arena_DrawReferees(int32_t pass) {
  // Missing referees come back as null and are skipped, so drawing is harmless before creation and
  // after destruction.
  for (int32_t n = 1; n <= ARENA_REFEREE_COUNT; ++n)
    if (REFEREE* r = Arena_GetReferee(n)) r->RenderPass(pass);
}

float Arena_GetRefereeScale(int32_t n) {
  const REFEREE* r = Arena_GetReferee(n);
  // Includes the random height; a number without a referee gives 0.95.
  return (r ? r->scale : 1.0f) * 0.95f;
}

void Arena_ScaleRefereeTransform(int32_t n, float transform[16]) {
  // Without such a referee the transform stays untouched and the 0.95 is not applied either.
  if (Arena_GetReferee(n)) Arena_ScaleTransformAxes(transform, Arena_GetRefereeScale(n));
}

void Arena_PlaceReferee(int32_t n, float* channels, const float* transform, const uint8_t* track_a,
                        const uint8_t* track_b) {
  if (REFEREE* r = Arena_GetReferee(n)) r->SetFrameInput(channels, transform, track_a, track_b);
}
