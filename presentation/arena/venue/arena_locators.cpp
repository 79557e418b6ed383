/*
 * Fills 23 rows of locator pointers in the shared arena state and answers position, flag and
 * camera questions from them. Arena_ResolveLocatorRows looks the names up in up to three scenes
 * and gives unplaced locators a world position. The row queries then share Entry, which checks the
 * ready word before Arena_GetRowLocator checks the range; rows 2 and 6 have paths of their own.
 * The slots point into scene memory, so they hold only while those scenes stay loaded. Marker and
 * fly-camera queries read the scenes' records directly and not the slots.
 */
#include "presentation/arena/venue/arena_locators.h"

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/arena/venue/part_visibility.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"

namespace arena_locators_local {

// The rows' names. Rows 0, 2 and 8 begin with the venue's fixed names; the
// rest are the made-up data set's.
const uint32_t kRow0[14] = {0xFA60A502u, 0x8D679594u, 0x146EC42Eu, 0xA2E40003u, 0xA2E40004u,
                            0xA2E40005u, 0xA2E40006u, 0xA2E40007u, 0xA2E40008u, 0xA2E40009u,
                            0xA2E4000Au, 0xA2E4000Bu, 0xA2E4000Cu, 0xA2E4000Du};
const uint32_t kRow1[14] = {0xA2E40100u, 0xA2E40101u, 0xA2E40102u, 0xA2E40103u, 0xA2E40104u,
                            0xA2E40105u, 0xA2E40106u, 0xA2E40107u, 0xA2E40108u, 0xA2E40109u,
                            0xA2E4010Au, 0xA2E4010Bu, 0xA2E4010Cu, 0xA2E4010Du};
const uint32_t kRow2[11] = {0x7BFCA9DCu, 0xFD68DB72u, 0xA2E40202u, 0xA2E40203u, 0xA2E40204u, 0xA2E40205u,
                            0xA2E40206u, 0xA2E40207u, 0xA2E40208u, 0xA2E40209u, 0xA2E4020Au};
const uint32_t kRow3[2] = {0xA2E40300u, 0xA2E40301u};
const uint32_t kRow3Mirrored[2] = {0xA2E40301u, 0xA2E40300u};
const uint32_t kRow4[2] = {0xA2E40400u, 0xA2E40401u};
const uint32_t kRow4Mirrored[2] = {0xA2E40401u, 0xA2E40400u};
const uint32_t kRow5[6] = {0xA2E40500u, 0xA2E40501u, 0xA2E40502u, 0xA2E40503u, 0xA2E40504u, 0xA2E40505u};
const uint32_t kRow6[1] = {0xA2E40600u};
const uint32_t kRow7[1] = {0xA2E40700u};
const uint32_t kRow8[20] = {0x61D1D2B2u, 0xE745A01Cu, 0xA2E40802u, 0xA2E40803u, 0xA2E40804u,
                            0xA2E40805u, 0xA2E40806u, 0xA2E40807u, 0xA2E40808u, 0xA2E40809u,
                            0xA2E4080Au, 0xA2E4080Bu, 0xA2E4080Cu, 0xA2E4080Du, 0xA2E4080Eu,
                            0xA2E4080Fu, 0xA2E40810u, 0xA2E40811u, 0xA2E40812u, 0xA2E40813u};
const uint32_t kRow9[2] = {0xA2E40900u, 0xA2E40901u};
const uint32_t kRow10[2] = {0xA2E40A00u, 0xA2E40A01u};
const uint32_t kRow11[5] = {0xA2E40B00u, 0xA2E40B01u, 0xA2E40B02u, 0xA2E40B03u, 0xA2E40B04u};
const uint32_t kRow12[8] = {0xA2E40C00u, 0xA2E40C01u, 0xA2E40C02u, 0xA2E40C03u,
                            0xA2E40C04u, 0xA2E40C05u, 0xA2E40C06u, 0xA2E40C07u};
const uint32_t kRow13[8] = {0xA2E40D00u, 0xA2E40D01u, 0xA2E40D02u, 0xA2E40D03u,
                            0xA2E40D04u, 0xA2E40D05u, 0xA2E40D06u, 0xA2E40D07u};
const uint32_t kRow14[8] = {0xA2E40E00u, 0xA2E40E01u, 0xA2E40E02u, 0xA2E40E03u,
                            0xA2E40E04u, 0xA2E40E05u, 0xA2E40E06u, 0xA2E40E07u};
const uint32_t kRow15[8] = {0xA2E40F00u, 0xA2E40F01u, 0xA2E40F02u, 0xA2E40F03u,
                            0xA2E40F04u, 0xA2E40F05u, 0xA2E40F06u, 0xA2E40F07u};
const uint32_t kRow16[1] = {0xA2E41000u};
const uint32_t kRow17[1] = {0xA2E41100u};
const uint32_t kRow18[9] = {0xA2E41200u, 0xA2E41201u, 0xA2E41202u, 0xA2E41203u, 0xA2E41204u,
                            0xA2E41205u, 0xA2E41206u, 0xA2E41207u, 0xA2E41208u};
const uint32_t kRow19[8] = {0xA2E41300u, 0xA2E41301u, 0xA2E41302u, 0xA2E41303u,
                            0xA2E41304u, 0xA2E41305u, 0xA2E41306u, 0xA2E41307u};
const uint32_t kRow20[8] = {0xA2E41400u, 0xA2E41401u, 0xA2E41402u, 0xA2E41403u,
                            0xA2E41404u, 0xA2E41405u, 0xA2E41406u, 0xA2E41407u};
const uint32_t kRow21[4] = {0xA2E41500u, 0xA2E41501u, 0xA2E41502u, 0xA2E41503u};
const uint32_t kRow22[10] = {0xA2E41600u, 0xA2E41601u, 0xA2E41602u, 0xA2E41603u, 0xA2E41604u,
                             0xA2E41605u, 0xA2E41606u, 0xA2E41607u, 0xA2E41608u, 0xA2E41609u};

// A group is read as row 18 + group, so these sizes must equal the counts of rows 18 to 22 in the
// table below. Group 4, for instance, is row 22 with 10 entries.
const int32_t kGroupSizes[ARENA_LOCATOR_GROUPS] = {9, 8, 8, 4, 10};

ArenaSceneState& S() { return Arena_GetSceneState(); }
bool Ready() { return S().ready != 0; }

void WritePosition(const ARENA_LOCATOR* l, float out[4]) {
  out[0] = l->world[0];
  out[1] = l->world[1];
  out[2] = l->world[2];
  out[3] = 1.0f;
}

// A ready arena's entry of a row, null otherwise.
ARENA_LOCATOR* Entry(int32_t row, int32_t n) { return Ready() ? Arena_GetRowLocator(row, n) : nullptr; }

int32_t Spot(int32_t row, int32_t n, float out[4]) {
  const ARENA_LOCATOR* l = Entry(row, n);
  if (!l) return 0;
  if (out) WritePosition(l, out);
  return 1;
}

int32_t SpotWithFlags(int32_t row, int32_t n, float out[4], uint32_t* out_flags) {
  const ARENA_LOCATOR* l = Entry(row, n);
  if (!l) return 0;
  if (out) WritePosition(l, out);
  if (out_flags) *out_flags = l->flags;
  return 1;
}

// Counts up to the first empty slot, so a gap hides what follows: with entries 0 to 4 and 6
// resolved the answer is 5. A caller can loop from 0 to the count without meeting an absent entry.
int32_t Count(int32_t row) {
  if (!Ready()) return 0;
  int32_t n = 0;
  while (n < ARENA_LOCATOR_TABLE[row].count && Arena_GetRowLocator(row, n)) ++n;
  return n;
}

// A resolved locator whose world position was never placed takes its
// local one: the arena's scenes stand at the origin.
void Place(ARENA_LOCATOR* l) {
  // A zero fourth component marks a position as not yet placed; setting it to 1 keeps a second
  // pass from overwriting it. The write lands in the scene's own item, not in a copy.
  if (l && l->world[3] == 0.0f) {
    l->world[0] = l->transform.m[3][0];
    l->world[1] = l->transform.m[3][1];
    l->world[2] = l->transform.m[3][2];
    l->world[3] = 1.0f;
  }
}

const uint32_t* Names(const ARENA_LOCATOR_ROW& row, int32_t mirrored) {
  return mirrored && row.mirrored ? row.mirrored : row.names;
}

const uint8_t* SelectedCamera() {
  const ArenaSceneState& s = S();
  GFX_SCENE_INSTANCE* scene = s.fly_camera_scene;
  if (!scene || !scene->cameras || s.fly_camera_index < 0 || s.fly_camera_index >= Arena_GetFlyCameraCount())
    return nullptr;
  return Gfx_ScenePtr<const uint8_t>(scene->cameras) + static_cast<size_t>(s.fly_camera_index) * GFX_SCENE_CAMERA_SIZE;
}

void Normalise(float v[3]) {
  const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (l > 0.0f)
    for (int k = 0; k < 3; ++k) v[k] /= l;
}

}  // namespace arena_locators_local

