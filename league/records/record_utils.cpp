/*
 * Searches the roster's name tables, stores staff name text, finds free staff, draws weighted
 * random colleges and player looks, and answers small table and arithmetic queries. Names are
 * found by two routes: a binary search that depends on the order set by RosterRecord_NameBefore
 * and wants an exact match, and a linear scan that ignores case. Random choices all draw from the
 * one game generator, so adding, dropping or reordering a draw changes every later result for the
 * same seed. Lookups that find nothing answer with null, -1 or 0 rather than failing.
 */
#include "league/records/record_utils.h"

#include <cstring>

#include "engine/math/random.h"
#include "engine/text/format_braces.h"
#include "engine/text/string.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/record_guard.h"
#include "league/records/record_setters.h"
#include "league/records/small_accessors.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"

namespace record_utils_local {


// Folds only a to z, so accented letters compare by their raw code unit.
char16_t Fold(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }
bool IsSkip(char16_t c) { return c == u'\'' || c == u'-'; }

int32_t Length(const char16_t* t) {
  int32_t n = 0;
  while (t[n]) ++n;
  return n;
}

bool Equal(const char16_t* a, const char16_t* b) {
  for (;; ++a, ++b) {
    if (*a != *b) return false;
    if (!*a) return true;
  }
}

bool EqualIgnoringCase(const char16_t* a, const char16_t* b) {
  for (;; ++a, ++b) {
    if (Fold(*a) != Fold(*b)) return false;
    if (!*a) return true;
  }
}

NAMEDATA* Rows(int32_t table, int32_t* count) {
  *count = RosterData_GetTableCount(table);
  return static_cast<NAMEDATA*>(RosterData_GetTableData(table));
}

// Hands back the table's own string, not the caller's, so the result carries the table's
// capitalisation and stays tied to the roster data.
const char16_t* FindText(int32_t table, const char16_t* text) {
  if (!text) return nullptr;
  int32_t count;
  NAMEDATA* rows = Rows(table, &count);
  for (int32_t i = 0; rows && i < count; ++i) {
    const char16_t* name = rows[i].name.get();
    if (name && EqualIgnoringCase(name, text)) return name;
  }
  return nullptr;
}

float Unit(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

// Status 2 overrules availability: a record whose low 13 bits of word128 are all set is still not
// free while its status is 2.
bool IsFreeStaff(const COACHDATA* s) {
  return (RosterRecord_IsStaffAvailable(s) && !RosterRecord_IsStaffStatus2(s));
}

uint32_t Next() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }

template <int N>
int32_t Pick(const int32_t (&weights)[N]) {
  // N comes from the array or braced list, so the weight count can't drift from the table passed
  // in.
  return RosterRecord_PickWeighted(N, weights);
}

// Appearance tables: the sets X (group 5), Y (skin tones 0..3), Z (4, 5).
struct APPEARANCE_SET {
  // The index of a weight is the value handed to the player setter. Initialisers shorter than the
  // array leave zeros behind, and a zero weight is never drawn while another weight is positive.
  int32_t colour[16];
  int32_t hair[41];
  int32_t third[6];
};
constexpr APPEARANCE_SET kSetX = {
    {50},
    {10, 50, 5, 2, 2, 1, 50, 50, 5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 30, 5, 3, 50, 0, 0,
     20, 4, 0, 0, 0, 0},
    {0, 1, 0, 0, 0, 0}};
constexpr APPEARANCE_SET kSetY = {
    {50, 10, 5},
    {0, 50, 50, 50, 10, 10, 5, 25, 5, 5, 40, 20, 35, 25, 5, 25, 20, 50, 0, 5, 15, 15, 10, 10, 0, 5, 50},
    {0, 100, 0, 10, 5, 0}};
constexpr APPEARANCE_SET kSetZ = {
    {50, 50, 30, 100, 100},
    {10, 50, 40, 5, 5, 5, 50, 50, 5, 20, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 1, 25, 5, 50, 10, 0, 5, 50, 50,
     50, 50, 10, 0, 0, 1, 0},
    {50, 50, 5, 10, 1, 30}};
// The row is the group g and the column is the tone drawn. Group 1 has its whole weight in column
// 4, so it always yields tone 4.
constexpr int32_t kSkinTones[6][6] = {{10, 25, 25, 25, 3, 12}, {0, 0, 0, 0, 100, 0}, {0, 0, 0, 0, 30, 70},
                                      {20, 30, 35, 15, 0, 0},  {0, 0, 5, 10, 70, 15}, {0, 0, 0, 0, 25, 75}};

const uint8_t* ShoeRow(int32_t row) {
  auto* catalogue = RosterRecord_GetServices().get_shoe_catalogue;
  // The catalogue service is optional, and its row count is known only after the call, so the
  // upper bound is tested last.
  if (!catalogue || row < 0) return nullptr;
  int32_t rows = 0;
  const uint8_t* data = catalogue(&rows);
  return data && row < rows ? data + 48 * row : nullptr;
}
int32_t ShoeWord(int32_t row, int32_t offset) {
  const uint8_t* at = ShoeRow(row);
  if (!at) return 0;
  int32_t v;
  // Rows are 48 raw bytes, so offset must not exceed 44. Copying the bytes avoids reading an int
  // through a byte pointer that may be unaligned. A missing row gives 0, which looks the same as a
  // stored 0.
  std::memcpy(&v, at + offset, 4);
  return v;
}

}  // namespace record_utils_local

