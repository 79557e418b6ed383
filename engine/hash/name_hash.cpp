#include "engine/hash/name_hash.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Names are hashed sixteen characters per step with slicing tables where the
// text allows it, byte by byte otherwise. A word is read only when it cannot
// cross into the next page, so reading a few bytes past a name's NUL never
// faults; those bytes never reach the CRC. AddressSanitizer would report the
// over-read, and ThreadSanitizer could take it for a race with a writer of
// the neighbouring bytes, so the walkers are not instrumented (their callers
// still are).

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NAME_HASH_ASAN 1
#endif
#if __has_feature(thread_sanitizer)
#define NAME_HASH_TSAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(NAME_HASH_ASAN)
#define NAME_HASH_UNCHECKED __attribute__((no_sanitize_address))
#elif defined(__SANITIZE_THREAD__) || defined(NAME_HASH_TSAN)
#define NAME_HASH_UNCHECKED __attribute__((no_sanitize_thread))
#else
#define NAME_HASH_UNCHECKED
#endif

namespace name_hash_local {

constexpr int kSlices = 16;

struct SLICE_TABLES {
  uint32_t t[kSlices][256];
};

// t[0] is the standard table; t[k][i] is byte i followed by k zero bytes.
constexpr SLICE_TABLES MakeSlices() {
  SLICE_TABLES s{};
  for (int i = 0; i < 256; ++i) s.t[0][i] = KZCRC32_TABLE.entry[i];
  for (int k = 1; k < kSlices; ++k)
    for (int i = 0; i < 256; ++i)
      s.t[k][i] = (s.t[k - 1][i] >> 8) ^ s.t[0][s.t[k - 1][i] & 0xFF];
  return s;
}

constexpr SLICE_TABLES kTables = MakeSlices();

constexpr uintptr_t kPage = 4096;

enum FOLD { FOLD_NONE, FOLD_LOWER, FOLD_UPPER };

// A load that stays inside the caller's buffer, so it keeps the sanitizer's checks.
inline uint64_t LoadInside64(const uint8_t* p) {
  uint64_t v;
  __builtin_memcpy(&v, p, 8);
  return v;
}

// 1 when n bytes at p lie inside one page.
inline bool InPage(const void* p, uintptr_t n) {
  return (reinterpret_cast<uintptr_t>(p) & (kPage - 1)) <= kPage - n;
}

inline uint32_t StepByte(uint32_t s, uint32_t b) {
  return (s >> 8) ^ kTables.t[0][(s ^ b) & 0xFF];
}

// Only the look-ups of the first four bytes wait for the state; the others
// are summed apart so that the chain from one step to the next stays short.
inline uint32_t Step8(uint32_t s, uint64_t w) {
  const uint32_t ahead = (kTables.t[3][(w >> 32) & 0xFF] ^ kTables.t[2][(w >> 40) & 0xFF]) ^
                         (kTables.t[1][(w >> 48) & 0xFF] ^ kTables.t[0][w >> 56]);
  const uint32_t x = static_cast<uint32_t>(w) ^ s;
  return ahead ^ ((kTables.t[7][x & 0xFF] ^ kTables.t[6][(x >> 8) & 0xFF]) ^
                  (kTables.t[5][(x >> 16) & 0xFF] ^ kTables.t[4][x >> 24]));
}

// T is kTables, or kLowerTables for a first step from state 0 (below).
inline uint32_t Step16(uint32_t s, uint64_t a, uint64_t b, const SLICE_TABLES& T = kTables) {
  const uint32_t ahead =
      ((T.t[11][(a >> 32) & 0xFF] ^ T.t[10][(a >> 40) & 0xFF]) ^
       (T.t[9][(a >> 48) & 0xFF] ^ T.t[8][a >> 56])) ^
      (((T.t[7][b & 0xFF] ^ T.t[6][(b >> 8) & 0xFF]) ^
        (T.t[5][(b >> 16) & 0xFF] ^ T.t[4][(b >> 24) & 0xFF])) ^
       ((T.t[3][(b >> 32) & 0xFF] ^ T.t[2][(b >> 40) & 0xFF]) ^
        (T.t[1][(b >> 48) & 0xFF] ^ T.t[0][b >> 56])));
  const uint32_t x = static_cast<uint32_t>(a) ^ s;
  return ahead ^ ((T.t[15][x & 0xFF] ^ T.t[14][(x >> 8) & 0xFF]) ^
                  (T.t[13][(x >> 16) & 0xFF] ^ T.t[12][x >> 24]));
}

// The first k (0..7) bytes of w in one round of independent look-ups: byte i
// is followed by k - 1 - i more bytes. Positions past k index entry 0 of some
// table, which is 0 in every table.
inline uint32_t StepPartial(uint32_t s, uint64_t w, uint32_t k, const SLICE_TABLES& T = kTables) {
  const uint64_t x = (w ^ s) & ((uint64_t{1} << (8 * k)) - 1);
  uint32_t r = static_cast<uint32_t>(uint64_t{s} >> (8 * k));
  for (uint32_t i = 0; i < 8; ++i) r ^= T.t[(k - 1 - i) & 15][(x >> (8 * i)) & 0xFF];
  return r;
}

// The first k (0..15) bytes of the 16 in a (first 8) and b.
inline uint32_t StepTail(uint32_t s, uint64_t a, uint64_t b, uint32_t k) {
  if (k >= 8) return StepPartial(Step8(s, a), b, k - 8);
  return StepPartial(s, a, k);
}

// The same from state 0, where no byte meets the state: byte i of the k is
// looked up in T as followed by k - 1 - i more.
inline uint32_t StepTailFromZero(uint64_t a, uint64_t b, uint32_t k, const SLICE_TABLES& T) {
  if (k < 8) return StepPartial(0, a, k, T);
  // The first eight bytes all count: tables k - 8 + 7 down to k - 8, at fixed
  // distances from one start.
  const uint32_t(*t)[256] = T.t + (k - 8);
  return StepPartial(0, b, k - 8, T) ^
         ((t[7][a & 0xFF] ^ t[6][(a >> 8) & 0xFF]) ^ (t[5][(a >> 16) & 0xFF] ^ t[4][(a >> 24) & 0xFF])) ^
         ((t[3][(a >> 32) & 0xFF] ^ t[2][(a >> 40) & 0xFF]) ^ (t[1][(a >> 48) & 0xFF] ^ t[0][a >> 56]));
}

template <FOLD kFold>
constexpr uint32_t FoldChar(uint32_t c) {
  if (kFold == FOLD_LOWER) return c + (static_cast<uint32_t>(c - 'A' < 26u) << 5);
  if (kFold == FOLD_UPPER) return c - (static_cast<uint32_t>(c - 'a' < 26u) << 5);
  return c;
}

// The CRC is linear: a step from state s over bytes w is the step from s over
// zero bytes plus the step from state 0 over w. From state 0 no byte meets the
// state, so a table can fold each byte as it looks it up, and the start
// state's part of a text's first step is a constant of its length. So the
// lower-case form's first step, all a name under 16 characters has, folds no
// bytes: the fold's four operations otherwise stand before every look-up of
// the step. Later steps meet the state and fold their bytes first.
constexpr SLICE_TABLES MakeLowerSlices() {
  SLICE_TABLES s{};
  for (int k = 0; k < kSlices; ++k)
    for (uint32_t i = 0; i < 256; ++i) s.t[k][i] = kTables.t[k][FoldChar<FOLD_LOWER>(i)];
  return s;
}

constexpr SLICE_TABLES kLowerTables = MakeLowerSlices();

struct START_STEPS {
  uint32_t k[17];  // the start state stepped over k zero bytes
};

constexpr START_STEPS MakeStartSteps() {
  START_STEPS z{};
  for (int k = 0; k <= 16; ++k) {
    uint32_t s = 0xFFFFFFFFu;
    for (int i = 0; i < k; ++i) s = (s >> 8) ^ kTables.t[0][s & 0xFF];
    z.k[k] = s;
  }
  return z;
}

constexpr START_STEPS kStartSteps = MakeStartSteps();

#if defined(__SSE2__)
// Folds the letters among 16 bytes: moved by 0x7F - last letter, the 26
// letters are the only bytes above 0x7F - 26 as signed values (every other
// byte wraps to below it).
template <FOLD kFold>
inline __m128i FoldBytes(__m128i v) {
  if (kFold == FOLD_NONE) return v;
  const char last = kFold == FOLD_LOWER ? 'Z' : 'z';
  const __m128i moved = _mm_add_epi8(v, _mm_set1_epi8(static_cast<char>(0x7F - last)));
  const __m128i letter = _mm_cmpgt_epi8(moved, _mm_set1_epi8(0x7F - 26));
  return _mm_xor_si128(v, _mm_and_si128(letter, _mm_set1_epi8(0x20)));
}

// Hashes k (1..16) bytes of v; 16 means the text goes on.
template <FOLD kFold>
inline uint32_t StepBlock(uint32_t s, __m128i v, uint32_t k) {
  v = FoldBytes<kFold>(v);
  const uint64_t a = static_cast<uint64_t>(_mm_cvtsi128_si64(v));
  const uint64_t b = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)));
  return k == 16 ? Step16(s, a, b) : StepTail(s, a, b, k);
}
#endif

