/*
 * Writes single values such as heights, money, clock times, waiting times and names into a string
 * buffer, in the form that a setting or a format name asks for. Many of the writers receive the
 * address of a pointer to the value, which is how an argument list passes a Cell; they unwrap it,
 * return without output when it is null, convert or round the number, and then pick a localized
 * text by hash. Others forward straight to the engine's own argument writers and take the value's
 * address directly. Mixing up those two conventions would make a writer read a pointer as a
 * number.
 */
#include "ui/text/tokens/text_writers.h"

#include "engine/text/format.h"
#include "engine/text/string.h"
#include "engine/time/datetime.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/state/league_header.h"
#include "ui/text/date_text.h"
#include "ui/text/tokens/text_args.h"

namespace text_writers_local {

// Unwraps a Cell argument: value points at a pointer, which points at the T. The result is null
// when either level is null, so a single test covers both.
template <typename T>
const T* Deref(const void* value) {
  return value ? *static_cast<const T* const*>(value) : nullptr;
}

uint32_t ReadName(const char16_t** cursor) { return cursor && *cursor ? Util_ReadTokenNameHash(cursor) : 0u; }

// The name after the cursor, which moves past it only when it is want.
bool TakeName(const char16_t** cursor, uint32_t want) {
  // Reads from a copy, so a name that does not match stays in place for the next reader.
  const char16_t* probe = cursor ? *cursor : nullptr;
  if (!probe || Util_ReadTokenNameHash(&probe) != want) return false;
  *cursor = probe;
  return true;
}

constexpr int32_t kFranchiseLeague = 1;
constexpr int32_t kPhaseOffseasonEnd = 13;

// A name part: its localized text when that is there and not empty.
const char16_t* Part(const char16_t* text, uint32_t hash) {
  // Falls back from the localized text to the stored one, then to an empty string. The result is
  // never null, so callers can test the first character directly.
  if (hash) {
    const char16_t* found = Util_GetLocalize().FindString(hash);
    if (found && *found) return found;
  }
  return text ? text : u"";
}

// Writes at most n characters, fewer when the text is shorter, so an empty text writes none.
void Prefix(KZSTRINGBUFFER* pipe, const char16_t* text, int32_t n) {
  int32_t length = Util_WideStringLength(text);
  pipe->WriteWide(text, n < length ? n : length);
}

bool SameNoCase(const char16_t* a, const char16_t* b) { return Util_WideStringsEqualNoCase(a, b) != 0; }

}  // namespace text_writers_local

namespace TWL = text_writers_local;

void GameText_WriteInteger(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  Util_WriteArgInt32(pipe, value, format);
}
void GameText_WriteReal(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  Util_WriteArgFloat(pipe, value, format);
}
// The format is ignored: null goes to the date writer whatever the text's field says.
void GameText_WriteDateTime(KZSTRINGBUFFER* pipe, const void* value, const char16_t*) {
  Util_WriteArgDate(pipe, value, nullptr);
}
void GameText_SkipToken(KZSTRINGBUFFER*, const void* value, const char16_t* format) {
  if (!value || !format) return;
  const char16_t* cursor = format;
  Util_ReadTokenNameHash(&cursor);
}

// Does nothing for a null buffer or text, so callers may pass optional text unchecked.
void GameText_WriteText(KZSTRINGBUFFER* pipe, const char16_t* text) {
  if (pipe && text) pipe->WriteWide(text, Util_WideStringLength(text));
}

void GameText_WriteHeight(KZSTRINGBUFFER* pipe, const void* value, const char16_t*) {
  const float* height = TWL::Deref<float>(value);
  if (!pipe || !height) return;
  // The height is in centimetres. The added 0.1 makes up for stored values that fall just short of
  // a whole inch: 198.12 becomes 198.22, which gives 78.04 and so 78 inches, or 6 and 6, where
  // rounding error could otherwise leave 77.
  const float c = *height + 0.1f;
  const int32_t inches = static_cast<int32_t>(c * 0.39370078f);
  switch (GameMode_GetHeightUnit()) {
    case 0: GAMETEXT_ARGS().Int(inches / 12).Int(inches % 12).Write(pipe, 0xD656DA98u); break;
    case 1: GAMETEXT_ARGS().Int(inches).Write(pipe, 0xFB2BFA18u); break;
    case 2: GAMETEXT_ARGS().Real(c * 0.01f).Write(pipe, 0x440E8E8Bu); break;
    case 3: GAMETEXT_ARGS().Real(c).Write(pipe, 0x51017487u); break;
    default: break;
  }
}

