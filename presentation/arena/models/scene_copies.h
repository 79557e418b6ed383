// Sets of copies of one loaded scene instance, placed and drawn apart (the
// drill set-up's props): the copies live in one main-heap block tagged
// with the caller's file hash and line; the source itself may be the
// first element of the set.
//
// Main thread only.
#pragma once
#include <cstdint>

struct GFX_SCENE_INSTANCE;

// Fills out[0..n-1]: with the flag clear out[0] is the source and n - 1
// copies follow it, else n copies. The copy kind is the clone's flag word.
// Without a source, or when the block cannot be had, every copy is null
// (out[0] still the source with the flag clear); callers skip nulls.
void Arena_CloneSceneInstances(GFX_SCENE_INSTANCE* source, GFX_SCENE_INSTANCE** out, int32_t n, uint32_t kind,
                               int32_t include_source, uint32_t file_hash, uint32_t line);
// Releases what the clone made (with the same flag) and clears the array.
void Arena_ReleaseSceneInstances(GFX_SCENE_INSTANCE** out, int32_t n, int32_t include_source, uint32_t file_hash,
                                 uint32_t line);
