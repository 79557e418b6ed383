/*
 * Compares the engine's number writers with the C library's printf over random values, and with
 * fixed texts for the various layouts. Small helpers build the format records and return the
 * written text, and one shared check decides whether two exponent-form texts agree. The difference
 * that check accepts is an exact decimal tie, which the engine rounds away from zero. The random
 * tests use fixed seeds, so a failing value comes up again when the same build is run again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "engine/text/float_text.h"

namespace float_text_test {

std::string Write(double v, const NUMBER_FORMAT& f) {
  char out[1024];
  KZSTRINGBUFFER pipe(out, 1024);
  Util_WriteDouble(&pipe, &v, &f);
  return out;
}

std::string WriteF(float v, const NUMBER_FORMAT& f) {
  char out[1024];
  KZSTRINGBUFFER pipe(out, 1024);
  Util_WriteFloat(&pipe, &v, &f);
  return out;
}

// Starts from the template, so fields not set here keep its values. Negative zero keeps its sign
// because printf writes it too. Passing false for limit lets a text run past the usual number of
// significant digits.
NUMBER_FORMAT Exponent(int precision, bool limit = true) {
  NUMBER_FORMAT f = kNumberFormatTemplate;
  f.exponent_form = 1;
  f.precision = precision;
  f.keep_negative_zero = 1;
  f.limit_significant_digits = limit;
  return f;
}

NUMBER_FORMAT Fixed(int precision) {
  NUMBER_FORMAT f = kNumberFormatTemplate;
  f.precision = precision;
  f.keep_negative_zero = 1;
  return f;
}

// "d.ddd" and the exponent of an exponent-form text (ours or the C library's).
void Split(const std::string& s, std::string* mantissa, long* exponent) {
  // The text must contain an exponent letter. The exponent is compared as a number, so "e-001" and
  // "e-01" both give -1 and their different widths do not matter.
  size_t e = s.find_first_of("eE");
  *mantissa = s.substr(0, e);
  *exponent = std::strtol(s.c_str() + e + 1, nullptr, 10);
}

// True when the exact decimal value of v lies exactly halfway at the
// retained digit count of an exponent-form text with `precision` decimals.
bool IsExactTie(double v, int precision) {
  static char full[1200];
  // A double has at most 767 significant digits, so 800 decimals hold its whole value and a tail
  // of zeros proves a tie. For 2.5 with no decimals, the digit after the cut is 5 and the rest are
  // zeros.
  snprintf(full, sizeof full, "%.800e", v);
  std::string m;
  long e;
  Split(full, &m, &e);
  std::string digits;
  for (char c : m)
    if (c >= '0' && c <= '9') digits += c;
  size_t cut = static_cast<size_t>(precision) + 1;
  if (digits[cut] != '5') return false;
  for (size_t i = cut + 1; i < digits.size(); ++i)
    if (digits[i] != '0') return false;
  return true;
}

// Our digits agree with the C library's correctly rounded ones; at an exact
// tie ours rounds half away from zero where the C library rounds to even.
void ExpectExponentMatches(double v, int precision, const std::string& ours) {
  char ref[1200];
  snprintf(ref, sizeof ref, "%.*e", precision, v);
  std::string rm, om;
  long re, oe;
  Split(ref, &rm, &re);
  Split(ours, &om, &oe);
  if (rm == om && re == oe) return;
  ASSERT_TRUE(IsExactTie(v, precision)) << "value " << ref << " ours " << ours;
  // Round the C library's exact expansion half up by hand.
  char full[1200];
  snprintf(full, sizeof full, "%.800e", v);
  std::string fm;
  long fe;
  Split(full, &fm, &fe);
  std::string digits;
  for (char c : fm)
    if (c >= '0' && c <= '9') digits += c;
  // Cutting the digits and adding one to the last kept digit raises the magnitude, which is
  // rounding away from zero for either sign.
  digits.resize(static_cast<size_t>(precision) + 1);
  // The carry runs left through nines. Digits 999 become 000 and i ends at -1, so a 1 goes in
  // front, the last digit is dropped to give 100, and the exponent grows by one.
  int i = precision;
  while (i >= 0 && digits[i] == '9') digits[i--] = '0';
  if (i >= 0) {
    ++digits[i];
  } else {
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    ++fe;
  }
  std::string expect = (v < 0 ? "-" : "") + digits.substr(0, 1) +
                       (precision > 0 ? "." + digits.substr(1) : "");
  EXPECT_EQ(om, expect);
  EXPECT_EQ(oe, fe);
}

TEST(FloatText, RandomDoublesAgreeWithCorrectRounding) {
  std::mt19937_64 rng(20111);
  // 16 decimals make 17 significant digits, the most the writer gives while its digit limit is on.
  const NUMBER_FORMAT f = Exponent(16);
  for (int i = 0; i < 120000; ++i) {
    uint64_t bits = rng();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    // Random bits cover the whole range of magnitudes but also give infinities and NaNs, whose
    // texts have a test of their own.
    if (!std::isfinite(v)) continue;
    ExpectExponentMatches(v, 16, Write(v, f));
    // A fatal assertion in the helper returns only from the helper, so the loop has to be ended
    // here.
    if (HasFatalFailure()) return;
  }
}

TEST(FloatText, RandomFloatsAgreeWithCorrectRounding) {
  std::mt19937 rng(777);
  const NUMBER_FORMAT f = Exponent(15);
  for (int i = 0; i < 120000; ++i) {
    uint32_t bits = rng();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) continue;
    // Widening a float to double is exact, so the reference text describes the same value.
    ExpectExponentMatches(static_cast<double>(v), 15, WriteF(v, f));
    if (HasFatalFailure()) return;
  }
}

TEST(FloatText, RandomFixedTextsAgreeWithCorrectRounding) {
  std::mt19937_64 rng(99);
  std::uniform_real_distribution<double> exponent(-6.0, 12.0);
  std::uniform_int_distribution<int> precision(0, 9);
  for (int i = 0; i < 100000; ++i) {
    // The power of ten is what is drawn evenly, so small and large magnitudes are equally
    // frequent.
    double v = std::pow(10.0, exponent(rng)) * ((rng() & 1) ? -1 : 1);
    int p = precision(rng);
    // d is the decimal exponent, so the text has p + 1 + d significant digits: 123.4 with p = 2
    // has d = 2 and gives the five digits of 123.40. Stopping at 16 leaves room for one more when
    // rounding carries.
    int d = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    if (p + 1 + d > 16) continue;  // beyond 17 digits ours writes zeros by design
    std::string ours = Write(v, Fixed(p));
    char ref[128];
    snprintf(ref, sizeof ref, "%.*f", p, v);
    if (ours != ref) {
      // Only an exact tie may differ (ours rounds it away from zero).
      char full[1200];
      snprintf(full, sizeof full, "%.700f", v);
      std::string s = full;
      size_t point = s.find('.');
      // This is the first digit that was dropped. A tie needs a 5 here and nothing but zeros after
      // it.
      ASSERT_EQ(s[point + 1 + p], '5') << ref << " ours " << ours;
      ASSERT_EQ(s.find_first_not_of('0', point + 2 + p), std::string::npos) << ref;
    }
  }
}

TEST(FloatText, FullExpansionWithoutTheDigitLimit) {
  // Without the limit a double keeps all its exact digits (up to 343).
  std::mt19937_64 rng(5);
  for (int i = 0; i < 3000; ++i) {
    uint64_t bits = rng();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v) || v == 0) continue;
    int p = static_cast<int>(rng() % 60);
    // When every exact digit is kept, the last one is dropped by design.
    char full[1200];
    snprintf(full, sizeof full, "%.800e", v);
    std::string m(full, std::strchr(full, 'e'));
    size_t last = m.find_last_not_of('0');
    // The index of the last nonzero digit equals the digit count, since the point takes one place:
    // "1.25" gives 3. For "5.000" the search stops at the point, which gives 1. A minus sign
    // shifts the index by one.
    int exact_digits = static_cast<int>(last) - (v < 0 ? 1 : 0);  // minus the point
    if (p + 1 >= exact_digits) continue;
    ExpectExponentMatches(v, p, Write(v, Exponent(p, false)));
    if (HasFatalFailure()) return;
  }
  ExpectExponentMatches(0.1, 40, Write(0.1, Exponent(40, false)));
  // All 55 digits were produced, so the last one is not kept.
  EXPECT_EQ(Write(0.1, Exponent(54, false)),
            "1.000000000000000055511151231257827021181583404541015630e-001");
}

TEST(FloatText, LayoutsFromTheNumberFormat) {
  NUMBER_FORMAT g = kNumberFormatTemplate;
  g.general_form = 1;
  g.exponent_letter = u'E';
  struct CASE {
    double value;
    std::string expect;
  };
  // General form leaves out the zero before the point and keeps up to seven digits here. 0.001 and
  // 123456 stay plain, while 0.0001 and 1234567 change to an exponent.
  const CASE general[] = {{0.5, ".5"},   {0.001, ".001"},     {0.0001, "1E-4"},  {1e10, "1E10"},
                          {123456, "123456"}, {1234567, "1.234567E6"}, {0, "0"}, {-2.5, "-2.5"},
                          {1.0 / 3, ".3333333"}, {1e-300, "1E-300"}};
  for (const CASE& c : general) EXPECT_EQ(Write(c.value, g), c.expect) << c.value;

  NUMBER_FORMAT e = Exponent(2);
  e.exponent_letter = u'E';
  EXPECT_EQ(Write(12345.0, e), "1.23E+004");
  EXPECT_EQ(Write(1.5, e), "1.50E+000");
  EXPECT_EQ(Write(-0.000125, e), "-1.25E-004");
  EXPECT_EQ(Write(9.999, e), "1.00E+001");  // carry out of the first digit

  NUMBER_FORMAT grouped = Fixed(2);
  grouped.group_size = 3;
  EXPECT_EQ(Write(1234567.891, grouped), "1,234,567.89");
  // Rounding comes before grouping, so the digit gained by the carry gets its separator.
  EXPECT_EQ(Write(999.999, grouped), "1,000.00");
  grouped.min_integer_digits = 5;
  // The padding zeros are grouped like other digits.
  EXPECT_EQ(Write(1.5, grouped), "00,001.50");

  NUMBER_FORMAT sig = Fixed(4);
  // Precision 4 now counts digits on both sides of the point, so 314.159 gives 314.2. A zero right
  // after the point counts as well, which ends 0.0314159 at .0314, and integer digits are not cut,
  // as 123456 shows.
  sig.significant_digits = 1;
  sig.min_integer_digits = 0;
  EXPECT_EQ(Write(3.14159, sig), "3.142");
  EXPECT_EQ(Write(314.159, sig), "314.2");
  EXPECT_EQ(Write(0.0314159, sig), ".0314");
  EXPECT_EQ(Write(123456.0, sig), "123456");

  NUMBER_FORMAT zero = Fixed(0);
  // The sign is dropped when the rounded result is zero, so -0.4 gives "0", while -0.5 rounds away
  // from zero and keeps its sign as "-1".
  zero.keep_negative_zero = 0;
  EXPECT_EQ(Write(-0.0, zero), "0");
  EXPECT_EQ(Write(-0.4, zero), "0");
  EXPECT_EQ(Write(-0.5, zero), "-1");
}

TEST(FloatText, SpecialTexts) {
  double inf = INFINITY;
  EXPECT_EQ(Write(inf, Fixed(-1)), "1.#INF00");
  EXPECT_EQ(Write(-inf, Fixed(-1)), "-1.#INF00");
  // Precision changes only the padding after INF: two zeros with -1, one with 2.
  EXPECT_EQ(Write(inf, Fixed(2)), "1.#INF0");
  EXPECT_EQ(Write(std::nan(""), Fixed(-1)), "1.#QNAN0");
  double snan = __builtin_nans("");
  EXPECT_EQ(Write(snan, Fixed(-1)), "1.#SNAN0");
  EXPECT_EQ(WriteF(std::nanf(""), Fixed(-1)), "1.#QNAN0");
  EXPECT_EQ(WriteF(-INFINITY, Fixed(-1)), "-1.#INF00");
}

TEST(FloatText, FullWidthAndAffixes) {
  NUMBER_FORMAT f = Fixed(1);
  f.full_width = 1;
  f.negative_prefix = u"- ";
  char16_t out[32];
  KZSTRINGBUFFER pipe(out, 32);
  double v = -12.25;
  Util_WriteDouble(&pipe, &v, &f);
  // 12.25 is an exact tie at one decimal and becomes 12.3. The negative prefix stands in place of
  // the minus sign, and its space turns into the wide U+3000.
  EXPECT_EQ(std::u16string(out), u"\uFF0D\u3000\uFF11\uFF12\uFF0E\uFF13");
  KZSTRINGBUFFER affix(out, 32);
  Util_WriteAffix(&affix, u"$ a", 1);
  EXPECT_EQ(std::u16string(out), u"\uFF04\u3000\uFF41");
  // A null record means the template.
  KZSTRINGBUFFER plain(out, 32);
  Util_WriteDouble(&plain, &v, nullptr);
  EXPECT_EQ(std::u16string(out), u"-12.250000");
}

}  // namespace float_text_test
