/*
 * Checks the text made from date patterns and the format info record that supplies names,
 * separators and standard patterns. Most cases go through Pattern, which writes the sample date,
 * or another one given, and returns the text for comparison with a literal. Month, day and weekday
 * count from zero, with Monday as weekday 0. A null record means the current one, which is shared
 * state, so the test that replaces it restores the English record before it ends. The last test
 * sends dates through composite fields instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/format_info.h"
#include "engine/text/format_braces.h"
#include "engine/time/datetime.h"

namespace format_info_test {

struct DATE {
  int32_t year, month, day, hour, minute, second;
  float fraction;
  int32_t weekday;
};

// 5 March 2011 (a Saturday) 14:07:09.
constexpr DATE kSample = {2011, 2, 4, 14, 7, 9, 0.0f, 5};

std::string Pattern(const char16_t* pattern, const DATE& d = kSample, int32_t offset = 0,
                    const FORMAT_INFO* info = nullptr) {
  char16_t out[256];
  KZSTRINGBUFFER pipe(out, 256);
  Util_WriteDatePattern(&pipe, d.year, d.month, d.day, d.hour, d.minute, d.second, d.fraction,
                        d.weekday, pattern, info, offset);
  std::string s;
  for (int32_t i = 0; i < pipe.Length(); ++i) s += static_cast<char>(out[i]);
  return s;
}


// Reads the current record without setting it, so a test that ran earlier must have left the
// English one in place.
TEST(FormatInfo, StartsWithEnglishUnitedStates) {
  const FORMAT_INFO* fi = Util_GetFormatInfo();
  EXPECT_EQ(fi->decimal_point, u'.');
  EXPECT_EQ(fi->group_size, 3);
  EXPECT_EQ(std::u16string(fi->currency_negative_prefix), u"-$");
  EXPECT_EQ(std::u16string(fi->percent_positive_suffix), u" %");
  EXPECT_EQ(std::u16string(fi->day_names[0]), u"Monday");
  EXPECT_EQ(std::u16string(fi->abbreviated_month_names[11]), u"Dec");
  EXPECT_EQ(std::u16string(fi->rfc1123_pattern), u"ddd, dd MMM yyyy HH':'mm':'ss 'GMT'");
}

TEST(FormatInfo, StandardPatterns) {
  struct CASE {
    const char16_t* pattern;
    const char* expect;
  };
  // One letter alone names a standard pattern, and null or empty text acts as "g". The x names
  // none and is copied.
  const CASE cases[] = {
      {u"g", "3/5/2011 2:07 PM"},
      {u"s", "2011-03-05T14:07:09"},
      {u"", "3/5/2011 2:07 PM"},
      {nullptr, "3/5/2011 2:07 PM"},
      {u"G", "3/5/2011 2:07:09 PM"},
      {u"d", "3/5/2011"},
      {u"D", "Saturday, March 05, 2011"},
      {u"t", "2:07 PM"},
      {u"T", "2:07:09 PM"},
      {u"f", "Saturday, March 05, 2011 2:07 PM"},
      {u"F", "Saturday, March 05, 2011 2:07:09 PM"},
      {u"U", "Saturday, March 05, 2011 2:07:09 PM"},
      {u"M", "March 05"},
      {u"y", "March, 2011"},
      {u"R", "Sat, 05 Mar 2011 14:07:09 GMT"},
      {u"u", "2011-03-05 14:07:09Z"},
      {u"s}", "2011-03-05T14:07:09"},  // a field's text ends at its brace
      {u"%d", "5"},                     // "%" makes a single letter custom
      {u"x", "x"},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(Pattern(c.pattern), c.expect) << (c.pattern ? "pattern" : "null");
}

TEST(FormatInfo, CustomPatternFields) {
  // The weekday is printed as given and not worked out: 1 May 2005 was a Sunday, yet weekday 0
  // writes Monday.
  DATE monday_may = {2005, 4, 0, 0, 30, 5, 0.1236f, 0};
  EXPECT_EQ(Pattern(u"dddd|ddd|dd|d", monday_may), "Monday|Mon|01|1");
  EXPECT_EQ(Pattern(u"MMMM|MMM|MM|M", monday_may), "May|May|05|5");
  EXPECT_EQ(Pattern(u"yy|yyy|y|yyyyy", monday_may), "05|2005|5|2005");
  EXPECT_EQ(Pattern(u"hh|h|HH|H|mm|m|ss|s", monday_may), "12|12|00|0|30|30|05|5");
  // The fraction is rounded to the length of the run, so 0.1236 gives 1, 12 and 124; eight letters
  // still write only seven digits.
  EXPECT_EQ(Pattern(u"f|ff|fff|ffffffff", monday_may), "1|12|124|1236000");
  DATE one_pm = {2005, 0, 0, 13, 0, 0, 0.0f, 0};
  EXPECT_EQ(Pattern(u"t|tt|h", one_pm), "P|PM|1");
  DATE old = {-43, 2, 14, 9, 0, 0, 0.0f, 4};
  EXPECT_EQ(Pattern(u"yyyy g|gg", old), "0043 BC|BC");
  EXPECT_EQ(Pattern(u"yyyy g", kSample), "2011 AD");
}

TEST(FormatInfo, QuotesSeparatorsAndOffsets) {
  EXPECT_EQ(Pattern(u"HH'h'mm\"m\"ss"), "14h07m09");
  EXPECT_EQ(Pattern(u"'ss"), "'09");  // no closing quote: the quote itself, then letters
  EXPECT_EQ(Pattern(u"a/b:c"), "a/b:c");
  FORMAT_INFO dots = kFormatInfoEnglishUS;
  dots.date_separator = u'.';
  dots.time_separator = u'.';
  dots.am_designator = u"";
  // An empty am_designator silences tt even at 14:07, so the text ends with the blank before it.
  // The record goes in as an argument and the current one stays as it was.
  EXPECT_EQ(Pattern(u"d/M H:mm tt", kSample, 0, &dots), "5.3 14.07 ");
  EXPECT_EQ(Pattern(u"zzz", kSample, -330), "-0530");
  EXPECT_EQ(Pattern(u"zz|z", kSample, 60), "+01|+1");
  // 800 - 1440 is -640 minutes, or 10 h 40 min behind. Below, 779 is 12 h 59 min and still keeps
  // its sign.
  EXPECT_EQ(Pattern(u"zzz", kSample, 800), "-1040");  // taken as -640
  EXPECT_EQ(Pattern(u"zzz", kSample, -800), "+1040");
  EXPECT_EQ(Pattern(u"zzz", kSample, 779), "+1259");
}

TEST(FormatInfo, SetFormatInfoReplacesTheCurrentRecord) {
  FORMAT_INFO french = kFormatInfoEnglishUS;
  french.short_date_pattern = u"dd/MM/yyyy";
  Util_SetFormatInfo(&french);
  EXPECT_EQ(Pattern(u"d"), "05/03/2011");
  Util_SetFormatInfo(&kFormatInfoEnglishUS);
  EXPECT_EQ(Pattern(u"d"), "3/5/2011");
}

TEST(FormatInfo, DateArgumentsThroughTheCompositeFormatter) {
  KZDATETIME t;
  Util_DateToMilliseconds(&t, 2011, 2, 4, 14, 7, 9, 123, 0);
  char16_t out[128];
  // The first colon starts a field's format, and later ones up to the brace belong to the pattern.
  // In the last field the eight characters of 3/5/2011 get four blanks to reach 12.
  Util_FormatBraces(out, 128, u"{0}|{0:s}|{0:HH:mm:ss.fff}|{0,12:d}", FORMAT_DATE{t});
  EXPECT_EQ(std::u16string(out), u"3/5/2011 2:07 PM|2011-03-05T14:07:09|14:07:09.123|    3/5/2011");
  Util_DateToMilliseconds(&t, 2000, 0, 0, 0, 0, 0, 0, 0);
  // FORMAT_DATE is given the millisecond value alone, so the weekday has to be derived from it; 1
  // January 2000 was a Saturday.
  Util_FormatBraces(out, 128, u"{0:dddd}", FORMAT_DATE{t});
  EXPECT_EQ(std::u16string(out), u"Saturday");
}

}  // namespace format_info_test
