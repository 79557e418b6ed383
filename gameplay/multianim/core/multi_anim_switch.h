// The multi-actor state switch and the tests around it. Code that binds
// actors into a shared animation moves them between states through
// MultiAnim_SwitchAnimState instead of the general switch: it refuses while
// the state lock is set, forgets the move index and (re)loads the 496-byte
// parameter block the new state works from. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_STATE;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

// Unless the actor's state is locked (0, nothing changed, no handler
// run): the old exit, the previous pair, time 0, move index -1, the block
// copied in (the 0x4E fill without one; the block may be the state's own),
// the new enter. 1 when it switched; 0 also without a state or descriptor.
int32_t MultiAnim_SwitchAnimState(GAME_ACTOR* actor, const ANIM_STATE_DESC* state, const void* params);
// 1 when a locked state may be left anyway: bit 1 of the second flag word,
// or game state 14 with the state in category 1 or 0x11.
int32_t MultiAnim_IsLockOverridable(const ANIM_STATE* state);
// 1 when the actor may join a multi-actor animation: no busy mark (a mark
// older than 10 s of gameplay time is cleared by the test), no ball held,
// and no lock unless it may be overridden.
int32_t MultiAnim_IsActorAvailable(GAME_ACTOR* actor);
// Claims the actor: sets the busy mark stamped with the gameplay time.
void MultiAnim_MarkBusy(GAME_ACTOR* actor);
// The participant record in the state's parameter block: the block itself,
// 128 bytes into it for the pass state of category 0x1f with index 4 and
// the ball-holding state (0x30000000).
void* MultiAnim_GetParticipantBlock(ANIM_STATE* state);
// Moves 19, 17 and 20..41 (20 in place of 17 and 21..41 while the contact-pair
// flag word of the block has bit 5) are written into the controller with
// the move-changed hook, the lock cleared and the actor stepped at once: 1.
// Any other move: 0, nothing changed.
int32_t MultiAnim_ForceRequestedMove(GAME_ACTOR* actor, int32_t move, int32_t argument);
// 1 when a multi-actor move may start for the actor: its state is not
// locked (bound to a group).
int32_t MultiAnim_CanStartMove(const GAME_ACTOR* actor);
// Runs player hook n of the multi-actor code for the actor (a catch runs
// 10, 5, 6 and 13, the end of the help near the ball handler 15). The
// players' hook set has an operation in none of its slots, so every index
// runs nothing.
void MultiAnim_RunPlayerHook(GAME_ACTOR* actor, int32_t hook);
