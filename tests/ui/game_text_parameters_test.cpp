/*
 * Checks how parameter handlers join and leave the global list that brace tokens in a format
 * string are resolved against. Each test links small handlers that write a fixed text, then
 * formats a token to see which handler answers. Links are counted per handler, so it leaves the
 * list only when its last link is undone.
 */
#include <gtest/gtest.h>

#include "engine/text/format_braces.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/spreadsheet_parameters.h"

namespace game_text_parameters_test {

// Both tests give this handler the namespace hash that the DIALOG tokens resolve to, so the text
// written tells which instance answered.
struct NAMED final : GAMETEXT_COUNTED_PARAMETER_HANDLER {
  NAMED(uint32_t hash, const char16_t* out) : GAMETEXT_COUNTED_PARAMETER_HANDLER(hash), out(out) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe, const char16_t**) override {
    pipe->WriteWideText(out);
    return 1;
  }
  const char16_t* out;
};

// The format gets one argument, number 0: the address of the list head, with the expander that
// searches the list. A token that no handler answers leaves nothing between the brackets. Output
// has to fit the 64 characters of the buffer.
std::u16string Expand(const char16_t* format) {
  KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
  FORMAT_ARGUMENT entry{&head, &Util_ExpandParameterToken};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  char16_t buffer[64];
  KZSTRINGBUFFER pipe(buffer, 64);
  pipe.Format(format, &list);
  return buffer;
}

TEST(GameTextParameters, CountedAttachKeepsAHandlerUntilTheLastDetach) {
  EXPECT_EQ(GameText_GetParameterList(), &KZLOCALIZE_PARAMETER_HANDLER_LIST::SENTINEL);
  // The handlers live on the stack while the list is global, so each must be out of the list
  // before the test returns.
  NAMED first(0xB5991FE4u, u"first"), second(0xB5991FE4u, u"second");
  EXPECT_EQ(Expand(u"[{0:DIALOG:NAME}]"), u"[]");
  GameText_LinkCountedParameterHandler(&first);
  GameText_LinkCountedParameterHandler(&first);
  EXPECT_EQ(Expand(u"[{0:DIALOG:NAME}]"), u"[first]");
  // The handler attached last answers for its namespace.
  GameText_LinkCountedParameterHandler(&second);
  // The lower-case spelling finds the same namespace.
  EXPECT_EQ(Expand(u"[{0:dialog:NAME}]"), u"[second]");
  GameText_UnlinkCountedParameterHandler(&second);
  // First was linked twice, so its count goes from 2 to 1 and it stays in the list.
  GameText_UnlinkCountedParameterHandler(&first);
  EXPECT_EQ(Expand(u"[{0:DIALOG:NAME}]"), u"[first]");  // one screen still shows it
  GameText_UnlinkCountedParameterHandler(&first);
  EXPECT_FALSE(first.IsLinked());
  EXPECT_EQ(Expand(u"[{0:DIALOG:NAME}]"), u"[]");
  GameText_UnlinkCountedParameterHandler(&first);  // unbalanced: nothing moves
  EXPECT_EQ(first.link_count, 0u);
  GameText_LinkCountedParameterHandler(&first);
  EXPECT_TRUE(first.IsLinked());
  GameText_UnlinkCountedParameterHandler(&first);
  // Only the list parameters stay (linked for good once a drawn list bound
  // them).
  KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
  // The loop accepts an empty list as well as one that holds the sheet handler, so the result does
  // not depend on which tests ran before.
  for (KZLOCALIZE_PARAMETER_HANDLER* h = head->next; h != head; h = h->next)
    EXPECT_EQ(h, static_cast<KZLOCALIZE_PARAMETER_HANDLER*>(GameText_GetSheetParameterHandler()));
}

TEST(GameTextParameters, BindOnALinkedHandlerChangesItsDataNotItsCount) {
  NAMED h(0xB5991FE4u, u"bound");
  int first = 1, second = 2;
  GameText_BindCountedParameterHandler(&h, &first);
  EXPECT_EQ(h.link_count, 1u);
  EXPECT_EQ(Expand(u"[{0:DIALOG:NAME}]"), u"[bound]");
  // Binding links only a handler that is not yet linked. Here it swaps the data pointer and leaves
  // the count at 1, so a single unlink is the matching release.
  GameText_BindCountedParameterHandler(&h, &second);
  EXPECT_EQ(h.link_count, 1u);
  EXPECT_EQ(h.data, &second);
  GameText_UnlinkCountedParameterHandler(&h);  // one unlink takes it out
  EXPECT_FALSE(h.IsLinked());
  EXPECT_EQ(Expand(u"[{0:DIALOG:NAME}]"), u"[]");
}

}  // namespace game_text_parameters_test
