#include "gameplay/actors/team/restart_placement.h"
#include "gameplay/rules/practice/practice_situations.h"

#include "gameplay/ball/flow/practice_sequence.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/ball/physics/ball_touches.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/drills/tutorial_manager.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/practice/coach_calls.h"
#include "gameplay/rules/practice/drill_manager.h"
#include "gameplay/rules/practice/lesson_drills.h"
#include "gameplay/rules/practice/play_lists.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/court/post_up_start.h"
#include "gameplay/rules/practice/practice_item_plays.h"
#include "gameplay/rules/practice/practice_services.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/ball/handling/hold_states.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/teamai/core/control_handover.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"

namespace practice_situations_local {
RULES_PRACTICE_SEQUENCE controller = {};

// Director events of the mentor phases.
constexpr int32_t kEventTestStart = 255;
constexpr int32_t kEventTalkingStart = 249;
constexpr int32_t kEventOnCourtStart = 251;
constexpr int32_t kEventResultsStart = 253;
constexpr int32_t kPracticePlayType = 3;
constexpr int32_t kDrillOption = 6;
constexpr uint32_t kFadeColour = 0xff000000u;  // opaque black
constexpr float kFadeSeconds = 0.75f;

// The shipped situations: spots in cm, z toward the offence's basket.
constexpr float kTop[4] = {0.0f, 0.0f, 762.0f, 1.0f};
constexpr float kLeftWing[4] = {-548.64f, 0.0f, 914.4f, 1.0f};
constexpr float kRightWing[4] = {548.64f, 0.0f, 914.4f, 1.0f};
constexpr float kLeftCorner[4] = {-670.56f, 0.0f, 1188.72f, 1.0f};
constexpr float kRightCorner[4] = {670.56f, 0.0f, 1188.72f, 1.0f};
constexpr float kLowPost[4] = {-213.36f, 0.0f, 1097.28f, 1.0f};
constexpr float kElbow[4] = {182.88f, 0.0f, 853.44f, 1.0f};
constexpr float kTopGuard[4] = {0.0f, 0.0f, 868.68f, 1.0f};
constexpr float kWingGuardL[4] = {-457.2f, 0.0f, 975.36f, 1.0f};
constexpr float kWingGuardR[4] = {457.2f, 0.0f, 975.36f, 1.0f};
constexpr float kPostGuard[4] = {-182.88f, 0.0f, 1158.24f, 1.0f};
constexpr float kElbowGuard[4] = {152.4f, 0.0f, 960.12f, 1.0f};
constexpr float kSideline[4] = {762.0f, 0.0f, 1005.84f, 1.0f};
constexpr float kInboundGuard[4] = {609.6f, 0.0f, 1005.84f, 1.0f};

const float* const kTopList[] = {kTop, nullptr};
const float* const kLeftWingList[] = {kLeftWing, nullptr};
const float* const kRightWingList[] = {kRightWing, nullptr};
const float* const kLeftCornerList[] = {kLeftCorner, nullptr};
const float* const kRightCornerList[] = {kRightCorner, nullptr};
const float* const kLowPostList[] = {kLowPost, nullptr};
const float* const kElbowList[] = {kElbow, nullptr};
const float* const kTopGuardList[] = {kTopGuard, nullptr};
const float* const kWingGuardLList[] = {kWingGuardL, nullptr};
const float* const kWingGuardRList[] = {kWingGuardR, nullptr};
const float* const kPostGuardList[] = {kPostGuard, nullptr};
const float* const kElbowGuardList[] = {kElbowGuard, nullptr};
const float* const kSidelineList[] = {kSideline, nullptr};
const float* const kInboundGuardList[] = {kInboundGuard, nullptr};

constexpr RULES_SITUATION_ENTRY Entry(int32_t slot, uint32_t flags, int32_t role, float facing,
                                      const float* const* spots) {
  return RULES_SITUATION_ENTRY{1 << (slot - 1), flags, role, facing, spots, nullptr, 0};
}
constexpr uint32_t kHandler = RULES_SITUATION_BALL | RULES_SITUATION_USER;
// Table A: the offence's side; table B: the defence's. The role kinds: 3
// the user's handler (no push), 6 a spacer who holds his spot once the
// handler starts, 7 a cutter after the handler starts, 9 a post player, 12
// the left-corner spot, 14 a screener; 4 the ball's guard, 8 the lane's
// helper, 18 a denier, 19 a man-to-man guard, 20 a sagging guard, 21 a
// guard who boxes out.
const RULES_SITUATION_RECORD kShippedA[3] = {
    // A half-court set: the point guard with the ball and the user's control.
    {{}, 1, 5,
     {Entry(1, kHandler, 3, 0.0f, kTopList), Entry(2, 0, 6, 0.0f, kLeftWingList), Entry(3, 0, 6, 0.0f, kRightWingList),
      Entry(4, 0, 12, 0.0f, kLeftCornerList), Entry(5, 0, 9, 0.0f, kLowPostList)},
     {}},
    // A pick-and-roll: the guard with the ball, the screener at his elbow.
    {{}, 1, 2, {Entry(1, kHandler, 3, 0.0f, kTopList), Entry(5, 0, 14, 0.0f, kElbowList)}, {}},
    // An inbound: the passer out of bounds, a cutter and a spacer.
    {{}, 1, 3,
     {Entry(1, kHandler, 3, -90.0f, kSidelineList), Entry(2, 0, 7, 0.0f, kRightWingList),
      Entry(3, 0, 6, 0.0f, kRightCornerList)},
     {}},
};
const RULES_SITUATION_RECORD kShippedB[3] = {
    {{}, 0, 5,
     {Entry(1, 0, 4, 180.0f, kTopGuardList), Entry(2, 0, 19, 180.0f, kWingGuardLList),
      Entry(3, 0, 19, 180.0f, kWingGuardRList), Entry(4, 0, 20, 180.0f, kLeftCornerList),
      Entry(5, 0, 21, 180.0f, kPostGuardList)},
     {}},
    {{}, 0, 2, {Entry(1, 0, 4, 180.0f, kTopGuardList), Entry(5, 0, 8, 180.0f, kElbowGuardList)}, {}},
    {{}, 0, 2, {Entry(2, 0, 18, 180.0f, kInboundGuardList), Entry(3, 0, 18, 180.0f, kWingGuardRList)}, {}},
};
// The default record: the offence's point guard alone at the top.
const RULES_SITUATION_RECORD kShippedDefault = {{}, 1, 1, {Entry(1, kHandler, 3, 0.0f, kTopList)}, {}};

RULES_SITUATION_RECORD table_a[RULES_SITUATIONS] = {};
RULES_SITUATION_RECORD table_b[RULES_SITUATIONS] = {};
RULES_SITUATION_RECORD default_record = {};
int32_t side_flag = 0;

void Raise(int32_t event) {
  if (const auto f = Rules_GetPracticeServices().ScriptBind_RaiseGameEvent) f(event);
}
int32_t Count(const RULES_SITUATION_RECORD* r) {
  return !r ? 0 : r->count < 0 ? 0 : r->count > RULES_SITUATION_ENTRIES ? RULES_SITUATION_ENTRIES : r->count;
}
// The team's active (not skipped) player whose court slot is in the
// selector's low five bits; any active player when those bits are 0.
GAME_ACTOR* PickPlayer(TEAM_GAME_RECORD* team, int32_t selector) {
  const uint32_t slots = static_cast<uint32_t>(selector) & 0x1fu;
  for (GAME_ACTOR* a = team ? team->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
    if (a->flags & ACTOR_FLAG_SKIP) continue;
    const int32_t slot = Actor_GetCourtSlot(a);
    if (slots == 0 || (slot >= 1 && slot <= 5 && (slots & (1u << (slot - 1))))) return a;
  }
  return nullptr;
}
// The second team record's best player for the play lists' selector.
GAME_ACTOR* Mentor() { return Rules_PickBestPlayer(Player_GetTeamGameRecord(1), 0x1f); }
int32_t StandUpdate(GAME_ACTOR* actor, void*) {
  if (actor && actor->controller) actor->controller->stick_magnitude = 0.0f;
  return BEHAVIOR_STAY;
}
void PushStand(GAME_ACTOR* a) {
  auto* p = Behavior_GetParams<RULES_PRACTICE_BEHAVIOR_PARAMS>(Behavior_PushUnderPinned(a, &Rules_PracticeStand));
  if (!p) return;
  *p = RULES_PRACTICE_BEHAVIOR_PARAMS{std::numeric_limits<float>::max(), {0, 0}, {0.0f, 0.0f, 0.0f, 1.0f}, -1, {0, 0}, 0};
}
void Member(GAME_ACTOR* a, int32_t k, int32_t value = 0) {
  if (const auto f = Rules_GetPracticeServices().Behavior_PushRoleBehaviour) f(a, k, value);
}
GAME_ACTOR* FirstUserActor() {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->controller && a->controller->user_slot != -1) return a;
  return nullptr;
}
}  // namespace practice_situations_local

