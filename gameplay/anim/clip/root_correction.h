// A root-motion correction: an offset spread over a window of the actor's
// clip time, so a clip that would end a little off its mark arrives on it.
// Applying it moves the actor's physics position by the share of the
// offset that the clip time has reached since the last application; the
// correction is done once its window has passed. Main thread only.
#pragma once

struct GAME_ACTOR;

struct ANIM_ROOT_CORRECTION {
  float offset[2];  // x, z (cm): the whole correction
  float start;      // clip seconds
  float length;     // seconds; 0 or less: no correction
  float applied;    // the share 0..1 already applied
};

// Moves the actor by the part of the correction due up to its current clip
// time (the first layer's). Nothing without a correction of positive
// length, a physics record or a clip.
void Anim_ApplyRootCorrection(GAME_ACTOR* actor, ANIM_ROOT_CORRECTION* correction);
