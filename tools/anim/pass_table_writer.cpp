#include "tools/anim/pass_table_writer.h"

#include <cstring>

#include "gameplay/anim/clip/default_clip_names.h"

namespace pass_table_writer_local {
// Row flags 1 (the choice's wanted bits).
constexpr uint32_t kFlatKinds = 0x2u | 0x8u;  // pass kinds 0 and 2
constexpr uint32_t kLobKind = 0x4u;           // pass kind 1
constexpr uint32_t kAllKinds = kFlatKinds | kLobKind;
constexpr uint32_t kStyles = 0x1f0u;  // every option style
constexpr uint32_t kHeight1 = 0x80000u, kHeight2 = 0x100000u, kHeight3 = 0x200000u;
constexpr uint32_t kInboundA = 0x200u, kInboundB = 0x400u;

PASS_TABLE_FILE_ROW Row(uint32_t index, uint32_t clip, uint32_t mirrored, int32_t low, int32_t high, float near_feet,
                        float far_feet, uint32_t flags1) {
  PASS_TABLE_FILE_ROW r{};
  r.index = index;
  r.animation_hash = clip;
  r.mirrored_hash = mirrored;
  r.direction_low = low;
  r.direction_high = high;
  r.row_turn = 0;
  r.distance_low = near_feet;
  r.distance_high = far_feet;
  r.flags1 = flags1;
  r.state = PASS_ROW_STATE_PASS;
  return r;
}

void PutWord(std::vector<uint8_t>* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}
}  // namespace pass_table_writer_local

std::vector<PASS_TABLE_FILE_ROW> PassTableWriter_DefaultRows() {
  using namespace pass_table_writer_local;
  std::vector<PASS_TABLE_FILE_ROW> rows;
  // Row 0, the default row: the chest pass, every direction and distance,
  // no flags, so that it fits no plan and serves when nothing else does.
  rows.push_back(Row(0, ANIM_CLIP_PASS_CHEST, ANIM_NO_ANIMATION_HASH, -180, 180, 0.0f, 100.0f, 0));
  // The chest pass ahead and to either side (its mirror serves the other).
  rows.push_back(Row(1, ANIM_CLIP_PASS_CHEST, ANIM_CLIP_PASS_CHEST, -45, 45, 0.0f, 40.0f, kFlatKinds | kStyles));
  rows.push_back(Row(2, ANIM_CLIP_PASS_CHEST, ANIM_CLIP_PASS_CHEST, 30, 120, 0.0f, 30.0f, kFlatKinds | kStyles));
  // The bounce pass for the low height, over a middle distance.
  rows.push_back(Row(3, ANIM_CLIP_PASS_BOUNCE, ANIM_CLIP_PASS_BOUNCE, -40, 40, 6.0f, 25.0f,
                     kFlatKinds | kStyles | kHeight1));
  rows.push_back(Row(4, ANIM_CLIP_PASS_BOUNCE, ANIM_CLIP_PASS_BOUNCE, 30, 100, 6.0f, 20.0f,
                     kFlatKinds | kStyles | kHeight1));
  // The two-handed overhead throw for the high heights and the lob kind;
  // the long outlet is not thrown near the attacked basket.
  rows.push_back(Row(5, ANIM_CLIP_PASS_INBOUND, ANIM_CLIP_PASS_INBOUND, -60, 60, 8.0f, 60.0f,
                     kAllKinds | kStyles | kHeight2));
  rows.push_back(Row(6, ANIM_CLIP_PASS_INBOUND, ANIM_CLIP_PASS_INBOUND, 40, 140, 8.0f, 40.0f,
                     kAllKinds | kStyles | kHeight2));
  rows.push_back(Row(7, ANIM_CLIP_PASS_INBOUND, ANIM_CLIP_PASS_INBOUND, -30, 30, 30.0f, 94.0f,
                     kAllKinds | kStyles | kHeight3 | PASS_ROW_NEAR_BASKET));
  rows.push_back(Row(8, ANIM_CLIP_PASS_INBOUND, ANIM_CLIP_PASS_INBOUND, -60, 60, 10.0f, 80.0f, kLobKind | kStyles));
  // The throw-in from either side of the inbound spot.
  rows.push_back(Row(9, ANIM_CLIP_PASS_INBOUND, ANIM_CLIP_PASS_INBOUND, -90, 90, 0.0f, 80.0f,
                     kAllKinds | kStyles | kInboundA));
  rows.push_back(Row(10, ANIM_CLIP_PASS_INBOUND, ANIM_CLIP_PASS_INBOUND, -90, 90, 0.0f, 80.0f,
                     kAllKinds | kStyles | kInboundB));
  return rows;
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
