/*
 * Drives four HUD pieces: a ring under the pass target, an icon under an off-ball play's target,
 * arrows at the screen edge and ability badges. Update decides what shows and stores it as a state
 * or as one record per HUD slot; Draw then reads that, so a change in the game reaches the picture
 * through the next Update. Create must run before either, because it resets the state and looks up
 * the scene, and a scene that was not found makes Draw return at once. Game queries go through
 * tables of function pointers whose entries may be null, which the Ask helper turns into a zero
 * answer. The arrow placement and the badge choice are free functions that the components call.
 */
#include "presentation/hud/pass_target.h"

#include <algorithm>
#include <cmath>

#include "engine/hash/name_hash.h"
#include "engine/math/angle.h"
#include "engine/math/matrix.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/team_game_record.h"
#include "presentation/hud/hud_component_services.h"
#include "render/view/view.h"
#include "ui/scene/ui_primitives.h"

namespace pass_target_local {

constexpr uint32_t kPassTargetScene = Util_HashNameConst("indicator_pass");
constexpr uint32_t kPlayCallScene = Util_HashNameConst("icon_position_playcall");
constexpr uint32_t kArrowScene = Util_HashNameConst("offscreen");
constexpr uint32_t kBadgeScene = Util_HashNameConst("indicator_logo");
constexpr uint32_t kRingMaterial = Util_HashNameConst("indicator_mat");
// The HUD game state in which the contest's current shooter gets no off-screen arrow.
constexpr int32_t kContestState = 14;

// Per badge kind 1..10: its texture and the scene material that shows it.
constexpr uint32_t kBadgeTextures[PRESENTATION_BADGE_KINDS] = {
    0,
    Util_HashNameConst("badge_low_energy"),
    Util_HashNameConst("badge_rating"),
    Util_HashNameConst("badge_handler"),
    Util_HashNameConst("badge_stopper"),
    Util_HashNameConst("badge_shooter"),
    Util_HashNameConst("badge_blocker"),
    Util_HashNameConst("badge_thief"),
    Util_HashNameConst("badge_online"),
    Util_HashNameConst("badge_cold"),
    Util_HashNameConst("badge_hot")};
// Indexed by the same kind as kBadgeTextures, so both lists must keep one order. Entry 0 means no
// badge, and the loops over these tables start at 1.
constexpr uint32_t kBadgeMaterials[PRESENTATION_BADGE_KINDS] = {
    0,
    Util_HashNameConst("badge_mat_1"),
    Util_HashNameConst("badge_mat_2"),
    Util_HashNameConst("badge_mat_3"),
    Util_HashNameConst("badge_mat_4"),
    Util_HashNameConst("badge_mat_5"),
    Util_HashNameConst("badge_mat_6"),
    Util_HashNameConst("badge_mat_7"),
    Util_HashNameConst("badge_mat_8"),
    Util_HashNameConst("badge_mat_9"),
    Util_HashNameConst("badge_mat_10")};
// The parts of the badge scene hidden once it is found.
constexpr uint32_t kBadgeHiddenParts[12] = {
    Util_HashNameConst("badge_frame_1"),  Util_HashNameConst("badge_frame_2"),  Util_HashNameConst("badge_frame_3"),
    Util_HashNameConst("badge_frame_4"),  Util_HashNameConst("badge_frame_5"),  Util_HashNameConst("badge_frame_6"),
    Util_HashNameConst("badge_frame_7"),  Util_HashNameConst("badge_frame_8"),  Util_HashNameConst("badge_frame_9"),
    Util_HashNameConst("badge_frame_10"), Util_HashNameConst("badge_frame_11"), Util_HashNameConst("badge_frame_12")};

const HUD_COMPONENT_SERVICES& S() { return Presentation_GetHudComponentServices(); }
const HUD_SERVICES& H() { return Presentation_GetHudServices(); }

// Calls a service when it is set and otherwise returns the zero value of its result type: 0, a
// null pointer or 0.0f. Callers therefore have to treat zero as "no" or "nothing"; where zero has
// a meaning of its own, as in Streak, the pointer is tested by hand. The arguments are evaluated
// either way.
template <typename F, typename... A>
auto Ask(F f, A... a) -> decltype(f(a...)) {
  return f ? f(a...) : decltype(f(a...)){};
}

GAME_ACTOR* Holder() { return Ask(S().Ball_GetCurrentHolder); }

// Having a HUD slot is what counts as being on court here; a null actor gives 0.
int32_t IsOnCourtPlayer(GAME_ACTOR* a) { return a && Presentation_GetHudSlot(a) >= 0 ? 1 : 0; }

const TEAM_GAME_RECORD* TeamOf(const GAME_ACTOR* a) { return a ? a->team : nullptr; }

// Without the service the level is 2, not Ask's 0, because 0 means a cold streak and would give
// everyone the cold badge.
int32_t Streak(GAME_ACTOR* a) { return S().Rules_GetPlayerStreakLevel ? S().Rules_GetPlayerStreakLevel(a) : 2; }

// The pass icons show over him and his streak is hot (4) or cold (0).
int32_t PassIconsOverStreak(GAME_ACTOR* a) {
  // The streak alone is not enough: levels 1 to 3 give 0 even while the pass icons are up.
  const int32_t streak = Streak(a);
  return Presentation_IsHudComponentVisible(HUD_ENTRY_PASS_ICON, a) && (streak == 4 || streak == 0) ? 1 : 0;
}

int32_t Rating(GAME_ACTOR* a, int32_t index) { return Ask(S().Player_GetRating, a, index); }

// The actor must not be null. One without a team is not a defender, while one with a team is a
// defender whenever the offence query answers 0, which includes a missing service.
int32_t IsDefence(GAME_ACTOR* a) { return a->team && !Ask(S().Rules_IsOffence, TeamOf(a)) ? 1 : 0; }


}  // namespace pass_target_local

