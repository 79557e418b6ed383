/*
 * Builds, dresses, places and draws two kinds of court-side model, with one set of templates and
 * helpers serving both. Creation copies a template actor into a block and dresses each copy from a
 * static table of texture mappings and material set-ups. Each frame's placement passes the
 * channels and transform to the actor and sets its `hidden` flag from the camera distance; drawing
 * later reads that flag. The match is reached only through the function pointers in `services`,
 * which also decide the sideline test used by the cheerleaders.
 */
#include "presentation/arena/models/court_boy_models.h"

#include <cstring>
#include <new>

#include "presentation/arena/models/skin_materials.h"
#include "render/effects/fx_tweakables.h"
#include "render/model/model.h"
#include "render/playermodel/dress/dress_binders.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"

namespace court_boy_models_local {

constexpr uint32_t kFileHash = 0x6c1f9b42u;
constexpr uint32_t kColour = 0x65347cf4u, kNormal = 0x6096ed02u, kSpecular = 0x33cf711au, kOcclusion = 0xf7bdac0bu;
constexpr uint32_t kBaseMap = 0x6b7bcfb6u;
constexpr uint32_t kFace = 0x9bbb4146u, kPants = 0x308b428eu, kShirt = 0xc7525374u, kMop = 0xc6810532u,
                   kLogo = 0x7a21a032u;

// Any entry may be null, and each use tests its pointer first, so the models can be built and
// drawn before services are installed.
ARENA_COURT_BOY_SERVICES services;
ARENA_MODEL_BLOCK ball_boys;
ARENA_MODEL_BLOCK mop_boys;

// The lookup each mapping row carries. The pants' colour, its reflection row and the logo go
// through Team; the other rows go through Any.
GFX_TEXTURE* (*const Any)(uint32_t) = &Arena_FindTextureAnyPackage;
GFX_TEXTURE* (*const Team)(uint32_t) = &Arena_FindTextureTeamPackage;

// One kind's mappings and set-ups, the same rows for both kinds.
template <class MAP, class SETUP>
struct KIND_TABLES {
  const MAP face[4] = {{kColour, 0xa7dee7a3u, Any}, {kNormal, 0xfec3788du, Any}, {kSpecular, 0x34aa38f9u, Any},
                       {kOcclusion, 0xb9476eb8u, Any}};
  const MAP pants[4] = {{kColour, 0x3084412au, Team}, {kNormal, 0x62d3f52au, Any}, {kSpecular, 0x2d21363du, Any},
                        {kOcclusion, 0x44b1ab2du, Any}};
  const MAP shirt[4] = {{kColour, 0x89fe37eeu, Any}, {kNormal, 0xf50372b5u, Any}, {kSpecular, 0x2f7f2136u, Any},
                        {kOcclusion, 0x503414bcu, Any}};
  const MAP logo[1] = {{kColour, 0xe48e9a13u, Team}};
  // One row per reflected material, binding to kBaseMap the same texture, through the same lookup,
  // as that material's kColour row above. A change to a colour texture must be made in both
  // places.
  const MAP reflection[3] = {{kBaseMap, 0xa7dee7a3u, Any}, {kBaseMap, 0x3084412au, Team}, {kBaseMap, 0x89fe37eeu, Any}};
  const CUSTOMIZER_TEXTURE_MAPPING* const face_list[5] = {&face[0], &face[1], &face[2], &face[3], nullptr};
  const CUSTOMIZER_TEXTURE_MAPPING* const pants_list[5] = {&pants[0], &pants[1], &pants[2], &pants[3], nullptr};
  const CUSTOMIZER_TEXTURE_MAPPING* const shirt_list[5] = {&shirt[0], &shirt[1], &shirt[2], &shirt[3], nullptr};
  const CUSTOMIZER_TEXTURE_MAPPING* const logo_list[2] = {&logo[0], nullptr};
  const CUSTOMIZER_TEXTURE_MAPPING* const r_face_list[2] = {&reflection[0], nullptr};
  const CUSTOMIZER_TEXTURE_MAPPING* const r_pants_list[2] = {&reflection[1], nullptr};
  const CUSTOMIZER_TEXTURE_MAPPING* const r_shirt_list[2] = {&reflection[2], nullptr};
  const SETUP s_face, s_pants, s_shirt, s_mop, s_logo, r_face, r_pants, r_shirt, r_mop;
  // Sized for the mop boy: face, pants, shirt, mop, logo and the closing null. A ball boy has
  // face, pants, shirt, logo and then two nulls.
  const CUSTOMIZER_MATERIAL_SETUP* const main[6];
  // The logo has no reflection set-up, so the mop boy's four entries and the closing null fill
  // this array.
  const CUSTOMIZER_MATERIAL_SETUP* const reflections[5];
  // `finish` applies to the main set-ups only; the reflection ones share one finisher for both
  // kinds. s_mop and r_mop are constructed for ball boys as well but left out of their arrays.
  KIND_TABLES(CUSTOMIZER_MATERIAL_SETUP::FINISH finish, bool mop)
      : s_face(face_list, kFace, finish), s_pants(pants_list, kPants, finish), s_shirt(shirt_list, kShirt, finish),
        s_mop(pants_list, kMop, finish), s_logo(logo_list, kLogo, finish),
        r_face(r_face_list, kFace, &Arena_FinishReflectionMaterial),
        r_pants(r_pants_list, kPants, &Arena_FinishReflectionMaterial),
        r_shirt(r_shirt_list, kShirt, &Arena_FinishReflectionMaterial),
        r_mop(r_pants_list, kMop, &Arena_FinishReflectionMaterial),
        main{&s_face, &s_pants, &s_shirt, mop ? &s_mop : &s_logo, mop ? &s_logo : nullptr, nullptr},
        reflections{&r_face, &r_pants, &r_shirt, mop ? &r_mop : nullptr, nullptr} {}
  // A copy's lists would still point into the object it was copied from.
  KIND_TABLES(const KIND_TABLES&) = delete;
};
// Built on first use.
const KIND_TABLES<BALLBOY_TEXTURE_MAPPING, BALLBOY_MATERIAL_SETUP>& BallTables() {
  static const KIND_TABLES<BALLBOY_TEXTURE_MAPPING, BALLBOY_MATERIAL_SETUP> t(&Arena_FinishBallBoyMaterial, false);
  return t;
}
const KIND_TABLES<MOPBOY_TEXTURE_MAPPING, MOPBOY_MATERIAL_SETUP>& MopTables() {
  static const KIND_TABLES<MOPBOY_TEXTURE_MAPPING, MOPBOY_MATERIAL_SETUP> t(&Arena_FinishMopBoyMaterial, true);
  return t;
}

// The tweakables group of a main material; 0 for none.
uint32_t Group(uint32_t material, bool mop) {
  switch (material) {
    case kFace: return 0x05147b67u;
    case kPants: return 0x7c7cfdeau;
    case kShirt: return 0x8ba5ec10u;
    // The mop has a group only for the kind that carries one; a ball boy gets 0 and Finish then
    // skips the tweakables.
    case kMop: return mop ? 0x0d2e8735u : 0u;
    case kLogo: return 0xe48e9a13u;
    default: return 0u;
  }
}

// A material without a group misses only the tweakables: the material mode and the specular
// scaling are still applied to it.
void Finish(GFX_SCENE_NODE* entry, bool mop) {
  if (!entry) return;
  if (const uint32_t group = Group(entry->definition_name, mop))
    Gfx_ApplyFxTweakables(entry, 0xf51a5c99u, 0x90797553u, group);
  PlayerModel_SetCharacterMaterialMode(entry, 0, 1);
  Arena_ScaleHistoricSpecular(entry);
}

// Every output bone follows its channel (the standard skeleton has one
// bone per animated channel).
void FollowChannels(const float* channels, const GFX_SCENE_INSTANCE* instance, float* outputs) {
  const GFX_MODEL* skeleton = instance ? instance->GetFirstSkeleton() : nullptr;
  const uint32_t bones = skeleton ? skeleton->joint_count + skeleton->extra_joint_count : 0;
  const uint32_t n = bones < ARENA_MODEL_CHANNELS ? bones : ARENA_MODEL_CHANNELS;
  if (channels && outputs) std::memcpy(outputs, channels, n * 64u);
}

// Clears the block structure without releasing what it held, so the caller must destroy the old
// block first, as both public create functions do. A count below 1 leaves the block empty.
template <class T>
void Create(ARENA_MODEL_BLOCK* kind, int32_t count, uint32_t main, uint32_t reflection, RIG_PROGRAM program,
            void (*dress)(T*)) {
  *kind = {};
  if (count < 1) return;
  // Neither scene is tested here; Dress checks each one and skips the set-ups of a missing one.
  T tmpl(Arena_FindScene(main), Arena_FindScene(reflection), sizeof(T), 16, 0, program, 0, 0);
  // `dress` is captured by value and the index is ignored, as all copies of a kind are dressed
  // alike.
  Arena_BuildModelBlock(
      kind, tmpl, count, kFileHash, __LINE__,
      [](const T& from, uint8_t* at, uint8_t** cursor) { return new (at) T(from, cursor); },
      [dress](T* made, int32_t) { dress(made); });
}

// The cast is unchecked: T must be the type the block was created with, so each getter pairs its
// own block with its own class.
template <class T>
T* At(const ARENA_MODEL_BLOCK& kind, int32_t index) {
  return index >= 0 && index < kind.count && kind.models ? static_cast<T*>(kind.models[index]) : nullptr;
}

void Place(MODEL_ACTOR_SIMPLE* actor, float* channels, const float* transform) {
  if (!actor) return;
  actor->SetFrameInput(channels, transform, nullptr, nullptr, nullptr);
  const float* camera = services.Camera_GetPosition ? services.Camera_GetPosition() : nullptr;
  // With no camera or no transform there is no distance to measure, so the actor is shown.
  if (!camera || !transform) {
    actor->hidden = 0;
    return;
  }
  // Elements 12 to 14 are the translation. The squared distance is compared with 100 * 100, which
  // saves a square root. Offsets of 60, 0 and 70 give 8500 and hide the actor; 80, 0 and 60 give
  // exactly 10000, which is not below the limit, so it is drawn.
  const float dx = camera[0] - transform[12], dy = camera[1] - transform[13], dz = camera[2] - transform[14];
  actor->hidden = dx * dx + dy * dy + dz * dz < 10000.0f ? 1 : 0;
}

// Works through the common base class, so one loop serves both kinds. The sideline test affects
// drawing only; placement continues, and the actors reappear at their current place.
void DrawAll(const ARENA_MODEL_BLOCK& kind, int32_t pass) {
  if (Arena_IsSidelineHidden() || kind.count == 0) return;
  for (int32_t i = 0; i < kind.count; ++i) {
    auto* actor = static_cast<MODEL_ACTOR_SIMPLE*>(kind.models[i]);
    if (!actor->hidden) actor->RenderPass(pass);
  }
}

// The scenes are handled independently, so an actor with only one of them is still dressed. Parts
// are registered from the main scene alone, after its set-ups.
void Dress(MODEL_ACTOR_SIMPLE* actor, const CUSTOMIZER_MATERIAL_SETUP* const* main,
           const CUSTOMIZER_MATERIAL_SETUP* const* reflection) {
  if (actor->main_scene) {
    Arena_ApplyMaterialSetups(actor->main_scene, main, nullptr);
    actor->RegisterParts();
  }
  if (actor->reflection_scene) Arena_ApplyMaterialSetups(actor->reflection_scene, reflection, nullptr);
}

}  // namespace court_boy_models_local

