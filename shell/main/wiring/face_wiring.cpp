// The expression layer's faces: every actor's face-clip player is the
// presentation's, which starts, ends and reports the layer's clips; the
// face table in use follows the presentation's blocked state and the
// player detail level (the menu setting the faces read). The table is
// taken as installed and only its empty entries are filled.
#include "gameplay/teamai/gaze/expression_layer.h"
#include "league/game_mode/settings/general_options.h"
#include "presentation/events/face_players.h"
#include "presentation/overlay/overlay_frame.h"
#include "presentation/overlay/presentation_gate.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"

void Main_InstallFaceWiring() {
  using main_wiring::Fill;
  EXPRESSION_SERVICES faces = TeamAI_GetExpressionServices();
  Fill(faces.Presentation_PlayFaceClip, &Presentation_PlayFaceClip);
  Fill(faces.reset_face_player, &Presentation_ResetFacePlayer);
  Fill(faces.is_face_clip_done, &Presentation_IsFaceClipDone);
  Fill(faces.face_player, &Presentation_GetFacePlayer);
  Fill(faces.presentation_blocked, &Overlay_IsPresentationBlocked);
  Fill(faces.menu_setting, &GameMode_GetPlayerDetailLevel);
  TeamAI_SetExpressionServices(&faces);
}
