// The venue's crowd data: seats in seat groups, one card quad per group,
// and the per-frame choice of which groups show their seats, which collapse
// into a card, and which seats are drawn at which level of detail.
//
// The data is outside bytes: binding checks every field first and refuses
// the whole item (nothing written) on any failed check. After binding the
// three table fields hold window offsets (KZPTR32). Main thread only.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"
#include "engine/resource/resource_handler.h"

constexpr uint32_t CROWDDATA_MAGIC = 0x8B32D485u;
constexpr uint32_t CROWDDATA_RESOURCE_TYPE = 0xC48DEE38u;
constexpr uint32_t CROWDDATA_ITEM_NAME = 0xB0AC54FAu;
// Pose slots of the instance: 60 prototypes and up to 50 close-up members.
constexpr int32_t CROWD_POSE_SLOT_COUNT = 110;

struct CROWD_GROUP {
  uint16_t first_seat;
  uint16_t seat_count;
};
static_assert(sizeof(CROWD_GROUP) == 4, "seat group entry");

// The "POSITION" element of a card vertex: the crowd data's card vertices
// are laid out with only this element (stride 8).
struct CROWD_CARD_VERTEX {
  int16_t x, y, z;
  int16_t facing;
};
static_assert(sizeof(CROWD_CARD_VERTEX) == 8, "card vertex");

struct CROWD_SEAT_RECORD {
  int16_t x, y, z;
  int16_t facing;
  uint8_t tint[4];  // four factors (value / 128), or two 16-bit values (value / 32768)
  uint8_t u, v;
  uint8_t pose_slot;
  uint8_t density_threshold;
};
static_assert(sizeof(CROWD_SEAT_RECORD) == 16, "seat record");

struct CROWD_DATA_HEADER {
  uint32_t magic;
  uint32_t seat_format;
  uint32_t atlas_mode;
  uint32_t type_count;
  uint32_t type_rows;
  float cell_height;
  float cell_width;
  uint32_t group_count;
  uint32_t first_seat_group;
  uint32_t seat_count;
  KZPTR32<CROWD_GROUP> groups;
  KZPTR32<CROWD_CARD_VERTEX> card_vertices;
  KZPTR32<CROWD_SEAT_RECORD> seats;
};
static_assert(sizeof(CROWD_DATA_HEADER) == 52, "crowd data header");

// 1 when a stored (not yet bound) blob of size bytes is sound: magic, every
// table inside the blob and clear of the header, every group inside the
// seat count and the seat groups listing no more seats than it, 4N card
// vertices, at most 110 types in at least one type row, the first seat
// group within the group count.
int32_t Arena_CheckCrowdData(const uint8_t* blob, uint64_t size);
// Checks, then turns the three tables into window offsets. Null (nothing
// written) when the check fails or the blob is outside the window.
CROWD_DATA_HEADER* Arena_BindCrowdData(uint8_t* blob, uint64_t size);
// Back to the stored form.
void Arena_UnbindCrowdData(CROWD_DATA_HEADER* data);

class CROWDDATA_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  CROWDDATA_RESOURCE_HANDLER() : KZRESOURCEHANDLER(CROWDDATA_RESOURCE_TYPE) {}
  // A failed check clears the item's data reference; always 1.
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};

// The largest whole number not above x, as a float (x itself when it is not
// finite).
float Arena_FloorToFloat(float x);

// What the crowd renderer hands every bake and draw.
struct CROWD_DRAW_PARAMS {
  float reference[4];
  float lod_end[4];
  float lod_factor;
  int16_t lod_heights[4];  // three seat-height limits and the row cut-off height
  float fade_near, fade_far;
  float fade_near_value, fade_far_value;
  float height_top, height_base, height_weight, height_floor;
  int32_t bake_level;
};

// One member as the crowd shader reads it.
struct CROWD_INSTANCE_RECORD {
  float position[3];
  float facing;
  float a, b;
  float u, v;
  float c[4];
  float reference[3];
  float height;
};
static_assert(sizeof(CROWD_INSTANCE_RECORD) == 64, "four vertex-shader constants");

// Where each pose slot's figure reaches around its seat.
struct CROWD_POSE_BOUNDS {
  float root[3];
  float radius;
  float variant;
  float scale;
  float pad[2];
};
static_assert(sizeof(CROWD_POSE_BOUNDS) == 32, "pose-slot bounds record");

// The view as selection sees it: six planes (a point p is inside a plane
// when p . n + w >= 0), the camera, its forward row and the projection
// scale.
struct CROWD_VIEW {
  float planes[6][4];
  float camera[3];
  float forward[3];
  float projection_scale;
};

// The atlas the bake renders into: its target height (doubled in atlas
// mode 1), the half extents of its orthographic view, and the card records
// of its cells: per type row the cells and one extra record at each end
// (type rows x (types per row + 2) in all; only x, y and the pose slot are
// set). 0 records when out holds too few.
int32_t Arena_GetCrowdAtlasTargetHeight(const CROWD_DATA_HEADER& data, int32_t height);
void Arena_GetCrowdAtlasExtent(const CROWD_DATA_HEADER& data, float* half_width, float* half_height);
int32_t Arena_GetCrowdCardRecordCount(const CROWD_DATA_HEADER& data);
int32_t Arena_BuildCrowdCardRecords(const CROWD_DATA_HEADER& data, CROWD_SEAT_RECORD* out, int32_t capacity);

// The focal scale of a perspective projection (its first diagonal value),
// or for an orthographic one (last row's w = 1) its first value x width /
// height.
float Arena_GetViewProjectionScale(const float projection[16], float width, float height);

float Arena_GetCrowdFade(const CROWD_DRAW_PARAMS& p, float depth);
float Arena_GetCrowdHeightValue(const CROWD_DRAW_PARAMS& p, float y);

// The per-frame output of a draw's selection; the caller owns the buffers
// (seat_list sized by the data's seat count, card_indices by 6N, records
// and entries by the seat count).
struct CROWD_SELECTION {
  int32_t card_rows;
  int32_t card_index_count;
  uint16_t* card_indices;
  int32_t seat_list_count;
  uint16_t* seat_list;
  int32_t record_count;
  CROWD_INSTANCE_RECORD* records;
  uint32_t* entries;  // pose slot x 4 + level, one per record
};

// Groups by bisection and culling: fills card_rows, the card indices and
// the seat list. u is the largest pose radius of this frame.
void Arena_SelectCrowdCards(const CROWD_DATA_HEADER& data, const CROWD_VIEW& view, const CROWD_DRAW_PARAMS& p,
                            float u, CROWD_SELECTION* out);
// Seats of the seat list that the density shows and the view sees: one
// instance record and index entry each.
void Arena_SelectCrowdSeats(const CROWD_DATA_HEADER& data, const CROWD_VIEW& view, const CROWD_DRAW_PARAMS& p,
                            const CROWD_POSE_BOUNDS bounds[CROWD_POSE_SLOT_COUNT], float density,
                            CROWD_SELECTION* out);
// One seat's instance record (fade and height as the draw computed them).
void Arena_WriteCrowdRecord(const CROWD_DATA_HEADER& data, const CROWD_SEAT_RECORD& seat, const CROWD_POSE_BOUNDS& bounds,
                            const float reference[4], float fade, float height, CROWD_INSTANCE_RECORD* out);
