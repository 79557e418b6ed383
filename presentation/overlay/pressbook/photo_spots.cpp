/*
 * Finds a standing place for the photo camera and supplies the time stamp and kind tests used by
 * the capture code. One path draws among fixed spots and turns the record's existing target into a
 * limited aim; the other follows a heading from a point out to the court's edge. The spot table is
 * shared, changeable state, and the random choices take numbers from the presentation generator.
 * Services that are not set are skipped or replaced by a plain default.
 */
#include "presentation/overlay/pressbook/photo_spots.h"

#include <cmath>

#include "engine/localize/localize.h"
#include "gameplay/anim/body/anim_boxes.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "presentation/overlay/presentation_random.h"
#include "presentation/overlay/pressbook/pressbook_capture.h"
#include "presentation/overlay/replay_queries.h"

namespace {

// The first three spots stand at negative z and look along positive z, with yaw from -5 to 5
// degrees. The last three stand at the other end and look back, with yaw from 175 to 185. The
// first box takes in x 10 to 200, y 50 to 300 and z -1250 to -800.
PHOTO_SPOT spots[PHOTO_SPOT_COUNT] = {
    {1.0f, 5, {50, 320, -1310, 1}, -5, {10, 50, -1250, 1}, {200, 300, -800, 1}, {22, 23}, {-35, -20}, {-5, 5}, 0, 0},
    {1.0f, 5, {-50, 320, -1310, 1}, -5, {-200, 50, -1250, 1}, {-10, 300, -800, 1}, {22, 23}, {-35, -20}, {-5, 5}, 0, 0},
    {1.0f, 5, {70, 220, -1600, 1}, -5, {-175, 50, -1200, 1}, {175, 300, -1000, 1}, {34, 35}, {-35, 20}, {-5, 5}, 0, 0},
    {1.0f, 5, {50, 320, 1310, 1}, -5, {10, 50, 800, 1}, {200, 300, 1250, 1}, {22, 23}, {-35, -20}, {175, 185}, 0, 0},
    {1.0f, 5, {-50, 320, 1310, 1}, -5, {-200, 50, 800, 1}, {-10, 300, 1250, 1}, {22, 23}, {-35, -20}, {175, 185}, 0, 0},
    {1.0f, 5, {-70, 220, 1600, 1}, -5, {-175, 50, 1000, 1}, {175, 300, 1200, 1}, {34, 35}, {-35, 20}, {175, 185}, 0, 0},
};

// Ids 30..49 a photo event may not carry; the camera solver's ball-in-frame
// step skips the same kinds.
constexpr int32_t kRefusedEventIds[] = {30, 36, 37, 38, 40, 41, 44, 45, 46, 48, 49};
// Kinds of which one photo is enough.
constexpr int32_t kMoveKinds[] = {7, 30, 32, 37, 49};

// The fallback placement's rectangles (height not tested).
constexpr float kCourtMin[4] = {-792.48f, 0.0f, -1463.04f, 1.0f}, kCourtMax[4] = {792.48f, 0.0f, 1463.04f, 1.0f};
constexpr float kFloorMin[4] = {-3810.0f, 0.0f, -4480.56f, 1.0f}, kFloorMax[4] = {3810.0f, 0.0f, 4480.56f, 1.0f};

// Takes one number from the shared generator on each call, so adding, dropping or reordering draws
// changes the later random choices too.
float SpotDraw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Overlay_GetPresentationRandom().Next())); }

// Clamps an angle into [lo, hi] measured about the range's middle, so a
// range across half a turn holds the angles near it.
int32_t SpotClampAngle(int32_t angle, float lo_degrees, float hi_degrees) {
  // For the range 175 to 185 the middle is 180. An angle of -179 degrees lies 1 past it after the
  // 16-bit wrap, becomes 181 and stays inside; compared as it came, it would be pushed to 175.
  const int32_t lo = Util_DegreesToAngle16(lo_degrees), hi = Util_DegreesToAngle16(hi_degrees);
  const int32_t mid = (lo + hi) / 2;
  int32_t a = mid + static_cast<int16_t>(static_cast<uint16_t>(angle - mid));
  if (a < lo) a = lo;
  if (a > hi) a = hi;
  return a;
}

}  // namespace

PHOTO_SPOT* Overlay_GetPhotoSpots() { return spots; }

void Overlay_GetSubjectPosition(const GAME_ACTOR* subject, float out[4]) { Overlay_GetActorPosition(subject, 2, out); }

