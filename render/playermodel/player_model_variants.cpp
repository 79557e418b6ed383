#include "render/playermodel/player_model_variants.h"

#include <cstring>

#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "league/roster/head_data.h"
#include "render/command/module_data.h"
#include "render/command/writer_group.h"
#include "render/model/model.h"
#include "render/model/skin_palette.h"
#include "render/playermodel/dress/dress_binders.h"
#include "render/playermodel/dress/dress_materials.h"
#include "render/playermodel/dress/player_items.h"
#include "render/playermodel/head_morphs.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/model_services.h"
#include "render/playermodel/player_loader.h"
#include "render/playermodel/player_services.h"
#include "render/playermodel/scene_instances.h"
#include "render/render_services.h"
#include "render/rig/programs/bench_rig.h"
#include "render/rig/programs/floor_jersey_rig.h"
#include "render/rig/programs/floor_main.h"
#include "render/rig/programs/floor_main_layout.h"
#include "render/rig/programs/floor_secondary_rig.h"
#include "render/rig/programs/floor_shorts_rig.h"
#include "render/scene/scene_instance.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_part.h"

const uint32_t PLAYERMODEL_FLOOR_BODIES[4] = {0x537ba67bu, 0x4a610fdau, 0x7da47411u, 0xe9b23d51u};

namespace player_model_variants_local {

constexpr uint32_t kFloorDefaultBody = 0x7da47411u;
constexpr uint32_t kFloorHead = 0x47f01028u;
constexpr uint32_t kCreatedHead = 0xa7179c15u;
constexpr uint32_t kCreatedHeadContext = 0x2fae3e31u;  // "PLAYERCREATE"
constexpr uint32_t kBenchBody = 0x80b3d4d1u;
constexpr uint32_t kBenchHead = 0x5321a79eu;
constexpr uint32_t kBenchCreatedHead = 0xb3c62ba3u;
constexpr uint32_t kBenchNoClothBody = 0x49eed7b9u;
constexpr uint32_t kGameplayBody = 0x0e6f9565u;
constexpr uint32_t kReflectionBody = 0xd71d03deu;
constexpr uint32_t kReflectionLowBody = 0xcb718469u;
constexpr uint32_t kFaceNode = 0x793a1c89u;
constexpr uint32_t kEyeNode = 0xc1f2b04cu;
constexpr uint32_t kExtraJobsParameter = 0x02879ee9u;
constexpr uint32_t kColorSampler = 0x65347cf4u;
constexpr uint32_t kNormalSampler = 0x6096ed02u;
constexpr uint32_t kReflectionShoeSlot = 0x6b7bcfb6u;
constexpr int32_t kSidelineKey = 16;  // the configuration's sideline-character setting
constexpr uint32_t kFloorFlags[5] = {0x20003, 0x20003, 0xe0047, 1, 1};
constexpr uint32_t kLowFlags = 0x20047;
constexpr uint32_t kNoClothFlags = 67;
constexpr uint32_t kPaletteBytes = 0x1400;
constexpr uint32_t kBenchPaletteBytes = 1472;
constexpr uint32_t kPoseBytes = 1472;
constexpr uint32_t kHandOffsets[2] = {1472, 2432};
constexpr uint32_t kChannelOffset = 3392;
constexpr uint16_t kDependents = 4;
// Floats a program writes into its part's value array.
constexpr uint32_t kMainValues = 15, kJerseyValues = 20, kSecondaryValues = 35, kShortsValues = 6;
constexpr uint32_t kShortsNodes[3] = {0xbd5d7bc8u, 0xf9968b6fu, 0x03f81af3u};  // styles 0, 2, 1

const PLAYERMODEL_MODEL_SERVICES& M() { return PlayerModel_GetModelServices(); }
int32_t DetailLevel() { return PlayerModel_GetPlayerServices().detail_level(); }
int32_t ConfigValue(int32_t key) {
  auto get = Gfx_GetRenderServices().Main_GetConfigValue;
  return get ? get(key) : 0;
}
int32_t MatchActive() {
  auto get = Gfx_GetRenderServices().Main_GetActiveMatch;
  return get ? get() : 0;
}

GFX_SCENE_INSTANCE* FindScene(uint32_t context_hash, uint32_t name_hash) {
  return static_cast<GFX_SCENE_INSTANCE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, context_hash, name_hash, PLAYERMODEL_SCENE_TYPE, 0, nullptr, 0));
}
GFX_SCENE_INSTANCE* FindPlayerScene(MATCH_PLAYER* player, uint32_t name_hash) {
  if (!player || !player->loader) return nullptr;
  return static_cast<GFX_SCENE_INSTANCE*>(
      player->loader->FindResource(PLAYERLOADER_LOOKUP_PLAYER, PLAYERMODEL_SCENE_TYPE, name_hash));
}
int32_t IsCreated(const MATCH_PLAYER* player) { return player && (player->row.appearance[0] & 0x100) ? 1 : 0; }
// A created player's head: the created-head template's when he carries the
// override and it exists, else his own package's.
GFX_SCENE_INSTANCE* CreatedHead(MATCH_PLAYER* player, uint32_t name_hash) {
  if (player->created_head_override)
    if (GFX_SCENE_INSTANCE* s = FindScene(kCreatedHeadContext, name_hash)) return s;
  return FindPlayerScene(player, name_hash);
}
int32_t UniformVariant(const MATCH_PLAYER* player) {
  return player ? static_cast<int32_t>((player->row.appearance[0] >> 13) & 7) : 0;
}
int32_t SideBits(const MATCH_PLAYER* player) { return static_cast<int32_t>((player->row.word116 >> 10) & 3); }
int32_t ShortsStyle(const MATCH_PLAYER* player) {
  if (!player || !player->uniform) return 0;
  return static_cast<int32_t>(static_cast<const uint32_t*>(player->uniform)[13] >> 30);
}

uint32_t AlignUp(uint32_t value, uint32_t alignment) { return (value + alignment - 1) / alignment * alignment; }

// Running layout of a model's parts: each size after aligning to its part's
// alignment, the largest alignment kept.
struct LAYOUT {
  uint32_t size = 0;
  uint32_t alignment = 1;
  void Add(int32_t part_size, uint32_t part_alignment) {
    if (!part_alignment) part_alignment = 1;
    size = AlignUp(size, part_alignment) + static_cast<uint32_t>(part_size);
    if (part_alignment > alignment) alignment = part_alignment;
  }
  void Store(PLAYERMODEL* model) const {
    model->instance_size = static_cast<int32_t>(size);
    model->instance_alignment = alignment;
  }
};

// Builds part `i` at the cursor from `resource`: measured, the cursor
// aligned, the instance built and the record filled; the cursor advances.
// A scene that does not build leaves an empty record.
void BuildAt(PLAYERMODEL_PART* out, GFX_SCENE_INSTANCE* resource, uint32_t flags, PLAYERMODEL_RESOLVER_RECORD* rec,
             uint8_t** cursor) {
  int32_t size;
  uint32_t alignment;
  PlayerModel_CreateSceneInstance(resource, flags, &size, &alignment, rec);
  auto address = reinterpret_cast<uintptr_t>(*cursor);
  address = (address + alignment - 1) / alignment * alignment;
  GFX_SCENE_INSTANCE* built =
      size > 0 ? PlayerModel_BuildSceneInstance(resource, flags, reinterpret_cast<void*>(address), rec) : nullptr;
  *out = PLAYERMODEL_PART{built, built ? 1 : 0, built ? size : 0, built ? alignment : 1, flags};
  if (built) *cursor = reinterpret_cast<uint8_t*>(address) + size;
}

