// The three player-model components of every used per-game state, made at
// game start in one shared main-heap block (per player: each component at
// the next multiple of its own alignment, the whole rounded up to the
// largest alignment), and the model height scale of a player. The player
// models lie above gameplay, so their sizes, alignments, creation, release
// and the height scale are handed down in PLAYER_MODEL_SERVICES (the shell
// at start-up, tests with their own). A null entry answers as a world without
// player models: every component of size 0 (no block, null components) and
// every height scale 1.0. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

constexpr int32_t PLAYER_MODEL_PARTS = 3;

struct PLAYER_MODEL_SERVICES {
  float (*height_scale)(const PLAYERDATA* player);
  uint32_t (*part_size)(int32_t part);       // part 0..2
  uint32_t (*part_alignment)(int32_t part);  // 0 reads as 1
  // Builds component `part` of the player in the place; the component.
  void* (*create_part)(int32_t part, void* place, const PLAYERDATA* player);
  // Releases a component made by create_part (its resource, then the model
  // object); the place stays in the block.
  void (*release_part)(int32_t part, void* component);
};
// The table is copied; null restores the world without player models.
void Player_SetModelServices(const PLAYER_MODEL_SERVICES* services);
const PLAYER_MODEL_SERVICES& Player_GetModelServices();

// 1.0 for a null player.
float Player_GetModelHeightScale(const PLAYERDATA* player);

// Last step of the per-game reset: the block, the components of every
// state with a player (three nulls for the others), then every on-court
// and bench actor rebound to its own player to pick them up. A block still
// held from a game whose end did not free it is freed first.
void Player_AllocateModelParts();
// Releases one component through the table (nothing without the entry or
// for a null component).
void Player_ReleaseModelPart(int32_t part, void* component);
// Hands the shared block to the caller, who frees it from the main heap:
// the block (null when none is held), no longer held here.
void* Player_TakeModelPartsBlock();
// The shared block (null when none is held) and its per-player size.
void* Player_GetModelPartsBlock();
uint32_t Player_GetModelPartsStride();
