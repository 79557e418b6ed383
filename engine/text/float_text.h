// Float text: the number-format record shared by both formatters and the
// writers that turn a float or a double into text under it.
//
// With the exact-digits flag the digits are those of the true decimal value
// of the binary number (no floating-point arithmetic is involved), cut to
// the retained count and rounded half up on that exact expansion: 17
// significant digits at most for a double, 16 for a float. Infinities and
// NaNs are written as "1#INF", "1#QNAN" and "1#SNAN" laid out like digits,
// so "%f" of an infinity gives "1.#INF00". Nothing allocates.
#pragma once
#include <cstdint>

#include "engine/text/pipe.h"

struct NUMBER_FORMAT {
  int32_t min_integer_digits;
  int32_t precision;  // -1: the writer's default
  uint8_t significant_digits;
  uint8_t keep_negative_zero;
  uint8_t exponent_form;
  uint8_t general_form;
  uint8_t exact_digits;
  uint8_t limit_significant_digits;
  uint8_t round;
  uint8_t full_width;
  char16_t decimal_point;
  char16_t exponent_letter;
  char16_t group_separator;
  int32_t group_size;  // 0: no grouping
  const char16_t* positive_prefix;
  const char16_t* positive_suffix;
  const char16_t* negative_prefix;
  const char16_t* negative_suffix;
  int32_t kind;  // NUMBER_FORMAT_KIND
  char16_t pad;
  int32_t radix;
  int32_t upper;
  int32_t as_float;
  int32_t as_integer;
};

enum NUMBER_FORMAT_KIND : int32_t {
  NUMBER_FORMAT_NONE = 0,
  NUMBER_FORMAT_G = 1,
  NUMBER_FORMAT_C = 2,
  NUMBER_FORMAT_D = 3,
  NUMBER_FORMAT_E = 4,
  NUMBER_FORMAT_F = 5,
  NUMBER_FORMAT_FS = 6,
  NUMBER_FORMAT_N = 7,
  NUMBER_FORMAT_P = 8,
  NUMBER_FORMAT_R = 9,
  NUMBER_FORMAT_X = 10,
};

// The values a record starts from.
extern const NUMBER_FORMAT kNumberFormatTemplate;

// Null format: the template.
void Util_WriteFloat(KZSTRINGBUFFER* pipe, const float* value, const NUMBER_FORMAT* format);
void Util_WriteDouble(KZSTRINGBUFFER* pipe, const double* value, const NUMBER_FORMAT* format);

// A prefix or suffix; with full_width a space becomes U+3000 and 0x21..0x7E
// their full-width forms.
void Util_WriteAffix(KZSTRINGBUFFER* pipe, const char16_t* text, int full_width);
