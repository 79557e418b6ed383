// The team AI's substitution for an injured player: pending substitutions
// are applied and a bench player takes his place. The team AI's
// substitution choice does not exist yet, so nobody is brought in: the
// injured player stays where he is. Main thread only.
#pragma once

struct PLAYERDATA;

void TeamAI_SubstituteInjuredPlayer(PLAYERDATA* player);