void GameText_WriteWeight(KZSTRINGBUFFER* pipe, const void* value, const char16_t*) {
  const int32_t* weight = TWL::Deref<int32_t>(value);
  if (!pipe || !weight) return;
  const int32_t p = *weight;
  // The weight is in pounds. Unit 1 divides by about 2.2 and drops the fraction, so 220 gives 100;
  // the default splits it into stones of 14 pounds, so 220 gives 15 and 10.
  switch (GameMode_GetWeightUnit()) {
    case 0: GAMETEXT_ARGS().Int(p).Write(pipe, 0xB8473418u); break;
    case 1: GAMETEXT_ARGS().Int(static_cast<int32_t>(static_cast<float>(p) * 0.45454547f)).Write(pipe, 0xBE0A88DFu); break;
    default: GAMETEXT_ARGS().Int(p / 14).Int(p % 14).Write(pipe, 0x22580A19u); break;
  }
}

// Picks billions, millions, thousands or plain units by size. The two larger forms keep a
// fraction, so 2,500,000 is passed as 2.5, while thousands are cut to a whole number, so 1,999 is
// passed as 1. Exactly one billion still uses the millions form.
void GameText_WriteMoney(KZSTRINGBUFFER* pipe, const void* value, const char16_t*) {
  const int32_t* amount = TWL::Deref<int32_t>(value);
  if (!pipe || !amount) return;
  // Rounded through a float as the amounts are kept; 64 bits so the largest
  // amounts do not overflow on the way back.
  const float f = static_cast<float>(*amount);
  const int64_t a = static_cast<int64_t>(f >= 0.0f ? f + 0.5f : f - 0.5f);
  if (a >= 0) {
    if (a >= 1000000001)
      GAMETEXT_ARGS().Real(static_cast<float>(a) * 1e-9f).Write(pipe, 0xE631F099u);
    else if (a >= 1000000)
      GAMETEXT_ARGS().Real(static_cast<float>(a) * 1e-6f).Write(pipe, 0xF2F07C5Bu);
    else if (a >= 1000)
      GAMETEXT_ARGS().Int(static_cast<int32_t>(a / 1000)).Write(pipe, 0x69068917u);
    else
      GAMETEXT_ARGS().Int(static_cast<int32_t>(a)).Write(pipe, 0x7A4D085Fu);
    return;
  }
  // Large losses are passed as positive amounts to texts of their own.
  const int64_t m = -a;
  if (m > 1000000000)
    GAMETEXT_ARGS().Real(static_cast<float>(m) * 1e-9f).Write(pipe, 0x08430884u);
  else if (m >= 1000000)
    GAMETEXT_ARGS().Real(static_cast<float>(m) * 1e-6f).Write(pipe, 0x1C828446u);
  else if (m >= 1000)
    GAMETEXT_ARGS().Int(static_cast<int32_t>(m / 1000)).Write(pipe, 0x82366A7Bu);
  else
    // A small loss keeps its sign in the units form, so it never reads as a gain.
    GAMETEXT_ARGS().Int(static_cast<int32_t>(a)).Write(pipe, 0x7A4D085Fu);
}