namespace ALC = arena_locators_local;

// Rows 0/1, 12/13 and 14/15 trade their names; rows 3 and 4 reverse their own.
const ARENA_LOCATOR_ROW ARENA_LOCATOR_TABLE[23] = {
    {0, ALC::kRow0, ALC::kRow1, 14, 1},     {14, ALC::kRow1, ALC::kRow0, 14, 1},
    {28, ALC::kRow2, nullptr, 11, 1},       {39, ALC::kRow3, ALC::kRow3Mirrored, 2, 0},
    {41, ALC::kRow4, ALC::kRow4Mirrored, 2, 0}, {43, ALC::kRow5, nullptr, 6, 2},
    {49, ALC::kRow6, nullptr, 1, 0},        {50, ALC::kRow7, nullptr, 1, 0},
    {51, ALC::kRow8, nullptr, 20, 2},       {71, ALC::kRow9, nullptr, 2, 2},
    {73, ALC::kRow10, nullptr, 2, 2},       {75, ALC::kRow11, nullptr, 5, 0},
    {80, ALC::kRow12, ALC::kRow13, 8, 0},   {88, ALC::kRow13, ALC::kRow12, 8, 0},
    {96, ALC::kRow14, ALC::kRow15, 8, 0},   {104, ALC::kRow15, ALC::kRow14, 8, 0},
    {112, ALC::kRow16, ALC::kRow16, 1, 0},  {113, ALC::kRow17, ALC::kRow17, 1, 1},
    {114, ALC::kRow18, ALC::kRow18, 9, 1},  {123, ALC::kRow19, ALC::kRow19, 8, 1},
    {131, ALC::kRow20, ALC::kRow20, 8, 1},  {139, ALC::kRow21, ALC::kRow21, 4, 1},
    {143, ALC::kRow22, ALC::kRow22, 10, 1},
};
// Each row's first slot is the sum of the counts before it, so a changed count shifts all later
// rows as well as this sum.
static_assert(143 + 10 == ARENA_LOCATOR_SLOTS, "the rows fill the locator slots");