// Index of the lowest set bit of a 16-bit mask, 16 when none is set. Where
// a name ends is not predictable, so this must not become a branch: the
// work after a mispredicted branch is redone, folding included.
inline uint32_t FirstSet16(uint32_t mask) {
  return static_cast<uint32_t>(__builtin_ctz(mask | 0x10000u));
}

inline uint32_t Clamp(int32_t maximum) {
  return static_cast<uint32_t>(maximum > KZHASH_MAX_CHARACTERS ? KZHASH_MAX_CHARACTERS : maximum);
}

// The walkers stay out of line and start on a cache line so that every form
// gets the same code layout; left to chance, layout moved the forms apart by
// more than their folding costs.
template <FOLD kFold>
NAME_HASH_UNCHECKED __attribute__((noinline, aligned(64)))
uint32_t NarrowRun(const char* text, int32_t maximum) {
  static_assert(kFold != FOLD_UPPER, "the narrow forms are plain and lower case");
  const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
  uint32_t left = Clamp(maximum);
  uint32_t s = 0xFFFFFFFFu;
#if defined(__SSE2__)
  // The lower-case form's first step (above); maximum is at least 1.
  if (kFold == FOLD_LOWER && InPage(p, 16)) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const uint32_t nul = static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())));
    uint32_t k = FirstSet16(nul);
    if (k > left) k = left;
    const uint64_t a = static_cast<uint64_t>(_mm_cvtsi128_si64(v));
    const uint64_t b = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)));
    s = kStartSteps.k[k] ^ (k == 16 ? Step16(0, a, b, kLowerTables) : StepTailFromZero(a, b, k, kLowerTables));
    if (k < 16) return s;
    p += 16;
    left -= 16;
  }
