// The teaser's staged animations on real court actors: two constant tables
// (128 single animations, 69 multi-actor sets of 12 role entries), the
// request that starts one animation on one actor (placed, handed or tossed
// the ball, a prop shown), a set cast over a list of actors and placed
// around its base, and the two animation states (category 0x55) the actors
// play in until their moment stops them. The tables' animation references
// are bound at run time from the loaded teaser animations. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/state/anim_state.h"

struct ANIM_CLIP;
struct ANIM_MULTI_CLIP;
struct GAME_ACTOR;
struct GAME_BALL;

constexpr uint32_t TEASER_ANIM_CONTEXT = 0xD78FAEF8u;
constexpr uint32_t TEASER_SET_CONTEXT = 0x6C2A5D8Cu;
constexpr uint32_t TEASER_ANY_PLAYER = 0x378AC303u;
constexpr uint32_t TEASER_ANIM_STATE_ID = 0x55000004u;
constexpr int32_t TEASER_SINGLE_ANIMS = 128;
constexpr int32_t TEASER_ANIM_SETS = 69;
constexpr int32_t TEASER_SET_ROLES = 12;
constexpr int32_t TEASER_ROLE_EMPTY = 12;
constexpr int32_t TEASER_ROLE_OWN = -1;
// Clip events the requests read.
constexpr int32_t TEASER_EVENT_CATCH = 21;
constexpr int32_t TEASER_EVENT_ARRIVE = 95;
constexpr int32_t TEASER_EVENT_CLIP = 100;
constexpr int32_t TEASER_EVENT_CHANCE_CLIP = 99;
constexpr int32_t TEASER_EVENT_AT_START = 151;
constexpr float TEASER_TOSS_LEAD = 0.75f;
constexpr float TEASER_TOSS_DISTANCE = 304.8f;
constexpr int32_t TEASER_TOSS_BONE = 25;

// Request flag bits.
constexpr uint32_t TEASER_FLAG_BALL = 1u << 0;
constexpr uint32_t TEASER_FLAG_TOSS = 1u << 1;
constexpr uint32_t TEASER_FLAG_SHOT = 1u << 2;
constexpr uint32_t TEASER_FLAG_PROP = 1u << 3;
constexpr uint32_t TEASER_FLAG_FILL_FIRST = 1u << 4;
constexpr uint32_t TEASER_FLAG_COURT_RELATIVE = 1u << 5;

// Entry kinds: 0 bound by name; 1 looked up by name hash when used; 2
// bound as a multi-actor animation; 3 (set descriptors) looked up in the
// set context when placed; 4 none (a role keeps its actor's animation).
enum TEASER_ANIM_KIND : int32_t {
  TEASER_ANIM_BOUND = 0,
  TEASER_ANIM_LOOKED_UP = 1,
  TEASER_ANIM_MULTI_BOUND = 2,
  TEASER_ANIM_SET_LOOKED_UP = 3,
  TEASER_ANIM_NONE = 4,
};

struct TEASER_PROP_PLACEMENT {
  float position[4];
  int32_t prop_index;
  int32_t prop_heading;
};

struct TEASER_SINGLE_ANIM {
  const ANIM_CLIP* animation;  // bound at run time
  uint32_t name_hash;
  int32_t kind;
  float placement[4];
  int32_t heading;  // 16-bit angle
  uint32_t flags;
  int32_t focus_row;  // -1 none
  TEASER_PROP_PLACEMENT prop;
};

struct TEASER_SET_DESC {
  const void* animation;  // ANIM_MULTI_CLIP (kind 2) or ANIM_CLIP (kind 0), bound at run time
  uint32_t name_hash;
  int32_t kind;
};

struct TEASER_ROLE_ENTRY {
  int32_t role;        // 0..11, -1 own animation, 12 empty
  uint32_t player;     // name hash, TEASER_ANY_PLAYER for anyone
  float offset[4];     // from the base (absolute with the court-relative bit)
  int32_t heading;
  const ANIM_CLIP* animation;
  uint32_t name_hash;
  int32_t kind;
  uint32_t flags;
  int32_t focus_row;
  TEASER_PROP_PLACEMENT prop;
};

struct TEASER_ANIM_SET {
  float base[4];
  int32_t base_heading;
  TEASER_SET_DESC* desc;
  TEASER_ROLE_ENTRY roles[TEASER_SET_ROLES];
};

// The constant tables (their animation cells are bound at run time).
TEASER_SINGLE_ANIM* Presentation_GetTeaserSingleTable();
TEASER_ANIM_SET* Presentation_GetTeaserSetTable();

