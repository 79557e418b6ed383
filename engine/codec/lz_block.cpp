#include "engine/codec/lz_block.h"

#include <cstring>

#include "engine/codec/zlib_stream.h"

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define KZ_LZ_FAST 1
#endif

// The decoders are specialised per method and per layout (output apart from
// the input, or in the same buffer after it) so that shifts, masks and the
// write bound are constants. Every token is checked against the input end,
// the history start and the write bound; the checks are cheap next to the
// flag-bit branches and keep hostile bytes inside the caller's buffers.

// The token helpers must fold into the loop: as calls, the cursors would
// travel through memory on every token. Sanitizer builds check rather than
// time the decoders, and instrumenting the folded loops costs the compiler
// minutes: there the compiler chooses.
#if defined(KZ_ASAN) || defined(KZ_TSAN) || defined(KZ_FUZZ)
#define KZ_LZ_INLINE inline
#else
#define KZ_LZ_INLINE inline __attribute__((always_inline))
#endif

// Merging the nibbles' equal tails would fold their jumps into one again.
#if defined(__GNUC__) && !defined(__clang__)
#define KZ_LZ_NO_CROSSJUMP __attribute__((optimize("no-crossjumping")))
#else
#define KZ_LZ_NO_CROSSJUMP
#endif

namespace lz_block_local {

enum LZ_RUN_RESULT { kRunFailed = 0, kRunLimit = 1, kRunNeedInput = 2 };

// One decode pass: tokens are read from [in, in_end) and written at out; no
// distance may reach before base, no write may reach write_end (nor, in place,
// the first unread input byte); the pass ends when out reaches limit.
struct LZ_RUN {
  const uint8_t* in;
  const uint8_t* in_end;
  uint8_t* base;
  uint8_t* out;
  uint8_t* write_end;
  uint8_t* limit;
};

inline uint32_t Load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void Store32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
inline uint64_t Load64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
inline void Store64(uint8_t* p, uint64_t v) { std::memcpy(p, &v, 8); }

// Multiples of a short distance that reach 16, for extending a pattern once
// its first 16 bytes are written.
constexpr uint8_t kPatternDistance[16] = {0, 0, 0, 0, 16, 20, 18, 21, 16, 18, 20, 22, 24, 26, 28, 30};

// Writes units (a multiple of 4, at least 4) bytes at out + k onwards from
// distance bytes back, for a distance of 16 or more: whole 16-byte steps,
// then the last 4 to 16 bytes exactly.
inline void CopyFar(uint8_t* out, uint32_t distance, uint32_t k, uint32_t units) {
  const uint8_t* src = out - distance;
  while (units - k > 16) {
    uint8_t t[16];
    std::memcpy(t, src + k, 16);
    std::memcpy(out + k, t, 16);
    k += 16;
  }
  // Four possibly overlapping 4-byte units cover the last 4 to 16 bytes.
  const uint32_t rest = units - k - 4;  // 0, 4, 8 or 12
  const uint32_t o1 = k + (rest < 4 ? rest : 4);
  const uint32_t o2 = k + (rest < 8 ? rest : 8);
  const uint32_t o3 = k + rest;
  const uint32_t v0 = Load32(src + k), v1 = Load32(src + o1), v2 = Load32(src + o2),
                 v3 = Load32(src + o3);
  Store32(out + k, v0);
  Store32(out + o1, v1);
  Store32(out + o2, v2);
  Store32(out + o3, v3);
}

// Copies a reference from out - distance with the result of the format's
// 4-byte units in rising order: exactly units bytes (its length rounded up
// to 4). Wider units give the same bytes whenever the distance is at least
// their width. A distance of 4 to 15 repeats a pattern: its first 16 bytes
// are built in registers from the history alone (no load waits on the
// stores just made), and further on a multiple of the distance of 16 or
// more serves as well. Below 4 the units read bytes not written yet, as the
// format says.
inline void CopyReference(uint8_t* out, uint32_t distance, uint32_t units) {
  const uint8_t* src = out - distance;
  if (units == 4) {  // one unit, whatever the distance
    Store32(out, Load32(src));
    return;
  }
  if (distance >= 16) {
    CopyFar(out, distance, 0, units);
    return;
  }
  uint64_t lo, hi;
  if (distance >= 8) {
    // Bytes distance.. of the 16 read lie at or past out: take them from
    // the pattern's start instead.
    const uint32_t shift = 8 * (distance - 8);
    lo = Load64(src);
    hi = Load64(src + 8);
    hi = shift ? (hi & ((uint64_t{1} << shift) - 1)) | (lo << shift) : lo;
  } else if (distance >= 4) {
    const uint32_t shift = 8 * distance;
    const uint64_t v = Load64(src);
    lo = (v & ((uint64_t{1} << shift) - 1)) | (v << shift);
    const uint32_t phase = 8 * (8 % distance);
    hi = (lo >> phase) | (lo << (shift - phase));
  } else {
    for (uint32_t k = 0; k < units; k += 4) Store32(out + k, Load32(src + k));
    return;
  }
  Store64(out, lo);
  if (units == 8) return;
  if (units == 12) {
    Store32(out + 8, static_cast<uint32_t>(hi));
    return;
  }
  Store64(out + 8, hi);
  if (units > 16) CopyFar(out, kPatternDistance[distance], 16, units);
}

// The common references in line: one unit, or 8 to 16 bytes from 16 or
// more back as two overlapping 8-byte moves (exactly units bytes); the rest
// through CopyReference.
template <int M>
KZ_LZ_INLINE void CopyShort(uint8_t* out, uint32_t distance, uint32_t units) {
  const uint8_t* src = out - distance;
  if constexpr (File_LzMaxLength(M) <= 8) {
    // Units of 4 or 8 bytes: the first unit, then the one ending with the
    // units (the first again for 4), read after the first is written, so
    // that one path serves every distance of 4 or more.
    if (distance >= 4) {
      Store32(out, Load32(src));
      Store32(out + units - 4, Load32(src + units - 4));
    } else {
      CopyReference(out, distance, units);
    }
    return;
  }
  if (units == 4) {
    Store32(out, Load32(src));
  } else if (distance >= 16 && units <= 16) {
    const uint64_t a = Load64(src), b = Load64(src + units - 8);
    Store64(out, a);
    Store64(out + units - 8, b);
  } else {
    CopyReference(out, distance, units);
  }
}

template <bool kInPlace>
inline uint8_t* WriteBound(uint8_t* write_end, const uint8_t* in) {
  if (!kInPlace) return write_end;
  uint8_t* unread = const_cast<uint8_t*>(in);
  return unread < write_end ? unread : write_end;
}

// Literals from token kPos of a nibble whose flag bits are kBits.
constexpr int LiteralRun(uint32_t bits, int pos) {
  int run = 0;
  while (pos + run < 4 && !((bits >> (pos + run)) & 1)) ++run;
  return run;
}

// Tokens kPos..3 of a nibble whose flag bits are the constant kBits, as
// straight-line code: a group costs two jumps on its flag nibbles instead
// of a branch per token, and each run of literals is one fixed-size copy.
// in_end need not be checked: the caller has a whole group of input; nor,
// without kChecked, the history start and the write bound: the caller has
// found that no token of the group can pass them.
template <int M, bool kInPlace, bool kChecked, uint32_t kBits, int kPos>
KZ_LZ_INLINE bool DecodeNibble(const uint8_t*& in, uint8_t*& out, uint8_t* base, uint8_t* write_end) {
  if constexpr (kPos >= 4) {
    return true;
  } else if constexpr (((kBits >> kPos) & 1) != 0) {
    constexpr uint32_t kMask = (1u << M) - 1;
    const uint32_t word = (uint32_t{in[0]} << 8) | in[1];
    in += 2;
    const uint32_t distance = word & kMask;
    const uint32_t length = (word >> M) + 3;
    const uint32_t units = (length + 3) & ~3u;
    if (kChecked && (distance > static_cast<size_t>(out - base) ||
                     units > static_cast<size_t>(WriteBound<kInPlace>(write_end, in) - out)))
      return false;
    CopyShort<M>(out, distance, units);
    out += length;
    return DecodeNibble<M, kInPlace, kChecked, kBits, kPos + 1>(in, out, base, write_end);
  } else {
    constexpr int kRun = LiteralRun(kBits, kPos);
    if (kChecked && WriteBound<kInPlace>(write_end, in + kRun) - out < kRun) return false;
    uint8_t run[kRun];  // read whole before writing: in place they may overlap
    std::memcpy(run, in, kRun);
    std::memcpy(out, run, kRun);
    in += kRun;
    out += kRun;
    return DecodeNibble<M, kInPlace, kChecked, kBits, kPos + kRun>(in, out, base, write_end);
  }
}

// Tokens of a group one at a time, checking the input end as well: the
// group's first count tokens, flags holding their bits from bit 0. False
// when a token would read or write out of bounds.
template <int M, bool kInPlace>
KZ_LZ_INLINE bool DecodeTokens(const uint8_t*& in, uint8_t*& out, uint32_t flags, int count,
                               const uint8_t* in_end, uint8_t* base, uint8_t* write_end) {
  constexpr uint32_t kMask = (1u << M) - 1;
  for (int i = 0; i < count; ++i, flags >>= 1) {
    if (!(flags & 1)) {
      if (in >= in_end) return false;
      const uint8_t literal = *in++;
      if (out >= WriteBound<kInPlace>(write_end, in)) return false;
      *out++ = literal;
      continue;
    }
    if (in_end - in < 2) return false;
    const uint32_t word = (uint32_t{in[0]} << 8) | in[1];
    in += 2;
    const uint32_t distance = word & kMask;
    const uint32_t length = (word >> M) + 3;
    const uint32_t units = (length + 3) & ~3u;
    if (distance > static_cast<size_t>(out - base) ||
        units > static_cast<size_t>(WriteBound<kInPlace>(write_end, in) - out))
      return false;
    CopyShort<M>(out, distance, units);
    out += length;
  }
  return true;
}

#if KZ_LZ_FAST
// The wide decoder. Each literal run is one 8-byte move and each reference
// of up to 16 bytes one 16-byte move (a pattern of a distance below 16 made
// by a shuffle), so a group costs a branch on whether it has references and
// one on their count, not one per flag bit: a table gives where its words
// and runs lie. The moves write past the token's end, over bytes that the
// next tokens overwrite, but the format lets a reference of a distance below
// 4 read those bytes, and the bytes past the last group stay as the buffer
// holds them. So the loop keeps what the exact decoder leaves past its
// write position:
//   - nothing beyond 16 bytes past the write position is written;
//   - a shadow holds the buffer's bytes from a little before the write
//     position, copied before they are overwritten, which is all the exact
//     decoder leaves there except the last reference's overshoot: its
//     4-byte units run up to 3 bytes past its end (only the last reference's
//     can reach past the write position);
//   - that overshoot is kept as the reference's word and start (the bytes it
//     copies are in the output), or for a distance-3 reference of 3 bytes as
//     the one byte it reads past the write position.
// Whenever the loop stops (the end of the pass, the end of the input, a
// token it does not take) it puts those bytes back, so the exact decoder
// carries on from the same buffer.
struct alignas(32) GROUP_SHAPE {
  uint8_t lead;      // literals before the first reference
  uint8_t refs;      // references
  uint8_t at[8];     // each reference's word, from the flag byte
  uint8_t after[8];  // literals after each reference
  uint8_t token[8];  // each reference's place among the eight tokens
};

constexpr GROUP_SHAPE MakeShape(uint32_t flags) {
  GROUP_SHAPE g{};
  uint32_t at = 1;
  for (uint32_t t = 0; t < 8; ++t) {
    if ((flags >> t) & 1) {
      g.at[g.refs] = static_cast<uint8_t>(at);
      g.token[g.refs] = static_cast<uint8_t>(t);
      ++g.refs;
      at += 2;
    } else {
      if (g.refs == 0) ++g.lead;
      else ++g.after[g.refs - 1];
      ++at;
    }
  }
  return g;
}

struct GROUP_SHAPES {
  GROUP_SHAPE shape[256];
};

constexpr GROUP_SHAPES MakeShapes() {
  GROUP_SHAPES s{};
  for (uint32_t f = 0; f < 256; ++f) s.shape[f] = MakeShape(f);
  return s;
}

constexpr GROUP_SHAPES kShapes = MakeShapes();

// The wide loop serves methods up to this one: their distances index the
// byte orders below.
constexpr int kFastLastMethod = 9;

// Per distance, the byte order that repeats a pattern of that many bytes
// over 16 (distances 1-15), or keeps 16 bytes as they are.
struct PATTERN_ORDERS {
  alignas(16) uint8_t order[1u << kFastLastMethod][16];
};

constexpr PATTERN_ORDERS MakePatternOrders() {
  PATTERN_ORDERS p{};
  for (uint32_t d = 0; d < (1u << kFastLastMethod); ++d)
    for (uint32_t i = 0; i < 16; ++i) p.order[d][i] = static_cast<uint8_t>(d == 0 || d >= 16 ? i : i % d);
  return p;
}

alignas(64) constexpr PATTERN_ORDERS kPatternOrders = MakePatternOrders();

enum FAST_EXIT { kFastStopped, kFastUntaken, kFastFailed };

// A group of references of at most 16 bytes writes no further than 144
// bytes past its start, and the shadow must still hold the 16 after that.
constexpr ptrdiff_t kFastGroupRoom = 160;
// Input one group may read, its wide moves included.
constexpr ptrdiff_t kFastGroupInput = 32;
constexpr size_t kShadowSize = 2048;

// The loop starts once every distance of the method reaches inside the
// output, so that it need not check them.
template <int M>
inline bool FastUsable(const LZ_RUN& r, const uint8_t* in, const uint8_t* out) {
  return out - r.base > static_cast<ptrdiff_t>(File_LzMaxDistance(M)) && r.in_end - in >= kFastGroupInput &&
         r.write_end - out >= kFastGroupRoom && __builtin_cpu_supports("ssse3") &&
         __builtin_cpu_supports("popcnt");
}

__attribute__((target("ssse3"))) inline __m128i Pattern(const uint8_t* out, uint32_t distance) {
  const __m128i order = _mm_load_si128(reinterpret_cast<const __m128i*>(kPatternOrders.order[distance]));
  return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(out - distance)), order);
}

