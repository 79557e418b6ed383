/*
 * Checks a stored crowd-data blob, turns its table fields into window offsets and back, lays out
 * the atlas cells, and picks what is drawn each frame. Binding runs the check first, because the
 * check reads the stored self-relative offsets while the selection code reads the bound ones. In a
 * frame the card pass runs before the seat pass: it fills the seat list in the caller's
 * CROWD_SELECTION, and the seat pass walks that list to write instance records and entries. No
 * state is kept here between calls; results follow from the data, view, draw parameters and pose
 * bounds handed in.
 */
#include "presentation/arena/crowd/crowd_data.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/resource/resource_context.h"
#include "presentation/arena/arena_math.h"

namespace crowd_data_local {

// A table field: present when it has entries; whatever it holds lies
// inside the blob, aligned, and clear of the header (binding writes the
// header, so a table over it would change after its check).
bool TableInside(const uint32_t* field, const uint8_t* blob, uint64_t size, uint64_t need, uint32_t align) {
  // A zero field means an absent table, which is accepted only when no bytes are needed. A group
  // count of 3 with a zero offset therefore fails.
  if (*field == 0) return need == 0;
  if (!Util_CheckSelfRelative(field, blob, size, need, align)) return false;
  const uint8_t* target = Util_SelfRelativeTarget(field, *field);
  return need == 0 || target >= blob + sizeof(CROWD_DATA_HEADER);
}

template <typename T>
const T* StoredTarget(const uint32_t* field) {
  return reinterpret_cast<const T*>(Util_SelfRelativeTarget(field, *field));
}

// The offset slot of the item's first data-kind block, or null.
uint32_t* DataOffsetSlot(KZPACKAGE_HEADER* header, RESOURCE_ITEM* item) {
  // The item's own block count may be larger than the header's, so the smaller one bounds the
  // loop.
  uint32_t n = item->block_count;
  if (n > header->block_count) n = header->block_count;
  for (uint32_t i = 0; i < n; ++i) {
    KZPACKAGE_BLOCK* b = header->Block(i);
    if (b->data_kind == KZRESOURCE_DATA_KIND && item->offsets[i] != KZPACKAGE_NO_OFFSET) return &item->offsets[i];
  }
  return nullptr;
}

float Dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

float PlaneDistance(const float plane[4], const float p[3]) { return Dot3(plane, p) + plane[3]; }

bool SphereVisible(const CROWD_VIEW& view, const float c[3], float r) {
  // Planes face inward, so one plane with the centre more than r behind it is enough to reject. A
  // sphere that merely touches a plane stays.
  for (const auto& plane : view.planes)
    if (PlaneDistance(plane, c) < -r) return false;
  return true;
}

void VertexPosition(const CROWD_CARD_VERTEX& v, float out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

}  // namespace crowd_data_local
namespace CDL = crowd_data_local;

int32_t Arena_CheckCrowdData(const uint8_t* blob, uint64_t size) {
  if (!blob || size < sizeof(CROWD_DATA_HEADER) || size > 0xFFFFFFFFull) return 0;
  if (reinterpret_cast<uintptr_t>(blob) & 3u) return 0;
  CROWD_DATA_HEADER h;
  std::memcpy(&h, blob, sizeof h);
  if (h.magic != CROWDDATA_MAGIC) return 0;
  // Cell pose slots come out as row x types per row + column, so this limit keeps them below the
  // 110 entries of the bounds table.
  if (h.type_count > static_cast<uint32_t>(CROWD_POSE_SLOT_COUNT)) return 0;
  // The atlas is type rows of (type count / type rows) cells.
  if (h.type_rows == 0 || h.type_rows > h.type_count + 1) return 0;
  // Both limits keep indices within 16 bits: the last of 0x4000 groups has card vertex 4 x 16383 +
  // 3 = 65535, and the last of 0x10000 seats is 65535.
  if (h.group_count > 0x4000u || h.seat_count > 0x10000u) return 0;
  if (h.first_seat_group > h.group_count) return 0;
  // The three table fields are neighbouring 32-bit words, so fields + 0, + 1 and + 2 are the
  // groups, card vertices and seats.
  const auto* fields = reinterpret_cast<const uint32_t*>(blob + offsetof(CROWD_DATA_HEADER, groups));
  const uint64_t n = h.group_count;
  if (!CDL::TableInside(fields + 0, blob, size, n * sizeof(CROWD_GROUP), 2)) return 0;
  if (!CDL::TableInside(fields + 1, blob, size, 4 * n * sizeof(CROWD_CARD_VERTEX), 2)) return 0;
  if (!CDL::TableInside(fields + 2, blob, size, uint64_t{h.seat_count} * sizeof(CROWD_SEAT_RECORD), 2)) return 0;
  const CROWD_GROUP* groups = CDL::StoredTarget<CROWD_GROUP>(fields + 0);
  uint64_t listed = 0;
  for (uint64_t g = 0; g < n; ++g) {
    // The sum is taken in 32 bits, so two 16-bit values cannot wrap past the test.
    if (uint32_t{groups[g].first_seat} + groups[g].seat_count > h.seat_count) return 0;
    if (g >= h.first_seat_group) listed += groups[g].seat_count;
  }
  // A frame's seat list holds each seat once: seat groups that share seats
  // would list more than the seat count.
  return listed <= h.seat_count ? 1 : 0;
}

CROWD_DATA_HEADER* Arena_BindCrowdData(uint8_t* blob, uint64_t size) {
  // The whole check comes before the first write, so a refused blob keeps its stored bytes.
  if (!blob || !Window_Contains(blob, size ? size : 1) || !Arena_CheckCrowdData(blob, size)) return nullptr;
  auto* data = reinterpret_cast<CROWD_DATA_HEADER*>(blob);
  Util_FixUpSelfRelative(&data->groups.offset);
  Util_FixUpSelfRelative(&data->card_vertices.offset);
  Util_FixUpSelfRelative(&data->seats.offset);
  return data;
}

void Arena_UnbindCrowdData(CROWD_DATA_HEADER* data) {
  if (!data) return;
  Util_UndoSelfRelative(&data->groups.offset);
  Util_UndoSelfRelative(&data->card_vertices.offset);
  Util_UndoSelfRelative(&data->seats.offset);
}

int CROWDDATA_RESOURCE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  if (!item || !header) return 1;
  uint32_t size = 0;
  uint8_t* data = Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size);
  if (!data) return 1;
  // The answer stays 1 even when the data is refused; the cleared offset slot is what records the
  // refusal.
  if (!Arena_BindCrowdData(data, size))
    if (uint32_t* slot = CDL::DataOffsetSlot(header, item)) *slot = KZPACKAGE_NO_OFFSET;
  return 1;
}

