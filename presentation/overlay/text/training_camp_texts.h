// The training camp's overlay texts (key 0xE54E903F): the tutorial's
// title and drill-table texts, the coach panel's text and the progress of
// the lesson, each drill and the camp as a whole, from the tutorial's own
// state.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

void Overlay_ExpandTrainingCampText(KZSTRINGBUFFER* pipe, const char16_t** cursor);
