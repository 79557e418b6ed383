// The "OVERLAY" tokens on hostile token text, through the live and the
// replay handlers and the presentation subjects' "PT_SUBJECT" handler,
// with the default text package bound and no match running: every part
// must be read within the token and the output kept within the pipe. The
// first byte picks the handler, the second the ranking the leader rows
// list, the tombstone's mode and the slab's: a small league is the roster,
// its points ranked, its first team the tombstone's and its first player
// the stat rank's and the slab's; the second byte's top bit loads the
// week's award (the first team's first player, where the league keeps a
// schedule) of the kind the first byte's bits 2..3 give for the HUD's
// components.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/localize/localize.h"
#include "engine/text/pipe.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "league/season/awards.h"
#include "presentation/hud/league_data.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_text.h"
#include "presentation/overlay/ranking_rows.h"
#include "presentation/overlay/text/ranking_texts.h"
#include "script/bind/presentation_variables.h"
#include "stats/ranking/leader_tables.h"
#include "stats/value/stat_by_scope.h"
#include "tools/roster/roster_writer.h"
#include "presentation/overlay/subject_registers.h"
#include "tools/localize/default_texts.h"
#include "tools/localize/localize_writer.h"
#include "ui/text/game_text_parameters.h"

namespace {

void BindTexts() {
  static std::vector<uint8_t> table;
  static bool bound = false;
  if (bound) return;
  bound = true;
  if (!LocalizeWriter_Build(LocalizeWriter_DefaultTexts(), &table)) return;
  Util_GetLocalize().BindTable(table.data(), static_cast<uint32_t>(table.size()));
}

OVERLAY_ELEMENT* panel = nullptr;
const uint32_t kAwardWeek = RosterData_MakeDate(2011, 9, 19, 0, 0);

// The league, its points ranked over scope 20, the panel holding the stat
// rank and the slab's player.
void InstallLeague() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  RosterData_SetServices(nullptr);
  RosterData_SetInstallSteps(nullptr);
  RosterData_Init();
  ROSTER_WRITER w(2 * ROSTER_WRITER_SMALL_SIZE, 16 * 1024);
  if (RosterWriter_WriteLeague(&w, ROSTER_WRITER_DEFAULT_SEED, RosterWriter_SmallLeague()) != 1) return;
  if (RosterData_LoadFrom(RosterWriter_SavedForm(w.Blob()).data(), 1) != 1) return;
  for (int32_t t = 0; t < RosterData_GetTeamCount() && t < 2; ++t) {
    TEAMDATA* team = RosterData_GetTeam(t);
    for (int32_t i = 0; i < team->player_count; ++i)
      RosterData_SetPlayerSeasonStat(team->players[i].get(), team, STAT_SEASON_FIELD_TABLE[55].player, 40 - i - t);
  }
  Stats_ResetLeaderTables();
  const int32_t column = Overlay_GetStatRankingColumn(55);
  Stats_FinishRankingTable(column);
  Overlay_Init(Overlay_GetManager(), 0, 0);
  TEAMDATA* team = RosterData_GetTeam(0);
  PLAYERDATA* player = team && team->player_count ? team->players[0].get() : nullptr;
  panel = Overlay_Show(Overlay_GetManager(), Util_HashWideString(u"SlabOverlay", KZHASH_NO_LIMIT), 0);
  Overlay_SetElementRankingValue(panel, column, player, 20);
  if (OVERLAY_PARAMETER* p = panel ? Overlay_GetOrAddParameter(&panel->parameters, "PLAYER"_kzhash) : nullptr) {
    p->kind = 1;
    Overlay_SetParameterObject(p, 0, player);
  }
  Overlay_SetTombstoneTeam(team);
  Overlay_SetTombstonePlayer(player);
  SCRIPT_PRESENTATION_VARIABLES& v = Script_PresentationVariables();
  for (int32_t n = 0; n < SCRIPT_PRESENTATION_STATS; ++n) v.tombstone_stats[n] = v.slab_stats[n] = 55 + n;
  v.tombstone_scopes[0] = v.slab_scopes[0] = 20;
  v.tombstone_scopes[1] = v.slab_scopes[1] = 19;
  if (SCHEDULE* schedule = RosterData_GetSchedule()) {
    RosterData_SetWeeklyAward(schedule, player, 0, kAwardWeek);
    RosterData_SetMonthlyAwardA(schedule, player, 0, RosterData_GetDateMonth(kAwardWeek));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 4096) return 0;
  BindTexts();
  InstallLeague();
  const int32_t which = data[0] % 3;
  // The second byte: the ranking's kind (bit 0; bit 1 none), the tombstone
  // mode (bits 2..4) and the slab mode (bits 5..6).
  if (data[1] & 2) Overlay_ClearRanking();
  else Overlay_SelectRanking(55, 20, data[1] & 1);
  Script_PresentationVariables().tombstone_mode = (data[1] >> 2) % 5;
  Script_PresentationVariables().slab_mode = (data[1] >> 5) & 3;
  if (data[1] & 0x80) Presentation_LoadAwardsOfPeriod((data[0] >> 2) & 3, kAwardWeek, RosterData_MakeDate(2011, 9, 26, 0, 0));
  else Presentation_ClearAwards();
  data += 2;
  size -= 2;
  std::vector<char16_t> token(size / 2 + 1, 0);
  if (size >= 2) std::memcpy(token.data(), data, size & ~size_t{1});
  uint32_t space = OVERLAY_TOKEN_NAMESPACE;
  if (which == 0) Overlay_InstallTextHandler(), Overlay_SetTextHandlerElement(panel);
  else if (which == 1) Overlay_InstallReplayTextHandler();
  else Overlay_AttachSubjectTextHandler(), space = PT_SUBJECT_NAMESPACE;
  char16_t out[64] = {};
  KZSTRINGBUFFER pipe(out, 64);
  const char16_t* cursor = token.data();
  KZLOCALIZE_PARAMETER_HANDLER::Dispatch(GameText_GetParameterList(), &pipe, space, &cursor);
  if (cursor < token.data() || cursor > token.data() + token.size()) abort();
  if (pipe.Length() >= 64) abort();
  if (which == 0) Overlay_RemoveTextHandler();
  else if (which == 1) Overlay_RemoveReplayTextHandler();
  else Overlay_DetachSubjectTextHandler();
  return 0;
}
