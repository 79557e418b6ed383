/*
 * Answers script field reads about the broadcast camera: the accessors fill a result from the
 * value being read and return 0 when they have nothing to give. A read starts at the root table,
 * and the result type of each row picks the table for the next read through
 * ScriptBind_FindCameraTypeRows. Camera rows read the camera's stages, preset rows carry a site
 * number, and context rows carry an id that is looked up again at each read. The preset readers
 * rely on PresetMember having evaluated the site first.
 */
#include "script/bind/camera_types.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "camera/core/camera_module.h"
#include "camera/core/camera_object.h"
#include "camera/core/camera_system.h"
#include "camera/core/context_objects.h"
#include "camera/core/occlusion.h"
#include "camera/director/director_stories.h"
#include "camera/sites/site_choice.h"
#include "script/bind/enum_constants.h"
#include "script/bind/script_globals.h"
#include "script/bind/script_types.h"
#include "script/bind/script_value.h"

// The heading is cut to its low 16 bits before scaling, so a negative one wraps into the turn:
// -8192 becomes 57344, which is 315 degrees and sector 1. The limits are inclusive for the lower
// sector: 8192 is exactly 45 degrees and gives 1, while 8193 gives 2.
int32_t ScriptBind_FocusMotionSector(float length, int32_t heading16) {
  // Written as a negation so that a NaN length also gives 0, which a plain test for 60.96 or less
  // would let through.
  if (!(length > 60.96f)) return 0;
  const float h = static_cast<float>(static_cast<uint16_t>(heading16)) * SCRIPT_ANGLE16_TO_DEGREES;
  if (h >= 315.0f || h <= 45.0f) return 1;
  if (h <= 135.0f) return 2;
  if (h >= 225.0f) return 3;
  return 4;
}

int32_t ScriptBind_GetCameraFocusSector(CAMERA_OBJECT* camera) {
  if (!camera) return 0;
  const KZVECTOR4& v = camera->focus.output_velocity;
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w);
  // The motion angle is asked for only past the same 60.96 limit that ScriptBind_FocusMotionSector
  // applies. The two limits must change together, or a heading of 0 could pass for a real one and
  // give sector 1.
  return ScriptBind_FocusMotionSector(length, length > 60.96f ? Camera_GetFocusMotionAngle(camera) : 0);
}

