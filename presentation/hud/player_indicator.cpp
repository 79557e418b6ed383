/*
 * Draws the indicator under controlled court players and the name plate that appears near a player
 * for a limited time. Both components keep one record per HUD slot: Update starts a record over
 * when the slot's actor changes and advances its timers, and Draw only reads it to pose a scene or
 * a layout. The name takes a detour, because Draw notes the slot, the layout draw calls back into
 * PrintName, and PrintName finds the player through that slot. Create has to come first, since it
 * resets the records and finds the scenes and the layout.
 */
#include "presentation/hud/player_indicator.h"

#include <algorithm>
#include <cmath>

#include "camera/core/camera_system.h"
#include "engine/hash/name_hash.h"
#include "engine/math/matrix.h"
#include "engine/font/text.h"
#include "engine/text/format.h"
#include "gameplay/actors/core/game_actor.h"
#include "presentation/hud/hud_component_services.h"
#include "league/records/player_data.h"
#include "presentation/overlay/presentation_subjects.h"
#include "render/command/render_targets.h"
#include "render/view/view.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/menu_process.h"
#include "ui/text/gui_view.h"
#include "ui/text/tokens/player_tokens.h"

namespace player_indicator_local {

constexpr uint32_t kIndicatorScene = Util_HashNameConst("indicator");
constexpr uint32_t kFlashScene = Util_HashNameConst("indicator_flash");
constexpr uint32_t kRingMaterial = Util_HashNameConst("indicator_mat");
constexpr uint32_t kSprintMaterial = Util_HashNameConst("indicator_sprint_mat");
constexpr uint32_t kBarNode = Util_HashNameConst("indicator_bars");
constexpr uint32_t kTurboMaterial = Util_HashNameConst("turbo_mat");
constexpr uint32_t kFatigueMaterial = Util_HashNameConst("turbo_fatigue_mat");
// Serves both to find the layout and, in Draw, to find the item inside it that gets moved.
constexpr uint32_t kNameLayout = Util_HashNameConst(PRESENTATION_NAME_LAYOUT);
constexpr uint32_t kNamePart = Util_HashNameConst(PRESENTATION_NAME_PART);
// The callback carries no component pointer, so PrintName has to reach its component through the
// accessor at the end.
const VELKO_TEXT_BINDING kNameTexts[] = {{kNameLayout, kNamePart, &PlayerNameComponent::PrintName, nullptr}};
const VELKO_LAYOUT_BINDINGS kNameBindings = {nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, kNameTexts, 1};
// Animation frames 100 and 200 expressed in seconds at 60 frames a second.
constexpr float kPulseStart = 1.6666667f;
constexpr float kPulseEnd = 3.3333335f;

const HUD_COMPONENT_SERVICES& S() { return Presentation_GetHudComponentServices(); }

template <typename F, typename... A>
auto Ask(F f, A... a) -> decltype(f(a...)) {
  // An unset service answers with the zero value of its result type, so a missing query reads as
  // "no".
  return f ? f(a...) : decltype(f(a...)){};
}

// All three have to hold: play type 3, its option 4 and a nonzero mode word.
int32_t IsPlayType3Option4Mode() {
  const HUD_SERVICES& h = Presentation_GetHudServices();
  return Ask(h.GameMode_GetPlayType) == 3 && Ask(h.GameMode_GetPlayTypeOption) == 4 && Ask(h.MultiAnim_GetModeWord);
}

int32_t IsSprinting(GAME_ACTOR* a) { return Ask(S().Anim_IsSprinting, a, 0); }

}  // namespace player_indicator_local

// Remote is tested before duplicate, so with mode 0 and both set the result is 0x30dcdeb8. Mode 2
// has one text for everybody, and any other mode gives 0, which PrintName takes as nothing to
// print.
uint32_t Presentation_GetNameTextId(int32_t mode, int32_t remote, int32_t duplicate) {
  switch (mode) {
    case 0: return remote ? 0x30dcdeb8u : duplicate ? 0x84f95afbu : 0xe45efc49u;
    case 1: return remote ? 0x3c52e429u : duplicate ? 0x1ade7e54u : 0xc09197fbu;
    case 2: return 0xfd30630au;
    default: return 0;
  }
}

