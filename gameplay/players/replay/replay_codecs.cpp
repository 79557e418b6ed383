/*
 * Turns live actors, balls, effect slots and a court prop into replay frame payloads and plays
 * pairs of such payloads back, blended by a factor. Playback checks both frames, walks them with
 * two byte cursors, decodes and interpolates each record, and passes the result to callbacks in
 * the service table. Cursors must be advanced by the full record size even for data that is not
 * used, or the next group is read from the wrong place. Player identifiers are swapped for roster
 * codes when a payload is saved and swapped back on load. Channels at the end tie these functions
 * to stream tags.
 */
#include "gameplay/players/replay/replay_codecs.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/math/quaternion.h"
#include "engine/memory/window.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/replay/replay_frames.h"
#include "league/game_mode/settings/game_settings.h"

namespace replay_codecs_local {

// A copy of the caller's table; an entry is tested for null before it is called, so a partly
// filled table is allowed.
PLAYER_REPLAY_SERVICES g_services{};

// The buffers in the slots point into block, which is the one allocation and the one thing to
// free. The slots therefore lose their buffers together.
struct MODEL_SLOTS {
  REPLAY_MODEL_SLOT slots[REPLAY_MODEL_SLOTS];
  void* block;
  float blend_time;
  uint32_t flags;
};
MODEL_SLOTS g_slots{};

// Standard, mop boy, spectator. Every replay joint is an ordinary packed
// joint: the layouts differ in their joints and the blend's mask.
const REPLAY_JOINT_LAYOUT kLayouts[] = {
    {REPLAY_RECORD_JOINTS, 0x7FFFFFu, Anim_GetIdentityJointMap()},
    {REPLAY_MOP_BOY_JOINTS, 0x1FFFFFFu, Anim_GetIdentityJointMap()},
    {REPLAY_SPECTATOR_JOINTS, 0xFFFFFFu, Anim_GetIdentityJointMap()},
};
// The layout of kinds 2..19.
constexpr uint8_t kKindLayout[18] = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0};
// The table is indexed by kind minus 2. Index 7 holds layout 1 and index 12 layout 2, so the
// assert ties the mop boy to kind 9 and the spectator to kind 14.
static_assert(kKindLayout[ACTOR_KIND_MOP_BOY - 2] == 1 && kKindLayout[ACTOR_KIND_SPECTATOR - 2] == 2, "layouts");

// One buffer for each group and record index. A pose keeps a pointer into it, so its matrices last
// until the same group and index are posed again.
KZMATRIX g_pose_buffers[REPLAY_GROUPS][REPLAY_GROUP_MAX_RECORDS][REPLAY_POSE_BUFFER_BYTES / sizeof(KZMATRIX)];
// Fails if the byte size is not a whole number of matrices, since the division above would then
// round down.
static_assert(sizeof(g_pose_buffers[0][0]) == REPLAY_POSE_BUFFER_BYTES, "pose buffer");

constexpr int32_t kPlayedMax = REPLAY_GROUPS * REPLAY_GROUP_MAX_RECORDS;
// Records that playback has accepted, kept until Player_ClearPlayedRecords. There is room for
// every group at its full count; once the array is full, further records are left out.
ACTOR_POSE_RECORD g_played[kPlayedMax];
int32_t g_played_count = 0;

constexpr int32_t kRecord = static_cast<int32_t>(sizeof(ACTOR_RECORD));

// The player's place in the roster order, counted from 0, or 255 when he is not on that side. The
// caller packs it into the low byte of a code, where 255 is reserved for "not found".
uint32_t PlayerCode(const PLAYERDATA* player, int32_t home) {
  int32_t index = 0;
  PLAYERDATA* p = home ? Player_GetHomeFirstPlayer() : Player_GetAwayFirstPlayer();
  for (; p; p = home ? Player_GetHomeNextPlayer(p) : Player_GetAwayNextPlayer(p), ++index)
    if (p == player) return index;
  return 255;
}

// The reverse of PlayerCode. An index past the end of the roster gives null: with 12 players, 11
// is the last that answers.
PLAYERDATA* RosterPlayer(int32_t home, uint32_t index) {
  uint32_t i = 0;
  PLAYERDATA* p = home ? Player_GetHomeFirstPlayer() : Player_GetAwayFirstPlayer();
  for (; p && i < index; p = home ? Player_GetHomeNextPlayer(p) : Player_GetAwayNextPlayer(p)) ++i;
  return p;
}

// The in-match player an identifier names, searched on both rosters, so
// that a stored identifier is never taken for an address.
const PLAYERDATA* RosterPlayerById(uint32_t identifier, int32_t* home) {
  if (!identifier) return nullptr;
  // Home (1) is searched before away (0).
  for (int32_t side = 1; side >= 0; --side) {
    PLAYERDATA* p = side ? Player_GetHomeFirstPlayer() : Player_GetAwayFirstPlayer();
    for (; p; p = side ? Player_GetHomeNextPlayer(p) : Player_GetAwayNextPlayer(p))
      if (Player_GetReplayPlayerId(p) == identifier) {
        if (home) *home = side;
        return p;
      }
  }
  return nullptr;
}

// The entry of that ball id copied out (stored frames need not be aligned).
int32_t FindBall(const uint8_t* frame, int32_t count, int32_t id, REPLAY_BALL_ENTRY* out) {
  // Entries start right after the 4-byte count. The caller must have checked the frame, as nothing
  // here tests its length. On a miss, out is left holding the last entry looked at, so it may be
  // used only when 1 is returned.
  for (int32_t i = 0; i < count; ++i) {
    std::memcpy(out, frame + 4 + static_cast<size_t>(i) * sizeof *out, sizeof *out);
    if (out->ball_id == id) return 1;
  }
  return 0;
}

int32_t BallCount(const uint8_t* frame) {
  int32_t n;
  std::memcpy(&n, frame, 4);
  return n;
}

// The position of ball entry b at the factor from a: before b's attachment
// time from a's position to b's previous one, after it on to b's own.
void BlendBall(const REPLAY_BALL_ENTRY* a, const REPLAY_BALL_ENTRY* b, float factor, float out[4]) {
  // Example on one axis with a at 0, b's previous position 10, b's own 20 and an attachment time
  // of 0.25: factor 0.125 is halfway through the first part and gives 5, factor 0.625 is halfway
  // through the second and gives 15.
  const float t = b->attachment_time;
  // Both bounds are strict because the branches divide by t and by 1 - t. A time of 0, 1 or
  // anything outside gives one straight blend from a to b.
  if (t > 0.0f && t < 1.0f) {
    if (factor < t) {
      const float f = factor / t;
      for (int32_t k = 0; k < 3; ++k) out[k] = a->position[k] + (b->previous_position[k] - a->position[k]) * f;
    } else {
      const float f = (factor - t) / (1.0f - t);
      for (int32_t k = 0; k < 3; ++k)
        out[k] = b->previous_position[k] + (b->position[k] - b->previous_position[k]) * f;
    }
  } else {
    for (int32_t k = 0; k < 3; ++k) out[k] = a->position[k] + (b->position[k] - a->position[k]) * factor;
  }
  out[3] = 1.0f;
}

}  // namespace replay_codecs_local

void Player_SetReplayServices(const PLAYER_REPLAY_SERVICES* services) {
  replay_codecs_local::g_services = services ? *services : PLAYER_REPLAY_SERVICES{};
}
const PLAYER_REPLAY_SERVICES* Player_GetReplayServices() { return &replay_codecs_local::g_services; }

