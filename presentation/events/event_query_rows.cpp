#include "presentation/events/event_query_rows.h"

#include "presentation/events/possession_events.h"
#include "presentation/replay/director_events.h"

namespace event_query_rows_local {

// {shooter, team, class, outcome, zone, distance, countdown, 0, no player,
// no team} of the count filter, then of the stop filter; each row's
// comment names what the two take ("own": the club's side, "opp": the
// other side; "k5 two" and "k5 three": kind 5 worth 2 and 3; "prop 4" and
// "prop 3": distance classes 4 and 3).
constexpr PRESENTATION_EVENT_QUERY_ROW kRows[PRESENTATION_EVENT_QUERY_ROWS] = {
    {{1, 0, 0, 1, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 2, 0, 0, 1, 0, 0, 0}},  // 0: made | missed
    {{1, 0, 0, 2, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 1, 0, 0, 1, 0, 0, 0}},  // 1: missed | made
    {{1, 0, 0, 1, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 6, 0, 0, 0}},  // 2: made | any
    {{1, 0, 0, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 6, 0, 0, 0}},  // 3: made | own
    {{1, 0, 0, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 6, 0, 0, 0}},  // 4: made | own, made
    {{1, 0, 0, 0, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 6, 0, 0, 0}},  // 5: any | own
    {{1, 0, 0, 1, 0, 0, 1, 0, 0, 0}, {0, 2, 0, 1, 0, 0, 1, 0, 0, 0}},  // 6: made | opp, made
    {{1, 0, 0, 1, 0, 0, 1, 0, 0, 0}, {0, 2, 0, 0, 0, 0, 1, 0, 0, 0}},  // 7: made | opp
    {{1, 0, 0, 0, 0, 0, 1, 0, 0, 0}, {0, 2, 0, 1, 0, 0, 1, 0, 0, 0}},  // 8: any | opp, made
    {{1, 0, 0, 0, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 1, 0, 0, 0}},  // 9: any | own
    {{1, 0, 0, 1, 1, 0, 1, 0, 0, 0}, {1, 0, 0, 2, 1, 0, 1, 0, 0, 0}},  // 10: made, zone 1 | missed, zone 1
    {{1, 0, 0, 2, 1, 0, 1, 0, 0, 0}, {1, 0, 0, 1, 1, 0, 1, 0, 0, 0}},  // 11: missed, zone 1 | made, zone 1
    {{1, 0, 0, 1, 1, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 6, 0, 0, 0}},  // 12: made, zone 1 | zone 1
    {{1, 0, 0, 1, 1, 0, 1, 0, 0, 0}, {1, 0, 0, 1, 0, 0, 6, 0, 0, 0}},  // 13: made, zone 1 | made
    {{1, 0, 0, 1, 1, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 6, 0, 0, 0}},  // 14: made, zone 1 | any
    {{1, 0, 0, 0, 1, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 6, 0, 0, 0}},  // 15: zone 1 | any
    {{1, 0, 1, 1, 0, 0, 1, 0, 0, 0}, {1, 0, 1, 2, 0, 0, 1, 0, 0, 0}},  // 16: kind 3, made | kind 3, missed
    {{1, 0, 1, 2, 0, 0, 1, 0, 0, 0}, {1, 0, 1, 1, 0, 0, 1, 0, 0, 0}},  // 17: kind 3, missed | kind 3, made
    {{1, 0, 1, 0, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 6, 0, 0, 0}},  // 18: kind 3 | any
    {{1, 0, 1, 1, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 1, 0, 0, 6, 0, 0, 0}},  // 19: kind 3, made | made
    {{1, 0, 2, 1, 0, 0, 1, 0, 0, 0}, {1, 0, 2, 2, 0, 0, 1, 0, 0, 0}},  // 20: kind 4, made | kind 4, missed
    {{1, 0, 2, 2, 0, 0, 1, 0, 0, 0}, {1, 0, 2, 1, 0, 0, 1, 0, 0, 0}},  // 21: kind 4, missed | kind 4, made
    {{1, 0, 2, 0, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 6, 0, 0, 0}},  // 22: kind 4 | any
    {{1, 0, 2, 1, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 1, 0, 0, 6, 0, 0, 0}},  // 23: kind 4, made | made
    {{1, 0, 3, 1, 0, 0, 1, 0, 0, 0}, {1, 0, 3, 2, 0, 0, 1, 0, 0, 0}},  // 24: k5 two, made | k5 two, missed
    {{1, 0, 3, 2, 0, 0, 1, 0, 0, 0}, {1, 0, 3, 1, 0, 0, 1, 0, 0, 0}},  // 25: k5 two, missed | k5 two, made
    {{1, 0, 3, 0, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 6, 0, 0, 0}},  // 26: k5 two | any
    {{1, 0, 3, 1, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 1, 0, 0, 6, 0, 0, 0}},  // 27: k5 two, made | made
    {{1, 0, 3, 1, 0, 0, 1, 0, 0, 0}, {1, 0, 3, 0, 0, 0, 6, 0, 0, 0}},  // 28: k5 two, made | k5 two
    {{1, 0, 4, 1, 0, 0, 1, 0, 0, 0}, {1, 0, 4, 2, 0, 0, 1, 0, 0, 0}},  // 29: k5 three, made | k5 three, missed
    {{1, 0, 4, 2, 0, 0, 1, 0, 0, 0}, {1, 0, 4, 1, 0, 0, 1, 0, 0, 0}},  // 30: k5 three, missed | k5 three, made
    {{1, 0, 4, 0, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 6, 0, 0, 0}},  // 31: k5 three | any
    {{1, 0, 4, 1, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 1, 0, 0, 6, 0, 0, 0}},  // 32: k5 three, made | made
    {{1, 0, 4, 1, 0, 0, 1, 0, 0, 0}, {1, 0, 4, 0, 0, 0, 6, 0, 0, 0}},  // 33: k5 three, made | k5 three
    {{1, 0, 0, 0, 0, 2, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 6, 0, 0, 0}},  // 34: prop 3 | any
    {{1, 0, 0, 0, 0, 1, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 6, 0, 0, 0}},  // 35: prop 4 | any
    {{1, 0, 0, 1, 0, 2, 1, 0, 0, 0}, {1, 0, 0, 1, 0, 0, 6, 0, 0, 0}},  // 36: made, prop 3 | made
    {{1, 0, 0, 1, 0, 1, 1, 0, 0, 0}, {1, 0, 0, 1, 0, 0, 6, 0, 0, 0}},  // 37: made, prop 4 | made
    {{1, 0, 0, 2, 0, 2, 1, 0, 0, 0}, {1, 0, 0, 2, 0, 0, 6, 0, 0, 0}},  // 38: missed, prop 3 | missed
    {{1, 0, 0, 2, 0, 1, 1, 0, 0, 0}, {1, 0, 0, 2, 0, 0, 6, 0, 0, 0}},  // 39: missed, prop 4 | missed
    {{1, 0, 0, 1, 0, 2, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 6, 0, 0, 0}},  // 40: made, prop 3 | any
    {{0, 1, 0, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 2, 0, 0, 1, 0, 0, 0}},  // 41: own, made | own, missed
    {{0, 1, 0, 2, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 1, 0, 0, 0}},  // 42: own, missed | own, made
    {{0, 1, 0, 0, 0, 0, 1, 0, 0, 0}, {0, 2, 0, 0, 0, 0, 1, 0, 0, 0}},  // 43: own | opp
    {{0, 1, 0, 0, 0, 0, 1, 0, 0, 0}, {0, 2, 0, 1, 0, 0, 1, 0, 0, 0}},  // 44: own | opp, made
    {{0, 1, 0, 1, 0, 0, 1, 0, 0, 0}, {0, 2, 0, 1, 0, 0, 1, 0, 0, 0}},  // 45: own, made | opp, made
    {{0, 1, 0, 1, 0, 0, 1, 0, 0, 0}, {0, 2, 0, 0, 0, 0, 1, 0, 0, 0}},  // 46: own, made | opp
    {{0, 1, 0, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 6, 0, 0, 0}},  // 47: own, made | own
    {{0, 1, 0, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 12, 0, 0, 0}},  // 48: own, made | own
    {{0, 1, 0, 1, 1, 0, 1, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 6, 0, 0, 0}},  // 49: own, made, zone 1 | own, made
    {{0, 1, 0, 1, 1, 0, 1, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 12, 0, 0, 0}},  // 50: own, made, zone 1 | own, made
    {{0, 1, 0, 1, 1, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 6, 0, 0, 0}},  // 51: own, made, zone 1 | own
    {{0, 1, 0, 1, 1, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 12, 0, 0, 0}},  // 52: own, made, zone 1 | own
    {{0, 1, 0, 1, 1, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 1, 0, 6, 0, 0, 0}},  // 53: own, made, zone 1 | own, zone 1
    {{0, 1, 0, 1, 1, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 1, 0, 12, 0, 0, 0}},  // 54: own, made, zone 1 | own, zone 1
    {{0, 1, 0, 1, 1, 0, 1, 0, 0, 0}, {0, 1, 0, 2, 1, 0, 1, 0, 0, 0}},  // 55: own, made, zone 1 | own, missed, zone 1
    {{0, 1, 0, 2, 1, 0, 1, 0, 0, 0}, {0, 1, 0, 1, 1, 0, 1, 0, 0, 0}},  // 56: own, missed, zone 1 | own, made, zone 1
    {{0, 1, 0, 0, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 6, 0, 0, 0}},  // 57: own | own
    {{0, 1, 0, 0, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 12, 0, 0, 0}},  // 58: own | own
    {{0, 1, 1, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 6, 0, 0, 0}},  // 59: own, kind 3, made | own, made
    {{0, 1, 1, 0, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 6, 0, 0, 0}},  // 60: own, kind 3 | own
    {{0, 1, 1, 0, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 12, 0, 0, 0}},  // 61: own, kind 3 | own
    {{0, 1, 1, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 1, 2, 0, 0, 1, 0, 0, 0}},  // 62: own, kind 3, made | own, kind 3, missed
    {{0, 1, 1, 2, 0, 0, 1, 0, 0, 0}, {0, 1, 1, 1, 0, 0, 1, 0, 0, 0}},  // 63: own, kind 3, missed | own, kind 3, made
    {{0, 1, 2, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 6, 0, 0, 0}},  // 64: own, kind 4, made | own, made
    {{0, 1, 2, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 12, 0, 0, 0}},  // 65: own, kind 4, made | own, made
    {{0, 1, 2, 0, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 6, 0, 0, 0}},  // 66: own, kind 4 | own
    {{0, 1, 2, 0, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 12, 0, 0, 0}},  // 67: own, kind 4 | own
    {{0, 1, 2, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 2, 2, 0, 0, 1, 0, 0, 0}},  // 68: own, kind 4, made | own, kind 4, missed
    {{0, 1, 2, 2, 0, 0, 1, 0, 0, 0}, {0, 1, 2, 1, 0, 0, 1, 0, 0, 0}},  // 69: own, kind 4, missed | own, kind 4, made
    {{0, 1, 3, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 6, 0, 0, 0}},  // 70: own, k5 two, made | own, made
    {{0, 1, 3, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 12, 0, 0, 0}},  // 71: own, k5 two, made | own, made
    {{0, 1, 3, 0, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 6, 0, 0, 0}},  // 72: own, k5 two | own
    {{0, 1, 3, 0, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 12, 0, 0, 0}},  // 73: own, k5 two | own
    {{0, 1, 3, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 3, 0, 0, 0, 6, 0, 0, 0}},  // 74: own, k5 two, made | own, k5 two
    {{0, 1, 3, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 3, 0, 0, 0, 12, 0, 0, 0}},  // 75: own, k5 two, made | own, k5 two
    {{0, 1, 3, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 3, 2, 0, 0, 1, 0, 0, 0}},  // 76: own, k5 two, made | own, k5 two, missed
    {{0, 1, 1, 2, 0, 0, 1, 0, 0, 0}, {0, 1, 1, 1, 0, 0, 1, 0, 0, 0}},  // 77: own, kind 3, missed | own, kind 3, made
    {{0, 1, 4, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 6, 0, 0, 0}},  // 78: own, k5 three, made | own, made
    {{0, 1, 4, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 12, 0, 0, 0}},  // 79: own, k5 three, made | own, made
    {{0, 1, 4, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 4, 0, 0, 0, 6, 0, 0, 0}},  // 80: own, k5 three, made | own, k5 three
    {{0, 1, 4, 0, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 6, 0, 0, 0}},  // 81: own, k5 three | own
    {{0, 1, 4, 0, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 12, 0, 0, 0}},  // 82: own, k5 three | own
    {{0, 1, 4, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 4, 2, 0, 0, 1, 0, 0, 0}},  // 83: own, k5 three, made | own, k5 three, missed
    {{0, 1, 4, 2, 0, 0, 1, 0, 0, 0}, {0, 1, 4, 1, 0, 0, 1, 0, 0, 0}},  // 84: own, k5 three, missed | own, k5 three, made
    {{0, 1, 0, 1, 0, 2, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 6, 0, 0, 0}},  // 85: own, made, prop 3 | own
    {{0, 1, 0, 1, 0, 2, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 12, 0, 0, 0}},  // 86: own, made, prop 3 | own
    {{0, 1, 0, 0, 0, 2, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 6, 0, 0, 0}},  // 87: own, prop 3 | own
    {{0, 1, 0, 0, 0, 2, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 12, 0, 0, 0}},  // 88: own, prop 3 | own
    {{0, 1, 0, 0, 0, 1, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 6, 0, 0, 0}},  // 89: own, prop 4 | own
    {{0, 1, 0, 0, 0, 1, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 12, 0, 0, 0}},  // 90: own, prop 4 | own
    {{0, 1, 0, 1, 0, 2, 1, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 6, 0, 0, 0}},  // 91: own, made, prop 3 | own, made
    {{0, 1, 0, 1, 0, 2, 1, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 12, 0, 0, 0}},  // 92: own, made, prop 3 | own, made
    {{0, 1, 0, 1, 0, 1, 1, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 6, 0, 0, 0}},  // 93: own, made, prop 4 | own, made
    {{0, 1, 0, 1, 0, 1, 1, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 12, 0, 0, 0}},  // 94: own, made, prop 4 | own, made
    {{0, 1, 0, 2, 0, 2, 1, 0, 0, 0}, {0, 1, 0, 2, 0, 0, 6, 0, 0, 0}},  // 95: own, missed, prop 3 | own, missed
    {{0, 1, 0, 2, 0, 2, 1, 0, 0, 0}, {0, 1, 0, 2, 0, 0, 12, 0, 0, 0}},  // 96: own, missed, prop 3 | own, missed
    {{0, 1, 0, 2, 0, 1, 1, 0, 0, 0}, {0, 1, 0, 2, 0, 0, 6, 0, 0, 0}},  // 97: own, missed, prop 4 | own, missed
    {{0, 1, 0, 2, 0, 1, 1, 0, 0, 0}, {0, 1, 0, 2, 0, 0, 12, 0, 0, 0}},  // 98: own, missed, prop 4 | own, missed
};

}  // namespace event_query_rows_local

