#include "gameplay/actors/team/team_coach_record.h"

void Actor_ResetTeamSideRecord(TeamCoachRecord* record) {
  if (!record) return;
  *record = TeamCoachRecord{};
  record->interval_reference_time = -3.4028235e38f;
  record->coach_value = 0.5f;
}
