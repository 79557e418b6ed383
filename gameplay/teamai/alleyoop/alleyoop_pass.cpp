#include "gameplay/teamai/alleyoop/alleyoop_pass.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/teamai/alleyoop/alleyoop_choice.h"

namespace teamai_alleyoop_pass_local {
ALLEYOOP_PASS_SEAMS seams = {};
constexpr int32_t kTouchChannel = 40;
constexpr uint32_t kTouchFlags = 0x1000u;
constexpr uint32_t kNoCredit = 0x8000u | 0x200000u;  // assist bits
}  // namespace teamai_alleyoop_pass_local

namespace TAP = teamai_alleyoop_pass_local;

void TeamAI_SetAlleyOopPassSeams(const ALLEYOOP_PASS_SEAMS* seams) {
  TAP::seams = seams ? *seams : ALLEYOOP_PASS_SEAMS{};
}
const ALLEYOOP_PASS_SEAMS& TeamAI_GetAlleyOopPassSeams() { return TAP::seams; }

void TeamAI_FillAlleyOopPass(ALLEYOOP_PASS_RECORD* p, GAME_ACTOR* x, int32_t a, uint32_t pass_flags) {
  if (!p || !x) return;
  if (x->anim_state && x->anim_state->speed > 0.0f) {
    Ball_PredictGroundPosition(p->aim_point, x, 0.2f);
  } else if (x->physics) {
    for (int32_t i = 0; i < 4; ++i) p->aim_point[i] = x->physics->position[i];
    p->aim_point[1] = 0.0f;
  }
  p->situation_kind = TAP::seams.CourtEval_GetSituationKind ? TAP::seams.CourtEval_GetSituationKind(x, a) : 0;
  p->next_word = 2;
  p->entry_index = 0;
  p->words[0] = p->words[1] = 1;
  p->kind = 4;
  p->entry0_words[0] = p->entry0_words[2] = 0;
  const ALLEYOOP_STATE* ao = TeamAI_GetAlleyOopState();
  const float* target = ao->trajectory_ready ? ao->trajectory.words : ao->catch_point;
  for (int32_t i = 0; i < 4; ++i) p->lob_target[i] = target[i];
  if (ao->trajectory_ready) p->flags |= ALLEYOOP_PASS_PLANNED;
  if (pass_flags & 0x10000u) p->flags |= 0x200u;
  if (pass_flags & 0x400u) p->flags |= 0x20u;
  if (pass_flags & 0x4000u) p->flags |= 0x80000u;
  p->weight = 1.0f;
}

int32_t TeamAI_CreditBallTouch(GAME_ACTOR* x, int32_t e, int32_t f) {
  const ACTOR_CONTROLLER* c = x ? x->controller : nullptr;
  if (c && c->user_slot != -1 && !(c->assist_flags & TAP::kNoCredit) && TAP::seams.Rules_AwardPlayerChannel) {
    const bool first = TAP::seams.GameMode_CreditsFirstUser && TAP::seams.GameMode_CreditsFirstUser();
    TAP::seams.Rules_AwardPlayerChannel(first ? 0 : c->user_slot, TAP::kTouchChannel, TAP::kTouchFlags, 1.0f);
  }
  return TAP::seams.Replay_FindCaptureRecord ? TAP::seams.Replay_FindCaptureRecord(1, f ? 10 : 9, x, e) : 0;
}
