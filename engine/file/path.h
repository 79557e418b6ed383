// General path routines of the file-device layer.
#pragma once
#include <cstdint>

// Copy the texts one after the other into destination (capacity in
// characters, the terminator included), stopping when one character of
// capacity is left; always terminate (a capacity below 2 gives the empty
// text). Answer the length in characters. A null text counts as empty.
// The narrow third text of File_ConcatPath2N is widened byte by byte.
int32_t File_ConcatPath3(char16_t* destination, const char16_t* first, const char16_t* second,
                         const char16_t* third, int32_t capacity);
int32_t File_ConcatPath2N(char16_t* destination, const char16_t* first, const char16_t* second,
                          const char* third, int32_t capacity);
