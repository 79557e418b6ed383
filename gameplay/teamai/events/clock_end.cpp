#include "gameplay/teamai/events/clock_end.h"

#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace teamai_clock_end_local {
CLOCK_END_SEAMS seams = {};
}  // namespace teamai_clock_end_local

namespace TCE = teamai_clock_end_local;

void TeamAI_SetClockEndSeams(const CLOCK_END_SEAMS* seams) { TCE::seams = seams ? *seams : CLOCK_END_SEAMS{}; }
const CLOCK_END_SEAMS& TeamAI_GetClockEndSeams() { return TCE::seams; }

void TeamAI_StartClockEndReactions() {
  const CLOCK_END_SEAMS& s = TCE::seams;
  if (s.clear_reaction_record) s.clear_reaction_record();
  const int32_t play_type = GameMode_GetPlayType();
  if (play_type != 4 && play_type != 5 && !GameMode_IsOverrideEnabled()) {
    TEAM_GAME_RECORD* a = Player_GetTeamGameRecord(0);
    TEAM_GAME_RECORD* b = Player_GetTeamGameRecord(1);
    if (Rules_GetScoreMargin(a) < 1) {
      // The first team behind or level: the second reacts first.
      if (s.reactions_first) s.reactions_first(b);
      if (s.reactions_second) s.reactions_second(a);
    } else {
      if (s.reactions_first) s.reactions_first(a);
      if (s.reactions_second) s.reactions_second(b);
      if (s.run_list_callbacks) s.run_list_callbacks();
    }
  }
  if (s.stop_play) s.stop_play(0);
}
