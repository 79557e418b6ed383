// Two set-play rows in window pages, installed as the play table, whose
// first row holds two packed play words: the last names (20, 30), which
// the scales (10, 20) make (200, 600). Install in SetUp, Release in
// TearDown.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"
#include "gameplay/ball/play_table.h"

namespace play_table_rows {

// A packed play word: x in bits 8-19, z in bits 20-31.
inline uint32_t Pack(int32_t x, int32_t z) {
  return ((static_cast<uint32_t>(x) & 0xFFFu) << 8) | ((static_cast<uint32_t>(z) & 0xFFFu) << 20);
}

struct PLAY_TABLE_ROWS {
  static constexpr int32_t kCount = 2;
  static constexpr float kScaleX = 10.0f;
  static constexpr float kScaleZ = 20.0f;
  void Install() {
    rows = static_cast<BALL_PLAY_ROW*>(Window_AllocPages(sizeof(BALL_PLAY_ROW) * kCount, 1));
    rows[0] = BALL_PLAY_ROW{1, 0, 0, {}};
    rows[1] = BALL_PLAY_ROW{1, 0, 0, {}};
    rows[0].words[0] = Pack(5, 5);
    rows[0].words[1] = Pack(20, 30);
    Ball_SetPlayTable(rows, kCount);
  }
  void Release() {
    Ball_SetPlayTable(nullptr, 0);
    if (rows) Window_FreePages(rows, sizeof(BALL_PLAY_ROW) * kCount);
    rows = nullptr;
  }
  // The window offset of the two packed words.
  uint32_t List() const { return Window_ToOffset(&rows[0].words[0]); }
  // The offset just past the last row.
  uint32_t PastEnd() const { return Window_ToOffset(&rows[kCount - 1].words[7]) + 4u; }
  BALL_PLAY_ROW* rows = nullptr;
};

}  // namespace play_table_rows
