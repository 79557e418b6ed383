/*
 * Rates camera sites for the director, cuts the current camera to a chosen one, and plays recorded
 * cameras into a separate view. Camera_EvaluateSite runs the scratch camera at a site and stores
 * the outcome in evals; the distance, elevation, spread and facing readers work from that record,
 * and the choosers compare what they return. Camera_ClearSiteEvaluations has to run each frame, or
 * the choice rests on old records. The replay half decodes two capture records, blends them into
 * replay_view and raises replay_active, which makes Camera_GetRenderView return that view.
 */
#include "camera/sites/site_choice.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <algorithm>

#include "camera/core/camera_lens.h"
#include "camera/core/camera_math.h"
#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"
#include "camera/core/camera_system.h"
#include "camera/core/occlusion.h"
#include "camera/core/startup_objects.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "render/view/view.h"

namespace site_choice_local {

// Clearing resets just the computed flags, so the readers go on answering from a site's last
// evaluation until it is evaluated again.
CAMERA_SITE_EVAL evals[CAMERA_SITE_COUNT];
CAMERA_SITE_SETTINGS settings;
bool settings_ready = false;
GFX_VIEW replay_view{};
// Raised by a successful Camera_PlayReplayCamera and lowered by Camera_InitSiteChoice.
int32_t replay_active = 0;

// Built by the program's start-up list (or on first use); reset on its
// first use, which runs its pipeline and so waits for the services.
struct SCRATCH {
  CAMERA_OBJECT camera;
  bool reset_due = true;
};
SCRATCH& ScratchState() {
  // Allocated once and not deleted, so the camera's destructor does not run at program exit.
  static SCRATCH* s = new SCRATCH();
  return *s;
}
CAMERA_OBJECT& Scratch() {
  SCRATCH& s = ScratchState();
  if (s.reset_due) {
    // Cleared before the reset, so a nested Scratch call during it would get the camera instead of
    // starting another reset.
    s.reset_due = false;
    Camera_ResetObject(&s.camera);
  }
  return s.camera;
}

float Distance(const KZVECTOR4& a, const KZVECTOR4& b) {
  const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
  return std::sqrt(x * x + y * y + z * z);
}

bool AtOrigin(const KZVECTOR4& p) { return p.x == 0.0f && p.y == 0.0f && p.z == 0.0f; }

// Made-up groups of the director's site choice.
bool InGroup(int32_t site, int32_t group) {
  // Groups 1 to 3 split the site numbers without overlap, and a new number from 42 up falls into
  // group 3. The range is not checked, so group 0 accepts any number.
  switch (group) {
    case 0: return true;
    case 1: return (site >= 0 && site <= 5) || site == 14 || site == 15 || (site >= 31 && site <= 39);
    case 2: return (site >= 6 && site <= 13) || site == 40 || site == 41;
    case 3: return (site >= 16 && site <= 30) || site >= 42;
    default: return false;
  }
}

struct DECODED {
  float focal;
  int32_t cut;
  KZVECTOR4 focus, eye, up;
  bool finite;
};

DECODED Decode(const uint8_t* bytes) {
  CAMERA_CAPTURE_RECORD r;
  // Copied out byte by byte, so the record may start at any address.
  std::memcpy(&r, bytes, sizeof r);
  DECODED d;
  // The low bit is the cut flag and the rest is the focal length, mapped from 0..2^31 to 2..99999.
  // 0 gives 2.0, 0x40000000 gives 49998.5 + 2 = 50000.5, and anything above 0x80000000 is held at
  // 99999. Double keeps the low bits that a float would round away.
  const double f = static_cast<double>(r.focal_and_cut & ~1u) * 99997.0 / 2147483648.0 + 2.0;
  d.focal = static_cast<float>(f < 2.0 ? 2.0 : (f > 99999.0 ? 99999.0 : f));
  d.cut = static_cast<int32_t>(r.focal_and_cut & 1u);
  d.focus = {r.focus[0], r.focus[1], r.focus[2], 1.0f};
  d.eye = {r.eye[0], r.eye[1], r.eye[2], 1.0f};
  d.up = {r.up[0], r.up[1], r.up[2], 0.0f};
  // finite also demands a magnitude below 1e9, so a huge but finite coordinate is refused as well.
  d.finite = true;
  for (float v : r.focus) d.finite = d.finite && std::isfinite(v) && std::fabs(v) < 1e9f;
  for (float v : r.eye) d.finite = d.finite && std::isfinite(v) && std::fabs(v) < 1e9f;
  for (float v : r.up) d.finite = d.finite && std::isfinite(v) && std::fabs(v) < 1e9f;
  return d;
}

KZVECTOR4 Mix(const KZVECTOR4& a, const KZVECTOR4& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w};
}

}  // namespace site_choice_local

