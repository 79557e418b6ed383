// What the game start and the per-frame gameplay step ask of the animation
// choosers before they exist. No animation package, choice table or state
// routine is in the program yet, so the signature-style tables stay empty,
// no court-side actor has an idle table to select from and no actor has a
// state to step: those calls do nothing. The short press latch of the
// controllers' buttons 0 and 2 needs only the controllers and the game
// time and is kept for real. Main thread only.
#pragma once
#include <cstdint>

class KZHEAPINTERFACE;

// Game start.
void Anim_InitSignatureTables(KZHEAPINTERFACE* heap);
void Anim_AssignSignatureStyles();
void Anim_StartSecondCoachAnimations();
void Anim_StartCoachAnimations();
void Anim_StartCheerleaders();
void Anim_StartMascots();
void Anim_ResolveCameraOperatorAnimations();
void Anim_StartMopBoyIdle();
void Anim_StartSpectatorIdle();
void Anim_StartPracticeOption3();

// Per frame.
// For every player and each of the buttons 0 and 2: a press stays visible
// for 1/12 s after the button is released.
void Anim_LatchButtons();
void Anim_UpdateAllChoices();
// Every actor of the all-actor list in order: its kind's pre-update hook,
// then the per-actor step.
void Anim_StepAllActors();
