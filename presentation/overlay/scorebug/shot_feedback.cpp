/*
 * Turns a released shot's chance and distance into a text label by walking a table of thresholds,
 * and shows it once a chain of mode and setting tests has passed. Separately, it shifts the
 * shot-timing element by projecting the two sides of the rim into the current view, and lights
 * that element's items from the parameters it carries. The remaining functions are lookups and
 * sort comparators that keep nothing between calls. The shared state is one table of service
 * entries, replaced as a whole by its setter; each entry is tested before it is called, because it
 * may be empty.
 */
#include "presentation/overlay/scorebug/shot_feedback.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "camera/core/camera_system.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/coach/shot_zones.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/offence/shot_zone.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/players/clips/foot_events.h"
#include "gameplay/players/events/team_situation.h"
#include "gameplay/rules/flow/match_clock.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/overlay/subject_registers.h"
#include "presentation/replay/highlight_reel.h"
#include "render/view/view.h"
#include "stats/ranking/leader_tables.h"
#include "presentation/teaser/teaser.h"

namespace shot_feedback_local {

// Both the near and the far column rise from row to row, which the label search relies on. In each
// row far is below near, so the same chance earns a better label from further out.
constexpr SHOT_QUALITY_ROW kRows[SHOT_QUALITY_ROWS] = {
    {0x2FF4A521u, 0.20f, 0.11f}, {0x6BB6A1B9u, 0.25f, 0.14f}, {0x328BCD9Eu, 0.30f, 0.17f},
    {0x4C371878u, 0.35f, 0.20f}, {0x47ABB9BCu, 0.40f, 0.23f}, {0xF60D4320u, 0.45f, 0.26f},
    {0x602A007Du, 0.50f, 0.29f}, {0x87F2D226u, 0.55f, 0.32f}, {0x150A745Fu, 0.60f, 0.35f},
    {0xA0736BE7u, 0.67f, 0.39f}, {0x1C6868C9u, 0.75f, 0.43f}, {0xEB722B9Fu, 0.82f, 0.47f},
    {0x3BE9D108u, 0.90f, 0.51f},
};
constexpr float kNear = 182.88f;
constexpr float kPerCm = 0.0018226887f;  // 1 / (731.52 - 182.88)
constexpr int32_t kHorseKind = 2;
constexpr int32_t kNoFeedbackLeague = 4, kCareerLeague = 3, kOptionPlayType = 3, kDrillPlayType = 4;
constexpr float kLabelSeconds = 3.0f;

// The rim's sides and the basket's distance from mid-court (cm).
constexpr float kRimX = 86.868f, kRimY = 320.929f, kBasketZ = 1274.445f;
// Both are fractions of the view's width, the unit Ratio gives.
constexpr float kMaxShift = 0.4f, kEdgeGap = 0.05f;
constexpr uint32_t kEarlyTiming = 0x54DA0CFBu, kLateTiming = 0x59BFF221u;
// The names an animation gives its ball track, in the order they are tried.
constexpr uint32_t kBallChannels[] = {0x7432485Bu, 0x7F115583u, 0x01A2D24Cu, 0xFCB740DEu,
                                      0x65BE1164u, 0x12B921F2u, 0x8CDDB451u};
constexpr int32_t kFirstSideEvent = 23, kLastSideEvent = 26;
constexpr int32_t kConferenceRank = 1;

// The first ball channel the animation has, -1 when none.
int32_t BallChannel(const ANIM_CLIP* animation) {
  for (const uint32_t name : kBallChannels)
    if (const int32_t c = Anim_FindNamedChannel(animation, name); c >= 0) return c;
  return -1;
}

// With these defaults no quality label appears, since the empty setting entry reads as 0.
SHOT_FEEDBACK_SERVICES Defaults() {
  SHOT_FEEDBACK_SERVICES s;
  s.Overlay_IsShotFeedbackOff = &Overlay_IsShotFeedbackOff;
  return s;
}
SHOT_FEEDBACK_SERVICES services = Defaults();

// The absolute difference keeps the width positive whichever way the box's corners are ordered.
float ViewWidth() {
  const GFX_VIEW* view = Gfx_GetCurrentView();
  return view ? std::fabs(view->viewport_box.second[0] - view->viewport_box.first[0]) : 0.0f;
}

// The point's screen x from the view's centre, the attacked end first;
// 0 when neither end is in front of the camera and across the view.
int32_t ProjectRim(float x, float w, float* screen_x) {
  const GFX_VIEW* view = Gfx_GetCurrentView();
  if (!Camera_GetCurrentView() || !view) return 0;
  const float centre = view->viewport_box.first[0] + w * 0.5f;
  const float z = static_cast<float>(Rules_GetOffenceDirection()) * kBasketZ;
  for (const float end : {z, -z}) {
    const KZVECTOR4 point{x, kRimY, end, 1.0f};
    KZVECTOR4 out{};
    const float depth = Overlay_ProjectToView(&point, &out, view);
    const float sx = out.x - centre;
    // With a view 1280 wide starting at 0, the centre is 640: a point at pixel 900 gives 260,
    // inside -640..640, and is accepted.
    if (depth >= 0.0f && sx >= -w * 0.5f && sx <= w * 0.5f) {
      *screen_x = sx;
      return 1;
    }
  }
  return 0;
}

// A view of zero width gives 0 instead of a division by zero.
float Ratio(float a, float w) { return w == 0.0f ? 0.0f : a / w; }

// Overwrites both offset pairs and marks the placement pending; the anchor stays as the caller
// left it.
void Place(OVERLAY_ELEMENT* e, float x, float y) {
  e->offset_x = x;
  e->offset_y = y;
  e->offset2_x = e->offset2_y = 0.0f;
  e->placement_pending = 1;
}

}  // namespace shot_feedback_local

