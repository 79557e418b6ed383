/*
 * Picks a play for the settled offence, starts it and moves the players to it. A play travels as
 * one packed word: Ball_ChooseAutoPlayCall picks it, Actor_CallPlay binds the players to its
 * roles, and Actor_StartSetPlay unpacks it into a set-play state. The players must already be
 * bound in that state, because a table play trades the ball holder among them.
 * Actor_SpaceToPlaySpots and Actor_SpreadCrowdedFloor then read the one shared state of
 * Ball_GetSetPlayState and push behaviour rows towards its targets.
 */
#include "gameplay/actors/offence/play_call.h"

#include <algorithm>
#include <cmath>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_operations.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/late_game.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/actors/team/team_tendencies.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/play_table.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/ball/plays/play_call_choice.h"
#include "gameplay/ball/plays/set_play_picks.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/behavior/offence/inbound_moves.h"
#include "gameplay/behavior/offence/offence_rows.h"
#include "gameplay/behavior/offence/transition_rows.h"
#include "gameplay/courteval/offence/offence_roles.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/tendencies/call_validity.h"
#include "gameplay/gametype/hooks/scripted_plays.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/court/scripted_play_start.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/settings/user_setup.h"

namespace play_call_local {

constexpr float kSpotUpKeep = 121.92f;  // a spot-up shooter this close to his target keeps it

ACTOR_PLAY_CALL_SERVICES services{};

struct KNOT {
  float x;
  float y;
};
// The curve lifts middling tendencies: 0.25 becomes 0.5, and 0.4 becomes 0.5 + 0.3 * 0.15 / 0.25 =
// 0.68.
constexpr KNOT kCallChance[5] = {{0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 0.8f}, {0.75f, 0.95f}, {1.0f, 1.0f}};
// The floor is full at 120 s or less and falls to 0.6 at 420 s; 270 s lies halfway and gives 0.8.
constexpr KNOT kLateFloor[2] = {{120.0f, 1.0f}, {420.0f, 0.6f}};
constexpr float kSpotUpTolerance = 121.92f;
constexpr float kCrowdLimit = 243.84f;
constexpr float kSpreadLimit = 152.4f;
constexpr int32_t kCareerLeagueMode = 3;

// Holds the end values outside the knots. The x values must rise strictly from knot to knot, since
// their difference is the divisor.
template <int32_t N>
float Eval(const KNOT (&k)[N], float x) {
  if (x <= k[0].x) return k[0].y;
  for (int32_t i = 1; i < N; ++i)
    if (x <= k[i].x) return k[i - 1].y + (k[i].y - k[i - 1].y) * (x - k[i - 1].x) / (k[i].x - k[i - 1].x);
  return k[N - 1].y;
}

int32_t State() { return GameType_GetCurrentStateId(); }
int32_t PlayersPerSide() { return static_cast<int32_t>(GameType_GetRuleWord(4)); }
const float* Position(const GAME_ACTOR* a) { return a && a->physics ? a->physics->position : nullptr; }
int32_t PlanCode(const TEAM_GAME_RECORD* t) {
  const auto* e = t && t->control ? static_cast<const ACTOR_LATE_PLAN_ENTRY*>(t->control->late_game_plan_entry)
                                  : nullptr;
  return e ? e->code : 0;
}
bool HasPlay() { return Ball_GetSetPlayState()->play != 0; }

// A user's team calls no play in the career mode unless the user-side
// override holds.
bool CareerSideBlocks(const TEAM_GAME_RECORD* team) {
  if (GameMode_GetLeagueMode() != kCareerLeagueMode || !GameMode_IsCareerOptionSet()) return false;
  const int32_t user = GameMode_FindFirstUserSlot();
  if (user == GAMEMODE_NO_USER_SLOT) return false;
  const int32_t side = GameMode_GetUserSide(user);
  // Side 3 blocks both teams and is decided before the override is looked at; sides 1 and 2 stand
  // for team index 0 and 1.
  if (side == 3) return true;
  const bool own = (side == 1 && team->side_index == 0) || (side == 2 && team->side_index == 1);
  return own && !GameMode_IsUserSideOverride();
}

}  // namespace play_call_local

