/*
 * Maps each morph index to one or two bytes of a head record, and reads, writes, copies, clears or
 * randomises faces through that mapping. A write looks the index up in kMorphs, takes the setter
 * of each byte from kSetters and ends in RosterData_StoreHeadByte, which stores the byte and then
 * marks the record. Reads use the same table and mark nothing. The group functions only classify
 * indices and need no record.
 */
#include "league/roster/head_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/math/random.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/tracked_store.h"

namespace head_data_local {

int32_t tracking_suspended = 0;
int32_t bell_tries = 25;

// Index to bytes: singles at 0, 1, 3, 6, 15 and 51, pairs between them.
constexpr HEADDATA_MORPH MakeMorph(int32_t index) {
  if (index == 0) return {0, -1};
  if (index == 1) return {1, -1};
  if (index == 2) return {2, 3};
  if (index == 3) return {4, -1};
  // Each pair takes two adjacent bytes, the positive one first. Index 5 gives 5 + 2 * 1 = 7 and 6
  // + 2 * 1 = 8; the next byte, 9, is the single at index 6.
  if (index <= 5) return {static_cast<int8_t>(5 + 2 * (index - 4)), static_cast<int8_t>(6 + 2 * (index - 4))};
  if (index == 6) return {9, -1};
  if (index <= 14) return {static_cast<int8_t>(10 + 2 * (index - 7)), static_cast<int8_t>(11 + 2 * (index - 7))};
  if (index == 15) return {26, -1};
  if (index <= 50) return {static_cast<int8_t>(27 + 2 * (index - 16)), static_cast<int8_t>(28 + 2 * (index - 16))};
  return {97, -1};
}
struct MORPH_TABLE {
  HEADDATA_MORPH m[HEADDATA_MORPH_COUNT];
  constexpr MORPH_TABLE() : m() {
    for (int32_t i = 0; i < HEADDATA_MORPH_COUNT; ++i) m[i] = MakeMorph(i);
  }
};
constexpr MORPH_TABLE kMorphs;
static_assert(kMorphs.m[50].negative == 96, "the last pair ends at +96");

constexpr int32_t kGroups[HEADDATA_MORPH_COUNT] = {
    0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3,
    3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6,
};

static_assert(kGroups[15] == 1 && kGroups[16] == 2 && kGroups[24] == 2 && kGroups[25] == 3 && kGroups[28] == 3 &&
                  kGroups[29] == 4 && kGroups[40] == 4 && kGroups[41] == 5 && kGroups[50] == 5,
              "morph groups");

int32_t LowerBound(int32_t index) { return kMorphs.m[index].negative < 0 ? 0 : -255; }
constexpr int32_t kUpperBound = 255;

// These are exactly the indices outside groups 1 to 5, so clearing and randomising cover what
// group 7 selects, indices 2 to 50.
int32_t KeptByShapeEdits(int32_t index) { return index == 0 || index == 1 || index == 51; }

// The setter type has no offset argument, so the offset is fixed at compile time. Entry N of
// kSetters must write byte N, because RosterData_SetHeadValue indexes it with offsets from
// kMorphs.
template <int32_t N>
void SetByte(HEADDATA* record, int32_t value) {
  RosterData_StoreHeadByte(record, N, value);
}
template <int32_t... N>
constexpr auto MakeSetters(std::integer_sequence<int32_t, N...>) {
  return std::array<HEADDATA_BYTE_SETTER, sizeof...(N)>{&SetByte<N>...};
}
constexpr auto kSetters = MakeSetters(std::make_integer_sequence<int32_t, HEADDATA_MORPH_BYTES>{});

}  // namespace head_data_local

namespace HDL = head_data_local;

void RosterData_SetHeadTrackingSuspended(int32_t flag) { HDL::tracking_suspended = flag; }
int32_t RosterData_IsHeadTrackingSuspended() { return HDL::tracking_suspended; }

void RosterData_MarkHeadModified(HEADDATA* record) {
  if (record) RosterData_TrackRecordChange(TRACKED_HEADS, record);
}

void RosterData_SetHeadModified(HEADDATA* record, int32_t value) {
  if (!record) return;
  record->modified = static_cast<uint32_t>(value);
  RosterData_MarkHeadModified(record);
}

// Out-of-range values wrap: 300 is stored as 44 and -1 as 255. The byte is written even while
// tracking is suspended.
void RosterData_StoreHeadByte(HEADDATA* record, int32_t offset, int32_t value) {
  if (!record || offset < 0 || offset >= HEADDATA_MORPH_BYTES) return;
  record->morph[offset] = static_cast<uint8_t>(value);
  RosterData_MarkHeadModified(record);
}

HEADDATA_BYTE_SETTER RosterData_GetHeadByteSetter(int32_t offset) {
  return offset >= 0 && offset < HEADDATA_MORPH_BYTES ? HDL::kSetters[offset] : nullptr;
}
void RosterData_SetHeadByte0(HEADDATA* record, int32_t value) { RosterData_StoreHeadByte(record, 0, value); }
void RosterData_SetHeadByte1(HEADDATA* record, int32_t value) { RosterData_StoreHeadByte(record, 1, value); }

