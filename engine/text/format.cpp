/*
 * Turns printf-style format text and a list of value references into characters on an output pipe.
 * The entry points put their target behind a pipe and fill a FORMAT_STATE; one loop then copies
 * literal runs, parses each conversion into a FORMAT_SPEC and calls the handler found in a
 * compile-time table. Handlers and "*" fields draw arguments through the same list cursor, so
 * values are used up in the order the format asks for them. A handler writes to whatever pipe the
 * state holds, which lets a padded field put a justifier in its place. The integer writers can
 * also be called without a format.
 */
#include "engine/text/format.h"

#include <cstring>

#include "engine/text/float_text.h"

namespace format_local {

// The widest justified field; wider ones are padded to this width. Keeps the
// field buffer a bounded stack array.
constexpr int32_t kMaxFieldWidth = 2048;

char16_t g_scratch[kFormatScratchCapacity];

template <typename C>
C FormatChar(const FORMAT_STATE* state, int32_t index) {
  return static_cast<const C*>(state->format)[index];
}

char16_t CharAt(const FORMAT_STATE* state, int32_t index) {
  if (state->char_size == 1)
    return static_cast<unsigned char>(FormatChar<char>(state, index));
  return FormatChar<char16_t>(state, index);
}

// Null means that the list is missing or used up, or that the entry itself is null; the handlers
// then return without output. The cursor that moves belongs to the caller's list, so a later run
// can go on from there.
const void* NextArgument(FORMAT_STATE* state) {
  return FormatArgs_Next(state->arguments ? *state->arguments : nullptr);
}

int32_t NextInt32(FORMAT_STATE* state) {
  const void* v = NextArgument(state);
  if (!v) return 0;
  int32_t x;
  std::memcpy(&x, v, sizeof x);
  return x;
}

// Loads exactly the bytes the conversion asked for and widens them to 128 bits. With sign_extend
// the value first passes through the signed type of its own width: the byte 0xFF becomes -1 and
// then 128 one bits, while without it the result is 255. A width that is not listed is read as 32
// bits.
KZUINT128 ReadInteger(const void* v, int32_t bits, bool sign_extend) {
  switch (bits) {
    case 8: {
      uint8_t x;
      std::memcpy(&x, v, 1);
      return sign_extend ? static_cast<KZUINT128>(static_cast<KZINT128>(static_cast<int8_t>(x)))
                         : KZUINT128{x};
    }
    case 16: {
      uint16_t x;
      std::memcpy(&x, v, 2);
      return sign_extend ? static_cast<KZUINT128>(static_cast<KZINT128>(static_cast<int16_t>(x)))
                         : KZUINT128{x};
    }
    case 64: {
      uint64_t x;
      std::memcpy(&x, v, 8);
      return sign_extend ? static_cast<KZUINT128>(static_cast<KZINT128>(static_cast<int64_t>(x)))
                         : KZUINT128{x};
    }
    case 128: {
      KZUINT128 x;
      std::memcpy(&x, v, 16);
      return x;
    }
    default: {
      uint32_t x;
      std::memcpy(&x, v, 4);
      return sign_extend ? static_cast<KZUINT128>(static_cast<KZINT128>(static_cast<int32_t>(x)))
                         : KZUINT128{x};
    }
  }
}

int32_t StorageBits(const FORMAT_SPEC* conv, int32_t plain) {
  if (conv->bits) return conv->bits;
  if (conv->is_long) return 64;
  if (conv->is_short) return 16;
  return plain;
}

struct INTEGER_CONVERSION {
  int32_t radix;
  const char* prefix;
  int32_t prefix_length;
  uint8_t is_signed;
  uint8_t upper;
  uint8_t pointer;
  int32_t default_group;
};

constexpr char kUpperDigitChars[] = "0123456789ABCDEF";
constexpr char kLowerDigitChars[] = "0123456789abcdef";

// Digits of v backwards into buf[0..size), at least minimum of them (as far
// as the buffer allows); returns the index of the first.
template <unsigned R, typename T>
int32_t BackwardDigits(T v, char* buf, int32_t size, int32_t minimum, const char* digits) {
  // Filling from the end needs no digit count in advance. The loop body runs before its test, so 0
  // still yields one digit, and size must be at least 1.
  int32_t at = size;
  do {
    buf[--at] = digits[v % R];
    v /= R;
  } while (v && at > 0);
  while (size - at < minimum && at > 0) buf[--at] = '0';
  return at;
}

template <unsigned R>
int32_t BackwardDigits64(uint64_t v, char* buf, int32_t size, int32_t minimum,
                         const char* digits) {
  if (v <= 0xFFFFFFFFu)
    return BackwardDigits<R, uint32_t>(static_cast<uint32_t>(v), buf, size, minimum, digits);
  return BackwardDigits<R, uint64_t>(v, buf, size, minimum, digits);
}

// The least number of characters the digit writer must produce. A precision counts digits alone,
// so room for separators is added: 8 digits in groups of 4 give 8 + 7 / 4 = 9. Without a
// precision, zero padding takes the field width less a minus sign or prefix: "%08d" with -42 asks
// for 7 digits, and "%#010x" asks for 10 - 2 = 8.
int32_t MinimumDigits(const FORMAT_SPEC* conv, const INTEGER_CONVERSION& c, int32_t precision,
                      int32_t group, bool alternate, bool negative) {
  int32_t m;
  if (precision >= 0) {
    m = precision + (group ? (precision - 1) / group : 0);
  } else {
    m = conv->zero ? conv->width : 1;
    if (c.is_signed && negative && m >= 1) m -= 1;
    if (!c.is_signed && alternate && c.prefix_length && m >= c.prefix_length)
      m -= c.prefix_length;
  }
  return m;
}

void WriteIntegerConversion(FORMAT_STATE* state, FORMAT_SPEC* conv, const INTEGER_CONVERSION& c) {
  // Pointers print at the host's pointer width unless a modifier says
  // otherwise, always with the prefix and at least 8 digits.
  const int32_t bits = StorageBits(conv, c.pointer ? 64 : 32);
  const void* v = NextArgument(state);
  if (!v) return;
  const bool alternate = c.pointer || conv->alternate;
  const int32_t precision = c.pointer ? 8 : conv->precision;
  const int32_t group = conv->group == -1 ? c.default_group : conv->group;
  KZSTRINGBUFFER* pipe = state->pipe;

  if (bits <= 64 && group <= 0) {
    // The common case: 64-bit arithmetic, one narrow write.
    uint64_t u = static_cast<uint64_t>(ReadInteger(v, bits, c.is_signed));
    const bool negative = c.is_signed && static_cast<int64_t>(u) < 0;
    // Negating as unsigned avoids signed overflow: the lowest 64-bit value, -9223372036854775808,
    // becomes 9223372036854775808, which still fits.
    if (negative) u = 0 - u;
    const int32_t m = MinimumDigits(conv, c, precision, group, alternate, negative);
    // The four bytes ahead of the digit area hold the sign or prefix, so these fit even when zeros
    // fill all 257 digit places. A larger minimum is cut to that size.
    constexpr int32_t kDigits = 257;
    char buf[kDigits + 4];
    char* digits_area = buf + 4;
    const char* table = c.upper ? kUpperDigitChars : kLowerDigitChars;
    int32_t at;
    switch (c.radix) {
      case 10: at = BackwardDigits64<10>(u, digits_area, kDigits, m, table); break;
      case 16: at = BackwardDigits64<16>(u, digits_area, kDigits, m, table); break;
      case 8: at = BackwardDigits64<8>(u, digits_area, kDigits, m, table); break;
      default: at = BackwardDigits64<2>(u, digits_area, kDigits, m, table); break;
    }
    char* start = digits_area + at;
    if (c.is_signed) {
      if (negative)
        *--start = '-';
      else if (conv->plus)
        *--start = '+';
      else if (conv->space)
        *--start = ' ';
    } else if (alternate && c.prefix_length) {
      start -= c.prefix_length;
      for (int32_t k = 0; k < c.prefix_length; ++k) start[k] = c.prefix[k];
    }
    pipe->PutNarrow(start, static_cast<int32_t>(digits_area + kDigits - start));
    return;
  }

  // Grouped or 128-bit values: the sign or prefix goes out first, because the general writer takes
  // a plain magnitude and knows of neither.
  KZUINT128 value = ReadInteger(v, bits, c.is_signed);
  const bool negative = c.is_signed && static_cast<KZINT128>(value) < 0;
  const int32_t m = MinimumDigits(conv, c, precision, group, alternate, negative);
  if (c.is_signed) {
    if (negative) {
      value = KZUINT128{0} - value;
      pipe->PutChar(u'-');
    } else if (conv->plus) {
      pipe->PutChar(u'+');
    } else if (conv->space) {
      pipe->PutChar(u' ');
    }
  } else if (alternate && c.prefix_length) {
    pipe->PutNarrow(c.prefix, c.prefix_length);
  }
  Util_WriteInteger(pipe, &value, c.radix, c.upper, m, group, u',', 0);
}

// Each handler is a plain function with its own constant traits, since the table holds bare
// function pointers with no room for extra data. sizeof counts the literal's terminator, hence the
// - 1; an empty prefix has length 0.
#define KZ_INTEGER_HANDLER(name, radix, prefix, is_signed, upper, pointer, group) \
  void name(FORMAT_STATE* state, FORMAT_SPEC* conv) {                            \
    static constexpr INTEGER_CONVERSION c = {radix, prefix, sizeof(prefix) - 1, is_signed,   \
                                             upper, pointer, group};                          \
    WriteIntegerConversion(state, conv, c);                                      \
  }
KZ_INTEGER_HANDLER(Convert_b, 2, "0b", 0, 0, 0, 8)
KZ_INTEGER_HANDLER(Convert_B, 2, "0B", 0, 1, 0, 8)
KZ_INTEGER_HANDLER(Convert_o, 8, "0", 0, 0, 0, 4)
KZ_INTEGER_HANDLER(Convert_d, 10, "", 1, 0, 0, 3)
KZ_INTEGER_HANDLER(Convert_u, 10, "", 0, 0, 0, 3)
KZ_INTEGER_HANDLER(Convert_x, 16, "0x", 0, 0, 0, 4)
KZ_INTEGER_HANDLER(Convert_X, 16, "0X", 0, 1, 0, 4)
KZ_INTEGER_HANDLER(Convert_p, 16, "0x", 0, 0, 1, 4)
KZ_INTEGER_HANDLER(Convert_P, 16, "0X", 0, 1, 1, 4)
#undef KZ_INTEGER_HANDLER

void Convert_n(FORMAT_STATE* state, FORMAT_SPEC*) {
  const void* v = NextArgument(state);
  if (!v) return;
  // The argument is the target here: the pipe's length goes into the integer it refers to, and
  // nothing is printed. The store is 32 bits wide whatever size modifier the format has.
  int32_t length = state->pipe->Length();
  std::memcpy(const_cast<void*>(v), &length, sizeof length);
}

// Without l the value is read as a float, not a double: arguments come by reference, so the
// promotion C applies to variadic floats does not happen. The digits are left to the float
// writers, which get sign, precision, grouping and layout in the format record.
void WriteFloatConversion(FORMAT_STATE* state, FORMAT_SPEC* conv, char conversion) {
  const void* v = NextArgument(state);
  if (!v) return;
  NUMBER_FORMAT f = kNumberFormatTemplate;
  f.precision = conv->precision;
  f.keep_negative_zero = 1;
  f.exponent_form = conversion == 'e' || conversion == 'E';
  f.general_form = conversion == 'g' || conversion == 'G';
  f.exponent_letter = (conversion == 'E' || conversion == 'G') ? u'E' : u'e';
  f.group_size = conv->group == -1 ? 3 : conv->group;
  f.positive_prefix = conv->plus ? u"+" : conv->space ? u" " : u"";
  f.negative_prefix = u"-";
  bool negative;
  if (conv->is_long) {
    double x;
    std::memcpy(&x, v, sizeof x);
    // The sign bit also catches -0.0, which a comparison with zero would miss. keep_negative_zero
    // asks for its minus sign, so the zero padding has to count it.
    negative = __builtin_signbit(x);
  } else {
    float x;
    std::memcpy(&x, v, sizeof x);
    negative = __builtin_signbit(x);
  }
  f.min_integer_digits = 1;
  if (conv->zero && !f.exponent_form && !f.general_form) {
    // Zero padding fills the field: the integer digits get what the sign and
    // the fraction leave of the width.
    int32_t rest = (negative || conv->plus || conv->space) ? 1 : 0;
    // A missing precision counts as six fraction digits, and the decimal point takes one more
    // place. "%08.2f" with -3.5 gives rest = 1 + 3 = 4 and so 8 - 4 = 4 integer digits, for
    // "-0003.50".
    int32_t p = conv->precision < 0 ? 6 : conv->precision;
    if (p > 0) rest += p + 1;
    f.min_integer_digits = conv->width - rest > 1 ? conv->width - rest : 1;
  }
  if (conv->is_long) {
    double x;
    std::memcpy(&x, v, sizeof x);
    Util_WriteDouble(state->pipe, &x, &f);
  } else {
    float x;
    std::memcpy(&x, v, sizeof x);
    Util_WriteFloat(state->pipe, &x, &f);
  }
}

void Convert_f(FORMAT_STATE* s, FORMAT_SPEC* p) { WriteFloatConversion(s, p, 'f'); }
void Convert_e(FORMAT_STATE* s, FORMAT_SPEC* p) { WriteFloatConversion(s, p, 'e'); }
void Convert_E(FORMAT_STATE* s, FORMAT_SPEC* p) { WriteFloatConversion(s, p, 'E'); }
void Convert_g(FORMAT_STATE* s, FORMAT_SPEC* p) { WriteFloatConversion(s, p, 'g'); }
void Convert_G(FORMAT_STATE* s, FORMAT_SPEC* p) { WriteFloatConversion(s, p, 'G'); }

void WriteTextConversion(FORMAT_STATE* state, FORMAT_SPEC* conv, bool own_width) {
  const void* v = NextArgument(state);
  if (!v) return;
  bool narrow;
  if (conv->is_short || conv->is_long || (conv->bits && conv->bits != 16))
    narrow = true;
  else if (conv->bits == 16)
    narrow = false;
  else
    narrow = (state->char_size == 1) == own_width;
  const void* text;
  std::memcpy(&text, v, sizeof text);
  KZSTRINGBUFFER* pipe = state->pipe;
  // The limit is tested before each character is read, so text cut by a precision needs no
  // terminator. It also cuts the text printed for a null pointer: "%.3s" then gives "(nu".
  const int32_t limit = conv->precision;
  if (narrow) {
    const char* t = text ? static_cast<const char*>(text) : "(null)";
    int32_t n = 0;
    while ((limit < 0 || n < limit) && t[n]) ++n;
    pipe->PutNarrow(t, n);
  } else {
    const char16_t* t = text ? static_cast<const char16_t*>(text) : u"(null)";
    int32_t n = 0;
    while ((limit < 0 || n < limit) && t[n]) ++n;
    pipe->PutWide(t, n);
  }
}

void Convert_s(FORMAT_STATE* s, FORMAT_SPEC* p) { WriteTextConversion(s, p, true); }
void Convert_S(FORMAT_STATE* s, FORMAT_SPEC* p) { WriteTextConversion(s, p, false); }

void WriteCharConversion(FORMAT_STATE* state, FORMAT_SPEC* conv, bool own_width) {
  const void* v = NextArgument(state);
  if (!v) return;
  bool narrow;
  // The choice is the one made for text, except that I32 means wide here as well; the character
  // still comes from the first two bytes.
  if (conv->is_short || conv->is_long || (conv->bits && conv->bits != 16 && conv->bits != 32))
    narrow = true;
  else if (conv->bits == 16 || conv->bits == 32)
    narrow = false;
  else
    narrow = (state->char_size == 1) == own_width;
  char16_t c;
  if (narrow) {
    uint8_t b;
    std::memcpy(&b, v, 1);
    c = b;
  } else {
    std::memcpy(&c, v, 2);
  }
  state->pipe->WriteWide(&c, 1);
}

void Convert_c(FORMAT_STATE* s, FORMAT_SPEC* p) { WriteCharConversion(s, p, true); }
void Convert_C(FORMAT_STATE* s, FORMAT_SPEC* p) { WriteCharConversion(s, p, false); }

// The hash is written as lower-case hex without leading zeros, so 0x2A comes out as
// "<crc>2a</crc>". The tags are part of the field, so a width counts them too.
void Convert_r(FORMAT_STATE* state, FORMAT_SPEC*) {
  const void* v = NextArgument(state);
  if (!v) return;
  uint32_t hash;
  std::memcpy(&hash, v, sizeof hash);
  state->pipe->PutNarrow("<crc>", 5);
  Util_WriteInteger64(state->pipe, hash, 16, 0, 1, 0, u',', 0);
  state->pipe->PutNarrow("</crc>", 6);
}

struct CONVERSION_PAIR {
  char character;
  FORMAT_HANDLER handler;
};

constexpr CONVERSION_PAIR kConversionPairs[] = {
    {'b', Convert_b}, {'B', Convert_B}, {'o', Convert_o}, {'d', Convert_d}, {'i', Convert_d},
    {'u', Convert_u}, {'x', Convert_x}, {'X', Convert_X}, {'n', Convert_n}, {'p', Convert_p},
    {'P', Convert_P}, {'f', Convert_f}, {'e', Convert_e}, {'E', Convert_E}, {'g', Convert_g},
    {'G', Convert_G}, {'s', Convert_s}, {'S', Convert_S}, {'c', Convert_c}, {'C', Convert_C},
    {'r', Convert_r},
};
static_assert(sizeof(kConversionPairs) / sizeof(kConversionPairs[0]) == 21,
              "one pair per conversion character");

struct CONVERSION_TABLE {
  FORMAT_HANDLER entries[128];
};

// Characters that belong to the conversion syntax can never be conversions.
constexpr bool IsSpecCharacter(char c) {
  for (const char* s = "0123456789 -+_%#*.,lLIh"; *s; ++s)
    if (*s == c) return true;
  return false;
}

constexpr CONVERSION_TABLE BuildConversionTable() {
  CONVERSION_TABLE t{};
  for (const CONVERSION_PAIR& pair : kConversionPairs)
    if (!IsSpecCharacter(pair.character))
      t.entries[static_cast<unsigned char>(pair.character)] = pair.handler;
  return t;
}

constexpr CONVERSION_TABLE kTable = BuildConversionTable();

template <typename C>
int32_t Length(const C* text) {
  int32_t n = 0;
  while (text[n]) ++n;
  return n;
}

template <typename C>
void WriteRun(KZSTRINGBUFFER* pipe, const C* text, int32_t count) {
  if (count <= 0) return;
  if constexpr (sizeof(C) == 1)
    pipe->PutNarrow(text, count);
  else
    pipe->PutWide(text, count);
}

// Runs a handler with the pipe replaced by a justifier of the field width.
void RunJustified(FORMAT_STATE* state, FORMAT_SPEC* conv, FORMAT_HANDLER handler) {
  int32_t width = conv->width > kMaxFieldWidth ? kMaxFieldWidth : conv->width;
  int32_t capacity = width + 1 > KZSTRING_JUSTIFIER::kMinBuffer ? width + 1
                                                                : KZSTRING_JUSTIFIER::kMinBuffer;
  // Sized for the widest field in wide characters, so it serves either pipe width. The capacity is
  // one more than the field but at least 32: width 5 gets 32, width 100 gets 101.
  alignas(char16_t) char storage[(kMaxFieldWidth + 1) * sizeof(char16_t)];
  KZSTRINGBUFFER* outer = state->pipe;
  {
    // The inner block fixes the order: the handler fills the field, the state gets its outer pipe
    // back, and the field's destructor then writes the padded text at the closing brace.
    KZSTRING_JUSTIFIER field(outer, storage, capacity, width, !conv->left,
                             conv->zero ? u'0' : u' ');
    state->pipe = &field;
    handler(state, conv);
    state->pipe = outer;
  }
}

// p and P are absent because their digit count comes from a fixed precision of 8 and not from the
// width, so they still need the justifier.
template <typename C>
bool IsZeroFilledInteger(C c) {
  return c == 'd' || c == 'i' || c == 'u' || c == 'x' || c == 'X' || c == 'o' || c == 'b' ||
         c == 'B';
}

template <typename C>
int32_t FormatCoreAs(FORMAT_STATE* state) {
  const C* f = static_cast<const C*>(state->format);
  int32_t pos = state->position;
  KZSTRINGBUFFER* const pipe = state->pipe;
  for (;;) {
    int32_t run = pos;
    while (f[run] && f[run] != '%') ++run;
    WriteRun(pipe, f + pos, run - pos);
    pos = run;
    if (!f[pos]) break;

    const int32_t percent = pos;
    int32_t i = pos + 1;
    FORMAT_SPEC conv{};
    conv.precision = -1;
    // Flags may come in any order and may repeat. A leading 0 is taken as a flag, so "%08d" has
    // the zero flag and width 8.
    for (;; ++i) {
      C c = f[i];
      if (c == ' ' || c == '_')
        conv.space = 1;
      else if (c == '#')
        conv.alternate = 1;
      else if (c == '+')
        conv.plus = 1;
      else if (c == '-')
        conv.left = 1;
      else if (c == '0')
        conv.zero = 1;
      else
        break;
    }
    state->position = i;
    if (f[i] == '*') {
      ++i;
      int32_t w = NextInt32(state);
      // A negative width argument asks for left justification in a field of its absolute value, as
      // in C. INT32_MIN has no positive counterpart and becomes INT32_MAX, since negating it would
      // overflow.
      if (w < 0) {
        conv.left = 1;
        w = w == INT32_MIN ? INT32_MAX : -w;
      }
      conv.width = w;
    } else {
      // Without digits the width is 0, which means no field. The limit prevents overflow: the
      // largest value that can still grow is 99999999, so the result is at most 999999999.
      conv.width = format_detail::ReadDigits(f, &i, 100000000);
    }
    if (f[i] == '.') {
      ++i;
      if (f[i] == '*') {
        ++i;
        int32_t p = NextInt32(state);
        // A negative argument counts by its absolute value, so -3 means 3 and cannot be mistaken
        // for the -1 that marks a missing precision.
        conv.precision = p < 0 ? (p == INT32_MIN ? INT32_MAX : -p) : p;
      } else {
        conv.precision = format_detail::ReadDigits(f, &i, 100000000);
      }
    }
    // The comma asks for digit groups: "%,d" selects the conversion's usual size, "%,4d" groups by
    // four, and "%,0d" leaves the digits unbroken.
    if (f[i] == ',') {
      ++i;
      if (f[i] == '*') {
        ++i;
        conv.group = NextInt32(state);
      } else if (format_detail::IsDigit(f[i])) {
        conv.group = format_detail::ReadDigits(f, &i, 100000000);
      } else {
        conv.group = -1;
      }
    }
    if (f[i] == 'h') {
      conv.is_short = 1;
      ++i;
    } else if (f[i] == 'l' || f[i] == 'L') {
      conv.is_long = 1;
      ++i;
      if (f[i] == 'l' || f[i] == 'L') {
        conv.is_long_long = 1;
        ++i;
      }
    } else if (f[i] == 'I') {
      // Each test reads a further character only after the one before it matched, so the scan
      // cannot pass the terminator. An unknown size leaves i on the 'I', which has no handler, and
      // that part is printed as it stands.
      if (f[i + 1] == '8') {
        conv.bits = 8, i += 2;
      } else if (f[i + 1] == '1' && f[i + 2] == '6') {
        conv.bits = 16, i += 3;
      } else if (f[i + 1] == '3' && f[i + 2] == '2') {
        conv.bits = 32, i += 3;
      } else if (f[i + 1] == '6' && f[i + 2] == '4') {
        conv.bits = 64, i += 3;
      } else if (f[i + 1] == '1' && f[i + 2] == '2' && f[i + 3] == '8') {
        conv.bits = 128, i += 4;
      }
    }
    // Left justification pads after the number, where zeros would read as further digits, so it
    // cancels the zero flag.
    if (conv.left) conv.zero = 0;
    // A negative group from "*" would make separators at every digit
    // meaningless; treat it as no grouping.
    if (conv.group < -1) conv.group = 0;

    const C conversion = f[i];
    if (conversion == 0) {
      // Ends inside a conversion: the rest is literal and formatting stops.
      WriteRun(pipe, f + percent, i - percent);
      pos = i;
      break;
    }
    // A narrow character above 127 may be negative; as an unsigned 32-bit number it becomes huge,
    // so this one test keeps the index inside the table.
    FORMAT_HANDLER handler =
        static_cast<uint32_t>(conversion) < 128 ? kTable.entries[static_cast<uint32_t>(conversion)]
                                                : nullptr;
    if (handler) {
      // The position moves past the conversion before the handler runs. The loop goes on from its
      // local copy, so a handler cannot redirect it by changing state->position.
      pos = i + 1;
      state->position = pos;
      // Zero-padded integers already fill their width (the digits take
      // what the sign and prefix leave), so they need no justifier.
      if (conv.width <= 0 || (conv.zero && conv.precision < 0 && IsZeroFilledInteger(conversion)))
        handler(state, &conv);
      else
        RunJustified(state, &conv, handler);
    } else {
      // "%%" gives one percent sign. Any other conversion without a handler is echoed from its
      // percent sign on, so "%5q" prints as "%5q"; an argument already taken by "*" stays used.
      if (conversion == '%' && i == percent + 1)
        WriteRun(pipe, f + i, 1);
      else
        WriteRun(pipe, f + percent, i + 1 - percent);
      pos = i + 1;
    }
  }
  state->position = pos;
  return pos;
}

template <typename C>
int32_t FormatToPipe(KZSTRINGBUFFER* pipe, const C* format, FORMAT_ARGUMENT_LIST** arguments) {
  if (!pipe || !format) return 0;
  FORMAT_STATE state{static_cast<int32_t>(sizeof(C)), format, 0, arguments, pipe};
  return Util_FormatCore(&state);
}

}  // namespace format_local