namespace PSL = practice_situations_local;

RULES_PRACTICE_SEQUENCE* Rules_GetPracticeSequence() { return &PSL::controller; }
void Rules_ResetPracticeSequence() {
  PSL::controller = RULES_PRACTICE_SEQUENCE{};
  PSL::controller.item_index = -1;
  PSL::controller.work[0] = PSL::controller.work_copy[0] = -1;
}

RULES_SITUATION_RECORD* Rules_GetSituationA(int32_t i) { return i >= 0 && i < RULES_SITUATIONS ? &PSL::table_a[i] : nullptr; }
RULES_SITUATION_RECORD* Rules_GetSituationB(int32_t i) { return i >= 0 && i < RULES_SITUATIONS ? &PSL::table_b[i] : nullptr; }
RULES_SITUATION_RECORD* Rules_GetDefaultSituation() { return &PSL::default_record; }
void Rules_RestoreSituationTables() {
  for (int32_t i = 0; i < RULES_SITUATIONS; ++i) {
    PSL::table_a[i] = i < 3 ? PSL::kShippedA[i] : RULES_SITUATION_RECORD{};
    PSL::table_b[i] = i < 3 ? PSL::kShippedB[i] : RULES_SITUATION_RECORD{};
  }
  PSL::default_record = PSL::kShippedDefault;
}
namespace practice_situations_local {
const int32_t restored = (Rules_RestoreSituationTables(), Rules_ResetPracticeSequence(), 1);
}  // namespace practice_situations_local