namespace SCL = site_choice_local;

CAMERA_SITE_SETTINGS& Camera_GetSiteSettings() {
  if (!SCL::settings_ready) Camera_ResetSiteSettings();
  return SCL::settings;
}

void Camera_ResetSiteSettings() {
  CAMERA_SITE_SETTINGS& s = SCL::settings;
  for (int32_t i = 0; i < CAMERA_SITE_COUNT; ++i) {
    s.enabled[i] = Camera_GetSiteDirectorEnabled(i);
    s.chance[i] = 1.0f;
  }
  s.require_unoccluded = 0;
  s.minimum_distance = 0.0f;
  s.maximum_distance = FLT_MAX;
  // 0x8000 is half a turn in 16-bit angles, where 0x4000 is 90 degrees, so these two defaults shut
  // nothing out.
  s.maximum_facing = 0x8000;
  s.maximum_elevation = 0x8000;
  SCL::settings_ready = true;
}

int32_t Camera_IsSiteInGroup(int32_t site, int32_t group) { return SCL::InGroup(site, group) ? 1 : 0; }

const CAMERA_SITE_EVAL* Camera_GetSiteEval(int32_t site) {
  // A record is returned even when it is stale or was never filled; callers check computed.
  return site >= 0 && site < CAMERA_SITE_COUNT ? &SCL::evals[site] : nullptr;
}

void Camera_ClearSiteEvaluations() {
  for (CAMERA_SITE_EVAL& e : SCL::evals) e.computed = 0;
}

void Camera_InitSiteChoice() {
  Camera_ClearSiteEvaluations();
  Camera_ResetObject(&SCL::Scratch());
  SCL::replay_view = GFX_VIEW{};
  // The aspect is applied after the view is cleared, since the assignment above would wipe it.
  if (const auto aspect = Camera_GetServices().VelkoMenu_ApplyViewAspect) aspect(&SCL::replay_view);
  SCL::replay_active = 0;
}

void Camera_EvaluateSite(int32_t site, CAMERA_OBJECT* camera) {
  if (site < 0 || site >= CAMERA_SITE_COUNT || !camera) return;
  CAMERA_SITE_EVAL& e = SCL::evals[site];
  // The first camera to ask in a frame settles the record; another camera asking about the same
  // site gets that result until the records are cleared.
  if (e.computed) return;
  CAMERA_OBJECT& s = SCL::Scratch();
  Camera_CopyStages(&s, camera);
  s.focus.Cut();
  s.time = 0.0f;
  // Follows the stage copy, which brought in the camera's own position. The fixed 40.0 lens below
  // likewise puts every site on equal terms, whatever lens the camera has.
  Camera_SetPositionSite(&s.position, site, &s, 0);
  s.lens.source = 0;
  s.lens.focal_length = 40.0f;
  s.lens.multiplier = 1.0f;
  Camera_UpdateCamera(&s);
  e.focus = s.focus;
  e.position = s.position;
  e.lens = s.lens;
  // Reads the copies in e, so they have to be stored first. computed is set last, once the whole
  // record is filled.
  e.occluded = Camera_IsSubjectOccluded(&e.focus, &e.position.position, 1, 0xFFFFFFFFu);
  e.computed = 1;
}