int CROWDDATA_RESOURCE_HANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  if (!item || !header) return 1;
  uint32_t size = 0;
  uint8_t* data = Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size);
  // The full check cannot be repeated here, since it expects stored offsets and the fields now
  // hold window offsets. Only room for the header is tested.
  if (data && size >= sizeof(CROWD_DATA_HEADER)) Arena_UnbindCrowdData(reinterpret_cast<CROWD_DATA_HEADER*>(data));
  return 1;
}

float Arena_FloorToFloat(float x) { return std::isfinite(x) ? std::floor(x) : x; }

int32_t Arena_GetCrowdAtlasTargetHeight(const CROWD_DATA_HEADER& data, int32_t height) {
  return data.atlas_mode == 1 ? 2 * height : height;
}

void Arena_GetCrowdAtlasExtent(const CROWD_DATA_HEADER& data, float* half_width, float* half_height) {
  const uint32_t per_row = data.type_rows ? data.type_count / data.type_rows : 0;
  if (half_width) *half_width = 0.5f * data.cell_width * static_cast<float>(per_row);
  if (half_height)
    *half_height = 0.5f * data.cell_height * static_cast<float>(data.type_rows) * (data.atlas_mode == 1 ? 2.0f : 1.0f);
}

int32_t Arena_GetCrowdCardRecordCount(const CROWD_DATA_HEADER& data) {
  // Whole division: 60 types in 4 rows give 15 per row, and 4 x (15 + 2) = 68 records. Zero type
  // rows give 0 instead of a division by zero.
  const uint32_t per_row = data.type_rows ? data.type_count / data.type_rows : 0;
  return static_cast<int32_t>(data.type_rows * (per_row + 2));
}