// Rebuilds an instanced part in place with a new resource when the new
// instance fits the old one's memory (the player's block was measured for
// the old); otherwise the part keeps its instance.
void RebuildInPlace(PLAYERMODEL_PART* part, GFX_SCENE_INSTANCE* resource, uint32_t flags,
                    PLAYERMODEL_RESOLVER_RECORD* rec) {
  int32_t size;
  uint32_t alignment;
  PlayerModel_CreateSceneInstance(resource, flags, &size, &alignment, rec);
  void* memory = part->instance;
  if (!resource || size <= 0 || size > part->size || reinterpret_cast<uintptr_t>(memory) % alignment) return;
  PlayerModel_ReleaseSceneInstance(part->instance);
  GFX_SCENE_INSTANCE* built = PlayerModel_BuildSceneInstance(resource, flags, memory, rec);
  part->instance = built;
  part->instanced = built ? 1 : 0;
  part->flags = flags;
}

void ReleasePart(PLAYERMODEL_PART* part) {
  if (part->instance && part->instanced) PlayerModel_ReleaseSceneInstance(part->instance);
  part->instance = nullptr;
  part->instanced = 0;
}

// The floor models' creation parameters of part `index`.
PLAYERMODEL_RESOLVER_RECORD FloorRecord(MATCH_PLAYER* player, int32_t index, GFX_SCENE_INSTANCE* current) {
  return {0, 1, index, UniformVariant(player), PlayerLoader_GetSideHash(player ? SideBits(player) : 2), current};
}
// The bench parts': "HOME" for side bits 0 and 2, "AWAY" for 1.
PLAYERMODEL_RESOLVER_RECORD BenchRecord(MATCH_PLAYER* player, int32_t index, GFX_SCENE_INSTANCE* current) {
  const int32_t side = player && SideBits(player) == 1 ? 1 : 0;
  return {1, 1, index, UniformVariant(player), PlayerLoader_GetSideHash(side), current};
}

// 1 when the part's first mesh and its skeleton have a joint for every
// matrix the program writes (it writes them all, whatever the mesh).
int32_t HoldsOutputs(GFX_SCENE_INSTANCE* part, uint32_t outputs) {
  const GFX_SCENE_PART* first = PlayerModel_GetFirstPart(part);
  return first && Gfx_GetModelJointCount(first->model.get()) >= outputs &&
                 Gfx_GetModelJointCount(part->GetFirstSkeleton()) >= outputs
             ? 1
             : 0;
}

// A runner for a part whose value array and joints hold what the program
// writes (a shorter array or skeleton gets no runner).
void BindRunner(NEW_MATHNODE_COMPUTER_JOBGRAPH* runner, GFX_SCENE_INSTANCE* part, RIG_PROGRAM program,
                uint32_t values, uint32_t outputs, int32_t channels, int32_t input_bytes) {
  if (!part || PlayerModel_GetPartFloatBlock(part).count < values || !HoldsOutputs(part, outputs)) return;
  runner->Init(part, program, channels, input_bytes);
}

void ApplyHeadMorphs(GFX_SCENE_INSTANCE* head, MATCH_PLAYER* player) {
  if (!head || !IsCreated(player)) return;
  const PLAYERMODEL_FLOAT_BLOCK block = PlayerModel_GetPartFloatBlock(head);
  PlayerModel_ApplyHeadMorphs(&block, static_cast<const HEADDATA*>(player->head_morph));
}

float* PartValues(GFX_SCENE_INSTANCE* instance) { return PlayerModel_GetPartFloatBlock(instance).values; }

void SetShoes(GFX_SCENE_INSTANCE* part, std::initializer_list<uint32_t> nodes, PLAYERMODEL_NODE* node) {
  PlayerModel_SetShoeTextures(part, nodes.begin(), static_cast<int32_t>(nodes.size()), node);
}

// Each shorts node shown only for its style, and none while `hide_all`.
void ShowShortsNodes(GFX_SCENE_INSTANCE* part, int32_t style, int32_t hide_all) {
  static constexpr int32_t kStyles[3] = {0, 2, 1};
  if (!M().set_node_enabled) return;
  for (int32_t i = 0; i < 3; ++i) M().set_node_enabled(part, kShortsNodes[i], !hide_all && style == kStyles[i]);
}

uint32_t DrawSkinned(GFX_SCENE_INSTANCE* part, const GFX_PALETTE_BLOCK* palette) {
  GFX_SCENE_PART* record = PlayerModel_GetFirstPart(part);
  auto draw = M().draw_skinned_mesh;
  return record && draw ? draw(record, palette) : 0;
}

void DrawInstance(GFX_SCENE_INSTANCE* part) {
  if (part && M().draw_instance) M().draw_instance(part);
}

void DrawMesh(GFX_SCENE_INSTANCE* part, const KZMATRIX* transform) {
  GFX_SCENE_PART* record = PlayerModel_GetFirstPart(part);
  if (record && M().draw_mesh) M().draw_mesh(record, transform);
}

void PlaceFirstPart(GFX_SCENE_INSTANCE* part, KZMATRIX* world) {
  if (GFX_SCENE_PART* record = PlayerModel_GetFirstPart(part)) record->world_matrices = world;
}

GFX_PALETTE_BLOCK* CarvePalette(GFX_SCENE_INSTANCE* part, uint32_t minimum) {
  if (!part) return nullptr;
  return Gfx_AllocSkinPalette(part->GetFirstSkeleton(), Gfx_GetCommandWriter(), minimum);
}

void RegisterTarget(int32_t kind, GFX_SCENE_INSTANCE* body) {
  GFX_SCENE_PART* record = PlayerModel_GetFirstPart(body);
  if (record && M().register_effect_target) M().register_effect_target(kind, record, body->GetFirstSkeleton());
}

void AddEffectInstance(int32_t kind, const KZMATRIX* world) {
  if (M().add_effect_instance) M().add_effect_instance(kind, world);
}

}  // namespace player_model_variants_local

using namespace player_model_variants_local;

int32_t PlayerModel_GetBodyKind(const MATCH_PLAYER* player) {
  if (!player) return 1;
  const int32_t kind = static_cast<int32_t>((player->row.appearance[0] >> 9) & 7);
  return kind > 3 ? 1 : kind;
}

int32_t PlayerModel_GetUniformStyle(const MATCH_PLAYER* player) {
  if (!player || !player->uniform) return 0;
  return static_cast<int32_t>((static_cast<const uint32_t*>(player->uniform)[1] >> 9) & 7);
}

void PlayerModel_LinkFloorJobs(const PLAYERMODEL_FLOOR_JOBS* j, int (*add)(KZJOBGRAPH_JOB*, KZJOBGRAPH_JOB*)) {
  const struct {
    KZJOBGRAPH_JOB* dependent;
    KZJOBGRAPH_JOB* prerequisite;
  } links[] = {{j->body, j->job1},   {j->job2, j->job1},   {j->job2, j->job3}, {j->job2, j->job4},
               {j->jersey, j->job3}, {j->shorts, j->job4}, {j->head, j->job2}};
  for (const auto& l : links)
    if (l.dependent && l.prerequisite) add(l.dependent, l.prerequisite);
}

