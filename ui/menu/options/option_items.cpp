/*
 * Carries option values between the row's item object and the shared row scene. Drawing asks the
 * item for text, colour, index or range, writes scene parameters, then places, poses and draws one
 * scene node at a time. The screen boxes measured while drawing are what later clicks are tested
 * against, so a cell must have been drawn before its arrows, bar or crumbs can be hit. Clicks
 * change values through single increment and decrement steps on a held row, which may disappear
 * during a step. All cells share one row scene, one menu text object and one record of the slider
 * fill's original scale, so what one cell sets there stays until the next cell sets it again.
 */
#include "ui/menu/options/option_items.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/font/text.h"
#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "engine/text/format.h"
#include "render/model/model.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"
#include "ui/menu/options/option_draw.h"
#include "render/scene/scene_text.h"
#include "ui/menu/draw/text_draw.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sounds.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/hint_text.h"

namespace option_items_local {

// Passed to the heap both when a cell is allocated and when it is freed.
constexpr uint32_t kFileHash = 0x1F2FB77Bu;
constexpr uint32_t kPercentText = 0x2F81ED21u;
constexpr uint32_t kHiddenText = 0xC929C640u;
constexpr uint32_t kNameText = 0xFB222477u;
constexpr uint32_t kHeaderText = 0xFFC5942Fu;
constexpr uint32_t kToggleText = 0x55317697u;
constexpr uint32_t kSliderText = 0x603A9C5Fu;
constexpr uint32_t kIncrementSound = 0x140165D2u;
constexpr uint32_t kDecrementSound = 0x8D0324F9u;
constexpr int32_t kStepLimit = 4096;  // a value that never arrives stops here
// The row scene's nodes and their parameters.
constexpr uint32_t kRowBackground = 0x1FF661AFu, kRowBackgroundOffset = 0xFE4DF943u;
constexpr uint32_t kSelectedBackground = 0xD47AFD84u, kSelectedBackgroundOffset = 0xBDA5B685u;
constexpr uint32_t kHeaderBar = 0x950D47C0u;
constexpr uint32_t kDecrementArrow = 0x05E752EAu, kIncrementArrow = 0xFFE86F89u;
constexpr uint32_t kSliderBar = 0x90D0358Eu, kSliderBack = 0x1045C01Fu, kSliderFill = 0x085D7A0Du;
constexpr uint32_t kSliderFillScale = 0xB481B87Eu;
constexpr uint32_t kColourRoot = 0x7F1AFE43u, kOneSwatch = 0x44659B2Du, kFirstSwatch = 0x0504C6DAu,
                   kSecondSwatch = 0x9C0D9760u, kSwatchColour = 0x9015351Fu;
// The crumbs' node tables: only their first hashes are known.
constexpr uint32_t kCurrentCrumbs[OPTIONS_CRUMB_LIMIT] = {0xB0A98FA6u};
constexpr uint32_t kOtherCrumbs[OPTIONS_CRUMB_LIMIT] = {0x2B7EEC44u};
constexpr uint32_t kUiColour = 0xD45246A1u;

const MENU_OPTION_ROWS_STATE& State() { return *VelkoMenu_GetOptionRowsState(); }

// Builds a cell in main heap memory with placement new, and returns null when there is no heap or
// the allocation fails. Such a cell must be released through VelkoMenu_DeleteOptionCell, not with
// a plain delete.
template <typename T, typename... A>
OPTIONS_CELL* Make(A... args) {
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  void* memory = heap ? heap->Alloc(sizeof(T), 0, 4, kFileHash, 10) : nullptr;
  return memory ? new (memory) T(args...) : nullptr;
}

// Only the row is tested here; a row that is present must have its description set.
MENU_OPTION_ITEM_INTERFACE* Item(MENU_OPTION_ROW* row) { return row ? row->description->item : nullptr; }
// Has no null test of its own, so callers establish the row first, mostly by checking Item().
MENU_OPTION_ARGUMENT* Argument(MENU_OPTION_ROW* row) { return &row->description->argument; }

// Needs a row that has an item. With a range of 0 to 10 and a current value of 4 the result is
// 0.4.
float Fraction(MENU_OPTION_ROW* row) {
  MENU_OPTION_ITEM_INTERFACE* item = Item(row);
  MENU_OPTION_ARGUMENT* a = Argument(row);
  return VelkoMenu_SliderFraction(item->Minimum(a), item->Maximum(a), item->Current(a));
}

// A step on the held row without its own sound; false once the row is gone
// or the value stays.
bool Step(MENU_OPTION_ROW** held, MENU_PROCESS* process, bool increment) {
  if (!*held) return false;
  // The holder goes in by address because a step can empty it; callers must test it again before
  // touching the row.
  return (increment ? VelkoMenu_IncrementOption(held, process, 0) : VelkoMenu_DecrementOption(held, process, 0)) != 0;
}

// Searches the scene's parts, which carry the model and matrices needed for placing, drawing and
// measuring. ParameterNode searches the scene's nodes instead, which carry the material
// parameters; the same hash is used for both when a node is tinted or scaled and then drawn.
GFX_SCENE_PART* RowNode(uint32_t hash) {
  GFX_SCENE_INSTANCE* scene = State().row_scene;
  GFX_SCENE_PART* parts = scene ? Gfx_ScenePtr<GFX_SCENE_PART>(scene->parts) : nullptr;
  // A zero hash matches nothing. The crumb tables rely on this: their entries after the first are
  // zero-filled, so those crumbs find no part.
  for (int32_t i = 0; parts && hash && i < scene->part_count; ++i)
    if (parts[i].name_hash == hash) return &parts[i];
  return nullptr;
}

// The row scene's node (its parameters) of the hash.
GFX_SCENE_NODE* ParameterNode(uint32_t hash) {
  GFX_SCENE_INSTANCE* scene = State().row_scene;
  GFX_SCENE_NODE* nodes = scene ? scene->Nodes() : nullptr;
  for (int32_t i = 0; nodes && i < scene->node_count; ++i)
    if (nodes[i].name_hash == hash) return &nodes[i];
  return nullptr;
}

// A text part of the row scene that is present and not hidden.
const GFX_SCENE_TEXT* ShownText(uint32_t hash) {
  // The flag byte is read as signed, and a negative value marks the part as hidden.
  const GFX_SCENE_TEXT* part = Gfx_FindSceneText(State().row_scene, hash);
  return part && Gfx_SceneTextFlagByte(part) >= 0 ? part : nullptr;
}

// The slider fill's parameter as the scene was loaded with it, kept per
// row scene so that scaling it each frame does not compound.
struct FILL_BASE {
  // The scene the values were read from. A different row scene pointer makes the slider cell read
  // them again.
  const GFX_SCENE_INSTANCE* scene = nullptr;
  float values[3] = {};
  // Zero when the parameter could not be read; the slider then leaves the fill's scale untouched.
  int32_t found = 0;
} fill_base;

}  // namespace option_items_local

