/*
 * Calls the field and global functions behind a script registry and translates event ids into the
 * V1 numbering. A call looks up its row, uses the row's call kind to choose the function
 * signature, and stamps the row's result type on the output. Event ids are matched between
 * numberings by name: two name lists are built on first use, and the id map is filled by comparing
 * them. That map must be built before a V1 call is given an event, because until then every id
 * translates to 0.
 */
#include "script/runtime/script_dispatch.h"

#include <array>

namespace script_dispatch_local {

// The id is used directly as an index into the name list, so each one must lie below
// SCRIPT_EVENT_NAMES.
struct KNOWN_NAME {
  int32_t id;
  const char16_t* name;
};
// The names the event ids carry where the program names them; any other id
// is named by its number (one name per id, so no two ids compare equal).
constexpr KNOWN_NAME kKnownNames[] = {
    {0, u"DIRECTOR_EVENT_NULL"},
    {2, u"DIRECTOR_EVENT_SHOOT"},
    {3, u"DIRECTOR_EVENT_MADE_SHOT"},
    {4, u"DIRECTOR_EVENT_MISSED_SHOT"},
    {5, u"DIRECTOR_EVENT_SHOT_MADE_BUT_INVALID"},
    {6, u"DIRECTOR_EVENT_SHOT_INITIATED"},
    {7, u"DIRECTOR_EVENT_ASSIST"},
    {8, u"DIRECTOR_EVENT_BLOCK"},
    {9, u"DIRECTOR_EVENT_OFFENSE_REBOUND"},
    {10, u"DIRECTOR_EVENT_DEFENSE_REBOUND"},
    {11, u"DIRECTOR_EVENT_FOUL"},
    {12, u"DIRECTOR_EVENT_STEAL"},
    {13, u"DIRECTOR_EVENT_PUMP_FAKE"},
    {18, u"DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION"},
    {20, u"DIRECTOR_EVENT_JUMP_BALL_SETUP"},
    {22, u"DIRECTOR_EVENT_PASS"},
    {23, u"DIRECTOR_EVENT_FT1"},
    {24, u"DIRECTOR_EVENT_FT2"},
    {26, u"DIRECTOR_EVENT_QUARTER_END"},
    {28, u"DIRECTOR_EVENT_BACK_DOWN_START"},
    {29, u"DIRECTOR_EVENT_PLAYER_PICKUP_BALL"},
    {30, u"DIRECTOR_EVENT_SHOTCLOCK_RESET"},
    {32, u"DIRECTOR_EVENT_BALL_CAUGHT"},
    {33, u"DIRECTOR_EVENT_CHANGE_OF_POSSESSION"},
    {34, u"DIRECTOR_EVENT_POSSESSION_DURATION"},
    {35, u"DIRECTOR_EVENT_FREE_THROW_START"},
    {38, u"DIRECTOR_EVENT_PICK_COLLISION"},
    {39, u"DIRECTOR_EVENT_BHBANGED_INTO_DEF"},
    {40, u"DIRECTOR_EVENT_BALL_HIT_RIM"},
    {47, u"DIRECTOR_EVENT_DROP_STEP"},
    {48, u"DIRECTOR_EVENT_DROP_STEP_END"},
    {52, u"DIRECTOR_EVENT_JUMP_BLOCK_START"},
    {56, u"DIRECTOR_EVENT_FAST_BREAK"},
    {59, u"DIRECTOR_EVENT_MILESTONE"},
    {60, u"DIRECTOR_EVENT_FAKE_PASS"},
    {61, u"DIRECTOR_EVENT_DIVE_FOR_BALL"},
    {62, u"DIRECTOR_EVENT_CHANGE_SHOT"},
    {63, u"DIRECTOR_EVENT_SHOOTER_JUMP"},
    {65, u"DIRECTOR_EVENT_PLAY_START"},
    {68, u"DIRECTOR_EVENT_BALL_CLEARED"},
    {70, u"DIRECTOR_EVENT_CROSSOVER_SINGLE_MOVE"},
    {72, u"DIRECTOR_EVENT_UP_AND_UNDER_STARTED"},
    {73, u"DIRECTOR_EVENT_PRO_HOP"},
    {74, u"DIRECTOR_EVENT_TURBO_PRO_HOP"},
    {75, u"DIRECTOR_EVENT_AUDIO_SHOT_TYPE"},
    {76, u"DIRECTOR_EVENT_AUDIO_SHOT_FANCINESS"},
    {77, u"DIRECTOR_EVENT_DUNK_ANM_FINISHED"},
    {79, u"DIRECTOR_EVENT_FLYING_SWEAT"},
    {80, u"DIRECTOR_EVENT_BOX_OUT"},
    {82, u"DIRECTOR_EVENT_CROSSOVER_END"},
    {83, u"DIRECTOR_EVENT_BACKDOWN_END"},
    {84, u"DIRECTOR_EVENT_PUMP_FAKE_END"},
    {85, u"DIRECTOR_EVENT_HOPSTEP_END"},
    {98, u"DIRECTOR_EVENT_BALL_SAVE_ATTEMPT"},
    {101, u"DIRECTOR_EVENT_POSSESSION_INFO"},
    {102, u"DIRECTOR_EVENT_SHOT_OUTCOME"},
    {103, u"DIRECTOR_EVENT_REBOUND"},
    {104, u"DIRECTOR_EVENT_TIMEOUT_ENDED"},
    {105, u"DIRECTOR_EVENT_SHOOTING_FOUL_NO_SHOT"},
    {109, u"DIRECTOR_EVENT_PRESSBOOK_PHOTO"},
    {111, u"DIRECTOR_EVENT_AMBIENT_END"},
    {112, u"DIRECTOR_EVENT_HISTORY_EVENTS_MAX"},
    {113, u"DIRECTOR_EVENT_GAME_START"},
    {117, u"DIRECTOR_EVENT_MADE_SHOT_COLOR_COMMENTARY"},
    {120, u"DIRECTOR_EVENT_FOUL_COLOR_COMMENTARY"},
    {121, u"DIRECTOR_EVENT_BLOCK_COLOR_COMMENTARY"},
    {122, u"DIRECTOR_EVENT_OOB_COLOR_COMMENTARY"},
    {132, u"DIRECTOR_EVENT_TIMEOUT_END"},
    {139, u"DIRECTOR_EVENT_FREE_THROW_COLOR_COMMENTARY"},
    {191, u"DIRECTOR_EVENT_COACH_PROFILE_CHANGED"},
    {192, u"DIRECTOR_EVENT_COACH_PLAYER_MATCHUPS_CHANGED"},
    {209, u"DIRECTOR_EVENT_STAR_COMMENTARY"},
    {225, u"DIRECTOR_EVENT_TIMEOUT_CHOSEN"},
    {245, u"DIRECTOR_EVENT_START_REVIEW_PLAY_STATE"},
    {249, u"DIRECTOR_EVENT_MENTOR_TALKING_START"},
    {251, u"DIRECTOR_EVENT_MENTOR_ON_COURT_START"},
    {253, u"DIRECTOR_EVENT_MENTOR_RESULTS_START"},
    {255, u"DIRECTOR_EVENT_MENTOR_TEST_START"},
    {257, u"DIRECTOR_EVENT_COMMENTARY_FUNNEL"},
    {258, u"DIRECTOR_EVENT_HIGHLIGHT_REEL_START"},
    {259, u"DIRECTOR_EVENT_HIGHLIGHT_REEL_REPLAY_START"},
    {260, u"DIRECTOR_EVENT_HIGHLIGHT_REEL_REPLAY_END"},
    {261, u"DIRECTOR_EVENT_HIGHLIGHT_REEL_END"},
    {262, u"DIRECTOR_EVENT_HIGHLIGHT_REEL_EARLY_ABORT"},
    {263, u"DIRECTOR_EVENT_HIGHLIGHT_REEL_ABORTED"},
    {265, u"DIRECTOR_EVENT_HIGHLIGHT_REEL_WIPE_END"},
    {267, u"DIRECTOR_EVENT_OVERLAY_FUNNEL"},
    {305, u"DIRECTOR_EVENT_TEASER_MOMENT_START"},
    {306, u"DIRECTOR_EVENT_TEASER_MOMENT_END"},
    {308, u"DIRECTOR_EVENT_MUSIC_BEAT"},
    {309, u"DIRECTOR_EVENT_SCHEDULED_MUSIC_BEAT"},
    {335, u"DIRECTOR_EVENT_START_OF_LADDER_BATTLE_RUNG"},
    {336, u"DIRECTOR_EVENT_END_OF_LADDER_BATTLE_RUNG"},
    {337, u"DIRECTOR_EVENT_HORSE_LETTER_ADDED"},
    {338, u"DIRECTOR_EVENT_HORSE_WARP"},
    {339, u"DIRECTOR_EVENT_END_EVENT"},
    {340, u"DIRECTOR_EVENT_HORSE_SHOT_TRIGGER"},
    {341, u"DIRECTOR_EVENT_21_SHOT_FOR_BALL_MADE"},
    {342, u"DIRECTOR_EVENT_21_SHOT_FOR_BALL_MISSED"},
    {343, u"DIRECTOR_EVENT_HORSE_SHOOTER_CHANGE"},
    {344, u"DIRECTOR_EVENT_HORSE_FOLLOW_UP_SHOOTER_WARP"},
    {345, u"DIRECTOR_EVENT_BEGIN_USER_PLAYER_INTRO"},
    {346, u"DIRECTOR_EVENT_START_LADDER_USER_REACTION"},
    {347, u"DIRECTOR_EVENT_LADDER_POSE_TOKEN"},
    {348, u"DIRECTOR_EVENT_SPECIAL_SHOT_LOCATION_ABORTED"},
    {349, u"DIRECTOR_EVENT_MAX"},
};

// Names by event id: generated text for every id, then the list in the current numbering and the
// shorter V1 list.
struct NAME_LISTS {
  std::array<std::array<char16_t, 48>, SCRIPT_EVENT_NAMES> numbered = {};
  std::array<const char16_t*, SCRIPT_EVENT_NAMES> current = {};
  std::array<const char16_t*, SCRIPT_V1_EVENT_NAMES> v1 = {};
};

// The function-local static is filled once, on the first call, and the language makes concurrent
// first calls wait for it.
const NAME_LISTS& Lists() {
  static const NAME_LISTS lists = [] {
    NAME_LISTS l;
    for (int32_t id = 0; id < SCRIPT_EVENT_NAMES; ++id) {
      const char16_t prefix[] = u"DIRECTOR_EVENT_ID_";
      std::array<char16_t, 48>& n = l.numbered[static_cast<size_t>(id)];
      size_t k = 0;
      for (; prefix[k]; ++k) n[k] = prefix[k];
      // Writes three digits, highest first, so id 14 ends in 014. The prefix has 18 characters, so
      // 21 of the 48 are used and the zeroed rest ends the string. Ids above 999 would lose their
      // leading digit.
      for (int32_t d = 100; d > 0; d /= 10) n[k++] = static_cast<char16_t>(u'0' + id / d % 10);
      l.current[static_cast<size_t>(id)] = n.data();
    }
    // Runs after the numbered names are in place, so a known name replaces the generated one.
    for (const KNOWN_NAME& k : kKnownNames) l.current[static_cast<size_t>(k.id)] = k.name;
    // The V1 numbering shares its first SCRIPT_V1_RULE_TYPES ids with the current one; the entry
    // after them is the end marker, which has a different number in each list.
    for (int32_t j = 0; j < SCRIPT_V1_RULE_TYPES; ++j) l.v1[static_cast<size_t>(j)] = l.current[static_cast<size_t>(j)];
    l.v1[SCRIPT_V1_RULE_TYPES] = l.current[DIRECTOR_EVENT_MAX];
    return l;
  }();
  return lists;
}

// The loop stops at the first difference or at the end of a, and the last comparison is true only
// if both strings ended together. TIMEOUT_END and TIMEOUT_ENDED therefore differ, whichever comes
// first.
bool SameName(const char16_t* a, const char16_t* b) {
  for (; *a && *a == *b; ++a, ++b) {
  }
  return *a == *b;
}

// Indexed by current id. Entries start at 0, which is also the id of the null event, and stay
// there when V1 has no event of that name.
std::array<uint32_t, SCRIPT_EVENT_NAMES> g_v1_ids = {};

// The V1 context copy: the event id in the V1 numbering.
SCRIPT_EVENT V1Context(const SCRIPT_EVENT* context) {
  // Works on a copy because the caller's event must keep its current numbering; the other words
  // pass through unchanged.
  SCRIPT_EVENT copy = *context;
  copy.kind = Script_GetV1EventId(context->kind);
  return copy;
}

}  // namespace script_dispatch_local
namespace SDL = script_dispatch_local;

