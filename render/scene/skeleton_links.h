// Lending one skeleton's data blocks to another: a head stored without its
// morph data borrows it from a morph scene's skeleton for as long as its
// weights are applied, then gives it back. Only blocks the target lacks (a
// non-zero count over no data) are lent, so the target's own data is never
// replaced.
//
// Main thread only.
#pragma once

struct GFX_MODEL;

// Every block of the target with a count but no data takes the source's,
// when the source has data for it.
void Gfx_LinkParameterBlocks(GFX_MODEL* target, const GFX_MODEL* source);
// Clears in the target every block reference that is the source's.
void Gfx_UnlinkParameterBlocks(GFX_MODEL* target, const GFX_MODEL* source);
