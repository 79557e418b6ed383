#include "shell/main/wiring/overlay_services.h"

#include <cmath>
#include <cstring>

#include "audio/speech/commentary_player.h"
#include "camera/core/camera_lens.h"
#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"
#include "camera/core/occlusion.h"
#include "frontend/pages/ingame_pages.h"
#include "frontend/pages/player_of_the_game.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/events/event_handlers.h"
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
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/overlay/replay_queries.h"
#include "presentation/overlay/pressbook/photo_spots.h"
#include "presentation/overlay/pressbook/pressbook_capture.h"
#include "presentation/overlay/pressbook/pressbook_pages.h"
#include "presentation/replay/capture_store.h"
#include "presentation/replay/clip_store.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/highlight_reel.h"
#include "presentation/replay/replay_documents.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "presentation/overlay/subject_featured.h"
#include "presentation/overlay/team_outcomes.h"
#include "presentation/overlay/telemetry.h"
#include "render/command/render_targets.h"
#include "render/effects/screen_transition.h"
#include "render/view/view.h"
#include "shell/main/wiring/wiring_fill.h"
#include "shell/match/match_frame.h"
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

// The pressbook's piece waiting for the clip store: one write runs at a
// time, so one completion is enough.
void (*pressbook_done)(int32_t clip_id) = nullptr;

void PressbookClipStored(int32_t file_number, int32_t) {
  void (*done)(int32_t) = pressbook_done;
  pressbook_done = nullptr;
  if (done) done(file_number);
}

// The clip is the page's: its file number is the index the page will take.
int32_t StorePressbookPiece(int32_t category, float t0, float t1, void (*done)(int32_t clip_id)) {
  if (pressbook_done || Replay_IsClipStoreBusy()) return 0;
  pressbook_done = done;
  const int32_t page = Overlay_GetPressbookPageCount();
  Replay_WriteClip(category, &PressbookClipStored, page, page + 1, t0, t1);
  return 1;
}

// A history node lies in the live recording as the frame whose value is its
// elapsed-time stamp.
float PressbookCaptureTime(const DIRECTOR_EVENT* node) {
  if (!node) return -1.0f;
  uint32_t bits;
  std::memcpy(&bits, &node->elapsed_time, sizeof bits);
  return Replay_GetFrameTime(Replay_GetLiveStream(), bits);
}

CAMERA_OBJECT& PhotoCamera() {
  static CAMERA_OBJECT camera;
  return camera;
}

const CAMERA_GAME_OBJECT* PhotoSubject(const GAME_ACTOR* actor) {
  return reinterpret_cast<const CAMERA_GAME_OBJECT*>(actor);
}

// The photo camera stands where the solver put it, follows the subjects
// with the framing preset, then looks at the solver's focus at the height
// the subjects gave it. The camera reaches a subject through the overlay's
// object points; while it has none it would frame the floor, so the
// solver's own height (the subject's reference point) stands.
void FramePhoto(const float position[4], const float focus[4], const GAME_ACTOR* a, const GAME_ACTOR* b,
                int32_t preset, PHOTO_CAMERA_FRAME* out) {
  CAMERA_OBJECT& c = PhotoCamera();
  Camera_ResetObject(&c);
  if (b) Camera_SetFocusObjects2(&c.focus, PhotoSubject(a), PhotoSubject(b));
  else Camera_SetFocusObject(&c.focus, PhotoSubject(a));
  const KZVECTOR4 eye{position[0], position[1], position[2], 1.0f};
  Camera_SetPositionPoint(&c.position, &eye, &c);
  Camera_SetFramingPreset(&c.focus, preset);
  Camera_UpdateCamera(&c);
  const float height = Camera_GetServices().Overlay_GetObjectPoint ? c.pipeline.running.focus.y : focus[1];
  const KZVECTOR4 look{focus[0], height, focus[2], 1.0f};
  Camera_SetFocusPoint(&c.focus, &look);
  Camera_UpdateCamera(&c);
  const CAMERA_STATE& s = c.pipeline.running;
  const float shot[2][4] = {{s.eye.x, s.eye.y, s.eye.z, 1.0f}, {s.focus.x, s.focus.y, s.focus.z, 1.0f}};
  std::memcpy(out->position, shot[0], sizeof(out->position));
  std::memcpy(out->focus, shot[1], sizeof(out->focus));
  // The record's field of view is the vertical one; the lens is 36 mm wide.
  const float aspect = Overlay_GetPressbookServices().Display_GetAspect ? Overlay_GetPressbookServices().Display_GetAspect()
                                                                       : 16.0f / 9.0f;
  const float focal = s.focal_length > 0.0f ? s.focal_length : 40.0f;
  out->field_of_view = 2.0f * std::atan(18.0f / (focal * aspect)) * 57.29578f;
  out->lens = focal;
}

