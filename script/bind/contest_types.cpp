/*
 * Answers the rules' questions about the contest from a table of optional callbacks, with field
 * rows that lead from type to type. Both globals start as null values, and facet rows pass their
 * object on, because the rows that follow them ask the services instead of reading the object.
 * Real pointers first appear with the dunker and the prompt, whose own rows then read through
 * them. The timeout check uses the same table but is called from outside the rows.
 */
#include "script/bind/contest_types.h"

#include <array>
#include <cstring>

#include "league/game_mode/settings/game_settings.h"
#include "script/bind/enum_constants.h"
#include "script/bind/script_value.h"

namespace contest_types_local {

SCRIPT_CONTEST_SERVICES services{};
const SCRIPT_CONTEST_SERVICES& S() { return services; }
// A missing callback reads as 0, so a rule can't tell it from a real 0.
int32_t Ask(int32_t (*f)()) { return f ? f() : 0; }

constexpr uint32_t kActor = 172;
constexpr uint32_t kContestPages = 714;
constexpr uint32_t kContestPageSet = 719;

// The object is handed on unread. That is enough, since StateWordA, StateWordB, DunkerRow and
// PromptRow all ignore the object they are given.
int32_t Facet(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* r) { return Script_CopyValueWithType(r, object, 0); }
int32_t StateWordA(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) {
  return Script_SetIntValue(r, Ask(S().Contest_GetStateWordA), 0);
}
int32_t StateWordB(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) {
  return Script_SetIntValue(r, Ask(S().Contest_GetStateWordB), 0);
}
int32_t One(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) { return Script_SetIntValue(r, 1, 0); }
int32_t CountWord(const SCRIPT_VALUE*, SCRIPT_VALUE* r) { return Script_SetIntValue(r, Ask(S().Award_GetCountWord), 0); }

const void* Dunker() { return S().Contest_GetDunkerActor ? S().Contest_GetDunkerActor() : nullptr; }
int32_t DunkerRow(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) {
  const void* actor = Dunker();
  // Without a dunker the row fails with 0, unlike PromptRow, which hands on a null pointer as its
  // value.
  return actor ? Script_SetPointerValue(r, actor, 0) : 0;
}
const void* ActorOf(const SCRIPT_VALUE* object) { return object ? Script_GetValueObject(object) : nullptr; }
int32_t ActorRow(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* r) {
  const void* actor = ActorOf(object);
  return actor ? Script_SetPointerValue(r, actor, 0) : 0;
}
// True when the first four bytes of the actor, read as a signed integer, are -1. The read relies
// on that word staying at the start of the actor's layout; memcpy spares this code the actor's
// type and any alignment demand.
int32_t ActorUnset(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* r) {
  const void* actor = ActorOf(object);
  if (!actor) return 0;
  int32_t first = 0;
  std::memcpy(&first, actor, sizeof first);
  return Script_SetBoolValue(r, first == -1, 0);
}
int32_t PromptRow(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) {
  // A null prompt is still written as a value; the Prompt rows then find no object and return 0.
  return Script_SetPointerValueAlways(r, S().Contest_GetInputPrompt ? S().Contest_GetInputPrompt() : nullptr, 0);
}
template <int32_t ROW>
int32_t Prompt(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* r) {
  const auto* p = object ? static_cast<const SCRIPT_CONTEST_PROMPT*>(Script_GetValueObject(object)) : nullptr;
  if (!p) return 0;
  // Splits the running step into a place within a group of five and the group's number, both
  // counted from 1: step 7 gives place 3 in group 2. This needs a step of 0 or more, as -1 would
  // give place 0. The third row returns done unchanged.
  const int32_t v = ROW == 0 ? p->step % 5 + 1 : ROW == 1 ? p->step / 5 + 1 : p->done;
  return Script_SetIntValue(r, v, 0);
}

using ROW = SCRIPT_FIELD_ROW;
constexpr ROW A(uint32_t t, SCRIPT_ARGUMENT_ACCESSOR f) { return Script_ArgumentRow(t, f); }

// The empty last row is the end row, which the count leaves out; new rows go before it.
constexpr std::array<ROW, 7> kContest = {
    A(SCRIPT_TYPE_CONTEST_STATE, &Facet),
    A(SCRIPT_TYPE_CONTEST_STATE_B, &Facet),
    Script_IndexedRow(kContestPages, &ScriptBind_TypedZero),
    Script_IndexedRow(SCRIPT_FLOW_STATE_ENUM, &ScriptBind_TypedZero),
    Script_ObjectRow(kContestPageSet, &ScriptBind_ConstantGetter<0>),
    Script_ObjectRow(1, &CountWord),
    ROW{},
};
constexpr std::array<ROW, 2> kState = {A(1, &StateWordA), ROW{}};
// The second and third rows answer 1 whatever the contest's state.
constexpr std::array<ROW, 4> kStateB = {A(1, &StateWordB), A(1, &One), A(1, &One), ROW{}};
constexpr std::array<ROW, 3> kEntry = {A(SCRIPT_TYPE_CONTEST_ACTOR_HANDLE, &Facet),
                                       A(SCRIPT_TYPE_CONTEST_PROMPT_HANDLE, &Facet), ROW{}};
constexpr std::array<ROW, 2> kActorHandle = {A(SCRIPT_TYPE_CONTEST_ACTOR, &DunkerRow), ROW{}};
constexpr std::array<ROW, 3> kContestActor = {A(kActor, &ActorRow), A(1, &ActorUnset), ROW{}};
constexpr std::array<ROW, 2> kPromptHandle = {A(SCRIPT_TYPE_CONTEST_PROMPT, &PromptRow), ROW{}};
constexpr std::array<ROW, 4> kPrompt = {A(1, &Prompt<0>), A(1, &Prompt<1>), A(1, &Prompt<2>), ROW{}};

// Null is a sufficient start for both globals, because no row of theirs needs an object with
// contents.
int32_t NullGlobal(const SCRIPT_EVENT*, uint8_t, SCRIPT_VALUE* r) { return Script_SetPointerValueAlways(r, nullptr, 0); }

}  // namespace contest_types_local
namespace CTYL = contest_types_local;

