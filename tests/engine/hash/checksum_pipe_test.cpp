#include <gtest/gtest.h>

#include <string>

#include "engine/hash/checksum_pipe.h"
#include "engine/hash/name_hash.h"

namespace checksum_pipe_test {

TEST(ChecksumPipe, LongFormattedTextHashesAsTheWholeText) {
  // 40 x 20 characters, well past the pipe's 255-character buffer, with wide
  // characters that feed two bytes.
  constexpr int kPieces = 40;
  const char16_t* piece = u"player_\u0100\u00E9_";
  std::u16string whole, format;
  int32_t numbers[kPieces];
  FORMAT_VALUE texts[kPieces];
  FORMAT_ARGUMENT entries[2 * kPieces];
  for (int i = 0; i < kPieces; ++i) {
    numbers[i] = i * 1234567;
    texts[i].pointer = piece;
    entries[2 * i] = {&texts[i], nullptr};
    entries[2 * i + 1] = {&numbers[i], nullptr};
    format += u"%s%010d";
    char buf[16];
    snprintf(buf, sizeof buf, "%010d", numbers[i]);
    whole += piece;
    for (const char* p = buf; *p; ++p) whole += static_cast<char16_t>(*p);
  }
  FORMAT_ARGUMENT_LIST list{5, 2 * kPieces, entries};  // the cursor is reset first
  ASSERT_GT(whole.size(), 3 * 255u);
  const uint32_t expect = Util_HashWideString(whole.c_str(), KZHASH_NO_LIMIT);
  EXPECT_EQ(Util_HashFormatted(format.c_str(), &list), expect);

  // Continuing: hash a base once, then the rest.
  uint32_t base = Util_HashWideString(u"base", KZHASH_NO_LIMIT);
  EXPECT_EQ(Util_ContinueHashFormatted(base, format.c_str(), &list),
            Util_HashWideString((u"base" + whole).c_str(), KZHASH_NO_LIMIT));
}

TEST(ChecksumPipe, FrontEndsAndEdges) {
  EXPECT_EQ(Util_HashFormatted(u"%s", u"abc"), 0x352441C2u);
  EXPECT_EQ(Util_HashFormatted(u"%S", "ABC"), Util_HashString("ABC", KZHASH_NO_LIMIT));
  EXPECT_EQ(Util_HashFormatted(u""), 0u);
  uint32_t ab = Util_HashString("ab", KZHASH_NO_LIMIT);
  EXPECT_EQ(Util_ContinueHashFormatted(ab, u"%c", u'c'), 0x352441C2u);
  EXPECT_EQ(Util_ContinueHashFormatted(ab, u""), ab);
  // "_%02d_color" continuing a base name, as callers build texture slots.
  uint32_t base = Util_HashString("shirt", KZHASH_NO_LIMIT);
  EXPECT_EQ(Util_ContinueHashFormatted(base, u"_%02d_color", 7),
            Util_HashString("shirt_07_color", KZHASH_NO_LIMIT));

  // The pipe itself: narrow text is widened before hashing.
  uint32_t word;
  Util_Crc32Begin(&word);
  {
    KZCHECKSUM_PIPE pipe(&word);
    pipe.WriteNarrowText("ab").WriteWideText(u"c");
  }
  EXPECT_EQ(Util_Crc32End(&word), 0x352441C2u);
}

}  // namespace checksum_pipe_test
