/*
 * Supplies the engine's text routines as thin Util_ functions over templates in string_local. The
 * templates take the character type and, where case matters, a compile-time flag, so wide and
 * narrow, exact and case-blind forms share one loop. Equality, ordering and substring searches
 * pass characters through Value and Key, which keeps folding in one place. The bounded copies take
 * a capacity that includes the terminator.
 */
#include "engine/text/string.h"

namespace string_local {

constexpr char16_t kEmptyWide[1] = {0};
constexpr char kEmptyNarrow[1] = {0};

inline const char16_t* OrEmpty(const char16_t* t) { return t ? t : kEmptyWide; }
inline const char* OrEmpty(const char* t) { return t ? t : kEmptyNarrow; }

// Character values: narrow text compares as unsigned bytes.
inline uint32_t Value(char c) { return static_cast<unsigned char>(c); }
inline uint32_t Value(char16_t c) { return c; }

// The unsigned subtraction wraps for anything below 'a', so one compare tests both ends of the
// range: 'k' (107) gives 10 and becomes 75, 'K'; '[' (91) wraps to a huge value and stays.
inline uint32_t Upper(uint32_t c) { return c - 'a' < 26u ? c - 0x20 : c; }
inline uint32_t Lower(uint32_t c) { return c - 'A' < 26u ? c + 0x20 : c; }
inline bool IsDigit(uint32_t c) { return c - '0' < 10u; }

template <bool kNoCase>
inline uint32_t Key(uint32_t c) {
  return kNoCase ? Upper(c) : c;
}

template <bool kNoCase, typename CH>
int EqualN(const CH* a, const CH* b, int n) {
  a = OrEmpty(a);
  b = OrEmpty(b);
  for (int i = 0; i < n; ++i) {
    const uint32_t ca = Key<kNoCase>(Value(a[i]));
    if (ca != Key<kNoCase>(Value(b[i]))) return 0;
    // The units are equal here, so a zero means both texts end together. "ab" against "abc" has
    // already left with 0 at i = 2, where NUL meets 'c'.
    if (!ca) return 1;
  }
  return 1;
}

// End of the digit run that starts at first, within n characters.
template <typename CH>
int RunEnd(const CH* t, int first, int n) {
  int e = first;
  while (e < n && IsDigit(Value(t[e]))) ++e;
  return e;
}

// First significant digit of the run at start: leading zeros are skipped,
// keeping one digit when the run is all zeros.
template <typename CH>
int RunFirst(const CH* t, int start, int n) {
  int j = start;
  while (j + 1 < n && t[j] == '0' && IsDigit(Value(t[j + 1]))) ++j;
  return j;
}

// Finds the first difference, then decides whether it falls inside numbers. For "item9" and
// "item10" it is at i = 4; the runs have 1 and 2 digits, so the result is -1.
template <bool kNoCase, typename CH>
int CompareNatural(const CH* a, const CH* b, int n) {
  a = OrEmpty(a);
  b = OrEmpty(b);
  int i = 0;
  uint32_t ca = 0, cb = 0;
  for (;; ++i) {
    if (i >= n) return 0;
    ca = Key<kNoCase>(Value(a[i]));
    cb = Key<kNoCase>(Value(b[i]));
    if (ca != cb) break;
    if (!ca) return 0;
  }
  const int d = static_cast<int>(ca) - static_cast<int>(cb);
  const bool da = IsDigit(ca), db = IsDigit(cb);
  if (!da && !db) return d;
  // A digit facing a non-digit still concerns numbers when a digit comes just before: "x1" and
  // "x12" differ at i = 2, NUL against '2', and go on to compare run lengths 1 and 2. In "xa" and
  // "x1" no digit precedes, so the plain difference decides.
  if (da != db && (i == 0 || !IsDigit(Value(a[i - 1])))) return d;

  // Both stand in numbers. The texts agree before i, so their runs start together.
  int start = i;
  while (start > 0 && IsDigit(Value(a[start - 1]))) --start;
  const int fa = RunFirst(a, start, n), fb = RunFirst(b, start, n);
  const int na = RunEnd(a, fa, n) - fa, nb = RunEnd(b, fb, n) - fb;
  // With leading zeros gone, the longer run is the larger number. No run is converted to an
  // integer, so long ones cannot overflow.
  if (na != nb) return na - nb;
  for (int k = 0; k < na; ++k) {
    const int diff = static_cast<int>(Value(a[fa + k])) - static_cast<int>(Value(b[fb + k]));
    if (diff) return diff;
  }
  // Equal values, as in "x01" and "x1": both runs reduce to "1", and d, '0' minus '1', gives -1.
  return d;
}

template <typename CH>
const CH* FindChar(const CH* text, CH character) {
  if (!text) return nullptr;
  for (;; ++text) {
    if (*text == character) return text;
    if (!*text) return nullptr;
  }
}

// 1 when pattern (non-empty) matches at text.
template <bool kNoCase, typename CH>
bool MatchesAt(const CH* text, const CH* pattern) {
  for (int k = 0; pattern[k]; ++k)
    if (Key<kNoCase>(Value(text[k])) != Key<kNoCase>(Value(pattern[k]))) return false;
  return true;
}

template <bool kNoCase, typename CH>
const CH* FindSubstring(const CH* text, const CH* pattern) {
  if (!text) return nullptr;
  pattern = OrEmpty(pattern);
  // The loop below never enters for an empty text, so an empty pattern has to be answered here.
  if (!pattern[0]) return text;
  // A mismatch at the text's NUL ends the inner compare, so no read passes it.
  for (; *text; ++text)
    if (MatchesAt<kNoCase>(text, pattern)) return text;
  return nullptr;
}

template <typename CH>
int Length(const CH* text) {
  if (!text) return 0;
  int n = 0;
  while (text[n]) ++n;
  return n;
}

}  // namespace string_local

