/*
 * Drives two world-space shot displays: a six-segment meter showing how good a shot the ball
 * holder has, and a feedback animation for a release of timing grade 3. In both, Update decides
 * per HUD slot whether the display is shown and Draw poses one shared scene at each shown player,
 * so Create must have found the scene and Update must run before Draw for current state. The
 * meter's animation time follows from how many thresholds the value reaches, the feedback's from
 * where the release falls in the timing window.
 */
#include "presentation/hud/shot_meter.h"

#include <algorithm>

#include "engine/hash/name_hash.h"
#include "engine/math/matrix.h"
#include "gameplay/actors/core/game_actor.h"
#include "presentation/hud/hud_component_services.h"

const float PRESENTATION_METER_THRESHOLDS[PRESENTATION_METER_SEGMENTS] = {0.35f, 0.47f, 0.59f, 0.71f, 0.83f, 0.95f};
const float PRESENTATION_CONTEST_METER_THRESHOLDS[PRESENTATION_METER_SEGMENTS] = {0.55f, 0.63f, 0.71f,
                                                                                  0.79f, 0.87f, 0.95f};
const uint32_t PRESENTATION_METER_SEGMENT_PARTS[PRESENTATION_METER_SEGMENTS] = {
    Util_HashNameConst("meter_segment_1"), Util_HashNameConst("meter_segment_2"),
    Util_HashNameConst("meter_segment_3"), Util_HashNameConst("meter_segment_4"),
    Util_HashNameConst("meter_segment_5"), Util_HashNameConst("meter_segment_6")};

namespace shot_meter_local {

constexpr uint32_t kMeterScene = Util_HashNameConst("indicator_meter");
constexpr uint32_t kFeedbackScene = Util_HashNameConst("indicator_shot_feedback");
constexpr int32_t kContestState = 14;
constexpr float kFeedbackStart = 1.6833333f;
// Animation categories of the shooting states.
constexpr int32_t kShootingCategories[] = {10, 22, 23, 38, 39, 48};

const HUD_COMPONENT_SERVICES& S() { return Presentation_GetHudComponentServices(); }

// Calls an optional service, or gives a zero or null result when its pointer is unset. Callers
// rely on this: an unset predicate simply reads as false.
template <typename F, typename... A>
auto Ask(F f, A... a) -> decltype(f(a...)) {
  return f ? f(a...) : decltype(f(a...)){};
}

const float* Thresholds() {
  return Presentation_GetHudGameState() == kContestState ? PRESENTATION_CONTEST_METER_THRESHOLDS
                                                         : PRESENTATION_METER_THRESHOLDS;
}

// The null test on the actor matters: without it a null actor would equal the null shooter that
// Ask returns for an unset service.
int32_t IsContestShooter(GAME_ACTOR* a) {
  return Presentation_GetHudGameState() == kContestState && a && Ask(S().Rules_GetContestShooter) == a ? 1 : 0;
}

int32_t IsShooting(GAME_ACTOR* a) {
  for (int32_t c : kShootingCategories)
    if (Ask(S().MultiAnim_TestActorStateCategory, a, c)) return 1;
  return 0;
}

float ReleaseTime(GAME_ACTOR* a) { return Ask(S().Ball_GetShotReleaseTime, a, 0, Ask(S().Main_GetFrameTime) + 0.1f); }

void Pose(GFX_SCENE_INSTANCE* scene, float time, const KZVECTOR4& at) {
  if (S().Overlay_PoseSceneScaled) S().Overlay_PoseSceneScaled(scene, time, 1.0f, Presentation_GetMarkerHeading(), &at);
}

}  // namespace shot_meter_local

// Reaching a threshold exactly counts. A value of 0.60 gives 3 with the normal table (0.35, 0.47,
// 0.59) but 1 with the contest table (0.55).
int32_t Presentation_CountMeterThresholds(const float* thresholds, float value) {
  int32_t n = 0;
  for (int32_t i = 0; i < PRESENTATION_METER_SEGMENTS; ++i)
    if (thresholds[i] <= value) ++n;
  return n;
}

// Picks a held frame by fill level: at 60 frames a second the constants are frames 47, 48, 49 and
// 50. The old count is needed only at full, to tell a meter that has just filled, which starts at
// frame 50, from one already looping.
float Presentation_GetMeterTime(int32_t old_count, int32_t new_count, float time, float dt) {
  if (new_count <= 2) return 0.78333336f;
  if (new_count <= 4) return 0.8f;
  if (new_count == 5) return 0.81666666f;
  if (old_count != PRESENTATION_METER_SEGMENTS) return 0.8333333f;
  // A full meter loops frames 50 to 90.
  time += dt;
  return time > 1.5f ? 0.8333333f : time;
}