inline void Move16(uint8_t* to, const uint8_t* from) {
  uint8_t t[16];
  std::memcpy(t, from, 16);
  std::memcpy(to, t, 16);
}

// What the loop keeps besides its cursors; out of line, it stays out of the
// loop's registers.
struct FAST_STATE {
  alignas(16) uint8_t shadow[kShadowSize];
  uint8_t* shadow_at;  // the buffer position of shadow[0]
  uint8_t* shadow_end;
  uint8_t* write_end;
  // The last reference: its word, and where it starts in the output; a
  // null word for a distance-3 reference of 3 bytes, whose fourth unit
  // byte (the one it read past the write position) is past_byte.
  const uint8_t* last_word;
  uint8_t* last_out;
  uint8_t past_byte;
};

// Up to a shadow's length through the library's copy, whose wide moves take
// a refresh in a quarter of the 16-byte steps. The length is hidden from the
// compiler, which would otherwise expand a bounded copy as a string move,
// slow to start at this size.
inline void CopyBlocks(uint8_t* to, const uint8_t* from, size_t n) {
  asm("" : "+r"(n));
  std::memcpy(to, from, n);
}

// Fills the shadow from out, where the buffer holds what the exact decoder
// leaves there (the overshoot, which FastRestore also puts back).
inline void FastFill(FAST_STATE& f, uint8_t* out) {
  const size_t room = static_cast<size_t>(f.write_end - out);
  const size_t n = (room < kShadowSize ? room : kShadowSize) & ~size_t{15};
  CopyBlocks(f.shadow, out, n);
  f.shadow_at = out;
  f.shadow_end = out + n;
}