namespace SFL = shot_feedback_local;

int32_t Overlay_IsShotFeedbackOff() {
  const int32_t league = GameMode_GetLeagueMode();
  // Tested first because league mode 4 turns feedback off whatever the play type. Play types other
  // than 3 and 4 then leave it on.
  if (league == SFL::kNoFeedbackLeague) return 1;
  const int32_t play = GameMode_GetPlayType();
  if (play == SFL::kOptionPlayType) {
    const int32_t option = GameMode_GetPlayTypeOption();
    return option == 4 || option == 6 ? 1 : 0;
  }
  if (play != SFL::kDrillPlayType) return 0;
  const int32_t drill_shows = league == SFL::kCareerLeague && CourtEval_IsDrillMode() &&
                              (CourtEval_IsDrillFlagSet(DRILL_FLAG_FULL_GAME) || CourtEval_GetDrillOptionWord() == 2);
  return drill_shows ? 0 : 1;
}

// The table is copied, so the caller's struct need not outlive the call. A reference taken earlier
// from the getter sees the new entries.
void Overlay_SetShotFeedbackServices(const SHOT_FEEDBACK_SERVICES* s) { SFL::services = s ? *s : SFL::Defaults(); }
const SHOT_FEEDBACK_SERVICES& Overlay_GetShotFeedbackServices() { return SFL::services; }

const SHOT_QUALITY_ROW& Overlay_GetShotQualityRow(int32_t row) {
  return SFL::kRows[row >= 0 && row < SHOT_QUALITY_ROWS ? row : 0];
}

float Overlay_GetShotQualityThreshold(int32_t row, float distance) {
  const SHOT_QUALITY_ROW& r = Overlay_GetShotQualityRow(row);
  // Row 0 at 457.2 cm is halfway: 0.20 - 0.09 * 0.5 = 0.155. The line runs on past both ends, so
  // at 900 cm it gives about 0.082 and the clamp brings it back to 0.11. The min and max are
  // needed because near is the larger bound and std::clamp requires its low bound first.
  const float t = r.near + (r.far - r.near) * (distance - SFL::kNear) * SFL::kPerCm;
  return std::clamp(t, std::min(r.near, r.far), std::max(r.near, r.far));
}

