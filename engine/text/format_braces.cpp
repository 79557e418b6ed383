#include "engine/text/format_braces.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/text/format_info.h"

namespace format_braces_local {

constexpr int32_t kMaxFieldWidth = 2048;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

char16_t FullWidthIfAscii(char16_t c) {
  return (c >= 0x21 && c <= 0x7E) ? static_cast<char16_t>(c + 0xFEE0) : c;
}

void WriteField(KZSTRINGBUFFER* pipe, const FORMAT_ARGUMENT& argument, const char16_t* format,
                int32_t width, bool left, char16_t pad) {
  if (width <= 0) {
    argument.writer(pipe, argument.value, format);
    return;
  }
  if (width > kMaxFieldWidth) width = kMaxFieldWidth;
  int32_t capacity = width + 1 > KZSTRING_JUSTIFIER::kMinBuffer ? width + 1
                                                                : KZSTRING_JUSTIFIER::kMinBuffer;
  alignas(char16_t) char storage[(kMaxFieldWidth + 1) * sizeof(char16_t)];
  KZSTRING_JUSTIFIER field(pipe, storage, capacity, width, !left, pad);
  argument.writer(&field, argument.value, format);
}

}  // namespace format_braces_local

void Util_FormatBracesCore(KZSTRINGBUFFER* pipe, const char16_t* f,
                           FORMAT_ARGUMENT_LIST** arguments) {
  using format_braces_local::IsDigit;
  if (!pipe || !f) return;
  FORMAT_ARGUMENT_LIST* list = arguments ? *arguments : nullptr;
  int32_t pos = 0;
  for (;;) {
    int32_t run = pos;
    while (f[run] && f[run] != u'\\' && f[run] != u'{') ++run;
    if (run > pos) pipe->WriteWide(f + pos, run - pos);
    pos = run;
    if (!f[pos]) return;

    if (f[pos] == u'\\') {
      char16_t next = f[pos + 1];
      if (next == 0) {
        pipe->WriteWideChar(u'\\');
        return;
      }
      if (next == u'{' || next == u'}') {
        pipe->WriteWideChar(next);
      } else {
        pipe->WriteWide(f + pos, 2);
      }
      pos += 2;
      continue;
    }

    // A field.
    const int32_t open = pos;
    int32_t i = pos + 1;
    uint32_t index = 0;
    if (f[i]) {
      // The first character always counts as a digit.
      index = static_cast<uint32_t>(f[i] - u'0') & 0xFFFF;
      ++i;
      while (IsDigit(f[i])) {
        index = (index * 10 + static_cast<uint32_t>(f[i] - u'0')) & 0xFFFF;
        ++i;
      }
    }
    int32_t width = 0;
    bool left = false;
    char16_t pad = u' ';
    if (f[i] == u',') {
      ++i;
      char16_t c = f[i];
      if (c && !IsDigit(c) && c != u'-' && c != u'+' && c != u':' && c != u'}') {
        pad = c;
        ++i;
      }
      if (f[i] == u'-') {
        left = true;
        ++i;
      } else if (f[i] == u'+') {
        ++i;
      }
      if (f[i]) {
        int32_t w = static_cast<int32_t>(f[i]) - u'0';
        ++i;
        while (IsDigit(f[i])) {
          if (w < 100000000) w = w * 10 + (f[i] - u'0');
          ++i;
        }
        width = w;
      }
    }
    const char16_t* field_format = nullptr;
    if (f[i] == u':') {
      ++i;
      field_format = f + i;
    }
    while (f[i] && f[i] != u'}') ++i;
    if (f[i] == u'}') ++i;
    const int32_t end = i;

    if (list && index < static_cast<uint32_t>(list->count) && list->entries[index].writer) {
      format_braces_local::WriteField(pipe, list->entries[index], field_format, width, left, pad);
    } else {
      pipe->WriteWide(f + open, end - open);
    }
    pos = end;
  }
}

