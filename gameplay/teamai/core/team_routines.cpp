#include "gameplay/actors/offence/play_call.h"
#include "gameplay/teamai/core/team_routines.h"

#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/settings/game_settings.h"

namespace team_routines_local {

constexpr int32_t kCounting = 1;
constexpr int32_t kReached = 3;
constexpr uint32_t kCountPlayCall = 3;
constexpr int32_t kPlayHold = 1;
constexpr int32_t kPlayType3 = 3;
constexpr int32_t kOverlayOption = 3;
constexpr int32_t kModeWordSet = 3;
constexpr int32_t kModeWordCleared = 5;

TEAMAI_ROUTINE_SEAMS seams{};
int32_t count_state[2] = {};
TEAMAI_COMMAND_WORDS command_words[2] = {};
TEAMAI_MODE_RECORD mode_record{};

int32_t SideOf(const TEAM_GAME_RECORD* team) {
  return team && (team->side_index == 0 || team->side_index == 1) ? team->side_index : -1;
}

void PostPlayCall(uint32_t call) {
  Actor_StartTeamPlay(call, kPlayHold);
}

}  // namespace team_routines_local

namespace TRL = team_routines_local;

void TeamAI_SetRoutineSeams(const TEAMAI_ROUTINE_SEAMS* seams) { TRL::seams = seams ? *seams : TEAMAI_ROUTINE_SEAMS{}; }
const TEAMAI_ROUTINE_SEAMS& TeamAI_GetRoutineSeams() { return TRL::seams; }

int32_t TeamAI_GetCountState(int32_t side) { return side == 0 || side == 1 ? TRL::count_state[side] : 0; }
void TeamAI_SetCountState(int32_t side, int32_t state) {
  if (side == 0 || side == 1) TRL::count_state[side] = state;
}

int32_t TeamAI_TryEndPlayAtCount(const TEAMAI_COUNT_PLAY* play, TEAM_GAME_RECORD* team) {
  const int32_t side = TRL::SideOf(team);
  if (!play || side < 0) return 0;
  int32_t& state = TRL::count_state[side];
  if (state == TRL::kCounting) {
    const int32_t counted = TRL::seams.counted_value && play->actor ? TRL::seams.counted_value(play->actor) : 0;
    if (counted >= play->target) state = TRL::kReached;
  }
  if (state != TRL::kReached) return 0;
  TRL::PostPlayCall(TRL::kCountPlayCall);
  return 1;
}

int32_t TeamAI_ClearPlayFlagOnce(TEAMAI_PLAY_FLAG_RECORD* record) {
  if (!record || record->cleared || !record->mode_value) return 0;
  TRL::PostPlayCall(static_cast<uint32_t>(record->mode_value));
  record->cleared = 1;
  return 1;
}

TEAMAI_COMMAND_WORDS* TeamAI_GetCommandWords(int32_t side) {
  return side == 0 || side == 1 ? &TRL::command_words[side] : nullptr;
}

void TeamAI_DispatchCommand(TEAM_GAME_RECORD* team, int32_t command, int32_t value) {
  switch (command) {
    case '0':
    case '1':
      if (auto* run = TRL::seams.team_commands[command - '0']) run(team, value);
      break;
    case '2': {
      const TEAMAI_COMMAND_WORDS* words = TeamAI_GetCommandWords(TRL::SideOf(team));
      const int32_t v = words && words->use_stored ? words->stored_value : value;
      if (TRL::seams.rules_team_command) TRL::seams.rules_team_command(team, v);
      break;
    }
    default:
      break;
  }
}

TEAMAI_MODE_RECORD* TeamAI_GetModeRecord() { return &TRL::mode_record; }

void TeamAI_SetModeTeam(TEAM_GAME_RECORD* team) {
  TRL::mode_record.team = team;
  if (TRL::seams.mode_steps) TRL::seams.mode_steps(team);
  TRL::mode_record.words[TRL::kModeWordCleared] = 0;
  TRL::mode_record.words[TRL::kModeWordSet] = 1;
}

int32_t TeamAI_HideOverlayOnPairTest() {
  if (!TRL::seams.pair_test) return 0;
  if (!TRL::seams.pair_test(Player_GetTeamGameRecord(0)) && !TRL::seams.pair_test(Player_GetTeamGameRecord(1)))
    return 0;
  if (GameMode_GetPlayType() == TRL::kPlayType3 && GameMode_GetPlayTypeOption() == TRL::kOverlayOption &&
      TRL::seams.hide_overlay)
    TRL::seams.hide_overlay();
  return 1;
}

void TeamAI_ResetTeamRoutines() {
  TRL::count_state[0] = TRL::count_state[1] = 0;
  TRL::command_words[0] = TRL::command_words[1] = TEAMAI_COMMAND_WORDS{};
  TRL::mode_record = TEAMAI_MODE_RECORD{};
}
