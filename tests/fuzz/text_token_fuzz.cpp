// The game's token expanders and argument writers on hostile token text, as
// a localization package holds it: the first byte picks the vocabulary
// (player, team, staff, pick, proposal, venue, play-log line, position,
// simulated team totals, prospect, box-score line, record entry, dated
// message, season average, numbered list, record holder, franchise notice,
// playoff series, group entry, timeline, the drill texts over a session
// of the picked kind and mode; from 240 the career-mode and game-mode
// vocabularies) or writer (name parts, clock, days
// away, money, height, ordinal, date, countdown, zone), the
// rest is the UTF-16 token. Records are small made-up ones in the address
// window. Every name must be read within the text and the output kept
// within the pipe.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "engine/memory/window.h"
#include "engine/text/pipe.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "ui/text/drill_text.h"
#include "ui/text/coach_text.h"
#include "league/roster/history/record_book.h"
#include "ui/text/date_text.h"
#include "ui/text/franchise_notice_text.h"
#include "ui/text/franchise_time_text.h"
#include "ui/text/online_league_text.h"
#include "ui/text/record_parameters.h"
#include "ui/text/timeline_text.h"
#include "ui/text/career_mode_text.h"
#include "ui/text/tokens/bracket_tokens.h"
#include "ui/text/tokens/box_score_tokens.h"
#include "ui/text/tokens/history_tokens.h"
#include "ui/text/tokens/schedule_tokens.h"
#include "ui/text/tokens/event_tokens.h"
#include "ui/text/tokens/pick_tokens.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/position_tokens.h"
#include "ui/text/tokens/proposal_tokens.h"
#include "ui/text/tokens/prospect_tokens.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_writers.h"

