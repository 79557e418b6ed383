// The engine's own text routines for wide (UTF-16 units in char16_t, no
// surrogate handling) and narrow NUL-terminated texts.
//
// Lengths, counts and capacities are in characters. Case folding touches only
// the ASCII letters A-Z and a-z. A null text reads as the empty text; a null
// destination is never written. Nothing here allocates or keeps state, so
// every routine is safe on any thread.
//
// Natural comparison orders runs of digits by their value: "item9" before
// "item10". Numbers of equal value fall back to the first character that
// differs, so "x01" sorts before "x1". The result is negative, 0 or positive.
#pragma once
#include <cstdint>

// Whole-text maxima of the natural comparisons.
constexpr int KZTEXT_WIDE_WHOLE = 0x3FFFFFFF;
constexpr int KZTEXT_NARROW_WHOLE = 0x7FFFFFFF;

// Characters before the NUL.
int Util_WideStringLength(const char16_t* text);
// Bytes including the terminator: 2 * length + 2.
int Util_WideStringSize(const char16_t* text);

// Copies with the terminator; returns the length copied.
int Util_CopyWideStringUnbounded(char16_t* destination, const char16_t* source);
// Copies at most capacity - 1 characters and terminates (a capacity of 1
// writes only the terminator, 0 or less writes nothing); returns the
// characters copied.
int Util_CopyWideString(char16_t* destination, const char16_t* source, int capacity);
// Appends; returns the new total length.
int Util_AppendWideStringUnbounded(char16_t* destination, const char16_t* source);
// Appends so that the whole stays within capacity characters with its
// terminator; a destination already at capacity - 1 characters is only
// re-terminated, one without a NUL inside capacity is cut to capacity - 1.
// Returns the new total length (0 for a capacity of 0 or less: nothing is written).
int Util_AppendWideString(char16_t* destination, const char16_t* source, int capacity);

// 1 when equal, else 0.
int Util_WideStringsEqual(const char16_t* a, const char16_t* b);
int Util_StringsEqual(const char* a, const char* b);
// At most n characters, stopping after a common NUL; n of 0 or less gives 1.
int Util_WideStringsEqualN(const char16_t* a, const char16_t* b, int n);
int Util_StringsEqualN(const char* a, const char* b, int n);
int Util_WideStringsEqualNoCase(const char16_t* a, const char16_t* b);
int Util_WideStringsEqualNoCaseN(const char16_t* a, const char16_t* b, int n);
int Util_StringsEqualNoCaseN(const char* a, const char* b, int n);

// Natural order within n characters (n of 0 or less compares nothing: 0).
int Util_CompareWideStringsNatural(const char16_t* a, const char16_t* b,
                                   int n = KZTEXT_WIDE_WHOLE);
int Util_CompareWideStringsNaturalNoCase(const char16_t* a, const char16_t* b,
                                         int n = KZTEXT_WIDE_WHOLE);
// Util_CompareWideStringsNaturalNoCase over the whole texts.
int Util_CompareWideStrings(const char16_t* a, const char16_t* b);
int Util_CompareStringsNaturalNoCase(const char* a, const char* b, int n = KZTEXT_NARROW_WHOLE);

// First occurrence of a character, or null; searching for NUL finds the
// terminator. A null text gives null.
const char16_t* Util_FindWideChar(const char16_t* text, char16_t character);
const char* Util_FindChar(const char* text, char character);
// Last occurrence, searching back from the terminator, or null.
const char16_t* Util_FindLastWideChar(const char16_t* text, char16_t character);

// First occurrence of a pattern, or null; an empty pattern matches at the start.
const char16_t* Util_FindWideSubstring(const char16_t* text, const char16_t* pattern);
const char* Util_FindSubstring(const char* text, const char* pattern);
const char16_t* Util_FindWideSubstringNoCase(const char16_t* text, const char16_t* pattern);
const char* Util_FindSubstringNoCase(const char* text, const char* pattern);
// Last occurrence, or null; an empty pattern matches at the terminator.
const char16_t* Util_FindLastWideSubstring(const char16_t* text, const char16_t* pattern);

// Writable forms of the searches, as the C library has them.
inline char16_t* Util_FindWideChar(char16_t* text, char16_t character) {
  return const_cast<char16_t*>(Util_FindWideChar(const_cast<const char16_t*>(text), character));
}
inline char* Util_FindChar(char* text, char character) {
  return const_cast<char*>(Util_FindChar(const_cast<const char*>(text), character));
}
inline char16_t* Util_FindLastWideChar(char16_t* text, char16_t character) {
  return const_cast<char16_t*>(Util_FindLastWideChar(const_cast<const char16_t*>(text), character));
}
inline char16_t* Util_FindWideSubstring(char16_t* text, const char16_t* pattern) {
  return const_cast<char16_t*>(Util_FindWideSubstring(const_cast<const char16_t*>(text), pattern));
}
inline char* Util_FindSubstring(char* text, const char* pattern) {
  return const_cast<char*>(Util_FindSubstring(const_cast<const char*>(text), pattern));
}
inline char16_t* Util_FindWideSubstringNoCase(char16_t* text, const char16_t* pattern) {
  return const_cast<char16_t*>(
      Util_FindWideSubstringNoCase(const_cast<const char16_t*>(text), pattern));
}
inline char* Util_FindSubstringNoCase(char* text, const char* pattern) {
  return const_cast<char*>(Util_FindSubstringNoCase(const_cast<const char*>(text), pattern));
}
inline char16_t* Util_FindLastWideSubstring(char16_t* text, const char16_t* pattern) {
  return const_cast<char16_t*>(
      Util_FindLastWideSubstring(const_cast<const char16_t*>(text), pattern));
}

// Fold in place: a-z to A-Z, or A-Z to a-z.
void Util_UpperWideStringInPlace(char16_t* text);
void Util_LowerWideStringInPlace(char16_t* text);