int32_t Arena_BuildCrowdCardRecords(const CROWD_DATA_HEADER& data, CROWD_SEAT_RECORD* out, int32_t capacity) {
  const int32_t count = Arena_GetCrowdCardRecordCount(data);
  // This return also covers zero type rows, whose count is 0, before the division below.
  if (!out || count <= 0 || count > capacity) return 0;
  const int32_t rows = static_cast<int32_t>(data.type_rows);
  const int32_t per_row = static_cast<int32_t>(data.type_count / data.type_rows);
  const float cw = data.cell_width, ch = data.cell_height;
  auto to16 = [](float v) {
    const float r = std::round(v);
    return static_cast<int16_t>(r < -32768.0f ? -32768.0f : (r > 32767.0f ? 32767.0f : r));
  };
  for (int32_t r = 0; r < rows; ++r) {
    CROWD_SEAT_RECORD* row = out + r * (per_row + 2);
    // Index -1 and index per_row are the two end records; adding 1 shifts the run to start at the
    // row's first element.
    for (int32_t i = -1; i <= per_row; ++i) {
      CROWD_SEAT_RECORD& c = row[i + 1];
      c = CROWD_SEAT_RECORD{};
      // The end records take their neighbour's cell.
      const int32_t column = i < 0 ? 0 : (i >= per_row ? per_row - 1 : i);
      c.pose_slot = static_cast<uint8_t>(r * per_row + column);
      // With 4 rows of height 100, row 0 lands at 2 x 100 - 237 = -37 and row 3 at -337.
      float y = (static_cast<float>(rows) / 2.0f - static_cast<float>(r)) * ch - 237.0f;
      // Two atlas rows a type row: odd columns one block of rows lower.
      if (data.atlas_mode == 1) y = (static_cast<float>((column & 1) * rows) - static_cast<float>(r)) * ch - 237.0f;
      // With 15 cells of width 10, column 0 sits at -70 and column 14 at 70, centred on zero.
      float x = (static_cast<float>(i) - static_cast<float>(per_row) / 2.0f + 0.5f) * cw;
      // The end records wrap round: the copy of column 0 goes one cell past the last column (80 in
      // the example above), and the copy of the last column one cell before the first (-80).
      if (i < 0) x = 0.5f * cw * static_cast<float>(per_row + 1);
      if (i >= per_row) x = -0.5f * cw * static_cast<float>(per_row + 1);
      c.x = to16(x);
      c.y = to16(y);
    }
  }
  return count;
}

float Arena_GetViewProjectionScale(const float projection[16], float width, float height) {
  const bool orthographic = projection[15] == 1.0f;
  if (!orthographic) return projection[0];
  return height != 0.0f ? projection[0] * width / height : projection[0];
}

float Arena_GetCrowdFade(const CROWD_DRAW_PARAMS& p, float depth) {
  const float a = std::fmin(std::fmax(p.fade_near_value, 0.0f), 1.0f);
  const float b = std::fmin(std::fmax(p.fade_far_value, 0.0f), 1.0f);
  // The fade can only rise with depth; a near value at or above the far one is used at every
  // depth.
  if (a >= b) return a;
  // An empty or reversed range becomes a step at fade_far, which also keeps the division below
  // from seeing zero.
  if (p.fade_near >= p.fade_far) return depth < p.fade_far ? a : b;
  // Values 0.2 to 1.0 over depths 100 to 300 give 0.2 + 100 x 0.8 / 200 = 0.6 at depth 200.
  const float f = a + (depth - p.fade_near) * (b - a) / (p.fade_far - p.fade_near);
  return std::fmin(std::fmax(f, a), b);
}

float Arena_GetCrowdHeightValue(const CROWD_DRAW_PARAMS& p, float y) {
  const float floor_value = std::fmax(p.height_floor, 0.0f);
  const float weight = std::fmax(p.height_weight, 0.0f);
  if (!(floor_value < weight) || !(p.height_base < p.height_top)) return 0.0f;
  float t = (y - p.height_base) / (p.height_top - p.height_base);
  // Heights outside the range, above it as well as below, fall to t = 0 and so get the floor
  // value. Inside, the rise is quadratic: halfway up, with floor 0.2 and weight 1, the result is
  // 0.25 x 0.8 + 0.2 = 0.4.
  if (t < 0.0f || t > 1.0f) t = 0.0f;
  return t * t * (weight - floor_value) + floor_value;
}

