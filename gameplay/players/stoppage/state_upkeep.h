// Upkeep of the per-game player states between plays: energy added or
// taken (scaled by the energy-recovery slider (42) of the player's slider
// side, or by his rating 28 for the cost of an action), the recoveries at
// timeouts and period breaks, the end of injury examinations, the playing
// time set at match set-up, the tired levels, the parked actors of each
// side and the states' part of the synchronisation and save streams.
//
// A loss while `energy` is below 0.7 is halved; `energy` stays in 0..1 and
// `sprint_energy` never above it.
//
// Streams: for each of the 40 states in order, the player reference (4
// bytes, a game slot), the rules record's counters and the 84-byte block
// from form_level. Mode 0 writes, mode 1 reads, mode 3 makes a read's
// checks and stores nothing, other modes only advance. A read checks the whole stream first: a short stream, a game
// slot naming no player of the match, an injury type outside the table
// or an injury state outside 0..4 fails it (0) and changes nothing.
//
// The playing time draws one float of the game generator per call. Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct PLAYERDATA;
struct PLAYER_GAME_STATE;
struct TEAMAI_STREAM;

constexpr float PLAYER_TIRED_ENERGY = 0.65f;
constexpr float PLAYER_EXHAUSTED_ENERGY = 0.55f;
constexpr int32_t PLAYER_STATE_STREAM_BLOCK = 84;

void Player_AddEnergy(PLAYER_GAME_STATE* state, float amount);
// Every used state: (1 - energy) x a + b added, then energy raised to the
// floor and clamped to 0..1, and sprint energy set to it.
void Player_RecoverAllEnergy(float a, float b, float floor);
void Player_RecoverAtPeriodBreak(int32_t period);
// The second word is not read.
void Player_OnPeriodEnd(int32_t period, int32_t unused);
void Player_RecoverAtTimeout();
// States in examination (injury state 2) whose check time has come: 3
// when the injury lets him play, else 4; the doctor's report is posted.
void Player_EndInjuryExaminations();

// The bytes the 40 states take in a stream.
uint32_t Player_GetGameStateStreamSize();
// 1 when done; 0 for a null stream, a short one, or a read that fails its
// checks (nothing is written then).
int32_t Player_SerializeGameStates(TEAMAI_STREAM* stream);

// At match set-up, for the player's state: the expected court time and
// the readiness from the shares of the game already played (a) and left
// (b); with the apply flag readiness is at least 0.9.
void Player_InitPlayingTime(PLAYERDATA* player, int32_t apply, float elapsed_share, float remaining_share);
// Per frame: each side's number of parked actors follows its setting.
void Player_SyncParkedActors();

void Player_AddActorEnergyByRating(GAME_ACTOR* actor, float amount);
// 1 when the actor's player has energy at most 0.65.
int32_t Player_IsActorTired(const GAME_ACTOR* actor);
float Player_GetTiredEnergyLevel();      // 0.65
float Player_GetExhaustedEnergyLevel();  // 0.55