const char16_t* const* Script_GetEventNames() { return SDL::Lists().current.data(); }
const char16_t* const* Script_GetV1EventNames() { return SDL::Lists().v1.data(); }

// An id below SCRIPT_V1_RULE_TYPES maps to itself and DIRECTOR_EVENT_MAX maps to
// SCRIPT_V1_RULE_TYPES. Ids between them find no equal name and keep 0. Entries are only written
// on a match, so building again gives the same map.
void Script_BuildV1EventIdMap() {
  const SDL::NAME_LISTS& l = SDL::Lists();
  for (int32_t i = 0; i < SCRIPT_EVENT_NAMES; ++i)
    for (int32_t j = 0; j < SCRIPT_V1_EVENT_NAMES; ++j)
      if (SDL::SameName(l.current[static_cast<size_t>(i)], l.v1[static_cast<size_t>(j)]))
        SDL::g_v1_ids[static_cast<size_t>(i)] = static_cast<uint32_t>(j);
}

// An id past the table answers 0, just like an event V1 does not have, so callers cannot tell the
// two apart.
uint32_t Script_GetV1EventId(uint32_t event_id) { return event_id < SCRIPT_EVENT_NAMES ? SDL::g_v1_ids[event_id] : 0; }

int32_t Script_GetV1RuleTypeCount() { return SCRIPT_V1_RULE_TYPES; }

