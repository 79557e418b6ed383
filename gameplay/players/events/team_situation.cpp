#include "gameplay/players/events/team_situation.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/courtside/group_rows.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_queries.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/multianim/core/multi_anim_partners.h"
#include "gameplay/multianim/services/multianim_game_order.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/sideline/side_records.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/order/user_game_summary.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"

namespace team_situation_local {

PLAYER_SITUATION_SERVICES services{};

constexpr uint32_t kAwaySideBits = 0x400u | 0x800u;  // the in-match row's side bits
constexpr uint32_t kThreePointAttempt = 0x400u;
constexpr float kNever = 3.4028235e38f;
constexpr int32_t kWalkLimit = PLAYER_TEAM_STATES;

bool IsAway(const PLAYERDATA* player) { return player && (player->word116 & kAwaySideBits) != 0; }

const RULES_COURT_SIDE* CourtSide(int32_t away) {
  const TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(away ? 1 : 0);
  if (team && team->court_side) return team->court_side;
  return &Rules_GetState()->court_sides[away ? 1 : 0];
}

// The state's flag after its 10-second lapse.
int32_t ShotFollowFlag(GAME_ACTOR* b) {
  if (!b || !b->anim_state || b->anim_state->desc != &Player_ShotFollowState) return 0;
  PLAYER_SHOT_FOLLOW_WORDS w = Player_GetShotFollowWords(b->anim_state);
  if (Rules_GetElapsedGameTime() - w.stamp > 10.0f) {
    w.stamp = kNever;
    w.flag = 0;
    Player_SetShotFollowWords(b->anim_state, w);
  }
  return w.flag;
}

bool IsBreakaway(const TEAM_GAME_RECORD* team, const GAME_ACTOR* b) {
  if (!b || b->team != team || !team->control || team->control->phase != 2) return false;
  const float e = Rules_GetBasketDistanceSquared(b, 1);
  const TEAM_GAME_RECORD* other = team->opponent;
  for (GAME_ACTOR* o = other ? other->first_player : nullptr; o; o = Actor_GetNextTeammate(o))
    if (Rules_GetBasketDistanceSquared(o, -1) < e) return false;
  return true;
}

int32_t CountTeam(int32_t away, int32_t period, int32_t least) {
  PLAYERDATA* (*next)(const PLAYERDATA*) = away ? &Player_GetAwayNextPlayer : &Player_GetHomeNextPlayer;
  int32_t n = 0, walked = 0;
  for (PLAYERDATA* p = away ? Player_GetAwayFirstPlayer() : Player_GetHomeFirstPlayer(); p && walked < kWalkLimit;
       p = next(p), ++walked)
    if (Player_CountDoubleFigureStats(p, period) >= least) ++n;
  return n;
}

GAME_ACTOR* FindIn(const TEAM_GAME_RECORD* team, const PLAYERDATA* player) {
  if (!team) return nullptr;
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a))
    if (Actor_GetPlayerRow(a) == player) return a;
  for (GAME_ACTOR* a = team->first_bench; a; a = Actor_GetNextTeammate(a))
    if (Actor_GetPlayerRow(a) == player) return a;
  return nullptr;
}

BEHAVIOR_GROUP_PARAMS* GroupParams(GAME_ACTOR* actor, const BEHAVIOR_DESC* row) {
  return Behavior_GetParams<BEHAVIOR_GROUP_PARAMS>(Behavior_FindEntry(actor, row));
}

// The active group of the topmost group entry; null none.
BEHAVIOR_GROUP* ActiveGroup(GAME_ACTOR* actor) {
  if (!actor || !actor->behavior_stack) return nullptr;
  BEHAVIOR_GROUP_PARAMS* p = GroupParams(actor, &Behavior_Group);
  return p && p->group && p->group->active ? p->group : nullptr;
}

int32_t MemberCount(const BEHAVIOR_GROUP* group) {
  return std::clamp(group->member_count, 0, BEHAVIOR_GROUP_MEMBERS);
}

float PlanarDistanceSq(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  if (!a->physics || !b->physics) return kNever;
  const float dx = a->physics->position[0] - b->physics->position[0];
  const float dz = a->physics->position[2] - b->physics->position[2];
  return dx * dx + dz * dz;
}

void Remap(GAME_ACTOR*& ref, GAME_ACTOR* h, GAME_ACTOR* g) {
  if (ref == h)
    ref = g;
  else if (ref == g)
    ref = h;
}

}  // namespace team_situation_local

namespace TSL = team_situation_local;

const ANIM_STATE_DESC Player_ShotFollowState = {0x27000000u};