// Compares two names without regard to case, passing over the first apostrophe or hyphen in each.
// "O'Neal" and "Oneal" therefore run level to the end. Equal names return 1, not 0, so this is a
// "not after" test rather than a strict less-than.
int32_t RosterRecord_NameBefore(const char16_t* a, const char16_t* b) {
  using record_utils_local::Fold;
  using record_utils_local::IsSkip;
  int32_t skip_a = -1, skip_b = -1;
  for (int32_t i = 0;; ++i, ++a, ++b) {
    char16_t c1 = *a, c2 = *b;
    // The mark is passed over only while the other name still has characters, and once per name; a
    // second mark is compared as an ordinary character.
    if (IsSkip(c1) && c2 && skip_a < 0) {
      c1 = *++a;
      skip_a = i;
    }
    if (IsSkip(c2) && c1 && skip_b < 0) {
      c2 = *++b;
      skip_b = i;
    }
    c1 = Fold(c1);
    c2 = Fold(c2);
    if (c1 != c2) return c1 < c2 ? 1 : 0;
    // When both names had a mark, the one with the earlier mark goes first: "A-BC" has it at 1 and
    // "AB-C" at 2, so the first precedes the second and the reverse call returns 0.
    if (!c1) return skip_a >= 0 && skip_b >= 0 && skip_a > skip_b ? 0 : 1;
  }
}

// Rows must already be sorted in RosterRecord_NameBefore order, or the halving discards the wrong
// side. The match itself is exact in case and punctuation.
NAMEDATA* RosterRecord_FindSortedNameIn(NAMEDATA* rows, int32_t count, const char16_t* text) {
  if (!rows || !text || count <= 0) return nullptr;
  int32_t lo = 0, hi = count;
  while (lo < hi) {
    const int32_t mid = (lo + hi) / 2;
    const char16_t* name = rows[mid].name.get();
    // A row without text is treated as an empty name, so the comparisons never read through null.
    if (!name) name = u"";
    if (record_utils_local::Equal(name, text)) return &rows[mid];
    if (RosterRecord_NameBefore(name, text))
      lo = mid + 1;
    else
      hi = mid;
  }
  return nullptr;
}