uint32_t Overlay_GetShotQualityLabel(float chance, float distance) {
  uint32_t label = SFL::kRows[0].label;
  // Runs through all rows without stopping, so the last one passed wins. A chance of 0.42 at 100
  // cm passes row 4 (0.40) but not row 5 (0.45); at 800 cm it reaches row 9 (0.39) and misses row
  // 10 (0.43).
  for (int32_t i = 0; i < SHOT_QUALITY_ROWS; ++i)
    if (chance > Overlay_GetShotQualityThreshold(i, distance)) label = SFL::kRows[i].label;
  return label;
}

void Overlay_ShowShotQuality(const void* shooter, float chance, float distance) {
  const SHOT_FEEDBACK_SERVICES& s = SFL::services;
  if (Presentation_IsTeaserActive()) return;
  if (const GAMETYPE_BASE* type = GameType_GetCurrent(); type && type->GetKind() == SFL::kHorseKind) return;
  const int32_t setting = s.GameMode_GetShotFeedbackSetting ? s.GameMode_GetShotFeedbackSetting() : 0;
  if (setting <= 0) return;
  // At setting 1 an empty shooter test counts as not a user, so no label is shown; setting 2 skips
  // the test.
  if (setting == 1 && !(s.Overlay_IsUserShooter && s.Overlay_IsUserShooter(shooter))) return;
  if (s.Overlay_IsShotFeedbackOff && s.Overlay_IsShotFeedbackOff()) return;
  OVERLAY_MANAGER* m = Overlay_GetManager();
  // Hidden before it is shown again, so a shot released within the 3 s of the previous label
  // starts its own label and time.
  Overlay_Hide(m, SHOT_QUALITY_ELEMENT);
  OVERLAY_ELEMENT* e = Overlay_Show(m, SHOT_QUALITY_ELEMENT, 1);
  if (!e) return;
  e->anchor = 1;
  e->placement_pending = 1;
  e->display_time_left = SFL::kLabelSeconds;
  Overlay_SetElementValue(&e->parameters, SHOT_QUALITY_LABEL_VALUE, Overlay_GetShotQualityLabel(chance, distance));
  Overlay_SetElementValue(&e->parameters, SHOT_QUALITY_TITLE_VALUE, SHOT_QUALITY_TITLE_TEXT);
  e->flags |= OVERLAY_FLAG_VISIBLE;
}

void Overlay_PlaceShotTimingElement() {
  OVERLAY_MANAGER* m = Overlay_GetManager();
  OVERLAY_ELEMENT* e = Overlay_FindElement(m, SHOT_TIMING_ELEMENT, nullptr);
  // An element that exists but is not visible is left where it is.
  if (!e || !(e->flags & OVERLAY_FLAG_VISIBLE)) return;
  const SHOT_FEEDBACK_SERVICES& s = SFL::services;
  // While goal popups are active the camera and the rim are ignored and the element gets a fixed
  // place.
  if (s.Overlay_IsGoalPopupSystemActive && s.Overlay_IsGoalPopupSystemActive()) {
    e->anchor = 1;
    SFL::Place(e, 0.0f, -0.04f);
    return;
  }
  const float w = SFL::ViewWidth();
  float a = 0.0f, b = 0.0f;
  // Both sides of the rim must project; if either fails, the element is centred.
  if (!SFL::ProjectRim(SFL::kRimX, w, &a) || !SFL::ProjectRim(-SFL::kRimX, w, &b)) {
    SFL::Place(e, 0.0f, -0.01f);
    return;
  }
  // Which side of the rim appears on the left depends on where the camera stands, so the two are
  // sorted by screen position.
  const float left = std::min(a, b), right = std::max(a, b);
  float d = 0.0f;
  switch (s.Camera_GetGameplayCameraKind ? s.Camera_GetGameplayCameraKind() : 0) {
    case 5: case 6: case 7: case 8: case 13: case 15:
      // These camera kinds put the element left of the rim. A left edge at -128 in a view 1280
      // wide gives -0.1 - 0.05 = -0.15.
      d = std::clamp(SFL::Ratio(left, w) - SFL::kEdgeGap, -SFL::kMaxShift, SFL::kMaxShift);
      break;
    case 23:
      // The side depends on where the rim's left edge lies. Edges at -64 and 64 in a view 1280
      // wide put the element to the right, at 0.05 + 0.05 = 0.10; a left edge at 128 puts it to
      // the left, at 0.10 - 0.05 = 0.05.
      d = left < 0.0f ? SFL::Ratio(right, w) + SFL::kEdgeGap : SFL::Ratio(left, w) - SFL::kEdgeGap;
      d = std::clamp(d, -SFL::kMaxShift, SFL::kMaxShift);
      break;
    // Other kinds, including the 0 of an empty camera entry, keep a shift of 0.
    default: break;
  }
  SFL::Place(e, d, -0.01f);
  // Reached only when both rim sides projected; the two earlier placements return without touching
  // the covered element.
  if (OVERLAY_ELEMENT* covered = Overlay_FindElement(m, SHOT_TIMING_COVERED_ELEMENT, nullptr))
    covered->flags &= ~OVERLAY_FLAG_VISIBLE;
}

