/*
 * Keeps the rules' global slots and the group area in static arrays, each with a parallel pointer
 * array for objects too wide for a 32-bit word. Script_InitGlobals has to run before the rest: it
 * gives every slot its kind, and the natives, the counter operations and the timer pass act by
 * that kind. Group records and the player and team tables are stretches of one word array, so
 * resets, timers and accessors all work on the same memory. Players, teams and subjects are
 * resolved through a table of callbacks that stays empty until Script_SetSubjectServices fills it.
 */
#include "script/bind/script_globals.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "gameplay/players/order/match_teams.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/roster/roster_lookup.h"
#include "script/bind/script_variables.h"

namespace script_globals_local {

namespace SV = script_variables;

// Both ends are inclusive: {82, 84, 9999.0f} sets slots 82, 83 and 84.
struct RANGE_VALUE {
  int32_t first, last;
  float value;
};
// The slots whose initial value is not 0.0.
constexpr RANGE_VALUE kInitialValues[] = {
    {2, 2, 9999.0f},     {3, 3, 9998.0f},     {4, 4, 9999.0f},     {5, 5, 9998.0f},     {82, 84, 9999.0f},
    {94, 95, 9999.0f},   {105, 122, 9999.0f}, {123, 123, 9998.0f}, {124, 125, 9999.0f}, {128, 131, 9999.0f},
    {143, 163, 9999.0f}, {221, 222, 10.0f},   {223, 227, 5.0f},    {228, 230, 10.0f},   {231, 231, 5.0f},
    {232, 233, 6.0f},    {234, 234, 10.0f},
};

// Area words are raw 32-bit words, so a float goes in by its bits; the integer 9999 would read
// back as a tiny fraction.
constexpr uint32_t kFloat9999 = std::bit_cast<uint32_t>(9999.0f);

// Every leaf not listed counts as a group. A new number-like leaf needs its own case, or
// Script_InitGlobals gives its slot a record handle instead of 0.0.
uint32_t KindOfLeaf(uint8_t leaf) {
  switch (leaf) {
    case SV::LEAF_SLOT_FLAG:
      return SCRIPT_SLOT_FLAG;
    case SV::LEAF_SLOT_COUNTER:
      return SCRIPT_SLOT_COUNTER;
    case SV::LEAF_SLOT_SMALL:
      return SCRIPT_SLOT_SMALL;
    case SV::LEAF_SLOT_TIMER:
      return SCRIPT_SLOT_TIMER;
    default:
      return SCRIPT_SLOT_GROUP;
  }
}

// Held apart from the live area, because a group reset copies its words from here after the rules
// have changed the live ones.
struct IMAGE {
  uint32_t words[SCRIPT_GROUP_AREA_WORDS] = {};
};
// The group area's initial image: the 19s as integers, the timer of group
// 199 and words 50-52 of every player record at 9999.0.
IMAGE MakeImage() {
  IMAGE image;
  // Turns a group slot and a word within its record into an absolute index into the area.
  auto member = [&](int32_t slot, int32_t word) -> uint32_t& {
    return image.words[SV::kLayout.group_first[slot] + word];
  };
  member(199, 5) = kFloat9999;
  member(202, 2) = 19;
  member(203, 3) = 19;
  member(206, 6) = 19;
  member(207, 6) = member(207, 7) = 19;
  member(208, 6) = member(208, 7) = 19;
  // Record 0 gets words 688 to 690 (638 + 50 to 52), record 1 words 742 to 744.
  for (int32_t r = 0; r < SCRIPT_PLAYER_RECORDS; ++r)
    for (int32_t w = 50; w <= 52; ++w) image.words[SCRIPT_PLAYER_TABLE_WORD + r * SCRIPT_PLAYER_WORDS + w] = kFloat9999;
  return image;
}
// Made on first use: an initialisation may come before this file's statics.
const IMAGE& Image() {
  static const IMAGE image = MakeImage();
  return image;
}

SCRIPT_GLOBAL_SLOT g_slots[SCRIPT_GLOBAL_SLOTS];
// Runs index for index with g_slots and holds the whole pointer where the slot has only its low
// word. The objects are borrowed; nothing here frees them.
const void* g_slot_objects[SCRIPT_GLOBAL_SLOTS];
// 638 words before the tables, 24 * 54 for players, 2 * 69 for teams and 106 after them: 2178 in
// all.
uint32_t g_area[SCRIPT_GROUP_AREA_WORDS];
const void* g_area_objects[SCRIPT_GROUP_AREA_WORDS];
SCRIPT_SUBJECT_SERVICES g_subjects = {};

bool InRange(int32_t slot) { return slot >= 0 && slot < SCRIPT_GLOBAL_SLOTS; }
float AsFloat(uint32_t w) { return std::bit_cast<float>(w); }
uint32_t AsWord(float f) { return std::bit_cast<uint32_t>(f); }

// The range test comes first because C++ leaves an out-of-range conversion undefined. It is
// written negated so that a NaN, which fails both comparisons, also takes the early return.
int32_t TruncateToInt(float f) {
  // Out of range and NaN read as the integer's lowest value.
  if (!(f >= -2147483648.0f && f < 2147483648.0f)) return INT32_MIN;
  return static_cast<int32_t>(f);
}

bool OnTeamList(const TEAMDATA* team, const PLAYERDATA* player) {
  return team && RosterData_IsPlayerOnTeam(team, player);
}

}  // namespace script_globals_local
namespace SGL = script_globals_local;