int32_t Util_FormatCore(FORMAT_STATE* state) {
  if (!state || !state->format || !state->pipe) return 0;
  return state->char_size == 1 ? format_local::FormatCoreAs<char>(state)
                               : format_local::FormatCoreAs<char16_t>(state);
}

static_assert(sizeof(format_local::kTable.entries) / sizeof(FORMAT_HANDLER) == 128,
              "one entry per character below 128");

// ---------------------------------------------------------------------------

KZSTRING_JUSTIFIER::KZSTRING_JUSTIFIER(KZSTRINGBUFFER* outer, void* buffer, int32_t capacity,
                                       int32_t width, int right_justify, char16_t pad)
    : right_(right_justify), width_(width), flush_count_(0), pad_(pad), outer_(outer) {
  // The field takes the outer pipe's character width, so the collected text can be passed on in
  // the same form.
  if (outer->IsWide())
    SetBuffer(static_cast<char16_t*>(buffer), capacity);
  else
    SetBuffer(static_cast<char*>(buffer), capacity);
  length_ = 0;
  Terminate();
}

// Hands the collected text on before the field is complete. From then on flush_count_ rules out
// padding, because left padding would have to precede text that has already gone out.
void KZSTRING_JUSTIFIER::Flush(int32_t) {
  if (wide_)
    outer_->WriteWide(static_cast<const char16_t*>(buffer_), length_);
  else
    outer_->WriteNarrow(static_cast<const char*>(buffer_), length_);
  ++flush_count_;
  length_ = 0;
}