int Util_WideStringLength(const char16_t* text) { return string_local::Length(text); }

int Util_WideStringSize(const char16_t* text) { return 2 * string_local::Length(text) + 2; }

int Util_CopyWideStringUnbounded(char16_t* destination, const char16_t* source) {
  if (!destination) return 0;
  source = string_local::OrEmpty(source);
  int n = 0;
  // The caller must supply room for the source and its NUL. The copy runs forward, so a
  // destination starting inside the source text would overwrite the NUL before it is read.
  for (; source[n]; ++n) destination[n] = source[n];
  destination[n] = 0;
  return n;
}

int Util_CopyWideString(char16_t* destination, const char16_t* source, int capacity) {
  if (!destination || capacity <= 0) return 0;
  source = string_local::OrEmpty(source);
  int n = 0;
  // The capacity test comes first, so the source is not read beyond the units that fit: "hello"
  // into capacity 4 copies "hel" and returns 3.
  for (; n < capacity - 1 && source[n]; ++n) destination[n] = source[n];
  destination[n] = 0;
  return n;
}

int Util_AppendWideStringUnbounded(char16_t* destination, const char16_t* source) {
  if (!destination) return 0;
  const int length = string_local::Length(destination);
  return length + Util_CopyWideStringUnbounded(destination + length, source);
}

int Util_AppendWideString(char16_t* destination, const char16_t* source, int capacity) {
  if (!destination || capacity <= 0) return 0;
  // Never look past capacity for the end of the destination.
  int length = 0;
  while (length < capacity && destination[length]) ++length;
  if (length >= capacity - 1) {
    length = capacity - 1;
    destination[length] = 0;
    return length;
  }
  // The remaining capacity still counts the terminator: "abc" in capacity 8 leaves 5, so at most 4
  // units are added and the total stays at 7 or less.
  return length + Util_CopyWideString(destination + length, source, capacity - length);
}

