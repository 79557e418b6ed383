/*
 * Saves and restores the current ball through field tables that also give the section's size, so
 * the size, the check and the transfer cannot drift apart. The entry point tests the room left,
 * dry-runs a read on a second stream, then walks the real one. Both walks take the holder first
 * and the remaining fields after it.
 */
#include "gameplay/ball/core/ball_snapshot.h"

#include <cstddef>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/game_state/snapshot_fields.h"
#include "gameplay/rules/state/snapshot_stream.h"

namespace ball_snapshot_local {

#define BSL_F(kind, field, count) {kind, static_cast<uint32_t>(offsetof(GAME_BALL, field)), count, 0}

// The holder travels first and apart: it moves the ball's attachment.
constexpr SNAPSHOT_FIELD kHolder[] = {BSL_F(SNAPSHOT_ACTOR, holder, 1)};

// Row order is the stream layout, so a reader and a writer must share it. Actor pointers use their
// own kind and must not be listed as plain words. The ball's next and kinematic pointers are not
// listed, so the field walk leaves them alone.
constexpr SNAPSHOT_FIELD kFields[] = {
    BSL_F(SNAPSHOT_WORD, position, 4),
    BSL_F(SNAPSHOT_WORD, state, 1),
    BSL_F(SNAPSHOT_ACTOR, last_holder, 1),
    BSL_F(SNAPSHOT_WORD, flags, 1),
    BSL_F(SNAPSHOT_ACTOR, shooter, 1),
    BSL_F(SNAPSHOT_WORD, index, 1),
    BSL_F(SNAPSHOT_WORD, velocity, 4),
    BSL_F(SNAPSHOT_ACTOR, receiver, 1),
    BSL_F(SNAPSHOT_WORD, catch_kind, 1),
    BSL_F(SNAPSHOT_WORD, rebound_gate, 1),
    BSL_F(SNAPSHOT_WORD, shot_word, 1),
    BSL_F(SNAPSHOT_WORD, rebound_kind, 1),
    BSL_F(SNAPSHOT_WORD, touch_mark, 1),
    BSL_F(SNAPSHOT_WORD, catch_point, 4),
    BSL_F(SNAPSHOT_WORD, catch_time, 1),
    BSL_F(SNAPSHOT_WORD, catch_height_time, 1),
    BSL_F(SNAPSHOT_WORD, landing_point, 4),
    BSL_F(SNAPSHOT_WORD, landing_time, 1),
    BSL_F(SNAPSHOT_WORD, state_time, 1),
    BSL_F(SNAPSHOT_WORD, capture_flag, 1),
    BSL_F(SNAPSHOT_WORD, model_position, 4),
    BSL_F(SNAPSHOT_WORD, rotation, 4),
    BSL_F(SNAPSHOT_WORD, spin, 4),
    BSL_F(SNAPSHOT_WORD, render_time_offset, 1),
    BSL_F(SNAPSHOT_WORD, last_valid, 4),
    BSL_F(SNAPSHOT_WORD, recovery_deadline, 1),
    BSL_F(SNAPSHOT_WORD, hand_targets, 8),
    BSL_F(SNAPSHOT_WORD, previous_state, 1),
    BSL_F(SNAPSHOT_WORD, spin_word, 1),
    BSL_F(SNAPSHOT_ACTOR, hand_over_actor, 1),
    BSL_F(SNAPSHOT_WORD, contest_hold_value, 1),
    BSL_F(SNAPSHOT_WORD, contest_hold_until, 1),
    BSL_F(SNAPSHOT_WORD, countdown, 1),
};

#undef BSL_F

static_assert(sizeof(GAME_BALL) <= SNAPSHOT_MAX_RECORD, "the ball's record fits the field walk");

constexpr int32_t kFieldCount = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);

// A read puts the holder here and not in the ball, so Ball_SetHolder still finds the previous
// holder in place when it makes the change.
struct HOLDER {
  GAME_ACTOR* holder;
};

int32_t Walk(TEAMAI_STREAM* stream, GAME_BALL* ball, HOLDER* holder) {
  if (!Snapshot_SerializeFields(stream, holder, sizeof *holder, kHolder, 1)) return 0;
  // The check pass has another mode and so skips this call.
  if (stream->mode == TEAMAI_STREAM_READ) Ball_SetHolder(ball, holder->holder);
  return Snapshot_SerializeFields(stream, ball, sizeof *ball, kFields, kFieldCount);
}

}  // namespace ball_snapshot_local

namespace bsl = ball_snapshot_local;

uint32_t Ball_GetSnapshotSectionSize() {
  return Snapshot_GetFieldsSize(bsl::kHolder, 1) + Snapshot_GetFieldsSize(bsl::kFields, bsl::kFieldCount);
}

int32_t Ball_SerializeSnapshotSection(TEAMAI_STREAM* stream) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  // The cursor must not be past the end: a difference of -4 cast to unsigned below would look like
  // a huge amount of room.
  if (!stream || !ball || !stream->cursor || !stream->end || stream->cursor > stream->end) return 0;
  if (static_cast<uint64_t>(stream->end - stream->cursor) < Ball_GetSnapshotSectionSize()) return 0;
  bsl::HOLDER holder{ball->holder};
  if (stream->mode == TEAMAI_STREAM_READ) {
    // The holder moves the attachment at once, so the whole section is
    // checked before it.
    TEAMAI_STREAM check{stream->cursor, stream->end, TEAMAI_STREAM_CHECK};
    // The check advances its own cursor, so the real read still begins at the start of the
    // section.
    if (!bsl::Walk(&check, ball, &holder)) return 0;
  }
  uint8_t* const start = stream->cursor;
  if (!bsl::Walk(stream, ball, &holder)) {
    stream->cursor = start;
    return 0;
  }
  return 1;
}