KZSTRING_JUSTIFIER::~KZSTRING_JUSTIFIER() {
  // Text that reaches the width gets no padding. With width 8 and 5 characters collected, pad is
  // 3; the lambda below writes it in runs of at most 32, so 70 would go out as 32, 32 and 6.
  int32_t pad = (flush_count_ == 0 && length_ < width_) ? width_ - length_ : 0;
  auto write_pad = [&] {
    char16_t run[32];
    for (char16_t& c : run) c = pad_;
    while (pad > 0) {
      int32_t n = pad > 32 ? 32 : pad;
      outer_->WriteWide(run, n);
      pad -= n;
    }
  };
  if (right_) write_pad();
  if (wide_)
    outer_->PutWide(static_cast<const char16_t*>(buffer_), length_);
  else
    outer_->PutNarrow(static_cast<const char*>(buffer_), length_);
  if (!right_) write_pad();
  length_ = 0;
}

// ---------------------------------------------------------------------------

namespace format_local {

// Builds the digits backwards; returns the index of the first character.
template <typename T, unsigned R>
int32_t BuildDigits(T value, char16_t* end_buffer, int32_t size, int32_t minimum, int32_t group,
                    char16_t separator, const char* digits, char16_t digit_base, bool full) {
  // 1234567 in groups of 3 writes 7, 6, 5, a comma, 4, 3, 2, a comma and 1, giving "1,234,567".
  // The end test comes before the separator, so 123 gets no leading comma.
  int32_t at = size;
  int32_t counter = 1;
  for (;;) {
    unsigned d = static_cast<unsigned>(value % R);
    value /= R;
    // Full-width digits start at U+FF10 and letters count on from digit_base: 11 with the
    // upper-case base 0xFF21 gives 0xFF22, a full-width B.
    end_buffer[--at] = full ? static_cast<char16_t>(d < 10 ? 0xFF10 + d : digit_base + (d - 10))
                            : static_cast<char16_t>(digits[d]);
    int32_t stored = size - at;
    // stored counts separators as well as digits, which is why MinimumDigits adds them to a
    // precision. With a minimum of 9 and groups of 4, 0x1234 becomes "0000,1234".
    if ((value == 0 && stored >= minimum) || at == 0) break;
    if (group > 0) {
      if (counter >= group) {
        end_buffer[--at] = separator;
        counter -= group;
        // A separator can take the last free place, and another digit would then land before the
        // start of the buffer.
        if (at == 0) break;
      }
      ++counter;
    }
  }
  return at;
}

template <unsigned R>
int32_t Digits(const KZUINT128& value, char16_t* buf, int32_t size, int32_t minimum, int32_t group,
               char16_t separator, const char* digits, char16_t base, bool full) {
  // Division tends to cost more in wider types, so the value is handled in the smallest of the
  // three that holds it.
  if (value <= 0xFFFFFFFFu)
    return BuildDigits<uint32_t, R>(static_cast<uint32_t>(value), buf, size, minimum, group,
                                    separator, digits, base, full);
  if (value <= ~uint64_t{0})
    return BuildDigits<uint64_t, R>(static_cast<uint64_t>(value), buf, size, minimum, group,
                                    separator, digits, base, full);
  return BuildDigits<KZUINT128, R>(value, buf, size, minimum, group, separator, digits, base,
                                   full);
}

}  // namespace format_local