struct TEASER_ANIM_REQUEST {
  float position[4];
  const ANIM_CLIP* animation;
  const ANIM_MULTI_CLIP* set_animation;  // roles only
  int32_t heading;
  float scale;
  float start_time;
  int32_t role;  // -1 none
  int32_t place;
  int32_t assigned;
  const void* link;  // a linked multi-actor start; none built here
  uint32_t flags;
  int32_t focus_row;
  const TEASER_PROP_PLACEMENT* prop;
  GAME_ACTOR* next_actor;  // roles only
};
// Position zero, no animation, heading 0, scale 1, start 0, role -1, not
// placed or assigned, flags 0, focus row -1, no prop, no next actor.
void Presentation_InitTeaserAnimRequest(TEASER_ANIM_REQUEST* request);

// The state words a teaser animation state keeps in the actor's ANIM_STATE
// (its scratch words): the single state's flags, focus row and toss; the
// role state's role record.
struct TEASER_SINGLE_STATE_WORDS {
  uint32_t flags;
  int32_t focus_row;
  GAME_BALL* toss_ball;
  float target[3];
  float catch_time;
  float toss_time;
  int32_t tossed;
};
struct TEASER_ROLE_RECORD {
  const ANIM_MULTI_CLIP* set_animation;
  float position[4];
  int32_t heading;
  int32_t role;
  GAME_ACTOR* next_actor;
};

// What the requests reach beyond the clips and the actor records. A null
// entry answers as a world without it: no ball, no court objects, no
// injured players, game time 0, no actor scale beyond its own.
struct TEASER_ANIM_SERVICES {
  float (*Util_GetGameTime)() = nullptr;
  GAME_BALL* (*Ball_GetFirst)() = nullptr;
  // The venue row's word at byte 48 has bit 29 set.
  int32_t (*GameMode_IsVenueMirrored)() = nullptr;
  // 1 for an on-court or bench player whose injury type's position row has
  // its seventh word 0: such an actor takes no part in a set.
  int32_t (*Presentation_IsActorExcluded)(GAME_ACTOR* actor) = nullptr;
  // The first court object of kind 1 whose first depth bound is negative
  // (want_negative) or not; its two depth bounds. 0 when there is none.
  int32_t (*Actor_FindCourtObjectBounds)(int32_t want_negative, float* first, float* second) = nullptr;
  // Ball hand-offs: the first ball released from its holder into a state,
  // its flag bit 12 cleared, given to the actor.
  void (*Ball_GiveToActor)(GAME_BALL* ball, GAME_ACTOR* actor) = nullptr;
  // The toss: the ball released into state 5, put at the start point and
  // launched to the target in the time with one turn of spin; the ball on
  // its way recorded for the actor.
  void (*Ball_LaunchToss)(GAME_BALL* ball, const float start[3], const float target[3], float time,
                          GAME_ACTOR* actor) = nullptr;
  // The actor's ground position and facing (16-bit), and a bone's offset
  // from the root at a clip time (unscaled, in the clip's frame).
  void (*Player_GetCourtPosition)(GAME_ACTOR* actor, float out[3]) = nullptr;
  int32_t (*Anim_GetActorFacing)(GAME_ACTOR* actor) = nullptr;
  int32_t (*Player_GetAnimBoneOffset)(const ANIM_CLIP* clip, int32_t bone, float time, float out[3]) = nullptr;
  // Playing: the clip on the actor from a time with a blend; the actor put
  // at a point and turned to a heading.
  void (*Anim_PlayFromTime)(GAME_ACTOR* actor, const ANIM_CLIP* clip, float time, float blend) = nullptr;
  void (*Ball_PlaceActor)(GAME_ACTOR* actor, const float position[4], int32_t heading) = nullptr;
  // A generic prop shown at a point and turned.
  void (*Presentation_PlaceGenericProp)(const TEASER_PROP_PLACEMENT* prop) = nullptr;
  // The multi-actor step that keeps a ring of roles placed relative to one
  // another, reading each actor's role record through the callback (none
  // for an actor out of the ring's state).
  void (*MultiAnim_StepRoleRing)(TEASER_ROLE_RECORD* (*role_record)(GAME_ACTOR* actor), GAME_ACTOR* actor) = nullptr;
};
void Presentation_SetTeaserAnimServices(const TEASER_ANIM_SERVICES* services);  // null: none
const TEASER_ANIM_SERVICES& Presentation_GetTeaserAnimServices();