// Evaluates one field of an object. The registry supplies the row and the numbering says which
// event ids its functions expect, so the two arguments must belong together. Returns 1 on success
// and 0 for a null object or output, an unknown field, a row without a function, a no-value result
// or a failed call.
int32_t Script_CallRegistryField(const SCRIPT_REGISTRY& registry, SCRIPT_REGISTRY_ID numbering,
                                 const SCRIPT_EVENT* context, uint32_t field, const SCRIPT_VALUE* object,
                                 uint8_t argument, SCRIPT_VALUE* output) {
  // Declared at function level because context is pointed at it below and must stay valid through
  // the call.
  const SCRIPT_EVENT copy = context && numbering == SCRIPT_REGISTRY_V1 ? SDL::V1Context(context) : SCRIPT_EVENT{};
  if (context && numbering == SCRIPT_REGISTRY_V1) context = &copy;
  if (!object || !output) return 0;
  const SCRIPT_FIELD_ROW* row = Script_GetFieldRow(registry, object->type, field);
  // Kinds above SCRIPT_CALL_CAST are refused here, which is what lets the switch treat its default
  // branch as the cast.
  if (!row || row->call_kind > SCRIPT_CALL_CAST || !Script_GetRowFunction(*row)) return 0;
  const SCRIPT_ROW_FUNCTION& f = row->accessor;
  int32_t ok = 0;
  // The accessor can be called through several signatures, and the call kind is the only record of
  // which one fits. A row with the wrong kind would call its function with the wrong arguments.
  switch (row->call_kind) {
    case SCRIPT_CALL_ACCESSOR: ok = f.object(object, output); break;
    case SCRIPT_CALL_REAL: {
      const float number = f.real();
      // The sentinel means there is no value. Returning here leaves the output untouched, neither
      // set nor given a type; the integer branch does the same with its own sentinel.
      if (number == SCRIPT_NO_REAL) return 0;
      ok = Script_SetFloatNumberValue(output, number);
      break;
    }
    case SCRIPT_CALL_INTEGER: {
      const int32_t number = f.integer();
      if (number == SCRIPT_NO_INTEGER) return 0;
      ok = Script_SetNumberValue(output, number);
      break;
    }
    case SCRIPT_CALL_ARGUMENT: ok = f.argument(object, argument, output); break;
    // Receives the field number instead of the object, so the function can tell which field was
    // asked for.
    case SCRIPT_CALL_INDEXED: ok = f.indexed(output, field); break;
    case SCRIPT_CALL_CONTEXT: ok = f.context(context, argument, output); break;
    default: ok = f.cast(output, object); break;
  }
  // Comes after the call so that the row's type replaces whatever type the accessor or number
  // setter left. It is applied even when the call reported failure, so callers must go by the
  // return value, not by the output's type.
  Script_SetValueType(output, row->result_type);
  return ok ? 1 : 0;
}