namespace player_model_variants_local {

constexpr uint32_t kShoeNode = 0xaf3ba66eu;
constexpr uint32_t kFaceGroupHashes[8] = {0x951d65fau, 0x336a6e4eu, 0x028274d3u, 0xa4f57f67u,
                                          0x615241e9u, 0xc7254a5du, 0xf6cd50c0u, 0x50ba5b74u};
// The eye value's face-source gain and limit.
constexpr float kEyeGain = 0.2f, kEyeLimit = 0.2f;

// Skinning runs in the draw's shaders from the palette: no mesh has
// skinning work of its own, so no part has a skinning job.
KZJOBGRAPH_JOB* SkinningJob(GFX_PALETTE_BLOCK*, GFX_SCENE_INSTANCE*) { return nullptr; }

void WriteGroup(const PLAYERMODEL_PARAMETERS<8>& group, const float* rig, const int8_t (&order)[8]) {
  if (!group.found) return;
  for (int32_t i = 0; i < 8; ++i) {
    const float v = order[i] < 0 ? 0.0f : rig[order[i]];
    Gfx_WriteSceneParameter(group.handles[i], &v, 1);
  }
}

void FillRestHands(uint8_t* buffer) {
  for (uint32_t offset : kHandOffsets) {
    auto* m = reinterpret_cast<KZMATRIX*>(buffer + offset);
    for (int32_t i = 0; i < 15; ++i) m[i] = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  }
}

// The shoe textures of a node list: alternate (colour, normal) while the
// node's flag is set, else the normal pair.
void SetShoeSamplers(GFX_SCENE_INSTANCE* part, std::initializer_list<uint32_t> nodes, PLAYERMODEL_NODE* node) {
  PlayerModel_SetShoeTextures(part, nodes.begin(), static_cast<int32_t>(nodes.size()), node);
}

}  // namespace player_model_variants_local

// ---- PLAYERMODEL_FLOOR

PLAYERMODEL_FLOOR::~PLAYERMODEL_FLOOR() = default;  // the runners close their events

int32_t PLAYERMODEL_FLOOR::Init() {
  for (int32_t i = 0; i < 5; ++i) parts[i] = PLAYERMODEL_PART{nullptr, 0, 0, 1, kFloorFlags[i]};
  parts[2].instance = PlayerModel_MarkSceneMaterials(FindScene(0, kFloorDefaultBody));
  cloth_started = 0;
  effect = 1;
  cloth_active = 1;
  return parts[2].instance ? 1 : 0;
}

GFX_SCENE_INSTANCE* PLAYERMODEL_FLOOR::GetPart(int32_t index) {
  return index >= 0 && index < 5 ? parts[index].instance : nullptr;
}

void PLAYERMODEL_FLOOR::SetPart(int32_t index, GFX_SCENE_INSTANCE* resource, MATCH_PLAYER* player) {
  uint32_t flags = kFloorFlags[index];
  const int32_t style = PlayerModel_GetUniformStyle(player);
  if (index < 2 && (style == 5 || style == 6) && DetailLevel() != 2) flags |= 4;
  PLAYERMODEL_PART& part = parts[index];
  PlayerModel_MarkSceneMaterials(resource);
  if (part.instanced) {
    PLAYERMODEL_RESOLVER_RECORD rec = FloorRecord(player, index, part.instance);
    RebuildInPlace(&part, resource, flags, &rec);
    return;
  }
  part.instance = resource;
  part.flags = flags;
  PrepareParts(player);
}

void PLAYERMODEL_FLOOR::SelectLods(MATCH_PLAYER* player) {
  SetPart(3, IsCreated(player) ? CreatedHead(player, kCreatedHead) : FindPlayerScene(player, kFloorHead), player);
  const int32_t table = DetailLevel() == 0 ? 1 : 2;
  SetPart(0, M().get_shorts_scene ? M().get_shorts_scene(player, table) : nullptr, player);
  SetPart(1, M().get_jersey_scene ? M().get_jersey_scene(player, table) : nullptr, player);
}

void PLAYERMODEL_FLOOR::PrepareParts(MATCH_PLAYER* player) {
  LAYOUT layout;
  for (int32_t i = 0; i < 5; ++i) {
    PLAYERMODEL_PART& part = parts[i];
    if (!part.instance) continue;
    if (part.instanced) {
      layout.Add(part.size, part.alignment);
      continue;
    }
    // The body is measured as instantiation builds it: the player's kind.
    GFX_SCENE_INSTANCE* resource = part.instance;
    if (i == 2 && player) {
      if (GFX_SCENE_INSTANCE* kind = FindScene(0, PLAYERMODEL_FLOOR_BODIES[PlayerModel_GetBodyKind(player)]))
        resource = kind;
      PlayerItems_UpdateVisibility(resource, player);
    }
    PLAYERMODEL_RESOLVER_RECORD rec = FloorRecord(player, i, part.instance);
    int32_t size;
    uint32_t alignment;
    PlayerModel_CreateSceneInstance(resource, part.flags, &size, &alignment, &rec);
    layout.Add(size, alignment);
  }
  layout.Store(this);
}

void PLAYERMODEL_FLOOR::Instantiate(PLAYERMODEL_FLOOR* source, MATCH_PLAYER* player, uint8_t** cursor) {
  for (int32_t i = 0; i < 5; ++i) {
    const PLAYERMODEL_PART& from = source->parts[i];
    GFX_SCENE_INSTANCE* resource = from.instance;
    if (i == 2)
      if (GFX_SCENE_INSTANCE* kind = FindScene(0, PLAYERMODEL_FLOOR_BODIES[PlayerModel_GetBodyKind(player)]))
        resource = PlayerModel_MarkSceneMaterials(kind);
    if (!resource) {
      parts[i] = PLAYERMODEL_PART{nullptr, 0, 0, 1, from.flags};
      continue;
    }
    if (i == 2) PlayerItems_UpdateVisibility(resource, player);
    PLAYERMODEL_RESOLVER_RECORD rec = FloorRecord(player, i, resource);
    BuildAt(&parts[i], resource, from.flags, &rec, cursor);
  }
  instance_size = source->instance_size;
  instance_alignment = source->instance_alignment;
}

void PLAYERMODEL_FLOOR::AttachRigPrograms(MATCH_PLAYER* player, const PLAYERMODEL_OPTIONS* options) {
  GFX_SCENE_INSTANCE* head = parts[3].instance;
  // 1. Head morphs follow the record flag; one main program serves both.
  ApplyHeadMorphs(head, player);
  // 2. The garments' own programs.
  const int32_t level = DetailLevel();
  const int32_t style = PlayerModel_GetUniformStyle(player);
  if (level != 2 && (style == 5 || style == 6)) {
    BindRunner(&runners[2], parts[1].instance, &Rig_EnterFloorJersey, kJerseyValues, RIG_BODY_OUTPUTS, 53, 1700);
    BindRunner(&runners[3], parts[0].instance, &Rig_EnterFloorShorts, kShortsValues, RIG_BODY_OUTPUTS, 53, 1700);
  }
  // 3. The main program needs the head's constant block.
  if (head && head->mathnode)
    BindRunner(&runners[1], head, &Rig_EvaluateFloorMain, kMainValues, RIG_FLOOR_MAIN_OUTPUTS, 53, 1700);
  BindRunner(&runners[0], parts[2].instance, &Rig_EnterFloorSecondary, kSecondaryValues, RIG_BODY_OUTPUTS, 53, 1700);
  // 4.
  head_parameters = nullptr;
  if (head && (level != 2 || (M().has_face_data && M().has_face_data(head)))) head_parameters = PartValues(head);
  // 5.
  BindMaterials(player, options->items);
  // 6.
  cloth_active = !options->no_cloth && !(player && player->staff);
  effect = !options->no_effect;
  if (!cloth_active) return;
  // 7.
  for (int32_t i = 0; i < 4; ++i)
    if (!parts[i].instance) return;
  // 8.
  if (options->items) PlayerItems_HideAll(parts[2].instance, 0);
  // 9.
  if (!cloth_started) {
    if (effect) RegisterEffect();
    cloth_started = 1;
  }
  // 10.
  if (options->items) {
    PlayerItems_UpdateVisibility(parts[2].instance, player);
    PlayerModel_ApplyNodeMasks(parts[2].instance, 1, 0);
  }
}

void PLAYERMODEL_FLOOR::FinishRigJobs() {
  if (!no_extra_jobs) {
    runners[3].Finish();
    runners[2].Finish();
  }
  runners[0].Finish();
  runners[1].Finish();
  if (DetailLevel() == 2 && parts[3].instance && M().release_face_data) M().release_face_data(parts[3].instance);
  NotifyPartsChanged();
  if (cloth_active) cloth_started = 0;
}