namespace {

struct RECORDS {
  RECORDS() {
    std::memset(&player, 0, sizeof player);
    std::memset(&team, 0, sizeof team);
    std::memset(staff, 0, sizeof staff);
    std::memset(&venue, 0, sizeof venue);
    player.first_name = name;
    player.last_name = name;
    player.team = &team;
    player.team2 = &team;
    std::memset(reinterpret_cast<uint8_t*>(&player) + 150, 0xA5, 160);  // every field some value
    for (int16_t& slot : player.stat_slots) slot = -1;
    for (int16_t& slot : team.stat_slots) slot = -1;
    player.height_cm = 201.3f;
    player.weight_lb = 240.0f;
    team.name = name;
    team.abbreviation = name;
    team.text88 = name;
    std::memset(team.bytes356, 7, sizeof team.bytes356);
    team.word496 = 0x0C0FFF40u;
    std::memcpy(staff, &team.name, 4);
    venue.texts[0] = name;
    venue.texts[7] = name;
    venue.word48 = 553u | (14u << 17) | (5u << 22) | (2u << 25);
    std::memset(&sim, 0xC3, sizeof sim);
    sim.player_count = 40;  // more than a block holds
    for (GAMETEXT_SIM_PLAYER& e : sim.players) e.player = &player;
  }
  char16_t name[8] = u"Ras";
  PLAYERDATA player;
  TEAMDATA team;
  alignas(8) uint8_t staff[136];
  STADIUMDATA venue;
  GAMETEXT_SIM_TEAM sim;
};

RECORDS* Records() {
  static RECORDS* records = new (Window_AllocPages(KZWINDOW_GRANULE, 1)) RECORDS();
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 4096) return 0;
  const uint8_t pick = data[0];
  std::vector<char16_t> token((size - 1) / 2 + 1, 0);
  if (size >= 3) std::memcpy(token.data(), data + 1, (size - 1) & ~size_t{1});
  RECORDS* r = Records();
  char16_t out[64];
  KZSTRINGBUFFER pipe(out, 64);
  const char16_t* cursor = token.data();
  const PLAYERDATA* player = &r->player;
  const TEAMDATA* team = &r->team;
  const COACHDATA* staff = reinterpret_cast<const COACHDATA*>(r->staff);
  const STADIUMDATA* venue = &r->venue;
  const GAME_PROPOSAL proposal{0, 5, 1};
  const GAME_PROPOSAL* proposal_cell = &proposal;
  const SIM_GAME_EVENT event{static_cast<int32_t>(pick % 23), player, pick & 1 ? player : nullptr, team, 4.9917f,
                             pick % 7};
  const SIM_GAME_EVENT* event_cell = &event;
  const GAMETEXT_NAME_PARTS parts{u"J.R.", 0, u"Smith", 0, u"Ace", 0, pick & 1u, pick % 5u};
  const GAMETEXT_NAME_PARTS* parts_cell = &parts;
  const float seconds = static_cast<float>(pick) * 0.77f;
  const float* seconds_cell = &seconds;
  const int32_t number = static_cast<int32_t>(pick) * 977 - 90000;
  const int32_t* number_cell = &number;
  const GAMETEXT_DATE date{5, 30, pick % 24, 1 + pick % 31, pick % 12, 2011};
  const GAMETEXT_DATE* date_cell = &date;
  const int32_t position = pick % 7;
  const GAMETEXT_SIM_TEAM* sim_cell = &r->sim;
  const GAMETEXT_PROSPECT prospect{pick & 1 ? uint16_t{0xFFFF} : uint16_t{pick}, static_cast<uint16_t>(pick)};
  const GAMETEXT_PROSPECT* prospect_cell = &prospect;
  const char16_t* format = token.data();
  const SHEET_BOX_SCORE_ROW box{pick & 1, pick % 7};
  const SHEET_BOX_SCORE_ROW* box_cell = &box;
  const GAMETEXT_TIME_PAIR pair{static_cast<int64_t>(pick) * 86400000 * 7 + 123456, 86400000};
  const GAMETEXT_TIME_PAIR* pair_cell = &pair;
  const GAMETEXT_ZONE zone{static_cast<int16_t>(pick % 24 - 12), static_cast<uint16_t>(pick % 3 * 15)};
  const GAMETEXT_ZONE* zone_cell = &zone;
  RECORDDATA entry{};
  entry.word12 = 0xFFFFFFFFu * (pick & 1) + pick;
  entry.value = seconds;
  const RECORDDATA* entry_cell = &entry;
  const GAMETEXT_DATED_MESSAGE message{date, 0x12345678u};
  const GAMETEXT_DATED_MESSAGE* message_cell = &message;
  SEASON_AVERAGE_ROW average{};
  average.total_a = pick;
  average.word16 = (pick & 1) ? 0u : 0xFFFFFFFFu;  // no games, or every bit
  const SEASON_AVERAGE_ROW* average_cell = &average;
  NUMBERED_LIST_ROW list{};
  list.count = pick * 3 - 100;
  list.name_index = pick;
  for (int32_t i = 0; i < NUMBERED_LIST_VALUES; ++i) list.values[i] = i * pick;
  const NUMBERED_LIST_ROW* list_cell = &list;
  RECORD_HOLDER_ROW holder{};
  holder.player_id = static_cast<int16_t>(pick % 3 - 1);
  holder.first_team_id = static_cast<int8_t>(pick % 3 - 1);
  const RECORD_HOLDER_ROW* holder_cell = &holder;
  FRANCHISE_NOTICE notice{};
  notice.kind_word = pick;
  notice.v1 = notice.v2 = notice.v3 = static_cast<uint64_t>(pick) * 0x0101010101010101ull;
  const FRANCHISE_NOTICE* notice_cell = &notice;
  const GAMETEXT_TREE_SERIES series{{team, pick & 1 ? team : nullptr}, {pick % 5 - 1, pick % 3 - 1}, {pick, 0}, pick & 2};
  uint32_t words[GAMETEXT_ARENA_MUSIC_WORDS] = {};
  words[2] = Window_ToOffset(team);
  const GAMETEXT_TIMELINE_ENTRY timeline_entry{0, pick % 41 - 1, pick, pick * 7, pick * 13};
  const GAMETEXT_TIMELINE_ENTRY* const timeline_entries[2] = {&timeline_entry, &timeline_entry};
  const GAMETEXT_TIMELINE_PAGES pages{2, pick % 3, timeline_entries};
  const GAMETEXT_TIMELINE timeline{pick % 2 - 1, pick & 4 ? nullptr : &pages, 0, pick, pick};
  const GAMETEXT_TIMELINE* timeline_cell = &timeline;
  // An online league listing is the service's bytes as they come.
  ONLINE_LEAGUE_LISTING listing;
  std::memset(&listing, 0, sizeof listing);
  std::memcpy(&listing, data + 1, size - 1 < sizeof listing ? size - 1 : sizeof listing);
  const ONLINE_LEAGUE_LISTING* listing_cell = &listing;
  switch (pick < 240 ? pick % 30 : 30 + pick % 2) {
    case 0: GameText_ExpandPlayerToken(&pipe, &player, &cursor); break;
    case 1: GameText_ExpandTeamToken(&pipe, &team, &cursor); break;
    case 2: GameText_ExpandCoachToken(&pipe, &staff, &cursor); break;
    case 3: GameText_ExpandPickToken(&pipe, &pick, &cursor); break;
    case 4: GameText_ExpandProposalToken(&pipe, &proposal_cell, &cursor); break;
    case 5: GameText_ExpandVenueToken(&pipe, &venue, format); break;
    case 6: GameText_ExpandGameEventToken(&pipe, &event_cell, format); break;
    case 7: GameText_ExpandPositionToken(&pipe, &position, format); break;
    case 8: GameText_WriteNameParts(&pipe, &parts_cell, format); break;
    case 9: GameText_WriteClockTime(&pipe, &seconds_cell, format); break;
    case 10: GameText_WriteDaysAway(&pipe, &number_cell, format); break;
    case 11: GameText_WriteMoneyField(&pipe, &number_cell, format); break;
    case 12: GameText_ExpandDate(&pipe, &date_cell, format); break;
    case 13: GameText_ExpandOnlineLeagueToken(&pipe, &listing_cell, format); break;
    case 14: GameText_ExpandSimTeamTotalsToken(&pipe, &sim_cell, format); break;
    case 15: GameText_ExpandProspectToken(&pipe, &prospect_cell, format); break;
    case 16: GameText_ExpandBoxScoreToken(&pipe, &box_cell, format); break;
    case 17: GameText_WriteTimeRemaining(&pipe, &pair_cell, format); break;
    case 18: GameText_WriteTimeZone(&pipe, &zone_cell, format); break;
    case 19: GameText_ExpandRecordEntryToken(&pipe, &entry_cell, format); break;
    case 20: GameText_ExpandDatedMessageToken(&pipe, &message_cell, format); break;
    case 21: GameText_ExpandSeasonAverageToken(&pipe, &average_cell, format); break;
    case 22: GameText_ExpandNumberedListToken(&pipe, &list_cell, format); break;
    case 23: GameText_ExpandRecordHolderToken(&pipe, &holder_cell, format); break;
    case 24: GameText_ExpandFranchiseNoticeToken(&pipe, &notice_cell, format); break;
    case 25: GameText_ExpandTreeToken(&pipe, &series, &cursor); break;
    case 26: GameText_ExpandGroupPlayoffToken(&pipe, words, &cursor); break;
    case 27: GameText_ExpandTimelineToken(&pipe, &timeline_cell, format); break;
    case 28: GameText_WriteLevelText(&pipe, &number_cell, format); break;
    case 29:
      GameType_ResetChallengeSession();
      GameType_SetChallengeMode(pick % 5);
      GameType_StartChallenge(pick % 21, 1 + pick % 4);
      GameType_SetDrillStage(pick & 2 ? 6 : 0);
      GameText_GetDrillHandler()->Expand(nullptr, &pipe, &cursor);
      GameType_ResetChallengeSession();
      break;
    case 30: GameText_ExpandCareerModeToken(&pipe, &cursor); break;
    case 31: GameText_ExpandGameModeToken(&pipe, &cursor); break;
    default: GameText_WriteOrdinal(&pipe, &number_cell, format); break;
  }
  if (cursor < token.data() || cursor > token.data() + token.size()) abort();
  if (pipe.Length() >= 64) abort();
  return 0;
}
