#include "shell/main/gameplay_services.h"

#include "camera/core/camera_operators.h"
#include "frontend/coaching/coaching_settings.h"
#include "gameplay/actors/actor_venue.h"
#include "gameplay/actors/get_back.h"
#include "gameplay/actors/team_tendencies.h"
#include "gameplay/players/match_teams.h"
#include "presentation/arena/arena_actors.h"
#include "presentation/flow/substitution_events.h"
#include "render/math/vector_length.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_records.h"

namespace gameplay_services_local {

// A session record is named to gameplay by its row copy, its first member;
// rows that are not the session's own have no slot.
int32_t PlayerSlot(const PLAYERDATA* row) {
  MATCH_PLAYER* record = reinterpret_cast<MATCH_PLAYER*>(const_cast<PLAYERDATA*>(row));
  return Main_IsGamePlayerRecord(record) ? Main_GetGamePlayerSlot(record) : -1;
}

}  // namespace gameplay_services_local

void Main_InstallGameplayServices() {
  GAMEPLAY_MATCH_TEAMS teams{};
  teams.home_first = &Main_GetHomeFirstPlayer;
  teams.home_next = &Main_GetHomeNextPlayer;
  teams.away_first = &Main_GetAwayFirstPlayer;
  teams.away_next = &Main_GetAwayNextPlayer;
  teams.player_slot = &gameplay_services_local::PlayerSlot;
  teams.coach_record = [](int32_t n) -> const void* { return Main_GetStaffRecord(n); };
  // No player model reports a height scale yet: the entry stays empty.
  Player_SetMatchTeams(&teams);

  ACTOR_VENUE_SERVICES venue{};
  venue.referee_scale = &Arena_GetRefereeScale;
  venue.coach_scale = &Arena_GetCoachScale;
  venue.cheerleader_scale = &Arena_GetCheerleaderScale;
  venue.mascot_scale = &Arena_GetMascotScale;
  venue.courtside_boy_scale = &Arena_GetCourtsideBoyScale;
  venue.camera_operator_scale = &Camera_GetOperatorScale;
  venue.camera_operator_mode = &Camera_GetOperatorMode;
  venue.mascot_forced = &Arena_MascotForced;
  venue.mascot_ready = &Arena_IsMascotReady;
  venue.ball_boy_ready = &Arena_IsBallBoyReady;
  venue.home_mascot_byte = &Arena_GetHomeMascotByte;
  venue.bench_marker_count = &Arena_GetBenchMarkerCount;
  venue.bench_marker = &Arena_GetBenchMarker;
  Actor_SetVenueServices(&venue);

  // No side's data flag word exists yet: that entry stays empty.
  ACTOR_LINEUP_SERVICES lineup{};
  lineup.coaching_byte = &FranchiseMenu_GetCoachingByte;
  lineup.match_active = &Main_GetActiveMatch;
  lineup.planned_player = &FranchiseMenu_GetPlannedPlayer;
  lineup.post_substitution = &Presentation_PostSinglePlayerSubstitutionEvent;
  Actor_SetLineupServices(&lineup);

  ACTOR_GET_BACK_SERVICES get_back{};
  get_back.reciprocal_length = &Util_ReciprocalLength;
  Actor_SetGetBackServices(&get_back);
}
