/*
 * Ignores both arguments, so the reel stays unchanged, even when null.
 */
#include "presentation/flow/package_reel.h"

void Presentation_BuildPackageReel(HIGHLIGHT_REEL*, int32_t) {}
