#include "gameplay/gametype/street/ladder_battle.h"

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/roster/roster_lookup.h"

static_assert(sizeof(GAMETYPE_LADDER_BATTLE) <= GAMETYPE_STORAGE_SIZE &&
                  alignof(GAMETYPE_LADDER_BATTLE) <= alignof(std::max_align_t),
              "the ladder battle fits the storage block");

namespace ladder_battle_local {
const char* error = "";
GAMETYPE_STREET_SERVICES& S() { return GameType_GetStreetServices(); }
void Call(void (*f)()) {
  if (f) f();
}
int32_t Ready(const GAMETYPE_POSE_GROUP* group) { return !S().pose_group_ready || S().pose_group_ready(group); }
void Fill(GAMETYPE_POSE_GROUP* group) {
  *group = GAMETYPE_POSE_GROUP{};
  if (S().fill_pose_group) S().fill_pose_group(group, GAMETYPE_STREET_INTRO_TABLE);
}
void Start(GAMETYPE_POSE_GROUP* group, float time) {
  if (S().start_pose_group) S().start_pose_group(group, time);
}
void Flags(uint32_t bits, int32_t on) {
  if (S().set_player_flags) S().set_player_flags(bits, on);
}
void Presentation(int32_t open, uint32_t hash, int32_t rung, int32_t home, int32_t away) {
  if (S().rung_presentation) S().rung_presentation(open, hash, rung, home, away);
}
float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
int32_t InputOrClear() { return !street::WaitForInput() || street::AnyUserPressed(); }
// A reference in use must be a roster player; 0 only where none is due.
int32_t CheckReference(KZPTR32<PLAYERDATA> ref, int32_t used) {
  if (!used) return ref.offset == 0;
  if (ref.offset == 0) return 0;
  const int32_t i = RosterData_GetPlayerIndex(ref.get());
  return i >= 0 && RosterData_GetPlayer(i) == ref.get();
}
int32_t Fail(const char* why) {
  error = why;
  return 0;
}
}  // namespace ladder_battle_local

namespace LB = ladder_battle_local;

void GameType_InitLadderRecord(GAMETYPE_LADDER_RECORD* record, PLAYERDATA* a, PLAYERDATA* b, PLAYERDATA* c) {
  if (!record) return;
  *record = GAMETYPE_LADDER_RECORD{};
  record->user[0] = a;
  record->user[1] = b;
  record->user[2] = c;
  record->players_per_side = c ? 3 : 2;
}

int32_t GameType_AddLadderRung(GAMETYPE_LADDER_RECORD* record, PLAYERDATA* a, PLAYERDATA* b, PLAYERDATA* c) {
  if (!record) return LB::Fail("no ladder record");
  if (record->players_per_side == 2 && c) return LB::Fail("a two-player ladder takes no third opponent");
  if (record->players_per_side == 3 && !c) return LB::Fail("a three-player ladder needs a third opponent");
  if (record->rung_count < 0 || record->rung_count >= LADDER_MAX_RUNGS) return LB::Fail("the ladder is full");
  KZPTR32<PLAYERDATA>* rung = record->rungs[record->rung_count++];
  rung[0] = a;
  rung[1] = b;
  rung[2] = c;
  return 1;
}

int32_t GameType_CheckLadderRecord(const GAMETYPE_LADDER_RECORD* record) {
  if (!record) return LB::Fail("no ladder record");
  if (record->rung_count < 0 || record->rung_count > LADDER_MAX_RUNGS) return LB::Fail("rung count outside 0..4");
  const int32_t n = record->players_per_side;
  if (n != 2 && n != 3) return LB::Fail("players per side other than 2 or 3");
  for (int32_t i = 0; i < 3; ++i)
    if (!LB::CheckReference(record->user[i], i < n)) return LB::Fail("a user player outside the roster");
  for (int32_t r = 0; r < LADDER_MAX_RUNGS; ++r)
    for (int32_t i = 0; i < 3; ++i)
      if (!LB::CheckReference(record->rungs[r][i], r < record->rung_count && i < n))
        return LB::Fail("an opponent outside the roster");
  return 1;
}

const char* GameType_GetLadderError() { return LB::error; }

GAMETYPE_LADDER_BATTLE::GAMETYPE_LADDER_BATTLE(const GameTypeRules& r, const GAMETYPE_LADDER_RECORD& record,
                                               int32_t by_two)
    : GAMETYPE_HALFCOURT_LEGENDS(r, LADDER_TARGET_SCORE, by_two), ladder(record) {}

