/*
 * Keeps one current mascot, dresses its scenes and draws it pass by pass. Creation constructs a
 * MASCOT in model memory; the constructor finds the trim scene, cloth scene and cloth definition,
 * and ApplyVariant then sets materials and visible parts on the scenes. Each frame
 * Arena_PlaceMascot passes in channels and transform, and Arena_UpdateMascot runs the passes: pass
 * 2 derives the cloth's bones from the posed body before drawing, pass 3 drops them. Cloth, blend
 * set-up and time step come through a replaceable service table whose entries may be null.
 */
#include "presentation/arena/models/mascot_model.h"

#include <cstring>
#include <new>

#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "presentation/arena/models/court_boy_models.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/effects/fx_tweakables.h"
#include "render/model/model.h"
#include "render/model/skin_palette.h"
#include "render/playermodel/cloth/cloth_resource.h"
#include "render/playermodel/cloth/scene_cloth.h"
#include "render/scene/materials/material.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"

// Texture k of a row is bound to kSamplers[k]. Index 2 and 3 must keep the same four textures,
// because TABLES reuses the mappings of index 2 and does not read the textures of index 3.
const ARENA_MASCOT_MATERIAL_ROW ARENA_MASCOT_MATERIALS[7] = {
    {0xb4a1c9b8u, {0x65d93316u, 0x0c840812u, 0x1f7692b7u, 0x1f7692b7u}, 0},
    {0x7a291e20u, {0xb04e8592u, 0xe684d89du, 0x1f7692b7u, 0x1f7692b7u}, 0},
    {0xd28d7c1fu, {0x27ec5b9cu, 0x4656d642u, 0x1ca1f8ceu, 0x3db0fdcfu}, 1},
    {0x403fe53au, {0x27ec5b9cu, 0x4656d642u, 0x1ca1f8ceu, 0x3db0fdcfu}, 0},
    {0xfe164292u, {0xfe164292u, 0x4656d642u, 0x1ca1f8ceu, 0x3db0fdcfu}, 0},
    {0x5acb8a87u, {0x1f7692b7u, 0x74e68a86u, 0x1f7692b7u, 0x1f7692b7u}, 0},
    {0xb09c38f6u, {0xb09c38f6u, 0x4656d642u, 0x1ca1f8ceu, 0x3db0fdcfu}, 0},
};
const uint32_t ARENA_MASCOT_COSTUME_PARTS[9] = {0x875f3bc4u, 0x46bf6baeu, 0x59b6a92au, 0xdac90256u, 0xacd70606u,
                                                0x6e3609cfu, 0x54a22aaeu, 0xc8a94bf8u, 0x9e6ffcaau};
// Each nonzero name must also stand in ARENA_MASCOT_COSTUME_PARTS. ApplyVariant hides only that
// list, so a part named here alone would stay visible after a change of variant.
const uint32_t ARENA_MASCOT_VARIANT_PARTS[ARENA_MASCOT_VARIANTS][3] = {
    {0x875f3bc4u, 0x9e6ffcaau, 0}, {0x59b6a92au, 0x9e6ffcaau, 0}, {0xdac90256u, 0xacd70606u, 0x9e6ffcaau},
    {0x46bf6baeu, 0x9e6ffcaau, 0}, {0x54a22aaeu, 0x9e6ffcaau, 0}, {0x875f3bc4u, 0xc8a94bf8u, 0},
};

