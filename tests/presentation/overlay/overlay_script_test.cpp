// The overlay functions the rules call by name: show's arguments, the
// queued commands, placement and parameters through the element's name.
#include <gtest/gtest.h>

#include <cstring>

#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_script.h"

namespace overlay_script_test {

struct OverlayScript : ::testing::Test {
  OVERLAY_MANAGER* m = Overlay_GetManager();
  void SetUp() override { Overlay_Init(m, 0, 0); }
  void TearDown() override { *m = OVERLAY_MANAGER{}; }
};

TEST_F(OverlayScript, ShowSetsOnlyTheFlagsGivenAndQueuedFunctionsReachTheNamedElement) {
  EXPECT_EQ(Overlay_ScriptShow(nullptr, 1, 1.0f, 1, 0, 0, 0, 1, 1), nullptr);
  // Negative flags keep the fresh record's; a negative duration is until hidden.
  OVERLAY_ELEMENT* e = Overlay_ScriptShow(u"card", -1, -1.0f, 0, 0.25f, -0.5f, 2, 12, -1);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->display_time_left, OVERLAY_FOREVER);
  EXPECT_TRUE(e->flags & OVERLAY_FLAG_AUTO_HIDE);
  EXPECT_FALSE(e->flags & OVERLAY_FLAG_HIDE_ALL);
  EXPECT_TRUE(e->flags & OVERLAY_FLAG_VISIBLE);
  EXPECT_EQ(e->anchor, 0) << "an anchor above 9 is not set";
  EXPECT_FLOAT_EQ(e->offset_x, 0.25f);
  EXPECT_EQ(e->placement_pending, 1);
  int32_t layer = -1;
  EXPECT_EQ(Overlay_FindElement(m, Util_HashWideString(u"card", KZHASH_NO_LIMIT), &layer), e);
  EXPECT_EQ(layer, 2);
  // Shown again: the same record, its duration now 3 s and hidden by itself off.
  EXPECT_EQ(Overlay_ScriptShow(u"card", 0, 3.0f, -1, 0, 0, 0, 9, 0), e);
  EXPECT_FLOAT_EQ(e->display_time_left, 3.0f);
  EXPECT_FALSE(e->flags & (OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_VISIBLE));
  EXPECT_EQ(e->anchor, 9);

  Overlay_ScriptPlay(u"card", u"intro", 0.5f);
  Overlay_ScriptWait(u"card", 0.0f);  // no wait without a delay
  Overlay_ScriptWait(u"card", 1.0f);
  Overlay_ScriptEvent(u"card", u"bump");
  Overlay_ScriptQueuedHide(u"card");
  Overlay_ScriptPlay(u"nobody", u"intro", 0.5f);
  ASSERT_EQ(Overlay_CountQueuedCommands(e), 4);
  const OVERLAY_COMMAND* c = e->first_command;
  EXPECT_EQ(c->kind, OVERLAY_COMMAND_PLAY);
  EXPECT_EQ(c->argument1, Util_HashWideString(u"intro", KZHASH_NO_LIMIT));
  EXPECT_EQ(c->next->kind, OVERLAY_COMMAND_WAIT);
  EXPECT_EQ(c->next->next->kind, OVERLAY_COMMAND_EVENT);
  EXPECT_EQ(c->next->next->next->kind, OVERLAY_COMMAND_HIDE);
  Overlay_ScriptCancel(u"card");
  EXPECT_EQ(Overlay_CountQueuedCommands(e), 0);

  Overlay_ScriptMove(u"card", 0.1f, 0.2f);
  Overlay_ScriptAnchor(u"card", 0x105);
  EXPECT_EQ(e->anchor, 5) << "the low byte";
  Overlay_ScriptVisible(u"card", 1);
  EXPECT_TRUE(e->flags & OVERLAY_FLAG_VISIBLE);
  EXPECT_EQ(Overlay_ScriptSend(u"card", u"go"), Util_HashWideString(u"go", KZHASH_NO_LIMIT));

  // Parameters by the element's name; a text index outside 0..1054 is refused.
  Overlay_ScriptSetTextId(u"card", u"TEXT", 7);
  Overlay_ScriptSetTextId(u"card", u"OTHER", 1055);
  const OVERLAY_PARAMETER* text = Overlay_FindParameter(e->parameters, Util_HashNameConst("TEXT"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->kind, 4);
  EXPECT_EQ(text->words[0], Overlay_GetPresentationText(7));
  EXPECT_EQ(Overlay_FindParameter(e->parameters, Util_HashNameConst("OTHER")), nullptr);
  Overlay_ScriptSetWord(u"card", u"TEXT", 2, 1.5f, 0x10009);
  float word = 0;
  std::memcpy(&word, &text->words[2], sizeof word);
  EXPECT_FLOAT_EQ(word, 1.5f);
  EXPECT_EQ(text->kind, 4) << "the kind stays";
  EXPECT_EQ(text->format, 9) << "the 16-bit format";

  Overlay_ScriptHide(u"card");
  EXPECT_TRUE(e->flags & OVERLAY_FLAG_HIDDEN);
}

}  // namespace overlay_script_test
