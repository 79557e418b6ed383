// The player-control code's side of the coached practice's sequence: the
// two readiness tests of its states 3 and 4 and the hint of the step the
// overlay shows. A step of the user's run is a move-drill step: its record
// is the 72-byte MoveDrillResult (move_drill_tracker.h). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t PLAYER_SEQUENCE_HINT_WORDS = 13;
// Hint words: the ready flag, the handler's court slot, the step's group
// index and failure code, then the step's required control (a
// ControlSnapshot, eight words); the last word is 0.
constexpr int32_t PLAYER_HINT_READY = 0;
constexpr int32_t PLAYER_HINT_SLOT = 1;
constexpr int32_t PLAYER_HINT_GROUP = 2;
constexpr int32_t PLAYER_HINT_FAILURE = 3;
constexpr int32_t PLAYER_HINT_CONTROL = 4;

// The sequence's state change, told before the new state is stored: the
// drill flow's exit actions of the state left (Player_ExitDrillState on
// the drill session, the practice's controller as the player code keeps
// it): a move-drill attempt ends with states 3 and 4, the mentor's states
// 7, 8 and 9 raise their leave events.
void Player_OnSequenceStep(void* controller, int32_t state, int32_t new_state);

// 1 when the player can take the play's next step: on court (not
// skipped), holding a ball, his state free to change (no move lock) and no
// move-drill attempt running on him.
int32_t Player_IsReadyForSequence(GAME_ACTOR* player);
// 1 while the player is acting: his state move-locked or a move-drill
// attempt running on him.
int32_t Player_IsBusyForSequence(GAME_ACTOR* player);
// Fills the 13 words of out. With a step record its group, failure code
// and required control are shown; without one the step is worked out from
// the handler's control now (group 0, no failure). A null out or handler
// fills nothing more than zeros.
void Player_FillSequenceHint(int32_t ready, GAME_ACTOR* handler, const void* item, const void* step_record,
                             int32_t* out);