namespace OIL = option_items_local;

// A missing object or buffer gives a static literal instead of null, so the result can be read
// without a test.
const char16_t* VelkoMenu_OptionStringText(const MENU_OPTION_STRING* string) {
  return string && string->buffer ? string->buffer : u"";
}

void VelkoMenu_ClearOptionString(MENU_OPTION_STRING* string) {
  if (!string) return;
  string->length = 0;
  string->has_text = 0;
  if (string->buffer) string->buffer[0] = 0;
}

// Copying stops at the given length, at the source's terminator or when max_length is reached,
// whichever comes first. With max_length 5 and length 3, appending four characters stores two and
// puts the terminator at index 5, which is why the buffer needs max_length + 1 characters.
void VelkoMenu_AppendOptionString(MENU_OPTION_STRING* string, const char16_t* text, int32_t length) {
  if (!string || !string->buffer || !text) return;
  for (int32_t i = 0; i < length && text[i] && string->length < string->max_length; ++i)
    string->buffer[string->length++] = text[i];
  string->buffer[string->length] = 0;
  string->has_text = string->length > 0 ? 1 : 0;
}

MENU_OPTION_ITEM_INTERFACE::~MENU_OPTION_ITEM_INTERFACE() = default;
// The base answers are neutral, so a subclass overrides only what its kind of row uses. A step
// result of 0 means the value did not change, which ends the stepping loops in the cells' click
// handlers.
int32_t MENU_OPTION_ITEM_INTERFACE::Increment(MENU_OPTION_ARGUMENT*) { return 0; }
int32_t MENU_OPTION_ITEM_INTERFACE::Decrement(MENU_OPTION_ARGUMENT*) { return 0; }
void MENU_OPTION_ITEM_INTERFACE::Activate(MENU_OPTION_ARGUMENT*) {}
void MENU_OPTION_ITEM_INTERFACE::ValueText(MENU_OPTION_ARGUMENT*, KZTEXT*) {}
void MENU_OPTION_ITEM_INTERFACE::NameText(MENU_OPTION_ARGUMENT* argument, KZTEXT* text) {
  if (argument && argument->texts && text) GameText_SetLocalizedText(text, argument->texts[1]);
}
void MENU_OPTION_ITEM_INTERFACE::HelpText(MENU_OPTION_ARGUMENT* argument, KZTEXT* text) {
  if (argument && argument->texts && text) GameText_SetLocalizedText(text, argument->texts[2]);
}
uint32_t MENU_OPTION_ITEM_INTERFACE::Colour(MENU_OPTION_ARGUMENT*, int32_t) { return 0; }
int32_t MENU_OPTION_ITEM_INTERFACE::LastIndex(MENU_OPTION_ARGUMENT*) { return 0; }
int32_t MENU_OPTION_ITEM_INTERFACE::FirstIndex(MENU_OPTION_ARGUMENT*) { return 0; }
int32_t MENU_OPTION_ITEM_INTERFACE::CurrentIndex(MENU_OPTION_ARGUMENT*) { return 0; }
float MENU_OPTION_ITEM_INTERFACE::Maximum(MENU_OPTION_ARGUMENT*) { return 0.0f; }
float MENU_OPTION_ITEM_INTERFACE::Minimum(MENU_OPTION_ARGUMENT*) { return 0.0f; }
float MENU_OPTION_ITEM_INTERFACE::Current(MENU_OPTION_ARGUMENT*) { return 0.0f; }
const char16_t* MENU_OPTION_ITEM_INTERFACE::Extra1(MENU_OPTION_ARGUMENT*) { return nullptr; }
MENU_OPTION_STRING* MENU_OPTION_ITEM_INTERFACE::Extra2(MENU_OPTION_ARGUMENT*) { return nullptr; }

