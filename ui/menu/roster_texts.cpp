/*
 * Builds text values for team names, player names and dates from roster records. A text is either
 * a text id, stored in the word with its low bit set, or a string handed to SetText. The
 * word-cutting functions work in a buffer the caller supplies, while the player name functions
 * choose parts by the record's name order and style and join them through a localized format. Most
 * functions write to an out value, and a null record or string gives the empty text there.
 */
#include "ui/menu/roster_texts.h"

#include "engine/text/format_braces.h"
#include "league/game_mode/settings/general_options.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"

namespace roster_texts_local {

// One buffer for all calls of RosterRecord_FormatFullName, so each call overwrites the name built
// before.
char16_t full_name[64];
constexpr RECORD_FIELD PLAYER_NUMBER = {52, 17, 7, 0};

// A nonzero id wins over the string; the string is used only when the id is 0.
TEXT_VALUE NameText(int32_t text_id, const char16_t* text) {
  TEXT_VALUE value;
  if (text_id != 0) value.word = static_cast<uint32_t>(text_id) | 1u;
  else TEXT_VALUE::SetText(&value, text, -1);
  return value;
}

}  // namespace roster_texts_local

TEXT_VALUE RosterRecord_GetTeamNameText(const TEAMDATA* team) {
  return roster_texts_local::NameText(team->name_text_id, team->name.get());
}

TEXT_VALUE RosterRecord_GetTeamSecondNameText(const TEAMDATA* team) {
  return roster_texts_local::NameText(team->abbreviation_text_id, team->abbreviation.get());
}

// Unlike the functions that write to an out value, this one releases the old text first, so value
// must be valid on entry.
void RosterRecord_MakeNumberText(TEXT_VALUE* value, const PLAYERDATA* player) {
  TEXT_VALUE::Release(value);
  TEXT_VALUE format;
  TEXT_VALUE::SetText(&format, u"{0}", -1);
  const int32_t number = RosterRecord_ReadField(player, roster_texts_local::PLAYER_NUMBER);
  // The arguments hold the address of number, which must therefore live until FromText has run.
  TEXT_ARGS<1> args{{{&number, TextValue_ArgInt}}};
  TEXT_VALUE::FromText(value, &format, args.get());
  TEXT_VALUE::Release(&format);
}

TEXT_VALUE RosterRecord_FormatFullName(const void* record) {
  const auto* p = static_cast<const PLAYERDATA*>(record);  // first and last name lead every such record
  const char16_t* first = p->first_name.get();
  const char16_t* last = p->last_name.get();
  // A null part becomes an empty string but the blank stays, so a record with only a last name
  // gives a text with a leading blank.
  Util_FormatBraces(roster_texts_local::full_name, 64, u"{0} {1}", first ? first : u"",
                    last ? last : u"");
  TEXT_VALUE value;
  TEXT_VALUE::SetText(&value, roster_texts_local::full_name, -1);
  return value;
}

// ------------------------------------------------- name parts

