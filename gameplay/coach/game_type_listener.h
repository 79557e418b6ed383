// Where the audio listener stands and faces: the replay camera while a
// replay shows, a court-side point facing the current camera's way in a
// match, else the origin facing half a turn round. The sources come
// through the game type's sound services (GameType_GetSoundServices).
#pragma once
#include <cstdint>

constexpr float GAMETYPE_LISTENER_COURTSIDE_X = -762.0f;  // cm

// Four floats, w 1.
void GameType_GetListenerPosition(float* out);
// 65536 units a turn.
uint16_t GameType_GetListenerHeading();