// ----------------------------------------------------------------- indicator

void PlayerIndicatorComponent::Create() {
  using namespace player_indicator_local;
  for (RECORD& r : records_) r = RECORD{};
  scene_ = Ask(S().Presentation_FindHudScene, kIndicatorScene);
  flash_scene_ = Ask(S().Presentation_FindHudScene, kFlashScene);
}

void PlayerIndicatorComponent::Release() {
  for (RECORD& r : records_) r = RECORD{};
  scene_ = flash_scene_ = nullptr;
}

int32_t PlayerIndicatorComponent::IsVisible(GAME_ACTOR* a) {
  using namespace player_indicator_local;
  if (!a) return 0;
  const HUD_SERVICES& h = Presentation_GetHudServices();
  // These states hide the indicator for everyone, so they are tested before anything about the
  // player.
  if (Ask(h.Arena_IsStateRestored) || Ask(h.Replay_IsInstantReplayActive) || Ask(h.Replay_IsReelInPhase6) ||
      IsPlayType3Option4Mode())
    return 0;
  const int32_t user = Presentation_GetHudControllerSlot(a);
  const int32_t locked = Ask(h.GameType_IsDrillLockedPlayer, a);
  // Without a controller slot only the locked drill player gets past this point.
  if (Presentation_GetHudCoachFlag(a) || (user == -1 && !locked)) return 0;
  // While his team has a drill actor the lock alone decides, and the tests below, including
  // whether the HUD is allowed, are not consulted.
  if (a->team && Ask(h.GameType_GetDrillActor, static_cast<const TEAM_GAME_RECORD*>(a->team))) return locked ? 1 : 0;
  if (!Presentation_IsHudAllowed(a)) return 0;
  // In a gated HUD a controlled player must be on the user's own team; failing that, he can still
  // show as the focus player.
  if (user != -1 && (!Presentation_IsHudGated() || Presentation_IsOwnTeamOnline(a))) return 1;
  return Ask(h.MultiAnim_IsFocusPlayer, a) ? 1 : 0;
}

void PlayerIndicatorComponent::Update(float dt) {
  using namespace player_indicator_local;
  Presentation_WalkCourtPlayers([&](GAME_ACTOR* a) {
    const int32_t slot = Presentation_GetHudSlot(a);
    if (slot < 0) return;
    RECORD& r = records_[slot];
    // A new actor in the slot begins hidden with both timers at 0, so nothing carries over from
    // the player before him.
    if (r.actor != a) r = RECORD{a};
    // The update that shows the indicator only sets the timers to 0 and returns; they start to run
    // at the next one.
    if (r.state == 0) {
      if (IsVisible(a)) {
        r.state = 2;
        r.pulse = r.flash = 0.0f;
      }
      return;
    }
    if (r.state != 2) return;
    const int32_t user = Presentation_GetHudControllerSlot(a);
    if (IsSprinting(a) && !Presentation_HudHoldsBall(a)) {
      // From 0 the pulse jumps straight to the loop's start. From the resting value 1.0 it runs on
      // through 1.6666667 to the end and only then loops.
      r.pulse = r.pulse <= 0.0f ? kPulseStart : r.pulse + dt;
      // Animation frames 100 to 200 loop while he sprints.
      if (r.pulse > kPulseEnd) r.pulse = kPulseStart;
    } else {
      // The resting pose: second 1.0 of the animation for a free slot, otherwise its beginning.
      r.pulse = user >= 0 && Presentation_IsHudSlotFree(user) ? 1.0f : 0.0f;
    }
    // User slot 0 never flashes.
    r.flash = user > 0 ? std::min(r.flash + dt, PRESENTATION_INDICATOR_FLASH_TIME) : 0.0f;
    // Tested after the timers, so a player who stops qualifying is hidden before the next Draw.
    // The timers may keep their values, because showing him again resets them.
    if (!IsVisible(a)) r.state = 0;
  });
}

