// Off-ball offence movement: the run to a spot a set play, the side's
// spacing or a fast break hands a player (BEHAVIOR_RUN_TO_SPOT, with its
// push routine), the walk to a spot and the stand there
// (BEHAVIOR_GO_TO_SPOT) and the flank spot beside a ball holder.
//
// The run stops short of a spot crowded in all eight of the player's
// marking masks, keeps to 0.635 while the side's tempo limit holds after a
// restart and, outside live play, asks once for an idle action. Of its
// per-frame work the quick team decision, the fast-break set-up, the
// locomotion layer's run bookkeeping and look, the fast-break lane test,
// the magnitude easing of game state 8 and the head turn along the run
// belong to modules not written yet, and the run goes without them.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

struct BEHAVIOR_RUN_TO_SPOT_PARAMS {
  float spot[4];       // 0-3
  float direction[4];  // 4-7: unit direction from the player to the spot at the push
  int32_t speed_index;  // 8: 0..4
  float sprint_until;   // 9
  int32_t idle_allowed;  // 10
  int32_t cross_court;   // 11
  int32_t lane_check;    // 12
  int32_t look;          // 13
  int32_t look_argument;  // 14
  int32_t near;           // 15
};
extern const BEHAVIOR_DESC BEHAVIOR_RUN_TO_SPOT;
extern const float BEHAVIOR_RUN_SPEEDS[5];  // by speed index
int32_t Behavior_UpdateRunToSpot(GAME_ACTOR* actor, void* params);
// Null when the push fails.
BEHAVIOR_ENTRY* Behavior_PushRunToSpot(GAME_ACTOR* actor, const float spot[4], int32_t speed_index, int32_t lane_check,
                                       int32_t look, int32_t look_argument);

// The set-play screen: the spot from the last of a list of packed play
// words in the play table (x bits 8-19 and z bits 20-31, signed 12 bits,
// times the scales), then approach, wait, set and hold. A count of 0 or a
// list outside the play table ends the row (1) without reading it.
struct BEHAVIOR_SET_SCREEN_PARAMS {
  float spot[4];       // 0-3
  float roll_out[4];   // 4-7
  int32_t w8_11[4];
  uint32_t list;       // 12: window offset of the packed words
  int32_t count;       // 13
  int32_t w14_15[2];
  float scale_x;       // 16
  float scale_z;       // 17
  int32_t w18_20[3];
  BEHAVIOR_ACTOR_REF mate;    // 21: the player to screen for
  BEHAVIOR_ACTOR_REF target;  // 22: the screen target once found
  int32_t phase;              // 23
  int32_t kind;               // 24
  int32_t variant;            // 25
  float phase_time;           // 26
};
extern const BEHAVIOR_DESC BEHAVIOR_SET_SCREEN;
int32_t Behavior_UpdateSetScreen(GAME_ACTOR* actor, void* params);
// The spot of a packed play word.
void Behavior_DecodePlayWordSpot(uint32_t word, float scale_x, float scale_z, float out[4]);

// The spot near a holder in animation category 20 or 21: one of eight
// spots 243.84 from him, 45 degrees apart (the last direction left out),
// at least 60.96 inside the court and into the front half, the nearest to
// the player; chosen again after 4 s when a team-mate comes within 60.96
// of it. The holder's spot at the end of his animation is his position
// (no clip end point is read).
struct BEHAVIOR_SPOT_NEAR_HOLDER_PARAMS {
  float spot[4];      // 0-3
  float chosen_at;    // 4
  int32_t direction;  // 5: 0..7, -1 none yet
  int32_t has_spot;   // 6
};
extern const BEHAVIOR_DESC BEHAVIOR_SPOT_NEAR_HOLDER;
int32_t Behavior_UpdateSpotNearHolder(GAME_ACTOR* actor, void* params);

// The other movers. The loose-ball box keeps the player within the half
// sizes around a loose ball, the side's deepest player (farthest toward the
// attacked basket) no farther than the ball; the flanker needs an on-court
// player holding the ball.
struct BEHAVIOR_LOOSE_BALL_BOX_PARAMS {
  float half_x;  // 0
  float half_z;  // 1
};
extern const BEHAVIOR_DESC BEHAVIOR_TRAIL_HOLDER;
extern const BEHAVIOR_DESC BEHAVIOR_FLANK_HANDLER;
extern const BEHAVIOR_DESC BEHAVIOR_LOOSE_BALL_BOX;
extern const BEHAVIOR_DESC BEHAVIOR_LOOSE_BALL_SLOT;
extern const BEHAVIOR_DESC BEHAVIOR_OFF_BALL_CHOICE;
int32_t Behavior_UpdateTrailHolder(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateFlankHandler(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateLooseBallBox(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateLooseBallSlot(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateOffBallChoice(GAME_ACTOR* actor, void* params);

// The walk to a spot and the stand there: the spot (words 0-3), the
// at-spot mark (4) and, for the spot's swap to the ball's side, the time
// the ball went to the other side (5) with its mark (6). The AI record's
// flag bit 0x40 is the collision body's (actor_ai_record.h). The swap's
// "play type 3 option 2" is the team's play kind 3 with play-record word 2
// (Actor_GetTeamPlayKind, Actor_GetTeamPlayRecordWord).
struct BEHAVIOR_GO_TO_SPOT_PARAMS {
  float spot[4];        // 0-3
  int32_t at_spot;      // 4
  float other_since;    // 5
  int32_t other_side;   // 6
};
extern const BEHAVIOR_DESC BEHAVIOR_GO_TO_SPOT;
int32_t Behavior_UpdateGoToSpot(GAME_ACTOR* actor, void* params);
// The stick that faces an opponent who faces the player within 30
// degrees: sideways (14564 off the heading to him, toward his line) at 0.5
// when the player stands more than 53.34 off his line, else at him at 1.0.
// 0 when he does not face the player.
int32_t Behavior_FaceFacingOpponent(const GAME_ACTOR* player, const GAME_ACTOR* opponent, int32_t* angle,
                                    float* magnitude);

// The go-to-spot push: a player on the spot's half with the ball there too
// gets the same-half run (its launcher keeps one with the same spot);
// otherwise the run to the spot with speed index a and lane check b.
int32_t Behavior_PushGoToSpot(GAME_ACTOR* actor, const float spot[4], int32_t speed_word, int32_t a, int32_t b);

// Flank candidates: a 5 x 5 grid of spots 182.88 apart centred on the
// holder (index 12 his own spot), scored by the room around each spot (the
// distance to the nearest other on-court player) less a quarter of the
// player's way to it.
constexpr int32_t BEHAVIOR_FLANK_CANDIDATES = 25;
void Behavior_GetFlankCandidate(const GAME_ACTOR* holder, int32_t index, float out[4]);
float Behavior_ScoreFlankSpot(const GAME_ACTOR* player, const float spot[4]);
// 1 when the player may cross into the back half: never for now, no
// crossing rule exists yet.
int32_t Behavior_MayCrossHalf(const GAME_ACTOR* player);
// 1 and the best candidate inside |x| <= 708.66 and |z| <= 1379.22 (with
// the flag at least 53.34 into the front half, without the cross rule at
// least 106.68); 0 when none is left.
int32_t Behavior_PickFlankSpot(float out[4], const GAME_ACTOR* holder, const GAME_ACTOR* player, int32_t front_half);
