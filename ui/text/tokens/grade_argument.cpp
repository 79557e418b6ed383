/*
 * Turns a one-based grade into the zero-based index Rules_GetHashTableEntry takes, so grade 1
 * reads entry 0, and writes that text.
 */
#include "ui/text/tokens/grade_argument.h"

#include "gameplay/rules/stats/rules_queries.h"
#include "ui/text/tokens/text_args.h"

void GameText_FormatGradeArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t*) {
  if (!pipe || !value) return;
  const int32_t grade = *static_cast<const int32_t*>(value);
  if (grade >= 1 && grade <= RULES_GRADES) GameText_WriteTextId(pipe, Rules_GetHashTableEntry(grade - 1));
}