PLAYER_SHOT_FOLLOW_WORDS Player_GetShotFollowWords(const ANIM_STATE* state) {
  PLAYER_SHOT_FOLLOW_WORDS w{};
  if (state) std::memcpy(&w, state->routine_block, sizeof(w));
  return w;
}

void Player_SetShotFollowWords(ANIM_STATE* state, const PLAYER_SHOT_FOLLOW_WORDS& words) {
  if (state) std::memcpy(state->routine_block, &words, sizeof(words));
}

void Player_SetSituationServices(const PLAYER_SITUATION_SERVICES* services) {
  TSL::services = services ? *services : PLAYER_SITUATION_SERVICES{};
}
const PLAYER_SITUATION_SERVICES& Player_GetSituationServices() { return TSL::services; }

// ------------------------------------------------- team situation

int32_t Player_GetTeamBenchLevel(TEAM_GAME_RECORD* team) {
  if (!team) return 1;
  if (GameMode_IsLocalVariant2()) return 1;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* b = ball->holder ? ball->holder : ball->last_holder;
  if (TSL::IsBreakaway(team, b)) return 3;
  const int32_t f = TSL::ShotFollowFlag(b);
  if ((ball->state == 3 || f) && (ball->flags & TSL::kThreePointAttempt) && ball->shooter &&
      ball->shooter->team == team)
    return 3;
  const RULES_STATE* rules = Rules_GetState();
  if (rules->period < 4) return 1;
  const int32_t last = team->bench_column;
  const int32_t margin = std::abs(Rules_GetScoreMargin(team));
  const float clock = Rules_GetGameClock();
  if (margin > (last == 0 ? 20 : 15)) return 0;
  if (margin <= (last == 3 ? 5 : 3) && clock <= 120.0f) return 3;
  if (margin <= (last == 2 ? 8 : 5) && clock <= 60.0f) return 2;
  return 1;
}

int32_t Player_GetTeamFoulsToGive(int32_t away) {
  const RULES_STATE* rules = Rules_GetState();
  const RULES_COURT_SIDE* side = TSL::CourtSide(away);
  const int32_t period = rules->period;
  const int32_t limit = period <= 0 ? 0 : (period >= 5 ? 4 : GameType_TeamFoulLimit());
  int32_t r = limit - side->period_fouls;
  if (Rules_GetGameClock() < 120.0f) r = std::min(r, std::max(0, 1 - side->late_fouls));
  return std::max(r, 0);
}

int32_t Player_GetTeamTimeoutsLeft(int32_t away) {
  const RULES_COURT_SIDE* side = TSL::CourtSide(away);
  return side->timeouts[0] + side->timeouts[1];
}

int32_t Player_CountTeamDoubleFigures2(int32_t away, int32_t period) { return TSL::CountTeam(away, period, 2); }
int32_t Player_CountTeamDoubleFigures3(int32_t away, int32_t period) { return TSL::CountTeam(away, period, 3); }
int32_t Player_CountTeamDoubleFigures4(int32_t away, int32_t period) { return TSL::CountTeam(away, period, 4); }

// ------------------------------------------------- player facts

void Player_GetDoubleFigureValues(const PLAYERDATA* player, int32_t period, int32_t out[5]) {
  for (int32_t i = 0; i < 5; ++i) out[i] = 0;
  const PLAYER_GAME_STATE* state = player ? Player_GetGameState(player) : nullptr;
  const int32_t r = Player_GetBoxScoreRow(period);
  if (!state || r < 0) return;
  const BoxScoreBlock& box = state->rules_record.box_score;
  // Counters 0 and 1 keep one 32-bit value, low half first.
  std::memcpy(&out[0], &box.period_rows[r][0], sizeof(out[0]));
  out[1] = box.period_pairs[r][0] + box.period_pairs[r][1];
  out[2] = box.period_groups[r][4];
  out[3] = box.period_groups[r][1];
  out[4] = box.period_groups[r][0];
}

int32_t Player_CountDoubleFigureStats(const PLAYERDATA* player, int32_t period) {
  int32_t values[5];
  Player_GetDoubleFigureValues(player, period, values);
  int32_t n = 0;
  for (int32_t v : values)
    if (v >= 10) ++n;
  return n;
}

void Player_UpdateFoulCount(PLAYER_GAME_STATE* state) {
  if (!state) return;
  state->fouls = state->player ? state->rules_record.box_score.period_groups[0][2] : 0;
  const uint32_t limit = GameType_GetRuleWord(1);
  const int32_t play_type = GameMode_GetPlayType();
  if (limit != 0 && play_type != 4 && play_type != 5)
    state->fouled_out = static_cast<uint32_t>(state->fouls) >= limit ? 1 : 0;
}

