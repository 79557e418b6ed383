// The player indicator, the coloured ring under every user-controlled
// player with his turbo and fatigue bars and a short flash when it first
// shows, and the name plate, the player's name near his feet for 2.25 s when
// he becomes the player of interest. Both are world-pass HUD components over
// the court-player walk. Main thread only.
#pragma once
#include <cstdint>

#include "presentation/hud/hud_components.h"

struct GFX_SCENE_INSTANCE;
struct MENU_ELEMENT_CONTEXT;
struct MENU_LAYOUT;

constexpr float PRESENTATION_INDICATOR_FLASH_TIME = 0.6666667f;
constexpr float PRESENTATION_NAME_SHOWN_TIME = 2.25f;
// The localised text of a name plate by player-name mode (0..2), remote
// and duplicate-name flags; 0 (nothing printed) for mode 3 and above.
uint32_t Presentation_GetNameTextId(int32_t mode, int32_t remote, int32_t duplicate);
// The plate's layout, its element and the element's text part.
constexpr const char* PRESENTATION_NAME_LAYOUT = "indicator_name_text";
constexpr const char* PRESENTATION_NAME_PART = "NAME";

// Draws the layout's element `element_hash` with its animation time at the
// GUI view's point (x, y): the layout's flat view with its viewport scaled
// by 1/sx and 1/sy, the point mapped linearly from the GUI view's viewport
// to that one, the element placed there z further from the eye, and the
// layout drawn through that view at the GUI view's depth range (its icon
// depth bias); the view current before is current again after.
void Presentation_DrawTextLayoutAt(MENU_LAYOUT* layout, uint32_t element_hash, float time, float sx, float sy, float x,
                                   float y, float z);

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
  // The slot whose plate is being drawn, -1 between plates.
  int32_t GetDrawingSlot() const { return drawing_slot_; }
  MENU_LAYOUT* GetLayout() const { return layout_; }
  // The layout's text row: prints the name text of the slot being drawn
  // into the element's text and keeps the text's width factor.
  static void PrintName(const MENU_ELEMENT_CONTEXT* context);

 private:
  void Reset(int32_t slot, GAME_ACTOR* actor);
  int32_t IsRemote(GAME_ACTOR* actor) const;
  RECORD records_[PRESENTATION_HUD_SLOTS];
  MENU_LAYOUT* layout_ = nullptr;
  int32_t drawing_slot_ = -1;
};

PlayerIndicatorComponent& Presentation_GetPlayerIndicatorComponent();
PlayerNameComponent& Presentation_GetPlayerNameComponent();