void PlayerIndicatorComponent::Draw() {
  using namespace player_indicator_local;
  Presentation_WalkCourtPlayers([&](GAME_ACTOR* a) {
    const int32_t slot = Presentation_GetHudSlot(a);
    // The record must still belong to this actor; after a change in the slot nothing is drawn
    // until Update has run.
    if (slot < 0 || records_[slot].state != 2 || records_[slot].actor != a) return;
    const RECORD& r = records_[slot];
    KZVECTOR4 anchor{};
    Presentation_GetHudAnchor(a, &anchor);
    if (Presentation_IsOffScreen(&anchor, nullptr) || !scene_) return;
    const int32_t u = Presentation_GetHudUserIndex(a);
    if (S().Overlay_SetScenePartColour) {
      // One scene serves all players, so colours, offsets and tint are set again before each pose;
      // otherwise a player would be drawn with the values of the one before.
      S().Overlay_SetScenePartColour(scene_, kRingMaterial, Presentation_GetHudColour(a, u, 255), 1);
      S().Overlay_SetScenePartColour(scene_, kSprintMaterial, IsSprinting(a) ? 0xffc04040u : 0xffc0c0c0u, 1);
    }
    if (S().Overlay_SetScenePartEnabled) {
      S().Overlay_SetScenePartEnabled(scene_, kBarNode, 1);
      S().Overlay_SetScenePartEnabled(scene_, kTurboMaterial, 1);
      S().Overlay_SetScenePartEnabled(scene_, kFatigueMaterial, 1);
    }
    if (S().Overlay_SetScenePartOffset) {
      // The level is doubled into the offset, so 0.5 becomes 1.0. A missing service gives 0.
      S().Overlay_SetScenePartOffset(scene_, kTurboMaterial, Ask(S().Player_GetTurboLevel, a) * 2.0f);
      S().Overlay_SetScenePartOffset(scene_, kFatigueMaterial, Ask(S().Player_GetFatigueLevel, a) * 2.0f);
    }
    if (Ask(S().GameMode_GetLeagueMode) == 4) Ask(S().Gfx_SetParameterOnAllMaterials, scene_, 3u, 0.0f);
    // In this gated mode the indicator is full only with an online game in progress, a user index
    // and a free slot. Otherwise it is tinted with alpha 0x66, which is 40%.
    const int32_t faint = Presentation_IsHudGatedBit3() &&
                          (!Ask(S().Online_IsGameInProgress) || u < 0 || !Presentation_IsHudSlotFree(u));
    if (S().Overlay_SetScenePartsTint) S().Overlay_SetScenePartsTint(scene_, faint ? 0x66ffffffu : 0xffffffffu);
    const KZVECTOR4 at{anchor.x, anchor.y + Presentation_GetMarkerHeight(u), anchor.z, 1.0f};
    const int32_t heading = Presentation_GetMarkerHeading();
    if (!S().Overlay_PoseSceneScaled) return;
    // The pulse goes in as the scene's time, which is how the loop kept by Update becomes visible.
    S().Overlay_PoseSceneScaled(scene_, r.pulse, 1.0f, heading, &at);
    // Both bounds are strict. Update holds flash at the full time once it gets there, so the flash
    // plays once, and user slot 0, which stays at 0, never has it.
    if (flash_scene_ && r.flash > 0.0f && r.flash < PRESENTATION_INDICATOR_FLASH_TIME) {
      // Raised by 0.1 so the flash does not lie at the same height as the indicator.
      const KZVECTOR4 up{at.x, at.y + 0.1f, at.z, 1.0f};
      S().Overlay_PoseSceneScaled(flash_scene_, r.flash, 1.0f, heading, &up);
    }
  });
}

// ---------------------------------------------------------------- name plate

int32_t PlayerNameComponent::IsRemote(GAME_ACTOR* a) const {
  using namespace player_indicator_local;
  // The slot can be -1, which the u >= 0 test rules out before the slot is used in the later
  // queries.
  const int32_t u = Presentation_GetHudControllerSlot(a);
  return Presentation_IsHudGatedBit3() && u >= 0 && !Presentation_IsHudSlotFree(u) &&
                 Ask(S().VelkoMenu_HasLocalUserSlot, u)
             ? 1
             : 0;
}

