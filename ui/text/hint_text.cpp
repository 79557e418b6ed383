/*
 * Keeps the hint hash and the alpha in static storage; the alpha is clamped on storing, so 1.5
 * reads back as 1.
 */
#include "ui/text/hint_text.h"

#include <algorithm>

namespace hint_text_local {
uint32_t hint = 0;
float ui_alpha = 1.0f;
}  // namespace hint_text_local

void GameText_SetHintText(uint32_t text_hash) { hint_text_local::hint = text_hash; }
uint32_t GameText_GetHintText() { return hint_text_local::hint; }

float GameText_GetUiAlpha() { return hint_text_local::ui_alpha; }
void GameText_SetUiAlpha(float alpha) { hint_text_local::ui_alpha = std::clamp(alpha, 0.0f, 1.0f); }
