// The in-game instruction panel's state: opened for a side's lineup slot
// in a mode, its four prompts' glyphs and the texts each mode has, and a
// default spelling for every text it names.
#include <gtest/gtest.h>

#include <set>

#include "frontend/pages/instruction_panel.h"
#include "render/playermodel/play_cache.h"

namespace instruction_panel_test {

TEST(InstructionPanel, EachModesPromptsAndTheirGlyphsWhileOpen) {
  // The panel's state is shared by the tests, so it is closed first to give a known start.
  FrontEndPage_CloseInstructionPanel();
  EXPECT_EQ(FrontEndPage_GetInstructionPrompt(0), nullptr) << "closed";
  FrontEndPage_OpenInstructionPanel(2, 0, 0);
  EXPECT_EQ(FrontEndPage_GetInstructionPanel().open, 0) << "no third side";
  // Slots count from 0, so 5 would be a sixth slot. A refused call leaves the panel closed; slot 4
  // below is the last one accepted.
  FrontEndPage_OpenInstructionPanel(1, 5, 0);
  EXPECT_EQ(FrontEndPage_GetInstructionPanel().open, 0) << "lineup slots 1 to 5 only";
  FrontEndPage_OpenInstructionPanel(1, 4, 0);
  const FRONTEND_INSTRUCTION_PANEL& p = FrontEndPage_GetInstructionPanel();
  EXPECT_EQ(p.open, 1);
  EXPECT_EQ(p.side, 1);
  EXPECT_EQ(p.slot, 4);
  // A set drops duplicates, so a size of 4 after four inserts shows that no two prompts share a
  // glyph.
  std::set<uint32_t> glyphs;
  for (int32_t n = 0; n < FRONTEND_INSTRUCTION_PROMPTS; ++n) {
    const FRONTEND_INSTRUCTION_PROMPT* prompt = FrontEndPage_GetInstructionPrompt(n);
    ASSERT_NE(prompt, nullptr) << n;
    EXPECT_EQ(prompt->prompt_text, PlayCache_GetCategoryName(n)) << "mode 0: the play-book categories";
    glyphs.insert(prompt->glyph_text);
  }
  EXPECT_EQ(glyphs.size(), 4u) << "a button each";
  EXPECT_EQ(FrontEndPage_GetInstructionPrompt(4), nullptr);
  // Opening again without closing replaces side, slot and mode. A prompt without a use in the mode
  // is still returned, with its glyph but with text 0; nullptr is kept for a closed panel or an
  // index out of range.
  FrontEndPage_OpenInstructionPanel(0, 0, 1);
  EXPECT_NE(FrontEndPage_GetInstructionPrompt(1)->prompt_text, 0u);
  EXPECT_EQ(FrontEndPage_GetInstructionPrompt(2)->prompt_text, 0u) << "mode 1 has two prompts";
  EXPECT_NE(FrontEndPage_GetInstructionPrompt(2)->glyph_text, 0u);
  FrontEndPage_OpenInstructionPanel(0, 0, 3);
  EXPECT_EQ(FrontEndPage_GetInstructionPrompt(0)->prompt_text, 0u) << "another mode has none";
  FrontEndPage_CloseInstructionPanel();
}

TEST(InstructionPanel, EveryTextThePanelNamesHasADefault) {
  std::set<uint32_t> spelled;
  uint32_t id = 0;
  // The index runs until the call reports that no entry is left; each successful call writes that
  // entry's text id.
  for (int32_t i = 0; FrontEndPage_GetInstructionDefaultText(i, &id); ++i) spelled.insert(id);
  for (int32_t mode : {0, 1}) {
    FrontEndPage_OpenInstructionPanel(0, 0, mode);
    for (int32_t n = 0; n < FRONTEND_INSTRUCTION_PROMPTS; ++n) {
      const FRONTEND_INSTRUCTION_PROMPT* p = FrontEndPage_GetInstructionPrompt(n);
      EXPECT_TRUE(spelled.count(p->glyph_text)) << mode << " " << n;
      // Text 0 means the mode has no such prompt, so no default is needed; the glyph needs one in
      // either case.
      if (p->prompt_text) EXPECT_TRUE(spelled.count(p->prompt_text)) << mode << " " << n;
    }
  }
  FrontEndPage_CloseInstructionPanel();
}

}  // namespace instruction_panel_test
