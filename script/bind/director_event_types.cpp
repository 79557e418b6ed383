/*
 * Turns two compile-time sources, the field table and the kind-to-type mapping, into the row
 * tables through which scripts navigate and read events. Each field row and each pairing of finder
 * and kind gets its own accessor by template expansion, because an accessor receives no row index
 * at run time. The first table lookup assembles the rows once, and later lookups hand out pointers
 * into that storage. When a script evaluates a row, the accessor takes the event node out of the
 * script value, asks the replay services for another node or a payload part, and writes the
 * result. Service entries called here are tested for null first, so an uninstalled one gives an
 * empty or zero answer.
 */
#include "script/bind/director_event_types.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/memory/window.h"
#include "script/bind/event_reads.h"

namespace director_event_types_local {

// The read decides three things that must stay in step: the conversion in ReadField, the result
// type in ResultType and the byte width in ScriptBind_EventFieldPartEnd. A position takes 16
// bytes, a signed byte 1, and the others 4.
enum FieldRead : uint8_t { kPlayer, kTeam, kInteger, kFlag, kFloat, kSignedByte, kUnsigned, kPosition };

// One payload field row: the event kind, the part (1 or 2), the byte offset
// in the part and how it is read. A kind's rows are its entries in order.
struct EVENT_FIELD {
  int32_t kind;
  // Counted from 1 here; ScriptBind_GetEventPart subtracts one before asking the replay service.
  int32_t part;
  int32_t offset;
  FieldRead read;
};

// Within a kind the order is the row order scripts index, so moving or inserting an entry
// renumbers the fields after it. It need not follow the offsets: kind 18 goes from part 2 back to
// part 1 offset 4. A position spans 16 bytes, which is why kind 2 steps from offset 44 to 60.
// Positions are read from part 2 only, at an offset ReadField has a case for. A kind without
// entries, such as 1, still gets the shared rows.
constexpr EVENT_FIELD kFields[] = {
    // SHOOT
    {2, 2, 0, kPlayer}, {2, 2, 4, kPlayer}, {2, 2, 8, kInteger}, {2, 2, 12, kInteger}, {2, 2, 16, kInteger}, {2, 2, 20, kInteger}, {2, 2, 24, kInteger}, {2, 2, 28, kInteger}, {2, 2, 32, kInteger}, {2, 2, 36, kInteger}, {2, 2, 40, kInteger}, {2, 2, 44, kPosition}, {2, 2, 60, kFlag}, {2, 2, 64, kFlag}, {2, 2, 68, kInteger},
    // MADE_SHOT
    {3, 2, 0, kInteger}, {3, 2, 4, kPlayer},
    // SHOT_INITIATED
    {6, 2, 0, kPlayer}, {6, 2, 4, kInteger}, {6, 2, 8, kInteger}, {6, 2, 12, kInteger}, {6, 2, 16, kInteger}, {6, 2, 20, kFlag}, {6, 2, 24, kFlag}, {6, 2, 28, kFlag}, {6, 2, 32, kFlag}, {6, 2, 36, kFlag}, {6, 2, 40, kFlag}, {6, 2, 44, kInteger}, {6, 2, 48, kInteger}, {6, 2, 52, kInteger}, {6, 2, 56, kPosition},
    // ASSIST
    {7, 1, 0, kPlayer}, {7, 2, 0, kFlag},
    // BLOCK
    {8, 1, 0, kPlayer}, {8, 2, 0, kPlayer}, {8, 2, 4, kInteger}, {8, 2, 8, kInteger}, {8, 2, 12, kFlag}, {8, 2, 16, kFlag},
    // OFFENSE_REBOUND
    {9, 2, 0, kPlayer}, {9, 2, 4, kPlayer}, {9, 2, 8, kPosition},
    // DEFENSE_REBOUND
    {10, 2, 0, kPlayer}, {10, 2, 4, kPlayer}, {10, 2, 8, kPosition},
    // FOUL
    {11, 1, 0, kPlayer}, {11, 2, 0, kPlayer}, {11, 2, 4, kPosition}, {11, 2, 20, kInteger}, {11, 2, 24, kInteger}, {11, 2, 28, kInteger}, {11, 2, 32, kInteger}, {11, 2, 36, kInteger}, {11, 2, 40, kFlag}, {11, 2, 44, kFlag}, {11, 2, 48, kFlag},
    // STEAL
    {12, 1, 0, kPlayer}, {12, 2, 0, kPosition}, {12, 2, 16, kFlag},
    // PUMP_FAKE
    {13, 2, 0, kPlayer}, {13, 2, 4, kPlayer}, {13, 2, 8, kInteger}, {13, 2, 12, kInteger}, {13, 2, 16, kInteger}, {13, 2, 20, kFlag},
    // INJURY
    {14, 1, 0, kPlayer}, {14, 1, 4, kInteger},
    // INJURY_FOCUS_START
    {15, 2, 0, kPlayer},
    // INJURY_DOCTOR_REPORT
    {16, 2, 0, kPlayer},
    // SINGLE_PLAYER_SUBSTITUTION
    {18, 1, 0, kPlayer}, {18, 2, 0, kPlayer}, {18, 2, 4, kInteger}, {18, 1, 4, kInteger}, {18, 2, 8, kInteger}, {18, 2, 12, kInteger}, {18, 2, 16, kInteger}, {18, 2, 20, kInteger},
    // SUBSTITUTION_DONE
    {19, 2, 0, kInteger}, {19, 2, 4, kInteger}, {19, 2, 8, kInteger}, {19, 2, 12, kInteger}, {19, 2, 16, kInteger}, {19, 2, 20, kInteger}, {19, 2, 24, kInteger},
    // INBOUND
    {21, 2, 0, kPlayer}, {21, 2, 4, kPlayer},
    // PASS
    {22, 2, 0, kPosition}, {22, 2, 16, kPosition}, {22, 2, 32, kPlayer}, {22, 2, 36, kPlayer}, {22, 2, 40, kInteger}, {22, 2, 44, kFlag}, {22, 2, 48, kFlag}, {22, 2, 52, kFlag}, {22, 2, 56, kFlag}, {22, 2, 60, kFlag}, {22, 2, 64, kFlag}, {22, 2, 68, kFlag}, {22, 2, 72, kFlag}, {22, 2, 76, kFlag},
    // FT1
    {23, 1, 0, kPlayer}, {23, 1, 4, kFlag},
    // FT2
    {24, 1, 0, kPlayer}, {24, 1, 4, kFlag},
    // FT3
    {25, 1, 0, kPlayer}, {25, 1, 4, kFlag},
    // QUARTER_END
    {26, 2, 0, kInteger},
    // BALL_SLAPPED
    {27, 2, 0, kPlayer}, {27, 2, 4, kPlayer},
    // BACK_DOWN_START
    {28, 2, 0, kPlayer}, {28, 2, 4, kInteger}, {28, 2, 8, kInteger}, {28, 2, 12, kInteger},
    // PLAYER_PICKUP_BALL
    {29, 2, 0, kPlayer}, {29, 2, 4, kPosition},
    // SHOTCLOCK_RESET
    {30, 2, 0, kInteger},
    // BALL_CAUGHT
    {32, 2, 0, kPlayer}, {32, 2, 4, kPosition}, {32, 2, 20, kFlag},
    // CHANGE_OF_POSSESSION
    {33, 2, 0, kInteger}, {33, 2, 4, kInteger},
    // POSSESSION_DURATION
    {34, 1, 0, kFloat}, {34, 1, 4, kTeam},
    // FREE_THROW_START
    {35, 2, 0, kPlayer}, {35, 2, 4, kInteger}, {35, 2, 8, kInteger},
    // DOUBLE_TEAM
    {36, 2, 0, kPlayer}, {36, 2, 4, kPlayer}, {36, 2, 8, kPlayer},
    // CROSSOVER_START
    {37, 2, 0, kPlayer}, {37, 2, 4, kFlag},
    // PICK_COLLISION
    {38, 2, 0, kPlayer}, {38, 2, 4, kPlayer}, {38, 2, 8, kInteger},
    // BHBANGED_INTO_DEF
    {39, 2, 0, kPlayer}, {39, 2, 4, kPlayer}, {39, 2, 8, kInteger}, {39, 2, 12, kFlag},
    // BALL_HIT_RIM
    {40, 2, 0, kPosition},
    // BALL_HIT_BACKBOARD
    {41, 2, 0, kPosition},
    // PLAYER_OPEN
    {42, 1, 0, kPlayer}, {42, 2, 0, kPosition},
    // TIMEOUT
    {43, 2, 0, kInteger}, {43, 2, 4, kInteger},
    // DROP_STEP
    {47, 2, 0, kPlayer}, {47, 2, 4, kPlayer}, {47, 2, 8, kInteger}, {47, 2, 12, kInteger}, {47, 2, 16, kInteger}, {47, 2, 20, kInteger},
    // DROP_STEP_END
    {48, 2, 0, kPlayer}, {48, 2, 4, kPlayer}, {48, 2, 8, kInteger}, {48, 2, 12, kInteger}, {48, 2, 16, kInteger}, {48, 2, 20, kInteger},
    // BALL_DEFLECTED
    {49, 2, 0, kPlayer},
    // QUARTER_START
    {50, 2, 0, kInteger},
    // LOOSE_BALL
    {51, 2, 0, kPosition}, {51, 2, 16, kFlag},
    // FAST_BREAK
    {56, 2, 0, kInteger}, {56, 2, 4, kInteger},
    // MILESTONE
    {59, 2, 0, kPlayer}, {59, 2, 4, kInteger},
    // FAKE_PASS
    {60, 2, 0, kPlayer},
    // DIVE_FOR_BALL
    {61, 2, 0, kPlayer},
    // CHANGE_SHOT
    {62, 2, 0, kPlayer},
    // PLAY_START
    {65, 1, 0, kTeam},
    // BALL_CLEARED
    {68, 2, 0, kPlayer},
    // BALL_NEEDS_CLEAR
    {69, 2, 0, kInteger},
    // CROSSOVER_SINGLE_MOVE
    {70, 2, 0, kPlayer}, {70, 2, 4, kPlayer}, {70, 2, 8, kInteger}, {70, 2, 12, kInteger}, {70, 2, 16, kInteger}, {70, 2, 20, kInteger}, {70, 2, 24, kInteger}, {70, 2, 28, kInteger}, {70, 2, 32, kInteger}, {70, 2, 36, kFlag},
    // CROSSOVER_COLLISION
    {71, 2, 0, kPlayer}, {71, 2, 4, kPlayer}, {71, 2, 8, kInteger},
    // PRO_HOP
    {73, 2, 0, kPlayer}, {73, 2, 4, kPlayer}, {73, 2, 8, kInteger}, {73, 2, 12, kInteger}, {73, 2, 16, kInteger}, {73, 2, 20, kInteger}, {73, 2, 24, kInteger},
    // TURBO_PRO_HOP
    {74, 2, 0, kPlayer}, {74, 2, 4, kPlayer}, {74, 2, 8, kInteger}, {74, 2, 12, kInteger}, {74, 2, 16, kInteger}, {74, 2, 20, kInteger}, {74, 2, 24, kInteger},
    // AUDIO_SHOT_TYPE
    {75, 2, 0, kPlayer}, {75, 2, 4, kInteger},
    // AUDIO_SHOT_FANCINESS
    {76, 2, 0, kPlayer}, {76, 2, 4, kInteger},
    // BOX_OUT
    {80, 2, 0, kPlayer}, {80, 2, 4, kPlayer},
    // REBOUND_TIP
    {81, 2, 0, kPlayer},
    // CROSSOVER_END
    {82, 2, 0, kPlayer}, {82, 2, 4, kPlayer}, {82, 2, 8, kInteger}, {82, 2, 12, kInteger}, {82, 2, 16, kInteger}, {82, 2, 20, kInteger}, {82, 2, 24, kInteger}, {82, 2, 28, kInteger}, {82, 2, 32, kInteger}, {82, 2, 36, kFlag},
    // BACKDOWN_END
    {83, 2, 0, kPlayer}, {83, 2, 4, kPlayer}, {83, 2, 8, kInteger}, {83, 2, 12, kInteger}, {83, 2, 16, kInteger},
    // PUMP_FAKE_END
    {84, 2, 0, kPlayer}, {84, 2, 4, kPlayer}, {84, 2, 8, kInteger}, {84, 2, 12, kInteger}, {84, 2, 16, kFlag},
    // HOPSTEP_END
    {85, 2, 0, kPlayer}, {85, 2, 4, kPlayer}, {85, 2, 8, kInteger}, {85, 2, 12, kInteger}, {85, 2, 16, kInteger}, {85, 2, 20, kInteger}, {85, 2, 24, kInteger},
    // TURNOVER
    {86, 2, 0, kPlayer}, {86, 2, 4, kInteger},
    // DUNK_CONTEST_TAKE_OFF
    {87, 2, 0, kPosition},
    // DUNK_CONTEST_OOPGATHER
    {89, 2, 0, kPosition},
    // BALL_SAVE_ATTEMPT
    {98, 2, 0, kPlayer}, {98, 2, 4, kPlayer}, {98, 2, 8, kPosition}, {98, 2, 24, kInteger},
    // BALL_SAVE_OUTCOME
    {99, 2, 0, kPlayer}, {99, 2, 4, kPlayer}, {99, 2, 8, kPosition}, {99, 2, 24, kInteger},
    // BALL_SAVED_FROM_OUT_OF_BOUNDS
    {100, 2, 0, kPlayer},
    // SHOT_OUTCOME
    {102, 1, 0, kPlayer}, {102, 1, 20, kSignedByte}, {102, 1, 21, kSignedByte}, {102, 1, 22, kSignedByte}, {102, 1, 23, kSignedByte}, {102, 1, 24, kSignedByte}, {102, 1, 25, kSignedByte}, {102, 1, 28, kUnsigned},
    // REBOUND
    {103, 1, 0, kPlayer}, {103, 1, 4, kFlag}, {103, 2, 0, kPosition}, {103, 2, 16, kFlag}, {103, 2, 20, kFlag}, {103, 2, 24, kFlag}, {103, 2, 28, kFlag}, {103, 2, 32, kFlag}, {103, 2, 36, kFlag}, {103, 2, 40, kFlag}, {103, 2, 44, kFlag}, {103, 2, 48, kFlag},
    // BOXOUT_ACTION
    {106, 2, 0, kPlayer}, {106, 2, 4, kPlayer}, {106, 2, 8, kInteger}, {106, 2, 12, kInteger},
    // CHANGE_DEFENSIVE_ASSIGNMENT
    {107, 2, 0, kPlayer}, {107, 2, 4, kPlayer}, {107, 2, 8, kPlayer}, {107, 2, 12, kPlayer},
    // PRESSBOOK_PHOTO
    {109, 2, 0, kPlayer},
};
constexpr size_t kFieldCount = std::size(kFields);

// Script type indexes for the result column of a row. Reads that yield a plain number or a flag
// use type 1 instead.
constexpr uint32_t kResultPosition = 75;
constexpr uint32_t kResultTeam = 106;
constexpr uint32_t kResultPlayer = 138;
constexpr uint32_t kResultFlags = 88;

constexpr uint32_t ResultType(FieldRead read) {
  return read == kPlayer ? kResultPlayer : read == kTeam ? kResultTeam : read == kPosition ? kResultPosition : 1;
}

// The types run on from 433 without holes, although kinds 102 and 109 drop out of the sequence, so
// the base falls by one after each. Kind 101 gives 533, kind 103 gives 534, kind 108 gives 539,
// kind 110 gives 540 and kind 112 gives 542, just below the first finder type 543. Kind 102 has
// its type far outside that run, and kind 109 has none in V1.
constexpr uint32_t KindType(int32_t k) {
  if (k >= 1 && k <= 101) return static_cast<uint32_t>(432 + k);
  if (k == SCRIPT_EVENT_SHOT_OUTCOME_KIND) return SCRIPT_EVENT_SHOT_OUTCOME;
  if (k >= 103 && k <= 108) return static_cast<uint32_t>(431 + k);
  if (k >= 110 && k <= SCRIPT_EVENT_KIND_COUNT) return static_cast<uint32_t>(430 + k);
  return 0;
}

static_assert(KindType(2) == SCRIPT_EVENT_SHOOT && KindType(6) == SCRIPT_EVENT_SHOT_INITIATED, "the named kind types");

// V1 finder row r: kinds 1..108 at rows 0..107, kinds 110..112 at 108..110.
constexpr int32_t RowKind(uint32_t r) {
  // Row 107 is kind 108 and row 108 is already kind 110, since V1 has no row for kind 109. Row 111
  // and above give 0, which includes the any-kind row some finders end with.
  if (r < 108) return static_cast<int32_t>(r) + 1;
  if (r < 111) return static_cast<int32_t>(r) + 2;
  return 0;
}
// The 112 kinds less kind 109.
constexpr uint32_t kKindRowsV1 = 111;

using namespace event_reads;

// Reads as time zero while no clock is installed.
float Elapsed() { return S().elapsed_time ? S().elapsed_time() : 0.0f; }

// Copies the bytes instead of casting the pointer, so the offset need not be aligned for a word.
// An absent part reads as 0, which makes number fields 0, flags false and references null.
uint32_t ByteWord(const uint8_t* part, int32_t offset) {
  uint32_t w = 0;
  if (part) std::memcpy(&w, part + offset, 4);
  return w;
}

int32_t ReadField(const EVENT_FIELD& f, const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const void* node = NodeOf(object);
  // An offset has a meaning only within its own kind, so a node of another kind is refused before
  // its payload is touched.
  if (!node || !result || Kind(node) != f.kind) return 0;
  const uint8_t* part = ScriptBind_GetEventPart(node, f.part);
  switch (f.read) {
    case kPosition: {
      float v[4];
      int32_t direction = 0;
      int32_t ok = 0;
      // The offset is a template argument of the position reader, so the run-time value has to be
      // matched to an instantiation. A position at a new offset needs a case here, an entry in the
      // reader's static_assert and an explicit instantiation; without the case the field fails
      // with 0.
      switch (f.offset) {
        case 0: ok = Script_GetEventPosition<0>(node, v, &direction); break;
        case 4: ok = Script_GetEventPosition<4>(node, v, &direction); break;
        case 8: ok = Script_GetEventPosition<8>(node, v, &direction); break;
        case 16: ok = Script_GetEventPosition<16>(node, v, &direction); break;
        case 44: ok = Script_GetEventPosition<44>(node, v, &direction); break;
        case 56: ok = Script_GetEventPosition<56>(node, v, &direction); break;
        default: break;
      }
      // Unlike the number and flag reads, a position whose part is absent fails and leaves the
      // result unwritten.
      return ok ? Script_SetOwnedVectorValue(result, v, direction, 0) : 0;
    }
    case kPlayer:
    case kTeam: {
      // A null reference fails before anything is written.
      const uint32_t w = ByteWord(part, f.offset);
      if (!w) return 0;
      // The payload holds a 32-bit offset, not a pointer. Zero is tested before the conversion
      // because it stands for no reference.
      const void* record = Window_FromOffset(w);
      // Both references are resolved alike, but a player is stored as an object value and a team
      // as a pointer value.
      return f.read == kPlayer ? Script_SetObjectValue(result, record, 0) : Script_SetPointerValue(result, record, 0);
    }
    // The word is taken as signed before it becomes a float, so 0xFFFFFFFF gives -1. Magnitudes
    // above 2^24 may be rounded.
    case kInteger: return Script_SetFloatNumberValue(result, static_cast<float>(static_cast<int32_t>(ByteWord(part, f.offset))));
    case kFlag: return Script_SetBoolValue(result, ByteWord(part, f.offset) != 0 ? 1 : 0, 0);
    case kFloat: {
      const uint32_t w = ByteWord(part, f.offset);
      float x;
      // Reinterprets the stored bits as a float; a numeric cast would turn the bit pattern itself
      // into a number.
      std::memcpy(&x, &w, 4);
      return Script_SetFloatNumberValue(result, x);
    }
    case kSignedByte: {
      int8_t b = 0;
      // One byte with its sign: 0xFF gives -1. Reading a whole word here would mix in the
      // neighbouring byte fields at offsets 20 to 25.
      if (part) std::memcpy(&b, part + f.offset, 1);
      return Script_SetFloatNumberValue(result, static_cast<float>(b));
    }
    // Same word as an integer field but without a sign, so a set top bit gives a large positive
    // number.
    case kUnsigned: return Script_SetFloatNumberValue(result, static_cast<float>(ByteWord(part, f.offset)));
  }
  return 0;
}

// Fixes the table index at compile time, which gives each field row a distinct function with the
// plain accessor signature.
template <size_t I>
int32_t Script_GetEventField(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return ReadField(kFields[I], object, result);
}
template <size_t... I>
constexpr std::array<SCRIPT_ACCESSOR, sizeof...(I)> FieldAccessors(std::index_sequence<I...>) {
  return {&Script_GetEventField<I>...};
}
// Entry i reads kFields[i]; KindRows relies on the two arrays sharing their index.
constexpr auto kFieldAccessors = FieldAccessors(std::make_index_sequence<kFieldCount>());

// One accessor per (finder type, kind), indexed by kind (0 unused).
template <size_t... K>
constexpr std::array<std::array<SCRIPT_ACCESSOR, SCRIPT_EVENT_KIND_COUNT + 1>, 8> KindAccessors(std::index_sequence<K...>) {
  // The outer order has to match the type indexes 543 to 550, since the tables are filled and
  // looked up by type minus 543. The leading null in each inner array shifts the expansion by one,
  // so that K = 0 lands at index 1 and the kind itself is the index.
  return {{{nullptr, &Script_FindLatestEvent<K + 1>...},
           {nullptr, &Script_FindLatestEventInPossession<K + 1>...},
           {nullptr, &Script_FindFirstEventInPossession<K + 1>...},
           {nullptr, &Script_FindNextEvent<K + 1>...},
           {nullptr, &Script_FindNextEventInPossession<K + 1>...},
           {nullptr, &Script_FindPreviousEvent<K + 1>...},
           {nullptr, &Script_FindPreviousEventInPossession<K + 1>...},
           {nullptr, &Script_HasEventInPossession<K + 1>...}}};
}
constexpr auto kKindAccessors = KindAccessors(std::make_index_sequence<SCRIPT_EVENT_KIND_COUNT>());

// A per-kind type: [flags row,] the four shared rows, the possession row,
// then the kind's fields. V2 numbering maps the V1 result types later; the
// V2-only kind passes its own (already V2) type numbers.
std::vector<SCRIPT_FIELD_ROW> KindRows(int32_t kind, uint32_t next, uint32_t previous, uint32_t own) {
  std::vector<SCRIPT_FIELD_ROW> rows;
  // Only the shot outcome starts with this extra row, so its shared rows and fields sit one index
  // later than in the other kinds.
  if (kind == SCRIPT_EVENT_SHOT_OUTCOME_KIND) rows.push_back(Script_ArgumentRow(kResultFlags, &Script_GetShotOutcomeFlags));
  rows.push_back(Script_ObjectRow(0, &Script_GetEventTime));
  rows.push_back(Script_ObjectRow(0, &Script_GetEventTimeSince));
  // This row and the one after it return the same node through the same accessor. The result type
  // alone decides whether the script goes on searching towards newer or older events.
  rows.push_back(Script_ObjectRow(next, &Script_GetEventAsCursor));
  rows.push_back(Script_ObjectRow(previous, &Script_GetEventAsCursor));
  // Hands back the event under its own type, but only if it belongs to the current possession, so
  // a script can chain a field read behind that condition.
  rows.push_back(Script_ObjectRow(own, &Script_GetEventIfCurrentPossession));
  for (size_t i = 0; i < kFieldCount; ++i)
    if (kFields[i].kind == kind) rows.push_back(Script_ObjectRow(ResultType(kFields[i].read), kFieldAccessors[i]));
  // The empty row ends the table. Answer leaves it out of the count, so a table built without it
  // would report one row too few.
  rows.push_back(SCRIPT_FIELD_ROW{});
  return rows;
}

constexpr uint32_t kAnyRowType[8] = {1, 0, 0, 1, 0, 1, 0, 0};  // LATEST, NEXT, PREVIOUS end with an any-kind row
// Runs parallel to kAnyRowType: an accessor is present exactly where the flag there is 1.
constexpr SCRIPT_ACCESSOR kAnyRow[8] = {&Script_GetNewestAnyEvent, nullptr, nullptr, &Script_GetNewerAnyEvent,
                                        nullptr, &Script_GetOlderAnyEvent, nullptr, nullptr};

// The kind tables are indexed by the kind itself, so entries 0 and 109 stay empty. The finder
// tables are indexed by type minus 543.
struct TABLES {
  std::array<std::vector<SCRIPT_FIELD_ROW>, SCRIPT_EVENT_KIND_COUNT + 1> kinds;
  std::array<std::vector<SCRIPT_FIELD_ROW>, 8> finders;
  std::vector<SCRIPT_FIELD_ROW> any;
  std::vector<SCRIPT_FIELD_ROW> history;
  std::vector<SCRIPT_FIELD_ROW> pressbook_v2;
};

const TABLES& Tables() {
  // Built once, on the first call, and const from then on. Callers keep raw pointers into these
  // vectors, so nothing may add rows after this initializer returns.
  static const TABLES t = [] {
    TABLES s;
    for (int32_t k = 1; k <= SCRIPT_EVENT_KIND_COUNT; ++k)
      if (KindType(k)) s.kinds[k] = KindRows(k, SCRIPT_EVENT_NEXT, SCRIPT_EVENT_PREVIOUS, KindType(k));
    for (uint32_t i = 0; i < 8; ++i) {
      // The last of the eight types answers whether an event exists, so its rows have result type
      // 1 instead of the kind's event type.
      const bool tester = SCRIPT_EVENT_LATEST + i == SCRIPT_EVENT_PRESENT_IN_POSSESSION;
      for (uint32_t r = 0; r < kKindRowsV1; ++r) {
        // RowKind never yields 0 for these rows, so the null accessor at index 0 is not picked up.
        // Row 108 takes the accessor of kind 110.
        const int32_t k = RowKind(r);
        s.finders[i].push_back(Script_ObjectRow(tester ? 1 : KindType(k), kKindAccessors[i][k]));
      }
      // Goes after the kind rows, at index 111, so the kind rows keep the same indexes in all
      // eight tables.
      if (kAnyRowType[i]) s.finders[i].push_back(Script_ObjectRow(SCRIPT_EVENT_ANY, kAnyRow[i]));
      s.finders[i].push_back(SCRIPT_FIELD_ROW{});
    }
    s.any = {Script_ObjectRow(0, &Script_GetEventTime), Script_ObjectRow(0, &Script_GetEventTimeSince),
             Script_ObjectRow(SCRIPT_EVENT_NEXT, &Script_GetEventAsCursor),
             Script_ObjectRow(SCRIPT_EVENT_PREVIOUS, &Script_GetEventAsCursor), SCRIPT_FIELD_ROW{}};
    // The first four rows pass on the same cursor and differ only in the type it is given, which
    // selects the table the script searches next.
    s.history = {Script_ObjectRow(SCRIPT_EVENT_LATEST, &Script_CopyEventCursor),
                 Script_ObjectRow(SCRIPT_EVENT_LATEST_IN_POSSESSION, &Script_CopyEventCursor),
                 Script_ObjectRow(SCRIPT_EVENT_FIRST_IN_POSSESSION, &Script_CopyEventCursor),
                 Script_ObjectRow(SCRIPT_EVENT_PRESENT_IN_POSSESSION, &Script_CopyEventCursor),
                 Script_ObjectRow(0, &Script_GetEventGameTime),
                 Script_ObjectRow(0, &Script_GetEventElapsedTime),
                 SCRIPT_FIELD_ROW{}};
    // These types are converted here because the table is handed out as V2 rows. The two
    // numberings overlap: 548 is this kind's own type in V2 but the previous-event navigator in
    // V1, so a V1 constant must not be passed unmapped.
    s.pressbook_v2 = KindRows(SCRIPT_EVENT_PRESSBOOK_KIND, Script_MapTypeToV2(SCRIPT_EVENT_NEXT),
                              Script_MapTypeToV2(SCRIPT_EVENT_PREVIOUS), SCRIPT_EVENT_PRESSBOOK_PHOTO_V2);
    return s;
  }();
  return t;
}

// Index 7 is the tester, whose answer is a flag and not an event. The accessors for kind 109 are
// taken from the shared array, where the V1 rows skip them.
constexpr SCRIPT_FIELD_ROW PressbookRow(uint32_t i) {
  return Script_ObjectRow(i == 7 ? 1 : SCRIPT_EVENT_PRESSBOOK_PHOTO_V2, kKindAccessors[i][SCRIPT_EVENT_PRESSBOOK_KIND]);
}

// The pointer leads into the static tables, so the caller does not own it. The count may be left
// out by passing null.
const SCRIPT_FIELD_ROW* Answer(const std::vector<SCRIPT_FIELD_ROW>& rows, int32_t* count) {
  if (count) *count = static_cast<int32_t>(rows.size()) - 1;
  return rows.data();
}

}  // namespace director_event_types_local
namespace DETL = director_event_types_local;

