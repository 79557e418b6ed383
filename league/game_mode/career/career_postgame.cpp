#include "league/game_mode/career/career_postgame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "league/game_mode/career/career_accomplishments.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_draft_projection.h"
#include "league/game_mode/career/career_evaluations.h"
#include "league/game_mode/career/career_goals.h"
#include "league/game_mode/career/career_marquee.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/career/career_topics.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/game_mode/state/match_link.h"
#include "league/game_mode/season/post_game.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/field_access.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"

namespace career_postgame_local {

GAMEMODE_CAREER_POSTGAME_SERVICES services = {};

constexpr int32_t kCareerMode = 3;
constexpr int32_t kPreDraftStage = 1;
constexpr int32_t kPlayingStage = 4;
constexpr int32_t kPlayoffPhase = 14;
constexpr int32_t kNoSeed = 16;
constexpr int32_t kDraftProjectedFlag = 10;  // of the league state's season flags
constexpr int32_t kPlayedStatus = 2;
// Bit 14 of PLAYERDATA word +52 marks an in-match copy.
constexpr uint32_t kInMatchCopy = 1u << 14;
constexpr RECORD_FIELD kMatchSide = {116, 10, 2, 0};
// The special pairings whose games keep no season line.
constexpr int32_t kSpecialGroups[2][2] = {{6, 7}, {16, 17}};

// The box-score record's stats; the first, the seventh and the eighth are
// truncated, the others rounded.
constexpr int32_t kBoxStats[CAREER_SEASON_SUMS] = {174, 55, 108, 18, 15, 16, 19, 17, 4, 3, 1, 2, 7, 8};
constexpr bool kBoxTruncated[CAREER_SEASON_SUMS] = {true,  false, false, false, false, false, true,
                                                    true,  false, false, false, false, false, false};

// The attributes that drift towards the player's share of the team's shooting.
constexpr int32_t kShotShareAttribute = 57;
constexpr int32_t kScoringShareAttribute = 89;
constexpr int32_t kStatShots = 4;
constexpr int32_t kStatFreeThrows = 2;
constexpr int32_t kStatTurnovers = 19;

float Clamp(float v, float low, float high) { return v < low ? low : v > high ? high : v; }

int32_t UserSlot() {
  const int32_t slot = GameMode_FindFirstUserSlot();
  return slot == GAMEMODE_NO_USER_SLOT ? -1 : slot;
}

float PlayerValue(const PLAYERDATA* player, int32_t stat, int32_t scope) {
  return player && services.get_player_value ? services.get_player_value(player, stat, scope, 0) : 0.0f;
}

float TeamValue(const TEAMDATA* team, int32_t stat) {
  return team && services.get_team_value ? services.get_team_value(team, stat, CAREER_SCOPE_GAME, 0) : 0.0f;
}

bool IsInMatchCopy(const PLAYERDATA* player) { return (player->word52 & kInMatchCopy) != 0; }

// The in-match record of the player during a match, null otherwise.
const PLAYERDATA* MatchRecord(const PLAYERDATA* player) {
  if (!player || !GameMode_MatchIsActive()) return nullptr;
  return IsInMatchCopy(player) ? player : GameMode_MatchFindPlayerById(player);
}

bool IsSimulatingCareerGame() {
  if (!services.is_simulating_game || !services.is_simulating_game() || !services.get_simulated_team) return false;
  const TEAMDATA* team = GameMode_GetCareerPlayerTeam();
  return team && (services.get_simulated_team(0) == team || services.get_simulated_team(1) == team);
}

bool CurrentGameExists() { return GameMode_MatchIsActive() || IsSimulatingCareerGame(); }

float ChannelValue(int32_t slot, int32_t channel) {
  int32_t value = 0, count = 0, extra = 0;
  return GameMode_MatchGetPlayerItem(slot, channel, &value, &count, &extra) ? static_cast<float>(value) : 0.0f;
}

// Shifts a newest-first history by one entry.
template <typename T>
void Shift(T (&history)[CAREER_HISTORY_GAMES]) {
  std::memmove(&history[1], &history[0], sizeof(T) * (CAREER_HISTORY_GAMES - 1));
}

int32_t Group(const TEAMDATA* team) { return team ? RosterRecord_ReadField(team, TEAMDATA_GROUP) : -1; }

bool IsSpecialPairing(const SCHEDULE_GAME* game) {
  const int32_t a = Group(RosterData_GetGameTeam(game, 0)), b = Group(RosterData_GetGameTeam(game, 1));
  for (const auto& pair : kSpecialGroups)
    if ((a == pair[0] && b == pair[1]) || (a == pair[1] && b == pair[0])) return true;
  return false;
}

TEAMDATA* TeamListing(SCHEDULE_GAME* game, const PLAYERDATA* player) {
  for (int32_t side = 0; side < 2; ++side) {
    TEAMDATA* team = RosterData_GetGameTeam(game, side);
    if (!team) continue;
    const int32_t count = std::min<int32_t>(team->player_count, 20);
    for (int32_t i = 0; i < count; ++i)
      if (team->players[i].get() == player) return team;
  }
  return nullptr;
}

int32_t ProjectDraft(const PLAYERDATA* player) {
  const int32_t archetype = RosterRecord_ReadField(player, PLAYERDATA_ROLE);
  int32_t sum = 0;
  for (int32_t k = 0; k < DRAFT_PROJECTION_CRITERIA; ++k) {
    int32_t stat = 0, weight = 0;
    float low = 0.0f, high = 0.0f;
    GameMode_GetDraftCriterion(archetype, k, &stat, &low, &high, &weight);
    if (weight == 0) continue;  // an empty criterion earns nothing and has no range
    const float v = GameMode_GetCareerGameStat(player, stat, CAREER_SCOPE_GAME);
    const float w = static_cast<float>(weight);
    const float term = Clamp((v - low) * w / (high - low), std::min(w, 0.0f), std::max(w, 0.0f));
    sum = static_cast<int32_t>(static_cast<float>(sum) + term);
  }
  const int32_t s = std::clamp(sum * 70 / 100, 0, 70);
  const float f = Clamp(GameMode_MatchGetPlayerPerformanceScore(UserSlot()) * 30.0f * 0.01f, 0.0f, 30.0f);
  GameMode_SetDraftPosition(static_cast<int32_t>(Clamp(25.0f - 0.2f * (static_cast<float>(s) + f), 5.0f, 25.0f)));
  GameMode_SetDraftProjected(1);
  GameMode_SetLeagueFlag(GameMode_GetSeasonFlagWord(), kDraftProjectedFlag, 1);
  return GameMode_GetDraftReward(GameMode_GetDraftPosition());
}

// Evaluates a goal record at the end of the game; its reward when met.
int32_t FinishGoal(CAREER_GOAL_RECORD* goal) {
  float out = 0.0f;
  GameMode_UpdateCoachGoal(goal, 1, 0, &out);
  if (goal->Status != COACH_GOAL_MET) return 0;
  CAREER_DATA* data = GameMode_GetCareerData();
  ++data->GoalsMet;
  ++data->GoalsMetHistory[0];
  return static_cast<int32_t>(std::lround(out));
}

void DriftAttribute(PLAYERDATA* player, int32_t index, float target) {
  const float current = static_cast<float>(RosterRecord_GetFieldByIndex(player, index));
  RosterRecord_SetFieldByIndex(player, index, static_cast<int32_t>(0.65f * current + 0.35f * target));
}

float Share(float own, float team) { return team != 0.0f ? own / team : 0.0f; }

}  // namespace career_postgame_local