void KZSTRINGBUFFER::FormatList(const char16_t* format, FORMAT_ARGUMENT_LIST** arguments) {
  Util_FormatBracesCore(this, format, arguments);
}

void KZSTRINGBUFFER::Format(const char16_t* format, FORMAT_ARGUMENT_LIST* arguments) {
  if (arguments) arguments->cursor = 0;
  Util_FormatBracesCore(this, format, &arguments);
}

int32_t Util_FormatBraces(char16_t* buffer, int32_t capacity, const char16_t* format,
                          FORMAT_ARGUMENT_LIST* arguments) {
  return format_detail::WriteToBuffer(buffer, capacity,
                                      [&](KZSTRINGBUFFER& pipe) { pipe.Format(format, arguments); });
}

int32_t Util_FormatBracesNarrow(char* buffer, int32_t capacity, const char16_t* format,
                                FORMAT_ARGUMENT_LIST* arguments) {
  return format_detail::WriteToBuffer(buffer, capacity,
                                      [&](KZSTRINGBUFFER& pipe) { pipe.Format(format, arguments); });
}

char16_t* Util_FormatBracesScratch(const char16_t* format, FORMAT_ARGUMENT_LIST* arguments) {
  Util_FormatBraces(Util_GetFormatScratch(), kFormatScratchCapacity, format, arguments);
  return Util_GetFormatScratch();
}

// ---------------------------------------------------------------------------

