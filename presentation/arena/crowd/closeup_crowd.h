// Close-up crowd members: groups of nearby seats that get a pose of their
// own for a while (pose slots 60..109 of the crowd instance). A member
// starts as a copy of the animation slot that feeds its seats, plays an act
// and is released once it is in step with that slot again; a member tied to
// a gameplay crowd actor is posed by the actor's animation, blended in and
// out. Members are written to three replay channels each frame and rebuilt
// from them into a second bank during playback (closeup_replay.h).
//
// Every random draw is the engine's global generator's, never the game's.
// Main thread only.
#pragma once
#include <cstdint>

#include "presentation/arena/crowd/crowd_data.h"
#include "presentation/arena/crowd/crowd_fsm.h"

struct ANIM_JOINT;
struct KZMATRIX;
class CROWD_INSTANCE;

constexpr int32_t CROWD_CLOSEUP_MEMBERS = 50;
constexpr int32_t CROWD_CLOSEUP_LINKS = 250;
constexpr int32_t CROWD_CLOSEUP_FIRST_POSE_SLOT = 60;
constexpr int32_t CROWD_CLOSEUP_RUN = 32;
constexpr int32_t CROWD_CLOSEUP_ACTS = 6;

struct CROWD_SEAT_LINK {
  CROWD_SEAT_RECORD* seat;
  CROWD_SEAT_LINK* next;
};

struct CROWD_CLOSEUP_MEMBER {
  CROWD_SEAT_LINK* seats;
  CROWD_ANIM_SLOT slot;
  CROWD_ANIM_SLOT* source_slot;
  int32_t phase;  // 0 heading for the act, 1 in the act, 2 going back
  int32_t act;    // 0..5, -1 tied to an actor
  int32_t pose_stack_index;
  int32_t seat_pose_slot;
  void* actor;
  float actor_time;
  float blend;
  float duration;
  int32_t drawn;
  int32_t seats_marked;
  int32_t active;
};

struct CROWD_CLOSEUP_ACT {
  int32_t kind;
  float probability;
};
const CROWD_CLOSEUP_ACT* Arena_GetCloseUpActs();  // CROWD_CLOSEUP_ACTS rows

// What the members ask of the game, the overlays and the replay stream. A
// null entry answers as nothing there: the presentation not blocked, play
// type 0, no game state kind, no subject, no replay channels, no free crowd
// actor (so no tied member is ever made).
struct CROWD_CLOSEUP_SERVICES {
  int32_t (*Overlay_IsPresentationBlocked)() = nullptr;
  int32_t (*GameMode_GetPlayType)() = nullptr;
  // The kind of the current game state (act 1 lasts while it is 14).
  int32_t (*GameType_GetStateKind)() = nullptr;
  // A presentation subject's position (x, y, z, 1); 0 without the subject.
  int32_t (*Overlay_GetSubjectPosition)(int32_t subject, float out[4]) = nullptr;
  // The replay channel of a two-letter name ("C6", "C7", "C8").
  void (*Replay_LinkClip)(uint32_t channel) = nullptr;
  void (*Replay_UnlinkClip)(uint32_t channel) = nullptr;
  // This frame's record of bytes on a latest-frame channel, or null.
  uint8_t* (*Replay_AppendCaptureRecord)(uint32_t channel, int32_t bytes) = nullptr;
  // This frame's record on a channel played back between two frames.
  uint8_t* (*Replay_AppendBlendedCaptureRecord)(uint32_t channel, int32_t bytes) = nullptr;
  // Crowd actors (kind 14): a free one with the tag, or null; its release.
  void* (*Rules_TakeFreeActor)(uint32_t tag) = nullptr;
  void (*Rules_ReleaseActor)(void* actor) = nullptr;
  // Ties the actor to member m: stores m in it, sets its scale, places its
  // reference bone at the position turned by angle (radians) and clears
  // bit 0 of its controller's flag word.
  void (*tie_actor)(void* actor, int32_t member, float scale, const float position[4], float angle) = nullptr;
  // The actor animation's time, length and end parameter; 0 without one.
  int32_t (*actor_anim_times)(void* actor, float* time, float* length, float* end) = nullptr;
  // The actor's current local pose (24 joints) and its animation's root
  // travel to the current time; 0 without one.
  int32_t (*actor_pose)(void* actor, ANIM_JOINT* joints, float root[3]) = nullptr;
};
void Arena_SetCloseUpServices(const CROWD_CLOSEUP_SERVICES* services);
const CROWD_CLOSEUP_SERVICES& Arena_GetCloseUpServices();

