#include "render/scene/scene.h"

#include "render/device/headless_device.h"

GFX_TEXTURE* Gfx_FindSceneTexture(GFX_SCENE* scene, uint32_t name_hash) {
  if (!scene || !scene->textures) return nullptr;
  for (uint32_t i = 0; i < scene->texture_count; ++i)
    if (scene->textures[i].name_hash == name_hash) return &scene->textures[i];
  return nullptr;
}

GFX_SCENE_MATERIAL* Gfx_FindSceneMaterial(GFX_SCENE* scene, uint32_t name_hash) {
  if (!scene || !scene->materials) return nullptr;
  for (uint32_t i = 0; i < scene->material_count; ++i)
    if (scene->materials[i].name_hash == name_hash) return &scene->materials[i];
  return nullptr;
}