void Util_WriteInteger(KZSTRINGBUFFER* pipe, const KZUINT128* value, int32_t radix, int upper,
                       int32_t minimum, int32_t group, char16_t separator, int full_width) {
  if (!pipe || !value || radix < 2 || radix > 16) return;
  // 128 binary digits with a separator between each pair need 128 + 127 = 255 places, so any value
  // fits; a larger minimum is cut to the buffer.
  constexpr int32_t kSize = 257;
  if (group <= 0 && !full_width && *value <= ~uint64_t{0} &&
      (radix == 10 || radix == 16 || radix == 8 || radix == 2)) {
    char buf[kSize];
    const uint64_t v = static_cast<uint64_t>(*value);
    const char* digits = upper ? format_local::kUpperDigitChars : format_local::kLowerDigitChars;
    int32_t at;
    switch (radix) {
      case 10: at = format_local::BackwardDigits64<10>(v, buf, kSize, minimum, digits); break;
      case 16: at = format_local::BackwardDigits64<16>(v, buf, kSize, minimum, digits); break;
      case 8: at = format_local::BackwardDigits64<8>(v, buf, kSize, minimum, digits); break;
      default: at = format_local::BackwardDigits64<2>(v, buf, kSize, minimum, digits); break;
    }
    pipe->PutNarrow(buf + at, kSize - at);
    return;
  }
  char16_t buf[kSize];
  const char* digits = upper ? format_local::kUpperDigitChars : format_local::kLowerDigitChars;
  const char16_t letter_base = upper ? 0xFF21 : 0xFF41;
  const char16_t base = letter_base;
  const bool full = full_width != 0;
  int32_t at;
  switch (radix) {
    case 10:
      at = format_local::Digits<10>(*value, buf, kSize, minimum, group, separator, digits, base, full);
      break;
    case 16:
      at = format_local::Digits<16>(*value, buf, kSize, minimum, group, separator, digits, base, full);
      break;
    case 8:
      at = format_local::Digits<8>(*value, buf, kSize, minimum, group, separator, digits, base, full);
      break;
    case 2:
      at = format_local::Digits<2>(*value, buf, kSize, minimum, group, separator, digits, base, full);
      break;
    default: {
      // Other radixes: plain division.
      KZUINT128 v = *value;
      // The same steps as in BuildDigits, but with a divisor known only at run time.
      at = kSize;
      int32_t counter = 1;
      for (;;) {
        unsigned d = static_cast<unsigned>(v % static_cast<unsigned>(radix));
        v /= static_cast<unsigned>(radix);
        buf[--at] = full ? static_cast<char16_t>(d < 10 ? 0xFF10 + d : letter_base + (d - 10))
                         : static_cast<char16_t>(digits[d]);
        if ((v == 0 && kSize - at >= minimum) || at == 0) break;
        if (group > 0) {
          if (counter >= group) {
            buf[--at] = separator;
            counter -= group;
            if (at == 0) break;
          }
          ++counter;
        }
      }
    }
  }
  pipe->WriteWide(buf + at, kSize - at);
}

