/*
 * Turns dates, times, ordinals and possessive endings into localized text. A packed league date is
 * unpacked into a plain date record, whose token name picks a case that builds up to three
 * arguments and sends them to the localizer. Day and month are ordered by one user setting and the
 * clock form is chosen by another. Ordinal arguments return to the ordinal writer here, with the
 * form taken from the format the text gives them. Months count from 0 throughout, and 1 is added
 * only where a month is written as a number.
 */
#include "ui/text/date_text.h"

#include <cstring>

#include "engine/text/format.h"
#include "engine/text/pipe.h"
#include "league/game_mode/settings/general_options.h"
#include "league/roster/league_date.h"

namespace date_text_local {

constexpr uint32_t TEXT_ONE_ARGUMENT = 0xC871649Eu;

// Numbers below 20 pick their own row and larger ones the row of their last digit, so 13 uses row
// 13 while 23 uses row 3.
constexpr uint32_t SUFFIXES_A[20] = {0xD8EE218Du, 0x3DF2FEA8u, 0x5E68205Fu, 0xE8A11231u, 0x704EC005u,
                                     0x5A66F867u, 0x241EB0C1u, 0x0E3688A3u, 0x52DEE4DCu, 0x78F6DCBEu,
                                     0x5A10A99Bu, 0x703891F9u, 0x0E40D95Fu, 0x2468E13Du, 0xF2B04813u,
                                     0xD8987071u, 0xA6E038D7u, 0x8CC800B5u, 0xD0206CCAu, 0xFA0854A8u};
constexpr uint32_t SUFFIXES_B[20] = {0xC1FACFD8u, 0x65A0298Cu, 0x4E5E543Au, 0x8C7AC99Cu, 0x695A2E50u,
                                     0x43721632u, 0x3D0A5E94u, 0x172266F6u, 0x4BCA0A89u, 0x61E232EBu,
                                     0x4108180Eu, 0x6B20206Cu, 0x155868CAu, 0x3F7050A8u, 0xE9A8F986u,
                                     0xC380C1E4u, 0xBDF88942u, 0x97D0B120u, 0xCB38DD5Fu, 0xE110E53Du};
// Rows 0..31 cover every day of a month; a larger number has no word and writes nothing in that
// form.
constexpr uint32_t ORDINAL_WORDS[32] = {
    0xE110E53Du, 0x38704B8Au, 0xB1E06530u, 0x868EC105u, 0xDAA54939u, 0x75A38C70u, 0x5FD9C5EAu, 0xF0DF00A3u,
    0x734C6F51u, 0xDC4AAA18u, 0x12855E73u, 0xBEB52AFCu, 0x9194B12Cu, 0x3DA4C5A3u, 0xCFD7868Cu, 0x63E7F203u,
    0x4CC669D3u, 0xE0F61D5Cu, 0x7351E9CCu, 0xDF619D43u, 0x9479AD3Cu, 0xFBD381CDu, 0xF618C65Du, 0x1F25379Eu,
    0x492B75C3u, 0xE51B014Cu, 0xCA3A9A9Cu, 0x660AEE13u, 0xF5AD1A83u, 0x599D6E0Cu, 0xE9D203F9u, 0x86782F08u};
// Both weekday tables are indexed by GameText_GetWeekday, where 0 is Sunday, so the row order must
// follow it.
constexpr uint32_t WEEKDAYS_A[7] = {0xE9E9AAF3u, 0xFC963EA3u, 0x865D5666u, 0x5E3B06D6u,
                                    0xEA670671u, 0x384305B8u, 0x130563C5u};
constexpr uint32_t WEEKDAYS_B[7] = {0x77F1DD9Du, 0x9334C497u, 0x55CC1B31u, 0xBEC7DF82u,
                                    0xC568BF05u, 0xA2FFE84Eu, 0x0C6DC83Bu};
constexpr uint32_t SHORT_MONTHS[12] = {0x30FB76C9u, 0x6F76E374u, 0x0E1EA58Eu, 0x8B3D824Du, 0x2FEE22FBu, 0x75321F2Fu,
                                       0x13EC58CEu, 0xC2C6EE72u, 0x7183536Cu, 0xA2AFE863u, 0x9BF2F507u, 0x00E57F7Eu};
constexpr uint32_t LONG_MONTHS[12] = {0x490C1522u, 0x5C41DCF0u, 0x1C936AD4u, 0xA06F1EF3u, 0xC70260BDu, 0xBCEB7FBDu,
                                      0x5704BAACu, 0x2AFBA994u, 0xFD434CF8u, 0x70AD223Fu, 0xFB278FBDu, 0xA599CAB1u};
// Days before each month in a common year; the leap day is added by the weekday calculation.
constexpr int32_t DAYS_BEFORE_MONTH[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// One argument of a formatted text: an integer, a localized text, an ordinal.
struct ARG {
  enum { INT, TEXT, ORDINAL } kind;
  int32_t number;
  uint32_t text;
  const int32_t* ordinal;  // the writer's pointer to the number
};

void Format(KZSTRINGBUFFER* pipe, uint32_t text_id, ARG* args, int32_t count) {
  // Room for three, so count must not exceed 3. The entries point into args, which must therefore
  // stay alive until the text is written.
  FORMAT_ARGUMENT entries[3];
  for (int32_t i = 0; i < count; ++i) {
    ARG& a = args[i];
    switch (a.kind) {
      case ARG::INT: entries[i] = {&a.number, &Util_WriteArgInt32}; break;
      case ARG::TEXT: entries[i] = {&a.text, &KZLOCALIZE::WriteTextArgument}; break;
      case ARG::ORDINAL:
        // Set here and not in Ordinal(), because an ARG is copied on its way into the array and an
        // earlier pointer would still name the old copy's number.
        a.ordinal = &a.number;
        entries[i] = {&a.ordinal, &GameText_WriteOrdinal};
        break;
    }
  }
  FORMAT_ARGUMENT_LIST list{0, count, entries};
  Util_GetLocalize().FormatString(pipe, text_id, count ? &list : nullptr);
}

ARG Int(int32_t n) { return {ARG::INT, n, 0, nullptr}; }
ARG Text(uint32_t id) { return {ARG::TEXT, 0, id, nullptr}; }
ARG Ordinal(int32_t n) { return {ARG::ORDINAL, n, 0, nullptr}; }

void One(KZSTRINGBUFFER* pipe, ARG arg) { Format(pipe, TEXT_ONE_ARGUMENT, &arg, 1); }

// Pairs are written day first or month first by the user's setting; the
// format is the day-first one's unless the order has its own.
void Ordered(KZSTRINGBUFFER* pipe, uint32_t day_first, uint32_t month_first, ARG day, ARG month) {
  ARG args[2];
  const bool first = GameMode_GetDateOrder() != 0;
  args[0] = first ? day : month;
  args[1] = first ? month : day;
  Format(pipe, first ? day_first : month_first, args, 2);
}
void Ordered(KZSTRINGBUFFER* pipe, uint32_t day_first, uint32_t month_first, ARG day, ARG month, ARG year) {
  ARG args[3];
  const bool first = GameMode_GetDateOrder() != 0;
  args[0] = first ? day : month;
  args[1] = first ? month : day;
  // The year stays last in both orders; only day and month trade places.
  args[2] = year;
  Format(pipe, first ? day_first : month_first, args, 3);
}

template <size_t N>
uint32_t Entry(const uint32_t (&table)[N], int32_t i) {
  // Gives 0 outside the table, so a bad month or number never reads past its end.
  return i >= 0 && static_cast<size_t>(i) < N ? table[i] : 0u;
}

}  // namespace date_text_local

namespace DXL = date_text_local;

// Counts days from the start of year 1 and takes the remainder by 7. For 1 March 2024 (month 2)
// the sum is 59 + 738395 + 505 - 20 + 5 + 1 = 738945, plus 1 for the leap day; 738946 leaves 5, a
// Friday.
int32_t GameText_GetWeekday(int32_t year, int32_t month, int32_t day) {
  // A month outside 0..11 is taken as January, which keeps the table read in range.
  if (month < 0 || month > 11) month = 0;
  const int32_t y = year - 1;
  int32_t n = DXL::DAYS_BEFORE_MONTH[month] + 365 * y + y / 4 - y / 100 + y / 400 + day;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The year's own leap day counts only from March on, since dates in January and February come
  // before it.
  if (leap && month >= 2) ++n;
  n %= 7;
  // The remainder of a negative sum is negative in C++; this brings it back to 0..6, which the
  // weekday tables rely on because they are indexed without a check.
  return n < 0 ? n + 7 : n;
}

// Returns where reading should go on: the unchanged format when its next name is not the
// possessive, else the place after it, even if nothing was written. A null, empty or one-letter
// name gets no ending.
const char16_t* GameText_WritePossessive(KZSTRINGBUFFER* pipe, const char16_t* name, const char16_t* format) {
  if (!format) return format;
  const char16_t* cursor = format;
  if (Util_ReadTokenNameHash(&cursor) != 0xFEA352EDu) return format;
  int32_t n = 0;
  while (name && name[n]) ++n;
  if (pipe && n > 1) {
    // Names ending in s or S, such as James, take a text of their own.
    const char16_t last = name[n - 1];
    Util_GetLocalize().FormatString(pipe, last == u's' || last == u'S' ? 0x7013546Eu : 0xA569A969u, nullptr);
  }
  return cursor;
}

void GameText_WriteOrdinal(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  using namespace date_text_local;
  // The value is a pointer to a pointer to the number, and both levels may be null.
  if (!pipe || !value || !format) return;
  const int32_t* number = *static_cast<const int32_t* const*>(value);
  if (!number) return;
  const int32_t n = *number;
  // A negative number has no suffix to pick.
  const int32_t suffix = n < 0 ? -1 : n < 20 ? n : n % 10;
  const char16_t* cursor = format;
  const uint32_t form = Util_ReadTokenNameHash(&cursor);
  if (form == 0x6668D8D2u || form == 0xC669F75Du) {
    One(pipe, Int(n));
  } else if (form == 0x172AA56Au || form == 0xC90A4919u) {
    const uint32_t sub = Util_ReadTokenNameHash(&cursor);
    // This form is a whole word in place of number and suffix, so the two outer forms give the
    // same result here.
    if (sub == 0x9C0BDACEu) {
      if (const uint32_t word = Entry(ORDINAL_WORDS, n)) One(pipe, Text(word));
      return;
    }
    // One sub-form picks the second suffix table; anything else, a missing one included, uses the
    // first. A negative number finds no row and ends here, so not even its digits are written.
    const uint32_t text = Entry(sub == 0x160A2382u ? SUFFIXES_B : SUFFIXES_A, suffix);
    if (!text) return;
    if (form == 0x172AA56Au) {
      One(pipe, Text(text));
    } else {
      // The number goes along with its suffix: 22 passes 22 and the text of row 2.
      ARG args[2] = {Int(n), Text(text)};
      Format(pipe, 0xCBE3B48Fu, args, 2);
    }
  }
}

void GameText_ExpandDate(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!pipe || !value || !format) return;
  const GAMETEXT_DATE* date = *static_cast<const GAMETEXT_DATE* const*>(value);
  if (!date) return;
  const char16_t* cursor = format;
  const uint32_t name = Util_ReadTokenNameHash(&cursor);
  GameText_ExpandDateName(pipe, *date, name, cursor);
}