// Writes a time in seconds as minutes and seconds or as seconds and tenths. The format may hold
// two names: the form, then whether a leftover fraction is carried upward. Carrying is the
// default, so a countdown does not show zero while a hundredth or more remains.
void GameText_WriteClockTime(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  constexpr uint32_t kMinutesSeconds = 0xE86B523Cu;
  constexpr uint32_t kGameClock = 0x9D841CAAu;
  constexpr uint32_t kWholeSeconds = 0xA354E18Cu;
  const float* time = TWL::Deref<float>(value);
  if (!pipe || !time) return;
  const float s = *time;
  const int32_t whole = static_cast<int32_t>(s);
  int32_t tenths = static_cast<int32_t>(10.0f * s - 10.0f * static_cast<float>(whole));
  int32_t seconds = whole % 60;
  int32_t minutes = whole / 60;
  const bool no_format = !format || !*format;
  const char16_t* cursor = format;
  const uint32_t form = no_format ? 0u : TWL::ReadName(&cursor);
  const uint32_t second_name = no_format ? 0u : TWL::ReadName(&cursor);
  const bool carry = second_name == 0u || second_name == 0x73A99DB9u;
  // Hundredths beyond the whole second, so less than one hundredth is not carried.
  const int32_t hundredths = static_cast<int32_t>(100.0f * s) - 100 * (60 * minutes + seconds);
  if (no_format || form == kMinutesSeconds || (form == kGameClock && minutes >= 1)) {
    // The increment sits last in the condition so that it runs only when the fraction is to be
    // carried. A time of 59.5 becomes 60 seconds and is then written as 1 and 0. The game clock
    // form skips this and cuts the fraction off.
    if ((no_format || form == kMinutesSeconds) && carry && hundredths > 0 && ++seconds == 60) {
      seconds = 0;
      ++minutes;
    }
    // Seconds below 10 have their own text, chosen after the carry because the carry can change
    // them.
    GAMETEXT_ARGS().Int(minutes).Int(seconds).Write(pipe, seconds < 10 ? 0x089E610Cu : 0x5E94C953u);
    return;
  }
  if (carry) {
    if (form == kWholeSeconds) {
      if (hundredths > 0) ++seconds;
    } else {
      // What remains beyond the tenths, in thousandths: 12.34 gives 12340 - 12300 = 40, so the
      // tenths rise from 3 to 4.
      const int32_t beyond = static_cast<int32_t>(1000.0f * s) - 100 * (10 * (60 * minutes + seconds) + tenths);
      // The game clock stops at 59.9 here, since a carry would show 60.0 on a clock that is under
      // a minute.
      if (beyond > 0 && !(form == kGameClock && seconds == 59 && tenths == 9) && ++tenths == 10) {
        tenths = 0;
        ++seconds;
      }
    }
  }
  GAMETEXT_ARGS().Int(seconds).Int(tenths).Write(pipe,
                                                  form == kGameClock || form == 0xBCAC4C60u ? 0x3C027E2Eu : 0x76AF5585u);
}

// Turns a wait in minutes into a rough phrase. Online franchise games get an exact day count;
// elsewhere a wait under one day is given in minutes, one under a week as a fixed text, and a
// longer one as a range of weeks or months.
void GameText_WriteDaysAway(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const int32_t* minutes = TWL::Deref<int32_t>(value);
  if (!pipe || !minutes) return;
  const int32_t m = *minutes;
  const char16_t* cursor = format;
  const bool short_form = TWL::ReadName(&cursor) == 0xF37E3E3Au;
  const int32_t d = m / 1440;
  if (GameMode_GetLeagueMode() == TWL::kFranchiseLeague && GameMode_IsOnlineFranchiseGame()) {
    if (d == 1)
      GameText_WriteTextId(pipe, 0x8AFA952Bu);
    else
      GAMETEXT_ARGS().Int(d).Write(pipe, 0x18C06A95u);
    return;
  }
  if (d < 1) {
    GAMETEXT_ARGS().Int(m).Write(pipe, 0x45B00F73u);
    return;
  }
  // This must come before the range code, which would otherwise describe the long wait in months.
  if (d > 250 && GameMode_GetSeasonPhase() == TWL::kPhaseOffseasonEnd) {
    GameText_WriteTextId(pipe, 0x1148CB2Eu);
    return;
  }
  if (d < 7) {
    GameText_WriteTextId(pipe, short_form ? 0xCC7137B8u : 0x413339D4u);
    return;
  }
  // Nine weeks or more switch to months of 30 days. The limit is about half a unit, 4 days of a
  // week or 15 of a month, and decides when a wait of two units leaves the lowest range.
  int32_t w = d / 7, r = d % 7, limit = 4;
  const bool months = w >= 9;
  if (months) {
    w = d / 30;
    r = d % 30;
    limit = 15;
  }
  int32_t low = 1, high = 2;
  // Ranges start at an even number and span two units. 17 days is 2 weeks and 3 days and stays at
  // 1 to 2; 18 days gives 2 to 4, and 35 days gives 4 to 6.
  if (!(w < 2 || (w == 2 && r < limit))) {
    low = w % 2 == 0 ? w : w - 1;
    high = low + 2;
  }
  GAMETEXT_ARGS().Int(low).Int(high).Write(pipe, months ? 0x3AB68C84u : 0x9DF29C6Cu);
}

