#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "league/roster/config_reader.h"

namespace config_reader_test {

// A text in memory that remembers the size of every read it served.
struct TEXT_SOURCE {
  std::string text;
  std::vector<int32_t> reads;
};

int32_t ReadText(void* context, uint64_t offset, uint8_t* buffer, int32_t capacity) {
  auto* s = static_cast<TEXT_SOURCE*>(context);
  if (offset >= s->text.size()) return 0;
  size_t n = s->text.size() - offset;
  if (n > static_cast<size_t>(capacity)) n = static_cast<size_t>(capacity);
  std::memcpy(buffer, s->text.data() + offset, n);
  s->reads.push_back(static_cast<int32_t>(n));
  return static_cast<int32_t>(n);
}

class ConfigReaderTest : public ::testing::Test {
 protected:
  void Open(const std::string& text) {
    source.text = text;
    source.reads.clear();
    std::memset(&reader, 0, sizeof(reader));
    reader.source = ReadText;
    reader.context = &source;
  }
  TEXT_SOURCE source;
  MAIN_CONFIG_READER reader;
};

TEST_F(ConfigReaderTest, ReadsTheFileInChunksOfTheBuffer) {
  std::string text(2500, 'a');
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
  Open(text);
  std::string got;
  char c;
  while (Main_ConfigPeekChar(&reader, &c)) {
    EXPECT_EQ(Main_ConfigPeekChar(&reader, &c), 1) << "a peek does not advance";
    got += c;
    ++reader.position;
  }
  EXPECT_EQ(got, text);
  EXPECT_EQ(source.reads, (std::vector<int32_t>{1024, 1024, 452}));
  EXPECT_EQ(reader.failed, 0);
}

TEST_F(ConfigReaderTest, AFailingSourceEndsTheTextAndIsRemembered) {
  Open("");
  reader.source = [](void*, uint64_t, uint8_t*, int32_t) -> int32_t { return -1; };
  char c = 'x';
  EXPECT_EQ(Main_ConfigPeekChar(&reader, &c), 0);
  EXPECT_EQ(reader.failed, 1);
  char out[8];
  EXPECT_EQ(Main_ConfigReadToken(&reader, " ", " ", out, 8), 0);
  EXPECT_STREQ(out, "");
}

TEST_F(ConfigReaderTest, TokensSkipSeparatorsAndStopBeforeDelimiters) {
  Open("  \r\nname=value\tlast");
  char out[32];
  EXPECT_EQ(Main_ConfigReadToken(&reader, " \r\n", "=", out, 32), 1);
  EXPECT_STREQ(out, "name");
  char c;
  ASSERT_EQ(Main_ConfigPeekChar(&reader, &c), 1);
  EXPECT_EQ(c, '=') << "the stop character is left unconsumed";
  EXPECT_EQ(Main_ConfigReadToken(&reader, "=", "\t", out, 32), 1);
  EXPECT_STREQ(out, "value");
  EXPECT_EQ(Main_ConfigReadToken(&reader, "\t", "", out, 32), 1) << "the end of the text ends a token";
  EXPECT_STREQ(out, "last");
  EXPECT_EQ(Main_ConfigReadToken(&reader, " ", " ", out, 32), 0) << "nothing left";
  EXPECT_STREQ(out, "");
}

TEST_F(ConfigReaderTest, ATokenThatFillsTheBufferGivesZero) {
  Open(std::string(255, 'k') + " next");
  char out[256];
  EXPECT_EQ(Main_ConfigReadToken(&reader, " ", " ", out, 256), 0);
  EXPECT_EQ(std::string(out), std::string(255, 'k'));
  Open(std::string(254, 'k') + " next");
  EXPECT_EQ(Main_ConfigReadToken(&reader, " ", " ", out, 256), 1);
  EXPECT_EQ(std::string(out).size(), 254u);
}

// A capacity of 1 used to read on past the buffer, looking for a length it
// could never reach.
TEST_F(ConfigReaderTest, CapacitiesBelowTwoReadNothing) {
  char area[4];
  for (int32_t capacity : {1, 0, -3}) {
    SCOPED_TRACE(capacity);
    Open("abc");
    std::memset(area, 'z', sizeof(area));
    EXPECT_EQ(Main_ConfigReadToken(&reader, " ", " ", area, capacity), 0);
    EXPECT_EQ(area[0], capacity == 1 ? 0 : 'z');
    EXPECT_EQ(area[1], 'z');
    char c;
    ASSERT_EQ(Main_ConfigPeekChar(&reader, &c), 1);
    EXPECT_EQ(c, 'a');
  }
  Open("abc");
  EXPECT_EQ(Main_ConfigReadToken(&reader, " ", " ", area, 2), 0) << "one character fills capacity 2";
  EXPECT_EQ(area[0], 'a');
  EXPECT_EQ(area[1], 0);
}

TEST(ConfigDecimal, Values) {
  struct CASE {
    const char* text;
    int32_t value;
  } cases[] = {{"-12x", -12},          {"1-2", 1},
               {"", 0},                {"-", 0},
               {"x5", 0},              {"0042", 42},
               {"2147483647", INT32_MAX}, {"2147483648", INT32_MAX},
               {"-2147483648", INT32_MIN}, {"-99999999999999999999", INT32_MIN},
               {"99999999999999999999", INT32_MAX}};
  for (const CASE& c : cases) EXPECT_EQ(Main_ParseDecimal(c.text), c.value) << c.text;
  EXPECT_EQ(Main_ParseDecimal(nullptr), 0);
}

}  // namespace config_reader_test