namespace PCL = play_call_local;

// The order of the tests is part of the result: the small-game pick comes before the career block,
// and the clock's play before the category and the chance. Moving one can change both the play and
// the number of random draws.
uint32_t Ball_ChooseAutoPlayCall(TEAM_GAME_RECORD* team, int32_t mode) {
  if (!team) return 0;
  TeamCoachRecord* rec = team->control;
  const uint32_t user_flags = rec ? rec->flags & 3u : 0u;
  const int32_t side = team->side_index;
  if (PCL::PlayersPerSide() < 2) return 0;
  if (mode != PLAY_CALL_CLIPBOARD && user_flags && !Actor_IsCoachOptionWordClear(side)) return 0;
  if (PCL::PlayersPerSide() < 5) return SetPlay_PickSmallGame(team);
  if (PCL::CareerSideBlocks(team)) return 0;
  if (const uint32_t clock_play = Ball_CallPlayForClock(team)) return clock_play;
  int32_t category = PCL::services.play_set_index ? PCL::services.play_set_index(side) : 0;
  float chance = 1.0f;
  // In mode 0 a coaching byte of 40 gives 0.4, which the curve turns into 0.68; a user-flagged
  // team keeps 0.4.
  if (mode == 0) {
    chance = static_cast<float>(Actor_GetCoachingByte(side, 6)) * 0.01f;
    if (!user_flags) chance = Actor_GetPlayCallChance(chance);
  }
  const RULES_STATE* rs = Rules_GetState();
  const int32_t margin = Rules_GetScoreMargin(team);
  int32_t late = 0;
  // The margin is signed, so any deficit passes as well as a lead of up to nine. The floor can
  // only raise the chance: with 270 s left, 0.68 becomes 0.8 and 0.9 stays.
  if (rs->period >= 4 && margin < 10 && Rules_GetGameClock() < 420.0f) {
    late = 1;
    chance = std::max(chance, Actor_GetLatePlayFloor(Rules_GetGameClock()));
  }
  if (margin <= 0 && Rules_GetGameClock() <= 150.0f) category = ACTOR_PLAY_LAST_SHOT_CATEGORY;
  const bool drawn = Util_RandomChance(chance) != 0;
  // A failed draw ends the call only when the option word is not clear; with a clear word the call
  // goes on whatever was drawn.
  if (!drawn && !Actor_IsCoachOptionWordClear(side)) return 0;
  // The result is dropped, but the draw still moves the game generator on; without it, the draws
  // that follow would come out differently.
  Util_RandomChance(1.0f);
  GAME_ACTOR* focus = SetPlay_FindFocusPlayer(team, late);
  return focus ? SetPlay_ChooseForPlayer(team, focus, category) : 0;
}

namespace play_call_local {

struct ORDERED {
  GAME_ACTOR* actor;
  float target[4];
  float key;
};

// Exchange sort: equal keys keep their order.
template <typename LESS>
void ExchangeSort(ORDERED* list, int32_t n, LESS less) {
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = i + 1; j < n; ++j)
      if (less(list[j], list[i])) std::swap(list[i], list[j]);
}

}  // namespace play_call_local

namespace PCL = play_call_local;

void Actor_SetPlayCallServices(const ACTOR_PLAY_CALL_SERVICES* services) {
  PCL::services = services ? *services : ACTOR_PLAY_CALL_SERVICES{};
}
const ACTOR_PLAY_CALL_SERVICES& Actor_GetPlayCallServices() { return PCL::services; }

float Actor_GetPlayCallChance(float tendency) { return PCL::Eval(PCL::kCallChance, tendency); }
float Actor_GetLatePlayFloor(float clock) { return PCL::Eval(PCL::kLateFloor, clock); }