namespace CBL = court_boy_models_local;

// The structure is copied, so the caller's may go away, but the functions it names must stay
// callable. Null puts back the empty defaults.
void Arena_SetCourtBoyServices(const ARENA_COURT_BOY_SERVICES* s) {
  CBL::services = s ? *s : ARENA_COURT_BOY_SERVICES{};
}

const ARENA_COURT_BOY_SERVICES& Arena_GetCourtBoyServices() { return CBL::services; }

int32_t Arena_IsSidelineHidden() {
  // Only the value 1 hides; any other setting, or no function to ask, means shown.
  return CBL::services.Main_GetSidelineSetting && CBL::services.Main_GetSidelineSetting() == 1 ? 1 : 0;
}

// The finisher stored in a set-up receives just the node, so the kind's flag is fixed by having
// one function per kind.
void Arena_FinishBallBoyMaterial(GFX_SCENE_NODE* entry) { CBL::Finish(entry, false); }
void Arena_FinishMopBoyMaterial(GFX_SCENE_NODE* entry) { CBL::Finish(entry, true); }
void Arena_FinishReflectionMaterial(GFX_SCENE_NODE* entry) {
  if (entry && CBL::services.Main_SetReflectionFade) CBL::services.Main_SetReflectionFade(entry);
}

// The unnamed parameters are there to fit the rig program signature; the part and model values are
// not written.
void Arena_RunBallBoyRig(const float* channels, const float*, const GFX_SCENE_INSTANCE* instance, float* outputs,
                         float*, float*) {
  CBL::FollowChannels(channels, instance, outputs);
}
void Arena_RunMopBoyRig(const float* channels, const float*, const GFX_SCENE_INSTANCE* instance, float* outputs,
                        float*, float*) {
  CBL::FollowChannels(channels, instance, outputs);
}

