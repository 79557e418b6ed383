// Where the ball will be while a clip plays: at a clip time in the clip's
// root frame, at a later time in the actor's frame of an earlier one, or in
// world space at a game time for the clip an actor is playing; and the
// resource handler of animation graphs.
//
// A clip carries the ball either in a named channel (0x7432485b preferred,
// else 0x7f115583) or in a hand: ball-hand event 23 puts it in the hand of
// bone 14, 24 in that of bone 20, 25 and 26 between both. The hand offsets
// are centimetres in the bone's frame, before the scale.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/resource/resource_handler.h"
#include "gameplay/players/clips/resource_fixups.h"

struct ANIM_CLIP;
struct GAME_ACTOR;

constexpr uint32_t ANIM_BALL_CHANNEL = 0x7432485Bu;
constexpr uint32_t ANIM_BALL_CHANNEL_B = 0x7F115583u;
constexpr int32_t ANIM_BALL_HAND_A = 23;   // bone 14
constexpr int32_t ANIM_BALL_HAND_B = 24;   // bone 20
constexpr int32_t ANIM_BALL_BOTH = 25;     // 25 and 26: both hands
constexpr int32_t ANIM_BALL_BOTH_B = 26;

// The ball point at clip time t in the clip's root frame, times s (all four
// components). Unless use_event is set a ball channel wins; otherwise the
// hand event is h itself (use_event) or the clip's ball-hand event before
// t. Any other event leaves out as the caller passed it (then scaled).
int32_t Anim_GetBallPoint(const ANIM_CLIP* clip, KZVECTOR4* out, float s, float t, int32_t h, int32_t use_event);
// The ball point at t1 expressed in the actor's frame at t0.
void Anim_PredictBallPoint(const ANIM_CLIP* clip, KZVECTOR4* out, float s, float t0, float t1, int32_t h,
                           int32_t use_event);
void Anim_PredictBallPointFromStart(const ANIM_CLIP* clip, KZVECTOR4* out, float s, float t1, int32_t h,
                                    int32_t use_event);
// The world ball point of the actor's playing clip at game time T (the clip
// time clamped to the clip). 1 when the actor's state has a hand bit set,
// else 0 (the point is still written, between both hands).
int32_t Anim_PredictActorBallPoint(const GAME_ACTOR* actor, KZVECTOR4* out, float T);

class ANIMGRAPHRESOURCEHANDLER final : public KZRESOURCEHANDLER {
 public:
  ANIMGRAPHRESOURCEHANDLER() : KZRESOURCEHANDLER(ANIM_GRAPH_RESOURCE_TYPE) {}
  // 0 when the item has no data of the animation kind or the graph does not
  // fit its block (nothing is written then); 1 once it is fixed up.
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};
ANIMGRAPHRESOURCEHANDLER& Player_GetAnimGraphHandler();
// Start-up: links the one handler right after the list head.
void Player_RegisterAnimGraphHandler();