int Util_WideStringsEqual(const char16_t* a, const char16_t* b) {
  return string_local::EqualN<false>(a, b, 0x7FFFFFFF);
}

int Util_StringsEqual(const char* a, const char* b) {
  return string_local::EqualN<false>(a, b, 0x7FFFFFFF);
}

int Util_WideStringsEqualN(const char16_t* a, const char16_t* b, int n) {
  return string_local::EqualN<false>(a, b, n);
}

int Util_StringsEqualN(const char* a, const char* b, int n) {
  return string_local::EqualN<false>(a, b, n);
}

int Util_WideStringsEqualNoCase(const char16_t* a, const char16_t* b) {
  return string_local::EqualN<true>(a, b, 0x7FFFFFFF);
}

int Util_WideStringsEqualNoCaseN(const char16_t* a, const char16_t* b, int n) {
  return string_local::EqualN<true>(a, b, n);
}

int Util_StringsEqualNoCaseN(const char* a, const char* b, int n) {
  return string_local::EqualN<true>(a, b, n);
}

int Util_CompareWideStringsNatural(const char16_t* a, const char16_t* b, int n) {
  return string_local::CompareNatural<false>(a, b, n);
}

int Util_CompareWideStringsNaturalNoCase(const char16_t* a, const char16_t* b, int n) {
  return string_local::CompareNatural<true>(a, b, n);
}

int Util_CompareWideStrings(const char16_t* a, const char16_t* b) {
  return string_local::CompareNatural<true>(a, b, KZTEXT_WIDE_WHOLE);
}

int Util_CompareStringsNaturalNoCase(const char* a, const char* b, int n) {
  return string_local::CompareNatural<true>(a, b, n);
}

const char16_t* Util_FindWideChar(const char16_t* text, char16_t character) {
  return string_local::FindChar(text, character);
}

const char* Util_FindChar(const char* text, char character) {
  return string_local::FindChar(text, character);
}

const char16_t* Util_FindLastWideChar(const char16_t* text, char16_t character) {
  if (!text) return nullptr;
  for (const char16_t* p = text + string_local::Length(text);; --p) {
    // Comparing before the start test lets the first character match and keeps p from stepping in
    // front of the text.
    if (*p == character) return p;
    if (p == text) return nullptr;
  }
}

const char16_t* Util_FindWideSubstring(const char16_t* text, const char16_t* pattern) {
  return string_local::FindSubstring<false>(text, pattern);
}

const char* Util_FindSubstring(const char* text, const char* pattern) {
  return string_local::FindSubstring<false>(text, pattern);
}

const char16_t* Util_FindWideSubstringNoCase(const char16_t* text, const char16_t* pattern) {
  return string_local::FindSubstring<true>(text, pattern);
}

const char* Util_FindSubstringNoCase(const char* text, const char* pattern) {
  return string_local::FindSubstring<true>(text, pattern);
}

const char16_t* Util_FindLastWideSubstring(const char16_t* text, const char16_t* pattern) {
  if (!text) return nullptr;
  pattern = string_local::OrEmpty(pattern);
  const int length = string_local::Length(text), count = string_local::Length(pattern);
  // length - count is the last place the pattern fits; a longer pattern makes it negative and the
  // loop is skipped. "ab" in "abcab" is tried at 3 first and found there.
  for (int at = length - count; at >= 0; --at)
    if (string_local::MatchesAt<false>(text + at, pattern)) return text + at;
  return nullptr;
}

void Util_UpperWideStringInPlace(char16_t* text) {
  if (!text) return;
  // Upper never turns a nonzero unit into 0, so the length stays the same.
  for (; *text; ++text) *text = static_cast<char16_t>(string_local::Upper(*text));
}

void Util_LowerWideStringInPlace(char16_t* text) {
  if (!text) return;
  for (; *text; ++text) *text = static_cast<char16_t>(string_local::Lower(*text));
}
