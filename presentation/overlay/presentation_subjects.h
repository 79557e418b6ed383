// Presentation subjects (the players and teams the overlays talk about) as
// the league asks for them before overlays exist: there is no subject, so
// every id has kind -1 and no game object. Main thread only.
#pragma once
#include <cstdint>

// Below 2 for a player subject; -1 for an id that names no subject.
int32_t Overlay_GetSubjectKind(int32_t subject_id);
// The game object of a player subject / of any other subject; null when none.
void* Overlay_GetSubjectObject(int32_t subject_id);
void* Overlay_GetSubjectValue(int32_t subject_id);
