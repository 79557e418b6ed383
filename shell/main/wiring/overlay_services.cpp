#include "shell/main/wiring/overlay_services.h"

#include <cmath>

#include "audio/speech/commentary_player.h"
#include "frontend/pages/ingame_pages.h"
#include "frontend/pages/player_of_the_game.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/rules/flow/match_clock.h"
#include "league/game_mode/season/living_season.h"
#include "net/config/online_config.h"
#include "online/input/controller_slots.h"
#include "online/upload/online_upload.h"
#include "presentation/overlay/match_presentation.h"
#include "presentation/overlay/overlay_schedule.h"
#include "presentation/overlay/overlay_standings.h"
#include "presentation/overlay/player_lookups.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/overlay/replay_queries.h"
#include "presentation/overlay/pressbook/pressbook_capture.h"
#include "presentation/replay/highlight_reel.h"
#include "presentation/overlay/subject_featured.h"
#include "presentation/overlay/team_outcomes.h"
#include "presentation/overlay/telemetry.h"
#include "render/effects/screen_transition.h"
#include "shell/match/match_screen.h"
#include "shell/timed/screen_fade.h"

namespace overlay_services_local {

// The presentation's eleven cached joints on the standard skeleton: the
// root, the spine, the chest (the photo's reference point), the neck, the
// head, then the hands, elbows and feet, side A before side B.
constexpr int32_t kJointBones[OVERLAY_POSE_JOINTS] = {
    ANIM_JOINT_PELVIS,  ANIM_JOINT_SPINE,  ANIM_JOINT_CHEST,   ANIM_JOINT_NECK,   ANIM_JOINT_HEAD,  ANIM_JOINT_HAND_A,
    ANIM_JOINT_HAND_B,  ANIM_JOINT_ELBOW_A, ANIM_JOINT_ELBOW_B, ANIM_JOINT_FOOT_A, ANIM_JOINT_FOOT_B};

int32_t JointBone(int32_t joint) { return joint >= 0 && joint < OVERLAY_POSE_JOINTS ? kJointBones[joint] : -1; }

// The live actor's world matrix of a cached joint; null when it has no pose.
const ACTOR_MATRIX* LiveJoint(const GAME_ACTOR* actor, int32_t joint) {
  const int32_t bone = JointBone(joint);
  return actor && actor->pose && bone >= 0 ? &actor->pose[bone] : nullptr;
}

}  // namespace overlay_services_local

namespace OSVL = overlay_services_local;

