/*
 * Fills the registry's table with the addresses of the component objects that the getters return
 * by reference, so whoever holds the table borrows the objects and does not own them. The HUD
 * registry calls this while its own statics are initialised, so the getters have to work before
 * main starts.
 */
#include "presentation/hud/hud_component_objects.h"

#include "presentation/hud/button_icons.h"
#include "presentation/hud/pass_target.h"
#include "presentation/hud/player_indicator.h"
#include "presentation/hud/shot_meter.h"

HUD_COMPONENT_OBJECTS Presentation_DefaultHudComponentObjects() {
  HUD_COMPONENT_OBJECTS o;
  o.offscreen_arrow = &Presentation_GetOffscreenArrowComponent();
  o.pass_target = &Presentation_GetPassTargetComponent();
  o.offball_play_caller = &Presentation_GetOffballPlayCallerComponent();
  o.pass_icon = &Presentation_GetPassIconComponent();
  o.swap_icon = &Presentation_GetSwapIconComponent();
  o.give_and_go_icon = &Presentation_GetGiveAndGoIconComponent();
  o.play_call = &Presentation_GetPlayCallComponent();
  o.player_ability = &Presentation_GetPlayerAbilityComponent();
  o.player_indicator = &Presentation_GetPlayerIndicatorComponent();
  o.shot_feedback = &Presentation_GetShotFeedbackComponent();
  o.player_name = &Presentation_GetPlayerNameComponent();
  o.shot_meter = &Presentation_GetShotMeterComponent();
  return o;
}