// The subject's reference point (the presentation's bone slot 2) seen from
// the eye: hidden when a sphere swept from the eye meets scenery first.
int32_t SceneryHidesActor(const float from[4], const GAME_ACTOR* actor) {
  float point[4];
  Overlay_GetSubjectPosition(actor, point);
  const KZVECTOR4 p{point[0], point[1], point[2], 1.0f}, eye{from[0], from[1], from[2], 1.0f};
  return Camera_IsSceneryBetween(&p, &eye) ? 1 : 0;
}

// A default camera given the point as its subject, stepped once and
// updated: where it stands.
void PlaceDefaultCamera(const float point[4], float out[4]) {
  static CAMERA_OBJECT camera;
  Camera_ResetObject(&camera);
  const KZVECTOR4 subject{point[0], point[1], point[2], 1.0f};
  Camera_SetFocusPoint(&camera.focus, &subject);
  Camera_AdvanceCamera(&camera, 0.0f);
  Camera_UpdateCamera(&camera);
  const KZVECTOR4& eye = camera.pipeline.running.eye;
  const float at[4] = {eye.x, eye.y, eye.z, 1.0f};
  std::memcpy(out, at, sizeof at);
}

// Event 139's photo: the acting player as subject A with his row, the
// animation event and its second word (its time), score 0 (the rules add
// to it). Our clips' photo events name the photo kind itself as their index.
void RequestEventPhoto(uint32_t index, GAME_ACTOR* actor, const ANIM_EVENT* event) {
  // A delayed photo's timer may outlive its match and its clip's package.
  if (!Replay_IsCapturing()) return;
  uint32_t second = 0;
  if (event) std::memcpy(&second, &event->time, sizeof second);
  Overlay_RequestGameplayPhoto(actor, Overlay_GetActorPlayer(actor), event, second, static_cast<int32_t>(index), 0.0f);
}

// A pressbook page drawn through its photo camera: the view in force
// before it, kept to come back to, and the page's own.
struct PAGE_VIEW {
  GFX_VIEW saved, shown;
  int32_t had_saved = 0;
};
PAGE_VIEW& PageView() {
  static PAGE_VIEW v;
  return v;
}

// The field of view is the photo lens's horizontal angle in degrees.
void BuildPageView(const float position[4], const float focus[4], const float[4], float field_of_view) {
  GFX_VIEW& view = PageView().shown;
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye = {position[0], position[1], position[2], 1.0f};
  const KZVECTOR4 at = {focus[0], focus[1], focus[2], 1.0f};
  view.LookAt(&eye, &at);
  view.SetHorizontalFov(static_cast<int32_t>(field_of_view * 65536.0f / 360.0f), 1);
}

// A page's clip: its stream posed at its play position, the match drawn
// through the page's view.
void DrawPageFrame(void* clip) {
  if (!Main_GetActiveMatch()) return;
  if (clip) Replay_ApplyPosition(static_cast<REPLAY_STREAM*>(clip));
  Main_SetMatchView(PageView().shown);
  Main_DrawMatchFrame();
}