// The duplicate answer is taken only here, so it stays fixed as long as the same actor holds the
// slot; remote is renewed by each Update.
void PlayerNameComponent::Reset(int32_t slot, GAME_ACTOR* a) {
  using namespace player_indicator_local;
  RECORD& r = records_[slot];
  r = RECORD{};
  r.actor = a;
  r.remote = IsRemote(a);
  r.duplicate = Ask(S().Player_HasDuplicateName, a) ? 1 : 0;
}

void PlayerNameComponent::Create() {
  using namespace player_indicator_local;
  for (RECORD& r : records_) r = RECORD{};
  Presentation_WalkCourtPlayers([&](GAME_ACTOR* a) {
    const int32_t slot = Presentation_GetHudSlot(a);
    if (slot >= 0) Reset(slot, a);
  });
  // -1 means no plate is being drawn, and makes PrintName return without printing.
  drawing_slot_ = -1;
  layout_ = Ask(S().Presentation_FindHudLayout, kNameLayout);
  if (layout_) VelkoMenu_BindLayoutElements(layout_, &kNameBindings, 1, 0);
}

void PlayerNameComponent::Release() {
  for (RECORD& r : records_) r = RECORD{};
  // Only a layout that was found is released. Clearing the pointer afterwards makes a second
  // Release harmless and stops Draw from using it.
  if (layout_) VelkoMenu_ReleaseLayout(layout_);
  layout_ = nullptr;
  drawing_slot_ = -1;
}

// Runs while the layout is drawn. It prints the name of the player in drawing_slot_ and measures
// the result for GetScale.
void PlayerNameComponent::PrintName(const MENU_ELEMENT_CONTEXT* c) {
  PlayerNameComponent& self = Presentation_GetPlayerNameComponent();
  const int32_t slot = self.drawing_slot_;
  if (!c || !c->text || slot < 0 || slot >= PRESENTATION_HUD_SLOTS) return;
  RECORD& r = self.records_[slot];
  const uint32_t id = self.GetTextId(slot);
  const PLAYERDATA* player = r.actor ? Overlay_GetActorPlayer(r.actor) : nullptr;
  // A name mode without text, or an actor without a match player, prints nothing and leaves the
  // earlier width in place.
  if (!id || !player) return;
  // The match record is a row, so the texts' player tokens expand from it.
  FORMAT_ARGUMENT argument{&player, &GameText_WritePlayerArgument};
  FORMAT_ARGUMENT_LIST list{0, 1, &argument};
  KZTEXT* text = c->text;
  text->PrintText(id, &list);
  GFX_VIEW* view = Gfx_GetCurrentView();
  GFX_DEVICE_VIEWPORT vp{};
  if (view) view->GetDeviceViewport(&vp);
  // For centred text the pen ends half a width to the right of the box's middle, so twice that
  // distance is the text's width, stored as a share of the viewport. With a box from 0 to 200, the
  // pen at 160, scale 1 and a viewport of 1280 it is 120 / 1280 = 0.09375. It must follow
  // PrintText, which moves the pen.
  r.width_factor = vp.width ? (text->pen[0] - (text->right + text->left) * 0.5f) * 2.0f * text->transform[0][0] /
                                  std::fabs(static_cast<float>(vp.width))
                            : 0.0f;
}