void GameMode_SetCareerPostGameServices(const GAMEMODE_CAREER_POSTGAME_SERVICES* services) {
  career_postgame_local::services = services ? *services : GAMEMODE_CAREER_POSTGAME_SERVICES{};
}

const GAMEMODE_CAREER_POSTGAME_SERVICES& GameMode_GetCareerPostGameServices() { return career_postgame_local::services; }

int32_t GameMode_GetDraftReward(int32_t position) {
  for (const CAREER_DRAFT_REWARD& row : CAREER_DRAFT_REWARDS)
    if (position <= row.position) return row.points;
  return CAREER_DRAFT_REWARD_NONE;
}

// ------------------------------------------------------------ the update

void GameMode_UpdateCareerAfterGame(SCHEDULE_GAME* game) {
  namespace L = career_postgame_local;
  if (GameMode_GetLeagueMode() != L::kCareerMode || !game) return;
  PLAYERDATA* player = GameMode_GetCareerPlayer();
  if (!player) return;
  TEAMDATA* team = L::TeamListing(game, player);
  if (!team) return;
  if (RosterData_IsGameKind1(game)) return;

  CAREER_DATA* data = GameMode_GetCareerData();
  const int32_t stage = GameMode_GetCareerStage();
  int32_t points = 0;
  if (stage == L::kPreDraftStage) points += L::ProjectDraft(player);

  const bool league_game =
      stage == L::kPlayingStage && GameMode_IsRecordedLeagueTeam(team) && !RosterData_IsGameKind3(game);
  const int32_t unscored = RosterData_GetGameMarkB(game);
  const int32_t minutes =
      unscored ? 0 : static_cast<int32_t>(GameMode_GetCareerGameStat(player, CAREER_STAT_MINUTES, CAREER_SCOPE_GAME));
  if (data->SittingOutInjured && minutes == 0) return;

  const bool own_team = team == player->team.get();
  if (league_game && minutes > 0) ++data->LeagueGamesPlayed;
  if (own_team) ++data->OwnTeamGames;
  if (stage == L::kPlayingStage) {
    GameMode_PublishEvaluations();
    GameMode_UpdateCareerRating();
  }
  if (!unscored && minutes > 0) {
    GameMode_SetGamesPlayed(GameMode_GetGamesPlayed() + 1);
    if (own_team) ++data->OwnTeamGamesPlayed;
    points += GameMode_RecordCareerGame(game) +
              static_cast<int32_t>(10.0f * L::ChannelValue(L::UserSlot(), CAREER_PERFORMANCE_CHANNEL));
    const PLAYERDATA* best = L::services.get_player_of_the_game ? L::services.get_player_of_the_game() : nullptr;
    if (best && best->unique_id == player->unique_id) points += CAREER_PLAYER_OF_GAME_POINTS;
    if (stage == L::kPlayingStage && GameMode_IsMarqueeDate(RosterData_GetGameDate(game))) points *= 2;
    L::Shift(data->GamePointsHistory);
    data->GamePointsHistory[0] = points;
    if (stage == L::kPlayingStage) {
      L::Shift(data->GameTeamHistory);
      data->GameTeamHistory[0] = RosterData_GetTeamIndex(team);
      if (!data->SittingOutInjured) GameMode_UpdateExpectedMinutes(GameMode_GetGradeValue());
    }
  }
  if (league_game) {
    const int32_t a = static_cast<int32_t>(GameMode_GetCareerGameStat(player, CAREER_STAT_A, CAREER_SCOPE_GAME));
    const int32_t b = static_cast<int32_t>(GameMode_GetCareerGameStat(player, CAREER_STAT_B, CAREER_SCOPE_GAME));
    data->SeasonStatA += a;
    data->CareerStatA += a;
    data->SeasonStatB += b;
    data->CareerStatB += b;
  }
  if (L::services.scene_post_game) L::services.scene_post_game(unscored, &points);
  GameMode_RaiseTopicsAfterGame(game);
  if (!(GameMode_GetSeasonPhase() == L::kPlayoffPhase && GameMode_GetPlayoffSeed(team) >= L::kNoSeed))
    GameMode_UpdateMarqueeAfterGame(team, game);
  if (league_game && GameMode_GetCareerGameStat(player, CAREER_STAT_POINTS, CAREER_SCOPE_GAME) >= 10.0f)
    ++data->SeasonDoubleFigureGames;
  GameMode_AddCareerPoints(0, points);
}

