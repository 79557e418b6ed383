#include "gameplay/players/stoppage/injuries.h"

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_injury.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/possession/inbound_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/core/gameplay_hold.h"
#include "gameplay/players/stoppage/dead_ball_sequence.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/order/slider_side.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/substitutions.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/teams/injuries.h"
#include "league/game_mode/teams/injury_accept.h"
#include "league/game_mode/teams/injury_types.h"
#include "league/game_mode/state/league_header.h"

namespace player_injuries_local {

constexpr int32_t kControllerSlots = 10;
constexpr int32_t kExamining = 2;
constexpr int32_t kOnlineFranchiseMode = 1;
constexpr float kSkipAfter = 1.0f;
constexpr int32_t kInjuryRating = 29;
// The injury-frequency slider: none at -1, a hundredfold at 1.
constexpr TUNING_CURVE3 kSliderCurve = {-1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 100.0f};
// Types that a player can play with but that still get a short examination.
constexpr int32_t kShortExaminationTypes[2] = {28, 31};

PLAYER_INJURY_GROUP MakeShippedRow() {
  PLAYER_INJURY_GROUP row = {};
  row.animations[0].name_hash = ANIM_NO_ANIMATION_HASH;
  row.animations[1].name_hash = ANIM_NO_ANIMATION_HASH;
  return row;
}

// Row 0 is empty; rows 1..26 name no animation and no type.
struct SHIPPED_GROUPS {
  PLAYER_INJURY_GROUP rows[PLAYER_INJURY_GROUPS];
  SHIPPED_GROUPS() : rows{} {
    for (int32_t i = 1; i < PLAYER_INJURY_GROUPS; ++i) rows[i] = MakeShippedRow();
  }
};
SHIPPED_GROUPS groups;

PLAYER_INJURY_RECORD record = {};
PLAYER_INJURY_SERVICES services = {};
// The gameplay time at which the stoppage of the pending injury was first
// seen; negative while none is seen.
float stoppage_since = -1.0f;

uint32_t DrawWord() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }
float DrawFloat() { return Util_RandomBitsToFloat(DrawWord()); }

// minimum + r mod (maximum - minimum + 1), r the low 32 bits of one draw;
// a range whose maximum lies below its minimum gives the minimum.
int32_t DrawInRange(int32_t minimum, int32_t maximum) {
  const uint32_t r = DrawWord();
  if (maximum < minimum) return minimum;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maximum) - minimum) + 1u;
  return static_cast<int32_t>(static_cast<int64_t>(minimum) + static_cast<int64_t>(r % span));
}

void Clear() {
  record = PLAYER_INJURY_RECORD{};
  stoppage_since = -1.0f;
}

bool IsShortExaminationType(int32_t type) {
  for (int32_t t : kShortExaminationTypes)
    if (t == type) return true;
  return false;
}

// Without an injured player's state no injury stopped play: the inbound
// restarts without the set-up of a stoppage.
void RestartWithInbound(bool set_up) {
  RULES_STATE* rules = Rules_GetState();
  Rules_SetThrowInByKind(rules->offence, 0, 0);
  if (set_up) CourtEval_SetUpInbound(rules->offence);
  GameType_SetState(GAME_STATE_DEAD_BALL);
}

}  // namespace player_injuries_local

namespace IJL = player_injuries_local;

PLAYER_INJURY_GROUP* Player_GetInjuryGroups() { return IJL::groups.rows; }
PLAYER_INJURY_RECORD* Player_GetInjuryRecord() { return &IJL::record; }
int32_t Player_IsInjuryPending() { return IJL::record.pending; }
GAME_ACTOR* Player_GetInjuredActor() { return IJL::record.actor; }
int32_t Player_GetInjuryGroup() { return IJL::record.group; }

void Player_ResetInjuryRecord() {
  IJL::Clear();
  for (int32_t i = 1; i < PLAYER_INJURY_GROUPS; ++i)
    for (ANIM_REF& ref : IJL::groups.rows[i].animations) {
      ref.animation = nullptr;
      Anim_ResolveNameHash(&ref);
    }
}

void Player_ClearInjuryRecord() { IJL::Clear(); }

void Player_SetInjuryServices(const PLAYER_INJURY_SERVICES* services) {
  IJL::services = services ? *services : PLAYER_INJURY_SERVICES{};
}
const PLAYER_INJURY_SERVICES& Player_GetInjuryServices() { return IJL::services; }

int32_t Player_RollContactInjury(GAME_ACTOR* actor, uint32_t contact_flags, const int32_t* payload) {
  if (!Player_CanInjuryOccur(actor)) return 0;
  if (!payload || payload[0] == 0) return 0;
  const int32_t group = payload[0];
  int32_t variant = payload[1];
  if (contact_flags & PLAYER_INJURY_SWAP_VARIANTS) variant = variant == 0 ? 1 : (variant == 1 ? 0 : variant);
  PLAYER_GAME_STATE* state = Player_GetActorGameState(actor);
  const PLAYER_INJURY_CURVE* curve = Player_GetInjuryChanceCurve(actor);
  if (!state || !curve) return 0;
  const float c = Player_EvalInjuryCurve(curve, static_cast<float>(Player_GetRating(state, IJL::kInjuryRating)));
  if (c <= 0.0f) return 0;
  const float s = TeamAI_EvalCurve3(&IJL::kSliderCurve, GameMode_GetSlider39(Player_GetSliderSide(actor->team)));
  const float f = GameMode_GetTrainerFactor(Player_GetGameTeamData(actor->team));
  float p = s * c * f;
  p = p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
  if (!Util_RandomChance(p)) return 0;
  return Player_InjureInGame(actor, group, variant);
}

