// The shot meter and the shot feedback: a six-segment ring under the
// user's ball handler whose lit segments show how good a shot from his spot
// would be, and a short marker that plays when a user releases a shot in
// the best timing window. Both are world-pass HUD components drawn as
// animated scenes at the player's floor anchor. Main thread only.
#pragma once
#include <cstdint>

#include "presentation/hud/hud_components.h"

struct GFX_SCENE_INSTANCE;

constexpr int32_t PRESENTATION_METER_SEGMENTS = 6;
extern const float PRESENTATION_METER_THRESHOLDS[PRESENTATION_METER_SEGMENTS];
extern const float PRESENTATION_CONTEST_METER_THRESHOLDS[PRESENTATION_METER_SEGMENTS];
// The segment parts of "indicator_meter", in segment order.
extern const uint32_t PRESENTATION_METER_SEGMENT_PARTS[PRESENTATION_METER_SEGMENTS];

// How many thresholds the value reaches (threshold <= value).
int32_t Presentation_CountMeterThresholds(const float* thresholds, float value);
// The meter's animation time after a frame: the reached counts before and
// after it, the time so far and the frame time.
float Presentation_GetMeterTime(int32_t old_count, int32_t new_count, float time, float dt);
// The feedback's animation time for a release at t in the window
// [start, end]: 1.6833333 at the start to 2.0 at the end, clamped.
float Presentation_GetFeedbackTime(float t, float start, float end);

class ShotMeterComponent : public PlayerIconComponent {
 public:
  struct RECORD {
    GAME_ACTOR* actor = nullptr;
    int32_t shown = 0;
    float value = 0.0f;  // shot quality 0..1
    float time = 0.0f;   // animation time
  };
  void Create() override;
  void Release() override;
  void Update(float dt) override;
  void Draw() override;
  int32_t IsVisible(GAME_ACTOR* actor) override;
  // The meter value of the player now (rating 5 for the contest's shooter
  // in game state 14, else his range rating at his distance), 0..1.
  float GetMeterValue(GAME_ACTOR* actor) const;
  const RECORD& GetRecord(int32_t slot) const { return records_[slot]; }

 private:
  RECORD records_[PRESENTATION_HUD_SLOTS];
  GFX_SCENE_INSTANCE* scene_ = nullptr;
};

class ShotFeedbackComponent : public PlayerIconComponent {
 public:
  struct RECORD {
    GAME_ACTOR* actor = nullptr;
    int32_t state = 0;  // 0 hidden, 2 shown
    float time = 0.0f;
    int32_t kind = 0;  // 0 none, 1 a gameplay shot, 2 a contest shot
  };
  void Create() override;
  void Release() override;
  void Update(float dt) override;
  void Draw() override;
  int32_t IsVisible(GAME_ACTOR* actor) override;
  const RECORD& GetRecord(int32_t slot) const { return records_[slot]; }
  // The animation time Draw poses the record's scene with.
  float GetDrawTime(const RECORD& record) const;

 private:
  RECORD records_[PRESENTATION_HUD_SLOTS];
  GFX_SCENE_INSTANCE* scene_ = nullptr;
};

ShotMeterComponent& Presentation_GetShotMeterComponent();
ShotFeedbackComponent& Presentation_GetShotFeedbackComponent();
