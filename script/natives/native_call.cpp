/*
 * Decodes native calls from a script's bit stream and makes them with properly typed arguments.
 * The index read first picks a row in the V1 or V2 table, the row's class picks a signature, and
 * the signature's template reads each parameter from its pool and calls the function. Both tables
 * are filled on first use with natives that do nothing, and Script_SetNativeRow puts real ones in
 * their place. Skipping a call takes the same decoding path without executing, so the cursor moves
 * exactly as it would for a real call.
 */
#include "script/natives/native_call.h"

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace {

// Class of every row of SCRIPT_NATIVES_V1, in row order (rows 84-1391 are
// the script variable setters, expanded from the variable tree's leaves).
constexpr uint8_t V1_CLASSES[SCRIPT_NATIVES_V1_ROWS] = {
    0, 0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 2, 1, 1, 1, 4, 5, 6, 6,
    7, 6, 6, 1, 2, 8, 9, 6, 3, 1, 8, 1, 1, 1, 1, 8, 1, 1, 8, 6, 6, 1, 10, 11, 12, 12, 13, 1, 1, 1,
    3, 9, 14, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 16, 8, 8, 8, 17, 17, 17, 17, 17, 18, 1, 1, 18, 1, 1,
    3, 3, 3, 3, 6, 6, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1,
    18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1,
    18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1,
    18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 6, 6, 6, 6, 6, 6,
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 3, 3, 3, 3, 3, 3,
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 6, 18, 1, 1, 18, 1,
    1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1,
    1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    18, 1, 1, 6, 6, 18, 1, 1, 6, 6, 18, 1, 1, 6, 6, 18, 1, 1, 6, 6, 18, 1, 1, 6, 6, 6, 18, 1, 1, 6,
    6, 6, 18, 1, 1, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 18, 1,
    1, 18, 1, 1, 6, 6, 6, 6, 6, 18, 1, 1, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 18, 1, 1, 6, 18, 1, 1,
    6, 18, 1, 1, 6, 6, 6, 6, 6, 3, 6, 18, 1, 1, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 18, 1, 1, 18, 1, 1,
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 18, 1, 1, 6, 6, 6, 6, 18, 1, 1, 6, 6, 6, 18, 1,
    1, 3, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19,
    19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19,
    19, 19, 19, 19, 19, 19, 18, 18, 19, 18, 18, 19, 18, 18, 20, 20, 20, 19, 18, 18, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19,
    19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19,
    19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 18, 18, 19,
    18, 18, 19, 18, 18, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    18, 1, 1, 6, 6, 6, 6, 6, 6, 6, 18, 1, 1, 6, 6, 6, 6, 6, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1,
    18, 1, 1, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 18, 1, 1, 6, 6, 6, 6, 6, 6, 6,
    6, 6, 6, 6, 6, 6, 6, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    6, 6, 18, 1, 1, 18, 1, 1, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 18, 1, 1, 18, 1, 1,
    18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1, 18, 1, 1,
    18, 1, 1, 18, 1, 1, 18, 1, 1, 3, 6, 6, 21, 6, 1, 22, 22, 23, 23, 23, 23, 24, 25, 25, 26, 27, 28, 29, 30, 30,
    31, 32, 32, 33, 34, 35, 36, 37, 37, 1, 1, 38, 39, 8, 8, 3, 9, 8, 6, 1, 1, 1, 1, 1, 1, 2, 1, 40, 15, 1,
    1, 41, 8, 1, 6, 1, 6, 1, 8, 9, 8, 9, 8, 9, 3, 3, 8, 1, 1, 1, 1, 1, 1, 42, 43, 0, 1, 44, 39, 45,
    0, 0, 46, 47, 47, 0, 39, 47, 48, 1, 1, 1, 1, 1, 1, 1, 1, 8, 8, 1, 1, 6, 49, 18, 1, 50, 50, 50, 50, 50,
    51, 52, 16, 53, 52, 52, 32, 54, 15, 54, 55, 54, 56, 56, 56, 1, 8, 1, 8, 1, 57, 58, 55, 55, 55, 55, 55, 55, 54, 54,
    3, 9, 1, 18, 15, 59, 15, 15, 15, 15, 8, 8, 8, 1, 1, 1, 6, 6, 1, 1, 55, 55, 31, 31, 3, 1, 1, 1, 6, 6,
    1, 1, 55, 31, 31, 1, 1, 1, 1, 2, 3, 60, 60, 60, 60, 61, 2, 62, 63, 64, 3, 65, 8, 1, 1, 7, 66, 66, 6, 67,
    68, 68, 69, 70, 71, 70, 72, 73, 74, 75, 1, 3, 2, 9, 1, 1, 76, 60, 1, 14, 77, 78, 1, 8, 1, 8, 1, 1, 1, 1,
    3, 52, 3, 1, 1, 3, 1, 1, 1, 8, 9, 1, 1, 79, 9, 9, 1, 9, 52, 8, 48, 48, 80, 48, 7, 8, 8, 1, 8, 8,
    6, 16, 81, 52, 8, 8, 1, 82, 8, 3, 9, 3, 8, 7, 1, 1, 52, 3, 3, 3, 3, 9, 3, 8, 83, 8, 52, 52, 3, 8,
    84, 8, 3, 3, 18, 85, 52, 52, 52, 3, 1, 1, 33, 8, 1, 1, 3, 3, 3, 3, 1, 1, 8, 1, 20, 8, 3, 1, 52, 52,
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 8, 9, 9, 33, 9, 3, 3, 3, 3, 3, 3, 3, 3, 1, 1, 1, 8, 8, 8, 8,
    8, 8, 83, 1, 8, 1, 1, 1, 86, 1, 1, 8, 8, 1, 1, 8, 8, 87, 16, 16, 88, 1, 89, 9, 76, 76, 33, 8, 9, 3,
    0, 90, 91, 1, 33, 83, 1, 92, 92, 9, 76, 76, 76, 3, 3, 3, 3, 3, 93, 94, 17, 95, 95, 3, 3, 3, 3, 3, 3, 3,
    95, 3, 3, 3, 3, 3, 95, 95, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 95, 95, 3, 3, 3, 3, 3, 3,
    3, 3, 3, 3, 95, 15, 1, 8, 15, 96, 8, 3, 3, 3, 1, 97, 7, 98, 7, 9, 1, 1, 99, 8, 8, 81, 1, 1, 0, 0,
    0, 1, 1,
};

// Lets a string literal serve as a template argument, which needs the array to be a public member.
// N counts the terminator, so "Hf" gives N = 3.
template <size_t N>
struct KINDS {
  char s[N];
  constexpr KINDS(const char (&a)[N]) {  // NOLINT: a literal names the kinds
    for (size_t i = 0; i < N; ++i) s[i] = a[i];
  }
};

// One parameter kind: the type the native receives and the pool it comes from.
template <char K>
struct KIND;
// The general KIND has no definition, so a letter without a specialisation fails to compile. The
// integer kinds pass their pool number, B 1, b 2, H 3, h 4, W 5 and w 6, while floats and texts
// have readers of their own.
template <>
struct KIND<'B'> {
  using T = uint8_t;
  static int32_t Read(SCRIPT_BIT_CURSOR* c, T* v) { return Script_ReadPoolU8(c, 1, v); }
};
// Signed kinds go through the unsigned reader of the same width and are then converted: byte 0xFF
// arrives as -1. The local starts at 0, so the value is defined even when the read fails.
template <>
struct KIND<'b'> {
  using T = int8_t;
  static int32_t Read(SCRIPT_BIT_CURSOR* c, T* v) {
    uint8_t u = 0;
    const int32_t ok = Script_ReadPoolU8(c, 2, &u);
    *v = static_cast<int8_t>(u);
    return ok;
  }
};
template <>
struct KIND<'H'> {
  using T = uint16_t;
  static int32_t Read(SCRIPT_BIT_CURSOR* c, T* v) { return Script_ReadPoolU16(c, 3, v); }
};
// The same conversion at 16 bits: 0xFFFE arrives as -2.
template <>
struct KIND<'h'> {
  using T = int16_t;
  static int32_t Read(SCRIPT_BIT_CURSOR* c, T* v) {
    uint16_t u = 0;
    const int32_t ok = Script_ReadPoolU16(c, 4, &u);
    *v = static_cast<int16_t>(u);
    return ok;
  }
};
template <>
struct KIND<'W'> {
  using T = uint32_t;
  static int32_t Read(SCRIPT_BIT_CURSOR* c, T* v) { return Script_ReadPoolU32(c, 5, v); }
};
// The same at 32 bits: 0xFFFFFFFF arrives as -1.
template <>
struct KIND<'w'> {
  using T = int32_t;
  static int32_t Read(SCRIPT_BIT_CURSOR* c, T* v) {
    uint32_t u = 0;
    const int32_t ok = Script_ReadPoolU32(c, 6, &u);
    *v = static_cast<int32_t>(u);
    return ok;
  }
};
template <>
struct KIND<'f'> {
  using T = float;
  static int32_t Read(SCRIPT_BIT_CURSOR* c, T* v) { return Script_ReadPoolFloat(c, v); }
};
template <>
struct KIND<'t'> {
  using T = const char16_t*;
  static int32_t Read(SCRIPT_BIT_CURSOR* c, T* v) { return Script_ReadPoolText(c, v); }
};

// One signature: the decode-and-call of its shape and its empty native.
template <KINDS S, bool STATUS>
struct SIG {
  // The terminator is not a parameter: "BHf" is an array of 4 characters and gives N = 3, and ""
  // gives N = 0.
  static constexpr size_t N = sizeof(S.s) - 1;
  using RESULT = std::conditional_t<STATUS, uint32_t, void>;
  // Args and Fn are only declared and are used in decltype alone. For "Hf" without a status they
  // give a tuple of uint16_t and float, and a pointer to a void function taking those two.
  template <size_t... I>
  static auto Args(std::index_sequence<I...>) -> std::tuple<typename KIND<S.s[I]>::T...>;
  template <size_t... I>
  static auto Fn(std::index_sequence<I...>) -> RESULT (*)(typename KIND<S.s[I]>::T...);
  using ARGS = decltype(Args(std::make_index_sequence<N>{}));
  using FN = decltype(Fn(std::make_index_sequence<N>{}));

  // Once a read fails, the && stops the later ones, so the cursor stays where the failure left it
  // and the remaining arguments keep their zero values.
  template <size_t... I>
  static int32_t Decode(SCRIPT_BIT_CURSOR* cursor, ARGS* args, std::index_sequence<I...>) {
    int32_t ok = 1;
    (void)cursor;  // a signature without parameters decodes nothing
    (void)args;
    // Left to right: the order of the parameters is the order of decoding.
    ((ok = ok && KIND<S.s[I]>::Read(cursor, &std::get<I>(*args))), ...);
    return ok;
  }
  // The decoded flag is written before any return. A dry run, a null function and a bad argument
  // all return SCRIPT_NATIVE_FAILED, and the flag is what tells a bad argument from the other two.
  static uint32_t DecodeCall(SCRIPT_BIT_CURSOR* cursor, SCRIPT_NATIVE_FN fn, int32_t execute, int32_t* decoded) {
    ARGS args{};
    *decoded = Decode(cursor, &args, std::make_index_sequence<N>{});
    if (!*decoded || !execute || !fn) return SCRIPT_NATIVE_FAILED;
    // The function must really have this signature's type, because calling it through another type
    // is undefined. Nothing checks that at run time, so whoever installs a native has to match the
    // class of its row.
    const FN typed = reinterpret_cast<FN>(fn);
    if constexpr (STATUS) {
      return std::apply(typed, args);
    } else {
      std::apply(typed, args);
      // A native without a status returns nothing, so having been called counts as done.
      return SCRIPT_NATIVE_DONE;
    }
  }
  // The default native takes the signature's arguments and ignores them. With a status it reports
  // failure, so a script can see that nothing ran.
  template <class... T>
  static RESULT EmptyOf(T...) {
    if constexpr (STATUS) return SCRIPT_NATIVE_FAILED;
  }
  template <size_t... I>
  static SCRIPT_NATIVE_FN EmptyFn(std::index_sequence<I...>) {
    // Going through FN first makes the compiler check that the empty native has exactly the type
    // DecodeCall casts back to.
    FN f = &EmptyOf<typename KIND<S.s[I]>::T...>;
    return reinterpret_cast<SCRIPT_NATIVE_FN>(f);
  }
  static SCRIPT_NATIVE_FN Empty() { return EmptyFn(std::make_index_sequence<N>{}); }
};

// Links a class number known only at run time to the code compiled for that signature. The two
// function pointers hide the template types, so signatures of different shapes fit in one array.
struct SIGNATURE {
  const char* kinds;
  bool status;
  uint32_t (*decode_call)(SCRIPT_BIT_CURSOR*, SCRIPT_NATIVE_FN, int32_t, int32_t*);
  SCRIPT_NATIVE_FN (*empty)();
};

// Needs the names that SIGNATURE_OF adds on top of SIG, so T has to be a SIGNATURE_OF.
template <class T>
constexpr SIGNATURE Make() {
  return {T::KINDS_TEXT, T::STATUS_FLAG, &T::DecodeCall, &T::Empty};
}

template <KINDS S, bool STATUS>
struct SIGNATURE_OF : SIG<S, STATUS> {
  // Points into the template argument itself, which lives as long as the program, so the pointer
  // can be handed out freely.
  static constexpr const char* KINDS_TEXT = S.s;
  static constexpr bool STATUS_FLAG = STATUS;
};

// A row's position in the array below is its V1 class number, so a row inserted or moved there
// would change the meaning of the entries in V1_CLASSES. Too many rows fail to compile; too few
// would leave null entries at the end.
#define SIGROW(k, st) Make<SIGNATURE_OF<k, st>>()
// The 100 signatures in the numbering of SCRIPT_NATIVES_V1.
const SIGNATURE SIGNATURES[SCRIPT_SIGNATURE_CLASSES] = {
    SIGROW("t", false),
    SIGROW("", false),
    SIGROW("", true),
    SIGROW("f", false),
    SIGROW("f", true),
    SIGROW("ff", true),
    SIGROW("H", false),
    SIGROW("Hf", false),
    SIGROW("B", false),
    SIGROW("ff", false),
    SIGROW("WBBBBBWf", false),
    SIGROW("WBBBBBBWf", false),
    SIGROW("BHf", false),
    SIGROW("BBHf", false),
    SIGROW("ffff", false),
    SIGROW("w", false),
    SIGROW("HH", false),
    SIGROW("BH", false),
    SIGROW("W", false),
    SIGROW("WH", false),
    SIGROW("Wf", false),
    SIGROW("BHH", false),
    SIGROW("ttHHH", false),
    SIGROW("ttHH", false),
    SIGROW("ttH", false),
    SIGROW("ttHHHHHH", false),
    SIGROW("ttHHHHHHHH", false),
    SIGROW("ttBBBH", false),
    SIGROW("ttBfH", false),
    SIGROW("wwwfBB", false),
    SIGROW("wwwwfBB", false),
    SIGROW("wwww", false),
    SIGROW("wwwww", false),
    SIGROW("Bf", false),
    SIGROW("BfB", false),
    SIGROW("fBHHHfffff", false),
    SIGROW("BHHH", false),
    SIGROW("fBHHHffff", false),
    SIGROW("Hff", false),
    SIGROW("tt", false),
    SIGROW("wffwff", false),
    SIGROW("BHHHHH", false),
    SIGROW("tfbbffBbb", false),
    SIGROW("ttt", false),
    SIGROW("ttf", false),
    SIGROW("tf", false),
    SIGROW("tff", false),
    SIGROW("tB", false),
    SIGROW("Bff", false),
    SIGROW("wBBBBBBWBWf", false),
    SIGROW("h", false),
    SIGROW("hhhhhhhB", false),
    SIGROW("fff", false),
    SIGROW("fffB", false),
    SIGROW("ww", false),
    SIGROW("www", false),
    SIGROW("wHw", false),
    SIGROW("wwBBBBwBwwwwB", false),
    SIGROW("wwwBwwB", false),
    SIGROW("wwwwwBwwwB", false),
    SIGROW("HB", false),
    SIGROW("HHfffBB", false),
    SIGROW("BHff", false),
    SIGROW("bBfff", false),
    SIGROW("BBf", false),
    SIGROW("ffHHH", false),
    SIGROW("HBf", false),
    SIGROW("WBBBBBWBWW", false),
    SIGROW("WW", false),
    SIGROW("WBB", false),
    SIGROW("WBW", false),
    SIGROW("WBBW", false),
    SIGROW("WBBbbWwWff", false),
    SIGROW("Hbfbfbfb", false),
    SIGROW("HHbfffff", false),
    SIGROW("HHbfffffff", false),
    SIGROW("BfBB", false),
    SIGROW("HBHBf", false),
    SIGROW("fw", false),
    SIGROW("ffB", false),
    SIGROW("Bfffb", false),
    SIGROW("HHH", false),
    SIGROW("Bhhh", false),
    SIGROW("BB", false),
    SIGROW("Bfff", false),
    SIGROW("BffBff", false),
    SIGROW("BHHHH", false),
    SIGROW("HHHH", false),
    SIGROW("BBBB", false),
    SIGROW("BHHHBBB", false),
    SIGROW("BB", true),
    SIGROW("B", true),
    SIGROW("BBfB", false),
    SIGROW("Bf", true),
    SIGROW("BBfff", false),
    SIGROW("ffffw", false),
    SIGROW("wf", false),
    SIGROW("bb", false),
    SIGROW("HHf", false),
    SIGROW("b", false)};
#undef SIGROW

// V2 numbers the signature of V1 class 81 as 42 and V1's 42-80 as 43-81.
uint32_t V1ClassToV2(uint32_t c) {
  // So 81 becomes 42, 42 becomes 43 and 80 becomes 81, while 41 and 82 keep their numbers.
  if (c == 81) return 42;
  if (c >= 42 && c <= 80) return c + 1;
  return c;
}
// The exact inverse of V1ClassToV2: 42 goes back to 81, 43 to 42 and 81 to 80. It lets both
// versions share the one SIGNATURES array, and a change to either function needs the matching
// change in the other.
uint32_t V2ClassToV1(uint32_t c) {
  if (c == 42) return 81;
  if (c >= 43 && c <= 81) return c - 1;
  return c;
}

// These rows have no native at all, not even a default one. Call still decodes their arguments but
// then fails, and Script_SetNativeRow refuses to fill them.
bool IsV1Empty(uint32_t row) { return row == 0 || row == 1831 || row == 1832; }
// The V1 status rows whose resume function is the native itself; the other
// status rows' resume functions are separate natives and stay empty here.
bool IsStatusRow(uint32_t v1_class) { return SIGNATURES[v1_class].status; }

struct TABLES {
  SCRIPT_NATIVES_V1 v1;
  SCRIPT_NATIVES_V2 v2;
};

// V2's inserted rows: {V2 row, V1 class of its signature}.
constexpr uint32_t V2_INSERTED[][2] = {{26, 1}, {1449, 81}, {1450, 1}, {1453, 8}, {1454, 9}, {1837, 3}};

// V1 is filled first because V2 is copied from it, and then the rows that only V2 has are added.
// Together the copied and the inserted rows cover V2 without gaps or overlaps. Running it again
// overwrites every installed native, which is how the reset works.
void FillDefaults(TABLES* t) {
  for (uint32_t r = 0; r < SCRIPT_NATIVES_V1_ROWS; ++r) {
    const uint32_t c = V1_CLASSES[r];
    SCRIPT_NATIVE_FN empty = IsV1Empty(r) ? nullptr : SIGNATURES[c].empty();
    // Only a status row gets a resume function. Resuming any other row decodes its arguments and
    // then fails on the null function.
    t->v1[r] = {c, empty, IsStatusRow(c) && empty ? empty : nullptr};
  }
  for (uint32_t r = 0; r < SCRIPT_NATIVES_V1_ROWS; ++r) {
    const int32_t to = Script_GetV2NativeRow(r);
    // V1 rows 1831 and 1832 have no place in V2 and are dropped.
    if (to < 0) continue;
    t->v2[to] = t->v1[r];
    // The copied class is in V1 numbering and has to be renumbered, or V2 rows of classes 42 to 81
    // would decode with the wrong signature.
    t->v2[to].signature_class = V1ClassToV2(t->v1[r].signature_class);
  }
  for (const auto& ins : V2_INSERTED) {
    SCRIPT_NATIVE_FN empty = SIGNATURES[ins[1]].empty();
    // None of the inserted signatures has a status, so there is no resume function to set.
    t->v2[ins[0]] = {V1ClassToV2(ins[1]), empty, nullptr};
  }
}

// The tables are built on the first call, whichever function makes it, and later changes to them
// last until the reset.
TABLES& Tables() {
  static TABLES t = [] {
    TABLES fresh{};
    FillDefaults(&fresh);
    return fresh;
  }();
  return t;
}

// A nonzero column calls the row's native, and 0 its resume function. The decoded flag tells
// whether the cursor has passed the whole call, whatever the status says, and
// Script_SkipNativeCall relies on it.
uint32_t Call(SCRIPT_BIT_CURSOR* cursor, int32_t v1, int32_t execute, int32_t column, int32_t* decoded,
              uint32_t* index_out) {
  *decoded = 0;
  uint32_t index = 0;
  if (!Script_ReadNativeIndex(cursor, &index)) return SCRIPT_NATIVE_FAILED;
  if (index_out) *index_out = index;
  uint32_t rows = 0;
  const SCRIPT_NATIVE_ROW* table = Script_GetNativesTable(v1, &rows);
  // Without a row the argument layout is unknown, so the call counts as not decoded and the cursor
  // stays just after the index.
  if (index >= rows) return SCRIPT_NATIVE_FAILED;
  const SCRIPT_NATIVE_ROW& row = table[index];
  // A class outside the signatures counts as having no arguments: nothing more is read, and the
  // call is decoded but failed.
  if (row.signature_class >= SCRIPT_SIGNATURE_CLASSES) {
    *decoded = 1;
    return SCRIPT_NATIVE_FAILED;
  }
  // SIGNATURES is in V1 numbering, so a V2 row's class is translated first.
  const uint32_t v1_class = v1 ? row.signature_class : V2ClassToV1(row.signature_class);
  const SIGNATURE& sig = SIGNATURES[v1_class];
  const SCRIPT_NATIVE_FN fn = column ? row.native : row.resume;
  // Tests the native even when the resume function is wanted, so a row without a native runs
  // nothing in either column.
  const bool empty_row = row.native == nullptr;
  // The arguments are decoded even when nothing will run, because the cursor has to end up behind
  // the call.
  const uint32_t status = sig.decode_call(cursor, fn, execute && !empty_row, decoded);
  if (!*decoded || empty_row) return SCRIPT_NATIVE_FAILED;
  // A dry run that decoded well returns 0 and not the failure status that decode_call gives for
  // it.
  if (!execute) return 0;
  if (!fn) return SCRIPT_NATIVE_FAILED;
  return sig.status ? status : SCRIPT_NATIVE_DONE;
}

}  // namespace

