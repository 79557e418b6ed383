/*
 * Lets script rules read the virtual director through tables of field rows. A rule names a type
 * number and a field; ScriptBind_FindDirectorTypeRows picks the table for the type, and the
 * field's position in it picks a result type and an accessor. The accessors ignore the object they
 * are called on and ask the Camera_ functions for the present state, so nothing is kept between
 * calls. Handle rows link the tables: they store a constant 0 under another type's number, and the
 * next field is looked up in that type's table. A return of 0 from an accessor means the field has
 * no value.
 */
#include "script/bind/director_types.h"

#include <array>

#include "camera/director/director_stories.h"
#include "script/bind/enum_constants.h"
#include "script/bind/script_value.h"
#include "script/bind/stat_line_fields.h"


namespace director_types_local {

// The shared tail of the integer rows: a null result gives 0, the same answer as a field without a
// value. The Camera_ getter is an argument here, so it has already run by the time the null test
// is made.
int32_t Integer(SCRIPT_VALUE* r, int32_t n) { return r ? Script_SetIntValue(r, n, 0) : 0; }
// The setter takes the number as its third argument, while the integer setter takes it as its
// second.
int32_t Real(SCRIPT_VALUE* r, float x) { return r ? Script_SetFloatValue(r, 0, x) : 0; }

int32_t Active(const SCRIPT_VALUE*, SCRIPT_VALUE* r) { return Integer(r, Camera_IsDirectorActive()); }
int32_t ShotId(const SCRIPT_VALUE*, SCRIPT_VALUE* r) { return Integer(r, Camera_GetShotKey()); }
// The shot one level down; none on the bottom level.
int32_t ShotBelow(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  // Leaves before asking for the previous shot, since index 0 has nothing beneath it. The result
  // is not written, so a rule sees a missing value and not a shot id of 0.
  if (Camera_GetTopShotIndex() == 0) return 0;
  return Integer(r, Camera_GetPreviousShotKey());
}
int32_t Elapsed(const SCRIPT_VALUE*, SCRIPT_VALUE* r) { return Real(r, Camera_GetShotElapsed()); }
int32_t LastFired(const SCRIPT_VALUE*, SCRIPT_VALUE* r) { return Integer(r, Camera_GetLastFiredCondition()); }
int32_t Cuts(const SCRIPT_VALUE*, SCRIPT_VALUE* r) { return Integer(r, Camera_GetShotCutCount()); }
int32_t SinceCut(const SCRIPT_VALUE*, SCRIPT_VALUE* r) { return Real(r, Camera_GetShotSinceCut()); }
template <int32_t K>
int32_t Variable(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  // Just the low byte reaches the rule, so the field ranges over 0 to 255: a register holding
  // 0x1FF reads as 255, and so does one holding -1.
  return Integer(r, Camera_GetShotRegister(K) & 0xFF);
}
int32_t Counter(const SCRIPT_VALUE*, SCRIPT_VALUE* r) { return Integer(r, Camera_GetShotCounter()); }
int32_t Watched(const SCRIPT_VALUE*, SCRIPT_VALUE* r) { return Integer(r, Camera_GetInterestSubject()); }
template <int32_t SLOT>
int32_t ShotSlot(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  // Cut to the low byte like the shot's variables. SLOT counts from 1 in the table below, so field
  // 0 of the slots type reads slot 1 and field 7 reads slot 8.
  return Integer(r, Camera_GetShotValueSlot(SLOT) & 0xFF);
}

// The current replay.
int32_t ReplayClass(const SCRIPT_VALUE*, SCRIPT_VALUE* r) { return Integer(r, Camera_GetSelectedCategory()); }
int32_t ReplayKind(const SCRIPT_VALUE*, SCRIPT_VALUE* r) { return Integer(r, Camera_GetSelectionKind()); }
int32_t FirstPlayer(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  // Players go through the object setter and teams through the pointer setter; the row's result
  // type in kReplay has to agree with the one used here.
  return r ? Script_SetObjectValue(r, Camera_GetSelectionSubjectA(), 0) : 0;
}
int32_t SecondPlayer(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  return r ? Script_SetObjectValue(r, Camera_GetSelectionSubjectB(), 0) : 0;
}
int32_t FirstTeam(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  return r ? Script_SetPointerValue(r, Camera_GetSelectionTeam(), 0) : 0;
}
int32_t SecondTeam(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  return r ? Script_SetPointerValue(r, Camera_GetSelectionOtherTeam(), 0) : 0;
}

// The firing markers: 0 the tag, 1 the second value, 2 the offset, 3 the
// fire count. The clock marker's tag has a value only after the clock
// watcher (24) fired last; its count is stored as a real.
template <int32_t ROW>
int32_t ReelMarker(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  // ROW is a template argument, so each instance has one live branch. Any number other than 0, 1
  // or 2 falls through to the count.
  if (ROW == 0) return Integer(r, Camera_GetFiringReelCueKind());
  if (ROW == 1) return Integer(r, Camera_GetFiringReelCueEventKind());
  if (ROW == 2) return Real(r, Camera_GetFiringReelCueOffset());
  return Integer(r, Camera_GetFiringReelCueCount());
}
constexpr int32_t kClockWatcher = 24;
template <int32_t ROW>
int32_t ClockMarker(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  // The tag alone is tied to the last watcher. While another one fired last this row has no value,
  // yet the three rows after it still answer.
  if (ROW == 0) return Camera_GetLastFiredCondition() == kClockWatcher ? Integer(r, Camera_GetFiringClockCueKind()) : 0;
  if (ROW == 1) return Integer(r, Camera_GetFiringClockCueEventKind());
  if (ROW == 2) return Real(r, Camera_GetFiringClockCueOffset());
  return Real(r, static_cast<float>(Camera_GetFiringClockCueCount()));
}

// Candidate classes 2 realtime, 4 montage, 3 highlight.
template <int32_t CATEGORY>
int32_t Candidates(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  // The table lists the classes as 2, 4, 3, so field 1 counts class 4 and field 2 counts class 3.
  return Integer(r, Camera_CountCandidatesOfCategory(CATEGORY));
}
int32_t FocusRequests(const SCRIPT_VALUE*, SCRIPT_VALUE* r) { return Integer(r, Camera_CountFocusRequests()); }

constexpr SCRIPT_FIELD_ROW Row(uint32_t type, SCRIPT_ACCESSOR f) { return Script_ObjectRow(type, f); }
// A step to another type. The 0 it stores carries no information, because the accessors in this
// table set do not look at their object; the row's type number is what matters.
constexpr SCRIPT_FIELD_ROW Handle(uint32_t type) { return Script_ObjectRow(type, &ScriptBind_ConstantGetter<0>); }

// The position in the list is the field number scripts use: Active is field 0, the variables are
// fields 7 to 12 and the slots handle is field 13. Inserting or moving a row therefore renumbers
// the fields behind it. The size counts 23 rows and the empty end row, so a new row needs a larger
// size as well.
const std::array<SCRIPT_FIELD_ROW, 24> kDirector = {
    Row(1, &Active),          Row(1, &ShotId),        Row(1, &ShotBelow),
    Row(0, &Elapsed),         Row(1, &LastFired),     Row(1, &Cuts),
    Row(0, &SinceCut),        Row(1, &Variable<0>),   Row(1, &Variable<1>),
    Row(1, &Variable<2>),     Row(1, &Variable<3>),   Row(1, &Variable<4>),
    Row(1, &Variable<5>),     Handle(SCRIPT_TYPE_SHOT_SLOTS), Row(1, &Counter),
    Handle(SCRIPT_TYPE_DIRECTOR_REPLAY), Handle(SCRIPT_REPLAY_STORY_ENUM), Handle(SCRIPT_TYPE_CANDIDATE_COUNTS_HANDLE),
    Handle(SCRIPT_TYPE_NO_VALUE_HANDLE), Handle(SCRIPT_TYPE_REEL_MARKER), Handle(SCRIPT_TYPE_CLOCK_MARKER),
    Handle(SCRIPT_TYPE_FOCUS_REQUESTS), Row(1, &Watched), SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 9> kShotSlots = {
    Row(1, &ShotSlot<1>), Row(1, &ShotSlot<2>), Row(1, &ShotSlot<3>), Row(1, &ShotSlot<4>),
    Row(1, &ShotSlot<5>), Row(1, &ShotSlot<6>), Row(1, &ShotSlot<7>), Row(1, &ShotSlot<8>), SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 7> kReplay = {Row(1, &ReplayClass),           Row(1, &ReplayKind),
                                                 Row(SCRIPT_TYPE_PLAYER, &FirstPlayer), Row(SCRIPT_TYPE_PLAYER, &SecondPlayer),
                                                 Row(SCRIPT_TYPE_TEAM, &FirstTeam),     Row(SCRIPT_TYPE_TEAM, &SecondTeam),
                                                 SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 5> kReelMarker = {Row(1, &ReelMarker<0>), Row(1, &ReelMarker<1>),
                                                     Row(0, &ReelMarker<2>), Row(1, &ReelMarker<3>), SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 5> kClockMarker = {Row(1, &ClockMarker<0>), Row(1, &ClockMarker<1>),
                                                      Row(0, &ClockMarker<2>), Row(1, &ClockMarker<3>),
                                                      SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 4> kCandidates = {Row(1, &Candidates<2>), Row(1, &Candidates<4>),
                                                     Row(1, &Candidates<3>), SCRIPT_FIELD_ROW{}};
// An extra step between the director and the counts: director field 17 gives this type, and its
// one field gives the type whose rows hold the numbers.
const std::array<SCRIPT_FIELD_ROW, 2> kCandidatesHandle = {Handle(SCRIPT_TYPE_REPLAY_CANDIDATE_COUNTS),
                                                           SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 2> kNoValueHandle = {Row(1, &ScriptBind_NoValue), SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 2> kFocusRequests = {Row(1, &FocusRequests), SCRIPT_FIELD_ROW{}};

}  // namespace director_types_local
namespace DTL = director_types_local;

// The tables are looked up by V1 type number. For a type that is not listed, count is left as the
// caller had it, so the caller must test the pointer before using the count.
const SCRIPT_FIELD_ROW* ScriptBind_FindDirectorTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case SCRIPT_TYPE_DIRECTOR: return Script_TableRows(DTL::kDirector, count);
    case SCRIPT_TYPE_SHOT_SLOTS: return Script_TableRows(DTL::kShotSlots, count);
    case SCRIPT_TYPE_DIRECTOR_REPLAY: return Script_TableRows(DTL::kReplay, count);
    case SCRIPT_TYPE_REEL_MARKER: return Script_TableRows(DTL::kReelMarker, count);
    case SCRIPT_TYPE_CLOCK_MARKER: return Script_TableRows(DTL::kClockMarker, count);
    case SCRIPT_TYPE_REPLAY_CANDIDATE_COUNTS: return Script_TableRows(DTL::kCandidates, count);
    case SCRIPT_TYPE_CANDIDATE_COUNTS_HANDLE: return Script_TableRows(DTL::kCandidatesHandle, count);
    case SCRIPT_TYPE_NO_VALUE_HANDLE: return Script_TableRows(DTL::kNoValueHandle, count);
    case SCRIPT_TYPE_FOCUS_REQUESTS: return Script_TableRows(DTL::kFocusRequests, count);
    default: return nullptr;
  }
}