void Arena_SelectCrowdCards(const CROWD_DATA_HEADER& data, const CROWD_VIEW& view, const CROWD_DRAW_PARAMS& p,
                            float u, CROWD_SELECTION* out) {
  out->card_rows = 0;
  out->card_index_count = 0;
  out->seat_list_count = 0;
  const int32_t n = static_cast<int32_t>(data.group_count);
  const CROWD_CARD_VERTEX* cards = data.card_vertices.get();
  const CROWD_GROUP* groups = data.groups.get();
  // Rows fall from group to group: the first below the cut-off ends the
  // card-only rows.
  const int32_t cutoff = p.lod_heights[3];
  // The search starts at first_seat_group, so earlier groups always count as card rows. It relies
  // on the first corner's y never rising from one group to the next.
  int32_t lo = static_cast<int32_t>(data.first_seat_group), hi = n;
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (cards[4 * mid].y < cutoff)
      hi = mid;
    else
      lo = mid + 1;
  }
  out->card_rows = lo;
  const float far_end = p.lod_end[3] * view.projection_scale;
  for (int32_t g = lo; g < n; ++g) {
    const CROWD_CARD_VERTEX* q = cards + 4 * g;
    float v[4][3];
    for (int32_t k = 0; k < 4; ++k) CDL::VertexPosition(q[k], v[k]);
    // A quad whose first corner has x and z of 0 skips both culling and the card test, so its
    // seats are always listed.
    const bool pinned = q[0].x == 0 && q[0].z == 0;
    if (!pinned) {
      bool culled = false;
      for (const auto& plane : view.planes) {
        int32_t behind = 0;
        // A group is dropped only when all four corners lie more than u behind the same plane. The
        // margin keeps figures that reach beyond their card's edge.
        for (int32_t k = 0; k < 4; ++k) behind += CDL::PlaneDistance(plane, v[k]) < -u;
        if (behind == 4) {
          culled = true;
          break;
        }
      }
      if (culled) continue;
      float axis[3] = {v[2][0] - v[1][0], v[2][1] - v[1][1], v[2][2] - v[1][2]};
      const float mid[3] = {(v[0][0] + v[2][0]) * 0.5f, (v[0][1] + v[2][1]) * 0.5f, (v[0][2] + v[2][2]) * 0.5f};
      float to_camera[3] = {view.camera[0] - mid[0], view.camera[1] - mid[1], view.camera[2] - mid[2]};
      const float la = std::sqrt(CDL::Dot3(axis, axis)), lc = std::sqrt(CDL::Dot3(to_camera, to_camera));
      const float cosine = la > 0.0f && lc > 0.0f ? CDL::Dot3(axis, to_camera) / (la * lc) : 0.0f;
      // The factor rises from lod_factor towards 1 as the camera comes round to the side the
      // quad's 1-to-2 edge points to, which brings the collapse distance nearer. With lod_factor
      // 0.25 and far_end 1000, cosine 0 collapses at 4000 and cosine 0.75 at 1000.
      const float s = std::fmin(std::fmax(cosine + p.lod_factor, p.lod_factor), 1.0f);
      const float rel[3] = {mid[0] - view.camera[0], mid[1] - view.camera[1], mid[2] - view.camera[2]};
      const float depth = CDL::Dot3(rel, view.forward);
      if (s > 0.0f && depth >= far_end / s) {
        static constexpr int32_t kQuad[6] = {3, 2, 0, 0, 2, 1};
        // Two triangles a quad: group 5 writes 23, 22, 20 and 20, 22, 21. The continue after it
        // keeps a group from showing both its card and its seats.
        for (int32_t k : kQuad) out->card_indices[out->card_index_count++] = static_cast<uint16_t>(4 * g + k);
        continue;
      }
    }
    // The blob check limits the seats of these groups to the seat count in total, so a list of
    // that size cannot overflow.
    for (uint32_t k = 0; k < groups[g].seat_count; ++k)
      out->seat_list[out->seat_list_count++] = static_cast<uint16_t>(groups[g].first_seat + k);
  }
}

