/*
 * Chooses and starts a ball holder's next move, and tells the court evaluation and help defence
 * about shots and attacks. Choices come first from the counters in the team's linked history, read
 * under the pressure bits or cell 0, with distance and scoring rules as the fallback. A chosen
 * move goes through Rules_PushMoveRow onto the actor's behaviour stack, stamped with the current
 * time. The notices share one set of services, and random choices advance the shared game
 * generator, so adding or removing a draw shifts later results.
 */
#include "gameplay/rules/history/holder_picks.h"

#include <cfloat>
#include <cmath>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/actors/defence/actor_marks.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/reactions/situation_tallies.h"
#include "gameplay/behavior/options/handler_action.h"
#include "gameplay/behavior/options/shot_evaluation.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/history/move_words_types.h"
#include "gameplay/rules/history/team_history.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/game_mode/settings/game_settings.h"

// The moves a row requests are the move table's: 17 and 19 the shots (19
// the jump shot), 22 the finish at the basket, 36 the pull-up, 81 to 89 the
// moves off the dribble.
const int32_t RULES_HOLDER_MOVE_TABLE[RULES_MOVE_TABLE_ROWS] = {81, 82, 83, 84, 86, 87, 89, 19};
// Holds the same eight moves as the holder table in another order, so a choice index means nothing
// without its table: choice 0 is move 19 here and 81 there.
const int32_t RULES_ATTACK_MOVE_TABLE[RULES_MOVE_TABLE_ROWS] = {19, 86, 87, 89, 82, 83, 84, 81};
const int32_t RULES_HOLDER_ACTION_ROWS[4] = {17, 19, 22, 36};

namespace holder_picks_local {
constexpr uint32_t kBallNoticeFlag = 0x200u;
constexpr uint32_t kAiActionBit = 1u;
RULES_NOTICE_SERVICES services = {};

float Now() { return GameTimer_GetRootSeconds(); }
float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

// Height (index 1) is ignored; distances are measured on the floor.
float PlanarDistance(const float a[4], const float b[4]) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}

// The choice table of the actor's player code in his team's linked history.
const RULES_CHOICE_TABLE* ChoiceTable(const GAME_ACTOR* a, bool attack) {
  // An actor without a team, or a link without a record, yields null, which the pickers treat as
  // no choice.
  const TEAM_HISTORY_RECORD* h = a && a->team ? Rules_GetHistoryLink(a->team)->record : nullptr;
  if (!h) return nullptr;
  const int32_t code = Rules_GetPlayerCode(a);
  return attack ? &h->attack_choice[code] : &h->move_choice[code];
}

GAME_BALL* HeldBall(const GAME_ACTOR* a) {
  for (const ACTOR_ATTACHMENT* n = a ? a->attachments : nullptr; n; n = n->next)
    if (n->kind == ACTOR_ATTACHMENT_BALL) return static_cast<GAME_BALL*>(n->object);
  return nullptr;
}

// Play type 3 notices only under its options 1, 2 and 4.
bool NoticesOff() {
  if (GameMode_GetPlayType() != 3) return false;
  const int32_t option = GameMode_GetPlayTypeOption();
  return option != 1 && option != 2 && option != 4;
}
bool FreeThrowsPending() { return Rules_GetScoringState()->award.left > 0; }
}  // namespace holder_picks_local

namespace HPL = holder_picks_local;

void Rules_SetNoticeServices(const RULES_NOTICE_SERVICES* s) { HPL::services = s ? *s : RULES_NOTICE_SERVICES{}; }
const RULES_NOTICE_SERVICES& Rules_GetNoticeServices() { return HPL::services; }

int32_t Rules_PushMoveRow(GAME_ACTOR* actor, int32_t move) {
  // A full stack hands back its scratch entry, which takes the words too.
  BEHAVIOR_MOVE_WORDS* w = Behavior_GetParams<BEHAVIOR_MOVE_WORDS>(Behavior_PushUnderPinned(actor, &Behavior_RequestMoveAtTime));
  if (!w) return 0;
  w->time = HPL::Now();
  w->move = move;
  return 1;
}

