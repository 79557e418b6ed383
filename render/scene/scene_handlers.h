// The resource handlers of scenes (type 0xe26c9b5d) and fonts (0xbee27b85):
// a package item's scene record (data kind 0xbb05a9c1) is bound through the
// scene binding, its temporary block (0x411536d5, which may be absent)
// handed to the binding's translator; a font is a scene of another type.
// Each lives in a start-up object that registers it in its slot of the
// engine's start-up list.
#pragma once
#include <cstdint>

#include "engine/core/hooks.h"
#include "engine/resource/resource_handler.h"

struct GFX_SCENE_INSTANCE;

constexpr uint32_t GFX_SCENE_RESOURCE_TYPE = 0xe26c9b5du;
constexpr uint32_t GFX_FONT_RESOURCE_TYPE = 0xbee27b85u;

class KZSCENE_RESOURCEHANDLER : public KZRESOURCEHANDLER {
 public:
  explicit KZSCENE_RESOURCEHANDLER(uint32_t type = GFX_SCENE_RESOURCE_TYPE) : KZRESOURCEHANDLER(type) {}
  // Scenes bind only with a callback: 0.
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int BindWithCallback(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header, KZRESOURCECONTEXT* context,
                       KZRESOURCE_ADDRESS_TRANSLATOR translator, void* translator_table) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  // Lists every texture of the scene to the texture dump.
  void Notify(KZSTRINGBUFFER* pipe, KZPACKAGE_BLOCK* block, uint32_t block_index, uint32_t level,
              RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};

class KZFONT_RESOURCEHANDLER final : public KZSCENE_RESOURCEHANDLER {
 public:
  KZFONT_RESOURCEHANDLER() : KZSCENE_RESOURCEHANDLER(GFX_FONT_RESOURCE_TYPE) {}
};

// What the translator the scene binding calls sees: the caller's
// translator and table and the temporary block's base and size.
struct GFX_SCENE_BINDING_RECORD {
  KZRESOURCE_ADDRESS_TRANSLATOR translator;
  void* table;
  uint8_t* temporary;
  uint32_t temporary_size;
};
// The translator handed to the scene binding: base + offset, through the
// caller's translator when there is one.
void* Gfx_SceneDataCallback(uint32_t offset, GFX_SCENE_BINDING_RECORD* record, uint32_t* argument);
// The scene models' resolver over the temporary block (the package's GPU
// data block): the address of `bytes` bytes at `offset`, through the
// caller's translator when there is one; null when they do not lie
// inside it (or, translated, in one run).
uint8_t* Gfx_ResolveSceneGpuData(uint32_t offset, void* record, uint32_t bytes);

// The scene's textures (240-byte records), 0 when the array is null.
int32_t Gfx_GetSceneTextureCount(const GFX_SCENE_INSTANCE* scene);

// The start-up objects and the hooks that register them.
class KZSCENE_RESOURCEHANDLER_INSTANCE final : public KZLIBRARY::INIT_FUNCTION {
 public:
  void Init() override;
  KZSCENE_RESOURCEHANDLER handler;
};
class KZFONT_RESOURCEHANDLER_INSTANCE final : public KZLIBRARY::INIT_FUNCTION {
 public:
  void Init() override;
  KZFONT_RESOURCEHANDLER handler;
};
void Gfx_RegisterSceneHandlerInstance();
void Gfx_RegisterFontHandlerInstance();
KZSCENE_RESOURCEHANDLER* Gfx_GetSceneResourceHandler();
KZFONT_RESOURCEHANDLER* Gfx_GetFontResourceHandler();
