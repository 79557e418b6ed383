/*
 * Ignores all three arguments, so null actors make no difference here.
 */
#include "presentation/flow/play_art_icons.h"

void Presentation_ShowPassIcon(GAME_ACTOR*, GAME_ACTOR*, int32_t) {}
