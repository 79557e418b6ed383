/*
 * Places the model parts of both teams' players in one heap block and binds the actors on court
 * and bench to their rows. Player_AllocateModelParts asks the service callbacks for each part's
 * size and alignment, works out one layout shared by the players, and lets create_part build each
 * part in its place. The game state records keep the resulting pointers, while the block itself
 * belongs to this code until Player_TakeModelPartsBlock hands it over.
 */
#include "gameplay/players/order/model_parts.h"

#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"

namespace model_parts_local {

constexpr uint32_t kFileHash = "model_parts.cpp"_kzhash;
constexpr uint32_t kLine = 404;

PLAYER_MODEL_SERVICES services = {};
void* block = nullptr;
uint32_t stride = 0;

uint32_t RoundUp(uint32_t v, uint32_t a) { return (v + a - 1) / a * a; }

// The result is at least 1, because RoundUp divides by it.
uint32_t Alignment(int32_t part) {
  const uint32_t a = services.part_alignment ? services.part_alignment(part) : 1;
  return a ? a : 1;
}
uint32_t Size(int32_t part) { return services.part_size ? services.part_size(part) : 0; }

void FreeBlock() {
  if (!block) return;
  if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->Free(block, kFileHash, kLine);
  block = nullptr;
}

}  // namespace model_parts_local

namespace MPL = model_parts_local;

void Player_SetModelServices(const PLAYER_MODEL_SERVICES* services) {
  MPL::services = services ? *services : PLAYER_MODEL_SERVICES{};
}
const PLAYER_MODEL_SERVICES& Player_GetModelServices() { return MPL::services; }

float Player_GetModelHeightScale(const PLAYERDATA* player) {
  return player && MPL::services.height_scale ? MPL::services.height_scale(player) : 1.0f;
}

void* Player_GetModelPartsBlock() { return MPL::block; }

void Player_ReleaseModelPart(int32_t part, void* component) {
  if (component && MPL::services.release_part) MPL::services.release_part(part, component);
}

// Clearing the pointer passes ownership to the caller: the next allocation no longer frees this
// block.
void* Player_TakeModelPartsBlock() {
  void* taken = MPL::block;
  MPL::block = nullptr;
  return taken;
}
uint32_t Player_GetModelPartsStride() { return MPL::stride; }

void Player_AllocateModelParts() {
  PLAYER_GAME_STATE* states = Player_GetGameStates();
  if (!states) return;
  int32_t count = 0;
  for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i)
    if (states[i].player) ++count;

  // Sizes 10, 20, 4 with alignments 4, 16, 8 give offsets 0, 16, 40 and end 44; rounding up to 16
  // makes the stride 48, so the next player's parts are aligned too.
  uint32_t block_alignment = 1;
  uint32_t offsets[PLAYER_MODEL_PARTS] = {};
  uint32_t end = 0;
  for (int32_t k = 0; k < PLAYER_MODEL_PARTS; ++k) {
    const uint32_t a = MPL::Alignment(k);
    if (a > block_alignment) block_alignment = a;
    offsets[k] = MPL::RoundUp(end, a);
    end = offsets[k] + MPL::Size(k);
  }
  MPL::stride = MPL::RoundUp(end, block_alignment);

  MPL::FreeBlock();
  uint8_t* place = nullptr;
  // Multiplied in 64 bits so that a product too large for a 32-bit size is seen and refused
  // instead of wrapping to a small block.
  const uint64_t total = static_cast<uint64_t>(count) * MPL::stride;
  if (total > 0 && total <= 0xFFFFFFFFu) {
    if (KZHEAPINTERFACE* heap = Main_GetMainHeap())
      MPL::block = heap->Alloc(static_cast<uint32_t>(total), block_alignment, KZHEAP_PLACEMENT_DEFAULT, MPL::kFileHash,
                               MPL::kLine);
    place = static_cast<uint8_t*>(MPL::block);
  }
  for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i) {
    PLAYER_GAME_STATE& s = states[i];
    for (void*& part : s.model_parts) part = nullptr;
    if (!s.player || !place) continue;
    for (int32_t k = 0; k < PLAYER_MODEL_PARTS; ++k)
      if (MPL::services.create_part) s.model_parts[k] = MPL::services.create_part(k, place + offsets[k], s.player);
    // Moves on only for records with a player, matching the count that sized the block.
    place += MPL::stride;
  }

  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    Player_BindOnCourtActor(a, Actor_GetPlayerRow(a));
  for (GAME_ACTOR* b = Actor_GetFirstBench(); b; b = Actor_GetNextOfKind(b))
    Player_BindBenchActor(b, Actor_GetPlayerRow(b));
}
