// Printf-style formatter. Reads a format in the manner of printf and writes
// the result into any output pipe. Arguments travel as a FORMAT_ARGUMENT_LIST
// of references to the values (the same list the composite "{0}" formatter
// reads), and a conversion reads its argument with the width it asks for.
//
// C++ callers use the variadic front ends (Util_Format(buffer, capacity,
// u"%d %s", n, name) and the like): the templates build the list, and the
// format, which must be a literal, is checked at compile time against the
// argument types, so a call cannot hand a conversion the wrong type or too
// few arguments. The list forms below them are for callers that build the
// list themselves; there a conversion without an argument writes nothing.
// Formats are program text: data is never passed as a format.
//
// The conversion table is constant; Util_FormatScratch shares one buffer and
// is meant for the main thread or callers that copy the result at once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/text/pipe.h"

__extension__ typedef unsigned __int128 KZUINT128;
__extension__ typedef __int128 KZINT128;

// Writer of one argument for the composite formatter: (pipe, reference to
// the value, the field's format text after the colon or null).
typedef void (*FORMAT_ARG_WRITER)(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);

struct FORMAT_ARGUMENT {
  const void* value;
  FORMAT_ARG_WRITER writer;
};

struct FORMAT_ARGUMENT_LIST {
  int32_t cursor;
  int32_t count;
  FORMAT_ARGUMENT* entries;
};

// The next argument's value reference; null once the list is used up.
inline const void* FormatArgs_Next(FORMAT_ARGUMENT_LIST* list) {
  int32_t index = list ? list->cursor++ : -1;
  if (!list || index < 0 || index >= list->count) return nullptr;
  return list->entries[index].value;
}

// A name hash argument: printed as "<crc>...</crc>" by "{0}" and "%r".
struct FORMAT_HASH {
  uint32_t value;
};
// A calendar time argument (milliseconds, see engine/time/datetime.h),
// written by the date-pattern writer.
struct FORMAT_DATE {
  int64_t milliseconds;
};

// One formatting run.
struct FORMAT_STATE {
  int32_t char_size;  // of the format: 1 narrow, 2 wide
  const void* format;
  int32_t position;
  FORMAT_ARGUMENT_LIST** arguments;
  KZSTRINGBUFFER* pipe;
};

struct FORMAT_SPEC {
  int32_t width;
  int32_t precision;
  int32_t group;
  int32_t bits;
  uint8_t is_short;
  uint8_t is_long;
  uint8_t is_long_long;
  uint8_t left;
  uint8_t plus;
  uint8_t space;
  uint8_t zero;
  uint8_t alternate;
};

// Handler of one conversion character (the table is constant, format.cpp).
typedef void (*FORMAT_HANDLER)(FORMAT_STATE* state, FORMAT_SPEC* conv);

// Pads a field to its width: collects the field's text and writes it to the
// outer pipe, padded, when destroyed.
class KZSTRING_JUSTIFIER : public KZSTRINGBUFFER {
 public:
  static constexpr int32_t kMinBuffer = 32;
  // buffer: max(width + 1, 32) characters in the outer pipe's width.
  KZSTRING_JUSTIFIER(KZSTRINGBUFFER* outer, void* buffer, int32_t capacity, int32_t width,
                     int right_justify, char16_t pad);
  ~KZSTRING_JUSTIFIER() override;
  void Flush(int32_t needed_length) override;

 private:
  int32_t right_;
  int32_t width_;
  int32_t flush_count_;
  char16_t pad_;
  KZSTRINGBUFFER* outer_;
};

// Digits of an unsigned 128-bit value. Radix outside 2..16 writes nothing.
void Util_WriteInteger(KZSTRINGBUFFER* pipe, const KZUINT128* value, int32_t radix, int upper,
                       int32_t minimum, int32_t group, char16_t separator, int full_width);
void Util_WriteInteger64(KZSTRINGBUFFER* pipe, uint64_t value, int32_t radix, int upper,
                         int32_t minimum, int32_t group, char16_t separator, int full_width);