// Any of the functions may be null: a missing step function reports no change and a missing text
// function sets nothing.
MENU_OPTION_ITEM_TOGGLE_INTERFACE::MENU_OPTION_ITEM_TOGGLE_INTERFACE(MENU_OPTION_TEXT_FN value_text,
                                                                     MENU_OPTION_STEP_FN increment,
                                                                     MENU_OPTION_STEP_FN decrement)
    : value_text_(value_text), increment_(increment), decrement_(decrement) {}
int32_t MENU_OPTION_ITEM_TOGGLE_INTERFACE::Increment(MENU_OPTION_ARGUMENT* a) { return increment_ ? increment_(a) : 0; }
int32_t MENU_OPTION_ITEM_TOGGLE_INTERFACE::Decrement(MENU_OPTION_ARGUMENT* a) { return decrement_ ? decrement_(a) : 0; }
// The stored function takes the text first and the argument second, the reverse of this method.
void MENU_OPTION_ITEM_TOGGLE_INTERFACE::ValueText(MENU_OPTION_ARGUMENT* a, KZTEXT* text) {
  if (value_text_) value_text_(text, a);
}

// Maximum comes before minimum here, while the slider helpers take minimum first. Both have the
// same type, so the compiler will not notice a swap.
MENU_OPTION_ITEM_SLIDER_INTERFACE::MENU_OPTION_ITEM_SLIDER_INTERFACE(MENU_OPTION_STEP_FN increment,
                                                                     MENU_OPTION_STEP_FN decrement,
                                                                     MENU_OPTION_FLOAT_FN maximum,
                                                                     MENU_OPTION_FLOAT_FN minimum,
                                                                     MENU_OPTION_FLOAT_FN current)
    : increment_(increment), decrement_(decrement), maximum_(maximum), minimum_(minimum), current_(current) {}
int32_t MENU_OPTION_ITEM_SLIDER_INTERFACE::Increment(MENU_OPTION_ARGUMENT* a) { return increment_ ? increment_(a) : 0; }
int32_t MENU_OPTION_ITEM_SLIDER_INTERFACE::Decrement(MENU_OPTION_ARGUMENT* a) { return decrement_ ? decrement_(a) : 0; }
float MENU_OPTION_ITEM_SLIDER_INTERFACE::Maximum(MENU_OPTION_ARGUMENT* a) { return maximum_ ? maximum_(a) : 0.0f; }
float MENU_OPTION_ITEM_SLIDER_INTERFACE::Minimum(MENU_OPTION_ARGUMENT* a) { return minimum_ ? minimum_(a) : 0.0f; }
float MENU_OPTION_ITEM_SLIDER_INTERFACE::Current(MENU_OPTION_ARGUMENT* a) { return current_ ? current_(a) : 0.0f; }
void MENU_OPTION_ITEM_SLIDER_INTERFACE::ValueText(MENU_OPTION_ARGUMENT* a, KZTEXT* text) {
  if (!text) return;
  // Goes through the virtual getters, so a subclass that overrides the range or the current value
  // also changes the percentage shown.
  const int32_t percent = VelkoMenu_SliderPercent(Minimum(a), Maximum(a), Current(a));
  FORMAT_ARGUMENTS arguments(percent);
  text->PrintText(OIL::kPercentText, arguments.get());
}

MENU_OPTION_ITEM_SELECT_INTERFACE::MENU_OPTION_ITEM_SELECT_INTERFACE(MENU_OPTION_TEXT_FN value_text,
                                                                     MENU_OPTION_ACTIVATE_FN activate)
    : value_text_(value_text), activate_(activate) {}
void MENU_OPTION_ITEM_SELECT_INTERFACE::Activate(MENU_OPTION_ARGUMENT* a) {
  if (activate_) activate_(a);
}
void MENU_OPTION_ITEM_SELECT_INTERFACE::ValueText(MENU_OPTION_ARGUMENT* a, KZTEXT* text) {
  if (value_text_) value_text_(text, a);
}

// The characters function answers Extra1 and the string function answers Extra2, which is where a
// hidden text row looks to see whether it holds a text.
MENU_OPTION_ITEM_STRING_INTERFACE::MENU_OPTION_ITEM_STRING_INTERFACE(
    MENU_OPTION_TEXT_FN value_text, const char16_t* (*characters)(MENU_OPTION_ARGUMENT*),
    MENU_OPTION_STRING* (*string)(MENU_OPTION_ARGUMENT*))
    : value_text_(value_text), characters_(characters), string_(string) {}
