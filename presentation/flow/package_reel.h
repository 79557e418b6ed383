// The highlight-package presentation of a reel. There are no presentation
// packages before the presentation flow exists, so nothing is prepared.
#pragma once
#include <cstdint>

struct HIGHLIGHT_REEL;

void Presentation_BuildPackageReel(HIGHLIGHT_REEL* reel, int32_t flags);
