#include "gameplay/actors/team_possession.h"

void Actor_ResetTeamSideRecord(TEAM_POSSESSION_RECORD* record) {
  if (!record) return;
  *record = TEAM_POSSESSION_RECORD{};
  record->reset_low = -3.4028235e38f;
  record->reset_half = 0.5f;
}
