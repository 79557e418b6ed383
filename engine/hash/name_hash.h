// Name hashes and CRC-32 checksums.
//
// Almost every identifier in the engine is a 32-bit name hash: the standard
// CRC-32 (reflected polynomial 0xEDB88320, start all ones, result inverted)
// of the name's text. The rules every form shares:
//   - a null text, an empty text, or a maximum length of 0 or less hash to 0,
//     which stands for "no name";
//   - the walk stops at the first NUL and after at most
//     KZHASH_MAX_CHARACTERS characters, whatever maximum the caller passes;
//   - narrow text feeds one byte per character; a wide character below 256
//     feeds one byte, any other two (low byte, then high byte), so ASCII text
//     hashes alike narrow and wide;
//   - the folding forms change only the 26 ASCII letters.
// Callers normally pass KZHASH_NO_LIMIT as the maximum.
//
// Compile-time hashes: Util_HashNameConst("SUCCESS") (constexpr) or the
// literal "SUCCESS"_kzhash (consteval) give the same value as
// Util_HashString / Util_HashWideString on that text, for use in constant
// tables, case labels and static_asserts:
//     constexpr uint32_t kHashSuccess = "SUCCESS"_kzhash;  // 0x504521A8
//     switch (hash) { case "SUCCESS"_kzhash: ... }
// Write the name as the system folds it (upper case for names compared with
// the upper-case forms); the constant forms do not fold.
//
// Running CRC word: a caller-owned uint32_t that Util_Crc32Begin sets to
// 0xFFFFFFFF, Util_Crc32AddByte/AddBytes advance and Util_Crc32End reads
// out (without changing it). To feed wide text into a running word with the
// name-hash rules, use *word = ~Util_ContinueHashWideString(~*word, text, n).
//
// Everything here is stateless and safe to call from any thread.
#pragma once
#include <cstddef>
#include <cstdint>

// The walk limit of every text hash, in characters.
constexpr int32_t KZHASH_MAX_CHARACTERS = 0x800000;
// The maximum callers pass when the text is NUL-terminated.
constexpr int32_t KZHASH_NO_LIMIT = 0x7FFFFFFF;

namespace kzhash_detail {

constexpr uint32_t kPolynomial = 0xEDB88320u;

struct CRC_TABLE {
  uint32_t entry[256];
};

constexpr CRC_TABLE MakeTable() {
  CRC_TABLE t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ kPolynomial : c >> 1;
    t.entry[i] = c;
  }
  return t;
}

}  // namespace kzhash_detail

// The standard table of the reflected polynomial; constant data.
inline constexpr kzhash_detail::CRC_TABLE KZCRC32_TABLE = kzhash_detail::MakeTable();
static_assert(KZCRC32_TABLE.entry[1] == 0x77073096u && KZCRC32_TABLE.entry[255] == 0x2D02EF8Du,
              "CRC-32 table");

// Compile-time name hash of a narrow NUL-terminated text (no folding, no
// limit beyond KZHASH_MAX_CHARACTERS). Equals Util_HashString(text, KZHASH_NO_LIMIT).
constexpr uint32_t Util_HashNameConst(const char* text) {
  if (!text || !text[0]) return 0;
  uint32_t s = 0xFFFFFFFFu;
  for (int32_t i = 0; i < KZHASH_MAX_CHARACTERS && text[i]; ++i)
    s = (s >> 8) ^ KZCRC32_TABLE.entry[(s ^ static_cast<uint8_t>(text[i])) & 0xFF];
  return ~s;
}

// "NAME"_kzhash: the name hash of a literal, always computed at compile time.
consteval uint32_t operator""_kzhash(const char* text, size_t) { return Util_HashNameConst(text); }

static_assert("abc"_kzhash == 0x352441C2u && "SUCCESS"_kzhash == 0x504521A8u, "name hash");

// Text hashes: (text, maximum length in characters).
uint32_t Util_HashString(const char* text, int32_t maximum);
uint32_t Util_HashStringLower(const char* text, int32_t maximum);
uint32_t Util_HashWideString(const char16_t* text, int32_t maximum);
uint32_t Util_HashWideStringUpper(const char16_t* text, int32_t maximum);
uint32_t Util_HashWideStringLower(const char16_t* text, int32_t maximum);

// The hash of the previous text followed by this one. A null or empty text
// or a maximum of 0 or less returns previous unchanged; continuing 0 is the
// same as hashing afresh.
uint32_t Util_ContinueHashWideString(uint32_t previous, const char16_t* text, int32_t maximum);
uint32_t Util_ContinueHashWideStringLower(uint32_t previous, const char16_t* text, int32_t maximum);
// The name hash of the name `hash` stands for followed by the text: the
// continued wide-text hash under its name-hash name (0 starts afresh).
uint32_t Util_ContinueNameHash(uint32_t hash, const char16_t* text, int32_t maximum);

// CRC-32 of exactly count bytes (zero bytes included); zlib's crc32 of the
// same bytes. A count of 0 or less gives 0.
uint32_t Util_Crc32(const void* bytes, int64_t count);

// The running word.
void Util_Crc32Begin(uint32_t* word);
void Util_Crc32AddByte(uint32_t* word, uint8_t byte);
// Count steps (none when count is 0 or less); returns the running word.
uint32_t Util_Crc32AddBytes(uint32_t* word, const void* bytes, int64_t count);
// The checksum so far (the inverse of the word); the word is left as it is.
uint32_t Util_Crc32End(const uint32_t* word);
