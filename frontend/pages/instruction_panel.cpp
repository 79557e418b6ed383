#include "frontend/pages/instruction_panel.h"

#include "engine/hash/name_hash.h"
#include "render/playermodel/play_cache.h"

namespace instruction_panel_local {

// The pad's buttons for play slots 0..3, and mode 1's two prompts.
constexpr uint32_t kGlyphs[FRONTEND_INSTRUCTION_PROMPTS] = {"FE_PROMPT_GLYPH_A"_kzhash, "FE_PROMPT_GLYPH_B"_kzhash,
                                                            "FE_PROMPT_GLYPH_X"_kzhash, "FE_PROMPT_GLYPH_Y"_kzhash};
constexpr uint32_t kFixedPrompts[2] = {"FE_PROMPT_CALL_PLAY"_kzhash, "FE_PROMPT_CANCEL"_kzhash};
struct DEFAULT_TEXT {
  uint32_t id;
  const char16_t* text;
};
constexpr const char16_t* kCategoryTexts[4] = {u"Isolation", u"Pick and roll", u"Post up", u"Motion"};

FRONTEND_INSTRUCTION_PANEL panel = {};
FRONTEND_INSTRUCTION_PROMPT prompt = {};

}  // namespace instruction_panel_local

namespace IPL = instruction_panel_local;

void FrontEndPage_OpenInstructionPanel(int32_t side, int32_t slot, int32_t mode) {
  if (side < 0 || side > 1 || slot < 0 || slot > 4) return;
  IPL::panel = {1, side, slot, mode};
}
void FrontEndPage_CloseInstructionPanel() { IPL::panel = {}; }
const FRONTEND_INSTRUCTION_PANEL& FrontEndPage_GetInstructionPanel() { return IPL::panel; }

int32_t FrontEndPage_GetInstructionPromptCount(int32_t mode) { return mode == 0 ? 4 : mode == 1 ? 2 : 0; }

const FRONTEND_INSTRUCTION_PROMPT* FrontEndPage_GetInstructionPrompt(int32_t index) {
  const FRONTEND_INSTRUCTION_PANEL& p = IPL::panel;
  if (!p.open || index < 0 || index >= FRONTEND_INSTRUCTION_PROMPTS) return nullptr;
  uint32_t text = 0;
  if (index < FrontEndPage_GetInstructionPromptCount(p.mode))
    text = p.mode == 0 ? PlayCache_GetCategoryName(index) : IPL::kFixedPrompts[index];
  IPL::prompt = {IPL::kGlyphs[index], text};
  return &IPL::prompt;
}

const char16_t* FrontEndPage_GetInstructionDefaultText(int32_t index, uint32_t* id) {
  static const IPL::DEFAULT_TEXT kTexts[] = {
      {IPL::kGlyphs[0], u"A"}, {IPL::kGlyphs[1], u"B"}, {IPL::kGlyphs[2], u"X"}, {IPL::kGlyphs[3], u"Y"},
      {IPL::kFixedPrompts[0], u"Call the play"}, {IPL::kFixedPrompts[1], u"Back to the game"},
  };
  constexpr int32_t kOwn = static_cast<int32_t>(sizeof kTexts / sizeof kTexts[0]);
  if (index < 0 || !id) return nullptr;
  if (index < kOwn) return *id = kTexts[index].id, kTexts[index].text;
  if (index < kOwn + 4) return *id = PlayCache_GetCategoryName(index - kOwn), IPL::kCategoryTexts[index - kOwn];
  return nullptr;
}
