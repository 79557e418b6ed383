#include <gtest/gtest.h>

#include <string>

#include "engine/text/pipe.h"
#include "ui/menu/text_value.h"

namespace text_value_test {

std::u16string Written(const TEXT_VALUE& value) {
  char16_t buffer[128];
  KZSTRINGBUFFER pipe(buffer, 128);
  TEXT_VALUE::Write(&value, &pipe);
  return std::u16string(pipe.WideBuffer(), pipe.Length());
}

TEST(TextValue, CaseCommandsConvertTheRestOfTheTextOutsideBars) {
  struct CASE {
    const char16_t* text;
    const char16_t* out;
  } const cases[] = {
      {u"plain Text", u"plain Text"},
      {u"ab|UPPER_CASE|cd Ef", u"abCD EF"},
      {u"AB|MAKE_LOWERCASE|CD eF", u"ABcd ef"},
      {u"a|UPPER_CASE|b|COLOR|c", u"aB|COLOR|C"},
      {u"|UPPER_CASE|ab|MAKE_LOWERCASE|CD", u"ABcd"},
  };
  for (const CASE& c : cases) {
    TEXT_VALUE value;
    TEXT_VALUE::SetText(&value, c.text, -1);
    EXPECT_EQ(Written(value), c.out) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    TEXT_VALUE::Release(&value);
  }
}

TEST(TextValue, CopiesShareNodesUntilTheLastReleaseAndCountedLiteralsAreCut) {
  const int32_t free_before = TextValue_CountFreeNodes();
  TEXT_VALUE a, b, empty;
  TEXT_VALUE::SetText(&a, u"{0} of {1}xyz", 10);  // the literal ends before "xyz"
  ASSERT_EQ(TextValue_AddIntArgument(&a, 3), 1);
  ASSERT_EQ(TextValue_AddIntArgument(&a, -12), 1);
  EXPECT_EQ(TextValue_CountFreeNodes(), free_before - 3);
  TEXT_VALUE::Assign(&b, &a, 0);
  TEXT_VALUE::Assign(&b, &b, 1);  // self-assignment must not free the shared node
  TEXT_VALUE::Release(&a);
  EXPECT_EQ(Written(b), u"3 of -12");
  EXPECT_EQ(TextValue_CountFreeNodes(), free_before - 3);
  TEXT_VALUE::Release(&b);
  EXPECT_EQ(TextValue_CountFreeNodes(), free_before);
  EXPECT_EQ(TextValue_AddIntArgument(&empty, 1), 0);
  EXPECT_EQ(Written(empty), u"");
  EXPECT_EQ(TEXT_VALUE::SetText(&a, nullptr, -1)->word, 0u);
  TEXT_VALUE::SetLocalized(&a, 0x12345678u);
  EXPECT_EQ(a.word, 0x12345679u);
  EXPECT_EQ(Written(a), u"");  // no localisation package holds it
}

TEST(TextValue, FloatArgumentsTakeTheFormatsFloatWriter) {
  TEXT_VALUE v;
  TEXT_VALUE::SetText(&v, u"{0:.1f}% and {1}", -1);
  ASSERT_EQ(TextValue_AddFloatArgument(&v, 45.6f), 1);
  ASSERT_EQ(TextValue_AddIntArgument(&v, 6), 1);
  EXPECT_EQ(Written(v), u"45.6% and 6");
  TEXT_VALUE::Release(&v);
}

}  // namespace text_value_test
