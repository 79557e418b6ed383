// The ball handler's shot, drive and pass scorers (options 1 to 3), the
// forward and backcourt pass scorers (options 4 and 9), the off-ball cut
// and posture scorers (off-ball options 2 and 4), the best pass target of
// the actor core's handler code, and the small tests they share. Each
// scorer reads one option context and gives -1 when its option does not
// apply. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct BEHAVIOR_OPTION_CONTEXT;
struct BEHAVIOR_OPTION_REQUEST;

float Behavior_ScoreShotOption(GAME_ACTOR** out_actor, const BEHAVIOR_OPTION_CONTEXT* context,
                               const BEHAVIOR_OPTION_REQUEST* request, GAME_ACTOR* handler);
float Behavior_ScoreDriveOption(GAME_ACTOR** out_actor, const BEHAVIOR_OPTION_CONTEXT* context,
                                const BEHAVIOR_OPTION_REQUEST* request, GAME_ACTOR* handler);
// The pass scorer's term for a team-mate's pass quality: -1 up to 0.75,
// 0 at 1.0.
float Behavior_GetPassQualityTerm(float quality);
// Names the receiver; the lowest float when no team-mate qualifies.
float Behavior_ScorePassOption(GAME_ACTOR** out_actor, const BEHAVIOR_OPTION_CONTEXT* context,
                               const BEHAVIOR_OPTION_REQUEST* request, GAME_ACTOR* handler);
float Behavior_ScorePassToForwardReceiver(GAME_ACTOR** out_actor, const BEHAVIOR_OPTION_CONTEXT* context,
                                          const BEHAVIOR_OPTION_REQUEST* request, GAME_ACTOR* handler);
// Exactly 0.05 with a receiver.
float Behavior_ScoreBackcourtAdvancePass(GAME_ACTOR** out_actor, const BEHAVIOR_OPTION_CONTEXT* context,
                                         const BEHAVIOR_OPTION_REQUEST* request, GAME_ACTOR* handler);
int32_t Behavior_CanCutOnHelpingDefender(GAME_ACTOR* actor);
float Behavior_ScoreCutOnHelpingDefender(GAME_ACTOR* actor);
float Behavior_ScoreHolderPosture(GAME_ACTOR* actor);

// The team-mate in the slot mask (bit slot - 1) with the strictly best pass
// quality above the minimum; null none.
GAME_ACTOR* Behavior_FindBestPassTarget(GAME_ACTOR* handler, uint32_t slot_mask, float minimum);
// No defender within 457.2 with a guard gap of 152.4 or less.
int32_t Behavior_IsHandlerWideOpen(const GAME_ACTOR* handler);
// Root-motion heading and physics facing within 8192 of the basket, and the
// animation layer's lane test.
int32_t Behavior_FacesBasket(GAME_ACTOR* actor);
// Rating 34, scaled for play kind 4 off slot 1 and by the slot-1 factor.
float Behavior_GetDriveRating(const GAME_ACTOR* handler);
float Behavior_GetDriveBias(const GAME_ACTOR* handler);
// The handler's defender when the mismatch value exceeds 20 (with it).
GAME_ACTOR* Behavior_FindMismatch(const GAME_ACTOR* handler, float* out_value);
