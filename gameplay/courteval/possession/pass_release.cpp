#include "gameplay/courteval/possession/pass_release.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/input/user_input.h"
#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/actors/core/actor_operations.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/reactions/ball_side_states.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"

namespace pass_release_local {

constexpr uint32_t kClearedBallFlags = 0x40u | 0x100000u | 0x800u | 0x100u | 0x20u | 0x8u | 0x2u;
constexpr uint32_t kPassedBallFlag = 0x1u;
constexpr uint32_t kInboundButton = 0x200u;
constexpr int32_t kUserControlMode = 6;
constexpr int32_t kDunkPass = 4;
constexpr int32_t kInboundKindLive = 3;
constexpr int32_t kNoSlotRecord = 8;
constexpr float kFakeFactors[4] = {1.0f, 0.8f, 0.33f, 0.0f};
constexpr float kBiteTable[] = {35.0f, 0.9f, 50.0f, 0.8f, 75.0f, 0.5f, 99.0f, 0.3f};
constexpr TUNING_CURVE2 kLeadCurve = {457.2f, 914.4f, 60.96f, 76.2f};
constexpr TUNING_CURVE3 kAnglePenalty = {16384.0f, 21845.0f, 32768.0f, 0.0f, -0.1f, -0.4f};

COURTEVAL_PASS_RELEASE_SERVICES services = {};
int32_t last_passer_slot = -1;
int32_t last_pass_kind = 0;
// The pass launched and not yet thrown, with the launch's glance word.
struct PENDING_PASS {
  GAME_ACTOR* passer;
  GAME_ACTOR* receiver;
  int32_t kind;
  int32_t glance;
};
PENDING_PASS pending = {};

bool OnCourt(const GAME_ACTOR* a) { return a && Actor_GetCourtSlot(a) > 0; }
bool HasUser(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot >= 0; }
int32_t State() { return GameType_GetCurrentStateId(); }

float Rating25(const GAME_ACTOR* a) {
  return static_cast<float>(Player_GetRating(Player_GetActorGameState(a), 25));
}

float Planar(const float a[4], const float b[4]) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }

// The user's control of the player: control mode 6, the queued move
// cleared and the switch mark set.
void TakeUserControl(GAME_ACTOR* a) {
  Actor_SetControlMode(a->controller, kUserControlMode);
  Controller_ClearUserInputWord2(a->controller);
}

}  // namespace pass_release_local

namespace PRL = pass_release_local;

void CourtEval_SetPassReleaseServices(const COURTEVAL_PASS_RELEASE_SERVICES* services) {
  PRL::services = services ? *services : COURTEVAL_PASS_RELEASE_SERVICES{};
}
const COURTEVAL_PASS_RELEASE_SERVICES* CourtEval_GetPassReleaseServices() { return &PRL::services; }

int32_t CourtEval_GetLastPasserSlot() { return PRL::last_passer_slot; }
int32_t CourtEval_GetLastPassKind() { return PRL::last_pass_kind; }
void CourtEval_ResetPassRelease() {
  PRL::last_passer_slot = -1;
  PRL::last_pass_kind = 0;
  PRL::pending = {};
}

float CourtEval_GetFakeBiteChance(int32_t fakes_before, float rating) {
  const float f = PRL::kFakeFactors[std::clamp(fakes_before, 0, 3)];
  return f * Util_EvalPointTable(PRL::kBiteTable, 4, rating);
}

void CourtEval_OnPassReleased(GAME_ACTOR* p, GAME_ACTOR* r, const float start[4], const float target[4], float speed,
                              int32_t kind, int32_t glance, int32_t fake, int32_t) {
  if (GAME_BALL* ball = Ball_GetCurrentBall()) ball->flags = (ball->flags & ~PRL::kClearedBallFlags) | PRL::kPassedBallFlag;
  const int32_t state = PRL::State();
  if (PRL::services.glance_after_contact) PRL::services.glance_after_contact(p, r, glance);
  if (PRL::OnCourt(p) && PRL::OnCourt(r) && state == GAME_STATE_LIVE && PRL::services.switch_passer_expression)
    PRL::services.switch_passer_expression(p);
  if (kind == PRL::kDunkPass && r) TeamAI_ReactToDunk(r);
  if (!fake && PRL::services.Rules_NotePassContext) PRL::services.Rules_NotePassContext(p, r, 1.0f);
  if (PRL::OnCourt(p)) {
    const int32_t slot = p->controller ? p->controller->user_slot : -1;
    PRL::last_passer_slot = slot < 0 ? -1 : (slot <= 9 ? slot : PRL::kNoSlotRecord);
    if (state == GAME_STATE_DEAD_BALL && GameType_TestRuleBit(2, 5) && p->controller) {
      p->controller->buttons |= PRL::kInboundButton;
      p->controller->stick_magnitude = 0.0f;
      p->controller->stick_angle = 0;
    }
  }
  const bool inbound_live = state == GAME_STATE_DEAD_BALL && Rules_GetState()->inbound_kind == PRL::kInboundKindLive;
  if (PRL::OnCourt(r) && (state == GAME_STATE_LIVE || inbound_live)) {
    if (fake) {
      if (PRL::services.Presentation_PostFakePassEvent) PRL::services.Presentation_PostFakePassEvent(p);
      CourtEval_ReactToFakePass(p, r, target);
      if (p && p->anim_state) ++p->anim_state->pass_fake_count;
    } else {
      if (p && p->anim_state) p->anim_state->pass_fake_count = 0;
      Ball_PostToSlot2ForDefence(p, r, target, state == GAME_STATE_DEAD_BALL ? 1 : 0);
      if (PRL::HasUser(r))
        PRL::TakeUserControl(r);
      else if (PRL::HasUser(p) && PRL::services.device_test_fails && PRL::services.device_test_fails(p))
        PRL::TakeUserControl(p);
    }
    CourtEval_ChoosePassDefender(p, r, start, target, speed, kind, fake);
    PRL::last_pass_kind = kind;
  }
  if (PRL::services.pass_bookkeeping) PRL::services.pass_bookkeeping(p, r);
  if (PRL::services.challenge_pass_count) PRL::services.challenge_pass_count();
}

