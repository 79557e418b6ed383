#include "gameplay/rules/court/play_call_setups.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/behavior/options/behavior_decisions.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/passes/pass_seams.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/play_call_start.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/history/possession_situation.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/floor_spots.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/play_attributes.h"

namespace play_call_setups_local {
RULES_PLAY_CALL_SETUP_SERVICES services{};
CourtSpotLayout layout{};
RulesPlayCall call{nullptr, nullptr, nullptr, {}, {}, 0, -1, 0, 0, 0, {}};

constexpr uint32_t kResetMask = 0xFFFFFFF8u;
constexpr int32_t kIsolationSpots[3] = {4, 3, 5};
constexpr uint32_t kLowSpots = 0x1E0000u;      // 17..20
constexpr uint32_t kInsideSpots = 0x1F000u;    // 12..16
constexpr uint32_t kHandlerSpots = 0x1FFF8u;   // 3..16
constexpr uint32_t kInnerMask = 0x1FEFF0u;
constexpr uint32_t kScreenSpots = 0x180000u;   // 19, 20
constexpr uint32_t kPerimeterSpots = 0xFF8u;   // 3..11
constexpr uint32_t kWeakSpots = 0x1FF000u;     // 12..20
constexpr uint32_t kNoSpot12 = ~(1u << 12);
constexpr int32_t kLowPositive = 17, kLowNegative = 18;
constexpr int32_t kScreenBase = 6;
constexpr int32_t kCutterList[5] = {6, 3, 7, 13, 14};
constexpr int32_t kTemplates[RULES_CALL_TEMPLATES][4] = {{7, 15, 16, 6}, {7, 11, 14, 3}, {6, 10, 13, 3}};
constexpr float kScreenSide = 152.4f;
constexpr float kCentreBand = 30.48f;
constexpr float kWeightFloor = 0.001f;
constexpr int32_t kWeakRating = 33, kWeakMost = 9;
constexpr int32_t kFiveASide = 5;

RANDOM_GENERATOR& Rng() { return Util_GetGameRandomGenerator(); }
float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Rng().Next())); }

uint32_t MaskOf(const int32_t* spots, int32_t n) {
  uint32_t m = 0;
  for (int32_t i = 0; i < n; ++i) m |= 1u << spots[i];
  return m;
}
bool IsOnCourt(const GAME_ACTOR* a) {
  const int32_t slot = Actor_GetCourtSlot(a);
  return slot >= 1 && slot <= 5;
}
bool HasSpot(const CourtSpotLayout* l, const GAME_ACTOR* a) {
  return (l->occupied_slots >> (Actor_GetCourtSlot(a) - 1)) & 1u;
}
const float* Position(const GAME_ACTOR* a) { return a && a->physics ? a->physics->position : nullptr; }

TEAM_GAME_RECORD* Offence() { return Rules_GetState()->offence; }
TeamCoachRecord* Coach() { return Offence() ? Offence()->control : nullptr; }
GAME_ACTOR* Designated() { return Coach() ? Coach()->designated : nullptr; }
int32_t CallWord() { return Coach() ? Coach()->call_flag : 0; }

// The holder of the current ball when an on-court player holds it.
GAME_ACTOR* Holder() {
  GAME_ACTOR* h = Rules_GetLiveHolder();
  return h && IsOnCourt(h) ? h : nullptr;
}
// The holder, or the designated player instead when the call word is 0.
GAME_ACTOR* HolderOrDesignated(int32_t word) {
  GAME_ACTOR* h = Holder();
  if (h && word == 0 && Designated()) h = Designated();
  return h;
}

// Choose among the mask (unrestricted) and assign; 1 when a spot was given.
bool ChooseAndAssign(GAME_ACTOR* a, uint32_t mask, int32_t ball_side, int32_t* out = nullptr) {
  int32_t spot = 0;
  if (!Rules_ChooseCourtSpot(a, &spot, mask, 0)) return false;
  if (out) *out = spot;
  return Rules_AssignCourtSpot(&layout, a, spot, ball_side) != 0;
}

