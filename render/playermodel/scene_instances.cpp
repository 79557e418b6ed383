#include "render/playermodel/scene_instances.h"

#include "render/command/module_data.h"
#include "render/scene/scene_binding.h"
#include "render/scene/scene_instance.h"

void PlayerModel_CreateSceneInstance(GFX_SCENE_INSTANCE* scene, uint32_t flags, int32_t* size, uint32_t* alignment,
                                     PLAYERMODEL_RESOLVER_RECORD* record) {
  *size = 0;
  *alignment = 1;
  if (!scene) return;
  uint32_t bytes = 0, align = 1;
  scene->GetCloneSize(flags, &bytes, &align, nullptr, record);
  *size = static_cast<int32_t>(bytes);
  *alignment = align ? align : 1;
}

GFX_SCENE_INSTANCE* PlayerModel_BuildSceneInstance(GFX_SCENE_INSTANCE* scene, uint32_t flags, void* memory,
                                                   PLAYERMODEL_RESOLVER_RECORD* record) {
  if (!scene || !memory) return nullptr;
  return scene->Clone(flags, memory, nullptr, record);
}

void PlayerModel_ReleaseSceneInstance(GFX_SCENE_INSTANCE* instance) {
  if (!instance) return;
  Gfx_CallFrameHook();
  Gfx_UnbindSceneData(instance, nullptr);
}
