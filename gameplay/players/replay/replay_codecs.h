// The replay record codecs: the 296-byte actor record and its decoded
// form, the per-group data behind some records (the 40-byte player data,
// the 20-byte look-at data, the 24 skipped mop-boy bytes), the ball list,
// effect-slot and court-prop frames, the actor references of stored frames
// and the playback channel table, with the ten replay model slots.
//
// Every encoder clears its output before writing, so a frame holds no stale
// bytes, and floats stored as 16-bit values saturate at the int16 range.
// Every decoder of stored data checks its sizes and counts first and
// returns 0 (writing nothing) for data that does not fit: frames come back
// from saved replays and reels.
//
// A player's identifier is the 32-bit window offset (KZPTR32) of his
// in-match record; stored frames carry codes instead (0x80000000 | index
// away, 0x82000000 | index home, 255 for a player not found, 0 stays 0).
//
// The presentation's look-at records, the court effect slots, the court
// prop and the player model's asset sizes lie above gameplay and come
// through PLAYER_REPLAY_SERVICES; a null entry answers as a world without
// them (no look-at, every effect slot off, no prop, no model, no stream):
// a group whose model is missing poses nothing. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/util/replay_channel.h"
#include "gameplay/anim/clip/anim_pose.h"

struct GAME_ACTOR;
struct GAME_BALL;
struct PLAYERDATA;

constexpr int32_t REPLAY_RECORD_JOINTS = 23;
constexpr int32_t REPLAY_MOP_BOY_JOINTS = 25;
constexpr int32_t REPLAY_SPECTATOR_JOINTS = 24;
constexpr int32_t REPLAY_MAX_JOINTS = 25;

// The stored actor record (little-endian). The joint area is sized for 23
// joints; a mop boy's two further joints lie in the 24 bytes that follow
// the record in its group.
struct ACTOR_RECORD {
  uint32_t identifier;
  int16_t position[3];  // centimetres, truncated
  int16_t physics[3];   // value, 0, value
  uint32_t flags;       // bit 0 flag, 1-2 side, 3-6 kind, 7-9 variant
  ANIM_PACKED_JOINT joints[REPLAY_RECORD_JOINTS];
};
static_assert(sizeof(ACTOR_RECORD) == 296, "actor record");
static_assert(offsetof(ACTOR_RECORD, physics) == 10, "physics values");
static_assert(offsetof(ACTOR_RECORD, flags) == 16, "flag word");
static_assert(offsetof(ACTOR_RECORD, joints) == 20, "joints");

constexpr uint32_t ACTOR_RECORD_FLAG = 1u << 0;
constexpr uint32_t ACTOR_RECORD_WRITTEN_BITS = 0x3FFu;  // bits 10-31 stay clear

struct ACTOR_POSE_RECORD {
  uint32_t identifier;
  float position[3];
  float physics[2];
  int32_t flag;     // bit 0 of the flag word: the record is hidden
  int32_t side;     // bits 1-2
  int32_t kind;     // bits 3-6
  int32_t variant;  // bits 7-9
  int32_t cleared[10][2];
  int32_t joint_count;
  ANIM_JOINT joints[REPLAY_MAX_JOINTS];
  float look[2][3];  // copied from the earlier frame when blended
  float look_scalar;
};

// The joint layout of a record: its joints, the joints its blend takes and
// the map they are packed by (every replay joint is an ordinary packed
// joint). Kinds 2..19 choose theirs by a byte map, every other kind takes
// the first (standard) layout: 25 joints for mop boys, 24 for spectators,
// else 23.
struct REPLAY_JOINT_LAYOUT {
  int32_t joints;
  uint32_t blend_mask;
  const ANIM_JOINT_MAP* map;
};
const REPLAY_JOINT_LAYOUT* Player_GetReplayJointLayout(int32_t kind);
int32_t Player_GetReplayJointCount(int32_t kind);
// Saturating float to int16, truncated towards zero (NaN gives 0).
int16_t Player_SaturateInt16(float value);

// Decodes one record by a layout (null: the layout of the record's own
// kind); tail is the mop boy's 24 further bytes (his joints 23 and 24),
// null for other kinds. Returns record + 1.
const ACTOR_RECORD* Player_DecodeActorRecord(ACTOR_POSE_RECORD* out, const ACTOR_RECORD* record,
                                             const uint8_t* tail = nullptr,
                                             const REPLAY_JOINT_LAYOUT* layout = nullptr);