int32_t CourtEval_LaunchPass(GAME_ACTOR* p, GAME_ACTOR* r, const float from[4], const float target[4], float,
                             int32_t kind, int32_t glance, int32_t, float) {
  // The defenders hear of the pass when it leaves the hands: until then the
  // passer may still be stopped and their reactions would be timed from a
  // throw that has not happened.
  if (p && r && from && target) PRL::pending = {p, r, kind, glance};
  return 1;
}

void CourtEval_OnPassInFlight(GAME_ACTOR* p, GAME_ACTOR* r, GAME_BALL* ball, int32_t kind, const float target[4],
                              int32_t, uint32_t) {
  if (!p || !r || !ball || !target) return;
  const PRL::PENDING_PASS launched = PRL::pending;
  PRL::pending = {};
  const int32_t glance = launched.passer == p && launched.receiver == r ? launched.glance : 0;
  const float flight = std::max(ball->catch_time - GameTimer_GetRootSeconds(), 1.0f / 60.0f);
  const float start[4] = {ball->position[0], ball->position[1], ball->position[2], 1.0f};
  const float speed = Util_Hypot(target[0] - start[0], target[2] - start[2]) / flight;
  CourtEval_OnPassReleased(p, r, start, target, speed, kind, glance, 0, -10);
}

void CourtEval_ReactToFakePass(GAME_ACTOR* p, GAME_ACTOR* r, const float target[4]) {
  if (!p || !p->team || !p->team->opponent) return;
  const int32_t fakes = p->anim_state ? p->anim_state->pass_fake_count : 0;
  for (GAME_ACTOR* d = p->team->opponent->first_player; d; d = Actor_GetNextTeammate(d))
    if (Util_RandomChance(CourtEval_GetFakeBiteChance(fakes, PRL::Rating25(d)))) Ball_PostToSlot2(d, p, r, target);
}

void CourtEval_GetPassAimPoint(const float s[4], const float t[4], float out[4]) {
  const float vx = t[0] - s[0], vz = t[2] - s[2];
  const float length = Util_Hypot(vx, vz);
  const float e = length > 0.0f ? std::min(TeamAI_EvalCurve2(&PRL::kLeadCurve, length), length) / length : 0.0f;
  out[0] = t[0] - vx * e, out[1] = 0.0f, out[2] = t[2] - vz * e, out[3] = 1.0f;
}

GAME_ACTOR* CourtEval_ChoosePassDefender(GAME_ACTOR* p, GAME_ACTOR* r, const float s[4], const float t[4], float v,
                                         int32_t kind, int32_t fake) {
  if (!r || !p || !p->team || !p->team->opponent || !s || !t || fake) return nullptr;
  if (GameMode_GetPlayType() == 3) {
    const int32_t option = GameMode_GetPlayTypeOption();
    if (option != 1 && option != 2 && option != 4) return nullptr;
  }
  const float vec[4] = {t[0] - s[0], 0.0f, t[2] - s[2], 0.0f};
  const float length = Util_Hypot(vec[0], vec[2]);
  if (length < COURTEVAL_SHORTEST_PASS) return nullptr;
  const bool long_pass = length >= COURTEVAL_LONG_PASS;
  float aim[4];
  CourtEval_GetPassAimPoint(s, t, aim);
  const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(vec[0], vec[2]));
  GAME_ACTOR* pick = nullptr;
  float best = 0.0f;
  for (GAME_ACTOR* n = p->team->opponent->first_player; n; n = Actor_GetNextTeammate(n)) {
    if (!n->physics) continue;
    float ahead[4];
    Ball_PredictGroundPosition(ahead, n, COURTEVAL_PASS_LOOK_AHEAD);
    const float* at = n->physics->position;
    const float w = std::clamp(1.0f - PRL::Planar(ahead, aim) / COURTEVAL_PASS_REACH, 0.0f, 1.0f);
    const float u = r->physics ? std::clamp(1.0f - PRL::Planar(at, r->physics->position) / COURTEVAL_PASS_REACH, 0.0f, 1.0f)
                               : 0.0f;
    float g = (0.6f * u + w) * 0.625f;
    if (!long_pass) {
      const int32_t to_target = static_cast<int32_t>(Util_Atan2Angle16(t[0] - at[0], t[2] - at[2]));
      const int32_t gap = std::abs(static_cast<int16_t>(static_cast<uint16_t>(heading - to_target)));
      g += TeamAI_EvalCurve3(&PRL::kAnglePenalty, static_cast<float>(gap));
    }
    if (!pick || g > best) {
      pick = n;
      best = g;
    }
  }
  if (!pick) return nullptr;
  Ball_QueueInterceptReaction(pick, p, r, vec, s, t, v, kind);
  if (PRL::services.receive_state_reactor && Anim_GetStateCategory(r) == 0x11)
    if (GAME_ACTOR* other = PRL::services.receive_state_reactor(r); other && other != pick)
      Ball_QueueInterceptReaction(other, p, r, vec, s, t, v, kind);
  return pick;
}