void Arena_SetupBallBoyMaterials(BALLBOY* actor) {
  if (actor) CBL::Dress(actor, CBL::BallTables().main, CBL::BallTables().reflections);
}
void Arena_SetupMopBoyMaterials(MOPBOY* actor) {
  if (actor) CBL::Dress(actor, CBL::MopTables().main, CBL::MopTables().reflections);
}

void Arena_CreateBallBoys(int32_t count) {
  Arena_DestroyBallBoys();
  CBL::Create<BALLBOY>(&CBL::ball_boys, count, ARENA_BALLBOY_SCENE, ARENA_BALLBOY_REFLECTION, &Arena_RunBallBoyRig,
                       &Arena_SetupBallBoyMaterials);
}
void Arena_CreateMopBoys(int32_t count) {
  Arena_DestroyMopBoys();
  CBL::Create<MOPBOY>(&CBL::mop_boys, count, ARENA_MOPBOY_SCENE, ARENA_MOPBOY_REFLECTION, &Arena_RunMopBoyRig,
                      &Arena_SetupMopBoyMaterials);
}
void Arena_DestroyBallBoys() {
  // The test makes this harmless before the first create, which matters because creating always
  // calls it.
  if (CBL::ball_boys.block) Arena_ReleaseModelBlock(&CBL::ball_boys, CBL::kFileHash, __LINE__);
}
void Arena_DestroyMopBoys() {
  if (CBL::mop_boys.block) Arena_ReleaseModelBlock(&CBL::mop_boys, CBL::kFileHash, __LINE__);
}
void Arena_DrawBallBoys(int32_t pass) { CBL::DrawAll(CBL::ball_boys, pass); }
void Arena_DrawMopBoys(int32_t pass) { CBL::DrawAll(CBL::mop_boys, pass); }
BALLBOY* Arena_GetBallBoy(int32_t index) { return CBL::At<BALLBOY>(CBL::ball_boys, index); }
MOPBOY* Arena_GetMopBoy(int32_t index) { return CBL::At<MOPBOY>(CBL::mop_boys, index); }
int32_t Arena_GetBallBoyCount() { return CBL::ball_boys.count; }
int32_t Arena_GetMopBoyCount() { return CBL::mop_boys.count; }
void Arena_PlaceBallBoy(int32_t index, float* channels, const float* transform) {
  // A bad index gives a null actor, which Place ignores.
  CBL::Place(Arena_GetBallBoy(index), channels, transform);
}
void Arena_PlaceMopBoy(int32_t index, float* channels, const float* transform) {
  CBL::Place(Arena_GetMopBoy(index), channels, transform);
}
// The ball boy's matrix is scaled here, while a mop boy's caller gets only the factor and must
// apply it.
void Arena_ScaleBallBoyTransform(float transform[16]) { Arena_ScaleTransformAxes(transform, ARENA_COURT_BOY_SCALE); }
float Arena_GetMopBoyScale() { return ARENA_COURT_BOY_SCALE; }
int32_t Arena_IsBallBoyReady(int32_t index) {
  const BALLBOY* b = Arena_GetBallBoy(index);
  // An index without a ball boy also reads as not ready.
  return b && b->IsReady() ? 1 : 0;
}