// A page's stream copied whole into the fresh stream of its buffer.
void PreparePageClip(void* target, const void* data) {
  const auto* source = static_cast<const REPLAY_STREAM*>(data);
  if (!target || !source) return;
  Replay_ExtractSpan(static_cast<REPLAY_STREAM*>(target), source, 0.0f, Replay_GetWindowLength(source), 0, nullptr);
}

// The page's moment: the clip's frame whose value is its elapsed-time
// stamp, the clip's start when none is.
float PageClipTime(void* clip, float stamp) {
  uint32_t bits;
  std::memcpy(&bits, &stamp, sizeof bits);
  const float t = clip ? Replay_GetFrameTime(static_cast<const REPLAY_STREAM*>(clip), bits) : 0.0f;
  return t > 0.0f ? t : 0.0f;
}

// The store's current piece is its work buffer, which begins with the clip
// read last: none while a read runs or after one failed. Its size is the
// live document's, the buffer holding the history block besides.
void* CurrentPiece() {
  const REPLAY_CLIP_STORE& store = Replay_GetClipStoreState();
  if (!store.open || Replay_IsClipStoreBusy() || store.read_state != 0 || !Replay_GetClipBufferBytes()) return nullptr;
  return store.buffer_size >= PRESSBOOK_IN_GAME_ROOM ? store.buffer : nullptr;
}
int32_t CurrentPieceSize() {
  const uint32_t size = Replay_GetClipStoreState().buffer_size;
  return size >= PRESSBOOK_IN_GAME_ROOM ? static_cast<int32_t>(size - PRESSBOOK_IN_GAME_ROOM) : 0;
}

}  // namespace overlay_services_local

namespace OSVL = overlay_services_local;

void Main_InstallPressbookView() {
  PRESSBOOK_VIEW_SERVICES& view = Overlay_GetPressbookViewServices();
  // The viewer's save fetcher reads the saved pressbook being viewed.
  view.Replay_GetLoadedPressbook = [] { return reinterpret_cast<uint8_t*>(Replay_GetViewedPressbook()); };
  view.Replay_PrepareClip = &OSVL::PreparePageClip;
  view.Replay_GetClipTimeOfStamp = &OSVL::PageClipTime;
  view.Replay_SeekClip = [](void* clip, float time) { Replay_Seek(static_cast<REPLAY_STREAM*>(clip), time); };
  view.Replay_UpdateClip = [](void* clip, float dt) { Replay_Step(static_cast<REPLAY_STREAM*>(clip), dt); };
  view.Gfx_CopyCurrentView = [] { OSVL::PageView().had_saved = Gfx_CopyCurrentView(&OSVL::PageView().saved); };
  view.Gfx_RestoreView = [] { Gfx_SetView(OSVL::PageView().had_saved ? &OSVL::PageView().saved : nullptr); };
  view.Gfx_BuildCameraView = &OSVL::BuildPageView;
  view.Gfx_SetView = [] { Gfx_SetView(&OSVL::PageView().shown); };
  view.Presentation_DrawReplayFrame = &OSVL::DrawPageFrame;
  // The live pressbook's pieces: the match's clip store, open for the
  // whole match, reads a page's clip into its work buffer (the current
  // piece) without waiting; closing it for reading drops a read in flight.
  // The store has no reel of its own to reset.
  view.Replay_HoldCapture = &Replay_HoldCapture;
  view.Replay_ReleaseCapture = &Replay_ReleaseCapture;
  view.Replay_OpenStore = [] { return Replay_GetClipStoreState().open; };
  view.Replay_CloseStore = &Replay_CancelClipRead;
  view.Replay_LoadPiece = [](int32_t category, int32_t index, int32_t store_value) {
    return Replay_ReadClip(category, index, store_value, 1, 0);
  };
  view.Replay_GetCurrentPiece = &OSVL::CurrentPiece;
  view.Replay_GetCurrentPieceSize = &OSVL::CurrentPieceSize;
  view.Replay_GetCategorySize = [](int32_t category) { return static_cast<int32_t>(Replay_GetClipKindMaxSize(category)); };
  view.Replay_IsStoreOpen = [] { return Replay_GetClipStoreState().open; };
  view.Replay_IsStoreIdle = [] { return Replay_IsClipStoreBusy() ? 0 : 1; };
  view.Replay_IsStoreBusy = &Replay_IsClipStoreBusy;
  view.Replay_RelinkCurrentPiece = [] { Replay_RelinkStorePiece(); };
}


