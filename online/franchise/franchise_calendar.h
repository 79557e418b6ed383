// The online franchise's calendar run: due games are simulated and due
// events run in date order (an event wins a tie) with no context and no
// user interruption, until nothing is due by the target. 1 when the target
// is reached, 0 when a step refused or the franchise cancel flag was
// raised. Main thread.
#pragma once
#include <cstdint>

#include "league/roster/league_date.h"

int32_t Online_AdvanceFranchiseCalendar(LEAGUE_DATE target);
