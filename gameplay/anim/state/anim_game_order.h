// What the game start asks of the animation choosers. The coaches are put
// on their seats and tables at once; the camera operators, mop boys and
// spectators have no idle table of their own to start, so those calls do
// nothing. The button latch of the frame step is one of the choice modules'
// records; the frame's animation passes are in actor_pass.h and
// player_pass.h. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/state/anim_init.h"  // Anim_InitGameplay
#include "gameplay/anim/choice/choice_records.h"
#include "gameplay/anim/clip/signature_styles.h"
#include "gameplay/anim/state/state_routines.h"  // the cheerleader and mascot starters

// Game start. Its first steps, the signature packages' build and repair,
// are Anim_BuildSignaturePackages and Anim_RepairPlayerSignatureStyles.
// The second coaches are seated (Anim_SeatBenchActors), the head coaches
// put at their tables (Anim_PlaceTableActors); the camera operators, mop
// boys, spectators and practice option 3 have nothing to start.
void Anim_StartSecondCoachAnimations();
void Anim_StartCoachAnimations();
void Anim_ResolveCameraOperatorAnimations();
void Anim_StartMopBoyIdle();
void Anim_StartSpectatorIdle();
void Anim_StartPracticeOption3();
