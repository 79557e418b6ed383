/*
 * Hooks the scripts' stage natives, two field types and two globals up to arena, overlay and
 * announcer functions held in one process-wide table. ScriptBind_SetStageServices copies that
 * table in, and ScriptBind_InstallStageNatives registers the natives under their V1 rows and the
 * matching V2 rows. A script call then runs from the native through S() to the service. The table
 * is read at call time, so setting the services and installing the natives can come in either
 * order. A null entry turns the native that needs it into a no-op, or its reader's answer into 0.
 */
#include "script/bind/stage_natives.h"

#include "engine/math/random.h"
#include "gameplay/gametype/core/director_event_ids.h"
#include "script/bind/script_bind.h"
#include "script/bind/script_globals.h"
#include "script/bind/script_value.h"
#include "script/natives/native_call.h"

namespace stage_natives_local {

SCRIPT_STAGE_SERVICES services{};
const SCRIPT_STAGE_SERVICES& S() { return services; }

constexpr int32_t kPropModeHelicopter = 6;

// The first active element among the keys, in order; null when none is.
const void* FirstActive(std::initializer_list<int32_t> keys) {
  // Order decides between several active elements: with {1, 11, 10, 9} and both 11 and 9 active,
  // the element of key 11 is returned.
  if (!S().Overlay_FindActiveElement) return nullptr;
  for (int32_t key : keys)
    if (const void* e = S().Overlay_FindActiveElement(key)) return e;
  return nullptr;
}

// Clamps the arena's count to 0..SCRIPT_FEATURE_VARIANTS_MAX: 9 gives 6, -2 gives 0. Both ways of
// showing a variant take their upper bound from here, so an index they pass on stays below 6.
int32_t VariantCount() {
  const int32_t n = S().Arena_GetFeatureVariantCount ? S().Arena_GetFeatureVariantCount() : 0;
  return n < 0 ? 0 : n < SCRIPT_FEATURE_VARIANTS_MAX ? n : SCRIPT_FEATURE_VARIANTS_MAX;
}
void ClearSharedWord() {
  if (S().Arena_SetSharedWord) S().Arena_SetSharedWord(0);
}

void SetPropByte(uint8_t value) {
  if (S().Arena_SetPropByte) S().Arena_SetPropByte(value);
}
// The telemetry flag is set whenever a recording runs, also when the presentation flag is being
// set to 0.
void SetPresentationFlag(uint8_t flag) {
  if (S().Arena_SetPresentationFlag) S().Arena_SetPresentationFlag(flag);
  if (S().Overlay_IsTelemetryRecording && S().Overlay_IsTelemetryRecording() && S().Overlay_SetTelemetryFlag)
    S().Overlay_SetTelemetryFlag();
}
bool InHelicopterMode() { return S().Arena_GetPropMode && S().Arena_GetPropMode() == kPropModeHelicopter; }
// Outside mode 6 the request is dropped. The present target is read first because the service
// wants the old and the new one: with 12 in force, a request for 30 passes (12, 30, 1). The last
// argument is 1 even when both are equal.
void RetargetProp(int32_t target) {
  if (!InHelicopterMode() || !S().Arena_SetPropTargets) return;
  const int32_t current = S().Arena_GetPropTarget ? S().Arena_GetPropTarget() : 0;
  S().Arena_SetPropTargets(current, target, 1);
}
// An id of 0 has the same effect as ClearPropTarget.
void SetPropTarget(uint16_t id) { RetargetProp(id); }
void ClearPropTarget() { RetargetProp(0); }

// Key 1 takes any count and index. Key 11 stands in for it when count is at most 9 and index at
// most 25, so count 10 with key 1 inactive changes nothing.
void SetElementValue(uint16_t count, uint16_t index, float value) {
  if (!S().Overlay_SetElementValue || !S().Overlay_FindActiveElement) return;
  const void* e = S().Overlay_FindActiveElement(1);
  if (!e && count <= 9 && index <= 25) e = S().Overlay_FindActiveElement(11);
  if (e) S().Overlay_SetElementValue(e, count, index, value);
}
void SetElementValues(float a, float b) {
  const void* e = FirstActive({1, 11, 10, 9});
  if (e && S().Overlay_SetElementValues) S().Overlay_SetElementValues(e, a, b);
}

// Subjects are resolved through the subject services, a table separate from the one in this
// namespace; null means the line natives below add nothing.
const void* SubjectObject(int32_t subject) {
  const auto f = Script_GetSubjectServices().Overlay_GetSubjectObject;
  return f ? f(subject) : nullptr;
}
const void* SubjectValue(int32_t subject) {
  const auto f = Script_GetSubjectServices().Overlay_GetSubjectValue;
  return f ? f(subject) : nullptr;
}

// One announcer's line-sequence natives; A is SCRIPT_ANNOUNCER_*.
template <int32_t A>
struct ANNOUNCER {
  static void Begin() {
    if (S().Audio_BeginLineSequence) S().Audio_BeginLineSequence(A);
  }
  static void HandOver() {
    if (S().Audio_HandOverLineSequence) S().Audio_HandOverLineSequence(A);
  }
  // The script's 16 bits are read as signed here, so 65535 reaches the announcer as -1. Slot below
  // passes its value unsigned.
  static void Kind(uint16_t kind) {
    if (S().Audio_SetLineSequenceKind) S().Audio_SetLineSequenceKind(A, static_cast<int16_t>(kind));
  }
  static void Slot(uint16_t value) {
    if (S().Audio_SetLineSequenceSlot) S().Audio_SetLineSequenceSlot(A, value);
  }
  static void Extra() {
    if (S().Audio_SetLineSequenceExtra) S().Audio_SetLineSequenceExtra(A);
  }
  static void Interrupt() {
    if (S().Audio_InterruptAnnouncer) S().Audio_InterruptAnnouncer(A);
  }
  static void Line(int32_t line, int32_t subject, int32_t variant) {
    if (S().Audio_AddSequenceLine) S().Audio_AddSequenceLine(A, line, subject, variant);
  }
  // Takes the subject before the line, the reverse of the other line natives. Both are int32_t, so
  // a swap would compile and quietly exchange the script's arguments.
  static void ObjectLine(int32_t subject, int32_t line, int32_t variant) {
    const void* object = SubjectObject(subject);
    if (object && S().Audio_AddObjectLine) S().Audio_AddObjectLine(A, object, line, variant);
  }
  static void PlayerLine(int32_t line, int32_t subject, int32_t variant, int32_t extra) {
    const void* player = SubjectObject(subject);
    if (player && S().Audio_AddPlayerLine) S().Audio_AddPlayerLine(A, player, line, variant, extra);
  }
  // Looks the subject up as a value, not as an object, so a subject that has one but not the other
  // works in just one of PlayerLine and ValueLine.
  static void ValueLine(int32_t line, int32_t subject, int32_t variant, int32_t extra) {
    const void* value = SubjectValue(subject);
    if (value && S().Audio_AddValueLine) S().Audio_AddValueLine(A, value, line, variant, extra);
  }
  static void Number(float number) {
    if (S().Audio_AddNumberLine) S().Audio_AddNumberLine(A, number);
  }
  static void Stop() {
    if (S().Audio_StopLineSequence) S().Audio_StopLineSequence(A);
  }
};
using COMMENTARY = ANNOUNCER<SCRIPT_ANNOUNCER_COMMENTARY>;
using PUBLIC_ADDRESS = ANNOUNCER<SCRIPT_ANNOUNCER_PUBLIC_ADDRESS>;

// Erases the signature so that natives with different parameters fit one table. The compiler no
// longer checks them after this, so a native's parameter list must keep matching what its script
// row passes.
template <typename F>
SCRIPT_NATIVE_FN N(F* f) {
  return reinterpret_cast<SCRIPT_NATIVE_FN>(f);
}

// Reports the clamped count, so scripts see the same limit that ScriptBind_ShowFeatureVariant
// applies.
int32_t FeatureCount(SCRIPT_VALUE* result, uint32_t) { return Script_SetIntValue(result, VariantCount(), 0); }
int32_t FeatureShown(SCRIPT_VALUE* result, uint32_t) {
  return Script_SetBoolValue(result, S().Arena_HasShownFeatureVariant ? S().Arena_HasShownFeatureVariant() : 0, 0);
}
int32_t PresentationFlag(SCRIPT_VALUE* result, uint32_t) {
  return Script_SetBoolValue(result, S().Arena_GetPresentationFlag ? S().Arena_GetPresentationFlag() : 0, 0);
}
// A row's place is its field number, and the empty row closes the table.
constexpr std::array<SCRIPT_FIELD_ROW, 3> kFeatureScene = {Script_IndexedRow(1, &FeatureCount),
                                                           Script_IndexedRow(1, &FeatureShown), SCRIPT_FIELD_ROW{}};
constexpr std::array<SCRIPT_FIELD_ROW, 2> kArenaFlags = {Script_IndexedRow(1, &PresentationFlag), SCRIPT_FIELD_ROW{}};

int32_t FeatureSceneGlobal(const SCRIPT_EVENT* context, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetPointerValueAlways(result, context ? context->node : nullptr, 0);
}
int32_t PropValueGlobal(SCRIPT_VALUE* result, uint32_t) {
  return Script_SetIntValue(result, S().Arena_GetPropValue ? S().Arena_GetPropValue() : 0, 0);
}

}  // namespace stage_natives_local
namespace STGL = stage_natives_local;

