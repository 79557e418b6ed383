#include "gameplay/rules/state/rules_snapshot.h"

#include <cstddef>

#include "gameplay/courteval/game_state/snapshot_fields.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/state/snapshot_stream.h"

namespace rules_snapshot_local {

#define RSL_F(kind, field, count) {kind, static_cast<uint32_t>(offsetof(RULES_STATE, field)), count, 0}
#define RSL_TIMER(node)                                                              \
  RSL_F(SNAPSHOT_WORD, node.value, 1), RSL_F(SNAPSHOT_WORD, node.rate, 1),               \
      {SNAPSHOT_TIMER_FLAGS, static_cast<uint32_t>(offsetof(RULES_STATE, node.timerFlags)), 1, 0}
#define RSL_COUNT(field, count, limit) \
  {SNAPSHOT_COUNT, static_cast<uint32_t>(offsetof(RULES_STATE, field)), count, limit}

// The most free throws one trip awards.
constexpr int32_t kMaxFreeThrows = 3;

constexpr SNAPSHOT_FIELD kFields[] = {
    // The head, whole.
    RSL_F(SNAPSHOT_WORD, inbound_spot, RULES_HEAD_BYTES / 4),
    // Offence and defence.
    RSL_F(SNAPSHOT_SIDE, offence, 1),
    RSL_F(SNAPSHOT_SIDE, defence, 1),
    // The clocks: each node as value, rate and flags.
    RSL_TIMER(game_clock),
    RSL_TIMER(shot_clock),
    RSL_TIMER(backcourt_clock),
    RSL_TIMER(throw_in_clock),
    RSL_TIMER(possession_clock),
    RSL_TIMER(lane_clocks[0]), RSL_TIMER(lane_clocks[1]), RSL_TIMER(lane_clocks[2]), RSL_TIMER(lane_clocks[3]),
    RSL_TIMER(lane_clocks[4]), RSL_TIMER(lane_clocks[5]), RSL_TIMER(lane_clocks[6]), RSL_TIMER(lane_clocks[7]),
    RSL_TIMER(lane_clocks[8]), RSL_TIMER(lane_clocks[9]), RSL_TIMER(lane_clocks[10]), RSL_TIMER(lane_clocks[11]),
    RSL_TIMER(lane_clocks[12]), RSL_TIMER(lane_clocks[13]), RSL_TIMER(lane_clocks[14]), RSL_TIMER(lane_clocks[15]),
    // The play words outside the head.
    RSL_F(SNAPSHOT_WORD, restart_kind, 1),
    RSL_F(SNAPSHOT_WORD, flags, 1),
    RSL_F(SNAPSHOT_WORD, half_court, 1),
    RSL_F(SNAPSHOT_WORD, shot_situation, 1),
    RSL_F(SNAPSHOT_WORD, inbound_phase, 1),
    RSL_F(SNAPSHOT_WORD, prompt_timer, 1),
    // The teams of the restart and the free-throw trip.
    RSL_F(SNAPSHOT_TEAM, inbound_team, 1),
    RSL_F(SNAPSHOT_TEAM, restart_team, 1),
    RSL_F(SNAPSHOT_ACTOR, restart_actor, 1),
    RSL_COUNT(restart_count_left, 1, kMaxFreeThrows),
    RSL_COUNT(free_throw_attempts, 2, kMaxFreeThrows),
    // The timing and the point values.
    RSL_F(SNAPSHOT_WORD, period_length, 1),
    RSL_F(SNAPSHOT_WORD, period_count, 1),
    RSL_F(SNAPSHOT_WORD, shot_clock_length, 1),
    RSL_F(SNAPSHOT_WORD, shot_clock_reset_length, 1),
    RSL_F(SNAPSHOT_WORD, inbound_shot_clock_minimum, 1),
    RSL_F(SNAPSHOT_WORD, three_point_value, 1),
    RSL_F(SNAPSHOT_WORD, two_point_value, 1),
    RSL_F(SNAPSHOT_WORD, free_throw_value, 1),
    RSL_F(SNAPSHOT_WORD, free_throw_in_flight, 1),
    // The restart and the inbound.
    RSL_F(SNAPSHOT_ACTOR, contest_actor, 1),
    RSL_F(SNAPSHOT_PLAYER, exempt_player, 1),
    RSL_F(SNAPSHOT_ACTOR, protected_actor, 1),
    RSL_F(SNAPSHOT_WORD, restart_point, 4),
    RSL_F(SNAPSHOT_ACTOR, jumpers, 2),
    RSL_F(SNAPSHOT_ACTOR, inbounder, 1),
    RSL_F(SNAPSHOT_WORD, period_start, 1),
    RSL_F(SNAPSHOT_WORD, plan_refresh, 1),
    RSL_F(SNAPSHOT_WORD, backcourt_inbound, 1),
    RSL_F(SNAPSHOT_WORD, dead_ball_state, 1),
    RSL_F(SNAPSHOT_WORD, dead_ball_state_time, 1),
    RSL_F(SNAPSHOT_WORD, inbound_count, 1),
    RSL_F(SNAPSHOT_WORD, inbound_kind, 1),
    // The slots, the contest group, the shot and the hand-over.
    RSL_F(SNAPSHOT_WORD, shot_clock_rule, 1),
    RSL_F(SNAPSHOT_ACTOR, slot_actors, 6),
    RSL_F(SNAPSHOT_ACTOR, contest_members, RULES_CONTEST_MEMBERS),
    RSL_COUNT(contest_count, 1, RULES_CONTEST_MEMBERS),
    RSL_F(SNAPSHOT_WORD, set_shot, 1),
    RSL_F(SNAPSHOT_ACTOR, set_shooter, 1),
    RSL_F(SNAPSHOT_WORD, shot_attempt, 1),
    RSL_F(SNAPSHOT_WORD, drill_word, 1),
    RSL_F(SNAPSHOT_WORD, injury_handled, 1),
    RSL_F(SNAPSHOT_ACTOR, handover.reserved_actor, 1),
    RSL_F(SNAPSHOT_WORD, handover.word, 3),
    // The court: its corner and both sides.
    RSL_F(SNAPSHOT_WORD, court_corner, 2),
    RSL_F(SNAPSHOT_WORD, court_sides, 14),
    // The change of possession's words.
    RSL_F(SNAPSHOT_TEAM, last_defending_team, 1),
    RSL_F(SNAPSHOT_WORD, pending_condition, 1),
    RSL_F(SNAPSHOT_WORD, play_call_started, 1),
};
static_assert(sizeof(RULES_COURT_SIDE) * 2 == 56, "the side records travel as one 56-byte block");

#undef RSL_COUNT
#undef RSL_TIMER
#undef RSL_F

static_assert(sizeof(RULES_STATE) <= SNAPSHOT_MAX_RECORD, "the rules' record fits the field walk");

constexpr int32_t kFieldCount = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);