void PLAYERMODEL_FLOOR::BindMaterials(MATCH_PLAYER* player, int32_t flag) {
  PLAYERMODEL::BindMaterials(player, flag);
  const int32_t style = PlayerModel_GetUniformStyle(player);
  no_extra_jobs = (style == 5 || style == 6) && DetailLevel() == 0 ? 0 : 1;
  const PLAYERMODEL_FLOAT_BLOCK block = PlayerModel_GetPartFloatBlock(parts[2].instance);
  PlayerModel_SetFloatParameter(&block, kExtraJobsParameter, no_extra_jobs ? 1.0f : 0.25f);
}

void PLAYERMODEL_FLOOR::BindColorTextures(MATCH_PLAYER* player) {
  if (IsCreated(player)) {
    if (parts[3].instanced) {
      PLAYERMODEL_RESOLVER_RECORD rec = FloorRecord(player, 3, parts[3].instance);
      RebuildInPlace(&parts[3], CreatedHead(player, kCreatedHead), parts[3].flags, &rec);
    }
    ApplyHeadMorphs(parts[3].instance, player);
  }
  NotifyPartsChanged();
  BindMaterials(player, 1);
}

void PLAYERMODEL_FLOOR::ReleaseParts() {
  for (PLAYERMODEL_PART& part : parts) ReleasePart(&part);
}

void PLAYERMODEL_FLOOR::RegisterEffect() { RegisterTarget(6, parts[2].instance); }

void PLAYERMODEL_FLOOR::RenderToTextures(int32_t) {
  if (!M().render_part_to_texture) return;
  if (parts[3].instance) M().render_part_to_texture(parts[3].instance, 0);
  if (parts[2].instance) M().render_part_to_texture(parts[2].instance, 1);
}

void PLAYERMODEL_FLOOR::Update(PLAYERMODEL_NODE* node) {
  node->updated = 1;
  rigs_set_up = 0;
  for (GFX_PALETTE_BLOCK*& p : palettes) p = nullptr;
  // A frame nobody sees needs no pose for the GPU.
  if (!PlayerModel_GetFramesShown()) return;
  palettes[0] = CarvePalette(parts[2].instance, kPaletteBytes);
  palettes[1] = CarvePalette(parts[3].instance, kPaletteBytes);
  if (!no_extra_jobs) {
    palettes[2] = CarvePalette(parts[1].instance, kPaletteBytes);
    palettes[3] = CarvePalette(parts[0].instance, kPaletteBytes);
  }
  const float s = Rig_SplitMatrixScale(&node->world_matrices[0].m[0][0], &node->pose[0].m[0][0]);
  PlayerModel_FillChannelBlock(channels, node->face_source, node->expression, node->expression_flag, s);
  if (!palettes[0] || !node->rig_values) return;
  uint8_t* buffer = (palettes[1] ? palettes[1] : palettes[0])->data.get();
  std::memcpy(buffer, node->pose, kPoseBytes);
  std::memcpy(buffer + kChannelOffset, channels, sizeof channels);
  if (M().sample_hand_pose) {
    for (int32_t h = 0; h < 2; ++h)
      M().sample_hand_pose(&node->hand_poses[h], reinterpret_cast<KZMATRIX*>(buffer + kHandOffsets[h]));
  } else {
    FillRestHands(buffer);
  }
  const auto* table = reinterpret_cast<const float*>(buffer);
  const auto* inputs = reinterpret_cast<const float*>(buffer + kChannelOffset);
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  runners[0].Setup(table, s, inputs, node->rig_values + 12);
  rigs_set_up = 1;
  PLAYERMODEL_FLOOR_JOBS jobs{};
  jobs.job2 = runners[1].Schedule(writer, palettes[1], s, table, inputs, node->rig_values, kDependents);
  jobs.job1 = runners[0].GetJob();
  if (!no_extra_jobs) {
    jobs.job3 = runners[2].Schedule(writer, palettes[2], s, table, inputs, nullptr, kDependents);
    jobs.job4 = runners[3].Schedule(writer, palettes[3], s, table, inputs, nullptr, kDependents);
  }
  jobs.head = SkinningJob(palettes[1], parts[3].instance);
  jobs.body = SkinningJob(palettes[0], parts[2].instance);
  if (!no_extra_jobs) {
    jobs.jersey = SkinningJob(palettes[2], parts[1].instance);
    jobs.shorts = SkinningJob(palettes[3], parts[0].instance);
  }
  PlayerModel_LinkFloorJobs(&jobs, &Gfx_AddJobDependency);
}

int32_t PLAYERMODEL_FLOOR::BeginDraw(PLAYERMODEL_NODE* node) {
  culled = PlayerModel_IsCulled(this, node->world_matrices);
  const int32_t mark = PlayerModel_TakeUpdated(node);
  if (!mark) return 0;
  // Culled whole: no part is drawn and nothing reads the rigs or cloth.
  if (!PlayerModel_GetFramesShown()) return mark;
  if (rigs_set_up) {
    runners[1].RunIfPending();
    runners[0].RunIfPending();
    if (!no_extra_jobs) {
      runners[2].RunIfPending();
      runners[3].RunIfPending();
    }
  }
  // The body is skinned by the second program's inline run: its palette
  // from the body part's matrices that run wrote.
  if (GFX_SCENE_PART* body = PlayerModel_GetFirstPart(parts[2].instance))
    if (palettes[0] && body->world_matrices)
      Gfx_BuildSkinPaletteUnscaled(palettes[0]->data.get(), body->model.get(), body->world_matrices.get());
  if (effect) AddEffectInstance(6, node->world_matrices);
  for (uintptr_t& r : draw_results) r = 0;
  float heading[4] = {0.0f, 1.0f, 1.0f, 0.0f};
  if (!culled)
    PlayerModel_ComputeHeadHeading(&node->world_matrices[PLAYERMODEL_HEAD_BONE],
                                   PlayerModel_GetPlayerServices().play_type(), heading);
  if (GFX_SCENE_INSTANCE* head = parts[3].instance) {
    for (uint32_t hash : {kFaceNode, kEyeNode})
      if (GFX_SCENE_NODE* n = PlayerModel_FindNode(head, hash))
        n->flags = (n->flags & ~1u) | (PlayerModel_GetFaceInPlace() ? 1u : 0u);
    if (head_parameter.found) Gfx_WriteSceneParameter(head_parameter.handles[0], heading, 4);
    if (body_parameter.found) Gfx_WriteSceneParameter(body_parameter.handles[0], heading, 4);
  }
  if (const float* rig = node->rig_values) {
    if (eye_parameters.found) {
      float eye = rig[8];
      if (node->face_source) {
        eye = node->face_source[8] * kEyeGain + rig[8];
        eye = eye < -kEyeLimit ? -kEyeLimit : eye > kEyeLimit ? kEyeLimit : eye;
      }
      Gfx_WriteSceneParameter(eye_parameters.handles[0], &eye, 1);
      Gfx_WriteSceneParameter(eye_parameters.handles[1], &rig[9], 1);
    }
    WriteGroup(face_group, rig, {4, 5, 6, 3, 7, 0, 1, 2});
    WriteGroup(body_group_a, rig, {21, 18, 19, 20, 16, 17, -1, -1});
    WriteGroup(body_group_b, rig, {14, 15, 12, 13, -1, -1, -1, -1});
  }
  StepCloth(node, 0);
  if (node->alternate_shoes != applied_shoe_side) {
    if (parts[2].instance) SetShoeSamplers(parts[2].instance, {kShoeNode}, node);
    applied_shoe_side = node->alternate_shoes;
  }
  return mark;
}