const uint8_t* ScriptBind_GetEventPart(const void* node, int32_t part) {
  // Any part number other than 1 or 2 gives null before the subtraction, so the service sees only
  // 0 or 1.
  if (!node || (part != 1 && part != 2) || !DETL::S().Replay_GetEventPart) return nullptr;
  return static_cast<const uint8_t*>(DETL::S().Replay_GetEventPart(node, part - 1));
}

// The accepted offsets are checked at compile time, so an offset outside the list does not build.
template <int32_t OFFSET>
int32_t Script_GetEventPosition(const void* node, float out[4], int32_t* direction) {
  static_assert(OFFSET == 0 || OFFSET == 4 || OFFSET == 8 || OFFSET == 16 || OFFSET == 44 || OFFSET == 56);
  const uint8_t* part = ScriptBind_GetEventPart(node, 2);
  if (!part || !out) return 0;
  std::memcpy(out, part + OFFSET, 16);
  // The fourth float has to be read before it is overwritten with 1. The cast drops the fraction
  // towards zero, so 90.7 becomes 90. A caller with no use for the direction may pass null.
  if (direction) *direction = static_cast<int32_t>(out[3]);
  out[3] = 1.0f;
  return 1;
}
// The header only declares the template, so other source files can link only to the offsets
// instantiated here.
template int32_t Script_GetEventPosition<0>(const void*, float*, int32_t*);
template int32_t Script_GetEventPosition<4>(const void*, float*, int32_t*);
template int32_t Script_GetEventPosition<8>(const void*, float*, int32_t*);
template int32_t Script_GetEventPosition<16>(const void*, float*, int32_t*);
template int32_t Script_GetEventPosition<44>(const void*, float*, int32_t*);
template int32_t Script_GetEventPosition<56>(const void*, float*, int32_t*);

