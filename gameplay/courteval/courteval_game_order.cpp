#include "gameplay/courteval/ball_events.h"
#include "gameplay/courteval/courteval_game_order.h"

#include "gameplay/ball/team_tendency_block.h"
#include "gameplay/courteval/ball_sounds.h"
#include "gameplay/courteval/court_events.h"
#include "gameplay/courteval/defender_slots.h"
#include "gameplay/courteval/event_glue.h"
#include "gameplay/courteval/free_throw_possession.h"
#include "gameplay/courteval/gameplay_snapshot.h"
#include "gameplay/courteval/guard_spot_double.h"
#include "gameplay/courteval/help_coordinator.h"
#include "gameplay/courteval/help_entries.h"
#include "gameplay/courteval/inbound_control.h"
#include "gameplay/courteval/matchup_pairs.h"
#include "gameplay/courteval/offence_roles.h"
#include "gameplay/courteval/play_record.h"
#include "gameplay/courteval/pass_release.h"
#include "gameplay/courteval/play_script.h"
#include "gameplay/courteval/possession_record.h"
#include "gameplay/courteval/scheme_hooks.h"
#include "gameplay/courteval/shot_meter.h"
#include "gameplay/courteval/situation_record.h"
#include "gameplay/courteval/team_control.h"
#include "gameplay/courteval/trap_machine.h"
#include "gameplay/courteval/zone_formations.h"
#include "gameplay/rules/team_history.h"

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
  CourtEval_InstallZoneFormations();
}

int32_t DrillOption_GetBallCount(int32_t*) { return 0; }

void CourtEval_UpdateOneOnOneSpacing(float) {}

void CourtEval_UpdateTendencyRecord(TEAM_GAME_RECORD* team) {
  const RULES_HISTORY_LINK* link = team ? Rules_GetHistoryLink(team) : nullptr;
  if (link && link->record && link->kind == RULES_LINK_ASSIGNED) Ball_UpdateTeamTendencies(team);
}