// Draws a layout with one item moved to a point given in GUI units, then puts the item and the
// current view back as they were.
void Presentation_DrawTextLayoutAt(MENU_LAYOUT* layout, uint32_t element_hash, float time, float sx, float sy, float x,
                                   float y, float z) {
  MENU_SCENE_ITEM* item = layout ? VelkoMenu_FindItem(layout, element_hash) : nullptr;
  GFX_VIEW* gui = GameText_GetGuiView();
  // A zero scale would divide by zero in the clip box below.
  if (!item || !gui || sx == 0.0f || sy == 0.0f) return;
  VelkoMenu_SetItemTime(item, time);
  alignas(16) GFX_VIEW view;
  VelkoMenu_SetFlatView(&view, nullptr, nullptr);
  GFX_VIEW_BOX clip = view.clip_box;
  const float cx = 0.5f * (clip.first[0] + clip.second[0]), cy = 0.5f * (clip.first[1] + clip.second[1]);
  // The clip box is divided by the scale about its centre, so a smaller scale widens it: from -100
  // to 300 with scale 0.5 it becomes -300 to 500. At scale 1 it stays the same.
  clip.first[0] = cx + (clip.first[0] - cx) / sx;
  clip.second[0] = cx + (clip.second[0] - cx) / sx;
  clip.first[1] = cy + (clip.first[1] - cy) / sy;
  clip.second[1] = cy + (clip.second[1] - cy) / sy;
  view.SetClipRect(&clip);
  // Both views are linear between their units and the target's pixels, so
  // through the pixels the GUI point maps linearly into the layout's units.
  const KZVECTOR4 point{x, y, 0.0f, 1.0f};
  KZVECTOR4 pixel{}, placed{};
  gui->Project(&point, &pixel);
  // Depth and w are reset so that Unproject starts from a plain pixel position and not from
  // leftovers of the GUI projection.
  pixel.z = 0.0f;
  pixel.w = 1.0f;
  view.Unproject(&pixel, &placed, 0);
  GFX_VIEW_BOX depth = view.viewport_box;
  // Only the depth range is taken from the GUI view; the flat view keeps its own extent in x and
  // y.
  depth.first[2] = gui->viewport_box.first[2];
  depth.second[2] = gui->viewport_box.second[2];
  view.SetViewport(&depth);
  view.camera_to_world.m[3][2] += z;
  // The camera matrix was edited directly, so the matrices and the frustum derived from it have to
  // be marked for rebuilding; otherwise the shift by z could be missed.
  view.dirty |= GFX_VIEW_DIRTY_WORLD_TO_VIEW | GFX_VIEW_DIRTY_VIEW_PROJECTION | GFX_VIEW_DIRTY_FRUSTUM;
  float kept[4];
  // The item belongs to a layout shared by all plates, so its offset is kept here and restored
  // after the draw.
  for (int32_t i = 0; i < 4; ++i) kept[i] = item->head.offset[i];
  item->head.offset[0] = placed.x;
  item->head.offset[1] = placed.y;
  item->head.offset[2] = z;
  alignas(16) GFX_VIEW saved;
  // Zero means there was no current view, and in that case null is set again at the end.
  const int32_t had_view = Gfx_CopyCurrentView(&saved);
  Gfx_SetView(&view);
  VelkoMenu_DrawLayout(layout, nullptr, nullptr, 1, VelkoMenu_GetMainProcess(), 1);
  Gfx_SetView(had_view ? &saved : nullptr);
  for (int32_t i = 0; i < 4; ++i) item->head.offset[i] = kept[i];
}

int32_t PlayerNameComponent::IsVisible(GAME_ACTOR* a) {
  using namespace player_indicator_local;
  if (!a || !Presentation_IsHudAllowed(a) || !Presentation_IsPlayerHudShown(a)) return 0;
  if (Ask(S().GameMode_GetPlayerNameMode) == 3) return 0;
  // In this gated mode a plate is limited to the ball holder and to players whose slot is free.
  if (Presentation_IsHudGatedBit3() && !Presentation_HudHoldsBall(a) &&
      !Presentation_IsHudSlotFree(Presentation_GetHudControllerSlot(a)))
    return 0;
  return 1;
}

void PlayerNameComponent::Update(float dt) {
  Presentation_WalkCourtPlayers([&](GAME_ACTOR* a) {
    const int32_t slot = Presentation_GetHudSlot(a);
    if (slot < 0) return;
    if (records_[slot].actor != a) Reset(slot, a);
    RECORD& r = records_[slot];
    const int32_t has_ball = Presentation_HudHoldsBall(a);
    if (r.shown) {
      r.time += dt;
      // Gaining the ball after the plate has shown brings it back.
      if (has_ball && !r.had_ball && r.time >= PRESENTATION_NAME_SHOWN_TIME) r.time = 0.0f;
      // Hiding also rewinds the time, so the plate gets its full duration when the player
      // qualifies again.
      if (!IsVisible(a)) r.shown = 0, r.time = 0.0f;
    } else if (IsVisible(a)) {
      r.shown = 1;
      r.time = 0.0f;
    }
    // Stored after the comparison above, which needs the previous update's value to notice that he
    // has just gained the ball.
    r.had_ball = has_ball;
    r.remote = IsRemote(a);
  });
}

