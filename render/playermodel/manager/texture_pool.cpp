/*
 * Keeps a fixed set of equal textures that player models borrow and give back, so none is created
 * while players change. One heap block holds the texture records and, behind them, a table of
 * pointers used as a stack: entries below free_count are free. Take pops the top into an empty
 * slot and Return pushes it back, clearing the slot. The dynamic pair functions do this for two
 * textures at a time.
 */
#include "render/playermodel/manager/texture_pool.h"

#include <new>

#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "render/resource/texture.h"

namespace texture_pool_local {

constexpr uint32_t kFileHash = 0x0f4d2754u;
constexpr uint32_t kCreateLine = 54;
constexpr uint32_t kDestroyLine = 105;

struct POOL {
  GFX_TEXTURE* records;  // count, 16-byte aligned
  GFX_TEXTURE** table;   // the free ones first
  uint32_t count;
  uint32_t free_count;
};
POOL pool = {};
PLAYERMODEL_DYNAMIC_RECORD bench_pair = {};

}  // namespace texture_pool_local

namespace TPL = texture_pool_local;

int32_t PlayerModel_CreateTexturePool(uint32_t count, uint32_t width, uint32_t height, uint32_t format,
                                      uint32_t levels) {
  // Done before the checks, so a call that fails leaves no pool rather than the previous one.
  PlayerModel_DestroyTexturePool();
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (!heap || count == 0 || width == 0 || height == 0) return 0;
  const uint64_t records = static_cast<uint64_t>(count) * sizeof(GFX_TEXTURE);
  const uint64_t bytes = records + static_cast<uint64_t>(count) * sizeof(GFX_TEXTURE*);
  // The sizes are summed in 64 bits because Alloc is handed a 32-bit size; a larger total would be
  // cut short.
  if (bytes > 0xFFFFFFFFull) return 0;
  auto* block = static_cast<uint8_t*>(heap->Alloc(static_cast<uint32_t>(bytes), 16, KZHEAP_PLACEMENT_DEFAULT,
                                                  TPL::kFileHash, TPL::kCreateLine));
  if (!block) return 0;
  TPL::pool.records = reinterpret_cast<GFX_TEXTURE*>(block);
  TPL::pool.table = reinterpret_cast<GFX_TEXTURE**>(block + records);
  for (uint32_t i = 0; i < count; ++i) {
    // The heap hands out raw memory, so the records are constructed before the texture array is
    // created in them.
    new (&TPL::pool.records[i]) GFX_TEXTURE{};
    TPL::pool.table[i] = &TPL::pool.records[i];
  }
  Gfx_CreateTextureArray(TPL::pool.records, count, width, height, levels, format);
  TPL::pool.count = TPL::pool.free_count = count;
  return 1;
}

void PlayerModel_DestroyTexturePool() {
  if (!TPL::pool.table) return;
  // Only free entries are released, yet the block with every record goes, so borrowed textures
  // have to be returned first.
  for (uint32_t i = 0; i < TPL::pool.free_count; ++i) Gfx_ReleaseTexture(TPL::pool.table[i]);
  if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->Free(TPL::pool.records, TPL::kFileHash, TPL::kDestroyLine);
  TPL::pool = TPL::POOL{};
}

void PlayerModel_TakePoolTexture(GFX_TEXTURE** slot) {
  // A filled slot keeps its texture, and an empty pool leaves the slot null for the caller to
  // check.
  if (!slot || *slot || TPL::pool.free_count == 0) return;
  *slot = TPL::pool.table[--TPL::pool.free_count];
}

void PlayerModel_ReturnPoolTexture(GFX_TEXTURE** slot) {
  // The full check keeps the push inside the table; with no pool both counts are 0 and the slot is
  // left as it is.
  if (!slot || !*slot || TPL::pool.free_count >= TPL::pool.count) return;
  TPL::pool.table[TPL::pool.free_count++] = *slot;
  *slot = nullptr;
}

uint32_t PlayerModel_GetPoolFreeCount() { return TPL::pool.free_count; }
uint32_t PlayerModel_GetPoolSize() { return TPL::pool.count; }

// With one texture left only textures[0] is filled. The states are reset either way, while
// accumulated and level stay.
void PlayerModel_AcquireDynamicTextures(PLAYERMODEL_DYNAMIC_RECORD* pair) {
  if (!pair) return;
  PlayerModel_TakePoolTexture(&pair->textures[0]);
  PlayerModel_TakePoolTexture(&pair->textures[1]);
  pair->state[0] = pair->state[1] = 0;
}

void PlayerModel_ReleaseDynamicTextures(PLAYERMODEL_DYNAMIC_RECORD* pair) {
  if (!pair) return;
  PlayerModel_ReturnPoolTexture(&pair->textures[0]);
  PlayerModel_ReturnPoolTexture(&pair->textures[1]);
  pair->state[0] = pair->state[1] = 0;
}

PLAYERMODEL_DYNAMIC_RECORD* PlayerModel_GetBenchDynamicTextures() { return &TPL::bench_pair; }
