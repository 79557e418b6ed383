// The scorebugs historic matchups wear for their era: the eighties bar
// (seasons 1980-1999) is a reduced main-game scorebug, with its in and out,
// stat flashes on ten channels, the two-stage banner and the shot-clock
// countdown, and no timeout panel, dimming or score cues; the sixties bar
// (the 1960s, and a second look for the 1970s) shows one notification at a
// time in one of three looks, and the banner, with no shot clock.
#pragma once
#include <cstdint>

#include "presentation/overlay/scorebug/scorebug.h"

constexpr int32_t SCOREBUG_KIND_SIXTIES = 9;
constexpr int32_t SCOREBUG_KIND_SEVENTIES = 10;  // the sixties bar's second look
constexpr int32_t SCOREBUG_KIND_EIGHTIES = 11;
constexpr int32_t SCOREBUG_EIGHTIES_CHANNELS = 10;
constexpr uint32_t SCOREBUG_EIGHTIES_SCENE = 0xd01871ceu;
constexpr uint32_t SCOREBUG_SIXTIES_SCENE = 0xae442b73u;
constexpr uint32_t SCOREBUG_SEVENTIES_SCENE = 0x2b9f37d3u;
constexpr uint32_t SCOREBUG_EIGHTIES_LOOK_NODE = 0xc5041285u;
constexpr uint32_t SCOREBUG_SIXTIES_LOOK_NODE = 0x1fd104c6u;
constexpr uint32_t SCOREBUG_SEVENTIES_LOOK_NODE = 0xf07621a7u;
constexpr uint32_t SCOREBUG_EIGHTIES_FLASH_MODEL = 0x47c8fa42u;
constexpr uint32_t SCOREBUG_EVENT_FLASH_START = 0xa3490293u;
constexpr uint32_t SCOREBUG_EVENT_FLASH_END = 0xc657fd7eu;
constexpr uint32_t SCOREBUG_EVENT_PERIOD_CUE = 0xbb89640eu;
// Initialised on the look node's sub-elements when a flash shows.
constexpr uint32_t SCOREBUG_EIGHTIES_SWITCH_VALUE = 0x656ac9cdu;

class SCOREBUG_EIGHTIES final : public SCOREBUG_BASE {
 public:
  void Reset() override;
  void Stop() override { ResetState(); }
  void Update(float dt) override;
  void SetLayoutValue(int32_t value) override;
  void SetPriority(int32_t value) override;

  void ResetState();
  // Only channels up to 9 and arguments up to 25 (the rules' operation).
  void PostNotification(int32_t channel, int32_t argument, float duration);
  void ShowBanner(float first, float second);
  int32_t IsNotificationActive() const;
  void CuePeriod();
  void ClearFinishedChannels();

  struct CHANNEL {
    int32_t shown;
    float timer;
  };
  int32_t state = 1;  // 1 hidden, 2 shown
  float threshold = 8.0f;
  int32_t armed = 1;
  void* flash_model = nullptr;
  CHANNEL channels[SCOREBUG_EIGHTIES_CHANNELS] = {};
  int32_t pending_channel = 0;
  int32_t pending_argument = 0;
  float pending_duration = 0.0f;
  float banner_first = 0.0f;
  float banner_second = 0.0f;
  int32_t priority = 9;

 private:
  OVERLAY_ELEMENT* Element() const;
  void Send(uint32_t event) const;
  void EndChannel(int32_t channel);
  void ShowNotification(OVERLAY_ELEMENT* element);
  void Tick(float dt);
  void StepShotClock();
};

class SCOREBUG_SIXTIES final : public SCOREBUG_BASE {
 public:
  void Reset() override;
  void Stop() override { ResetState(); }
  void Update(float dt) override;
  void SetLayoutValue(int32_t value) override;
  void SetPriority(int32_t value) override;

  void ResetState();
  void ShowBanner(float first, float second);
  int32_t IsNotificationActive() const { return notification_active; }
  // The rules' post: ignored while one shows, runs or the clipboard holds it.
  void PostNotification(int32_t look_index, float duration);
  uint32_t Scene() const { return second_look ? SCOREBUG_SEVENTIES_SCENE : SCOREBUG_SIXTIES_SCENE; }

  int32_t state = 1;
  int32_t notification_active = 0;
  float notification_timer = 0.0f;
  int32_t pending_look = 0;
  float pending_duration = 0.0f;
  float banner_first = 0.0f;
  float banner_second = 0.0f;
  int32_t priority = 9;
  int32_t second_look = 0;  // the manager's kind was 10 at the reset

 private:
  OVERLAY_ELEMENT* Element() const;
  void Send(uint32_t event) const;
};

// The look of an eighties flash argument: 31 + n for n in 1..25, else -1;
// of a sixties look index: 56 + n (57..59), or 59 + n (60..62) in the second
// look, for n in 1..3, else -1.
int32_t Overlay_GetEightiesArgumentLook(int32_t argument);
int32_t Overlay_GetSixtiesLook(int32_t look_index, int32_t second_look);

SCOREBUG_BASE* Overlay_GetEightiesScorebug();
SCOREBUG_BASE* Overlay_GetSixtiesScorebug();
// The current era scorebug, or null while another kind or none runs.
SCOREBUG_EIGHTIES* Overlay_GetEighties();
SCOREBUG_SIXTIES* Overlay_GetSixties();
// The rules' operation: only while the manager's kind is 9 or 10.
void Overlay_ScriptPostSixtiesNotification(int32_t look_index, float duration);