void Rules_SetPracticeSequenceState(RULES_PRACTICE_SEQUENCE* c, int32_t state) {
  if (!c) return;
  if (const auto f = Rules_GetPracticeServices().Player_OnSequenceStep) f(c, c->state, state);
  const int32_t previous = c->state;
  // Leaving the drill's state leaves the lesson: its drill is cleared while
  // the phase still reaches it, then the phase ends.
  if (previous == 6 && state != 6) {
    Rules_ClearLessonDrill();
    Rules_SetTutorialPhase(0);
  }
  c->previous_state = previous;
  if (state != 0) c->state_time = GameTimer_GetRootSeconds();
  c->state = state;
  Rules_EnterPracticeSequenceState(c, state, previous);
}
// State 2 is never 0, so its time is always stamped.
void Rules_SetPracticeSequenceStateTwo() { Rules_SetPracticeSequenceState(&PSL::controller, 2); }
void Rules_PracticeSequenceNotifyC(int32_t a, int32_t b) {
  if (const auto f = Rules_GetPracticeServices().Player_SequenceNotifyC) f(&PSL::controller, a, b);
}
void Rules_PracticeSequenceNotifyD(int32_t a, int32_t b) {
  if (const auto f = Rules_GetPracticeServices().Player_SequenceNotifyD) f(&PSL::controller, a, b);
}
void Rules_PracticeSequenceNotifyE(int32_t a, int32_t b) {
  if (const auto f = Rules_GetPracticeServices().Player_SequenceNotifyE) f(&PSL::controller, a, b);
}