NAMEDATA* RosterRecord_FindSortedNameInTable22(const char16_t* text) {
  int32_t count;
  NAMEDATA* rows = record_utils_local::Rows(ROSTER_TABLE_FIRST_NAMES, &count);
  return RosterRecord_FindSortedNameIn(rows, count, text);
}
// Without a table number in its name, this searches the last names; the Table22 variant searches
// the first names.
NAMEDATA* RosterRecord_FindSortedName(const char16_t* text) {
  int32_t count;
  NAMEDATA* rows = record_utils_local::Rows(ROSTER_TABLE_LAST_NAMES, &count);
  return RosterRecord_FindSortedNameIn(rows, count, text);
}
int32_t RosterRecord_GetNameFirstId(const char16_t* text) {
  const NAMEDATA* row = RosterRecord_FindSortedNameInTable22(text);
  // The cast sign-extends, so an id whose low 16 bits are 0xFFFF also comes out as -1, the same as
  // a name not found.
  return row ? static_cast<int16_t>(row->first_id) : -1;
}
int32_t RosterRecord_GetNameFirstIdInTable23(const char16_t* text) {
  const NAMEDATA* row = RosterRecord_FindSortedName(text);
  return row ? static_cast<int16_t>(row->first_id) : -1;
}
int32_t RosterRecord_GetNameSecondId(const char16_t* text) {
  const NAMEDATA* row = RosterRecord_FindSortedNameInTable22(text);
  return row ? static_cast<int16_t>(row->second_id) : -1;
}
int32_t RosterRecord_GetNameSecondIdInTable23(const char16_t* text) {
  const NAMEDATA* row = RosterRecord_FindSortedName(text);
  return row ? static_cast<int16_t>(row->second_id) : -1;
}
const char16_t* RosterData_FindNameText(const char16_t* text) {
  // First names are tried before last names, so text present in both tables resolves to the
  // first-name entry.
  const char16_t* found = RosterRecord_FindNameTextInTable22(text);
  return found ? found : RosterRecord_FindNameTextInTable23(text);
}
const char16_t* RosterRecord_FindNameTextInTable22(const char16_t* text) {
  return record_utils_local::FindText(ROSTER_TABLE_FIRST_NAMES, text);
}
const char16_t* RosterRecord_FindNameTextInTable23(const char16_t* text) {
  return record_utils_local::FindText(ROSTER_TABLE_LAST_NAMES, text);
}

// ------------------------------------------------- staff

int32_t RosterRecord_IsStaffStatus1(const COACHDATA* staff) { return RosterRecord_ReadField(staff, COACHDATA_STATUS) == 1; }
int32_t RosterRecord_IsStaffStatus2(const COACHDATA* staff) { return RosterRecord_ReadField(staff, COACHDATA_STATUS) == 2; }
int32_t RosterRecord_IsStaffAvailable(const COACHDATA* staff) {
  // Either test is enough: all 13 low bits set (0x1FFF), or status 1.
  return (staff->word128 & 0x1FFFu) == 0x1FFFu || RosterRecord_IsStaffStatus1(staff) ? 1 : 0;
}

// Stores text by the first of three means that works: overwriting the old string, appending to the
// roster's text pool, or cutting the text to the old length. If there is no old string and no pool
// room, the field stays unchanged.
void RosterRecord_StoreRecordText(KZPTR32<char16_t>* field, const void* record, const char16_t* text,
                                  int32_t max_characters) {
  char16_t cut[64];
  // The buffer holds 63 characters and a terminator, so longer limits are clamped.
  if (max_characters > 63) max_characters = 63;
  Util_CopyWideString(cut, text ? text : u"", max_characters + 1);
  const int32_t n = record_utils_local::Length(cut);
  char16_t* old = field->get();
  const int32_t old_length = old ? record_utils_local::Length(old) : -1;
  // The old string's current length is the only known capacity. After "Al" replaces "Robert", only
  // two characters are known to fit there next time.
  if (old && n <= old_length) {
    std::memcpy(old, cut, 2 * (n + 1));
    return;
  }
  ROSTERDATA* roster = RosterData_GetInstalled();
  // Pool space is used only for records that lie inside the installed roster.
  if (roster && RosterData_ContainsAddress(record)) {
    char16_t* next = roster->header.pool_next.get();
    char16_t* end = roster->header.pool_end.get();
    // The pool's closing terminator stays where it is.
    if (next && end && next + n + 1 <= end - 1) {
      std::memcpy(next, cut, 2 * (n + 1));
      // Moves past the text and its terminator, so the next string starts right after.
      roster->header.pool_next = next + n + 1;
      *field = next;
      RosterData_MarkRosterChanged();
      return;
    }
  }
  if (old) {
    // Reached only when the new text is longer than the old: with no pool room, "Robert" over
    // "Bob" is stored as "Rob".
    cut[old_length] = 0;
    std::memcpy(old, cut, 2 * (old_length + 1));
  }
}

