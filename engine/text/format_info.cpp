/*
 * Keeps the current separators, names and patterns in one shared record and turns dates into text
 * through it. A date argument enters at Util_WriteArgDate, which splits it into fields and hands
 * them to Util_WriteDatePattern; that function settles on a pattern, then walks it and writes
 * piece by piece into the pipe. Names and separators come from the record passed in, or from
 * g_current when that is null. g_current is replaced without a lock, so no other thread may be
 * formatting at that moment.
 */
#include "engine/text/format_info.h"

#include <cmath>
#include <cstring>

#include "engine/text/format.h"
#include "engine/time/datetime.h"

// Values are matched to the fields of FORMAT_INFO by position alone, so a field added or moved
// there must be added or moved here too.
const FORMAT_INFO kFormatInfoEnglishUS = {
    u'.',
    u',',
    3,
    u"$",
    u"-$",
    u"",
    u"",
    2,
    u"",
    u"-",
    u" %",
    u" %",
    u':',
    u'/',
    u"AM",
    u"PM",
    u"AD",
    u"BC",
    u"h:mm tt",
    u"h:mm:ss tt",
    u"MMMM, yyyy",
    u"MMMM dd",
    u"M/d/yyyy",
    u"dddd, MMMM dd, yyyy",
    u"M/d/yyyy h:mm tt",
    u"M/d/yyyy h:mm:ss tt",
    u"dddd, MMMM dd, yyyy h:mm tt",
    u"dddd, MMMM dd, yyyy h:mm:ss tt",
    u"ddd, dd MMM yyyy HH':'mm':'ss 'GMT'",
    u"yyyy'-'MM'-'dd'T'HH':'mm':'ss",
    u"yyyy'-'MM'-'dd HH':'mm':'ss'Z'",
    {u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday", u"Sunday"},
    {u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat", u"Sun"},
    {u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August",
     u"September", u"October", u"November", u"December"},
    {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov",
     u"Dec"},
};

namespace format_info_local {

// A copy of its own, so the pointer from Util_GetFormatInfo stays valid after a change and then
// shows the new values.
FORMAT_INFO g_current = kFormatInfoEnglishUS;

// Returns null for a letter without a standard pattern; the caller then reads it as a custom
// field, so "H" alone writes the hour.
const char16_t* StandardPattern(const FORMAT_INFO& info, char16_t letter) {
  switch (letter) {
    case u't': return info.short_time_pattern;
    case u'T': return info.long_time_pattern;
    case u'Y': case u'y': return info.year_month_pattern;
    case u'M': case u'm': return info.month_day_pattern;
    case u'd': return info.short_date_pattern;
    case u'D': return info.long_date_pattern;
    case u'g': return info.general_short_time_pattern;
    case u'G': return info.general_long_time_pattern;
    case u'f': return info.full_short_time_pattern;
    case u'F': case u'U': return info.full_long_time_pattern;
    case u'R': case u'r': return info.rfc1123_pattern;
    case u's': return info.sortable_pattern;
    case u'u': return info.universal_sortable_pattern;
  }
  return nullptr;
}

// The value is cast to unsigned, so the year goes through Magnitude first and the sign of an
// offset is written apart.
void Number(KZSTRINGBUFFER* pipe, int64_t value, int32_t minimum) {
  Util_WriteInteger64(pipe, static_cast<uint64_t>(value), 10, 0, minimum, 0, u',', 0);
}

// In 64 bits even the lowest int32_t year can be negated without overflow.
int64_t Magnitude(int64_t v) { return v < 0 ? -v : v; }

int64_t RoundHalfAway(double v) { return static_cast<int64_t>(v < 0 ? v - 0.5 : v + 0.5); }

const char16_t* Safe(const char16_t* text) { return text ? text : u""; }

}  // namespace format_info_local

const FORMAT_INFO* Util_GetFormatInfo() { return &format_info_local::g_current; }

void Util_SetFormatInfo(const FORMAT_INFO* info) {
  if (info) format_info_local::g_current = *info;
}

void Util_WriteDatePattern(KZSTRINGBUFFER* pipe, int32_t year, int32_t month, int32_t day,
                           int32_t hour, int32_t minute, int32_t second, float fraction,
                           int32_t weekday, const char16_t* pattern, const FORMAT_INFO* info,
                           int32_t offset_minutes) {
  using namespace format_info_local;
  if (!pipe) return;
  const FORMAT_INFO& fi = info ? *info : g_current;
  // One day is added or taken off, once, outside -720 to 779: 780 becomes -660 and -721 becomes
  // 719.
  if (offset_minutes < -720)
    offset_minutes += 1440;
  else if (offset_minutes > 779)
    offset_minutes -= 1440;

  if (!pattern || !pattern[0]) pattern = u"g";
  const char16_t* p = pattern;
  // A leading % bars the standard lookup: "d" gives the short date, "%d" the number of the day.
  if (p[0] == u'%') {
    ++p;
  } else if (p[1] == 0 || p[1] == u'}') {
    // A '}' ends the pattern like a terminator, since the pattern may point into a longer format
    // where that brace closes the field.
    if (const char16_t* standard = StandardPattern(fi, p[0])) p = standard;
  }
  // Out-of-range fields must not index past the name tables.
  const int32_t wd = ((weekday % 7) + 7) % 7;
  // % keeps the sign in C++, hence the addition and second %: -1 gives 11, 12 gives 0. Only the
  // name lookup wraps; the numeric forms write the month as passed.
  const int32_t mo = ((month % 12) + 12) % 12;

  while (*p && *p != u'}') {
    const char16_t c = *p;
    // Quoted text is copied as it stands, so ':' in quotes stays a colon whatever the record's
    // time separator is. The search also stops at '}'; without a matching quote, the quote itself
    // is written and the rest is read as pattern.
    if (c == u'\'' || c == u'"') {
      const char16_t* close = p + 1;
      while (*close && *close != c && *close != u'}') ++close;
      if (*close == c) {
        pipe->WriteWide(p + 1, static_cast<int32_t>(close - p - 1));
        p = close + 1;
      } else {
        pipe->WriteWideChar(c);
        ++p;
      }
      continue;
    }
    // A run of one letter forms one field, and its length picks the form.
    int32_t n = 1;
    while (p[n] == c) ++n;
    switch (c) {
      case u'/':
        for (int32_t i = 0; i < n; ++i) pipe->WriteWideChar(fi.date_separator);
        break;
      case u':':
        for (int32_t i = 0; i < n; ++i) pipe->WriteWideChar(fi.time_separator);
        break;
      // Days count from 0, so day 4 is written as 5 for "d" and 05 for "dd"; longer runs write the
      // weekday's name.
      case u'd':
        if (n <= 2)
          Number(pipe, int64_t{day} + 1, n);
        else
          pipe->WriteWideText(Safe(n == 3 ? fi.abbreviated_day_names[wd] : fi.day_names[wd]));
        break;
      case u'M':
        if (n <= 2)
          Number(pipe, int64_t{month} + 1, n);
        else
          pipe->WriteWideText(
              Safe(n == 3 ? fi.abbreviated_month_names[mo] : fi.month_names[mo]));
        break;
      case u'y':
        if (n <= 2)
          Number(pipe, Magnitude(year) % 100, n);
        else
          Number(pipe, Magnitude(year), 4);
        break;
      case u'H':
        Number(pipe, hour, n >= 2 ? 2 : 1);
        break;
      // Hours 0 and 12 both show as 12, and 13 shows as 1.
      case u'h': {
        int32_t h = hour % 12;
        Number(pipe, h == 0 ? 12 : h, n >= 2 ? 2 : 1);
        break;
      }
      case u'm':
        Number(pipe, minute, n >= 2 ? 2 : 1);
        break;
      case u's':
        Number(pipe, second, n >= 2 ? 2 : 1);
        break;
      // The run length is the number of decimals, at most 7: a fraction of 0.25 gives 250 for
      // "fff", and 2.5 rounded to 3 for "f".
      case u'f': {
        int32_t digits = n >= 7 ? 7 : n;
        double scaled = static_cast<double>(fraction) * std::pow(10.0, digits);
        Number(pipe, RoundHalfAway(scaled), digits);
        break;
      }
      // Writes nothing unless both designators have text, so a record for a 24-hour language can
      // leave them empty.
      case u't': {
        const char16_t* am = Safe(fi.am_designator);
        const char16_t* pm = Safe(fi.pm_designator);
        if (am[0] && pm[0]) {
          const char16_t* d = hour < 12 ? am : pm;
          if (n == 1)
            pipe->WriteWideChar(d[0]);
          else
            pipe->WriteWideText(d);
        }
        break;
      }
      case u'g': {
        const char16_t* era = Safe(year < 0 ? fi.era_name_negative : fi.era_name);
        if (era[0]) pipe->WriteWideText(era);
        break;
      }
      case u'z': {
        pipe->WriteWideChar(offset_minutes < 0 ? u'-' : u'+');
        int32_t magnitude = offset_minutes < 0 ? -offset_minutes : offset_minutes;
        Number(pipe, magnitude / 60, n >= 2 ? 2 : 1);
        if (n >= 3) Number(pipe, magnitude % 60, 2);
        break;
      }
      default:
        pipe->WriteWide(p, n);
        break;
    }
    p += n;
  }
}

void Util_WriteArgDate(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!pipe || !value) return;
  KZDATETIME time;
  // Copied out bytewise, so value need not be aligned for KZDATETIME.
  std::memcpy(&time, value, sizeof time);
  int32_t year, month, day, hour, minute, second, millisecond, weekday;
  // The fields are passed on unchanged, so month, day and weekday must come back counted from 0.
  Util_MillisecondsToDate(time, &year, &month, &day, &hour, &minute, &second, &millisecond,
                          &weekday);
  Util_WriteDatePattern(pipe, year, month, day, hour, minute, second,
                        static_cast<float>(millisecond * 0.001), weekday, format, nullptr, 0);
}