void Actor_StartTeamPlay(uint32_t call, int32_t hold) {
  TEAM_GAME_RECORD* o = Rules_GetState()->offence;
  TeamCoachRecord* r = o ? o->control : nullptr;
  if (!r) return;
  // Only the pair (0, 0) clears the call, and it leaves the phase alone; a zero call with a hold
  // value goes on to the validity test.
  if (call == 0 && hold == 0) {
    r->called_play = 0;
    r->play_hold = 0;
    return;
  }
  if (!MultiAnim_IsCallValid(call)) return;
  r->called_play = static_cast<int32_t>(call);
  r->play_hold = hold;
  Actor_SetPossessionPhase(r, 3);
}

uint32_t Actor_CallPlay(uint32_t forced, TEAM_GAME_RECORD* team, GAME_ACTOR* out[5]) {
  uint32_t word = forced;
  if (!word && team) word = Ball_ChooseAutoPlayCall(team, 0);
  if (word && team) {
    GAME_ACTOR* preferred = team->control ? team->control->weighted_pick : nullptr;
    word = Actor_BindPlayRoles(team, out, word, preferred);
  }
  if (word) return word;
  // A word refused by the binding ends up here just like no call. The default is not bound in this
  // method: out is untouched when no word was picked and holds nulls after a refused table word.
  return PCL::State() == GAME_STATE_DEAD_BALL ? 0 : ACTOR_PLAY_DEFAULT;
}

int32_t Actor_StartSetPlay(uint32_t word, SetPlayState* state) {
  if (!state) return 0;
  const RULES_STATE* rs = Rules_GetState();
  CourtEval_SetUpOffenceRoles(rs->offence);
  // The word is stored and the block cleared before the kind and the row are checked, so the
  // earlier play is gone even when the start returns 0.
  state->play = word;
  state->data = nullptr;
  state->block = PLAY_STATE{};
  state->last_time = ACTOR_NEVER;
  const uint32_t index = Actor_GetPlayWordIndex(word);
  const int32_t first = static_cast<int32_t>((word >> 20) & 7u);
  const int32_t second = static_cast<int32_t>((word >> 23) & 7u);
  if (Actor_GetPlayWordKind(word) == ACTOR_PLAY_KIND_SCRIPT) {
    const GAMETYPE_SCRIPTED_PLAY* play = GameType_GetScriptedPlay(static_cast<int32_t>(index));
    return play ? Rules_StartScriptedPlay(state, play, first, second) : 0;
  }
  if (Actor_GetPlayWordKind(word) != ACTOR_PLAY_KIND_ROW) return 0;
  return Actor_StartPlayRecord(word, Ball_GetPlayRecord(index), state);
}

int32_t Actor_StartPlayRecord(uint32_t word, const PLAY_RECORD* row, SetPlayState* state) {
  if (!state) return 0;
  const RULES_STATE* rs = Rules_GetState();
  // The starting handler's play slot (0..4; 5 none).
  const uint32_t spot_slot = row ? static_cast<uint32_t>(Ball_PlayHandlerSlot(row)) : PLAY_NO_SLOT;
  if (!row || spot_slot >= PLAY_SLOTS) return 0;
  state->data = row;
  const float dir = static_cast<float>(Actor_GetAttackDirection(rs->offence));
  const bool inbound = (row->flags & PLAY_FLAGS_VARIANT) != 0;
  bool mirrored = false;
  if (inbound) {
    float spot[2] = {};
    SetPlay_GetFirstSpot(row, spot);
    const float l = spot[1] * dir;
    const float x = rs->inbound_spot[0];
    // Mirrors when the row's first spot and the real throw-in spot lie on different sides, with
    // zero counted as positive. A spot value of 300 with direction -1 gives -300; against an
    // inbound x of 500 the play is mirrored.
    mirrored = (l < 0.0f && x >= 0.0f) || (l >= 0.0f && x < 0.0f);
  } else {
    // Decoded once as it stands, then the players' side of the court
    // decides the mirror (the possession record keeps no side-choice flag
    // yet, so the ball holder does not decide alone).
    SetPlay_DecodeSteps(&state->block, row, 1.0f, dir);
    mirrored = Actor_CountPlayersBySide(state, 0) != 0;
  }
  // The ball holder runs the play's handler slot: he trades slots with
  // the player bound there. The steps are then decoded into the state with
  // the mirror, for the ball layer's runner.
  GAME_ACTOR** players = state->players;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR** holder = ball && ball->holder ? std::find(players, players + PLAY_SLOTS, ball->holder) : nullptr;
  // A swap keeps both players in the play, where an overwrite would list the holder twice: a
  // holder in slot 3 of a play handled from slot 0 goes to 0, and the man from 0 goes to 3. A
  // holder outside the five changes nothing.
  if (holder && holder != players + PLAY_SLOTS) std::swap(*holder, players[spot_slot]);
  Ball_StartSetPlayState(state, word, row, players, mirrored ? -1.0f : 1.0f, dir);
  std::fill(state->scratch, state->scratch + 4, 0);
  return 1;
}