// The team-mate of h with the highest value; later ones replace the best
// on strictly higher values, or on equal ones too with or_equal.
template <typename VALUE>
GAME_ACTOR* BestTeamMate(GAME_ACTOR* h, bool or_equal, VALUE value) {
  GAME_ACTOR* best = nullptr;
  int32_t best_value = 0;
  for (GAME_ACTOR* a = Offence() ? Offence()->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
    if (a == h || !IsOnCourt(a)) continue;
    const int32_t v = value(a);
    if (!best || v > best_value || (or_equal && v == best_value)) best = a, best_value = v;
  }
  return best;
}

// Records the principals and starts the call from the layout.
int32_t Start(int32_t kind, GAME_ACTOR* first, GAME_ACTOR* second, GAME_ACTOR* starter, int32_t flag,
              int32_t argument) {
  call.kind = kind;
  call.starter = starter;
  call.first = first;
  call.second = second;
  const int32_t k1 = Actor_GetCourtSlot(first) - 1;
  std::memcpy(call.first_spot, layout.positions[k1], sizeof call.first_spot);
  if (second) std::memcpy(call.second_spot, layout.positions[Actor_GetCourtSlot(second) - 1], sizeof call.second_spot);
  else std::memset(call.second_spot, 0, sizeof call.second_spot);
  call.start_flag = flag;
  call.argument = argument;
  Rules_StartPlayCall(layout.positions);
  return 1;
}

void BeginSetUp() {
  Rules_ResetCourtSpotLayout(&layout);
  call.template_index = -1;
  call.step_count = 0;
  call.situation = PossessionSituation{};
}

int32_t SetUpIsolation(TEAM_GAME_RECORD* team, GAME_ACTOR* player, int32_t argument) {
  BeginSetUp();
  Rules_AssignCourtSpot(&layout, player, kIsolationSpots[Rng().Next() % 3], 1);
  int32_t spots[5] = {};
  if (GameType_GetRuleWord(4) == kFiveASide && services.fill_slot_spots && services.fill_slot_spots(team, spots)) {
    for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a))
      if (a != player && IsOnCourt(a)) Rules_AssignCourtSpot(&layout, a, spots[Actor_GetCourtSlot(a) - 1], 0);
  } else {
    GAME_ACTOR* last = nullptr;
    for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a))
      if (IsOnCourt(a) && !HasSpot(&layout, a)) last = a;
    if (last && !ChooseAndAssign(last, layout.free_mask & kLowSpots, 0))
      ChooseAndAssign(last, layout.free_mask & kInsideSpots, 0);
    Rules_PlaceRemainingPlayers(&layout, team);
  }
  return Start(RULES_CALL_ISOLATION, player, nullptr, player, 1, argument);
}

int32_t SetUpLowPartner(GAME_ACTOR* h, int32_t argument, GAME_ACTOR* q, int32_t word) {
  if (!h) h = HolderOrDesignated(word);
  if (!h) return 0;
  if (!q) q = BestTeamMate(h, false, [](GAME_ACTOR* a) { return RosterRecord_GetPlayAttribute1(Actor_GetPlayerRow(a)); });
  if (!q) return 0;
  BeginSetUp();
  int32_t spot = 0;
  ChooseAndAssign(h, kHandlerSpots, 1, &spot);
  const uint32_t bit = 1u << spot;
  const bool positive = bit & RULES_SPOTS_POSITIVE_SIDE;
  const bool low = positive || (!(bit & kInnerMask) && (Rng().Next() & 1u));
  Rules_AssignCourtSpot(&layout, q, low ? kLowPositive : kLowNegative, 0);
  Rules_PlaceRemainingPlayers(&layout, Offence());
  return Start(RULES_CALL_LOW_PARTNER, h, q, h, 0, argument);
}