void PLAYERMODEL_FLOOR::StepCloth(PLAYERMODEL_NODE* node, int32_t with_output) {
  auto step = M().step_garment;
  if (!step || !GetTag()) return;
  const float scale = runners[0].scale;
  if (node->shorts_slot && parts[0].instance)
    draw_results[0] = step(node, 0, parts[2].instance, palettes[0], scale, with_output);
  if (node->jersey_slot && parts[1].instance)
    draw_results[1] = step(node, 1, parts[2].instance, palettes[0], scale, with_output);
}

void PLAYERMODEL_FLOOR::DrawFirst(PLAYERMODEL_NODE* node) {
  BeginDraw(node);
  for (int32_t garment : {0, 1}) {
    void* slot = garment == 0 ? node->shorts_slot : node->jersey_slot;
    if (culled || !slot || !parts[garment].instance) continue;
    if (GetTag() && no_extra_jobs == 1) {
      if (M().draw_cloth_part)
        M().draw_cloth_part(node, garment, parts[garment].instance, palettes[0], draw_results[garment]);
    } else if (!node->special && !node->alternate_shoes && !node->highlight) {
      GFX_PALETTE_BLOCK* own = palettes[garment == 0 ? 3 : 2];
      draw_results[garment] = DrawSkinned(parts[garment].instance, no_extra_jobs == 0 ? own : palettes[0]);
    }
  }
  if (!culled && parts[2].instance) draw_results[2] = DrawSkinned(parts[2].instance, palettes[0]);
}

void PLAYERMODEL_FLOOR::DrawSecond(PLAYERMODEL_NODE* node) {
  BeginDraw(node);
  if (culled) return;
  for (int32_t i : {3, 4})
    if (parts[i].instance) draw_results[i] = DrawSkinned(parts[i].instance, palettes[1]);
}

void PLAYERMODEL_FLOOR::CompleteRigJobs(PLAYERMODEL_NODE* node) {
  if (!PlayerModel_GetFramesShown()) return;
  if (rigs_set_up) {
    runners[1].RunIfPending();
    runners[0].RunIfPending();
  }
  StepCloth(node, 1);
}

namespace player_model_variants_local {

constexpr uint32_t kGameplayFlags[5] = {0, 0, kLowFlags, 0, 0};
constexpr uint32_t kSecondShoeNode = 0x92753e24u;
constexpr uint32_t kThirdShoeNode = 0xfca551ffu;

void BindLowColors(PLAYERMODEL* model, MATCH_PLAYER* player) {
  if (M().bind_variant_colors) M().bind_variant_colors(model, player, model->class_hash);
}

void ApplyVisibility(GFX_SCENE_INSTANCE* part, MATCH_PLAYER* player, uint32_t class_hash, int32_t index) {
  if (part && M().apply_visibility_rules) M().apply_visibility_rules(part, player, class_hash, index);
}

int32_t SidelineHidden() { return ConfigValue(kSidelineKey) == 1 && MatchActive(); }

// A five-part low-detail variant's part: rebuilt in place when instanced,
// else stored with its flags.
template <typename MODEL>
void StoreLowPart(MODEL* model, int32_t index, GFX_SCENE_INSTANCE* resource, uint32_t flags, MATCH_PLAYER* player) {
  PLAYERMODEL_PART& part = model->parts[index];
  PlayerModel_MarkSceneMaterials(resource);
  if (part.instanced) {
    PLAYERMODEL_RESOLVER_RECORD rec = FloorRecord(player, index, part.instance);
    RebuildInPlace(&part, resource, flags, &rec);
    return;
  }
  part.instance = resource;
  part.flags = flags;
  model->PrepareParts(player);
}

// The measuring of the variants whose parts with flags 0 are used in place.
template <typename MODEL>
void PrepareLowParts(MODEL* model, MATCH_PLAYER* player, GFX_SCENE_INSTANCE* body_override) {
  LAYOUT layout;
  for (int32_t i = 0; i < 5; ++i) {
    PLAYERMODEL_PART& part = model->parts[i];
    if (!part.instance || !part.flags) continue;
    if (part.instanced) {
      layout.Add(part.size, part.alignment);
      continue;
    }
    GFX_SCENE_INSTANCE* resource = i == 2 && body_override ? body_override : part.instance;
    ApplyVisibility(resource, player, model->class_hash, i);
    PLAYERMODEL_RESOLVER_RECORD rec = FloorRecord(player, i, part.instance);
    int32_t size;
    uint32_t alignment;
    PlayerModel_CreateSceneInstance(resource, part.flags, &size, &alignment, &rec);
    layout.Add(size, alignment);
  }
  layout.Store(model);
}

template <typename MODEL>
void InstantiateLowParts(MODEL* model, MODEL* source, MATCH_PLAYER* player, uint8_t** cursor,
                         GFX_SCENE_INSTANCE* body_override) {
  for (int32_t i = 0; i < 5; ++i) {
    const PLAYERMODEL_PART& from = source->parts[i];
    GFX_SCENE_INSTANCE* resource = i == 2 && body_override ? body_override : from.instance;
    if (!resource || !from.flags) {
      model->parts[i] = PLAYERMODEL_PART{resource, 0, 0, 1, from.flags};
      continue;
    }
    ApplyVisibility(resource, player, model->class_hash, i);
    PLAYERMODEL_RESOLVER_RECORD rec = FloorRecord(player, i, resource);
    BuildAt(&model->parts[i], resource, from.flags, &rec, cursor);
  }
  model->instance_size = source->instance_size;
  model->instance_alignment = source->instance_alignment;
}

GFX_SCENE_INSTANCE* SharedBody(int32_t kind) { return M().get_shared_body ? M().get_shared_body(kind) : nullptr; }

GFX_SCENE_INSTANCE* LowHead(MATCH_PLAYER* player, uint32_t* flags) {
  return PlayerModel_GetLowHead(player, flags);
}

}  // namespace player_model_variants_local

// ---- PLAYERMODEL_FLOOR_NOCLOTH

int32_t PLAYERMODEL_FLOOR_NOCLOTH::Init() {
  for (int32_t i = 0; i < 5; ++i) parts[i] = PLAYERMODEL_PART{nullptr, 0, 0, 1, i < 3 ? kNoClothFlags : 0u};
  parts[2].instance = PlayerModel_MarkSceneMaterials(SharedBody(1));
  return parts[2].instance ? 1 : 0;
}

GFX_SCENE_INSTANCE* PLAYERMODEL_FLOOR_NOCLOTH::GetPart(int32_t index) {
  return index >= 0 && index < 5 ? parts[index].instance : nullptr;
}

void PLAYERMODEL_FLOOR_NOCLOTH::SelectLods(MATCH_PLAYER* player) {
  uint32_t head_flags;
  GFX_SCENE_INSTANCE* head = LowHead(player, &head_flags);
  StoreLowPart(this, 3, head, head_flags, player);
  const int32_t no_cloth = player && player->staff;
  GFX_SCENE_INSTANCE* shorts = !no_cloth && M().get_shorts_scene ? M().get_shorts_scene(player, 3) : nullptr;
  GFX_SCENE_INSTANCE* jersey = !no_cloth && M().get_jersey_scene ? M().get_jersey_scene(player, 3) : nullptr;
  StoreLowPart(this, 0, shorts, no_cloth ? 0u : kNoClothFlags, player);
  StoreLowPart(this, 1, jersey, no_cloth ? 0u : kNoClothFlags, player);
}

void PLAYERMODEL_FLOOR_NOCLOTH::PrepareParts(MATCH_PLAYER* player) {
  PrepareLowParts(this, player, player ? SharedBody(PlayerModel_GetBodyKind(player)) : nullptr);
}

void PLAYERMODEL_FLOOR_NOCLOTH::Instantiate(PLAYERMODEL_FLOOR_NOCLOTH* source, MATCH_PLAYER* player,
                                            uint8_t** cursor) {
  InstantiateLowParts(this, source, player, cursor,
                      PlayerModel_MarkSceneMaterials(SharedBody(PlayerModel_GetBodyKind(player))));
}