void Main_InstallPhotoEvents() {
  PLAYER_EVENT_SERVICES events = Player_GetEventServices();
  main_wiring::Fill(events.run_court_effect, &OSVL::RequestEventPhoto);
  // A delayed photo is scheduled only while one could be taken.
  main_wiring::Fill(events.may_start_court_effect, [](uint32_t, GAME_ACTOR*, const ANIM_EVENT*) {
    return Replay_IsCapturing() && !Replay_IsReelPlaying() ? 1 : 0;
  });
  Player_SetEventServices(&events);
}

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
  // The pressbook's photos: the live recording's capture, the clip store's
  // pressbook pieces and a photo camera of its own.
  presentation.Overlay_ResetPressbookCapture = &Overlay_ResetPressbookCapture;
  presentation.Overlay_UpdatePressbookCapture = &Overlay_UpdatePressbookCapture;
  presentation.Overlay_ClearPressbookCapture = &Overlay_ClearPressbookCapture;
  PRESSBOOK_SERVICES& pressbook = Overlay_GetPressbookServices();
  pressbook.Replay_IsReelPlaying = &Replay_IsReelPlaying;
  pressbook.Replay_IsCapturing = &Replay_IsCapturing;
  pressbook.Replay_IsStoreBusy = &Replay_IsClipStoreBusy;
  pressbook.Replay_GetCaptureTime = &OSVL::PressbookCaptureTime;
  pressbook.Replay_StorePiece = &OSVL::StorePressbookPiece;
  pressbook.Replay_GetStoreValue = [] { return static_cast<int32_t>(Replay_GetClipBufferBytes()); };
  pressbook.Camera_ResetPhotoCamera = [] { Camera_ResetObject(&OSVL::PhotoCamera()); };
  pressbook.Camera_FramePhoto = &OSVL::FramePhoto;
  Main_InstallPressbookView();
  pressbook.Rules_GetPeriod = &Rules_GetCurrentPeriod;
  pressbook.Rules_GetGameClock = &Rules_GetGameClock;
  // The solver's and the spots' sight tests sweep through the scenery; the
  // fallback placement asks a default camera; the ball is the current one.
  pressbook.Camera_IsActorHidden = [](const float from[4], const GAME_ACTOR* actor, int32_t, int32_t) {
    return OSVL::SceneryHidesActor(from, actor);
  };
  pressbook.Camera_TestSightToActor = &OSVL::SceneryHidesActor;
  pressbook.Camera_PlaceDefault = &OSVL::PlaceDefaultCamera;
  pressbook.Ball_GetPosition = [](float out[4]) {
    const GAME_BALL* b = Ball_GetCurrentBall();
    if (!b) return 0;
    std::memcpy(out, b->position, sizeof(float) * 4);
    return 1;
  };
  // The league the broadcast quotes: the notable traded players of the
  // match subjects and the standings built at each begin.
  presentation.Overlay_FindNotableRecord = [](const TEAMDATA* team, int32_t* slot, const PLAYERDATA** player) {
    return static_cast<const void*>(Overlay_FindNotableRecord(team, slot, player));
  };
  presentation.Overlay_FindNotableRecordAny = [](const TEAMDATA* team, int32_t* slot, const PLAYERDATA** player) {
    return static_cast<const void*>(Overlay_FindNotableRecordAny(team, slot, player));
  };
  // The breaks' promos advertise the week's best games around the league as
  // the featured games are picked, in a draw of their own (first).
  presentation.Overlay_FillPromoGames = [](const void** list, int32_t count) {
    Overlay_PickFeaturedGames(count, reinterpret_cast<const SCHEDULE_GAME**>(list));
  };
  presentation.Overlay_FillFeaturedGames = presentation.Overlay_FillPromoGames;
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