// ------------------------------------------------------------- off-screen arrow

PRESENTATION_ARROW Presentation_PlaceOffscreenArrow(float x, float y, int32_t in_front, float left, float top,
                                                    float right, float bottom) {
  // Returned unchanged, this has drawn 0, which tells the caller to draw nothing.
  PRESENTATION_ARROW a;
  const float cx = 0.5f * (left + right), cy = 0.5f * (top + bottom);
  float ox, oy;
  if (in_front) {
    // The comparisons are strict, so a point exactly on the viewport's edge already gets an arrow.
    if (x > left && x < right && y > top && y < bottom) return a;
    ox = x - cx, oy = y - cy;
  } else {
    // Behind the eye the projection is mirrored through the centre.
    ox = cx - x, oy = cy - y;
  }
  // A point on the centre gives no direction to push the arrow in, and both divisions below would
  // lose their meaning.
  if (ox == 0.0f && oy == 0.0f) return a;
  // How far the point lies beyond the nearer vertical edge, capped at 4000. It is negative while
  // the point is still between the left and right edges.
  const float dx = std::min(ox > 0.0f ? ox - (right - cx) : (left - cx) - ox, 4000.0f);
  const float dy = std::min(oy > 0.0f ? oy - (bottom - cy) : (top - cy) - oy, 4000.0f);
  // The larger overshoot sets the size: 0 gives 25, 2000 gives 17.5 and the cap of 4000 gives 10.
  // A point behind the eye can mirror to inside the viewport, where both overshoots are negative
  // and the size comes out slightly above 25.
  a.size = 25.0f - 0.00375f * std::max(dx, dy);
  const float w = right - left, h = bottom - top;
  // The arrow sits on a rectangle inset by 15% on each side; in a viewport 1280 wide from 0 that
  // is x 192 or 1088.
  const float ex = ox > 0.0f ? right - 0.15f * w : left + 0.15f * w;
  const float ey = oy > 0.0f ? bottom - 0.15f * h : top + 0.15f * h;
  // The fraction of the offset at which the ray from the centre meets the inset edge. Target and
  // offset share a sign, so it is positive; a zero offset gives infinity, which leaves the choice
  // to the other axis.
  const float tx = ox != 0.0f ? (ex - cx) / ox : INFINITY;
  const float ty = oy != 0.0f ? (ey - cy) / oy : INFINITY;
  // The smaller fraction is the edge met first. In a 1280 by 720 viewport the point (1640, 460)
  // has offset (1000, 100), so tx is 0.448 and ty 2.52, and the arrow lands at (1088, 404.8).
  const float t = std::min(tx, ty);
  a.x = cx + t * ox;
  a.y = cy + t * oy;
  // oy is negated because y grows from top to bottom in the viewport.
  a.angle = static_cast<int32_t>(Util_Atan2Angle16(ox, -oy));
  a.drawn = 1;
  return a;
}