void PLAYERMODEL_FLOOR_NOCLOTH::AttachRigPrograms(MATCH_PLAYER* player, const PLAYERMODEL_OPTIONS*) {
  GFX_SCENE_INSTANCE* head = parts[3].instance;
  ApplyHeadMorphs(head, player);
  head_parameters = nullptr;
  if (head && (DetailLevel() != 2 || (M().has_face_data && M().has_face_data(head)))) head_parameters = PartValues(head);
  BindLowColors(this, player);
  RegisterEffect();
}

void PLAYERMODEL_FLOOR_NOCLOTH::FinishRigJobs() {
  if (DetailLevel() == 2 && parts[3].instance && M().release_face_data) M().release_face_data(parts[3].instance);
  NotifyPartsChanged();
}

void PLAYERMODEL_FLOOR_NOCLOTH::BindColorTextures(MATCH_PLAYER* player) {
  ApplyHeadMorphs(parts[3].instance, player);
  BindLowColors(this, player);
}

void PLAYERMODEL_FLOOR_NOCLOTH::ReleaseParts() {
  for (PLAYERMODEL_PART& part : parts) ReleasePart(&part);
}

void PLAYERMODEL_FLOOR_NOCLOTH::RegisterEffect() { RegisterTarget(6, parts[2].instance); }

void PLAYERMODEL_FLOOR_NOCLOTH::Update(PLAYERMODEL_NODE* node) {
  node->updated = 1;
  for (int32_t i : {2, 3, 0, 1}) PlaceFirstPart(parts[i].instance, node->world_matrices);
  if (!head_parameters) return;
  if (M().write_low_detail_face) M().write_low_detail_face(node->face_source, head_parameters);
  PlayerModel_WriteLowDetailHead(head_parameters, node->expression);
}

int32_t PLAYERMODEL_FLOOR_NOCLOTH::BeginDraw(PLAYERMODEL_NODE* node) {
  culled = PlayerModel_IsCulled(this, node->world_matrices);
  const int32_t mark = PlayerModel_TakeUpdated(node);
  AddEffectInstance(6, node->world_matrices);
  if (parts[2].instance && node->alternate_shoes != applied_shoe_side) {
    SetShoes(parts[2].instance, {kShoeNode, kSecondShoeNode}, node);
    applied_shoe_side = node->alternate_shoes;
  }
  return mark;
}

void PLAYERMODEL_FLOOR_NOCLOTH::DrawFirst(PLAYERMODEL_NODE* node) {
  BeginDraw(node);
  if (culled) return;
  for (int32_t i : {0, 1, 2, 4}) DrawInstance(parts[i].instance);
}

void PLAYERMODEL_FLOOR_NOCLOTH::DrawSecond(PLAYERMODEL_NODE* node) {
  BeginDraw(node);
  GFX_SCENE_INSTANCE* head = parts[3].instance;
  GFX_SCENE_PART* record = PlayerModel_GetFirstPart(head);
  if (culled || !record || !record->world_matrices) return;
  GFX_PALETTE_BLOCK* palette =
      Gfx_PrepareSkinPalette(record->model.get(), record->world_matrices.get(), Gfx_GetCommandWriter());
  if (!M().draw_skinned_mesh) return;
  M().draw_skinned_mesh(record, palette);
  if (head->part_count >= 2) M().draw_skinned_mesh(record + 1, palette);
}

// ---- PLAYERMODEL_GAMEPLAY

int32_t PLAYERMODEL_GAMEPLAY::Init() {
  for (int32_t i = 0; i < 5; ++i) parts[i] = PLAYERMODEL_PART{nullptr, 0, 0, 1, kGameplayFlags[i]};
  parts[2].instance = PlayerModel_MarkSceneMaterials(FindScene(0, kGameplayBody));
  return parts[2].instance ? 1 : 0;
}

GFX_SCENE_INSTANCE* PLAYERMODEL_GAMEPLAY::GetPart(int32_t index) {
  return index >= 0 && index < 5 ? parts[index].instance : nullptr;
}

void PlayerModel_GameplaySetPart(PLAYERMODEL_GAMEPLAY* model, int32_t index, GFX_SCENE_INSTANCE* resource,
                                 uint32_t extra_flags, MATCH_PLAYER* player) {
  if (!model || index < 0 || index >= 5) return;
  ApplyVisibility(resource, player, model->class_hash, index);
  StoreLowPart(model, index, resource, kGameplayFlags[index] | extra_flags, player);
}

void PLAYERMODEL_GAMEPLAY::SelectLods(MATCH_PLAYER* player) {
  uint32_t head_flags;
  GFX_SCENE_INSTANCE* head = LowHead(player, &head_flags);
  PlayerModel_GameplaySetPart(this, 3, head, head_flags, player);
  PlayerModel_GameplaySetPart(this, 0, M().get_shorts_scene ? M().get_shorts_scene(player, 3) : nullptr, 0, player);
  PlayerModel_GameplaySetPart(this, 1, M().get_jersey_scene ? M().get_jersey_scene(player, 3) : nullptr, 0, player);
}

void PLAYERMODEL_GAMEPLAY::PrepareParts(MATCH_PLAYER* player) { PrepareLowParts(this, player, nullptr); }

void PLAYERMODEL_GAMEPLAY::Instantiate(PLAYERMODEL_GAMEPLAY* source, MATCH_PLAYER* player, uint8_t** cursor) {
  InstantiateLowParts(this, source, player, cursor, nullptr);
}

void PLAYERMODEL_GAMEPLAY::AttachRigPrograms(MATCH_PLAYER* player, const PLAYERMODEL_OPTIONS*) {
  shorts_style = ShortsStyle(player);
  BindLowColors(this, player);
  RegisterEffect();
}

void PLAYERMODEL_GAMEPLAY::BindColorTextures(MATCH_PLAYER* player) {
  shorts_style = ShortsStyle(player);
  BindLowColors(this, player);
}

void PLAYERMODEL_GAMEPLAY::ReleaseParts() {
  for (PLAYERMODEL_PART& part : parts) ReleasePart(&part);
}

void PLAYERMODEL_GAMEPLAY::RegisterEffect() { RegisterTarget(6, parts[2].instance); }

void PLAYERMODEL_GAMEPLAY::Update(PLAYERMODEL_NODE* node) {
  node->updated = 1;
  for (int32_t i : {2, 0, 1}) PlaceFirstPart(parts[i].instance, node->world_matrices);
}

int32_t PLAYERMODEL_GAMEPLAY::BeginDraw(PLAYERMODEL_NODE* node) {
  culled = PlayerModel_IsCulled(this, node->world_matrices);
  const int32_t mark = PlayerModel_TakeUpdated(node);
  AddEffectInstance(6, node->world_matrices);
  if (GFX_SCENE_INSTANCE* body = parts[2].instance) {
    if (node->alternate_shoes != applied_shoe_side) {
      SetShoes(body, {kShoeNode, kSecondShoeNode}, node);
      applied_shoe_side = node->alternate_shoes;
    }
    ShowShortsNodes(body, shorts_style, node->highlight);
  }
  return mark;
}

void PLAYERMODEL_GAMEPLAY::DrawFirst(PLAYERMODEL_NODE* node) {
  BeginDraw(node);
  DrawInstance(parts[2].instance);
}

// ---- PLAYERMODEL_BENCH

PLAYERMODEL_BENCH::~PLAYERMODEL_BENCH() = default;  // the runners close their events

int32_t PLAYERMODEL_BENCH::Init() {
  body = PLAYERMODEL_PART{PlayerModel_MarkSceneMaterials(FindScene(0, kBenchBody)), 0, 0, 1, kLowFlags};
  head = PLAYERMODEL_PART{nullptr, 0, 0, 1, kLowFlags};
  effect = 1;
  return body.instance ? 1 : 0;
}