// Takes the first hash match in item order, so a later duplicate name is never reached. A null
// scene or item list gives null, which lets callers pass an absent scene.
ARENA_LOCATOR* Arena_FindLocator(GFX_SCENE_INSTANCE* scene, uint32_t name_hash) {
  if (!scene || !scene->items3) return nullptr;
  auto* items = Gfx_ScenePtr<ARENA_LOCATOR>(scene->items3);
  for (int32_t i = 0; i < scene->item3_count; ++i)
    if (items[i].name_hash == name_hash) return &items[i];
  return nullptr;
}

// Overwrites every slot, storing null where the scene has no such name, so it has to run before
// Arena_ResolveMissingLocators or it would wipe what that call found. The scene masks play no part
// here.
void Arena_ResolveLocators(GFX_SCENE_INSTANCE* scene, int32_t mirrored) {
  ArenaSceneState& s = ALC::S();
  for (const ARENA_LOCATOR_ROW& row : ARENA_LOCATOR_TABLE) {
    const uint32_t* names = ALC::Names(row, mirrored);
    for (int32_t i = 0; i < row.count; ++i) s.locators[row.first + i] = Arena_FindLocator(scene, names[i]);
  }
}

// Fills just the slots that are still null, so a locator found in an earlier scene wins. Row 5 has
// mask 2, so the call for the main scene with mask 1 skips it and the call for the third scene
// with mask 2 may fill it.
void Arena_ResolveMissingLocators(GFX_SCENE_INSTANCE* scene, uint32_t mask_bit, int32_t mirrored) {
  ArenaSceneState& s = ALC::S();
  for (const ARENA_LOCATOR_ROW& row : ARENA_LOCATOR_TABLE) {
    if (!(row.scene_mask & mask_bit)) continue;
    const uint32_t* names = ALC::Names(row, mirrored);
    for (int32_t i = 0; i < row.count; ++i)
      if (!s.locators[row.first + i]) s.locators[row.first + i] = Arena_FindLocator(scene, names[i]);
  }
}

