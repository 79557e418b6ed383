// Format info and date patterns. The composite formatter takes separators,
// currency and percent affixes from one current FORMAT_INFO, and writes date
// arguments through patterns such as "yyyy'-'MM'-'dd". The record starts
// with English (United States) values; the localisation code replaces it as
// a whole when the language changes. Its texts are referenced, not copied:
// whoever sets a record keeps its texts alive. The current record is for
// the main thread.
#pragma once
#include <cstdint>

#include "engine/text/pipe.h"

struct FORMAT_INFO {
  char16_t decimal_point;
  char16_t group_separator;
  int32_t group_size;
  const char16_t* currency_positive_prefix;
  const char16_t* currency_negative_prefix;
  const char16_t* currency_positive_suffix;
  const char16_t* currency_negative_suffix;
  int32_t currency_decimal_digits;  // kept for the localisation data; not read here
  const char16_t* percent_positive_prefix;
  const char16_t* percent_negative_prefix;
  const char16_t* percent_positive_suffix;
  const char16_t* percent_negative_suffix;
  char16_t time_separator;
  char16_t date_separator;
  const char16_t* am_designator;
  const char16_t* pm_designator;
  const char16_t* era_name;           // years from 0
  const char16_t* era_name_negative;  // negative years
  const char16_t* short_time_pattern;             // t
  const char16_t* long_time_pattern;              // T
  const char16_t* year_month_pattern;             // Y, y
  const char16_t* month_day_pattern;              // M, m
  const char16_t* short_date_pattern;             // d
  const char16_t* long_date_pattern;              // D
  const char16_t* general_short_time_pattern;     // g
  const char16_t* general_long_time_pattern;      // G
  const char16_t* full_short_time_pattern;        // f
  const char16_t* full_long_time_pattern;         // F, U
  const char16_t* rfc1123_pattern;                // R, r
  const char16_t* sortable_pattern;               // s
  const char16_t* universal_sortable_pattern;     // u
  const char16_t* day_names[7];                   // Monday first
  const char16_t* abbreviated_day_names[7];
  const char16_t* month_names[12];
  const char16_t* abbreviated_month_names[12];
};

// The English (United States) values the current record starts with.
extern const FORMAT_INFO kFormatInfoEnglishUS;

// The current record.
const FORMAT_INFO* Util_GetFormatInfo();
// Copies a whole record over the current one.
void Util_SetFormatInfo(const FORMAT_INFO* info);

// Writes a date through a pattern (standard letter, "%x" or custom); null
// info means the current one. month, day and weekday count from 0, weekday 0
// is Monday; fraction is the fraction of a second; offset is in minutes.
void Util_WriteDatePattern(KZSTRINGBUFFER* pipe, int32_t year, int32_t month, int32_t day,
                           int32_t hour, int32_t minute, int32_t second, float fraction,
                           int32_t weekday, const char16_t* pattern, const FORMAT_INFO* info,
                           int32_t offset_minutes);