void MENU_OPTION_ITEM_STRING_INTERFACE::ValueText(MENU_OPTION_ARGUMENT* a, KZTEXT* text) {
  if (value_text_) value_text_(text, a);
}
const char16_t* MENU_OPTION_ITEM_STRING_INTERFACE::Extra1(MENU_OPTION_ARGUMENT* a) {
  return characters_ ? characters_(a) : nullptr;
}
MENU_OPTION_STRING* MENU_OPTION_ITEM_STRING_INTERFACE::Extra2(MENU_OPTION_ARGUMENT* a) {
  return string_ ? string_(a) : nullptr;
}

// With a range of 20 to 80, a current value of 35 gives 25. When maximum is not above minimum the
// current value is taken as a fraction already, so 0.25 also gives 25, and nothing is divided by
// zero.
int32_t VelkoMenu_SliderPercent(float minimum, float maximum, float current) {
  const float range = maximum - minimum;
  const float p = range > 0.0f ? (current - minimum) / range * 100.0f : current * 100.0f;
  // The cast at the end truncates toward zero, so half is added in the direction of the sign
  // first: 12.5 becomes 13 and -12.5 becomes -13. A NaN fails the negated comparison below and
  // comes out as INT32_MAX.
  const float rounded = p < 0.0f ? p - 0.5f : p + 0.5f;
  // Out-of-range values saturate instead of overflowing the conversion.
  if (!(std::fabs(rounded) < 2147483520.0f)) return rounded < 0.0f ? INT32_MIN : INT32_MAX;
  return static_cast<int32_t>(rounded);
}

// The result is not clamped: a current value outside the range gives less than 0 or more than 1.
float VelkoMenu_SliderFraction(float minimum, float maximum, float current) {
  const float range = maximum - minimum;
  return range > 0.0f ? (current - minimum) / range : current;
}

void VelkoMenu_OptionValueText(MENU_OPTION_ROW* row, KZTEXT* text) {
  MENU_OPTION_ITEM_INTERFACE* item = OIL::Item(row);
  if (!item || !text) return;
  switch (row->description->kind) {
    case MENU_OPTION_SLIDER:
    case MENU_OPTION_TOGGLE:
    case MENU_OPTION_TOGGLE_ACTION:
    case MENU_OPTION_TEXT:
    case MENU_OPTION_SELECT: item->ValueText(OIL::Argument(row), text); break;
    // The content itself is not shown: a row that holds a text gets the placeholder, and an empty
    // one sets nothing.
    case MENU_OPTION_HIDDEN_TEXT: {
      const MENU_OPTION_STRING* string = item->Extra2(OIL::Argument(row));
      if (string && string->has_text) GameText_SetLocalizedText(text, OIL::kHiddenText);
      break;
    }
    default: break;
  }
}

OPTIONS_CELL::~OPTIONS_CELL() = default;
// The base does nothing on ticks, clicks and value changes, so callers can send these to any cell.
// A name cell, for instance, ignores value changes this way.
void OPTIONS_CELL::Tick(float) {}
void OPTIONS_CELL::Draw(const float*, int32_t) {}
void OPTIONS_CELL::Click(MENU_PROCESS*, float, float) {}
void OPTIONS_CELL::ValueChanged(int32_t) {}
int32_t OPTIONS_CELL::HasArrows() { return 0; }

// Only prepares the node. The scene's time must be set afterwards, before drawing or measuring,
// for the new position to reach the world matrices.
void OPTIONS_CELL::PlaceNode(const float* position, GFX_SCENE_PART* node) {
  const MENU_OPTION_ROWS_STATE& s = OIL::State();
  if (!node || !position || !s.row_scene) return;
  // Posing the scene (setting its time) takes the part's world matrices
  // from this.
  node->local = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {position[0], position[1], position[2], 1}}};
  // The part draws through the scene's nodes: every one of its materials
  // takes the UI colour.
  const float alpha = std::clamp(GameText_GetUiAlpha(), 0.0f, 1.0f);
  // The alpha fills the top byte above white: 0.5 gives 127, so the colour is 0x7FFFFFFF. The
  // clamp above keeps the product within 0 to 255.
  const uint32_t colour = static_cast<uint32_t>(alpha * 255.0f) << 24 | 0xFFFFFFu;
  GFX_SCENE_NODE* nodes = s.row_scene->Nodes();
  for (int32_t i = 0; nodes && i < s.row_scene->node_count; ++i)
    Gfx_SetSceneParameter(&nodes[i], OIL::kUiColour, colour);
}

