/*
 * Checks the composite formatter that replaces brace fields with arguments. Most cases go through
 * Braces, which runs the wide and the narrow entry point on the same arguments and compares the
 * results, so one literal covers both. The option parser, the escape writers and the argument-list
 * forms are called directly. The current format info is shared between tests, so ParseNumberFormat
 * puts the English record back after replacing it. The last two tests feed seeded random input and
 * check bounds instead of text.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/text/format_braces.h"
#include "engine/text/format_info.h"

namespace format_braces_test {

std::string Narrow(const char16_t* t) {
  std::string s;
  for (; *t; ++t) s += static_cast<char>(*t);
  return s;
}

template <typename... A>
std::string Braces(const char16_t* format, const A&... args) {
  char16_t wide[512];
  char narrow[512];
  int32_t n = Util_FormatBraces(wide, 512, format, args...);
  int32_t m = Util_FormatBracesNarrow(narrow, 512, format, args...);
  std::string s = Narrow(wide);
  EXPECT_EQ(static_cast<size_t>(n), s.size());
  EXPECT_EQ(n, m);
  EXPECT_EQ(s, std::string(narrow));
  return s;
}


TEST(FormatBraces, FieldsEscapesAndLiterals) {
  EXPECT_EQ(Braces(u"\\{0\\}", 1), "{0}");
  EXPECT_EQ(Braces(u"a\\b"), "a\\b");
  EXPECT_EQ(Braces(u"end\\"), "end\\");
  // With two arguments, index 5 names none, and the field is written out as it stands.
  EXPECT_EQ(Braces(u"{5}", 1, 2), "{5}");
  EXPECT_EQ(Braces(u"{1}{0}", u"a", u"b"), "ba");
  EXPECT_EQ(Braces(u"{x}", 1), "{x}");
  EXPECT_EQ(Braces(u"{0", 7), "7");       // a field may end with the format
  EXPECT_EQ(Braces(u"open {"), "open {");  // never reads past the end
  EXPECT_EQ(Braces(u"{65536}", 9), "9");  // the index is taken modulo 65536
}

TEST(FormatBraces, Alignment) {
  EXPECT_EQ(Braces(u"{0,5}", u"ab"), "   ab");
  EXPECT_EQ(Braces(u"{0,-5}|", u"ab"), "ab   |");
  EXPECT_EQ(Braces(u"{0,*5}", u"ab"), "***ab");
  // The fill stands before the sign. D2 first makes 07 of 7, then -4 aligns it left and two fills
  // make up the width.
  EXPECT_EQ(Braces(u"{0,_-4:D2}|", 7), "07__|");
  // A '+' before the width is read as a sign and not as a fill, so blanks pad.
  EXPECT_EQ(Braces(u"{0,+3}", 5), "  5");
  EXPECT_EQ(Braces(u"{0,2}", u"abcd"), "abcd");
}

TEST(FormatBraces, NumberFormats) {
  struct CASE {
    const char16_t* format;
    int32_t value;
    const char* expect;
  };
  // An int32_t is sign-extended to 64 bits for hexadecimal output, hence sixteen F for -1. The D
  // width counts digits without the sign, and Q, which names no format, gives the plain number.
  const CASE ints[] = {
      {u"{0}", -12, "-12"},          {u"{0:D4}", 42, "0042"},       {u"{0:D4}", -42, "-0042"},
      {u"{0:X}", 255, "FF"},         {u"{0:x4}", 255, "00ff"},      {u"{0:X}", -1, "FFFFFFFFFFFFFFFF"},
      {u"{0:N}", 1234567, "1,234,567"}, {u"{0:N,2}", 1234567, "1,23,45,67"},
      {u"{0:F2}", 5, "5.00"},        {u"{0:E2}", 12345, "1.23E+004"}, {u"{0:D+}", 5, "+5"},
      {u"{0:P1}", 12, "12.0 %"},     {u"{0:C2}", -3, "-$3.00"},      {u"{0:Q}", 8, "8"},
  };
  for (const CASE& c : ints) EXPECT_EQ(Braces(c.format, c.value), c.expect) << c.expect;

  EXPECT_EQ(Braces(u"{0:F2}", 1234.5), "1234.50");
  EXPECT_EQ(Braces(u"{0:C2}", 1234.5), "$1,234.50");
  EXPECT_EQ(Braces(u"{0:P1}", 12.5), "12.5 %");  // P does not scale
  EXPECT_EQ(Braces(u"{0:E2}", 12345.0), "1.23E+004");
  EXPECT_EQ(Braces(u"{0:e2}", 12345.0), "1.23e+004");
  EXPECT_EQ(Braces(u"{0:G}", 0.5), ".5");
  EXPECT_EQ(Braces(u"{0:G}", 0.001), ".001");
  EXPECT_EQ(Braces(u"{0:G}", 0.0001), "1E-4");
  EXPECT_EQ(Braces(u"{0:G}", 1e10), "1E10");
  EXPECT_EQ(Braces(u"{0:g}", 1e10), "1e10");
  EXPECT_EQ(Braces(u"{0:F0}", -0.0), "0");
  EXPECT_EQ(Braces(u"{0:F0}", -0.0f), "0");
  EXPECT_EQ(Braces(u"{0:X}", 254.5), "FF");  // rounded half away to an integer
  // -2.5 rounds away from zero to -3, whose 64-bit two's complement ends in FD.
  EXPECT_EQ(Braces(u"{0:X}", -2.5f), "FFFFFFFFFFFFFFFD");
  EXPECT_EQ(Braces(u"{0:Fs3}", 3.14159), "3.14");
  EXPECT_EQ(Braces(u"{0:F3.2}", 1.5), "001.50");
  EXPECT_EQ(Braces(u"{0:R}", 0.5), "5.000000E-001");
  EXPECT_EQ(Braces(u"{0:D}|{1:N}", uint32_t{7}, uint64_t{1234567}), "7|1,234,567");
  EXPECT_EQ(Braces(u"{0:N}", int64_t{-9876543210}), "-9,876,543,210");
  EXPECT_EQ(Braces(u"{0:X}", int64_t{-1}), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(Braces(u"{0}", 1.5f), "1.500000");
}

TEST(FormatBraces, FullWidthNumbers) {
  char16_t out[64];
  Util_FormatBraces(out, 64, u"{0:Nm}", 1234);
  EXPECT_EQ(std::u16string(out), u"\uFF11\uFF0C\uFF12\uFF13\uFF14");
  Util_FormatBraces(out, 64, u"{0:Dm3}", 5);
  EXPECT_EQ(std::u16string(out), u"\uFF10\uFF10\uFF15");
}

TEST(FormatBraces, ParseNumberFormat) {
  // The same record takes each parse in turn, so a value left by an earlier format would show:
  // null must bring kind back to NONE after "n".
  NUMBER_FORMAT r;
  Util_ParseNumberFormat(u"E}", &r);
  EXPECT_EQ(r.kind, NUMBER_FORMAT_E);
  EXPECT_EQ(r.precision, 6);
  EXPECT_EQ(r.exponent_letter, u'E');
  Util_ParseNumberFormat(u"fs", &r);
  EXPECT_EQ(r.kind, NUMBER_FORMAT_FS);
  EXPECT_EQ(r.min_integer_digits, 0);
  EXPECT_EQ(r.significant_digits, 1);
  Util_ParseNumberFormat(u"n+,4 ", &r);  // each option once; the second sign ends them
  EXPECT_EQ(r.group_size, 4);
  EXPECT_EQ(std::u16string(r.positive_prefix), u"+");
  Util_ParseNumberFormat(nullptr, &r);
  EXPECT_EQ(r.kind, NUMBER_FORMAT_NONE);
  EXPECT_EQ(r.decimal_point, u'.');
  // Separators come from the current format info.
  FORMAT_INFO german = kFormatInfoEnglishUS;
  german.decimal_point = u',';
  german.group_separator = u'.';
  Util_SetFormatInfo(&german);
  EXPECT_EQ(Braces(u"{0:N}|{1:F2}", 1234567, 2.5), "1.234.567|2,50");
  // Later tests expect English separators. The checks above are EXPECT, so a mismatch does not
  // skip this line.
  Util_SetFormatInfo(&kFormatInfoEnglishUS);
}

TEST(FormatBraces, TextsAndHashes) {
  const char16_t* tab_quote = u"\t\"";
  EXPECT_EQ(Braces(u"{0:U}", u"abc"), "ABC");
  EXPECT_EQ(Braces(u"{0:l}", "AbC"), "abc");
  EXPECT_EQ(Braces(u"{0:UL}", u"aB"), "AB");  // upper case wins
  EXPECT_EQ(Braces(u"{0:3}", u"abcdef"), "abc");
  EXPECT_EQ(Braces(u"{0:2U}", "abcdef"), "AB");
  EXPECT_EQ(Braces(u"{0:C}", tab_quote), "\\t\\\"");
  EXPECT_EQ(Braces(u"{0:CU}", "a\n"), "a\\n");  // escaping wins over case
  const char16_t* none = nullptr;
  EXPECT_EQ(Braces(u"{0}", none), "(null)");
  EXPECT_EQ(Braces(u"{0}", FORMAT_HASH{0x352441C2u}), "<crc>352441c2</crc>");
  EXPECT_EQ(Braces(u"{0}", 'c'), "{0}");  // a character has no writer
}

TEST(FormatBraces, EscapedText) {
  char16_t out[64];
  KZSTRINGBUFFER w(out, 64);
  // The 1 is written as \1, and the 'a' after it is a hex digit, so it becomes \x61 and cannot
  // extend that escape. The length passed below, 7, leaves out the closing zero.
  const char16_t wide[] = {u'\\', u'`', 1, u'a', 0x20AC, u'\r', u'q', 0};
  Util_WriteEscapedWide(&w, wide, 7, u'"');
  EXPECT_EQ(std::u16string(out), u"\\\\\\`\\1\\x61\\x20ac\\rq");
  char narrow_out[64];
  KZSTRINGBUFFER n(narrow_out, 64);
  // The literal is split because "\x011" in one piece would be read as a single hex escape. In the
  // result, \61 is octal for the digit 1, while 0x7f and the backtick pass through unchanged.
  const char narrow[] = "\x01" "1" "\x7f" "'" "`";
  Util_WriteEscapedNarrow(&n, narrow, 5, '\'');
  // A digit right after a numeric escape is escaped too, so it cannot join it.
  EXPECT_STREQ(narrow_out, "\\x1\\61\x7f\\'`");
}

TEST(FormatBraces, CursorAndScratch) {
  FORMAT_ARGUMENTS<2> list(1, 2);
  char16_t* s = Util_FormatBracesScratch(u"{1}-{0}", list.get());
  EXPECT_EQ(std::u16string(s), u"2-1");
  char16_t out[4];
  // Four units hold three characters and the terminator: 1212 is cut to 121, and the result counts
  // what was stored.
  EXPECT_EQ(Util_FormatBraces(out, 4, u"{0}{1}{0}{1}", list.get()), 3);
}

// Composite formats and date patterns come from localised text, and UTF-8
// from files: random input of each must stay inside the buffers (the
// sanitizers watch) and keep the text terminated.
TEST(FormatBraces, RandomFormatsStayInBounds) {
  const char16_t alphabet[] = u"{}{}\\,:-+*.0123456789 aDdXxFfNnEeGgCcPpRrsSUuLlmMyHhtTz'\"%";
  // Leaves the terminator out of the draw, so no zero can cut a random format short.
  const int n = static_cast<int>(sizeof(alphabet) / sizeof(alphabet[0])) - 1;
  std::mt19937 rng(4242);
  const char16_t* text = u"Text\t\"x\"";
  FORMAT_ARGUMENTS<6> list(int32_t{-1234567}, 2.5e-7, text, FORMAT_HASH{0xDEADBEEF},
                           FORMAT_DATE{211813444800000LL}, uint64_t{99});
  for (int round = 0; round < 20000; ++round) {
    char16_t format[40];
    int length = static_cast<int>(rng() % 39);
    for (int i = 0; i < length; ++i) format[i] = alphabet[rng() % n];
    format[length] = 0;
    // Capacity 0 must leave the buffer untouched, and 1 has room for the terminator alone.
    for (int32_t capacity : {0, 1, 7, 300}) {
      char16_t out[300];
      out[0] = 0x55;
      int32_t written = Util_FormatBraces(out, capacity, format, list.get());
      ASSERT_LE(written, capacity > 0 ? capacity - 1 : 0);
      if (capacity > 0) {
        ASSERT_EQ(out[written], 0);
      } else {
        ASSERT_EQ(out[0], 0x55);
      }
    }
    char16_t pattern_out[64];
    KZSTRINGBUFFER pipe(pattern_out, 64);
    // Month and day count from zero and need not form a real date; the offset, -1500 to 1499, goes
    // past a day's 1440 minutes. The compiler chooses the order of these rng() calls, so one seed
    // may give different dates on another compiler.
    Util_WriteDatePattern(&pipe, static_cast<int32_t>(rng() % 4000) - 2000, rng() % 12,
                          rng() % 31, rng() % 24, rng() % 60, rng() % 60, 0.5f, rng() % 7, format,
                          nullptr, static_cast<int32_t>(rng() % 3000) - 1500);
    ASSERT_LT(pipe.Length(), 64);
  }
}

TEST(FormatBraces, RandomUtf8StaysInBounds) {
  std::mt19937 rng(99);
  for (int round = 0; round < 20000; ++round) {
    char bytes[24];
    // The bytes get no terminator, so count alone, 0 to 23, tells the writer where to stop.
    int count = static_cast<int>(rng() % 24);
    for (int i = 0; i < count; ++i) bytes[i] = static_cast<char>(rng() & 0xFF);
    char16_t out[16];
    KZSTRINGBUFFER pipe(out, 16);
    int32_t used = Util_WriteUtf8(&pipe, bytes, count, static_cast<int>(rng() & 1));
    ASSERT_LE(used, count);
    ASSERT_LT(pipe.Length(), 16);
    // Up to 15 units at three bytes each could need 45 bytes, so this buffer can fill up as well.
    // The result is bounded by input units, not by bytes written.
    char back[40];
    KZSTRINGBUFFER enc(back, 40);
    ASSERT_LE(Util_WriteAsUtf8Joined(&enc, out, pipe.Length(), 0), pipe.Length());
  }
}

}  // namespace format_braces_test