// The pointer leads to the live table, so rows set later show through it.
const SCRIPT_NATIVE_ROW* Script_GetNativesTable(int32_t v1, uint32_t* rows) {
  if (rows) *rows = v1 ? SCRIPT_NATIVES_V1_ROWS : SCRIPT_NATIVES_V2_ROWS;
  return v1 ? Tables().v1 : Tables().v2;
}

// The class is taken in the numbering of the version asked for: class 42 is "tfbbffBbb" in V1 but
// "HHH" in V2.
const char* Script_GetSignatureKinds(int32_t v1, uint32_t signature_class) {
  if (signature_class >= SCRIPT_SIGNATURE_CLASSES) return nullptr;
  return SIGNATURES[v1 ? signature_class : V2ClassToV1(signature_class)].kinds;
}

int32_t Script_SignatureHasStatus(int32_t v1, uint32_t signature_class) {
  if (signature_class >= SCRIPT_SIGNATURE_CLASSES) return 0;
  return SIGNATURES[v1 ? signature_class : V2ClassToV1(signature_class)].status;
}

// The offset follows V2's inserted rows. Row 26 makes it 1, rows 1449 and 1450 make it 3, and rows
// 1453 and 1454 make it 5, so 1447 goes to 1448, 1448 to 1451 and 1450 to 1455. Dropping V1's 1831
// and 1832 takes it back to 3, which puts 1833 at 1836, and inserted row 1837 raises it to 4, so
// 1834 goes to 1838.
int32_t Script_GetV2NativeRow(uint32_t r) {
  if (r >= SCRIPT_NATIVES_V1_ROWS || r == 1831 || r == 1832) return -1;
  if (r < 26) return static_cast<int32_t>(r);
  if (r < 1448) return static_cast<int32_t>(r + 1);
  if (r < 1450) return static_cast<int32_t>(r + 3);
  if (r < 1831) return static_cast<int32_t>(r + 5);
  if (r == 1833) return 1836;
  return static_cast<int32_t>(r + 4);
}