int32_t GameMode_RecordCareerGame(SCHEDULE_GAME* game) {
  namespace L = career_postgame_local;
  PLAYERDATA* player = GameMode_GetCareerPlayer();
  if (!player) return 0;
  const PLAYERDATA* record = GameMode_MatchFindPlayerById(player);
  if (!record) return 0;
  CAREER_DATA* data = GameMode_GetCareerData();

  const int32_t slot = L::UserSlot();
  const float grade = GameMode_MatchGetPlayerPerformanceScore(slot);
  const float form = L::services.get_form_value ? L::services.get_form_value(record) : 0.0f;
  const int32_t band = GameMode_MatchGradeFromScore(grade);
  if (band > CAREER_HIGH_GRADE_BAND && GameMode_GetCareerStage() != L::kPreDraftStage) ++data->HighGradeGames;

  float grade_bonus = 0.0f;
  GameMode_TestGoalGradeBonus(&grade_bonus, grade);
  int32_t points = GameMode_GetGradePoints(grade) + static_cast<int32_t>(grade_bonus) +
                   (L::services.get_record_bonus ? L::services.get_record_bonus(record) : 0);

  ++data->GradedGames;
  data->GradeSumBefore = data->GradeSum;
  data->GradeSum += grade;
  data->FormSumBefore = data->FormSum;
  data->FormSum += form;
  data->OverallAtLastGame = static_cast<float>(RosterRecord_GetOverallRating(player));
  data->RecordedGames = std::min(data->RecordedGames + 1, CAREER_HISTORY_GAMES);

  L::Shift(data->GradeHistory);
  const auto sub = [slot](int32_t k) {
    return L::services.get_performance_sub_score ? L::services.get_performance_sub_score(slot, k) : 0.0f;
  };
  data->GradeHistory[0] = {grade, sub(1), sub(2)};

  L::Shift(data->ChannelHistory);
  CAREER_CHANNEL(&channels)[CAREER_CHANNELS] = data->ChannelHistory[0];
  for (int32_t c = 0; c < CAREER_CHANNELS; ++c) {
    int32_t value = 0, count = 0, extra = 0;
    channels[c] = {0, 0, 0};
    if (GameMode_MatchGetPlayerItem(slot, c, &value, &count, &extra)) channels[c] = {value, count, 1};
  }

  data->GoalHistoryCount = std::min(data->GoalHistoryCount + 1, CAREER_HISTORY_GAMES);
  L::Shift(data->GoalChanceHistory);
  L::Shift(data->GoalsMetHistory);
  data->GoalChances += 2;
  data->GoalChanceHistory[0] = 2;
  data->GoalsMetHistory[0] = 0;
  points += L::FinishGoal(&data->GoalRecordA);
  points += L::FinishGoal(&data->GoalRecordB);

  const bool team_one_won = GameMode_MatchGetTeamOneScore() > GameMode_MatchGetTeamTwoScore();
  const bool won = RosterRecord_ReadField(record, L::kMatchSide) == 0 ? team_one_won : !team_one_won;
  points += won ? CAREER_WIN_POINTS : -CAREER_WIN_POINTS;

  float values[CAREER_SEASON_SUMS];
  for (int32_t i = 0; i < CAREER_SEASON_SUMS; ++i)
    values[i] = GameMode_GetCareerGameStat(player, L::kBoxStats[i], CAREER_SCOPE_GAME);
  L::Shift(data->BoxScoreHistory);
  CAREER_BOX_SCORE& box = data->BoxScoreHistory[0];
  box.QuarterMinutes = GameMode_GetQuarterMinutes();
  for (int32_t i = 0; i < CAREER_SEASON_SUMS; ++i)
    box.Values[i] = L::kBoxTruncated[i] ? static_cast<int32_t>(values[i]) : static_cast<int32_t>(std::lround(values[i]));

  if (!L::IsSpecialPairing(game) && !RosterData_IsGameKind3(game)) {
    ++data->SeasonGames;
    data->SeasonQuarterMinutes += box.QuarterMinutes;
    for (int32_t i = 0; i < CAREER_SEASON_SUMS; ++i)
      data->SeasonSums[i] = static_cast<int32_t>(static_cast<float>(data->SeasonSums[i]) + values[i]);

    const TEAMDATA* team = player->team.get();
    const auto own = [player](int32_t stat) { return GameMode_GetCareerGameStat(player, stat, CAREER_SCOPE_GAME); };
    const auto total = [team](int32_t stat) { return L::TeamValue(team, stat); };
    const float shots = L::Share(own(L::kStatShots), total(L::kStatShots));
    L::DriftAttribute(player, L::kShotShareAttribute, L::Clamp(50.0f + 196.0f * (shots - 0.1f), 50.0f, 99.0f));
    const float usage = L::Share(0.44f * own(L::kStatFreeThrows) + own(L::kStatShots) + own(L::kStatTurnovers),
                                 0.44f * total(L::kStatFreeThrows) + total(L::kStatShots) + total(L::kStatTurnovers));
    L::DriftAttribute(player, L::kScoringShareAttribute,
                      L::Clamp(40.0f + 59.0f * 3.3333333f * (usage - 0.1f), 40.0f, 99.0f));
  }
  return points;
}