// The running play is of kind 2, 3 or 5 and its current step is h's.
bool RunsPlayAround(const GAME_ACTOR* h) {
  const TeamCoachRecord* c = Coach();
  if (!c || !c->play) return false;
  const int32_t kind = Actor_GetTeamPlayRecordWord(Offence());
  if (kind != 2 && kind != 3 && kind != 5) return false;
  const SetPlayState* run = Ball_GetSetPlayState();
  const int32_t slot = run->block.ball_slot;
  return slot >= 0 && slot < PLAY_SLOTS && run->players[slot] == h;
}

int32_t DrawSpotByWeight(GAME_ACTOR* h, const int32_t* list, int32_t n) {
  int32_t chosen = -1;
  float sum = 0.0f;
  for (int32_t i = 0; i < n; ++i) {
    const float w = static_cast<float>(TeamAI_GetSpotValue(h, list[i], 0));
    if (w <= 0.0f) continue;
    sum += w;
    if (Draw() < w / sum) chosen = list[i];
  }
  return chosen >= 0 ? chosen : list[Rng().Next() % static_cast<uint64_t>(n)];
}

int32_t SetUpCutter(GAME_ACTOR* h, int32_t argument, int32_t word) {
  const bool given = h != nullptr;
  GAME_ACTOR* c = nullptr;
  bool whole_list = true;
  if (!h) {
    h = Holder();
  } else if (!(word == 0 && RunsPlayAround(h))) {
    c = Rules_GetTeamPlayerAtSlot(1, Offence());
    if (c == h) c = nullptr;
    whole_list = false;
  }
  if (!h) return 0;
  const int32_t n = c ? 5 : 3;
  int32_t spot = 0;
  if (whole_list) {
    if (!Rules_ChooseCourtSpot(h, &spot, MaskOf(kCutterList, n), 0)) return 0;
  } else {
    spot = DrawSpotByWeight(h, kCutterList, n);
  }
  const int32_t t = Rules_GetCallTemplateIndex(spot);
  BeginSetUp();
  Rules_AssignCourtSpot(&layout, h, spot, 1);
  if (c) Rules_AssignCourtSpot(&layout, c, kTemplates[t][3], 1);
  call.template_index = t;
  call.step_count = c ? 3 : 4;
  Rules_FillSituationFromTemplate(&call.situation, h, kTemplates[t], call.step_count);
  const int32_t flag = std::fabs(layout.positions[Actor_GetCourtSlot(h) - 1][0]) < kCentreBand || given ? 1 : 0;
  return Start(RULES_CALL_CUTTER, h, c, c ? c : h, flag, argument);
}

int32_t SetUpScreener(GAME_ACTOR* h, int32_t argument, GAME_ACTOR* s) {
  if (s && !h) {
    h = Rules_GetTeamPlayerAtSlot(Actor_GetCourtSlot(s) == 1 ? 2 : 1, Offence());
  } else if (!s) {
    h = Holder();
    s = h ? BestTeamMate(h, true, [](GAME_ACTOR* a) { return RosterRecord_GetPlayAttribute3(Actor_GetPlayerRow(a)); })
          : nullptr;
  }
  if (!h || !s || !h->physics) return 0;
  uint32_t screens = kScreenSpots;
  const float side = h->physics->position[0] * static_cast<float>(Rules_GetOffenceDirection());
  if (side > kScreenSide) screens &= ~RULES_SPOTS_NEGATIVE_SIDE;
  else if (side < -kScreenSide) screens &= ~RULES_SPOTS_POSITIVE_SIDE;
  BeginSetUp();
  int32_t spot = 0;
  if (!ChooseAndAssign(h, screens, 1, &spot)) return 0;
  int32_t base = kScreenBase;
  const bool h_negative = (1u << spot) & RULES_SPOTS_NEGATIVE_SIDE;
  const bool base_negative = (1u << base) & RULES_SPOTS_NEGATIVE_SIDE;
  if (h_negative && !base_negative) base += 1;
  else if (h_negative && base_negative) base -= 1;
  Rules_AssignCourtSpot(&layout, s, base, 1);
  layout.free_mask &= kNoSpot12;
  Rules_PlaceRemainingPlayers(&layout, Offence());
  return Start(RULES_CALL_SCREENER, h, s, h, 0, argument);
}

