// Replay actor frames. During play one actor frame per 1/15 s of game time
// records every on-court and court-side actor as an actor record (the
// codecs are replay_codecs.h); during replay the records of the two frames
// around the replay time are blended back into poses and bones.
//
// An actor frame is 14 groups, each a 32-bit count then its records:
//   group  0 players (kind 1)        336 = record + 40 player data
//   group  1 bench players (2)       296
//   group  2 head coaches (4)        316 = record + 20 look-at
//   group  3 second coaches (5)      296      group  8 camera operators (8)  296
//   group  4 referees (3)            296      group  9 mop boys (9)          320 = record + 24
//   group  5 cheerleaders (6)        296      group 10 ball boys (10)        296
//   group  6 mascot (7)              296      group 11 kind 11               296
//   group  7 kind 12                 316      group 12 kind 13               296
//   group 13 none: spectators (kind 14) are never written, its count is 0.
// A mop boy's 24 bytes are his joints 23 and 24 (25 joints in all).
//
// Group 0 runs in all-actor list order while rule bit 10 of rule word 2 is
// clear, else in the in-match roster order of both teams (home first),
// each roster player by the player actor bound to him.
//
// Players and bench players are identified by their player identifier
// (replay_codecs.h), every other actor by its actor id. Frames from saved
// replays are checked whole before use (Player_CheckActorFrame): a frame
// that does not fit is refused and playback skips it.
//
// The capture stream is the presentation's, through PLAYER_REPLAY_SERVICES;
// without a stream no entry opens and nothing is written. Entries are named
// by their channel tags. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/players/replay/replay_codecs.h"

constexpr int32_t REPLAY_GROUPS = 14;
constexpr float REPLAY_CAPTURE_INTERVAL = 0.06666667f;
constexpr int32_t REPLAY_GROUP_MAX_RECORDS = 64;
constexpr int32_t REPLAY_POSE_BUFFER_BYTES = 1536;
constexpr int32_t REPLAY_BENCH_POSES = 14;

struct REPLAY_GROUP_INFO {
  int32_t kind;         // the actor kind written into the group, 0 none
  int32_t record_size;  // stored bytes a record
  int32_t extra_size;   // bytes after the 296-byte record
  REPLAY_RECORD_STEP skip;    // over the extra bytes; null without
  REPLAY_EXTRA_BLEND blend;   // of the extra bytes; null without
  REPLAY_POSE_CALLBACK pose;  // null: group 13
};
static_assert(sizeof(ACTOR_RECORD) + sizeof(PLAYER_REPLAY_EXTRA) == 336, "group 0 entry");
static_assert(sizeof(ACTOR_RECORD) + sizeof(REPLAY_LOOK_AT) == 316, "groups 2 and 7 entry");
static_assert(sizeof(ACTOR_RECORD) + 2 * sizeof(ANIM_PACKED_JOINT) == 320, "group 9 entry");

const REPLAY_GROUP_INFO* Player_GetReplayGroups();
int32_t Player_GetReplayGroupRecordSize(int32_t group);  // 0 outside 0..13

// Group 0 order.
GAME_ACTOR* Player_FirstReplayPlayer();
GAME_ACTOR* Player_NextReplayPlayer(const GAME_ACTOR* player);

int32_t Player_GetActorFrameSize();
// Writes the 14 groups into capacity bytes; the bytes written, 0 (nothing
// written) when the frame does not fit.
int32_t Player_WriteActorFrame(uint8_t* buffer, int32_t capacity);
// The 296-byte record of an actor (cleared first); tail takes a mop boy's
// two further joints. Returns record + 1.
ACTOR_RECORD* Player_EncodeActorRecord(ACTOR_RECORD* record, const GAME_ACTOR* actor, uint32_t identifier,
                                       uint8_t* tail = nullptr);
// The identifier an actor's record carries.
uint32_t Player_GetReplayActorId(const GAME_ACTOR* actor);

// 1 when the frame is exactly 14 groups of sane counts whose records fill
// it, group 13 empty and every record's kind that of its group.
int32_t Player_CheckActorFrame(const uint8_t* frame, int32_t size);
// The start of group g's count in a checked frame.
const uint8_t* Player_GetReplayGroup(const uint8_t* frame, int32_t group);
// The index-th record of group g decoded (with its tail), 1 when present.
int32_t Player_DecodeGroupRecord(const uint8_t* frame, int32_t size, int32_t group, int32_t index,
                                 ACTOR_POSE_RECORD* out);
