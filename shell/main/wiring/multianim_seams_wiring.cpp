// The multi-actor code's guard turn and its dead-ball notice to the
// reaction slots, which the rules and the slots keep under names of their
// own; the script globals it reads and sets and the game-flow word.
#include <cstdint>

#include "camera/core/camera_system.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/services/reaction_slots.h"
#include "gameplay/rules/court/rules_court.h"
#include "presentation/overlay/presentation_gate.h"
#include "script/bind/script_globals.h"
#include "script/bind/speech_natives.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"

namespace multianim_seams_wiring_local {
// The reaction slot a dead ball empties (the ball's dead step runs it
// outside live play only).
constexpr int32_t kDeadBallReactionSlot = 12;
}  // namespace multianim_seams_wiring_local

void Main_InstallMultiAnimSeamsWiring() {
  using main_wiring::Fill;
  MULTIANIM_SEAMS seams = *MultiAnim_GetSeams();
  // The guard turn: at the player, the angle between his way to the basket
  // and his way to the defender; its only reader takes its size.
  Fill(seams.Rules_GetGuardTurn, &Rules_GetAngleOffBasketLine);
  Fill(seams.CourtEval_ClearDeadBallReactions,
       [] { MultiAnim_WithdrawSlotEverywhere(multianim_seams_wiring_local::kDeadBallReactionSlot); });
  Fill(seams.Camera_RequestCut, &Camera_RequestCut);
  Fill(seams.Script_IsGlobalSet, &Script_IsGlobalSet);
  // The users' lowest load, as the presentation gate answers it.
  Fill(seams.Presentation_GetLowestUserValue, &Overlay_GetLowestUserValue);
  Fill(seams.Script_SetGlobalNumber, &Script_SetGlobalNumber);
  Fill(seams.Script_GetGameFlowWord, &Script_GetGameFlowWord);
  MultiAnim_SetSeams(&seams);
}
