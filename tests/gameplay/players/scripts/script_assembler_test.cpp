/*
 * Tests the assembler that turns script source into the blob of count, entries and command area.
 * One test compares the output word by word, and another feeds it a table of faulty sources with
 * the exact message expected for each. Success returns 1 and fills the vector; a refusal returns
 * 0, sets the message and leaves the vector as it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/hash/name_hash.h"
#include "tools/anim/script_assembler.h"

namespace script_assembler_test {
namespace {

std::vector<uint32_t> Words(const std::vector<uint8_t>& bytes) {
  std::vector<uint32_t> w(bytes.size() / 4);
  // Copying avoids reading bytes through a pointer of another type; bytes past the last whole word
  // are dropped.
  std::memcpy(w.data(), bytes.data(), w.size() * 4);
  return w;
}

TEST(ScriptAssembler, AnEmptySourceGivesABlobWithoutEntries) {
  std::vector<uint8_t> out;
  std::string error;
  ASSERT_EQ(ScriptAssembler_Build("# nothing yet\n\n", &out, &error), 1) << error;
  EXPECT_EQ(Words(out), std::vector<uint32_t>{0u});
}

TEST(ScriptAssembler, EntriesCommandsOperandsAndLabelsLandWhereTheGameplayReadsThem) {
  std::vector<uint8_t> out;
  std::string error;
  ASSERT_EQ(ScriptAssembler_Build("script first   # a comment\n"
                                  "top:\n"
                                  "  play 0x4 f:0.5 f:-1\n"
                                  "  return 0 skip=2\n"
                                  "script second\n"
                                  "  jump 0 @top\n"
                                  "  32 0x100001 @tail -7\n"
                                  "tail:\n"
                                  "  end 1\n",
                                  &out, &error),
            1)
      << error;
  const std::vector<uint32_t> w = Words(out);
  // One count, two entries of two words, and commands of 4, 2, 3, 4 and 2 words.
  ASSERT_EQ(w.size(), 1u + 4u + 15u);
  EXPECT_EQ(w[0], 2u);
  EXPECT_EQ(w[1], Util_HashString("first", KZHASH_NO_LIMIT));
  EXPECT_EQ(w[2], 0u);
  EXPECT_EQ(w[3], Util_HashString("second", KZHASH_NO_LIMIT));
  // The second script starts after the 4 and 2 words of the first, at byte 24 of the area.
  EXPECT_EQ(w[4], 24u);
  const uint32_t* area = &w[5];
  float f = 0.0f;
  EXPECT_EQ(area[0], 0u);
  EXPECT_EQ(area[1], 4u);
  std::memcpy(&f, &area[2], 4);
  EXPECT_EQ(f, 0.5f);
  std::memcpy(&f, &area[3], 4);
  EXPECT_EQ(f, -1.0f);
  // The skip goes into bits 16 to 23, which is why 255 is its largest value.
  EXPECT_EQ(area[4], 31u << 24 | 2u << 16);
  EXPECT_EQ(area[6], 8u << 24);
  // Labels become byte offsets from the start of the area and work across scripts and forwards:
  // top lies in the first script, and tail at word 13 gives 52.
  EXPECT_EQ(area[8], 0u);  // @top
  EXPECT_EQ(area[9], 32u << 24);
  EXPECT_EQ(area[10], 0x100001u);
  EXPECT_EQ(area[11], 52u);  // @tail
  EXPECT_EQ(area[12], static_cast<uint32_t>(-7));
  EXPECT_EQ(area[14], 1u);
  EXPECT_EQ(area[13], 9u << 24);
}

TEST(ScriptAssembler, FaultySourcesAreRefusedWithTheirLine) {
  struct CASE {
    const char* source;
    const char* message;
  };
  // Lines count from 1. Operation 33 is refused, while 32 was accepted above.
  const CASE cases[] = {
      {"script a\n  frobnicate 0\n", "line 2: unknown operation frobnicate"},
      {"script a\n  33 0\n", "line 2: unknown operation 33"},
      {"script a\n  jump 0 @nowhere\n", "line 2: unknown label nowhere"},
      {"x:\nx:\n", "line 2: label x defined twice"},
      {"script a\n  end 1\nscript a\n  end 1\n", "line 3: script a defined twice"},
      {"script a\nscript b\n  end 1\n", "line 1: script without commands"},
      {"script a\n  end 1\nscript b\n", "line 3: script without commands"},
      {"script a\n  end\n", "line 2: a command needs a numeric argument"},
      {"script a\n  end 1 f:x\n", "line 2: bad float f:x"},
      {"script a\n  end 1 0x1ffffffff\n", "line 2: bad operand 0x1ffffffff"},
      {"script a\n  end 1 skip=300\n", "line 2: skip must be 0..255"},
  };
  for (const CASE& c : cases) {
    // Filled beforehand, so the size check shows that a refusal does not touch the output.
    std::vector<uint8_t> out = {1, 2, 3};
    std::string error;
    EXPECT_EQ(ScriptAssembler_Build(c.source, &out, &error), 0) << c.source;
    EXPECT_EQ(error, c.message) << c.source;
    EXPECT_EQ(out.size(), 3u);
  }
  std::string big = "script a\n";
  // 9000 commands of 8 bytes make 72000 bytes, more than the 65536 allowed.
  for (int i = 0; i < 9000; ++i) big += "  end 1\n";
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_EQ(ScriptAssembler_Build(big, &out, &error), 0);
  EXPECT_NE(error.find("64 KiB"), std::string::npos);
}

}  // namespace
}  // namespace script_assembler_test