uint32_t ScriptBind_EventKindType(int32_t kind) { return DETL::KindType(kind); }
int32_t ScriptBind_EventRowKind(uint32_t row) { return DETL::RowKind(row); }

// Gives the largest end of the kind's fields in that part, whatever their order. For kind 102,
// part 1, the last byte field ends at 26 and the word at 28 ends at 32, so the answer is 32. For
// kind 2, part 2, it is 68 + 4 = 72.
uint32_t ScriptBind_EventFieldPartEnd(int32_t kind, int32_t part) {
  uint32_t end = 0;
  for (const DETL::EVENT_FIELD& f : DETL::kFields)
    if (f.kind == kind && f.part == part)
      end = std::max(end, static_cast<uint32_t>(f.offset + (f.read == DETL::kPosition ? 16 : f.read == DETL::kSignedByte ? 1 : 4)));
  return end;
}

int32_t Script_GetEventTime(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const void* node = DETL::NodeOf(object);
  // No event, or no way to ask for its stamp, is a failure here, whereas the time-since row still
  // writes a value in both cases.
  if (!node || !DETL::S().Replay_GetEventElapsed) return 0;
  return Script_SetFloatValue(result, 0, DETL::S().Replay_GetEventElapsed(node));
}

int32_t Script_GetEventTimeSince(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const void* node = DETL::NodeOf(object);
  // An empty cursor writes the no-value marker instead of failing.
  if (!node) return Script_SetFloatValue(result, 0, SCRIPT_NO_REAL);
  const float stamp = DETL::S().Replay_GetEventElapsed ? DETL::S().Replay_GetEventElapsed(node) : 0.0f;
  // Current elapsed time less the event's stamp: 312.5 now and a stamp of 300 give 12.5. Both must
  // come from the elapsed clock, not from the game clock.
  return Script_SetFloatValue(result, 0, DETL::Elapsed() - stamp);
}