// Starts the shadow at out (a token's end, nothing written 16 past it).
inline void FastRefresh(FAST_STATE& f, uint8_t* out) {
  const size_t room = static_cast<size_t>(f.write_end - out);
  const size_t n = (room < kShadowSize ? room : kShadowSize) & ~size_t{15};
  Move16(f.shadow, f.shadow + (out - f.shadow_at));
  CopyBlocks(f.shadow + 16, out + 16, n - 16);
  f.shadow_at = out;
  f.shadow_end = out + n;
}

// The last reference's units that reach past out: [out, end), and the
// distance they repeat (0: the past byte).
template <int M>
inline uint8_t* OverEnd(const FAST_STATE& f, uint32_t* distance) {
  if (!f.last_out) return nullptr;
  if (!f.last_word) {
    *distance = 0;
    return f.last_out + 4;
  }
  const uint32_t word = (uint32_t{f.last_word[0]} << 8) | f.last_word[1];
  *distance = word & ((1u << M) - 1);
  return f.last_out + ((((word >> M) + 3) + 3) & ~3u);
}

// The exact decoder's byte at out, a token's end.
template <int M>
inline uint8_t FastByteAt(const FAST_STATE& f, uint8_t* out) {
  uint32_t distance = 0;
  uint8_t* end = OverEnd<M>(f, &distance);
  if (out < end) return distance ? out[-static_cast<ptrdiff_t>(distance)] : f.past_byte;
  return f.shadow[out - f.shadow_at];
}