namespace mascot_model_local {

constexpr uint32_t kFileHash = 0x7d951364u;
constexpr uint32_t kDeleteHash = 0x1222e42du;
constexpr uint32_t kSamplers[4] = {0x65347cf4u, 0x6096ed02u, 0x33cf711au, 0xf7bdac0bu};
constexpr uint32_t kTweakKey = 0x606be667u;

ARENA_MASCOT_SERVICES services;
// Owned here: set by Arena_CreateMascot, deleted by Arena_DestroyMascot.
MASCOT* current = nullptr;

class MASCOT_TEXTURE_MAPPING final : public CUSTOMIZER_TEXTURE_MAPPING {
 public:
  using CUSTOMIZER_TEXTURE_MAPPING::CUSTOMIZER_TEXTURE_MAPPING;
};

class MASCOT_MATERIAL_SETUP final : public CUSTOMIZER_MATERIAL_SETUP {
 public:
  MASCOT_MATERIAL_SETUP(const CUSTOMIZER_TEXTURE_MAPPING* const* list, uint32_t material, FINISH finish)
      : CUSTOMIZER_MATERIAL_SETUP(list, material, finish) {}
  // Binds the textures, applies the tweakables under tweak_key, then runs the row's finish if it
  // has one. The second argument is ignored.
  void Apply(GFX_SCENE_NODE* entry, void*) const override {
    if (!entry) return;
    Arena_ApplyTextureMappings(entry, mappings);
    Gfx_ApplyFxTweakables(entry, ARENA_MASCOT_SCENE, 0x90797553u, tweak_key);
    if (finish) finish(entry);
  }
  uint32_t tweak_key = kTweakKey;
};

// Filled on the first variant applied, kept to the end of the process.
struct TABLES {
  // Owns the mappings, except that maps[3] repeats the pointers of maps[2]. The arrays lists and
  // list only refer to objects and carry one extra slot for the closing null.
  CUSTOMIZER_TEXTURE_MAPPING* maps[7][4];
  const CUSTOMIZER_TEXTURE_MAPPING* lists[7][5];
  MASCOT_MATERIAL_SETUP* setups[7];
  const CUSTOMIZER_MATERIAL_SETUP* list[8];
  TABLES() {
    // Rows 3 and 4 (index 2 and 3) share one list of mappings: 24 mappings.
    for (int32_t r = 0; r < 7; ++r) {
      const int32_t from = r == 3 ? 2 : r;
      for (int32_t k = 0; k < 4; ++k) {
        // Index 3 copies pointers made one round earlier, so the rows must be built in ascending
        // order.
        maps[r][k] = r == 3 ? maps[2][k]
                            : new MASCOT_TEXTURE_MAPPING(kSamplers[k], ARENA_MASCOT_MATERIALS[from].textures[k],
                                                             &Arena_FindMascotTexture);
        lists[r][k] = maps[r][k];
      }
      lists[r][4] = nullptr;
      // The row's mapping list is complete, closing null included, before the set-up receives it.
      setups[r] = new MASCOT_MATERIAL_SETUP(lists[r], ARENA_MASCOT_MATERIALS[r].material,
                                            ARENA_MASCOT_MATERIALS[r].translucent ? &Arena_FinishMascotMaterialBlended
                                                                                  : &Arena_FinishMascotMaterialOpaque);
      list[r] = setups[r];
    }
    list[7] = nullptr;
  }
  ~TABLES() {
    for (int32_t r = 0; r < 7; ++r) {
      delete setups[r];
      // Index 3 holds the same pointers as index 2; deleting them here too would free them twice.
      if (r != 3)
        for (CUSTOMIZER_TEXTURE_MAPPING* m : maps[r]) delete m;
    }
  }
};
const TABLES& Tables() {
  static const TABLES tables;
  return tables;
}

// Changes every part with this name, not just the first, and leaves the other flag bits alone. A
// name the scene lacks changes nothing. The scene itself must not be null.
void ShowPart(GFX_SCENE_INSTANCE* scene, uint32_t name, bool shown) {
  if (scene->part_count <= 0 || !scene->parts) return;
  auto* parts = reinterpret_cast<GFX_SCENE_PART*>(scene->Parts());
  for (int32_t i = 0; i < scene->part_count; ++i)
    if (parts[i].name_hash == name) {
      if (shown) parts[i].flags &= ~GFX_PART_HIDDEN;
      else parts[i].flags |= GFX_PART_HIDDEN;
    }
}

CLOTH_RESOURCE* FindCloth(uint32_t name) {
  return static_cast<CLOTH_RESOURCE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, 0, name, ARENA_CLOTH_RESOURCE_TYPE, 0, nullptr, 0));
}

