// Texture slots of scene definitions and their bindings in node data:
// binding a texture by slot name, the texture's list of users, derived
// parameters (the slot's name continued with "_ENABLE", "_WIDTH", ...),
// sampler states and copies of a slot between nodes.
//
// Main thread; binding lists change under the texture lock.
#pragma once
#include <cstdint>

#include "render/scene/scene_node.h"

struct GFX_TEXTURE;
struct UTIL_LOCK;

// The lock that guards texture lists and node texture bindings.
UTIL_LOCK* Gfx_GetTextureLock();
// A texture's use nodes (the bindings that bind it), under the texture
// lock: each refreshes its sampler copy; the newest frame stamp among them
// (0 for none).
void Gfx_RefreshTextureUsers(GFX_TEXTURE* texture);
uint32_t Gfx_GetTextureUsersFence(const GFX_TEXTURE* texture);

// The sampler-state completion that the texture device code owns: every
// state the slot does not allow takes the texture's default. Installed by
// the device state while it lives; the default copies the texture's own
// states (zero without a texture).
struct GFX_SCENE_SAMPLER_SERVICES {
  void (*apply_sampler_states)(GFX_TEXTURE_BINDING* binding, GFX_TEXTURE* texture);
};
void Gfx_SetSceneSamplerServices(const GFX_SCENE_SAMPLER_SERVICES* services);  // null: the default
const GFX_SCENE_SAMPLER_SERVICES* Gfx_GetSceneSamplerServices();

GFX_TEXTURE_SLOT* Gfx_FindTextureSlot(const GFX_SCENE_DEFINITION* definition, uint32_t name_hash);
int Gfx_FindSceneTextureSlot(GFX_SCENE_NODE* node, uint32_t name_hash, GFX_PARAMETER_HANDLE* out);
GFX_PARAMETER_HANDLE Gfx_FindSceneTextureSlotHandle(GFX_SCENE_NODE* node, GFX_PARAMETER_HANDLE* out, uint32_t name_hash);
int Gfx_GetTextureSlotHandle(GFX_SCENE_NODE* node, int32_t index, GFX_PARAMETER_HANDLE* out);

// Binds the texture (or none) to the slot and its chain. Nothing when the
// slot is missing. A texture outside the address window is refused (0).
int Gfx_SetSceneTexture(GFX_SCENE_NODE* node, uint32_t slot_hash, GFX_TEXTURE* texture);
int Gfx_SetSlotTexture(GFX_TEXTURE_SLOT* slot, uint8_t* data, GFX_TEXTURE* texture);
void Gfx_BindTexture(GFX_TEXTURE_BINDING* binding, GFX_TEXTURE* texture, int publish);
void Gfx_ResetBinding(GFX_TEXTURE_BINDING* binding, GFX_TEXTURE_SLOT* slot);
void Gfx_ResolveSlotTexture(GFX_PARAMETER_HANDLE slot, GFX_SCENE_RESOLVER resolver, void* context);
void Gfx_UnbindSlotTexture(GFX_TEXTURE_BINDING* binding);
// A texture that goes lets go of every binding in its user list: each
// keeps its slot, folds its frame into the texture's last use, names no
// texture and publishes its derived parameters as for none. The texture
// module's detach service.
void Gfx_DetachTextureBindings(GFX_TEXTURE* texture);
uint32_t* Gfx_GetSamplerStates(GFX_TEXTURE_BINDING* binding);
uint32_t Gfx_GetSlotSamplerState(GFX_PARAMETER_HANDLE slot, int32_t state);
int Gfx_SetSlotSamplerState(GFX_PARAMETER_HANDLE slot, int32_t state, uint32_t value);
int Gfx_SetSlotMaxAnisotropy(GFX_PARAMETER_HANDLE slot, uint32_t value);
int Gfx_SetSlotMinFilter(GFX_PARAMETER_HANDLE slot, uint32_t value);
int Gfx_SetSceneTextureMaxMip(GFX_SCENE_NODE* node, uint32_t slot_hash, uint32_t value);
int Gfx_SetSceneTextureState0(GFX_SCENE_NODE* node, uint32_t slot_hash, uint32_t value);
int Gfx_SetSceneTextureAnisotropy(GFX_SCENE_NODE* node, uint32_t slot_hash, uint32_t value);
int Gfx_SetSceneTextureMagFilter(GFX_SCENE_NODE* node, uint32_t slot_hash, uint32_t value);
int Gfx_SetSceneTextureMinFilter(GFX_SCENE_NODE* node, uint32_t slot_hash, uint32_t value);
int Gfx_SetSceneTextureMipFilter(GFX_SCENE_NODE* node, uint32_t slot_hash, uint32_t value);
int Gfx_SetSamplerStateOnAllSlots(GFX_SCENE_NODE* node, int32_t state, uint32_t value);
void Gfx_CopyTextureSlot(GFX_PARAMETER_HANDLE destination, GFX_PARAMETER_HANDLE source, int skip_source_marked,
                         int skip_destination_marked);

// Binding-list helpers shared with the module data.
void Gfx_UnlinkBinding(GFX_TEXTURE_BINDING* binding);
void Gfx_CompleteSamplerStates(GFX_TEXTURE_BINDING* binding, GFX_TEXTURE* texture);
// Runs the completion again after an entry changed (the special converter).
void Gfx_ReapplySamplerStates(GFX_TEXTURE_BINDING* binding);
