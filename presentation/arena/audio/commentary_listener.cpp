/*
 * Turns director events into commentary events and chooses which variants of a line to queue.
 * Registration adds one static listener node to the director's list; its callback switches on the
 * event id and raises codes through the service table. The two play functions test for lines and
 * queue them through the same table. Any service may be null: queries then fall back to a default
 * and actions are skipped.
 */
#include "presentation/arena/audio/commentary_listener.h"

#include "engine/math/random.h"
#include "presentation/events/director_event_dispatch.h"
#include "presentation/replay/director_events.h"

namespace commentary_listener_local {
COMMENTARY_LISTENER_SERVICES services;
DIRECTOR_EVENT_LISTENER node{};

void Raise(int32_t code, const DIRECTOR_EVENT* event) {
  if (services.raise_game_event) services.raise_game_event(code, event);
}
int32_t Has(int32_t line, int32_t number, int32_t variant) {
  return services.has_line ? services.has_line(line, number, variant) : 0;
}
uint32_t Random() { return services.random ? services.random() : 0u; }

void CallScorer(const DIRECTOR_EVENT* event) {
  if (services.presentation_blocked && services.presentation_blocked()) return;
  const void* player = services.made_shot_player ? services.made_shot_player(event) : nullptr;
  if (!player) return;
  const uint32_t flags = services.player_flags ? services.player_flags(player) : 0u;
  // Either of these two flag bits suppresses the callout.
  if (flags & 0xC00u) return;
  const uint32_t id = services.player_id ? services.player_id(player) : 0u;
  // The callout takes the low 16 bits of the id: 0x12345 is passed as 0x2345.
  if (services.play_player_callout) services.play_player_callout(uint16_t(id & 0xFFFFu));
}
}  // namespace commentary_listener_local
namespace CLL = commentary_listener_local;

void Arena_SetCommentaryListenerServices(const COMMENTARY_LISTENER_SERVICES* services) {
  CLL::services = services ? *services : COMMENTARY_LISTENER_SERVICES{};
}
const COMMENTARY_LISTENER_SERVICES& Arena_GetCommentaryListenerServices() { return CLL::services; }

void Arena_RegisterCommentaryListener() {
  CLL::node = DIRECTOR_EVENT_LISTENER{};
  CLL::node.callback = &Arena_OnDirectorEventForCommentary;
  Presentation_AddDirectorEventListener(&CLL::node);
  // Runs only if the services were set before registration.
  if (CLL::services.clear_current_subject) CLL::services.clear_current_subject();
}

DIRECTOR_EVENT_LISTENER* Arena_GetCommentaryListener() { return &CLL::node; }

void Arena_OnDirectorEventForCommentary(int32_t, const DIRECTOR_EVENT* event) {
  if (!event) return;
  switch (event->id) {
    case 3:
      CLL::Raise(COMMENTARY_EVENT_MADE, event);
      CLL::CallScorer(event);
      break;
    case 4: {
      // Without a clock service the time reads as 1, so it never counts as expired.
      const float clock = CLL::services.game_clock ? CLL::services.game_clock() : 1.0f;
      const DIRECTOR_EVENT* foul =
          CLL::services.find_older_in_possession ? CLL::services.find_older_in_possession(event, 11) : nullptr;
      // A miss ends the shot at once only at zero on the clock or with an older event 11 in the
      // possession. Otherwise event 9, 10 or 26 raises the shot's end later.
      if (clock == 0.0f || foul) CLL::Raise(COMMENTARY_EVENT_SHOT_DONE, event);
      CLL::Raise(COMMENTARY_EVENT_MISS, event);
      break;
    }
    case 9:
      CLL::Raise(COMMENTARY_EVENT_SHOT_DONE, event);
      CLL::Raise(COMMENTARY_EVENT_OFFENSE_BOARD, event);
      break;
    case 10:
      CLL::Raise(COMMENTARY_EVENT_SHOT_DONE, event);
      CLL::Raise(COMMENTARY_EVENT_DEFENSE_BOARD, event);
      break;
    case 26:
      // The shot's end is raised with the earlier miss, not with event 26 itself; without a miss
      // in the possession nothing is raised.
      if (const DIRECTOR_EVENT* miss = CLL::services.find_in_possession ? CLL::services.find_in_possession(4) : nullptr)
        CLL::Raise(COMMENTARY_EVENT_SHOT_DONE, miss);
      break;
    case 104: {
      // Raises at most one event even if both sides changed, as the test stops at the first that
      // did.
      const auto changed = CLL::services.side_coach_settings_changed;
      if (changed && (changed(1) || changed(0))) CLL::Raise(COMMENTARY_EVENT_COACHING, event);
      break;
    }
    default: break;
  }
}

// The caller's variant is kept unless the line has both 3 and 4; then a draw up to 0.55 picks 4
// and a higher one 3.
void Arena_PlayCommentaryVariantPair(int32_t line, int32_t number, int32_t x, int32_t variant, int32_t extra) {
  if (CLL::Has(line, -1, 4) && CLL::Has(line, -1, 3))
    variant = Util_RandomBitsToFloat(CLL::Random()) <= 0.55f ? 4 : 3;
  if (CLL::services.queue_line) CLL::services.queue_line(line, number, x, variant, extra);
}

void Arena_PlayTwoPartCommentary(int32_t line, int32_t number, int32_t extra) {
  const int32_t has8 = CLL::Has(line, 1, 8), has7 = CLL::Has(line, 1, 7);
  if (!has8 && !has7) return;
  // Opening and closing variants go in fixed pairs, 7 with 10 and 8 with 9. When both openings
  // exist, the low random bit chooses.
  int32_t first = 7, second = 10;
  if (has8 && (!has7 || (CLL::Random() & 1u))) {
    first = 8;
    second = 9;
  }
  if (number == -1) {
    // Counts numbers from 1 up to the first gap: with 1, 2 and 4 present the count is 2, and a
    // random 5 gives 5 % 2 + 1 = 2.
    int32_t count = 0;
    while (count < COMMENTARY_TWO_PART_MAX_NUMBER && CLL::Has(line, count + 1, first)) ++count;
    number = count > 0 ? int32_t(CLL::Random() % uint32_t(count)) + 1 : 1;
  }
  // Closes only a sequence it opened itself, so one the caller already has open carries on past
  // these lines.
  const int32_t opened = !(CLL::services.is_sequence_open && CLL::services.is_sequence_open());
  if (opened && CLL::services.open_sequence) CLL::services.open_sequence();
  if (CLL::services.queue_line) {
    CLL::services.queue_line(line, number, -1, first, extra);
    if (CLL::Has(line, number, second)) CLL::services.queue_line(line, number, -1, second, extra);
  }
  if (opened && CLL::services.close_sequence) CLL::services.close_sequence();
}