int32_t Rules_EnterPracticeSequenceState(RULES_PRACTICE_SEQUENCE* c, int32_t state, int32_t previous) {
  if (!c) return 0;
  switch (state) {
    case 0:
      GameMode_ClearUserSlotValue6();
      GameMode_SetHomeVacantPlaces(0);
      GameMode_SetAwayVacantPlaces(0);
      return 1;
    case 1:
      Rules_SetUpDefaultSituation(c);
      return 1;
    case 2:
      Rules_ResetSequenceBehaviours();
      return 1;
    case 3:
    case 4: {
      if (state == 4 && (PSL::side_flag & 1))
        for (int32_t u = 0; u < GAMEMODE_USER_SETUPS; ++u)
          if (USER_SETUP* s = GameMode_GetUserSetup(u)) s->side = s->side == 1 ? 2 : s->side == 2 ? 1 : s->side;
      GAME_ACTOR* handler = Actor_GetBallHandler();
      if (!handler) {
        Rules_SetPracticeSequenceState(c, 0);
        return 0;
      }
      std::memset(c->work, 0, sizeof(c->work));
      c->work[0] = -1;
      std::memcpy(c->work_copy, c->work, sizeof(c->work));
      RULES_PLAY_ITEM* item = Rules_GetPlayItem(c->row, c->item_index);
      const int32_t in_place = state == 3 && previous == 5 && item && item == c->item &&
                               Rules_ArePlayEntriesReady(Rules_GetSituationA(item->situation)) &&
                               Rules_ArePlayEntriesReady(Rules_GetSituationB(item->situation));
      if (!in_place) Rules_SetUpPracticeSituation(c, item);
      c->item = item;
      // The set-up may hand the ball to another player.
      if (GAME_ACTOR* h = Actor_GetBallHandler()) handler = h;
      Rules_StartPracticeItemPlay(c, item, handler, state == 4);
      return 1;
    }
    case 5:
      if (c->remembered_state == 0 || c->remembered_state == 5) c->remembered_state = 1;
      Rules_ResetSequenceBehaviours();
      return 1;
    case 6:
      std::memset(c->drill_words, 0, sizeof(c->drill_words));
      // The sequence's drill state is the tutorial phase: the forwarders
      // reach the drill while it lasts.
      Rules_SetTutorialPhase(1);
      Rules_StartLessonDrill(c->lesson);
      PSL::Raise(PSL::kEventTestStart);
      return 1;
    case 7: {
      if (previous < 3 || previous > 6) Rules_SetUpPracticeSituation(c, Rules_GetPlayItem(c->row, c->item_index));
      Rules_ResetSequenceBehaviours();
      const auto talk = Rules_GetPracticeServices().Behavior_PushTalkingPhase;
      if (GAME_ACTOR* mentor = PSL::Mentor(); mentor && talk) talk(mentor);
      PSL::Raise(PSL::kEventTalkingStart);
      return 1;
    }
    case 8:
      if (previous != 3 && previous != 4 && previous != 5 && previous != 7)
        Rules_SetUpPracticeSituation(c, Rules_GetPlayItem(c->row, c->item_index));
      Rules_StartMentorDemonstration(c->row, c->item_index);
      PSL::Raise(PSL::kEventOnCourtStart);
      return 1;
    case 9: {
      Rules_ResetSequenceBehaviours();
      const auto results = Rules_GetPracticeServices().Behavior_PushResultsPhase;
      if (GAME_ACTOR* mentor = PSL::Mentor(); mentor && results) results(mentor);
      PSL::Raise(PSL::kEventResultsStart);
      return 1;
    }
    default:
      return 0;
  }
}

int32_t Rules_SetUpPracticeSituation(RULES_PRACTICE_SEQUENCE* c, const RULES_PLAY_ITEM* item) {
  if (!item) return -1;
  const int32_t s = item->situation;
  if (s >= 0 && s < RULES_SITUATIONS) Rules_ApplySituationRecords(c, &PSL::table_a[s], &PSL::table_b[s]);
  return s;
}

void Rules_SetUpDefaultSituation(RULES_PRACTICE_SEQUENCE* c) {
  if (const auto f = Rules_GetPracticeServices().Ball_PracticeResetStacks) f();
  Rules_PlaceSituationTeam(c, &PSL::default_record, Player_GetTeamGameRecord((PSL::side_flag & 1) ? 0 : 1));
  Rules_LineUpInactivePlayers();
}

