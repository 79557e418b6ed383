// The play-data check on hostile bytes: a whole resource, or (offset,
// value) word pairs written over a valid one. Accepted data is walked play
// by play, every step decoded and applied from word 0 to its END; refused
// or not, the bytes stay as loaded and the data unbinds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/ball/plays/play_state.h"
#include "gameplay/ball/plays/play_steps.h"
#include "tests/fuzz/fuzz_patch.h"

namespace {

uint32_t Head(uint32_t kind, uint32_t slot, uint32_t second, uint32_t high) {
  return kind | slot << 6 | second << 9 | high << 22;
}
uint32_t Point(int32_t x, int32_t z) {
  return (static_cast<uint32_t>(x) & 0xFFFu) << 8 | (static_cast<uint32_t>(z) & 0xFFFu) << 20;
}

// Two plays: a screen, move and pass; a pass option with two branches.
std::vector<uint8_t> BaseData() {
  const std::vector<uint32_t> first = {Head(3, 4, 0, 1u << 4), 1u, Point(10, 700), 90u << 8 | 2u << 17, 1u, Point(-50, 800),
                                       Point(-60, 820), Head(1, 4, 0, 0), 2u | 4u << 29, Point(0, 900), Point(0, 1100),
                                       Head(2, 0, 4, 1), 0u};
  const std::vector<uint32_t> second = {Head(11, 0, 0, 2), 1u << 29 | 3u << 11, 2u << 29 | 5u << 11,
                                        Head(7, 1, 0, 0), 0u, Head(8, 2, 0, 0), 0u};
  std::vector<uint8_t> out(8 + 2 * sizeof(PLAY_RECORD) + 4 * (first.size() + second.size()), 0);
  const int32_t count = 2;
  const uint32_t records = 8 - 4 + 1;
  std::memcpy(out.data(), &count, 4);
  std::memcpy(out.data() + 4, &records, 4);
  size_t words = 8 + 2 * sizeof(PLAY_RECORD);
  const std::vector<uint32_t>* lists[2] = {&first, &second};
  for (int32_t i = 0; i < 2; ++i) {
    PLAY_RECORD r{};
    r.key = 10u + static_cast<uint32_t>(i);
    r.flags = 1u | 5u << 3 | 0u << 6 | static_cast<uint32_t>(i + 1) << 11;
    r.slot_mask = 0x1F;
    const size_t at = 8 + static_cast<size_t>(i) * sizeof(PLAY_RECORD);
    r.words = static_cast<uint32_t>(words - (at + offsetof(PLAY_RECORD, words)) + 1);
    std::memcpy(out.data() + at, &r, sizeof r);
    std::memcpy(out.data() + words, lists[i]->data(), 4 * lists[i]->size());
    words += 4 * lists[i]->size();
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> base = BaseData();
  static uint8_t* window = static_cast<uint8_t*>(Window_AllocPages(1u << 16, 1));
  std::memcpy(window, base.data(), base.size());
  if (Ball_SetPlayData(window, base.size()) != 1) std::abort();
  std::vector<uint8_t> bytes = Fuzz_PatchedBlock(base, data, size);
  if (bytes.size() > (1u << 16)) bytes.resize(1u << 16);
  std::memcpy(window, bytes.data(), bytes.size());
  Ball_SetPlayData(nullptr, 0);
  if (Ball_SetPlayData(window, bytes.size())) {
    const uint8_t* end = window + bytes.size();
    for (int32_t i = 0; i < Ball_GetPlayRecordCount(); ++i) {
      const uint32_t* w = Ball_GetPlayWords(Ball_GetPlayRecord(static_cast<uint32_t>(i)));
      PLAY_STATE state;
      Ball_InitPlayState(&state, Ball_GetPlayRecord(static_cast<uint32_t>(i)), -1.0f, 1.0f);
      uint32_t at = 0;
      for (int32_t steps = 0; w && steps < 4096; ++steps) {
        const uint32_t available = static_cast<uint32_t>((end - reinterpret_cast<const uint8_t*>(w + at)) / 4);
        if (available == 0) std::abort();  // the check let a play run off the item
        PLAY_STEP* step = Ball_GetPlayStep(Ball_PlayWordKind(w[at]));
        if (!step) std::abort();
        const int32_t used = step->DecodeChecked(w + at, available, -1.0f, 1.0f);
        if (used < 1) std::abort();
        step->Decode(w + at, -1.0f, 1.0f);
        step->Apply(&state);
        if (Ball_PlayWordKind(w[at]) == PLAY_KIND_END) break;
        at += static_cast<uint32_t>(used);
      }
    }
  }
  if (std::memcmp(window, bytes.data(), bytes.size()) != 0) std::abort();
  Ball_SetPlayData(nullptr, 0);
  return 0;
}
