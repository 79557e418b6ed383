/*
 * Sets, copies, builds, writes and releases TEXT_VALUE objects, checking both the text they write
 * and the number of free nodes in the shared pool. A value is one word: 0 when empty, a text id
 * with the low bit set when localized, otherwise a reference to a counted node. The fixture counts
 * the free nodes before a test and expects the same count afterwards, so a test has to release the
 * nodes it holds or adjust free_before. The last test covers the string buffer alone and needs no
 * fixture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "engine/text/pipe.h"
#include "tools/localize/localize_writer.h"
#include "ui/menu/text_value.h"

namespace text_value_test {

// Already odd, so setting the low bit that marks a localized word leaves the id unchanged.
constexpr uint32_t kFormatPair = 0x4A2B0001u;

// Takes the text by the pipe's own length, so a wrong Length fails the comparison as well.
std::u16string Written(const TEXT_VALUE& value) {
  char16_t buffer[1600];
  KZSTRINGBUFFER pipe(buffer, 1600);
  TEXT_VALUE::Write(&value, &pipe);
  return std::u16string(pipe.WideBuffer(), pipe.Length());
}

// Binds the mask texts and one localized format for the whole suite.
class TextValues : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<uint8_t> table;
    // The masked ranges further down expect one asterisk per character, which comes from the mask
    // texts bound here.
    ASSERT_TRUE(LocalizeWriter_Build({{TEXT_MASK_FORMAT_ID, u"{0}{1}"},
                                      {TEXT_MASK_CHARACTER_ID, u"*"},
                                      {kFormatPair, u"<{0}|{1}>"},
                                      {0x1234, u"Loc"}},
                                     &table));
    block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    ASSERT_NE(block, nullptr);
    // Only one granule is allocated, so texts added to the table have to keep it within
    // KZWINDOW_GRANULE bytes.
    std::memcpy(block, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(block, static_cast<uint32_t>(table.size())), 1);
    free_before = TextValue_CountFreeNodes();
  }
  void TearDown() override {
    EXPECT_EQ(TextValue_CountFreeNodes(), free_before) << "a node was not given back";
    Util_GetLocalize().UnbindTable(block);
    Window_FreePages(block, KZWINDOW_GRANULE);
  }
  uint8_t* block = nullptr;
  int32_t free_before = 0;
};

// A command and its bars are not written, and text before it keeps its case. Other bar text such
// as |COLOR| passes through unconverted, and the conversion goes on after it:
// a|UPPER_CASE|b|COLOR|c gives aB|COLOR|C.
TEST_F(TextValues, CaseCommandsConvertTheRestOfTheTextOutsideBars) {
  struct CASE {
    const char16_t* text;
    const char16_t* out;
  } const cases[] = {
      {u"plain Text", u"plain Text"},
      {u"ab|UPPER_CASE|cd Ef", u"abCD EF"},
      {u"AB|MAKE_LOWERCASE|CD eF", u"ABcd ef"},
      {u"a|UPPER_CASE|b|COLOR|c", u"aB|COLOR|C"},
      {u"|UPPER_CASE|ab|MAKE_LOWERCASE|CD", u"ABcd"},
      {u"|UPPER_CASE|\u00e5\u00f7\u00e9", u"AX\u00c9"},
      {u"|MAKE_LOWERCASE|\u00d7\u00de\u00c9", u"\\b\u00e9"},
  };
  for (const CASE& c : cases) {
    TEXT_VALUE value;
    TEXT_VALUE::SetText(&value, c.text, -1);
    EXPECT_EQ(Written(value), c.out) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    TEXT_VALUE::Release(&value);
  }
}

TEST_F(TextValues, WritingReplacesThePipeAndLiteralsTakeTheirLength) {
  char16_t buffer[64];
  KZSTRINGBUFFER pipe(buffer, 64);
  pipe.WriteWideText(u"old contents");
  TEXT_VALUE empty;
  TEXT_VALUE::Write(&empty, &pipe);
  EXPECT_EQ(pipe.Length(), 0) << "an empty value clears the pipe";

  TEXT_VALUE whole, three, braces;
  TEXT_VALUE::SetText(&whole, u"abcdef", 0);
  TEXT_VALUE::SetText(&three, u"abcdef", 3);
  TEXT_VALUE::SetText(&braces, u"{0} stays", -1);
  EXPECT_EQ(Written(whole), u"abcdef") << "length 0 runs to the terminator";
  EXPECT_EQ(Written(three), u"abc");
  EXPECT_EQ(Written(braces), u"{0} stays") << "no arguments: written raw";

  TEXT_VALUE localized;
  TEXT_VALUE::SetLocalized(&localized, 0x1234);
  // The id 0x1234 is stored with its low bit set, and the text bound under 0x1234 is still found.
  EXPECT_EQ(localized.word, 0x1235u);
  EXPECT_EQ(Written(localized), u"Loc");
  TEXT_VALUE::Release(&localized);
  EXPECT_EQ(localized.word, 0u);
  // Not released afterwards: a localized value holds just its id and takes no node from the pool.
  TEXT_VALUE::SetLocalized(&localized, 0x5554);
  EXPECT_EQ(Written(localized), u"") << "no table holds it";
  for (TEXT_VALUE* v : {&whole, &three, &braces}) TEXT_VALUE::Release(v);
}

TEST_F(TextValues, CopiesShareNodesAndSelfAssignmentKeepsThem) {
  TEXT_VALUE a, b;
  TEXT_VALUE::SetText(&a, u"shared", -1);
  TEXT_VALUE::Assign(&b, &a, 0);
  EXPECT_EQ(b.word, a.word);
  // Two values, one node: the copy raised the node's count instead of taking another from the
  // pool.
  EXPECT_EQ(TextValue_CountFreeNodes(), free_before - 1);
  // Assigning a value to itself must leave the count at two with either flag. One count too many
  // would keep the node out of the pool after both releases; one too few would free it while b
  // still reads it.
  TEXT_VALUE::Assign(&b, &b, 1);
  TEXT_VALUE::Assign(&b, &b, 0);
  TEXT_VALUE::Release(&a);
  EXPECT_EQ(Written(b), u"shared") << "self-assignment kept the node";
  TEXT_VALUE::Release(&b);
}

TEST_F(TextValues, BuiltArgumentsKeepTheirIndex) {
  TEXT_VALUE format, text, out;
  TEXT_VALUE::SetText(&format, u"{0}{1}", -1);
  TEXT_VALUE::SetText(&text, u"second", -1);
  TEXT_VALUE empty;
  // An argument is a pointer to the value paired with the function that reads it. An empty or null
  // argument still occupies its index, so {1} goes on meaning the second pair.
  TEXT_ARGS<2> with_empty{{{&empty, TextValue_ArgText}, {&text, TextValue_ArgText}}};
  TEXT_VALUE::FromText(&out, &format, with_empty.get());
  EXPECT_EQ(Written(out), u"second") << "an empty argument 0";
  TEXT_VALUE::Release(&out);
  TEXT_ARGS<2> null_first{{{nullptr, TextValue_ArgInt}, {&text, TextValue_ArgText}}};
  TEXT_VALUE::FromText(&out, &format, null_first.get());
  EXPECT_EQ(Written(out), u"second") << "a null first pair";
  TEXT_VALUE::Release(&out);

  TEXT_VALUE::FromText(&out, &empty, with_empty.get());
  EXPECT_EQ(out.word, 0u) << "the empty format builds nothing";

  TEXT_VALUE numbers;
  TEXT_VALUE::SetText(&numbers, u"{0} {1} {2} {3:F1} {4} {5}", -1);
  const int32_t negative = -12;
  const uint32_t big = 4000000000u;
  // 3 * 4294967296 + 5 = 12884901893; cut to 32 bits it would read 5.
  const int64_t wide = (int64_t{3} << 32) | 5;
  const float real = 2.5f;
  const uint32_t id = 0x1234;
  // TextValue_ArgTextRef reads through a pointer to a pointer, while TextValue_ArgText takes the
  // value's own address.
  const TEXT_VALUE* ref = &text;
  TEXT_ARGS<6> all{{{&negative, TextValue_ArgInt},
                    {&big, TextValue_ArgUInt},
                    {&wide, TextValue_ArgInt64},
                    {&real, TextValue_ArgFloat},
                    {&id, TextValue_ArgLocalizedId},
                    {&ref, TextValue_ArgTextRef}}};
  TEXT_VALUE::FromText(&out, &numbers, all.get());
  EXPECT_EQ(Written(out), u"-12 4000000000 12884901893 2.5 Loc second");
  TEXT_VALUE::Release(&out);

  TEXT_VALUE pair;
  pair.word = kFormatPair | 1u;
  // numbers was set without arguments, so as an argument it is copied raw and its placeholders are
  // not filled from this list.
  TEXT_ARGS<2> nested{{{&numbers, TextValue_ArgText}, {&text, TextValue_ArgText}}};
  TEXT_VALUE::FromText(&out, &pair, nested.get());
  EXPECT_EQ(Written(out), u"<{0} {1} {2} {3:F1} {4} {5}|second>") << "a text argument without arguments is raw";
  TEXT_VALUE::Release(&out);
  for (TEXT_VALUE* v : {&format, &text, &numbers}) TEXT_VALUE::Release(v);
}

TEST_F(TextValues, RebuildingFromItselfKeepsTheOldTextAlive) {
  TEXT_VALUE value, format;
  TEXT_VALUE::SetText(&value, u"x", -1);
  TEXT_VALUE::SetText(&format, u"[{0}]", -1);
  // The target is also the argument, so its old node has to outlive the replacement and become
  // part of the new value. The rounds give [x], [[x]] and [[[x]]], and the single release below
  // must give back the whole chain.
  for (int i = 0; i < 3; ++i) {
    TEXT_ARGS<1> self{{{&value, TextValue_ArgText}}};
    TEXT_VALUE::AssignBuilt(&value, &format, self.get());
  }
  EXPECT_EQ(Written(value), u"[[[x]]]");
  TEXT_VALUE::Release(&value);
  TEXT_VALUE::Release(&format);
}

// The arguments after the pipe are start, count and mask. Too large a count stops at the end
// (start 2, count 10 leaves 3 of 5) and a negative start counts as 0. An unmasked count of -1 runs
// from start to the end, and a count of 0 leaves the value empty, with nothing to release.
TEST_F(TextValues, BufferRangesAndMasks) {
  char16_t buffer[16];
  KZSTRINGBUFFER pipe(buffer, 16);
  pipe.WriteWideText(u"abcde");
  TEXT_VALUE out;
  TEXT_VALUE::FromBufferRange(&out, &pipe, 3, -1, 1);
  EXPECT_EQ(Written(out), u"*****") << "count -1: the whole length whatever start is";
  TEXT_VALUE::Release(&out);
  TEXT_VALUE::FromBufferRange(&out, &pipe, 2, 10, 1);
  EXPECT_EQ(Written(out), u"***");
  TEXT_VALUE::Release(&out);
  TEXT_VALUE::FromBufferRange(&out, &pipe, -4, 2, 0);
  EXPECT_EQ(Written(out), u"ab");
  TEXT_VALUE::Release(&out);
  TEXT_VALUE::FromBufferRange(&out, &pipe, 1, -1, 0);
  EXPECT_EQ(Written(out), u"bcde");
  TEXT_VALUE::Release(&out);
  TEXT_VALUE::FromBufferRange(&out, &pipe, 1, 0, 1);
  EXPECT_EQ(out.word, 0u);
}

TEST_F(TextValues, ARefcountSaturatesInsteadOfWrapping) {
  TEXT_VALUE original;
  TEXT_VALUE::SetText(&original, u"many", -1);
  // One original and 300 copies make 301 references. An eight-bit count that wrapped would stand
  // at 45 and free the node long before the last release.
  std::vector<TEXT_VALUE> copies(300);
  for (TEXT_VALUE& c : copies) TEXT_VALUE::Assign(&c, &original, 0);
  EXPECT_EQ(original.Node()->refcount, 255);
  // Releases must not lower a count held at 255 either, or the node would be freed at the 255th of
  // these 300.
  for (TEXT_VALUE& c : copies) TEXT_VALUE::Release(&c);
  EXPECT_EQ(Written(original), u"many") << "never freed early";
  TEXT_VALUE::Release(&original);
  // A saturated node stays out of the pool for good.
  free_before -= 1;
}

TEST_F(TextValues, RandomisedBuildsAssignsAndReleasesGiveEveryNodeBack) {
  // Pairs a value with the text it must write, kept as an ordinary string as the model. depth
  // counts nested builds.
  struct LIVE {
    TEXT_VALUE value;
    std::u16string text;
    int depth;
  };
  std::vector<LIVE> live;
  static const char16_t* kWords[] = {u"ab", u"cde", u"", u"f", u"ghij"};
  // A localized format: a shared literal format would gain a count per build
  // and saturate, staying out of the pool for good.
  TEXT_VALUE format;
  format.word = kFormatPair | 1u;
  // A fixed seed repeats the same operations on each run, so a failing op number can be
  // reproduced. The shift in next drops the low bits, which repeat soonest in such a generator.
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  for (int op = 0; op < 3000; ++op) {
    // With nothing live only creation is possible; the other operations pick an existing entry,
    // and next(0) would divide by zero.
    const uint32_t what = live.empty() ? 0 : next(6);
    if (what == 0) {
      const char16_t* word = kWords[next(5)];
      LIVE l{{}, word, 0};
      TEXT_VALUE::SetText(&l.value, word, -1);
      // The vector's copy takes over the reference, so l itself is not released.
      live.push_back(l);
    } else if (what == 1) {
      // A reference into the vector, valid only until push_back may move the entries; the build
      // and the model text are finished before that.
      const LIVE& arg = live[next(static_cast<uint32_t>(live.size()))];
      // Arguments of depth 3 or more are skipped, which limits nesting to 4 and keeps the texts
      // well within the buffer in Written.
      if (arg.depth >= 3 || arg.text.size() > 200) continue;
      const int32_t n = static_cast<int32_t>(next(100));
      LIVE l{{}, std::u16string(), arg.depth + 1};
      TEXT_ARGS<2> args{{{&n, TextValue_ArgInt}, {&arg.value, TextValue_ArgText}}};
      TEXT_VALUE::FromText(&l.value, &format, args.get());
      for (char c : std::to_string(n)) l.text += static_cast<char16_t>(c);
      l.text = u"<" + l.text + u"|" + arg.text + u">";
      live.push_back(l);
    } else if (what == 2) {
      const LIVE& from = live[next(static_cast<uint32_t>(live.size()))];
      LIVE copy{{}, from.text, from.depth};
      TEXT_VALUE::Assign(&copy.value, &from.value, 0);
      live.push_back(copy);
    } else if (what == 3) {
      LIVE& to = live[next(static_cast<uint32_t>(live.size()))];
      const LIVE& from = live[next(static_cast<uint32_t>(live.size()))];
      // The target already holds a value whose reference must be given up, hence flag 1, where the
      // fresh copy above uses 0. Both indexes can be equal, which exercises self-assignment too.
      TEXT_VALUE::Assign(&to.value, &from.value, 1);
      to.text = from.text;
      to.depth = from.depth;
    } else {
      const size_t i = next(static_cast<uint32_t>(live.size()));
      ASSERT_EQ(Written(live[i].value), live[i].text) << "op " << op;
      TEXT_VALUE::Release(&live[i].value);
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  int saturated = 0;
  // A count at 255 is no longer exact and its node never returns, so the node check in TearDown
  // needs this to be zero. Empty and localized values have no node.
  for (LIVE& l : live) saturated += l.value.Node() && l.value.Node()->refcount == 255;
  EXPECT_EQ(saturated, 0);
  for (LIVE& l : live) {
    EXPECT_EQ(Written(l.value), l.text);
    TEXT_VALUE::Release(&l.value);
  }
}

// InsertAt takes a position and a length, where position -1 appends and length -1 takes the whole
// text. Capacity 8 holds seven characters and the terminator, so inserting Z into the full aXYbc12
// pushes out the 2.
TEST(StringPipes, InsertAtAndCopies) {
  char16_t buffer[8];
  KZSTRINGBUFFER pipe(buffer, 8);
  pipe.WriteWideText(u"abc");
  KZSTRINGBUFFER::InsertAt(&pipe, u"XY", 1, -1);
  EXPECT_EQ(std::u16string(pipe.WideBuffer()), u"aXYbc");
  KZSTRINGBUFFER::InsertAt(&pipe, u"123", -1, 2);
  EXPECT_EQ(std::u16string(pipe.WideBuffer()), u"aXYbc12");
  KZSTRINGBUFFER::InsertAt(&pipe, u"Z", 0, -1);
  EXPECT_EQ(std::u16string(pipe.WideBuffer()), u"ZaXYbc1") << "full: the last character is lost";

  char16_t other[8] = u"xyz";
  char16_t scratch[2];
  KZSTRINGBUFFER over(scratch, 2);
  // over now works on other instead of scratch; length -1 measures the text already there, giving
  // 3.
  KZSTRINGBUFFER::InitOverText(&over, other, 8, -1);
  EXPECT_EQ(over.Length(), 3);
  KZSTRINGBUFFER::CopyFrom(&pipe, &over);
  EXPECT_EQ(std::u16string(pipe.WideBuffer()), u"xyz");
  KZSTRINGBUFFER::InitEmpty(&over);
  EXPECT_EQ(over.Capacity(), 0);
  EXPECT_EQ(over.Length(), 0);
}

}  // namespace text_value_test