namespace camera_types_local {

// Result types the rows declare. kPresetIdV2 has the same number as SCRIPT_CAMERA, 671, because it
// belongs to the V2 numbering, so it must stay out of the V1 tables.
constexpr uint32_t kOwnedVector = 75;
constexpr uint32_t kVector = 418;
constexpr uint32_t kObject = 172;
constexpr uint32_t kPoint = SCRIPT_TYPE_CONTEXT_DISTANCES;
constexpr uint32_t kPresetIdV2 = 671;

// A null result gives 0, the accessors' failure value, so an accessor that hands its result
// straight to one of these helpers needs no null test of its own.
int32_t Integer(SCRIPT_VALUE* r, int32_t n) { return r ? Script_SetIntValue(r, n, 0) : 0; }
int32_t Real(SCRIPT_VALUE* r, float x) { return r ? Script_SetFloatValue(r, 0, x) : 0; }
int32_t Truth(SCRIPT_VALUE* r, int32_t flag) { return r ? Script_SetBoolValue(r, flag, 0) : 0; }
// Scales without reducing, so the sign and whole turns survive: -16384 reads -90 and 65536 reads
// 360.
int32_t Degrees(SCRIPT_VALUE* r, int32_t angle16) {
  return Real(r, static_cast<float>(angle16) * SCRIPT_ANGLE16_TO_DEGREES);
}
int32_t Owned(SCRIPT_VALUE* r, const KZVECTOR4& p, uint32_t type = 0) {
  const float f[4] = {p.x, p.y, p.z, p.w};
  return r ? Script_SetOwnedVectorValue(r, f, 0, type) : 0;
}
int32_t Vector(SCRIPT_VALUE* r, const KZVECTOR4& p) {
  const float f[4] = {p.x, p.y, p.z, p.w};
  return r ? Script_SetVectorValue(r, f, 0) : 0;
}

// The cast is unchecked, so the value must hold a camera. The position, lens and blend tables read
// through it too, so a view of those types still has to carry the camera's own pointer.
CAMERA_OBJECT* CameraOf(const SCRIPT_VALUE* object) {
  return object ? static_cast<CAMERA_OBJECT*>(const_cast<void*>(Script_GetValueObject(object))) : nullptr;
}
const CAMERA_FOCUS_TARGET* TargetOf(const SCRIPT_VALUE* object) {
  return object ? static_cast<const CAMERA_FOCUS_TARGET*>(Script_GetValueObject(object)) : nullptr;
}

// A focus target's heading in 16-bit units: its object's as the overlays
// give it, else the one the camera gives for its context id.
int32_t TargetHeading(const CAMERA_OBJECT* camera, const CAMERA_FOCUS_TARGET& t) {
  int32_t angle = 0;
  if (t.object) {
    // An object target ends here even when the overlay service is absent: the angle then stays 0
    // and the context lookup below is not tried.
    if (const auto heading = Script_GetSubjectServices().Overlay_GetSubjectHeading) heading(t.object, &angle);
    return angle;
  }
  Camera_GetContextObjectHeading(camera, t.kind, &angle);
  return angle;
}

// The root: the shot camera, stored even when null.
int32_t RootCamera(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  return r ? Script_SetPointerValueAlways(r, Camera_GetShotCamera(), 0) : 0;
}

// The camera; a null camera has no fields.
int32_t Time(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_OBJECT* c = CameraOf(o);
  return c ? Real(r, c->time) : 0;
}
int32_t TargetCount(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_OBJECT* c = CameraOf(o);
  return c ? Integer(r, c->focus.target_count) : 0;
}
int32_t FocusSector(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  CAMERA_OBJECT* c = CameraOf(o);
  return c ? Integer(r, ScriptBind_GetCameraFocusSector(c)) : 0;
}
int32_t View(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return CameraOf(o) ? ScriptBind_ViewAs(o, r) : 0; }
int32_t LensView(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_OBJECT* c = CameraOf(o);
  return c && c->lens.source != 3 ? ScriptBind_ViewAs(o, r) : 0;
}
// Cast accessors take the result first and the value second, the reverse of the others, which is
// why this one enters its table through Cast and not Row.
int32_t LensBlendCast(SCRIPT_VALUE* r, const SCRIPT_VALUE* o) { return CameraOf(o) ? Script_CastToBase(r, o) : 0; }
// K counts targets from 1, the array from 0. With target_count 2, Target<2> hands out targets[1]
// and Target<3> fails. The stored pointer leads into the camera itself, so it is good only as long
// as the camera is.
template <int32_t K>
int32_t Target(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_OBJECT* c = CameraOf(o);
  if (!c || c->focus.target_count < K || !r) return 0;
  return Script_SetPointerValue(r, &c->focus.targets[K - 1], 0);
}
int32_t FocusPoint(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_OBJECT* c = CameraOf(o);
  return c ? Owned(r, c->focus.output_point) : 0;
}
int32_t FocusVelocity(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_OBJECT* c = CameraOf(o);
  return c ? Vector(r, c->focus.output_velocity) : 0;
}
// Taken modulo a turn, 0 to 360.
int32_t FirstTargetHeading(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_OBJECT* c = CameraOf(o);
  if (!c) return 0;
  // fmod keeps the sign of its input, hence the correction after it: -16384 scales to -90 and ends
  // as 270, while 81920 scales to 450 and ends as 90.
  float d = std::fmod(static_cast<float>(TargetHeading(c, c->focus.targets[0])) * SCRIPT_ANGLE16_TO_DEGREES, 360.0f);
  if (d < 0.0f) d += 360.0f;
  return Real(r, d);
}
int32_t FocusDistance(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_OBJECT* c = CameraOf(o);
  return c ? Real(r, Camera_GetFocusToPositionDistance(c)) : 0;
}
int32_t FocusOffset(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_OBJECT* c = CameraOf(o);
  return c ? Owned(r, c->focus.offset) : 0;
}
int32_t Elevation(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_OBJECT* c = CameraOf(o);
  return c ? Degrees(r, Camera_GetEyeElevation(&c->focus, &c->position)) : 0;
}

// The position view.
int32_t PresetIndex(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_OBJECT* c = CameraOf(o);
  return c ? Integer(r, Camera_GetPlacementIndex(c)) : 0;
}
int32_t Source(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_OBJECT* c = CameraOf(o);
  return c ? Integer(r, c->position.source) : 0;
}
int32_t GameplayPreset(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_OBJECT* c = CameraOf(o);
  return c ? Integer(r, Camera_GetGameplayPreset(c)) : 0;
}
int32_t GameplayKind(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_OBJECT* c = CameraOf(o);
  return c ? Integer(r, Camera_GetGameplayKind(c)) : 0;
}
int32_t Position(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_OBJECT* c = CameraOf(o);
  return c ? Owned(r, c->position.position) : 0;
}

// The blends and the lens: the active camera reads its output, any other
// camera its lens stage.
int32_t FocusBlending(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_OBJECT* c = CameraOf(o);
  return c ? Truth(r, c->focus_blend.active) : 0;
}
int32_t LensBlending(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_OBJECT* c = CameraOf(o);
  return c ? Truth(r, c->lens_blend.active) : 0;
}
int32_t Framing(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_OBJECT* c = CameraOf(o);
  // Null has to be turned away first: with no current camera the comparison below would match a
  // null c and then read through it.
  if (!c) return 0;
  return Real(r, c == Camera_GetCurrentCamera() ? Camera_GetFrameWidth(c) : c->lens.frame_width);
}
int32_t FocalLength(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_OBJECT* c = CameraOf(o);
  if (!c) return 0;
  return Real(r, c == Camera_GetCurrentCamera() ? c->pipeline.running.focal_length : c->lens.focal_length);
}
int32_t LensPreset(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_OBJECT* c = CameraOf(o);
  return c ? Integer(r, c->lens.preset) : 0;
}

// A focus target.
int32_t TargetKind(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_FOCUS_TARGET* t = TargetOf(o);
  return t ? Integer(r, t->kind) : 0;
}
int32_t TargetPoint(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_FOCUS_TARGET* t = TargetOf(o);
  return t ? Owned(r, t->point) : 0;
}
int32_t TargetVelocity(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_FOCUS_TARGET* t = TargetOf(o);
  return t ? Vector(r, t->velocity) : 0;
}
// Not reduced to a turn.
int32_t TargetHeadingRow(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_FOCUS_TARGET* t = TargetOf(o);
  // A target value does not say which camera it came from, so the lookup gets a null camera where
  // FirstTargetHeading passes its own. This affects only targets without an object.
  return t ? Degrees(r, TargetHeading(nullptr, *t)) : 0;
}
int32_t TargetObject(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const CAMERA_FOCUS_TARGET* t = TargetOf(o);
  return t && r ? Script_SetPointerValue(r, t->object, 0) : 0;
}

// The presets are the camera sites: naming one evaluates its site for this
// frame from the shot camera (once a frame).
template <int32_t K>
int32_t PresetMember(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  // The value handed back is just the number K, and the preset rows that later read the site by
  // that number do not evaluate it themselves, so the evaluation has to happen here.
  Camera_EvaluateSite(K, Camera_GetShotCamera());
  return Integer(r, K);
}
// The preset a value holds; -1 past the 48 sites (such a value has no
// fields).
int32_t PresetOf(const SCRIPT_VALUE* o) {
  // The limit is V2's count although V1's table stops at preset 33, so the same readers serve both
  // numberings: 47 passes, while 48, a negative number or a null value gives -1.
  const int32_t k = o ? Script_GetValueInt(o) : -1;
  return k >= 0 && k < SCRIPT_CAMERA_PRESETS_V2 ? k : -1;
}
int32_t PresetUsable(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const int32_t k = PresetOf(o);
  return k >= 0 ? Truth(r, Camera_IsSiteCandidate(k, Camera_GetShotCamera())) : 0;
}
int32_t PresetBlocked(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const int32_t k = PresetOf(o);
  return k >= 0 ? Truth(r, Camera_IsSiteOccluded(k)) : 0;
}
int32_t PresetDistance(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const int32_t k = PresetOf(o);
  return k >= 0 ? Real(r, Camera_GetSiteDistance(k)) : 0;
}
int32_t PresetFacing(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const int32_t k = PresetOf(o);
  return k >= 0 ? Degrees(r, Camera_GetSiteFacingAngle(k)) : 0;
}
int32_t PresetElevation(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const int32_t k = PresetOf(o);
  return k >= 0 ? Degrees(r, Camera_GetSiteElevation(k)) : 0;
}
int32_t PresetSpread(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const int32_t k = PresetOf(o);
  return k >= 0 ? Degrees(r, Camera_GetSiteSpread(k)) : 0;
}
int32_t PresetPosition(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  const int32_t k = PresetOf(o);
  return k >= 0 ? Owned(r, Camera_GetSiteEyePoint(k)) : 0;
}

// A context id: the object it names now and where it is (the object's root
// joint, else the point the camera keeps for the id), and its direction.
struct PLACE {
  const CAMERA_GAME_OBJECT* object;
  KZVECTOR4 position;
  KZVECTOR4 direction;
};
PLACE PlaceOfId(int32_t id) {
  // These defaults are what a caller sees when the object is found but an overlay service is
  // absent: the position stays at the origin and the direction at zero.
  PLACE p{Camera_ResolveContextObject(nullptr, id), {0.0f, 0.0f, 0.0f, 1.0f}, {}};
  if (p.object) {
    const SCRIPT_SUBJECT_SERVICES& s = Script_GetSubjectServices();
    float f[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (s.Overlay_GetSubjectJointPosition) s.Overlay_GetSubjectJointPosition(p.object, 0, f);
    p.position = {f[0], f[1], f[2], 1.0f};
    float d[4] = {};
    if (s.Overlay_GetSubjectFacing) s.Overlay_GetSubjectFacing(p.object, d);
    p.direction = {d[0], d[1], d[2], d[3]};
  } else {
    Camera_GetFocusKindPoint(nullptr, id, &p.position, &p.direction);
  }
  // The kept-point lookup is handed the whole vector, so w is forced to 1 after it. The distance
  // rows need this for the w parts of two places to cancel.
  p.position.w = 1.0f;
  return p;
}
PLACE PlaceOf(const SCRIPT_VALUE* o) { return PlaceOfId(o ? Script_GetValueInt(o) : 0); }
int32_t ContextResolves(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  if (!o) return 0;
  return Truth(r, Camera_ResolveContextObject(nullptr, Script_GetValueInt(o)) != nullptr);
}
// Whether the active camera sees the id: never while it runs the gameplay
// camera's position; else a focus stage of its own on the id, tested for
// line of sight from the camera's eye. The stage belongs to no camera, so
// the ids that name a camera's own points (2-4) leave every camera as it is.
int32_t ContextInView(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  if (!o || !r) return 0;
  const CAMERA_OBJECT* active = Camera_GetCurrentCamera();
  if (!active || active->position.source == CAMERA_POSITION_GAMEPLAY) return Truth(r, 0);
  static CAMERA_FOCUS scratch;
  // The stage is static and outlives the call, so its camera is cleared before each new source is
  // set; nothing left from an earlier call may tie it to a camera. Sharing it also keeps this row
  // to one thread.
  scratch.received.camera = nullptr;
  Camera_SetFocusSource(&scratch, Script_GetValueInt(o));
  const KZVECTOR4* eye = Camera_GetEyePosition();
  return Truth(r, eye && !Camera_IsSubjectOccluded(&scratch, eye, 1, 0xFFFFFFFFu));
}
int32_t ContextObject(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  if (!o || !r) return 0;
  return Script_SetPointerValue(r, Camera_ResolveContextObject(nullptr, Script_GetValueInt(o)), 0);
}
int32_t ContextPosition(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return o ? Owned(r, PlaceOf(o).position) : 0; }
int32_t ContextDirection(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return o ? Vector(r, PlaceOf(o).direction) : 0; }
// The same position as ContextPosition gives, but typed kPoint, so that the next read on it goes
// to the PointDistance rows.
int32_t ContextPoint(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) { return o ? Owned(r, PlaceOf(o).position, kPoint) : 0; }
// From the active camera's position (its position stage's point); the
// difference of two positions has w 0.
int32_t ContextDistance(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  if (!o || !r) return 0;
  const KZVECTOR4 p = PlaceOf(o).position;
  if (!Owned(r, p)) return 0;
  const KZVECTOR4* at = Camera_GetPositionStagePoint();
  // Without a position stage point the distance is taken from the origin. Both sides have w 1, so
  // dw is 0, and a place at 300, 400, 0 measured from the origin gives 500.
  const KZVECTOR4 c = at ? KZVECTOR4{at->x, at->y, at->z, 1.0f} : KZVECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
  const float dx = p.x - c.x, dy = p.y - c.y, dz = p.z - c.z, dw = p.w - c.w;
  return Real(r, std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw));
}

// A stored reference position (four floats in cm): row k its distance to
// the place of context id 7 + k (the attacked basket, the two baskets, the
// two sidelines), each a point the camera keeps.
template <int32_t K>
int32_t PointDistance(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  if (!o || !r) return 0;
  float f[4];
  Script_GetValueVector(o, f);
  // The table uses K from 0 to 4, hence ids 7 to 11. The place is looked up at each read, so the
  // distance follows a point that moves after the reference was stored. The stored w counts too;
  // ContextPoint leaves it at 1, which cancels.
  const KZVECTOR4 p = PlaceOfId(7 + K).position;
  const float dx = f[0] - p.x, dy = f[1] - p.y, dz = f[2] - p.z, dw = f[3] - p.w;
  return Script_SetFloatValue(r, 0, std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw));
}

