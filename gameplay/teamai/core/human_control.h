// The per-frame human-control pass, the switch-request pass and the actor
// presentation step. The human-control pass applies each user's input to
// the on-court player he controls and keeps the control mode and flag
// words of every on-court player's controller in step with the ball and
// the game state; the switch-request pass turns a user's requests to take
// over a team-mate into a hand-over (control_handover.h); the presentation
// step advances the face and fixed-rate animation objects that hang on
// actors (through TEAMAI_CONTROL_SERVICES). None of them decides anything
// for a computer player.
//
// Requested moves read here: 105..109 switch to the team-mate in court slot
// 1..5, 118 and 120 the situation switch, 119 the best-placed switch, 97
// what 118 becomes for a user who may not switch, 100 and 124 kept for
// assisted players of a team with its input flag. The situation and
// best-placed switches are the court evaluation's pickers (courteval/game_state/switch_requests.h).
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Button word bits the pass sets for the input code while it applies a
// user's input, and removes again.
constexpr uint32_t CONTROL_BUTTON_BALL_CATCHABLE = 0x400000;
constexpr uint32_t CONTROL_BUTTON_BALL_UNHELD = 0x200000;
// Button bit of a player whose user was switched this frame.
constexpr uint32_t CONTROL_BUTTON_SWITCHED = 0x100000;

// 1 when each team has a human-controlled on-court player and they add up
// to 3 or more; recomputed at the start of every human-control pass.
extern int32_t TeamAI_BothSidesHuman;

// The ball-state buttons of the current ball (0 without one or in the local
// variant 2 game).
uint32_t TeamAI_GetBallStateButtons();
void TeamAI_UpdateHumanControl();
void TeamAI_ProcessSwitchRequests();
// Scaled and raw frame time in seconds.
void TeamAI_StepActorPresentation(float dt, float raw_frame_time);
