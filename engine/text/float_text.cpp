#include "engine/text/float_text.h"

#include <climits>
#include <cstring>

const NUMBER_FORMAT kNumberFormatTemplate = {
    /*min_integer_digits*/ 1,
    /*precision*/ -1,
    /*significant_digits*/ 0,
    /*keep_negative_zero*/ 0,
    /*exponent_form*/ 0,
    /*general_form*/ 0,
    /*exact_digits*/ 1,
    /*limit_significant_digits*/ 1,
    /*round*/ 1,
    /*full_width*/ 0,
    /*decimal_point*/ u'.',
    /*exponent_letter*/ u'e',
    /*group_separator*/ u',',
    /*group_size*/ 0,
    /*positive_prefix*/ u"",
    /*positive_suffix*/ u"",
    /*negative_prefix*/ u"-",
    /*negative_suffix*/ u"",
    /*kind*/ NUMBER_FORMAT_NONE,
    /*pad*/ u' ',
    /*radix*/ 10,
    /*upper*/ 0,
    /*as_float*/ 0,
    /*as_integer*/ 0,
};

namespace float_text_local {

__extension__ typedef unsigned __int128 U128;

// Digit buffer: the longest exact expansion kept (343) plus the one digit
// rounding looks at.
constexpr int kDigitBuffer = 344;
constexpr int kExactDoubleCap = 343;
constexpr int kExactDoubleLimitedCap = 34;
constexpr int kFloatCap = 48;

char16_t FullWidth(char16_t c) {
  if (c == u' ') return 0x3000;
  if (c >= 0x21 && c <= 0x7E) return static_cast<char16_t>(c + 0xFEE0);
  return c;
}

// Characters staged on the stack and handed to the pipe in runs.
struct STAGE {
  KZSTRINGBUFFER* pipe;
  bool full_width;
  int n = 0;
  char16_t buf[128];

