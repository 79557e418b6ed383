// The rules' share of the game-state frame and of a steal; a shot that
// ended without a basket, the rebound that follows, a rebound tipped away
// again, and every touch of a ball by a player; the spectator search walks
// the spectator list. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

void Rules_UpdateGameStrategy();
void Rules_OnPossessionGained(GAME_ACTOR* actor, GAME_BALL* ball);
// The shot's flight ended without a basket; value goes to the game type's
// and the missed-shot stats (the callers pass the shooter's attack
// direction). A shot-clock violation when the clock ran out and the rim was
// never touched; free-throw and field-goal misses, blocks, the referee's
// missed-three signal; the award cancelled under rule word 2 bit 17.
void Rules_OnShotEnded(GAME_BALL* ball, int32_t value);
// The player secured a rebound: tallies, hooks 15 and 16, the defensive or
// offensive rebound record, the pending flag cleared, events.
void Rules_OnReboundSecured(GAME_ACTOR* player, GAME_BALL* ball);
// In live play: the newest rebound event's rebounder is uncredited; an
// offensive one leaves the rebound pending, a defensive one gives the ball
// back to the former offence with fresh clocks.
void Rules_WithdrawRebound(GAME_ACTOR* player, GAME_BALL* ball);
// A player touched the ball: goaltending or a block on a shot in flight,
// the touch stamps, a pass turned loose, an out-of-bounds touch whistled.
void Rules_OnBallDeflected(GAME_BALL* ball, GAME_ACTOR* player, int32_t interference);
// The first spectator (kind 14) whose group tag is the tag; null none.
GAME_ACTOR* Rules_FindSpectatorByTag(uint32_t tag);
// Spectators lent to the crowd: the first of the spectator list with no
// tag gets the tag, leaves the searches' skip bits and has bit 0 of its
// controller's flag word set (null when all are lent); the release gives
// it back as it was lent (its place, facing, scale, clip and controller
// bit 0), then skip bits set, parked far off the floor, no crowd member,
// no tag.
constexpr float RULES_PARKED_ACTOR_Z = 14999.9f;
GAME_ACTOR* Rules_TakeFreeActor(uint32_t tag);
void Rules_ReleaseActor(GAME_ACTOR* actor);
