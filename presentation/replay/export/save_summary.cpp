/*
 * Keeps one in-memory summary of the user's league game, fills its sections from live league data
 * and converts it to and from the bytes stored in a save. The record is created on first request;
 * a refresh fills it through the installed load services, while a section update builds fresh
 * contents in scratch memory and copies them over only if the bytes differ. That comparison
 * depends on the fill helpers zeroing a section before writing to it. The changed and dirty flags
 * rise on such an update and drop once the record is written out or read in.
 */
#include "presentation/replay/export/save_summary.h"

#include <cstring>
#include <new>

#include "engine/memory/window.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/season/brackets.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/record_setters.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/uniform_lookup.h"
#include "league/schedule/schedule.h"
#include "render/resource/format_convert.h"
#include "stats/value/stat_by_scope.h"

namespace save_summary_local {

constexpr uint32_t kArgb = 21;
constexpr int32_t kWinsStat = 74, kLossesStat = 75, kSeasonScope = 19;

struct STATE {
  // Null until Replay_GetSaveSummary succeeds; the flag queries test it and answer 0 rather than
  // create the record.
  SaveSummaryRecord* record = nullptr;
};
STATE g_state;
SAVE_SUMMARY_SERVICES g_services;

// Clears all 32 units first, so the unused tail is zero and equal texts compare equal byte for
// byte. At most 31 units are copied, which leaves a terminator; null text gives an empty field.
void CopyText(char16_t (&out)[32], const char16_t* text) {
  std::memset(out, 0, sizeof out);
  for (uint32_t i = 0; text && text[i] && i < 31; ++i) out[i] = text[i];
}

// The three colours of the team's default home uniform as red, green, blue.
void Colours(const TEAMDATA* team, uint8_t (&out)[3][3]) {
  // A null team still reaches the colour getters, with a null uniform.
  // Replay_ResetSaveSummarySections and a career player without a team rely on this path for their
  // colours.
  const UNIFORMDATA* uniform = team ? RosterData_GetDefaultTeamUniform(0, team) : nullptr;
  const uint32_t colours[3] = {RosterRecord_GetUniformColour1(uniform), RosterRecord_GetUniformColour2(uniform),
                               RosterRecord_GetUniformColour3(uniform)};
  // Each colour is packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x12A4F0
  // becomes 18, 164, 240. Anything above bit 23 is dropped by the cast.
  for (int i = 0; i < 3; ++i) {
    out[i][0] = static_cast<uint8_t>(colours[i] >> 16);
    out[i][1] = static_cast<uint8_t>(colours[i] >> 8);
    out[i][2] = static_cast<uint8_t>(colours[i]);
  }
}

// Returns the other side of the game and sets first_side to 1 only when the team is the game's
// team 0. If the game or team is null, or the team plays on neither side, the result is null and
// first_side stays 0.
const TEAMDATA* Opponent(const SCHEDULE_GAME* game, const TEAMDATA* team, uint8_t* first_side) {
  *first_side = 0;
  if (!game || !team) return nullptr;
  const TEAMDATA* home = RosterData_GetGameTeam0(game);
  const TEAMDATA* away = RosterData_GetGameTeam1(game);
  if (home == team) {
    *first_side = 1;
    return away;
  }
  return away == team ? home : nullptr;
}

// The team's running playoff series of the league's bracket, if any.
GAMEMODE_BRACKET_SERIES* RunningSeries(const TEAMDATA* team) {
  // Walks the 15 series slots from the highest down and skips empty or decided ones, so the
  // highest undecided series holding the team is returned.
  for (int32_t s = 14; s >= 0; --s) {
    GAMEMODE_BRACKET_SERIES* series = GameMode_GetSeries(0, s);
    if (!series || GameMode_GetSeriesWinner(series)) continue;
    if (GameMode_GetSeriesTeamA(series) == team || GameMode_GetSeriesTeamB(series) == team) return series;
  }
  return nullptr;
}

// Rebuilds the whole section from live data. Season wins and losses go in first and are replaced
// by the series score if a playoff series is running; a non-null opponent_text takes precedence
// over the opponent found here. A null team leaves the section zeroed with present at 0.
void FillTeam(SAVE_SUMMARY_TEAM_SECTION* s, const TEAMDATA* team, const char16_t* opponent_text) {
  std::memset(s, 0, sizeof *s);
  if (!team) return;
  s->present = 1;
  CopyText(s->city, team->text88.get());
  CopyText(s->name, team->text92.get());
  CopyText(s->short_name, team->abbreviation.get());
  Colours(team, s->colours);
  std::memcpy(s->team_bytes, team->bytes122, 3);
  s->group = static_cast<uint8_t>(GameMode_GetTeamDivision(team) & 0xF);
  s->record_kind = 4;
  const int32_t wins = static_cast<int32_t>(Stats_GetTeamValueByScope(team, kWinsStat, kSeasonScope, 0));
  const int32_t losses = static_cast<int32_t>(Stats_GetTeamValueByScope(team, kLossesStat, kSeasonScope, 0));
  s->counts[0] = static_cast<uint8_t>(wins), s->counts[1] = static_cast<uint8_t>(losses);
  const TEAMDATA* opponent = nullptr;
  GAMEMODE_BRACKET_SERIES* series = GameMode_IsPlayoffs() ? RunningSeries(team) : nullptr;
  if (series) {
    // Orients the series to this team. If it is team B and the score is A 3, B 2, then a is 0,
    // counts become 2 and 3, the opponent is team A and next_first_side is 0.
    const int32_t a = GameMode_GetSeriesTeamA(series) == team;
    s->record_kind = static_cast<uint8_t>(GameMode_GetSeriesLength(series));
    s->counts[0] = static_cast<uint8_t>(a ? GameMode_GetSeriesTeamAWins(series) : GameMode_GetSeriesTeamBWins(series));
    s->counts[1] = static_cast<uint8_t>(a ? GameMode_GetSeriesTeamBWins(series) : GameMode_GetSeriesTeamAWins(series));
    opponent = a ? GameMode_GetSeriesTeamB(series) : GameMode_GetSeriesTeamA(series);
    s->next_first_side = static_cast<uint8_t>(a);
  }
  // Starting values of first place and no tie match the reset template.
  int32_t place = 1, tied = 0;
  RosterRecord_GetDivisionStanding(team, &place, &tied);
  s->place = static_cast<uint8_t>(place);
  s->place_tied = static_cast<uint8_t>(tied ? 1 : 0);
  // Only looked up without a series: Opponent always rewrites next_first_side, which would
  // overwrite the side the series has just set.
  if (!series)
    opponent = Opponent(RosterData_GetNextGameOfTeamAfterDate(team, GameMode_GetLeagueDate()), team, &s->next_first_side);
  if (opponent_text) CopyText(s->opponent, opponent_text);
  else if (opponent) CopyText(s->opponent, opponent->text92.get());
}

// Fills as far as the data goes: no player leaves a zeroed section, and a player without a team
// keeps name, number and position but has no team or opponent text.
void FillCareer(SAVE_SUMMARY_CAREER_SECTION* s) {
  std::memset(s, 0, sizeof *s);
  const PLAYERDATA* player = GameMode_GetCareerPlayer();
  if (!player) return;
  s->present = 1;
  s->jersey = static_cast<uint8_t>(RosterRecord_GetPlayerNumber(player) & 0x7F);
  s->position = static_cast<uint8_t>(RosterRecord_GetPrimaryPosition(player) & 0x7);
  CopyText(s->first_name, player->first_name.get());
  CopyText(s->last_name, player->last_name.get());
  const TEAMDATA* team = player->team.get();
  // Done before the null test on team so that a teamless player still gets the default colours.
  Colours(team, s->colours);
  if (!team) return;
  std::memcpy(s->team_bytes, team->bytes122, 3);
  CopyText(s->team_name, team->text92.get());
  const TEAMDATA* opponent =
      Opponent(RosterData_GetNextGameOfTeamAfterDate(team, GameMode_GetLeagueDate()), team, &s->next_first_side);
  if (opponent) CopyText(s->opponent, opponent->text92.get());
}

// True if a zero lies anywhere in the 32 units; without one, later readers of the text would run
// past the field.
int32_t Terminated(const char16_t (&text)[32]) {
  for (char16_t c : text)
    if (!c) return 1;
  return 0;
}

}  // namespace save_summary_local