void Main_InstallOverlayServices() {
  OVERLAY_GATE_SERVICES& gate = Overlay_GetGateServices();
  gate.FrontEndPage_IsPresentationOff = &FrontEndPage_IsPresentationOff;
  gate.Online_IsControllerSlotFree = &Online_IsLocalController;
  gate.Online_GetInputPressed = [](int32_t slot) { return Online_GetInputPressed(slot, 0); };
  OVERLAY_TELEMETRY_SERVICES& telemetry = Overlay_GetTelemetryServices();
  telemetry.Tangler_GetServiceValue = &Tangler_GetConfigValue;
  telemetry.Online_GetSignedInUserId = &Online_GetSignedInUserId;
  telemetry.Online_UploadContent = &Online_UploadContent;
  telemetry.Main_IsMatchRunning = &Main_IsMatchRunning;
  // The match presentation's links, the commentary queue's clear and the
  // player of the game; subjects, pressbook, speech index and the UI
  // handler are not built yet.
  OVERLAY_PRESENTATION_SERVICES& presentation = Overlay_GetPresentationServices();
  presentation.Rules_GetGameClockNode = [] { return static_cast<const void*>(Rules_GetGameClockTimer()); };
  presentation.Rules_GetShotClockNode = [] { return static_cast<const void*>(Rules_GetShotClockTimer()); };
  presentation.Audio_ClearCommentaryQueue = &Audio_ClearCommentaryQueue;
  presentation.Main_GetMatchValueOrDefault = &Main_GetMatchValueOrDefault;
  presentation.FrontEnd_PickPlayerOfTheGame = &FrontEnd_PickPlayerOfTheGame;
  // The pressbook's photos: the replay store and capture are not built, so
  // its capture entries stay empty (capture off: no photo is taken).
  presentation.Overlay_ResetPressbookCapture = &Overlay_ResetPressbookCapture;
  presentation.Overlay_UpdatePressbookCapture = &Overlay_UpdatePressbookCapture;
  presentation.Overlay_ClearPressbookCapture = &Overlay_ClearPressbookCapture;
  PRESSBOOK_SERVICES& pressbook = Overlay_GetPressbookServices();
  pressbook.Replay_IsReelPlaying = &Replay_IsReelPlaying;
  pressbook.Rules_GetPeriod = &Rules_GetCurrentPeriod;
  pressbook.Rules_GetGameClock = &Rules_GetGameClock;
  // The league the broadcast quotes: the notable traded players of the
  // match subjects and the standings built at each begin.
  presentation.Overlay_FindNotableRecord = [](const TEAMDATA* team, int32_t* slot, const PLAYERDATA** player) {
    return static_cast<const void*>(Overlay_FindNotableRecord(team, slot, player));
  };
  presentation.Overlay_FindNotableRecordAny = [](const TEAMDATA* team, int32_t* slot, const PLAYERDATA** player) {
    return static_cast<const void*>(Overlay_FindNotableRecordAny(team, slot, player));
  };
  presentation.Overlay_FillFeaturedGames = [](const void** list, int32_t count) {
    Overlay_PickFeaturedGames(count, reinterpret_cast<const SCHEDULE_GAME**>(list));
  };
  presentation.Overlay_RankConferenceStandings = &Overlay_RankConferenceStandings;
  presentation.Overlay_BuildConferenceTables = &Overlay_BuildConferenceTables;
  presentation.Overlay_BuildDivisionTables = &Overlay_BuildDivisionTables;
  // The hub: the packages go through the match's shared cache (its
  // defaults); the screen transition, the fade and the living season.
  OVERLAY_HUB_SERVICES& hub = Overlay_GetHubServices();
  hub.Gfx_StopScreenTransition = &Gfx_StopScreenTransition;
  hub.Main_IsScreenFadeRunning = &Main_IsScreenFadeActive;
  hub.GameMode_IsLivingSeasonGame = &GameMode_IsLivingSeasonGame;
  hub.Overlay_FillOutcomeIndications = &Overlay_FillOutcomeIndications;
  hub.Overlay_ClearOutcomeIndications = &Overlay_ClearOutcomeIndications;
  // The replay-aware pose queries' live answers: the actors' own world
  // matrices (their root record has no live reader, so it stays empty).
  OVERLAY_REPLAY_QUERY_SERVICES& pose = Overlay_GetReplayQueryServices();
  pose.Overlay_GetJointBone = &OSVL::JointBone;
  pose.Overlay_GetTeamRecordOf = &Overlay_GetTeamRecordOf;
  pose.Overlay_GetLiveJointPosition = [](const GAME_ACTOR* actor, int32_t joint, float out[4]) {
    const ACTOR_MATRIX* m = OSVL::LiveJoint(actor, joint);
    for (int32_t i = 0; i < 3; ++i) out[i] = m ? m->m[3][i] : 0.0f;
    out[3] = 1.0f;
  };
  pose.Overlay_TransformLiveDirection = [](const GAME_ACTOR* actor, int32_t joint, const float in[4], float out[4]) {
    out[0] = out[1] = out[2] = out[3] = 0.0f;
    const ACTOR_MATRIX* m = OSVL::LiveJoint(actor, joint);
    if (!m) return;
    // Row vectors: the direction times the rotation rows.
    for (int32_t c = 0; c < 3; ++c) out[c] = in[0] * m->m[0][c] + in[1] * m->m[1][c] + in[2] * m->m[2][c];
    const float length = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
    if (length > 0.0f)
      for (int32_t c = 0; c < 3; ++c) out[c] /= length;
  };
  pose.Overlay_GetLiveHeading = [](const GAME_ACTOR* actor, uint16_t* out) {
    *out = static_cast<uint16_t>(Anim_GetActorFacing(actor));
  };
  // Live play has no footage ahead to measure: the heading of the
  // actor's velocity now, 0 standing still.
  pose.Overlay_GetLiveMoveHeading = [](const GAME_ACTOR* actor, uint16_t* out, float) {
    KZVECTOR4 v = {};
    Anim_GetPhysicsVelocity(actor, &v);
    *out = static_cast<uint16_t>(static_cast<int32_t>(Util_Atan2Angle16(v.x, v.z)));
  };
}