// The pending free-throw award of the scoring words: its shooter, kind,
// shots awarded and shots left (its kind is the rules state's as well).
#define RSL_AWARD(kind, field, limit) \
  {kind, static_cast<uint32_t>(offsetof(RULES_SCORING_STATE, award.field)), 1, limit}
constexpr SNAPSHOT_FIELD kAwardFields[] = {
    RSL_AWARD(SNAPSHOT_ACTOR, shooter, 0),
    RSL_AWARD(SNAPSHOT_WORD, kind, 0),
    RSL_AWARD(SNAPSHOT_COUNT, awarded, kMaxFreeThrows),
    RSL_AWARD(SNAPSHOT_COUNT, left, kMaxFreeThrows),
};
#undef RSL_AWARD
static_assert(sizeof(RULES_SCORING_STATE) <= SNAPSHOT_MAX_RECORD, "the scoring record fits the field walk");
constexpr int32_t kAwardFieldCount = static_cast<int32_t>(sizeof kAwardFields / sizeof kAwardFields[0]);

int32_t Walk(TEAMAI_STREAM* stream) {
  return Snapshot_SerializeFields(stream, Rules_GetState(), sizeof(RULES_STATE), kFields, kFieldCount) &&
         Snapshot_SerializeFields(stream, Rules_GetScoringState(), sizeof(RULES_SCORING_STATE), kAwardFields,
                                  kAwardFieldCount);
}

}  // namespace rules_snapshot_local

uint32_t Rules_GetSnapshotSize() {
  namespace L = rules_snapshot_local;
  return Snapshot_GetFieldsSize(L::kFields, L::kFieldCount) + Snapshot_GetFieldsSize(L::kAwardFields, L::kAwardFieldCount);
}

int32_t Rules_SnapshotRulesState(TEAMAI_STREAM* stream) {
  if (!stream) return 0;
  // The two records are read as one: both are checked before either is
  // stored, so a refused award leaves the rules state untouched too.
  if (stream->mode == TEAMAI_STREAM_READ) {
    TEAMAI_STREAM check = *stream;
    check.mode = TEAMAI_STREAM_CHECK;
    if (!rules_snapshot_local::Walk(&check)) return 0;
  }
  uint8_t* const start = stream->cursor;
  if (!rules_snapshot_local::Walk(stream)) {
    stream->cursor = start;
    return 0;
  }
  if (stream->mode == TEAMAI_STREAM_READ) Rules_SetFreeThrowKind(Rules_GetScoringState()->award.kind);
  return 1;
}
