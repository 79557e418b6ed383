// Small ball-side routines: the arg-max with random ties, the clamped move
// of an actor, the vertical acceleration that fits a jump to its landing
// height and the reaction clip's speed factor. Main thread only; the
// arg-max draws from the game's generator.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct ANIM_CLIP;
struct ANIM_REF;

// Index of the largest of n values. A later value within 1.1920929e-7 of
// the best raises a tie count k and replaces the choice with chance 1/k; a
// strictly larger one restarts k at 0. So on ties index 0 is never chosen
// and the others equally. n <= 1 (or no values): 0.
int32_t Util_ArgMaxRandomTie(const float* values, int32_t n);
// Moves the actor by (dx, dz), each clamped to -200..200.
void Ball_MoveActorClamped(GAME_ACTOR* actor, float dx, float dz);
// The acceleration that takes a body from height y0 at speed v at t0 to
// the landing height h at t1: (h - ((t1 - t0) v + y0)) / (t1 - t0)^2, not
// below -1219.2 cm/s^2; with t1 not after t0 there is no fit: the floor.
float Ball_FitJumpAcceleration(float h, float t0, float t1, float v, float y0);
constexpr float BALL_JUMP_ACCEL_FLOOR = -1219.2f;
// The reaction clip's speed factor: the actor's speed over the clip's root
// speed, limited to 0.75..1.5; a root that does not move gives 1.
float Ball_ReactionSpeedFactor(float actor_speed, float root_speed);
// The clip a row names, resolved by the plain rule on each call and never
// stored in the row: the module's installable rows outlive the packages
// they name. Null for no name or one no loaded package holds.
ANIM_CLIP* Ball_ResolveRowClip(const ANIM_REF& ref);