void Arena_ResolveLocatorRows() {
  ArenaSceneState& s = ALC::S();
  // Bit 29 of the venue word decides the layout for all three scenes, so paired rows trade their
  // names consistently.
  const int32_t mirrored = (Arena_GetVenueWord() >> 29) & 1;
  // The order sets the priority: the alternate scene first, then the main and third scenes for the
  // gaps their masks allow. Rows with mask 0, such as 3 and 12, come from the alternate scene
  // alone. Without an alternate scene no slot is cleared here, so the slots must already be null
  // from the restored state.
  if (s.alternate_scene) Arena_ResolveLocators(s.alternate_scene, mirrored);
  if (s.main_scene) Arena_ResolveMissingLocators(s.main_scene, 1, mirrored);
  if (s.third_scene) Arena_ResolveMissingLocators(s.third_scene, 2, mirrored);
  for (ARENA_LOCATOR* l : s.locators) ALC::Place(l);
}

// Does not look at the ready word; Entry adds that check. Null means either an index outside the
// row or a name that was not found.
ARENA_LOCATOR* Arena_GetRowLocator(int32_t row, int32_t n) {
  if (row < 0 || row >= ARENA_LOCATOR_ROWS || n < 0 || n >= ARENA_LOCATOR_TABLE[row].count) return nullptr;
  return ALC::S().locators[ARENA_LOCATOR_TABLE[row].first + n];
}

int32_t Arena_CountRow0() { return ALC::Count(0); }
int32_t Arena_CountRow1() { return ALC::Count(1); }
int32_t Arena_GetRow0Spot(int32_t n, float out[4]) { return ALC::Spot(0, n, out); }
int32_t Arena_GetRow1Spot(int32_t n, float out[4]) { return ALC::Spot(1, n, out); }
int32_t Arena_GetRow11Spot(int32_t n, float out[4]) { return ALC::Spot(11, n, out); }
uint32_t Arena_GetRow0Flags(int32_t n) {
  const ARENA_LOCATOR* l = ALC::Entry(0, n);
  return l ? l->flags : 0;
}
uint32_t Arena_GetRow1Flags(int32_t n) {
  const ARENA_LOCATOR* l = ALC::Entry(1, n);
  return l ? l->flags : 0;
}
int32_t Arena_GetRow3Spot(int32_t n, float out[4], uint32_t* f) { return ALC::SpotWithFlags(3, n, out, f); }
int32_t Arena_GetRow4Spot(int32_t n, float out[4], uint32_t* f) { return ALC::SpotWithFlags(4, n, out, f); }
int32_t Arena_GetRow8Spot(int32_t n, float out[4], uint32_t* f) { return ALC::SpotWithFlags(8, n, out, f); }
int32_t Arena_GetRow9Spot(int32_t n, float out[4], uint32_t* f) { return ALC::SpotWithFlags(9, n, out, f); }