namespace SSL = save_summary_local;

// The table is copied, so the caller's struct need not outlive the call. Null clears every
// service, and the code here tests each pointer before calling it.
void Replay_SetSaveSummaryServices(const SAVE_SUMMARY_SERVICES* services) {
  SSL::g_services = services ? *services : SAVE_SUMMARY_SERVICES{};
}

const SAVE_SUMMARY_SERVICES& Replay_GetSaveSummaryServices() { return SSL::g_services; }

SaveSummaryRecord* Replay_GetSaveSummary() {
  if (SSL::g_state.record) return SSL::g_state.record;
  void* block = Window_AllocPages(sizeof(SaveSummaryRecord), 1);
  auto* pixels = static_cast<uint8_t*>(Window_AllocPages(SAVE_SUMMARY_PICTURE_BYTES, 1));
  // Both blocks are needed. If either is missing, the one obtained is given back and nothing is
  // recorded, so the next call tries again.
  if (!block || !pixels) {
    if (block) Window_FreePages(block, sizeof(SaveSummaryRecord));
    if (pixels) Window_FreePages(pixels, SAVE_SUMMARY_PICTURE_BYTES);
    return nullptr;
  }
  // The pages are raw memory; value initialisation zeroes the flags and block before anything
  // reads them.
  auto* r = new (block) SaveSummaryRecord{};
  r->picture_memory = pixels;
  std::memset(pixels, 0, SAVE_SUMMARY_PICTURE_BYTES);
  // A texture that cannot be made does not fail the record: picture_made is 0 and the pixels can
  // still be written and read.
  r->picture_made = Gfx_CreateTexture(&r->picture, SSL::kArgb, SAVE_SUMMARY_PICTURE_SIDE, SAVE_SUMMARY_PICTURE_SIDE, 1,
                                      1, 1, pixels, 1, 0, nullptr, 0) == 1;
  Replay_ResetSaveSummarySections(r);
  SSL::g_state.record = r;
  return r;
}