namespace EQR = event_query_rows_local;

const PRESENTATION_EVENT_QUERY_ROW* Presentation_GetEventQueryRow(int32_t n) {
  return n >= 0 && n < PRESENTATION_EVENT_QUERY_ROWS ? &EQR::kRows[n] : nullptr;
}

int32_t ScriptBind_RunShotQuery(int32_t n, const PLAYERDATA* player, const TEAMDATA* club, int32_t* count) {
  int32_t counted = 0;
  const PRESENTATION_EVENT_QUERY_ROW* row = Presentation_GetEventQueryRow(n);
  // A club that is neither side of the match is no club.
  const uint32_t side = !club                              ? 0u
                        : club == Presentation_GetSideTeam(0) ? 1u
                        : club == Presentation_GetSideTeam(1) ? 2u
                                                              : 0u;
  int32_t complete = 0;
  if (row && side) {
    PRESENTATION_EVENT_QUERY_ROW q = *row;
    q.count.player = q.stop.player = Presentation_WindowWord(player);
    q.count.team = q.stop.team = side;
    counted = Presentation_FoldDirectorEvents(DIRECTOR_EVENT_SHOT_OUTCOME, &Presentation_MatchShotOutcome, &q.count,
                                              &Presentation_MatchShotOutcome, &q.stop, &complete);
  }
  if (count) *count = counted;
  return complete;
}