void GameText_WriteSeconds(KZSTRINGBUFFER* pipe, float seconds) {
  if (!pipe) return;
  // Below one second the value is written in thousandths, so 0.25 becomes 250.
  if (seconds >= 1.0f)
    GAMETEXT_ARGS().Real(seconds).Write(pipe, 0xE930813Eu);
  else
    GAMETEXT_ARGS().Real(seconds * 1000.0f).Write(pipe, 0xAAB557E0u);
}

void GameText_WriteRealOrSeconds(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const float* x = TWL::Deref<float>(value);
  if (!pipe || !x) return;
  const char16_t* cursor = format;
  const uint32_t form = TWL::ReadName(&cursor);
  // The rest of the format after the name goes on to the float writer. A name other than these two
  // writes nothing.
  if (form == 0x3EF19C25u)
    Util_WriteArgFloat(pipe, x, cursor);
  else if (form == 0xE883EF65u)
    GameText_WriteSeconds(pipe, *x);
}

void GameText_WriteMoneyField(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const int32_t* amount = TWL::Deref<int32_t>(value);
  if (!pipe || !amount) return;
  const char16_t* cursor = format;
  // Only a field without a name is written; any name makes this writer stay silent.
  if (TWL::ReadName(&cursor) != 0u) return;
  GAMETEXT_ARGS().Cell(amount, &GameText_WriteMoney).Write(pipe, GAMETEXT_ONE_ARGUMENT);
}

// True for letters that alternate with a period or space, such as "T.J." or "T J". A single letter
// fails because at least two characters are needed, and "TJ" fails at its second one.
int32_t GameText_IsInitials(const char16_t* text) {
  if (!text || !text[0] || !text[1]) return 0;
  for (int32_t i = 0; text[i]; ++i) {
    const char16_t c = text[i];
    const bool ok = i % 2 == 0 ? ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) : (c == u'.' || c == u' ');
    if (!ok) return 0;
  }
  return 1;
}

