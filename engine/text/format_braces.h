// Composite formatter: formats whose fields stand in braces, "{0}", "{1,8}",
// "{0:D4}", "{2,-10:U}", "{0,*5}". Every argument carries the writer of its
// type, so the text after a field's colon means whatever that writer makes
// of it: a number format for numbers ("D4", "X", "F2", "C2", "E2", "G",
// "N", "P1"), length, case and escaping for texts, a date pattern for dates.
// Because the writer comes with the argument, a format may come from
// localised text at run time without risk: a field with a bad index or no
// writer is copied literally. "\{" and "\}" write a brace.
//
// Separators and affixes come from the current FORMAT_INFO. Nothing here
// allocates; the scratch form shares the printf formatter's buffer.
#pragma once
#include <cstdint>

#include "engine/text/float_text.h"
#include "engine/text/format.h"

void Util_FormatBracesCore(KZSTRINGBUFFER* pipe, const char16_t* format,
                           FORMAT_ARGUMENT_LIST** arguments);
// From the buffer's start; return the length.
int32_t Util_FormatBraces(char16_t* buffer, int32_t capacity, const char16_t* format,
                          FORMAT_ARGUMENT_LIST* arguments);
int32_t Util_FormatBracesNarrow(char* buffer, int32_t capacity, const char16_t* format,
                                FORMAT_ARGUMENT_LIST* arguments);
char16_t* Util_FormatBracesScratch(const char16_t* format, FORMAT_ARGUMENT_LIST* arguments);

// Fills a record from a field's format text (null: the template with the
// current separators).
void Util_ParseNumberFormat(const char16_t* format, NUMBER_FORMAT* record);

// C-style escaped text (quote: the quote character to escape).
void Util_WriteEscapedWide(KZSTRINGBUFFER* pipe, const char16_t* text, int32_t count,
                           char16_t quote);
void Util_WriteEscapedNarrow(KZSTRINGBUFFER* pipe, const char* text, int32_t count, char quote);

// Variadic front ends: the templates pick each argument's writer by type.
template <typename... A>
int32_t Util_FormatBraces(char16_t* buffer, int32_t capacity, const char16_t* format,
                          const A&... args) {
  FORMAT_ARGUMENTS<sizeof...(A)> list(args...);
  return Util_FormatBraces(buffer, capacity, format, list.get());
}
template <typename... A>
int32_t Util_FormatBracesNarrow(char* buffer, int32_t capacity, const char16_t* format,
                                const A&... args) {
  FORMAT_ARGUMENTS<sizeof...(A)> list(args...);
  return Util_FormatBracesNarrow(buffer, capacity, format, list.get());
}
template <typename... A>
void Util_FormatBracesToPipe(KZSTRINGBUFFER* pipe, const char16_t* format, const A&... args) {
  FORMAT_ARGUMENTS<sizeof...(A)> list(args...);
  pipe->Format(format, list.get());
}
