#include "gameplay/players/stoppage/dead_ball_sequence.h"

#include "engine/math/random.h"
#include "engine/memory/memory.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/behavior/restarts/restart_behaviors.h"
#include "gameplay/behavior/launchers/situation_launchers.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/sideline/sideline_behaviours.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace dead_ball_sequence_local {

DEAD_BALL_SEQUENCE g_sequence{};
DEAD_BALL_CELEBRANTS g_celebrants{};
int32_t g_dunk_flag = 1;
TEAM_GAME_RECORD* g_dunk_team = nullptr;

float Now() { return GameTimer_GetRootSeconds(); }
float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

void SetWord(BEHAVIOR_ENTRY* e, int32_t word, int32_t value) {
  if (BEHAVIOR_WORD_PARAMS* p = Behavior_GetParams<BEHAVIOR_WORD_PARAMS>(e)) p->words[word] = value;
}

// A reaction move until now + delay; a zero delay pushes nothing.
void PushGameEndMove(GAME_ACTOR* actor, float delay) {
  if (delay == 0.0f) return;
  Behavior_SetWordFloat(Behavior_EntryParams(Behavior_PushUnderPinned(actor, &Behavior_GameEndMove)), 5, Now() + delay);
}

void PushStar(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_StarGameEnd);
  for (int32_t w = 0; w < 4; ++w) SetWord(e, w, 0);
}

void PushCelebrant(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_CoachDunk);
  Behavior_SetWordFloat(Behavior_EntryParams(e), 5, Now() + 3.0f);
  SetWord(e, 11, 0);
  const PLAYER_DEAD_BALL_SERVICES* s = Player_GetDeadBallServices();
  if (s->is_telemetry_recording && s->is_telemetry_recording() && s->count_coach_dunk) s->count_coach_dunk();
}

// The coach of the team: the coach side head whose team it is, else the
// other side's head.
GAME_ACTOR* CoachOf(const TEAM_GAME_RECORD* team) {
  GAME_ACTOR* home = Actor_GetSideHead(ACTOR_KIND_COACH, 0);
  GAME_ACTOR* away = Actor_GetSideHead(ACTOR_KIND_COACH, 1);
  if (home && home->team == team) return home;
  if (away && away->team == team) return away;
  return home && home->team != team ? home : away;
}

// The team's bench player nearest the actor (planar); the first wins ties.
GAME_ACTOR* NearestBench(const TEAM_GAME_RECORD* team, const GAME_ACTOR* to) {
  if (!to || !to->physics) return nullptr;
  GAME_ACTOR* best = nullptr;
  float best_d = 0.0f;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a->kind != ACTOR_KIND_BENCH || a->team != team || !a->physics) continue;
    const float dx = a->physics->position[0] - to->physics->position[0];
    const float dz = a->physics->position[2] - to->physics->position[2];
    const float d = Util_Sqrt(dx * dx + dz * dz);
    if (!best || d < best_d) {
      best = a;
      best_d = d;
    }
  }
  return best;
}

}  // namespace dead_ball_sequence_local

namespace DBS = dead_ball_sequence_local;

DEAD_BALL_SEQUENCE* Rules_GetDeadBallSequence() { return &DBS::g_sequence; }
void Rules_ResetDeadBallSequence() { DBS::g_sequence = DEAD_BALL_SEQUENCE{}; }

void Rules_StartDeadBallSequence(int32_t (*is_over)(), void (*on_end)(), const DEAD_BALL_START* record, int32_t hold) {
  DEAD_BALL_SEQUENCE& s = DBS::g_sequence;
  if (!s.is_over) {
    s.is_over = is_over;
    s.on_end = on_end;
    if (record) {
      s.actor_a = record->actor_a;
      s.actor_b = record->actor_b;
      s.end_time = record->end_time;
      s.start_time = DBS::Now();
    } else {
      s.actor_a = s.actor_b = nullptr;
      s.start_time = s.end_time = 0.0f;
    }
    s.hold_word = hold;
    if (GameMode_IsOverrideEnabled() && s.end_time > DBS::Now() + 2.0f) s.end_time = DBS::Now() + 2.0f;
  }
  if (GameType_GetCurrentStateId() != 11 && GameMode_GetPlayType() != 3) TeamAI_PrepareDeadBall(1);
}

int32_t Rules_DeadBallTimeUp() { return DBS::Now() >= DBS::g_sequence.end_time ? 1 : 0; }

void Rules_BeginInbound(GAME_ACTOR* actor, int32_t flags) {
  RULES_STATE* rs = Rules_GetState();
  if (actor && actor->team) {
    rs->offence = actor->team;
    rs->defence = actor->team->opponent;
  }
  rs->restart_actor = actor;
  rs->restart_kind = 6;
  rs->restart_count_left = 2;
  RULES_RESTART_WORDS* w = Rules_GetRestartWords();
  w->inbound_count_word = 2;
  w->inbound_word_after = 0;
  DBS::g_sequence.is_over = nullptr;
  DBS::g_sequence.hold_word = 0;
  if (flags & 1) {
    GameType_SetState(14);
    Rules_SetUpInbound(0);
    if (!(flags & 2)) Player_StartPlayTransition();
    return;
  }
  const DEAD_BALL_START start = {nullptr, nullptr, DBS::Now(), DBS::Now() + 1.0f};
  Rules_StartDeadBallSequence(&Rules_DeadBallTimeUp,
                              (flags & 2) ? &Rules_EndDeadBallToInbound : &Rules_EndDeadBallToInboundWithTransition,
                              &start, 0);
  GameType_SetState(18);
}