// ------------------------------------------------------------ career stats

float GameMode_GetCareerGameStat(const PLAYERDATA* player, int32_t stat, int32_t scope) {
  namespace L = career_postgame_local;
  if (!player) return 0.0f;
  if (GameMode_MatchIsActive()) return L::PlayerValue(L::MatchRecord(player), stat, scope);
  if (L::IsSimulatingCareerGame() && L::services.get_simulated_player_stat) {
    const PLAYERDATA* row = L::IsInMatchCopy(player) ? GameMode_MatchGetRosterRow(player) : player;
    return row ? L::services.get_simulated_player_stat(row, stat, CAREER_SCOPE_GAME) : 0.0f;
  }
  return 0.0f;
}

float GameMode_GetCareerStat(int32_t stat, int32_t scope, const PLAYERDATA* player) {
  namespace L = career_postgame_local;
  if (!player) return 0.0f;
  if ((scope >= 0 && scope <= 4) || scope == 11) return GameMode_GetCareerGameStat(player, stat, scope);
  if (scope == CAREER_SCOPE_SEASON) {
    const PLAYERDATA* record = L::MatchRecord(player);
    return L::PlayerValue(record ? record : player, stat, scope);
  }
  if (scope == CAREER_SCOPE_CAREER) {
    const float game = L::CurrentGameExists() ? GameMode_GetCareerGameStat(player, stat, CAREER_SCOPE_GAME) : 0.0f;
    return L::PlayerValue(player, stat, scope) + game;
  }
  return L::PlayerValue(player, stat, scope);
}