void Util_WriteInteger64(KZSTRINGBUFFER* pipe, uint64_t value, int32_t radix, int upper,
                         int32_t minimum, int32_t group, char16_t separator, int full_width) {
  KZUINT128 wide = value;
  Util_WriteInteger(pipe, &wide, radix, upper, minimum, group, separator, full_width);
}

void Util_WriteFormatText(FORMAT_STATE* state, const char16_t* text) {
  // While a padded field runs, the state's pipe is the justifier, so a custom handler's text is
  // padded along with the rest.
  if (state && state->pipe) state->pipe->WriteWideText(text);
}

// ---------------------------------------------------------------------------

int32_t Util_FormatToPipe(KZSTRINGBUFFER* pipe, const char16_t* format,
                          FORMAT_ARGUMENT_LIST** arguments) {
  return format_local::FormatToPipe(pipe, format, arguments);
}

int32_t Util_FormatToPipe(KZSTRINGBUFFER* pipe, const char* format,
                          FORMAT_ARGUMENT_LIST** arguments) {
  return format_local::FormatToPipe(pipe, format, arguments);
}

// The cursor is left where it stands, so one list can feed several formats in turn; Print starts
// it over.
int32_t KZSTRINGBUFFER::PrintList(const char16_t* format, FORMAT_ARGUMENT_LIST** arguments) {
  return Util_FormatToPipe(this, format, arguments);
}

