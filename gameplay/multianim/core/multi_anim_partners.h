// What the actor core asks of the multi-actor animations about partners:
// the weighted partner picks of a two-player play and the key actor of a
// running two-player play. No multi-actor play runs yet: no partner is
// picked (slot 0) and no actor is a key actor. The partner of a player's
// two-actor state is kept by whoever starts the state (none is started
// yet) and cleared with the pool. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

// The court slot (1..5) of the team-mate picked as the partner of the
// player in the given slot; 0 none.
int32_t MultiAnim_PickPartnerByRatings(const TEAM_GAME_RECORD* team, int32_t slot);
int32_t MultiAnim_PickPartnerByPosition(const TEAM_GAME_RECORD* team, int32_t slot);
int32_t MultiAnim_IsKeyActor(const GAME_ACTOR* actor);

// The pair kind (0..5) of the multi-actor shot pair that holds the shooter,
// kept by whoever starts the pair (none starts one yet); -1 none.
int32_t MultiAnim_GetShotPairKind(const GAME_ACTOR* actor);
void MultiAnim_SetShotPairKind(const GAME_ACTOR* actor, int32_t kind);

// The other player of the actor's two-actor animation state; null none.
GAME_ACTOR* MultiAnim_GetPartnerActor(const GAME_ACTOR* actor);
// Nothing for an actor that is not a player.
void MultiAnim_SetStatePartner(GAME_ACTOR* actor, GAME_ACTOR* partner);
void MultiAnim_ResetStatePartners();
