#include "gameplay/multianim/ball/ball_look.h"

#include "engine/math/angle.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/post_up/post_contact.h"
#include "gameplay/multianim/ball/state_queries.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "gameplay/players/scripts/script_records.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"

ANIM_REF MULTIANIM_BALL_LOOK_TABLE[MULTIANIM_BALL_LOOK_CLASSES] = {};
const ANIM_STATE_DESC MULTIANIM_STATE_BALL_LOOK = {0x2b000000u, nullptr, nullptr, Anim_DefaultFinish,
                                                   Actor_ExitAnimState};
const ANIM_STATE_DESC MULTIANIM_STATE_SCRIPT = {0x46000000u, MultiAnim_EnterScriptState, MultiAnim_UpdateScriptState,
                                                Anim_DefaultFinish, Actor_ExitAnimState};

namespace ball_look_local {
constexpr float kPredictAhead = 0.25f;
constexpr float kBusyStale = 10.0f;
constexpr uint32_t kAirborne = 0x380u;
constexpr uint32_t kLookHigh = 1u << 5;
constexpr int32_t kLeftHanded = 1;
constexpr int32_t kLookScript = 0, kEndScript = 5, kStickScript = 4;
constexpr int32_t kStickMode = 3;
constexpr int32_t kChaseMode = 2;

int32_t Category(const GAME_ACTOR* a) { return Anim_GetStateCategory(a); }
int32_t HolderState(const GAME_ACTOR* a) { return Category(a) == 0x30 || Category(a) == 0x27; }

// Whether the look may take the actor from his state.
int32_t Unlocked(GAME_ACTOR* a) {
  ANIM_STATE* s = a->anim_state;
  if (HolderState(a)) {
    if (s->busy_mark && GameTimer_GetRootSeconds() - s->busy_since > kBusyStale) s->busy_mark = 0;
    return s->busy_mark ? 0 : 1;
  }
  return Category(a) == 0x0f || Category(a) == 0x24;
}
}  // namespace ball_look_local
namespace BLL = ball_look_local;

int32_t MultiAnim_GetBallLookDirection(GAME_ACTOR* a) {
  if (!a || !a->anim_state || !a->physics) return 7;
  if (BLL::HolderState(a)) {
    const PLAYERDATA* p = Actor_GetPlayerRow(a);
    return p && RosterRecord_GetHandedness(p) == BLL::kLeftHanded ? 1 : 2;
  }
  float ball[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (!MultiAnim_PredictBall(BLL::kPredictAhead, ball))
    if (const GAME_BALL* b = Ball_GetCurrentBall())
      for (int32_t i = 0; i < 4; ++i) ball[i] = b->position[i];
  const int32_t to_ball = static_cast<int32_t>(
      Util_Atan2Angle16(ball[0] - a->physics->position[0], ball[2] - a->physics->position[2]));
  const int32_t left = MultiAnim_Signed16(Anim_GetActorFacing(a) - to_ball) >= 1;
  if (a->anim_player && (a->anim_player->clip_word & BLL::kAirborne)) return left ? 3 : 4;
  if (!(a->anim_state->flag_word1 & BLL::kLookHigh) && ball[1] > MultiAnim_GetReachHeight(a)) return left ? 5 : 6;
  return left ? 7 : 8;
}

void MultiAnim_StartBallLook(GAME_ACTOR* a) {
  if (!a || !a->anim_state) return;
  if (BLL::Unlocked(a)) a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  const int32_t d = MultiAnim_GetBallLookDirection(a);
  const ANIM_CLIP* look = Anim_GetRefAnimation(&MULTIANIM_BALL_LOOK_TABLE[d]);
  if (look && MultiAnim_SwitchAnimState(a, &MULTIANIM_STATE_BALL_LOOK, nullptr)) {
    if (NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(a)) {
      r->own_clip = look;
      r->start_words[0] = r->start_words[1] = r->start_words[2] = 0;
      r->start_value_b = 0.2f;  // blend
      r->rate = 1.0f;
      Player_StartNamedScript(a, BLL::kLookScript);
    }
  }
  if (GameType_GetCurrentStateId() == GAME_STATE_LIVE) MultiAnim_TryChaseLooseBall(a, Ball_GetCurrentBall(), BLL::kChaseMode);
}

MULTIANIM_SCRIPT_STATE_WORDS* MultiAnim_GetScriptStateWords(GAME_ACTOR* actor) {
  return actor ? Anim_StateParams<MULTIANIM_SCRIPT_STATE_WORDS>(actor->anim_state) : nullptr;
}

void MultiAnim_EnterScriptState(GAME_ACTOR* a) {
  MULTIANIM_SCRIPT_STATE_WORDS* w = MultiAnim_GetScriptStateWords(a);
  if (!w) return;
  static constexpr int32_t kRows[] = {3, 6, 7};
  if (w->script_kind < 0 || w->script_kind > 2) {
    Anim_SwitchState(a, &ANIM_STATE_MOVE);
    return;
  }
  Player_StartNamedScript(a, kRows[w->script_kind]);
  w->mode_word |= 1u;
}

int32_t MultiAnim_UpdateScriptState(GAME_ACTOR* a) {
  MULTIANIM_SCRIPT_STATE_WORDS* w = MultiAnim_GetScriptStateWords(a);
  if (!w || w->script_kind != 0) return 0;
  if (MultiAnim_IsScriptStateDone(a)) {
    Player_StartNamedScript(a, BLL::kEndScript);
    w->finish_word = 1;
    return 0;
  }
  // Still running: the stick's push along the script's way starts its
  // turn, unless the script already marked itself (flag bit 0).
  const NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(a);
  if (r && !(r->flags & 1u) && MultiAnim_IsStickInDirection(a, BLL::kStickMode))
    Player_StartNamedScript(a, BLL::kStickScript);
  return 0;
}
