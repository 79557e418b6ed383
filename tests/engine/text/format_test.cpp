#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "engine/text/format.h"

namespace format_test {

std::string Narrow(const char16_t* t) {
  std::string s;
  for (; *t; ++t) s += static_cast<char>(*t);
  return s;
}

// Formats through both the wide and the narrow format text and output, and
// checks that all four give the same characters.
template <size_t N, typename... A>
std::string Fmt(const char16_t (&wide_format)[N], const A&... args) {
  // The same format in narrow text; "s" and "c" name the format's own width,
  // so they trade places with "S" and "C" to read the same arguments.
  char narrow_format[N];
  for (size_t i = 0; i < N; ++i) narrow_format[i] = static_cast<char>(wide_format[i]);
  for (size_t i = 0; i + 1 < N; ++i) {
    if (narrow_format[i] != '%') continue;
    size_t j = i + 1;
    while (j + 1 < N && std::strchr(" _#+-0123456789*.,hlLI", narrow_format[j])) ++j;
    char& c = narrow_format[j];
    if (c == 's' || c == 'c')
      c = static_cast<char>(c - 0x20);
    else if (c == 'S' || c == 'C')
      c = static_cast<char>(c + 0x20);
    i = j;
  }
  FORMAT_ARGUMENTS<sizeof...(A)> list(args...);
  char16_t wide_out[256];
  char narrow_out[256];
  FORMAT_ARGUMENT_LIST* p = list.get();
  KZSTRINGBUFFER w(wide_out, 256);
  Util_FormatToPipe(&w, wide_format, &p);
  p->cursor = 0;
  KZSTRINGBUFFER n(narrow_out, 256);
  Util_FormatToPipe(&n, narrow_format, &p);
  std::string a = Narrow(wide_out);
  EXPECT_EQ(a, std::string(narrow_out)) << narrow_format;
  return a;
}


// The compile-time check of formats against argument kinds.
constexpr FORMAT_KIND kIntText[] = {FORMAT_KIND_INT32, FORMAT_KIND_WIDE_TEXT};
constexpr FORMAT_KIND kLongDouble[] = {FORMAT_KIND_INT64, FORMAT_KIND_DOUBLE};
static_assert(format_detail::CheckFormat(u"%d %s", kIntText, 2) == 0);
static_assert(format_detail::CheckFormat(u"%s %d", kIntText, 2) == 1);   // wrong type
static_assert(format_detail::CheckFormat(u"%d %s %d", kIntText, 2) == 2);  // too few
static_assert(format_detail::CheckFormat(u"%d", kIntText, 2) == 3);      // too many
static_assert(format_detail::CheckFormat(u"%ld %lf", kLongDouble, 2) == 0);
static_assert(format_detail::CheckFormat(u"%d %f", kLongDouble, 2) == 1);  // 64-bit to "%d"
static_assert(format_detail::CheckFormat("%s", kIntText + 1, 1) == 1);    // narrow "%s"
static_assert(format_detail::CheckFormat(u"%*d%%%q", kIntText, 1) == 2);  // "*" takes one

TEST(Format, IntegerConversions) {
  int32_t n42 = 42, m42 = -42;
  EXPECT_EQ(Fmt(u"%d|%i|%u", n42, m42, 7u), "42|-42|7");
  EXPECT_EQ(Fmt(u"%05d", n42), "00042");
  EXPECT_EQ(Fmt(u"%05d", m42), "-0042");
  EXPECT_EQ(Fmt(u"%+05d", n42), "+00042");  // the sign is not counted in the zeros
  EXPECT_EQ(Fmt(u"% d|%_d|%+d", n42, n42, m42), " 42| 42|-42");
  EXPECT_EQ(Fmt(u"%-5d|", n42), "42   |");
  EXPECT_EQ(Fmt(u"%5d|", m42), "  -42|");
  EXPECT_EQ(Fmt(u"%*d|", -4, n42), "42  |");
  EXPECT_EQ(Fmt(u"%*d|", 4, n42), "  42|");
  EXPECT_EQ(Fmt(u"%,d", 1234567), "1,234,567");
  EXPECT_EQ(Fmt(u"%,d", -1234567), "-1,234,567");
  EXPECT_EQ(Fmt(u"%08,d", 5), "0,000,005");
  EXPECT_EQ(Fmt(u"%,2d", 12345), "1,23,45");
  EXPECT_EQ(Fmt(u"%,x", 0x12345), "1,2345");
  EXPECT_EQ(Fmt(u"%#x|%#X|%x|%X", 255, 255, 0xBEEFu, 0xBEEFu), "0xff|0XFF|beef|BEEF");
  EXPECT_EQ(Fmt(u"%#,b|%b|%#B", 5, 5, 2), "0b101|101|0B10");
  EXPECT_EQ(Fmt(u"%o|%#o", 8, 8), "10|010");
  EXPECT_EQ(Fmt(u"%#06x", 255), "0x00ff");
  EXPECT_EQ(Fmt(u"%.3d|%.5,d", 7, 1), "007|00,001");
  EXPECT_EQ(Fmt(u"%d", INT32_MIN), "-2147483648");
}

TEST(Format, LengthModifiersReadTheirWidth) {
  int16_t minus_one = -1;
  int64_t big = 0x123456789ALL;
  EXPECT_EQ(Fmt(u"%hd|%hu", minus_one, minus_one), "-1|65535");
  EXPECT_EQ(Fmt(u"%ld|%lld|%Lx", big, big, big), "78187493530|78187493530|123456789a");
  EXPECT_EQ(Fmt(u"%I64d", INT64_MIN), "-9223372036854775808");
  EXPECT_EQ(Fmt(u"%I8d|%I8u", int8_t{-3}, int8_t{-3}), "-3|253");
  EXPECT_EQ(Fmt(u"%I16x|%I32u", uint16_t{0xFFFF}, 4000000000u), "ffff|4000000000");
  KZUINT128 huge = (KZUINT128{1} << 100) + 5;
  EXPECT_EQ(Fmt(u"%I128x", huge), "10000000000000000000000005");
  EXPECT_EQ(Fmt(u"%I128u", ~KZUINT128{0}), "340282366920938463463374607431768211455");
  EXPECT_EQ(Fmt(u"%I128d", static_cast<KZINT128>(-1)), "-1");
}

TEST(Format, PointersPrintAtFullWidth) {
  EXPECT_EQ(Fmt(u"%p", reinterpret_cast<void*>(0x1234)), "0x00001234");
  EXPECT_EQ(Fmt(u"%P", reinterpret_cast<void*>(0xABCDEF0123456789ull)), "0XABCDEF0123456789");
  EXPECT_EQ(Fmt(u"%p", uint64_t{0x1234}), "0x00001234");
  EXPECT_EQ(Fmt(u"%I32p", uint32_t{0x1234}), "0x00001234");
  EXPECT_EQ(Fmt(u"%p", nullptr), "0x00000000");
  int x = 0;
  std::string ours = Fmt(u"%p", static_cast<void*>(&x));
  ASSERT_EQ(ours.substr(0, 2), "0x");
  EXPECT_EQ(std::stoull(ours.substr(2), nullptr, 16), reinterpret_cast<uintptr_t>(&x));
}

TEST(Format, LiteralsAndUnknownConversions) {
  EXPECT_EQ(Fmt(u"100%%"), "100%");
  EXPECT_EQ(Fmt(u"%q|%5q|%-+q"), "%q|%5q|%-+q");
  EXPECT_EQ(Fmt(u"%5%"), "%5%");
  EXPECT_EQ(Fmt(u"end%"), "end%");
  EXPECT_EQ(Fmt(u"end%-08."), "end%-08.");
  EXPECT_EQ(Fmt(u"%Iq"), "%Iq");  // an I that names no width is not consumed
}

TEST(Format, TextsAndCharacters) {
  const char16_t* wide = u"wide";
  const char* narrow = "narrow";
  const char16_t* none = nullptr;
  EXPECT_EQ(Fmt(u"%5s|", u"ab"), "   ab|");
  EXPECT_EQ(Fmt(u"%05s|", u"ab"), "000ab|");
  EXPECT_EQ(Fmt(u"%-5s|", u"ab"), "ab   |");
  EXPECT_EQ(Fmt(u"%.3s", u"abcdef"), "abc");
  EXPECT_EQ(Fmt(u"%s", none), "(null)");
  EXPECT_EQ(Fmt(u"%hs|%ls|%I8s|%I16s", narrow, narrow, narrow, wide), "narrow|narrow|narrow|wide");
  EXPECT_EQ(Fmt(u"%c%hc%I16c", u'x', 'y', u'z'), "xyz");

  // "s" and "c" follow the format's width; "S" and "C" the other one.
  char16_t out[32];
  EXPECT_EQ(Util_Format(out, 32, u"%s/%S/%c/%C", wide, narrow, u'w', 'n'), 15);
  EXPECT_EQ(std::u16string(out), u"wide/narrow/w/n");
  EXPECT_EQ(Util_Format(out, 32, "%s/%S/%c/%C", narrow, wide, 'n', u'w'), 15);
  EXPECT_EQ(std::u16string(out), u"narrow/wide/n/w");
}

TEST(Format, HashAndCount) {
  EXPECT_EQ(Fmt(u"%r", 0x352441C2u), "<crc>352441c2</crc>");
  EXPECT_EQ(Fmt(u"%r", FORMAT_HASH{0}), "<crc>0</crc>");
  // "%n" stores the length written so far; inside a field, the field's.
  int32_t at = -1, inner = -1;
  EXPECT_EQ(Fmt(u"abc%n|%5n", &at, &inner), "abc|     ");
  EXPECT_EQ(at, 3);
  EXPECT_EQ(inner, 0);
  int32_t* nowhere = nullptr;
  EXPECT_EQ(Fmt(u"x%n", nowhere), "x");
}

TEST(Format, FloatConversions) {
  EXPECT_EQ(Fmt(u"%f", 1.5f), "1.500000");
  EXPECT_EQ(Fmt(u"%5.2f|", 3.14159f), " 3.14|");
  EXPECT_EQ(Fmt(u"%.2lf", 2.675), "2.67");  // 2.675 is below the tie in binary
  EXPECT_EQ(Fmt(u"%.0lf|%.0lf", 0.5, 1.5), "1|2");  // half away from zero
  EXPECT_EQ(Fmt(u"%f", -0.0f), "-0.000000");
  EXPECT_EQ(Fmt(u"%+.1f|% .1f", 2.0f, 2.0f), "+2.0| 2.0");
  EXPECT_EQ(Fmt(u"%.2,lf", 1234567.891), "1,234,567.89");
  EXPECT_EQ(Fmt(u"%08.2f|%08.2f", 3.14159f, -3.14159f), "00003.14|-0003.14");
  EXPECT_EQ(Fmt(u"%e|%E", 12345.0f, 12345.0f), "1.234500e+004|1.234500E+004");
  EXPECT_EQ(Fmt(u"%g|%G|%g", 0.5f, 1e10f, 100.0f), ".5|1E10|100");
  // At most 17 significant digits of a double, then zeros.
  EXPECT_EQ(Fmt(u"%lf", 1e20), "100000000000000000000.000000");
  EXPECT_EQ(Fmt(u"%.0lf", 1180591620717411303424.0), "1180591620717411300000");
  EXPECT_EQ(Fmt(u"%.3lf", 0.0005), "0.001");
  EXPECT_EQ(Fmt(u"%.2lf", 0.0001), "0.00");
  EXPECT_EQ(Fmt(u"%.2lf", -0.0001), "-0.00");
  EXPECT_EQ(Fmt(u"%.1lf", 9.96), "10.0");
}

TEST(Format, InfinitiesAndNaNs) {
  float inf = __builtin_inff();
  EXPECT_EQ(Fmt(u"%f", inf), "1.#INF00");
  EXPECT_EQ(Fmt(u"%f", -inf), "-1.#INF00");
  EXPECT_EQ(Fmt(u"%lf", __builtin_nan("")), "1.#QNAN0");
  EXPECT_EQ(Fmt(u"%lf", __builtin_nans("")), "1.#SNAN0");
  EXPECT_EQ(Fmt(u"%g", inf), "1.#INF");
}

TEST(Format, MissingArgumentsWriteNothing) {
  // Through the list form, where the compile-time check cannot help.
  int32_t value = 7;
  FORMAT_ARGUMENT entry{&value, nullptr};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  char16_t out[64];
  EXPECT_EQ(Util_Format(out, 64, u"[%d][%s][%*d][%lf][%n][%r][%c]", &list), 15);
  EXPECT_EQ(std::u16string(out), u"[7][][][][][][]");
  EXPECT_EQ(Util_Format(out, 64, u"[%d]", static_cast<FORMAT_ARGUMENT_LIST*>(nullptr)), 2);
  EXPECT_EQ(std::u16string(out), u"[]");
}

TEST(Format, EntryPoints) {
  char16_t out[4];
  KZSTRINGBUFFER pipe(out, 4);
  FORMAT_ARGUMENTS<1> list(u"abcdef");
  pipe.Print(u"%s", list.get());
  EXPECT_EQ(pipe.Length(), 3);
  EXPECT_TRUE(pipe.Overflowed());
  EXPECT_EQ(std::u16string(out), u"abc");

  char16_t text[16] = u"ab";
  EXPECT_EQ(Util_FormatAppend(text, 16, u"%d-%d", 1, 2), 3);
  EXPECT_EQ(std::u16string(text), u"ab1-2");
  EXPECT_EQ(Util_FormatAppend(text, 7, u"%d", 345), 1);
  EXPECT_EQ(std::u16string(text), u"ab1-23");

  char16_t* scratch = Util_FormatScratch(u"%d%s", 9, u"z");
  EXPECT_EQ(scratch, Util_GetFormatScratch());
  EXPECT_EQ(std::u16string(scratch), u"9z");

  char narrow[16];
  EXPECT_EQ(Util_FormatNarrow(narrow, 16, u"%x", 0xABCu), 3);
  EXPECT_STREQ(narrow, "abc");

  char16_t big[8];
  FORMAT_ARGUMENTS<1> one(5);
  EXPECT_EQ(Util_FormatUnbounded(big, u"<%d>", one.get()), 3);
  EXPECT_EQ(std::u16string(big), u"<5>");

  // The list cursor: the pipe forms keep it, the list forms reset it.
  FORMAT_ARGUMENTS<2> two(1, 2);
  FORMAT_ARGUMENT_LIST* p = two.get();
  char16_t a[8];
  KZSTRINGBUFFER pa(a, 8);
  Util_FormatToPipe(&pa, u"%d", &p);
  Util_FormatToPipe(&pa, u"%d", &p);
  EXPECT_EQ(std::u16string(a), u"12");
  EXPECT_EQ(Util_Format(a, 8, u"%d", two.get()), 1);
  EXPECT_EQ(std::u16string(a), u"1");
}

// A handler-built state run from the middle of its format: the core starts
// at the state's position and returns where it stopped.
TEST(Format, CoreRunsAStateFromItsPosition) {
  FORMAT_ARGUMENTS<1> one(42);
  FORMAT_ARGUMENT_LIST* p = one.get();
  char16_t out[16];
  KZSTRINGBUFFER pipe(out, 16);
  FORMAT_STATE state{2, u"ab[%d]", 2, &p, &pipe};
  EXPECT_EQ(Util_FormatCore(&state), 6);
  EXPECT_EQ(std::u16string(out), u"[42]");
  char narrow[16];
  KZSTRINGBUFFER n(narrow, 16);
  p->cursor = 0;
  FORMAT_STATE narrow_state{1, "x%d", 0, &p, &n};
  EXPECT_EQ(Util_FormatCore(&narrow_state), 3);
  EXPECT_STREQ(narrow, "x42");
  EXPECT_EQ(Util_FormatCore(nullptr), 0);
}

TEST(Format, ToFileWritesNarrowText) {
  struct HANDLE : KZFILEHANDLE_OUTPUT {
    std::string data;
    uint64_t GetPosition() const override { return data.size(); }
    int Write(const void* b, uint64_t offset, uint32_t n) override {
      EXPECT_EQ(offset, data.size());
      data.append(static_cast<const char*>(b), n);
      return 1;
    }
  } handle;
  Util_FormatToFile(&handle, u"%s = %d\r\n", u"KEY", 12);
  std::string line(600, 'y');
  Util_FormatToFile(&handle, u"%S", line.c_str());
  EXPECT_EQ(handle.data, "KEY = 12\r\n" + line);
}

TEST(Format, JustifierPadsOnlyShortFields) {
  char16_t out[64];
  EXPECT_EQ(Util_Format(out, 64, u"[%3s]", u"abcdef"), 8);
  EXPECT_EQ(std::u16string(out), u"[abcdef]");
  // A field longer than the justifier's stack buffer passes through whole.
  std::u16string long_text(40, u'q');
  EXPECT_EQ(Util_Format(out, 64, u"[%4s]", long_text.c_str()), 42);
  EXPECT_EQ(std::u16string(out), u"[" + long_text + u"]");
  char16_t wide_field[64];
  EXPECT_EQ(Util_Format(wide_field, 64, u"%40d", 1), 40);
  EXPECT_EQ(wide_field[38], u' ');
  EXPECT_EQ(wide_field[39], u'1');
}

TEST(Format, WriteIntegerEdges) {
  char out[300];
  KZSTRINGBUFFER pipe(out, 300);
  KZUINT128 v = 255;
  Util_WriteInteger(&pipe, &v, 1, 0, 1, 0, u',', 0);   // radix outside 2..16: nothing
  Util_WriteInteger(&pipe, &v, 17, 0, 1, 0, u',', 0);
  EXPECT_EQ(pipe.Length(), 0);
  Util_WriteInteger(&pipe, &v, 3, 0, 1, 0, u',', 0);
  EXPECT_STREQ(out, "100110");
  char16_t wide[16];
  KZSTRINGBUFFER w(wide, 16);
  Util_WriteInteger(&w, &v, 16, 1, 1, 0, u',', 1);
  EXPECT_EQ(std::u16string(wide), u"\uFF26\uFF26");
  Util_WriteInteger64(&w, 9, 10, 0, 2, 0, u',', 1);
  EXPECT_EQ(std::u16string(wide), u"\uFF26\uFF26\uFF10\uFF19");
}

// Through the list form a format may ask for more than the list holds;
// random formats over a short list never read past it.
TEST(Format, RandomFormatsOverAShortList) {
  const char16_t alphabet[] = u"%%%%-+ _#0123456789*.,hlLI8642dioxXbBupPnfeEgGsScCrq";
  const int n = static_cast<int>(sizeof(alphabet) / sizeof(alphabet[0])) - 1;
  std::mt19937 rng(7);
  FORMAT_VALUE slots[2];  // readable at any width up to 128 bits
  slots[0].u128 = 5;
  slots[1].u128 = 0x4048F5C3;
  FORMAT_ARGUMENT entries[2] = {{&slots[0], nullptr}, {&slots[1], nullptr}};
  for (int round = 0; round < 20000; ++round) {
    char16_t format[24];
    int length = static_cast<int>(rng() % 23);
    for (int i = 0; i < length; ++i) format[i] = alphabet[rng() % n];
    format[length] = 0;
    // The list holds numbers only, so formats that store ("%n") or follow a
    // text reference ("%s") are left out.
    bool unsafe = false;
    for (int i = 0; i < length; ++i)
      unsafe |= format[i] == u'n' || format[i] == u's' || format[i] == u'S';
    if (unsafe) continue;
    FORMAT_ARGUMENT_LIST list{0, 2, entries};
    char16_t out[64];
    int32_t written = Util_Format(out, 64, format, &list);
    ASSERT_LT(written, 64);
    ASSERT_EQ(out[written], 0);
  }
}

}  // namespace format_test