// Builds a scripted play around one player: script 2 for an isolation candidate, else script 1 for
// a post candidate.
int32_t Actor_StartIsolation(int32_t argument, TEAM_GAME_RECORD* team) {
  if (PCL::State() != GAME_STATE_LIVE || !team || !team->control) return 0;
  TeamCoachRecord* rec = team->control;
  if ((rec->flags & 3u) || PCL::PlanCode(team) != 0) return 0;
  uint32_t script = 2;
  GAME_ACTOR* candidate = SetPlay_FindIsolationCandidate(team, argument);
  if (!candidate) {
    if (!Util_RandomChance(1.0f)) return 0;
    candidate = SetPlay_FindPostCandidate(team, argument);
    script = 1;
  }
  if (!candidate) return 0;
  Actor_StartHalfCourtPhase(0, 0);
  const uint32_t slot = static_cast<uint32_t>(Actor_GetCourtSlot(candidate)) & 7u;
  const uint32_t word = ACTOR_PLAY_KIND_SCRIPT | (script << 4) | (slot << 20);
  const int32_t started = Actor_StartSetPlay(word, Ball_GetSetPlayState());
  // The step is set only after a successful start, since Actor_GetCurrentSlotActor takes a zero
  // step as no play to follow.
  rec->play_step = started ? 1 : 0;
  return started ? 1 : 0;
}