void OFFSCREEN_ARROW_COMPONENT::Create() {
  for (RECORD& r : records_) r = RECORD{};
  scene_ = pass_target_local::Ask(pass_target_local::S().Presentation_FindHudScene, pass_target_local::kArrowScene);
}

void OFFSCREEN_ARROW_COMPONENT::Release() {
  for (RECORD& r : records_) r = RECORD{};
  scene_ = nullptr;
}

// Says only whether the player may have an arrow. Whether he is really outside the picture is
// worked out in Draw from his projected position.
int32_t OFFSCREEN_ARROW_COMPONENT::IsVisible(GAME_ACTOR* a) {
  using namespace pass_target_local;
  if (!a || !Presentation_IsHudAllowed(a) || !Presentation_IsPlayerHudShown(a)) return 0;
  const int32_t state = Presentation_GetHudGameState();
  if (state <= 6) return 0;
  if (state == kContestState && a == Ask(S().Rules_GetContestShooter)) return 0;
  return Presentation_GetHudUserIndex(a) >= 0 ? 1 : 0;
}

void OFFSCREEN_ARROW_COMPONENT::Update(float) {
  Presentation_WalkCourtPlayers([&](GAME_ACTOR* a) {
    const int32_t slot = Presentation_GetHudSlot(a);
    if (slot < 0) return;
    RECORD& r = records_[slot];
    // A slot can pass to another player. Starting the record over as hidden keeps him from
    // inheriting the old state, and the next test can still show him in the same update.
    if (r.actor != a) r = RECORD{a, 0};
    // Shown is 2 and hidden 0; no value between them is used, and Draw tests for 2 exactly.
    if (r.state == 0 && IsVisible(a)) r.state = 2;
    else if (r.state == 2 && !IsVisible(a)) r.state = 0;
  });
}