GFX_SCENE_PART* FirstPart(GFX_SCENE_INSTANCE* scene) {
  return scene && scene->part_count > 0 && scene->parts ? reinterpret_cast<GFX_SCENE_PART*>(scene->Parts()) : nullptr;
}

// Goes through the player models' blend set-up when that service is present, with 1 for keeping
// the textures; otherwise it sets only the blend mode.
void Finish(GFX_SCENE_NODE* entry, int32_t mode) {
  if (!entry) return;
  if (services.PlayerModel_SetupMaterialBlend) services.PlayerModel_SetupMaterialBlend(entry, mode, 1);
  else Gfx_SetBlendModeOnAllParts(entry, mode);
}

}  // namespace mascot_model_local

namespace MML = mascot_model_local;

// The table is copied, so the caller's need not outlive the call. Null puts back the empty table.
void Arena_SetMascotServices(const ARENA_MASCOT_SERVICES* s) { MML::services = s ? *s : ARENA_MASCOT_SERVICES{}; }
const ARENA_MASCOT_SERVICES& Arena_GetMascotServices() { return MML::services; }

GFX_TEXTURE* Arena_FindMascotTexture(uint32_t name) {
  // The team package is searched first, so a club's own texture wins over a global one of the same
  // name.
  if (GFX_TEXTURE* t = Arena_FindTextureTeamPackage(name)) return t;
  return reinterpret_cast<GFX_TEXTURE*>(Util_FindResource(KZRESOURCE_DATA_KIND, ARENA_GLOBAL_PACKAGE, name,
                                                          ARENA_TEXTURE_RESOURCE_TYPE, 0, nullptr, 0));
}

void Arena_FinishMascotMaterialOpaque(GFX_SCENE_NODE* entry) {
  MML::Finish(entry, 0);
  if (entry) Gfx_SetRenderStateOnAllParts(entry, 8, 1);
}

void Arena_FinishMascotMaterialBlended(GFX_SCENE_NODE* entry) {
  MML::Finish(entry, 2);
  // Finish accepts a null entry itself; this check guards the render states below.
  if (!entry) return;
  Gfx_SetRenderStateOnAllParts(entry, 4, 1);
  Gfx_SetRenderStateOnAllParts(entry, 11, 5);
  Gfx_SetRenderStateOnAllParts(entry, 10, 128);
  Gfx_SetRenderStateOnAllParts(entry, 8, 1);
}

// Each bone follows its channel; the bones past the channels (the cloth's
// carrier among them) follow the root.
void Arena_RunMascotRig(const float* channels, const float*, const GFX_SCENE_INSTANCE* instance, float* outputs,
                        float*, float*) {
  const GFX_MODEL* skeleton = instance ? instance->GetFirstSkeleton() : nullptr;
  const uint32_t bones = skeleton ? skeleton->joint_count : 0;
  if (!channels || !outputs) return;
  // A matrix is 16 floats or 64 bytes, so bone 3 copies floats 48 to 63. The output needs room for
  // joint_count matrices; without a skeleton the count is 0 and nothing is written.
  for (uint32_t b = 0; b < bones; ++b)
    std::memcpy(outputs + 16 * b, channels + (b < ARENA_MODEL_CHANNELS ? 16 * b : 0), 64u);
}

// ------------------------------------------------------------------ MASCOT

MASCOT::MASCOT(GFX_SCENE_INSTANCE* main)
    : MODEL_ACTOR_SIMPLE(main, sizeof(MASCOT), 16, ARENA_MASCOT_LIST_KIND, &Arena_RunMascotRig, 1, 0) {
  InitResources();
}

// The cloth is released while its definition is still known. The two scenes were only looked up,
// so their pointers are just cleared.
MASCOT::~MASCOT() {
  if (cloth_definition) {
    // The cloth's instance, made at its first step, goes with the mascot.
    PlayerModel_ReleaseSceneCloth(cloth_definition);
    cloth_definition = nullptr;
    cloth_scene = nullptr;
    trim_scene = nullptr;
  }
}

