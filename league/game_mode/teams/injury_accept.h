// The league's consent to an injury that happens during a match, asked
// before gameplay records it: it may refuse, or change the days. The
// league has no rule that refuses an in-game injury yet, so every injury
// is accepted with its days as given. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

// 1 when the injury may be recorded; 0 refuses. days may be changed.
int32_t GameMode_AcceptInjury(PLAYERDATA* player, int32_t minimum_days, int32_t type, int32_t* days);
