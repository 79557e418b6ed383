/*
 * Builds one possession's record from two sources: live values such as score, clock and offence,
 * and the running summary in the previous possession's record. The build clears the record, fills
 * the live part and stops there for possession 0, which gets starting values instead of history.
 * Later possessions copy the earlier summary first and then adjust it by comparing the old and new
 * margins. Since each record is derived from the one before it, the history must already hold that
 * one and the newest change of possession.
 */
#include "presentation/events/possession_info.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/roster/history/arena_records.h"
#include "presentation/events/possession_events.h"
#include "presentation/replay/director_events.h"
#include "stats/value/stat_value.h"

namespace possession_info_local {

// Zero cannot serve as the mark, because the first record stores 0 in lost_lead as a value of its
// own.
constexpr float kUnset = -1.0f;

// Saturates where a plain cast would wrap: a margin of 130 is stored as 127, not -126.
int8_t Byte(int32_t v) { return static_cast<int8_t>(std::clamp(v, -128, 127)); }

int32_t Score(int32_t side) { return Presentation_GetSideScore(side); }

// slots must be at least 1 because it is the divisor. A draw of 12 with 5 slots gives 12 % 5 + 1 =
// 3. The cast to unsigned keeps the remainder from going negative, and a slot without an actor
// yields the word 0.
uint32_t FeaturedPlayer(int32_t side, uint32_t slots) {
  const uint32_t slot = static_cast<uint32_t>(Util_GetRandomGenerator().Next()) % slots + 1;
  const GAME_ACTOR* actor = Player_FindBySlot(Player_GetTeamGameRecord(side), static_cast<int32_t>(slot));
  return Presentation_WindowWord(actor ? Actor_GetPlayerRow(actor) : nullptr);
}

// The side is found by comparing record pointers, so a non-null offence that is not side 0's
// record counts as side 1.
uint32_t OffenceWord() {
  const RULES_STATE* rules = Rules_GetState();
  const TEAM_GAME_RECORD* offence = rules ? rules->offence : nullptr;
  if (!offence) return 0;
  return Presentation_PossessionOffenceWord(offence == Player_GetTeamGameRecord(0) ? 0 : 1);
}

// Returns a pointer into the history's own event part, not a copy. It is null for possession 0 or
// when the opener has another id, so the caller must test it.
const PRESENTATION_POSSESSION_INFO* PreviousRecord(int32_t possession) {
  const DIRECTOR_EVENT* opener = possession > 0 ? Replay_GetPossessionOpener(possession - 1) : nullptr;
  if (!opener || opener->id != DIRECTOR_EVENT_POSSESSION_INFO) return nullptr;
  return static_cast<const PRESENTATION_POSSESSION_INFO*>(opener->part[0].get());
}

// The flow fields by how the margin moved from P to M, in the order the
// cases are tested; t is the newest change of possession's stamp.
void ApplyFlow(PRESENTATION_POSSESSION_INFO* r, int32_t m, int32_t p, float t) {
  // Margins are home minus away, and the first matching case wins. Going from p = -2 to m = 3
  // takes the first case, so the plain home lead near the end is not reached.
  PRESENTATION_POSSESSION_SIDE& h = r->home;
  PRESENTATION_POSSESSION_SIDE& a = r->away;
  if (m > 0 && p < 0) {
    h.fell_behind = h.lost_lead = h.ten_up_start = kUnset;
    a.fell_behind = a.lost_lead = t;
    a.ten_up_start = kUnset;
    ++r->lead_changes;
    r->last_leader = 1;
  } else if (m > 0 && p == 0) {
    h.fell_behind = h.lost_lead = h.ten_up_start = kUnset;
    a.fell_behind = t;
    a.ten_up_start = kUnset;
    // Breaking a tie counts as a lead change only when the other side led last. Away, tie, home
    // adds one; home, tie, home adds none, and neither does the first lead of the game.
    if (r->last_leader == 2) ++r->lead_changes;
    r->last_leader = 1;
  } else if (m >= 10 && p < 10) {
    h.fell_behind = h.lost_lead = kUnset;
    // From 8 to 11 both stamps are set. If the next margin is 13, the later m >= 10 case moves
    // last_ten alone and the start stays put.
    h.ten_up_start = h.last_ten = t;
    a.ten_up_start = kUnset;
    r->last_leader = 1;
  } else if (m < 0 && p > 0) {
    h.fell_behind = h.lost_lead = t;
    h.ten_up_start = kUnset;
    a.fell_behind = a.lost_lead = a.ten_up_start = kUnset;
    ++r->lead_changes;
    r->last_leader = 2;
  } else if (m < 0 && p == 0) {
    h.fell_behind = t;
    h.ten_up_start = kUnset;
    a.fell_behind = a.lost_lead = a.ten_up_start = kUnset;
    if (r->last_leader == 1) ++r->lead_changes;
    r->last_leader = 2;
  } else if (m <= -10 && p > -10) {
    h.ten_up_start = kUnset;
    a.fell_behind = a.lost_lead = kUnset;
    a.ten_up_start = a.last_ten = t;
    r->last_leader = 2;
  } else if (m == 0) {
    h.fell_behind = h.ten_up_start = kUnset;
    a.fell_behind = a.ten_up_start = kUnset;
    // Only the side that was ahead gets the stamp. A margin that stays at 0 changes neither stamp
    // nor the tie count.
    if (p > 0) h.lost_lead = t;
    if (p < 0) a.lost_lead = t;
    if (p != 0) ++r->times_tied;
  } else if (m >= 10) {
    h.fell_behind = h.lost_lead = kUnset;
    h.last_ten = t;
    a.ten_up_start = kUnset;
    r->last_leader = 1;
  } else if (m <= -10) {
    h.ten_up_start = kUnset;
    a.fell_behind = a.lost_lead = kUnset;
    a.last_ten = t;
    r->last_leader = 2;
  } else if (m > 0) {
    h.fell_behind = h.lost_lead = h.ten_up_start = kUnset;
    // The margin is 1 to 9 here, so a fall from 12 to 8 stamps last_ten at the moment the big lead
    // ended.
    if (p >= 10) h.last_ten = t;
    a.ten_up_start = kUnset;
    r->last_leader = 1;
  } else {
    h.ten_up_start = kUnset;
    a.fell_behind = a.lost_lead = a.ten_up_start = kUnset;
    if (p <= -10) a.last_ten = t;
    r->last_leader = 2;
  }
}

// Leaves out score and featured, which the caller has already filled for the new possession.
void CarrySide(PRESENTATION_POSSESSION_SIDE* side, const PRESENTATION_POSSESSION_SIDE& previous) {
  side->largest_lead = previous.largest_lead;
  side->fell_behind = previous.fell_behind;
  side->lost_lead = previous.lost_lead;
  side->ten_up_start = previous.ten_up_start;
  side->last_ten = previous.last_ten;
}

}  // namespace possession_info_local

