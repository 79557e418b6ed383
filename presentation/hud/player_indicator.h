// The player indicator, the coloured ring under every user-controlled
// player with his turbo and fatigue bars and a short flash when it first
// shows, and the name plate, the player's name near his feet for 2.25 s when
// he becomes the player of interest. Both are world-pass HUD components over
// the court-player walk. Main thread only.
#pragma once
#include <cstdint>

#include "presentation/hud/hud_components.h"

struct GFX_SCENE_INSTANCE;

constexpr float PRESENTATION_INDICATOR_FLASH_TIME = 0.6666667f;
constexpr float PRESENTATION_NAME_SHOWN_TIME = 2.25f;
// The localised text of a name plate by player-name mode (0..2), remote
// and duplicate-name flags; 0 (nothing printed) for mode 3 and above.
uint32_t Presentation_GetNameTextId(int32_t mode, int32_t remote, int32_t duplicate);

class PlayerIndicatorComponent : public PlayerIconComponent {
 public:
  struct RECORD {
    GAME_ACTOR* actor = nullptr;
    int32_t state = 0;  // 0 hidden, 2 shown
    float pulse = 0.0f;  // turbo pulse time
    float flash = 0.0f;
  };
  void Create() override;
  void Release() override;
  void Update(float dt) override;
  void Draw() override;
  int32_t IsVisible(GAME_ACTOR* actor) override;
  const RECORD& GetRecord(int32_t slot) const { return records_[slot]; }

 private:
  RECORD records_[PRESENTATION_HUD_SLOTS];
  GFX_SCENE_INSTANCE* scene_ = nullptr;
  GFX_SCENE_INSTANCE* flash_scene_ = nullptr;
};

class PlayerNameComponent : public PlayerIconComponent {
 public:
  struct RECORD {
    GAME_ACTOR* actor = nullptr;
    int32_t shown = 0;
    float width_factor = 0.0f;  // written by the text callback
    float spare = 0.0f;
    int32_t remote = 0;
    int32_t duplicate = 0;
    float time = 0.0f;
    int32_t had_ball = 0;
  };
  void Create() override;
  void Release() override;
  void Update(float dt) override;
  void Draw() override;
  int32_t IsVisible(GAME_ACTOR* actor) override;
  float GetShownTime(GAME_ACTOR* actor) override;
  float GetScale(GAME_ACTOR* actor) override;
  const RECORD& GetRecord(int32_t slot) const { return records_[slot]; }
  // The text id the plate of that slot prints now (0 for none).
  uint32_t GetTextId(int32_t slot) const;

 private:
  void Reset(int32_t slot, GAME_ACTOR* actor);
  int32_t IsRemote(GAME_ACTOR* actor) const;
  RECORD records_[PRESENTATION_HUD_SLOTS];
};

PlayerIndicatorComponent& Presentation_GetPlayerIndicatorComponent();
PlayerNameComponent& Presentation_GetPlayerNameComponent();
