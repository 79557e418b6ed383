// The primary player of a director-event node by its id: the payload word
// that names him (a window offset of his in-match row). Null for other
// ids, a missing part or an empty word. Main thread only.
#pragma once

struct DIRECTOR_EVENT;
struct PLAYERDATA;

PLAYERDATA* Presentation_GetEventPlayer(const DIRECTOR_EVENT* node);