int32_t Arena_GetRow2Spot(int32_t n, float out[4]) {
  if (out) out[0] = out[1] = out[2] = out[3] = 0.0f;
  // Not the ready word: the row is empty while the state is its initial image.
  const ARENA_LOCATOR* l = Arena_GetRowLocator(2, n);
  if (!l) return 0;
  // The stored fourth component is copied too, unlike WritePosition, which puts a 1 there.
  if (out) std::memcpy(out, l->world, sizeof(l->world));
  return 1;
}

// Treats two locators as the ends of one span: the result is their midpoint, the first one's flags
// and the absolute distances along x and z. Ends at x -10 and 14 give a middle of 2 and an out_dx
// of 24. The range test lets n = 0 alone through, pairing slot 49 with slot 50, and both must be
// resolved.
int32_t Arena_GetRow6Pair(int32_t n, float out_mid[4], uint32_t* out_flags, float* out_dx, float* out_dz) {
  // Rows 6 and 7 follow each other in the slots: one run of two.
  if (!ALC::Ready() || n < 0 || n + 1 >= 2) return 0;
  const ARENA_LOCATOR* a = ALC::S().locators[ARENA_LOCATOR_TABLE[6].first + n];
  const ARENA_LOCATOR* b = ALC::S().locators[ARENA_LOCATOR_TABLE[6].first + n + 1];
  if (!a || !b) return 0;
  if (out_mid) {
    for (int k = 0; k < 3; ++k) out_mid[k] = (a->world[k] + b->world[k]) * 0.5f;
    out_mid[3] = 1.0f;
  }
  if (out_flags) *out_flags = a->flags;
  if (out_dx) *out_dx = std::fabs(a->world[0] - b->world[0]);
  if (out_dz) *out_dz = std::fabs(a->world[2] - b->world[2]);
  return 1;
}

int32_t Arena_GetRow12Spot(int32_t n, float out[4]) { return n < 8 ? ALC::Spot(12, n, out) : 0; }
int32_t Arena_GetRow13Spot(int32_t n, float out[4]) { return n < 8 ? ALC::Spot(13, n, out) : 0; }

int32_t Arena_GetRow14Spot(int32_t side, int32_t n, float out[4]) {
  if (n > 7) return 0;
  const int32_t row = side > 2 ? 14 : 15;
  // Entry 0 decides for the whole row: if it is missing, the row counts as absent and row 12 or 13
  // answers instead, so one side's points never mix two rows. A side above 2 reads row 14 or 12,
  // any other side row 15 or 13.
  if (ALC::Ready() && Arena_GetRowLocator(row, 0)) return ALC::Spot(row, n, out);
  return side > 2 ? Arena_GetRow12Spot(n, out) : Arena_GetRow13Spot(n, out);
}