void GAMETYPE_LADDER_BATTLE::ResolveReferences() {
  if (ladder.resolved) return;
  for (int32_t i = 0; i < 3; ++i) users[i] = ladder.user[i].get();
  for (int32_t r = 0; r < LADDER_MAX_RUNGS; ++r)
    for (int32_t i = 0; i < 3; ++i) opponents[r][i] = ladder.rungs[r][i].get();
  ladder.resolved = 1;
}

void GAMETYPE_LADDER_BATTLE::ChooseRungPoses() {
  rung_pose_set = LB::S().choose_pose_set ? LB::S().choose_pose_set(1) : nullptr;
  LB::Fill(&rung_group);
}

int32_t GAMETYPE_LADDER_BATTLE::Reset() {
  GAMETYPE_HALFCOURT_LEGENDS::Reset();
  ResolveReferences();
  current_rung = -1;
  won = 0;
  ChooseRungPoses();
  for (int32_t slot = 0; slot < 3; ++slot)
    if (LB::S().assign_player) LB::S().assign_player(0, slot, slot < ladder.players_per_side ? users[slot] : nullptr);
  return 0;
}

void GAMETYPE_LADDER_BATTLE::ResetModeState() {
  GameMode_SetHomeVacantPlaces(0);
  GameMode_SetAwayVacantPlaces(0);
}

int32_t GAMETYPE_LADDER_BATTLE::CheckWinner() {
  const int32_t home = street::HomeScore(), away = street::AwayScore();
  if (win_by_two && (home - away < 2 && away - home < 2)) return 0;
  if (away >= LADDER_TARGET_SCORE && home < away) {
    won = 0;
    winner = 1;
    LB::Call(LB::S().set_ladder_lost);
    GameType_SetState(GAME_STATE_GAME_OVER);
    street::EndGame();
    return 1;
  }
  // A tie at 11 or more is no rung won.
  if (home >= LADDER_TARGET_SCORE && home > away) {
    won = 1;
    winner = 0;
    GameType_SetState(GAME_STATE_PERIOD_OVER);
    return 1;
  }
  return 0;
}

int32_t GAMETYPE_LADDER_BATTLE::AdvanceRung() {
  if (current_rung + 1 >= ladder.rung_count) return 0;
  ++current_rung;
  for (int32_t slot = 0; slot < 3; ++slot)
    if (LB::S().assign_player)
      LB::S().assign_player(1, slot, slot < ladder.players_per_side ? opponents[current_rung][slot] : nullptr);
  GameType_SetState(GAME_STATE_PREGAME);
  return 1;
}

void GAMETYPE_LADDER_BATTLE::BeginRung() {
  GameMode_SetAwayVacantPlaces(0);
  LB::Call(LB::S().rules_frame_step);
  if (LB::S().take_pose_set) LB::S().take_pose_set(1, rung_pose_set, 3);
}