// The same by the layout of a kind the caller names (a group's kind).
const ACTOR_RECORD* Player_DecodeByKindTable(ACTOR_POSE_RECORD* out, int32_t kind, const ACTOR_RECORD* record,
                                             const uint8_t* tail = nullptr);
// The record's joint matrices, the root at the record's position.
void Player_ReplayPoseToMatrices(const ACTOR_POSE_RECORD* record, KZMATRIX* out, int32_t count);
// The record of a decoded form (cleared first); a mop boy's joints 23 and
// 24 into tail (24 bytes) when given.
void Player_PackActorRecord(const ACTOR_POSE_RECORD* in, ACTOR_RECORD* out, uint8_t* tail = nullptr);
// Position and physics linearly, joints by the masked blend; identifiers
// that differ play b alone.
void Player_InterpolateActorRecord(const ACTOR_POSE_RECORD* a, float factor, const ACTOR_POSE_RECORD* b,
                                   ACTOR_POSE_RECORD* out);

// The player data behind a group-0 record.
struct REPLAY_LOOK_AT {
  uint8_t bytes[20];
};
struct PLAYER_REPLAY_EXTRA {
  REPLAY_LOOK_AT look_at;
  uint32_t contact_word;  // bits 0-9 and 10-19 the side-contact words, 30 slot flag, 31 look flag
  float look_blend;
  int16_t look[2][3];
};
static_assert(sizeof(PLAYER_REPLAY_EXTRA) == 40, "player data");
constexpr uint32_t PLAYER_REPLAY_SLOT_FLAG = 1u << 30;
constexpr uint32_t PLAYER_REPLAY_LOOK_FLAG = 1u << 31;

// Writes the player data of a group-0 actor (cleared first); returns out + 1.
PLAYER_REPLAY_EXTRA* Player_EncodePlayerExtra(const GAME_ACTOR* actor, PLAYER_REPLAY_EXTRA* out);

// ------------------------------------------------- playback of actor groups

// A place in a checked actor frame: its bytes and the offset reached. An
// offset may run past a frame only where nothing is read any more.
struct REPLAY_CURSOR {
  const uint8_t* frame;
  int32_t offset;
};

// What a kind's model is handed for one record: the record's joint
// matrices in its pose buffer and the group data blended beside them.
struct REPLAY_ACTOR_POSE {
  int32_t group;
  int32_t index;        // the record's place in its group
  KZMATRIX* matrices;   // the index-th pose buffer of the group
  int32_t joint_count;  // 21, 23 for mop boys
  float weight;         // 1
  float offset[3];      // 0
  float blend_time;     // players: the model slot's blend time
  uint32_t contact_word;  // players: side-contact words, slot and look flags
  float look[2][3];       // players: the look state
  float look_scalar;
  REPLAY_LOOK_AT look_at;   // players, head coaches, kind 12
  float values[2];          // mop boys: the record's two further floats
  int32_t group_values[3];  // kind 11: the identifier's three 3-bit values
};

// Steps both cursors over the data behind a record.
typedef void (*REPLAY_RECORD_STEP)(REPLAY_CURSOR* a, REPLAY_CURSOR* b);
// Blends the data behind the records at both cursors into a's decoded
// record and the pose, and steps both cursors over it.
typedef void (*REPLAY_EXTRA_BLEND)(REPLAY_CURSOR* a, REPLAY_CURSOR* b, float factor, ACTOR_POSE_RECORD* record,
                                   REPLAY_ACTOR_POSE* pose);
// Hands a blended record to its kind's model; 1 when a model took it.
typedef int32_t (*REPLAY_POSE_CALLBACK)(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index);

void Player_SkipRecordExtra40(REPLAY_CURSOR* a, REPLAY_CURSOR* b);
void Player_SkipRecordExtra20(REPLAY_CURSOR* a, REPLAY_CURSOR* b);
void Player_SkipRecordExtra24(REPLAY_CURSOR* a, REPLAY_CURSOR* b);
// Both cursors at a group's count word of two checked frames: steps over
// each frame's records (296 bytes, then step), both left past the group.
void Player_WalkActorRecords(REPLAY_CURSOR* a, REPLAY_CURSOR* b, REPLAY_RECORD_STEP step);

// Players: side-contact words from a, the slot flag from b, the look blend
// rising towards b, the look-at records blended; the look state of a into
// the record.
void Player_BlendPlayerExtra(REPLAY_CURSOR* a, REPLAY_CURSOR* b, float factor, ACTOR_POSE_RECORD* record,
                             REPLAY_ACTOR_POSE* pose);