void Rules_StartDefaultDeadBall() {
  DBS::g_sequence.is_over = nullptr;
  DBS::g_sequence.hold_word = 0;
  const DEAD_BALL_START start = {nullptr, nullptr, DBS::Now(), DBS::Now() + 1.0f};
  Rules_StartDeadBallSequence(&Rules_DeadBallTimeUp, &Rules_EndDeadBallToInboundWithTransition, &start, 0);
  GameType_SetState(18);
}

DEAD_BALL_CELEBRANTS* TeamAI_GetCelebrants() { return &DBS::g_celebrants; }

void TeamAI_SetCoachDunk(int32_t flag, TEAM_GAME_RECORD* team) {
  DBS::g_dunk_flag = flag;
  DBS::g_dunk_team = team;
}
void TeamAI_ResetCoachDunk() { TeamAI_SetCoachDunk(1, nullptr); }

void TeamAI_StartWinningTeamReactions(TEAM_GAME_RECORD* team) {
  DBS::g_celebrants = DEAD_BALL_CELEBRANTS{};
  TeamAI_SeatBench(team);
  const bool dunk = DBS::g_dunk_flag && DBS::g_dunk_team && Rules_GetScoreMargin(DBS::g_dunk_team) >= 1;
  GAME_ACTOR* dunker = dunk ? DBS::NearestBench(team, DBS::CoachOf(team)) : nullptr;
  const int32_t level = GameMode_GetReactionLevel();
  GAME_ACTOR* star = level == 2 ? TeamAI_GetTopRatedActor(team) : nullptr;

  for (GAME_ACTOR* n = Actor_GetFirstActor(); n; n = n->next_actor) {
    if (n->team != team) continue;
    switch (n->kind) {
      case ACTOR_KIND_PLAYER:
        if (star && n == star) {
          DBS::PushStar(n);
          Behavior_PushTimedMoveAway(n, 8.0f + 4.0f * DBS::Draw());
        } else {
          const float delay = TeamAI_GetPlayerReactionDelay(n);
          if (delay > 0.0f) Behavior_PushTimedMoveAway(n, delay);
        }
        break;
      case ACTOR_KIND_BENCH:
        if (dunker && n == dunker) {
          DBS::g_celebrants.bench_celebrant = n;
          DBS::PushCelebrant(n);
        } else if (star && n == star) {
          DBS::PushStar(n);
          const float delay = 4.0f + 4.0f * DBS::Draw();
          if (delay > 0.0f) Behavior_PushTimedMoveAway(n, delay);
          TeamAI_PushRushToTeammate(n);
        } else if (TeamAI_IsBenchJoiningPlayers(n)) {
          float delay = TeamAI_GetPlayerReactionDelay(n);
          if (delay < 0.0f) delay = 0.0f;
          Behavior_PushTimedMoveAway(n, delay);
          TeamAI_PushRushToTeammate(n);
        } else {
          DBS::PushGameEndMove(n, TeamAI_GetBenchReactionDelay(n));
          Player_PushBenchWait(n, DBS::Now() + 1.5f * DBS::Draw());
        }
        break;
      case ACTOR_KIND_COACH:
        if (dunk) {
          DBS::g_celebrants.coach_celebrant = n;
          DBS::PushCelebrant(n);
        } else {
          DBS::PushGameEndMove(n, TeamAI_GetCoachReactionDelay(n));
          Util_FillMemory(Behavior_GetCoachMeetingRecord(), 0, BEHAVIOR_COACH_MEETING_BYTES);
          DBS::SetWord(Behavior_PushUnderPinned(n, &Behavior_CoachGameEnd), 11, 0);
        }
        break;
      case ACTOR_KIND_SECOND_COACH:
        if (dunk) {
          DBS::g_celebrants.second_coach_celebrant = n;
          DBS::PushCelebrant(n);
        } else {
          DBS::PushGameEndMove(n, TeamAI_GetBenchReactionDelay(n));
        }
        break;
      default:
        break;
    }
  }
}

void TeamAI_StartLosingTeamReactions(TEAM_GAME_RECORD* team) {
  TeamAI_SeatBench(team);
  for (GAME_ACTOR* n = Actor_GetFirstActor(); n; n = n->next_actor) {
    if (n->team != team) continue;
    if (n->kind == ACTOR_KIND_PLAYER) {
      const float delay = TeamAI_GetPlayerReactionDelay(n);
      if (delay != 0.0f) Behavior_PushTimedMoveAway(n, delay);
    } else if (n->kind == ACTOR_KIND_BENCH) {
      DBS::PushGameEndMove(n, TeamAI_GetBenchReactionDelay(n));
      Player_PushBenchWait(n, DBS::Now() + DBS::Draw());
    } else if (n->kind == ACTOR_KIND_COACH) {
      DBS::PushGameEndMove(n, TeamAI_GetCoachReactionDelay(n));
    }
  }
}