// The object is built by placement new in a block from Arena_AllocModel. This overload makes a
// plain delete return the block through the matching Arena_FreeModel.
void MASCOT::operator delete(void* block) { Arena_FreeModel(block, MML::kDeleteHash, 14); }

void MASCOT::InitResources() {
  cloth_definition = nullptr;
  cloth_scene = nullptr;
  trim_scene = nullptr;
  // Makes the first cloth step start from a reset; BuildClothBinding clears it afterwards.
  cloth_reset = 1;
  spare = 0;
  trim_scene = Arena_FindScene(ARENA_MASCOT_TRIM_SCENE);
  cloth_scene = Arena_FindScene(ARENA_MASCOT_CLOTH);
  cloth_definition = MML::FindCloth(ARENA_MASCOT_CLOTH);
}

void MASCOT::ApplyVariant(GFX_SCENE_INSTANCE* instance) {
  const MML::TABLES& tables = MML::Tables();
  if (!instance) return;
  Arena_ApplyMaterialSetups(instance, tables.list, nullptr);
  if (instance->part_count <= 0) return;
  // Everything is hidden before anything is shown, so nothing of the previous variant remains. The
  // part that always shows is in this list as well and has to be shown again afterwards.
  for (uint32_t part : ARENA_MASCOT_COSTUME_PARTS) MML::ShowPart(instance, part, false);
  MML::ShowPart(instance, ARENA_MASCOT_ALWAYS_SHOWN, true);
  // A variant outside 0..5 is dressed as 0, without changing the member.
  const int32_t v = variant >= 0 && variant < ARENA_MASCOT_VARIANTS ? variant : 0;
  for (uint32_t part : ARENA_MASCOT_VARIANT_PARTS[v])
    if (part) MML::ShowPart(instance, part, true);
}

void MASCOT::BuildClothBinding() {
  // Needs both scenes, the definition and the body. A block that is already set means the cloth
  // was stepped this frame, and a second step would advance it twice.
  if (!main_scene || !cloth_definition || !cloth_scene || !trim_scene || cloth_block) return;
  // The carrier matrix is read from the body's palette below, so a pending rig run has to finish
  // first.
  if (rig.computer) rig.computer->RunIfPending();
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  frame_stamp = writer ? writer->frame_stamp : 0;
  // The carrier bone must exist: a smaller skeleton carries no cloth.
  GFX_SCENE_PART* part = MML::FirstPart(main_scene);
  const GFX_MODEL* model = part ? part->model.get() : nullptr;
  const KZMATRIX* palette = part ? part->world_matrices.get() : nullptr;
  // Bone 23 exists only with at least 24 joints.
  if (!model || !palette || model->joint_count <= static_cast<uint32_t>(ARENA_MASCOT_CARRIER_BONE)) return;
  carrier_transform = palette[ARENA_MASCOT_CARRIER_BONE];
  // Enlarges only the upper 3x3, leaving the fourth row and column as they are. This works on a
  // copy, so the body's palette keeps its size; the step below receives the same factor in scale *
  // 3.5f.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) carrier_transform.m[r][c] *= 3.5f;
  GFX_SCENE_PART* cloth_part = MML::FirstPart(cloth_scene);
  cloth_block = Gfx_BuildPoseBones(cloth_part ? cloth_part->model.get() : cloth_scene->GetFirstSkeleton(),
                                   &carrier_transform, writer);
  // Leaving here keeps cloth_reset unchanged, so a first step that is delayed still starts from a
  // reset.
  if (!cloth_block) return;
  static const float kGravity[4] = {0.0f, -1.0f, 0.0f, 0.0f};
  const float step = MML::services.Main_GetFrameTimeStep ? MML::services.Main_GetFrameTimeStep() : 0.0f;
  cloth_instance = MML::services.PlayerModel_StepCloth
                       ? MML::services.PlayerModel_StepCloth(cloth_definition, cloth_block, kGravity, scale * 3.5f,
                                                             cloth_reset, step, 1)
                       : nullptr;
  cloth_reset = 0;
}

