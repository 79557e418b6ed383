/*
 * Parses, validates and formats config text in memory, without going through a file device. Read
 * passes a string to the parser, which stores into the process-wide values and range-checks them;
 * Value and Set then look at the stored number and its set flag. The fixture copies the whole
 * values structure before a test and assigns it back afterwards, so tests may change defaults and
 * flags freely. Other tests cover the checksum, the defaults derived from a processor mask and the
 * choice of setup language.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/hash/name_hash.h"
#include "render/display/display.h"
#include "shell/config/config.h"

namespace config_text_test {

namespace {

class ConfigTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This copies values, defaults and both sets of flags in one go, so it must come before the
    // table defaults are installed.
    kept_ = Main_GetConfigValues();
    for (int32_t key = 0; key < MAIN_CONFIG_KEY_COUNT; ++key)
      Main_SetConfigDefault(key, MAIN_CONFIG_KEYS[key].default_value);
    Main_ResetConfigToDefaults();
  }
  // The program's defaults and values as they were: later tests of the
  // binary save and load with them.
  void TearDown() override { Main_GetConfigValues() = kept_; }
  MAIN_CONFIG_VALUES kept_{};

  // Returns 1 for complete text and 0 for malformed text. The length is passed along, so the
  // parser does not depend on a terminating zero.
  static int Read(const std::string& text) { return Main_ReadConfigText(text.data(), static_cast<int64_t>(text.size())); }
  static int32_t Value(int32_t key) { return Main_GetConfigValue(key); }
  static int32_t Set(int32_t key) { return Main_GetConfigValues().value_set[key]; }
  // Value and flag are checked separately, because a key can hold its default number and still
  // count as unset.
  static void ExpectAllDefaults() {
    for (int32_t key = 0; key < MAIN_CONFIG_KEY_COUNT; ++key) {
      EXPECT_EQ(Value(key), MAIN_CONFIG_KEYS[key].default_value) << MAIN_CONFIG_KEYS[key].name;
      EXPECT_EQ(Set(key), 1) << MAIN_CONFIG_KEYS[key].name;
    }
  }
};

TEST_F(ConfigTextTest, TableHasThe36KeysWithTheirHashes) {
  ASSERT_EQ(MAIN_CONFIG_KEY_TABLE_LENGTH, 36);
  EXPECT_STREQ(MAIN_CONFIG_KEYS[MAIN_CONFIG_VIDEOSETTING_MSAA].name, "VIDEOSETTING_MSAA");
  EXPECT_STREQ(MAIN_CONFIG_KEYS[MAIN_CONFIG_LANGUAGE].name, "LANGUAGE");
  EXPECT_STREQ(MAIN_CONFIG_KEYS[MAIN_CONFIG_CLOTH_LOGICAL_THREAD_3].name, "CLOTH_LOGICAL_THREAD_3");
  for (int32_t key = 0; key < MAIN_CONFIG_KEY_COUNT; ++key) {
    EXPECT_EQ(MAIN_CONFIG_KEYS[key].name_hash, Util_HashString(MAIN_CONFIG_KEYS[key].name, 255));
    // Comparing with lower keys covers each pair once. Two names with the same hash could not be
    // told apart by it.
    for (int32_t other = 0; other < key; ++other) EXPECT_NE(MAIN_CONFIG_KEYS[key].name_hash, MAIN_CONFIG_KEYS[other].name_hash);
  }
}

TEST_F(ConfigTextTest, WhiteSpaceAroundNamesEqualsAndValues) {
  // Line ends count as ordinary white space: the fourth text spreads one setting over several
  // lines and still gives 4.
  for (const char* text : {"VIDEOSETTING_MSAA=4", "VIDEOSETTING_MSAA = 4\r\n", "VIDEOSETTING_MSAA\t=\t4",
                           "\r\n\t VIDEOSETTING_MSAA \r\n=\r\n 4 \r\n\r\n", "VIDEOSETTING_MSAA= 4",
                           "VIDEOSETTING_MSAA =4"}) {
    SCOPED_TRACE(text);
    // Without the reset, the 4 from the previous text would let a failed parse pass.
    Main_ResetConfigToDefaults();
    EXPECT_EQ(Read(text), 1);
    EXPECT_EQ(Value(MAIN_CONFIG_VIDEOSETTING_MSAA), 4);
    EXPECT_EQ(Set(MAIN_CONFIG_VIDEOSETTING_MSAA), 1);
  }
}

TEST_F(ConfigTextTest, NamesAreCaseSensitiveAndUnknownOnesAreSkipped) {
  // The lower-case name is treated as unknown, so MSAA stays 0 and not 8. An unknown name is
  // skipped together with its value, and reading goes on at the next name.
  EXPECT_EQ(Read("videosetting_msaa = 8\r\nNO_SUCH_KEY = 3\r\nVIDEOSETTING_VSYNC = 0\r\n"), 1);
  EXPECT_EQ(Value(MAIN_CONFIG_VIDEOSETTING_MSAA), 0);
  EXPECT_EQ(Value(MAIN_CONFIG_VIDEOSETTING_VSYNC), 0);
}

TEST_F(ConfigTextTest, DecimalValues) {
  // Digits are read up to the first other character, so "-12abc" gives -12 and "12-3" gives 12. A
  // token without leading digits gives 0, and numbers too large for 32 bits stop at the limit.
  // Width suits this test because it has no range check that would replace the extremes.
  struct CASE {
    const char* token;
    int32_t value;
  } cases[] = {{"-12abc", -12}, {"x", 0}, {"-", 0}, {"007", 7}, {"12-3", 12},
               {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
               {"99999999999", INT32_MAX}, {"-99999999999", INT32_MIN}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.token);
    EXPECT_EQ(Read(std::string("VIDEOSETTING_WIDTH ") + "= " + c.token + "\r\n"), 1);
    EXPECT_EQ(Value(MAIN_CONFIG_VIDEOSETTING_WIDTH), c.value);
  }
}

TEST_F(ConfigTextTest, MalformedFilesFailAndTheCallerFallsBackToDefaults) {
  // The first four texts begin with a valid width, so the error comes after a setting has been
  // parsed. The values left at that point are not checked; the reset that follows must bring back
  // the defaults for the whole table.
  const char* cases[] = {
      "VIDEOSETTING_WIDTH = 640\r\nVIDEOSETTING_MSAA =",       // ends after "="
      "VIDEOSETTING_WIDTH = 640\r\nVIDEOSETTING_MSAA = \r\n",  // no value
      "VIDEOSETTING_WIDTH = 640\r\nVIDEOSETTING_MSAA 4\r\n",   // no "="
      "VIDEOSETTING_WIDTH = 640\r\nVIDEOSETTING_MSAA",         // ends after a name
      "= 4",                                                   // no name
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Read(text), 0);
    Main_ResetConfigToDefaults();
    ExpectAllDefaults();
  }
}

TEST_F(ConfigTextTest, TokensOf255CharactersAreMalformed) {
  // 254 characters is the longest accepted token. The limit holds for names that match no key as
  // well, so one more "A" makes the whole text malformed.
  std::string long_name(254, 'A');
  EXPECT_EQ(Read(long_name + " = 1\r\nVIDEOSETTING_MSAA = 2"), 1);
  EXPECT_EQ(Value(MAIN_CONFIG_VIDEOSETTING_MSAA), 2);
  EXPECT_EQ(Read(long_name + "A = 1\r\nVIDEOSETTING_MSAA = 2"), 0);
  // The length is accepted, but the number is far above the MSAA limit of 16, so just the result
  // of the parse is checked here.
  EXPECT_EQ(Read("VIDEOSETTING_MSAA = " + std::string(254, '1')), 1);
  EXPECT_EQ(Read("VIDEOSETTING_MSAA = " + std::string(255, '1')), 0);
}

TEST_F(ConfigTextTest, EmptyFileIsCompleteAndTheLastOfTwoValuesWins) {
  // Empty text is a success, unlike a missing file, for which the file reader returns 0.
  EXPECT_EQ(Read(""), 1);
  EXPECT_EQ(Read(" \r\n\t"), 1);
  ExpectAllDefaults();
  EXPECT_EQ(Read("WINDOW_X = 5\r\nWINDOW_Y = 6\r\nWINDOW_X = -7\r\n"), 1);
  EXPECT_EQ(Value(MAIN_CONFIG_WINDOW_X), -7);
  EXPECT_EQ(Value(MAIN_CONFIG_WINDOW_Y), 6);
}

TEST_F(ConfigTextTest, TokensAcrossTheReadBufferBoundary) {
  // Padding puts the name, "=" and value on both sides of the first refill.
  for (int pad = 1000; pad < 1030; ++pad) {
    SCOPED_TRACE(pad);
    std::string text(static_cast<size_t>(pad), ' ');
    // With a pad of 1000, the 24-letter name fills bytes 1000 to 1023, "=" is byte 1025 and "75"
    // is at 1027 and 1028; each further pad moves them on by one. The last value has no line end,
    // so the end of the text must close it.
    text += "VIDEOSETTING_REFRESHRATE = 75\r\nWINDOW_Y = 3";
    EXPECT_EQ(Read(text), 1);
    EXPECT_EQ(Value(MAIN_CONFIG_VIDEOSETTING_REFRESHRATE), 75);
    EXPECT_EQ(Value(MAIN_CONFIG_WINDOW_Y), 3);
  }
}

TEST_F(ConfigTextTest, FailingSourceFailsTheRead) {
  MAIN_CONFIG_READER reader;
  std::memset(&reader, 0, sizeof(reader));
  struct STATE {
    int calls;
  } state{0};
  reader.context = &state;
  // The source returns the number of bytes delivered, or a negative number on failure. The lambda
  // captures nothing, so its call counter travels through the context pointer.
  reader.source = [](void* context, uint64_t, uint8_t* buffer, int32_t capacity) -> int32_t {
    STATE* s = static_cast<STATE*>(context);
    // The first call sees 0 and delivers 22 bytes that end in the middle of a setting, right after
    // a name. The parser has to ask for more and then gets -1.
    if (s->calls++ > 0) return -1;
    const char text[] = "WINDOW_X = 1\r\nWINDOW_Y";
    std::memcpy(buffer, text, sizeof(text) - 1);
    return capacity >= 1 ? static_cast<int32_t>(sizeof(text) - 1) : 0;
  };
  EXPECT_EQ(Main_ParseConfig(&reader), 0);
}

// Both bounds are inclusive.
struct RANGE_CASE {
  int32_t key;
  int32_t minimum;
  int32_t maximum;
};
// Shader detail is not listed, because the device's answer replaces its value whatever the range
// check decides; it has a test of its own.
constexpr RANGE_CASE kRanges[] = {
    {MAIN_CONFIG_VIDEOSETTING_VSYNC, 0, 16},          {MAIN_CONFIG_VIDEOSETTING_WINDOWMODE, 0, 1},
    {MAIN_CONFIG_VIDEOSETTING_MSAA, 0, 16},           {MAIN_CONFIG_VIDEOSETTING_MSAAQUALITY, 0, 32},
    {MAIN_CONFIG_VIDEOSETTING_MAXTEXTURESIZE, 256, 4096}, {MAIN_CONFIG_VIDEOSETTING_DEPTHOFFIELD, 0, 1},
    {MAIN_CONFIG_VIDEOSETTING_CROWDDETAIL, 0, 2},     {MAIN_CONFIG_VIDEOSETTING_PLAYERLOD, 0, 2},
    {MAIN_CONFIG_VIDEOSETTING_SIDELINECHARACTER, 0, 1},
};

TEST_F(ConfigTextTest, EveryRangeFallsBackToItsDefault) {
  for (const RANGE_CASE& range : kRanges) {
    const char* name = MAIN_CONFIG_KEYS[range.key].name;
    SCOPED_TRACE(name);
    for (int32_t inside : {range.minimum, range.maximum}) {
      EXPECT_EQ(Read(std::string(name) + " = " + std::to_string(inside)), 1);
      EXPECT_EQ(Value(range.key), inside);
    }
    // For the texture size these are 255 and 4097, and both fall back to 4096. Each value is tried
    // twice: by direct validation with an unset default, then through Read with the default set.
    for (int32_t outside : {range.minimum - 1, range.maximum + 1}) {
      // A default that was never set stays unset in the current values.
      Main_GetConfigValues().default_set[range.key] = 0;
      Main_ResetConfigToDefaults();
      Main_SetConfigValue(range.key, outside);
      Main_ValidateConfig();
      // The fallback copies the default's number and its flag independently, so the number is
      // right even though the key ends up unset.
      EXPECT_EQ(Value(range.key), MAIN_CONFIG_KEYS[range.key].default_value);
      EXPECT_EQ(Set(range.key), 0);
      // This sets the default's flag again, which the expectation of 1 after the next Read depends
      // on.
      Main_SetConfigDefault(range.key, MAIN_CONFIG_KEYS[range.key].default_value);
      EXPECT_EQ(Read(std::string(name) + " = " + std::to_string(outside)), 1);
      EXPECT_EQ(Value(range.key), MAIN_CONFIG_KEYS[range.key].default_value);
      EXPECT_EQ(Set(range.key), 1);
    }
  }
  // Keys without a range keep anything.
  EXPECT_EQ(Read("VIDEOSETTING_FLOORREFLECTION = -5\r\nGPU_LOGICAL_THREAD = 99"), 1);
  EXPECT_EQ(Value(MAIN_CONFIG_VIDEOSETTING_FLOORREFLECTION), -5);
  EXPECT_EQ(Value(MAIN_CONFIG_GPU_LOGICAL_THREAD), 99);
  // 1024 lies in the range but is applied as 4096.
  EXPECT_EQ(Read("VIDEOSETTING_MAXTEXTURESIZE = 1024"), 1);
  // Validation leaves the stored number alone; the change to 4096 is made in the result of
  // Main_GetAppliedMaxTextureSize.
  EXPECT_EQ(Value(MAIN_CONFIG_VIDEOSETTING_MAXTEXTURESIZE), 1024);
  EXPECT_EQ(Main_GetAppliedMaxTextureSize(1024), 4096);
  EXPECT_EQ(Main_GetAppliedMaxTextureSize(256), 256);
  EXPECT_EQ(Main_GetAppliedMaxTextureSize(512), 512);
}

TEST_F(ConfigTextTest, ValidationOrderAndTheShaderCapability) {
  // The order is not ascending: 12 comes after 15. The list fixes the sequence as well as the set
  // of keys.
  const int32_t expected[] = {4, 6, 7, 8, 9, 10, 14, 15, 12, 16};
  for (int32_t i = 0; i < MAIN_CONFIG_VALIDATION_COUNT; ++i) EXPECT_EQ(MAIN_CONFIG_VALIDATION_ORDER[i], expected[i]);
  // Shader detail follows the device whatever the file said (with no device
  // information yet the answer is 1).
  const int32_t device = Gfx_SupportsShaderModel3() ? 1 : 0;
  // 0 and 1 are both tried, so whichever answer the device gives, one of the two texts contradicts
  // it and has to be overruled.
  EXPECT_EQ(Read("VIDEOSETTING_SHADERDETAIL = 0"), 1);
  EXPECT_EQ(Value(MAIN_CONFIG_VIDEOSETTING_SHADERDETAIL), device);
  EXPECT_EQ(Read("VIDEOSETTING_SHADERDETAIL = 1"), 1);
  EXPECT_EQ(Value(MAIN_CONFIG_VIDEOSETTING_SHADERDETAIL), device);
  // The capability follows the range check: an out-of-range value falls back
  // to the default's set flag and still gets the device's answer.
  Main_GetConfigValues().default_set[MAIN_CONFIG_VIDEOSETTING_SHADERDETAIL] = 0;
  Main_ResetConfigToDefaults();
  Main_SetConfigValue(MAIN_CONFIG_VIDEOSETTING_SHADERDETAIL, 9);
  Main_ValidateShaderDetail();
  EXPECT_EQ(Value(MAIN_CONFIG_VIDEOSETTING_SHADERDETAIL), device);
  EXPECT_EQ(Set(MAIN_CONFIG_VIDEOSETTING_SHADERDETAIL), 0);
  Main_SetConfigValue(MAIN_CONFIG_VIDEOSETTING_PLAYERLOD, 3);
  Main_ValidatePlayerDetail();
  EXPECT_EQ(Value(MAIN_CONFIG_VIDEOSETTING_PLAYERLOD), 0);
}

TEST_F(ConfigTextTest, WriterFormatsSetKeysInKeyOrder) {
  char text[MAIN_CONFIG_TEXT_CAPACITY];
  int32_t length = Main_FormatConfigText(text, sizeof(text));
  ASSERT_GT(length, 0);
  std::string all(text, static_cast<size_t>(length));
  EXPECT_EQ(all.rfind("VIDEOSETTING_ADAPTERINDEX = 0\r\nVIDEOSETTING_WIDTH = 0\r\n", 0), 0u);
  EXPECT_NE(all.find("\r\nVIDEOSETTING_MAXTEXTURESIZE = 4096\r\n"), std::string::npos);
  EXPECT_NE(all.find("\r\nCLOTH_LOGICAL_THREAD_3 = -1\r\n"), std::string::npos);
  size_t lines = 0;
  for (size_t at = 0; (at = all.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 36u);

  // Only keys whose current value is set are written; the text reads back.
  Main_GetConfigValues().value_set[MAIN_CONFIG_VIDEOSETTING_WIDTH] = 0;
  // INT32_MIN has no positive counterpart in 32 bits, so it tests a writer that takes the sign off
  // before producing digits.
  Main_SetConfigValue(MAIN_CONFIG_WINDOW_X, INT32_MIN);
  Main_SetConfigValue(MAIN_CONFIG_LANGUAGE, static_cast<int32_t>("Japanese"_kzhash));
  length = Main_FormatConfigText(text, sizeof(text));
  ASSERT_GT(length, 0);
  all.assign(text, static_cast<size_t>(length));
  EXPECT_EQ(all.find("VIDEOSETTING_WIDTH"), std::string::npos);
  EXPECT_NE(all.find("\r\nWINDOW_X = -2147483648\r\n"), std::string::npos);
  // A copy is needed because the Read below stores into the same process-wide structure.
  MAIN_CONFIG_VALUES written = Main_GetConfigValues();
  EXPECT_EQ(Read(all), 1);
  for (int32_t key = 0; key < MAIN_CONFIG_KEY_COUNT; ++key) {
    // Width was unset above and is missing from the text, so there is nothing to compare it with.
    if (key == MAIN_CONFIG_VIDEOSETTING_WIDTH) continue;
    EXPECT_EQ(Value(key), written.values[key]) << MAIN_CONFIG_KEYS[key].name;
  }
  // Too small a buffer writes nothing.
  EXPECT_EQ(Main_FormatConfigText(text, 40), -1);
  EXPECT_EQ(text[0], 0);
}

TEST_F(ConfigTextTest, ChecksumIsTheCrcOfThe36Values) {
  Main_SetConfigValue(MAIN_CONFIG_WINDOW_X, 0x11223344);
  // 36 values of 4 bytes make 144. Names and set flags do not enter the checksum, and the value
  // 0x11223344 has four different bytes, so a change in byte order would show.
  uint8_t bytes[144];
  for (int32_t key = 0; key < 36; ++key) {
    uint32_t v = static_cast<uint32_t>(Value(key));
    std::memcpy(bytes + key * 4, &v, 4);
  }
  EXPECT_EQ(Main_ComputeConfigChecksum(), Util_Crc32(bytes, sizeof(bytes)));
}

TEST_F(ConfigTextTest, ThreadDefaultsFromTheAffinityMask) {
  // Processors are handed out from the highest mask bit down. The first three slots wrap around
  // when bits run out, so 0x3 gives 1, 0, 1; the last three get -1 instead. A mask with a single
  // bit also raises the player detail default to 1.
  struct CASE {
    uint64_t mask;
    int32_t threads[6];
    int32_t player_lod;
  } cases[] = {
      {0x1, {0, 0, 0, -1, -1, -1}, 1},
      {0xF, {3, 2, 1, 0, -1, -1}, 0},
      {0x3, {1, 0, 1, -1, -1, -1}, 0},
      {0xFF, {7, 6, 5, 4, 3, 2}, 0},
      {0x8000000000000001ull, {63, 0, 63, -1, -1, -1}, 0},
  };
  const int32_t keys[6] = {20, 21, 32, 33, 34, 35};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.mask);
    // The call rewrites the slots that stay unused too: the last mask gets its -1 entries back
    // after 0xFF had filled all six.
    Main_SetConfigThreadDefaults(c.mask);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Main_GetConfigValues().defaults[keys[i]], c.threads[i]) << i;
    EXPECT_EQ(Main_GetConfigValues().defaults[MAIN_CONFIG_VIDEOSETTING_PLAYERLOD], c.player_lod);
  }
}

TEST_F(ConfigTextTest, SetupLanguageChoosesByTheLow16Bits) {
  EXPECT_EQ(Main_GetSetupLanguageHash(0x0409), "English"_kzhash);
  EXPECT_EQ(Main_GetSetupLanguageHash(9), "English"_kzhash);
  EXPECT_EQ(Main_GetSetupLanguageHash(0x0404), "TChinese"_kzhash);
  EXPECT_EQ(Main_GetSetupLanguageHash(0x0411), "Japanese"_kzhash);
  // 0x10007 cut to 16 bits is 7, the same number that selects German on its own.
  EXPECT_EQ(Main_GetSetupLanguageHash(0x10007), "German"_kzhash);
  EXPECT_EQ(Main_GetSetupLanguageHash(25), 0x24DBC8E9u);
  EXPECT_EQ(Main_GetSetupLanguageHash(12), 0xA8D9CB68u);
}

}  // namespace

}  // namespace config_text_test