// The counterpart for functions that need no object: the row is found by the global's number
// alone. The event is renumbered and the result type stamped as for fields.
int32_t Script_CallRegistryGlobal(const SCRIPT_REGISTRY& registry, SCRIPT_REGISTRY_ID numbering,
                                  const SCRIPT_EVENT* context, uint32_t global, uint8_t argument,
                                  SCRIPT_VALUE* output) {
  const SCRIPT_EVENT copy = context && numbering == SCRIPT_REGISTRY_V1 ? SDL::V1Context(context) : SCRIPT_EVENT{};
  if (context && numbering == SCRIPT_REGISTRY_V1) context = &copy;
  if (!output) return 0;
  const SCRIPT_FIELD_ROW* row = Script_GetGlobalRow(registry, global);
  // Global rows have their own, shorter set of call kinds, so their numbers must not be mixed with
  // those of field rows. Anything above the last kind is refused, leaving SCRIPT_GLOBAL_CONTEXT to
  // the default branch.
  if (!row || row->call_kind > SCRIPT_GLOBAL_CONTEXT) return 0;
  const SCRIPT_ROW_FUNCTION& f = row->accessor;
  int32_t ok = 0;
  switch (row->call_kind) {
    case SCRIPT_GLOBAL_INDEXED:
      // Each branch tests the very member it is about to call, and a null one fails before the
      // output is touched.
      if (!f.indexed) return 0;
      ok = f.indexed(output, global);
      break;
    case SCRIPT_GLOBAL_ARGUMENT:
      if (!f.context) return 0;
      ok = f.context(context, argument, output);
      break;
    default:
      if (!f.context_result) return 0;
      // This signature has no argument byte, so the caller's argument is ignored for such globals.
      ok = f.context_result(context, output);
      break;
  }
  Script_SetValueType(output, row->result_type);
  return ok ? 1 : 0;
}