const REPLAY_JOINT_LAYOUT* Player_GetReplayJointLayout(int32_t kind) {
  using namespace replay_codecs_local;
  // Kinds outside the table take the standard layout, so callers get a usable pointer for any
  // number.
  if (kind < 2 || kind > 19) return &kLayouts[0];
  return &kLayouts[kKindLayout[kind - 2]];
}

int32_t Player_GetReplayJointCount(int32_t kind) { return Player_GetReplayJointLayout(kind)->joints; }

int16_t Player_SaturateInt16(float value) {
  // NaN is the one value unequal to itself. It and the out-of-range values are handled first
  // because converting them to an integer is undefined in C++. Values in range are cut toward
  // zero: 12.9 gives 12 and -12.9 gives -12.
  if (!(value == value)) return 0;
  if (value >= 32767.0f) return 32767;
  if (value <= -32768.0f) return -32768;
  return static_cast<int16_t>(value);
}

// Clears the whole output, then fills it from the packed record. A null layout is looked up from
// the kind stored in the record's flags. The returned pointer is just past the fixed record and
// does not count a tail.
const ACTOR_RECORD* Player_DecodeActorRecord(ACTOR_POSE_RECORD* out, const ACTOR_RECORD* record, const uint8_t* tail,
                                             const REPLAY_JOINT_LAYOUT* layout) {
  std::memset(out, 0, sizeof *out);
  out->identifier = record->identifier;
  for (int32_t k = 0; k < 3; ++k) out->position[k] = record->position[k];
  out->physics[0] = record->physics[0];
  // The pose keeps two physics values while the record has more places; the second comes from
  // place 2, which is where Player_PackActorRecord writes it.
  out->physics[1] = record->physics[2];
  // Bit 0 is the flag, bits 1-2 the side, bits 3-6 the kind and bits 7-9 the variant. Flags 461 (1
  // + 4 + 72 + 384) read as flag 1, side 2, kind 9, variant 3.
  out->flag = static_cast<int32_t>(record->flags & 1u);
  out->side = static_cast<int32_t>((record->flags >> 1) & 3u);
  out->kind = static_cast<int32_t>((record->flags >> 3) & 15u);
  out->variant = static_cast<int32_t>((record->flags >> 7) & 7u);
  if (!layout) layout = Player_GetReplayJointLayout(out->kind);
  Anim_UnpackPose(out->joints, record->joints, REPLAY_RECORD_JOINTS, layout->map);
  out->joint_count = REPLAY_RECORD_JOINTS;
  // The record's own array stops at the standard joints, so the mop boy's last two lie behind it.
  // They are copied out first because the tail is plain bytes and need not be aligned. Without a
  // tail the joint count stays at the standard number.
  if (layout->joints == REPLAY_MOP_BOY_JOINTS && tail) {
    ANIM_PACKED_JOINT extra[2];
    std::memcpy(extra, tail, sizeof extra);
    Anim_UnpackPose(out->joints + REPLAY_RECORD_JOINTS, extra, 2, layout->map);
    out->joint_count = REPLAY_MOP_BOY_JOINTS;
  }
  return record + 1;
}

// The layout follows the kind the caller gives, normally that of the group, and not the one in the
// record's flags.
const ACTOR_RECORD* Player_DecodeByKindTable(ACTOR_POSE_RECORD* out, int32_t kind, const ACTOR_RECORD* record,
                                             const uint8_t* tail) {
  return Player_DecodeActorRecord(out, record, tail, Player_GetReplayJointLayout(kind));
}

void Player_ReplayPoseToMatrices(const ACTOR_POSE_RECORD* record, KZMATRIX* out, int32_t count) {
  Anim_PoseToMatrices(out, record->joints, count);
  // The record's position overwrites the translation row of the first matrix, so the root is
  // placed by the actor's position and not by the joint's own translation.
  for (int32_t k = 0; k < 3; ++k) out[0].m[3][k] = record->position[k];
}

// The reverse of Player_DecodeActorRecord, with loss: positions and physics values are saturated
// to 16 bits and lose their fraction. Look data is not part of the record.
void Player_PackActorRecord(const ACTOR_POSE_RECORD* in, ACTOR_RECORD* out, uint8_t* tail) {
  std::memset(out, 0, sizeof *out);
  out->identifier = in->identifier;
  for (int32_t k = 0; k < 3; ++k) out->position[k] = Player_SaturateInt16(in->position[k]);
  out->physics[0] = Player_SaturateInt16(in->physics[0]);
  out->physics[2] = Player_SaturateInt16(in->physics[1]);
  // Each field is masked to its width before shifting, so an oversized value loses its high bits
  // instead of spilling into the next field. A kind of 16 would be stored as 0.
  out->flags = (static_cast<uint32_t>(in->flag) & 1u) | ((static_cast<uint32_t>(in->side) & 3u) << 1) |
               ((static_cast<uint32_t>(in->kind) & 15u) << 3) | ((static_cast<uint32_t>(in->variant) & 7u) << 7);
  const ANIM_JOINT_MAP* map = Player_GetReplayJointLayout(in->kind)->map;
  Anim_PackPose(in->joints, out->joints, REPLAY_RECORD_JOINTS, map);
  // A tail that is given gets two joints whatever the kind, so pass null unless the group really
  // has room behind its record.
  if (tail) {
    ANIM_PACKED_JOINT extra[2] = {};
    Anim_PackPose(in->joints + REPLAY_RECORD_JOINTS, extra, 2, map);
    std::memcpy(tail, extra, sizeof extra);
  }
}

void Player_InterpolateActorRecord(const ACTOR_POSE_RECORD* a, float factor, const ACTOR_POSE_RECORD* b,
                                   ACTOR_POSE_RECORD* out) {
  // Two different actors in the same place must not be mixed into one body. Factor 1 takes b's
  // position, physics values and joint blend at once.
  if (a->identifier != b->identifier) factor = 1.0f;
  // Built in a local and copied at the end, so out may be the same object as a or b.
  ACTOR_POSE_RECORD r = *b;
  for (int32_t k = 0; k < 3; ++k) r.position[k] = a->position[k] + (b->position[k] - a->position[k]) * factor;
  for (int32_t k = 0; k < 2; ++k) r.physics[k] = a->physics[k] + (b->physics[k] - a->physics[k]) * factor;
  const REPLAY_JOINT_LAYOUT* layout = Player_GetReplayJointLayout(b->kind);
  Anim_BlendPoseMasked(a->joints, b->joints, layout->blend_mask, 0, layout->map, factor, r.joints);
  // The look comes from a alone, because the blend of a group's extra data has already written the
  // finished look into a's decoded record.
  std::memcpy(r.look, a->look, sizeof r.look);
  r.look_scalar = a->look_scalar;
  *out = r;
}

// Returns the place just behind the written data, so that a caller can go on filling a buffer.
PLAYER_REPLAY_EXTRA* Player_EncodePlayerExtra(const GAME_ACTOR* actor, PLAYER_REPLAY_EXTRA* out) {
  std::memset(out, 0, sizeof *out);
  // The state's side-contact words and a look state are not encoded: they
  // stay 0.
  if (replay_codecs_local::g_services.encode_look_at) replay_codecs_local::g_services.encode_look_at(actor, &out->look_at);
  return out + 1;
}