// Head coaches and kind 12: the look-at records blended.
void Player_BlendLookAtExtra(REPLAY_CURSOR* a, REPLAY_CURSOR* b, float factor, ACTOR_POSE_RECORD* record,
                             REPLAY_ACTOR_POSE* pose);
// Mop boys: their 24 bytes are joints the decoder has read already.
void Player_SkipMopBoyExtra(REPLAY_CURSOR* a, REPLAY_CURSOR* b, float factor, ACTOR_POSE_RECORD* record,
                            REPLAY_ACTOR_POSE* pose);

// Both cursors at group's count word of two checked frames: every record
// of a against the record of the same index in b (a alone where b has
// none), the group data blended (extra may be null), interpolated, and
// handed to pose unless hidden; both cursors left past the group. Returns
// how many records a model took.
int32_t Player_PlayActorGroup(REPLAY_CURSOR* a, REPLAY_CURSOR* b, int32_t group, float factor,
                              REPLAY_EXTRA_BLEND extra, REPLAY_POSE_CALLBACK pose);
// The records Player_PlayActorGroup played since the last clear, in play
// order (hidden ones left out).
void Player_ClearPlayedRecords();
int32_t Player_GetPlayedRecordCount();
const ACTOR_POSE_RECORD* Player_GetPlayedRecord(int32_t i);

// The pose callbacks of groups 0 and 2..12: each builds the record's joint
// matrices into the index-th pose buffer of its group and hands them with
// the group data to the kind's model. A player is posed only when the
// identifier names an in-match roster player.
int32_t Player_PoseReplayPlayer(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index);
int32_t Player_PoseReplayCoach(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index);
int32_t Player_PoseReplaySecondCoach(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index);
int32_t Player_PoseReplayReferee(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index);
int32_t Player_PoseReplayCheerleader(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index);
int32_t Player_PoseReplayMascot(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index);
int32_t Player_PoseReplayKind12(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index);
int32_t Player_PoseReplayCameraOperator(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index);
int32_t Player_PoseReplayMopBoy(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index);
int32_t Player_PoseReplayBallBoy(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index);
int32_t Player_PoseReplayKind11(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index);
int32_t Player_PoseReplayKind13(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index);

// The current and next frames of one capture entry around the reel time,
// as the replay playback finds them; a null a is an entry the clip lacks.
// The factor counts as 0 while the replay is paused.
struct REPLAY_FRAME_PAIR {
  const uint8_t* a;
  int32_t size_a;
  const uint8_t* b;
  int32_t size_b;
  float factor;
  int32_t paused;
};

// The blended root position (x, y, z, 1) of every shown record of two
// actor frames whose group's model is present (its service entry is
// filled; the bench poses unless play type 3), at most max; the count
// written, 0 (nothing written) when either frame does not fit.
int32_t Player_DecodeActorFrame(const uint8_t* a, int32_t size_a, const uint8_t* b, int32_t size_b, float factor,
                                float out[][4], int32_t max);
// A player's record of both frames (group 0, else 1) with its data
// blended; 1 when found, 0 for frames that do not fit or no such record.
int32_t Player_DecodeReplayPlayerPose(const REPLAY_FRAME_PAIR* frames, uint32_t identifier, ACTOR_POSE_RECORD* out,
                                      REPLAY_ACTOR_POSE* pose);

// Actor references of a stored actor frame: identifiers of groups 0 and 1
// to codes before saving and back after loading. Both check the frame
// whole first and return 0, changing nothing, for a frame that does not fit
// or (loading) a code whose index is not on its roster.
int32_t Player_ActorRefsToCodes(uint8_t* frame, int32_t size);
int32_t Player_CodesToActorRefs(uint8_t* frame, int32_t size);
// One identifier: a player's window offset to its code and back (0 for a
// code that names no player, and for 255: not found when saved).
uint32_t Player_PlayerIdToCode(uint32_t identifier);
uint32_t Player_CodeToPlayerId(uint32_t code);
// The identifier of an in-match player (0 for null or memory outside the
// address window, which no 32-bit reference can hold).
uint32_t Player_GetReplayPlayerId(const PLAYERDATA* player);