float GameMode_GetCareerPlayerStat(int32_t stat, int32_t scope) {
  return GameMode_GetCareerStat(stat, scope, GameMode_GetCareerPlayer());
}

namespace career_postgame_local {

float GameValue(int32_t stat) {
  return GameMode_GetCareerGameStat(GameMode_GetCareerPlayer(), stat, CAREER_SCOPE_GAME);
}

bool InCareerMode() { return GameMode_GetLeagueMode() == kCareerMode; }

}  // namespace career_postgame_local

float GameMode_CareerStatA(const void*, int32_t scope) {
  namespace L = career_postgame_local;
  if (!L::InCareerMode()) return 0.0f;
  switch (scope) {
    case CAREER_SCOPE_GAME:
      return L::GameValue(CAREER_STAT_A);
    case CAREER_SCOPE_SEASON_COUNTER:
      return static_cast<float>(GameMode_GetSeasonStatA());
    case CAREER_SCOPE_CAREER_COUNTER:
      return static_cast<float>(GameMode_GetCareerStatA());
    case CAREER_SCOPE_SEASON:
      return static_cast<float>(GameMode_GetSeasonStatA()) + L::GameValue(CAREER_STAT_A);
    case CAREER_SCOPE_CAREER:
      return static_cast<float>(GameMode_GetCareerStatA()) + L::GameValue(CAREER_STAT_A);
    default:
      return 0.0f;
  }
}

