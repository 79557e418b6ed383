#include "render/playermodel/scene_instances.h"

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_registry.h"
#include "render/command/module_data.h"
#include "render/playermodel/player_model.h"
#include "render/playermodel/player_services.h"
#include "render/scene/scene_binding.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_records.h"

namespace scene_instances_local {

// {material hash, base scene name hash}: the venue uniform scenes' rows.
struct VENUE_ROW {
  uint32_t material;
  uint32_t base;
};
// {material hash, suffix flag, scene name hash by venue variant}.
struct OVERRIDE_ROW {
  uint32_t material;
  uint32_t suffix;
  uint32_t scenes[4];
};
// No venue ships uniform scenes: both tables are empty.
constexpr const VENUE_ROW* kVenueRows = nullptr;
constexpr int32_t kVenueRowCount = 0;
constexpr const OVERRIDE_ROW* kOverrideRows = nullptr;
constexpr int32_t kOverrideRowCount = 0;

const VENUE_ROW* FindVenueRow(uint32_t name) {
  for (int32_t i = 0; i < kVenueRowCount; ++i)
    if (kVenueRows[i].material == name) return &kVenueRows[i];
  return nullptr;
}
constexpr uint32_t PLAYERDRESS_GLOBAL_SCENES = 0x18fd4c05u;  // "GLOBAL"

GFX_SCENE_INSTANCE* FindScene(uint32_t context, uint32_t name) {
  return static_cast<GFX_SCENE_INSTANCE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, context, name, PLAYERMODEL_SCENE_TYPE, 0, nullptr, 0));
}
// A scene's material list (its nodes) when it has entries.
uintptr_t FirstNode(GFX_SCENE_INSTANCE* scene) {
  return scene && scene->node_count > 0 ? reinterpret_cast<uintptr_t>(scene->Nodes()) : 0;
}

const OVERRIDE_ROW* FindOverrideRow(uint32_t name) {
  for (int32_t i = 0; i < kOverrideRowCount; ++i)
    if (kOverrideRows[i].material == name) return &kOverrideRows[i];
  return nullptr;
}

}  // namespace scene_instances_local

uintptr_t PlayerModel_ResolveMaterial(uint32_t request_kind, uint32_t material_hash, uint32_t /*key2*/, void* record) {
  using namespace scene_instances_local;
  if (request_kind != GFX_REPLACE_NODE_TYPE || !record) return 0;
  const auto* r = static_cast<const PLAYERMODEL_RESOLVER_RECORD*>(record);
  const int32_t variant = r->floor_word == 0 && r->one == 1 ? 0 : 1;
  const int32_t fixed = PlayerModel_GetPlayerServices().detail_level() == 0 && material_hash != 0x109120cbu &&
                        material_hash != 0xf9968b6fu;
  uint32_t name = material_hash;
  if (r->part_kind == 0 && fixed) name = 0x6c3d7cecu;
  else if (r->part_kind == 1 && fixed) name = 0x853ad748u;
  else if (r->part_kind == 4) name = 0x1feb664fu;
  // The venue candidate: the base scene of the name's row for this venue.
  if (!r->one) return 0;
  const VENUE_ROW* row = FindVenueRow(name);
  if (!row) return 0;
  static constexpr const char16_t* kVenueSuffix[2] = {u"_floor", u"_bench"};
  uintptr_t answer = FirstNode(FindScene(PLAYERDRESS_GLOBAL_SCENES, Util_ContinueNameHash(row->base, kVenueSuffix[variant],
                                                                                           KZHASH_NO_LIMIT)));
  // The override: skin tones 6 and 7 have no suffix, so their rows are
  // skipped and the candidate stands.
  const int32_t historic = PlayerModel_GetPlayerServices().play_type() == 6;
  if (const OVERRIDE_ROW* o = historic ? nullptr : FindOverrideRow(name)) {
    uint32_t scene = o->scenes[variant];
    bool usable = true;
    if (o->suffix) {
      static constexpr const char16_t* kTones[6] = {u"_0", u"_1", u"_2", u"_3", u"_4", u"_5"};
      usable = r->skin_tone >= 0 && r->skin_tone < 6;
      if (usable) scene = Util_ContinueNameHash(scene, kTones[r->skin_tone], KZHASH_NO_LIMIT);
    }
    GFX_SCENE_INSTANCE* found = usable ? FindScene(r->side_hash, scene) : nullptr;
    if (usable && !found) found = FindScene(PLAYERDRESS_GLOBAL_SCENES, scene);
    if (found) answer = FirstNode(found);
  }
  return answer;
}

void PlayerModel_CreateSceneInstance(GFX_SCENE_INSTANCE* scene, uint32_t flags, int32_t* size, uint32_t* alignment,
                                     PLAYERMODEL_RESOLVER_RECORD* record) {
  *size = 0;
  *alignment = 1;
  if (!scene) return;
  uint32_t bytes = 0, align = 1;
  scene->GetCloneSize(flags, &bytes, &align, &PlayerModel_ResolveMaterial, record);
  *size = static_cast<int32_t>(bytes);
  *alignment = align ? align : 1;
}

GFX_SCENE_INSTANCE* PlayerModel_BuildSceneInstance(GFX_SCENE_INSTANCE* scene, uint32_t flags, void* memory,
                                                   PLAYERMODEL_RESOLVER_RECORD* record) {
  if (!scene || !memory) return nullptr;
  return scene->Clone(flags, memory, &PlayerModel_ResolveMaterial, record);
}

GFX_SCENE_INSTANCE* PlayerModel_MarkSceneMaterials(GFX_SCENE_INSTANCE* scene) {
  GFX_SCENE_NODE* nodes = scene ? scene->Nodes() : nullptr;
  for (int32_t i = 0; nodes && i < scene->node_count; ++i) nodes[i].flags |= GFX_NODE_COPY_MARK;
  return scene;
}

void PlayerModel_ReleaseSceneInstance(GFX_SCENE_INSTANCE* instance) {
  if (!instance) return;
  Gfx_CallFrameHook();
  Gfx_UnbindSceneData(instance, nullptr);
}