// The exact decoder's bytes from out on.
template <int M>
inline void FastRestore(const FAST_STATE& f, uint8_t* out) {
  std::memcpy(out, f.shadow + (out - f.shadow_at), 16);
  uint32_t distance = 0;
  uint8_t* end = OverEnd<M>(f, &distance);
  for (uint8_t* q = out; q < end; ++q) *q = distance ? q[-static_cast<ptrdiff_t>(distance)] : f.past_byte;
}

// Decodes whole groups from r.in / r.out while the pass, the input and the
// shadow leave room for one; r is left after the last token taken (the
// group finished exactly when the loop stops inside one).
template <int M>
__attribute__((target("ssse3,popcnt"), noinline)) int FastRun(LZ_RUN& r) {
  constexpr uint32_t kMask = (1u << M) - 1;
  // Distance 4 or more and at most 16 bytes.
  constexpr uint32_t kLongWord = 14u << M;
  const uint8_t* in = r.in;
  uint8_t* out = r.out;
  uint8_t* const limit = r.limit;
  const uint8_t* const in_stop = r.in_end - kFastGroupInput;
  FAST_STATE f;
  f.write_end = r.write_end;
  f.last_word = nullptr;
  f.last_out = nullptr;
  f.past_byte = 0;
  FastFill(f, out);
  auto stop_of = [&]() { return f.shadow_end - kFastGroupRoom < limit ? f.shadow_end - kFastGroupRoom : limit; };
  uint8_t* out_stop = stop_of();
  const uint8_t* last_word = nullptr;
  uint8_t* last_out = nullptr;

  // The exact decoder takes the group over from its k-th reference.
  auto finish = [&](uint32_t k, const uint8_t* p) -> int {
    const uint32_t flags = in[0];
    const GROUP_SHAPE& g = kShapes.shape[flags];
    f.last_word = last_word;
    f.last_out = last_out;
    FastRestore<M>(f, out);
    const uint32_t t = g.token[k];
    if (!DecodeTokens<M, false>(p, out, flags >> t, 8 - static_cast<int>(t), r.in_end, r.base, r.write_end))
      return kFastFailed;
    r.in = p;
    r.out = out;
    return kFastUntaken;
  };

  for (;;) {
    if (out >= out_stop || in >= in_stop) [[unlikely]] {
      if (out >= limit || in >= in_stop || f.write_end - out < kFastGroupRoom) break;
      FastRefresh(f, out);
      out_stop = stop_of();
    }
    const uint32_t flags = in[0];
    // The next shadow refresh reads the output a shadow's length ahead,
    // where the buffer is rarely in the first-level cache: asked for a
    // group at a time, its lines are there when the refresh and the group
    // writes that follow it come to them. The address may lie past the
    // buffer: a prefetch never faults, and it is formed as a number.
    _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(out) + kShadowSize), _MM_HINT_T0);
    Store64(out, Load64(in + 1));
    if (flags == 0) {
      // Eight literals: the next group's place needs no look-up.
      out += 8;
      in += 9;
      continue;
    }
    const GROUP_SHAPE& g = kShapes.shape[flags];
    out += g.lead;
    const uint32_t refs = g.refs;
    uint32_t k = 0;
    do {
      const uint8_t* const p = in + g.at[k];
      const uint32_t word = (uint32_t{p[0]} << 8) | p[1];
      const uint32_t distance = word & kMask;
      const uint32_t length = (word >> M) + 3;
      if (distance < 4 || word >= kLongWord) [[unlikely]] {
        if (distance == 3 && length == 3) {
          // Its fourth unit byte is the one past the write position.
          f.last_word = last_word;
          f.last_out = last_out;
          f.past_byte = FastByteAt<M>(f, out);
          _mm_storeu_si128(reinterpret_cast<__m128i*>(out), Pattern(out, 3));
          last_word = nullptr;
          last_out = out;
          out += 3;
        } else if (distance >= 4 && f.write_end - out >= static_cast<ptrdiff_t>(length) + 3 + kFastGroupRoom) {
          // Longer than 16: exactly its units, the last 16 ending with
          // them, so that the buffer past them is as the exact decoder
          // leaves it.
          const uint32_t units = (length + 3) & ~3u;
          if (distance >= 16) {
            const uint8_t* const src = out - distance;
            for (uint32_t j = 0; j + 16 < units; j += 16) Move16(out + j, src + j);
            Move16(out + units - 16, src + units - 16);
          } else {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), Pattern(out, distance));
            // Further on, a multiple of the distance of 16 or more serves;
            // the last 16 bytes come from the same phase of the history.
            const uint32_t step = kPatternDistance[distance];
            for (uint32_t j = 16; j + 16 < units; j += 16) Move16(out + j, out + j - step);
            const uint32_t tail = units - 16;
            Move16(out + tail, out + tail % distance - distance);
          }
          last_word = p;
          last_out = out;
          out += length;
          if (f.shadow_end - out < kFastGroupRoom) {
            FastFill(f, out);
            out_stop = stop_of();
          }
        } else {
          return finish(k, p);
        }
      } else {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), Pattern(out, distance));
        last_word = p;
        last_out = out;
        out += length;
      }
      Store64(out, Load64(p + 2));
      out += g.after[k];
    } while (++k < refs);
    in += 9 + __builtin_popcount(flags);
  }
  f.last_word = last_word;
  f.last_out = last_out;
  FastRestore<M>(f, out);
  r.in = in;
  r.out = out;
  return kFastStopped;
}
#endif