void ScriptBind_SetContestServices(const SCRIPT_CONTEST_SERVICES* services) {
  // The table is overwritten in place, so a reference from ScriptBind_GetContestServices stays
  // valid and shows the new callbacks.
  CTYL::services = services ? *services : SCRIPT_CONTEST_SERVICES{};
}
const SCRIPT_CONTEST_SERVICES& ScriptBind_GetContestServices() { return CTYL::services; }

void ScriptBind_CheckContestTimeout() {
  const SCRIPT_CONTEST_SERVICES& s = CTYL::S();
  // State word B's callback is not among those required here: when it is missing, Ask gives 0 and
  // record 0 is checked.
  if (!GameMode_IsLocalVariant2() || !s.Contest_IsTimerArmed || !s.Contest_GetTimeLimit || !s.Contest_GetRunningTime ||
      !s.Contest_Advance)
    return;
  const int32_t record = CTYL::Ask(s.Contest_GetStateWordB);
  // The limit is read only for an armed timer, and the comparison is strict: a running time equal
  // to the limit does not advance yet. Nothing here remembers an advance, so another call advances
  // again while the condition still holds.
  if (s.Contest_IsTimerArmed(record) && s.Contest_GetRunningTime() > s.Contest_GetTimeLimit(record)) s.Contest_Advance();
}

void ScriptBind_FillContestGlobals(SCRIPT_GLOBAL_CALLS* calls) {
  // Sets only these two entries and leaves the rest of the caller's table alone.
  if (!calls) return;
  calls->type720 = &CTYL::NullGlobal;
  calls->type725 = &CTYL::NullGlobal;
}

const SCRIPT_FIELD_ROW* ScriptBind_FindContestTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case SCRIPT_TYPE_CONTEST: return Script_TableRows(CTYL::kContest, count);
    case SCRIPT_TYPE_CONTEST_STATE: return Script_TableRows(CTYL::kState, count);
    case SCRIPT_TYPE_CONTEST_STATE_B: return Script_TableRows(CTYL::kStateB, count);
    case SCRIPT_TYPE_CONTEST_ENTRY: return Script_TableRows(CTYL::kEntry, count);
    case SCRIPT_TYPE_CONTEST_ACTOR_HANDLE: return Script_TableRows(CTYL::kActorHandle, count);
    case SCRIPT_TYPE_CONTEST_ACTOR: return Script_TableRows(CTYL::kContestActor, count);
    case SCRIPT_TYPE_CONTEST_PROMPT_HANDLE: return Script_TableRows(CTYL::kPromptHandle, count);
    case SCRIPT_TYPE_CONTEST_PROMPT: return Script_TableRows(CTYL::kPrompt, count);
    // An unknown type leaves *count as it was, so callers must test the returned pointer first.
    default: return nullptr;
  }
}