// An empty cursor fails here and writes nothing, unlike Script_CopyEventCursor, which passes the
// null node on.
int32_t Script_GetEventAsCursor(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const void* node = DETL::NodeOf(object);
  return node ? DETL::SetNode(result, node) : 0;
}

int32_t Script_GetEventIfCurrentPossession(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const void* node = DETL::NodeOf(object);
  if (!node || DETL::PossessionOf(node) != DETL::CurrentPossession()) return 0;
  return DETL::SetNode(result, node);
}

// With no cursor the search covers the history from its newest event. With one, the cursor's own
// event counts if it is of kind K, and only otherwise does the search go to older events. That
// makes the answer the latest at or before the cursor.
template <int32_t K>
int32_t Script_FindLatestEvent(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const auto& s = DETL::S();
  const void* c = DETL::NodeOf(object);
  const void* found = !c                   ? (s.Replay_FindEvent ? s.Replay_FindEvent(K) : nullptr)
                      : DETL::Kind(c) == K   ? c
                      : s.Replay_FindOlderEvent ? s.Replay_FindOlderEvent(c, K)
                                                : nullptr;
  return DETL::SetNode(result, found);
}

// Follows the same three steps as Script_FindLatestEvent, with services that keep the search
// within a possession.
template <int32_t K>
int32_t Script_FindLatestEventInPossession(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const auto& s = DETL::S();
  const void* c = DETL::NodeOf(object);
  const void* found = !c ? (s.Replay_FindEventInPossession ? s.Replay_FindEventInPossession(K) : nullptr)
                      : DETL::Kind(c) == K                   ? c
                      : s.Replay_FindOlderEventInPossession ? s.Replay_FindOlderEventInPossession(c, K)
                                                            : nullptr;
  return DETL::SetNode(result, found);
}

