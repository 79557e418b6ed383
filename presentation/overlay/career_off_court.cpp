/*
 * Holds a single global flag, zero until set, which the setter folds to 0 or 1.
 */
#include "presentation/overlay/career_off_court.h"

namespace career_off_court_local {
int32_t off_court = 0;
}  // namespace career_off_court_local

void Overlay_SetCareerOffCourt(int32_t flag) { career_off_court_local::off_court = flag ? 1 : 0; }
int32_t Overlay_IsCareerOffCourt() { return career_off_court_local::off_court; }