// Decodes groups until out reaches limit; kRunNeedInput when fewer bytes than
// one group may need remain and more input can follow.
template <int M, bool kInPlace>
KZ_LZ_NO_CROSSJUMP int Run(LZ_RUN& r, bool input_final) {
  const uint8_t* in = r.in;
  const uint8_t* const in_end = r.in_end;
  uint8_t* out = r.out;
  uint8_t* const base = r.base;
  uint8_t* const write_end = r.write_end;
  uint8_t* const limit = r.limit;
  int result = kRunLimit;
#if KZ_LZ_FAST
  // Groups to decode here before the wide decoder is tried again, after it
  // met a token it does not take.
  [[maybe_unused]] uint32_t fast_wait = 0;
#endif
  while (out < limit) {
#if KZ_LZ_FAST
    // Methods 1-3 have mostly references the wide loop does not take; from
    // method 10 on, fewer and longer references decode as fast without it.
    if constexpr (!kInPlace && M >= 4 && M <= kFastLastMethod) {
      if (fast_wait) {
        --fast_wait;
      } else if (FastUsable<M>(r, in, out)) {
        r.in = in;
        r.out = out;
        const int exit = FastRun<M>(r);
        in = r.in;
        out = r.out;
        if (exit == kFastFailed) {
          result = kRunFailed;
          break;
        }
        fast_wait = exit == kFastUntaken ? 64 : 1;
        continue;
      }
    }
#endif
    const bool check_input = static_cast<size_t>(in_end - in) < KZLZ_GROUP_MAX_INPUT;
    if (check_input && !input_final) {
      result = kRunNeedInput;
      break;
    }
    if (check_input && in >= in_end) {
      result = kRunFailed;
      break;
    }
    uint32_t flags = *in++;
    if (flags == 0) {
      if (check_input && in_end - in < 8) {
        result = kRunFailed;
        break;
      }
      uint8_t* bound = WriteBound<kInPlace>(write_end, in + 8);
      if (bound - out < 8) {
        result = kRunFailed;
        break;
      }
      Store64(out, Load64(in));
      in += 8;
      out += 8;
      continue;
    }
    if (!check_input) {
      // Each low nibble's code jumps to the high nibble's from its own
      // place, so the prediction of that jump keys on the low nibble.
      static void* const kLow[16] = {&&L0, &&L1, &&L2,  &&L3,  &&L4,  &&L5,  &&L6,  &&L7,
                                     &&L8, &&L9, &&L10, &&L11, &&L12, &&L13, &&L14, &&L15};
      static void* const kHigh[16] = {&&H0, &&H1, &&H2,  &&H3,  &&H4,  &&H5,  &&H6,  &&H7,
                                      &&H8, &&H9, &&H10, &&H11, &&H12, &&H13, &&H14, &&H15};
      // The same without bound checks, for a group that cannot pass them:
      // every distance reaches inside the output and its largest output
      // fits (in place, the unread input bounds the writes: always checked).
      static void* const kLowFree[16] = {&&LF0, &&LF1, &&LF2,  &&LF3,  &&LF4,  &&LF5,  &&LF6,  &&LF7,
                                         &&LF8, &&LF9, &&LF10, &&LF11, &&LF12, &&LF13, &&LF14, &&LF15};
      static void* const kHighFree[16] = {&&HF0, &&HF1, &&HF2,  &&HF3,  &&HF4,  &&HF5,  &&HF6,  &&HF7,
                                          &&HF8, &&HF9, &&HF10, &&HF11, &&HF12, &&HF13, &&HF14, &&HF15};
      constexpr ptrdiff_t kGroupUnits = 8 * static_cast<ptrdiff_t>((File_LzMaxLength(M) + 3) & ~3u);
      if (!kInPlace && out - base > static_cast<ptrdiff_t>(File_LzMaxDistance(M)) &&
          write_end - out >= kGroupUnits)
        goto* kLowFree[flags & 15];
      goto* kLow[flags & 15];
#define KZ_LZ_LOW(n)                                                          \
  L##n : if (!DecodeNibble<M, kInPlace, true, n, 0>(in, out, base, write_end)) \
      goto failed_group;                                                      \
  goto* kHigh[flags >> 4];                                                    \
  LF##n : DecodeNibble<M, kInPlace, false, n, 0>(in, out, base, write_end);   \
  goto* kHighFree[flags >> 4];
#define KZ_LZ_HIGH(n)                                                         \
  H##n : if (!DecodeNibble<M, kInPlace, true, n, 0>(in, out, base, write_end)) \
      goto failed_group;                                                      \
  continue;                                                                   \
  HF##n : DecodeNibble<M, kInPlace, false, n, 0>(in, out, base, write_end);   \
  continue;
      KZ_LZ_LOW(0) KZ_LZ_LOW(1) KZ_LZ_LOW(2) KZ_LZ_LOW(3) KZ_LZ_LOW(4) KZ_LZ_LOW(5)
      KZ_LZ_LOW(6) KZ_LZ_LOW(7) KZ_LZ_LOW(8) KZ_LZ_LOW(9) KZ_LZ_LOW(10) KZ_LZ_LOW(11)
      KZ_LZ_LOW(12) KZ_LZ_LOW(13) KZ_LZ_LOW(14) KZ_LZ_LOW(15)
      KZ_LZ_HIGH(0) KZ_LZ_HIGH(1) KZ_LZ_HIGH(2) KZ_LZ_HIGH(3) KZ_LZ_HIGH(4) KZ_LZ_HIGH(5)
      KZ_LZ_HIGH(6) KZ_LZ_HIGH(7) KZ_LZ_HIGH(8) KZ_LZ_HIGH(9) KZ_LZ_HIGH(10) KZ_LZ_HIGH(11)
      KZ_LZ_HIGH(12) KZ_LZ_HIGH(13) KZ_LZ_HIGH(14) KZ_LZ_HIGH(15)
#undef KZ_LZ_LOW
#undef KZ_LZ_HIGH
    failed_group:
      result = kRunFailed;
      break;
    }
    if (!DecodeTokens<M, kInPlace>(in, out, flags, 8, in_end, base, write_end)) {
      result = kRunFailed;
      break;
    }
  }
  r.in = in;
  r.out = out;
  return result;
}

