// Play records installed as the current play data: the records are copied
// into a window blob behind a play-data header, with spare words after
// them that tests fill with packed play words (route points, screen
// records) inside the play data. PlayTableRows_Set(nullptr, 0) clears the
// play data and frees the blob; call it in TearDown.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/ball/plays/play_table.h"

namespace play_table_rows {

constexpr uint32_t kSpareWords = 256;

struct BLOB {
  uint8_t* bytes = nullptr;
  uint64_t size = 0;
};
inline BLOB& Blob() {
  static BLOB blob;
  return blob;
}

// A packed play word: x in bits 8-19, z in bits 20-31.
inline uint32_t Pack(int32_t x, int32_t z) {
  return ((static_cast<uint32_t>(x) & 0xFFFu) << 8) | ((static_cast<uint32_t>(z) & 0xFFFu) << 20);
}

}  // namespace play_table_rows

// A record with the slot mask and flag word, key 0.
inline PLAY_RECORD PlayTableRows_Record(uint32_t slot_mask, uint32_t flags) {
  PLAY_RECORD r{};
  r.slot_mask = slot_mask;
  r.flags = flags;
  return r;
}

// The installed records (null for none).
inline PLAY_RECORD* PlayTableRows_Set(const PLAY_RECORD* rows, int32_t count) {
  play_table_rows::BLOB& b = play_table_rows::Blob();
  Ball_SetPlayData(nullptr, 0);
  if (b.bytes) Window_FreePages(b.bytes, b.size);
  b = {};
  if (!rows || count <= 0) return nullptr;
  b.size = sizeof(PLAY_DATA) + sizeof(PLAY_RECORD) * static_cast<uint64_t>(count) + 4u * play_table_rows::kSpareWords;
  b.bytes = static_cast<uint8_t*>(Window_AllocPages(b.size, 1));
  std::memset(b.bytes, 0, b.size);
  auto* header = reinterpret_cast<PLAY_DATA*>(b.bytes);
  header->count = count;
  header->records = static_cast<uint32_t>(sizeof(PLAY_DATA) - 4u + 1u);
  std::memcpy(b.bytes + sizeof(PLAY_DATA), rows, sizeof(PLAY_RECORD) * static_cast<uint64_t>(count));
  auto* records = reinterpret_cast<PLAY_RECORD*>(b.bytes + sizeof(PLAY_DATA));
  // Words of the given records are not play words here.
  for (int32_t i = 0; i < count; ++i) records[i].words = 0;
  if (!Ball_SetPlayData(b.bytes, b.size)) return nullptr;
  return records;
}
// Resource bytes (a writer's output) copied into the window: the copy, or
// null. With install, made the current play data (null when refused);
// without, the current play data is left alone (it must not be the blob).
inline uint8_t* PlayTableRows_SetBytes(const std::vector<uint8_t>& bytes, bool install = true) {
  play_table_rows::BLOB& b = play_table_rows::Blob();
  if (install) Ball_SetPlayData(nullptr, 0);
  if (b.bytes) Window_FreePages(b.bytes, b.size);
  b = {};
  if (bytes.empty()) return nullptr;
  // Room behind the bytes stays as the spare words of PlayTableRows_Words.
  b.size = bytes.size() + 4u * play_table_rows::kSpareWords;
  b.bytes = static_cast<uint8_t*>(Window_AllocPages(b.size, 1));
  std::memset(b.bytes, 0, b.size);
  std::memcpy(b.bytes, bytes.data(), bytes.size());
  if (install && !Ball_SetPlayData(b.bytes, bytes.size())) return nullptr;
  return b.bytes;
}

// The spare words after the installed records; null without records.
inline uint32_t* PlayTableRows_Words() {
  play_table_rows::BLOB& b = play_table_rows::Blob();
  return b.bytes ? reinterpret_cast<uint32_t*>(b.bytes + b.size - 4u * play_table_rows::kSpareWords) : nullptr;
}

namespace play_table_rows {

// Two records whose spare words hold two packed play words: the last names
// (20, 30), which the scales (10, 20) make (200, 600). Install in SetUp,
// Release in TearDown.
struct PLAY_TABLE_ROWS {
  static constexpr int32_t kCount = 2;
  static constexpr float kScaleX = 10.0f;
  static constexpr float kScaleZ = 20.0f;
  void Install() {
    const PLAY_RECORD two[kCount] = {};
    rows = PlayTableRows_Set(two, kCount);
    uint32_t* w = PlayTableRows_Words();
    w[0] = Pack(5, 5);
    w[1] = Pack(20, 30);
  }
  void Release() {
    PlayTableRows_Set(nullptr, 0);
    rows = nullptr;
  }
  // The window offset of the two packed words.
  uint32_t List() const { return Window_ToOffset(PlayTableRows_Words()); }
  // The offset just past the play data.
  uint32_t PastEnd() const { return Window_ToOffset(PlayTableRows_Words()) + 4u * kSpareWords; }
  PLAY_RECORD* rows = nullptr;
};

}  // namespace play_table_rows
