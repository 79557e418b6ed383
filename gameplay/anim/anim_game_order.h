// What the game start asks of the animation choosers before they exist. No
// animation package or choice table of these calls is in the program yet,
// so no court-side actor has an idle table to select from: those calls do
// nothing. The button latch of the frame step is one of the choice modules'
// records; the frame's animation passes are in actor_pass.h and
// player_pass.h. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/anim_init.h"  // Anim_InitGameplay
#include "gameplay/anim/choice_records.h"
#include "gameplay/anim/signature_styles.h"
#include "gameplay/anim/state_routines.h"  // the cheerleader and mascot starters

// Game start. Its first steps, the signature packages' build and repair,
// are Anim_BuildSignaturePackages and Anim_RepairPlayerSignatureStyles.
void Anim_StartSecondCoachAnimations();
void Anim_StartCoachAnimations();
void Anim_ResolveCameraOperatorAnimations();
void Anim_StartMopBoyIdle();
void Anim_StartSpectatorIdle();
void Anim_StartPracticeOption3();