void Script_SetSubjectServices(const SCRIPT_SUBJECT_SERVICES* services) {
  SGL::g_subjects = services ? *services : SCRIPT_SUBJECT_SERVICES{};
}
const SCRIPT_SUBJECT_SERVICES& Script_GetSubjectServices() { return SGL::g_subjects; }

// The order matters: everything is cleared, then kinds and group handles are set, and the nonzero
// starting values go in last, since the clearing would wipe them.
void Script_InitGlobals() {
  std::memset(SGL::g_slots, 0, sizeof SGL::g_slots);
  std::memset(SGL::g_slot_objects, 0, sizeof SGL::g_slot_objects);
  std::memcpy(SGL::g_area, SGL::Image().words, sizeof SGL::g_area);
  std::memset(SGL::g_area_objects, 0, sizeof SGL::g_area_objects);
  for (int32_t s = 0; s < SCRIPT_GLOBAL_SLOTS; ++s) {
    SGL::g_slots[s].kind = SGL::KindOfLeaf(script_variables::kLayout.slot_leaf[s]);
    // The added one keeps a record that starts at area word 0 from looking unset: its handle is 1.
    if (SGL::g_slots[s].kind == SCRIPT_SLOT_GROUP)
      SGL::g_slots[s].value = static_cast<uint32_t>(script_variables::kLayout.group_first[s]) + 1u;
  }
  for (const SGL::RANGE_VALUE& r : SGL::kInitialValues)
    for (int32_t s = r.first; s <= r.last; ++s) SGL::g_slots[s].value = SGL::AsWord(r.value);
}

// A slot that is no group goes to 0, not to its starting value: slot 2 starts at 9999.0 and reads
// 0.0 after a reset. A group's handle stays 0 as well, although its words are back at their
// initial image.
void Script_ResetGlobalGroup(int32_t slot) {
  if (!SGL::InRange(slot)) return;
  SGL::g_slots[slot].value = 0;
  SGL::g_slot_objects[slot] = nullptr;
  const int32_t words = script_variables::kLayout.group_words[slot];
  const int32_t first = script_variables::kLayout.group_first[slot];
  for (int32_t w = first; w < first + words; ++w) {
    SGL::g_area[w] = SGL::Image().words[w];
    SGL::g_area_objects[w] = nullptr;
  }
}

int32_t Script_IsGlobalSet(int32_t slot) {
  // Bits, not a float compare: -0.0 is unset and a NaN set on every machine.
  return SGL::InRange(slot) && (SGL::g_slots[slot].value & 0x7fffffffu) != 0 ? 1 : 0;
}

// A group's handle, read as a float, is a tiny fraction, so this answers 0 for it even while the
// group counts as set.
int32_t Script_GetGlobalInt(int32_t slot) {
  return SGL::InRange(slot) ? SGL::TruncateToInt(SGL::AsFloat(SGL::g_slots[slot].value)) : 0;
}

// Integers beyond 16777216 may be rounded: 16777217 is stored as 16777216.
void Script_SetGlobalNumber(int32_t slot, int32_t number) {
  if (SGL::InRange(slot)) SGL::g_slots[slot].value = SGL::AsWord(static_cast<float>(number));
}

