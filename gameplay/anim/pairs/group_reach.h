// Hand reach between the actors of one shared multi-actor landing, and the
// body-contact state with the test that lets a mid-air contact start.
//
// Shared animations are authored for bodies of standard size, so hands of
// players of other scales miss each other. Once a frame the group's leader
// (slot 0) measures, for every ordered pair of participants, how near each
// animated hand comes to five joints of the other body; the nearer it is,
// the more that hand is driven, through its reach channel, to where the
// animation puts it with its height rescaled by the mean scale of the two
// bodies. Nothing is kept between frames but the channels written.
//
// The participant record is a view of the state's parameter block, filled
// by the multi-actor start. The ring walk stops after 12 participants, so
// a broken ring cannot loop. Calls into the multi-actor step, the reach
// channels and the limb solver, and into subsystems above, go through the
// services table (tests set it): unset, the reach channels and the limb
// solver are the state's own and the other entries answer as a world
// without those subsystems. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/players/clips/multi_anim_types.h"

struct ACTOR_PHYSICS;
struct ANIM_CLIP;
struct ANIM_MULTI_CLIP;
struct ANIM_STATE;
struct GAME_ACTOR;
struct MULTI_ANIM_UTIL;

constexpr int32_t GROUP_REACH_MAX_PARTICIPANTS = 12;
constexpr int32_t GROUP_REACH_HANDS = 2;
constexpr int32_t GROUP_REACH_PARTNER_JOINTS = 5;
constexpr uint32_t GROUP_REACH_CHANNELS_OFF = 0x40;  // second flag word: the actor's channels get weight 0
constexpr int32_t BODY_CONTACT_CATEGORY = 0x50;
constexpr int32_t GROUP_LANDING_CATEGORY = 0x2E;

// A participant's record in its state's parameter block, as the
// multi-actor start wrote it: the shared clip (resource), its slot, the
// ring link, the target heading (the leader's is the group's heading) and
// the body contact's kind and end times.
MULTI_ANIM_PARTICIPANT* MultiAnim_GetParticipantRecord(GAME_ACTOR* actor);

struct GROUP_REACH_JOINT_ROW {
  int32_t joint;
  float near_cm, weight_near;
  float far_cm, weight_far;
};
struct GROUP_REACH_HAND_ROW {
  int32_t channel;
  int32_t joint;
};
extern const GROUP_REACH_JOINT_ROW GROUP_REACH_JOINT_TABLE[GROUP_REACH_PARTNER_JOINTS];
extern const GROUP_REACH_HAND_ROW GROUP_REACH_HAND_TABLE[GROUP_REACH_HANDS];

// The weight a hand gets at dist from a partner joint of the row: dist
// clamped to the row's range, the weights interpolated linearly.
float Anim_GroupReachWeight(const GROUP_REACH_JOINT_ROW& row, float dist);

// A reach channel write: mode 0 off, 2 partial, 3 full.
struct GROUP_REACH_WRITE {
  int32_t mode;
  float target[4];
  float weight;
  int32_t frame;
  int32_t flags;  // written 0
};

struct GROUP_REACH_SERVICES {
  // The multi-actor step: 1 while the group goes on. Unset: the least step
  // of the ring (MultiAnim_StepGroup).
  int32_t (*step_group)(MULTI_ANIM_UTIL* util, GAME_ACTOR* actor);
  // Writes the actor's reach channel; unset: the state's own channel
  // (Anim_WriteReachChannel).
  void (*write_reach_channel)(GAME_ACTOR* actor, int32_t channel, const GROUP_REACH_WRITE* write);
  // The limb's reach solver: adjusts target in place for the weight.
  // Unset: the limb-target slots (Anim_SetRigChannel).
  void (*set_rig_channel)(ACTOR_PHYSICS* physics, int32_t limb, float target[4], float weight, int32_t argument);
  // 1 while the ball holder's two hands are held on the ball; unset: 0.
  int32_t (*holder_hands_on_ball)(GAME_ACTOR* holder);
  // The body contact's multi-actor step (the correction toward the place
  // and the ring, ending the group when a member left); unset: the least
  // step of the ring (MultiAnim_StepGroup).
  int32_t (*contact_step)(const MULTI_ANIM_UTIL* util, GAME_ACTOR* actor);
  // Body contact: the play-situation word of the rules; unset 0.
  int32_t (*play_situation)();
  // The contact kind of two actors (5 none); unset: MultiAnim_GetContactKind.
  int32_t (*contact_kind)(GAME_ACTOR* a, GAME_ACTOR* b);
  // The candidate search over the kind's list with a first, b second and
  // the two flag words: the best score (the float maximum when none fits)
  // and its match. Unset: none.
  float (*search_contact)(MULTI_ANIM_UTIL* util, int32_t kind, GAME_ACTOR* a, GAME_ACTOR* b, uint32_t first,
                          uint32_t second, MULTI_ANIM_MATCH* match);
  // Starts the match's shared animation on its participants in the
  // body-contact state from a cleared block; 1 when all of them entered it.
  // Unset: 0.
  int32_t (*start_contact)(MULTI_ANIM_UTIL* util, int32_t kind, const MULTI_ANIM_MATCH* match, GAME_ACTOR* a,
                           GAME_ACTOR* b);
};
// Copied; null restores the unset table.
void Anim_SetGroupReachServices(const GROUP_REACH_SERVICES* services);
const GROUP_REACH_SERVICES& Anim_GetGroupReachServices();