// The struct is copied, so the caller's may be a temporary, but the functions it points to must
// stay callable until the next set.
void ScriptBind_SetStageServices(const SCRIPT_STAGE_SERVICES* services) {
  STGL::services = services ? *services : SCRIPT_STAGE_SERVICES{};
}
const SCRIPT_STAGE_SERVICES& ScriptBind_GetStageServices() { return STGL::services; }

// A locked level overrides the request: asking for 0.3 sets 1.0. Without a lock query the level
// counts as unlocked.
void ScriptBind_SetArenaLevel(float level) {
  if (!STGL::S().Arena_SetLevel) return;
  const bool locked = STGL::S().Arena_IsLevelLocked && STGL::S().Arena_IsLevelLocked();
  STGL::S().Arena_SetLevel(locked ? 1.0f : level);
}

// The rate is signed: from level 1.0 to 0.2 in 4 seconds it is -0.2 a second. Below 0.01 seconds,
// zero and negatives included, the division is skipped and the rate is 1.0.
void ScriptBind_RampArenaLevel(float target, float seconds) {
  if (!STGL::S().Arena_RampLevel) return;
  const float current = STGL::S().Arena_GetLevel ? STGL::S().Arena_GetLevel() : 0.0f;
  STGL::S().Arena_RampLevel(target, seconds < 0.01f ? 1.0f : (target - current) / seconds);
}