// Changes one version's table only, so a native meant for both has to be set twice, with the V2
// row taken from Script_GetV2NativeRow. A null native is refused, but a null resume is accepted.
int32_t Script_SetNativeRow(int32_t v1, uint32_t row, SCRIPT_NATIVE_FN native, SCRIPT_NATIVE_FN resume) {
  uint32_t rows = 0;
  // The cast is valid because the tables themselves are not const; only the public accessor hands
  // them out that way.
  SCRIPT_NATIVE_ROW* table = const_cast<SCRIPT_NATIVE_ROW*>(Script_GetNativesTable(v1, &rows));
  if (row >= rows || row == 0 || !native) return 0;
  // Only V1 is tested here: 1831 and 1832 are ordinary rows in V2, and row 0 is refused for both
  // above.
  if (v1 && IsV1Empty(row)) return 0;
  table[row].native = native;
  table[row].resume = resume;
  return 1;
}

void Script_ResetNativeRows() { FillDefaults(&Tables()); }

// The decoded flag is dropped here, so the caller cannot tell a call that failed to decode from a
// native that reported failure.
uint32_t Script_CallNative(SCRIPT_BIT_CURSOR* cursor, int32_t execute, int32_t column) {
  int32_t decoded = 0;
  return Call(cursor, 1, execute, column, &decoded, nullptr);
}

uint32_t Script_CallNativeB(SCRIPT_BIT_CURSOR* cursor, int32_t execute, int32_t column) {
  int32_t decoded = 0;
  return Call(cursor, 0, execute, column, &decoded, nullptr);
}

int32_t Script_SkipNativeCall(SCRIPT_BIT_CURSOR* cursor, int32_t v1, uint32_t* index) {
  int32_t decoded = 0;
  uint32_t found = 0;
  // Reads the index from a copy, so when it cannot be read the caller's cursor and index stay
  // untouched.
  SCRIPT_BIT_CURSOR probe = *cursor;
  if (!Script_ReadNativeIndex(&probe, &found)) return 0;
  *index = found;
  // Index 0 is passed over by its index alone, and no arguments are read for it.
  if (found == 0) {
    *cursor = probe;
    return 1;
  }
  // Starts again from the caller's cursor, which still stands before the index. If an argument
  // fails to decode, the result is 0, but the index has been stored and the cursor may have moved
  // part of the way.
  Call(cursor, v1, 0, 1, &decoded, nullptr);
  return decoded;
}
