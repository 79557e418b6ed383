// The career's event log as the record book feeds it: an event is appended
// only while a career runs (league mode 3); until the career scenes keep
// their log, the events of a running career are held in a small ring that the
// career screens will read. Main thread.
#pragma once
#include <cstdint>

struct CAREER_EVENT {
  uint32_t date;  // LEAGUE_DATE
  int32_t code;   // 31 and 32 come from the record book
  int32_t scope;
  int32_t stat_row;
  int32_t team_slot;
};

struct CAREER_LOGGED_EVENT {
  CAREER_EVENT event;
  uint32_t logged;  // the date it was logged on
};

void Career_LogEvent(const CAREER_EVENT* event, uint32_t date);
int32_t Career_GetLoggedEventCount();
// The n-th latest event (0 the latest); null past the held ones.
const CAREER_LOGGED_EVENT* Career_GetLoggedEvent(int32_t n);
void Career_ClearEventLog();
