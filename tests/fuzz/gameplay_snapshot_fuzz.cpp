// The gameplay snapshot read from a damaged save. Input: the whole stream
// (tag, the six module sections, the settings tail), its length the
// stream's capacity. A refused read must leave the live state, the
// settings record and the tag cell as they were, and the cursor where it
// stood; a refused load must leave the held buffer. An accepted read must
// write back the same bytes, and the next run starts again from the
// state before it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gameplay/courteval/game_state/gameplay_snapshot.h"
#include "tests/fuzz/fuzz_match_rows.h"

namespace {

GAMEPLAY_SNAPSHOT_SETTINGS settings;

// The seeds' match with the settings record installed.
void SetUpMatch() {
  fuzz_match_rows::StartSeedMatch();
  COURTEVAL_SNAPSHOT_SERVICES s{};
  s.GameMode_MatchTeamSettings = [] { return &settings; };
  CourtEval_SetSnapshotServices(&s);
}

std::vector<uint8_t> Write() {
  std::vector<uint8_t> b(GAMEPLAY_SNAPSHOT_CAPACITY);
  GAMEPLAY_SNAPSHOT s{b.data(), b.data(), GAMEPLAY_SNAPSHOT_WRITE, GAMEPLAY_SNAPSHOT_CAPACITY};
  if (!CourtEval_SerializeGameplay(&s)) abort();
  b.resize(static_cast<size_t>(s.cursor - b.data()));
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (SetUpMatch(), true);
  (void)ready;
  const std::vector<uint8_t> before = Write();
  const uint32_t n = static_cast<uint32_t>(before.size());
  std::vector<uint8_t> input(data, data + (size < GAMEPLAY_SNAPSHOT_CAPACITY ? size : GAMEPLAY_SNAPSHOT_CAPACITY));
  if (input.empty()) input.push_back(0);
  const uint32_t capacity = static_cast<uint32_t>(size < GAMEPLAY_SNAPSHOT_CAPACITY ? size : GAMEPLAY_SNAPSHOT_CAPACITY);

  std::vector<uint8_t> held(CourtEval_GetHeldSnapshot(), CourtEval_GetHeldSnapshot() + n);
  const int32_t loaded = CourtEval_LoadSnapshotFrom(input.data(), capacity);
  if (!loaded && std::memcmp(held.data(), CourtEval_GetHeldSnapshot(), n) != 0) abort();

  GAMEPLAY_SNAPSHOT read{input.data(), input.data(), GAMEPLAY_SNAPSHOT_READ, capacity};
  const int32_t ok = CourtEval_SerializeGameplay(&read);
  if (ok != loaded) abort();
  if (!ok) {
    if (read.cursor != input.data() || Write() != before) abort();
    if (CourtEval_GetSnapshotTagCell() != GAMEPLAY_SNAPSHOT_TAG) abort();
    return 0;
  }
  if (read.cursor != input.data() + n) abort();
  const std::vector<uint8_t> again = Write();
  if (std::memcmp(again.data(), input.data(), n) != 0) abort();
  // The next run starts from the same state.
  std::vector<uint8_t> restore = before;
  GAMEPLAY_SNAPSHOT back{restore.data(), restore.data(), GAMEPLAY_SNAPSHOT_READ, n};
  if (!CourtEval_SerializeGameplay(&back) || Write() != before) abort();
  return 0;
}