// Sends the bound players off, furthest first, then looks at the whole team: in live play, four or
// more players short of the crowd limit are spread out, and even one ends the method before the
// staggered waits.
void Actor_SpaceToPlaySpots(TEAM_GAME_RECORD* team, int32_t keep_ball_handler) {
  if (!team) return;
  SetPlayState* run = Ball_GetSetPlayState();
  const bool play = PCL::HasPlay();
  PCL::ORDERED list[5];
  int32_t n = 0;
  for (int32_t role = 0; role < 5; ++role) {
    GAME_ACTOR* a = run->players[role];
    const float* at = PCL::Position(a);
    if (!a || !at) continue;
    if (keep_ball_handler && run->block.slots[role].role_state == 2) continue;
    PCL::ORDERED& o = list[n++];
    o.actor = a;
    if (play) {
      Actor_GetPlayTargetPoint(o.target, a);
    } else {
      o.target[0] = at[0];
      o.target[1] = 0.0f;
      o.target[2] = at[2];
      o.target[3] = 1.0f;
    }
    const float dx = at[0] - o.target[0];
    const float dz = at[2] - o.target[2];
    // The squared distance is enough for sorting. Without a play the target is the player's own
    // place and the key is 0.
    o.key = dx * dx + dz * dz;
  }
  PCL::ExchangeSort(list, n, [](const PCL::ORDERED& a, const PCL::ORDERED& b) { return a.key > b.key; });
  const int32_t state = PCL::State();
  for (int32_t i = 0; i < n; ++i) {
    GAME_ACTOR* a = list[i].actor;
    const int32_t slot = Actor_GetCourtSlot(a);
    // Index 0 is the player with the longest way to go. He alone can get the trailing flag, and
    // only from court slot 4 or 5 with the ball at least 152.4 behind mid-court.
    const int32_t trailing = i == 0 && Actor_IsBallWellInBackcourt() && (slot == 4 || slot == 5) ? 1 : 0;
    // A spot-up shooter already near his spot keeps it outside throw-ins.
    const BEHAVIOR_STACK* stack = a->behavior_stack;
    if (state != GAME_STATE_DEAD_BALL && stack && stack->count == 1 && Behavior_GetTop(a) &&
        Behavior_GetTop(a)->row == &Behavior_SpotUp && std::sqrt(list[i].key) <= PCL::kSpotUpKeep)
      continue;
    Behavior_ClearStack(a);
    Behavior_PushMoveTo(a, list[i].target, Actor_ChooseInboundCode(team->control, a, list[i].target), 0, trailing);
  }
  if (state == GAME_STATE_LIVE) {
    const float dir = static_cast<float>(Actor_GetAttackDirection(team));
    int32_t near = 0;
    for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) {
      const float* at = PCL::Position(a);
      // The product counts everyone from the backcourt up to 243.84 past mid-court. With direction
      // -1, z = -200 gives 200 and counts, while z = -300 gives 300 and does not.
      if (at && at[2] * dir <= PCL::kCrowdLimit) ++near;
    }
    if (near >= 4) Actor_SpreadCrowdedFloor(team);
    if (near >= 1) return;
  }
  if (PCL::PlanCode(team) != 0 || n == 0) return;
  for (int32_t i = 0; i < n; ++i) {
    GAME_ACTOR* a = list[i].actor;
    if (Behavior_FindEntry(a, &Behavior_WaitBriefly)) continue;
    ACTOR_CONTROLLER* c = a->controller;
    // Leftover input is wiped for players without a user and for assisted ones; a user who plays
    // unaided keeps his stick and buttons.
    if (c && (c->user_slot < 0 || c->assist_flags != 0)) {
      c->stick_magnitude = 0.0f;
      c->buttons &= ~0x37u;
    }
    // The waits run 0, 0.1, 0.2 and so on up to 0.4 in list order, so the player with the longest
    // way starts first.
    if (BEHAVIOR_ENTRY* e = Behavior_Push(a, &Behavior_WaitBriefly))
      Behavior_GetParams<BEHAVIOR_WAIT_BRIEFLY_PARAMS>(e)->wait = 0.1f * static_cast<float>(std::min(i, 4));
  }
}

void Actor_SpreadCrowdedFloor(TEAM_GAME_RECORD* team) {
  if (!team) return;
  const bool play = PCL::HasPlay();
  PCL::ORDERED list[5];
  int32_t n = 0;
  for (GAME_ACTOR* a = team->first_player; a && n < 5; a = Actor_GetNextTeammate(a)) {
    const float* at = PCL::Position(a);
    if (!at) continue;
    PCL::ORDERED& o = list[n++];
    o.actor = a;
    Actor_GetPlayTargetPoint(o.target, a);  // the play's spot, else the position
    o.key = o.target[0];
  }
  PCL::ExchangeSort(list, n, [](const PCL::ORDERED& a, const PCL::ORDERED& b) { return a.key < b.key; });
  if (n < 2) return;
  const TeamCoachRecord* rec = Rules_GetState()->offence ? Rules_GetState()->offence->control : nullptr;
  GAME_ACTOR* kept = nullptr;
  if (rec && rec->phase == 3 && rec->play_step && play) kept = Actor_GetCurrentSlotActor();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  // The holder, a pass's receiver and the play's current target stay.
  const auto exempt = [&](GAME_ACTOR* a) {
    return a == ball->holder || (ball->state == 5 && a == ball->receiver) || a == kept;
  };
  GAME_ACTOR* left = list[0].actor;
  GAME_ACTOR* right = list[n - 1].actor;
  // An outer player is moved unless his target is already 152.4 or more over on the other side.
  // With targets from 300 to 600 the lowest, 300, stays and the highest is sent wide.
  if (!exempt(left) && list[0].key < PCL::kSpreadLimit) Behavior_PushSpreadWide(left, list[0].target, -1);
  if (!exempt(right) && list[n - 1].key > -PCL::kSpreadLimit) Behavior_PushSpreadWide(right, list[n - 1].target, 1);
}