namespace replay_codecs_local {

// Copied by bytes because a cursor can stand at an unaligned address. The offset is not moved;
// callers add the 4 themselves.
int32_t ReadCount(const REPLAY_CURSOR* c) {
  int32_t n;
  std::memcpy(&n, c->frame + c->offset, 4);
  return n;
}

void BlendLookAt(const REPLAY_LOOK_AT* a, const REPLAY_LOOK_AT* b, float factor, REPLAY_LOOK_AT* out) {
  // Without the service the look target switches halfway: factor 0.49 still gives a, 0.5 gives b.
  if (g_services.blend_look_at)
    g_services.blend_look_at(a, b, factor, out);
  else
    *out = factor < 0.5f ? *a : *b;
}

// Decodes the records at both cursors (each at a record of group g),
// blends the group data behind them and interpolates; the pose gets the
// group data and the record's place.
void BlendRecords(REPLAY_CURSOR ra, REPLAY_CURSOR rb, int32_t group, float factor, REPLAY_EXTRA_BLEND extra,
                  int32_t index, ACTOR_POSE_RECORD* out, REPLAY_ACTOR_POSE* pose) {
  const REPLAY_GROUP_INFO& info = Player_GetReplayGroups()[group];
  ACTOR_POSE_RECORD da, db;
  // The cursors came in by value, so moving them here does not move the caller's. After this loop
  // both stand where the group's extra data begins.
  for (REPLAY_CURSOR* c : {&ra, &rb}) {
    ACTOR_RECORD r;
    std::memcpy(&r, c->frame + c->offset, sizeof r);
    // Group 9 has its extra joints directly behind the record. The cursor is moved past the record
    // but not past them, as the group's extra step does that.
    const uint8_t* tail = group == 9 ? c->frame + c->offset + kRecord : nullptr;
    Player_DecodeByKindTable(c == &ra ? &da : &db, info.kind, &r, tail);
    c->offset += kRecord;
  }
  std::memset(pose, 0, sizeof *pose);
  // Only a group that has data behind its records is handed to the blend.
  if (extra && info.extra_size) extra(&ra, &rb, factor, &da, pose);
  // Has to follow the extra blend, which stores the look in da; the interpolation then carries it
  // over to out.
  Player_InterpolateActorRecord(&da, factor, &db, out);
  pose->group = group;
  pose->index = index;
  pose->weight = 1.0f;
  // Copied after the interpolation, so the pose and the record handed on together show the same
  // look.
  std::memcpy(pose->look, out->look, sizeof pose->look);
  pose->look_scalar = out->look_scalar;
}

// Every record of a group of two checked frames blended (both cursors at
// the group's count word, left past the group), then f (record, pose,
// index).
template <typename F>
void ForEachBlendedRecord(REPLAY_CURSOR* a, REPLAY_CURSOR* b, int32_t group, float factor, REPLAY_EXTRA_BLEND extra,
                          F f) {
  // This size covers the record and its extra data, so one step leads from record to record.
  const int32_t size = Player_GetReplayGroups()[group].record_size;
  const int32_t na = ReadCount(a), nb = ReadCount(b);
  a->offset += 4;
  b->offset += 4;
  // The first frame decides what is played: a record found only in b is not blended or reported.
  for (int32_t i = 0; i < na; ++i) {
    ACTOR_POSE_RECORD r;
    REPLAY_ACTOR_POSE pose;
    // Records are paired by index. Where b has run out, a's record is blended with itself and so
    // plays unchanged.
    BlendRecords(*a, i < nb ? *b : *a, group, factor, extra, i, &r, &pose);
    f(r, pose, i);
    a->offset += size;
    if (i < nb) b->offset += size;
  }
  // With 2 records in a and 5 in b, the loop moved b past 2, and this adds the other 3 so that b
  // reaches the next group.
  if (nb > na) b->offset += (nb - na) * size;
}

// 1 when the model of a group's kind is there to take its poses.
int32_t GroupModelPresent(int32_t group) {
  // Group 1 depends on the play type and not on a service, and the last group has no model to
  // pose. The rest need their callback to be installed.
  switch (group) {
    case 0: return g_services.pose_player != nullptr;
    case 1: return GameMode_GetPlayType() != 3;
    case 8: return g_services.pose_camera_operator != nullptr;
    case REPLAY_GROUPS - 1: return 0;
    default: return g_services.pose_actor != nullptr;
  }
}

// The record's matrices into its pose buffer.
int32_t BuildPose(int32_t group, const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index,
                  int32_t joints) {
  // These bounds protect the index into the pose buffers; a record beyond them is simply not
  // posed.
  if (group < 0 || group >= REPLAY_GROUPS || index < 0 || index >= REPLAY_GROUP_MAX_RECORDS) return 0;
  KZMATRIX* m = g_pose_buffers[group][index];
  Player_ReplayPoseToMatrices(record, m, joints);
  pose->group = group;
  pose->index = index;
  pose->matrices = m;
  pose->joint_count = joints;
  return 1;
}

int32_t PoseCourtSide(int32_t group, const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index,
                      int32_t joints = ACTOR_POSE_JOINTS) {
  // The callback is tested first, so no matrices are built when nobody would take them.
  if (!g_services.pose_actor || !BuildPose(group, record, pose, index, joints)) return 0;
  g_services.pose_actor(record, pose);
  return 1;
}

}  // namespace replay_codecs_local

// These three skips move the cursors and read nothing, which lets Player_WalkActorRecords call
// them with a cursor that has no frame.
void Player_SkipRecordExtra40(REPLAY_CURSOR* a, REPLAY_CURSOR* b) {
  a->offset += 40;
  b->offset += 40;
}
void Player_SkipRecordExtra20(REPLAY_CURSOR* a, REPLAY_CURSOR* b) {
  a->offset += 20;
  b->offset += 20;
}
void Player_SkipRecordExtra24(REPLAY_CURSOR* a, REPLAY_CURSOR* b) {
  a->offset += 24;
  b->offset += 24;
}

// Passes over one group without decoding it and leaves each cursor at its next count word. The
// step must cover exactly the extra data behind a record; a null step means there is none.
void Player_WalkActorRecords(REPLAY_CURSOR* a, REPLAY_CURSOR* b, REPLAY_RECORD_STEP step) {
  using namespace replay_codecs_local;
  const int32_t na = ReadCount(a), nb = ReadCount(b);
  a->offset += 4;
  b->offset += 4;
  // Past the shorter group the step moves a spare cursor instead.
  for (int32_t i = 0; i < na || i < nb; ++i) {
    // With 2 records in a and 3 in b, the third round moves a spare in place of a, so a stays at
    // its group's end. The spare's frame is null, so the step may change offsets but not read.
    REPLAY_CURSOR spare_a{}, spare_b{};
    REPLAY_CURSOR* ca = i < na ? a : &spare_a;
    REPLAY_CURSOR* cb = i < nb ? b : &spare_b;
    ca->offset += kRecord;
    cb->offset += kRecord;
    if (step) step(ca, cb);
  }
}

// Blends the data behind a player record. The look goes into the record and the look target and
// contact word into the pose, which BlendRecords then completes.
void Player_BlendPlayerExtra(REPLAY_CURSOR* a, REPLAY_CURSOR* b, float factor, ACTOR_POSE_RECORD* record,
                             REPLAY_ACTOR_POSE* pose) {
  PLAYER_REPLAY_EXTRA ea, eb;
  std::memcpy(&ea, a->frame + a->offset, sizeof ea);
  std::memcpy(&eb, b->frame + b->offset, sizeof eb);
  // Both copies are taken first, since this moves the cursors past the data.
  Player_SkipRecordExtra40(a, b);
  // The slot flag is taken from the next frame and the other bits from the current one.
  pose->contact_word = (ea.contact_word & ~PLAYER_REPLAY_SLOT_FLAG) | (eb.contact_word & PLAYER_REPLAY_SLOT_FLAG);
  // The look blend only eases in: a falling value jumps at the next frame.
  record->look_scalar = ea.look_blend;
  // From 0.2 to 0.6 at factor 0.5 this gives 0.4; from 0.6 to 0.2 the value stays 0.6 until the
  // next frame is current.
  if (eb.look_blend > ea.look_blend) record->look_scalar = ea.look_blend + (eb.look_blend - ea.look_blend) * factor;
  for (int32_t v = 0; v < 2; ++v)
    for (int32_t k = 0; k < 3; ++k) record->look[v][k] = ea.look[v][k];
  replay_codecs_local::BlendLookAt(&ea.look_at, &eb.look_at, factor, &pose->look_at);
}