void Script_SetGlobalFloat(int32_t slot, float number) {
  if (SGL::InRange(slot)) SGL::g_slots[slot].value = SGL::AsWord(number);
}

// A float counter stops growing at 16777216, where adding 1.0 no longer changes it.
void Script_IncrementGlobalCounter(int32_t slot) {
  if (SGL::InRange(slot) && SGL::g_slots[slot].kind == SCRIPT_SLOT_COUNTER)
    SGL::g_slots[slot].value = SGL::AsWord(SGL::AsFloat(SGL::g_slots[slot].value) + 1.0f);
}

// Timers have no upper limit: one at 9999.0 reads 10000.0 a second later. A second call in the
// same frame would count the time twice.
void Script_AdvanceGlobalTimers(float seconds) {
  for (SCRIPT_GLOBAL_SLOT& s : SGL::g_slots)
    if (s.kind == SCRIPT_SLOT_TIMER) s.value = SGL::AsWord(SGL::AsFloat(s.value) + seconds);
  auto advance = [seconds](int32_t word) {
    SGL::g_area[word] = SGL::AsWord(SGL::AsFloat(SGL::g_area[word]) + seconds);
  };
  advance(script_variables::kLayout.group_first[205] + 4);
  for (int32_t r = 0; r < SCRIPT_PLAYER_RECORDS; ++r)
    advance(SCRIPT_PLAYER_TABLE_WORD + r * SCRIPT_PLAYER_WORDS + SCRIPT_PLAYER_TIMER_WORD);
  advance(script_variables::kLayout.group_first[199] + 5);
}

const SCRIPT_GLOBAL_SLOT* Script_GetGlobalSlot(int32_t slot) {
  return SGL::InRange(slot) ? &SGL::g_slots[slot] : nullptr;
}
float Script_GetGlobalFloat(int32_t slot) { return SGL::InRange(slot) ? SGL::AsFloat(SGL::g_slots[slot].value) : 0.0f; }

// Points into the live area, so a write through it takes effect at once, with no check of what the
// word holds.
uint32_t* Script_GetGroupAreaWord(int32_t word) {
  return word >= 0 && word < SCRIPT_GROUP_AREA_WORDS ? &SGL::g_area[word] : nullptr;
}
const void** Script_GetGroupAreaObject(int32_t word) {
  return word >= 0 && word < SCRIPT_GROUP_AREA_WORDS ? &SGL::g_area_objects[word] : nullptr;
}

int32_t Script_GetGroupRecord(int32_t slot, int32_t* first_word) {
  if (!SGL::InRange(slot)) return 0;
  if (first_word) *first_word = script_variables::kLayout.group_first[slot];
  return script_variables::kLayout.group_words[slot];
}

// A view of the live words, not a copy; record 1 starts at area word 692.
SCRIPT_PLAYER_VARS* Script_GetPlayerVars(int32_t index) {
  if (index < 0 || index >= SCRIPT_PLAYER_RECORDS) return nullptr;
  return reinterpret_cast<SCRIPT_PLAYER_VARS*>(&SGL::g_area[SCRIPT_PLAYER_TABLE_WORD + index * SCRIPT_PLAYER_WORDS]);
}
SCRIPT_TEAM_VARS* Script_GetTeamVars(int32_t index) {
  if (index < 0 || index >= SCRIPT_TEAM_RECORDS) return nullptr;
  return reinterpret_cast<SCRIPT_TEAM_VARS*>(&SGL::g_area[SCRIPT_TEAM_TABLE_WORD + index * SCRIPT_TEAM_WORDS]);
}

// A player on neither home list counts as away as long as the callback gives him a place: place 3
// is record 3 for home and 15 for away.
int32_t Script_GetPlayerVarSlot(const PLAYERDATA* player) {
  if (!player) return -1;
  const bool home =
      SGL::OnTeamList(Player_GetHomeGameTeam(), player) || SGL::OnTeamList(GameMode_GetHomeTeam(), player);
  const int32_t place =
      SGL::g_subjects.Overlay_GetPlayerTeamIndex ? SGL::g_subjects.Overlay_GetPlayerTeamIndex(player) : -1;
  // Each side has twelve records: a later place has none (a home player
  // there would otherwise write an away player's record).
  if (place < 0 || place >= 12) return -1;
  return home ? place : place + 12;
}