GFX_SCENE_INSTANCE* PLAYERMODEL_BENCH::GetPart(int32_t index) {
  return index == 2 ? body.instance : index == 3 ? head.instance : nullptr;
}

void PLAYERMODEL_BENCH::SelectLods(MATCH_PLAYER* player) {
  GFX_SCENE_INSTANCE* resource = nullptr;
  if (IsCreated(player)) {
    if (player->created_head_override) resource = FindScene(kCreatedHeadContext, kBenchCreatedHead);
    if (!resource) resource = FindPlayerScene(player, kBenchCreatedHead);
  } else {
    resource = FindPlayerScene(player, kBenchHead);
  }
  if (head.instanced) {
    PLAYERMODEL_RESOLVER_RECORD rec = BenchRecord(player, 3, head.instance);
    RebuildInPlace(&head, resource, kLowFlags, &rec);
    return;
  }
  head.instance = resource;
  PrepareParts(player);
}

void PLAYERMODEL_BENCH::PrepareParts(MATCH_PLAYER* player) {
  LAYOUT layout;
  PLAYERMODEL_PART* list[2] = {&body, &head};
  for (int32_t i = 0; i < 2; ++i) {
    PLAYERMODEL_PART& part = *list[i];
    if (!part.instance) continue;
    if (part.instanced) {
      layout.Add(part.size, part.alignment);
      continue;
    }
    if (i == 0 && player) PlayerItems_UpdateVisibility(part.instance, player);
    PLAYERMODEL_RESOLVER_RECORD rec = BenchRecord(player, i + 2, part.instance);
    int32_t size;
    uint32_t alignment;
    PlayerModel_CreateSceneInstance(part.instance, kLowFlags, &size, &alignment, &rec);
    layout.Add(size, alignment);
  }
  layout.Store(this);
}

void PLAYERMODEL_BENCH::Instantiate(PLAYERMODEL_BENCH* source, MATCH_PLAYER* player, uint8_t** cursor) {
  const PLAYERMODEL_PART* from[2] = {&source->body, &source->head};
  PLAYERMODEL_PART* to[2] = {&body, &head};
  for (int32_t i = 0; i < 2; ++i) {
    if (!from[i]->instance) {
      *to[i] = PLAYERMODEL_PART{nullptr, 0, 0, 1, kLowFlags};
      continue;
    }
    if (i == 0) PlayerItems_UpdateVisibility(from[i]->instance, player);
    PLAYERMODEL_RESOLVER_RECORD rec = BenchRecord(player, i + 2, from[i]->instance);
    BuildAt(to[i], from[i]->instance, kLowFlags, &rec, cursor);
  }
  instance_size = source->instance_size;
  instance_alignment = source->instance_alignment;
}

void PlayerModel_BindBenchMaterials(PLAYERMODEL_BENCH* model, MATCH_PLAYER* player) {
  GFX_SCENE_INSTANCE* head = model->head.instance;
  GFX_SCENE_INSTANCE* body = model->body.instance;
  if (head && body)
    if (GFX_SCENE_NODE* face = PlayerModel_FindNode(head, kFaceNode))
      for (uint32_t hash : {0xed4e34d5u, 0x206ce0a7u, 0xb6156f8cu, 0x6140d372u})
        if (GFX_SCENE_NODE* target = PlayerModel_FindNode(body, hash)) Gfx_CopyNodeParameters(target, face, 0, 0, 1, 1, 1);
  model->BindMaterials(player, 1);
}

void PLAYERMODEL_BENCH::AttachRigPrograms(MATCH_PLAYER* player, const PLAYERMODEL_OPTIONS* options) {
  effect = !options->no_effect;
  PlayerModel_BindBenchMaterials(this, player);
  if (effect) RegisterEffect();
  if (body.instance && HoldsOutputs(body.instance, RIG_BENCH_OUTPUTS))
    runners[0].Init(body.instance, &Rig_EnterBenchA, 23, 0);
  if (head.instance && HoldsOutputs(head.instance, RIG_BENCH_OUTPUTS))
    runners[1].Init(head.instance, &Rig_EnterBenchB, 23, 0);
}

void PLAYERMODEL_BENCH::FinishRigJobs() {
  runners[0].Finish();
  runners[1].Finish();
  NotifyPartsChanged();
}

void PLAYERMODEL_BENCH::BindColorTextures(MATCH_PLAYER* player) {
  if (IsCreated(player)) SelectLods(player);
  NotifyPartsChanged();
  PlayerModel_BindBenchMaterials(this, player);
}

void PLAYERMODEL_BENCH::ReleaseParts() {
  ReleasePart(&body);
  ReleasePart(&head);
}

void PLAYERMODEL_BENCH::RegisterEffect() { RegisterTarget(1, body.instance); }

void PLAYERMODEL_BENCH::RenderToTextures(int32_t) {
  if (!M().render_part_to_texture) return;
  if (head.instance) M().render_part_to_texture(head.instance, 0);
  if (body.instance) M().render_part_to_texture(body.instance, 1);
}

void PLAYERMODEL_BENCH::Update(PLAYERMODEL_NODE* node) {
  node->updated = 1;
  body_palette = head_palette = nullptr;
  // A frame nobody sees needs no pose for the GPU.
  if (!PlayerModel_GetFramesShown()) return;
  body_palette = CarvePalette(body.instance, kBenchPaletteBytes);
  head_palette = CarvePalette(head.instance, kBenchPaletteBytes);
  if (!body_palette) return;
  const float s = Rig_SplitMatrixScale(&node->world_matrices[0].m[0][0], &node->pose[0].m[0][0]);
  uint8_t* buffer = (head_palette ? head_palette : body_palette)->data.get();
  std::memcpy(buffer, node->pose, kPoseBytes);
  const auto* table = reinterpret_cast<const float*>(buffer);
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  KZJOBGRAPH_JOB* job1 = runners[0].Schedule(writer, body_palette, s, table, nullptr, nullptr, kDependents);
  KZJOBGRAPH_JOB* job2 =
      head_palette ? runners[1].Schedule(writer, head_palette, s, table, nullptr, nullptr, kDependents) : nullptr;
  KZJOBGRAPH_JOB* h = SkinningJob(head_palette, head.instance);
  KZJOBGRAPH_JOB* b = SkinningJob(body_palette, body.instance);
  if (b && job1) Gfx_AddJobDependency(b, job1);
  if (job2 && job1) Gfx_AddJobDependency(job2, job1);
  if (h && job2) Gfx_AddJobDependency(h, job2);
}

int32_t PLAYERMODEL_BENCH::BeginDraw(PLAYERMODEL_NODE* node) {
  hidden = PlayerModel_IsCulled(this, node->world_matrices);
  const int32_t mark = PlayerModel_TakeUpdated(node);
  if (!mark) return 0;
  if (SidelineHidden()) hidden = 1;
  else if (effect) AddEffectInstance(1, node->world_matrices);
  if (node->alternate_shoes != applied_shoe_side) {
    if (body.instance) SetShoeSamplers(body.instance, {kShoeNode, kSecondShoeNode, kThirdShoeNode}, node);
    applied_shoe_side = node->alternate_shoes;
  }
  return mark;
}

namespace player_model_variants_local {

void DrawBenchPart(GFX_SCENE_INSTANCE* part, GFX_PALETTE_BLOCK* palette) {
  GFX_SCENE_PART* record = PlayerModel_GetFirstPart(part);
  if (!record) return;
  if (palette) {
    DrawSkinned(part, palette);
  } else if (M().draw_mesh) {
    M().draw_mesh(record, record->world_matrices.get());
  }
}

}  // namespace player_model_variants_local

void PLAYERMODEL_BENCH::DrawFirst(PLAYERMODEL_NODE* node) {
  BeginDraw(node);
  if (SidelineHidden() || hidden) return;
  DrawBenchPart(body.instance, body_palette);
}