// Two floats are written through each pointer. The cells pass the addresses of min_x and max_x of
// an OPTIONS_BOX, so its fields must stay in the order min x, min y, max x, max y.
void OPTIONS_CELL::MeasureHitArea(const GFX_SCENE_PART* node, float* box_min, float* box_max) {
  // Starts with maximum below minimum, a box that contains no point. The early return below leaves
  // it that way, so a node that cannot be measured cannot be clicked.
  box_min[0] = box_min[1] = 0.0f;
  box_max[0] = box_max[1] = -1.0f;
  const GFX_MODEL* model = node ? node->model.get() : nullptr;
  // The world matrices come from posing the scene, so a node is measured after DrawNode, not
  // before it.
  if (!model || !node->world_matrices) return;
  float r = model->bounding_radius;
  if (node->flags & GFX_PART_SCALE_RADIUS) r *= node->radius_scale;
  const KZMATRIX& m = node->world_matrices.get()[0];
  const float* c = model->centre;
  // The square around the sphere at the centre's depth. A centre of (2, 1) with radius 3 gives
  // corners from (-1, -2) to (5, 4).
  const float corners[4][2] = {{c[0] - r, c[1] - r}, {c[0] + r, c[1] - r}, {c[0] + r, c[1] + r}, {c[0] - r, c[1] + r}};
  for (int k = 0; k < 4; ++k) {
    const float x = corners[k][0], y = corners[k][1], z = c[2];
    float out[2];
    // Points are row vectors here: the translation sits in the matrix's fourth row, as PlaceNode
    // writes it.
    VelkoMenu_ProjectOptionPoint(Gfx_GetCurrentView(), x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0],
                                 x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1],
                                 x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2], out);
    // The first corner replaces the empty box instead of merging with it; otherwise the 0 and -1
    // start values would stretch the result toward the screen origin.
    box_min[0] = k == 0 ? out[0] : std::min(box_min[0], out[0]);
    box_min[1] = k == 0 ? out[1] : std::min(box_min[1], out[1]);
    box_max[0] = k == 0 ? out[0] : std::max(box_max[0], out[0]);
    box_max[1] = k == 0 ? out[1] : std::max(box_max[1], out[1]);
  }
}

GFX_SCENE_PART* OPTIONS_CELL::DrawNode(const float* position, uint32_t hash, float time) {
  const MENU_OPTION_ROWS_STATE& s = OIL::State();
  GFX_SCENE_PART* node = OIL::RowNode(hash);
  if (!node || !s.row_scene) return nullptr;
  PlaceNode(position, node);
  // Has to stand between placing and drawing. The scene is shared by all rows, so without a new
  // pose the part would still use matrices from an earlier placement.
  s.row_scene->SetTime(1, time);
  Gfx_DrawScenePart(node);
  return node;
}

void OPTIONS_CELL::DrawBackground(const float* position, int32_t plain, int32_t highlighted) {
  const MENU_OPTION_ROWS_STATE& s = OIL::State();
  if (!s.row_scene || !position) return;
  // While navigation is locked a highlighted row falls through to the plain branch. Value cells
  // ask for the plain background and still get one; name cells pass 0 and get none.
  if (highlighted && !s.navigation_lock) {
    Gfx_SetSceneFloatParameter(OIL::ParameterNode(OIL::kSelectedBackground), OIL::kSelectedBackgroundOffset,
                               s.area_x - 20.0f);
    DrawNode(position, OIL::kSelectedBackground, s.selection_time);
  } else if (plain) {
    Gfx_SetSceneFloatParameter(OIL::ParameterNode(OIL::kRowBackground), OIL::kRowBackgroundOffset, s.area_x - 20.0f);
    DrawNode(position, OIL::kRowBackground, 0.0f);
  }
}

// The part's style is applied first, because the colour choices and the fade below adjust what it
// set. Callers fill in the wording afterwards, on the same shared text object.
void OPTIONS_CELL::PrepareText(const float* position, int32_t focused, const GFX_SCENE_TEXT* part) {
  const MENU_OPTION_ROWS_STATE& s = OIL::State();
  if (!s.row_scene || !row_ || !position || !part) return;
  GAMETEXT* text = GameText_GetMenuText();
  VelkoMenu_TextFromPart(text, part, position);
  // Disabled is tested before focus, so a disabled row stays grey even when it is focused.
  if (row_->description->flags & MENU_OPTION_DISABLED_FLAG) text->colour = 0xFF5F5F5Fu;
  else if (focused && !s.navigation_lock) text->colour = 0xFF000000u;
  // Comes after the colour choice, since those assignments replace the whole colour, alpha
  // included.
  if (s.fade) VelkoMenu_FadeTextWithUiAlpha(text);
}

void OPTIONS_NAME_CELL::Draw(const float* position, int32_t focused) {
  const MENU_OPTION_ROWS_STATE& s = OIL::State();
  if (!s.row_scene || !row_ || !position) return;
  const int32_t kind = row_->description->kind;
  // In arrangement 1 the value cell carries the highlight. An action row has no value cell, so its
  // name cell is highlighted in either arrangement.
  DrawBackground(position, 0, focused && (s.arrangement == 0 || kind == MENU_OPTION_ACTION));
  const bool header = kind == MENU_OPTION_HEADER;
  if (header) DrawNode(position, OIL::kHeaderBar, 0.0f);
  const GFX_SCENE_TEXT* part = OIL::ShownText(header ? OIL::kHeaderText : OIL::kNameText);
  if (!part) return;
  PrepareText(position, focused, part);
  // A row with an item lets the item name itself; one without, such as a plain header, uses the
  // description's own name text.
  if (MENU_OPTION_ITEM_INTERFACE* item = OIL::Item(row_)) item->NameText(OIL::Argument(row_), GameText_GetMenuText());
  else GameText_SetLocalizedText(GameText_GetMenuText(), row_->description->name_text);
}

// Clicking an action row sends the same event as menu button 2; on other kinds a click on the name
// does nothing. The click position is not used.
void OPTIONS_NAME_CELL::Click(MENU_PROCESS* process, float, float) {
  if (row_ && row_->description->kind == MENU_OPTION_ACTION) VelkoMenu_DispatchEvent(process, MENU_EVENT_BUTTON_2);
}

