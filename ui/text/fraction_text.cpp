/*
 * Scales a float and picks its localized text by size: 0.5 is passed as 500, 1.25 unchanged; a
 * null pipe writes nothing.
 */
#include "ui/text/fraction_text.h"

#include "engine/localize/localize.h"

void GameText_FormatFraction(KZSTRINGBUFFER* pipe, float value) {
  if (!pipe) return;
  const uint32_t text = value >= 1.0f ? 0xE930813Eu : 0xAAB557E0u;
  float shown = value >= 1.0f ? value : value * 1000.0f;
  FORMAT_ARGUMENT argument = {&shown, Util_WriteArgFloat};
  FORMAT_ARGUMENT_LIST list = {0, 1, &argument};
  Util_GetLocalize().FormatString(pipe, text, &list);
}