// Resets only the block. The picture, its pixels and the three flags keep their values.
void Replay_ResetSaveSummarySections(SaveSummaryRecord* r) {
  if (!r) return;
  std::memset(&r->block, 0, sizeof r->block);
  // The templates: nothing present, the default uniform's colours.
  SSL::Colours(nullptr, r->block.team.colours);
  SSL::Colours(nullptr, r->block.career.colours);
  r->block.team.record_kind = 4;
  r->block.team.place = 1;
}

int32_t Replay_RefreshSaveSummary(void* menu, int32_t slot) {
  SaveSummaryRecord* r = Replay_GetSaveSummary();
  if (!r) return 0;
  // While the menu is not quiet, nothing is loaded and the current flag is returned, so a caller
  // may get 0 and ask again later.
  if (SSL::g_services.VelkoMenu_IsQuiet && !SSL::g_services.VelkoMenu_IsQuiet(menu)) return r->filled;
  if (!r->filled) {
    Replay_ResetSaveSummarySections(r);
    int32_t found = SSL::g_services.Main_LoadRememberedSave && SSL::g_services.Main_LoadRememberedSave(r);
    if (!found) {
      // Each attempt starts from the template, so nothing a failed load left behind mixes with the
      // next one or stays in the record.
      Replay_ResetSaveSummarySections(r);
      found = SSL::g_services.Main_LoadCurrentSlotSave && SSL::g_services.Main_LoadCurrentSlotSave(r, menu, slot);
    }
    if (!found) Replay_ResetSaveSummarySections(r);
    // Set even if neither load found a save; the template then stands and no further load is tried
    // until Replay_InvalidateSaveSummary.
    r->filled = 1;
  }
  return r->filled;
}

void Replay_InvalidateSaveSummary() {
  if (SSL::g_state.record) SSL::g_state.record->filled = 0;
}
int32_t Replay_IsSaveSummaryFilled() { return SSL::g_state.record ? SSL::g_state.record->filled : 0; }
int32_t Replay_IsSaveSummaryChanged() { return SSL::g_state.record ? SSL::g_state.record->changed : 0; }
// 2,779 bytes of block plus 1,048,576 bytes of picture, 1,051,355 in all.
uint32_t Replay_GetSaveSummarySize() { return SAVE_SUMMARY_FIXED_BYTES + SAVE_SUMMARY_PICTURE_BYTES; }

