/*
 * Decides whether a fixed camera site can be used at the moment, and places the point of a site
 * once it is taken. The rows are built at compile time, then copied with their name hashes into
 * one static table on first use, and row lookups go by position in it. Camera_IsSiteUsable runs a
 * row's test, which reads the venue afresh, and then holds the focus stage's output point against
 * the row's boxes. The update callbacks work on the caller's site record and leave the table
 * untouched.
 */
#include "camera/sites/site_table.h"

#include <cfloat>
#include <cmath>

#include "camera/core/camera_object.h"
#include "camera/core/subject_points.h"
#include "engine/hash/name_hash.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/roster/history/arena_records.h"

namespace site_table_local {

// Stands for an open side of a box: the comparisons in InBox are inclusive, so no finite
// coordinate lies beyond it.
constexpr float M = FLT_MAX;

// Without a venue the word is 0, which reads as kind 0 and code 0: Camera_SiteTestVenue then
// passes, while the tests for 611 and 613 fail.
uint32_t VenueWord() {
  const STADIUMDATA* venue = GameMode_GetVenue();
  return venue ? venue->word48 : 0u;
}
// Bits 22 to 24, so 0..7; the code below is the low 11 bits, 0..2047. A word of 0x00C00263 gives
// kind 3 and code 611, which fails the general venue test and passes the one for 611.
int32_t VenueKind() { return static_cast<int32_t>((VenueWord() >> 22) & 7u); }
int32_t VenueCode() { return static_cast<int32_t>(VenueWord() & 0x7FFu); }

// The row of the placement functions for a taken site: its own box, grown
// by placed points.
CAMERA_SITE_ROW RowOf(const CAMERA_POSITION_SITE_RECORD* r, const CAMERA_SITE_ENTRY* e) {
  // The box comes from the record, not from the entry, and is copied: what a placement does to the
  // row's box reaches the record only if the caller writes it back.
  return {e->index, nullptr, e->initial_point, r->box_min, r->box_max};
}

// H: the placement the argument names (0..3), seen from the focus.
void PlaceByArgument(CAMERA_POSITION_SITE_RECORD* r, const CAMERA_SITE_ENTRY* e, CAMERA_OBJECT* camera,
                     int32_t argument) {
  CAMERA_SITE_ROW row = RowOf(r, e);
  const CAMERA_FOCUS* focus = camera ? &camera->focus : nullptr;
  const KZVECTOR4* reference = focus ? &focus->output_point : nullptr;
  const KZVECTOR4 subject = focus ? focus->targets[0].point : KZVECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
  r->point = e->initial_point;
  Camera_RunSitePlacement(&r->point, &row, reference, focus, argument, subject.x, subject.z);
}

// P: the venue's own point where it has one, else the initial point.
void PlaceAtVenuePoint(CAMERA_POSITION_SITE_RECORD* r, const CAMERA_SITE_ENTRY* e, CAMERA_OBJECT*, int32_t) {
  CAMERA_SITE_ROW row = RowOf(r, e);
  Camera_PlaceSiteVenuePoint(&r->point, &row);
  r->box_min = row.minimum;
  r->box_max = row.maximum;
}

constexpr KZVECTOR4 P(float x, float y, float z) { return {x, y, z, 1.0f}; }
// Takes the sides axis by axis and stores them as two corners. The 1 in the minimum's w is what
// marks the box as present.
constexpr CAMERA_SITE_BOX Box(float x0, float x1, float y0, float y1, float z0, float z1) {
  return {{x0, y0, z0, 1.0f}, {x1, y1, z1, 1.0f}};
}

constexpr CAMERA_SITE_BOX kNoBox{};
// Sites 0 and 1 refuse a focus deep in their own corner; 2..5 the far one.
constexpr CAMERA_SITE_BOX kNearNeg[2] = {Box(400, M, 0, M, -M, -1200), Box(50, M, 0, M, -M, -1400)};
// The pair forms a step, since either box alone refuses. A focus at (100, 0, 1300) lies in
// neither, (100, 0, 1450) in the second and (450, 0, 1250) in the first.
constexpr CAMERA_SITE_BOX kNearPos[2] = {Box(400, M, 0, M, 1200, M), Box(50, M, 0, M, 1400, M)};
constexpr CAMERA_SITE_BOX kEndNeg = Box(-M, M, 0, M, -M, -100);
constexpr CAMERA_SITE_BOX kEndPos = Box(-M, M, 0, M, 100, M);
constexpr CAMERA_SITE_BOX kStands = Box(-50, M, 0, M, -M, -1500);

using TEST = int32_t (*)(const CAMERA_FOCUS*);
using UPDATE = void (*)(CAMERA_POSITION_SITE_RECORD*, const CAMERA_SITE_ENTRY*, CAMERA_OBJECT*, int32_t);

constexpr CAMERA_SITE_ENTRY Row(int32_t index, int32_t preset, KZVECTOR4 at, KZVECTOR4 lo, KZVECTOR4 hi,
                                int32_t director, TEST test, UPDATE update, CAMERA_SITE_BOX none0 = kNoBox,
                                CAMERA_SITE_BOX none1 = kNoBox) {
  // Value-initialised, so any_of and the last two none_of slots stay absent, and name_hash stays 0
  // until NAMED_ROWS fills it.
  CAMERA_SITE_ENTRY e{};
  e.index = index;
  e.handheld_preset = preset;
  e.initial_point = at;
  e.box_min = lo;
  e.box_max = hi;
  e.director_enabled = director;
  e.test = test;
  e.update = update;
  e.none_of[0] = none0;
  e.none_of[1] = none1;
  return e;
}

constexpr TEST V = &Camera_SiteTestVenue;
constexpr TEST VS = &Camera_SiteTestVenueSlow;
constexpr TEST T611 = &Camera_SiteTestVenue611;
constexpr TEST T613 = &Camera_SiteTestVenue613;
constexpr UPDATE H = &PlaceByArgument;
constexpr UPDATE VP = &PlaceAtVenuePoint;

// A fixed site: its point is its whole box.
constexpr CAMERA_SITE_ENTRY Fixed(int32_t index, int32_t preset, KZVECTOR4 at, int32_t director, TEST test,
                                  CAMERA_SITE_BOX none0 = kNoBox) {
  return Row(index, preset, at, at, at, director, test, nullptr, none0);
}

// In step with kRows by position. Where two sites share a key they also share a name hash, so a
// hash alone does not tell site 6 from site 7.
const char* const kNameKeys[CAMERA_SITE_COUNT] = {
    "CAM_SITE_00", "CAM_SITE_01", "CAM_SITE_02", "CAM_SITE_03", "CAM_SITE_04", "CAM_SITE_05", "CAM_SITE_06",
    "CAM_SITE_06", "CAM_SITE_08", "CAM_SITE_08", "CAM_SITE_10", "CAM_SITE_10", "CAM_SITE_12", "CAM_SITE_13",
    "CAM_SITE_14", "CAM_SITE_15", "CAM_SITE_16", "CAM_SITE_17", "CAM_SITE_18", "CAM_SITE_19", "CAM_SITE_20",
    "CAM_SITE_21", "CAM_SITE_22", "CAM_SITE_23", "CAM_SITE_24", "CAM_SITE_25", "CAM_SITE_26", "CAM_SITE_27",
    "CAM_SITE_28", "CAM_SITE_29", "CAM_SITE_30", "CAM_SITE_31", "CAM_SITE_32", "CAM_SITE_33", "CAM_SITE_34",
    "CAM_SITE_35", "CAM_SITE_36", "CAM_SITE_37", "CAM_SITE_38", "CAM_SITE_39", "CAM_SITE_40", "CAM_SITE_41",
    "CAM_SITE_42", "CAM_SITE_43", "CAM_SITE_44", "CAM_SITE_45", "CAM_SITE_46", "CAM_SITE_47",
};

// A row's place in the array must equal its index, because lookups use the place and do not
// compare the index field. The two points after the initial one are the box corners: site 0 has x
// -300..-175 and y 80..140, while z stays at -1600.
constexpr CAMERA_SITE_ENTRY kRows[CAMERA_SITE_COUNT] = {
    Row(0, 5, P(-200, 80, -1600), P(-300, 80, -1600), P(-175, 140, -1600), 1, V, H, kNearNeg[0], kNearNeg[1]),
    Row(1, 5, P(-200, 80, 1600), P(-300, 80, 1600), P(-175, 140, 1600), 1, V, H, kNearPos[0], kNearPos[1]),
    Row(2, 5, P(-770, 80, -1600), P(-770, 50, -1600), P(-770, 140, -1600), 1, V, H, kNearPos[0], kNearPos[1]),
    Row(3, 5, P(-770, 80, 1600), P(-770, 50, 1600), P(-770, 140, 1600), 1, V, H, kNearPos[0], kNearPos[1]),
    Row(4, 5, P(770, 80, -1600), P(770, 50, -1600), P(770, 140, -1600), 1, V, H, kNearPos[0], kNearPos[1]),
    Row(5, 5, P(770, 80, 1600), P(770, 50, 1600), P(770, 140, 1600), 1, V, H, kNearPos[0], kNearPos[1]),
    Fixed(6, 1, P(-55, 380, -1390), 0, V),
    Fixed(7, 1, P(55, 380, -1390), 0, V),
    Fixed(8, 1, P(-55, 380, 1390), 0, V),
    Fixed(9, 1, P(55, 380, 1390), 0, V),
    Row(10, 1, P(80, 220, -1600), P(80, 220, -1600), P(80, 230, -1600), 0, V, nullptr),
    Row(11, 1, P(80, 220, 1600), P(80, 220, 1600), P(80, 230, 1600), 0, V, nullptr),
    Fixed(12, 1, P(0, 550, -1330), 1, V, kEndNeg),
    Fixed(13, 1, P(0, 550, 1330), 1, V, kEndPos),
    Row(14, 5, P(-810, 30, 0), P(-810, 30, 0), P(-810, 70, 0), 1, V, H),
    Row(15, 5, P(870, 30, 0), P(870, 30, 0), P(870, 70, 0), 0, VS, H),
    Fixed(16, 3, P(-1500, 630, -2800), 0, V, kStands),
    Fixed(17, 3, P(-1500, 630, 2800), 0, V, kStands),
    Fixed(18, 3, P(-800, 280, -1750), 0, V, kStands),
    Fixed(19, 3, P(-800, 280, 1750), 0, V, kStands),
    Fixed(20, 3, P(3200, 1400, 0), 0, V, kStands),
    Fixed(21, 3, P(-1500, 1600, 4400), 0, V, kStands),
    Fixed(22, 3, P(-1500, 1600, -4400), 0, V, kStands),
    Row(23, 7, P(0, 0, 0), P(0, 0, 0), P(0, 0, 0), 0, V, VP),
    Row(24, 7, P(0, 0, 0), P(0, 0, 0), P(0, 0, 0), 0, V, VP),
    Row(25, 3, P(-3200, 1400, 0), P(-3200, 1200, 0), P(-3000, 1400, 0), 1, V, VP),
    Row(26, 4, P(-2500, 800, 0), P(-2500, 800, 0), P(-2500, 800, 0), 1, V, VP),
    Row(27, 4, P(2500, 800, 0), P(2500, 800, 0), P(2500, 800, 0), 1, V, VP),
    Fixed(28, 4, P(-1950, 1400, 2600), 1, T611),
    Fixed(29, 4, P(1700, 1100, 2500), 1, T611),
    Fixed(30, 4, P(1300, 1210, 950), 1, T611),
    Fixed(31, 5, P(800, 115, -1450), 1, T611),
    Fixed(32, 5, P(-1330, 420, -80), 1, T611),
    Fixed(33, 5, P(1020, 170, 1570), 1, T611),
    Row(34, 5, P(-810, 60, 0), P(-810, 40, 0), P(-810, 80, 0), 0, T613, nullptr, kStands),
    Row(35, 5, P(810, 60, 0), P(810, 40, 0), P(810, 80, 0), 0, T613, nullptr, kStands),
    Row(36, 5, P(-830, 80, -1550), P(-830, 50, -1550), P(-830, 110, -1550), 0, T613, nullptr, kStands),
    Row(37, 5, P(820, 80, -1550), P(820, 50, -1550), P(820, 110, -1550), 0, T613, nullptr, kStands),
    Row(38, 5, P(-800, 80, 1550), P(-800, 50, 1550), P(-800, 110, 1550), 0, T613, nullptr, kStands),
    Row(39, 5, P(790, 80, 1550), P(790, 50, 1550), P(790, 110, 1550), 0, T613, nullptr, kStands),
    Fixed(40, 1, P(0, 440, -1300), 0, T613, kStands),
    Fixed(41, 1, P(0, 440, 1300), 0, T613, kStands),
    Fixed(42, 4, P(-3620, 400, -250), 0, T613, kStands),
    Fixed(43, 1, P(1500, 420, 0), 0, T613, kStands),
    Fixed(44, 3, P(-2440, 370, 125), 0, T613, kStands),
    Fixed(45, 3, P(2440, 370, -1175), 0, T613, kStands),
    Fixed(46, 3, P(340, 370, 2750), 0, T613, kStands),
    Fixed(47, 3, P(-170, 370, -3600), 0, T613, kStands),
};

// The name hashes, filled once from the keys.
struct NAMED_ROWS {
  CAMERA_SITE_ENTRY rows[CAMERA_SITE_COUNT];
  NAMED_ROWS() {
    for (int32_t i = 0; i < CAMERA_SITE_COUNT; ++i) {
      rows[i] = kRows[i];
      rows[i].name_hash = Util_HashNameConst(kNameKeys[i]);
    }
  }
};
const NAMED_ROWS& Rows() {
  // Built on the first call, so code that runs during static initialisation can ask for a row too,
  // and the pointers handed out stay good until the program ends.
  static const NAMED_ROWS rows;
  return rows;
}

// Reads no w, so callers check Present first: an absent box, all zero, would otherwise contain a
// focus point at the origin.
bool InBox(const KZVECTOR4& p, const CAMERA_SITE_BOX& b) {
  return p.x >= b.minimum.x && p.x <= b.maximum.x && p.z >= b.minimum.z && p.z <= b.maximum.z &&
         p.y >= b.minimum.y && p.y <= b.maximum.y;
}
bool Present(const CAMERA_SITE_BOX& b) { return b.minimum.w != 0.0f; }

}  // namespace site_table_local

