#include "render/playermodel/material_states.h"

#include "engine/hash/name_hash.h"
#include "render/resource/texture_device.h"
#include "render/scene/materials/material.h"
#include "render/scene/materials/texture_slot.h"

int32_t PlayerModel_SetMaterialStates(GFX_SCENE_NODE* material, int32_t mode, int32_t no_default_texture) {
  if (!material || mode < 0 || mode > 3) return 0;
  Gfx_SetBlendModeOnAllParts(material, mode);
  if (!no_default_texture)
    if (GFX_TEXTURE* white = Gfx_GetFallbackTexture0()) Gfx_SetSceneTexture(material, "BaseSampler"_kzhash, white);
  return 1;
}