namespace roster_texts_local {

int32_t Length(const char16_t* text) {
  int32_t n = 0;
  if (text)
    while (text[n]) ++n;
  return n;
}

// Overwrites the word without releasing it, so out must not come in holding a text that still
// needs a release.
void Empty(TEXT_VALUE* out) { out->word = TEXT_VALUE_EMPTY; }

// Writes count characters of from (cut to the capacity) and a terminator.
void Fill(char16_t* buffer, int32_t capacity, const char16_t* from, int32_t count) {
  if (!buffer || capacity < 1) return;
  // One place is kept for the terminator: capacity 4 and "Jersey" give "Jer". A count of 0 or less
  // writes only the terminator.
  if (count > capacity - 1) count = capacity - 1;
  for (int32_t i = 0; i < count; ++i) buffer[i] = from[i];
  buffer[count < 0 ? 0 : count] = 0;
}

void Buffer(TEXT_VALUE* out, const char16_t* buffer, int32_t capacity) {
  if (!buffer || capacity < 1) Empty(out);
  else TEXT_VALUE::SetText(out, buffer, -1);
}

void Whole(TEXT_VALUE* out, const char16_t* text) {
  if (!text) Empty(out);
  else TEXT_VALUE::SetText(out, text, -1);
}

// The length of 1 passes just the first character; a null or empty name gives the empty text.
void Initial(TEXT_VALUE* out, const char16_t* text) {
  if (!text || !text[0]) Empty(out);
  else TEXT_VALUE::SetText(out, text, 1);
}

constexpr RECORD_FIELD kNameOrder = {156, 7, 1, 0};
constexpr RECORD_FIELD kNameStyle = {232, 30, 2, 0};

const char16_t* Given(const PLAYERDATA* p) { return p->first_name.get(); }
const char16_t* Family(const PLAYERDATA* p) { return p->last_name.get(); }
bool Swapped(const PLAYERDATA* p) { return RosterRecord_ReadField(p, kNameOrder) != 0; }
int32_t Style(const PLAYERDATA* p) { return RosterRecord_ReadField(p, kNameStyle); }

// Format of two text values; the parameters are shared by the result and
// released here.
void Pair(TEXT_VALUE* out, uint32_t format, TEXT_VALUE* first, TEXT_VALUE* second) {
  // first is argument 0 and second argument 1; the localized format decides where each appears.
  TEXT_VALUE localized;
  localized.word = format | 1u;
  TEXT_ARGS<2> args{{{first, TextValue_ArgText}, {second, TextValue_ArgText}}};
  TEXT_VALUE::FromText(out, &localized, args.get());
  TEXT_VALUE::Release(first);
  TEXT_VALUE::Release(second);
}

constexpr uint32_t kMonthIds[12] = {0xfd67f830, 0x16f33d14, 0xfdda3dfc, 0x0bcae60f, 0x3626b367, 0x30300077,
                                    0x41716b10, 0x856b195d, 0x6183516c, 0xeb3517e8, 0x3ee5c96f, 0xe3faf33a};
constexpr uint32_t kWeekdayIds[7] = {0x87994b8a, 0xf681d7c6, 0xda00bb80, 0x89bb519c,
                                     0x8cfb3a46, 0x1f2fb432, 0xe0aa0eef};

}  // namespace roster_texts_local

namespace RTX = roster_texts_local;

// "New Jersey" gives "Jersey" with limit 6 or more, but the whole text with limit 5. Text without
// a blank also comes back whole, and a third word is ignored.
void RosterData_GetSecondWordText(TEXT_VALUE* out, const char16_t* text, char16_t* buffer, int32_t capacity,
                                  int32_t limit) {
  if (!text) return RTX::Empty(out);
  int32_t i = 0;
  while (text[i] && text[i] != u' ') ++i;
  if (!text[i]) return RTX::Whole(out, text);  // no blank
  const int32_t start = ++i;
  for (int32_t n = 0;; ++i, ++n) {
    if (!text[i] || text[i] == u' ') break;
    // Tested after the end-of-word check, so a word of exactly limit characters still passes.
    if (n >= limit) return RTX::Whole(out, text);  // the word outgrew the limit
  }
  RTX::Fill(buffer, capacity, text + start, i - start);
  RTX::Buffer(out, buffer, capacity);
}

void RosterData_GetFirstWordText(TEXT_VALUE* out, const char16_t* text, char16_t* buffer, int32_t capacity,
                                 int32_t limit) {
  if (!text) return RTX::Empty(out);
  const int32_t length = RTX::Length(text);
  // Only the first limit characters are searched: the blank at index 3 of "New Jersey" is found
  // with limit 4 but not with 3.
  const int32_t n = length < limit ? length : limit;
  for (int32_t i = 0; i < n; ++i)
    if (text[i] == u' ') {
      RTX::Fill(buffer, capacity, text, i);
      break;
    }
  RTX::Buffer(out, buffer, capacity);
}

void RosterData_GetFirstCharsText(TEXT_VALUE* out, const char16_t* text, char16_t* buffer, int32_t capacity,
                                  int32_t limit) {
  if (!text) return RTX::Empty(out);
  int32_t n = RTX::Length(text);
  // The smallest of 4, the limit and the length wins: "Jersey" gives "Jers", or "Je" with limit 2.
  if (n > 4) n = 4;
  if (n > limit) n = limit;
  RTX::Fill(buffer, capacity, text, n);
  RTX::Buffer(out, buffer, capacity);
}

void RosterData_GetFirstAndLastFourText(TEXT_VALUE* out, const char16_t* text, char16_t* buffer, int32_t capacity) {
  if (!text) return RTX::Empty(out);
  const int32_t length = RTX::Length(text);
  // Up to four characters there is no first letter apart from the last four, so both the buffer
  // and the result are emptied.
  if (length <= 4) {
    RTX::Fill(buffer, capacity, text, 0);
    return RTX::Empty(out);
  }
  // "Jersey" gives "Jrsey"; a text of five characters comes out unchanged.
  const char16_t five[5] = {text[0], text[length - 4], text[length - 3], text[length - 2], text[length - 1]};
  RTX::Fill(buffer, capacity, five, 5);
  RTX::Buffer(out, buffer, capacity);
}

