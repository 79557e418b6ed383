/*
 * Checks fixed-capacity text pipes over narrow or wide caller buffers, the pipe that passes its
 * text on to a file handle, and the UTF-8 conversions that write into a pipe. A test usually puts
 * a pipe over a small stack array, writes to it, then compares the array, the length and the
 * overflow flag. Capacities count the terminator, so a pipe of 4 holds three characters. The file
 * tests keep the pipe in an inner scope because its last bytes are written at destruction, and the
 * recording handle has to outlive it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/pipe.h"

namespace pipe_test {

// An open file that records each positioned write.
struct RECORDING_HANDLE : KZFILEHANDLE_OUTPUT {
  // Where the next write is expected to start. A test sets it before building the pipe to show
  // that the pipe's offsets begin there and not at 0.
  uint64_t position = 0;
  std::vector<std::pair<uint64_t, std::string>> writes;
  uint64_t GetPosition() const override { return position; }
  int Write(const void* buffer, uint64_t offset, uint32_t count) override {
    // The bytes are copied during the call, so a record stays valid when the pipe refills its
    // buffer.
    writes.emplace_back(offset, std::string(static_cast<const char*>(buffer), count));
    position = offset + count;
    return 1;
  }
};

// Takes an explicit count so that NUL bytes inside encoded text stay in the result; n must not be
// negative.
std::string Bytes(const char* p, int n) { return std::string(p, static_cast<size_t>(n)); }


TEST(Pipe, CutsAtCapacityKeepsTerminatorAndSetsOverflow) {
  // Filled with nonzero values so that the terminator found after "abc" must have come from the
  // pipe.
  char16_t wide[4] = {1, 1, 1, 1};
  KZSTRINGBUFFER pipe(wide, 4);
  pipe.WriteNarrowText("abcdef");
  EXPECT_EQ(pipe.Length(), 3);
  EXPECT_TRUE(pipe.Overflowed());
  EXPECT_EQ(std::u16string(pipe.WideBuffer()), u"abc");
  EXPECT_EQ(pipe.NarrowBuffer(), nullptr);

  char narrow[8];
  // Seven characters and the terminator use exactly 8 bytes, which is a fit and not an overflow.
  KZSTRINGBUFFER fits(narrow, 8);
  fits.WriteNarrowText("abcdefg");
  EXPECT_FALSE(fits.Overflowed());
  EXPECT_STREQ(fits.NarrowBuffer(), "abcdefg");
}

TEST(Pipe, CapacityZeroNeverTouchesTheBuffer) {
  char16_t guard[2] = {0x1234, 0x1234};
  KZSTRINGBUFFER pipe(guard, 0);
  pipe.WriteWideText(u"x").WriteNarrowChar('y');
  EXPECT_EQ(pipe.Length(), 0);
  // Clearing, or building another pipe on the same array, must not store a terminator at index 0,
  // since zero capacity has no room for one.
  pipe.Clear();
  { KZSTRINGBUFFER other(guard, 0); }
  EXPECT_EQ(guard[0], 0x1234);
  // A null buffer forces the capacity to 0 whatever size is passed, so the write after it has
  // nowhere to go and is dropped.
  KZSTRINGBUFFER null_pipe(static_cast<char*>(nullptr), 10);
  null_pipe.WriteNarrowText("abc");
  EXPECT_EQ(null_pipe.Capacity(), 0);
}

TEST(Pipe, ConvertsBetweenWidths) {
  char16_t wide[4];
  KZSTRINGBUFFER w(wide, 4);
  w.WriteNarrowChar('A').WriteNarrowChar(static_cast<char>(0xE9));
  EXPECT_EQ(wide[0], 0x0041);
  EXPECT_EQ(wide[1], 0x00E9);  // zero-extended, not sign-extended
  char narrow[4];
  KZSTRINGBUFFER n(narrow, 4);
  // Narrowing keeps the low byte: 0x20AC becomes 0xAC.
  n.WriteWideChar(0x20AC);
  EXPECT_EQ(static_cast<unsigned char>(narrow[0]), 0xAC);
}

TEST(Pipe, StartLengthAppendsAfterExistingText) {
  char16_t text[8] = u"ab";
  // The third argument is the number of characters already present, so writing starts at index 2.
  KZSTRINGBUFFER pipe(text, 8, 2);
  pipe.WriteWideText(u"cd");
  EXPECT_EQ(std::u16string(text), u"abcd");
  // Append copies another pipe's text in its width.
  char other_text[8];
  KZSTRINGBUFFER other(other_text, 8);
  other.WriteNarrowText("ef");
  // Four of the seven usable places are taken. Append brings the length to 6, then AppendText fits
  // 'e' and loses 'f', which sets the overflow flag.
  pipe.Append(other).AppendText(other);
  EXPECT_EQ(std::u16string(text), u"abcdefe");
  EXPECT_TRUE(pipe.Overflowed());
}

TEST(Pipe, ReserveReportsRoom) {
  char buf[6];
  KZSTRINGBUFFER pipe(buf, 6);
  pipe.WriteNarrowText("ab");
  int32_t n = -1;
  // Six places minus two used and one for the terminator leave 3. Reserving does not use them up,
  // so the failed request for 9 reports 3 again.
  EXPECT_EQ(pipe.Reserve(3, &n), 1);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(pipe.Reserve(9, &n), 0);
  EXPECT_EQ(n, 3);
  EXPECT_TRUE(pipe.Overflowed());
}

TEST(FileHandlePipe, WritesFullBuffersAndTheRestAtDestruction) {
  RECORDING_HANDLE handle;
  handle.position = 100;
  {
    KZFILEHANDLEPIPE pipe(&handle);
    std::string text(1000, 'x');
    // The repeating alphabet makes a lost or repeated byte at the boundary between two writes
    // visible as a shift.
    for (int i = 0; i < 1000; ++i) text[i] = static_cast<char>('a' + i % 26);
    pipe.WriteNarrow(text.data(), 1000);
    EXPECT_FALSE(pipe.Overflowed());  // nothing was lost, so no cut is reported
    ASSERT_EQ(handle.writes.size(), 1u);
    EXPECT_EQ(handle.writes[0].second.size(), 511u);
  }
  ASSERT_EQ(handle.writes.size(), 2u);
  EXPECT_EQ(handle.writes[0].first, 100u);
  // The second write follows the first without a gap: 100 + 511 = 611, and the remaining 1000 -
  // 511 = 489 bytes go out when the pipe is destroyed.
  EXPECT_EQ(handle.writes[1].first, 611u);
  EXPECT_EQ(handle.writes[1].second.size(), 489u);
  std::string all = handle.writes[0].second + handle.writes[1].second;
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(all[i], 'a' + i % 26);
}

TEST(FileHandlePipe, CallerBufferAndNullHandle) {
  RECORDING_HANDLE handle;
  char small[4];
  {
    // Four bytes hold three characters at a time, giving "abc", "def" and, at destruction, "gh".
    KZFILEHANDLEPIPE pipe(&handle, small, 4);
    pipe.WriteNarrowText("abcdefgh");
  }
  ASSERT_EQ(handle.writes.size(), 3u);
  EXPECT_EQ(handle.writes[0].second, "abc");
  EXPECT_EQ(handle.writes[2].second, "gh");
  { KZFILEHANDLEPIPE no_file(nullptr); no_file.WriteNarrowText("dropped"); }
}

TEST(Utf8, DecodesAsTheReferenceConversion) {
  struct CASE {
    const char* bytes;
    int count;
    // With 1, decoding ends in front of a NUL byte and does not count it as consumed; with 0 the
    // NUL becomes U+E000 and decoding goes on.
    int stop;
    std::u16string expect;
    int consumed;
  };
  const CASE cases[] = {
      {"\xF0\x9F\x98\x80", 4, 1, u"\xD83D\xDE00", 4},
      {"\xC0\x80", 2, 1, u"\xE000", 2},     // an overlong NUL survives as U+E000
      {"\xE2\x82", 2, 1, u"", 0},           // runs past the end
      {"a\xC3\xA9", 3, 1, u"a\u00E9", 3},
      {"ab\0cd", 5, 1, u"ab", 2},           // stops at a NUL
      {"ab\0cd", 5, 0, u"ab\xE000" u"cd", 5},
      {"\xF8\x88\x80\x80\x80", 5, 1, u"?", 5},  // 5-byte form above U+10FFFF
  };
  for (const CASE& c : cases) {
    char16_t out[16];
    KZSTRINGBUFFER pipe(out, 16);
    EXPECT_EQ(Util_WriteUtf8(&pipe, c.bytes, c.count, c.stop), c.consumed) << c.bytes;
    EXPECT_EQ(std::u16string(out, pipe.Length()), c.expect) << c.bytes;
  }
  // Stops once the pipe overflows.
  char16_t tiny[2];
  KZSTRINGBUFFER pipe(tiny, 2);
  // 'a' fills the single free place and 'b' overflows. The result of 2 includes the byte whose
  // character was lost, and 'c' is not reached.
  EXPECT_EQ(Util_WriteUtf8(&pipe, "abc", 3, 1), 2);
}

TEST(Utf8, EncodesEachFormAndStopsWhenFull) {
  char out[16];
  {
    KZSTRINGBUFFER pipe(out, 16);
    // The result is the number of characters left unconverted, so 0 means all were written. U+E000
    // turns back into a single NUL byte.
    EXPECT_EQ(Util_WriteAsUtf8(&pipe, u"\u00E9\uE000x", 3, 1), 0);
    EXPECT_EQ(pipe_test::Bytes(out, pipe.Length()), std::string("\xC3\xA9\0x", 4));
  }
  {
    // The stored form encodes each surrogate alone; the joined form gives
    // one 4-byte sequence for the console, logs and paths.
    KZSTRINGBUFFER pipe(out, 16);
    Util_WriteAsUtf8(&pipe, u"\xD83D\xDE00", 2, 1);
    EXPECT_EQ(pipe_test::Bytes(out, pipe.Length()), "\xED\xA0\xBD\xED\xB8\x80");
    KZSTRINGBUFFER joined(out, 16);
    Util_WriteAsUtf8Joined(&joined, u"\xD83D\xDE00", 2, 1);
    EXPECT_EQ(pipe_test::Bytes(out, joined.Length()), "\xF0\x9F\x98\x80");
    KZSTRINGBUFFER lone(out, 16);
    // A high surrogate without a low one after it falls back to its own 3-byte form, and the 'z'
    // is kept.
    Util_WriteAsUtf8Joined(&lone, u"\xD83Dz", 2, 1);
    EXPECT_EQ(pipe_test::Bytes(out, lone.Length()), "\xED\xA0\xBDz");
  }
  {
    char four[4];
    KZSTRINGBUFFER pipe(four, 4);
    // After 'a' two bytes are free, so the 3-byte sequence is left out whole instead of being cut.
    // Two characters remain, the euro sign and 'b'.
    EXPECT_EQ(Util_WriteAsUtf8(&pipe, u"a\u20ACb", 3, 1), 2);  // the euro sign needs 3 bytes
    EXPECT_STREQ(four, "a");
  }
  // Round trip through both routines.
  const char16_t text[] = u"K\u00F6ln \u20AC \xD83D\xDE00";
  char bytes[64];
  KZSTRINGBUFFER enc(bytes, 64);
  // The count of 10 covers nine code units and the terminating NUL.
  Util_WriteAsUtf8Joined(&enc, text, 10, 1);
  char16_t back[32];
  KZSTRINGBUFFER dec(back, 32);
  Util_WriteUtf8(&dec, bytes, enc.Length(), 1);
  EXPECT_EQ(std::u16string(back), std::u16string(text));
}

}  // namespace pipe_test
