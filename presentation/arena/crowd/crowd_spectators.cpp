/*
 * Lends game actors to the crowd as spectators and lets players' runs meet the crowd's seats.
 * Arena_InstallSpectatorServices is the entry point: it hooks the local functions and a few
 * lambdas into three service tables, for the close-up crowd, the animation passes and the run-off
 * states. Through the first, an actor is taken, tied to a seat, read for its clip times and pose,
 * and released. Through the last, a run looks up seats on its path, and the seat pointers it gets
 * are what the busy, standing and reaction queries take back. The functions here keep no state of
 * their own.
 */
#include "presentation/arena/crowd/crowd_spectators.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/restart_placement.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/courtside/runoff_states.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/clips/anim_passes.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "presentation/arena/crowd/closeup_crowd.h"
#include "presentation/arena/crowd/crowd_fsm.h"
#include "presentation/arena/crowd/crowd_pose.h"
#include "presentation/arena/crowd/crowd_renderer.h"

namespace crowd_spectators_local {

// The member hands the seat's facing over in radians.
constexpr float kRadiansPerAngleUnit = 9.58738e-5f;

// The spectator stands at its seat facing the seat's way, scaled as the
// fans it stands among, and takes the member's number.
void TieActor(void* actor, int32_t member, float scale, const float position[4], float angle) {
  GAME_ACTOR* a = static_cast<GAME_ACTOR*>(actor);
  SPECTATOR_ACTOR* s = Actor_AsSpectator(a);
  // An actor that is not a spectator is left wholly untouched, scale and place included.
  if (!s) return;
  s->group = member;
  Player_SetActorScale(a, scale);
  if (a->physics) {
    // Radians become a 16-bit heading where a full turn is 65536, and the mask wraps negative
    // angles: pi/2 gives 16384, -pi/2 gives -16384 and so 49152.
    const auto heading = static_cast<int32_t>(std::lround(angle / kRadiansPerAngleUnit)) & 0xFFFF;
    Actor_PlaceOnSpot(a, position[0], position[2], heading);
    // The placing call receives only x and z, so the seat's height is written afterwards. The
    // previous position is then made equal to the current one, so the jump to the seat does not
    // read as movement between the two.
    a->physics->position[1] = position[1];
    for (int32_t k = 0; k < 4; ++k) a->physics->previous_position[k] = a->physics->position[k];
  }
  if (a->controller) a->controller->assist_flags &= ~1u;
}

// Null unless the actor, its player, layer_a and that layer's clip all exist. Both queries below
// rely on this to return 0 with their outputs unwritten.
const ANIM_LAYER* ClipLayer(void* actor) {
  const GAME_ACTOR* a = static_cast<const GAME_ACTOR*>(actor);
  const ANIM_PLAYER* p = a ? a->anim_player : nullptr;
  return p && p->layer_a && p->layer_a->clip ? p->layer_a : nullptr;
}

int32_t ActorAnimTimes(void* actor, float* time, float* length, float* end) {
  const ANIM_LAYER* l = ClipLayer(actor);
  if (!l) return 0;
  *time = l->time;
  *length = l->clip->duration;
  *end = l->end_time;
  return 1;
}

int32_t ActorPose(void* actor, ANIM_JOINT* joints, float root[3]) {
  const ANIM_LAYER* l = ClipLayer(actor);
  if (!l) return 0;
  // The mask sets one low bit per crowd joint (3 joints would give binary 111), so the shift needs
  // CROWD_POSE_JOINTS below 32.
  Anim_SamplePose(l->clip, &Arena_GetCrowdDecodeMap(), l->time, (1u << CROWD_POSE_JOINTS) - 1u, 0, joints);
  ANIM_ROOT_DELTA d{};
  // Sampled from time 0 to the layer's time, so root is the displacement since the clip's start,
  // not a place in the arena.
  Anim_SampleRootDelta(l->clip, 0.0f, l->time, &d);
  root[0] = d.dx;
  root[1] = d.y;
  root[2] = d.dz;
  return 1;
}

// A run meets the seats of the lowest rows only.
constexpr float kSeatHeightLimit = 110.0f;

// The crowd's seats are the members a player's run meets: a shown seat
// along the path, busy while a close-up member holds it, lending a tied
// spectator for the run-into-the-seats reaction.
int32_t FindSeatsOnPath(void** out, int32_t, const float start[4], const float end[4], float radius, int32_t max) {
  const CROWD_SEAT_RECORD* seats[64];
  // The request is capped at the local array's size: a max of 100 asks for 64. The caller's array
  // needs room for the smaller of the two.
  const int32_t n = Arena_FindSeatsNearSegment(seats, max < 64 ? max : 64, start, end, radius, kSeatHeightLimit);
  // These point at the crowd data's own records, not copies; the const is cast away only to fit
  // the untyped interface.
  for (int32_t i = 0; i < n; ++i) out[i] = const_cast<CROWD_SEAT_RECORD*>(seats[i]);
  return n;
}
GAME_ACTOR* SeatReaction(const void* seat, uint32_t hash) {
  // Any other reaction hash gets null before an actor is spawned.
  if (hash != ANIM_CROWD_REACTION_HASH) return nullptr;
  return static_cast<GAME_ACTOR*>(
      Arena_SpawnCloseUpActorAtSeat(hash, const_cast<CROWD_SEAT_RECORD*>(static_cast<const CROWD_SEAT_RECORD*>(seat))));
}

}  // namespace crowd_spectators_local
namespace CSL = crowd_spectators_local;

