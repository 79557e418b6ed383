#include "gameplay/courteval/possession/ball_events.h"
#include "gameplay/courteval/game_state/courteval_game_order.h"

#include "gameplay/ball/plays/team_tendency_block.h"
#include "gameplay/courteval/presentation/ball_sounds.h"
#include "gameplay/courteval/possession/court_events.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/possession/event_glue.h"
#include "gameplay/courteval/possession/free_throw_possession.h"
#include "gameplay/courteval/game_state/gameplay_snapshot.h"
#include "gameplay/courteval/defence/guard_spot_double.h"
#include "gameplay/courteval/defence/help_coordinator.h"
#include "gameplay/courteval/defence/help_entries.h"
#include "gameplay/courteval/possession/inbound_control.h"
#include "gameplay/courteval/defence/matchup_pairs.h"
#include "gameplay/courteval/offence/offence_roles.h"
#include "gameplay/courteval/offence/play_record.h"
#include "gameplay/courteval/possession/pass_release.h"
#include "gameplay/courteval/offence/play_script.h"
#include "gameplay/courteval/possession/possession_record.h"
#include "gameplay/courteval/defence/scheme_hooks.h"
#include "gameplay/courteval/presentation/shot_meter.h"
#include "gameplay/courteval/offence/situation_record.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/courteval/defence/trap_machine.h"
#include "gameplay/courteval/defence/zone_formations.h"
#include "gameplay/courteval/game_state/point_marks.h"
#include "gameplay/rules/history/team_history.h"

void CourtEval_ResetModuleState() {
  CourtEval_ResetTeamControls();
  CourtEval_ResetSchemeHooks();
  CourtEval_ResetHelpEntries();
  CourtEval_ResetHelpValues();
  CourtEval_ResetOffenceBlock();
  CourtEval_ResetDefenderSlots();
  CourtEval_ResetMatchupPairs();
  CourtEval_ResetTrapMachine();
  CourtEval_ResetSituationRecords();
  CourtEval_ResetPlayRecords();
  CourtEval_ResetScripts();
  CourtEval_ResetPossessionRecord();
  CourtEval_ResetPassRelease();
  CourtEval_ResetEventGlue();
  CourtEval_ResetBallEvents();
  CourtEval_ResetInboundSetUp();
  CourtEval_ResetEventRecord();
  CourtEval_ResetShotMeter();
  CourtEval_ResetSnapshotKeeper();
  CourtEval_ResetBallSoundTimers();
  CourtEval_ResetCourtEvents();
  CourtEval_ClearDoubleTeamRecord();
  CourtEval_ClearPointsMarks();
  CourtEval_InstallZoneFormations();
}

int32_t DrillOption_GetBallCount(int32_t*) { return 0; }

void CourtEval_UpdateOneOnOneSpacing(float) {}

void CourtEval_UpdateTendencyRecord(TEAM_GAME_RECORD* team) {
  const RULES_HISTORY_LINK* link = team ? Rules_GetHistoryLink(team) : nullptr;
  if (link && link->record && link->kind == RULES_LINK_ASSIGNED) Ball_UpdateTeamTendencies(team);
}
