#include "gameplay/courteval/presentation/presentation_glue.h"

#include <algorithm>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/help_coordinator.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"

namespace presentation_glue_local {

COURTEVAL_PRESENTATION_SERVICES services = {};
int32_t commentary_word = 0;
int32_t commentary_pending = 0;

constexpr int32_t kIndicatorTexts = 6;
constexpr int32_t kFallbackText = 7;
constexpr int32_t kMaxPeriods = 5;
constexpr uint32_t kBallPresentationFlag = 0x400000u;
constexpr uint32_t kActorPresentationFlag = 0x20u;

bool Human(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot != -1; }

void Step(int32_t value) {
  if (services.presentation_step) services.presentation_step(value);
}

void SetText(int32_t text) {
  if (services.set_element_text) services.set_element_text(COURTEVAL_TEXT_ELEMENT, text);
}

int32_t UserWord(const GAME_ACTOR* a, int32_t word, int32_t fallback) {
  int32_t out = 0;
  if (Human(a) && services.user_word && services.user_word(a->controller->user_slot, word, &out)) return out;
  return fallback;
}

bool First(const TEAM_GAME_RECORD* t) { return t && t == Player_GetTeamGameRecord(0); }

}  // namespace presentation_glue_local

namespace PGL = presentation_glue_local;

void CourtEval_SetPresentationServices(const COURTEVAL_PRESENTATION_SERVICES* services) {
  PGL::services = services ? *services : COURTEVAL_PRESENTATION_SERVICES{};
}
const COURTEVAL_PRESENTATION_SERVICES& CourtEval_GetPresentationServices() { return PGL::services; }

int32_t CourtEval_GetReplayCaptureKind(int32_t event, const GAME_ACTOR* a) {
  if (event == 9 || event == 10) return 1;
  if (!a || !a->controller) return 0;
  switch (a->controller->mode) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    case 6: return 5;
    case 7: return 4;
    default: return 0;
  }
}

void CourtEval_CaptureReplay(int32_t event, GAME_ACTOR* a, int32_t value) {
  const int32_t kind = CourtEval_GetReplayCaptureKind(event, a);
  if (kind && PGL::services.capture_replay) PGL::services.capture_replay(event, a, kind, value);
}

void CourtEval_PostIndicatorText(int32_t value, int32_t index, float f, int32_t w1, int32_t w2, int32_t w3) {
  if (PGL::services.set_up_indicator_text) PGL::services.set_up_indicator_text(index);
  int32_t text = PGL::kFallbackText;
  if (index >= 0 && index < PGL::kIndicatorTexts)
    text = PGL::services.localized_text_id ? PGL::services.localized_text_id(index) : 0;
  if (PGL::services.post_indicator) PGL::services.post_indicator(value, text, f, w1, w2, w3);
}

void CourtEval_PostTeamBanner(const TEAM_GAME_RECORD* team, int32_t text_id, int32_t option) {
  if (PGL::services.post_team_banner) PGL::services.post_team_banner(PGL::First(team) ? 0 : 1, text_id, 1, 0, option, 0);
}

void CourtEval_PostEvent220() {
  if (PGL::services.game_event) PGL::services.game_event(220, 0);
  if (PGL::services.hide_overlays) PGL::services.hide_overlays();
}

void CourtEval_RequestPresentation() {
  const int32_t type = GameMode_GetPlayType();
  if ((type == 4 || type == 5) && GameMode_GetPlayTypeOption() == 1) return;
  if (CourtEval_IsDrillMode()) return;
  if (PGL::services.presentation_request) PGL::services.presentation_request(1);
  PGL::Step(0);
}

void CourtEval_OnFreeThrowInitiated(TEAM_GAME_RECORD* team) {
  if (PGL::services.post_free_throw_initiated) PGL::services.post_free_throw_initiated(team);
  if (PGL::First(team) && PGL::services.call_free_throw_listeners) PGL::services.call_free_throw_listeners();
}

void CourtEval_PostCommentaryCue(int32_t cue, int32_t value, TEAM_GAME_RECORD* team) {
  PGL::commentary_word = cue;
  PGL::commentary_pending = 1;
  if (PGL::services.set_commentary_slot) PGL::services.set_commentary_slot(team, 8, value);
  if (PGL::services.commentary_step) PGL::services.commentary_step();
}

int32_t CourtEval_GetCommentaryWord() { return PGL::commentary_word; }
int32_t CourtEval_IsCommentaryPending() { return PGL::commentary_pending; }

void CourtEval_PostGameEvent44(int32_t value) {
  if (PGL::services.game_event) PGL::services.game_event(44, value);
  PGL::Step(value);
}

void CourtEval_SetOverlayText1050(GAME_ACTOR* a, int32_t value) {
  if (PGL::services.actor_presentation_step) PGL::services.actor_presentation_step(a, value);
  if (a) PGL::SetText(1050);
}

int32_t CourtEval_ChooseOverlayText(int32_t a, int32_t b, int32_t flag) {
  const int32_t text = a ? 1052 : a != b ? 1054 : flag ? 1053 : 1052;
  PGL::SetText(text);
  return text;
}

void CourtEval_StepActiveElement(GAME_ACTOR* a, int32_t value, int32_t flag) {
  if (PGL::services.active_element_check && PGL::services.active_element_check() &&
      PGL::services.active_element_step)
    PGL::services.active_element_step(value);
  if (PGL::Human(a) && !flag && PGL::services.actor_presentation_step) PGL::services.actor_presentation_step(a, value);
}

int32_t CourtEval_GetUserWord31(const GAME_ACTOR* a, int32_t fallback) { return PGL::UserWord(a, 31, fallback); }
int32_t CourtEval_GetUserWord32(const GAME_ACTOR* a, int32_t fallback) { return PGL::UserWord(a, 32, fallback); }

void CourtEval_RecordSchedulePeriod(int32_t periods) {
  const int32_t mode = GameMode_GetLeagueMode();
  if (mode != 1 && mode != 9 && !(mode == 3 && GameMode_GetCareerStage() == 4)) return;
  const int32_t entry = std::min(periods, PGL::kMaxPeriods) - 1;
  if (entry < 0 || !PGL::services.set_schedule_period) return;
  for (int32_t side : {0, 1})
    PGL::services.set_schedule_period(side, entry,
                                      PGL::services.side_period_value ? PGL::services.side_period_value(side) : 0);
}

void CourtEval_ClearPresentationFlags(GAME_BALL* ball) {
  if (ball) ball->flags &= ~PGL::kBallPresentationFlag;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (p->anim_state) p->anim_state->flag_word1 &= ~PGL::kActorPresentationFlag;
}

int32_t CourtEval_GetCandidateIndex(const GAME_ACTOR* d, int32_t record) {
  const HELP_POOL* pool = CourtEval_GetHelpPool();
  if (!pool || !d || (record != 0 && record != 1)) return 0;
  const HELP_CANDIDATES& c = record ? pool->secondary : pool->primary;
  const GAME_ACTOR* entries[4] = {c.ball_defender, c.candidates[0], c.candidates[1], c.candidates[2]};
  for (int32_t i = 0; i < 4; ++i)
    if (entries[i] == d) return i + 1;
  return 0;
}

void CourtEval_ResetPresentationGlue() {
  PGL::commentary_word = 0;
  PGL::commentary_pending = 0;
}