// The three channel names as the replay stream keys them.
constexpr uint32_t Arena_CloseUpChannel(char a, char b) {
  return static_cast<uint32_t>(static_cast<uint8_t>(a)) | static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8;
}
constexpr uint32_t CROWD_CLOSEUP_POSES_CHANNEL = Arena_CloseUpChannel('C', '6');
constexpr uint32_t CROWD_CLOSEUP_MEMBERS_CHANNEL = Arena_CloseUpChannel('C', '7');
constexpr uint32_t CROWD_CLOSEUP_LINKS_CHANNEL = Arena_CloseUpChannel('C', '8');

// Nothing while the presentation is blocked; else the channels linked and,
// with both references, the actor pose provider installed, the stack
// filled with 60..109 and every member and link cleared: active.
void Arena_StartCloseUpCrowd(CROWD_INSTANCE* instance, const CROWD_DATA_HEADER* data);
void Arena_StopCloseUpCrowd();
int32_t Arena_IsCloseUpCrowdOn();

// A member for n seats showing pose slot p (0..59); its number, or -1 (no
// free member, no such slot, or the link pool ran out: then nothing stays
// taken).
int32_t Arena_CreateCloseUpMember(int32_t p, int32_t n, CROWD_SEAT_RECORD* const* seats, int32_t act, void* actor);
void Arena_ReleaseCloseUpMember(int32_t member);
void Arena_SetCloseUpDuration(float seconds);
float Arena_GetCloseUpDuration();
void Arena_SpawnCloseUpGroups(int32_t act, int32_t count, const float position[4], float probability);
void Arena_SpawnCloseUpNearActor(int32_t act, int32_t subject, float dx, float dz, float probability, float duration);
// Members tied to new crowd actors, one seat each: how many were made.
int32_t Arena_SpawnCloseUpActors(uint32_t tag, int32_t count, const float position[4], float radius,
                                 float probability);
void* Arena_SpawnCloseUpActorAtSeat(uint32_t tag, CROWD_SEAT_RECORD* seat);
// Orders seat references by their pose slot, empty entries last.
int Arena_CompareSeatPoseSlots(const void* a, const void* b);

void Arena_UpdateCloseUpCrowd(float dt);
void Arena_DrawCloseUpMembers();
void Arena_MarkCloseUpSeats();
void Arena_UnmarkCloseUpSeats();
int32_t Arena_IsSeatUsedByCloseUp(const CROWD_SEAT_RECORD* seat);
// A tied member's model-space pose (24 matrices); 0 without it.
int32_t Arena_EvaluateTiedMemberPose(const CROWD_CLOSEUP_MEMBER* member, KZMATRIX* out);

// The crowd actor pose provider: given the transform and the local pose,
// member b of the live bank (bank 0) or of the playback bank.
typedef void (*CROWD_ACTOR_POSE_FN)(KZMATRIX* out, const KZMATRIX* transform, const ANIM_JOINT* pose, int32_t member,
                                    int32_t bank);
void Arena_SetCrowdActorPoseProvider(CROWD_ACTOR_POSE_FN provider);
void Arena_ClearCrowdActorPoseProvider();
void Arena_InstallDefaultCrowdActorPose();
void Arena_GetCrowdActorPose(KZMATRIX* out, const KZMATRIX* transform, const ANIM_JOINT* pose, int32_t member,
                             int32_t bank);
void Arena_GetCloseUpActorPose(KZMATRIX* out, const KZMATRIX* transform, const ANIM_JOINT* pose, int32_t member,
                               int32_t bank);
void Arena_GetIdentityActorPose(KZMATRIX* out, const KZMATRIX* transform, const ANIM_JOINT* pose, int32_t member,
                                int32_t bank);

// Inspection and the replay bank (closeup_replay.cpp).
CROWD_CLOSEUP_MEMBER* Arena_GetCloseUpMember(int32_t bank, int32_t member);
CROWD_SEAT_LINK* Arena_GetCloseUpLinks(int32_t bank);
int32_t Arena_GetCloseUpLinkCount();
int32_t Arena_GetCloseUpMemberCount();
int32_t Arena_GetCloseUpTiedCount();
// The stack: entry i's pose slot and its owner (-1 for a free entry).
int32_t Arena_GetCloseUpStackCount();
int32_t Arena_GetCloseUpStackSlot(int32_t i);
int32_t Arena_GetCloseUpStackOwner(int32_t i);
int32_t Arena_IsCloseUpPlaybackInUse();
void Arena_SetCloseUpPlaybackInUse(int32_t on);
const CROWD_DATA_HEADER* Arena_GetCloseUpCrowdData();
CROWD_INSTANCE* Arena_GetCloseUpCrowdInstance();
// The frame's three records of the live members.
void Arena_RecordCloseUpMembers();