void Util_ParseNumberFormat(const char16_t* f, NUMBER_FORMAT* r) {
  using format_braces_local::IsDigit;
  if (!r) return;
  const FORMAT_INFO* info = Util_GetFormatInfo();
  *r = kNumberFormatTemplate;
  r->decimal_point = info->decimal_point;
  r->group_separator = info->group_separator;
  if (!f) return;

  const char16_t letter = f[0];
  int32_t i = letter ? 1 : 0;
  const bool upper_letter = letter >= u'A' && letter <= u'Z';
  const char16_t folded = upper_letter ? static_cast<char16_t>(letter + 0x20) : letter;
  bool fs = false;
  if (folded == u'f' && (f[1] == u's' || f[1] == u'S')) {
    fs = true;
    r->min_integer_digits = 0;
    i = 2;
  }
  if (upper_letter) {
    r->upper = 1;
    r->exponent_letter = u'E';
  } else {
    r->exponent_letter = u'e';
  }

  bool seen_full = false, seen_sign = false, seen_group = false, seen_point = false;
  bool have_precision = false;
  bool precision_from_digits = false;  // given without "."
  for (;;) {
    const char16_t c = f[i];
    if ((c == u'm' || c == u'M') && !seen_full) {
      seen_full = true;
      r->pad = 0x3000;
      r->full_width = 1;
      r->exponent_letter = format_braces_local::FullWidthIfAscii(r->exponent_letter);
      r->decimal_point = format_braces_local::FullWidthIfAscii(r->decimal_point);
      r->group_separator = format_braces_local::FullWidthIfAscii(r->group_separator);
      ++i;
    } else if ((c == u'+' || c == u' ') && !seen_sign) {
      seen_sign = true;
      r->positive_prefix = c == u'+' ? u"+" : u" ";
      ++i;
    } else if (c == u',' && !seen_group && r->group_size == 0) {
      seen_group = true;
      ++i;
      int32_t g = format_detail::ReadDigits(f, &i, 10000);
      r->group_size = g ? g : info->group_size;
    } else if (c == u'.' && IsDigit(f[i + 1]) && !seen_point) {
      seen_point = true;
      if (have_precision) r->min_integer_digits = r->precision;
      ++i;
      r->precision = format_detail::ReadDigits(f, &i, 10000);
      have_precision = true;
      precision_from_digits = false;
    } else if (IsDigit(c) && !have_precision && !seen_point) {
      r->precision = format_detail::ReadDigits(f, &i, 10000);
      have_precision = true;
      precision_from_digits = true;
    } else {
      break;
    }
  }

  switch (folded) {
    case u'c':
      r->kind = NUMBER_FORMAT_C;
      r->as_float = 1;
      r->positive_prefix = info->currency_positive_prefix;
      r->negative_prefix = info->currency_negative_prefix;
      r->positive_suffix = info->currency_positive_suffix;
      r->negative_suffix = info->currency_negative_suffix;
      if (r->group_size == 0) r->group_size = info->group_size;
      break;
    case u'd':
      r->kind = NUMBER_FORMAT_D;
      r->pad = r->full_width ? 0xFF10 : u'0';
      if (have_precision && precision_from_digits) r->min_integer_digits = r->precision;
      r->precision = 0;
      break;
    case u'e':
      r->kind = NUMBER_FORMAT_E;
      r->as_float = 1;
      r->exponent_form = 1;
      if (!have_precision) r->precision = 6;
      break;
    case u'f':
      r->kind = fs ? NUMBER_FORMAT_FS : NUMBER_FORMAT_F;
      r->as_float = 1;
      if (fs) r->significant_digits = 1;
      break;
    case u'g':
      r->kind = NUMBER_FORMAT_G;
      r->general_form = 1;
      break;
    case u'n':
      r->kind = NUMBER_FORMAT_N;
      if (r->group_size == 0) r->group_size = info->group_size;
      break;
    case u'p':
      r->kind = NUMBER_FORMAT_P;
      r->as_float = 1;
      r->positive_prefix = info->percent_positive_prefix;
      r->negative_prefix = info->percent_negative_prefix;
      r->positive_suffix = info->percent_positive_suffix;
      r->negative_suffix = info->percent_negative_suffix;
      break;
    case u'r':
      r->kind = NUMBER_FORMAT_R;
      r->as_float = 1;
      r->exponent_form = 1;
      break;
    case u'x':
      r->kind = NUMBER_FORMAT_X;
      r->radix = 16;
      r->as_integer = 1;
      r->negative_prefix = u"";
      if (r->precision > 0) r->min_integer_digits = r->precision;
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------

namespace format_braces_local {

void WriteSignedInteger(KZSTRINGBUFFER* pipe, int64_t value, const NUMBER_FORMAT& r) {
  bool negative = value < 0;
  KZUINT128 digits;
  if (r.radix == 10 && negative)
    digits = static_cast<KZUINT128>(0 - static_cast<uint64_t>(value));
  else
    digits = static_cast<uint64_t>(value);  // 64-bit two's complement in other radixes
  Util_WriteAffix(pipe, negative ? r.negative_prefix : r.positive_prefix, r.full_width);
  Util_WriteInteger(pipe, &digits, r.radix, r.upper, r.min_integer_digits, r.group_size,
                    r.group_separator, r.full_width);
  Util_WriteAffix(pipe, negative ? r.negative_suffix : r.positive_suffix, r.full_width);
}

void WriteUnsignedInteger(KZSTRINGBUFFER* pipe, uint64_t value, const NUMBER_FORMAT& r) {
  KZUINT128 digits = value;
  Util_WriteAffix(pipe, r.positive_prefix, r.full_width);
  Util_WriteInteger(pipe, &digits, r.radix, r.upper, r.min_integer_digits, r.group_size,
                    r.group_separator, r.full_width);
  Util_WriteAffix(pipe, r.positive_suffix, r.full_width);
}

// Half away from zero, saturated to the 32-bit range (NaN gives 0).
int32_t RoundToInt32(double v) {
  if (!(v == v)) return 0;
  double r = v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5);
  if (r >= 2147483647.0) return INT32_MAX;
  if (r <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(r);
}

// The opening every number writer shares: the value read at its own type
// (the reference need not be aligned) and the field's format parsed.
template <typename T>
bool ReadNumber(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format, T* v,
                NUMBER_FORMAT* r) {
  if (!pipe || !value) return false;
  std::memcpy(v, value, sizeof *v);
  Util_ParseNumberFormat(format, r);
  return true;
}

template <typename T>
void WriteInteger(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  T v;
  NUMBER_FORMAT r;
  if (!ReadNumber(pipe, value, format, &v, &r)) return;
  if constexpr (std::is_signed_v<T>)
    WriteSignedInteger(pipe, v, r);
  else
    WriteUnsignedInteger(pipe, v, r);
}

// An integer format writes a float or double as its rounded 32-bit value.
template <typename T>
void WriteReal(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format,
               void (*write)(KZSTRINGBUFFER*, const T*, const NUMBER_FORMAT*)) {
  T v;
  NUMBER_FORMAT r;
  if (!ReadNumber(pipe, value, format, &v, &r)) return;
  if (r.as_integer) {
    int32_t i = RoundToInt32(v);
    Util_WriteArgInt32(pipe, &i, format);
    return;
  }
  write(pipe, &v, &r);
}

}  // namespace format_braces_local

void Util_WriteArgInt32(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  int32_t v;
  NUMBER_FORMAT r;
  if (!format_braces_local::ReadNumber(pipe, value, format, &v, &r)) return;
  if (r.as_float) {
    float x = static_cast<float>(v);
    Util_WriteArgFloat(pipe, &x, format);
    return;
  }
  format_braces_local::WriteSignedInteger(pipe, v, r);
}

void Util_WriteArgInt64(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  format_braces_local::WriteInteger<int64_t>(pipe, value, format);
}

void Util_WriteArgUInt32(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  format_braces_local::WriteInteger<uint32_t>(pipe, value, format);
}

void Util_WriteArgUInt64(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  format_braces_local::WriteInteger<uint64_t>(pipe, value, format);
}

void Util_WriteArgFloat(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  format_braces_local::WriteReal<float>(pipe, value, format, &Util_WriteFloat);
}

void Util_WriteArgDouble(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  format_braces_local::WriteReal<double>(pipe, value, format, &Util_WriteDouble);
}

void Util_WriteArgHash(KZSTRINGBUFFER* pipe, const void* value, const char16_t*) {
  if (!pipe || !value) return;
  uint32_t hash;
  std::memcpy(&hash, value, sizeof hash);
  pipe->PutNarrow("<crc>", 5);
  Util_WriteInteger64(pipe, hash, 16, 0, 1, 0, u',', 0);
  pipe->PutNarrow("</crc>", 6);
}

// ---------------------------------------------------------------------------

namespace format_braces_local {

struct TEXT_OPTIONS {
  int32_t limit = -1;
  bool escape = false, upper = false, lower = false;
};

TEXT_OPTIONS ParseTextOptions(const char16_t* f) {
  TEXT_OPTIONS o;
  if (!f) return o;
  int32_t i = 0;
  if (IsDigit(f[0])) o.limit = format_detail::ReadDigits(f, &i, 100000000);
  for (; f[i] && f[i] != u'}'; ++i) {
    switch (f[i]) {
      case u'C': case u'c': o.escape = true; break;
      case u'U': case u'u': o.upper = true; break;
      case u'L': case u'l': o.lower = true; break;
      default: break;
    }
  }
  return o;
}

template <typename C>
int32_t TextLength(const C* t, int32_t limit) {
  int32_t n = 0;
  while ((limit < 0 || n < limit) && t[n]) ++n;
  return n;
}

template <typename C>
void WriteCased(KZSTRINGBUFFER* pipe, const C* t, int32_t n, bool upper) {
  C run[64];
  int32_t k = 0;
  for (int32_t i = 0; i < n; ++i) {
    C c = t[i];
    if (upper && c >= 'a' && c <= 'z') c = static_cast<C>(c - 0x20);
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<C>(c + 0x20);
    run[k++] = c;
    if (k == 64 || i + 1 == n) {
      if constexpr (sizeof(C) == 1)
        pipe->WriteNarrow(run, k);
      else
        pipe->WriteWide(run, k);
      k = 0;
    }
  }
}

bool IsHexDigit(uint32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// wide: the wide rules (also "`", octal for codes 0..7); narrow: octal for
// the characters "0".."7".
void WriteEscaped(KZSTRINGBUFFER* pipe, uint32_t c, uint32_t quote, bool wide, bool& after_number) {
  char buf[12];
  int32_t n = 0;
  if (c == '\\' || c == quote || (wide && c == '`')) {
    buf[n++] = '\\';
    buf[n++] = static_cast<char>(c);
    after_number = false;
  } else if (c < 0x20 || c > 0x7F || (after_number && IsHexDigit(c))) {
    buf[n++] = '\\';
    after_number = false;
    switch (c) {
      case '\t': buf[n++] = 't'; break;
      case '\n': buf[n++] = 'n'; break;
      case '\v': buf[n++] = 'v'; break;
      case '\f': buf[n++] = 'f'; break;
      case '\r': buf[n++] = 'r'; break;
      default: {
        bool octal = wide ? c <= 7 : (c >= '0' && c <= '7');
        if (octal) {
          char o[4];
          int32_t k = 0;
          uint32_t v = c;
          do {
            o[k++] = static_cast<char>('0' + (v & 7));
            v >>= 3;
          } while (v);
          while (k) buf[n++] = o[--k];
        } else {
          buf[n++] = 'x';
          char h[8];
          int32_t k = 0;
          uint32_t v = c;
          do {
            h[k++] = "0123456789abcdef"[v & 15];
            v >>= 4;
          } while (v);
          while (k) buf[n++] = h[--k];
        }
        after_number = true;
      }
    }
  } else {
    if (wide) {
      char16_t w = static_cast<char16_t>(c);
      pipe->WriteWide(&w, 1);
    } else {
      char b = static_cast<char>(c);
      pipe->WriteNarrow(&b, 1);
    }
    after_number = false;
    return;
  }
  pipe->WriteNarrow(buf, n);
}

}  // namespace format_braces_local

void Util_WriteEscapedWide(KZSTRINGBUFFER* pipe, const char16_t* text, int32_t count,
                           char16_t quote) {
  if (!pipe || !text) return;
  bool after_number = false;
  for (int32_t i = 0; i < count; ++i)
    format_braces_local::WriteEscaped(pipe, text[i], quote, true, after_number);
}

void Util_WriteEscapedNarrow(KZSTRINGBUFFER* pipe, const char* text, int32_t count, char quote) {
  if (!pipe || !text) return;
  bool after_number = false;
  for (int32_t i = 0; i < count; ++i)
    format_braces_local::WriteEscaped(pipe, static_cast<unsigned char>(text[i]),
                                      static_cast<unsigned char>(quote), false, after_number);
}

void Util_WriteArgWideText(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  using namespace format_braces_local;
  if (!pipe || !value) return;
  const char16_t* t;
  std::memcpy(&t, value, sizeof t);
  if (!t) t = u"(null)";
  TEXT_OPTIONS o = ParseTextOptions(format);
  int32_t n = TextLength(t, o.limit);
  if (o.escape)
    Util_WriteEscapedWide(pipe, t, n, u'"');
  else if (o.upper || o.lower)
    WriteCased(pipe, t, n, o.upper);
  else
    pipe->WriteWide(t, n);
}

void Util_WriteArgNarrowText(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  using namespace format_braces_local;
  if (!pipe || !value) return;
  const char* t;
  std::memcpy(&t, value, sizeof t);
  if (!t) t = "(null)";
  TEXT_OPTIONS o = ParseTextOptions(format);
  int32_t n = TextLength(t, o.limit);
  if (o.escape)
    Util_WriteEscapedNarrow(pipe, t, n, '"');
  else if (o.upper || o.lower)
    WriteCased(pipe, t, n, o.upper);
  else
    pipe->PutNarrow(t, n);
}