void Rules_ApplySituationRecords(RULES_PRACTICE_SEQUENCE* c, RULES_SITUATION_RECORD* a, RULES_SITUATION_RECORD* b) {
  const RULES_PRACTICE_SERVICES& s = Rules_GetPracticeServices();
  // The players jump: the cameras cut and the picture fades in from black.
  if (s.Presentation_PostPlayerWarpEvent) s.Presentation_PostPlayerWarpEvent();
  if (s.Main_FadeInFromColour) s.Main_FadeInFromColour(0, PSL::kFadeColour, PSL::kFadeSeconds);
  GameMode_ClearUserSlotValue6();
  if (s.Ball_PracticeResetStacks) s.Ball_PracticeResetStacks();
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball) ball->flags &= ~0x1000u;
  TEAM_GAME_RECORD* first = Player_GetTeamGameRecord(0);
  TEAM_GAME_RECORD* second = Player_GetTeamGameRecord(1);
  const int32_t swapped = PSL::side_flag & 1;
  TEAM_GAME_RECORD* team_a = swapped ? second : first;
  TEAM_GAME_RECORD* team_b = swapped ? first : second;
  Rules_PlaceSituationTeam(c, a, team_a);
  Rules_PlaceSituationTeam(c, b, team_b);
  Rules_LineUpInactivePlayers();
  if (Rules_GetState()->defence) CourtEval_ChangeControlState(Rules_GetState()->defence, 1, 0, 0);
  if (!c || c->state < 7 || c->state > 9) {
    Rules_ResetSituationBehaviours(a);
    Rules_ResetSituationBehaviours(b);
  }
  if (s.Rules_CopyLineupTargets) {
    s.Rules_CopyLineupTargets(a, team_a, b);
    s.Rules_CopyLineupTargets(b, team_b, a);
  }
  if (!Actor_GetBallHandler() && a && ball) {
    float p[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    Rules_PickEntryFromList(a->entries[0].spots, p, 1);
    Ball_PlaceLooseAt(p);
    ball->flags |= 0x1000u;
  }
}

void Rules_PlaceSituationTeam(RULES_PRACTICE_SEQUENCE* c, RULES_SITUATION_RECORD* record, TEAM_GAME_RECORD* team) {
  if (!record || !team) return;
  RULES_STATE* rules = Rules_GetState();
  const int32_t offence = team == rules->offence;
  if ((record->ball && !offence) || (!record->ball && offence)) Rules_ChangePossession();
  const int32_t n = PSL::Count(record);
  if (team == Player_GetTeamGameRecord(0))
    GameMode_SetHomeVacantPlaces(5 - n);
  else
    GameMode_SetAwayVacantPlaces(5 - n);
  for (int32_t i = 0; i < n; ++i) Rules_PlaceSituationPlayer(c, &record->entries[i], team);
}

int32_t Rules_GetSituationFacing(float degrees, int32_t attack_direction) {
  const double units = static_cast<double>(degrees) * 65536.0 / 360.0;
  int32_t angle = static_cast<int32_t>(units < 0.0 ? -std::floor(-units + 0.5) : std::floor(units + 0.5));
  if (attack_direction < 0) angle += 0x8000;
  return (angle + 0x8000) & 0xFFFF;
}

void Rules_PickEntryFromList(const float* const* list, float out[4], int32_t first) {
  out[0] = out[1] = out[2] = 0.0f;
  out[3] = 1.0f;
  if (!list) return;
  int32_t n = 0;
  while (list[n]) ++n;
  const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  if (n > 0) {
    const int32_t i =
        first || n == 1 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % n);
    for (int32_t k = 0; k < 4; ++k) out[k] = list[i][k];
  }
  out[2] *= d;
}

