// The player models' standard render states, which the venue's other
// animated models (the media and street figures) take for their materials
// before their textures are set. Main thread only.
#pragma once
#include <cstdint>

struct GFX_SCENE_NODE;

constexpr int32_t PLAYERMODEL_STATES_OPAQUE = 0;

// Every part of the material gets the blend states of the mode (0 opaque,
// as the scene's blend modes 0..3); unless no_default_texture is set, its
// "BaseSampler" gets the device's default texture. 0 for a null material
// or a mode outside 0..3.
int32_t PlayerModel_SetMaterialStates(GFX_SCENE_NODE* material, int32_t mode, int32_t no_default_texture);
