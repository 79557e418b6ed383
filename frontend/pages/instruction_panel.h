// The in-game instruction panel's state, which the overlay prompts read:
// the instructed side, the lineup slot it names, its mode and its four
// prompts, each a button glyph text and a prompt text. Mode 0 prompts the
// play-book categories, mode 1 two fixed prompts; the other modes have no
// prompts of the panel's own. The panel is closed at start. Main thread
// only.
#pragma once
#include <cstdint>

constexpr int32_t FRONTEND_INSTRUCTION_PROMPTS = 4;

struct FRONTEND_INSTRUCTION_PANEL {
  int32_t open;
  int32_t side;  // 0 home, 1 away
  int32_t slot;  // 0..4: lineup slot 1..5
  int32_t mode;
};
struct FRONTEND_INSTRUCTION_PROMPT {
  uint32_t glyph_text;
  uint32_t prompt_text;
};

// Opens the panel for a side's lineup slot in a mode; a side outside 0..1
// or a slot outside 0..4 leaves it closed.
void FrontEndPage_OpenInstructionPanel(int32_t side, int32_t slot, int32_t mode);
void FrontEndPage_CloseInstructionPanel();
const FRONTEND_INSTRUCTION_PANEL& FrontEndPage_GetInstructionPanel();
// The prompts a mode has (0 for the others).
int32_t FrontEndPage_GetInstructionPromptCount(int32_t mode);
// Prompt 0..3 of the open panel, its prompt text 0 at or past its mode's
// prompt count; null while closed or for an index outside 0..3.
const FRONTEND_INSTRUCTION_PROMPT* FrontEndPage_GetInstructionPrompt(int32_t index);
// The default spellings of the panel's own texts (glyphs, the fixed
// prompts, the play-book categories), by index; null past the last.
const char16_t* FrontEndPage_GetInstructionDefaultText(int32_t index, uint32_t* id);