void PLAYERMODEL_BENCH::DrawSecond(PLAYERMODEL_NODE* node) {
  BeginDraw(node);
  if (SidelineHidden() || hidden) return;
  DrawBenchPart(head.instance, head_palette);
}

// ---- PLAYERMODEL_BENCH_NOCLOTH

int32_t PLAYERMODEL_BENCH_NOCLOTH::Init() {
  part = PLAYERMODEL_PART{PlayerModel_MarkSceneMaterials(FindScene(0, kBenchNoClothBody)), 0, 0, 1, kLowFlags};
  return part.instance ? 1 : 0;
}

void PLAYERMODEL_BENCH_NOCLOTH::PrepareParts(MATCH_PLAYER* player) {
  LAYOUT layout;
  if (part.instance && part.instanced) {
    layout.Add(part.size, part.alignment);
  } else if (part.instance) {
    ApplyVisibility(part.instance, player, class_hash, 2);
    int32_t size;
    uint32_t alignment;
    PlayerModel_CreateSceneInstance(part.instance, kLowFlags, &size, &alignment, nullptr);
    layout.Add(size, alignment);
  }
  layout.Store(this);
}

void PLAYERMODEL_BENCH_NOCLOTH::Instantiate(PLAYERMODEL_BENCH_NOCLOTH* source, MATCH_PLAYER* player,
                                            uint8_t** cursor) {
  instance_size = source->instance_size;
  instance_alignment = source->instance_alignment;
  part = PLAYERMODEL_PART{nullptr, 0, 0, 1, kLowFlags};
  if (!source->part.instance) return;
  ApplyVisibility(source->part.instance, player, class_hash, 2);
  BuildAt(&part, source->part.instance, kLowFlags, nullptr, cursor);
}

void PLAYERMODEL_BENCH_NOCLOTH::AttachRigPrograms(MATCH_PLAYER* player, const PLAYERMODEL_OPTIONS*) {
  shorts_style = ShortsStyle(player);
  BindLowColors(this, player);
}

void PLAYERMODEL_BENCH_NOCLOTH::BindColorTextures(MATCH_PLAYER* player) {
  shorts_style = ShortsStyle(player);
  BindLowColors(this, player);
}

void PLAYERMODEL_BENCH_NOCLOTH::ReleaseParts() { ReleasePart(&part); }

void PLAYERMODEL_BENCH_NOCLOTH::Update(PLAYERMODEL_NODE* node) {
  node->updated = 1;
  PlaceFirstPart(part.instance, node->world_matrices);
}

int32_t PLAYERMODEL_BENCH_NOCLOTH::BeginDraw(PLAYERMODEL_NODE* node) {
  hidden = PlayerModel_IsCulled(this, node->world_matrices);
  const int32_t mark = PlayerModel_TakeUpdated(node);
  if (ConfigValue(kSidelineKey) == 1) hidden = 1;
  if (part.instance) {
    if (node->alternate_shoes != applied_shoe_side) {
      SetShoes(part.instance, {kShoeNode, kSecondShoeNode}, node);
      applied_shoe_side = node->alternate_shoes;
    }
    ShowShortsNodes(part.instance, shorts_style, node->no_cloth || node->highlight);
  }
  return mark;
}

void PLAYERMODEL_BENCH_NOCLOTH::DrawFirst(PLAYERMODEL_NODE* node) {
  if (ConfigValue(kSidelineKey) == 1) return;
  BeginDraw(node);
  DrawInstance(part.instance);
}

// ---- PLAYERMODEL_REFLECTION and PLAYERMODEL_REFLECTION_LO

int32_t PLAYERMODEL_REFLECTION::Init() {
  part = PLAYERMODEL_PART{PlayerModel_MarkSceneMaterials(FindScene(0, kReflectionBody)), 0, 0, 1, kLowFlags};
  return part.instance ? 1 : 0;
}

int32_t PLAYERMODEL_REFLECTION_LO::Init() {
  part = PLAYERMODEL_PART{PlayerModel_MarkSceneMaterials(FindScene(0, kReflectionLowBody)), 0, 0, 1, kLowFlags};
  return part.instance ? 1 : 0;
}

void PLAYERMODEL_REFLECTION::PrepareParts(MATCH_PLAYER* player) {
  LAYOUT layout;
  if (part.instance && part.instanced) {
    layout.Add(part.size, part.alignment);
  } else if (part.instance) {
    if (IsLow()) ApplyVisibility(part.instance, player, class_hash, 2);
    int32_t size;
    uint32_t alignment;
    PlayerModel_CreateSceneInstance(part.instance, kLowFlags, &size, &alignment, nullptr);
    layout.Add(size, alignment);
  }
  layout.Store(this);
}

void PLAYERMODEL_REFLECTION::Instantiate(PLAYERMODEL_REFLECTION* source, MATCH_PLAYER* player, uint8_t** cursor) {
  instance_size = source->instance_size;
  instance_alignment = source->instance_alignment;
  part = PLAYERMODEL_PART{nullptr, 0, 0, 1, kLowFlags};
  if (!source->part.instance) return;
  if (IsLow()) ApplyVisibility(source->part.instance, player, class_hash, 2);
  BuildAt(&part, source->part.instance, kLowFlags, nullptr, cursor);
}

namespace player_model_variants_local {

void SetReflectionParameters(GFX_SCENE_INSTANCE* part) {
  auto set = M().set_reflection_parameters;
  GFX_SCENE_NODE* nodes = part ? part->Nodes() : nullptr;
  for (int32_t i = 0; set && nodes && i < part->node_count; ++i) set(&nodes[i]);
}

}  // namespace player_model_variants_local

void PLAYERMODEL_REFLECTION::AttachRigPrograms(MATCH_PLAYER* player, const PLAYERMODEL_OPTIONS*) {
  SetReflectionParameters(part.instance);
  BindColorTextures(player);
  if (part.instance) PlayerModel_ApplyNodeMasks(part.instance, 1, 0);
}

void PLAYERMODEL_REFLECTION_LO::AttachRigPrograms(MATCH_PLAYER* player, const PLAYERMODEL_OPTIONS*) {
  if (DetailLevel() == 0 || DetailLevel() == 1) SetReflectionParameters(part.instance);
  BindColorTextures(player);
}

void PLAYERMODEL_REFLECTION::BindColorTextures(MATCH_PLAYER* player) { BindLowColors(this, player); }
void PLAYERMODEL_REFLECTION_LO::BindColorTextures(MATCH_PLAYER* player) { BindLowColors(this, player); }

void PLAYERMODEL_REFLECTION::ReleaseParts() { ReleasePart(&part); }

void PLAYERMODEL_REFLECTION::DrawFirst(PLAYERMODEL_NODE* node) {
  if (PlayerModel_IsCulled(this, node->world_matrices)) return;
  if (node->alternate_shoes != applied_shoe_side) {
    GFX_TEXTURE* colour = node->shoe_textures[node->alternate_shoes ? 0 : 2];
    for (uint32_t hash : {0xfca551ffu, 0xe3ed6998u, 0xe6c6ec59u, 0x594f509eu, 0x325229b7u})
      if (GFX_SCENE_NODE* n = PlayerModel_FindNode(part.instance, hash)) Gfx_SetSceneTexture(n, kReflectionShoeSlot, colour);
    applied_shoe_side = node->alternate_shoes;
  }
  DrawMesh(part.instance, node->world_matrices);
}

void PLAYERMODEL_REFLECTION_LO::DrawFirst(PLAYERMODEL_NODE* node) {
  if (PlayerModel_IsCulled(this, node->world_matrices)) return;
  if (node->alternate_shoes != applied_shoe_side) {
    SetShoeSamplers(part.instance, {kShoeNode, kSecondShoeNode}, node);
    applied_shoe_side = node->alternate_shoes;
  }
  DrawMesh(part.instance, node->world_matrices);
}