template <int32_t K>
int32_t Script_FindFirstEventInPossession(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const auto& s = DETL::S();
  const void* c = DETL::NodeOf(object);
  const void* found = nullptr;
  // Without a cursor the service is given only the kind. With one, the possession comes from the
  // cursor's event, so an older cursor is answered from its own possession and not from the
  // current one.
  if (!c) found = s.Replay_FindFirstEventInPossession ? s.Replay_FindFirstEventInPossession(K) : nullptr;
  else if (DETL::Kind(c) == K) found = c;
  else if (s.Replay_FindFirstEventOfPossession) found = s.Replay_FindFirstEventOfPossession(K, DETL::PossessionOf(c));
  return DETL::SetNode(result, found);
}

// A navigator needs a starting point, so an empty cursor fails instead of falling back to the
// newest event as the latest finder does.
template <int32_t K>
int32_t Script_FindNextEvent(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const void* c = DETL::NodeOf(object);
  if (!c) return 0;
  return DETL::SetNode(result, DETL::S().Replay_FindEventAfter ? DETL::S().Replay_FindEventAfter(c, K) : nullptr);
}

template <int32_t K>
int32_t Script_FindNextEventInPossession(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const void* c = DETL::NodeOf(object);
  if (!c) return 0;
  const auto& s = DETL::S();
  return DETL::SetNode(result, s.Replay_FindNewerEventInPossession ? s.Replay_FindNewerEventInPossession(c, K) : nullptr);
}