void Arena_WriteCrowdRecord(const CROWD_DATA_HEADER& data, const CROWD_SEAT_RECORD& seat, const CROWD_POSE_BOUNDS& bounds,
                            const float reference[4], float fade, float height, CROWD_INSTANCE_RECORD* out) {
  const float pos[3] = {static_cast<float>(seat.x), static_cast<float>(seat.y), static_cast<float>(seat.z)};
  // The full 16-bit range covers one turn in radians: 16384 becomes about 1.5708, a quarter turn.
  const float a = static_cast<float>(seat.facing) * 9.58738e-5f;
  for (int32_t k = 0; k < 3; ++k) out->position[k] = pos[k];
  out->facing = a;
  // The added half puts the value in the middle of one of 256 steps, so 0 and 255 both stay inside
  // 0 to 1.
  out->u = (seat.u + 0.5f) / 256.0f;
  out->v = (seat.v + 0.5f) / 256.0f;
  // The two formats place the same fields differently. Here the fade is not stored and the tint
  // gives four factors, 128 being 1.0; in the other, height and fade go into c.
  if (data.seat_format) {
    out->a = bounds.variant;
    out->b = bounds.scale;
    for (int32_t k = 0; k < 4; ++k) out->c[k] = seat.tint[k] / 128.0f;
    out->height = height;
  } else {
    uint16_t w[2];
    std::memcpy(w, seat.tint, sizeof w);
    out->a = w[0] / 32768.0f;
    out->b = w[1] / 32768.0f;
    out->c[0] = bounds.variant;
    out->c[1] = bounds.scale;
    out->c[2] = height;
    out->c[3] = fade;
    out->height = 0.0f;
  }
  // A w of 1 treats the reference as a point and measures it from the seat; a w of 0 leaves it a
  // direction. It is then turned about the vertical axis into the seat's own frame.
  const float w = reference[3];
  const float dx = reference[0] - w * pos[0], dy = reference[1] - w * pos[1], dz = reference[2] - w * pos[2];
  const float ca = std::cos(a), sa = std::sin(a);
  out->reference[0] = dx * ca + dz * sa;
  out->reference[1] = dy;
  out->reference[2] = dz * ca - dx * sa;
}

void Arena_SelectCrowdSeats(const CROWD_DATA_HEADER& data, const CROWD_VIEW& view, const CROWD_DRAW_PARAMS& p,
                            const CROWD_POSE_BOUNDS bounds[CROWD_POSE_SLOT_COUNT], float density,
                            CROWD_SELECTION* out) {
  out->record_count = 0;
  // Density 0.5 gives 127, so seats with thresholds 0 to 126 show. Density 0 shows none.
  const int32_t threshold = Arena_FloorToInt(density * 255.0f);
  const CROWD_SEAT_RECORD* seats = data.seats.get();
  float ends[3];
  for (int32_t k = 0; k < 3; ++k) ends[k] = p.lod_end[k] * view.projection_scale;
  for (int32_t i = 0; i < out->seat_list_count; ++i) {
    const CROWD_SEAT_RECORD& seat = seats[out->seat_list[i]];
    if (seat.density_threshold >= threshold) continue;
    // The blob check does not look at pose slots, and a byte can reach 255, so the index is
    // bounded before the table is read.
    const int32_t slot = seat.pose_slot < CROWD_POSE_SLOT_COUNT ? seat.pose_slot : 0;
    const CROWD_POSE_BOUNDS& b = bounds[slot];
    const float pos[3] = {static_cast<float>(seat.x), static_cast<float>(seat.y), static_cast<float>(seat.z)};
    const float centre[3] = {pos[0] + b.root[0], pos[1] + b.root[1], pos[2] + b.root[2]};
    if (!CDL::SphereVisible(view, centre, b.radius)) continue;
    const float rel[3] = {pos[0] - view.camera[0], pos[1] - view.camera[1], pos[2] - view.camera[2]};
    const float depth = CDL::Dot3(rel, view.forward);
    const int32_t l1 = pos[1] < p.lod_heights[0] ? 0 : pos[1] < p.lod_heights[1] ? 1 : pos[1] < p.lod_heights[2] ? 2 : 3;
    int32_t l2 = 0;
    for (float e : ends) l2 += depth >= e;
    // The coarser of the height level and the distance level wins: height level 1 with two
    // distance limits reached gives 2. A seat at or above the third height limit is at level 3 at
    // any distance.
    const int32_t level = l1 == 3 ? 3 : (l1 > l2 ? l1 : l2);
    Arena_WriteCrowdRecord(data, seat, b, p.reference, Arena_GetCrowdFade(p, depth),
                           Arena_GetCrowdHeightValue(p, pos[1]), &out->records[out->record_count]);
    // Pose slot 7 at level 2 becomes 30. The entry shares its index with the record just written,
    // so the count moves only here.
    out->entries[out->record_count++] = static_cast<uint32_t>(seat.pose_slot) * 4u + static_cast<uint32_t>(level);
  }
}
