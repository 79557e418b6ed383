// History snapshots on hostile bytes: a history the input's first part
// appends (ids, so parts of both arenas, recycling and pruning), made
// relative and damaged by the rest of the input, is restored and made
// absolute. The absolute step must accept only a block whose references
// all land inside it (the finds, the prune and the possession walks then
// stay inside the pool and the arenas: the sanitizers see a byte outside)
// or drop it whole, leaving an empty, closed history.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "presentation/replay/director_events.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 8192) return 0;
  Replay_SetHistoryServices(nullptr);
  Replay_ResetHistory();
  uint32_t payload[2][32];
  std::memset(payload, 0x5A, sizeof payload);
  size_t at = 0;
  const size_t events = 1 + size_t(data[at++]) * 8;
  for (size_t i = 0; i < events; ++i) {
    DIRECTOR_EVENT e{};
    e.id = data[(at + i) % size] % (DIRECTOR_EVENT_HISTORY_EVENTS_MAX + 1);
    Replay_SetEventPart(&e, 0, payload[0]);
    Replay_SetEventPart(&e, 1, payload[1]);
    Replay_AppendDirectorEvent(&e);
    if (i % 37 == 0) Replay_AdvanceHistoryClocks(1, 7.0f);
  }
  uint8_t* block = static_cast<uint8_t*>(Replay_GetHistoryBlock());
  const uint32_t block_size = Replay_GetHistoryBlockSize();
  Replay_MakeHistoryRelative();
  std::vector<uint8_t> snapshot(block, block + block_size);
  // The damage: (offset, xor) pairs; offsets reach the whole block.
  for (; at + 3 < size; at += 4) {
    const uint32_t offset = (uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16) % block_size;
    snapshot[offset] ^= data[at + 3];
  }
  std::memset(block, 0, block_size);
  Replay_RestoreHistoryBlock(snapshot.data(), block_size);
  if (!Replay_MakeHistoryAbsolute()) {
    if (Replay_GetNewestEvent() || Replay_GetPossessionIndex() != -1) std::abort();
    return 0;
  }
  for (int32_t id = 0; id <= DIRECTOR_EVENT_HISTORY_EVENTS_MAX; id += 7) {
    Replay_FindEvent(id);
    Replay_FindLastEventOfPossession(id, Replay_GetPossessionIndex() - 1);
    Replay_FindFirstEventInPossession(id);
  }
  for (DIRECTOR_EVENT* n = Replay_GetOldestEvent(); n; n = Replay_GetNewerEvent(n)) Replay_GetPossessionOfEvent(n);
  Replay_PruneHistory(0.0f, 1e9f);
  DIRECTOR_EVENT e{};
  e.id = DIRECTOR_EVENT_POSSESSION_INFO;
  Replay_SetEventPart(&e, 0, payload[0]);
  Replay_AppendDirectorEvent(&e);
  return 0;
}