namespace PIL = possession_info_local;

void Presentation_BuildPossessionInfo(PRESENTATION_POSSESSION_INFO* record) {
  if (!record) return;
  PRESENTATION_POSSESSION_INFO& r = *record;
  // The early returns below rely on these zeros for the fields they leave unfilled.
  std::memset(&r, 0, sizeof r);
  r.period = static_cast<uint8_t>(Rules_GetCurrentPeriod());
  r.clock = Rules_GetGameClock();
  r.home.score = static_cast<int16_t>(PIL::Score(0));
  r.away.score = static_cast<int16_t>(PIL::Score(1));
  r.direction = static_cast<int8_t>(Rules_GetOffenceDirection());

  // A rule word of 0 would otherwise become a division by zero in the slot draw.
  const uint32_t slots = std::max<uint32_t>(GameType_GetRuleWord(4), 1u);
  r.home.featured = PIL::FeaturedPlayer(0, slots);
  r.away.featured = PIL::FeaturedPlayer(1, slots);
  // No match state is ever restored from its snapshot, so the chance is
  // the live one.
  const float draw = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetRandomGenerator().Next()));
  const int32_t venue = RosterData_GetStadiumVenueId(GameMode_GetVenue());
  r.crowd_shot = draw < 0.3f && venue != 502 && venue != 503 ? 1 : 0;

  r.offence = PIL::OffenceWord();
  const int32_t possession = Replay_GetPossessionIndex();
  if (possession == 0) {
    for (PRESENTATION_POSSESSION_SIDE* side : {&r.home, &r.away}) {
      side->fell_behind = side->ten_up_start = side->last_ten = PIL::kUnset;
      side->lost_lead = 0.0f;
    }
    return;
  }
  const DIRECTOR_EVENT* change = Replay_FindEvent(DIRECTOR_EVENT_CHANGE_OF_POSSESSION);
  const PRESENTATION_POSSESSION_INFO* previous = PIL::PreviousRecord(possession);
  // Without both, the record keeps its live fields and zeros for the summary.
  if (!change || !previous) return;
  const float t = change->game_time;

  PIL::CarrySide(&r.home, previous->home);
  PIL::CarrySide(&r.away, previous->away);
  r.lead_changes = previous->lead_changes;
  r.times_tied = previous->times_tied;
  r.last_leader = previous->last_leader;

  const int32_t m = r.home.score - r.away.score;
  const int32_t p = previous->home.score - previous->away.score;
  // Starting from 0, the maximum never goes negative. At 54 to 60, m is -6: a home best of 3
  // stays, and an away best of 4 becomes 6.
  r.home.largest_lead = PIL::Byte(std::max<int32_t>(previous->home.largest_lead, m));
  r.away.largest_lead = PIL::Byte(std::max<int32_t>(previous->away.largest_lead, -m));
  if (r.offence != previous->offence) {
    // With an earlier streak_margin of 5 and m = 8, the move of 3 extends the streak; m = 6 would
    // reset it to 0.
    r.streak = std::abs(m - previous->streak_margin) >= 2 ? static_cast<uint8_t>(previous->streak + 1) : 0;
    r.streak_margin = PIL::Byte(m);
  } else {
    // Keeping the old base makes the next comparison span both possessions.
    r.streak_margin = previous->streak_margin;
  }
  // Edits the carried fields in place, so it must follow the copying above.
  PIL::ApplyFlow(&r, m, p, t);
}