int32_t Overlay_PickPhotoSpot(PHOTO_CAMERA_RECORD* camera, const GAME_ACTOR* subject) {
  if (!camera) return 0;
  const PRESSBOOK_SERVICES& s = Overlay_GetPressbookServices();
  RANDOM_GENERATOR& rng = Overlay_GetPresentationRandom();
  const PHOTO_SPOT* chosen = nullptr;
  uint32_t candidates = 0;
  // Passing spots are chosen in one walk without a list: the k-th candidate replaces the choice
  // with a chance of one in k. With three candidates the last wins one time in three and the
  // earlier two share the rest equally.
  for (PHOTO_SPOT& spot : spots) {
    if (spot.in_use && spot.use_count < spot.cooldown) continue;
    if (!(spot.chance > SpotDraw())) continue;
    float subject_point[4], ball[4];
    Overlay_GetSubjectPosition(subject, subject_point);
    if (!s.Ball_GetPosition || !s.Ball_GetPosition(ball)) continue;
    if (!Anim_IsPointInBox(subject_point, spot.box_min, spot.box_max, 0.0f) ||
        !Anim_IsPointInBox(ball, spot.box_min, spot.box_max, 0.0f))
      continue;
    if (s.Camera_TestSightToActor && s.Camera_TestSightToActor(spot.position, subject)) continue;
    ++candidates;
    if (static_cast<uint32_t>(rng.Next()) % candidates == 0) chosen = &spot;
  }
  // Nothing has been written to the record up to here, so a caller that gets 0 still has its
  // camera unchanged.
  if (!chosen) return 0;
  for (int i = 0; i < 4; ++i) camera->position[i] = chosen->position[i];
  camera->field_of_view = chosen->fov_range[0] + SpotDraw() * (chosen->fov_range[1] - chosen->fov_range[0]);
  camera->camera_value = chosen->camera_value;
  // Measured from the new position, so the position must be copied first. The old target supplies
  // both the wished direction and the distance d.
  const float dx = camera->target[0] - camera->position[0], dy = camera->target[1] - camera->position[1],
              dz = camera->target[2] - camera->position[2];
  const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
  const int32_t pitch = SpotClampAngle(static_cast<int32_t>(Util_Atan2Angle16(dy, d)), chosen->pitch_range[0],
                                   chosen->pitch_range[1]);
  const int32_t yaw =
      SpotClampAngle(static_cast<int32_t>(Util_Atan2Angle16(dx, dz)), chosen->yaw_range[0], chosen->yaw_range[1]);
  float sp, cp, sy, cy;
  Util_AngleSinCos(pitch, &sp, &cp);
  Util_AngleSinCos(yaw, &sy, &cy);
  // The clamped pitch and yaw form a unit direction, so the new target keeps the distance d and
  // only its direction changes.
  camera->target[0] = camera->position[0] + d * sy * cp;
  camera->target[1] = camera->position[1] + d * sp;
  camera->target[2] = camera->position[2] + d * cy * cp;
  camera->target[3] = 1.0f;
  camera->up[0] = 0.0f;
  camera->up[1] = 1.0f;
  camera->up[2] = 0.0f;
  camera->up[3] = 0.0f;
  return 1;
}

void Overlay_PlacePhotoCameraFromHeading(PHOTO_CAMERA_RECORD* camera, const float point[4], int32_t heading,
                                         const GAME_ACTOR*, const GAME_ACTOR*) {
  if (!camera || !point) return;
  float sine, cosine;
  Util_AngleSinCos(heading, &sine, &cosine);
  // Heading 0 points along positive z. Clipping runs from the far point inwards, so the entry is
  // the border point on that side: for a point at mid-court and heading 0 it lies at z 1463.04.
  const float far_point[4] = {point[0] + 10000.0f * sine, point[1], point[2] + 10000.0f * cosine, point[3]};
  float entry[4];
  if (Anim_ClipSegmentToBox(far_point, point, kCourtMin, kCourtMax, 0, entry)) {
    camera->position[0] = entry[0];
    // The clip supplies only x and z. The height is drawn between 60.96 and 152.4, which costs one
    // random number for each placement on the court's edge.
    camera->position[1] = 60.96f + SpotDraw() * 91.44f;
    camera->position[2] = entry[2];
    camera->position[3] = 1.0f;
    return;
  }
  const PRESSBOOK_SERVICES& s = Overlay_GetPressbookServices();
  if (s.Camera_PlaceDefault && Anim_ClipSegmentToBox(far_point, point, kFloorMin, kFloorMax, 0, entry)) {
    s.Camera_PlaceDefault(point, camera->position);
    return;
  }
  // Last resort when the line meets neither rectangle or no default placement is set: 400 units
  // along z from the point, whatever the heading.
  for (int i = 0; i < 4; ++i) camera->position[i] = point[i];
  camera->position[2] += 400.0f;
}

void Overlay_ResetPhotoSpots() {
  for (PHOTO_SPOT& spot : spots) spot.in_use = spot.use_count = 0;
}

void Overlay_StampPhotoTime(PHOTO_TIME_STAMP* stamp) {
  if (!stamp) return;
  const PRESSBOOK_SERVICES& s = Overlay_GetPressbookServices();
  stamp->period = s.Rules_GetPeriod ? s.Rules_GetPeriod() : 0;
  stamp->game_clock = s.Rules_GetGameClock ? s.Rules_GetGameClock() : 0.0f;
}

bool Overlay_IsPhotoEventAllowed(int32_t id) {
  for (int32_t refused : kRefusedEventIds)
    if (refused == id) return false;
  return true;
}

bool Overlay_IsPhotoMoveKind(int32_t kind) {
  for (int32_t k : kMoveKinds)
    if (k == kind) return true;
  return false;
}

void Overlay_ReadCaptionTokenHash(void*, const char16_t** cursor) {
  if (cursor && *cursor) Util_ReadTokenNameHash(cursor);
}
