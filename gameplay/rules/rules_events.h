// The rules' share of the game-state frame, of a steal and of a made
// basket before possession and the rules exist: the late-game strategy
// step and the possession bookkeeping have no timers or events to keep
// yet; the spectator search walks the spectator list. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

void Rules_UpdateGameStrategy();
void Rules_OnPossessionGained(GAME_ACTOR* actor, GAME_BALL* ball);
// Ends a shot in flight that never reached the rim (racked or settled out
// of play) for the side attacking in the direction (+1 or -1). No scoring
// rule reads the shot yet; it stops counting.
void Rules_OnShotEnded(GAME_BALL* ball, int32_t attack_direction);
// The first spectator (kind 14) whose group tag is the tag; null none.
GAME_ACTOR* Rules_FindSpectatorByTag(uint32_t tag);