void Player_BlendLookAtExtra(REPLAY_CURSOR* a, REPLAY_CURSOR* b, float factor, ACTOR_POSE_RECORD*,
                             REPLAY_ACTOR_POSE* pose) {
  REPLAY_LOOK_AT la, lb;
  std::memcpy(&la, a->frame + a->offset, sizeof la);
  std::memcpy(&lb, b->frame + b->offset, sizeof lb);
  Player_SkipRecordExtra20(a, b);
  replay_codecs_local::BlendLookAt(&la, &lb, factor, &pose->look_at);
}

// The bytes were already read as the tail when the record was decoded, so all that is left is to
// move past them.
void Player_SkipMopBoyExtra(REPLAY_CURSOR* a, REPLAY_CURSOR* b, float, ACTOR_POSE_RECORD*, REPLAY_ACTOR_POSE*) {
  Player_SkipRecordExtra24(a, b);
}

// Plays one group from both cursors and returns how many records the callback accepted. A group
// number out of range returns 0 without moving the cursors.
int32_t Player_PlayActorGroup(REPLAY_CURSOR* a, REPLAY_CURSOR* b, int32_t group, float factor,
                              REPLAY_EXTRA_BLEND extra, REPLAY_POSE_CALLBACK pose) {
  using namespace replay_codecs_local;
  if (group < 0 || group >= REPLAY_GROUPS) return 0;
  int32_t posed = 0;
  ForEachBlendedRecord(a, b, group, factor, extra, [&](const ACTOR_POSE_RECORD& r, REPLAY_ACTOR_POSE& p, int32_t i) {
    // A flagged record is neither listed nor posed, but the walk around this callback still steps
    // over it.
    if (r.flag) return;
    // Listed before posing, so the list also holds records whose callback is null or answers 0.
    if (g_played_count < kPlayedMax) g_played[g_played_count++] = r;
    if (pose) posed += pose(&r, &p, i) ? 1 : 0;
  });
  return posed;
}

// Resets the count alone. Playing adds to the list without clearing it, so this has to run before
// a new set of records is collected.
void Player_ClearPlayedRecords() { replay_codecs_local::g_played_count = 0; }
int32_t Player_GetPlayedRecordCount() { return replay_codecs_local::g_played_count; }
const ACTOR_POSE_RECORD* Player_GetPlayedRecord(int32_t i) {
  if (i < 0 || i >= replay_codecs_local::g_played_count) return nullptr;
  return &replay_codecs_local::g_played[i];
}

// Answers 0 when the identifier names nobody on the two current rosters, when no player callback
// is set or when the index has no pose buffer.
int32_t Player_PoseReplayPlayer(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index) {
  using namespace replay_codecs_local;
  const PLAYERDATA* player = RosterPlayerById(record->identifier, nullptr);
  if (!player || !g_services.pose_player || !BuildPose(0, record, pose, index, ACTOR_POSE_JOINTS)) return 0;
  pose->blend_time = 0.0f;
  uint32_t assets[2];
  if (g_services.player_model_assets && g_services.player_model_assets(player, assets)) {
    // The record's index doubles as the model slot number. The answer is -1 without a slot, which
    // leaves the blend time at the 0 set above.
    const float t = Player_BindReplayModelSlot(index, assets[0], assets[1]);
    if (t > 0.0f) pose->blend_time = t;
  }
  g_services.pose_player(player, record, pose);
  return 1;
}

// This and the next five functions differ just in the group number, which picks the row of pose
// buffers and is stored in the pose.
int32_t Player_PoseReplayCoach(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index) {
  return replay_codecs_local::PoseCourtSide(2, record, pose, index);
}
int32_t Player_PoseReplaySecondCoach(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index) {
  return replay_codecs_local::PoseCourtSide(3, record, pose, index);
}
int32_t Player_PoseReplayReferee(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index) {
  return replay_codecs_local::PoseCourtSide(4, record, pose, index);
}
int32_t Player_PoseReplayCheerleader(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index) {
  return replay_codecs_local::PoseCourtSide(5, record, pose, index);
}
int32_t Player_PoseReplayMascot(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index) {
  return replay_codecs_local::PoseCourtSide(6, record, pose, index);
}
int32_t Player_PoseReplayKind12(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index) {
  return replay_codecs_local::PoseCourtSide(7, record, pose, index);
}

// Uses its own callback and not the shared one, matching the case for group 8 in
// GroupModelPresent.
int32_t Player_PoseReplayCameraOperator(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index) {
  using namespace replay_codecs_local;
  if (!g_services.pose_camera_operator || !BuildPose(8, record, pose, index, ACTOR_POSE_JOINTS)) return 0;
  g_services.pose_camera_operator(record, pose);
  return 1;
}

int32_t Player_PoseReplayMopBoy(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index) {
  // The two physics values are passed on in the pose, and must be set before PoseCourtSide hands
  // the pose to the callback.
  pose->values[0] = record->physics[0];
  pose->values[1] = record->physics[1];
  return replay_codecs_local::PoseCourtSide(9, record, pose, index, ACTOR_MOP_BOY_POSE_JOINTS);
}

int32_t Player_PoseReplayBallBoy(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index) {
  return replay_codecs_local::PoseCourtSide(10, record, pose, index);
}

int32_t Player_PoseReplayKind11(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index) {
  // The identifier packs the actor's three group values as (a x 8 + b) x 8 + c.
  pose->group_values[0] = static_cast<int32_t>((record->identifier >> 6) & 7u);
  // Identifier 157 is (2 x 8 + 3) x 8 + 5 and so gives 2, 3 and 5.
  pose->group_values[1] = static_cast<int32_t>((record->identifier >> 3) & 7u);
  pose->group_values[2] = static_cast<int32_t>(record->identifier & 7u);
  return replay_codecs_local::PoseCourtSide(11, record, pose, index);
}

int32_t Player_PoseReplayKind13(const ACTOR_POSE_RECORD* record, REPLAY_ACTOR_POSE* pose, int32_t index) {
  return replay_codecs_local::PoseCourtSide(12, record, pose, index);
}

// Collects just the blended positions, in group order and then record order, and returns how many
// were written. Groups whose model is not present are passed over.
int32_t Player_DecodeActorFrame(const uint8_t* a, int32_t size_a, const uint8_t* b, int32_t size_b, float factor,
                                float out[][4], int32_t max) {
  using namespace replay_codecs_local;
  if (!out || !Player_CheckActorFrame(a, size_a) || !Player_CheckActorFrame(b, size_b)) return 0;
  REPLAY_CURSOR ca{a, 0}, cb{b, 0};
  int32_t n = 0;
  for (int32_t g = 0; g < REPLAY_GROUPS; ++g) {
    const REPLAY_GROUP_INFO& info = Player_GetReplayGroups()[g];
    if (!GroupModelPresent(g)) {
      // The skip has to move as far as the blend would have, since the next group's count is read
      // from where the cursors end up.
      Player_WalkActorRecords(&ca, &cb, info.skip);
      continue;
    }
    ForEachBlendedRecord(&ca, &cb, g, factor, info.blend, [&](const ACTOR_POSE_RECORD& r, REPLAY_ACTOR_POSE&, int32_t) {
      // A full output does not end the walk; the remaining records are stepped over without being
      // written.
      if (r.flag || n >= max) return;
      for (int32_t k = 0; k < 3; ++k) out[n][k] = r.position[k];
      out[n++][3] = 1.0f;
    });
  }
  return n;
}