// Where compressed bytes come from: a fixed range, or a reader that refills
// an input buffer.
struct LZ_SOURCE {
  FILE_BLOCK_READER reader;
  void* context;
  uint32_t remaining;  // stored bytes not yet asked of the reader
  uint8_t* buffer;
  uint32_t buffer_size;
};

// Moves the unread bytes to the buffer's start and reads after them.
inline int Refill(LZ_SOURCE& s, LZ_RUN& r) {
  size_t unread = static_cast<size_t>(r.in_end - r.in);
  std::memmove(s.buffer, r.in, unread);
  uint32_t want = s.buffer_size - static_cast<uint32_t>(unread);
  if (want > s.remaining) want = s.remaining;
  if (want && !s.reader(s.context, s.buffer + unread, want)) return 0;
  s.remaining -= want;
  r.in = s.buffer;
  r.in_end = s.buffer + unread + want;
  return 1;
}

// Runs passes until the output is complete. Without a window (window null)
// the output is produced in place in the destination. With one, all but the
// last groups still go straight to the destination (a group started a
// margin before the size cannot pass it); the rest is produced in the
// window after the history it may reach back into, and handed over
// whenever the window fills, keeping the method's largest distance.
template <int M, bool kInPlace>
uint32_t Decode(LZ_RUN& r, LZ_SOURCE* source, uint8_t* destination, uint32_t size,
                uint8_t* window, uint32_t window_size) {
  constexpr uint32_t kHistory = File_LzMaxDistance(M);
  // A valid group started before a pause point adds at most the margin plus
  // the 4-byte rule's overrun.
  constexpr uint32_t kReserve = File_LzGroupMargin(M) + 4;
  auto run_to_limit = [&]() -> bool {
    for (;;) {
      const bool final_input = !source || source->remaining == 0;
      const int status = Run<M, kInPlace>(r, final_input);
      if (status == kRunFailed) return false;
      if (status == kRunLimit) return true;
      if (!Refill(*source, r)) return false;
    }
  };
  if (!window) return run_to_limit() ? size : 0;

  uint32_t handed = 0;
  if (size > kReserve) {
    r.base = destination;
    r.out = destination;
    r.write_end = destination + size;
    r.limit = destination + (size - kReserve);
    if (!run_to_limit()) return 0;
    handed = static_cast<uint32_t>(r.out - destination);
    if (handed >= size) return size;
  }
  uint32_t keep = handed < kHistory ? handed : kHistory;
  uint32_t left = size - handed;
  if (keep >= window_size) return 0;
  std::memcpy(window, destination + handed - keep, keep);
  uint8_t* pause = nullptr;
  if (window_size - keep < kReserve || left > window_size - keep - kReserve) {
    if (window_size > kReserve + kHistory + 16) {
      pause = window + (window_size - kReserve);
    } else if (left > window_size - keep) {
      return 0;  // too small for this method's margin and history
    }
  }
  r.base = window;
  r.out = window + keep;
  r.write_end = window + window_size;
  uint8_t* resume = r.out;
  r.limit = pause && static_cast<uint32_t>(pause - resume) < left ? pause : resume + left;
  for (;;) {
    if (!run_to_limit()) return 0;
    const uint32_t produced = static_cast<uint32_t>(r.out - resume);
    if (produced >= left) {
      std::memcpy(destination + handed, resume, left);
      return size;
    }
    std::memcpy(destination + handed, resume, produced);
    handed += produced;
    left -= produced;
    keep = static_cast<uint32_t>(r.out - window);
    if (keep > kHistory) keep = kHistory;
    std::memmove(window, r.out - keep, keep);
    resume = window + keep;
    r.out = resume;
    r.limit = static_cast<uint32_t>(pause - resume) < left ? pause : resume + left;
  }
}

