// The scorebug of every full game: the "NewScorebug" scene on overlay
// layer 1, brought in and out with play, with thirteen notification
// channels (stat flashes and the timeout panel slide out of the bar), a
// two-stage banner, a shot-clock countdown, score-change cues per team and
// a dimming while the ball holder is behind the bar on screen. The scene's
// own bindings show the scores, clock and names; this decides when things
// appear and which parts are visible.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "presentation/overlay/scorebug/scorebug.h"

struct TEAMDATA;

constexpr int32_t SCOREBUG_CHANNELS = 13;
constexpr int32_t SCOREBUG_TIMEOUT_CHANNEL = 12;
constexpr int32_t SCOREBUG_EXTRA_MODELS = 5;
constexpr uint32_t SCOREBUG_MAIN_SCENE = Util_HashNameConst("NewScorebug");
constexpr uint32_t SCOREBUG_TINT_PARAMETER = 0xd45246a1u;

// Scene events of the main-game scorebug.
constexpr uint32_t SCOREBUG_EVENT_ENTER_NOTIFICATION = 0xa7299fdbu;
constexpr uint32_t SCOREBUG_EVENT_LEAVE_NOTIFICATION = 0xc2376036u;
constexpr uint32_t SCOREBUG_EVENT_SHOT_CLOCK_STEP = 0xfa0dc743u;
constexpr uint32_t SCOREBUG_EVENT_SHOT_CLOCK_EXPIRED = 0xb3dd2d30u;
constexpr uint32_t SCOREBUG_EVENT_FIRST_TEAM_TWO = 0x0daa5b22u;
constexpr uint32_t SCOREBUG_EVENT_FIRST_TEAM_THREE = 0xb8bf6524u;
constexpr uint32_t SCOREBUG_EVENT_SECOND_TEAM_TWO = 0xbde36f73u;
constexpr uint32_t SCOREBUG_EVENT_SECOND_TEAM_THREE = 0xa4634d72u;
constexpr uint32_t SCOREBUG_EVENT_COACH_DUNK = 0xe9fe7b1au;
constexpr uint32_t SCOREBUG_EVENT_RULE_CUE_A = 0x2dc56307u;
constexpr uint32_t SCOREBUG_EVENT_FRONT_END_CUE_B = 0x26ee9d03u;
// The scene's "SCOREBUG" UI event's two sub-events.
constexpr uint32_t SCOREBUG_UI_PANELS_FINISHED = 0xf967d740u;
constexpr uint32_t SCOREBUG_UI_RESHOW = 0x3baf4078u;

struct SCOREBUG_CHANNEL_ROW {
  uint32_t start_event;
  uint32_t end_event;
  uint32_t panel_model;    // resource name hash, 0: none
  uint32_t panel_element;  // 0: none
};
const SCOREBUG_CHANNEL_ROW& Overlay_GetScorebugChannelRow(int32_t channel);
// The zero-terminated sub-model list of channels 1..9, and the visible
// sub-element list of channels 5..9 (null for the others).
const uint32_t* Overlay_GetScorebugPartList(int32_t channel);
const uint32_t* Overlay_GetScorebugElementList(int32_t channel);
// The look of a notification argument: 6 + n for n in 1..25, else -1.
int32_t Overlay_GetScorebugArgumentLook(int32_t argument);
// The tint's packed colour: red, green and blue 255, alpha x 255 rounded
// into the top byte.
uint32_t Overlay_GetScorebugTintColour(float alpha);
// Whether the screen point lies inside a node of w x h layout units (a
// layout of 853 x 480) placed from (x, y) into the screen's 90 % area.
int32_t Overlay_IsPointInsideBar(float px, float py, float x, float y, float w, float h, float screen_w,
                                 float screen_h);

class SCOREBUG_MAIN_GAME final : public SCOREBUG_BASE {
 public:
  void Reset() override;
  void Stop() override { ResetState(); }
  void Update(float dt) override;
  void SetLayoutValue(int32_t value) override;
  void SetPriority(int32_t value) override;

  void ResetState();
  void PostNotification(int32_t channel, int32_t argument, float duration);
  void ShowBanner(float first, float second);
  int32_t IsNotificationActive() const;
  void ShowTimeoutPanel(int32_t value);
  void HideTimeoutPanel();
  void CueScoreChange(int32_t points, int32_t first_team);
  void CueCoachDunkUnlock();
  void CueRuleA();
  void CueFrontEnd();
  void TestBallHolderOverlap();
  void ClearFinishedChannels();
  void RequestReshow();
  // Side 1 home, else away; nothing while a team is anchored. Its best run
  // of at least 8 gives the three figures.
  void AnchorTeam(int32_t side);
  // Each recomputes the figures of the anchored team first.
  float GetTeamRunValue();
  int32_t GetTeamRunCount(const TEAMDATA* team);

  struct CHANNEL {
    int32_t shown;
    float timer;
  };
  int32_t state = 1;
  int32_t replay_flag = 0;
  int32_t dimmed = 0;
  int32_t timeout_value = 0;
  float threshold = 8.0f;
  int32_t armed = 1;
  CHANNEL channels[SCOREBUG_CHANNELS] = {};
  void* channel_models[SCOREBUG_CHANNELS] = {};
  int32_t models_ready = 0;
  int32_t reshow_request = 0;
  int32_t leave_request = 0;
  int32_t pending_channel = 0;
  int32_t pending_argument = 0;
  float pending_duration = 0.0f;
  float banner_first = 0.0f;
  float banner_second = 0.0f;
  void* extra_models[SCOREBUG_EXTRA_MODELS] = {};
  void* scene = nullptr;
  int32_t priority = 9;
  float team_run_value = 0.0f;
  const TEAMDATA* anchored_team = nullptr;
  int32_t anchored_side = 0;  // 0 home, 1 away
  int32_t team_run_count = 0;
  int32_t team_run_index = 0;

 private:
  OVERLAY_ELEMENT* Element() const;
  void Send(uint32_t event) const;
  void EndChannel(int32_t channel);
  void LoadScene();
  void FindChannelModels();
  void ShowNotification();
  void Tick(float dt);
  void Tint(float alpha);
  void StepShotClock();
  int32_t Wanted() const;
  int32_t ShotClockShown() const;
  void ComputeTeamRun();
};

SCOREBUG_BASE* Overlay_GetMainGameScorebug();
// The current main-game scorebug, or null while another kind or none runs.
SCOREBUG_MAIN_GAME* Overlay_GetMainGame();
// The rules' operations of the main-game scorebug.
void Overlay_ScriptAnchorTeam(int32_t side);
void Overlay_ScriptSetReplayFlag(int32_t value);
void Overlay_ScriptCueRuleA();
// The scene's "SCOREBUG" UI event with its sub-event.
void Overlay_RouteScorebugUiEvent(uint32_t sub_event);
// The "timeout" group's element callback: writes the sub-element's visible
// word; 1 when the sub-element is one of the panel's.
int32_t Overlay_ScorebugTimeoutCallback(uint32_t sub_element, int32_t* visible);