// Runs a prepared state from its position to the format's end: literal
// runs and conversions go to the state's pipe; returns the final position.
// The character size picks narrow (1) or wide (2) format text.
int32_t Util_FormatCore(FORMAT_STATE* state);

// Writes a wide text to the state's current pipe (for custom handlers).
void Util_WriteFormatText(FORMAT_STATE* state, const char16_t* text);

// List forms. Those taking the list itself reset its cursor first.
int32_t Util_Format(char16_t* buffer, int32_t capacity, const char16_t* format,
                    FORMAT_ARGUMENT_LIST* arguments);
int32_t Util_FormatNarrow(char* buffer, int32_t capacity, const char16_t* format,
                          FORMAT_ARGUMENT_LIST* arguments);
int32_t Util_FormatAppend(char16_t* buffer, int32_t capacity, const char16_t* format,
                          FORMAT_ARGUMENT_LIST* arguments);
char16_t* Util_FormatScratch(const char16_t* format, FORMAT_ARGUMENT_LIST* arguments);
int32_t Util_FormatUnbounded(char16_t* buffer, const char16_t* format,
                             FORMAT_ARGUMENT_LIST* arguments);
void Util_FormatToFile(KZFILEHANDLE_OUTPUT* handle, const char16_t* format,
                       FORMAT_ARGUMENT_LIST** arguments);
int32_t Util_FormatToPipe(KZSTRINGBUFFER* pipe, const char16_t* format,
                          FORMAT_ARGUMENT_LIST** arguments);
// Same with a narrow format text ("s" and "c" then mean narrow).
int32_t Util_FormatToPipe(KZSTRINGBUFFER* pipe, const char* format,
                          FORMAT_ARGUMENT_LIST** arguments);

// The shared 512-character scratch buffer of the scratch forms.
char16_t* Util_GetFormatScratch();
constexpr int32_t kFormatScratchCapacity = 512;

