#include "gameplay/coach/announcer_lines.h"

#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_data.h"

namespace announcer_lines_local {
GAMETYPE_ANNOUNCER_SERVICES services{};
GAMETYPE_ANNOUNCER_HOOK hook{};
GAMETYPE_ANNOUNCER_SERVICES& S() { return services; }

int32_t Has(int32_t bank, int32_t id, int32_t variant) {
  return id >= 0 && S().has_line && S().has_line(bank, id, variant);
}
void Out(int32_t* line, int32_t* variant, int32_t l, int32_t v) {
  if (line) *line = l;
  if (variant) *variant = v;
}
int32_t IsHomeTeam(const TEAMDATA* team) {
  return team && (team == GameMode_GetHomeTeam() || (S().home_game_team && team == S().home_game_team()));
}
int32_t IsAwayTeam(const TEAMDATA* team) {
  return team && (team == GameMode_GetAwayTeam() || (S().away_game_team && team == S().away_game_team()));
}
}  // namespace announcer_lines_local

namespace AL = announcer_lines_local;

GAMETYPE_ANNOUNCER_SERVICES& GameType_GetAnnouncerServices() { return AL::services; }
void GameType_ResetAnnouncerServices() { AL::services = GAMETYPE_ANNOUNCER_SERVICES{}; }

int32_t GameType_FindSubjectLine(int32_t subject, int32_t variant, int32_t* line, int32_t* line_variant) {
  const int32_t kind = subject < 1 || subject > 1315 ? 5 : AL::S().subject_kind ? AL::S().subject_kind(subject) : 5;
  if (kind > 3 || kind < 0) {
    AL::Out(line, line_variant, -1, -1);
    return 0;
  }
  int32_t bank = ANNOUNCER_BANK_PLAYERS, candidate = -1, candidate_variant = 0;
  int32_t fallback = -1, fallback_variant = 0;
  if (kind == 2) {
    const auto* team = static_cast<const TEAMDATA*>(AL::S().subject_value ? AL::S().subject_value(subject) : nullptr);
    if (!team) return 0;
    const int32_t home = AL::IsHomeTeam(team);
    candidate = AL::S().team_announcer_line ? AL::S().team_announcer_line(team) : -1;
    fallback = home ? ANNOUNCER_HOME_LINE : ANNOUNCER_AWAY_LINE;
    fallback_variant = variant == 4 ? 4 : 0;
    const int32_t side = home ? 0 : 1;
    const int32_t first_word = AL::S().side_record_first_word ? AL::S().side_record_first_word(side) : 32;
    if (team->team_id >= 800 && !home && !AL::IsAwayTeam(team)) return 0;
    if (!(team->team_id >= 800 && first_word < 32) && team->word496 >= 0x10000000u && team->word496 <= 0x13FFFFFFu)
      candidate = fallback;
    bank = ANNOUNCER_BANK_TEAMS;
    candidate_variant = fallback_variant;
  } else if (kind == 3) {
    const void* record = AL::S().subject_record ? AL::S().subject_record(subject) : nullptr;
    if (!record) return 0;
    const int32_t word = AL::S().third_kind_id_word ? AL::S().third_kind_id_word(record) : -1;
    candidate = word < 0 ? -1 : static_cast<int32_t>((static_cast<uint32_t>(word) * 8192u) >> 21);
    candidate_variant = 1;
    bank = ANNOUNCER_BANK_THIRD;
  } else {
    const auto* player = static_cast<const PLAYERDATA*>(AL::S().subject_object ? AL::S().subject_object(subject) : nullptr);
    if (!player) return 0;
    candidate = AL::S().player_name_line ? AL::S().player_name_line(player) : -1;
  }
  if (AL::Has(bank, candidate, candidate_variant)) AL::Out(line, line_variant, candidate, candidate_variant);
  else if (AL::Has(bank, fallback, fallback_variant)) AL::Out(line, line_variant, fallback, fallback_variant);
  else AL::Out(line, line_variant, -1, -1);
  return 1;
}

void GameType_FindPlayerNameLine(const PLAYERDATA* player, int32_t* line, int32_t* line_variant) {
  AL::Out(line, line_variant, -1, -1);
  if (!player || !AL::S().player_type_bits || AL::S().player_type_bits(player) != 0x20) return;
  const int32_t index = AL::S().player_name_index ? AL::S().player_name_index(player) : -1;
  const int32_t id = index >= 0 && AL::S().name_line_id ? AL::S().name_line_id(index & 0x7F) : -1;
  if (AL::Has(ANNOUNCER_BANK_PLAYERS, id, 0)) AL::Out(line, line_variant, id, 0);
}

// The line checked is the line returned: 9000 + the number's last two digits.
void GameType_FindNumberLine(int32_t number, int32_t* line, int32_t* line_variant) {
  const int32_t id = number < 0 ? -1 : ANNOUNCER_NUMBER_LINES + number % 100;
  if (AL::Has(ANNOUNCER_BANK_PLAYERS, id, 0)) AL::Out(line, line_variant, id, 0);
  else AL::Out(line, line_variant, -1, -1);
}

float GameType_GetAnnouncerRepeatDelay() { return 8.0f; }

void GameType_AnnouncePlayer(int32_t argument, int32_t subject) {
  GAMETYPE_ANNOUNCER_SERVICES& s = AL::S();
  if (!s.announcer_on || !s.announcer_on()) return;
  int32_t id = -1;
  if (subject >= 0) {
    const void* player = s.subject_object ? s.subject_object(subject) : nullptr;
    if (!player) return;
    id = s.player_id ? (s.player_id(player) & 0xFFFF) : -1;
  }
  void* sequence = s.open_sequence ? s.open_sequence() : nullptr;
  const int32_t begun = sequence == nullptr;
  if (begun && s.begin_sequence) sequence = s.begin_sequence();
  if (!sequence) return;
  AL::hook.callback = &GameType_OnAnnouncerEntry;
  AL::hook.link = sequence;
  if (s.set_sequence_hook) s.set_sequence_hook(sequence, &GameType_OnAnnouncerEntry, sequence);
  if (s.queue_entry) s.queue_entry(sequence, argument, id, -1, 0, -1);
  if (begun && s.play_sequence) s.play_sequence(sequence);
}

int32_t GameType_OnAnnouncerEntry(void* sequence, void* actor) {
  GAMETYPE_ANNOUNCER_SERVICES& s = AL::S();
  int32_t kind = 0, bank = 0, line = 0;
  if (s.next_entry && s.next_entry(sequence, &kind, &bank, &line) && kind == 1 && actor) {
    if (s.start_lip_sync) s.start_lip_sync(actor, bank, line);
    if (s.play_line_gesture) s.play_line_gesture(bank, line);
  }
  return 1;
}

const GAMETYPE_ANNOUNCER_HOOK& GameType_GetAnnouncerHook() { return AL::hook; }
void GameType_ResetAnnouncerHook() { AL::hook = GAMETYPE_ANNOUNCER_HOOK{}; }
void GameType_ResetAnnouncerState() {
  if (AL::S().reset_sequencer) AL::S().reset_sequencer();
}