void Arena_InstallSpectatorServices() {
  // Each table is fetched, changed and set back whole, so entries not assigned here keep their
  // present values.
  CROWD_CLOSEUP_SERVICES closeup = Arena_GetCloseUpServices();
  closeup.Rules_TakeFreeActor = [](uint32_t tag) -> void* { return Rules_TakeFreeActor(tag); };
  closeup.Rules_ReleaseActor = [](void* actor) { Rules_ReleaseActor(static_cast<GAME_ACTOR*>(actor)); };
  closeup.tie_actor = &CSL::TieActor;
  closeup.actor_anim_times = &CSL::ActorAnimTimes;
  closeup.actor_pose = &CSL::ActorPose;
  Arena_SetCloseUpServices(&closeup);
  // The spectators' animation players start on the first crowd slot's clip
  // with the crowd skeleton's joint map.
  PLAYER_PASS_SERVICES passes = Player_GetPassServices();
  passes.spectator_setup = [](const ANIM_CLIP** animation, const ANIM_JOINT_MAP** skeleton) {
    // With crowd animation off, 0 is returned and neither output is written.
    if (!Arena_IsCrowdAnimationOn()) return 0;
    *animation = Arena_GetSlotStateAnim(Arena_GetCrowdSlot(0));
    *skeleton = &Arena_GetCrowdDecodeMap();
    return 1;
  };
  Player_SetPassServices(&passes);
  ANIM_RUNOFF_SERVICES runoff = Anim_GetRunoffServices();
  // Answers with the seat count rather than a plain 1, so crowd data with no seats counts as no
  // crowd.
  runoff.Crowd_IsPresent = [] {
    const CROWD_DATA_HEADER* data = Arena_GetCloseUpCrowdData();
    return data ? static_cast<int32_t>(data->seat_count) : 0;
  };
  runoff.Crowd_FindMembersOnPath = &CSL::FindSeatsOnPath;
  runoff.Crowd_IsMemberBusy = [](const void* seat) {
    return Arena_IsSeatUsedByCloseUp(static_cast<const CROWD_SEAT_RECORD*>(seat));
  };
  runoff.Crowd_GetMemberReaction = &CSL::SeatReaction;
  // The seat is dereferenced here, so it must be a non-null pointer from the path search.
  runoff.Crowd_IsMemberStanding = [](const void* seat) {
    return Arena_IsSeatStanding(*static_cast<const CROWD_SEAT_RECORD*>(seat));
  };
  Anim_SetRunoffServices(&runoff);
}