// Finds one player by identifier in the first two groups and decodes him alone. He must be in the
// current frame: one who appears only in the next frame answers 0. Paused playback uses factor 0,
// which holds the current frame.
int32_t Player_DecodeReplayPlayerPose(const REPLAY_FRAME_PAIR* frames, uint32_t identifier, ACTOR_POSE_RECORD* out,
                                      REPLAY_ACTOR_POSE* pose) {
  using namespace replay_codecs_local;
  if (!frames || !identifier || !out || !pose) return 0;
  if (!Player_CheckActorFrame(frames->a, frames->size_a) || !Player_CheckActorFrame(frames->b, frames->size_b)) return 0;
  const float factor = frames->paused ? 0.0f : frames->factor;
  for (int32_t group = 0; group < 2; ++group) {
    const int32_t ia = Player_FindActorRecord(frames->a, frames->size_a, group, identifier, nullptr);
    if (ia < 0) continue;
    const int32_t ib = Player_FindActorRecord(frames->b, frames->size_b, group, identifier, nullptr);
    const int32_t size = Player_GetReplayGroupRecordSize(group);
    auto at = [&](const uint8_t* f, int32_t i) {
      // A record's place is the group's start, plus 4 for the count, plus whole records. For a
      // group at 100 with 80-byte records, record 2 is at 100 + 4 + 160 = 264.
      return REPLAY_CURSOR{f, static_cast<int32_t>(Player_GetReplayGroup(f, group) - f) + 4 + i * size};
    };
    // Not in the next frame: the record plays alone.
    BlendRecords(at(frames->a, ia), ib >= 0 ? at(frames->b, ib) : at(frames->a, ia), group, factor,
                 Player_GetReplayGroups()[group].blend, ia, out, pose);
    return 1;
  }
  return 0;
}

// The identifier is the player's offset in the memory window, so it fits 32 bits but has meaning
// only while that memory holds the same rosters. A null player, or one outside the window, has
// identifier 0.
uint32_t Player_GetReplayPlayerId(const PLAYERDATA* player) {
  if (!player || !Window_Contains(player, 1)) return 0;
  return KZPTR32<const PLAYERDATA>(player).offset;
}

// Bit 31 marks a code, bit 25 the home side, and the low byte is the roster place. The third home
// player becomes 0x82000002 and the first away player 0x80000000.
uint32_t Player_PlayerIdToCode(uint32_t identifier) {
  if (identifier == 0) return 0;
  int32_t home = 0;
  // A player on neither roster is stored as not found.
  const PLAYERDATA* p = replay_codecs_local::RosterPlayerById(identifier, &home);
  // Not found is 0x800000FF, which differs from 0, the code for no player at all.
  if (!p) return 0x80000000u | 255u;
  return (home ? 0x82000000u : 0x80000000u) | replay_codecs_local::PlayerCode(p, home);
}

uint32_t Player_CodeToPlayerId(uint32_t code) {
  if ((code & 0x80000000u) == 0) return 0;
  // 0x82000002 splits into side 1 and place 2. A place past the end of the roster gives a null
  // player, which becomes identifier 0.
  return Player_GetReplayPlayerId(replay_codecs_local::RosterPlayer((code >> 25) & 1u, code & 0xFFu));
}

namespace replay_codecs_local {

// The identifiers of groups 0 and 1 of a checked frame.
template <typename F>
void ForEachPlayerIdentifier(uint8_t* frame, F f) {
  int32_t offset = 0;
  for (int32_t group = 0; group < 2; ++group) {
    int32_t count;
    std::memcpy(&count, frame + offset, 4);
    offset += 4;
    for (int32_t i = 0; i < count; ++i) {
      // The callback gets the record's first four bytes, so the identifier must stay the first
      // field of the stored record.
      f(frame + offset);
      offset += Player_GetReplayGroupRecordSize(group);
    }
  }
}

}  // namespace replay_codecs_local

// Rewrites the identifiers of the first two groups in place. Afterwards the frame holds codes,
// which the roster search does not know, so it has to pass through Player_CodesToActorRefs before
// its players can be posed.
int32_t Player_ActorRefsToCodes(uint8_t* frame, int32_t size) {
  if (!Player_CheckActorFrame(frame, size)) return 0;
  replay_codecs_local::ForEachPlayerIdentifier(frame, [](uint8_t* at) {
    uint32_t id;
    std::memcpy(&id, at, 4);
    id = id ? Player_PlayerIdToCode(id) : 0;
    std::memcpy(at, &id, 4);
  });
  return 1;
}

// Works in two passes: the first tests every code and the second writes. A frame that is refused
// is therefore left exactly as it was.
int32_t Player_CodesToActorRefs(uint8_t* frame, int32_t size) {
  if (!Player_CheckActorFrame(frame, size)) return 0;
  int32_t ok = 1;
  // A code may use bits 31 and 25 and the low byte and nothing else: 0x81000003 has bit 24 set and
  // is refused. The place must also name a player on today's roster, with 255 excepted.
  replay_codecs_local::ForEachPlayerIdentifier(frame, [&ok](uint8_t* at) {
    uint32_t code;
    std::memcpy(&code, at, 4);
    if (code == 0) return;
    // 255 is a player that was not found: it stays unresolved.
    if ((code & 0x80000000u) == 0 || (code & ~0x820000FFu) != 0) ok = 0;
    else if ((code & 0xFFu) != 255 && !Player_CodeToPlayerId(code)) ok = 0;
  });
  if (!ok) return 0;
  replay_codecs_local::ForEachPlayerIdentifier(frame, [](uint8_t* at) {
    uint32_t code;
    std::memcpy(&code, at, 4);
    // An unresolved 255 becomes identifier 0 here.
    const uint32_t id = code ? Player_CodeToPlayerId(code) : 0;
    std::memcpy(at, &id, 4);
  });
  return 1;
}

// ------------------------------------------------- ball list

int32_t Player_GetBallListFrameSize() {
  int32_t n = 0;
  // Counting stops at the frame's limit, so balls further down the list are not recorded.
  for (GAME_BALL* b = Ball_GetFirstBall(); b && n < REPLAY_MAX_BALLS; b = b->next) ++n;
  return 4 + n * static_cast<int32_t>(sizeof(REPLAY_BALL_ENTRY));
}

// Writes the count and one entry per ball and returns the bytes written, or 0 without writing when
// the buffer is missing or too small.
int32_t Player_EncodeBallList(uint8_t* out, int32_t capacity, uint32_t frame_counter) {
  const int32_t size = Player_GetBallListFrameSize();
  if (!out || capacity < size) return 0;
  std::memset(out, 0, static_cast<size_t>(size));
  // Taken back from the size, so the stored count always agrees with the length that
  // Player_CheckBallList demands.
  const int32_t count = (size - 4) / static_cast<int32_t>(sizeof(REPLAY_BALL_ENTRY));
  std::memcpy(out, &count, 4);
  const GAME_BALL* current = Ball_GetCurrentBall();
  int32_t i = 0;
  for (GAME_BALL* b = Ball_GetFirstBall(); b && i < count; b = b->next, ++i) {
    // Built in an aligned local and copied in by bytes, because entries start 4 bytes into a
    // buffer of any alignment.
    REPLAY_BALL_ENTRY entry{};
    REPLAY_BALL_ENTRY* e = &entry;
    std::memcpy(e->position, b->position, sizeof e->position);
    // The ball physics keeps no kinematic history or rotation for a ball yet:
    // the previous position is the current one and both rotations are the
    // identity.
    std::memcpy(e->previous_position, b->position, sizeof e->previous_position);
    ANIM_JOINT identity{};
    // All other parts of the joint are zero; w = 1 makes this the identity rotation.
    identity.rotation.w = 1.0f;
    Anim_PackJoint(&identity, &e->rotation, 0);
    Anim_PackJoint(&identity, &e->previous_rotation, 0);
    e->ball_id = b->index;
    e->flags = static_cast<uint8_t>(BALL_ENTRY_MASK | BALL_ENTRY_VISIBLE | (b->shot_word ? BALL_ENTRY_SHOT : 0) |
                                    (b == current ? BALL_ENTRY_CURRENT : 0));
    e->scale = 1.0f;
    e->frame_counter = frame_counter;
    std::memcpy(out + 4 + static_cast<size_t>(i) * sizeof entry, &entry, sizeof entry);
  }
  return size;
}