float Presentation_GetFeedbackTime(float t, float start, float end) {
  using shot_meter_local::kFeedbackStart;
  if (!(end > start)) return t < start ? kFeedbackStart : 2.0f;
  const float time = kFeedbackStart + 0.31666672f * (t - start) / (end - start);
  return std::clamp(time, kFeedbackStart, 2.0f);
}

// ---------------------------------------------------------------- shot meter

void ShotMeterComponent::Create() {
  for (RECORD& r : records_) r = RECORD{};
  scene_ = shot_meter_local::Ask(shot_meter_local::S().Presentation_FindHudScene, shot_meter_local::kMeterScene);
}

void ShotMeterComponent::Release() {
  for (RECORD& r : records_) r = RECORD{};
}

// A chain of vetoes followed by one requirement. An unset service in a veto hides nothing, whereas
// an unset Rules_IsOffence keeps the meter hidden, because the last test needs the player on
// offence and holding the ball.
int32_t ShotMeterComponent::IsVisible(GAME_ACTOR* a) {
  using namespace shot_meter_local;
  const HUD_SERVICES& h = Presentation_GetHudServices();
  if (!a || Presentation_GetHudControllerSlot(a) == -1 || !Presentation_IsHudAllowed(a)) return 0;
  if ((h.Arena_IsStateRestored && h.Arena_IsStateRestored()) ||
      (Ask(S().CourtEval_IsDrillOptionOn) && Ask(S().CourtEval_IsDrillFlag2Set, 0x2000u)))
    return 0;
  if (Presentation_GetHudGameState() == kContestState) return 0;
  if (Ask(S().Util_IsPlayType4Or5)) {
    const int32_t variant = Ask(S().GameMode_GetPlayVariant);
    if (variant == 1 || variant == 2) return 0;
  }
  if (Ask(S().GameMode_GetLeagueMode) == 4 && Ask(S().GameType_GetCurrentKind) == 2) return 0;
  if (Ask(S().Behavior_IsOutOfBounds, a, 0) && Ask(S().GameType_TestRuleBit, 0, 1)) return 0;
  if (Presentation_IsHudGated() && !Presentation_IsOwnTeamOnline(a)) return 0;
  return Ask(S().Rules_IsOffence, static_cast<const TEAM_GAME_RECORD*>(a->team)) && Presentation_HudHoldsBall(a) ? 1
                                                                                                             : 0;
}

// Ratings are scaled by 0.01 to match the threshold tables: 72 becomes 0.72, which reaches four
// normal thresholds. Outside the contest the rating depends on the distance to the attacked
// basket.
float ShotMeterComponent::GetMeterValue(GAME_ACTOR* a) const {
  using namespace shot_meter_local;
  if (IsContestShooter(a)) return static_cast<float>(Ask(S().Player_GetRating, a, 5)) * 0.01f;
  const float d = Ask(S().Ball_GetDistanceToAttackedBasket, a);
  return Ask(S().TeamAI_InterpolateRating, static_cast<const GAME_ACTOR*>(a), 1, d) * 0.01f;
}

void ShotMeterComponent::Update(float dt) {
  using namespace shot_meter_local;
  Presentation_WalkPlayerList([&](GAME_ACTOR* a) {
    const int32_t slot = Presentation_GetHudSlot(a);
    if (slot < 0) return;
    RECORD& r = records_[slot];
    if (r.actor != a) {
      r.actor = a;
      r.shown = 0;
    }
    if (!r.shown && IsVisible(a)) r.shown = 1;
    if (r.shown && !IsVisible(a)) r.shown = 0;
    const float* table = Thresholds();
    // Must be counted before r.value is overwritten, since the full-meter loop depends on the
    // previous count. Value and time advance for hidden players too.
    const int32_t old_count = Presentation_CountMeterThresholds(table, r.value);
    r.value = GetMeterValue(a);
    r.time = Presentation_GetMeterTime(old_count, Presentation_CountMeterThresholds(table, r.value), r.time, dt);
  });
}

void ShotMeterComponent::Draw() {
  using namespace shot_meter_local;
  if (!scene_) return;
  Presentation_WalkPlayerList([&](GAME_ACTOR* a) {
    const int32_t slot = Presentation_GetHudSlot(a);
    if (slot < 0 || !records_[slot].shown) return;
    KZVECTOR4 anchor{};
    Presentation_GetHudAnchor(a, &anchor);
    if (Presentation_IsOffScreen(&anchor, nullptr)) return;
    const float v = GetMeterValue(a);
    // The first normal threshold, in contest mode too.
    if (v < PRESENTATION_METER_THRESHOLDS[0]) return;
    const float* table = Thresholds();
    // The scene is shared between players, so each segment is switched on or off explicitly;
    // otherwise segments lit for the previous player would stay lit. At 0.72 with the normal
    // table, segments 1 to 4 are on.
    for (int32_t i = 0; i < PRESENTATION_METER_SEGMENTS; ++i)
      if (S().Overlay_SetScenePartEnabled)
        S().Overlay_SetScenePartEnabled(scene_, PRESENTATION_METER_SEGMENT_PARTS[i], v > table[i] ? 1 : 0);
    const KZVECTOR4 at{anchor.x, Presentation_GetMarkerHeight(Presentation_GetHudUserIndex(a)), anchor.z, 1.0f};
    Pose(scene_, records_[slot].time, at);
  });
}

