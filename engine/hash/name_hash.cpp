#include "engine/hash/name_hash.h"

// Names are hashed eight characters per step with slicing tables where the
// text allows it, byte by byte otherwise. A word is read only when it cannot
// cross into the next page, so reading a few bytes past a name's NUL never
// faults; those bytes never reach the CRC. AddressSanitizer would report the
// over-read, so the walkers are not instrumented (their callers still are).

#if defined(__SANITIZE_ADDRESS__) || defined(KZ_ASAN)
#define NAME_HASH_NO_ASAN __attribute__((no_sanitize_address))
#else
#define NAME_HASH_NO_ASAN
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

typedef uint64_t __attribute__((may_alias, aligned(1))) UNALIGNED_U64;

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;
constexpr uintptr_t kPage = 4096;

enum FOLD { FOLD_NONE, FOLD_LOWER, FOLD_UPPER };

NAME_HASH_NO_ASAN inline uint64_t Load64(const void* p) {
  return *static_cast<const UNALIGNED_U64*>(p);
}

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

inline uint64_t HasZeroByte(uint64_t v) { return (v - kOnes) & ~v & kHighs; }

inline uint32_t StepByte(uint32_t s, uint32_t b) {
  return (s >> 8) ^ kTables.t[0][(s ^ b) & 0xFF];
}

inline uint32_t Step8(uint32_t s, uint64_t w) {
  w ^= s;
  return kTables.t[7][w & 0xFF] ^ kTables.t[6][(w >> 8) & 0xFF] ^
         kTables.t[5][(w >> 16) & 0xFF] ^ kTables.t[4][(w >> 24) & 0xFF] ^
         kTables.t[3][(w >> 32) & 0xFF] ^ kTables.t[2][(w >> 40) & 0xFF] ^
         kTables.t[1][(w >> 48) & 0xFF] ^ kTables.t[0][w >> 56];
}

inline uint32_t Step16(uint32_t s, uint64_t a, uint64_t b) {
  a ^= s;
  return kTables.t[15][a & 0xFF] ^ kTables.t[14][(a >> 8) & 0xFF] ^
         kTables.t[13][(a >> 16) & 0xFF] ^ kTables.t[12][(a >> 24) & 0xFF] ^
         kTables.t[11][(a >> 32) & 0xFF] ^ kTables.t[10][(a >> 40) & 0xFF] ^
         kTables.t[9][(a >> 48) & 0xFF] ^ kTables.t[8][a >> 56] ^
         kTables.t[7][b & 0xFF] ^ kTables.t[6][(b >> 8) & 0xFF] ^
         kTables.t[5][(b >> 16) & 0xFF] ^ kTables.t[4][(b >> 24) & 0xFF] ^
         kTables.t[3][(b >> 32) & 0xFF] ^ kTables.t[2][(b >> 40) & 0xFF] ^
         kTables.t[1][(b >> 48) & 0xFF] ^ kTables.t[0][b >> 56];
}

template <FOLD kFold>
inline uint32_t FoldChar(uint32_t c) {
  if (kFold == FOLD_LOWER && c - 'A' < 26u) return c + 0x20;
  if (kFold == FOLD_UPPER && c - 'a' < 26u) return c - 0x20;
  return c;
}

// Folds the letters among eight bytes; bytes of 0x80 and above never change.
template <FOLD kFold>
inline uint64_t FoldBytes(uint64_t w) {
  if (kFold == FOLD_NONE) return w;
  constexpr uint32_t lo = kFold == FOLD_LOWER ? 'A' : 'a';
  constexpr uint32_t hi = lo + 25;
  const uint64_t low7 = w & ~kHighs;
  const uint64_t at_least_lo = low7 + (0x80 - lo) * kOnes;
  const uint64_t above_hi = low7 + (0x80 - hi - 1) * kOnes;
  const uint64_t letter = (at_least_lo ^ above_hi) & ~w & kHighs;
  return w ^ (letter >> 2);
}

// Four wide characters below 256 (high bytes zero) packed into four bytes.
inline uint64_t PackWide(uint64_t v) {
  v = (v | (v >> 8)) & 0x0000FFFF0000FFFFull;
  return (v | (v >> 16)) & 0xFFFFFFFFull;
}

template <FOLD kFold>
NAME_HASH_NO_ASAN uint32_t NarrowRun(uint32_t s, const char* text, int32_t maximum) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
  uint32_t left = static_cast<uint32_t>(maximum > KZHASH_MAX_CHARACTERS ? KZHASH_MAX_CHARACTERS
                                                                          : maximum);
  while (left >= 16 && InPage(p, 16)) {
    const uint64_t a = Load64(p), b = Load64(p + 8);
    if (HasZeroByte(a) | HasZeroByte(b)) break;
    s = Step16(s, FoldBytes<kFold>(a), FoldBytes<kFold>(b));
    p += 16;
    left -= 16;
  }
  if (left >= 8 && InPage(p, 8)) {
    const uint64_t a = Load64(p);
    if (!HasZeroByte(a)) {
      s = Step8(s, FoldBytes<kFold>(a));
      p += 8;
      left -= 8;
    }
  }
  for (; left; --left, ++p) {
    const uint32_t c = *p;
    if (!c) break;
    s = StepByte(s, FoldChar<kFold>(c));
  }
  return s;
}

template <FOLD kFold>
NAME_HASH_NO_ASAN uint32_t WideRun(uint32_t s, const char16_t* text, int32_t maximum) {
  constexpr uint64_t kHighBytes = 0xFF00FF00FF00FF00ull;
  constexpr uint64_t kOnes16 = 0x0001000100010001ull;
  constexpr uint64_t kHighs16 = 0x8000800080008000ull;
  const char16_t* p = text;
  uint32_t left = static_cast<uint32_t>(maximum > KZHASH_MAX_CHARACTERS ? KZHASH_MAX_CHARACTERS
                                                                          : maximum);
  while (left) {
    // Eight characters below 256 and none of them NUL: one 8-byte step.
    if (left >= 8 && InPage(p, 16)) {
      const uint64_t a = Load64(p), b = Load64(p + 4);
      const uint64_t zero = ((a - kOnes16) & ~a) | ((b - kOnes16) & ~b);
      if (!((a | b) & kHighBytes) && !(zero & kHighs16)) {
        s = Step8(s, FoldBytes<kFold>(PackWide(a) | (PackWide(b) << 32)));
        p += 8;
        left -= 8;
        continue;
      }
    }
    // Otherwise up to eight characters one at a time.
    for (int n = 0; n < 8 && left; ++n, --left, ++p) {
      const uint32_t c = *p;
      if (!c) return s;
      if (c < 256) {
        s = StepByte(s, FoldChar<kFold>(c));
      } else {
        s = StepByte(s, c & 0xFF);
        s = StepByte(s, c >> 8);
      }
    }
  }
  return s;
}

template <FOLD kFold>
inline uint32_t HashNarrow(const char* text, int32_t maximum) {
  if (!text || !text[0] || maximum <= 0) return 0;
  return ~NarrowRun<kFold>(0xFFFFFFFFu, text, maximum);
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