int32_t Camera_IsSiteCandidate(int32_t site, CAMERA_OBJECT* camera) {
  if (site < 0 || site >= CAMERA_SITE_COUNT || !camera) return 0;
  CAMERA_STATE in = camera->focus.received;
  in.camera = camera;
  CAMERA_STATE out = in;
  // Run for what it leaves in camera->focus, which the usability test and the evaluation's stage
  // copy read next; out is thrown away.
  camera->focus.Update(&in, &out, 0.0f);
  if (!Camera_IsSiteUsable(site, &camera->focus)) return 0;
  Camera_EvaluateSite(site, camera);
  const CAMERA_OBJECT* current = Camera_GetCurrentCamera();
  // The site the current camera already stands at is turned down, so a cut does not land where it
  // began. It has been evaluated by now all the same.
  if (current && current->position.source == CAMERA_POSITION_SITE && current->position.site_record.site == site)
    return 0;
  const CAMERA_SITE_SETTINGS& s = Camera_GetSiteSettings();
  const CAMERA_SITE_EVAL& e = SCL::evals[site];
  if (s.require_unoccluded && e.occluded) return 0;
  const float d = Camera_GetSiteDistance(site);
  // All limits are inclusive. An eye below the subject has a negative elevation and passes any
  // maximum of 0 or more.
  if (d < s.minimum_distance || d > s.maximum_distance) return 0;
  if (Camera_GetSiteFacingAngle(site) > s.maximum_facing) return 0;
  if (Camera_GetSiteElevation(site) > s.maximum_elevation) return 0;
  return 1;
}

int32_t Camera_ChooseSite(CAMERA_OBJECT* camera, int32_t group) {
  const CAMERA_SITE_SETTINGS& s = Camera_GetSiteSettings();
  RANDOM_GENERATOR& g = Util_GetGameRandomGenerator();
  // c and d are the spread and facing angle of the site last taken outright, and both start at
  // half a turn, the worst value. taken counts the sites accepted so far.
  int32_t c = 0x8000, d = 0x8000, taken = 0, result = 0;
  for (int32_t i = 0; i < CAMERA_SITE_COUNT; ++i) {
    // The cheap tests come first, because Camera_IsSiteCandidate may run the whole scratch camera.
    if (!SCL::InGroup(i, group) || !s.enabled[i] || !Camera_IsSiteCandidate(i, camera)) continue;
    const int32_t b = Camera_GetSiteFacingAngle(i);
    const int32_t f = Camera_GetSiteSpread(i);
    // A spread of 1821 (about 10 degrees) or more is accepted only if it is no wider than c.
    if (!(f < 1821 || c >= f)) continue;
    // A site wins outright by narrowing a wide spread while facing within 90 degrees, or by facing
    // over 1820 better. After a site with spread 500 and facing 6000, one with spread 1000 and
    // facing 4000 wins, since 4000 < 6000 - 1820. One facing 7000 does not, but it is under 6000 +
    // 2731 and may join the draw below.
    if ((c > 1820 && f < c && b < 0x4000) || b < d - 1820) {
      result = i, c = f, d = b;
      ++taken;
    } else if (b < std::min(d + 2731, 0x8000) && Util_RandomChance(s.chance[i])) {
      ++taken;
      // The newcomer replaces the result with odds of 1 in taken. c and d stay as they were, so
      // the band for joining does not drift with the draw.
      if (g.Next() % static_cast<uint64_t>(taken) == 0) result = i;
    }
  }
  if (taken) return result;
  // Nothing passed, so the limits, occlusion and the current-site rule are dropped and a usable
  // enabled site of the group is drawn evenly. The n-th one seen replaces the result with odds 1
  // in n: the first of three survives with 1/2 * 2/3 = 1/3. With none usable the answer is site 0,
  // whatever the group.
  int32_t seen = 0;
  for (int32_t i = 0; i < CAMERA_SITE_COUNT; ++i) {
    if (!SCL::InGroup(i, group) || !s.enabled[i]) continue;
    if (!Camera_IsSiteUsable(i, camera ? &camera->focus : nullptr)) continue;
    ++seen;
    if (g.Next() % static_cast<uint64_t>(seen) == 0) result = i;
  }
  return result;
}

