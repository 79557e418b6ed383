// What a zone defender asks of the player AI about the men near his area:
// whether a man counts for the area, which of two men is the better one to
// pick up, and how far off a deep man the defender may play. Distances in
// cm. Main thread only.
#pragma once
#include <cstdint>

struct COURTEVAL_ZONE_SLOT;
struct GAME_ACTOR;

// 1 when the man counts for the defender's zone area: the zone update's
// ellipse value of him for the area is below 1.5 (1.6 for the ball target),
// and the update gives him to this area or the defender is the defending
// player nearest him; a man in a screen (category 0x24) or fronting move
// (0x4b) counts only for a defender in the same category.
int32_t Behavior_IsZoneCandidate(const GAME_ACTOR* opponent, const COURTEVAL_ZONE_SLOT* slot, const GAME_ACTOR* defender);
// Negative when a is the better man to pick up: the difference of their
// squared distances (0.25 s ahead) from the area centre, or from the
// attacked basket when that difference is under 30.48; the ball target is
// favoured by 91.44.
float Behavior_CompareZoneCandidates(const float centre[4], const GAME_ACTOR* defender, const GAME_ACTOR* a,
                                     const GAME_ACTOR* b);
// 91.44 + (the man's distance to his assignment - 304.8) x 213.36 / 1219.2,
// held to 91.44..304.8.
float Behavior_GetZoneGuardDistance(const GAME_ACTOR* actor);