int32_t Rules_StartHolderAction(GAME_ACTOR* actor, int32_t kind) {
  if (!Rules_ActorHasBall(actor)) return 0;
  int32_t row;
  switch (kind) {
    // One random bit selects move 17 or 19. The other kinds use no draw here.
    case 1: row = RULES_HOLDER_ACTION_ROWS[Util_GetGameRandomGenerator().Next() & 1u]; break;
    case 2: row = RULES_HOLDER_ACTION_ROWS[2]; break;
    case 3: row = RULES_HOLDER_ACTION_ROWS[3]; break;
    default: return Behavior_StartHandlerAction(actor, 0, 0);
  }
  // The push result is not read, so kinds 1 to 3 return 1 once the ball test has passed.
  Rules_PushMoveRow(actor, row);
  if (actor->ai_record) actor->ai_record->ai_flags |= HPL::kAiActionBit;
  return 1;
}

int32_t MultiAnim_PickMoveChoice(const RULES_CHOICE_TABLE* table, uint32_t bits, int32_t* out_choice) {
  if (!table) return 0;
  // The modulo keeps any bit pattern inside the table.
  const uint8_t* cell = table->cells[bits % RULES_PRESSURE_MASKS];
  // Zero counters never win, and the strict comparison keeps the earlier kind: counts 0, 3, 5, 5
  // pick kind 2. On failure out_choice stays unwritten.
  int32_t best = -1;
  for (int32_t k = 0; k < RULES_MOVE_KINDS; ++k)
    if (cell[k] > 0 && (best < 0 || cell[k] > cell[best])) best = k;
  if (best < 0) return 0;
  if (out_choice) *out_choice = best;
  return 1;
}

int32_t MultiAnim_PickAttackChoice(const RULES_CHOICE_TABLE* table, float* out_reach, int32_t* out_choice) {
  if (!MultiAnim_PickMoveChoice(table, 0, out_choice)) return 0;
  if (out_reach) *out_reach = table->mean;
  return 1;
}

int32_t Rules_DecideHolderAttack(GAME_ACTOR* actor, float distance) {
  if (!actor) return 0;
  uint32_t bits = 0;
  float reach = 0.0f;
  int32_t choice = 0;
  // The pressure bits only gate this branch, since the attack choice reads cell 0 whatever their
  // value. A reach of 400 accepts distances up to 552.4.
  if (Ball_GetPressureBits(actor, &bits) && MultiAnim_PickAttackChoice(HPL::ChoiceTable(actor, true), &reach, &choice) &&
      distance <= reach + 152.4f) {
    // The stack is cleared before anything is started, so the new action and move are not lost to
    // the clearing.
    Behavior_ClearStack(actor);
    Behavior_StartHandlerAction(actor, 0, 0);
    Rules_PushMoveRow(actor, RULES_ATTACK_MOVE_TABLE[choice]);
    return 1;
  }
  if (!(distance < 304.8f)) return 0;
  // Nearer holders get a larger bonus. At 200 the factor is 0.3, so an openness of -0.2 with an
  // end-game score of 0 totals 0.1 and starts the action; a total of exactly 0 does not.
  const float f = distance < 91.44f ? 1.0f : distance < 182.88f ? 0.6f : distance < 274.32f ? 0.3f : 0.2f;
  BEHAVIOR_SHOT_CONTEXT clock{};
  Behavior_InitShotContext(&clock, actor);
  const float g = Behavior_ScoreShotOpenness(actor, actor, &clock) + f;
  if (Behavior_ScoreEndGamePlan(actor) + g <= 0.0f) return 0;
  Behavior_ClearStack(actor);
  Behavior_StartHandlerAction(actor, 0, 0);
  return 1;
}

int32_t Rules_PickHolderMove(GAME_ACTOR* actor) {
  if (!actor || !actor->team) return 0;
  float basket[4];
  Player_GetTeamAttackBasket(basket, actor);
  const float d = HPL::PlanarDistance(Actor_GetPositionOrOrigin(actor), basket);
  GAME_ACTOR* m = Actor_FindMostMarkedPlayer(actor, nullptr);
  int32_t band = 0, sector = 0;
  // A marker who is not in front is dropped, which rules out only the near-basket move. The band
  // and sector results are not used.
  if (m && !Ball_FindDefenderInFront(actor, m, &band, &sector)) m = nullptr;
  int32_t row = -1;
  // With the holder 500 from the basket and an opposing marker 420 from it, the row becomes move
  // 81.
  if (d < 609.6f && m && m->team != actor->team && HPL::PlanarDistance(Actor_GetPositionOrOrigin(m), basket) < d)
    row = RULES_HOLDER_MOVE_TABLE[0];
  uint32_t bits = 0;
  int32_t choice = 0;
  // Tested last on purpose of precedence: a history choice overrides the near-basket row, and it
  // needs no defender in front.
  if (Ball_GetPressureBits(actor, &bits) && MultiAnim_PickMoveChoice(HPL::ChoiceTable(actor, false), bits, &choice))
    row = RULES_HOLDER_MOVE_TABLE[choice];
  if (row < 0) return 0;
  Rules_PushMoveRow(actor, row);
  return 1;
}

