#include "tools/anim/pass_table_writer.h"

#include <cstring>

#include "gameplay/anim/clip/default_clip_names.h"

namespace pass_table_writer_local {
void PutWord(std::vector<uint8_t>* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}
}  // namespace pass_table_writer_local

std::vector<PASS_TABLE_FILE_ROW> PassTableWriter_DefaultRows() {
  PASS_TABLE_FILE_ROW r{};
  r.index = 0;
  r.animation_hash = ANIM_CLIP_PASS_CHEST;
  r.mirrored_hash = ANIM_NO_ANIMATION_HASH;
  r.direction_low = -180;
  r.direction_high = 180;
  r.row_turn = 0;
  r.distance_low = 0.0f;
  r.distance_high = 100.0f;
  r.state = PASS_ROW_STATE_PASS;
  return {r};
}

int PassTableWriter_Build(const std::vector<PASS_TABLE_FILE_ROW>& rows, std::vector<uint8_t>* out) {
  if (!out || rows.size() > static_cast<size_t>(PASS_TABLE_ROWS)) return 0;
  out->clear();
  pass_table_writer_local::PutWord(out, PASS_TABLE_MAGIC);
  pass_table_writer_local::PutWord(out, PASS_TABLE_VERSION);
  pass_table_writer_local::PutWord(out, static_cast<uint32_t>(rows.size()));
  for (const PASS_TABLE_FILE_ROW& r : rows) {
    uint32_t w[12];
    std::memcpy(w, &r, sizeof w);
    for (uint32_t v : w) pass_table_writer_local::PutWord(out, v);
  }
  return 1;
}
