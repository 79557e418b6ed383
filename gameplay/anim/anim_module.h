// Animation's remaining start-up: there are no game-situation conditions to
// reset. The clip handlers are in anim_clip.h, the curve-animation handler
// in curve_anim.h, the signature handler in signature_styles.h.
#pragma once

void Anim_ResetSituationConditions();