void Overlay_LightShotTimingItem(int32_t mode, int32_t* value) {
  if (!value) return;
  const OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), SHOT_TIMING_ELEMENT, nullptr);
  // The on-time grade has no parameter of its own: it is the absence of both of these, so mode 1
  // is also lit when the element does not exist.
  const bool early = e && Overlay_FindParameter(e->parameters, SFL::kEarlyTiming);
  const bool late = e && Overlay_FindParameter(e->parameters, SFL::kLateTiming);
  *value = (early && mode == 0) || (late && mode == 2) || (!early && !late && mode == 1) ? -1 : 0;
}

int32_t Overlay_AnimationCarriesBall(const ANIM_CLIP* animation, float t, int32_t open_end) {
  if (!animation) return 0;
  const float end = open_end ? FLT_MAX : animation->duration;
  // Written as a negated less-than so that a NaN time is refused too. The end itself is already
  // outside: a clip of 2 s answers 0 at t = 2 unless the end is open.
  if (!(t < end)) return 0;
  if (SFL::BallChannel(animation) >= 0) return 1;
  // Without a ball channel the answer rests on the single side event this lookup returns.
  const int32_t side = Anim_GetSideEventBefore(animation, 0, t);
  return side >= SFL::kFirstSideEvent && side <= SFL::kLastSideEvent ? 1 : 0;
}

void Overlay_GetAnimationBallTransform(const ANIM_CLIP* animation, float t, KZVECTOR4* position,
                                       KZQUATERNION* rotation) {
  if (!position || !rotation) return;
  // Uses the same channel search as Overlay_AnimationCarriesBall, so both settle on the same
  // channel for an animation that has several.
  if (const int32_t c = animation ? SFL::BallChannel(animation) : -1; c >= 0) {
    ANIM_NAMED_KEY key{};
    Anim_SampleChannelTransform(animation, c, t, &key);
    *position = key.joint.translation;
    position->w = 1.0f;
    *rotation = key.joint.rotation;
    return;
  }
  *position = KZVECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
  *rotation = KZQUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
  // Both outputs already hold the origin and the identity rotation, so they are valid when the
  // entry is empty. The entry is called with a null animation too, if that is what the caller
  // passed.
  if (SFL::services.Ball_GetAnimationBallTransform)
    SFL::services.Ball_GetAnimationBallTransform(animation, position, t, rotation);
}

int32_t Overlay_IsReelPackageReady() {
  return Replay_IsReelShowing() && Overlay_IsElementPackageLoaded(REEL_PACKAGE_ELEMENT) ? 1 : 0;
}