// The record of group g with that identifier; its index or -1.
int32_t Player_FindActorRecord(const uint8_t* frame, int32_t size, int32_t group, uint32_t identifier,
                               ACTOR_POSE_RECORD* out);

// The interpolated bone of record index of group g: its matrix (joint
// matrices of the blended pose, scaled by the record's model scale 1) and
// the root position. 1 on success.
int32_t Player_GetReplayBone(int32_t group, int32_t index, const uint8_t* a, int32_t size_a, const uint8_t* b,
                             int32_t size_b, float factor, int32_t bone, KZMATRIX* out_matrix, float out_position[3]);
// The same for an actor: players and bench players by identifier, the
// others by their position in their kind's list. 0 for an actor that is in
// none of the lists of its kind or whose kind is never written.
int32_t Player_GetReplayActorBone(const uint8_t* a, int32_t size_a, const uint8_t* b, int32_t size_b, float factor,
                                  const GAME_ACTOR* actor, int32_t bone, KZMATRIX* out_matrix, float out_position[3]);

// The same for an in-match player looked up by his row (group 0, else 1).
int32_t Player_GetReplayPlayerBone(const uint8_t* a, int32_t size_a, const uint8_t* b, int32_t size_b, float factor,
                                   const PLAYERDATA* player, int32_t bone, KZMATRIX* out_matrix,
                                   float out_position[3]);

// A bench player's pose from a replay record.
struct REPLAY_BENCH_POSE {
  KZMATRIX* matrices;  // the bench index's pose buffer
  int32_t blend_kind;  // 2
  uint32_t flags;      // bit 0 the seat side from the record's side word
  float scale;
  int32_t joint_count;
};
static_assert(sizeof(REPLAY_BENCH_POSE) == 24, "bench pose descriptor");
// The pose callback of group 1: 1 when the pose was built (pose, when
// given, is filled too); 0 when benches are hidden (play type 3 without
// option 1, or the override switch on) or the index is out of range.
int32_t Player_PoseBenchFromReplay(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index);
const REPLAY_BENCH_POSE* Player_GetReplayBenchPose(int32_t index);

// Plays two checked actor frames at the factor, group by group through the
// group's callbacks (Player_PlayActorGroup); the played records are kept
// (Player_GetPlayedRecord). 0 (nothing played) when either frame does not
// fit.
int32_t Player_PlayActorFrame(const uint8_t* a, int32_t size_a, const uint8_t* b, int32_t size_b, float factor);

// The frames of a replay clip around the reel time: the actor frames, the
// effect-slot frames and the ball lists.
struct REPLAY_CLIP_FRAMES {
  REPLAY_FRAME_PAIR actors;
  REPLAY_FRAME_PAIR effects;
  REPLAY_FRAME_PAIR balls;
};
constexpr uint32_t REPLAY_SAMPLE_ACTORS = 1u << 0;
constexpr uint32_t REPLAY_SAMPLE_EFFECTS = 1u << 1;
constexpr uint32_t REPLAY_SAMPLE_BALLS = 1u << 2;
// The positions (x, y, z, 1) of the clip's actors (Player_DecodeActorFrame),
// active effect slots and balls, as the mask asks, at most max; the count
// written. 0 (nothing written) when an asked entry the clip holds does not
// fit.
int32_t Player_SampleReplayPoses(const REPLAY_CLIP_FRAMES* clip, float out[][4], int32_t max, uint32_t mask);
// Poses an in-match player from his record of the frames (group 0 through
// the player's model, group 1 into the bench poses); 1 when posed.
int32_t Player_ReplayPlayerPose(const REPLAY_FRAME_PAIR* actors, const PLAYERDATA* player);

// Capture. dt is the frame's game time; a cut request writes the cut marker
// (bit 0 of the capture flags or the carried request).
void Player_CaptureFrame(float dt);
void Player_CaptureBalls();
void Player_RequestReplayCut();
void Player_SetReplayCaptureFlags(uint32_t flags);
// Game start: timer 0, no flags, no request, frame counter 0.
void Player_ResetReplayCapture();
int32_t Player_WasActorFrameWritten();