int32_t Camera_ChooseNearestSite(CAMERA_OBJECT* camera) {
  const CAMERA_SITE_SETTINGS& s = Camera_GetSiteSettings();
  int32_t best = -1;
  float nearest = FLT_MAX;
  for (int32_t i = 0; i < CAMERA_SITE_COUNT; ++i) {
    if (!s.enabled[i] || !Camera_IsSiteCandidate(i, camera)) continue;
    const float d = Camera_GetSiteDistance(i);
    // On a tie the lower site number stays. Without any candidate the choice falls to
    // Camera_ChooseSite over all sites, which reuses this frame's evaluations.
    if (d < nearest) nearest = d, best = i;
  }
  return best >= 0 ? best : Camera_ChooseSite(camera, 0);
}

void Camera_SetShotSite(CAMERA_OBJECT* camera, int32_t site, int32_t step) {
  if (!camera || site < 0 || site >= CAMERA_SITE_COUNT) return;
  const CAMERA_SITE_EVAL& e = SCL::evals[site];
  // Can happen after a choice, when the fallback site 0 was not usable and so was not evaluated.
  // step matters on this path alone.
  if (!e.computed) {
    Camera_SetPositionSite(&camera->position, site, camera, step);
    return;
  }
  Camera_CopyStageKeepLinks(&camera->position, e.position);
  camera->depth_of_field.enabled = 1;
  Camera_SetHandheldPreset(&camera->handheld_effect, Camera_GetSiteHandheldPreset(site));
}

void Camera_CutToChosenSite() { Camera_CutToGroupSite(0); }

void Camera_CutToNearestSite() {
  CAMERA_OBJECT* camera = Camera_GetCurrentCamera();
  if (camera) Camera_SetShotSite(camera, Camera_ChooseNearestSite(camera), 0);
}

void Camera_CutToGroupSite(int32_t group) {
  CAMERA_OBJECT* camera = Camera_GetCurrentCamera();
  if (camera) Camera_SetShotSite(camera, Camera_ChooseSite(camera, group), 0);
}

int32_t Camera_ElevationAngle(const KZVECTOR4* from, const KZVECTOR4* to) {
  if (!from || !to) return 0;
  const float dx = to->x - from->x, dz = to->z - from->z;
  // The cast to 16 signed bits makes angles below the horizontal negative: 0xE000 becomes -0x2000,
  // or -45 degrees.
  return static_cast<int16_t>(Util_Atan2Angle16(to->y - from->y, std::sqrt(dx * dx + dz * dz)));
}

int32_t Camera_GetEyeElevation(const CAMERA_FOCUS* focus, const CAMERA_POSITION* position) {
  if (!focus || !position) return 0;
  // Measured from the focus point up to the eye, so a camera above its subject has a positive
  // elevation.
  return Camera_ElevationAngle(&focus->output_point, &position->position);
}

int32_t Camera_GetSubjectSpread(const CAMERA_FOCUS* focus, const CAMERA_POSITION* position) {
  if (!focus || !position) return 0;
  const KZVECTOR4& from = position->position;
  // The spread is the widest heading difference, seen from the eye, between target 0 and targets 1
  // and 2. With a single target it is 0, the best value for the choice.
  const int32_t first = Camera_HeadingTo(&from, &focus->targets[0].point);
  int32_t spread = 0;
  const int32_t count = focus->target_count < 3 ? focus->target_count : 3;
  for (int32_t i = 1; i < count; ++i) {
    const KZVECTOR4& p = focus->targets[i].point;
    if (SCL::AtOrigin(p)) continue;
    // The 16-bit cast takes the short way round: headings 0x0100 and 0xFF00 differ by 0x0200, not
    // 0xFE00.
    const int32_t diff = std::abs(static_cast<int32_t>(static_cast<int16_t>(first - Camera_HeadingTo(&from, &p))));
    if (diff > spread) spread = diff;
  }
  return spread;
}

float Camera_GetSiteDistance(int32_t site) {
  const CAMERA_SITE_EVAL* e = Camera_GetSiteEval(site);
  return e ? SCL::Distance(e->focus.output_point, e->position.position) : 0.0f;
}

int32_t Camera_GetSiteElevation(int32_t site) {
  const CAMERA_SITE_EVAL* e = Camera_GetSiteEval(site);
  return e ? Camera_GetEyeElevation(&e->focus, &e->position) : 0;
}