// Does not test the cursor's own kind. That is the difference from Script_FindLatestEvent, which
// would return the same event again when stepping back through one kind.
template <int32_t K>
int32_t Script_FindPreviousEvent(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const void* c = DETL::NodeOf(object);
  if (!c) return 0;
  return DETL::SetNode(result, DETL::S().Replay_FindOlderEvent ? DETL::S().Replay_FindOlderEvent(c, K) : nullptr);
}

template <int32_t K>
int32_t Script_FindPreviousEventInPossession(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const void* c = DETL::NodeOf(object);
  if (!c) return 0;
  const auto& s = DETL::S();
  return DETL::SetNode(result, s.Replay_FindOlderEventInPossession ? s.Replay_FindOlderEventInPossession(c, K) : nullptr);
}

// Writes a flag in either case and does not fail on an empty cursor. With a cursor, the search
// result for that event's possession is reduced to found or not found; a missing service reads as
// not found.
template <int32_t K>
int32_t Script_HasEventInPossession(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const auto& s = DETL::S();
  const void* c = DETL::NodeOf(object);
  int32_t found = 0;
  if (!c) found = s.Replay_HasEventInPossession ? s.Replay_HasEventInPossession(K) : 0;
  else if (s.Replay_GetPossessionStart) found = s.Replay_GetPossessionStart(K, DETL::PossessionOf(c)) != nullptr;
  return Script_SetBoolValue(result, found, 0);
}

