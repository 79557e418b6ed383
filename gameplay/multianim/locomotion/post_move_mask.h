// The mask bits that a served request gains for the post-up and locomotion
// choosers: the post-up additions of a ball holder and the basket, energy
// and opponent-facing bits. A mask is two words, low (flag word A) and high
// (flag word B), that both operations work on in place. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// With a move request 0x3400000 / 0x40000000, and for a ball holder in
// ball state 1 or 5 whose flags have none of 0xc200f8, outside play variant
// 2, also 0x340ff0f / 0x40000000 (the matchup is not asked then). Without
// a request the holder's bits wait 5 s from the last post-up, whose time no
// record keeps: they never come, and the 4 s clear of bit 1 never applies.
void MultiAnim_GetPostMaskBits(const GAME_ACTOR* actor, uint32_t flags, uint64_t move, uint32_t words[2]);
// The post-up bits with 0x300ff0c / 0x40000000 cleared; the reference heading
// (measurement 2's facing in the locomotion state, else the actor's facing)
// against the direction to the attacked basket adds 0x1000000 under 60
// degrees or 0x2000000 over 120, with 0x40000000; an on-court player of
// energy 0.65 or less has bit 0 moved to bit 1; a matchup in front (within
// 90 degrees of the facing) adds by the players' facing difference 0x200
// (0x2000..0x6000), 0x800 (-0x6000..-0x2000) or 0x400 (beyond 0x6000).
void MultiAnim_BuildPostMoveMask(const GAME_ACTOR* actor, uint32_t flags, uint64_t move, uint32_t words[2]);
