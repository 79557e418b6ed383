// A player's call (codes 47..104): a user's control machine starts,
// continues and ends it through these operations, and its state tests read
// it back: who is calling, the team-mate a call is offered to, whether
// that call names a target. One record per player, all cleared at game
// start. The record is the control machine's: no computer decision reads
// it. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t PLAYER_CALL_FIRST_CODE = 47;
constexpr int32_t PLAYER_CALL_LAST_CODE = 104;
constexpr float PLAYER_CALL_WINDOW = 10.0f;  // seconds a call stays on offer

struct PLAYER_CALL_RECORD {
  GAME_ACTOR* player;  // null: the record is free
  int32_t code;        // the last code requested
  GAME_ACTOR* target;  // whom the call is for: the holder, or for a holder the team-mate on offer
  float time;          // gameplay time the call started
  int32_t pending;     // the pending call word: set from the start to the end or the drop
};

// Starts (or, while pending, continues with the new code) the player's
// call; a code outside 47..104 or a player without a team is refused.
void Player_RequestCall(GAME_ACTOR* player, int32_t code);
// Clears the player's record.
void Player_ClearCall(GAME_ACTOR* player);
// The pending call word, 0 without a call.
int32_t Player_GetCallState(GAME_ACTOR* player);
// Ends the pending word and keeps the rest (the code and its target).
void Player_DropPendingCall(GAME_ACTOR* player);
// 1 while the player's call is pending and inside its window.
int32_t Player_IsCalling(GAME_ACTOR* player);
// The team-mate offering a call to the player: only in live play, outside
// the dunk contest, within 10 s of the call, with a target on the court.
GAME_ACTOR* Player_GetCallCandidate(GAME_ACTOR* player);
// The candidate's call names the player as its target.
int32_t Player_IsCallTargetReady(GAME_ACTOR* player);
// The player takes up the call offered to him: the candidate's call
// target becomes him.
void Player_NoteCallTarget(GAME_ACTOR* player);
// The player's record, null without one.
const PLAYER_CALL_RECORD* Player_FindCall(const GAME_ACTOR* player);
// Game start: every record free.
void Player_ResetCalls();