// The length must match the count exactly, so both a cut-off list and one with bytes left over are
// refused. The count is limited first, which keeps the multiplication small.
int32_t Player_CheckBallList(const uint8_t* frame, int32_t size) {
  if (!frame || size < 4) return 0;
  const int32_t count = replay_codecs_local::BallCount(frame);
  if (count < 0 || count > REPLAY_MAX_BALLS) return 0;
  return size == 4 + count * static_cast<int32_t>(sizeof(REPLAY_BALL_ENTRY));
}

int32_t Player_SampleBallList(const uint8_t* a, int32_t size_a, const uint8_t* b, int32_t size_b,
                              float out[][4], int32_t max, float factor) {
  using namespace replay_codecs_local;
  if (!Player_CheckBallList(a, size_a) || !Player_CheckBallList(b, size_b)) return 0;
  const int32_t na = BallCount(a), nb = BallCount(b);
  int32_t n = 0;
  for (int32_t i = 0; i < na && n < max; ++i) {
    REPLAY_BALL_ENTRY ea;
    std::memcpy(&ea, a + 4 + i * static_cast<int32_t>(sizeof ea), sizeof ea);
    REPLAY_BALL_ENTRY eb;
    // Balls are paired by id and not by place, so a change in list order between the frames does
    // no harm. A ball missing from the next frame is left out.
    if (!FindBall(b, nb, ea.ball_id, &eb)) continue;
    if (!(ea.flags & BALL_ENTRY_VISIBLE) || !(eb.flags & BALL_ENTRY_VISIBLE)) continue;
    BlendBall(&ea, &eb, factor, out[n++]);
  }
  return n;
}

// Blends the ball marked current into a scaled matrix, a point, its id and its scale. Each output
// may be null, and on a return of 0 none of them has been written.
int32_t Player_SampleReplayAttachments(const REPLAY_FRAME_PAIR* balls, KZMATRIX* out_matrix, float out_point[4],
                                       int32_t* out_ball, float* out_scale) {
  using namespace replay_codecs_local;
  if (!balls || !Player_CheckBallList(balls->a, balls->size_a) || !Player_CheckBallList(balls->b, balls->size_b))
    return 0;
  // While paused, factor 0 shows the current frame exactly.
  const float factor = balls->paused ? 0.0f : balls->factor;
  const int32_t na = BallCount(balls->a);
  for (int32_t i = 0; i < na; ++i) {
    REPLAY_BALL_ENTRY ea, eb;
    std::memcpy(&ea, balls->a + 4 + i * static_cast<int32_t>(sizeof ea), sizeof ea);
    if (!(ea.flags & BALL_ENTRY_CURRENT)) continue;
    // Only the first current ball holds the attachment.
    if (!FindBall(balls->b, BallCount(balls->b), ea.ball_id, &eb)) return 0;
    float point[4];
    BlendBall(&ea, &eb, factor, point);
    const float scale = ea.scale + (eb.scale - ea.scale) * factor;
    ANIM_JOINT turn{};
    Player_BlendPackedRotation(&ea, factor, &eb, &turn.rotation);
    turn.translation = {point[0], point[1], point[2], 1.0f};
    KZMATRIX m;
    Anim_PoseToMatrices(&m, &turn, 1);
    // Just the upper 3x3 part is scaled; the translation row keeps the ball's blended position.
    for (int32_t r = 0; r < 3; ++r)
      for (int32_t k = 0; k < 3; ++k) m.m[r][k] *= scale;
    if (out_matrix) *out_matrix = m;
    if (out_point) std::memcpy(out_point, point, sizeof point);
    if (out_ball) *out_ball = ea.ball_id;
    if (out_scale) *out_scale = scale;
    return 1;
  }
  return 0;
}

int32_t Player_ApplyReplayBallAttachment(const REPLAY_FRAME_PAIR* balls) {
  KZMATRIX m;
  float point[4];
  int32_t ball = 0;
  float scale = 0.0f;
  if (!Player_SampleReplayAttachments(balls, &m, point, &ball, &scale)) return 0;
  // The answer stays 1 without a callback: it reports that an attachment was found, not that
  // anybody used it.
  if (replay_codecs_local::g_services.apply_ball_holding)
    replay_codecs_local::g_services.apply_ball_holding(ball, &m, point, scale);
  return 1;
}

// Goes straight from a's rotation to b's over the whole interval. The attachment time, which
// splits the position blend, plays no part here.
void Player_BlendPackedRotation(const REPLAY_BALL_ENTRY* a, float factor, const REPLAY_BALL_ENTRY* b,
                                KZQUATERNION* out) {
  ANIM_JOINT ra, rb;
  Anim_UnpackJoint(&ra, &a->rotation, 0);
  Anim_UnpackJoint(&rb, &b->rotation, 0);
  Util_SlerpQuaternions(out, &ra.rotation, &rb.rotation, factor);
}

// Returns 1 once both lists are valid, even if no ball qualified. A ball needs an entry in both
// frames, and both must be marked visible.
int32_t Player_PlayBallList(const uint8_t* a, int32_t size_a, const uint8_t* b, int32_t size_b, float factor) {
  using namespace replay_codecs_local;
  if (!Player_CheckBallList(a, size_a) || !Player_CheckBallList(b, size_b)) return 0;
  const int32_t na = BallCount(a), nb = BallCount(b);
  for (int32_t i = 0; i < na; ++i) {
    REPLAY_BALL_ENTRY ea, eb;
    std::memcpy(&ea, a + 4 + i * static_cast<int32_t>(sizeof ea), sizeof ea);
    if (!FindBall(b, nb, ea.ball_id, &eb)) continue;
    if (!(ea.flags & BALL_ENTRY_VISIBLE) || !(eb.flags & BALL_ENTRY_VISIBLE)) continue;
    float p[4];
    BlendBall(&ea, &eb, factor, p);
    KZQUATERNION q;
    Player_BlendPackedRotation(&ea, factor, &eb, &q);
    const float scale = ea.scale + (eb.scale - ea.scale) * factor;
    // Added after the blend and here only, so positions from Player_SampleBallList do not include
    // it. It follows the ball's size: at scale 0.5 it adds 5.9055.
    p[1] += 11.811f * scale;
    if (g_services.apply_ball) g_services.apply_ball(ea.ball_id, p, &q, scale);
  }
  return 1;
}

// ------------------------------------------------- effect slots and court prop