int32_t Camera_GetSiteSpread(int32_t site) {
  const CAMERA_SITE_EVAL* e = Camera_GetSiteEval(site);
  return e ? Camera_GetSubjectSpread(&e->focus, &e->position) : 0;
}

int32_t Camera_GetSiteFacingAngle(int32_t site) {
  const CAMERA_SITE_EVAL* e = Camera_GetSiteEval(site);
  // A focus without a target object counts as faced straight on, so the facing limit does not turn
  // the site down.
  if (!e || !e->focus.targets[0].object) return 0;
  return Camera_GetFacingDifference(e->focus.targets[0].object, &e->position.position);
}

int32_t Camera_IsSiteOccluded(int32_t site) {
  const CAMERA_SITE_EVAL* e = Camera_GetSiteEval(site);
  return e ? e->occluded : 0;
}

KZVECTOR4 Camera_GetSiteEyePoint(int32_t site) {
  const CAMERA_SITE_EVAL* e = Camera_GetSiteEval(site);
  return e ? e->position.position : KZVECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
}

int32_t Camera_PlayReplayCamera(const uint8_t* record, const uint8_t* next_record, float t) {
  if (!record || !next_record) return 0;
  const SCL::DECODED a = SCL::Decode(record), b = SCL::Decode(next_record);
  // On a cut the first record is not used, so damage in it does not matter. The refusal comes
  // before the view or replay_active is touched.
  if (!b.finite || (!b.cut && !a.finite)) return 0;
  if (!std::isfinite(t)) t = 0.0f;
  KZVECTOR4 focus = b.focus, eye = b.eye, up = b.up;
  float focal = b.focal;
  if (!b.cut) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    focus = SCL::Mix(a.focus, b.focus, t);
    eye = SCL::Mix(a.eye, b.eye, t);
    up = SCL::Mix(a.up, b.up, t);
    // Held between the two focal lengths so that rounding cannot overshoot either. From 40 to 60
    // at t = 0.25 it is 45.
    focal = std::fmin(std::fmax(a.focal + (b.focal - a.focal) * t, std::fmin(a.focal, b.focal)),
                      std::fmax(a.focal, b.focal));
  }
  Camera_SetViewLook(&SCL::replay_view, &focus, &eye, &up, focal);
  SCL::replay_active = 1;
  return 1;
}

int32_t Camera_ApplyReplayCamera(const void* capture_source) {
  const CAMERA_SERVICES& sv = Camera_GetServices();
  if (!Camera_GetSystemState().capture_linked || !sv.Replay_GetFirstCaptureEntry || !sv.Replay_FindClip) return 0;
  const void* entry = nullptr;
  const uint8_t* record = nullptr;
  const uint8_t* next = nullptr;
  float fraction = 0.0f;
  if (!sv.Replay_GetFirstCaptureEntry(capture_source, &entry, &record, &next, &fraction)) return 0;
  // A damaged walk that never ends is cut off after a frame's worth of
  // entries.
  for (int32_t guard = 0; entry && guard < 4096; ++guard) {
    // record, next and fraction belong to the current entry and are refilled with every step. The
    // first entry that has a clip and both records ends the walk, even if its pair is then
    // refused.
    if (sv.Replay_FindClip(entry) && record && next) return Camera_PlayReplayCamera(record, next, fraction);
    // Starts at null on each pass, so a step that reports success without naming an entry ends the
    // loop.
    const void* following = nullptr;
    if (!sv.Replay_GetNextCaptureEntry ||
        !sv.Replay_GetNextCaptureEntry(capture_source, entry, &following, &record, &next, &fraction))
      return 0;
    entry = following;
  }
  return 0;
}

GFX_VIEW* Camera_GetReplayView() { return &SCL::replay_view; }
int32_t Camera_IsReplayViewActive() { return SCL::replay_active; }

GFX_VIEW* Camera_GetRenderView() { return SCL::replay_active ? &SCL::replay_view : Camera_GetCurrentView(); }

// Calls ScratchState and not Scratch, so start-up allocates the camera but leaves its reset for
// later.
void Camera_BuildSiteCamera() { (void)SCL::ScratchState(); }