// ------------------------------------------------------------- shot feedback

void ShotFeedbackComponent::Create() {
  for (RECORD& r : records_) r = RECORD{};
  scene_ = shot_meter_local::Ask(shot_meter_local::S().Presentation_FindHudScene, shot_meter_local::kFeedbackScene);
}

void ShotFeedbackComponent::Release() {
  for (RECORD& r : records_) r = RECORD{};
  scene_ = nullptr;
}

int32_t ShotFeedbackComponent::IsVisible(GAME_ACTOR* a) {
  using namespace shot_meter_local;
  if (!a || !a->controller) return 0;
  const int32_t u = Presentation_GetHudControllerSlot(a);
  if (u == -1 || !Presentation_IsHudSlotFree(u) || !Presentation_IsHudAllowed(a) || !Presentation_IsPlayerHudShown(a))
    return 0;
  // Only grade 3 passes, for a released jump shot here and for the contest shot below. GetDrawTime
  // asks for the window of the same grade.
  if (IsShooting(a) && Ask(S().MultiAnim_IsInJumpShotState, a) && Ask(S().Anim_IsShotReleased, a) &&
      Ask(S().TeamAI_GetShotTimingGrade, a, ReleaseTime(a)) == 3)
    return 1;
  return IsContestShooter(a) && Ask(S().Main_IsContestShotActive) &&
                 Ask(S().Main_GradeContestTiming, Ask(S().Main_GetContestTimingOffset, 0.1f)) == 3
             ? 1
             : 0;
}

void ShotFeedbackComponent::Update(float) {
  using namespace shot_meter_local;
  Presentation_WalkCourtPlayers([&](GAME_ACTOR* a) {
    const int32_t slot = Presentation_GetHudSlot(a);
    if (slot < 0) return;
    RECORD& r = records_[slot];
    // A slot taken over by another player starts from a blank record, so the new player can open
    // his own feedback in this same update.
    if (r.actor != a) {
      r = RECORD{};
      r.actor = a;
    }
    if (r.state == 0) {
      if (!IsVisible(a)) return;
      r.state = 2;
      r.time = kFeedbackStart;
      // Fixed when the feedback opens, so GetDrawTime keeps using one timing source while it
      // shows. Shooting wins over the contest state.
      r.kind = IsShooting(a) ? 1 : Presentation_GetHudGameState() == kContestState ? 2 : 0;
    } else if (r.state == 2 && !IsVisible(a)) {
      r.state = 0;
      r.time = 0.0f;
      r.kind = 0;
    }
  });
}

float ShotFeedbackComponent::GetDrawTime(const RECORD& r) const {
  using namespace shot_meter_local;
  // If the window service is unset, both bounds stay 0 and Presentation_GetFeedbackTime falls back
  // to its step.
  float start = 0.0f, end = 0.0f, t = 0.0f;
  if (r.kind == 1) {
    if (S().TeamAI_GetShotTimingWindow) S().TeamAI_GetShotTimingWindow(r.actor, 3, &start, &end);
    t = ReleaseTime(r.actor);
  } else if (r.kind == 2) {
    if (S().Main_GetContestTimingWindow) S().Main_GetContestTimingWindow(3, &start, &end);
    t = Ask(S().Main_GetContestTimingValue) + 0.1f;
  } else {
    return r.time;
  }
  return Presentation_GetFeedbackTime(t, start, end);
}

void ShotFeedbackComponent::Draw() {
  using namespace shot_meter_local;
  Presentation_WalkCourtPlayers([&](GAME_ACTOR* a) {
    const int32_t slot = Presentation_GetHudSlot(a);
    // The actor is compared again because the slot's record may still belong to the player seen at
    // the last Update.
    if (slot < 0 || records_[slot].state != 2 || records_[slot].actor != a) return;
    KZVECTOR4 anchor{};
    Presentation_GetHudAnchor(a, &anchor);
    if (Presentation_IsOffScreen(&anchor, nullptr) || !scene_) return;
    const KZVECTOR4 at{anchor.x, anchor.y + 0.1f, anchor.z, 1.0f};
    Pose(scene_, GetDrawTime(records_[slot]), at);
  });
}

// Built on the first call and kept until the program ends, so Create has to clear records left
// from earlier use.
ShotMeterComponent& Presentation_GetShotMeterComponent() {
  static ShotMeterComponent component;
  return component;
}

ShotFeedbackComponent& Presentation_GetShotFeedbackComponent() {
  static ShotFeedbackComponent component;
  return component;
}