// Ball list frame: count, then one entry per ball in list order.
struct REPLAY_BALL_ENTRY {
  float position[4];
  float previous_position[3];
  ANIM_PACKED_JOINT rotation;  // translations unused
  ANIM_PACKED_JOINT previous_rotation;
  float attachment_time;  // 0 without attachment
  int32_t ball_id;
  uint8_t flags;  // BALL_ENTRY_*
  uint8_t pad[3];
  float scale;
  uint32_t frame_counter;
  uint32_t unused;  // 0
};
static_assert(sizeof(REPLAY_BALL_ENTRY) == 76, "ball entry");
static_assert(offsetof(REPLAY_BALL_ENTRY, flags) == 60, "flag byte");
constexpr uint8_t BALL_ENTRY_MASK = 1u << 0;
constexpr uint8_t BALL_ENTRY_VISIBLE = 1u << 1;
constexpr uint8_t BALL_ENTRY_SHOT = 1u << 2;
constexpr uint8_t BALL_ENTRY_CURRENT = 1u << 3;
constexpr int32_t REPLAY_MAX_BALLS = 16;

int32_t Player_GetBallListFrameSize();
// Writes the frame into capacity bytes; the bytes written, 0 when it does
// not fit.
int32_t Player_EncodeBallList(uint8_t* out, int32_t capacity, uint32_t frame_counter);
// 1 when size holds exactly count entries.
int32_t Player_CheckBallList(const uint8_t* frame, int32_t size);
// Every ball of a also in b (same id) and visible in both: its position
// blended (around the attachment time), w 1; the count written (at most
// max), 0 for frames that do not fit.
int32_t Player_SampleBallList(const uint8_t* a, int32_t size_a, const uint8_t* b, int32_t size_b,
                              float out[][4], int32_t max, float factor);
// The current ball (bit 3) of a and its entry in b blended as above: its
// point, its scale and a matrix of its turn, scaled, at the point. 1 when
// found; 0 (nothing written) for frames that do not fit or no such ball.
int32_t Player_SampleReplayAttachments(const REPLAY_FRAME_PAIR* balls, KZMATRIX* out_matrix, float out_point[4],
                                       int32_t* out_ball, float* out_scale);
// The attachment sampled and handed to the arena's ball holding; 1 when
// there was one.
int32_t Player_ApplyReplayBallAttachment(const REPLAY_FRAME_PAIR* balls);

// Effect-slot frame.
constexpr int32_t REPLAY_EFFECT_SLOTS = 4;
struct REPLAY_EFFECT_FRAME {
  uint32_t inactive_mask;
  float position[REPLAY_EFFECT_SLOTS][4];
  float colour[REPLAY_EFFECT_SLOTS][3];
};
static_assert(sizeof(REPLAY_EFFECT_FRAME) == 116, "effect slots");
void Player_CaptureEffectSlots(REPLAY_EFFECT_FRAME* out);
// Slots active in both, blended; returns their count (0 for a bad size).
int32_t Player_SampleEffectSlots(const uint8_t* a, const uint8_t* b, int32_t size, REPLAY_EFFECT_FRAME* out,
                                 float factor);

// Court-prop frame.
struct REPLAY_COURT_PROP_FRAME {
  uint32_t flags;  // bit 0 no prop, bit 1 the arena prop switch
  float rotation[4];
  float position[3];
};
static_assert(sizeof(REPLAY_COURT_PROP_FRAME) == 32, "court prop");
constexpr uint32_t COURT_PROP_NONE = 1u << 0;
constexpr uint32_t COURT_PROP_SWITCH = 1u << 1;
void Player_CaptureCourtProp(REPLAY_COURT_PROP_FRAME* out);
// 1 and the blend when both frames fit and hold a prop.
int32_t Player_SampleCourtProp(const uint8_t* a, const uint8_t* b, int32_t size, REPLAY_COURT_PROP_FRAME* out,
                               float factor);

// Playback channels: "ap", "ab", "ag" and "af" play keyframe pairs, "ac"
// (the cut marker) is an event; "ap" turns its actor references into codes
// for saving and back.
constexpr int32_t REPLAY_CHANNELS = 5;
constexpr uint16_t REPLAY_TAG_ACTORS = 0x7061;
constexpr uint16_t REPLAY_TAG_BALLS = 0x6261;
constexpr uint16_t REPLAY_TAG_EFFECTS = 0x6761;
constexpr uint16_t REPLAY_TAG_COURT_PROP = 0x6661;
constexpr uint16_t REPLAY_TAG_CUT = 0x6361;
// The five channel records, linked by the match and found by id (null for
// another id).
REPLAY_CHANNEL* Player_GetReplayChannels();
REPLAY_CHANNEL* Player_FindReplayChannel(uint16_t tag);
// The match's start and end link and unlink the five through the
// recorder's entries.
void Player_LinkReplayChannels();
void Player_UnlinkReplayChannels();

