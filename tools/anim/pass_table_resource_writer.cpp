#include "tools/anim/pass_table_resource_writer.h"

#include <cstring>

#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/multianim/passes/pass_directional.h"
#include "tools/package/package_writer.h"

namespace pass_table_resource_writer_local {

constexpr size_t kAlignment = 16;

void PutWord(std::vector<uint8_t>* out, size_t at, uint32_t v) {
  for (int b = 0; b < 4; ++b) (*out)[at + b] = static_cast<uint8_t>(v >> (8 * b));
}

}  // namespace pass_table_resource_writer_local

PASS_ANIM_RECORD PassTableResourceWriter_Record(uint32_t clip_hash, int32_t direction, int32_t angle_min,
                                                int32_t angle_max, float min_feet, float max_feet) {
  PASS_ANIM_RECORD r{};
  r.animation.name_hash = clip_hash;
  r.direction = direction;
  r.angle_min = angle_min;
  r.angle_max = angle_max;
  r.min_distance = min_feet;
  r.max_distance = max_feet;
  r.words_38[0] = PASS_ANY_PLAYER_KEY;
  return r;
}

std::vector<uint8_t> PassTableResourceWriter_Build(const PASS_TABLE_DESCRIPTION& d) {
  using namespace pass_table_resource_writer_local;
  std::vector<uint8_t> out(sizeof(PASS_TABLE), 0);
  for (int32_t i = 0; i < PASS_TABLE_LISTS; ++i) {
    const std::vector<PASS_ANIM_RECORD>& list = d.lists[i];
    if (list.empty()) continue;
    out.resize((out.size() + kAlignment - 1) & ~(kAlignment - 1), 0);
    const size_t at = out.size();
    const size_t field = offsetof(PASS_TABLE, lists) + 4u * static_cast<size_t>(i);
    PutWord(&out, 4u * static_cast<size_t>(i), static_cast<uint32_t>(list.size()));
    PutWord(&out, field, static_cast<uint32_t>(at - field + 1));
    out.resize(at + list.size() * sizeof(PASS_ANIM_RECORD));
    std::memcpy(out.data() + at, list.data(), list.size() * sizeof(PASS_ANIM_RECORD));
  }
  return out;
}

PASS_TABLE_DESCRIPTION PassTableResourceWriter_DefaultTable() {
  PASS_TABLE_DESCRIPTION d;
  const PASS_ANIM_RECORD chest = PassTableResourceWriter_Record(ANIM_CLIP_PASS_CHEST, 0, -90, 90, 0.0f, 60.0f);
  const PASS_ANIM_RECORD bounce = PassTableResourceWriter_Record(ANIM_CLIP_PASS_BOUNCE, 0, -60, 60, 5.0f, 30.0f);
  const PASS_ANIM_RECORD inbound =
      PassTableResourceWriter_Record(ANIM_CLIP_PASS_INBOUND, 0, -180, 180, 0.0f, 80.0f);
  // Every pass kind throws the same few clips. The second fallback lists
  // serve the passes of a special play (a throw-in among them): without
  // them such a pass that no close pass covers has no record to play.
  for (int32_t k = 0; k < PASS_TABLE_KINDS; ++k) {
    d.lists[MultiAnim_PassListIndex(PASS_GROUP_FALLBACK_A, k)] = {chest, bounce};
    d.lists[MultiAnim_PassListIndex(PASS_GROUP_FALLBACK_B, k)] = {inbound, chest};
    d.lists[MultiAnim_PassListIndex(PASS_GROUP_DIRECT, k)] = {chest};
    d.lists[MultiAnim_PassListIndex(PASS_GROUP_AUXILIARY, k)] = {inbound};
  }
  return d;
}

int PassTableResourceWriter_BuildPackage(const PASS_TABLE_DESCRIPTION& description, std::vector<uint8_t>* out) {
  if (!out) return 0;
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  block.data = PassTableResourceWriter_Build(description);
  PACKAGE_WRITER_ITEM item;
  item.name_hash = 0;
  item.type_hash = PASS_TABLE_RESOURCE_TYPE;
  item.offsets = {0};
  d.items.push_back(item);
  d.blocks.push_back(std::move(block));
  return PackageWriter_Build(d, out);
}