// The plain names serve V1 databases and the names ending in B serve V2. Each wrapper passes the
// registry together with its own numbering, which keeps the two from being mixed.
int32_t Script_CallMemberField(const SCRIPT_EVENT* context, uint32_t field, const SCRIPT_VALUE* object,
                               uint8_t argument, SCRIPT_VALUE* output) {
  return Script_CallRegistryField(Script_GetRegistry(SCRIPT_REGISTRY_V1), SCRIPT_REGISTRY_V1, context, field, object,
                                  argument, output);
}

int32_t Script_CallGlobalFunction(const SCRIPT_EVENT* context, uint32_t global, uint8_t argument,
                                  SCRIPT_VALUE* output) {
  return Script_CallRegistryGlobal(Script_GetRegistry(SCRIPT_REGISTRY_V1), SCRIPT_REGISTRY_V1, context, global,
                                   argument, output);
}

// With V2 numbering the event is handed on as it is, without a translated copy.
int32_t Script_CallMemberFieldB(const SCRIPT_EVENT* context, uint32_t field, const SCRIPT_VALUE* object,
                                uint8_t argument, SCRIPT_VALUE* output) {
  return Script_CallRegistryField(Script_GetRegistry(SCRIPT_REGISTRY_V2), SCRIPT_REGISTRY_V2, context, field, object,
                                  argument, output);
}

int32_t Script_CallGlobalFunctionB(const SCRIPT_EVENT* context, uint32_t global, uint8_t argument,
                                   SCRIPT_VALUE* output) {
  return Script_CallRegistryGlobal(Script_GetRegistry(SCRIPT_REGISTRY_V2), SCRIPT_REGISTRY_V2, context, global,
                                   argument, output);
}