// Ignores the cursor, so the any-kind row of the latest finder gives the newest event even when
// the script holds an older one.
int32_t Script_GetNewestAnyEvent(const SCRIPT_VALUE*, SCRIPT_VALUE* result) { return DETL::SetNode(result, DETL::NewestNode()); }

// Moves one link along the history whatever the kind; the kind finders above go through the search
// services instead.
int32_t Script_GetNewerAnyEvent(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const void* c = DETL::NodeOf(object);
  return c ? DETL::SetNode(result, DETL::NewerLink(c)) : 0;
}

int32_t Script_GetOlderAnyEvent(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const void* c = DETL::NodeOf(object);
  return c ? DETL::SetNode(result, DETL::OlderLink(c)) : 0;
}

// Also accepts an empty cursor. The finders treat a null node as a request to start from the
// newest event, so an empty history value can still lead into them.
int32_t Script_CopyEventCursor(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return DETL::SetNode(result, DETL::NodeOf(object));
}

// Reads the clock as it is now and ignores the cursor, so the answer does not depend on which
// event the history value holds.
int32_t Script_GetEventGameTime(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  return Script_SetFloatValue(result, 0, DETL::S().event_clock ? DETL::S().event_clock() : 0.0f);
}

int32_t Script_GetEventElapsedTime(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  return Script_SetFloatValue(result, 0, DETL::Elapsed());
}