constexpr SCRIPT_FIELD_ROW Row(uint32_t type, SCRIPT_ACCESSOR f) { return Script_ObjectRow(type, f); }
// A cast accessor has its own signature, so it goes in the cast member and the row is marked
// SCRIPT_CALL_CAST. Mark and member must agree, or the function would be called with its arguments
// in the wrong order.
constexpr SCRIPT_FIELD_ROW Cast(uint32_t type, SCRIPT_CAST_ACCESSOR f) {
  SCRIPT_FIELD_ROW r{type, SCRIPT_CALL_CAST, {}};
  r.accessor.cast = f;
  return r;
}

// Makes one row per index, with the preset number fixed at compile time as FIRST + I, then an
// empty end row. For V2, FIRST is 34 with 14 indices, giving presets 34 to 47 in 15 entries.
template <size_t FIRST, size_t... I>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(I) + 1> PresetRows(uint32_t type, std::index_sequence<I...>) {
  return {Row(type, &PresetMember<static_cast<int32_t>(FIRST + I)>)..., SCRIPT_FIELD_ROW{}};
}

// Rows carry no field number, so their order is the numbering, and one added in the middle would
// shift those after it. A constant 0 is enough for the preset enumeration because its members
// ignore the value they are read from.
const std::array<SCRIPT_FIELD_ROW, 4> kRoot = {Row(SCRIPT_CAMERA, &RootCamera),
                                               Script_ObjectRow(SCRIPT_CAMERA_PRESET_ENUM, &ScriptBind_ConstantGetter<0>),
                                               Row(SCRIPT_TYPE_CONTEXT_OBJECTS, &ScriptBind_Retype), SCRIPT_FIELD_ROW{}};
