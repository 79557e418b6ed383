// Starting a play call from a court-spot layout: the offence's players are
// sent to the spots of their court slots (a move-to entry with a speed
// class by the distance, none for a player already within 45.72), and a
// player is released from what he does for the call. The situation
// holder, the running play record and the play-call behaviour belong to
// modules not written (the team situation, the play records, the ball
// code's play-call pair): RULES_PLAY_CALL_SERVICES asks them, a null entry
// answering as a world without them (nobody holds the situation, no play
// runs, no player runs the play-call behaviour). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

struct RULES_PLAY_CALL_SERVICES {
  int32_t (*Ball_IsSituationHolder)(const GAME_ACTOR* actor);
  int32_t (*Ball_IsPlayRecordActive)(const TEAM_GAME_RECORD* team);
  int32_t (*Ball_IsPlayCallBehaviourOnTop)(GAME_ACTOR* actor);
};
void Rules_SetPlayCallServices(const RULES_PLAY_CALL_SERVICES* services);  // null: every entry null
const RULES_PLAY_CALL_SERVICES& Rules_GetPlayCallServices();

constexpr float RULES_SPOT_REACHED = 45.72f;
constexpr float RULES_SPOT_NEAR = 91.44f;
constexpr float RULES_SPOT_CLOSE = 213.36f;

// Nothing for the situation holder, the check-ball actor in game state 8,
// or within 45.72 of the spot; else a move-to entry to the spot with speed
// class 4 within 91.44, 2 within 213.36, else 1 (1 whenever the offence's
// play record is active).
void Rules_MovePlayerToSpot(GAME_ACTOR* actor, const float spot[4]);
// 0 for a computer-controlled player running the play-call behaviour and,
// in game state 8, for the check-ball actor; otherwise the behaviour stack
// is cleared (not the situation holder's) and 1.
int32_t Rules_ReleaseForPlayCall(GAME_ACTOR* actor);
// Without a play state: every offence player to the layout position of his
// court slot (positions[slot - 1]), and the call marked started.
void Rules_StartPlayCall(const float (*positions)[4]);
