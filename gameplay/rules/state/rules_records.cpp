/*
 * Keeps the small rules records in one static block and hands out pointers into it. A reset
 * overwrites the block in place, so pointers taken earlier stay valid and read the cleared values.
 */
#include "gameplay/rules/state/rules_records.h"

namespace rules_records_local {

struct RECORDS {
  RULES_CONTACT_RECORD contact;
  RULES_FIVE_WORDS second;
  RULES_FIVE_WORDS second_previous;
  GameTimer possession_timer;
  RULES_SITUATION_CODE situation;
  RULES_SCREEN_CALL screen_call;
};

// Built on the first call, so the timer is initialised before any caller can reach it.
RECORDS& Records() {
  static RECORDS records = [] {
    RECORDS r{};
    GameTimer_Init(&r.possession_timer);
    return r;
  }();
  return records;
}

}  // namespace rules_records_local

RULES_CONTACT_RECORD* Rules_GetContactRecord() { return &rules_records_local::Records().contact; }
RULES_FIVE_WORDS* Rules_GetSecondRecord() { return &rules_records_local::Records().second; }
RULES_FIVE_WORDS* Rules_GetPreviousSecondRecord() { return &rules_records_local::Records().second_previous; }
GameTimer* Rules_GetPossessionTimer() { return &rules_records_local::Records().possession_timer; }
RULES_SITUATION_CODE* Rules_GetSituationCode() { return &rules_records_local::Records().situation; }
RULES_SCREEN_CALL* Rules_GetScreenCall() { return &rules_records_local::Records().screen_call; }

void Rules_ResetRecords() {
  rules_records_local::RECORDS& r = rules_records_local::Records();
  // The timer must be detached before the assignment overwrites its node, and initialised again
  // after it, since the assignment leaves it merely zeroed.
  GameTimer_Detach(&r.possession_timer);
  r = rules_records_local::RECORDS{};
  GameTimer_Init(&r.possession_timer);
}
