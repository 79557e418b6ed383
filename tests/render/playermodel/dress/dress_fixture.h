// Dress scenes for the binder tests: scenes of named nodes on the dress
// definition bound in window pages, made-up textures in the window, a
// loader whose contexts hold those textures, and read-backs of a node's
// bound slot textures and parameters.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "render/playermodel/player_loader.h"
#include "render/resource/texture.h"
#include "render/scene/scene_node.h"
#include "tests/render/scene/scene_fixture.h"
#include "tools/players/dress_material_writer.h"

namespace dress_fixture {

struct DRESS_SCENE {
  scene_fixture::BOUND_SCENE bound;
  explicit DRESS_SCENE(const std::vector<uint32_t>& names) : bound(DressMaterialWriter_Scene(names)) {}
  GFX_SCENE_INSTANCE* instance() const { return bound.block.Scene(); }
  GFX_SCENE_NODE* Node(uint32_t name) const {
    GFX_SCENE_INSTANCE* s = instance();
    for (int32_t i = 0; i < s->node_count; ++i)
      if (s->Nodes()[i].name_hash == name) return &s->Nodes()[i];
    return nullptr;
  }
  // Every node shown (all passes).
  void ShowAll() const {
    for (int32_t i = 0; i < instance()->node_count; ++i) instance()->Nodes()[i].pass_mask = 0xffffffffu;
  }
};

// The texture bound to a slot of a dress node, null for none.
inline GFX_TEXTURE* SlotTexture(GFX_SCENE_NODE* node, uint32_t slot) {
  const std::vector<uint32_t>& slots = DressMaterialWriter_Slots();
  const auto at = std::find(slots.begin(), slots.end(), slot);
  if (!node || at == slots.end()) return nullptr;
  const auto* binding =
      reinterpret_cast<const GFX_TEXTURE_BINDING*>(node->data.get() + 80 * (at - slots.begin()));
  return binding->texture.get();
}

inline std::vector<float> Read(GFX_SCENE_NODE* node, uint32_t key, int32_t n) {
  GFX_PARAMETER_HANDLE h{};
  std::vector<float> v(n, -99.0f);
  if (Gfx_FindSceneParameter(node, key, &h)) Gfx_ReadParameterFloatsHandle(h, v.data(), n);
  return v;
}
inline void Write(GFX_SCENE_NODE* node, uint32_t key, std::vector<float> v) {
  GFX_PARAMETER_HANDLE h{};
  if (Gfx_FindSceneParameter(node, key, &h)) Gfx_WriteSceneParameter(h, v.data(), static_cast<int32_t>(v.size()));
}

// Small textures in the window, released (out of the live list) before
// their block goes.
struct TEXTURES {
  scene_fixture::WINDOW_BLOCK block{32 * sizeof(GFX_TEXTURE)};
  int32_t used = 0;
  TEXTURES() = default;
  TEXTURES(const TEXTURES&) = delete;
  TEXTURES& operator=(const TEXTURES&) = delete;
  ~TEXTURES() {
    for (int32_t i = 0; i < used; ++i) Gfx_ReleaseTexture(reinterpret_cast<GFX_TEXTURE*>(block.bytes + i * sizeof(GFX_TEXTURE)));
  }
  GFX_TEXTURE* Make(uint16_t size = 4) {
    auto* t = reinterpret_cast<GFX_TEXTURE*>(block.bytes + used++ * sizeof(GFX_TEXTURE));
    Gfx_InitTextureWithFormat(t, 2, 21, size, size, 1, 1, 1, nullptr, nullptr, 1, 0, 0);
    return t;
  }
};

// A loader whose contexts hold the given textures (kind 0 searches all).
class DRESS_LOADER final : public PLAYERLOADER_BASE {
 public:
  int32_t RequestLoad(MATCH_PLAYER*, int32_t) override { return 0; }
  int32_t Unload() override { return 0; }
  uint32_t GetPlayerContext() override { return 0; }
  void* FindResource(uint32_t kind, uint32_t, uint32_t name) override {
    for (const auto& [key, texture] : items)
      if (key.second == name && (kind == PLAYERLOADER_LOOKUP_ANY || key.first == kind)) return texture;
    return nullptr;
  }
  void Add(uint32_t kind, uint32_t name, GFX_TEXTURE* texture) { items[{kind, name}] = texture; }
  std::map<std::pair<uint32_t, uint32_t>, GFX_TEXTURE*> items;
};

}  // namespace dress_fixture