void Rules_PlaceSituationPlayer(RULES_PRACTICE_SEQUENCE* c, RULES_SITUATION_ENTRY* entry, TEAM_GAME_RECORD* team) {
  if (!entry) return;
  GAME_ACTOR* p = PSL::PickPlayer(team, entry->selector & 0xFFFF);
  entry->actor = p;
  if (!p || !p->physics) return;
  const RULES_STATE* rules = Rules_GetState();
  if (c) ++c->placed[team == rules->offence ? 0 : 1];
  p->flags &= ~3u;
  float spot[4];
  Rules_PickEntryFromList(entry->spots, spot, c && c->state == 4 ? 1 : 0);
  Actor_WarpBy(p, spot[0] - p->physics->position[0], spot[2] - p->physics->position[2]);
  Anim_TurnActorTo(p, Rules_GetSituationFacing(entry->facing, Actor_GetAttackDirection(rules->offence)));
  Ball_RestoreActorDefaultAnim(p);
  if (entry->flags & RULES_SITUATION_BALL) {
    GAME_ACTOR* receiver = nullptr;
    Ball_GiveToActorWithoutBall(&receiver, p);
  }
  // States 7 to 9 (the mentor's) keep the user set-up and start no post-up.
  const int32_t mentor = c && c->state >= 7 && c->state <= 9;
  if (entry->flags & RULES_SITUATION_USER) {
    GAME_ACTOR* user = PSL::FirstUserActor();
    if (user && user != p) TeamAI_HandOverControl(p, user);
    if ((entry->flags & RULES_SITUATION_COURT_SLOT) && !mentor && p->controller)
      if (USER_SETUP* s = GameMode_GetUserSetup(p->controller->user_slot)) s->role = Actor_GetCourtSlot(p);
  }
  // A matchup with the nearest opponent, in the order of who attacks; the
  // other order when that fails.
  if ((entry->flags & RULES_SITUATION_MATCHUP) && !mentor && !Rules_ActorHasBall(p))
    if (const auto pair = Rules_GetPracticeServices().MultiAnim_PairPlayers)
      if (GAME_ACTOR* o = Rules_FindNearestOpponent(p, 0)) {
        const bool attacks = p->team == rules->offence;
        GAME_ACTOR* first = attacks ? p : o;
        GAME_ACTOR* second = attacks ? o : p;
        if (!pair(first, second, 0)) pair(second, first, 1);
      }
  // The post-up start refuses while one runs and under the override's bit 9.
  if ((entry->flags & RULES_SITUATION_POST_UP) && !mentor && Rules_ActorHasBall(p))
    Rules_StartPostUp(p, Rules_FindNearestOpponent(p, 0), 0, 1, 0, 0, 0, 0, 0);
}

int32_t Rules_UpdatePracticeWalkUp(GAME_ACTOR* player, RULES_WALK_UP_RECORD* r) {
  if (GameType_GetCurrentStateId() == 8) return 1;
  if (!player || !r) return 0;
  if (r->phase == 0) {
    const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
    const float point[4] = {0.0f, 0.0f, RULES_WALK_UP_Z * d, 1.0f};
    if (Rules_SteerActorTo(player, point, 0.8f, RULES_STEER_DEFAULT_TOLERANCE) == RULES_STEER_ARRIVED) r->phase = 1;
  } else if (Rules_ActorHasBall(player) && !r->done) {
    if (player->controller) player->controller->mode &= ~0x800;
    Ball_HoldBallFor(player, RULES_WALK_UP_HOLD);
    r->done = 1;
  }
  ACTOR_CONTROLLER* c = player->controller;
  if (c && c->user_slot == -1 && r->done) {
    r->countdown -= GameTimer_GetLastStep();
    if (r->countdown <= 0.0f) {
      c->requested_move = RULES_WALK_UP_ACTION;
      if (c->on_move_changed) c->on_move_changed(c, RULES_WALK_UP_ACTION);
    }
  }
  return 0;
}

void Rules_RunPracticeHook(int32_t argument) {
  if (GameMode_GetPlayType() != PSL::kPracticePlayType) return;
  const RULES_PRACTICE_SERVICES& s = Rules_GetPracticeServices();
  switch (GameMode_GetPlayTypeOption()) {
    case 0:
      if (s.Ball_PracticeFreeShoot) s.Ball_PracticeFreeShoot();
      break;
    case 1:
      if (s.Ball_PracticeClearCourt) s.Ball_PracticeClearCourt();
      break;
    case 2:
      if (s.Ball_PracticeCheckBall) s.Ball_PracticeCheckBall(argument);
      break;
    case 3:
      if (s.Ball_PracticeDropBalls) s.Ball_PracticeDropBalls();
      break;
    case 4:
      if (s.Ball_PracticePlayHook) s.Ball_PracticePlayHook();
      break;
    case PSL::kDrillOption:
      // The sequence's update steps the drill while the sequence is in it.
      Ball_UpdatePracticeSequenceAndBalls(&PSL::controller);
      break;
    default:
      break;
  }
}

const BEHAVIOR_DESC Rules_PracticeStand = {PSL::StandUpdate, nullptr, 0, &Rules_PracticeStand};
const BEHAVIOR_DESC Rules_PracticeWalkUp = {
    [](GAME_ACTOR* a, void* p) {
      return Rules_UpdatePracticeWalkUp(a, static_cast<RULES_WALK_UP_RECORD*>(p)) ? BEHAVIOR_POP : BEHAVIOR_STAY;
    },
    nullptr, 0, &Rules_PracticeWalkUp};