inline bool Overlaps(const void* a, size_t a_size, const void* b, size_t b_size) {
  uintptr_t pa = reinterpret_cast<uintptr_t>(a), pb = reinterpret_cast<uintptr_t>(b);
  return pa < pb + b_size && pb < pa + a_size;
}

template <int M>
uint32_t DecodeInMemory(void* destination, uint32_t destination_capacity, const void* stream,
                        uint32_t stream_size, void* window, uint32_t window_size, uint32_t size) {
  if (size == 0 || !destination || !stream || destination_capacity < size) return 0;
  uint8_t* dst = static_cast<uint8_t*>(destination);
  const uint8_t* in = static_cast<const uint8_t*>(stream);
  if (window == destination) window = nullptr;
  LZ_RUN r{in, in + stream_size, dst, dst, dst + destination_capacity, dst + size};
  if (window) {
    // The window is emptied into the destination while input is still
    // unread, so neither may share bytes with the input or each other.
    if (Overlaps(window, window_size, in, stream_size) ||
        Overlaps(window, window_size, dst, destination_capacity) ||
        Overlaps(in, stream_size, dst, destination_capacity))
      return 0;
    return Decode<M, false>(r, nullptr, dst, size, static_cast<uint8_t*>(window), window_size);
  }
  if (Overlaps(in, stream_size, dst, destination_capacity)) {
    if (in < dst) return 0;  // expanding forward would overwrite unread input
    return Decode<M, true>(r, nullptr, dst, size, nullptr, 0);
  }
  return Decode<M, false>(r, nullptr, dst, size, nullptr, 0);
}

template <int M>
uint32_t DecodeStreamed(void* destination, uint32_t destination_capacity, void* window,
                        uint32_t window_size, FILE_BLOCK_READER reader, void* reader_context,
                        uint32_t stream_size, void* input, uint32_t input_size, uint32_t size) {
  if (size == 0 || !destination || !reader || !input || input_size < KZLZ_GROUP_MAX_INPUT ||
      destination_capacity < size)
    return 0;
  uint8_t* dst = static_cast<uint8_t*>(destination);
  uint8_t* buffer = static_cast<uint8_t*>(input);
  if (Overlaps(buffer, input_size, dst, destination_capacity)) return 0;
  if (window && (Overlaps(window, window_size, buffer, input_size) ||
                 Overlaps(window, window_size, dst, destination_capacity)))
    return 0;
  LZ_SOURCE source{reader, reader_context, stream_size, buffer, input_size};
  LZ_RUN r{buffer, buffer, dst, dst, dst + destination_capacity, dst + size};
  return Decode<M, false>(r, &source, dst, size, static_cast<uint8_t*>(window), window_size);
}

}  // namespace lz_block_local