void RosterRecord_SetStaffNameTexts(COACHDATA* staff, const char16_t* first, const char16_t* last) {
  if (!RosterRecord_IsStaffWritable(staff)) return;
  RosterRecord_StoreRecordText(&staff->first_name, staff, first, 15);
  RosterRecord_StoreRecordText(&staff->last_name, staff, last, 15);
}

// n counts matching free staff from zero, so 0 returns the first and 2 the third; null means there
// are fewer than n + 1.
COACHDATA* RosterData_FindFreeStaff(int32_t n, int32_t role) {
  const int32_t count = RosterData_GetStaffCount();
  for (int32_t i = 0; i < count; ++i) {
    COACHDATA* s = RosterData_GetStaff(i);
    if (!s || RosterRecord_ReadField(s, COACHDATA_ROLE) != role || !record_utils_local::IsFreeStaff(s)) continue;
    if (n-- == 0) return s;
  }
  return nullptr;
}
COACHDATA* RosterRecord_FindFreeStaffAnyRole(int32_t n) {
  const int32_t count = RosterData_GetStaffCount();
  for (int32_t i = 0; i < count; ++i) {
    COACHDATA* s = RosterData_GetStaff(i);
    if (!s || !record_utils_local::IsFreeStaff(s)) continue;
    if (n-- == 0) return s;
  }
  return nullptr;
}

// ------------------------------------------------- random choices

int32_t RosterRecord_PickWeighted(int32_t count, const int32_t* weights) {
  // A 64-bit sum keeps large weights from overflowing. A sum of zero or less returns index 0
  // without using a random number.
  int64_t sum = 0;
  for (int32_t i = 0; i < count; ++i) sum += weights[i];
  if (sum <= 0) return 0;
  const int64_t r = static_cast<int64_t>(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % static_cast<uint64_t>(sum));
  int64_t running = 0;
  for (int32_t i = 0; i < count; ++i) {
    running += weights[i];
    // The strict comparison makes zero weights unpickable. With {25, 8, 1, 1} the sum is 35; r =
    // 24 gives index 0, and r = 25 gives index 1 because 25 is not above 25 but 33 is.
    if (running > r) return i;
  }
  return count - 1;
}

COLLEGEDATA* RosterRecord_PickRandomCollege(int32_t group) {
  int32_t count = RosterData_GetTableCount(ROSTER_TABLE_COLLEGES);
  if (count > 600) count = 600;
  if (count <= 0) return nullptr;
  // These static arrays are shared between calls, so the function must not run on two threads at
  // once. Their size is also why the count is capped at 600.
  static int32_t weights[600];
  static int32_t rows[600];
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i) {
    const auto* c = static_cast<const COLLEGEDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_COLLEGES, i));
    if (!c || RosterRecord_ReadField(c, COLLEGEDATA_GROUP) != group || !RosterRecord_ReadField(c, COLLEGEDATA_ELIGIBLE))
      continue;
    weights[n] = RosterRecord_ReadField(c, COLLEGEDATA_WEIGHT);
    rows[n++] = i;
  }
  // The pick is an index into the filtered list, and rows turns it back into a table row. With no
  // eligible college in the group, row 0 is returned whatever its group.
  const int32_t chosen = n ? rows[RosterRecord_PickWeighted(n, weights)] : 0;
  return static_cast<COLLEGEDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_COLLEGES, chosen));
}