void OPTIONS_TOGGLE_CELL::Tick(float seconds) {
  if (!flash_) return;
  // Scene time runs at four units per second, so a decrement flash from 0.8 to 1.77 lasts about
  // 0.24 seconds and an increment flash from 2.46 to 3.48 about 0.26.
  flash_time_ += 4.0f * seconds;
  const float end = flash_direction_ ? OPTIONS_FLASH_DECREMENT_END : OPTIONS_FLASH_INCREMENT_END;
  if (flash_time_ >= end) {
    flash_time_ = end;
    flash_ = 0;
  }
}

// A new step during a flash restarts it from the beginning of its own range, in the new direction.
void OPTIONS_TOGGLE_CELL::ValueChanged(int32_t direction) {
  flash_ = 1;
  flash_direction_ = direction;
  flash_time_ = direction ? OPTIONS_FLASH_DECREMENT_START : OPTIONS_FLASH_INCREMENT_START;
}

void OPTIONS_TOGGLE_CELL::Draw(const float* position, int32_t focused) {
  const MENU_OPTION_ROWS_STATE& s = OIL::State();
  if (!s.row_scene || !row_ || !position) return;
  DrawBackground(position, 1, focused && s.arrangement == 1);
  if (!s.input_suspended && arrows_) {
    // Both arrows are drawn at the same scene time. The decrement and increment flashes occupy
    // separate stretches of that timeline, and 0 is the resting pose.
    const float time = flash_ ? flash_time_ : 0.0f;
    if (const GFX_SCENE_PART* node = DrawNode(position, OIL::kDecrementArrow, time))
      MeasureHitArea(node, &decrement_box.min_x, &decrement_box.max_x);
    if (const GFX_SCENE_PART* node = DrawNode(position, OIL::kIncrementArrow, time))
      MeasureHitArea(node, &increment_box.min_x, &increment_box.max_x);
  }
  if (const GFX_SCENE_TEXT* part = OIL::ShownText(OIL::kToggleText)) {
    PrepareText(position, focused, part);
    VelkoMenu_OptionValueText(row_, GameText_GetMenuText());
  }
}

void OPTIONS_TOGGLE_CELL::Click(MENU_PROCESS* process, float x, float y) {
  // Without arrows the whole cell acts as a button, whatever the click position.
  if (!arrows_) {
    VelkoMenu_DispatchEvent(process, MENU_EVENT_BUTTON_2);
    return;
  }
  MENU_OPTION_ROW* held = nullptr;
  if (!VelkoMenu_AttachRowHolder(row_, &held)) return;
  if (decrement_box.Contains(x, y)) VelkoMenu_DecrementOption(&held, process, 1);
  // The decrement above may have emptied the holder, so it is tested before the second step.
  if (held && increment_box.Contains(x, y)) VelkoMenu_IncrementOption(&held, process, 1);
  VelkoMenu_DetachRowHolder(&held);
}

void OPTIONS_SLIDER_CELL::Draw(const float* position, int32_t focused) {
  const MENU_OPTION_ROWS_STATE& s = OIL::State();
  if (!s.row_scene || !row_ || !position) return;
  DrawBackground(position, 1, focused && s.arrangement == 1);
  MENU_OPTION_ITEM_INTERFACE* item = OIL::Item(row_);
  const float f = item ? OIL::Fraction(row_) : 0.0f;
  if (const GFX_SCENE_PART* bar = DrawNode(position, OIL::kSliderBar, 0.0f)) {
    // The bar's x extent; its y extent the text box's, from the node.
    float lo[2], hi[2];
    // Only the x extent of this measurement is kept. The height comes from the row's text offsets,
    // projected at the same position.
    MeasureHitArea(bar, lo, hi);
    float y1[2], y2[2];
    VelkoMenu_ProjectOptionPoint(Gfx_GetCurrentView(), position[0], position[1] + s.text_y1, position[2], y1);
    VelkoMenu_ProjectOptionPoint(Gfx_GetCurrentView(), position[0], position[1] + s.text_y2, position[2], y2);
    // The two projected heights are sorted, so the box is valid whichever of the offsets ends up
    // higher on the screen.
    bar_box = {lo[0], std::min(y1[1], y2[1]), hi[0], std::max(y1[1], y2[1])};
  }
  DrawNode(position, OIL::kSliderBack, 0.0f);
  // The fill's three values scaled by the fraction, from those the scene
  // came with.
  if (GFX_SCENE_NODE* fill = OIL::ParameterNode(OIL::kSliderFill)) {
    GFX_PARAMETER_HANDLE h;
    if (Gfx_FindSceneParameter(fill, OIL::kSliderFillScale, &h)) {
      OIL::FILL_BASE& base = OIL::fill_base;
      // The values must be read before the first scaling below; read later, they would already be
      // scaled. The record is shared by all slider cells, so the first slider drawn with a new
      // scene fills it for the others.
      if (base.scene != s.row_scene) {
        base.scene = s.row_scene;
        base.found = Gfx_ReadParameterFloatsHandle(h, base.values, 3);
      }
      // A loaded value of 2 at fraction 0.25 is written as 0.5 on each draw. The scale has to be
      // set before the fill is drawn below, as another slider may have left its own there.
      if (base.found) Gfx_SetSceneFloat3Parameter(fill, OIL::kSliderFillScale, base.values[0] * f, base.values[1] * f,
                                                  base.values[2] * f);
    }
  }
  DrawNode(position, OIL::kSliderFill, 0.0f);
  if (const GFX_SCENE_TEXT* part = OIL::ShownText(OIL::kSliderText)) {
    PrepareText(position, focused, part);
    if (item) item->ValueText(OIL::Argument(row_), GameText_GetMenuText());
  }
}

