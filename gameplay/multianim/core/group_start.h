// The start of a fitted group animation (every participant put into the
// shared animation at its start place). A team AI group fit names a common
// origin and heading rather than the per-participant targets a multi-actor
// start (multi_anim_group.h) plays from, so the start is a named seam
// forwarding to an installed routine; without one nothing starts (0). Tests
// install a routine; null restores the world without it. Main thread only.
#pragma once
#include <cstdint>

struct MULTI_ANIM_MATCH;

using MULTIANIM_GROUP_START_FN = int32_t (*)(const MULTI_ANIM_MATCH* fit);
void MultiAnim_SetGroupStartService(MULTIANIM_GROUP_START_FN fn);

// 1 when the group animation started.
int32_t MultiAnim_StartGroupAnimation(const MULTI_ANIM_MATCH* fit);
