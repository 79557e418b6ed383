// The three-point contest's rack scenes through the scene graph: the scenes
// come from the contest's package by name hash (a palette part is the
// material of that name in one of its scenes), a rack's colour is the
// pixel colour constant of its part, and a rack's palette goes into the
// part of the palette material it indexes. A part's constants reach the
// renderer with its draw, so nothing is handed on apart and nothing is
// held to let go.
#include <algorithm>
#include <cstdint>

#include "engine/resource/resource_registry.h"
#include "gameplay/contests/three_point_flow.h"
#include "render/scene/materials/material.h"
#include "render/scene/scene.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "shell/main/wiring/gameplay_services.h"

namespace contest_rack_services_local {

GFX_SCENE_INSTANCE* Scene(uint32_t name_hash) {
  return static_cast<GFX_SCENE_INSTANCE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, 0, name_hash, GFX_SCENE_RESOURCE_TYPE, 0, nullptr, 0));
}

void* Find(uint32_t name_hash) {
  if (GFX_SCENE_INSTANCE* scene = Scene(name_hash)) return scene;
  for (uint32_t owner : {THREE_POINT_RACK_SCENE, THREE_POINT_MONEY_RACK_SCENE})
    if (GFX_MATERIAL* material = Gfx_FindSceneInstanceMaterial(Scene(owner), name_hash)) return material;
  return nullptr;
}

GFX_MATERIAL_PART* Part(const GFX_SCENE_INSTANCE* scene, uint32_t part_hash) {
  GFX_SCENE_DEFINITION* definitions = scene ? scene->Definitions() : nullptr;
  for (int32_t i = 0; definitions && i < scene->definition_count; ++i) {
    GFX_MATERIAL* materials = definitions[i].materials.get();
    for (uint32_t m = 0; materials && m < definitions[i].material_count; ++m)
      if (GFX_MATERIAL_PART* part = Gfx_FindPart(&materials[m], part_hash)) return part;
  }
  return nullptr;
}

int32_t PartColour(void* scene, uint32_t part_hash, float out[4]) {
  const float* colour = Gfx_FindPartConstantRegister(Part(static_cast<GFX_SCENE_INSTANCE*>(scene), part_hash), 1, 0);
  if (!colour) return 0;
  std::copy(colour, colour + 4, out);
  return 1;
}

// The palette's first entry, RGBA bytes, as the part's colour.
void SetInstancePalette(void*, void* material, int32_t instance, const uint32_t* palette) {
  auto* m = static_cast<GFX_MATERIAL*>(material);
  if (!m || !palette || instance < 0 || static_cast<uint32_t>(instance) >= m->PartCount()) return;
  float* colour = Gfx_FindPartConstantRegister(&m->parts.get()[instance], 1, 0);
  if (!colour) return;
  for (int32_t c = 0; c < 4; ++c) colour[c] = static_cast<float>((palette[0] >> (8 * c)) & 0xFFu) / 255.0f;
}

}  // namespace contest_rack_services_local

void Main_InstallContestRackServices() {
  THREE_POINT_RACK_SERVICES racks{};
  racks.Resource_Find = &contest_rack_services_local::Find;
  racks.Gfx_GetScenePartColour = &contest_rack_services_local::PartColour;
  racks.Gfx_SetPartInstancePalette = &contest_rack_services_local::SetInstancePalette;
  GameType_SetRackServices(&racks);
}