void OPTIONS_SLIDER_CELL::Click(MENU_PROCESS* process, float x, float y) {
  // An unmeasured bar has its maximum below its minimum and is refused here, which also keeps the
  // division below from a zero or negative width.
  if (!OIL::Item(row_) || y < bar_box.min_y || y > bar_box.max_y || !(bar_box.max_x > bar_box.min_x)) return;
  float e = (x - bar_box.min_x) / (bar_box.max_x - bar_box.min_x);
  // Clicks slightly past either end still count and are pulled onto it. On a bar from 100 to 300,
  // x = 95 gives -0.025 and becomes 0, while x = 90 gives -0.05 and is ignored.
  if (e < -0.03f || e > 1.03f) return;
  e = std::clamp(e, 0.0f, 1.0f);
  MENU_OPTION_ROW* held = nullptr;
  if (!VelkoMenu_AttachRowHolder(row_, &held)) return;
  int32_t up = 0, down = 0;
  // Steps until the fraction reaches the click. With steps of 0.1 from 0.2 and a click at 0.45, it
  // goes up to 0.5 and then one back to 0.4; coming down from 0.8 it stops at 0.4 as well. Both
  // directions therefore settle on the last step at or below the click.
  if (e > OIL::Fraction(held)) {
    // The holder is tested before the fraction is read, as the previous step may have emptied it.
    // A step that changes nothing ends the loop early.
    for (int32_t i = 0; i < OIL::kStepLimit && held && e > OIL::Fraction(held); ++i)
      if (OIL::Step(&held, process, true)) ++up;
      else break;
    if (held && OIL::Fraction(held) > e && OIL::Step(&held, process, false)) ++down;
  } else {
    for (int32_t i = 0; i < OIL::kStepLimit && held && e < OIL::Fraction(held); ++i)
      if (OIL::Step(&held, process, false)) ++down;
      else break;
  }
  // The steps were silent, so one sound stands for the whole move: three up and one back plays the
  // increment sound.
  if (up > down) VelkoMenu_PlaySoundByHash(OIL::kIncrementSound);
  else if (down > 0) VelkoMenu_PlaySoundByHash(OIL::kDecrementSound);
  VelkoMenu_DetachRowHolder(&held);
}

void OPTIONS_COLOR_CELL::Draw(const float* position, int32_t focused) {
  const MENU_OPTION_ROWS_STATE& s = OIL::State();
  if (!s.row_scene || !row_ || !position) return;
  DrawBackground(position, 1, focused && s.arrangement == 1);
  MENU_OPTION_ITEM_INTERFACE* item = OIL::Item(row_);
  if (!item) return;
  DrawNode(position, OIL::kColourRoot, 0.0f);
  // Colour 0 is used in both layouts; colour 1 is drawn only when it differs.
  const uint32_t first = item->Colour(OIL::Argument(row_), 0);
  if (SwatchCount() == 1) {
    Gfx_SetSceneParameter(OIL::ParameterNode(OIL::kOneSwatch), OIL::kSwatchColour, first);
    DrawNode(position, OIL::kOneSwatch, 0.0f);
    return;
  }
  Gfx_SetSceneParameter(OIL::ParameterNode(OIL::kFirstSwatch), OIL::kSwatchColour, first);
  DrawNode(position, OIL::kFirstSwatch, 0.0f);
  Gfx_SetSceneParameter(OIL::ParameterNode(OIL::kSecondSwatch), OIL::kSwatchColour, item->Colour(OIL::Argument(row_), 1));
  DrawNode(position, OIL::kSecondSwatch, 0.0f);
}

// Compares the item's two colours on each call, so the layout follows the current value. Without
// an item it answers 1.
int32_t OPTIONS_COLOR_CELL::SwatchCount() {
  MENU_OPTION_ITEM_INTERFACE* item = OIL::Item(row_);
  if (!item) return 1;
  return item->Colour(OIL::Argument(row_), 0) == item->Colour(OIL::Argument(row_), 1) ? 1 : 2;
}

int32_t OPTIONS_BREADCRUMBS_CELL::CrumbCount() {
  MENU_OPTION_ITEM_INTERFACE* item = OIL::Item(row_);
  if (!item) return 0;
  // Computed in 64 bits so that extreme indices cannot overflow. First 2 and last 5 give 4 crumbs;
  // a last index below the first gives 0. The upper clamp matches the size of the crumb tables and
  // boxes.
  const int64_t count =
      static_cast<int64_t>(item->LastIndex(OIL::Argument(row_))) - item->FirstIndex(OIL::Argument(row_)) + 1;
  return static_cast<int32_t>(std::clamp<int64_t>(count, 0, OPTIONS_CRUMB_LIMIT));
}