const FILE_LZ_DECODER File_DecodeLzMethod[KZLZ_METHOD_COUNT] = {
    lz_block_local::DecodeInMemory<1>,  lz_block_local::DecodeInMemory<2>,
    lz_block_local::DecodeInMemory<3>,  lz_block_local::DecodeInMemory<4>,
    lz_block_local::DecodeInMemory<5>,  lz_block_local::DecodeInMemory<6>,
    lz_block_local::DecodeInMemory<7>,  lz_block_local::DecodeInMemory<8>,
    lz_block_local::DecodeInMemory<9>,  lz_block_local::DecodeInMemory<10>,
    lz_block_local::DecodeInMemory<11>, lz_block_local::DecodeInMemory<12>,
    lz_block_local::DecodeInMemory<13>, lz_block_local::DecodeInMemory<14>,
    lz_block_local::DecodeInMemory<15>,
};

const FILE_LZ_STREAM_DECODER File_StreamDecodeLzMethod[KZLZ_METHOD_COUNT] = {
    lz_block_local::DecodeStreamed<1>,  lz_block_local::DecodeStreamed<2>,
    lz_block_local::DecodeStreamed<3>,  lz_block_local::DecodeStreamed<4>,
    lz_block_local::DecodeStreamed<5>,  lz_block_local::DecodeStreamed<6>,
    lz_block_local::DecodeStreamed<7>,  lz_block_local::DecodeStreamed<8>,
    lz_block_local::DecodeStreamed<9>,  lz_block_local::DecodeStreamed<10>,
    lz_block_local::DecodeStreamed<11>, lz_block_local::DecodeStreamed<12>,
    lz_block_local::DecodeStreamed<13>, lz_block_local::DecodeStreamed<14>,
    lz_block_local::DecodeStreamed<15>,
};

uint32_t File_DecompressBlock(const void* block, uint32_t block_size, void* destination,
                              uint32_t destination_capacity, void* window, uint32_t window_size) {
  if (!block || !destination) return 0;
  const uint8_t* bytes = static_cast<const uint8_t*>(block);
  if (block_size >= sizeof(KZZLIB_BLOCK_HEADER) &&
      Util_LoadBigEndian32(bytes) == KZZLIB_BLOCK_TAG) {
    uint32_t size = Util_LoadBigEndian32(bytes + 4);
    uint32_t stored = Util_LoadBigEndian32(bytes + 8);
    if (size == 0 || size > destination_capacity ||
        stored > block_size - sizeof(KZZLIB_BLOCK_HEADER))
      return 0;
    // A stream that ends before the header's size leaves stale bytes behind:
    // only the full size counts as success.
    uint32_t length = size;
    if (!File_InflateBlock(destination, &length, bytes + sizeof(KZZLIB_BLOCK_HEADER), stored))
      return 0;
    return length == size ? size : 0;
  }
  if (block_size < sizeof(KZLZ_BLOCK_HEADER)) return 0;
  uint32_t size = Util_LoadBigEndian32(bytes + 4);
  uint32_t method = Util_LoadBigEndian32(bytes + 16);
  if (method < 1 || method > KZLZ_METHOD_COUNT) return 0;
  return File_DecodeLzMethod[method - 1](destination, destination_capacity,
                                         bytes + sizeof(KZLZ_BLOCK_HEADER),
                                         block_size - sizeof(KZLZ_BLOCK_HEADER), window,
                                         window_size, size);
}

uint32_t File_DecompressStream(FILE_BLOCK_READER reader, void* reader_context, uint32_t stored_size,
                               void* destination, uint32_t destination_capacity, void* input,
                               uint32_t input_size, void* window, uint32_t window_size) {
  if (!reader || !input || input_size < KZLZ_STREAM_MIN_INPUT) return 0;
  if (window && window_size < KZLZ_STREAM_MIN_WINDOW) return 0;
  if (stored_size < sizeof(KZLZ_BLOCK_HEADER)) return 0;
  uint8_t header[sizeof(KZLZ_BLOCK_HEADER)];
  if (!reader(reader_context, header, sizeof(header))) return 0;
  if (Util_LoadBigEndian32(header) != KZLZ_BLOCK_MAGIC) return 0;
  uint32_t size = Util_LoadBigEndian32(header + 4);
  uint32_t method = Util_LoadBigEndian32(header + 16);
  if (method < 1 || method > KZLZ_METHOD_COUNT) return 0;
  return File_StreamDecodeLzMethod[method - 1](
      destination, destination_capacity, window, window_size, reader, reader_context,
      stored_size - sizeof(KZLZ_BLOCK_HEADER), input, input_size, size);
}

#undef KZ_LZ_INLINE
#undef KZ_LZ_NO_CROSSJUMP
