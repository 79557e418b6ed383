/*
 * Holds the name-hash functions, narrow and wide, plain and case-folded, to fixed values and to a
 * slow reference model. ModelBytes turns a text into the bytes it should feed, cut and folded, and
 * ModelCrc runs the CRC over them; ModelHash joins the two and settles the empty cases. Later
 * tests cover continuing a hash, the length cap, reads next to an inaccessible page, the running
 * CRC word and names built from a format. The random tests use fixed seeds, so a failure comes
 * back on the next run.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/hash/name_format.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/window.h"

namespace name_hash_test {

namespace {

// Bit-at-a-time CRC-32 over the bytes the name-hash rules feed; the model
// every fast path is checked against.
uint32_t ModelCrc(uint32_t s, const std::vector<uint8_t>& bytes) {
  // The state goes in and comes out uninverted, so a caller passes 0xFFFFFFFF to start and inverts
  // the result itself.
  for (uint8_t b : bytes) {
    s ^= b;
    // In this reflected form the bit shifted out at the low end decides whether the polynomial is
    // mixed in: a state of 1 becomes 0xEDB88320, a state of 2 becomes 1.
    for (int k = 0; k < 8; ++k) s = (s & 1) ? (s >> 1) ^ 0xEDB88320u : s >> 1;
  }
  return s;
}

enum Fold { kNone, kLower, kUpper };

// Upper and lower case lie 32 apart, so 'A' (65) becomes 'a' (97). Codes outside the 26 letters
// come back unchanged, 0xC1 and wide characters among them.
uint32_t ModelFold(uint32_t c, Fold f) {
  if (f == kLower && c >= 'A' && c <= 'Z') return c + 32;
  if (f == kUpper && c >= 'a' && c <= 'z') return c - 32;
  return c;
}

// The maximum counts characters, not bytes: a character of 256 or more uses up one of them but
// adds two bytes to the result.
template <typename CH>
std::vector<uint8_t> ModelBytes(const CH* text, int64_t maximum, Fold f) {
  std::vector<uint8_t> out;
  if (maximum > 0x800000) maximum = 0x800000;
  for (int64_t i = 0; i < maximum && text[i]; ++i) {
    // Without the unsigned cast a narrow 0xE9 would widen to 0xFFFFFFE9 where char is signed, pass
    // the test for 256 below and add a second byte.
    uint32_t c = ModelFold(static_cast<std::make_unsigned_t<CH>>(text[i]), f);
    out.push_back(static_cast<uint8_t>(c & 0xFF));
    // The low byte goes first, so 0x03A9 adds 0xA9 and then 0x03.
    if (c >= 256) out.push_back(static_cast<uint8_t>(c >> 8));
  }
  return out;
}

template <typename CH>
uint32_t ModelHash(const CH* text, int64_t maximum, Fold f) {
  // Null must be caught before the text is read. The other two cases would give 0 anyway: with no
  // bytes the state stays 0xFFFFFFFF, whose inverse is 0.
  if (!text || !text[0] || maximum <= 0) return 0;
  return ~ModelCrc(0xFFFFFFFFu, ModelBytes(text, maximum, f));
}

}  // namespace

TEST(NameHash, KnownValuesNarrowWideAndCompileTime) {
  struct {
    const char* narrow;
    const char16_t* wide;
    uint32_t hash;
  } cases[] = {
      {"abc", u"abc", 0x352441C2u},
      {"SUCCESS", u"SUCCESS", 0x504521A8u},
      {"123456789", u"123456789", 0xCBF43926u},
      {"a", u"a", 0xE8B7BE43u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Util_HashString(c.narrow, KZHASH_NO_LIMIT), c.hash) << c.narrow;
    EXPECT_EQ(Util_HashWideString(c.wide, KZHASH_NO_LIMIT), c.hash) << c.narrow;
    // The constexpr function is called at run time here; the static_asserts below force it through
    // the compiler as well.
    EXPECT_EQ(Util_HashNameConst(c.narrow), c.hash) << c.narrow;
  }
  static_assert(Util_HashNameConst("SUCCESS") == 0x504521A8u);
  static_assert("123456789"_kzhash == 0xCBF43926u);
  static_assert(Util_HashNameConst("") == 0 && Util_HashNameConst(nullptr) == 0);
  // A case label must be a constant, so this compiles only if the literal hashes at compile time,
  // and it reaches the break only if the run-time hash agrees.
  switch (Util_HashString("SUCCESS", KZHASH_NO_LIMIT)) {
    case "SUCCESS"_kzhash: break;
    default: ADD_FAILURE() << "literal hash differs";
  }
}

TEST(NameHash, NullEmptyAndNonPositiveMaximumGiveZero) {
  for (int32_t maximum : {KZHASH_NO_LIMIT, 0, -1, INT32_MIN}) {
    // KZHASH_NO_LIMIT is the one maximum here under which "abc" has a real hash, so the checks on
    // that text skip it.
    const bool limited = maximum <= 0;
    EXPECT_EQ(Util_HashString(nullptr, maximum), 0u);
    EXPECT_EQ(Util_HashString("", maximum), 0u);
    EXPECT_EQ(Util_HashStringLower(nullptr, maximum), 0u);
    EXPECT_EQ(Util_HashWideString(nullptr, maximum), 0u);
    EXPECT_EQ(Util_HashWideString(u"", maximum), 0u);
    EXPECT_EQ(Util_HashWideStringUpper(u"", maximum), 0u);
    EXPECT_EQ(Util_HashWideStringLower(nullptr, maximum), 0u);
    if (limited) {
      EXPECT_EQ(Util_HashString("abc", maximum), 0u);
      EXPECT_EQ(Util_HashStringLower("abc", maximum), 0u);
      EXPECT_EQ(Util_HashWideString(u"abc", maximum), 0u);
      EXPECT_EQ(Util_HashWideStringUpper(u"abc", maximum), 0u);
      EXPECT_EQ(Util_HashWideStringLower(u"abc", maximum), 0u);
      // A continuation that takes no characters hands back the hash it was given, not 0.
      EXPECT_EQ(Util_ContinueHashWideString(0x1234u, u"abc", maximum), 0x1234u);
    }
    EXPECT_EQ(Util_ContinueHashWideString(0x1234u, nullptr, maximum), 0x1234u);
    EXPECT_EQ(Util_ContinueHashWideStringLower(0x1234u, u"", maximum), 0x1234u);
  }
}

TEST(NameHash, WideCharactersAndFolding) {
  // 0x0100 feeds 0x00 then 0x01; 0x00E9 is one byte and never folded.
  const uint8_t two[] = {0x00, 0x01};
  EXPECT_EQ(Util_HashWideString(u"\u0100", KZHASH_NO_LIMIT), Util_Crc32(two, 2));
  const uint8_t e_acute = 0xE9;
  // The three wide functions share one signature, so a list of function pointers can run the same
  // check on each.
  for (auto hash : {Util_HashWideString, Util_HashWideStringUpper, Util_HashWideStringLower})
    EXPECT_EQ(hash(u"\u00E9", KZHASH_NO_LIMIT), Util_Crc32(&e_acute, 1));
  const char narrow_e[] = {static_cast<char>(0xE9), 0};
  EXPECT_EQ(Util_HashStringLower(narrow_e, KZHASH_NO_LIMIT), Util_Crc32(&e_acute, 1));

  // 99 lies well above the text length, so the NUL ends the hash and not the maximum.
  EXPECT_EQ(Util_HashWideStringUpper(u"abc", KZHASH_NO_LIMIT), Util_HashString("ABC", 99));
  EXPECT_EQ(Util_HashWideStringUpper(u"ABC", KZHASH_NO_LIMIT), Util_HashString("ABC", 99));
  EXPECT_EQ(Util_HashWideStringLower(u"ABC", KZHASH_NO_LIMIT), 0x352441C2u);
  EXPECT_EQ(Util_HashStringLower("AbC", KZHASH_NO_LIMIT), 0x352441C2u);

  // Every single character: only the 26 letters fold, in every form.
  for (uint32_t c = 1; c < 0x300; ++c) {
    // The loop starts at 1 because a character of 0 would be the terminator, and it runs past 0xFF
    // to cover characters that feed two bytes.
    const char16_t w[2] = {static_cast<char16_t>(c), 0};
    EXPECT_EQ(Util_HashWideString(w, 5), ModelHash(w, 5, kNone)) << c;
    EXPECT_EQ(Util_HashWideStringUpper(w, 5), ModelHash(w, 5, kUpper)) << c;
    EXPECT_EQ(Util_HashWideStringLower(w, 5), ModelHash(w, 5, kLower)) << c;
    // Codes from 256 up do not fit a char and would be cut to another character.
    if (c < 256) {
      const char n[2] = {static_cast<char>(c), 0};
      EXPECT_EQ(Util_HashString(n, 5), ModelHash(n, 5, kNone)) << c;
      EXPECT_EQ(Util_HashStringLower(n, 5), ModelHash(n, 5, kLower)) << c;
    }
  }
}

TEST(NameHash, StopsAtNulAndMaximum) {
  EXPECT_EQ(Util_HashString("abc\0def", 100), 0x352441C2u);
  EXPECT_EQ(Util_HashWideString(u"abc\0def", 100), 0x352441C2u);
  EXPECT_EQ(Util_HashString("abcdef", 3), 0x352441C2u);
  EXPECT_EQ(Util_HashWideString(u"abcdef", 3), 0x352441C2u);
  // Zero bytes are data to Util_Crc32.
  const uint8_t bytes[] = {'a', 0, 'b'};
  // If the hash stopped at the zero byte, both lengths would give the value of "a" alone.
  EXPECT_NE(Util_Crc32(bytes, 3), Util_Crc32(bytes, 1));
  EXPECT_EQ(Util_Crc32(bytes, 1), Util_HashString("a", 1));
}

// Random texts at every alignment and length, with letters, high bytes, wide
// characters above 255 and random maxima, against the model.
TEST(NameHash, RandomTextsMatchModel) {
  std::mt19937 rng(7);
  // '@', '[', '`' and '{' sit just outside the letter ranges. 0xC1 is 'A' with the high bit set,
  // 0x141 and 0xFF41 have 'A' as their low byte and 0x4100 as its high byte, so a fold that looks
  // at only part of a character is caught.
  const char16_t palette[] = {'a', 'Z', 'm', 'A', 'z', '@', '[', '`', '{', '0', '_',
                              0x7F, 0x80, 0xC1, 0xE9, 0xFF, 0x100, 0x141, 0x3A9, 0xFF41, 0x4100};
  for (int round = 0; round < 4000; ++round) {
    const int len = static_cast<int>(rng() % 70);
    const int offset = static_cast<int>(rng() % 8);
    const bool ascii = rng() % 2;
    // The extra element stays 0 and ends the text, whatever the offset and length.
    std::vector<char16_t> wide(offset + len + 1, 0);
    std::vector<char> narrow(offset + len + 1, 0);
    for (int i = 0; i < len; ++i) {
      // The first ten palette entries are plain ASCII, so an ascii round draws from those alone.
      char16_t c = palette[rng() % (ascii ? 10 : std::size(palette))];
      wide[offset + i] = c;
      // A wide character has no narrow form, so 'q' stands in. The two texts then differ, which is
      // why they are compared with each other only in ascii rounds.
      narrow[offset + i] = static_cast<char>(c < 256 ? c : 'q');
    }
    // About a third of the rounds use a maximum from 0 to 79, which can be zero, cut inside the
    // text or lie beyond its end.
    const int32_t maximum = rng() % 3 ? KZHASH_NO_LIMIT : static_cast<int32_t>(rng() % 80);
    const char16_t* w = wide.data() + offset;
    const char* n = narrow.data() + offset;
    ASSERT_EQ(Util_HashWideString(w, maximum), ModelHash(w, maximum, kNone));
    ASSERT_EQ(Util_HashWideStringUpper(w, maximum), ModelHash(w, maximum, kUpper));
    ASSERT_EQ(Util_HashWideStringLower(w, maximum), ModelHash(w, maximum, kLower));
    ASSERT_EQ(Util_HashString(n, maximum), ModelHash(n, maximum, kNone));
    ASSERT_EQ(Util_HashStringLower(n, maximum), ModelHash(n, maximum, kLower));
    if (ascii) {
      ASSERT_EQ(Util_HashString(n, maximum), Util_HashWideString(w, maximum));
    }
  }
}

TEST(NameHash, ContinuingEqualsHashingTheJoinedText) {
  EXPECT_EQ(Util_ContinueHashWideString(Util_HashString("ab", 99), u"c", 99), 0x352441C2u);
  // Hash 0 works as a fresh start because its inverse is 0xFFFFFFFF, the state a new CRC begins
  // with. The random cuts below depend on this when the head is empty.
  EXPECT_EQ(Util_ContinueHashWideString(0, u"abc", 99), 0x352441C2u);
  const uint32_t h = Util_HashWideString(u"Player_", 99);
  EXPECT_EQ(Util_ContinueHashWideString(h, u"", 99), h);
  EXPECT_EQ(Util_ContinueHashWideStringLower(Util_HashWideStringLower(u"Ab", 99), u"CD\u0100", 99),
            Util_HashWideStringLower(u"abcd\u0100", 99));

  std::mt19937 rng(3);
  for (int round = 0; round < 500; ++round) {
    std::u16string whole;
    // Up to 59 characters: about two in three lie from 'A' to 'h', so some of them fold, and the
    // rest from 0x100 to 0x2F3 feed two bytes. None is 0, which would end the text early.
    for (int i = rng() % 60; i > 0; --i)
      whole += static_cast<char16_t>(rng() % 3 ? 'A' + rng() % 40 : 0x100 + rng() % 500);
    // The cut may fall at 0 or at the full length, leaving one half empty.
    const size_t cut = whole.empty() ? 0 : rng() % (whole.size() + 1);
    const std::u16string head = whole.substr(0, cut), tail = whole.substr(cut);
    EXPECT_EQ(
        Util_ContinueHashWideString(Util_HashWideString(head.c_str(), 999), tail.c_str(), 999),
        Util_HashWideString(whole.c_str(), 999));
    EXPECT_EQ(Util_ContinueHashWideStringLower(Util_HashWideStringLower(head.c_str(), 999),
                                               tail.c_str(), 999),
              Util_HashWideStringLower(whole.c_str(), 999));
  }
}

TEST(NameHash, OverLongTextIsCutAtTheLimit) {
  std::string text(KZHASH_MAX_CHARACTERS + 5, 'K');
  // Util_Crc32 is given an explicit length, so it yields the value of the capped text without
  // relying on the cap under test.
  const uint32_t limit = Util_Crc32(text.data(), KZHASH_MAX_CHARACTERS);
  EXPECT_EQ(Util_HashString(text.c_str(), KZHASH_NO_LIMIT), limit);
  EXPECT_EQ(Util_HashStringLower(text.c_str(), KZHASH_NO_LIMIT),
            Util_HashString(std::string(KZHASH_MAX_CHARACTERS, 'k').c_str(), KZHASH_NO_LIMIT));
  std::u16string wide(KZHASH_MAX_CHARACTERS + 5, u'K');
  EXPECT_EQ(Util_HashWideString(wide.c_str(), KZHASH_NO_LIMIT), limit);
  // A maximum one above the cap is still cut to it, also when continuing.
  EXPECT_EQ(Util_ContinueHashWideString(0, wide.c_str(), KZHASH_MAX_CHARACTERS + 1), limit);
}

// A name that ends at the last byte before an inaccessible page: word reads
// must never reach into it.
TEST(NameHash, NamesAtThePageEndDoNotFault) {
  // The whole granule is reserved but only its first 4096 bytes are committed, so the page that
  // starts at end cannot be read.
  uint8_t* block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 0));
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(Window_CommitPages(block, 4096), 1);
  uint8_t* end = block + 4096;
  for (int len = 0; len < 40; ++len) {
    // The terminator takes the last committed byte: with len 3 the name starts at end - 4 and its
    // NUL is at end - 1.
    char* n = reinterpret_cast<char*>(end - len - 1);
    std::memset(n, 'x', len);
    n[len] = 0;
    EXPECT_EQ(Util_HashString(n, KZHASH_NO_LIMIT), ModelHash(n, KZHASH_NO_LIMIT, kNone));
    EXPECT_EQ(Util_HashStringLower(n, KZHASH_NO_LIMIT), ModelHash(n, KZHASH_NO_LIMIT, kLower));
    // This subtraction counts in char16_t units, so len 3 starts 8 bytes before end and the
    // two-byte NUL fills the last two.
    char16_t* w = reinterpret_cast<char16_t*>(end) - len - 1;
    for (int i = 0; i < len; ++i) w[i] = u'y';
    w[len] = 0;
    EXPECT_EQ(Util_HashWideString(w, KZHASH_NO_LIMIT), ModelHash(w, KZHASH_NO_LIMIT, kNone));
    EXPECT_EQ(Util_HashWideStringUpper(w, KZHASH_NO_LIMIT), ModelHash(w, KZHASH_NO_LIMIT, kUpper));
  }
  Window_FreePages(block, KZWINDOW_GRANULE);
}

TEST(Crc32, MatchesModelPiecewiseAndWhole) {
  EXPECT_EQ(Util_Crc32("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(Util_Crc32("abc", 0), 0u);
  EXPECT_EQ(Util_Crc32("abc", -5), 0u);
  EXPECT_EQ(Util_Crc32(nullptr, 5), 0u);

  std::mt19937 rng(11);
  std::vector<uint8_t> data(3000);
  for (auto& b : data) b = static_cast<uint8_t>(rng() % 4 ? rng() : 0);
  for (int round = 0; round < 300; ++round) {
    // Offset and length stay below 16 and 2984, so their sum fits the 3000 bytes.
    const size_t off = rng() % 16, len = rng() % (data.size() - 16);
    std::vector<uint8_t> piece(data.begin() + off, data.begin() + off + len);
    const uint32_t expected = len ? ~ModelCrc(0xFFFFFFFFu, piece) : 0;
    ASSERT_EQ(Util_Crc32(data.data() + off, static_cast<int64_t>(len)), expected);

    // The running word, fed in random pieces, one byte now and then.
    uint32_t word = 0;
    // The word starts at 0 so that the value written by Util_Crc32Begin can be seen.
    Util_Crc32Begin(&word);
    EXPECT_EQ(word, 0xFFFFFFFFu);
    size_t at = 0;
    while (at < len) {
      if (rng() % 4 == 0) {
        Util_Crc32AddByte(&word, piece[at++]);
        continue;
      }
      // The size can come out as 0, which also tries an empty add in mid-stream.
      const size_t n = std::min(len - at, static_cast<size_t>(rng() % 100));
      EXPECT_EQ(Util_Crc32AddBytes(&word, piece.data() + at, static_cast<int64_t>(n)), word);
      at += n;
    }
    EXPECT_EQ(Util_Crc32AddBytes(&word, piece.data(), 0), word);  // no steps
    EXPECT_EQ(Util_Crc32AddBytes(&word, piece.data(), -1), word);
    if (len) {
      EXPECT_EQ(Util_Crc32End(&word), expected);
      EXPECT_EQ(Util_Crc32End(&word), expected);  // reading out leaves the word alone
    }
  }
}

TEST(NameHash, FormattedNamesHashAsTheirText) {
  char buffer[32];
  EXPECT_EQ(Util_FormatNameHash(buffer, 32, "PC_CPU_%s", "INTEL"), "PC_CPU_INTEL"_kzhash);
  EXPECT_STREQ(buffer, "PC_CPU_INTEL");
  EXPECT_EQ(Util_FormatNameHash(buffer, 32, "USER%d_%d", 3, 12), "USER3_12"_kzhash);
  // "RECORD1_2" needs ten bytes with its NUL. Eight leave room for seven characters, and the hash
  // covers just those.
  EXPECT_EQ(Util_FormatNameHash(buffer, 8, "RECORD%d_%d", 1, 2), "RECORD1"_kzhash) << "cut to the buffer";
}

}  // namespace name_hash_test