// Binds every entry of kind 0 (single) and 2 (multi-actor) by its name hash
// in the teaser animation context, then in any context; others are left.
void Presentation_BindTeaserAnimTables();
TEASER_SINGLE_ANIM* Presentation_FindTeaserAnim(uint32_t hash);
// The first set whose descriptor's or one of whose role entries' hash matches.
TEASER_ANIM_SET* Presentation_FindTeaserAnimSet(uint32_t hash);

void Presentation_BuildTeaserAnimRequest(const TEASER_SINGLE_ANIM* entry, TEASER_ANIM_REQUEST* request);
// Fills up to 12 requests (already initialised) from a set for a cast of
// count actors; the role actors start at start_time, the others at 0.
void Presentation_PlaceTeaserAnimSet(TEASER_ANIM_REQUEST* requests, const TEASER_ANIM_SET* set,
                                     GAME_ACTOR* const* cast, int32_t count, float start_time);
// The role requests placed around the base by the set animation, scaled by
// the role actors' mean scale, each linked to the next role's actor.
void Presentation_PlaceTeaserRoles(TEASER_ANIM_REQUEST* requests, const TEASER_ANIM_SET* set, GAME_ACTOR* const* cast,
                                   int32_t count);
// The set animation of a placed set (descriptor kind 2 bound, kind 3
// looked up in the set context); null otherwise.
const ANIM_MULTI_CLIP* Presentation_GetTeaserSetAnimation(const TEASER_ANIM_SET* set);

// The start point and heading of a request: the animation's root motion
// from 0 to the start time, scaled and turned, added to the placement.
void Presentation_GetTeaserAnimStart(const TEASER_ANIM_REQUEST* request, GAME_ACTOR* actor, float out_position[4],
                                     int32_t* out_heading);
// The placement at the basket end of the actor's side, reached at the
// animation's event 95.
void Presentation_GetCourtRelativeStart(const TEASER_ANIM_REQUEST* request, GAME_ACTOR* actor,
                                        float out_position[4], int32_t* out_heading);
// Flag bit 1 turns into bit 0 when the start lies at or after the catch.
uint32_t Presentation_ResolveTeaserTossFlags(const TEASER_ANIM_REQUEST* request);
void Presentation_PrepareTeaserToss(GAME_ACTOR* actor, const ANIM_CLIP* clip, TEASER_SINGLE_STATE_WORDS* words);
// The toss, each frame until thrown: once the game time is past the toss
// time the ball leaves 304.8 cm in front of the actor at twice the
// target's height. 1 on the frame it is thrown.
int32_t Presentation_StepTeaserToss(GAME_ACTOR* actor, TEASER_SINGLE_STATE_WORDS* words);

// Starts one request on one actor (the state, the placement, the ball and
// the prop). 1.
int32_t Presentation_StartTeaserAnim(GAME_ACTOR* actor, TEASER_ANIM_REQUEST* request);
// The clip a clip event starts on the actor with the animation: the last
// event 100 before the start (else the first), and only without one event
// 99 (on its chance); played at the start's offset past the event when
// the clip is at least that long.
void Presentation_StartTeaserAnimClips(GAME_ACTOR* actor, const ANIM_CLIP* clip, float start_time);
void Presentation_StartSingleHypeAnim(GAME_ACTOR* actor, const TEASER_SINGLE_ANIM* entry, float start_time);

// The two animation states (id 0x55000004).
extern const ANIM_STATE_DESC TEASER_SINGLE_ANIM_STATE;
extern const ANIM_STATE_DESC TEASER_ROLE_ANIM_STATE;
int32_t Presentation_UpdateTeaserAnimState(GAME_ACTOR* actor);
void Presentation_ExitTeaserAnimState(GAME_ACTOR* actor);
int32_t Presentation_UpdateTeaserRoleState(GAME_ACTOR* actor);
void Presentation_FinishTeaserRoleState(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void Presentation_ExitTeaserRoleState(GAME_ACTOR* actor);
// The common exit of both states: the words let go, the actor's common
// state exit.
void Presentation_EndTeaserAnimState(GAME_ACTOR* actor);
TEASER_SINGLE_STATE_WORDS* Presentation_GetTeaserStateWords(GAME_ACTOR* actor);
TEASER_ROLE_RECORD* Presentation_GetTeaserRoleRecord(GAME_ACTOR* actor);
// An actor leaving its set's ring: its predecessor links past it.
void Presentation_UnlinkTeaserRole(GAME_ACTOR* actor);