int32_t RosterRecord_PickRandomCollegeGroup(int32_t force) {
  // The list must be built before its count and entries are read.
  RosterRecord_BuildCollegeGroupList();
  const int32_t count = RosterRecord_GetCollegeGroupCount();
  if (count < 2) return 0;
  const uint32_t first = record_utils_local::Next();
  // Unforced calls go on about one time in seven. The draw is made before force is looked at, so
  // it uses up a random number either way.
  if (first % 7 != 0 && !force) return 0;
  const uint32_t r = record_utils_local::Next();
  // Adding 1 keeps entry 0 out of the draw: with 5 groups and r = 10, 10 % 4 is 2, so entry 3 is
  // returned.
  return RosterRecord_GetCollegeGroup(1 + static_cast<int32_t>(r % static_cast<uint32_t>(count - 1)));
}

void RosterRecord_GenerateAppearance(PLAYERDATA* player, int32_t g) {
  using namespace record_utils_local;
  if (g < 0 || g > 5) g = 0;
  const int32_t u = Pick({49, 40, 1, 10});
  const int32_t v = Pick(kSkinTones[g]);
  // Group 5 takes its set whatever the tone; for the other groups the tone just drawn decides, so
  // v must come before this line.
  const APPEARANCE_SET& set = g == 5 ? kSetX : v <= 3 ? kSetY : kSetZ;
  // One colour is drawn and used for both head and facial hair, so they match.
  const int32_t c = Pick(set.colour);
  RosterRecord_SetPlayerHairColour(player, c);
  RosterRecord_SetPlayerHairStyle(player, Pick(set.hair));
  RosterRecord_SetPlayerFacialHairColour(player, c);
  RosterRecord_SetPlayerAppearanceT(player, Pick(set.third));
  // Picks at most one kind of facial hair: none 25 times in 35, beard 8, moustache 1, goatee 1.
  // The lists below start with weight 0, so a chosen kind never ends up as style 0.
  const int32_t k = Pick({25, 8, 1, 1});
  const int32_t beard = k == 1 ? Pick({0, 1, 1, 1, 1, 10, 1, 10, 30, 5, 5, 25, 5, 30}) : 0;
  const int32_t moustache = k == 2 ? Pick({0, 1, 1, 1, 1, 0, 0, 5}) : 0;
  const int32_t goatee =
      k == 3 ? Pick({0, 1, 10, 5, 5, 5, 10, 1, 30, 30, 30, 30, 30, 30, 30, 30, 30, 50, 50, 50, 25}) : 0;
  RosterRecord_SetPlayerBeardStyle(player, beard);
  RosterRecord_SetPlayerMoustacheStyle(player, moustache);
  RosterRecord_SetPlayerGoateeStyle(player, goatee);
  RosterRecord_SetPlayerEyebrowStyle(player, Pick({0, 30, 5, 50, 10, 0, 0, 0, 0, 0, 0}));
  RosterRecord_SetPlayerSockKind(player, Pick({2, 2, 20, 2, 50, 2, 2, 20, 0}));
  RosterRecord_SetPlayerAppearanceU(player, u);
  RosterRecord_SetPlayerBits156(player, v);
  RosterRecord_SetPlayerFlag164Bit8(player, 1);
  RosterRecord_SetPlayerFaceTextureOption(player, 0);
  RosterRecord_SetPlayerEditorValue160(player, 0);
}

// ------------------------------------------------- tables and arithmetic

