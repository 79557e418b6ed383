// The GUI view and immediate-mode drawing of loading screens, dialogs and
// overlays that draw without UI scenes: coloured rectangles, sprites cut
// from one GUI texture, progress bars. The view is one static 2-D view over
// the UI canvas; GUI_EVENTHANDLER sets it up again after every display
// change. Vertices are drawn in the current view (the caller makes the GUI
// view current). Main thread only.
#pragma once
#include <cstdint>

#include "render/display/display.h"

struct GFX_TEXTURE;
struct GFX_VIEW;

constexpr uint32_t GAMETEXT_GUI_TEXTURE = 0x43EA29E8u;
constexpr int32_t GAMETEXT_GUI_SPRITE_COUNT = 5;

struct GAMETEXT_SPRITE {
  uint32_t texture_name;
  int32_t x0, y0, x1, y1;  // texel rectangle
  GFX_TEXTURE* texture;    // filled at set-up
  float u_min, v_min, u_max, v_max;
};

class GUI_EVENTHANDLER final : public DISPLAYEVENT_HANDLER {
 public:
  // 0: the display changed, the GUI set-up runs again.
  void OnDisplayChanged(int32_t generation) override;
};

GFX_VIEW* GameText_GetGuiView();
// The UI canvas with the clip rectangle y 224..-224 (x -320..320, or
// -/+224 x 16/9 in widescreen), depth -1..-1000.
void GameText_SetupGuiView();
// Registers the handler, then runs the set-up: the view, the five sprites'
// texture coordinates, the aspect factor.
void GameText_InitGui();
float GameText_GetGuiAspectFactor();
const GAMETEXT_SPRITE* GameText_GetGuiSprite(int32_t index);
// The set-up step for a caller's own sprites (a sprite whose texture is
// not loaded keeps its coordinates).
void GameText_LoadSprites(GAMETEXT_SPRITE* sprites, int32_t count);
// Records a clear of colour 0xFF000000 and depth 1.0.
void GameText_ClearView(GFX_VIEW* view);

void GameText_FillRect(uint32_t colour, float x, float y, float depth, float width, float height);
void GameText_FillRectBounds(float x0, float y0, float x1, float y1, float depth);
void GameText_DrawSprite(const GAMETEXT_SPRITE* sprite, uint32_t colour, float x, float y, float depth, float width,
                         float height);
// The fraction is clamped to 0..1.
void GameText_DrawProgressBar(int32_t highlight, float x, float y, float depth, float width, float height,
                              float fraction);
void GameText_DrawSpriteProgressBar(int32_t highlight, float x, float y, float depth, float fraction);

struct GFX_SCENE_INSTANCE;

// A white quad of half size (width x scale x / 2, height x scale y / 2)
// around the point, at its depth.
void GameText_DrawTextureCentred(const float point[3], GFX_TEXTURE* texture, float scale_x, float scale_y);
// A literal text in the default font at the position (x, y, depth) with the
// menu framework's alignment (MENU_TEXT_ALIGN_*); a scale other than 1 is
// applied about the position; the outline flag adds the drop shadow of a
// 2D text request.
void GameText_DrawText(const char16_t* text, const float position[3], float scale_x, float scale_y,
                       int32_t alignment, uint32_t colour, int32_t outline);

constexpr int32_t GAMETEXT_PROMPT_TEXTURES = 2;
// The texture of prompt pair index; a slot of 0 or more whose controller
// reports device kind 3 (the keyboard and mouse) takes the pair's
// alternate texture when it is loaded. Null for an index outside the pairs
// or a texture that is not loaded.
GFX_TEXTURE* GameText_PickPromptTexture(int32_t index, int32_t controller_slot);

// One node request of GameText_StretchScene; a list ends at part key 0.
struct GAMETEXT_STRETCH_REQUEST {
  uint32_t part_key;
  uint32_t node_hash;
  float length_x;  // 0: the node's current distance from the part's first node
  float length_y;
};
// Every node matrix of every part gets its axes scaled by (scale x, y, z),
// is turned half a turn about x and moved by the translation; then each
// request's node is placed from the part's first node along its own
// normalised axes (x by length x, y by minus length y, z by minus the z
// distance). Requests naming an absent part or node are skipped.
void GameText_StretchScene(GFX_SCENE_INSTANCE* scene, const float translation[3], const float scale[3],
                           const GAMETEXT_STRETCH_REQUEST* requests);