#endif
  while (left) {
#if defined(__SSE2__)
    if (InPage(p, 16)) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const uint32_t nul = static_cast<uint32_t>(
          _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())));
      uint32_t k = FirstSet16(nul);
      if (k > left) k = left;
      s = StepBlock<kFold>(s, v, k);
      if (k < 16) return s;
      p += 16;
      left -= 16;
      continue;
    }
#endif
    const uint32_t c = *p;
    if (!c) break;
    s = StepByte(s, FoldChar<kFold>(c));
    ++p;
    --left;
  }
  return s;
}

inline uint32_t StepWideChar(uint32_t s, uint32_t c) {
  if (c < 256) return StepByte(s, c);
  return StepByte(StepByte(s, c & 0xFF), c >> 8);
}

template <FOLD kFold>
NAME_HASH_UNCHECKED __attribute__((noinline, aligned(64)))
uint32_t WideRun(uint32_t s, const char16_t* text, int32_t maximum) {
  const char16_t* p = text;
  uint32_t left = Clamp(maximum);
  while (left) {
    uint32_t slow = 1;  // characters to take one at a time
#if defined(__SSE2__)
    if (InPage(p, 32)) {
      // Sixteen characters; while every one before the end is below 256 they
      // pack into sixteen bytes (the characters past the end may saturate).
      const __m128i zero = _mm_setzero_si128();
      const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
      const uint32_t nul = static_cast<uint32_t>(_mm_movemask_epi8(
          _mm_packs_epi16(_mm_cmpeq_epi16(v0, zero), _mm_cmpeq_epi16(v1, zero))));
      const uint32_t two = 0xFFFFu ^ static_cast<uint32_t>(_mm_movemask_epi8(
          _mm_packs_epi16(_mm_cmpeq_epi16(_mm_srli_epi16(v0, 8), zero),
                          _mm_cmpeq_epi16(_mm_srli_epi16(v1, 8), zero))));
      uint32_t k = FirstSet16(nul);
      if (k > left) k = left;
      const uint32_t first_two = FirstSet16(two);
      if (first_two >= k) {
        s = StepBlock<kFold>(s, _mm_packus_epi16(v0, v1), k);
        if (k < 16) return s;
        p += 16;
        left -= 16;
        continue;
      }
      slow = first_two ? first_two : 16;
    }
#endif
    for (; slow && left; --slow, --left, ++p) {
      const uint32_t c = *p;
      if (!c) return s;
      s = StepWideChar(s, FoldChar<kFold>(c));
    }
  }
  return s;
}