uint32_t RosterRecord_GetLevelTextId(int32_t level) {
  static constexpr uint32_t kIds[4] = {0x6C1E0A41u, 0x6C1E0A43u, 0x6C1E0A45u, 0x6C1E0A47u};
  return level >= 0 && level < 4 ? kIds[level] : 0;
}
uint32_t RosterRecord_GetLevelSecondTextId(int32_t level) {
  static constexpr uint32_t kIds[4] = {0x2D93B701u, 0x2D93B703u, 0x2D93B705u, 0x2D93B707u};
  return level >= 0 && level < 4 ? kIds[level] : 0;
}
int32_t RosterRecord_GetPositionTableValue(int32_t) { return 0; }
int32_t RosterRecord_GetPlayerPositionTableValue(const PLAYERDATA*) { return 0; }

int32_t RosterRecord_GetShoeEntryValue(int32_t row) { return record_utils_local::ShoeWord(row, 36); }
int32_t RosterRecord_GetShoeEntryWord0(int32_t row) { return record_utils_local::ShoeWord(row, 0); }
int32_t RosterRecord_GetShoeEntryWord12(int32_t row) { return record_utils_local::ShoeWord(row, 12); }
int32_t RosterRecord_GetShoeEntryWord40(int32_t row) { return record_utils_local::ShoeWord(row, 40); }
int32_t RosterRecord_GetShoeEntryWord44(int32_t row) { return record_utils_local::ShoeWord(row, 44); }

int32_t RosterRecord_GetSaveSizeTerm() { return 1424; }

int32_t RosterRecord_CountLowBits(uint32_t bits, int32_t n) {
  if (n <= 0) return 0;
  // Shifting a 32-bit value by 32 is undefined, so for n of 32 or more the mask is skipped and all
  // bits count. For bits 1011 and n = 2 the result is 2.
  if (n < 32) bits &= (1u << n) - 1u;
  return __builtin_popcount(bits);
}

// Adds or subtracts *slot while keeping the sum at 99 or below and the difference from going
// negative. Adding 30 to 80 returns 99 and leaves the excess 11 in *slot; a sum under 100 leaves
// *slot alone.
int32_t RosterRecord_SpillOver(int32_t value, int32_t* slot, int32_t add) {
  if (add) {
    const int32_t v = value + *slot;
    if (v >= 100) {
      *slot = v - 99;
      return 99;
    }
    return v;
  }
  // Subtracting 8 from 5 returns 0 and lowers *slot to 5, the amount really taken; subtracting 5
  // from 8 returns 3 and leaves *slot alone.
  if (*slot > value) {
    *slot = value;
    return 0;
  }
  return value - *slot;
}

float RosterRecord_ComputeSeasonValue(int32_t x1, int32_t x2, int32_t x3, int32_t x4, int32_t x5, int32_t x6,
                                      int32_t length, int32_t played, float limit, float factor) {
  if (limit > static_cast<float>(length)) return 0.0f;
  // Both divisors would make a NaN or an infinity of the season's value.
  if (length == 0 || played == 0) return 0.0f;
  // Each count is scaled by the share of the season played before it is weighted.
  const float r = static_cast<float>(played) / static_cast<float>(length);
  const float t = static_cast<float>(x1) * r;
  const float s = 1.4f * static_cast<float>(x2) * r + 1.2f * t + 1.4f * static_cast<float>(x3) * r +
                  2.0f * static_cast<float>(x4) * r + 2.5f * static_cast<float>(x5) * r +
                  3.0f * static_cast<float>(x6) * r;
  const float lo = 30.0f * static_cast<float>(played), hi = 40.0f * static_cast<float>(played);
  // Rises from 0 at 30 per game played to 1 at 40, phasing in the bonus for t above lo. With
  // length and played 16 and x1 = 560, t is 560, lo 480 and hi 640, so f is 0.5 and the bonus 40;
  // with the other counts 0, s is 672 and the result 712 times factor. Below lo, f is 0, so
  // nothing is deducted.
  const float f = record_utils_local::Unit((t - lo) / (hi - lo));
  return ((t - lo) * f + s) * factor;
}
