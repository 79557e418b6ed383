// Binding scene data in place: a scene record arrives position independent
// (self-relative pointers) and binding turns its offsets into window
// offsets, hashes names, links definitions, binds nodes, channels, parts
// and items and evaluates the scene at its start time; unbinding restores
// the stored form byte for byte.
//
// Scene records come from packages: binding checks the whole record
// against its block first (every pointer lands inside with room for its
// records, counts times sizes fit, alias and slot chains end, offsets fit
// the definitions' data size, curves fit) and refuses a damaged one whole,
// writing nothing.
//
// Main thread; the registered-definition list changes under the scene lock.
#pragma once
#include <cstdint>

#include "render/scene/scene_records.h"

struct GFX_SCENE_INSTANCE;

// Its textures bind as the texture handler binds them (a refused one
// stays stored), its fonts through the font code (engine/font) against
// the scene's own records.

// 1 when the record (size bytes from record) is sound to bind.
int Gfx_CheckSceneData(const GFX_SCENE_INSTANCE* record, uint32_t size);
// Checks, then binds; 1, or 0 with nothing written for a damaged record.
int Gfx_BindSceneData(GFX_SCENE_INSTANCE* record, uint32_t size, void* translator, void* context);
// Binds a scene whose rig program reads its math-node constants in place:
// as Gfx_BindSceneData, but a scene without a math-node block, or whose
// constants hold fewer than constant_bytes bytes, is refused (0) with
// nothing written.
int Gfx_BindRigSceneData(GFX_SCENE_INSTANCE* record, uint32_t size, uint32_t constant_bytes, void* translator,
                         void* context);
void Gfx_UnbindSceneData(GFX_SCENE_INSTANCE* record, void* temporary_block);

// Points the external inputs of the instance's math-node data (if any) at
// the instance's part joints and weights, its parameter floats and, for
// exported parameters, binds the instance's node parameters to them.
void Gfx_BindSceneMathNodeInputs(GFX_SCENE_INSTANCE* instance);

// Built-in definitions (trusted, in the window) and a scene's own.
void Gfx_BindDefinition(GFX_SCENE_DEFINITION* definition, void* translator);
void Gfx_UnbindDefinition(GFX_SCENE_DEFINITION* definition, void* argument);
void Gfx_LinkDefinition(GFX_SCENE_DEFINITION* definition);
void Gfx_UnregisterDefinition(GFX_SCENE_DEFINITION* definition);
// Lowest address of the definition's records and their span plus 48.
uint32_t Gfx_GetDefinitionSpan(const GFX_SCENE_DEFINITION* definition, const uint8_t** lowest);
