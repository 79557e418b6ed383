/*
 * Keeps one current comparison kind and answers two table look-ups, kind to stat and stat to label
 * text. The setter stores its argument unchecked; the range test sits in the kind-to-stat look-up.
 */
#include "presentation/hud/comparison_kinds.h"

#include "stats/names/stat_names.h"

namespace comparison_kinds_local {
int32_t kind = 0;
constexpr int32_t kKindStats[17] = {109, 7, 112, 1, 110, 18, 108, 13, 14, 15, 16, 19, 67, 38, 69, 29, 17};
constexpr int32_t kPoints = 55;
constexpr int32_t kLabelForm = 5;  // the season form, the one every row fills
}  // namespace comparison_kinds_local

namespace CKL = comparison_kinds_local;

int32_t Presentation_GetComparisonKind() { return CKL::kind; }
void Presentation_SetComparisonKind(int32_t kind) { CKL::kind = kind; }

// Kind 1 reads entry 0 (stat 109) and kind 17 the last entry (stat 17), while 0 and 18 both give
// 55.
int32_t Presentation_GetComparisonKindStat(int32_t kind) {
  return kind >= 1 && kind <= 17 ? CKL::kKindStats[kind - 1] : CKL::kPoints;
}

uint32_t Presentation_GetStatLabelText(int32_t stat_id) {
  const STAT_TEXT_ROW* row = Stats_FindStatTextRow(stat_id);
  return row ? row->text[CKL::kLabelForm - 1] : 0;
}