void GameText_ExpandDateName(KZSTRINGBUFFER* pipe, const GAMETEXT_DATE& d, uint32_t name, const char16_t* rest) {
  using namespace date_text_local;
  if (!pipe) return;
  // Looked up before the switch since several cases share them.
  const uint32_t short_month = Entry(SHORT_MONTHS, d.month);
  const uint32_t long_month = Entry(LONG_MONTHS, d.month);
  switch (name) {
    case 0x74CB2995u: One(pipe, Text(WEEKDAYS_B[GameText_GetWeekday(d.year, d.month, d.day)])); break;
    case 0x3F156094u: One(pipe, Text(WEEKDAYS_A[GameText_GetWeekday(d.year, d.month, d.day)])); break;
    case 0x73076B1Au: One(pipe, Int(d.day)); break;
    case 0x8D179E83u: One(pipe, Int(d.year)); break;
    case 0x841C27DDu: One(pipe, Text(short_month)); break;
    case 0x79E2D2B6u: {
      One(pipe, Text(long_month));
      // The ending depends on the month's last letter, so the written string itself is needed, not
      // only its id. The returned position is dropped because nothing is read after it.
      const char16_t* written = Util_GetLocalize().FindString(long_month);
      GameText_WritePossessive(pipe, written, rest);
      break;
    }
    case 0x65D42062u: Ordered(pipe, 0xF2359E6Cu, 0x88E20525u, Ordinal(d.day), Text(long_month)); break;
    case 0x2F775DC4u:
      Ordered(pipe, 0x1A62D073u, 0xEDA69429u, Ordinal(d.day), Text(long_month), Int(d.year));
      break;
    case 0x30F7982Au: Ordered(pipe, 0x1AB069A7u, 0x657ED5D7u, Int(d.day), Text(long_month), Int(d.year)); break;
    case 0x9C0BDACEu: Ordered(pipe, 0xBA74166Du, 0x1359F2A7u, Int(d.day), Text(short_month), Int(d.year)); break;
    case 0xCDE9DA0Eu: Ordered(pipe, 0x947FFC2Fu, 0x947FFC2Fu, Int(d.day), Text(short_month)); break;
    case 0x0007CBD4u: Ordered(pipe, 0xD0BB36B9u, 0xD0BB36B9u, Int(d.day), Int(d.month + 1), Int(d.year)); break;
    case 0xDBF259A5u: Ordered(pipe, 0x11FFC55Au, 0x11FFC55Au, Int(d.day), Int(d.month + 1)); break;
    case 0x71095245u: {
      // A span of two years, the second cut to its last two digits: 2024 passes 2024 and 25.
      ARG args[2] = {Int(d.year), Int((d.year + 1) % 100)};
      Format(pipe, 0x52EB639Au, args, 2);
      break;
    }
    case 0x590175F1u: {
      if (GameMode_GetClockFormat()) {
        ARG args[2] = {Int(d.hour), Int(d.minute)};
        Format(pipe, 0x295FE567u, args, 2);
        break;
      }
      // Twelve-hour clock: 0 becomes 12, 12 stays and 13 becomes 1.
      const int32_t hour = d.hour == 0 ? 12 : d.hour > 12 ? d.hour - 12 : d.hour;
      const char16_t* cursor = rest;
      // The plain form uses one text for both halves of the day.
      const bool plain = rest && Util_ReadTokenNameHash(&cursor) == 0x73B3B0E1u;
      ARG args[2] = {Int(hour), Int(d.minute)};
      // The half of the day is taken from the stored hour, as the converted one is 12 at both
      // midnight and noon.
      Format(pipe, plain ? 0x5D8D05D8u : d.hour >= 12 ? 0xB92ADDA7u : 0x98E580E1u, args, 2);
      break;
    }
    case 0xA7B29FF7u: {
      // The time with seconds passes the hour as stored and does not follow the clock setting.
      ARG args[3] = {Int(d.hour), Int(d.minute), Int(d.second)};
      Format(pipe, 0xEB39214Cu, args, 3);
      break;
    }
    default: break;
  }
}

void GameText_ExpandLeagueDate(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!pipe || !value) return;
  const LEAGUE_DATE* word = *static_cast<const LEAGUE_DATE* const*>(value);
  // A zero date word means no date and writes nothing.
  if (!word || !*word) return;
  const LEAGUE_DATE date = *word;
  // The values follow the field order of GAMETEXT_DATE, seconds first, and must change with it.
  // The seconds are fixed at 0.
  const GAMETEXT_DATE record{0,
                             RosterData_GetDateMinute(date),
                             RosterData_GetDateHour(date),
                             RosterData_GetDateDay(date),
                             RosterData_GetDateMonth(date),
                             RosterData_GetDateYear(date)};
  // GameText_ExpandDate expects a pointer to a pointer, so the local record is passed through this
  // cell.
  const GAMETEXT_DATE* cell = &record;
  GameText_ExpandDate(pipe, &cell, format);
}
