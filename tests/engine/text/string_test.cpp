/*
 * Checks the string helpers for wide and narrow text: length, bounded copy and append, equality,
 * natural ordering, searching and ASCII case folding. Many tests run a table of cases through one
 * loop, and the tests share no changing state. Capacities count the terminator, and buffers filled
 * with '#' reveal a write beyond them. Null text acts as an empty string in lengths, copies and
 * comparisons, whereas a search in null text finds nothing and returns null.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/text/string.h"

namespace string_test {

namespace {

// A null with a definite pointer type, which a bare nullptr does not give to a search call.
const char16_t* const kNoText = nullptr;

// Reduces a comparison result to -1, 0 or 1, because the compare functions promise a sign and may
// return any difference, such as 'c' - 'd'.
int Sign(int v) { return (v > 0) - (v < 0); }

// Widens char by char, which is right for ASCII only: where char is signed, a byte above 0x7F
// would be sign-extended. The argument must not be null.
std::u16string Wide(const char* s) {
  return std::u16string(s, s + std::char_traits<char>::length(s));
}

}  // namespace

TEST(WideString, LengthSizeAndCopies) {
  EXPECT_EQ(Util_WideStringLength(u"abc"), 3);
  EXPECT_EQ(Util_WideStringLength(u""), 0);
  EXPECT_EQ(Util_WideStringLength(nullptr), 0);
  // The size is in bytes and includes the terminator: (3 + 1) * 2 = 8.
  EXPECT_EQ(Util_WideStringSize(u"abc"), 8);
  EXPECT_EQ(Util_WideStringSize(u""), 2);

  char16_t buf[10];
  EXPECT_EQ(Util_CopyWideStringUnbounded(buf, u"hello"), 5);
  EXPECT_EQ(std::u16string(buf), u"hello");
  // A null source still writes the terminator, so the old "hello" does not remain in the buffer.
  EXPECT_EQ(Util_CopyWideStringUnbounded(buf, nullptr), 0);
  EXPECT_EQ(buf[0], 0);

  // The capacity includes the terminator: "abcdef" is cut to "abc" by 4 and fits exactly in 7. The
  // returned count leaves the terminator out.
  struct {
    const char16_t* source;
    int capacity;
    const char16_t* result;
    int copied;
  } cases[] = {
      {u"abcdef", 4, u"abc", 3}, {u"abcdef", 7, u"abcdef", 6}, {u"abcdef", 8, u"abcdef", 6},
      {u"abc", 1, u"", 0},       {u"", 5, u"", 0},             {nullptr, 5, u"", 0},
  };
  for (const auto& c : cases) {
    // Refilled for each case so that the '#' at index capacity proves the bound was kept. A new
    // case needs a capacity below 10, because that element is read.
    std::fill(std::begin(buf), std::end(buf), u'#');
    EXPECT_EQ(Util_CopyWideString(buf, c.source, c.capacity), c.copied);
    EXPECT_EQ(std::u16string(buf), c.result);
    EXPECT_EQ(buf[c.capacity], u'#');  // nothing written past capacity
  }
  // A capacity of 0 or less has no room even for the terminator.
  buf[0] = u'#';
  EXPECT_EQ(Util_CopyWideString(buf, u"abc", 0), 0);
  EXPECT_EQ(Util_CopyWideString(buf, u"abc", -3), 0);
  EXPECT_EQ(buf[0], u'#');
  EXPECT_EQ(Util_CopyWideString(nullptr, u"abc", 4), 0);
}

TEST(WideString, AppendStaysWithinCapacity) {
  // The capacity bounds the whole result and not just the added part. "ab" plus "cd" in 4 gives
  // "abc", and a capacity of 1 cuts even the existing "ab" down to an empty string.
  struct {
    const char16_t* start;
    const char16_t* source;
    int capacity;
    const char16_t* result;
  } cases[] = {
      {u"ab", u"cd", 4, u"abc"},  {u"ab", u"cd", 5, u"abcd"}, {u"ab", u"cd", 9, u"abcd"},
      {u"abc", u"d", 4, u"abc"},  // already at capacity - 1: only re-terminated
      {u"", u"xyz", 3, u"xy"},    {u"ab", nullptr, 9, u"ab"},  {u"ab", u"cd", 1, u""},
  };
  for (const auto& c : cases) {
    char16_t buf[12];
    std::fill(std::begin(buf), std::end(buf), u'#');
    // The start text is placed without a bound because some cases use a capacity smaller than that
    // text.
    Util_CopyWideStringUnbounded(buf, c.start);
    const int total = Util_AppendWideString(buf, c.source, c.capacity);
    EXPECT_EQ(std::u16string(buf), c.result);
    // The return value is the length of the final text, not the number of characters added.
    EXPECT_EQ(total, Util_WideStringLength(c.result));
    // The longest start text, "abc", already overwrites indexes 0 to 3 during setup, so index 4 is
    // the first that can show a stray write when the capacity is smaller.
    EXPECT_EQ(buf[std::max(c.capacity, 4)], u'#');
  }
  // A destination without a NUL inside capacity is cut, not over-read.
  char16_t full[4] = {'w', 'x', 'y', 'z'};
  // The scan for the end stops at the capacity, and the last character gives way to the
  // terminator: "wxyz" becomes "wxy".
  EXPECT_EQ(Util_AppendWideString(full, u"q", 4), 3);
  EXPECT_EQ(std::u16string(full), u"wxy");
  char16_t untouched[2] = {'a', 'b'};
  EXPECT_EQ(Util_AppendWideString(untouched, u"q", 0), 0);
  EXPECT_EQ(untouched[0], 'a');

  char16_t buf[16] = u"ab";
  EXPECT_EQ(Util_AppendWideStringUnbounded(buf, u"cde"), 5);
  EXPECT_EQ(std::u16string(buf), u"abcde");
}

TEST(Strings, Equality) {
  EXPECT_EQ(Util_WideStringsEqual(u"abc", u"abc"), 1);
  EXPECT_EQ(Util_WideStringsEqual(u"abc", u"abcd"), 0);
  // Null and the empty string count as equal, in either argument position.
  EXPECT_EQ(Util_WideStringsEqual(nullptr, u""), 1);
  EXPECT_EQ(Util_StringsEqual("abc", "abd"), 0);
  EXPECT_EQ(Util_StringsEqual("", nullptr), 1);
  EXPECT_EQ(Util_WideStringsEqualN(u"abc", u"abd", 2), 1);
  EXPECT_EQ(Util_WideStringsEqualN(u"abc", u"abd", 3), 0);
  EXPECT_EQ(Util_WideStringsEqualN(u"ab", u"ab", 50), 1);  // stops after the common NUL
  // A count of 0 or less compares nothing, so different strings are equal.
  EXPECT_EQ(Util_WideStringsEqualN(u"x", u"y", 0), 1);
  EXPECT_EQ(Util_StringsEqualN("x", "y", -1), 1);
  // The third step compares 'c' with the terminator, so a prefix is not equal to the longer text.
  EXPECT_EQ(Util_StringsEqualN("abc", "ab", 3), 0);
  EXPECT_EQ(Util_WideStringsEqualNoCase(u"Hello", u"hELLO"), 1);
  // '@' and '`' are 0x40 and 0x60, the same 0x20 apart as the two cases of a letter. Folding
  // without a check of the letter range would make them match; '[' and '{' are such a pair too.
  EXPECT_EQ(Util_WideStringsEqualNoCase(u"@", u"`"), 0);  // neighbours of the letters
  EXPECT_EQ(Util_WideStringsEqualNoCase(u"[", u"{"), 0);
  EXPECT_EQ(Util_WideStringsEqualNoCase(u"\u00C9", u"\u00E9"), 0);  // only ASCII folds
  EXPECT_EQ(Util_WideStringsEqualNoCaseN(u"ABCx", u"abcy", 3), 1);
  EXPECT_EQ(Util_StringsEqualNoCaseN("ABCx", "abcy", 4), 0);
  EXPECT_EQ(Util_StringsEqualNoCaseN("Zed", "zED", 9), 1);
}

TEST(Strings, NaturalOrder) {
  // Digit runs compare by value, so "file2" comes before "file10", and "a12" comes after "a1x"
  // because 12 exceeds 1 even though '2' is below 'x' as a character. Leading zeros do not make
  // two names equal: "x01" comes before "x1", yet "a00" comes after "a0".
  struct {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"file2", "file10", -1}, {"x01", "x1", -1},     {"abc", "abd", -1}, {"a12", "a1x", 1},
      {"item9", "item10", -1}, {"abc", "abc", 0},     {"", "", 0},        {"a", "", 1},
      {"7", "10", -1},         {"a007", "a7", -1},    {"a00", "a0", 1},   {"a10b", "a10a", 1},
      {"v1.10", "v1.9", 1},    {"x2y", "x10y", -1},   {"12", "12a", -1},  {"a1b2", "a1b10", -1},
  };
  for (const auto& c : cases) {
    const std::u16string a = Wide(c.a), b = Wide(c.b);
    SCOPED_TRACE(std::string(c.a) + " against " + c.b);
    EXPECT_EQ(Sign(Util_CompareWideStringsNatural(a.c_str(), b.c_str())), c.sign);
    // Swapping the arguments has to flip the sign, otherwise a sort using the function would have
    // no consistent order.
    EXPECT_EQ(Sign(Util_CompareWideStringsNatural(b.c_str(), a.c_str())), -c.sign);
    // The table holds no upper-case letters, so the folding functions must agree with the exact
    // one.
    EXPECT_EQ(Sign(Util_CompareStringsNaturalNoCase(c.a, c.b)), c.sign);
    EXPECT_EQ(Sign(Util_CompareWideStrings(a.c_str(), b.c_str())), c.sign);
  }
  // "abc" against "abd" is the character difference itself.
  EXPECT_EQ(Util_CompareWideStringsNatural(u"abc", u"abd"), 'c' - 'd');
  // Case is kept or folded to upper case.
  EXPECT_GT(Util_CompareWideStringsNatural(u"abc", u"ABC"), 0);
  EXPECT_EQ(Util_CompareWideStringsNaturalNoCase(u"abc", u"ABC"), 0);
  EXPECT_LT(Util_CompareStringsNaturalNoCase("a_", "A`"), 0);  // '_' < '`' (not folded)
  EXPECT_EQ(Util_CompareStringsNaturalNoCase("File10", "fILE10"), 0);
  // The maximum bounds the walk.
  EXPECT_EQ(Util_CompareWideStringsNatural(u"abcX", u"abcY", 3), 0);
  EXPECT_EQ(Util_CompareWideStringsNatural(u"abc", u"xyz", 0), 0);
  EXPECT_EQ(Util_CompareStringsNaturalNoCase(nullptr, "", 5), 0);
  EXPECT_LT(Util_CompareStringsNaturalNoCase(nullptr, "a"), 0);
  // Narrow characters compare as unsigned bytes.
  EXPECT_GT(Util_CompareStringsNaturalNoCase("\xE9", "z"), 0);
}

// Sorting names with the natural order gives numeric order inside names.
TEST(Strings, NaturalOrderSortsNumberedNames) {
  auto slot = [](int i) { return u"Slot" + Wide(std::to_string(i).c_str()); };
  std::vector<std::u16string> names;
  // Plain character order would put "Slot10" and "Slot100" before "Slot2".
  for (int i : {10, 2, 33, 1, 100, 9, 20}) names.push_back(slot(i));
  std::sort(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) {
    return Util_CompareWideStrings(a.c_str(), b.c_str()) < 0;
  });
  std::vector<std::u16string> expected;
  for (int i : {1, 2, 9, 10, 20, 33, 100}) expected.push_back(slot(i));
  EXPECT_EQ(names, expected);
}

TEST(Strings, FindCharacters) {
  const char16_t* t = u"a/b/c";
  EXPECT_EQ(Util_FindWideChar(t, u'/'), t + 1);
  EXPECT_EQ(Util_FindWideChar(t, u'x'), nullptr);
  // Searching for 0 finds the terminator instead of failing, so null always means that the
  // character is absent.
  EXPECT_EQ(Util_FindWideChar(t, 0), t + 5);  // the terminator
  EXPECT_EQ(Util_FindLastWideChar(t, u'/'), t + 3);
  EXPECT_EQ(Util_FindLastWideChar(t, u'a'), t);
  EXPECT_EQ(Util_FindLastWideChar(t, u'x'), nullptr);
  EXPECT_EQ(Util_FindLastWideChar(t, 0), t + 5);
  EXPECT_EQ(Util_FindLastWideChar(u"", u'a'), nullptr);
  const char* n = "key=value";
  EXPECT_EQ(Util_FindChar(n, '='), n + 3);
  EXPECT_EQ(Util_FindChar(n, 0), n + 9);
  EXPECT_EQ(Util_FindChar(n, '#'), nullptr);
  EXPECT_EQ(Util_FindChar(static_cast<const char*>(nullptr), 'a'), nullptr);
  EXPECT_EQ(Util_FindWideChar(kNoText, u'a'), nullptr);
  EXPECT_EQ(Util_FindLastWideChar(kNoText, u'a'), nullptr);
  // Searching text that is not const gives a pointer that can be written through.
  char writable[] = "ab";
  *Util_FindChar(writable, 'b') = 'c';
  EXPECT_STREQ(writable, "ac");
}

TEST(Strings, FindSubstrings) {
  const char16_t* t = u"abcABCabc";
  EXPECT_EQ(Util_FindWideSubstring(t, u"bc"), t + 1);
  EXPECT_EQ(Util_FindWideSubstring(t, u"BCa"), t + 4);
  EXPECT_EQ(Util_FindWideSubstring(t, u"abcd"), nullptr);
  // An empty or null pattern matches at the start of the text, while the search for the last match
  // places it at the terminator.
  EXPECT_EQ(Util_FindWideSubstring(t, u""), t);
  EXPECT_EQ(Util_FindWideSubstring(t, nullptr), t);
  const char16_t* empty = u"";
  EXPECT_EQ(Util_FindWideSubstring(empty, u""), empty);
  EXPECT_EQ(Util_FindWideSubstring(empty, u"a"), nullptr);
  EXPECT_EQ(Util_FindWideSubstring(kNoText, u"a"), nullptr);
  EXPECT_EQ(Util_FindWideSubstringNoCase(t, u"CAB"), t + 2);
  EXPECT_EQ(Util_FindWideSubstringNoCase(u"x[y", u"{"), nullptr);
  EXPECT_EQ(Util_FindLastWideSubstring(t, u"abc"), t + 6);
  EXPECT_EQ(Util_FindLastWideSubstring(t, u"ABC"), t + 3);
  EXPECT_EQ(Util_FindLastWideSubstring(t, u"abcABCabcX"), nullptr);
  EXPECT_EQ(Util_FindLastWideSubstring(t, u""), t + 9);
  const char16_t* aaa = u"aaa";
  // Matches may overlap: "aa" occurs in "aaa" at 0 and at 1, and the last search reports 1.
  EXPECT_EQ(Util_FindLastWideSubstring(aaa, u"aa"), aaa + 1);
  EXPECT_EQ(Util_FindWideSubstring(aaa, u"aa"), aaa);

  const char* n = "Player_Name_Home";
  EXPECT_EQ(Util_FindSubstring(n, "_Name"), n + 6);
  EXPECT_EQ(Util_FindSubstring(n, "name"), nullptr);
  EXPECT_EQ(Util_FindSubstringNoCase(n, "NAME_h"), n + 7);
  EXPECT_EQ(Util_FindSubstringNoCase(n, ""), n);
  EXPECT_EQ(Util_FindSubstring("ab", "abc"), nullptr);  // pattern longer than the text
}

TEST(Strings, FoldInPlaceTouchesOnlyAsciiLetters) {
  std::u16string all;
  // Starts at 1 because a NUL would end the string early. The range runs past ASCII to show that
  // accented letters such as U+00E9 stay as they are.
  for (char16_t c = 1; c < 0x180; ++c) all += c;
  std::u16string upper = all, lower = all;
  Util_UpperWideStringInPlace(upper.data());
  Util_LowerWideStringInPlace(lower.data());
  for (size_t i = 0; i < all.size(); ++i) {
    const char16_t c = all[i];
    EXPECT_EQ(upper[i], c >= 'a' && c <= 'z' ? c - 32 : c);
    EXPECT_EQ(lower[i], c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  // Null is accepted and does nothing.
  Util_UpperWideStringInPlace(nullptr);
  Util_LowerWideStringInPlace(nullptr);
}

}  // namespace string_test