// The team is first turned into its roster form, because the home test compares pointers and
// another record of the same team would not match.
int32_t Script_GetTeamVarSlot(const TEAMDATA* team) {
  if (!team || !SGL::g_subjects.Overlay_GetRosterTeam) return -1;
  const TEAMDATA* roster = SGL::g_subjects.Overlay_GetRosterTeam(team);
  if (!roster) return -1;
  return roster == GameMode_GetHomeTeam() ? 0 : 1;
}

int32_t Script_GetSubjectPlayerVarSlot(int32_t subject_id) {
  const auto resolve = SGL::g_subjects.Overlay_GetSubjectObject;
  return Script_GetPlayerVarSlot(resolve ? static_cast<const PLAYERDATA*>(resolve(subject_id)) : nullptr);
}
int32_t Script_GetSubjectTeamVarSlot(int32_t subject_id) {
  const auto resolve = SGL::g_subjects.Overlay_GetSubjectValue;
  return Script_GetTeamVarSlot(resolve ? static_cast<const TEAMDATA*>(resolve(subject_id)) : nullptr);
}

void Script_NativeResetGlobal(uint8_t slot) { Script_ResetGlobalGroup(slot); }

void Script_NativeIncrementGlobal(uint8_t slot) { Script_IncrementGlobalCounter(slot); }

// There is no floor: a counter at 0.0 goes to -1.0, which Script_IsGlobalSet reports as set.
void Script_NativeDecrementGlobal(uint8_t slot) {
  if (SGL::InRange(slot) && SGL::g_slots[slot].kind == SCRIPT_SLOT_COUNTER)
    SGL::g_slots[slot].value = SGL::AsWord(SGL::AsFloat(SGL::g_slots[slot].value) - 1.0f);
}

// The slot's kind decides how the value is read: as a truth value, as a number, or as a subject id
// to resolve. A group slot is left unchanged.
void Script_NativeSetGlobal(uint8_t slot, uint16_t value) {
  if (!SGL::InRange(slot)) return;
  SCRIPT_GLOBAL_SLOT& s = SGL::g_slots[slot];
  const SCRIPT_SUBJECT_SERVICES& r = SGL::g_subjects;
  const void* object = nullptr;
  switch (s.kind) {
    case SCRIPT_SLOT_FLAG:
      // Any nonzero value is stored as 1.0, so 7 and 1 give the same flag.
      s.value = SGL::AsWord(value ? 1.0f : 0.0f);
      return;
    case SCRIPT_SLOT_COUNTER:
    case SCRIPT_SLOT_NUMBER:
    case SCRIPT_SLOT_SMALL:
    case SCRIPT_SLOT_TIMER:
      s.value = SGL::AsWord(static_cast<float>(value));
      return;
    case SCRIPT_SLOT_SUBJECT_OBJECT:
      object = r.Overlay_GetSubjectObject ? r.Overlay_GetSubjectObject(value) : nullptr;
      break;
    case SCRIPT_SLOT_SUBJECT_VALUE:
      object = r.Overlay_GetSubjectValue ? r.Overlay_GetSubjectValue(value) : nullptr;
      break;
    case SCRIPT_SLOT_SUBJECT_ENTITY:
      object = r.Overlay_GetSubjectEntity ? r.Overlay_GetSubjectEntity(value) : nullptr;
      break;
    default:
      return;
  }
  // A null is stored too, so a subject that can't be resolved, or has no callback, leaves the slot
  // unset instead of keeping the former object.
  SGL::g_slot_objects[slot] = object;
  s.value = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object));
  // The word stands for the object: an object whose low bits are 0 still sets it.
  if (object && (s.value & 0x7fffffffu) == 0) s.value = 1;
}

// The value is unsigned, so this can't lower a counter: 65535 adds 65535.0, not -1.0.
void Script_NativeAddToGlobal(uint8_t slot, uint16_t value) {
  if (SGL::InRange(slot) && SGL::g_slots[slot].kind == SCRIPT_SLOT_COUNTER)
    SGL::g_slots[slot].value = SGL::AsWord(SGL::AsFloat(SGL::g_slots[slot].value) + static_cast<float>(value));
}