template <FOLD kFold>
inline uint32_t HashNarrow(const char* text, int32_t maximum) {
  if (!text || !text[0] || maximum <= 0) return 0;
  return ~NarrowRun<kFold>(text, maximum);
}

template <FOLD kFold>
inline uint32_t ContinueWide(uint32_t previous, const char16_t* text, int32_t maximum) {
  if (!text || !text[0] || maximum <= 0) return previous;
  return ~WideRun<kFold>(~previous, text, maximum);
}

}  // namespace name_hash_local

uint32_t Util_HashString(const char* text, int32_t maximum) {
  return name_hash_local::HashNarrow<name_hash_local::FOLD_NONE>(text, maximum);
}

uint32_t Util_HashStringLower(const char* text, int32_t maximum) {
  return name_hash_local::HashNarrow<name_hash_local::FOLD_LOWER>(text, maximum);
}

// A fresh hash is a continuation of the empty text's hash (0).
uint32_t Util_HashWideString(const char16_t* text, int32_t maximum) {
  return name_hash_local::ContinueWide<name_hash_local::FOLD_NONE>(0, text, maximum);
}

uint32_t Util_HashWideStringUpper(const char16_t* text, int32_t maximum) {
  return name_hash_local::ContinueWide<name_hash_local::FOLD_UPPER>(0, text, maximum);
}

uint32_t Util_HashWideStringLower(const char16_t* text, int32_t maximum) {
  return name_hash_local::ContinueWide<name_hash_local::FOLD_LOWER>(0, text, maximum);
}

uint32_t Util_ContinueHashWideString(uint32_t previous, const char16_t* text, int32_t maximum) {
  return name_hash_local::ContinueWide<name_hash_local::FOLD_NONE>(previous, text, maximum);
}

uint32_t Util_ContinueNameHash(uint32_t hash, const char16_t* text, int32_t maximum) {
  return Util_ContinueHashWideString(hash, text, maximum);
}

uint32_t Util_ContinueHashWideStringLower(uint32_t previous, const char16_t* text,
                                          int32_t maximum) {
  return name_hash_local::ContinueWide<name_hash_local::FOLD_LOWER>(previous, text, maximum);
}

uint32_t Util_Crc32(const void* bytes, int64_t count) {
  if (!bytes || count <= 0) return 0;
  uint32_t word;
  Util_Crc32Begin(&word);
  Util_Crc32AddBytes(&word, bytes, count);
  return Util_Crc32End(&word);
}

void Util_Crc32Begin(uint32_t* word) {
  if (word) *word = 0xFFFFFFFFu;
}

void Util_Crc32AddByte(uint32_t* word, uint8_t byte) {
  if (word) *word = name_hash_local::StepByte(*word, byte);
}

uint32_t Util_Crc32AddBytes(uint32_t* word, const void* bytes, int64_t count) {
  using namespace name_hash_local;
  if (!word) return 0;
  if (!bytes || count <= 0) return *word;
  const uint8_t* p = static_cast<const uint8_t*>(bytes);
  uint64_t left = static_cast<uint64_t>(count);
  uint32_t s = *word;
  // Whole buffers: no over-read, every byte counts.
  for (; left >= 16; left -= 16, p += 16) s = Step16(s, LoadInside64(p), LoadInside64(p + 8));
  for (; left; --left) s = StepByte(s, *p++);
  *word = s;
  return s;
}

uint32_t Util_Crc32End(const uint32_t* word) { return word ? ~*word : 0; }