float GameMode_CareerStatB(const void*, int32_t scope) {
  namespace L = career_postgame_local;
  if (!L::InCareerMode()) return 0.0f;
  switch (scope) {
    case CAREER_SCOPE_GAME:
      return L::GameValue(CAREER_STAT_B);
    case CAREER_SCOPE_SEASON_COUNTER:
      return static_cast<float>(GameMode_GetSeasonStatB());
    case CAREER_SCOPE_CAREER_COUNTER:
      return static_cast<float>(GameMode_GetCareerStatB());
    default:
      return 0.0f;
  }
}

float GameMode_CareerDoubleFigureStat(const void*, int32_t scope) {
  namespace L = career_postgame_local;
  if (!L::InCareerMode()) return 0.0f;
  if (scope == CAREER_SCOPE_GAME) return L::GameValue(CAREER_STAT_POINTS) >= 10.0f ? 1.0f : 0.0f;
  if (scope == CAREER_SCOPE_SEASON_COUNTER) return static_cast<float>(GameMode_GetSeasonDoubleFigureGames());
  return 0.0f;
}

float GameMode_CareerLeagueGameStat(const void*, int32_t scope) {
  namespace L = career_postgame_local;
  if (!L::InCareerMode()) return 0.0f;
  if (scope == CAREER_SCOPE_GAME) return L::GameValue(CAREER_STAT_PLAYED) > 0.0f ? 1.0f : 0.0f;
  if (scope == CAREER_SCOPE_CAREER_COUNTER) return static_cast<float>(GameMode_GetLeagueGamesPlayed());
  return 0.0f;
}

float GameMode_CareerPerformanceStat(const void*, int32_t scope) {
  namespace L = career_postgame_local;
  return scope == CAREER_SCOPE_GAME ? L::ChannelValue(L::UserSlot(), CAREER_PERFORMANCE_CHANNEL) : 0.0f;
}

float GameMode_CareerHighGradeStat(const void*) { return static_cast<float>(GameMode_GetHighGradeGames()); }

// ------------------------------------------------------------ games

int32_t GameMode_IsCareerTeamGame(const SCHEDULE_GAME* game) {
  namespace L = career_postgame_local;
  const TEAMDATA* team = GameMode_GetCareerPlayerTeam();
  return team && RosterData_GameHasTally(game) && RosterData_GetGameStatus(game) == L::kPlayedStatus &&
                 RosterData_GameInvolvesTeam(game, team)
             ? 1
             : 0;
}

void GameMode_EvaluateGameGoals(void*) {
  namespace L = career_postgame_local;
  if (!L::InCareerMode()) return;
  const auto& career = GameMode_GetCareerStateServices();
  if (career.get_drill_option_word && career.get_drill_option_word()) return;
  if (!L::MatchRecord(GameMode_GetCareerPlayer())) return;
  float out = 0.0f;
  GameMode_UpdateCoachGoal(GameMode_GetGoalRecordA(), 0, 0, &out);
  GameMode_UpdateCoachGoal(GameMode_GetGoalRecordB(), 0, 0, &out);
}

void GameMode_AfterCareerTeamGame(void* screen, const SCHEDULE_GAME* game, int32_t quiet) {
  namespace L = career_postgame_local;
  if (!quiet) {
    const int32_t unannounced = GameMode_CountUnannouncedAccomplishments();
    if (unannounced > 0) {
      if (L::services.show_message_box)
        L::services.show_message_box(screen, unannounced == 1 ? CAREER_TEXT_ONE_ACCOMPLISHMENT
                                                              : CAREER_TEXT_ACCOMPLISHMENTS);
      GameMode_MarkAccomplishmentsAnnounced();
    }
  }
  const TEAMDATA* team = GameMode_GetCareerPlayerTeam();
  if (team && RosterData_GameInvolvesTeam(game, team)) GameMode_ShiftCareerGameLines();
}