uint32_t PlayerNameComponent::GetTextId(int32_t slot) const {
  using namespace player_indicator_local;
  if (slot < 0 || slot >= PRESENTATION_HUD_SLOTS) return 0;
  return Presentation_GetNameTextId(Ask(S().GameMode_GetPlayerNameMode), records_[slot].remote,
                                    records_[slot].duplicate);
}

void PlayerNameComponent::Draw() {
  using namespace player_indicator_local;
  GFX_VIEW* camera = Camera_GetCurrentView();
  Presentation_WalkCourtPlayers([&](GAME_ACTOR* a) {
    const int32_t slot = Presentation_GetHudSlot(a);
    // A plate whose time has run out is skipped here but its record stays shown, which is what
    // lets Update rewind it when the player gains the ball.
    if (slot < 0 || !records_[slot].shown || records_[slot].time > PRESENTATION_NAME_SHOWN_TIME) return;
    KZVECTOR4 anchor{};
    Presentation_GetHudAnchor(a, &anchor);
    if (!camera || Presentation_IsOffScreen(&anchor, camera)) return;
    // The text sits towards the camera: 80 cm for a user's player, else 50.
    const KZVECTOR4* eye = Ask(S().Camera_GetCurrentPosition);
    KZVECTOR4 text = anchor;
    if (eye) {
      // Only the horizontal distance counts, so the text keeps the anchor's height. With the eye
      // 300 and 400 away, len is 500 and a step of 80 moves the text by 48 and 64.
      const float dx = eye->x - anchor.x, dz = eye->z - anchor.z, len = std::sqrt(dx * dx + dz * dz);
      const float step = Presentation_GetHudControllerSlot(a) != -1 ? 80.0f : 50.0f;
      // An eye straight above the anchor has length 0 and no direction, so the text stays where it
      // is.
      if (len > 0.0f) text.x += dx / len * step, text.z += dz / len * step;
    }
    // Tested a second time because the step towards the camera can carry the text out of the
    // picture.
    if (Presentation_IsOffScreen(&text, camera) || !layout_) return;
    KZVECTOR4 gui{};
    Presentation_ProjectToGuiView(&text, &gui);
    // PrintName is called during the draw and learns the player only from this slot, so it has to
    // be set before and cleared after.
    drawing_slot_ = slot;
    Presentation_DrawTextLayoutAt(layout_, kNameLayout, records_[slot].time, 1.0f, 1.0f, gui.x, gui.y, gui.z);
    drawing_slot_ = -1;
  });
}

float PlayerNameComponent::GetShownTime(GAME_ACTOR* a) {
  const int32_t slot = Presentation_GetHudSlot(a);
  return slot >= 0 ? records_[slot].spare : 0.0f;
}

// Turns the stored share back into a width for the current viewport: 0.09375 at 1280 gives 120.
// Without a slot or a view it is 0, and so it is before the name has first been printed.
float PlayerNameComponent::GetScale(GAME_ACTOR* a) {
  const int32_t slot = Presentation_GetHudSlot(a);
  GFX_VIEW* view = Gfx_GetCurrentView();
  if (slot < 0 || !view) return 0.0f;
  GFX_DEVICE_VIEWPORT vp{};
  view->GetDeviceViewport(&vp);
  return records_[slot].width_factor * static_cast<float>(vp.width);
}

PlayerIndicatorComponent& Presentation_GetPlayerIndicatorComponent() {
  static PlayerIndicatorComponent component;
  return component;
}

// The text callback writes to this very instance, so a component created elsewhere would not
// receive its slot or width.
PlayerNameComponent& Presentation_GetPlayerNameComponent() {
  static PlayerNameComponent component;
  return component;
}
