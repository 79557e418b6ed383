#include <gtest/gtest.h>

#include "engine/text/format_braces.h"
#include "ui/text/game_text_parameters.h"

namespace game_text_parameters_test {

struct NAMED final : GAMETEXT_COUNTED_PARAMETER_HANDLER {
  NAMED(uint32_t hash, const char16_t* out) : GAMETEXT_COUNTED_PARAMETER_HANDLER(hash), out(out) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe, const char16_t**) override {
    pipe->WriteWideText(out);
    return 1;
  }
  const char16_t* out;
};

std::u16string Expand(const char16_t* format) {
  KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
  FORMAT_ARGUMENT entry{&head, &KZLOCALIZE_PARAMETER_HANDLER::WriteToken};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  char16_t buffer[64];
  KZSTRINGBUFFER pipe(buffer, 64);
  pipe.Format(format, &list);
  return buffer;
}

TEST(GameTextParameters, CountedAttachKeepsAHandlerUntilTheLastDetach) {
  EXPECT_EQ(GameText_GetParameterList(), &KZLOCALIZE_PARAMETER_HANDLER_LIST::SENTINEL);
  NAMED first(0xB5991FE4u, u"first"), second(0xB5991FE4u, u"second");
  EXPECT_EQ(Expand(u"[{0:DIALOG:NAME}]"), u"[]");
  GameText_AttachParameterHandler(&first);
  GameText_AttachParameterHandler(&first);
  EXPECT_EQ(Expand(u"[{0:DIALOG:NAME}]"), u"[first]");
  // The handler attached last answers for its namespace.
  GameText_AttachParameterHandler(&second);
  EXPECT_EQ(Expand(u"[{0:dialog:NAME}]"), u"[second]");
  GameText_DetachParameterHandler(&second);
  GameText_DetachParameterHandler(&first);
  EXPECT_EQ(Expand(u"[{0:DIALOG:NAME}]"), u"[first]");  // one screen still shows it
  GameText_DetachParameterHandler(&first);
  EXPECT_FALSE(first.IsLinked());
  EXPECT_EQ(Expand(u"[{0:DIALOG:NAME}]"), u"[]");
  GameText_DetachParameterHandler(&first);  // unbalanced: nothing moves
  EXPECT_EQ(first.link_count, 0u);
  GameText_AttachParameterHandler(&first);
  EXPECT_TRUE(first.IsLinked());
  GameText_DetachParameterHandler(&first);
  EXPECT_FALSE(GameText_GetParameterList()->IsLinked());
}

}  // namespace game_text_parameters_test