namespace STL = site_table_local;

const CAMERA_SITE_ENTRY* Camera_GetSiteEntry(int32_t site) { return &STL::Rows().rows[site]; }
int32_t Camera_GetSiteDirectorEnabled(int32_t site) { return Camera_GetSiteEntry(site)->director_enabled; }
uint32_t Camera_GetSiteNameHash(int32_t site) { return Camera_GetSiteEntry(site)->name_hash; }
int32_t Camera_GetSiteHandheldPreset(int32_t site) { return Camera_GetSiteEntry(site)->handheld_preset; }
const char* Camera_GetSiteNameKey(int32_t site) { return STL::kNameKeys[site]; }

int32_t Camera_SiteTestVenue(const CAMERA_FOCUS*) { return STL::VenueKind() <= 2 ? 1 : 0; }

// A null focus fails here although the plain venue test accepts one, so site 15, the one row with
// this test, is refused whenever there is no focus stage.
int32_t Camera_SiteTestVenueSlow(const CAMERA_FOCUS* focus) {
  if (!Camera_SiteTestVenue(focus) || !focus) return 0;
  const KZVECTOR4& v = focus->output_velocity;
  // The limit itself is out: a velocity of (30, 0, 40, 0) has length 50 and fails.
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w) < 50.0f ? 1 : 0;
}