void Player_CaptureEffectSlots(REPLAY_EFFECT_FRAME* out) {
  // Starts from zero, so a slot's bit in the inactive mask is set only when its data could not be
  // read.
  std::memset(out, 0, sizeof *out);
  for (int32_t i = 0; i < REPLAY_EFFECT_SLOTS; ++i)
    if (!replay_codecs_local::g_services.effect_slot ||
        !replay_codecs_local::g_services.effect_slot(i, out->position[i], out->colour[i])) {
      out->inactive_mask |= 1u << i;
      // Clears what a failing callback may have partly written, so an inactive slot is stored as
      // zeros.
      std::memset(out->position[i], 0, sizeof out->position[i]);
      std::memset(out->colour[i], 0, sizeof out->colour[i]);
    }
}

// Returns the number of active slots. That is 0 for a missing frame or a wrong size, and also for
// good frames with no active slot.
int32_t Player_SampleEffectSlots(const uint8_t* a, const uint8_t* b, int32_t size, REPLAY_EFFECT_FRAME* out,
                                 float factor) {
  if (!a || !b || size != static_cast<int32_t>(sizeof(REPLAY_EFFECT_FRAME))) return 0;
  REPLAY_EFFECT_FRAME fa, fb;
  std::memcpy(&fa, a, sizeof fa);
  std::memcpy(&fb, b, sizeof fb);
  std::memset(out, 0, sizeof *out);
  // A slot must be active in both frames to be blended. If either frame lacks it, it is marked
  // inactive and stays zero.
  out->inactive_mask = fa.inactive_mask | fb.inactive_mask;
  int32_t n = 0;
  for (int32_t i = 0; i < REPLAY_EFFECT_SLOTS; ++i) {
    if (out->inactive_mask & (1u << i)) continue;
    for (int32_t k = 0; k < 4; ++k)
      out->position[i][k] = fa.position[i][k] + (fb.position[i][k] - fa.position[i][k]) * factor;
    // The colour is a rotation of the slot's base colour: blended on the sphere.
    KZVECTOR4 ca{fa.colour[i][0], fa.colour[i][1], fa.colour[i][2], 0.0f};
    KZVECTOR4 cb{fb.colour[i][0], fb.colour[i][1], fb.colour[i][2], 0.0f};
    // The quaternion's first member is w. The three colour values fill x, y and z with w at 0, and
    // the same three are read back after the blend.
    KZQUATERNION qa{0.0f, ca.x, ca.y, ca.z}, qb{0.0f, cb.x, cb.y, cb.z}, q;
    Util_SlerpQuaternions(&q, &qa, &qb, factor);
    out->colour[i][0] = q.x;
    out->colour[i][1] = q.y;
    out->colour[i][2] = q.z;
    ++n;
  }
  return n;
}

int32_t Player_PlayEffectSlots(const uint8_t* a, int32_t size_a, const uint8_t* b, int32_t size_b, float factor) {
  if (size_a != size_b) return 0;
  REPLAY_EFFECT_FRAME f;
  if (!Player_SampleEffectSlots(a, b, size_a, &f, factor) && size_a != static_cast<int32_t>(sizeof f)) return 0;
  for (int32_t i = 0; i < REPLAY_EFFECT_SLOTS; ++i)
    if (!(f.inactive_mask & (1u << i)) && replay_codecs_local::g_services.apply_effect_slot)
      replay_codecs_local::g_services.apply_effect_slot(i, f.position[i], f.colour[i]);
  return 1;
}

void Player_CaptureCourtProp(REPLAY_COURT_PROP_FRAME* out) {
  // The switch is kept in a local so that it outlives the second clearing below: a frame without a
  // prop can still carry the switch flag.
  std::memset(out, 0, sizeof *out);
  int32_t prop_switch = 0;
  if (!replay_codecs_local::g_services.court_prop ||
      !replay_codecs_local::g_services.court_prop(out->rotation, out->position, &prop_switch)) {
    std::memset(out, 0, sizeof *out);
    out->flags = COURT_PROP_NONE;
  }
  if (prop_switch) out->flags |= COURT_PROP_SWITCH;
}

// Answers 0 and leaves out untouched when either frame has no prop, since there would be nothing
// to blend with.
int32_t Player_SampleCourtProp(const uint8_t* a, const uint8_t* b, int32_t size, REPLAY_COURT_PROP_FRAME* out,
                               float factor) {
  if (!a || !b || size != static_cast<int32_t>(sizeof(REPLAY_COURT_PROP_FRAME))) return 0;
  REPLAY_COURT_PROP_FRAME fa, fb;
  std::memcpy(&fa, a, sizeof fa);
  std::memcpy(&fb, b, sizeof fb);
  if ((fa.flags | fb.flags) & COURT_PROP_NONE) return 0;
  *out = fb;
  // The stored rotation runs w, x, y, z, and is written back in the same order below.
  KZQUATERNION qa{fa.rotation[0], fa.rotation[1], fa.rotation[2], fa.rotation[3]};
  KZQUATERNION qb{fb.rotation[0], fb.rotation[1], fb.rotation[2], fb.rotation[3]}, q;
  Util_SlerpQuaternions(&q, &qa, &qb, factor);
  out->rotation[0] = q.w;
  out->rotation[1] = q.x;
  out->rotation[2] = q.y;
  out->rotation[3] = q.z;
  // The earlier copy of fb supplies what is not blended, so the switch flag comes from the next
  // frame for the whole interval.
  for (int32_t k = 0; k < 3; ++k) out->position[k] = fa.position[k] + (fb.position[k] - fa.position[k]) * factor;
  return 1;
}

int32_t Player_PlayCourtProp(const uint8_t* a, int32_t size_a, const uint8_t* b, int32_t size_b, float factor) {
  if (size_a != size_b) return 0;
  REPLAY_COURT_PROP_FRAME f;
  if (!Player_SampleCourtProp(a, b, size_a, &f, factor)) return 0;
  // The switch reaches the callback as 0 or 1, whatever bit the flag uses.
  if (replay_codecs_local::g_services.apply_court_prop)
    replay_codecs_local::g_services.apply_court_prop(f.rotation, f.position, (f.flags & COURT_PROP_SWITCH) != 0);
  return 1;
}

// ------------------------------------------------- channels and model slots


void Player_OnReplayCut() { Player_ResetReplayPhotoFade(); }

