/*
 * Describes the rules' state record as three tables of fields and hands one table at a time to the
 * shared snapshot walk. The size query and the serializers use the same tables, so a field added
 * to a table changes both together. The record comes from Rules_GetState, which sets its defaults
 * on first use, so even an early snapshot works on an initialised record.
 */
#include "gameplay/rules/rules_snapshot.h"

#include <cstddef>

#include "gameplay/courteval/snapshot_fields.h"
#include "gameplay/rules/rules_state.h"

namespace rules_snapshot_local {

// Takes the offset from the member itself, so moving a member within the record needs no edit
// here. The count is in elements of the given kind, and the last value stays 0 for entries without
// a limit.
#define RSL_F(kind, field, count) {kind, static_cast<uint32_t>(offsetof(RULES_STATE, field)), count, 0}

// Team pointers get their own kind and are not listed as words, because an address from one run
// means nothing in another. Each court side is listed as five words from the start of its record,
// so a change to that layout must be matched here.
constexpr SNAPSHOT_FIELD kSection1[] = {
    RSL_F(SNAPSHOT_TEAM, offence, 1),
    RSL_F(SNAPSHOT_TEAM, defence, 1),
    RSL_F(SNAPSHOT_WORD, period, 1),
    RSL_F(SNAPSHOT_WORD, period_length, 1),
    RSL_F(SNAPSHOT_WORD, game_clock, 1),
    RSL_F(SNAPSHOT_WORD, shot_clock, 1),
    RSL_F(SNAPSHOT_WORD, shot_clock_length, 1),
    RSL_F(SNAPSHOT_WORD, clock_flags, 1),
    RSL_F(SNAPSHOT_WORD, court_corner, 2),
    RSL_F(SNAPSHOT_WORD, court_sides[0], 5),
    RSL_F(SNAPSHOT_WORD, court_sides[1], 5),
    RSL_F(SNAPSHOT_WORD, half_court, 1),
    RSL_F(SNAPSHOT_TEAM, inbound_team, 1),
};

constexpr SNAPSHOT_FIELD kSection2[] = {
    RSL_F(SNAPSHOT_ACTOR, restart_actor, 1),
    RSL_F(SNAPSHOT_WORD, restart_kind, 1),
    RSL_F(SNAPSHOT_WORD, inbound_spot, 4),
    RSL_F(SNAPSHOT_ACTOR, contest_actor, 1),
    RSL_F(SNAPSHOT_WORD, prompt_timer, 1),
    RSL_F(SNAPSHOT_WORD, flags, 1),
    RSL_F(SNAPSHOT_WORD, shot_situation, 1),
    RSL_F(SNAPSHOT_WORD, inbound_phase, 1),
    RSL_F(SNAPSHOT_WORD, dead_ball, 1),
    RSL_F(SNAPSHOT_WORD, made_basket, 1),
    RSL_F(SNAPSHOT_WORD, restart_count_left, 1),
    RSL_F(SNAPSHOT_PLAYER, exempt_player, 1),
    RSL_F(SNAPSHOT_WORD, inbound_start_time, 1),
    RSL_F(SNAPSHOT_ACTOR, protected_actor, 1),
    RSL_F(SNAPSHOT_WORD, restart_point, 4),
    RSL_F(SNAPSHOT_ACTOR, jumpers, 2),
    RSL_F(SNAPSHOT_TEAM, restart_team, 1),
    RSL_F(SNAPSHOT_ACTOR, inbounder, 1),
    RSL_F(SNAPSHOT_WORD, period_start, 1),
    RSL_F(SNAPSHOT_WORD, plan_refresh, 1),
    RSL_F(SNAPSHOT_WORD, backcourt, 1),
    RSL_F(SNAPSHOT_WORD, backcourt_inbound, 1),
    RSL_F(SNAPSHOT_WORD, free_throw_attempts, 2),
    RSL_F(SNAPSHOT_WORD, dead_ball_state, 1),
    RSL_F(SNAPSHOT_WORD, dead_ball_state_time, 1),
    RSL_F(SNAPSHOT_WORD, inbound_count, 1),
    RSL_F(SNAPSHOT_WORD, inbound_kind, 1),
};

// The contest count is written out in full because the macro cannot give a limit. Its limit is the
// length of the member array, so the two stay in step when that length changes.
constexpr SNAPSHOT_FIELD kSection3[] = {
    RSL_F(SNAPSHOT_WORD, slot_timers, RULES_SLOT_TIMERS),
    RSL_F(SNAPSHOT_WORD, shot_clock_rule, 1),
    RSL_F(SNAPSHOT_ACTOR, slot_actors, 6),
    RSL_F(SNAPSHOT_ACTOR, contest_members, RULES_CONTEST_MEMBERS),
    {SNAPSHOT_COUNT, static_cast<uint32_t>(offsetof(RULES_STATE, contest_count)), 1, RULES_CONTEST_MEMBERS},
    RSL_F(SNAPSHOT_WORD, set_shot, 1),
    RSL_F(SNAPSHOT_ACTOR, set_shooter, 1),
    RSL_F(SNAPSHOT_WORD, shot_attempt, 1),
    RSL_F(SNAPSHOT_WORD, drill_word, 1),
    RSL_F(SNAPSHOT_WORD, injury_handled, 1),
    RSL_F(SNAPSHOT_ACTOR, handover.reserved_actor, 1),
    RSL_F(SNAPSHOT_WORD, handover.word, 3),
};

#undef RSL_F

// Growing the state record past the walk's maximum stops the build here.
static_assert(sizeof(RULES_STATE) <= SNAPSHOT_MAX_RECORD, "the rules' record fits the field walk");

struct SECTION {
  const SNAPSHOT_FIELD* fields;
  int32_t count;
};
constexpr SECTION kSections[] = {{kSection1, static_cast<int32_t>(sizeof kSection1 / sizeof kSection1[0])},
                                 {kSection2, static_cast<int32_t>(sizeof kSection2 / sizeof kSection2[0])},
                                 {kSection3, static_cast<int32_t>(sizeof kSection3 / sizeof kSection3[0])}};

// The section is a zero-based index with no range test; the three callers below pass the constants
// 0 to 2.
int32_t Serialize(TEAMAI_STREAM* stream, int32_t section) {
  return Snapshot_SerializeFields(stream, Rules_GetState(), sizeof(RULES_STATE), kSections[section].fields,
                                  kSections[section].count);
}

}  // namespace rules_snapshot_local

// The number here is one less than the one in the serializer's name: the size for
// Rules_SerializeSnapshotSection2 is asked with 1.
uint32_t Rules_GetSnapshotSectionSize(int32_t section) {
  if (section < 0 || section > 2) return 0;
  return Snapshot_GetFieldsSize(rules_snapshot_local::kSections[section].fields,
                                rules_snapshot_local::kSections[section].count);
}

int32_t Rules_SerializeSnapshotSection1(TEAMAI_STREAM* stream) { return rules_snapshot_local::Serialize(stream, 0); }
int32_t Rules_SerializeSnapshotSection2(TEAMAI_STREAM* stream) { return rules_snapshot_local::Serialize(stream, 1); }
int32_t Rules_SerializeSnapshotSection3(TEAMAI_STREAM* stream) { return rules_snapshot_local::Serialize(stream, 2); }
