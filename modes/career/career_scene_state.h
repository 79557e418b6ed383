// Whether a career scene is set up: none is before the career scenes exist.
#pragma once
#include <cstdint>

int32_t Career_GetDraftRoomWord();
int32_t Career_IsSceneSetActive();
