/*
 * Accepts the phase change and does nothing, leaving its argument unread.
 */
#include "gameplay/multianim/core/possession_hook.h"

void MultiAnim_OnPossessionPhase(int32_t) {}
