#include "tools/script/rule_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/script/rule_writer.h"

namespace rule_text_test {

// Every entry kind; table 5 with K < 128 and C < 256, table 200 with K and
// C above (two-byte ranges, counts and targets); one-, two- and four-byte
// branch distances.
std::string Fixture() {
  std::string s =
      "database v1 identity 0xC0FFEE stack 8 spare 3\n"
      "expression push 1 push 2 push 3 push 4 push 5 push 6 add sub mul div mod global 7 arg 2 field 3 pct neg "
      "float 1.5 skip 32 add\n"
      "expression float ~7fc00000\n"
      "string \"crowd \\\"roar\\\"\"\n"
      "string \"\\u00e9t\\u00e9\"\n"
      "event 5 slots 3 bits 0x03\n"
      "  condition 0 at 0\n"
      "  condition 1 at 4\n"
      "  compare 0x07 2.5 -> 2 3\n"
      "  handover 0x83 1 r0\n"
      "  fire 0x85 128 r1\n"
      "  stop\n"
      "  compare 0x3d -3 -> 6\n"
      "  fire 0x89 255 r0 r1+2\n"
      "  fire 0x80 0 r2\n"
      "  owners 0 1 1\n"
      "  extra 0\n"
      "  rule priority 9 cooldown 30 repeat 3 unit 2 channels 0x00000006\n"
      "    action 1415 0.25 1 700 701 702 1 -2 3e+10 4 5\n"
      "    action 1858 @1\n"
      "    action 1495 -300\n"
      "    action 63 -70000\n"
      "    action 1852 -7\n"
      "    action 84 4000000000\n"
      "    action 2\n"
      "  rule priority 0 cooldown 0 repeat 0 unit 0 channels 0x00000000\n"
      "end\n"
      "event 200 slots 200 bits";
  for (int i = 0; i < 38; ++i) s += " 0xff";
  s += "\n  condition 0 at 0\n";
  for (int i = 1; i < 300; ++i) s += "  condition 1 at 0\n";
  // Entry 0 jumps over both chains (a 4-byte distance), entry 1 over the
  // first, of 100 entries, to the second (2 bytes).
  const int far = 2 + 100 + 1 + 5500;
  s += "  compare 0x05 100 -> " + std::to_string(far) + "\n";
  s += "  compare 0x05 1e-3 -> " + std::to_string(2 + 100 + 1) + "\n";
  for (int i = 0; i < 100; ++i) s += "  fire 0x81 0 r" + std::to_string(i + 1) + "\n";
  s += "  stop\n";
  for (int i = 0; i < 5500; ++i) s += "  fire 0x81 0 r199\n";
  s += "  handover 0x8b 299 r150+40 r3\n";
  s += "  fire 0x88 0 r0+1\n";
  s += "  owners";
  for (int i = 0; i < 200; ++i) s += " " + std::to_string(i % 300);
  s += "\n  extra";
  for (int i = 0; i < 198; ++i) s += " " + std::to_string(i % 2);
  s += "\n  rule priority 1 cooldown 1 repeat 1 unit 1 channels 0x0ffffffe stamp 5\n";
  s += "    action 1858 @0\n";
  s += "  rule priority 2 cooldown 2 repeat 2 unit 3 channels 0x00000002\n";
  s += "end\n";
  return s;
}

std::vector<uint8_t> Compile(const std::string& text) {
  RULE_WRITER_DATABASE m;
  std::string error;
  std::vector<uint8_t> out;
  EXPECT_TRUE(RuleText_Parse(text, &m, &error)) << error;
  EXPECT_TRUE(RuleWriter_Build(m, &out, &error)) << error;
  return out;
}

TEST(RULE_TEXT_TEST, TextBytesDumpTextGivesTheSameBytes) {
  const std::vector<uint8_t> bytes = Compile(Fixture());
  ASSERT_GT(bytes.size(), 16384u);
  RULE_WRITER_DATABASE read;
  std::string error;
  ASSERT_TRUE(RuleWriter_Read(bytes.data(), bytes.size(), 1, &read, &error)) << error;
  const std::string dumped = RuleText_Print(read);
  EXPECT_EQ(Compile(dumped), bytes);
  EXPECT_NE(dumped.find("compare 0x07 2.5 -> 2 3"), std::string::npos);
  EXPECT_NE(dumped.find("expression float ~7fc00000"), std::string::npos);
  EXPECT_NE(dumped.find("string \"\\u00e9t\\u00e9\""), std::string::npos);
}

TEST(RULE_TEXT_TEST, MistakesNameTheirLine) {
  struct CASE {
    std::string text;
    const char* error;
  };
  const std::string head = "database v2 identity 1 stack 2 spare 0\n";
  const CASE cases[] = {
      {"event 1 slots 1 bits\n", "line 1: the database line comes first"},
      {head + "expression push 300\n", "line 2: push takes -128..127"},
      {head + "expression jump 3\n", "line 2: unknown operation jump"},
      {head + "string \"open\n", "line 2: an unclosed string"},
      {head + "event 349 slots 1 bits\nend\n", "line 2: an event id or slot count"},
      {head + "event 1 slots 1 bits\n  rule priority 1 cooldown 0 repeat 0 unit 0 channels 0\n  action 1416 1\nend\n",
       "line 4: native 1416 takes 10 values"},
      {head + "event 1 slots 1 bits\n  rule priority 1 cooldown 0 repeat 0 unit 0 channels 0\n  action 1867\nend\n",
       "line 4: a native past the registry's table"},
      {head + "event 1 slots 1 bits\n  fire 0x82 0 r0\nend\n", "line 3: flags that do not make a fire"},
      {head + "event 1 slots 1 bits\n", "line 2: an event is not closed"},
  };
  for (const CASE& k : cases) {
    RULE_WRITER_DATABASE m;
    std::string error;
    EXPECT_FALSE(RuleText_Parse(k.text, &m, &error)) << k.text;
    EXPECT_EQ(error, k.error) << k.text;
  }
}

}  // namespace rule_text_test