int32_t Camera_SiteTestVenue611(const CAMERA_FOCUS*) { return STL::VenueCode() == 611 ? 1 : 0; }
int32_t Camera_SiteTestVenue613(const CAMERA_FOCUS*) { return STL::VenueCode() == 613 ? 1 : 0; }

int32_t Camera_IsSiteUsable(int32_t site, const CAMERA_FOCUS* focus) {
  const CAMERA_SITE_ENTRY* e = Camera_GetSiteEntry(site);
  if (e->test && !e->test(focus)) return 0;
  if (!focus) return 1;
  const KZVECTOR4& p = focus->output_point;
  if (STL::Present(e->any_of[0])) {
    bool inside = false;
    for (const CAMERA_SITE_BOX& b : e->any_of) {
      // The first absent slot ends the list, so boxes have to be filled from slot 0 without gaps.
      if (!STL::Present(b)) break;
      if (STL::InBox(p, b)) inside = true;
    }
    if (!inside) return 0;
  }
  for (const CAMERA_SITE_BOX& b : e->none_of) {
    if (!STL::Present(b)) break;
    // One hit is enough to refuse, even after an any_of match. In a venue that passes the test,
    // site 12 gives 0 for a focus at (0, 0, -500), which lies in kEndNeg, and 1 for (0, 0, 50).
    if (STL::InBox(p, b)) return 0;
  }
  return 1;
}