int32_t SetUpInnerPartner(GAME_ACTOR* h, int32_t argument, GAME_ACTOR* q, int32_t word) {
  if (!Holder()) return 0;
  if (!h) h = HolderOrDesignated(word);
  if (!h) return 0;
  if (!q) {
    float sum = 0.0f;
    for (GAME_ACTOR* a = Offence() ? Offence()->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
      const int32_t slot = Actor_GetCourtSlot(a);
      if (a == h || slot < 1 || slot > 3) continue;
      const float w = std::fmax(static_cast<float>(RosterRecord_GetPlayAttribute2(Actor_GetPlayerRow(a))), kWeightFloor);
      sum += w;
      if (Draw() < w / sum) q = a;
    }
  }
  if (!q) return 0;
  BeginSetUp();
  ChooseAndAssign(h, kPerimeterSpots, 1);
  ChooseAndAssign(q, layout.free_mask & kHandlerSpots, 0);
  Rules_PlaceRemainingPlayers(&layout, Offence());
  return Start(RULES_CALL_INNER_PARTNER, h, q, h, 0, argument);
}

struct Collected {
  GAME_ACTOR* actor;
  float x;
};
}  // namespace play_call_setups_local

namespace PCU = play_call_setups_local;

void Rules_SetPlayCallSetUpServices(const RULES_PLAY_CALL_SETUP_SERVICES* services) {
  PCU::services = services ? *services : RULES_PLAY_CALL_SETUP_SERVICES{};
}
const RULES_PLAY_CALL_SETUP_SERVICES& Rules_GetPlayCallSetUpServices() { return PCU::services; }

const int32_t* Rules_GetCallTemplate(int32_t index) {
  return index >= 0 && index < RULES_CALL_TEMPLATES ? PCU::kTemplates[index] : nullptr;
}

int32_t Rules_GetCallTemplateIndex(int32_t handler_spot) {
  if (handler_spot == 6 || handler_spot == 13) return 1;
  if (handler_spot == 7 || handler_spot == 14) return 2;
  return 0;
}

const RulesPlayCall* Rules_GetPlayCall() { return &PCU::call; }
CourtSpotLayout* Rules_GetPlayCallLayout() { return &PCU::layout; }

void Rules_ResetCourtSpotLayout(CourtSpotLayout* layout) {
  if (!layout) return;
  *layout = CourtSpotLayout{};
  layout->free_mask = PCU::kResetMask;
  layout->second_free_mask = PCU::kResetMask;
}

void Rules_ClearPlayCall() {
  Rules_ResetCourtSpotLayout(&PCU::layout);
  PCU::call = RulesPlayCall{nullptr, nullptr, nullptr, {}, {}, 0, -1, 0, 0, 0, {}};
}

int32_t Rules_SetUpPlayCall(int32_t argument, int32_t kind, int32_t k1, int32_t k2) {
  TEAM_GAME_RECORD* offence = PCU::Offence();
  if (!offence) return 0;
  GAME_ACTOR* p1 = k1 >= 1 && k1 <= 5 ? Rules_GetTeamPlayerAtSlot(k1, offence) : nullptr;
  GAME_ACTOR* p2 = k2 >= 1 && k2 <= 5 ? Rules_GetTeamPlayerAtSlot(k2, offence) : nullptr;
  if (kind == RULES_CALL_ISOLATION) {
    GAME_ACTOR* d = PCU::Designated();
    if (!d) d = Rules_GetTeamPlayerAtSlot(1, offence);
    return d && PCU::IsOnCourt(d) ? PCU::SetUpIsolation(offence, d, argument) : 0;
  }
  if (kind < RULES_CALL_LOW_PARTNER || kind > RULES_CALL_INNER_PARTNER || GameMode_IsLocalVariant2()) return 0;
  const int32_t word = PCU::CallWord();
  switch (kind) {
    case RULES_CALL_LOW_PARTNER: return PCU::SetUpLowPartner(p1, argument, p2, word);
    case RULES_CALL_CUTTER: return PCU::SetUpCutter(p1, argument, word);
    case RULES_CALL_SCREENER: return PCU::SetUpScreener(p2, argument, p1);
    default: return PCU::SetUpInnerPartner(p2, argument, p1, word);
  }
}

