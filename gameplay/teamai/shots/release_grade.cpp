#include "gameplay/teamai/shots/release_grade.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/shots/release_timing.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/game_mode_init.h"

namespace release_grade_local {
constexpr float kDrill[6] = {1.0f, 0.5f, 1.0f, 10.0f, 1.0f, 0.5f};
constexpr float kStrict[6] = {1.0f, 0.2f, 1.0f, 1.5f, 1.0f, 0.2f};
// [level][grade][column]: column 0 normal, 1 rule bit 9, 2 rule bits 9 and 13.
constexpr float kNormal[5][6][3] = {
    {{1, 1, 1}, {0.85f, 0.85f, 1}, {1.1f, 1.1f, 1.1f}, {1.35f, 1.35f, 1.35f}, {1.1f, 1.1f, 1.1f}, {0.85f, 0.85f, 1}},
    {{1, 1, 1}, {0.75f, 0.75f, 1}, {1, 1, 1}, {1.25f, 1.25f, 1.25f}, {1, 1, 1}, {0.75f, 0.75f, 1}},
    {{1, 1, 1}, {0.7f, 0.7f, 1}, {1, 1, 1}, {1.24f, 1.24f, 1.24f}, {1, 1, 1}, {0.7f, 0.7f, 1}},
    {{1, 1, 1}, {0.67f, 0.67f, 1}, {1, 1, 1}, {1.23f, 1.23f, 1.23f}, {1, 1, 1}, {0.67f, 0.67f, 1}},
    {{1, 1, 1}, {0.65f, 0.65f, 1}, {1, 1, 1}, {1.22f, 1.22f, 1.22f}, {1, 1, 1}, {0.65f, 0.65f, 1}}};
// [level]: a team with a user, a team without.
constexpr float kUntimed[5][2] = {{1.35f, 1.1f}, {1.23f, 1.18f}, {1.18f, 1.2f}, {1.16f, 1.22f}, {1.1f, 1.25f}};
constexpr uint32_t kDrillLevelOne = 0x40000000u;
constexpr float kHintGap = 0.05f;
constexpr int32_t kEarlyValue = 1423576315, kLateValue = 1505751585;
constexpr uint32_t kGradeTexts[6] = {0, 0x1db50dd3u, 0xca110f13u, 0, 0x6c5bccf1u, 0xcf06f37au};

TEAMAI_RELEASE_GRADE_SEAMS seams = {};
GAME_ACTOR* last_shooter = nullptr;
int32_t last_grade = 0;
float last_hint_time = -1.0e30f;

bool Human(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot >= 0; }
bool TeamHasUser(const GAME_ACTOR* a) {
  if (!a || !a->team) return false;
  for (GAME_ACTOR* p = a->team->first_player; p; p = Actor_GetNextTeammate(p))
    if (Human(p)) return true;
  return false;
}
int32_t Level() {
  if (CourtEval_IsDrillFlagSet(kDrillLevelOne)) return 1;
  const int32_t l = GameMode_GetScaleLevel();
  return l < 0 ? 0 : l > 4 ? 4 : l;
}
bool ShotCategory(const GAME_ACTOR* a) {
  const int32_t c = a && a->anim_state ? Anim_GetStateCategory(a) : -1;
  return c == 10 || c == 22 || c == 23 || c == 38 || c == 39;
}
bool Hidden(const GAME_ACTOR* a) { return (a->flags & 0x3u) != 0; }
}  // namespace release_grade_local

namespace RGL = release_grade_local;

void TeamAI_SetReleaseGradeSeams(const TEAMAI_RELEASE_GRADE_SEAMS* seams) {
  RGL::seams = seams ? *seams : TEAMAI_RELEASE_GRADE_SEAMS{};
}
const TEAMAI_RELEASE_GRADE_SEAMS& TeamAI_GetReleaseGradeSeams() { return RGL::seams; }

void TeamAI_ResetReleaseGrade() {
  RGL::last_shooter = nullptr;
  RGL::last_grade = 0;
  RGL::last_hint_time = -1.0e30f;
}

float TeamAI_GetReleaseGradeFactor(const GAME_ACTOR* shooter, int32_t grade) {
  if (!shooter || grade < 0 || grade > 5) return 1.0f;
  if (grade == 0) return RGL::Human(shooter) ? 1.0f : RGL::kUntimed[RGL::Level()][RGL::TeamHasUser(shooter) ? 0 : 1];
  if (!TeamAI_IsTimedShotState(shooter)) return 1.0f;
  if (CourtEval_IsDrillFlagSet(DRILL_FLAG_DRILL_TUNING)) return RGL::kDrill[grade];
  if (GameType_TestRuleBit(2, 12) || (GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == 0))
    return RGL::kStrict[grade];
  const int32_t column = !GameType_TestRuleBit(2, 9) ? 0 : GameType_TestRuleBit(2, 13) ? 2 : 1;
  return RGL::kNormal[RGL::Level()][grade][column];
}