// The slerp of two entries' packed rotations (the ball's turn).
void Player_BlendPackedRotation(const REPLAY_BALL_ENTRY* a, float factor, const REPLAY_BALL_ENTRY* b,
                                KZQUATERNION* out);
int32_t Player_PlayBallList(const uint8_t* a, int32_t size_a, const uint8_t* b, int32_t size_b, float factor);
int32_t Player_PlayEffectSlots(const uint8_t* a, int32_t size_a, const uint8_t* b, int32_t size_b, float factor);
int32_t Player_PlayCourtProp(const uint8_t* a, int32_t size_a, const uint8_t* b, int32_t size_b, float factor);
void Player_OnReplayCut();

// The ten replay model slots, their buffers carved from one heap block.
constexpr int32_t REPLAY_MODEL_SLOTS = 10;
struct REPLAY_MODEL_SLOT {
  void* buffers[3];
  uint32_t bound[2];
  int32_t dirty;
};
void Player_InitReplayModelSlots();
void Player_FreeReplayModelSlots();
REPLAY_MODEL_SLOT* Player_GetReplayModelSlot(int32_t slot);  // null outside 0..9
// The players' photo fade: every slot marked for a fresh start that blends
// its model in over the given seconds (0 resets the fade, as a cut does).
void Player_MarkReplayModelSlots(float seconds);
void Player_ResetReplayPhotoFade();
// A replay start: every slot unbound and marked the same way.
void Player_ResetReplayModelSlots();
// Binds the model's two asset words to the slot (dirty when they change);
// the blend time the pose uses: 0 for a current slot, else the slots' one.
// -1 for a slot that does not exist.
float Player_BindReplayModelSlot(int32_t slot, uint32_t asset_a, uint32_t asset_b);
float Player_GetReplayModelBlendTime();
void Player_SetReplayFlag(int32_t bit);
uint32_t Player_GetReplayFlags();

// What replay capture and playback call above gameplay.
struct PLAYER_REPLAY_SERVICES {
  // Presentation: a player's look-at record and the blend of two.
  void (*encode_look_at)(const GAME_ACTOR* actor, REPLAY_LOOK_AT* out);
  void (*blend_look_at)(const REPLAY_LOOK_AT* a, const REPLAY_LOOK_AT* b, float factor, REPLAY_LOOK_AT* out);
  // Arena: effect slot i (1 when active) and the first active court prop.
  int32_t (*effect_slot)(int32_t slot, float position[4], float colour[3]);
  void (*apply_effect_slot)(int32_t slot, const float position[4], const float colour[3]);
  int32_t (*court_prop)(float rotation[4], float position[3], int32_t* prop_switch);
  void (*apply_court_prop)(const float rotation[4], const float position[3], int32_t prop_switch);
  void (*apply_ball)(int32_t ball_id, const float position[4], const KZQUATERNION* rotation, float scale);
  // Player model: the three asset sizes and alignments (1 when known).
  int32_t (*model_asset_sizes)(int32_t sizes[3], int32_t alignments[3]);
  // The recorder's wrappers: the players' channels write keyframes, their
  // unchanged markers and the cut marker through them (empty entries record
  // nothing).
  REPLAY_RECORD_SERVICES record;
  // The kind models of the court-side groups 2..7 and 9..12: the decoded
  // record and its pose.
  void (*pose_actor)(const ACTOR_POSE_RECORD* record, const REPLAY_ACTOR_POSE* pose);
  // Player model: a replayed player's pose (height scaling and appearance
  // binding are the model's) and the two asset words bound to him (1 when
  // he has a model).
  void (*pose_player)(const PLAYERDATA* player, const ACTOR_POSE_RECORD* record, const REPLAY_ACTOR_POSE* pose);
  int32_t (*player_model_assets)(const PLAYERDATA* player, uint32_t assets[2]);
  // Camera: a camera operator's pose places his camera model.
  void (*pose_camera_operator)(const ACTOR_POSE_RECORD* record, const REPLAY_ACTOR_POSE* pose);
  // Arena: the ball holding after the replay's attachment.
  void (*apply_ball_holding)(int32_t ball_id, const KZMATRIX* matrix, const float point[4], float scale);
};
// The table is copied; null restores the empty world.
void Player_SetReplayServices(const PLAYER_REPLAY_SERVICES* services);
const PLAYER_REPLAY_SERVICES* Player_GetReplayServices();