void OPTIONS_BREADCRUMBS_CELL::Draw(const float* position, int32_t focused) {
  const MENU_OPTION_ROWS_STATE& s = OIL::State();
  if (!s.row_scene || !row_ || !position) return;
  DrawBackground(position, 1, focused && s.arrangement == 1);
  MENU_OPTION_ITEM_INTERFACE* item = OIL::Item(row_);
  if (!item) return;
  const int32_t first = item->FirstIndex(OIL::Argument(row_));
  const int32_t current = item->CurrentIndex(OIL::Argument(row_));
  const int32_t count = CrumbCount();
  for (int32_t i = 0; i < count; ++i) {
    // With first index 2 and current index 4, crumb 2 is the one drawn as current.
    const uint32_t hash = first + i == current ? OIL::kCurrentCrumbs[i] : OIL::kOtherCrumbs[i];
    // Emptied before drawing, so a crumb whose node is not found cannot keep a box from an earlier
    // draw.
    crumb_boxes[i] = {};
    if (const GFX_SCENE_PART* node = DrawNode(position, hash, 0.0f))
      MeasureHitArea(node, &crumb_boxes[i].min_x, &crumb_boxes[i].max_x);
  }
}

void OPTIONS_BREADCRUMBS_CELL::Click(MENU_PROCESS* process, float x, float y) {
  MENU_OPTION_ITEM_INTERFACE* item = OIL::Item(row_);
  if (!item) return;
  const int32_t count = CrumbCount();
  for (int32_t i = 0; i < count; ++i) {
    if (!crumb_boxes[i].Contains(x, y)) continue;
    // The crumb's position turned back into an option index: with first index 2, crumb 3 means
    // index 5.
    const int32_t target = item->FirstIndex(OIL::Argument(row_)) + i;
    MENU_OPTION_ROW* held = nullptr;
    if (!VelkoMenu_AttachRowHolder(row_, &held)) return;
    int32_t up = 0, down = 0;
    // Walks one step at a time and reads the index again after each. It ends on the target, on a
    // step that changes nothing, when the row is gone, or at the step limit.
    for (int32_t n = 0; n < OIL::kStepLimit && held; ++n) {
      const int32_t current = item->CurrentIndex(OIL::Argument(held));
      if (current == target) break;
      const bool increment = current < target;
      if (!OIL::Step(&held, process, increment)) break;
      ++(increment ? up : down);
    }
    // Clicking the crumb that is already current takes no steps and stays silent.
    if (up) VelkoMenu_PlaySoundByHash(OIL::kIncrementSound);
    else if (down) VelkoMenu_PlaySoundByHash(OIL::kDecrementSound);
    VelkoMenu_DetachRowHolder(&held);
    return;
  }
}

OPTIONS_CELL* VelkoMenu_CreateOptionNameCell(MENU_OPTION_ROW* row) { return OIL::Make<OPTIONS_NAME_CELL>(row); }

// The kinds not listed get no value cell, so users of a row must expect a null one. Text, hidden
// text and select rows share the toggle cell with its arrows off, which makes a click act as a
// button press.
OPTIONS_CELL* VelkoMenu_CreateOptionValueCell(MENU_OPTION_ROW* row) {
  if (!row || !row->description) return nullptr;
  switch (row->description->kind) {
    case MENU_OPTION_SLIDER: return OIL::Make<OPTIONS_SLIDER_CELL>(row);
    case MENU_OPTION_TOGGLE:
    case MENU_OPTION_TOGGLE_ACTION: return OIL::Make<OPTIONS_TOGGLE_CELL>(row, 1);
    case MENU_OPTION_TEXT:
    case MENU_OPTION_HIDDEN_TEXT:
    case MENU_OPTION_SELECT: return OIL::Make<OPTIONS_TOGGLE_CELL>(row, 0);
    case MENU_OPTION_COLOUR: return OIL::Make<OPTIONS_COLOR_CELL>(row);
    case MENU_OPTION_CRUMBS: return OIL::Make<OPTIONS_BREADCRUMBS_CELL>(row);
    default: return nullptr;
  }
}

void VelkoMenu_DeleteOptionCell(OPTIONS_CELL* cell) {
  if (!cell) return;
  // The memory came from the main heap, so the destructor is called by hand before the memory goes
  // back there. It is virtual, so the derived cell's part is destroyed too.
  cell->~OPTIONS_CELL();
  if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->Free(cell, OIL::kFileHash, 11);
}

// A null or emptied holder is ignored, since the step that changed the value may also have removed
// the row. Either cell may be missing. A toggle cell answers by starting its arrow flash.
void VelkoMenu_NotifyOptionCells(MENU_OPTION_ROW** holder, int32_t direction) {
  MENU_OPTION_ROW* row = holder ? *holder : nullptr;
  if (!row) return;
  if (row->name_cell) row->name_cell->ValueChanged(direction);
  if (row->value_cell) row->value_cell->ValueChanged(direction);
}
