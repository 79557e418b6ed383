/*
 * Answers both scene queries with a constant 0 and holds no state.
 */
#include "modes/career/career_scene_state.h"

int32_t Career_GetDraftRoomWord() { return 0; }
int32_t Career_IsSceneSetActive() { return 0; }
