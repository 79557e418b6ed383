// The offence's spacing kinds: one small number per court slot 1..5 that
// says where an off-ball attacker spaces beside the ball (Behavior_
// ComputeSpacingSpot reads it). When the ball changes hands every slot
// drops to 0 and the holder's two nearest team-mates get kinds 1 and 2
// while the holder stands within 274.32 of the long axis, else kinds 3
// and 4; the one of the two farther toward the ball's sideline gets the
// lower kind. Cleared at game start. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t ACTOR_SPACING_SLOTS = 5;

// The kind of court slot 1..5; 0 for any other slot.
int32_t Actor_GetSpacingKind(int32_t court_slot);
// The kind of the actor's court slot; 0 for an actor that is no player.
int32_t Actor_GetActorSpacingKind(const GAME_ACTOR* actor);
// Sets every slot to 0, then gives the holder's two nearest team-mates
// their kinds; nothing more without a holder or with fewer team-mates.
void Actor_AssignSpacingKinds(const GAME_ACTOR* holder);
void Actor_ResetSpacingKinds();