GAME_ACTOR* Player_FindActorOfPlayer(const PLAYERDATA* player) {
  if (!player) return nullptr;
  const int32_t side = TSL::IsAway(player) ? 1 : 0;
  if (GAME_ACTOR* a = TSL::FindIn(Player_GetTeamGameRecord(side), player)) return a;
  if (GameType_TestRuleBit(2, 10)) return TSL::FindIn(Player_GetTeamGameRecord(1 - side), player);
  return nullptr;
}

int32_t Player_GetControllingUserSlot(const GAME_ACTOR* actor) {
  if (!actor) return -1;
  if (MultiAnim_IsKeyActor(actor)) {
    const GAME_ORDER_GLOBALS* g = Player_GetGameOrderGlobals();
    return TSL::IsAway(Actor_GetPlayerRow(actor)) ? g->free_user_slot2 : g->free_user_slot1;
  }
  return actor->controller ? actor->controller->user_slot : -1;
}

// ------------------------------------------------- recent-player mark

int32_t Player_IsMarkedPlayerCurrent() {
  const RECENT_PLAYER_MARK* mark = Player_GetRecentPlayerMark();
  if (!mark->is_set || GameType_GetCurrentStateId() != GAME_STATE_LIVE || GameMode_IsLocalVariant2()) return 0;
  if (Ball_GetCurrentBall()->state != 1) return 0;
  if (Rules_GetElapsedGameTime() > mark->mark_time + 10.0f) return 0;
  GAME_ACTOR* a = mark->actor;
  if (!a || a->team == Rules_GetState()->defence || Actor_IsHoldingBall(a)) return 0;
  return a == Behavior_FindMarkCandidate() ? 1 : 0;
}

int32_t Player_IsMarkedPlayerScreening() {
  const GAME_ACTOR* a = Player_GetRecentPlayerMark()->actor;
  return a && Player_IsScreenState(a) ? 1 : 0;
}

int32_t Player_IsMarkedPlayerScreenSet() {
  const GAME_ACTOR* a = Player_GetRecentPlayerMark()->actor;
  return a && Player_IsScreenState(a) && Ball_GetScreenState(a) != 0 ? 1 : 0;
}

// ------------------------------------------------- behaviour groups

int32_t Player_HasGroupBehavior(GAME_ACTOR* actor) {
  return actor && actor->behavior_stack && Behavior_FindEntry(actor, &Behavior_Group) ? 1 : 0;
}

int32_t Player_GetBehaviorHeading(GAME_ACTOR* actor) {
  if (!actor) return 0;
  if (actor->behavior_stack) {
    if (const BEHAVIOR_GROUP_PARAMS* p = TSL::GroupParams(actor, &Behavior_Group)) return p->heading & 0xFFFF;
    if (const BEHAVIOR_GROUP_PARAMS* p = TSL::GroupParams(actor, &Behavior_GroupHeading)) return p->heading & 0xFFFF;
  }
  if (actor->anim_state) actor->anim_state->state_flags &= ~ANIM_STATE_OWN_FACING;
  return Anim_GetActorFacing(actor);
}

int32_t Player_GetGroupMemberCount(GAME_ACTOR* actor) {
  const BEHAVIOR_GROUP* group = TSL::ActiveGroup(actor);
  return group ? TSL::MemberCount(group) : 0;
}

GAME_ACTOR* Player_GetGroupMemberAfter(GAME_ACTOR* actor, int32_t k) {
  const BEHAVIOR_GROUP* group = TSL::ActiveGroup(actor);
  if (!group) return nullptr;
  const int32_t n = TSL::MemberCount(group);
  if (k < 0 || k >= n) return nullptr;
  for (int32_t i = 0; i < n; ++i)
    if (group->members[i] == actor) return group->members[(i + k) % n];
  return nullptr;
}

GAME_ACTOR* Player_FindNearestGroupMember(GAME_ACTOR* actor) {
  const BEHAVIOR_GROUP* group = TSL::ActiveGroup(actor);
  if (!group || !group->definition || !actor->physics) return nullptr;
  if (Behavior_GetGroupDefFlags(group->definition) & BEHAVIOR_GROUP_NO_NEAREST) return nullptr;
  GAME_ACTOR* best = nullptr;
  float best_d = TSL::kNever;
  const int32_t n = TSL::MemberCount(group);
  for (int32_t i = 0; i < n; ++i) {
    GAME_ACTOR* m = group->members[i];
    if (!m) continue;
    if (m == actor) {
      if (group->definition->members[i].flags & BEHAVIOR_MEMBER_SELF_STOP) return nullptr;
      continue;
    }
    const float d = TSL::PlanarDistanceSq(actor, m);
    if (d < best_d) {
      best_d = d;
      best = m;
    }
  }
  return best;
}