// Projects each eligible player with the world view, then draws his arrow as a textured quad in
// the HUD's screen view.
void OFFSCREEN_ARROW_COMPONENT::Draw() {
  using namespace pass_target_local;
  GFX_VIEW* view = Gfx_GetCurrentView();
  if (!scene_ || !view) return;
  GFX_TEXTURE* texture = Ask(S().Presentation_FindHudTexture, kArrowScene);
  GFX_DEVICE_VIEWPORT vp{};
  view->GetDeviceViewport(&vp);
  const float left = static_cast<float>(vp.x), top = static_cast<float>(vp.y);
  const float right = left + static_cast<float>(vp.width), bottom = top + static_cast<float>(vp.height);
  GFX_VIEW* world = view;
  // Copied before the loop, since the loop may install the screen view; this copy is what is put
  // back at the end.
  GFX_VIEW saved = *view;
  int32_t switched = 0;
  Presentation_WalkCourtPlayers([&](GAME_ACTOR* a) {
    const int32_t slot = Presentation_GetHudSlot(a);
    // The actor is compared as well, so a slot that changed hands since the last Update draws
    // nothing until its record has caught up.
    if (slot < 0 || records_[slot].state != 2 || records_[slot].actor != a) return;
    KZVECTOR4 position{};
    if (S().Overlay_GetActorPosition) S().Overlay_GetActorPosition(a, 0, &position);
    position.w = 0.0f;
    KZVECTOR4 p = position, out{};
    p.w = 1.0f;
    world->Project(&p, &out);
    // A positive w after projection means in front of the eye. Otherwise the placement mirrors the
    // point, or the arrow would point the wrong way.
    const PRESENTATION_ARROW arrow = Presentation_PlaceOffscreenArrow(out.x, out.y, out.w > 0.0f, left, top, right, bottom);
    if (!arrow.drawn || !texture) return;
    // The view changes once, at the first arrow that is really drawn, so a frame without arrows
    // leaves it alone.
    if (!switched) {
      Gfx_SetView(Presentation_GetHudScreenView());
      switched = 1;
    }
    // The unit quad (-1, -1)..(1, 1) turned about the view axis, scaled and
    // moved to the arrow's place; v 1 along its bottom edge.
    const float turn = static_cast<float>(arrow.angle + 32768) * (6.2831853f / 65536.0f);
    // Rotation and scale in one pair of factors. The corners run from -1 to 1, so size is half the
    // quad's side: 25 makes it 50 wide. With angle 0 the turn is half a circle, c is -25 and s
    // about 0, and corner (-1, -1) lands at (x + 25, y + 25).
    const float c = std::cos(turn) * arrow.size, s = std::sin(turn) * arrow.size;
    const uint32_t colour = Presentation_GetPlayerHudColourGrey(a, 255);
    const float corners[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    GFX_PLAIN_VERTEX v[4];
    for (int32_t i = 0; i < 4; ++i) {
      const float lx = corners[i][0], ly = corners[i][1];
      v[i] = GFX_PLAIN_VERTEX{arrow.x + lx * c - ly * s, arrow.y + lx * s + ly * c, 100.0f, colour,
                              0.5f * (lx + 1.0f), 0.5f * (1.0f - ly)};
    }
    UiDraw_Primitives(UI_PRIM_TRIANGLE_FAN, v, 4, texture, nullptr);
  });
  if (switched) Gfx_SetView(&saved);
}

// ---------------------------------------------------------------- pass target

int32_t Presentation_ShouldShowPassTarget() {
  using namespace pass_target_local;
  // The drill option hides the ring only together with its flag 16; local variant 2 hides it by
  // itself.
  if ((Ask(S().CourtEval_IsDrillOptionOn) && Ask(S().CourtEval_IsDrillFlag2Set, 16u)) ||
      Ask(H().GameMode_IsLocalVariant2))
    return 0;
  GAME_ACTOR* h = Holder();
  // The holder needs a HUD slot, a controller slot other than -1 and a free actor slot. The null
  // test inside IsOnCourtPlayer must come first, because the later calls are handed the same
  // pointer.
  if (!IsOnCourtPlayer(h) || Presentation_GetHudControllerSlot(h) == -1 || !Presentation_IsActorSlotFree(h)) return 0;
  GAME_ACTOR* target = Ask(S().Player_GetPassTarget, h);
  return target && target->team == h->team ? 1 : 0;
}

void PassTargetComponent::Create() {
  state_ = 0;
  scene_ = pass_target_local::Ask(pass_target_local::S().Presentation_FindHudScene, pass_target_local::kPassTargetScene);
}

void PassTargetComponent::Release() {
  state_ = 0;
  scene_ = nullptr;
}

void PassTargetComponent::Update(float) {
  const int32_t show = Presentation_ShouldShowPassTarget();
  if (state_ == 0 && show) state_ = 2;
  else if (state_ == 2 && !show) state_ = 0;
}

// Asks for the holder and target again instead of keeping pointers from Update, and draws nothing
// if either is gone by now.
void PassTargetComponent::Draw() {
  using namespace pass_target_local;
  if (!scene_ || state_ != 2) return;
  GAME_ACTOR* h = Holder();
  GAME_ACTOR* target = h ? Ask(S().Player_GetPassTarget, h) : nullptr;
  if (!target) return;
  KZVECTOR4 anchor{};
  Presentation_GetHudAnchor(target, &anchor);
  // Two units above the floor whatever the target's height.
  const KZVECTOR4 at{anchor.x, 2.0f, anchor.z, 1.0f};
  if (S().Overlay_SetScenePartColour) S().Overlay_SetScenePartColour(scene_, kRingMaterial, 0xffffffffu, 1);
  if (S().Arena_DrawSceneInstance) S().Arena_DrawSceneInstance(scene_, Presentation_GetUnitScale(), &at);
}

// ------------------------------------------------------------ off-ball caller

int32_t Presentation_ShouldShowOffballCaller() {
  using namespace pass_target_local;
  if (Ask(H().GameMode_IsLocalVariant2)) return 0;
  GAME_ACTOR* h = Holder();
  if (!IsOnCourtPlayer(h) || !Presentation_IsHudAllowed(h)) return 0;
  // The play state flags of both teams are merged, so either team having bit 0 or bit 1 set is
  // enough: 1 and 4 merge to 5 and pass, 4 and 8 merge to 12 and do not.
  const uint32_t flags = Ask(S().Player_GetPlayStateFlags, static_cast<const TEAM_GAME_RECORD*>(Player_GetTeamGameRecord(0))) |
                         Ask(S().Player_GetPlayStateFlags, static_cast<const TEAM_GAME_RECORD*>(Player_GetTeamGameRecord(1)));
  if (!(flags & 3u)) return 0;
  if (!Ask(S().Player_IsOffballPlayActive, TeamOf(h)) || !Ask(S().Player_GetOffballPlayPlayer, TeamOf(h))) return 0;
  // An ungated HUD shows the icon without further tests; a gated one also wants a free input slot
  // on the holder's side.
  return !Presentation_IsHudGated() || Presentation_HudSideHasFreeInputSlot(Presentation_IsHudHome(h)) ? 1 : 0;
}

void OffballPlayCallerComponent::Create() {
  state_ = 0;
  scene_ = pass_target_local::Ask(pass_target_local::S().Presentation_FindHudScene, pass_target_local::kPlayCallScene);
}

void OffballPlayCallerComponent::Release() {
  state_ = 0;
  scene_ = nullptr;
}

void OffballPlayCallerComponent::Update(float) {
  const int32_t show = Presentation_ShouldShowOffballCaller();
  if (state_ == 0 && show) state_ = 2;
  else if (state_ == 2 && !show) state_ = 0;
}

void OffballPlayCallerComponent::Draw() {
  using namespace pass_target_local;
  if (!scene_ || state_ != 2) return;
  GAME_ACTOR* h = Holder();
  GAME_ACTOR* p = h ? Ask(S().Player_GetOffballPlayPlayer, TeamOf(h)) : nullptr;
  if (!p) return;
  KZVECTOR4 anchor{};
  Presentation_GetHudAnchor(p, &anchor);
  // Fixed height, 0.1 below the pass target's ring, so the two do not coincide when both mark the
  // same player.
  const KZVECTOR4 at{anchor.x, 1.9f, anchor.z, 1.0f};
  // Half a turn added to the camera's heading, so the icon turns along with the camera.
  const int32_t angle = Util_DegreesToAngle16(180.0f) + Ask(S().Camera_GetCurrentHeading);
  if (S().Overlay_PoseSceneScaled) S().Overlay_PoseSceneScaled(scene_, 0.0f, 1.0f, angle, &at);
}

// ------------------------------------------------------------- ability badges

int32_t Presentation_GetAbilityKind(GAME_ACTOR* a) {
  using namespace pass_target_local;
  if (!a) return 0;
  const int32_t u = Presentation_GetHudControllerSlot(a);
  if (Presentation_IsHudGated() && u >= 0 && Ask(S().Online_IsUserRemoteFlagged, u)) return 8;
  if (Ask(S().GameMode_GetLowEnergyIconOption) && Ask(S().Player_IsLowEnergy, a)) return 1;
  const int32_t streak = Streak(a);
  const int32_t practice = Ask(H().GameMode_GetPlayType) == 3;
  if (streak == 4 && !practice) return 10;
  if (streak == 0 && !practice) return 9;
  if (Rating(a, 67) >= 85) return 2;
  const int32_t ball = Presentation_HudHoldsBall(a);
  const int32_t kind = Ask(S().GameType_GetCurrentKind);
  const int32_t historic = Ask(S().GameMode_GetLeagueMode) == 4 && (kind == 1 || kind == 3 || kind == 4);
  // Kind 5 needs the ball, rating 3 of at least 80, and either bit 22 of the rule word or league
  // mode 4 with game kind 1, 3 or 4. Failing that, the holder can still get kind 3 from rating 7.
  if (ball && Rating(a, 3) >= 80 && ((Ask(S().GameType_GetRuleWord0) & (1u << 22)) || historic)) return 5;
  if (ball && Rating(a, 7) >= 80) return 3;
  // These three are reached only by a defender who matched nothing above.
  if (IsDefence(a)) {
    if (Rating(a, 66) >= 85) return 4;
    if (Rating(a, 13) >= 80) return 6;
    if (Rating(a, 14) >= 80) return 7;
  }
  return 0;
}

namespace pass_target_local {

// The badge's visibility and reset tests over an ability kind asked once:
// the update asks it once a player and frame (each asking weighs the
// player's overall from his ratings).
int32_t AbilityVisible(GAME_ACTOR* a, int32_t kind) {
  if (!a) return 0;
  if (Ask(H().GameMode_GetPlayType) == 4 && Ask(S().GameMode_GetPlayVariant) == 2) return 0;
  // Pass icons over a hot or cold player force the badge on ahead of the remaining tests, even
  // with kind 0, as play type 3 can produce. Draw skips a record of kind 0.
  if (PassIconsOverStreak(a)) return 1;
  if (!Presentation_IsHudAllowed(a) || !Presentation_IsPlayerHudShown(a) || Ask(S().GameMode_GetPlayerNameMode) == 3)
    return 0;
  if (kind == 0) return 0;
  // In this gated mode a badge is kept for the ball holder, a player whose slot is free, or kind
  // 8.
  if (Presentation_IsHudGatedBit3() && !Presentation_HudHoldsBall(a) &&
      !Presentation_IsHudSlotFree(Presentation_GetHudControllerSlot(a)) && kind != 8)
    return 0;
  return Ask(S().Camera_GetGameplayCameraKind) == 25 ? 0 : 1;
}

int32_t AbilityReset(GAME_ACTOR* a, const PLAYER_ABILITY_COMPONENT::RECORD& r, int32_t kind) {
  // Gaining the ball restarts a badge that does not fade, once it has been up for 2.25 s. had_ball
  // still holds the previous update's answer here, so this fires on the change and not for as long
  // as he keeps the ball.
  if (Presentation_HudHoldsBall(a) && !r.had_ball && !r.fade && r.shown_time >= 2.25f) return 1;
  if (kind == r.kind) return 0;
  // A changed kind restarts the badge only when the new one is 8 or the pass icons are over his
  // streak. A change from 2 to 3, say, leaves the badge as it is.
  return kind == 8 || PassIconsOverStreak(a) ? 1 : 0;
}

}  // namespace pass_target_local

int32_t PLAYER_ABILITY_COMPONENT::IsVisible(GAME_ACTOR* a) {
  return a ? pass_target_local::AbilityVisible(a, Presentation_GetAbilityKind(a)) : 0;
}

int32_t Presentation_ShouldResetAbility(GAME_ACTOR* a, const PLAYER_ABILITY_COMPONENT::RECORD& r) {
  return pass_target_local::AbilityReset(a, r, Presentation_GetAbilityKind(a));
}

int32_t PLAYER_ABILITY_COMPONENT::GetAlpha(const RECORD& r) {
  if (!r.fade) return 255;
  // Full until 2.0 s, then down to 0 over a quarter of a second, as 1020 is 255 / 0.25: 2.125 s
  // gives 127 and 2.25 s gives 0. The clamp holds the earlier times at 255.
  const float a = 255.0f - 1020.0f * (r.shown_time - 2.0f);
  return static_cast<int32_t>(std::clamp(a, 0.0f, 255.0f));
}

void PLAYER_ABILITY_COMPONENT::Create() {
  using namespace pass_target_local;
  for (RECORD& r : records_) r = RECORD{};
  scene_ = Ask(S().Presentation_FindHudScene, kBadgeScene);
  for (int32_t k = 1; k < PRESENTATION_BADGE_KINDS; ++k) {
    textures_[k] = Ask(S().Presentation_FindHudTexture, kBadgeTextures[k]);
    // Textures are attached once here; a kind whose texture was not found keeps a null entry,
    // which Draw uses to leave its part off.
    if (scene_ && textures_[k] && S().Overlay_SetScenePartTexture)
      S().Overlay_SetScenePartTexture(scene_, kBadgeMaterials[k], textures_[k]);
  }
  if (scene_ && S().Overlay_SetScenePartEnabled)
    for (uint32_t part : kBadgeHiddenParts) S().Overlay_SetScenePartEnabled(scene_, part, 0);
}

void PLAYER_ABILITY_COMPONENT::Release() {
  for (RECORD& r : records_) r = RECORD{};
}

void PLAYER_ABILITY_COMPONENT::Update(float dt) {
  Presentation_WalkPlayerList([&](GAME_ACTOR* a) {
    const int32_t slot = Presentation_GetHudSlot(a);
    if (slot < 0) return;
    RECORD& r = records_[slot];
    const void* player = Actor_AsPlayer(a)->player;
    // Back to hidden, with fading as the default for the next showing; kind 8 and the pass icons
    // switch it off when the badge comes up. had_ball is left alone, since the end of the update
    // writes it.
    const auto clear = [&r] {
      r.shown = 0;
      r.shown_time = r.anim_time = 0.0f;
      r.kind = 0;
      r.fade = 1;
    };
    // The match player is compared too, so the same actor standing in for someone else also starts
    // over.
    if (r.actor != a || r.player != player) {
      r.actor = a;
      r.player = player;
      clear();
    }
    const int32_t ball = Presentation_HudHoldsBall(a);
    // Asked once and handed to the tests below, which keeps them agreeing on one kind within the
    // update.
    const int32_t kind = Presentation_GetAbilityKind(a);
    if (r.shown) {
      r.shown_time += dt;
      if (r.kind == 8) r.anim_time = std::min(r.anim_time + dt, 1.9f);
      else if (r.kind == 10) r.anim_time = std::min(r.anim_time + dt, 1.5f);
      // After a clear the badge can come up again at the next update at the earliest, because the
      // showing branch belongs to the same if.
      if (!pass_target_local::AbilityVisible(a, kind) || pass_target_local::AbilityReset(a, r, kind)) {
        clear();
      } else if (r.kind == 8 && kind != 8) {
        // Leaving the online badge fades the new one at once.
        r.shown_time = 2.25f;
        r.kind = kind;
        r.anim_time = 0.0f;
      }
    } else if (pass_target_local::AbilityVisible(a, kind)) {
      r.shown = 1;
      r.shown_time = 0.0f;
      r.kind = kind;
      if (r.kind == 8) {
        r.anim_time = 1.6833333f;
        r.fade = 0;
      } else {
        // Kind 10 starts its animation time at 0.8333333 and is held at 1.5, about two thirds of a
        // second later.
        r.anim_time = r.kind == 10 ? 0.8333333f : 0.0f;
        if (pass_target_local::PassIconsOverStreak(a)) r.fade = 0;
      }
    }
    // Written last, because the reset test above needs the value from the update before.
    r.had_ball = ball;
  });
}

void PLAYER_ABILITY_COMPONENT::Draw() {
  using namespace pass_target_local;
  if (!scene_) return;
  GFX_VIEW* view = Presentation_GetHudWorldView();
  Presentation_WalkPlayerList([&](GAME_ACTOR* a) {
    const int32_t slot = Presentation_GetHudSlot(a);
    if (slot < 0 || !records_[slot].shown || records_[slot].actor != a) return;
    const RECORD& r = records_[slot];
    KZVECTOR4 anchor{};
    Presentation_GetHudAnchor(a, &anchor);
    // The anchor is dropped to height 0, so the badge is placed from the floor point and not from
    // the player's height.
    anchor.y = 0.0f;
    if (!view || Presentation_IsOffScreen(&anchor, view) || r.kind == 0) return;
    // Only the low 24 bits are kept; the alpha byte is supplied per part below.
    const uint32_t base = Ask(S().Overlay_GetScenePartColour, scene_, kBadgeMaterials[1]) & 0x00ffffffu;
    const int32_t alpha = GetAlpha(r);
    if (alpha == 0) return;
    // All players share one scene, so every part is set for each badge: the matching kind on, the
    // rest off. Without that, the previous player's badge would stay enabled.
    for (int32_t j = 1; j < PRESENTATION_BADGE_KINDS; ++j) {
      // Kind 1 does not fade gradually. At 2.2 s the others are at alpha 51 while it is still at
      // 255; it vanishes when the alpha reaches 0 and the test above skips the draw.
      const uint32_t a8 = static_cast<uint32_t>(j != 1 && r.shown_time > 2.0f ? alpha : 255);
      if (S().Overlay_SetScenePartColour)
        S().Overlay_SetScenePartColour(scene_, kBadgeMaterials[j], a8 << 24 | base, j == r.kind && textures_[j]);
    }
    if (Ask(S().GameMode_GetLeagueMode) == 4) Ask(S().Gfx_SetParameterOnAllMaterials, scene_, 3u, 0.0f);
    // Placed in the view the badge is drawn under (the GUI view of the
    // screen pass).
    KZVECTOR4 out{};
    Presentation_SetIconDepth(view, Gfx_GetCurrentView(), &anchor, &out);
    // A point that is not in front of the eye has no usable screen position.
    if (!(out.w > 0.0f)) return;
    // 40 units left of the projected point, at a fixed depth of 950 in place of the projected one.
    const KZVECTOR4 at{out.x - 40.0f, out.y, 950.0f, 1.0f};
    if (S().Overlay_PoseSceneRotated) S().Overlay_PoseSceneRotated(scene_, 0.0f, 0.31f, 32768, 32768, &at);
  });
}

// Built at the first call and kept until the program ends, so every caller shares one state. The
// three accessors after it work the same way.
PassTargetComponent& Presentation_GetPassTargetComponent() {
  static PassTargetComponent component;
  return component;
}
OffballPlayCallerComponent& Presentation_GetOffballPlayCallerComponent() {
  static OffballPlayCallerComponent component;
  return component;
}
OFFSCREEN_ARROW_COMPONENT& Presentation_GetOffscreenArrowComponent() {
  static OFFSCREEN_ARROW_COMPONENT component;
  return component;
}
PLAYER_ABILITY_COMPONENT& Presentation_GetPlayerAbilityComponent() {
  static PLAYER_ABILITY_COMPONENT component;
  return component;
}