const HEADDATA_MORPH* RosterData_GetHeadMorph(int32_t index) {
  return index >= 0 && index < HEADDATA_MORPH_COUNT ? &HDL::kMorphs.m[index] : nullptr;
}

int32_t RosterData_GetHeadValue(const HEADDATA* record, int32_t index) {
  const HEADDATA_MORPH* m = RosterData_GetHeadMorph(index);
  if (!record || !m) return 0;
  const int32_t positive = record->morph[m->positive];
  // A nonzero positive byte wins; the negative byte of a pair counts only when the positive one is
  // 0.
  if (m->negative < 0 || positive) return positive;
  return -static_cast<int32_t>(record->morph[m->negative]);
}

void RosterData_SetHeadValue(HEADDATA* record, int32_t index, int32_t value) {
  const HEADDATA_MORPH* m = RosterData_GetHeadMorph(index);
  if (!record || !m) return;
  if (m->negative < 0) {
    HDL::kSetters[m->positive](record, value);
    return;
  }
  // Both bytes are written each time, because a leftover positive byte would hide a new negative
  // value. For index 2, -40 stores 0 at +2 and 40 at +3, while 30 stores 30 and 0.
  HDL::kSetters[m->positive](record, value > 0 ? value : 0);
  HDL::kSetters[m->negative](record, value < 0 ? -value : 0);
}

void RosterData_ClearHeadShape(HEADDATA* record) {
  if (!record) return;
  for (int32_t i = 0; i < HEADDATA_MORPH_COUNT; ++i)
    if (!HDL::KeptByShapeEdits(i)) RosterData_SetHeadValue(record, i, 0);
}

void RosterData_RandomizeHead(HEADDATA* record) {
  if (!record) return;
  for (int32_t i = 0; i < HEADDATA_MORPH_COUNT; ++i)
    if (!HDL::KeptByShapeEdits(i)) RosterData_SetHeadValue(record, i, RosterData_RandomBellInt(7, 0, HDL::LowerBound(i), HDL::kUpperBound));
}

void RosterData_SetHeadBaseBlend(HEADDATA* record, int32_t kind) {
  if (!record) return;
  RosterData_SetHeadValue(record, 0, kind == 2 ? 255 : 0);
  RosterData_SetHeadValue(record, 1, kind == 3 ? 255 : 0);
}

void RosterData_CopyHeadValues(HEADDATA* destination, const HEADDATA* source) {
  if (!destination || !source) return;
  // Copying values instead of raw bytes leaves at most one nonzero byte in each destination pair.
  for (int32_t i = 0; i < HEADDATA_MORPH_COUNT; ++i) RosterData_SetHeadValue(destination, i, RosterData_GetHeadValue(source, i));
}

int32_t RosterData_IsHeadBlank(const HEADDATA* record) {
  if (!record) return 1;
  for (int32_t i = 0; i < HEADDATA_MORPH_COUNT; ++i)
    if (RosterData_GetHeadValue(record, i)) return 0;
  return 1;
}

HEADDATA* RosterData_FindBlankHead() {
  const int32_t count = RosterData_GetTableCount(ROSTER_TABLE_HEADS);
  // With fewer than 150 records the start is negative and those indices are skipped, so the whole
  // table is searched. Finding a head does not claim it: the same record qualifies again until one
  // of its values becomes nonzero.
  for (int32_t i = count - HEADDATA_RESERVE; i < count; ++i) {
    if (i < 0) continue;
    HEADDATA* record = static_cast<HEADDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_HEADS, i));
    if (RosterData_IsHeadBlank(record)) return record;
  }
  return nullptr;
}

int32_t RosterData_RandomBellInt(int32_t n, int32_t centre, int32_t low, int32_t high) {
  // The bound farther from the centre sets the scale; draws that overshoot the nearer bound are
  // rejected below.
  const float spread = static_cast<float>(std::max(std::abs(high - centre), std::abs(low - centre)));
  RANDOM_GENERATOR& generator = Util_GetGameRandomGenerator();
  for (int32_t attempt = 0; attempt < HDL::bell_tries; ++attempt) {
    float sum = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
      const float u = Util_RandomBitsToFloat(static_cast<uint32_t>(generator.Next()));
      sum += 2.0f * u - 1.0f;
    }
    // With n = 7 over -255..255, a sum of 1.5 gives 255 / 7 * 1.5 = 54.6, cut to 54. For a single
    // byte, whose low is 0, a sum of -1.5 gives -54 and is drawn again. With n of 0 or less the
    // candidate is the centre.
    const int32_t candidate = n > 0 ? static_cast<int32_t>(spread / static_cast<float>(n) * sum + static_cast<float>(centre)) : centre;
    if (candidate >= low && candidate <= high) return candidate;
  }
  return low;
}

int32_t RosterData_GetHeadMorphGroup(int32_t index) {
  return index >= 0 && index < HEADDATA_MORPH_COUNT ? HDL::kGroups[index] : -1;
}

int32_t RosterData_IsHeadMorphInGroup(int32_t index, int32_t group) {
  const int32_t g = RosterData_GetHeadMorphGroup(index);
  if (g < 0) return 0;
  if (group == 7) return g >= 1 && g <= 5 ? 1 : 0;
  return g == group ? 1 : 0;
}