// ----------------------------------------------------------------- module

void Arena_CreateMascot() {
  // Drops the pointer without deleting, so an earlier mascot has to go through Arena_DestroyMascot
  // first.
  MML::current = nullptr;
  GFX_SCENE_INSTANCE* scene = Arena_FindScene(ARENA_MASCOT_SCENE, ARENA_TEAM_PACKAGE);
  void* memory = Arena_AllocModel(sizeof(MASCOT), 0, 16, MML::kFileHash, 431);
  if (!memory) return;
  auto* mascot = new (memory) MASCOT(scene);
  MML::current = mascot;
  if (mascot->main_scene) mascot->RegisterParts();
  // Variant 0 is the starting dress. ApplyVariant accepts null, so scenes that were not found need
  // no check.
  mascot->ApplyVariant(mascot->main_scene);
  mascot->ApplyVariant(mascot->trim_scene);
  mascot->ApplyVariant(mascot->cloth_scene);
}

void Arena_DestroyMascot() {
  delete MML::current;
  MML::current = nullptr;
}

MASCOT* Arena_GetMascot() { return MML::current; }

void Arena_SetMascotVariant(int32_t variant) {
  MASCOT* m = MML::current;
  // An invalid variant is refused and the current dress stays, unlike the fall back to 0 in
  // ApplyVariant.
  if (!m || variant < 0 || variant >= ARENA_MASCOT_VARIANTS) return;
  m->variant = variant;
  m->ApplyVariant(m->main_scene);
  m->ApplyVariant(m->trim_scene);
  m->ApplyVariant(m->cloth_scene);
}

int32_t Arena_GetMascotVariant() { return MML::current ? MML::current->variant : 0; }
int32_t Arena_IsMascotReady() { return MML::current && MML::current->IsReady() ? 1 : 0; }
float Arena_GetMascotActorScale() { return (MML::current ? MML::current->scale : 1.0f) * 0.95f; }

void Arena_ScaleMascotTransform(float* channel_block) {
  if (MML::current && channel_block) Arena_ScaleTransformAxes(channel_block, Arena_GetMascotActorScale());
}

void Arena_PlaceMascot(float* channel_block, const float* transform) {
  if (MML::current) MML::current->SetFrameInput(channel_block, transform, nullptr, nullptr, nullptr);
}

void Arena_UpdateMascot(int32_t pass) {
  MASCOT* m = MML::current;
  if (Arena_IsSidelineHidden() || !m) return;
  bool draw = true;
  // Pass 1 draws nothing, with or without a cloth. In pass 2 the cloth is bound before the draw
  // block, which tests cloth_block.
  if (m->cloth_definition && pass == 2) m->BuildClothBinding();
  else if (pass == 1) draw = false;
  if (draw) {
    if (m->IsReady()) m->RenderPass(pass);
    // The cloth is stepped for any variant but drawn, together with its trim, only for variant 2.
    if (pass == 2 && m->cloth_definition && m->cloth_scene && m->cloth_block && m->variant == 2) {
      if (MML::services.PlayerModel_DrawCloth)
        MML::services.PlayerModel_DrawCloth(nullptr, m->cloth_scene, m->cloth_block, m->cloth_instance);
      GFX_SCENE_PART* trim = m->trim_scene ? MML::FirstPart(m->trim_scene) : nullptr;
      GFX_SCENE_PART* body = MML::FirstPart(m->main_scene);
      // The trim has no rig run of its own here; it takes over the body's matrices to follow the
      // same pose.
      if (trim && body) trim->world_matrices = body->world_matrices;
      if (m->trim_scene) m->trim_scene->SubmitParts();
    }
  }
  // The block serves one frame only. Clearing it lets the next pass 2 build a new one, which
  // BuildClothBinding would otherwise refuse.
  if (m->cloth_definition && pass == 3) m->cloth_block = nullptr;
}
