#include "league/records/record_install.h"

void RosterRecord_RefreshTeams() {}
void RosterRecord_ApplyPendingAssignments(ROSTERDATA*) {}