// The update of the group landing state: the multi-actor step, then, for
// the leader only, the hand reach of every participant. util is the group's
// strategy, candidate its callback (the participant record of an actor in
// the state, null otherwise); null takes the generic ones.
int32_t Anim_UpdateGroupLandingReachWith(GAME_ACTOR* actor, MULTI_ANIM_UTIL* util,
                                         void* (*candidate)(GAME_ACTOR* actor));
int32_t Anim_UpdateGroupLandingReach(GAME_ACTOR* actor);
// A participant of a hand reach: its slot, clip and placement relative to
// slot 0 at the group's time (offset x, z and heading) and its clip's root
// heading at 0.
struct GROUP_REACH_PART {
  GAME_ACTOR* actor;
  int32_t slot;
  const ANIM_CLIP* clip;
  float offset[2];
  int32_t angle;
  int32_t root_angle0;
};
// The part of the actor in the resource's slot, placed relative to slot 0
// at time t (Player_GetPartOffset), with its clip's root heading at 0.
GROUP_REACH_PART Anim_PlaceGroupReachPart(GAME_ACTOR* actor, const ANIM_MULTI_CLIP* resource, int32_t slot,
                                          const ANIM_CLIP* clip, float t);
// A hand's best reach of one frame: the weight and the world target.
struct GROUP_REACH_BEST {
  float weight;
  float target[4];
};
// The measuring half of the hand reach: best[slot][hand] over every other
// participant's five joints at time t (the group turned by heading);
// weight 0 where no joint is near.
void Anim_MeasureGroupHandReach(const GROUP_REACH_PART* parts, int32_t count, int32_t heading, float t,
                                GROUP_REACH_BEST best[][GROUP_REACH_HANDS]);
// The hand reach of a group at time t, computed by its leader: every hand
// of every participant is weighed against the five joints of each other
// participant (the group turned by heading), and the best weight, times
// the leader's layer weight, drives that hand's reach channel and limb
// target. A ball holder leading with both hands on the ball writes none.
void Anim_ApplyGroupHandReach(GAME_ACTOR* leader, const GROUP_REACH_PART* parts, int32_t count, int32_t heading,
                              float t, float layer_weight);

// The least multi-actor step: 1 while every participant of the ring (at
// most 12) is in the actor's state; 0 for an actor without a record.
int32_t MultiAnim_StepGroup(MULTI_ANIM_UTIL* util, GAME_ACTOR* actor);
// 2: height at least 205.64 cm and weight (truncated) at least 231; 1:
// height at least 195.48 cm; else 0 (and 0 without a roster row).
int32_t MultiAnim_GetBodyClass(const GAME_ACTOR* actor);

// ------------------------------------------------------------ body contact

// The strategy of a contact kind: kinds 0 and 1 the mid-air collision
// one, 2 to 4 the air-to-ground one; null for other kinds.
MULTI_ANIM_UTIL* Anim_GetBodyContactUtil(int32_t kind);
// The update of the body-contact state: the multi-actor step, then, while
// the group goes on, the ending mark once the clip passes the later of the
// record's two end times (set at the start: each part's landing, event 43,
// or its end).
int32_t Anim_UpdateBodyContact(GAME_ACTOR* actor);
// 1 when a (who would start it) and b may start a mid-air body contact.
int32_t Anim_CanStartBodyContact(GAME_ACTOR* a, GAME_ACTOR* b);
// The two words a contact candidate's flags are matched against.
void Anim_GetBodyContactFlags(int32_t kind, GAME_ACTOR* a, GAME_ACTOR* b, uint32_t* first, uint32_t* second);
// 1 when a contact started: never between team-mates; the ball's side first.
int32_t Anim_TryBodyContactBetween(GAME_ACTOR* a, GAME_ACTOR* b);
int32_t Anim_TryBodyContactMoment(GAME_ACTOR* first, GAME_ACTOR* second);

// The 10-second contact flag: clear once its stamp is more than 10 s old.
int32_t Anim_GetContactFlag(ANIM_STATE* state);
void Anim_SetContactFlag(GAME_ACTOR* actor, float now);
// 1 when the last of the events 42 and 43 up to the clip's time is 42, or
// the clip has no event 42.
int32_t Anim_IsAirborneByEvents(const GAME_ACTOR* actor);