void GAMETYPE_LADDER_BATTLE::UpdateState(int32_t state) {
  GAMETYPE_STREET_SERVICES& s = LB::S();
  LB::Call(s.rules_frame_step);
  for (int32_t u = 0; u < GAMEMODE_USER_SETUPS; ++u) GameMode_GetUserSetup(u)->role = 0;
  const float t = GameType_GetStateTime();
  switch (state) {
    case GAME_STATE_START:
      if (ladder.plain_opening) {
        UpdateLegends(state);
        return;
      }
      if (!intro_announced) {
        street::RaiseEvent(STREET_EVENT_BEGIN_EVENT_INTRO);
        intro_announced = 1;
      }
      if (LB::Ready(&rung_group) && t > 2.0f && AdvanceRung()) BeginRung();
      return;
    case GAME_STATE_PREGAME:
      if (t > 1.0f && LB::InputOrClear()) {
        LB::Call(s.reset_team_records);
        for (GAME_ACTOR* a = GameType_GetSideFirstPlayer(1); a; a = Actor_GetNextTeammate(a)) {
          const float x = -762.0f * LB::Draw();
          const float z = 1432.56f - 152.4f * LB::Draw();
          if (s.place_actor) s.place_actor(a, x, z);
        }
        street::RaiseEvent(STREET_EVENT_GAME_START);
        if (s.end_pose_group) {
          s.end_pose_group(&intro_group);
          s.end_pose_group(&user_intro_group);
          s.end_pose_group(&rung_group);
        }
        if (s.give_check_ball) s.give_check_ball(GameType_GetSideFirstPlayer(0));
        // The check ball sets the dead ball; without the rules' entry it is set here.
        if (GameType_GetCurrentStateId() == GAME_STATE_PREGAME) GameType_SetState(GAME_STATE_DEAD_BALL);
        ball_given = 1;
        LB::Call(s.start_play_transition);
      }
      return;
    case GAME_STATE_INTRO:
      if (t > 1.0f && LB::Ready(&user_intro_group) && !street::WaitForInput()) {
        street::RaiseEvent(STREET_EVENT_BEGIN_USER_PLAYER_INTRO);
        GameType_SetState(GAME_STATE_PLAYER_INTRO);
      }
      return;
    case GAME_STATE_PLAYER_INTRO:
      if (t > 1.0f && LB::Ready(&rung_group) && !street::WaitForInput() && AdvanceRung()) BeginRung();
      return;
    case GAME_STATE_GAME_OVER:
      if (menu_opened || t <= 1.0f || (!street::QueueIdle() && !street::AnyUserPressed())) return;
      menu_opened = 1;
      if (won && current_rung == ladder.rung_count - 1) {
        LB::Call(s.ladder_complete);
        if (s.set_match_state) s.set_match_state(3);
      } else {
        LB::Call(s.open_post_match_menu);
      }
      return;
    case GAME_STATE_PERIOD_OVER:
      if (s.set_ai_flags) s.set_ai_flags(4, 0);
      if (menu_opened || t <= 1.0f || !street::QueueIdle() || !(t > 5.0f || street::AnyUserPressed())) return;
      if (!IsLastRung()) {
        if (LB::Ready(&rung_group)) {
          LB::Call(s.rung_end_step);
          AdvanceRung();
        }
        return;
      }
      LB::Call(s.rung_end_step);
      if (!ladder.end_flag) {
        menu_opened = 1;
        LB::Call(s.ladder_continue);
        if (s.set_match_state) s.set_match_state(4);
      } else if (LB::Ready(&final_group)) {
        LB::Start(&final_group, 100.0f);
        GameType_SetState(GAME_STATE_GAME_OVER);
        street::EndGame();
      }
      return;
    default:
      UpdateLegends(state);
      return;
  }
}

void GAMETYPE_LADDER_BATTLE::OnStateChange(int32_t next, int32_t current) {
  GAMETYPE_STREET_SERVICES& s = LB::S();
  const int32_t leaving = current;
  if (leaving == GAME_STATE_PREGAME) LB::Flags(0x40, 0);
  if (leaving == GAME_STATE_PERIOD_OVER) LB::Presentation(0, 0, current_rung, 0, 0);
  switch (next) {
    case GAME_STATE_PREGAME:
      GameMode_SetAwayVacantPlaces(static_cast<int32_t>(GameType_GetRuleWord(4)));
      street::RaiseEvent(STREET_EVENT_START_OF_LADDER_BATTLE_RUNG);
      street::RaiseEvent(STREET_EVENT_BEGIN_PLAYER_INTRO);
      break;
    case GAME_STATE_INTRO:
      LB::Flags(0x40, 1);
      GameMode_SetAwayVacantPlaces(static_cast<int32_t>(GameType_GetRuleWord(4)));
      LB::Fill(&user_intro_group);
      break;
    case GAME_STATE_PLAYER_INTRO:
      LB::Start(&user_intro_group, 0.0f);
      break;
    case GAME_STATE_DEAD_BALL:
      GameMode_SetAwayVacantPlaces(0);
      break;
    case GAME_STATE_LIVE:
      if (s.set_ai_flags) s.set_ai_flags(0x85, 1);
      break;
    case GAME_STATE_PERIOD_OVER: {
      LB::Call(s.clear_pending_transition);
      const int32_t home = street::HomeScore(), away = street::AwayScore();
      if (current_rung >= 0 && current_rung < LADDER_MAX_RUNGS) {
        rung_scores[current_rung][0] = home;
        rung_scores[current_rung][1] = away;
      }
      const int32_t more = !IsLastRung();
      LB::Presentation(1, more || ladder.end_flag ? LADDER_RUNG_END_HASH : 0, current_rung, home, away);
      if (s.send_away_walking) s.send_away_walking(850.0f, -1600.0f, 0.6f);
      if (s.celebrate_winners) s.celebrate_winners(0);
      LB::Flags(0x40, 1);
      if (more) ChooseRungPoses();
      else LB::Fill(&final_group);
      street::RaiseEvent(STREET_EVENT_END_OF_LADDER_BATTLE_RUNG);
      break;
    }
    case GAME_STATE_GAME_OVER:
      LB::Call(s.clear_pending_transition);
      street::RaiseEvent(STREET_EVENT_END_EVENT);
      if (!won) LB::Call(s.loss_reaction);
      LB::Presentation(0, 0, current_rung, 0, 0);
      return;
    default:
      break;
  }
  OnLegendsStateChange(next, current);
}
