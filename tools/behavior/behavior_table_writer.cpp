#include "tools/behavior/behavior_table_writer.h"

#include <cstring>

namespace behavior_table_writer_local {
void Word(std::vector<uint8_t>& out, uint32_t w) {
  for (int32_t i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(w >> (8 * i)));
}
void Float(std::vector<uint8_t>& out, float f) {
  uint32_t w;
  std::memcpy(&w, &f, sizeof w);
  Word(out, w);
}
void Points(std::vector<uint8_t>& out, const BEHAVIOR_POINT_TABLE& t) {
  Word(out, static_cast<uint32_t>(t.count));
  for (int32_t i = 0; i < 2 * t.count; ++i) Float(out, t.points[i]);
}
}  // namespace behavior_table_writer_local

namespace BTW = behavior_table_writer_local;

std::vector<uint8_t> BehaviorTableWriter_Write(const BEHAVIOR_TABLES& t) {
  std::vector<uint8_t> out;
  BTW::Word(out, BEHAVIOR_TABLES_MAGIC);
  BTW::Word(out, BEHAVIOR_TABLES_VERSION);
  BTW::Points(out, t.drive_bias);
  BTW::Word(out, BEHAVIOR_PLAY_KINDS);
  for (float w : t.kind_weights) BTW::Float(out, w);
  BTW::Points(out, t.slot1_kind4);
  BTW::Points(out, t.slot1_other);
  BTW::Word(out, BEHAVIOR_MOVE_KINDS);
  for (const BEHAVIOR_POST_MOVE_KIND& k : t.move_kinds) {
    BTW::Word(out, k.flags);
    BTW::Float(out, k.weight);
  }
  BTW::Word(out, static_cast<uint32_t>(t.spot_count));
  for (int32_t i = 0; i < t.spot_count; ++i) {
    BTW::Float(out, t.spots[i].x);
    BTW::Float(out, t.spots[i].z);
  }
  return out;
}

BEHAVIOR_TABLES BehaviorTableWriter_DefaultTables() {
  BEHAVIOR_TABLES t = {};
  // A slasher (rating 34 of 90) leans 0.3 toward the drive; a poor one not at all.
  t.drive_bias = {{40.0f, 0.0f, 70.0f, 0.1f, 90.0f, 0.3f}, 3};
  // Play kinds 0..7: a free offence drives fully, a called play (kind 4) at 0.2.
  const float weights[BEHAVIOR_PLAY_KINDS] = {1.0f, 0.0f, 0.5f, 1.0f, 0.2f, 1.0f, 1.0f, 1.0f};
  std::memcpy(t.kind_weights, weights, sizeof weights);
  // The point guard drives less with plenty of time, fully late in the clock.
  t.slot1_kind4 = {{4.0f, 1.0f, 12.0f, 0.4f}, 2};
  t.slot1_other = {{4.0f, 1.0f, 16.0f, 0.7f}, 2};
  // Post move kinds 0..9: bits 2-3 allow the kind at all, bits 0-1 make it
  // wait for the roll; 4 (the fade) is rolled and never taken.
  const BEHAVIOR_POST_MOVE_KIND kinds[BEHAVIOR_MOVE_KINDS] = {
      {0x4u, 1.0f}, {0x4u, 1.0f}, {0x5u, 0.8f}, {0x5u, 0.6f}, {0x5u, 0.3f},
      {0x8u, 0.8f}, {0x9u, 0.5f}, {0x8u, 0.7f}, {0x9u, 0.4f}, {0x0u, 0.0f}};
  std::memcpy(t.move_kinds, kinds, sizeof kinds);
  // Set-play spots in the attack frame: the two blocks, the elbows, the wings.
  const BEHAVIOR_SPOT_ROW spots[] = {{-250.0f, 1100.0f}, {250.0f, 1100.0f}, {-250.0f, 850.0f},
                                     {250.0f, 850.0f},   {-650.0f, 800.0f}, {650.0f, 800.0f}};
  t.spot_count = static_cast<int32_t>(sizeof spots / sizeof spots[0]);
  std::memcpy(t.spots, spots, sizeof spots);
  return t;
}

std::vector<uint8_t> BehaviorTableWriter_Build() { return BehaviorTableWriter_Write(BehaviorTableWriter_DefaultTables()); }