// "New Jersey" gives "NewJ", with no blank between. Only the first blank within the limit counts.
void RosterData_GetFirstWordAndInitialText(TEXT_VALUE* out, const char16_t* text, char16_t* buffer,
                                           int32_t capacity, int32_t limit) {
  if (!text) return RTX::Empty(out);
  // Cleared first, so a text without a blank gives an empty string and not old buffer contents.
  RTX::Fill(buffer, capacity, text, 0);
  const int32_t length = RTX::Length(text);
  const int32_t n = length < limit ? length : limit;
  for (int32_t i = 0; i < n; ++i) {
    if (text[i] != u' ') continue;
    char16_t joined[64];
    // 62 characters and one initial fit in joined with room to spare; the caller's capacity may
    // cut further in Fill.
    const int32_t head = i < 62 ? i : 62;
    for (int32_t k = 0; k < head; ++k) joined[k] = text[k];
    int32_t count = head;
    // A blank at the very end has no initial after it, so "New " gives just "New".
    if (text[i + 1]) joined[count++] = text[i + 1];
    RTX::Fill(buffer, capacity, joined, count);
    break;
  }
  RTX::Buffer(out, buffer, capacity);
}

// ------------------------------------------------- player names

int32_t RosterData_IsWrittenInInitials(const char16_t* text) {
  const int32_t length = RTX::Length(text);
  if (length < 2) return 0;
  for (int32_t i = 0; i < length; ++i) {
    const char16_t c = text[i];
    const bool ok = i % 2 == 0 ? (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') : c == u'.' || c == u' ';
    if (!ok) return 0;
  }
  return 1;
}

void RosterData_GetGivenNameHandle(TEXT_VALUE* out, const PLAYERDATA* player) {
  if (!player) return RTX::Empty(out);
  // A nonzero id in the record takes precedence over the stored first name.
  const uint32_t id = static_cast<uint32_t>(RosterRecord_ReadField(player, RECORD_FIELD{8, 0, 32, 0}));
  if (id != 0) out->word = id | 1u;
  else RTX::Whole(out, RTX::Given(player));
}

// Takes any record that has its last name at the same place as PLAYERDATA. There is no id form for
// this part.
void RosterData_GetFamilyNameHandle(TEXT_VALUE* out, const void* record) {
  if (!record) return RTX::Empty(out);
  RTX::Whole(out, static_cast<const PLAYERDATA*>(record)->last_name.get());
}

// Given here means the position on screen: with the order swapped, the last name takes it.
void RosterData_GetDisplayGivenName(TEXT_VALUE* out, const PLAYERDATA* player) {
  if (!player) return RTX::Empty(out);
  if (RTX::Swapped(player)) RTX::Whole(out, RTX::Family(player));
  else RosterData_GetGivenNameHandle(out, player);
}

namespace roster_texts_local {

// The given name, whole (or its id) when written in initials, else its
// initial.
void GivenInitial(TEXT_VALUE* out, const PLAYERDATA* p) {
  // Cutting "J.R." to its first letter would lose half of it, so such names stay whole.
  if (RosterData_IsWrittenInInitials(Given(p))) RosterData_GetGivenNameHandle(out, p);
  else Initial(out, Given(p));
}
// The family name, whole for style 1 or when written in initials, else its
// initial.
void FamilyInitial(TEXT_VALUE* out, const PLAYERDATA* p) {
  if (Style(p) == 1 || RosterData_IsWrittenInInitials(Family(p))) Whole(out, Family(p));
  else Initial(out, Family(p));
}

}  // namespace roster_texts_local

// Mirrors GetDisplayFamilyInitial: the swap flag exchanges which name each returns, while the rule
// for shortening stays with the name itself.
void RosterData_GetDisplayGivenInitial(TEXT_VALUE* out, const PLAYERDATA* player) {
  if (!player) return RTX::Empty(out);
  if (RTX::Swapped(player)) RTX::FamilyInitial(out, player);
  else RTX::GivenInitial(out, player);
}

void RosterData_GetDisplayFamilyInitial(TEXT_VALUE* out, const PLAYERDATA* player) {
  if (!player) return RTX::Empty(out);
  if (RTX::Swapped(player)) RTX::GivenInitial(out, player);
  else RTX::FamilyInitial(out, player);
}

void RosterData_GetFullNameText(TEXT_VALUE* out, const PLAYERDATA* player) {
  if (!player) return RTX::Empty(out);
  TEXT_VALUE given, family;
  RosterData_GetGivenNameHandle(&given, player);
  RTX::Whole(&family, RTX::Family(player));
  // Both values are read unswapped, so the order is chosen here: last name first normally, first
  // name first when swapped.
  if (RTX::Swapped(player)) RTX::Pair(out, ROSTERTEXT_FORMAT_PAIR, &given, &family);
  else RTX::Pair(out, ROSTERTEXT_FORMAT_PAIR, &family, &given);
}

void RosterData_GetInitialsText(TEXT_VALUE* out, const PLAYERDATA* player, int32_t force) {
  if (!player) return RTX::Empty(out);
  uint32_t format = ROSTERTEXT_FORMAT_PAIR;
  // Style 1 keeps the plain pair format even with force set. Otherwise force, or a last name
  // already in initials, selects the initial-first format.
  if (RTX::Style(player) != 1)
    format = force || RosterData_IsWrittenInInitials(RTX::Family(player)) ? ROSTERTEXT_FORMAT_INITIAL_FIRST
                                                                          : ROSTERTEXT_FORMAT_INITIALS;
  TEXT_VALUE family, given;
  // The display functions already apply the swap, so the argument order to Pair is fixed.
  RosterData_GetDisplayFamilyInitial(&family, player);
  RosterData_GetDisplayGivenInitial(&given, player);
  RTX::Pair(out, format, &family, &given);
}

// The format does not depend on the style, and the last name goes in uncut.
void RosterData_GetInitialAndFamilyText(TEXT_VALUE* out, const PLAYERDATA* player) {
  if (!player) return RTX::Empty(out);
  TEXT_VALUE family, given;
  RTX::Whole(&family, RTX::Family(player));
  RosterData_GetDisplayGivenInitial(&given, player);
  RTX::Pair(out, ROSTERTEXT_FORMAT_INITIAL_FIRST, &family, &given);
}

void RosterData_GetShortNameText(TEXT_VALUE* out, const PLAYERDATA* player) {
  if (!player) return RTX::Empty(out);
  uint32_t format = ROSTERTEXT_FORMAT_PAIR;
  if (RTX::Style(player) != 1) {
    const char16_t* family = RTX::Family(player);
    // A missing last name is treated like one in initials, which GetInitialsText does not do.
    format = RTX::Length(family) == 0 || RosterData_IsWrittenInInitials(family) ? ROSTERTEXT_FORMAT_INITIAL_FIRST
                                                                               : ROSTERTEXT_FORMAT_INITIALS;
  }
  TEXT_VALUE family, given;
  RosterData_GetDisplayFamilyInitial(&family, player);
  // Here the second part stays uncut; only the first may be shortened to an initial.
  RosterData_GetDisplayGivenName(&given, player);
  RTX::Pair(out, format, &family, &given);
}

// ------------------------------------------------- calendar

void RosterData_GetMonthNameText(TEXT_VALUE* out, int32_t month) {
  // Months count from 0 to 11, so 12 gives the empty text.
  if (month < 0 || month >= 12) return RTX::Empty(out);
  out->word = RTX::kMonthIds[month] | 1u;
}

void RosterData_GetWeekdayNameText(TEXT_VALUE* out, int32_t weekday) {
  if (weekday < 0 || weekday >= 7) return RTX::Empty(out);
  out->word = RTX::kWeekdayIds[weekday] | 1u;
}

void RosterData_GetDateText(TEXT_VALUE* out, uint32_t date) {
  if (date == 0) return RTX::Empty(out);
  // The month is read from 0 but shown from 1. Date 0 stands for no date and never gets here.
  const int32_t month = RosterData_GetDateMonth(date) + 1;
  const int32_t day = RosterData_GetDateDay(date);
  const int32_t day_first = GameMode_GetDateOrder() != 0;
  TEXT_VALUE format;
  format.word = ROSTERTEXT_FORMAT_DATE | 1u;
  // For month 3 and day 14 the arguments are 14, 3 with the day first and 3, 14 otherwise; the
  // format itself is the same for both orders.
  const int32_t first = day_first ? day : month;
  const int32_t second = day_first ? month : day;
  TEXT_ARGS<2> args{{{&first, TextValue_ArgInt}, {&second, TextValue_ArgInt}}};
  TEXT_VALUE::FromText(out, &format, args.get());
}