int32_t Replay_WriteSaveSummary(void* buffer, uint32_t size) {
  SaveSummaryRecord* r = Replay_GetSaveSummary();
  if (!r || !buffer || size < Replay_GetSaveSummarySize()) return 0;
  auto* out = static_cast<uint8_t*>(buffer);
  // The fixed size is one byte less than the struct, which keeps unsaved_pad out of the save.
  std::memcpy(out, &r->block, SAVE_SUMMARY_FIXED_BYTES);
  std::memcpy(out + SAVE_SUMMARY_FIXED_BYTES, r->picture_memory, SAVE_SUMMARY_PICTURE_BYTES);
  r->filled = 1;
  r->changed = 0;
  r->dirty = 0;
  return 1;
}

int32_t Replay_ReadSaveSummary(const void* buffer, uint32_t size) {
  SaveSummaryRecord* r = Replay_GetSaveSummary();
  if (!r || !buffer || size < Replay_GetSaveSummarySize()) return 0;
  // Staged in a local copy so that a rejected buffer leaves the record untouched.
  SAVE_SUMMARY_BLOCK block{};
  std::memcpy(&block, buffer, SAVE_SUMMARY_FIXED_BYTES);
  const SAVE_SUMMARY_TEAM_SECTION& t = block.team;
  const SAVE_SUMMARY_CAREER_SECTION& c = block.career;
  if (!SSL::Terminated(t.city) || !SSL::Terminated(t.name) || !SSL::Terminated(t.short_name) ||
      !SSL::Terminated(t.opponent) || !SSL::Terminated(c.first_name) || !SSL::Terminated(c.last_name) ||
      !SSL::Terminated(c.team_name) || !SSL::Terminated(c.opponent))
    return 0;
  r->block = block;
  std::memcpy(r->picture_memory, static_cast<const uint8_t*>(buffer) + SAVE_SUMMARY_FIXED_BYTES,
              SAVE_SUMMARY_PICTURE_BYTES);
  // The picture is made again over the stored pixels.
  if (r->picture_made) Gfx_ReleaseTexture(&r->picture);
  // The texture uses picture_memory directly, and the same GFX_TEXTURE is filled again, so the old
  // one has to be released first.
  r->picture_made = Gfx_CreateTexture(&r->picture, SSL::kArgb, SAVE_SUMMARY_PICTURE_SIDE, SAVE_SUMMARY_PICTURE_SIDE, 1,
                                      1, 1, r->picture_memory, 1, 0, nullptr, 0) == 1;
  r->filled = 1;
  r->changed = 0;
  r->dirty = 0;
  return 1;
}

// Returns 0 both when the kind does not fit the league mode and when the rebuilt section equals
// the stored one; only a real difference raises the flags.
int32_t Replay_UpdateSaveSummarySection(SaveSummaryRecord* r, int32_t kind) {
  if (!r) return 0;
  const int32_t mode = GameMode_GetLeagueMode();
  void* target = nullptr;
  size_t bytes = 0;
  union {
    SAVE_SUMMARY_CAREER_SECTION career;
    SAVE_SUMMARY_TEAM_SECTION team;
  } fresh;
  if ((kind == 3 || kind == 4) && mode == 3) {
    SSL::FillCareer(&fresh.career);
    target = &r->block.career, bytes = sizeof fresh.career;
  } else if (kind == 6 && (mode == 1 || mode == 2)) {
    SSL::FillTeam(&fresh.team, GameMode_GetUserTeam(), nullptr);
    target = &r->block.team, bytes = sizeof fresh.team;
  } else if (kind == 5 && (mode == 1 || mode == 2)) {
    const TEAMDATA* team = SSL::g_services.Franchise_GetUserTeam ? SSL::g_services.Franchise_GetUserTeam() : nullptr;
    SSL::FillTeam(&fresh.team, team,
                  SSL::g_services.Online_GetFranchiseText ? SSL::g_services.Online_GetFranchiseText() : nullptr);
    // Uses the team layout at the front of section6: 278 of its 834 bytes are compared and
    // written, and the rest stay as they are.
    target = r->block.section6, bytes = sizeof fresh.team;
  } else {
    return 0;
  }
  if (std::memcmp(target, &fresh, bytes) == 0) return 0;
  std::memcpy(target, &fresh, bytes);
  r->changed = 1;
  r->dirty = 1;
  return 1;
}