void ScriptBind_SetArenaPropMode(uint8_t mode) {
  // Without the arena's props there is no mode to change (nor an event).
  if (!STGL::S().Arena_SetPropMode || !STGL::S().Arena_GetPropMode) return;
  // Must be read before the mode is set; afterwards it would already show 6 and the change into
  // helicopter mode would go unnoticed.
  const int32_t before = STGL::S().Arena_GetPropMode ? STGL::S().Arena_GetPropMode() : 0;
  if (STGL::S().Arena_SetPropMode) STGL::S().Arena_SetPropMode(mode);
  // Asking for 6 again while it is in force raises no second event.
  if (mode == STGL::kPropModeHelicopter && before != STGL::kPropModeHelicopter)
    ScriptBind_RaiseGameEventEx(DIRECTOR_EVENT_HELICOPTER_PRESENT);
}

// The shared word is cleared even when the index is then refused, as index 6 is with six variants.
void ScriptBind_ShowFeatureVariant(uint8_t index) {
  STGL::ClearSharedWord();
  if (index < STGL::VariantCount() && STGL::S().Arena_ShowFeatureVariant) STGL::S().Arena_ShowFeatureVariant(index);
}

void ScriptBind_ShowRandomFeatureVariant() {
  STGL::ClearSharedWord();
  const int32_t n = STGL::VariantCount();
  if (n <= 0 || !STGL::S().Arena_ShowFeatureVariant) return;
  // The generator is drawn from just when there is a variant to show. The modulo keeps the index
  // in 0..n-1: a draw of 17 with six variants shows 5. The check for n above also keeps the
  // divisor from being zero.
  STGL::S().Arena_ShowFeatureVariant(static_cast<int32_t>(Util_GetRandomGenerator().Next() % static_cast<uint64_t>(n)));
}

