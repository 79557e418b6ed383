// The human-assist block of an actor's animation state, reset when control
// moves between players. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Clears assist bit 0x100000 of the actor's controller and zeroes the
// block's timers and target. Without the restart flag the block's restart
// mark is set; while the mark is set the three accumulated words are
// cleared and the block is marked ready. Nothing for a null actor.
void Anim_ResetControlAssist(GAME_ACTOR* actor, int32_t restart);