// Composite argument writers (format_braces.cpp, format_info.cpp).
void Util_WriteArgWideText(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
void Util_WriteArgNarrowText(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
void Util_WriteArgHash(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
void Util_WriteArgFloat(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
void Util_WriteArgDouble(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
void Util_WriteArgInt32(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
void Util_WriteArgUInt32(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
void Util_WriteArgInt64(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
void Util_WriteArgUInt64(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
void Util_WriteArgDate(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);

// ---------------------------------------------------------------------------
// Building the list from C++ arguments.

// Storage for one argument. Integers are kept sign- or zero-extended to 128
// bits, so a read of any width from the start gives the same value (the host
// is little-endian).
union alignas(16) FORMAT_VALUE {
  KZUINT128 u128;
  float f32;
  double f64;
  const void* pointer;
};

enum FORMAT_KIND : uint8_t {
  FORMAT_KIND_NONE,
  FORMAT_KIND_INT8,
  FORMAT_KIND_INT16,
  FORMAT_KIND_INT32,
  FORMAT_KIND_INT64,
  FORMAT_KIND_INT128,
  FORMAT_KIND_FLOAT,
  FORMAT_KIND_DOUBLE,
  FORMAT_KIND_NARROW_TEXT,
  FORMAT_KIND_WIDE_TEXT,
  FORMAT_KIND_NULL,
  FORMAT_KIND_NARROW_CHAR,
  FORMAT_KIND_WIDE_CHAR,
  FORMAT_KIND_POINTER,
  FORMAT_KIND_INT32_OUT,
  FORMAT_KIND_HASH,
  FORMAT_KIND_DATE,
};

namespace format_detail {

template <typename T>
constexpr FORMAT_KIND KindOf() {
  using U = std::remove_cv_t<std::decay_t<T>>;
  if constexpr (std::is_same_v<U, bool>) {
    return FORMAT_KIND_NONE;
  } else if constexpr (std::is_same_v<U, char>) {
    return FORMAT_KIND_NARROW_CHAR;
  } else if constexpr (std::is_same_v<U, char16_t>) {
    return FORMAT_KIND_WIDE_CHAR;
  } else if constexpr (std::is_same_v<U, KZINT128> || std::is_same_v<U, KZUINT128>) {
    return FORMAT_KIND_INT128;
  } else if constexpr (std::is_integral_v<U>) {
    return sizeof(U) == 1   ? FORMAT_KIND_INT8
           : sizeof(U) == 2 ? FORMAT_KIND_INT16
           : sizeof(U) == 4 ? FORMAT_KIND_INT32
           : sizeof(U) == 8 ? FORMAT_KIND_INT64
                            : FORMAT_KIND_NONE;
  } else if constexpr (std::is_same_v<U, float>) {
    return FORMAT_KIND_FLOAT;
  } else if constexpr (std::is_same_v<U, double>) {
    return FORMAT_KIND_DOUBLE;
  } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
    return FORMAT_KIND_NARROW_TEXT;
  } else if constexpr (std::is_same_v<U, const char16_t*> || std::is_same_v<U, char16_t*>) {
    return FORMAT_KIND_WIDE_TEXT;
  } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
    return FORMAT_KIND_NULL;
  } else if constexpr (std::is_same_v<U, int32_t*>) {
    return FORMAT_KIND_INT32_OUT;
  } else if constexpr (std::is_pointer_v<U>) {
    return FORMAT_KIND_POINTER;
  } else if constexpr (std::is_same_v<U, FORMAT_HASH>) {
    return FORMAT_KIND_HASH;
  } else if constexpr (std::is_same_v<U, FORMAT_DATE>) {
    return FORMAT_KIND_DATE;
  } else {
    return FORMAT_KIND_NONE;
  }
}

template <typename T>
inline void Store(FORMAT_VALUE& slot, FORMAT_ARGUMENT& entry, const T& arg) {
  using U = std::remove_cv_t<std::decay_t<T>>;
  constexpr FORMAT_KIND kind = KindOf<T>();
  static_assert(kind != FORMAT_KIND_NONE, "this type cannot be a format argument");
  entry.value = &slot;
  entry.writer = nullptr;
  if constexpr (kind == FORMAT_KIND_INT128) {
    slot.u128 = static_cast<KZUINT128>(arg);
    entry.writer = nullptr;
  } else if constexpr (kind >= FORMAT_KIND_INT8 && kind <= FORMAT_KIND_INT64) {
    if constexpr (std::is_signed_v<U>)
      slot.u128 = static_cast<KZUINT128>(static_cast<KZINT128>(arg));
    else
      slot.u128 = static_cast<KZUINT128>(arg);
    if constexpr (sizeof(U) <= 4)
      entry.writer = std::is_signed_v<U> ? Util_WriteArgInt32 : Util_WriteArgUInt32;
    else
      entry.writer = std::is_signed_v<U> ? Util_WriteArgInt64 : Util_WriteArgUInt64;
  } else if constexpr (kind == FORMAT_KIND_NARROW_CHAR || kind == FORMAT_KIND_WIDE_CHAR) {
    slot.u128 = static_cast<KZUINT128>(static_cast<std::make_unsigned_t<U>>(arg));
  } else if constexpr (kind == FORMAT_KIND_FLOAT) {
    slot.f32 = arg;
    entry.writer = Util_WriteArgFloat;
  } else if constexpr (kind == FORMAT_KIND_DOUBLE) {
    slot.f64 = arg;
    entry.writer = Util_WriteArgDouble;
  } else if constexpr (kind == FORMAT_KIND_NARROW_TEXT) {
    slot.pointer = static_cast<const char*>(arg);
    entry.writer = Util_WriteArgNarrowText;
  } else if constexpr (kind == FORMAT_KIND_WIDE_TEXT) {
    slot.pointer = static_cast<const char16_t*>(arg);
    entry.writer = Util_WriteArgWideText;
  } else if constexpr (kind == FORMAT_KIND_NULL) {
    slot.pointer = nullptr;
  } else if constexpr (kind == FORMAT_KIND_INT32_OUT) {
    entry.value = arg;  // "%n" takes the integer's own reference
  } else if constexpr (kind == FORMAT_KIND_POINTER) {
    slot.u128 = reinterpret_cast<uintptr_t>(arg);
  } else if constexpr (kind == FORMAT_KIND_HASH) {
    slot.u128 = arg.value;
    entry.writer = Util_WriteArgHash;
  } else if constexpr (kind == FORMAT_KIND_DATE) {
    slot.u128 = static_cast<KZUINT128>(static_cast<KZINT128>(arg.milliseconds));
    entry.writer = Util_WriteArgDate;
  }
}

// Compile-time check of a printf format against the argument kinds; each
// failure calls a function that cannot run at compile time, whose name is
// the message.
void FormatError_ArgumentDoesNotMatchConversion();
void FormatError_TooFewArguments();
void FormatError_TooManyArguments();

template <typename C>
constexpr bool IsDigit(C c) {
  return c >= '0' && c <= '9';
}

// Runs write(pipe) over a pipe on buffer (either width); the length written.
template <typename B, typename WRITE>
int32_t WriteToBuffer(B* buffer, int32_t capacity, WRITE write) {
  KZSTRINGBUFFER pipe(buffer, capacity);
  write(pipe);
  return pipe.Length();
}

// The value of the decimal digits at f[*i], moving *i past all of them; the
// value stops growing once it reaches limit, so it cannot overflow.
template <typename C>
constexpr int32_t ReadDigits(const C* f, int32_t* i, int32_t limit) {
  int32_t n = 0;
  for (; IsDigit(f[*i]); ++*i)
    if (n < limit) n = n * 10 + (f[*i] - '0');
  return n;
}

constexpr bool IntegerOfWidth(FORMAT_KIND k, int bits) {
  switch (bits) {
    case 8: return k == FORMAT_KIND_INT8;
    case 16: return k == FORMAT_KIND_INT16;
    case 32: return k == FORMAT_KIND_INT32 || k == FORMAT_KIND_HASH;
    case 64: return k == FORMAT_KIND_INT64 || k == FORMAT_KIND_DATE;
    case 128: return k == FORMAT_KIND_INT128;
  }
  return false;
}

// 0 when the format fits the kinds, else 1 wrong type, 2 too few, 3 too many.
template <typename C>
constexpr int CheckFormat(const C* f, const FORMAT_KIND* kinds, int count) {
  int used = 0;
  auto take = [&](auto accepts) -> int {
    if (used >= count) return 2;
    return accepts(kinds[used++]) ? 0 : 1;
  };
  auto is_int32 = [](FORMAT_KIND k) { return k == FORMAT_KIND_INT32; };
  int i = 0;
  while (f[i]) {
    if (f[i] != '%') {
      ++i;
      continue;
    }
    ++i;
    bool is_short = false, is_long = false;
    int bits = 0;
    while (f[i] == ' ' || f[i] == '_' || f[i] == '#' || f[i] == '+' || f[i] == '-' || f[i] == '0')
      ++i;
    // Width, precision and group count: digits, or '*' for an argument.
    auto count = [&]() -> int {
      if (f[i] != '*') {
        while (IsDigit(f[i])) ++i;
        return 0;
      }
      ++i;
      return take(is_int32);
    };
    if (int e = count()) return e;
    if (f[i] == '.') {
      ++i;
      if (int e = count()) return e;
    }
    if (f[i] == ',') {
      ++i;
      if (int e = count()) return e;
    }
    if (f[i] == 'h') {
      is_short = true;
      ++i;
    } else if (f[i] == 'l' || f[i] == 'L') {
      is_long = true;
      ++i;
      if (f[i] == 'l' || f[i] == 'L') ++i;
    } else if (f[i] == 'I') {
      if (f[i + 1] == '8') {
        bits = 8, i += 2;
      } else if (f[i + 1] == '1' && f[i + 2] == '6') {
        bits = 16, i += 3;
      } else if (f[i + 1] == '3' && f[i + 2] == '2') {
        bits = 32, i += 3;
      } else if (f[i + 1] == '6' && f[i + 2] == '4') {
        bits = 64, i += 3;
      } else if (f[i + 1] == '1' && f[i + 2] == '2' && f[i + 3] == '8') {
        bits = 128, i += 4;
      }
    }
    const C c = f[i];
    if (c == 0) break;
    ++i;
    int e = 0;
    switch (c) {
      case 'b': case 'B': case 'o': case 'd': case 'i': case 'u': case 'x': case 'X': {
        int w = bits ? bits : is_long ? 64 : is_short ? 16 : 32;
        e = take([w](FORMAT_KIND k) { return IntegerOfWidth(k, w); });
        break;
      }
      case 'p': case 'P': {
        int w = bits ? bits : is_long ? 64 : is_short ? 16 : 64;
        e = take([w](FORMAT_KIND k) {
          return IntegerOfWidth(k, w) ||
                 (w == 64 && (k == FORMAT_KIND_POINTER || k == FORMAT_KIND_NULL ||
                              k == FORMAT_KIND_NARROW_TEXT || k == FORMAT_KIND_WIDE_TEXT));
        });
        break;
      }
      case 'n':
        e = take([](FORMAT_KIND k) { return k == FORMAT_KIND_INT32_OUT || k == FORMAT_KIND_NULL; });
        break;
      case 'r':
        e = take([](FORMAT_KIND k) { return k == FORMAT_KIND_INT32 || k == FORMAT_KIND_HASH; });
        break;
      case 'f': case 'e': case 'E': case 'g': case 'G':
        e = take([is_long](FORMAT_KIND k) {
          return k == (is_long ? FORMAT_KIND_DOUBLE : FORMAT_KIND_FLOAT);
        });
        break;
      case 's': case 'S': {
        bool own = c == 's';
        bool narrow;
        if (is_short || is_long || (bits && bits != 16))
          narrow = true;
        else if (bits == 16)
          narrow = false;
        else
          narrow = (sizeof(C) == 1) == own;
        e = take([narrow](FORMAT_KIND k) {
          return k == FORMAT_KIND_NULL ||
                 k == (narrow ? FORMAT_KIND_NARROW_TEXT : FORMAT_KIND_WIDE_TEXT);
        });
        break;
      }
      case 'c': case 'C': {
        bool own = c == 'c';
        bool narrow;
        if (is_short || is_long || (bits && bits != 16 && bits != 32))
          narrow = true;
        else if (bits == 16 || bits == 32)
          narrow = false;
        else
          narrow = (sizeof(C) == 1) == own;
        e = take([narrow](FORMAT_KIND k) {
          return narrow ? (k == FORMAT_KIND_NARROW_CHAR || k == FORMAT_KIND_INT8)
                        : (k == FORMAT_KIND_WIDE_CHAR || k == FORMAT_KIND_INT16);
        });
        break;
      }
      default:
        break;  // literal, takes nothing
    }
    if (e) return e;
  }
  return used == count ? 0 : 3;
}

}  // namespace format_detail

// A printf format checked at compile time against the argument types.
template <typename C, typename... A>
class FORMAT_TEXT {
 public:
  template <size_t N>
  consteval FORMAT_TEXT(const C (&text)[N]) : text_(text) {  // NOLINT: implicit on purpose
    constexpr FORMAT_KIND kinds[sizeof...(A) + 1] = {format_detail::KindOf<A>()...,
                                                     FORMAT_KIND_NONE};
    int e = format_detail::CheckFormat(text, kinds, static_cast<int>(sizeof...(A)));
    if (e == 1) format_detail::FormatError_ArgumentDoesNotMatchConversion();
    if (e == 2) format_detail::FormatError_TooFewArguments();
    if (e == 3) format_detail::FormatError_TooManyArguments();
  }
  constexpr const C* get() const { return text_; }

 private:
  const C* text_;
};

template <typename C, typename... A>
using FORMAT_FOR = FORMAT_TEXT<C, std::type_identity_t<A>...>;

// A format literal of either width, checked the same way, for the front
// ends that take both.
template <typename... A>
class FORMAT_TEXT_ANY {
 public:
  template <size_t N>
  consteval FORMAT_TEXT_ANY(const char16_t (&text)[N])  // NOLINT: implicit on purpose
      : wide_(FORMAT_TEXT<char16_t, A...>(text).get()) {}
  template <size_t N>
  consteval FORMAT_TEXT_ANY(const char (&text)[N])  // NOLINT: implicit on purpose
      : narrow_(FORMAT_TEXT<char, A...>(text).get()) {}

  int32_t ToPipe(KZSTRINGBUFFER* pipe, FORMAT_ARGUMENT_LIST* list) const {
    return wide_ ? Util_FormatToPipe(pipe, wide_, &list) : Util_FormatToPipe(pipe, narrow_, &list);
  }
  // Into a buffer of either width; the length written.
  template <typename B>
  int32_t ToBuffer(B* buffer, int32_t capacity, FORMAT_ARGUMENT_LIST* list) const {
    return format_detail::WriteToBuffer(buffer, capacity,
                                        [&](KZSTRINGBUFFER& pipe) { ToPipe(&pipe, list); });
  }

 private:
  const char16_t* wide_ = nullptr;
  const char* narrow_ = nullptr;
};

template <typename... A>
using FORMAT_ANY_FOR = FORMAT_TEXT_ANY<std::type_identity_t<A>...>;

// The argument list of one call, built on the caller's stack.
template <size_t N>
struct FORMAT_ARGUMENTS {
  FORMAT_VALUE values[N ? N : 1];
  FORMAT_ARGUMENT entries[N ? N : 1];
  FORMAT_ARGUMENT_LIST list;

  template <typename... A>
  explicit FORMAT_ARGUMENTS(const A&... args) {
    size_t i = 0;
    ((format_detail::Store(values[i], entries[i], args), ++i), ...);
    (void)i;
    list.cursor = 0;
    list.count = static_cast<int32_t>(N);
    list.entries = entries;
  }
  FORMAT_ARGUMENTS(const FORMAT_ARGUMENTS&) = delete;
  FORMAT_ARGUMENT_LIST* get() { return &list; }
};

template <typename... A>
FORMAT_ARGUMENTS(const A&...) -> FORMAT_ARGUMENTS<sizeof...(A)>;

// Variadic front ends, for wide and narrow format literals.
template <typename... A>
int32_t Util_Format(char16_t* buffer, int32_t capacity, FORMAT_ANY_FOR<A...> format,
                    const A&... args) {
  return format.ToBuffer(buffer, capacity, FORMAT_ARGUMENTS<sizeof...(A)>(args...).get());
}
template <typename... A>
int32_t Util_FormatNarrow(char* buffer, int32_t capacity, FORMAT_ANY_FOR<A...> format,
                          const A&... args) {
  return format.ToBuffer(buffer, capacity, FORMAT_ARGUMENTS<sizeof...(A)>(args...).get());
}
template <typename... A>
int32_t Util_FormatAppend(char16_t* buffer, int32_t capacity, FORMAT_FOR<char16_t, A...> format,
                          const A&... args) {
  FORMAT_ARGUMENTS<sizeof...(A)> list(args...);
  return Util_FormatAppend(buffer, capacity, format.get(), list.get());
}
template <typename... A>
char16_t* Util_FormatScratch(FORMAT_FOR<char16_t, A...> format, const A&... args) {
  FORMAT_ARGUMENTS<sizeof...(A)> list(args...);
  return Util_FormatScratch(format.get(), list.get());
}
template <typename... A>
void Util_FormatToFile(KZFILEHANDLE_OUTPUT* handle, FORMAT_FOR<char16_t, A...> format,
                       const A&... args) {
  FORMAT_ARGUMENTS<sizeof...(A)> list(args...);
  FORMAT_ARGUMENT_LIST* p = list.get();
  Util_FormatToFile(handle, format.get(), &p);
}
template <typename... A>
int32_t Util_Print(KZSTRINGBUFFER* pipe, FORMAT_ANY_FOR<A...> format, const A&... args) {
  return format.ToPipe(pipe, FORMAT_ARGUMENTS<sizeof...(A)>(args...).get());
}