int32_t ScriptBind_GetActiveOverlayValue(SCRIPT_VALUE* result, uint32_t) {
  const void* e = STGL::FirstActive({1, 11, 10, 9});
  return Script_SetIntValue(result, e && STGL::S().Overlay_GetElementValue ? STGL::S().Overlay_GetElementValue(e) : 0, 0);
}

void ScriptBind_InstallStageNatives() {
  using C = STGL::COMMENTARY;
  using P = STGL::PUBLIC_ADDRESS;
  // The two announcers' blocks don't run in step: the public address has no ObjectLine or Number
  // native, so PlayerLine is 1552 for one and 1563 for the other. Take each row number from the
  // table, not from an offset.
  const struct {
    uint32_t v1_row;
    SCRIPT_NATIVE_FN native;
  } rows[] = {
      {1423, STGL::N(&STGL::SetPropByte)},        {1424, STGL::N(&STGL::SetPresentationFlag)},
      {1425, STGL::N(&ScriptBind_SetArenaLevel)}, {1426, STGL::N(&ScriptBind_RampArenaLevel)},
      {1427, STGL::N(&ScriptBind_SetArenaPropMode)}, {1428, STGL::N(&STGL::SetPropTarget)},
      {1429, STGL::N(&STGL::ClearPropTarget)},    {1456, STGL::N(&ScriptBind_ShowFeatureVariant)},
      {1457, STGL::N(&ScriptBind_ShowRandomFeatureVariant)}, {1847, STGL::N(&STGL::SetElementValue)},
      {1849, STGL::N(&STGL::SetElementValues)},
      {1544, STGL::N(&C::Begin)},  {1545, STGL::N(&C::HandOver)},   {1546, STGL::N(&C::Kind)},
      {1547, STGL::N(&C::Slot)},   {1548, STGL::N(&C::Extra)},      {1549, STGL::N(&C::Interrupt)},
      {1550, STGL::N(&C::Line)},   {1551, STGL::N(&C::ObjectLine)}, {1552, STGL::N(&C::PlayerLine)},
      {1553, STGL::N(&C::ValueLine)}, {1554, STGL::N(&C::Number)},  {1555, STGL::N(&C::Stop)},
      {1556, STGL::N(&P::Begin)},  {1557, STGL::N(&P::HandOver)},   {1558, STGL::N(&P::Kind)},
      {1559, STGL::N(&P::Slot)},   {1560, STGL::N(&P::Extra)},      {1561, STGL::N(&P::Interrupt)},
      {1562, STGL::N(&P::Line)},   {1563, STGL::N(&P::PlayerLine)}, {1564, STGL::N(&P::ValueLine)},
      {1565, STGL::N(&P::Stop)},
  };
  for (const auto& r : rows) {
    Script_SetNativeRow(1, r.v1_row, r.native, nullptr);
    // A negative answer means the native has no V2 row; it has to be tested before the cast, which
    // would turn -1 into a huge row number.
    const int32_t v2 = Script_GetV2NativeRow(r.v1_row);
    if (v2 >= 0) Script_SetNativeRow(0, static_cast<uint32_t>(v2), r.native, nullptr);
  }
}

// Writes these two entries and leaves the rest of the caller's table as it was.
void ScriptBind_FillStageGlobals(SCRIPT_GLOBAL_CALLS* calls) {
  if (!calls) return;
  calls->type703 = &STGL::FeatureSceneGlobal;
  calls->arena_word = &STGL::PropValueGlobal;
}

const SCRIPT_FIELD_ROW* ScriptBind_FindStageTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case SCRIPT_TYPE_FEATURE_SCENE: return Script_TableRows(STGL::kFeatureScene, count);
    case SCRIPT_TYPE_ARENA_FLAGS: return Script_TableRows(STGL::kArenaFlags, count);
    // The count is not written here, so a caller must test the returned pointer before using it.
    default: return nullptr;
  }
}
