// The alley-oop receiver's states: he waits (turning into the play, running
// his approach or standing) until his jump time, then plays his finish as a
// named script from one of three finish rows, his contact record armed to
// catch the lob. Also the takeoff steer the finish updates read and the
// count of opponents who touched him on the way.
//
// A touch while he waits goes to TeamAI_ReactToContactPlain
// (teamai/core/team_ai_hooks.h). The catch handler of the animation code is a
// named entry in a seam table; unset, an armed catch has no handler. Main
// thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/state/anim_state.h"

struct ANIM_CLIP;
struct GAME_ACTOR;
struct GAME_BALL;
struct TEAMAI_TOUCH_RECORD;

// Category 0x0a: the wait and the finish; 0x26 the self-lob finish; 0x0b the
// lob finish.
extern const ANIM_STATE_DESC ALLEYOOP_WAIT_STATE;
extern const ANIM_STATE_DESC ALLEYOOP_FINISH_STATE;
extern const ANIM_STATE_DESC ALLEYOOP_SELF_FINISH_STATE;
extern const ANIM_STATE_DESC ALLEYOOP_LOB_FINISH_STATE;

// The receiver's view of the state's parameter block.
struct ALLEYOOP_RECEIVER_SCRATCH {
  int32_t contact_count;  // opponents' touches
  float jump_time;        // gameplay time
  int32_t mirrored;       // the finish clip is a mirror
  float steer[5];         // offset x, offset z, 0, start offset, deadline
  uint32_t derived_flags;
  float rate;
};
ALLEYOOP_RECEIVER_SCRATCH* TeamAI_GetAlleyOopScratch(GAME_ACTOR* receiver);

constexpr int32_t ALLEYOOP_DUNK_SCRIPT = 33;   // "ao_dunk_zq12"
constexpr int32_t ALLEYOOP_LAYUP_SCRIPT = 35;  // "ao_layup_zq12"
constexpr float ALLEYOOP_SCRIPT_PRESET = -32.15223f;

using TEAMAI_CATCH_CALLBACK = int32_t (*)(GAME_ACTOR* player, GAME_BALL* ball, float time, int32_t request,
                                          const TEAMAI_TOUCH_RECORD* touch);
struct ALLEYOOP_RECEIVER_SEAMS {
  TEAMAI_CATCH_CALLBACK Anim_OnAlleyOopContact;
};
// Copied; null restores the empty world.
void TeamAI_SetAlleyOopReceiverSeams(const ALLEYOOP_RECEIVER_SEAMS* seams);

void TeamAI_StartAlleyOopWait(GAME_ACTOR* receiver, int32_t selection_frame, float jump_time, int32_t standing);
int32_t TeamAI_UpdateAlleyOopWait(GAME_ACTOR* receiver);
void TeamAI_StartAlleyOopJump(GAME_ACTOR* receiver);
void TeamAI_ArmCatchHands(GAME_ACTOR* receiver);
// The wait's clip end: after the approach turn the wait clip; otherwise
// the requested move.
void TeamAI_FinishAlleyOopWait(GAME_ACTOR* receiver, const ANIM_CLIP* ended);
void TeamAI_ExitAlleyOopState(GAME_ACTOR* receiver);
void TeamAI_GetTakeoffSteer(GAME_ACTOR* receiver, float out[5]);
int32_t TeamAI_CountOpponentContact(GAME_ACTOR* touched, GAME_ACTOR* toucher);