// ------------------------------------------------- summary export

void Player_ExportGameSummary(GAME_SUMMARY_EXPORT* out) {
  if (!out) return;
  const USER_GAME_SUMMARY* s = Player_GetUserGameSummary();
  out->settings_byte = static_cast<uint8_t>(s->settings_word);
  out->layout_byte = static_cast<uint8_t>(s->layout);
  out->camera_setting = TSL::services.camera_setting ? static_cast<uint32_t>(TSL::services.camera_setting()) : 0;
  out->home_score = TSL::services.team_stat ? static_cast<int64_t>(TSL::services.team_stat(0, 55, 0, 0)) : 0;
  out->away_score = TSL::services.team_stat ? static_cast<int64_t>(TSL::services.team_stat(1, 55, 0, 0)) : 0;
  for (int32_t t = 0; t < 2; ++t) {
    const USER_GAME_TEAM_BLOCK& from = s->teams[t];
    GAME_SUMMARY_TEAM_EXPORT& to = out->teams[t];
    const int32_t n = std::min<int32_t>(from.count, USER_GAME_TEAM_VALUES);
    to.count = static_cast<uint16_t>(n);
    for (int32_t i = 0; i < n; ++i) to.values[i] = static_cast<uint32_t>(from.values[i]);
  }
  for (int32_t u = 0; u < USER_GAME_RECORDS; ++u) {
    GAME_SUMMARY_USER_EXPORT& to = out->users[u];
    to = GAME_SUMMARY_USER_EXPORT{};
    const USER_GAME_RECORD& from = s->records[u];
    to.in_use = from.in_use;
    if (!from.in_use) continue;
    to.is_home = from.is_home;
    to.move_count = from.move_count;
    to.shot_count = from.shot_count;
    to.setup_byte = from.setup_byte;
    for (int32_t z = 0; z < USER_GAME_ZONES; ++z) to.zone_counts[z] = from.zone_counts[z];
    for (int32_t i = 0; i < 2; ++i) to.extra_counts[i] = from.extra_counts[i];
    for (int32_t i = 0; i < 17; ++i) to.event_counts[i] = from.event_counts[i];
  }
}

// ------------------------------------------------- possession swap

void Player_SwapOneOnOnePossession(GAME_ACTOR* g) {
  TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  TEAM_GAME_RECORD* away = Player_GetTeamGameRecord(1);
  GAME_ACTOR* h = home ? home->first_player : nullptr;
  PLAYER_ACTOR* hp = Actor_AsPlayer(h);
  PLAYER_ACTOR* gp = Actor_AsPlayer(g);
  if (!hp || !gp || hp == gp || !away) return;

  if (MultiAnim_GetPairingReference() == h) MultiAnim_SetPairingReference(g);

  // Pre-exchange what must stay with each address, so that the whole
  // exchange below leaves it in place.
  std::swap(hp->next_teammate, gp->next_teammate);
  std::swap(hp->next_actor, gp->next_actor);
  std::swap(hp->next_of_kind, gp->next_of_kind);
  hp->team = away;
  gp->team = home;
  std::swap(hp->court_slot, gp->court_slot);
  if (PLAYER_GAME_STATE* s = Player_GetActorGameState(h)) s->actor = g;
  if (PLAYER_GAME_STATE* s = Player_GetActorGameState(g)) s->actor = h;

  // The whole records by this build's size: the players' data changes
  // address.
  std::swap(*hp, *gp);

  RULES_STATE* rules = Rules_GetState();
  TSL::Remap(rules->restart_actor, h, g);
  TSL::Remap(rules->contest_actor, h, g);
  TSL::Remap(rules->handover.reserved_actor, h, g);
  TSL::Remap(rules->protected_actor, h, g);
  GAME_BALL* ball = Ball_GetCurrentBall();
  TSL::Remap(ball->last_holder, h, g);
  TSL::Remap(ball->shooter, h, g);
  TSL::Remap(ball->receiver, h, g);
  if (h->body) TSL::Remap(h->body->linked_actor, h, g);
  for (GAME_ACTOR* a = away->first_player; a; a = Actor_GetNextTeammate(a))
    if (a->body) TSL::Remap(a->body->linked_actor, h, g);

  // The ball's attachment moved with the record; its holder word follows.
  if (ball->holder == h || ball->holder == g) {
    ball->holder = ball->holder == h ? g : h;
    MultiAnim_SetBallContactActor(ball, ball->holder);
  }

  rules->offence = home;
  rules->defence = away;

  CourtEval_ClearControlState(away, CONTROL_STATE_CHASE_BALL);
  CourtEval_ChangeControlState(away, CONTROL_STATE_CHASE_BALL, 0, 0);
}