void Rules_ResetSituationBehaviours(const RULES_SITUATION_RECORD* record) {
  const RULES_PRACTICE_SERVICES& s = Rules_GetPracticeServices();
  const int32_t n = PSL::Count(record);
  for (int32_t i = 0; i < n; ++i) {
    GAME_ACTOR* a = record->entries[i].actor;
    if (!a) continue;
    if (a->controller) a->controller->assist_flags &= ~RULES_PRACTICE_ASSIST;
    Behavior_ClearStack(a);
    PSL::PushStand(a);
    switch (record->entries[i].role) {
      case 1:
        if (a->team == Rules_GetState()->offence) {
          if (s.Behavior_StopAndFace) s.Behavior_StopAndFace(a, 1, 1, 1);
        } else if (s.Behavior_PushDefenceReturn) {
          s.Behavior_PushDefenceReturn(a);
        }
        break;
      case 2:
        PSL::Member(a, 4);
        if (s.Behavior_PushIsolationSetup) s.Behavior_PushIsolationSetup(a, 0);
        PSL::Member(a, 7);
        break;
      case 4: PSL::Member(a, 3); break;
      case 6: PSL::Member(a, 4); PSL::Member(a, 7); break;
      case 7: PSL::Member(a, 11); PSL::Member(a, 7); break;
      case 8: PSL::Member(a, 16); break;
      case 9:
        PSL::Member(a, 4);
        if (s.Behavior_PushPostUp) s.Behavior_PushPostUp(a);
        break;
      case 10: PSL::Member(a, 10, 63); break;
      case 11: PSL::Member(a, 10, 62); break;
      case 12: PSL::Member(a, 10, 61); break;
      case 13: PSL::Member(a, 10, 64); break;
      case 14: PSL::Member(a, 4); PSL::Member(a, 6); break;
      case 16:
      case 17:
        if (s.Behavior_PushPostUp) s.Behavior_PushPostUp(a);
        PSL::Member(a, 5, record->entries[i].role == 16 ? 128 : 129);
        break;
      case 18: PSL::Member(a, 4); PSL::Member(a, 9); break;
      case 19: PSL::Member(a, 1); break;
      case 20: PSL::Member(a, 2); break;
      case 21: PSL::Member(a, 8); break;
      case 22: PSL::Member(a, 12); break;
      default: break;  // 3, 5, 15: none
    }
  }
}

void Rules_ResetSequenceBehaviours() {
  const RULES_PRACTICE_SERVICES& s = Rules_GetPracticeServices();
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (!(a->flags & ACTOR_FLAG_SKIP)) {
      Behavior_ClearStack(a);
      PSL::PushStand(a);
      continue;
    }
    const int32_t top = s.Behavior_GetTopRoleMember ? s.Behavior_GetTopRoleMember(a) : 0;
    if (top == RULES_ROLE_PRACTICE_WAIT || top == RULES_ROLE_PRACTICE_IDLE) continue;
    Behavior_ClearStack(a);
    PSL::Member(a, 12);
    PSL::Member(a, 7);
  }
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    ACTOR_CONTROLLER* c = a->controller;
    if (!c || c->user_slot == -1 || c->assist_flags != 0) continue;
    c->assist_flags |= RULES_PRACTICE_ASSIST;
    c->buttons = 0;
    c->stick_magnitude = 0.0f;
  }
}

void Rules_StartMentorDemonstration(int32_t row, int32_t index) {
  Rules_ResetSequenceBehaviours();
  const RULES_PRACTICE_SERVICES& s = Rules_GetPracticeServices();
  GAME_ACTOR* player = Rules_GetPlayPlayerDefault(row, index);
  GAME_ACTOR* mentor = PSL::Mentor();
  float spot[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const RULES_PLAY_ITEM* item = Rules_GetPlayItem(row, index);
  if (const RULES_SITUATION_RECORD* a = item ? Rules_GetSituationA(item->situation) : nullptr)
    for (int32_t i = 0; player && i < PSL::Count(a); ++i)
      if (a->entries[i].actor == player && a->entries[i].spots && a->entries[i].spots[0])
        Rules_PickEntryFromList(a->entries[i].spots, spot, 1);
  if (player) PSL::Member(player, 12);
  if (mentor && s.Behavior_PushPracticeIdle) s.Behavior_PushPracticeIdle(mentor, spot);
}