// Type 0 goes with the rows here that store a float, type 1 with those that store an integer. The
// two View entries share an accessor and differ only in their result type.
const std::array<SCRIPT_FIELD_ROW, 17> kCamera = {
    Row(0, &Time),
    Row(1, &TargetCount),
    Row(1, &FocusSector),
    Row(SCRIPT_CAMERA_POSITION, &View),
    Row(SCRIPT_CAMERA_FOCUS_TARGET, &Target<1>),
    Row(SCRIPT_CAMERA_FOCUS_TARGET, &Target<2>),
    Row(SCRIPT_CAMERA_FOCUS_TARGET, &Target<3>),
    Row(SCRIPT_CAMERA_FOCUS_BLEND, &View),
    Row(kOwnedVector, &FocusPoint),
    Row(kVector, &FocusVelocity),
    Row(0, &FirstTargetHeading),
    Row(0, &FocusDistance),
    Row(kOwnedVector, &FocusOffset),
    Row(0, &Elevation),
    Row(SCRIPT_CAMERA_LENS, &LensView),
    Cast(SCRIPT_CAMERA_LENS_BLEND, &LensBlendCast),
    SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 6> kPosition = {Row(1, &PresetIndex),   Row(1, &Source),
                                                   Row(1, &GameplayPreset), Row(1, &GameplayKind),
                                                   Row(kOwnedVector, &Position), SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 2> kFocusBlend = {Row(1, &FocusBlending), SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 2> kLensBlend = {Row(1, &LensBlending), SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 4> kLens = {Row(0, &Framing), Row(0, &FocalLength), Row(1, &LensPreset),
                                               SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 6> kTarget = {Row(1, &TargetKind),       Row(kOwnedVector, &TargetPoint),
                                                 Row(kVector, &TargetVelocity), Row(0, &TargetHeadingRow),
                                                 Row(kObject, &TargetObject),   SCRIPT_FIELD_ROW{}};
// Row index and preset number are equal in this table, while row 0 of kPresetsV2 is preset 34.
const auto kPresets = PresetRows<0>(SCRIPT_CAMERA_PRESET_ID, std::make_index_sequence<SCRIPT_CAMERA_PRESETS_V1>());
const std::array<SCRIPT_FIELD_ROW, 8> kPresetId = {
    Row(1, &PresetUsable),   Row(1, &PresetBlocked), Row(0, &PresetDistance),         Row(0, &PresetFacing),
    Row(0, &PresetElevation), Row(0, &PresetSpread),  Row(kOwnedVector, &PresetPosition), SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 8> kContextId = {
    Row(1, &ContextResolves),         Row(1, &ContextInView),  Row(kObject, &ContextObject),
    Row(kOwnedVector, &ContextPosition), Row(kVector, &ContextDirection), Row(kPoint, &ContextPoint),
    Row(0, &ContextDistance),         SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 6> kPointDistances = {
    Row(SCRIPT_TYPE_DISTANCE, &PointDistance<0>), Row(SCRIPT_TYPE_DISTANCE, &PointDistance<1>),
    Row(SCRIPT_TYPE_DISTANCE, &PointDistance<2>), Row(SCRIPT_TYPE_DISTANCE, &PointDistance<3>),
    Row(SCRIPT_TYPE_DISTANCE, &PointDistance<4>), SCRIPT_FIELD_ROW{}};
const auto kPresetsV2 = PresetRows<SCRIPT_CAMERA_PRESETS_V1>(
    kPresetIdV2, std::make_index_sequence<SCRIPT_CAMERA_PRESETS_V2 - SCRIPT_CAMERA_PRESETS_V1>());

}  // namespace camera_types_local
namespace CTL = camera_types_local;

// Leaves out the empty end row of kPresetsV2, so a reader must go by the declared length and not
// look for an end.
const SCRIPT_FIELD_ROW ScriptBind_CameraPresetRowsV2[SCRIPT_CAMERA_PRESETS_V2 - SCRIPT_CAMERA_PRESETS_V1] = {
    CTL::kPresetsV2[0], CTL::kPresetsV2[1], CTL::kPresetsV2[2],  CTL::kPresetsV2[3],  CTL::kPresetsV2[4],
    CTL::kPresetsV2[5], CTL::kPresetsV2[6], CTL::kPresetsV2[7],  CTL::kPresetsV2[8],  CTL::kPresetsV2[9],
    CTL::kPresetsV2[10], CTL::kPresetsV2[11], CTL::kPresetsV2[12], CTL::kPresetsV2[13],
};

// An unknown type returns null and leaves count as it was, so a caller must test the pointer
// before using the count.
const SCRIPT_FIELD_ROW* ScriptBind_FindCameraTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case SCRIPT_CAMERA_ROOT: return Script_TableRows(CTL::kRoot, count);
    case SCRIPT_CAMERA: return Script_TableRows(CTL::kCamera, count);
    case SCRIPT_CAMERA_POSITION: return Script_TableRows(CTL::kPosition, count);
    case SCRIPT_CAMERA_FOCUS_BLEND: return Script_TableRows(CTL::kFocusBlend, count);
    case SCRIPT_CAMERA_FOCUS_TARGET: return Script_TableRows(CTL::kTarget, count);
    case SCRIPT_CAMERA_LENS: return Script_TableRows(CTL::kLens, count);
    case SCRIPT_CAMERA_LENS_BLEND: return Script_TableRows(CTL::kLensBlend, count);
    case SCRIPT_CAMERA_PRESET_ENUM: return Script_TableRows(CTL::kPresets, count);
    case SCRIPT_CAMERA_PRESET_ID: return Script_TableRows(CTL::kPresetId, count);
    case SCRIPT_TYPE_CONTEXT_OBJECT: return Script_TableRows(CTL::kContextId, count);
    case CTL::kPoint: return Script_TableRows(CTL::kPointDistances, count);
    default: return nullptr;
  }
}
