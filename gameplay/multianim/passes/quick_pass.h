// The passes that start straight from a single-actor throw: the quick
// pass (a pass that must go out at once) and the inbound pass of the
// inbounder behind the end line, with the inbound throw's clearance test
// and throw position. The receiver comes from the receiver choice and the
// throw from the throw tables (pass_receiver.h, pass_directional.h); the
// *Throw forms take a given throw instead. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct GAME_ACTOR;

constexpr float QUICK_PASS_GRAVITY_FEET = 30.295277f;  // ft/s², downward
constexpr float QUICK_PASS_LATE_RATIO = 1.5f;
constexpr float INBOUND_THROW_Z = 1524.0f;
constexpr float INBOUND_HAND_PLANE = 1440.18f;
constexpr float INBOUND_CAPSULE_WIDTH = 91.44f;
constexpr float INBOUND_NEAR = 1249.68f, INBOUND_FAR = 1463.04f;
constexpr uint32_t THROW_CLIP_LOB = 1u << 5;  // of the throw clip's word B
constexpr uint32_t THROW_CLIP_SWAP_HANDS = 1u << 2;

// A chosen throw: its clip and the pass's vertical speed (ft/s; a chosen
// record's is the vertical speed of the passer's ball).
struct QUICK_THROW {
  const ANIM_CLIP* clip;
  float vertical_speed;
};

// The flight time of the throw from the passer: the ballistic time for the
// vertical speed and the drop from the passer's root to the release height
// (event 41's root height x the model scale, in feet); 1.1920929e-7 without
// one. The release time is event 41's.
float MultiAnim_GetQuickThrowFlight(const GAME_ACTOR* passer, const QUICK_THROW* throw_choice, float* release_time);
// The quick pass of the kind (the requested move) to the receiver chosen
// from the pass input, with the pass-throw tables' throw at the decision's
// target (from his root-motion facing): 1 when the pass started; 0 (the
// requested move restored once written) when no receiver or throw is
// found, the throw would release 1.5 flight-times late or more, or a gate
// refuses (the ball, game state 18, the receiver's skip mark, the
// animation layer's pass-state test of the passer's state).
int32_t MultiAnim_StartQuickPass(GAME_ACTOR* passer, int32_t kind, int32_t selection, int32_t forced, int32_t extra);
// The same steps with the receiver and throw given.
int32_t MultiAnim_StartQuickPassThrow(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t kind, int32_t selection,
                                      int32_t forced, int32_t extra, const QUICK_THROW* throw_choice);

// The inbound pass, its throw the inbound table's from the throw position
// at the decision's target (facing the side word): the gates of the ball, the
// receiver's availability, game state 8 with the passer the rules'
// inbounder and their inbound flag set (game-type rule bit 5 of word 1
// clear, the rule event (0, 5) not holding; a locked state other than
// category 0x3e refuses), his place, the throw's clearance and the rules'
// acceptance; with flags bit 0 also the receiver's own pass check and the
// paired start; then the inbound pass state, the bounded catch estimate,
// the plan and the launch (turn word -10). 1 when it started.
int32_t MultiAnim_StartInboundPass(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flags);
// The same with the throw given.
int32_t MultiAnim_StartInboundPassThrow(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flags,
                                        const QUICK_THROW* throw_choice);
constexpr float INBOUND_HOLD_TIME = 550.0f;
constexpr int32_t INBOUND_TURN_WORD = -10;

// The inbounder's place: his root-motion facing within 0x4000 of the side
// word (0x8000 for a positive side sign, else 0) and side sign x z within
// [-1463.04, -1249.68].
int32_t MultiAnim_IsInboundPasserPlaced(const GAME_ACTOR* passer);
// P's x, height 0, z = -1524 x his team's attack direction.
void MultiAnim_GetInboundThrowPosition(float out[4], const GAME_ACTOR* passer);
// Both hands behind the end-line plane at the throw's hand event (16, else
// 15; flag bit 2 swaps the hands) and no other on-court player within the
// 91.44 cm capsule from the throw position up to the target (one at or past
// the target, the receiver, does not block).
int32_t MultiAnim_IsInboundThrowClear(const ANIM_CLIP* clip, const float target[4], const GAME_ACTOR* passer,
                                      int32_t side);
