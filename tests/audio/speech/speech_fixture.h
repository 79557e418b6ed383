// Speech data for tests: an index written by the project's writer, copied
// into window memory, checked and bound; a bank record of equal items.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "audio/speech/speech_index.h"
#include "engine/memory/main_heap.h"
#include "tools/audio/speech_index_writer.h"

namespace speech_fixture {

struct BOUND_INDEX {
  uint8_t* data = nullptr;
  std::vector<uint8_t> stored;
  int ok = 0;

  explicit BOUND_INDEX(const SPEECH_INDEX_DESCRIPTION& d) : stored(SpeechWriter_Index(d)) {
    data = static_cast<uint8_t*>(Util_AllocMemory(uint32_t(stored.size()), 16, 0, __LINE__));
    std::memcpy(data, stored.data(), stored.size());
    ok = Audio_CheckSpeechIndex(data, uint32_t(stored.size()));
    if (ok) Audio_FixUpSpeechIndex(data);
  }
  ~BOUND_INDEX() {
    if (ok) Audio_UndoSpeechIndex(data);
    Main_GetMainHeap()->Free(data, 0, __LINE__);
  }
  BOUND_INDEX(const BOUND_INDEX&) = delete;
  BOUND_INDEX& operator=(const BOUND_INDEX&) = delete;
};

// `items` items of `bytes` bytes and `seconds` each, over "BANK:speech.bnk".
struct BANK {
  std::vector<uint8_t> stored;
  SPEECH_BANK bank{};
  BANK(uint32_t items, uint32_t bytes = 4800, float seconds = 0.1f, uint32_t rate = 24000) {
    const uint32_t words[3] = {1, rate, 0}, record[4] = {1, rate, 0, 1};
    std::vector<SPEECH_BANK_ITEM_ROW> rows;
    for (uint32_t i = 0; i < items; ++i) rows.push_back({i * bytes, seconds});
    stored = SpeechWriter_Bank(u"BANK:speech.bnk", words, record, rows, items * bytes);
    EXPECT_TRUE(Audio_ReadSpeechBank(stored.data(), uint32_t(stored.size()), &bank)) << Audio_GetSpeechBankError();
  }
};

}  // namespace speech_fixture