int32_t KZSTRINGBUFFER::Print(const char16_t* format, FORMAT_ARGUMENT_LIST* arguments) {
  if (arguments) arguments->cursor = 0;
  return Util_FormatToPipe(this, format, &arguments);
}

int32_t Util_Format(char16_t* buffer, int32_t capacity, const char16_t* format,
                    FORMAT_ARGUMENT_LIST* arguments) {
  return format_detail::WriteToBuffer(buffer, capacity,
                                      [&](KZSTRINGBUFFER& pipe) { pipe.Print(format, arguments); });
}

int32_t Util_FormatNarrow(char* buffer, int32_t capacity, const char16_t* format,
                          FORMAT_ARGUMENT_LIST* arguments) {
  return format_detail::WriteToBuffer(buffer, capacity,
                                      [&](KZSTRINGBUFFER& pipe) { pipe.Print(format, arguments); });
}

int32_t Util_FormatAppend(char16_t* buffer, int32_t capacity, const char16_t* format,
                          FORMAT_ARGUMENT_LIST* arguments) {
  if (!buffer || capacity <= 0) return 0;
  // The old text ends at the first zero within capacity, and the new text starts there. The result
  // counts the added part alone: appending "12" to "abc" starts at 3, ends at 5 and returns 2.
  int32_t start = 0;
  while (start < capacity && buffer[start]) ++start;
  if (start >= capacity) return 0;  // no terminator inside: nothing to append to
  KZSTRINGBUFFER pipe(buffer, capacity, start);
  pipe.Print(format, arguments);
  return pipe.Length() - start;
}

char16_t* Util_GetFormatScratch() { return format_local::g_scratch; }

// Each call writes from the start of the same buffer, so the returned text lasts until the next
// scratch call.
char16_t* Util_FormatScratch(const char16_t* format, FORMAT_ARGUMENT_LIST* arguments) {
  Util_Format(format_local::g_scratch, kFormatScratchCapacity, format, arguments);
  return format_local::g_scratch;
}

// The pipe gets the largest capacity in place of the buffer's real size, so the caller must make
// sure that the result fits.
int32_t Util_FormatUnbounded(char16_t* buffer, const char16_t* format,
                             FORMAT_ARGUMENT_LIST* arguments) {
  return Util_Format(buffer, KZSTRINGBUFFER::kMaxCapacity, format, arguments);
}

void Util_FormatToFile(KZFILEHANDLE_OUTPUT* handle, const char16_t* format,
                       FORMAT_ARGUMENT_LIST** arguments) {
  // The pipe lives for this one call. The cursor is not reset, so the run takes up the list where
  // the caller left it.
  KZFILEHANDLEPIPE pipe(handle);
  Util_FormatToPipe(&pipe, format, arguments);
}