int32_t Overlay_GetPlayerZoneState(const PLAYERDATA* player, int32_t* hot_or_cold, int32_t* hot) {
  // Cleared before any test, so every early return leaves both outs at 0.
  if (hot_or_cold) *hot_or_cold = 0;
  if (hot) *hot = 0;
  if (!player) return 0;
  const TEAMDATA* roster_team = Overlay_GetRosterTeam(player->team.get());
  // Passes only when the player's team is the home and the away team at once. In a match of two
  // different teams one of the comparisons always fails.
  if (!roster_team || roster_team != GameMode_GetHomeTeam() || roster_team != GameMode_GetAwayTeam()) return 0;
  const GAME_ACTOR* actor = Player_FindActorOfPlayer(player);
  if (!actor) return 0;
  const int32_t zone = CourtEval_GetActorShotZone(actor);
  // No zone returns 0, the same number as a cold zone. A caller tells them apart by hot_or_cold,
  // which is 1 for cold and 0 here.
  if (!zone) return 0;
  const int32_t state = GameType_GetHotZoneLevel(actor, zone);
  if (state != 1) {
    if (hot_or_cold) *hot_or_cold = 1;
    // State 3 counts as hot-or-cold but leaves hot at 0.
    if (hot) *hot = state == 2;
  }
  return state;
}

int32_t Overlay_CompareByValue(const void* a, const void* b) {
  struct ENTRY {
    int32_t id;
    float value;
  };
  ENTRY x, y;
  // Copied out because the sort hands over untyped pointers. The result sorts the lowest value
  // first.
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  return x.value > y.value ? 1 : x.value == y.value ? 0 : -1;
}

int32_t Overlay_CompareByOverall(const void* a, const void* b) {
  // The arguments point at array slots that hold player pointers, hence the double indirection.
  // The highest overall comes first.
  const PLAYERDATA* x = *static_cast<const PLAYERDATA* const*>(a);
  const PLAYERDATA* y = *static_cast<const PLAYERDATA* const*>(b);
  return RosterRecord_GetOverallFraction(y) < RosterRecord_GetOverallFraction(x) ? -1 : 1;
}

int32_t Overlay_CompareStatsByTeamRank(const void* a, const void* b) {
  int32_t x = 0, y = 0;
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  // The team and the scope are read again on each comparison, so neither may change while a sort
  // is running.
  const TEAMDATA* team = Overlay_GetTeamRegister1();
  const int32_t scope = SFL::services.Script_GetStatScope ? SFL::services.Script_GetStatScope() : -1;
  const int32_t index = Stats_FindScopeChoice(scope);  // 0 when not one of the ranked scopes
  const int32_t ra = Stats_GetTeamLeagueRank(team, SFL::kConferenceRank, Stats_FindCategoryOfStat(x), index);
  const int32_t rb = Stats_GetTeamLeagueRank(team, SFL::kConferenceRank, Stats_FindCategoryOfStat(y), index);
  // Sorts the lowest rank number first, so a stat ranked 1 comes before one ranked 5.
  return ra > rb ? 1 : ra == rb ? 0 : -1;
}

const void* Overlay_FindPlayerEntry(const PLAYERDATA* player, int32_t count, const void* table) {
  if (!player || !table) return nullptr;
  const auto* bytes = static_cast<const uint8_t*>(table);
  for (int32_t i = 0; i < count; ++i) {
    int32_t word = 0;
    // Entry 2 starts at byte 40 and its id word is at byte 44. The copy avoids assuming that the
    // table is aligned.
    std::memcpy(&word, bytes + i * 20 + 4, sizeof word);
    // The end mark is tested before the id, so a table shorter than count is not searched past its
    // mark.
    if (word == 0x7FFFFFFF) return nullptr;
    // The id is widened to 32 bits to match the stored word; the result points at the start of the
    // entry, not at its id.
    if (word == static_cast<int32_t>(player->unique_id)) return bytes + i * 20;
  }
  return nullptr;
}