void Rules_PlaceRemainingPlayers(CourtSpotLayout* layout, TEAM_GAME_RECORD* team) {
  if (!layout || !team) return;
  GAME_ACTOR* weak = nullptr;
  int32_t weakest = 0;
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) {
    if (!PCU::IsOnCourt(a) || PCU::HasSpot(layout, a)) continue;
    PLAYER_GAME_STATE* state = Player_GetActorGameState(a);
    const int32_t r = state ? Player_GetRating(state, PCU::kWeakRating) : 0;
    if (r <= PCU::kWeakMost && (!weak || r <= weakest)) weak = a, weakest = r;
  }
  int32_t spot = 0;
  if (weak && Rules_ChooseCourtSpot(weak, &spot, layout->free_mask & PCU::kWeakSpots, 0))
    Rules_AssignCourtSpot(layout, weak, spot, 0);

  PCU::Collected list[5];
  int32_t n = 0, positive = 0, negative = 0;
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) {
    if (!PCU::IsOnCourt(a)) continue;
    if (PCU::HasSpot(layout, a)) {
      const float x = layout->positions[Actor_GetCourtSlot(a) - 1][0];
      positive += x > 1.0f;
      negative += x < -1.0f;
      continue;
    }
    const float* p = PCU::Position(a);
    const float x = p ? p[0] : 0.0f;
    (x > 0.0f ? positive : negative) += 1;
    if (n < 5) list[n++] = {a, x};
  }
  const bool descending = negative < positive;
  for (int32_t i = 0; i + 1 < n; ++i)
    for (int32_t j = 0; j + 1 < n - i; ++j)
      if (descending ? list[j].x < list[j + 1].x : list[j].x > list[j + 1].x) std::swap(list[j], list[j + 1]);
  for (int32_t i = 0; i < n; ++i) {
    GAME_ACTOR* a = list[i].actor;
    if (Rules_ChooseCourtSpot(a, &spot, layout->free_mask, 1) || Rules_ChooseCourtSpot(a, &spot, layout->free_mask, 0) ||
        Rules_ChooseCourtSpot(a, &spot, layout->second_free_mask, 0))
      Rules_AssignCourtSpot(layout, a, spot, 0);
  }
}

namespace play_call_setups_local {
// The principals' spot moves run, face their spot and do not wait.
constexpr int32_t kRun = 1;
void SendToSpot(GAME_ACTOR* a, const float spot[4], int32_t wait, int32_t word) {
  Behavior_PushMoveTo(a, spot, kRun, wait, word);
}
}  // namespace play_call_setups_local

void Rules_StartCallPrincipals() {
  GAME_ACTOR* p = PCU::call.first;
  GAME_ACTOR* q = PCU::call.second;
  if (!p) return;
  if (!q) {
    Rules_ReleaseForPlayCall(p);
    return;
  }
  Behavior_ClearStack(q);
  if (!GameType_GetDrillActor(q->team)) Behavior_PushFollow(q, p, GameTimer_GetRootSeconds());
  PCU::SendToSpot(q, PCU::call.second_spot, 0, 0);
  if (Rules_ReleaseForPlayCall(p)) PCU::SendToSpot(p, PCU::call.first_spot, 0, 0);
}

void Rules_StartCallPass(int32_t argument) {
  GAME_ACTOR* p = PCU::call.first;
  GAME_ACTOR* q = PCU::call.second;
  if (!q) return;
  const bool q_holds = Ball_GetActorBall(q) != nullptr;
  if (!MultiAnim_IsBusy(q)) PCU::SendToSpot(q, PCU::call.second_spot, q_holds ? 1 : 0, q_holds ? 0 : argument);
  if (!p || p == q || q_holds || MultiAnim_IsBusy(p)) return;
  PCU::SendToSpot(p, PCU::call.first_spot, 0, 0);
  Behavior_PushPass(p, q);
}
