// What the actor core asks of the multi-actor animations about partners:
// the weighted partner picks of a two-player play, the key actor of a
// running two-player play and an actor's animation partner. No multi-actor
// play runs yet: no partner is picked (slot 0), no actor is a key actor
// and nobody has an animation partner. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

// The court slot (1..5) of the team-mate picked as the partner of the
// player in the given slot; 0 none.
int32_t MultiAnim_PickPartnerByRatings(const TEAM_GAME_RECORD* team, int32_t slot);
int32_t MultiAnim_PickPartnerByPosition(const TEAM_GAME_RECORD* team, int32_t slot);
int32_t MultiAnim_IsKeyActor(const GAME_ACTOR* actor);
// The actor's partner in a multi-actor animation it plays; null none.
GAME_ACTOR* MultiAnim_GetAnimationPartner(const GAME_ACTOR* actor);