// Keeps the last point before the first gap. If there is none, the origin is returned, still with
// 1, so the result tells just that the arena was ready. The heading comes from that point's x and
// z.
int32_t Arena_GetLastRow14Spot(int32_t side, float out[4], int32_t* out_heading) {
  if (!ALC::Ready()) return 0;
  float last[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  for (int32_t n = 0; n < 8; ++n) {
    float p[4];
    if (!Arena_GetRow14Spot(side, n, p)) break;
    std::memcpy(last, p, sizeof(last));
  }
  if (out) std::memcpy(out, last, sizeof(last));
  if (out_heading) *out_heading = static_cast<int32_t>(Util_Atan2Angle16(last[0], last[2]));
  return 1;
}

int32_t Arena_GetRow16Spot(float* out) { return ALC::Spot(16, 0, out); }
int32_t Arena_GetRow17Spot(float* out) { return ALC::Spot(17, 0, out); }

int32_t Arena_GetGroupSpot(int32_t group, int32_t index, float* out) {
  if (group < 0 || group >= ARENA_LOCATOR_GROUPS) return 0;
  return ALC::Spot(18 + group, index, out);
}
// Gives the row's fixed length, even before the arena is ready. Arena_GetGroupSpot can still
// answer 0 for an index below it when that name was not found.
int32_t Arena_GetGroupSize(int32_t group) {
  return group >= 0 && group < ARENA_LOCATOR_GROUPS ? ALC::kGroupSizes[group] : 0;
}

const float* Arena_GetCentreLocator() {
  const ArenaSceneState& s = ALC::S();
  return s.ready && s.centre_locator ? s.centre_locator->world : nullptr;
}

const float* Arena_GetAnchorLocator() {
  const ArenaSceneState& s = ALC::S();
  return s.ready && s.anchor ? s.anchor->local.m[3] : nullptr;
}

// Walks raw records of GFX_SCENE_ITEM2_SIZE bytes, with the matrix at the start and the name hash
// at byte 68. A null out makes it a test for whether the marker exists.
int32_t Arena_GetMarkerPosition(uint32_t key, float out[4]) {
  const ArenaSceneState& s = ALC::S();
  GFX_SCENE_INSTANCE* scene = s.ready ? s.marker_scene : nullptr;
  if (!scene || !scene->items2) return 0;
  const auto* markers = Gfx_ScenePtr<const uint8_t>(scene->items2);
  for (int32_t i = 0; i < scene->item2_count; ++i) {
    const uint8_t* m = markers + static_cast<size_t>(i) * GFX_SCENE_ITEM2_SIZE;
    uint32_t name;
    std::memcpy(&name, m + 68, 4);
    if (name != key) continue;
    KZMATRIX matrix;
    std::memcpy(&matrix, m, sizeof(matrix));
    if (out) {
      out[0] = matrix.m[3][0];
      out[1] = matrix.m[3][1];
      out[2] = matrix.m[3][2];
      out[3] = 1.0f;
    }
    return 1;
  }
  return 0;
}

// The cap bounds the index in Arena_SelectFlyCamera and SelectedCamera: a scene with 9 cameras
// reports 6, one with 4 reports 4.
int32_t Arena_GetFlyCameraCount() {
  const ArenaSceneState& s = ALC::S();
  GFX_SCENE_INSTANCE* scene = s.ready ? s.fly_camera_scene : nullptr;
  if (!scene || !scene->cameras || scene->camera_count <= 0) return 0;
  return scene->camera_count < ARENA_FLY_CAMERAS ? scene->camera_count : ARENA_FLY_CAMERAS;
}

// The count is above zero only when the arena is ready and has a fly-camera scene, so passing the
// range test also proves that the pointer used next is set. Selecting rewinds the scene to time 0;
// Arena_UpdateScene advances it while the active word is set.
int32_t Arena_SelectFlyCamera(int32_t n) {
  if (n < 0 || n >= Arena_GetFlyCameraCount()) return 0;
  ArenaSceneState& s = ALC::S();
  s.fly_camera_scene->SetTime(1, 0.0f);
  s.fly_camera_index = n;
  s.fly_camera_active = 1;
  return 1;
}

int32_t Arena_IsFlyCameraActive() { return ALC::Ready() ? ALC::S().fly_camera_active : 0; }

// Reads the locator's own matrix row and not its world position, which Place fills for the row
// slots alone. The fourth component is copied as stored.
int32_t Arena_GetFlyCameraTarget(float out[4]) {
  const ArenaSceneState& s = ALC::S();
  const ARENA_LOCATOR* l = s.ready ? Arena_FindLocator(s.fly_camera_scene, ARENA_FLY_CAMERA_TARGET) : nullptr;
  if (!l) return 0;
  if (out) std::memcpy(out, l->transform.m[3], 4 * sizeof(float));
  return 1;
}

void Arena_ApplyFlyCameraView(GFX_VIEW* view) {
  const uint8_t* camera = ALC::Ready() ? ALC::SelectedCamera() : nullptr;
  if (!camera || !view) return;
  KZMATRIX m;
  std::memcpy(&m, camera, sizeof(m));
  // Rows 0 to 2 of the matrix are the camera's axes and row 3 its position. The axes are
  // normalised so that scale in the matrix does not reach the view, and the third is negated below
  // because it points backwards while the view takes a forward vector.
  float right[3] = {m.m[0][0], m.m[0][1], m.m[0][2]};
  float up[3] = {m.m[1][0], m.m[1][1], m.m[1][2]};
  float back[3] = {m.m[2][0], m.m[2][1], m.m[2][2]};
  ALC::Normalise(right);
  ALC::Normalise(up);
  ALC::Normalise(back);
  const KZVECTOR4 position{m.m[3][0], m.m[3][1], m.m[3][2], 1.0f};
  const KZVECTOR4 forward{-back[0], -back[1], -back[2], 0.0f};
  const KZVECTOR4 u{up[0], up[1], up[2], 0.0f};
  const KZVECTOR4 r{right[0], right[1], right[2], 0.0f};
  view->SetOrientation(&position, &forward, &u, &r);
  // The lens value is a focal length in millimetres on a 30-unit frame.
  float lens;
  std::memcpy(&lens, camera + 80, 4);
  // Dividing by 15, half the frame, turns the focal length into a horizontal scale: a lens of 45
  // gives 3. A zero or negative lens leaves the view's scale as it was.
  if (lens > 0.0f) view->SetXScale(view->aspect_follow, lens * (1.0f / 15.0f));
}

int32_t Arena_GetBenchMarkerCount(int32_t side) {
  return side == 0 ? Arena_CountRow0() : side == 1 ? Arena_CountRow1() : 0;
}

void Arena_GetBenchMarker(int32_t side, int32_t n, float out[3]) {
  float p[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  if (side == 0 || side == 1) ALC::Spot(side, n, p);
  if (out) out[0] = p[0], out[1] = p[1], out[2] = p[2];
}

int32_t Arena_GetSeatMarkerCount(int32_t list) { return Arena_GetBenchMarkerCount(list); }

int32_t Arena_GetSeatMarker(int32_t list, int32_t index, float out_position[4], int32_t* out_heading) {
  if (list != 0 && list != 1) return 0;
  const ARENA_LOCATOR* l = ALC::Entry(list, index);
  if (!l) return 0;
  if (out_position) ALC::WritePosition(l, out_position);
  if (out_heading) *out_heading = static_cast<int32_t>(l->flags);
  return 1;
}

int32_t Arena_GetVenueMarker(int32_t kind, int32_t index, float out[4], int32_t* out_heading) {
  if (out) out[0] = out[1] = out[2] = out[3] = 0.0f;
  int32_t row = -1;
  switch (kind) {
    case 4: row = 3; break;   // head coaches
    case 5: row = 4; break;   // second coaches
    case 7: row = 16; break;  // the mascot
    case 8: row = 8; break;   // camera operators
    case 9: row = 9; break;   // mop boys
    default: return 0;
  }
  // Row 16 holds a single entry, so the caller's index is ignored for it.
  const ARENA_LOCATOR* l = ALC::Entry(row, row == 16 ? 0 : index);
  if (!l) return 0;
  if (out) ALC::WritePosition(l, out);
  if (out_heading) *out_heading = static_cast<int32_t>(l->flags);
  return 1;
}