int32_t Player_InjureInGame(GAME_ACTOR* actor, int32_t group, int32_t variant) {
  if (group <= 0 || group >= PLAYER_INJURY_GROUPS) return 0;
  PLAYER_GAME_STATE* state = Player_GetActorGameState(actor);
  if (!state) return 0;
  PLAYER_INJURY_GROUP* row = &IJL::groups.rows[group];
  int32_t type = 0;
  float sum = 0.0f;
  for (int32_t candidate : row->types) {
    if (candidate == 0) continue;
    const float weight = static_cast<float>(GameMode_GetInjuryTypeRow(candidate)->pick_weight);
    sum += weight;
    const float u = IJL::DrawFloat();
    if (sum > 0.0f && u < weight / sum) type = candidate;
  }
  if (type == 0) return 0;

  const INJURY_TYPE_ROW* type_row = GameMode_GetInjuryTypeRow(type);
  const bool online = GameMode_GetLeagueMode() == IJL::kOnlineFranchiseMode && GameMode_GetOnlineFranchise();
  int32_t days = online ? IJL::DrawInRange(type_row->online_shortest_days, type_row->online_longest_days)
                        : IJL::DrawInRange(type_row->shortest_days, type_row->longest_days);
  if (!GameMode_AcceptInjury(state->player, type_row->shortest_days, type, &days)) return 0;

  IJL::record.pending = 1;
  IJL::record.actor = actor;
  IJL::record.player = state->player;
  IJL::record.group = group;
  IJL::record.caller = GameType_GetCurrentStateId();
  IJL::stoppage_since = -1.0f;
  state->injury_type = type;
  state->injury_state = 1;
  GameMode_SetPlayerInjury(state->player, type, days, 0);
  if (IJL::services.post_injury_event) IJL::services.post_injury_event(actor);

  ANIM_REF* ref = &row->animations[variant == 1 ? 1 : 0];
  ANIM_CLIP* clip = Anim_GetRefAnimation(ref);
  Ball_PlayInjuryAnimation(actor, clip, row->mode, variant);
  Ball_SetAnimationPending(0);
  return 1;
}

void Player_UpdateInjuryStoppage() {
  if (GameType_GetCurrentStateId() != PLAYER_INJURY_STOPPAGE_STATE) return;
  const float now = GameTimer_GetRootSeconds();
  if (IJL::stoppage_since < 0.0f) IJL::stoppage_since = now;
  // The engine's option that ends the stoppage at once has no service:
  // it reads as not set.
  bool done = !IJL::record.actor || Anim_GetStateCategory(IJL::record.actor) != PLAYER_INJURY_ANIM_CATEGORY;
  if (!done && !GameType_IsGameplayHeld()) {
    bool pressed = false;
    for (int32_t slot = 0; slot < IJL::kControllerSlots; ++slot) {
      if (!IJL::services.input_pressed || !(IJL::services.input_pressed(slot) & PLAYER_INJURY_SKIP_BUTTON)) continue;
      if (IJL::services.consume_input) IJL::services.consume_input(slot, PLAYER_INJURY_SKIP_BUTTON);
      if (IJL::services.mark_slot_row) IJL::services.mark_slot_row(slot);
      pressed = true;
    }
    if (pressed && now - IJL::stoppage_since > IJL::kSkipAfter) done = true;
  }
  if (done) Player_ResolveInjury(IJL::record.caller);
}

void Player_ResolveInjury(int32_t code) {
  Rules_GetState()->injury_handled = 1;
  PLAYER_GAME_STATE* state = Player_GetGameState(IJL::record.player);
  if (state) {
    const INJURY_TYPE_ROW* row = GameMode_GetInjuryTypeRow(state->injury_type);
    const bool out = row->playable == 0;
    if (out || IJL::IsShortExaminationType(state->injury_type)) {
      TeamAI_SubstituteInjuredPlayer(state->actor);
      state->injury_state = IJL::kExamining;
      const int32_t wait = out ? 60 + static_cast<int32_t>(IJL::DrawWord() % 121u)
                               : 30 + static_cast<int32_t>(IJL::DrawWord() % 31u);
      state->injury_check_time = Rules_GetElapsedGameTime() + static_cast<float>(wait);
    }
  }
  IJL::Clear();
  if (code == PLAYER_INJURY_DEAD_BALL_STATE) {
    if (void (*on_end)() = Rules_GetDeadBallSequence()->on_end) on_end();
  } else if (code == PLAYER_INJURY_RESUME_STATE) {
    GameType_SetState(PLAYER_INJURY_RESUME_STATE);
  } else {
    IJL::RestartWithInbound(state != nullptr);
  }
  if (IJL::services.post_injury_animation_ended_event) IJL::services.post_injury_animation_ended_event();
}