void Rules_NoticeShotStart(GAME_ACTOR* actor) {
  if (!actor || HPL::NoticesOff()) return;
  if (GameMode_GetPlayType() == 4 && GameMode_GetPlayVariant() == 1) return;
  const GAME_BALL* ball = HPL::HeldBall(actor);
  // Pending free throws, no held ball or a ball without the flag silence both services.
  if (HPL::FreeThrowsPending() || !ball || !(ball->flags & HPL::kBallNoticeFlag)) return;
  if (HPL::services.CourtEval_NoteShotStart) HPL::services.CourtEval_NoteShotStart(actor, 7, 0);
  if (HPL::services.Ball_QueueDefenceHelp) HPL::services.Ball_QueueDefenceHelp();
}

void Rules_NoticeAttackStart(GAME_ACTOR* actor, int32_t argument) {
  if (!actor || HPL::NoticesOff() || HPL::FreeThrowsPending()) return;
  const GAME_BALL* ball = HPL::HeldBall(actor);
  // An actor without a flagged ball can still give notice through his animation category, so this
  // path accepts one who holds no ball at all.
  if (!ball || !(ball->flags & HPL::kBallNoticeFlag)) {
    const int32_t category = Anim_GetStateCategory(actor);
    if (category != 10 && category != 11) return;
  }
  // Distance limits only the evaluation note; the defence help is queued from any range.
  if (Rules_GetDistanceToBasket(actor) < 609.6f && HPL::services.CourtEval_NoteShotStart)
    HPL::services.CourtEval_NoteShotStart(actor, 6, argument);
  if (HPL::services.Ball_QueueDefenceHelp) HPL::services.Ball_QueueDefenceHelp();
}

GAME_ACTOR* Actor_FindReliefTeammate(const TEAM_GAME_RECORD* team, const GAME_ACTOR* player) {
  if (!team) return nullptr;
  GAME_ACTOR* best = nullptr;
  float best_cost = FLT_MAX;
  const float* from = Actor_GetPositionOrOrigin(player);
  for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) {
    // Human-controlled team-mates are passed over too, so the result can be null even on a full
    // team. On equal distances the earlier player in the list stays.
    if (p == player || (p->flags & (ACTOR_FLAG_SKIP | ACTOR_FLAG_SPECTATOR)) || !Behavior_IsComputerControlled(p))
      continue;
    const float cost = HPL::PlanarDistance(Actor_GetPositionOrOrigin(p), from);
    if (cost < best_cost) best = p, best_cost = cost;
  }
  return best;
}

void Rules_RefreshRememberedPlayer(TEAM_GAME_RECORD* team) {
  // The link test comes before the link's record is read below.
  if (!Rules_HasLinkOfKind(team, RULES_LINK_ASSIGNED)) return;
  RULES_SITUATION_BLOCK* block = Rules_GetSituationBlock(team);
  if (!block->remembered_player) return;
  const TEAM_HISTORY_RECORD* h = Rules_GetHistoryLink(team)->record;
  // A sub-count of 3 over a count of 4 gives a 0.75 chance of replacement. An empty history gives
  // 0, which avoids dividing by zero, yet a draw is still taken.
  const float p = h->count ? static_cast<float>(h->sub_count) / static_cast<float>(h->count) : 0.0f;
  if (!(HPL::Draw() < p)) return;
  GAME_ACTOR* him = block->remembered_player;
  // The search runs over the remembered player's own team, and he stays remembered when it finds
  // nobody.
  if (GAME_ACTOR* relief = Actor_FindReliefTeammate(him->team, him)) block->remembered_player = relief;
}
