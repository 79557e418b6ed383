// The presentation's team comparison: the comparison kind it shows now (0
// none until one is chosen), the stat each kind compares and a stat's
// label text. Main thread only.
#pragma once
#include <cstdint>

int32_t Presentation_GetComparisonKind();
void Presentation_SetComparisonKind(int32_t kind);
// Kinds 1..17 each compare one stat; any other kind points.
int32_t Presentation_GetComparisonKindStat(int32_t kind);
// The stat's label: the season form of its text row, 0 when it has none.
uint32_t Presentation_GetStatLabelText(int32_t stat_id);
