// The rules' state read from a damaged snapshot. Input: the record's bytes,
// its length the stream's end. A refused read must leave the rules state
// and the cursor as they were; an accepted one must write back the same
// bytes, and the next run starts again from the state before it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gameplay/rules/state/rules_snapshot.h"
#include "gameplay/teamai/core/team_ai_save.h"
#include "tests/fuzz/fuzz_match_rows.h"

namespace {

std::vector<uint8_t> Write() {
  std::vector<uint8_t> b(Rules_GetSnapshotSize());
  TEAMAI_STREAM s{b.data(), b.data() + b.size(), TEAMAI_STREAM_WRITE};
  if (!Rules_SnapshotRulesState(&s) || s.cursor != b.data() + b.size()) abort();
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzz_match_rows::StartSeedMatch(), true);
  (void)ready;
  const std::vector<uint8_t> before = Write();
  const size_t n = before.size();
  std::vector<uint8_t> input(data, data + (size < 2 * n ? size : 2 * n));
  input.push_back(0);  // a valid address for an empty input

  TEAMAI_STREAM read{input.data(), input.data() + input.size() - 1, TEAMAI_STREAM_READ};
  if (!Rules_SnapshotRulesState(&read)) {
    if (read.cursor != input.data() || Write() != before) abort();
    return 0;
  }
  if (read.cursor != input.data() + n) abort();
  if (std::memcmp(Write().data(), input.data(), n) != 0) abort();
  // The next run starts from the same state.
  std::vector<uint8_t> restore = before;
  TEAMAI_STREAM back{restore.data(), restore.data() + n, TEAMAI_STREAM_READ};
  if (!Rules_SnapshotRulesState(&back) || Write() != before) abort();
  return 0;
}
