#include "render/scene/scene_handlers.h"

#include "engine/resource/resource_context.h"
#include "engine/resource/resource_registry.h"
#include "render/resource/texture_dump.h"
#include "render/scene/scene_binding.h"
#include "render/scene/scene_instance.h"

namespace scene_handlers_local {

KZSCENE_RESOURCEHANDLER_INSTANCE scene_instance;
KZFONT_RESOURCEHANDLER_INSTANCE font_instance;

}  // namespace scene_handlers_local

int KZSCENE_RESOURCEHANDLER::Bind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) { return 0; }

int KZSCENE_RESOURCEHANDLER::BindWithCallback(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header, KZRESOURCECONTEXT*,
                                              KZRESOURCE_ADDRESS_TRANSLATOR translator, void* table) {
  uint32_t size = 0;
  uint8_t* record = Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size);
  if (!record) return 0;
  uint32_t temporary_size = 0;
  uint8_t* temporary = Util_GetItemDataExtent(header, item, KZRESOURCE_KIND_TEMPORARY, &temporary_size);
  GFX_SCENE_BINDING_RECORD binding{translator, table, temporary, temporary_size};
  return Gfx_BindSceneData(reinterpret_cast<GFX_SCENE_INSTANCE*>(record), size,
                           reinterpret_cast<void*>(&Gfx_SceneDataCallback), &binding)
             ? 1
             : 0;
}

int KZSCENE_RESOURCEHANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  uint8_t* record = Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size);
  if (!record) return 0;
  uint32_t temporary_size = 0;
  Gfx_UnbindSceneData(reinterpret_cast<GFX_SCENE_INSTANCE*>(record),
                      Util_GetItemDataExtent(header, item, KZRESOURCE_KIND_TEMPORARY, &temporary_size));
  return 1;
}

void KZSCENE_RESOURCEHANDLER::Notify(KZSTRINGBUFFER* pipe, KZPACKAGE_BLOCK*, uint32_t, uint32_t, RESOURCE_ITEM* item,
                                     KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  const auto* scene =
      reinterpret_cast<const GFX_SCENE_INSTANCE*>(Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size));
  if (!scene) return;
  auto* textures = Gfx_ScenePtr<uint8_t>(scene->textures);
  for (int32_t i = 0; i < Gfx_GetSceneTextureCount(scene); ++i)
    if (textures && i < scene->texture_count)
      Gfx_DumpTexture(reinterpret_cast<const GFX_TEXTURE*>(textures + i * GFX_SCENE_TEXTURE_SIZE), pipe);
}

void* Gfx_SceneDataCallback(uint32_t offset, GFX_SCENE_BINDING_RECORD* record, uint32_t* argument) {
  // Without a temporary block the offset stands as the address.
  void* address = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(record ? record->temporary : nullptr) + offset);
  if (record && record->translator) return record->translator(address, record->table, argument);
  return address;
}

uint8_t* Gfx_ResolveSceneGpuData(uint32_t offset, void* context, uint32_t bytes) {
  const auto* record = static_cast<const GFX_SCENE_BINDING_RECORD*>(context);
  if (!record || !record->temporary || offset > record->temporary_size || bytes > record->temporary_size - offset)
    return nullptr;
  uint8_t* address = record->temporary + offset;
  if (!record->translator) return address;
  uint32_t run = 0;
  address = static_cast<uint8_t*>(record->translator(address, record->table, &run));
  return run && run < bytes ? nullptr : address;
}

int32_t Gfx_GetSceneTextureCount(const GFX_SCENE_INSTANCE* scene) {
  return scene && scene->textures ? scene->texture_count : 0;
}

void KZSCENE_RESOURCEHANDLER_INSTANCE::Init() { Util_RegisterResourceHandler(&handler); }
void KZFONT_RESOURCEHANDLER_INSTANCE::Init() { Util_RegisterResourceHandler(&handler); }

void Gfx_RegisterSceneHandlerInstance() {
  KZLIBRARY::RegisterInitFunction(&scene_handlers_local::scene_instance, 0);
}
void Gfx_RegisterFontHandlerInstance() { KZLIBRARY::RegisterInitFunction(&scene_handlers_local::font_instance, 0); }
KZSCENE_RESOURCEHANDLER* Gfx_GetSceneResourceHandler() { return &scene_handlers_local::scene_instance.handler; }
KZFONT_RESOURCEHANDLER* Gfx_GetFontResourceHandler() { return &scene_handlers_local::font_instance.handler; }