  void Put(char16_t c) {
    if (n == 128) Flush();
    buf[n++] = full_width ? FullWidth(c) : c;
  }
  void PutRaw(char16_t c) {
    if (n == 128) Flush();
    buf[n++] = c;
  }
  void Flush() {
    if (n) pipe->PutWide(buf, n);
    n = 0;
  }
};

int UintDigits(uint64_t v, char* out) {
  char tmp[20];
  int n = 0;
  do {
    tmp[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  for (int i = 0; i < n; ++i) out[i] = tmp[n - 1 - i];
  return n;
}

// A non-negative integer in base 10^9, least significant limb first; large
// enough for 2^1024 and for 2^53 * 5^1074 (767 digits).
struct DECIMAL {
  uint32_t limb[90];
  int n;

  void Set(uint64_t v) {
    n = 0;
    do {
      limb[n++] = static_cast<uint32_t>(v % 1000000000u);
      v /= 1000000000u;
    } while (v);
  }
  void Multiply(uint32_t f) {
    uint64_t carry = 0;
    for (int i = 0; i < n; ++i) {
      uint64_t t = uint64_t{limb[i]} * f + carry;
      limb[i] = static_cast<uint32_t>(t % 1000000000u);
      carry = t / 1000000000u;
    }
    while (carry) {
      limb[n++] = static_cast<uint32_t>(carry % 1000000000u);
      carry /= 1000000000u;
    }
  }
  int DigitCount() const {
    int top = 0;
    for (uint32_t v = limb[n - 1]; v; v /= 10) ++top;
    return top + 9 * (n - 1);
  }
  // The first count digits, most significant first.
  void Digits(char* out, int count) const {
    char top[10];
    int t = UintDigits(limb[n - 1], top);
    int k = 0;
    for (int i = 0; i < t && k < count; ++i) out[k++] = top[i];
    for (int li = n - 2; li >= 0 && k < count; --li) {
      uint32_t v = limb[li];
      char nine[9];
      for (int j = 8; j >= 0; --j) {
        nine[j] = static_cast<char>('0' + v % 10);
        v /= 10;
      }
      for (int j = 0; j < 9 && k < count; ++j) out[k++] = nine[j];
    }
  }
};

// m * 2^-k with the fraction kept in U: exact while the fraction times 10
// fits (k + 4 bits).
template <typename U, typename WANT>
int FractionDigits(uint64_t m, int k, char* out, int* d_out, WANT want_for) {
  const U mask = (U{1} << k) - 1;
  U f = U{m} & mask;
  uint64_t whole = k < 64 ? (m >> k) : 0;
  int count = 0;
  int d;
  int want;
  if (whole) {
    char tmp[20];
    count = UintDigits(whole, tmp);
    d = count - 1;
    want = want_for(d);
    if (count > want) count = want;
    std::memcpy(out, tmp, static_cast<size_t>(count));
  } else {
    d = -1;
    for (;;) {
      f *= 10;
      int digit = static_cast<int>(f >> k);
      f &= mask;
      if (digit) {
        out[count++] = static_cast<char>('0' + digit);
        break;
      }
      --d;
    }
    want = want_for(d);
    if (count > want) count = want;
  }
  while (count < want && f) {
    f *= 10;
    out[count++] = static_cast<char>('0' + static_cast<int>(f >> k));
    f &= mask;
  }
  *d_out = d;
  return count;
}

// The leading digits of m * 2^e (m != 0) exactly, truncated; no leading
// zeros. need(d) gives how many digits the caller keeps once the decimal
// exponent d of the first digit is known; one more is produced for rounding,
// never more than cap, and fewer when the expansion ends.
template <typename NEED>
int ExactDigits(uint64_t m, int e, int cap, char* out, int* d_out, NEED need) {
  auto want_for = [&](int d) {
    int w = need(d);
    if (w < 0) w = 0;
    if (w >= cap) return cap;
    return w + 1;
  };
  if (e >= 0 && e <= 10 && m < (uint64_t{1} << 53)) {
    char tmp[20];
    int count = UintDigits(m << e, tmp);
    int d = count - 1;
    int want = want_for(d);
    if (count > want) count = want;
    std::memcpy(out, tmp, static_cast<size_t>(count));
    *d_out = d;
    return count;
  }
  if (e < 0 && e >= -60) return FractionDigits<uint64_t>(m, -e, out, d_out, want_for);
  if (e < 0 && e >= -124) return FractionDigits<U128>(m, -e, out, d_out, want_for);
  DECIMAL big;
  big.Set(m);
  int d;
  if (e >= 0) {
    int left = e;
    for (; left >= 29; left -= 29) big.Multiply(1u << 29);
    if (left) big.Multiply(1u << left);
    d = big.DigitCount() - 1;
  } else {
    int left = -e;
    for (; left >= 13; left -= 13) big.Multiply(1220703125u);  // 5^13
    uint32_t p = 1;
    for (; left > 0; --left) p *= 5;
    if (p > 1) big.Multiply(p);
    d = big.DigitCount() - 1 + e;  // value = big / 10^-e
  }
  int total = big.DigitCount();
  int count = want_for(d);
  if (count > total) count = total;
  big.Digits(out, count);
  *d_out = d;
  return count;
}

// The number as the writers see it.
struct NUMBER {
  bool negative;
  bool special;  // infinity or NaN
  bool zero;
  const char* special_text;
  uint64_t mantissa;
  int exponent;  // value = mantissa * 2^exponent
};

NUMBER FromDouble(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  NUMBER n{};
  n.negative = (bits >> 63) != 0;
  int biased = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (biased == 0x7FF) {
    n.special = true;
    n.special_text = fraction == 0                       ? "1#INF"
                     : fraction == (uint64_t{1} << 51) ? "1#QNAN"
                                                       : "1#SNAN";
  } else if (biased == 0) {
    n.zero = fraction == 0;
    n.mantissa = fraction;
    n.exponent = -1074;
  } else {
    n.mantissa = fraction | (uint64_t{1} << 52);
    n.exponent = biased - 1075;
  }
  return n;
}

NUMBER FromFloat(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  NUMBER n{};
  n.negative = (bits >> 31) != 0;
  int biased = static_cast<int>((bits >> 23) & 0xFF);
  uint32_t fraction = bits & ((1u << 23) - 1);
  if (biased == 0xFF) {
    n.special = true;
    n.special_text = fraction == 0 ? "1#INF" : fraction == (1u << 22) ? "1#QNAN" : "1#SNAN";
  } else if (biased == 0) {
    n.zero = fraction == 0;
    n.mantissa = fraction;
    n.exponent = -149;
  } else {
    n.mantissa = fraction | (1u << 23);
    n.exponent = biased - 150;
  }
  return n;
}

// Digits kept by the layout for a first-digit exponent d.
int Retained(const NUMBER_FORMAT& f, int p, int d) {
  if (f.exponent_form || f.general_form) return p + 1;
  if (f.significant_digits) {
    if (d < 0) return p + 1 + d;
    if (d < p) return p;
    return d + 1;
  }
  return p + 1 + d;
}

void WriteNumber(KZSTRINGBUFFER* pipe, const NUMBER& num, const NUMBER_FORMAT& f, int cap,
                 int c) {
  char digits[kDigitBuffer + 1];
  int count = 0;
  int d = 0;
  const int precision = f.precision < 0 ? 6 : f.precision;

  if (num.special) {
    count = static_cast<int>(std::strlen(num.special_text));
    std::memcpy(digits, num.special_text, static_cast<size_t>(count));
  } else if (num.zero) {
    digits[0] = '0';
    count = 1;
  } else {
    auto need = [&](int first) {
      if (!f.limit_significant_digits) return INT_MAX;  // all: the count matters below
      int r = Retained(f, precision, first);
      return r > c ? c : r;
    };
    count = ExactDigits(num.mantissa, num.exponent, cap, digits, &d, need);
    int retain = Retained(f, precision, d);
    if (f.limit_significant_digits) {
      if (retain > c) retain = c;
    } else if (count >= c && retain > count - 1) {
      retain = count - 1;
    }
    if (retain < count) {
      bool carry_out = false;
      if (f.round && retain >= 0 && digits[retain] >= '5') {
        int i = retain - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0)
          ++digits[i];
        else
          carry_out = true;
      }
      if (carry_out) {
        digits[0] = '1';
        count = 1;
        ++d;
      } else {
        count = retain < 0 ? 0 : retain;
      }
    }
    while (count > 0 && digits[count - 1] == '0') --count;
    if (count == 0) {
      digits[0] = '0';
      count = 1;
      d = 0;
    }
  }

  const bool is_zero_text = !num.special && count == 1 && digits[0] == '0';
  const bool negative = num.negative && (!is_zero_text || f.keep_negative_zero);
  Util_WriteAffix(pipe, negative ? f.negative_prefix : f.positive_prefix, f.full_width);

  STAGE out;
  out.pipe = pipe;
  out.full_width = f.full_width != 0;
  int p = precision;
  if (num.special && p < count) p = count;
  const bool exponent_layout =
      f.exponent_form || (f.general_form && !num.special && (d <= -4 || d >= p));
  if (exponent_layout) {
    out.Put(static_cast<char16_t>(digits[0]));
    // The point only when a digit follows it ("%.0e" gives "1e+004").
    if (f.general_form ? count > 1 : p > 0) {
      out.Put(f.decimal_point);
      int written = 0;
      for (int i = 1; i < count && written < p; ++i, ++written)
        out.Put(static_cast<char16_t>(digits[i]));
      if (!f.general_form)
        for (; written < p; ++written) out.Put(u'0');
    }
    out.Put(f.exponent_letter);
    if (d < 0)
      out.Put(u'-');
    else if (!f.general_form)
      out.Put(u'+');
    char e[12];
    int en = UintDigits(static_cast<uint64_t>(d < 0 ? -int64_t{d} : d), e);
    for (int i = en; i < (f.general_form ? 1 : 3); ++i) out.Put(u'0');
    for (int i = 0; i < en; ++i) out.Put(static_cast<char16_t>(e[i]));
  } else {
    const int m = f.general_form ? 0 : f.min_integer_digits;
    if (f.general_form && d < 0) p += -d;
    const int fraction = (f.significant_digits && d >= 0) ? (p - d - 1 > 0 ? p - d - 1 : 0) : p;
    const int g = f.group_size;
    // Integer part, from the highest position down to the units.
    int top = d >= 0 ? d : -1;
    if (m - 1 > top) top = m - 1;
    for (int k = top; k >= 0; --k) {
      int index = d - k;
      char ch = (k > d || index >= count) ? '0' : digits[index];
      out.Put(static_cast<char16_t>(ch));
      if (k >= 1 && g > 0 && k % g == 0) out.Put(f.group_separator);
    }
    const int used = d >= 0 ? d + 1 : 0;
    const int left = count - used;
    if (!(f.general_form && left <= 0) && fraction > 0) {
      out.Put(f.decimal_point);
      int written = 0;
      for (int z = 0; d < -1 && z < -d - 1 && written < fraction; ++z, ++written) out.Put(u'0');
      for (int i = used; i < count && written < fraction; ++i, ++written)
        out.Put(static_cast<char16_t>(digits[i]));
      if (!f.general_form)
        for (; written < fraction; ++written) out.Put(u'0');
    }
  }
  out.Flush();
  Util_WriteAffix(pipe, negative ? f.negative_suffix : f.positive_suffix, f.full_width);
}

}  // namespace float_text_local

void Util_WriteAffix(KZSTRINGBUFFER* pipe, const char16_t* text, int full_width) {
  if (!pipe || !text || !text[0]) return;
  if (!full_width) {
    pipe->WriteWideText(text);
    return;
  }
  for (; *text; ++text) pipe->WriteWideChar(float_text_local::FullWidth(*text));
}

void Util_WriteDouble(KZSTRINGBUFFER* pipe, const double* value, const NUMBER_FORMAT* format) {
  if (!pipe || !value) return;
  const NUMBER_FORMAT& f = format ? *format : kNumberFormatTemplate;
  using namespace float_text_local;
  NUMBER n = FromDouble(*value);
  if (f.exact_digits)
    WriteNumber(pipe, n, f, f.limit_significant_digits ? kExactDoubleLimitedCap : kExactDoubleCap,
                17);
  else
    WriteNumber(pipe, n, f, f.limit_significant_digits ? 19 : 20, 16);
}

void Util_WriteFloat(KZSTRINGBUFFER* pipe, const float* value, const NUMBER_FORMAT* format) {
  if (!pipe || !value) return;
  const NUMBER_FORMAT& f = format ? *format : kNumberFormatTemplate;
  using namespace float_text_local;
  NUMBER n = FromFloat(*value);
  // A float's exact expansion is short enough to take whole: the widened
  // value's true digits, kept to 16.
  if (f.exact_digits)
    WriteNumber(pipe, n, f, kFloatCap, 16);
  else
    WriteNumber(pipe, n, f, f.limit_significant_digits ? 10 : 12, 7);
}