namespace replay_codecs_local {

// The stream hands payloads with their record lengths; the codecs check
// their sizes against them.
int32_t Size(uint32_t length) { return length > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(length); }
// The stream callback has no result, so a frame pair that is refused is dropped silently. The same
// goes for the three channels below.
void PlayActors(REPLAY_STREAM*, const void* a, uint32_t la, const void* b, uint32_t lb, float f) {
  Player_PlayActorFrame(static_cast<const uint8_t*>(a), Size(la), static_cast<const uint8_t*>(b), Size(lb), f);
}
void PlayBalls(REPLAY_STREAM*, const void* a, uint32_t la, const void* b, uint32_t lb, float f) {
  Player_PlayBallList(static_cast<const uint8_t*>(a), Size(la), static_cast<const uint8_t*>(b), Size(lb), f);
}
void PlayEffects(REPLAY_STREAM*, const void* a, uint32_t la, const void* b, uint32_t lb, float f) {
  Player_PlayEffectSlots(static_cast<const uint8_t*>(a), Size(la), static_cast<const uint8_t*>(b), Size(lb), f);
}
void PlayProp(REPLAY_STREAM*, const void* a, uint32_t la, const void* b, uint32_t lb, float f) {
  Player_PlayCourtProp(static_cast<const uint8_t*>(a), Size(la), static_cast<const uint8_t*>(b), Size(lb), f);
}
void PlayCut(REPLAY_STREAM*, const void*, uint32_t, int32_t) { Player_OnReplayCut(); }
// Run on a payload on its way out. A 0 means the frame failed its check and still holds its old
// identifiers.
int32_t SaveActors(void* payload, uint32_t length) {
  return Player_ActorRefsToCodes(static_cast<uint8_t*>(payload), Size(length));
}
int32_t LoadActors(void* payload, uint32_t length) {
  return Player_CodesToActorRefs(static_cast<uint8_t*>(payload), Size(length));
}

// Note the order of the arguments: unfix, the saving direction, comes before fix, the loading
// direction. Swapping them would compile, as both have the same type.
REPLAY_CHANNEL MakeChannel(uint16_t id, REPLAY_APPLY apply, REPLAY_FIX_PAYLOAD unfix = nullptr,
                           REPLAY_FIX_PAYLOAD fix = nullptr) {
  REPLAY_CHANNEL c{id};
  c.apply = apply;
  c.unfix = unfix;
  c.fix = fix;
  return c;
}

// Only actor payloads carry player identifiers, so only they need converting. The first four blend
// a pair of frames, while the cut is a single event.
REPLAY_CHANNEL g_channels[REPLAY_CHANNELS] = {
    MakeChannel(REPLAY_TAG_ACTORS, {.pair = &PlayActors}, &SaveActors, &LoadActors),
    MakeChannel(REPLAY_TAG_BALLS, {.pair = &PlayBalls}),
    MakeChannel(REPLAY_TAG_EFFECTS, {.pair = &PlayEffects}),
    MakeChannel(REPLAY_TAG_COURT_PROP, {.pair = &PlayProp}),
    MakeChannel(REPLAY_TAG_CUT, {.event = &PlayCut}),
};

}  // namespace replay_codecs_local

REPLAY_CHANNEL* Player_GetReplayChannels() { return replay_codecs_local::g_channels; }

// The stream is handed pointers to the table's own entries. These have static storage and so stay
// valid for as long as they are linked.
void Player_LinkReplayChannels() {
  const REPLAY_RECORD_SERVICES& r = replay_codecs_local::g_services.record;
  if (r.link)
    for (REPLAY_CHANNEL& c : replay_codecs_local::g_channels) r.link(&c, 0);
}
void Player_UnlinkReplayChannels() {
  const REPLAY_RECORD_SERVICES& r = replay_codecs_local::g_services.record;
  if (r.unlink)
    for (REPLAY_CHANNEL& c : replay_codecs_local::g_channels) r.unlink(&c);
}

REPLAY_CHANNEL* Player_FindReplayChannel(uint16_t tag) {
  for (REPLAY_CHANNEL& c : replay_codecs_local::g_channels)
    if (c.id == tag) return &c;
  return nullptr;
}

// Asks for the size and alignment of three buffers and lays them out for each slot. A failure on
// the way leaves no block, and Player_GetReplayModelSlot then answers null.
void Player_InitReplayModelSlots() {
  using namespace replay_codecs_local;
  // Releases the earlier block, so this may be called again. It also clears the blend time and the
  // replay flags, which must be set afterwards.
  Player_FreeReplayModelSlots();
  int32_t sizes[3] = {}, align[3] = {};
  if (!g_services.model_asset_sizes || !g_services.model_asset_sizes(sizes, align)) return;
  // One block holds the three buffers of all ten slots, each aligned.
  size_t stride = 0, block_align = 64;
  size_t offsets[3];
  for (int32_t k = 0; k < 3; ++k) {
    const size_t al = align[k] > 0 ? static_cast<size_t>(align[k]) : 16u;
    // The rounding below works with bit masks and is right only for powers of two, so any other
    // alignment is refused.
    if (sizes[k] < 0 || (al & (al - 1)) != 0 || al > 4096) return;
    if (al > block_align) block_align = al;
    // Sizes 100, 50 and 10 with alignments 16, 64 and 16 give offsets 0, 128 and 192. The running
    // length of 202 is then rounded up to a stride of 256.
    stride = (stride + al - 1) & ~(al - 1);
    offsets[k] = stride;
    stride += static_cast<size_t>(sizes[k]);
  }
  // Rounding to the largest alignment keeps the buffers of every following slot aligned too, and
  // makes the total a multiple of the alignment, as aligned_alloc expects.
  stride = (stride + block_align - 1) & ~(block_align - 1);
  if (stride == 0) return;
  g_slots.block = std::aligned_alloc(block_align, stride * REPLAY_MODEL_SLOTS);
  if (!g_slots.block) return;
  std::memset(g_slots.block, 0, stride * REPLAY_MODEL_SLOTS);
  for (int32_t s = 0; s < REPLAY_MODEL_SLOTS; ++s) {
    for (int32_t k = 0; k < 3; ++k)
      g_slots.slots[s].buffers[k] = static_cast<uint8_t*>(g_slots.block) + stride * static_cast<size_t>(s) + offsets[k];
    // Marks the slot so that its first bind reports the blend time.
    g_slots.slots[s].dirty = 1;
  }
}

// Works without a block too, since freeing null does nothing. The assignment clears the slots,
// blend time and flags together, so no slot keeps a pointer into freed memory.
void Player_FreeReplayModelSlots() {
  using namespace replay_codecs_local;
  std::free(g_slots.block);
  g_slots = MODEL_SLOTS{};
}

REPLAY_MODEL_SLOT* Player_GetReplayModelSlot(int32_t slot) {
  if (slot < 0 || slot >= REPLAY_MODEL_SLOTS || !replay_codecs_local::g_slots.block) return nullptr;
  return &replay_codecs_local::g_slots.slots[slot];
}

// Stores the time for later binds and marks every slot. It works before the slots have memory, but
// creating or freeing them sets the time back to 0.
void Player_MarkReplayModelSlots(float seconds) {
  for (REPLAY_MODEL_SLOT& s : replay_codecs_local::g_slots.slots) s.dirty = 1;
  replay_codecs_local::g_slots.blend_time = seconds;
}
void Player_ResetReplayPhotoFade() { Player_MarkReplayModelSlots(0.0f); }

// Forgets which assets are bound but keeps the buffers and the blend time, so the next bind of
// each slot reports that time.
void Player_ResetReplayModelSlots() {
  for (REPLAY_MODEL_SLOT& s : replay_codecs_local::g_slots.slots) {
    s.bound[0] = s.bound[1] = 0;
    s.dirty = 1;
  }
}

// Reports the blend time once after a slot was marked or its assets changed, and 0 on repeats.
// After Player_MarkReplayModelSlots(0.5), binding the same pair twice gives 0.5 and then 0; a new
// pair gives 0.5 again, because the stored time is not used up. The answer is -1 when the slot
// does not exist.
float Player_BindReplayModelSlot(int32_t slot, uint32_t asset_a, uint32_t asset_b) {
  REPLAY_MODEL_SLOT* s = Player_GetReplayModelSlot(slot);
  if (!s) return -1.0f;
  if (s->bound[0] != asset_a || s->bound[1] != asset_b) {
    s->bound[0] = asset_a;
    s->bound[1] = asset_b;
    s->dirty = 1;
  }
  const float blend = s->dirty ? replay_codecs_local::g_slots.blend_time : 0.0f;
  s->dirty = 0;
  return blend;
}

float Player_GetReplayModelBlendTime() { return replay_codecs_local::g_slots.blend_time; }

void Player_SetReplayFlag(int32_t bit) {
  // The range test keeps the shift defined. Bits add up and are cleared only together, by
  // Player_FreeReplayModelSlots.
  if (bit >= 0 && bit < 32) replay_codecs_local::g_slots.flags |= 1u << bit;
}
uint32_t Player_GetReplayFlags() { return replay_codecs_local::g_slots.flags; }