int32_t Script_GetShotOutcomeFlags(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  const void* node = DETL::NodeOf(object);
  if (!node || DETL::Kind(node) != SCRIPT_EVENT_SHOT_OUTCOME_KIND) return 0;
  // Keeps the low 11 bits of the word: 0x1805 gives 5. The kind's last field row reads the same
  // word unmasked. Values up to 2047 convert to float exactly.
  return Script_SetFloatNumberValue(result, static_cast<float>(DETL::ByteWord(ScriptBind_GetEventPart(node, 1), 28) & 0x7ffu));
}

// A rule that runs for an event sees the history from that event; a null context or one without a
// node starts at the newest.
int32_t Script_GetEventHistory(const SCRIPT_EVENT* context, SCRIPT_VALUE* result) {
  const void* node = context ? context->node : nullptr;
  return DETL::SetNode(result, node ? node : DETL::NewestNode());
}

// Applies the steps of Script_FindLatestEvent to the context's node, so a context that is itself a
// turnover is its own answer.
int32_t Script_GetLastTurnover(const SCRIPT_EVENT* context, SCRIPT_VALUE* result) {
  const auto& s = DETL::S();
  const void* e = context ? context->node : nullptr;
  const void* found = nullptr;
  if (!e) found = s.Replay_FindEvent ? s.Replay_FindEvent(SCRIPT_EVENT_TURNOVER_KIND) : nullptr;
  else if (DETL::Kind(e) == SCRIPT_EVENT_TURNOVER_KIND) found = e;
  else if (s.Replay_FindOlderEvent) found = s.Replay_FindOlderEvent(e, SCRIPT_EVENT_TURNOVER_KIND);
  return DETL::SetNode(result, found);
}

const SCRIPT_FIELD_ROW* ScriptBind_FindEventTypeRows(uint32_t v1_type, int32_t* count) {
  const DETL::TABLES& t = DETL::Tables();
  // The finder types are contiguous, so the offset from 543 is the table index: type 546 picks
  // table 3, the next-event navigator.
  if (v1_type >= SCRIPT_EVENT_LATEST && v1_type <= SCRIPT_EVENT_PRESENT_IN_POSSESSION)
    return DETL::Answer(t.finders[v1_type - SCRIPT_EVENT_LATEST], count);
  if (v1_type == SCRIPT_EVENT_ANY) return DETL::Answer(t.any, count);
  if (v1_type == SCRIPT_EVENT_HISTORY) return DETL::Answer(t.history, count);
  // Scans the kinds instead of inverting the formula, because the shot outcome's type 89 lies
  // outside the contiguous run.
  for (int32_t k = 1; k <= SCRIPT_EVENT_KIND_COUNT; ++k)
    if (DETL::KindType(k) == v1_type) return DETL::Answer(t.kinds[k], count);
  return nullptr;
}

// Kind 109 has no V1 type to look up, so its table is handed out separately, with the same count
// rule as the V1 tables.
const SCRIPT_FIELD_ROW* ScriptBind_GetPressbookTypeRowsV2(int32_t* count) {
  return DETL::Answer(DETL::Tables().pressbook_v2, count);
}

// Row 108 that V2 puts into each of the eight finder tables: kind 109.
constexpr SCRIPT_FIELD_ROW ScriptBind_PressbookFinderRowsV2[8] = {
    DETL::PressbookRow(0), DETL::PressbookRow(1), DETL::PressbookRow(2), DETL::PressbookRow(3),
    DETL::PressbookRow(4), DETL::PressbookRow(5), DETL::PressbookRow(6), DETL::PressbookRow(7)};
