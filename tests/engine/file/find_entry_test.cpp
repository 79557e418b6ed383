/*
 * Checks the helpers that turn a platform directory entry into the engine's file record and an
 * engine path into a narrow one. Most tests are tables of edge cases: sizes are rounded up to
 * blocks, names are decoded from UTF-8 into a fixed field, and paths are encoded the other way
 * into a buffer of given capacity. Output buffers are filled with '#' beforehand, so a missing
 * terminator or a stray write becomes visible.
 */
#include "engine/file/find_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace find_entry_test {

PLATFORM_FILE_ENTRY Entry(const char* name, uint64_t size, uint32_t attributes) {
  // The entry starts zeroed and the copy stops one byte short, so the name stays terminated and
  // the times are 0 unless a test sets them.
  PLATFORM_FILE_ENTRY e{};
  std::strncpy(e.name, name, sizeof(e.name) - 1);
  e.size = size;
  e.attributes = attributes;
  return e;
}

TEST(FIND_ENTRY, FillRoundsSizesAndSetsAccessAndKind) {
  struct Case {
    uint64_t size;
    uint32_t block;
    uint32_t attributes;
    uint64_t allocated;
    uint32_t access;
    uint32_t kind;
  };
  // Allocated size is the size rounded up to whole blocks: 4097 bytes in blocks of 4096 take two,
  // 8192. An empty file takes none, and a block size of 0 leaves the size as it is.
  const Case cases[] = {
      {0, 4096, 0, 0, KZFILEINFO_ACCESS_NORMAL, KZFILEINFO_KIND_FILE},
      {1, 4096, 0, 4096, KZFILEINFO_ACCESS_NORMAL, KZFILEINFO_KIND_FILE},
      {4097, 4096, PLATFORM_ATTRIBUTE_READONLY, 8192, KZFILEINFO_ACCESS_READONLY, 0},
      {0x1'0000'0001ull, 512, 0, 0x1'0000'0200ull, KZFILEINFO_ACCESS_NORMAL, 0},  // past 32 bits
      {77, 0, 0, 77, KZFILEINFO_ACCESS_NORMAL, 0},
      {0, 4096, PLATFORM_ATTRIBUTE_DIRECTORY, 0, KZFILEINFO_ACCESS_NORMAL, KZFILEINFO_KIND_FOLDER},
  };
  for (const Case& c : cases) {
    KZFILEINFO info;
    info.ClearHead();
    File_FillFindEntry(&info, Entry("a.bin", c.size, c.attributes), c.block);
    EXPECT_EQ(info.size, c.size);
    EXPECT_EQ(info.allocated_size, c.allocated) << c.size << " / " << c.block;
    EXPECT_EQ(info.size_on_device, c.allocated);
    EXPECT_EQ(info.access & 0x1FF, c.access);
    EXPECT_EQ(File_GetEntryKind(&info), c.kind);
    EXPECT_EQ(std::u16string(info.name), u"a.bin");
  }
}

TEST(FIND_ENTRY, TimesAreEngineTimeFrom1970) {
  PLATFORM_FILE_ENTRY e = Entry("t", 0, 0);
  e.creation_ms = 0;
  e.access_ms = 86400000;                   // 1970-01-02
  e.write_ms = 1300000000000ll + 123;       // 2011-03-13 07:06:40.123 UTC
  KZFILEINFO info;
  info.ClearHead();
  File_FillFindEntry(&info, e, 4096);
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
  Util_MillisecondsToDate(info.creation_time, &year, &month, &day, &hour, nullptr, nullptr,
                          nullptr, nullptr);
  // The creation time is checked through the calendar, not as a raw number, because only its
  // distance from the other times is in plain milliseconds. Months and days count from 0 here, so
  // 1 January is month 0, day 0.
  EXPECT_EQ(year, 1970);
  EXPECT_EQ(month, 0);
  EXPECT_EQ(day, 0);
  EXPECT_EQ(info.last_access_time - info.creation_time, 86400000);
  Util_MillisecondsToDate(info.last_write_time, &year, &month, &day, &hour, &minute, &second, &ms,
                          nullptr);
  EXPECT_EQ(year, 2011);
  // Counted from 0, March is month 2 and the 13th is day 12.
  EXPECT_EQ(month, 2);
  EXPECT_EQ(day, 12);
  EXPECT_EQ(hour, 7);
  EXPECT_EQ(minute, 6);
  EXPECT_EQ(second, 40);
  EXPECT_EQ(ms, 123);
}