// Writes a person's name in the form the format names, then a possessive if the format asks for
// one. The parts are never null after Part, though they may be empty. last_written holds the part
// that ends the phrase, because the possessive depends on it.
void GameText_WriteNameParts(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  using namespace text_writers_local;
  const GAMETEXT_NAME_PARTS* parts = Deref<GAMETEXT_NAME_PARTS>(value);
  if (!pipe || !parts || !format) return;
  const char16_t* f = Part(parts->first, parts->first_hash);
  const char16_t* l = Part(parts->last, parts->last_hash);
  const char16_t* n = Part(parts->nickname, parts->nickname_hash);
  const bool k = parts->family_name_first != 0;
  const char16_t* cursor = format;
  const uint32_t form = Util_ReadTokenNameHash(&cursor);
  const char16_t* last_written = nullptr;
  auto put = [&](const char16_t* text) {
    GameText_WriteText(pipe, text);
    last_written = text;
  };
  switch (form) {
    case 0x65252CE7u: put(f); break;
    case 0x7C4E4414u: put(l); break;
    case 0x3F33829Cu: put(k ? l : f); break;
    case 0xF94D99DDu: put(k ? f : l); break;
    // Prefers the nickname. Without one, the family name serves when it comes first or when there
    // is no first name.
    case 0x67BB6228u: put(*n ? n : (k || !*f) ? l : f); break;
    case 0x08401923u: {
      const bool quoted = TakeName(&cursor, 0xD29ECA84u);
      // A nickname that only repeats the first or last name, whatever its case, is left out, and
      // the return skips the possessive too.
      if (!*n || SameNoCase(n, f) || SameNoCase(n, l)) return;
      if (quoted) GameText_WriteText(pipe, u"\"");
      put(n);
      if (quoted) GameText_WriteText(pipe, u"\"");
      break;
    }
    case 0x777724AFu:
    case 0xBD732821u: {
      const char16_t* one = k ? l : f;
      const char16_t* two = k ? f : l;
      put(one);
      // The separator depends on the leading part alone, so a person with only one name gets no
      // space or line break before it.
      if (*one) GameText_WriteText(pipe, form == 0x777724AFu ? u" " : u"\n");
      put(two);
      break;
    }
    case 0xFC09C045u:
      put(l);
      GameText_WriteText(pipe, u", ");
      put(f);
      break;
    case 0x8F8A8BC0u: {
      // With the family name first, the family name is the one cut to an initial, and only when
      // both parts exist; otherwise the other part stands alone.
      if (k) {
        if (*l && *f) {
          Prefix(pipe, l, 1);
          GameText_WriteText(pipe, u".");
        }
        put(f);
        break;
      }
      switch (parts->first_name_style) {
        case 0:
          // A first name that is already initials is kept whole, since cutting "T.J." to one
          // letter would lose the second. Other names become one letter and a period.
          if (GameText_IsInitials(f)) {
            GameText_WriteText(pipe, f);
          } else if (*f) {
            Prefix(pipe, f, 1);
            GameText_WriteText(pipe, u".");
          }
          break;
        case 1:
          GameText_WriteText(pipe, f);
          GameText_WriteText(pipe, u" ");
          break;
        case 2:
        case 3:
          // The style number is also the number of letters kept, so styles 2 and 3 shorten the
          // first name to two or three letters and a period.
          Prefix(pipe, f, static_cast<int32_t>(parts->first_name_style));
          GameText_WriteText(pipe, u".");
          break;
        default: return;  // no record has another style
      }
      put(l);
      break;
    }
    case 0x9890F7C7u:
    case 0xC91F6440u:
      Prefix(pipe, f, 1);
      if (form == 0xC91F6440u) GameText_WriteText(pipe, u" ");
      Prefix(pipe, l, 1);
      // Only one letter of the last name was written, but the possessive still follows the full
      // last name.
      last_written = l;
      break;
    default: return;
  }
  if (last_written) GameText_WritePossessive(pipe, last_written, cursor);
}

// The date word holds the year in its low 16 bits, then the month, then the day in the top byte:
// 0x0F0A07E0 is day 15 of month 10 in 2016. Month and day count from 1 here but from 0 in the
// conversion, hence the two subtractions. The time word gives its three lowest bytes, lowest
// first.
LEAGUE_DATE GameText_LeagueDateFromPacked(uint32_t date_word, uint32_t time_word) {
  const int32_t year = static_cast<int32_t>(date_word & 0xFFFFu);
  const int32_t month = static_cast<int32_t>((date_word >> 16) & 0xFFu);
  const int32_t day = static_cast<int32_t>(date_word >> 24);
  KZDATETIME ms = 0;
  Util_DateToMilliseconds(&ms, year, month - 1, day - 1, static_cast<int32_t>(time_word & 0xFFu),
                          static_cast<int32_t>((time_word >> 8) & 0xFFu), static_cast<int32_t>((time_word >> 16) & 0xFFu),
                          0, 0);
  return RosterData_DateFromTime(ms);
}

void GameText_FormatIntArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  Util_WriteArgInt32(pipe, value, format);
}
void GameText_FormatFloatArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  Util_WriteArgFloat(pipe, value, format);
}
void GameText_FormatNumberArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  Util_WriteArgInt32(pipe, value, format);
}
void Text_WriteFloatArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  Util_WriteArgFloat(pipe, value, format);
}