int32_t TeamAI_ShowReleaseGrade(GAME_ACTOR* shooter, int32_t grade) {
  RGL::last_shooter = shooter;
  RGL::last_grade = grade;
  if (grade == 0) return 0;
  const TEAMAI_RELEASE_GRADE_SEAMS& s = RGL::seams;
  if (s.Overlay_HideElement) s.Overlay_HideElement(TEAMAI_RELEASE_OVERLAY);
  const int32_t play_type = GameMode_GetPlayType();
  const bool feedback = s.GameMode_IsReleaseFeedbackOn && s.GameMode_IsReleaseFeedbackOn() && play_type != 4 &&
                        !(play_type == 3 && GameMode_GetPlayTypeOption() == 6) &&
                        !(s.GameMode_GetLeagueMode && s.GameMode_GetLeagueMode() == 4) && RGL::Human(shooter) &&
                        s.Online_IsControllerSlotFree && s.Online_IsControllerSlotFree(shooter->controller->user_slot);
  if (s.Overlay_ShowElement) s.Overlay_ShowElement(TEAMAI_RELEASE_OVERLAY, 0.65f, 2, 1, 0x2u | (feedback ? 0x1u : 0u));
  if (grade >= 1 && grade <= 5 && RGL::kGradeTexts[grade] && s.Overlay_SetElementText)
    s.Overlay_SetElementText(TEAMAI_RELEASE_OVERLAY, grade < 3 ? RGL::kEarlyValue : RGL::kLateValue,
                             RGL::kGradeTexts[grade]);
  if (RGL::ShotCategory(shooter) && s.Overlay_RecordRelease)
    s.Overlay_RecordRelease(shooter, grade, Player_GetDistanceToAttackBasket(shooter));
  return s.GameType_OnDrillRelease ? s.GameType_OnDrillRelease(shooter, grade) : 0;
}

GAME_ACTOR* TeamAI_GetLastShownGrade(int32_t* grade) {
  if (grade) *grade = RGL::last_grade;
  return RGL::last_shooter;
}

void TeamAI_HintAttackDirection() {
  const TEAMAI_RELEASE_GRADE_SEAMS& s = RGL::seams;
  if (s.Camera_SetFocusHint) s.Camera_SetFocusHint(Actor_GetAttackDirection(Rules_GetState()->offence));
  const float now = GameTimer_GetRootSeconds();
  const bool recent = now - RGL::last_hint_time < RGL::kHintGap && s.Camera_HasHintActor && s.Camera_HasHintActor();
  if (!recent && s.Camera_ClearHintActor) s.Camera_ClearHintActor();
  RGL::last_hint_time = now;
}

void TeamAI_HintAttackDirectionForHolder(GAME_ACTOR* actor) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || !actor->team || GameMode_IsLocalVariant2()) return;
  if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && ball && ball->holder == actor)
    TeamAI_HintAttackDirection();
}

void TeamAI_OnCatchHint(int32_t, int32_t, GAME_ACTOR* catcher) {
  TeamAI_HintAttackDirectionForHolder(catcher);
  if (!catcher || !catcher->anim_state || Anim_GetStateCategory(catcher) != 0x11) return;
  const uint32_t flags = RGL::seams.Anim_GetCatchEntryFlags ? RGL::seams.Anim_GetCatchEntryFlags(catcher) : 0u;
  if (!(flags & 0x100000u)) return;
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) {
    if (b->holder != catcher) continue;
    if (RGL::seams.Rules_RecordCatch) RGL::seams.Rules_RecordCatch(catcher);
    b->last_holder = catcher;
    return;
  }
}

void TeamAI_ComputeCameraFocus(float point[4]) {
  if (!point) return;
  const TEAMAI_RELEASE_GRADE_SEAMS& s = RGL::seams;
  if (s.Camera_FocusOverride && s.Camera_FocusOverride(point)) return;
  const int32_t kind = s.Camera_GetFocusKind ? s.Camera_GetFocusKind() : 0;
  float sum[3] = {0.0f, 0.0f, 0.0f};
  int32_t n = 0;
  auto add = [&](const float* p) {
    for (int32_t i = 0; i < 3; ++i) sum[i] += p[i];
    ++n;
  };
  if (kind == 1) {
    for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) add(b->position);
  } else if (kind == 3 || kind == 27) {
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (a->team && a->physics && !RGL::Hidden(a) && (kind == 27 || a->controller)) add(a->physics->position);
    // The ball counts once more than a player.
    if (kind == 27)
      if (const GAME_BALL* b = Ball_GetCurrentBall()) {
        add(b->position);
        add(b->position);
        --n;
      }
  } else if (kind == 9) {
    const TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(0);
    const GAME_ACTOR* first = team ? team->first_player : nullptr;
    const GAME_ACTOR* second = first ? Actor_GetNextTeammate(first) : nullptr;
    if (first && second && first->physics && second->physics) {
      point[0] = (first->physics->position[0] + second->physics->position[0]) * 0.5f;
      point[2] = (first->physics->position[2] + second->physics->position[2]) * 0.5f;
    }
    return;
  } else {
    return;
  }
  if (!n) return;
  for (int32_t i = 0; i < 3; ++i) point[i] = sum[i] / static_cast<float>(n);
  point[3] = 1.0f;
}