TEST(FIND_ENTRY, KindKeepsTheAccessBits) {
  KZFILEINFO info;
  info.ClearHead();
  info.access = KZFILEINFO_ACCESS_READONLY | KZFILEINFO_ACCESS_LINK;
  // The order matters: going from 3 to 1 and from 1 to 0 works only if the old kind bits are
  // cleared before the new ones are set.
  for (uint32_t kind : {3u, 1u, 0u, 2u}) {
    File_SetEntryKind(&info, kind);
    EXPECT_EQ(File_GetEntryKind(&info), kind);
    EXPECT_EQ(info.access & ~KZFILEINFO_KIND_MASK,
              KZFILEINFO_ACCESS_READONLY | KZFILEINFO_ACCESS_LINK);
  }
  // 5 is 101 in binary; the low two bits are 01, hence kind 1. The higher bit must not spill into
  // the access flags.
  File_SetEntryKind(&info, 5);  // only two bits are kept
  EXPECT_EQ(File_GetEntryKind(&info), 1u);
}

TEST(FIND_ENTRY, NamesAreDecodedAndCutAt255) {
  struct Case {
    std::string narrow;
    std::u16string wide;
  };
  std::string long_ascii(300, 'x');
  // 254 ASCII then a character outside the basic plane: its pair does not fit.
  std::string pair_at_end = std::string(254, 'y') + "\xF0\x9F\x8F\x80";
  const Case cases[] = {
      {"", u""},
      {"plain.txt", u"plain.txt"},
      {long_ascii, std::u16string(255, u'x')},
      {"caf\xC3\xA9", u"caf\u00e9"},
      {"\xF0\x9F\x8F\x80.png", u"\U0001F3C0.png"},
      {pair_at_end, std::u16string(254, u'y')},
      {"bad\xFF\xC3", u"bad\u00ff\u00c3"},  // bytes that start no sequence stay widened
      {"\xC0\xAF", u"\u00c0\u00af"},         // an overlong form is no character
  };
  for (const Case& c : cases) {
    KZFILEINFO info;
    info.ClearHead();
    std::fill(std::begin(info.name), std::end(info.name), u'#');
    File_CopyNameToEntry(&info, c.narrow.c_str());
    EXPECT_EQ(std::u16string(info.name), c.wide) << c.narrow;
  }
}

TEST(FIND_ENTRY, PathsBecomeUtf8WithBackslashes) {
  struct Case {
    std::u16string wide;
    uint32_t capacity;
    std::string narrow;
  };
  // Capacity counts the terminating zero. With 4, "abcdef" keeps three letters; with 5, the
  // four-byte character just fits; with 1, only the terminator is written.
  const Case cases[] = {
      {u"data/sub/file.bin", 64, "data\\sub\\file.bin"},
      {u"data/sub", 1, ""},
      {u"abcdef", 4, "abc"},
      {u"r\u00e9/\u4e2d", 64, "r\xC3\xA9\\\xE4\xB8\xAD"},
      {u"ab\u00e9", 4, "ab"},  // the two-byte character does not fit whole
      {u"\U0001F3C0", 5, "\xF0\x9F\x8F\x80"},
      {std::u16string(u"a") + char16_t(0xD800) + u"b", 64, "a?b"},  // an unpaired surrogate
  };
  for (const Case& c : cases) {
    char out[64];
    std::memset(out, '#', sizeof(out));
    char* end = File_CopyPathToNarrow(c.wide.c_str(), out, c.capacity);
    EXPECT_EQ(std::string(out), c.narrow);
    // The returned pointer stands on the terminator, so a caller can append from there.
    EXPECT_EQ(end, out + c.narrow.size());
  }
  char untouched = '#';
  // With no capacity not even the terminator is written, and the start of the buffer comes back.
  EXPECT_EQ(File_CopyPathToNarrow(u"a", &untouched, 0), &untouched);
  EXPECT_EQ(untouched, '#');
}

TEST(FIND_ENTRY, ForwardersWithoutASearch) {
  KZFILEINFO info;
  info.ClearHead();
  // Without a search under way, asking for the next entry reports none, while ending the search
  // still counts as success.
  EXPECT_EQ(File_FindNext(&info), 0);
  EXPECT_EQ(File_EndFind(&info), 1);
}

}  // namespace find_entry_test
