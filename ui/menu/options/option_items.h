// Option item interfaces and option cells. An option row reaches its value
// only through the interface its description names (settings screens fill
// the toggle, slider, select and string families with functions or
// subclass the base), and shows itself through a name cell and a value
// cell that draw into the shared option-row scene, answer clicks on arrows,
// slider bars and breadcrumbs, and flash the arrows when a value steps.
// They read the option-rows state and change it only through its step
// operations. Main thread only.
#pragma once
#include <cstdint>

#include "ui/menu/options/option_rows.h"

class KZTEXT;
struct GFX_SCENE_PART;
struct GFX_SCENE_TEXT;

// The text object of a text option: its text, its maximum length and
// whether it holds a text (a hidden text shows a placeholder).
struct MENU_OPTION_STRING {
  char16_t* buffer;  // max_length + 1 characters
  int32_t length;
  int32_t max_length;
  int32_t has_text;
};
const char16_t* VelkoMenu_OptionStringText(const MENU_OPTION_STRING* string);
void VelkoMenu_ClearOptionString(MENU_OPTION_STRING* string);
// At most what still fits.
void VelkoMenu_AppendOptionString(MENU_OPTION_STRING* string, const char16_t* text, int32_t length);

class MENU_OPTION_ITEM_INTERFACE {
 public:
  virtual ~MENU_OPTION_ITEM_INTERFACE();
  virtual int32_t Increment(MENU_OPTION_ARGUMENT* argument);
  virtual int32_t Decrement(MENU_OPTION_ARGUMENT* argument);
  virtual void Activate(MENU_OPTION_ARGUMENT* argument);
  virtual void ValueText(MENU_OPTION_ARGUMENT* argument, KZTEXT* text);
  // The localized texts of the texts record's name and help ids.
  virtual void NameText(MENU_OPTION_ARGUMENT* argument, KZTEXT* text);
  virtual void HelpText(MENU_OPTION_ARGUMENT* argument, KZTEXT* text);
  virtual uint32_t Colour(MENU_OPTION_ARGUMENT* argument, int32_t which);
  virtual int32_t LastIndex(MENU_OPTION_ARGUMENT* argument);
  virtual int32_t FirstIndex(MENU_OPTION_ARGUMENT* argument);
  virtual int32_t CurrentIndex(MENU_OPTION_ARGUMENT* argument);
  virtual float Maximum(MENU_OPTION_ARGUMENT* argument);
  virtual float Minimum(MENU_OPTION_ARGUMENT* argument);
  virtual float Current(MENU_OPTION_ARGUMENT* argument);
  // The allowed characters of a text entry (null: any).
  virtual const char16_t* Extra1(MENU_OPTION_ARGUMENT* argument);
  virtual MENU_OPTION_STRING* Extra2(MENU_OPTION_ARGUMENT* argument);
};

using MENU_OPTION_TEXT_FN = void (*)(KZTEXT* text, MENU_OPTION_ARGUMENT* argument);
using MENU_OPTION_STEP_FN = int32_t (*)(MENU_OPTION_ARGUMENT* argument);
using MENU_OPTION_FLOAT_FN = float (*)(MENU_OPTION_ARGUMENT* argument);
using MENU_OPTION_ACTIVATE_FN = void (*)(MENU_OPTION_ARGUMENT* argument);

class MENU_OPTION_ITEM_TOGGLE_INTERFACE : public MENU_OPTION_ITEM_INTERFACE {
 public:
  MENU_OPTION_ITEM_TOGGLE_INTERFACE(MENU_OPTION_TEXT_FN value_text, MENU_OPTION_STEP_FN increment,
                                    MENU_OPTION_STEP_FN decrement);
  int32_t Increment(MENU_OPTION_ARGUMENT* argument) override;
  int32_t Decrement(MENU_OPTION_ARGUMENT* argument) override;
  void ValueText(MENU_OPTION_ARGUMENT* argument, KZTEXT* text) override;

 private:
  MENU_OPTION_TEXT_FN value_text_;
  MENU_OPTION_STEP_FN increment_, decrement_;
};

// The value text is the percentage of the current value within the range.
class MENU_OPTION_ITEM_SLIDER_INTERFACE : public MENU_OPTION_ITEM_INTERFACE {
 public:
  MENU_OPTION_ITEM_SLIDER_INTERFACE(MENU_OPTION_STEP_FN increment, MENU_OPTION_STEP_FN decrement,
                                    MENU_OPTION_FLOAT_FN maximum, MENU_OPTION_FLOAT_FN minimum,
                                    MENU_OPTION_FLOAT_FN current);
  int32_t Increment(MENU_OPTION_ARGUMENT* argument) override;
  int32_t Decrement(MENU_OPTION_ARGUMENT* argument) override;
  void ValueText(MENU_OPTION_ARGUMENT* argument, KZTEXT* text) override;
  float Maximum(MENU_OPTION_ARGUMENT* argument) override;
  float Minimum(MENU_OPTION_ARGUMENT* argument) override;
  float Current(MENU_OPTION_ARGUMENT* argument) override;

 private:
  MENU_OPTION_STEP_FN increment_, decrement_;
  MENU_OPTION_FLOAT_FN maximum_, minimum_, current_;
};

class MENU_OPTION_ITEM_SELECT_INTERFACE : public MENU_OPTION_ITEM_INTERFACE {
 public:
  MENU_OPTION_ITEM_SELECT_INTERFACE(MENU_OPTION_TEXT_FN value_text, MENU_OPTION_ACTIVATE_FN activate);
  void Activate(MENU_OPTION_ARGUMENT* argument) override;
  void ValueText(MENU_OPTION_ARGUMENT* argument, KZTEXT* text) override;

 private:
  MENU_OPTION_TEXT_FN value_text_;
  MENU_OPTION_ACTIVATE_FN activate_;
};

class MENU_OPTION_ITEM_STRING_INTERFACE : public MENU_OPTION_ITEM_INTERFACE {
 public:
  MENU_OPTION_ITEM_STRING_INTERFACE(MENU_OPTION_TEXT_FN value_text,
                                    const char16_t* (*characters)(MENU_OPTION_ARGUMENT* argument),
                                    MENU_OPTION_STRING* (*string)(MENU_OPTION_ARGUMENT* argument));
  void ValueText(MENU_OPTION_ARGUMENT* argument, KZTEXT* text) override;
  const char16_t* Extra1(MENU_OPTION_ARGUMENT* argument) override;
  MENU_OPTION_STRING* Extra2(MENU_OPTION_ARGUMENT* argument) override;

 private:
  MENU_OPTION_TEXT_FN value_text_;
  const char16_t* (*characters_)(MENU_OPTION_ARGUMENT* argument);
  MENU_OPTION_STRING* (*string_)(MENU_OPTION_ARGUMENT* argument);
};

// The slider's percentage: of the range when it is positive, else the
// current value x 100; halves away from zero.
int32_t VelkoMenu_SliderPercent(float minimum, float maximum, float current);
// The fill fraction of the same values.
float VelkoMenu_SliderFraction(float minimum, float maximum, float current);
// The value text of a row's kind (nothing for the kinds without one).
void VelkoMenu_OptionValueText(MENU_OPTION_ROW* row, KZTEXT* text);

constexpr int32_t OPTIONS_CRUMB_LIMIT = 14;
constexpr float OPTIONS_FLASH_DECREMENT_START = 0.8f;
constexpr float OPTIONS_FLASH_DECREMENT_END = 1.77f;
constexpr float OPTIONS_FLASH_INCREMENT_START = 2.46f;
constexpr float OPTIONS_FLASH_INCREMENT_END = 3.48f;

class OPTIONS_CELL {
 public:
  explicit OPTIONS_CELL(MENU_OPTION_ROW* row) : row_(row) {}
  virtual ~OPTIONS_CELL();
  virtual void Tick(float seconds);
  // position: the row's origin in row-scene units.
  virtual void Draw(const float* position, int32_t focused);
  virtual void Click(MENU_PROCESS* process, float x, float y);
  virtual void ValueChanged(int32_t direction);  // 1 decrement, 0 increment
  virtual int32_t HasArrows();
  // The row background: the selected one at the selection time while the
  // row is highlighted (navigation not locked), else the plain one when
  // asked, else nothing; either takes area x - 20 as its offset parameter.
  virtual void DrawBackground(const float* position, int32_t plain, int32_t highlighted);
  // The shared menu text takes the text part's style, font and place
  // (moved by the row position) and the row's colour.
  virtual void PrepareText(const float* position, int32_t focused, const GFX_SCENE_TEXT* text_part);
  // A node of the row scene (one of its parts) placed at the position (its
  // matrix the identity moved there, posed when the scene's time is next
  // set), the scene's materials white under the UI alpha.
  virtual void PlaceNode(const float* position, GFX_SCENE_PART* node);
  // The node's extent on the screen in 4:3 canvas units: its model's
  // bounding sphere (centre +- radius in x and y) through its world matrix
  // and the current view. Empty for a node without a model.
  virtual void MeasureHitArea(const GFX_SCENE_PART* node, float* box_min, float* box_max);

  MENU_OPTION_ROW* Row() const { return row_; }

 protected:
  // The row scene's node of the hash at the scene time, placed at the
  // position and drawn; null (nothing drawn) when the scene has none.
  GFX_SCENE_PART* DrawNode(const float* position, uint32_t hash, float time);

  MENU_OPTION_ROW* row_;
};

class OPTIONS_NAME_CELL : public OPTIONS_CELL {
 public:
  using OPTIONS_CELL::OPTIONS_CELL;
  void Draw(const float* position, int32_t focused) override;
  void Click(MENU_PROCESS* process, float x, float y) override;
};

// A screen box: min x, min y, max x, max y.
struct OPTIONS_BOX {
  float min_x = 0.0f, min_y = 0.0f, max_x = -1.0f, max_y = -1.0f;  // empty until measured
  bool Contains(float x, float y) const { return x >= min_x && x <= max_x && y >= min_y && y <= max_y; }
};

class OPTIONS_TOGGLE_CELL : public OPTIONS_CELL {
 public:
  OPTIONS_TOGGLE_CELL(MENU_OPTION_ROW* row, int32_t arrows) : OPTIONS_CELL(row), arrows_(arrows) {}
  void Tick(float seconds) override;
  void Draw(const float* position, int32_t focused) override;
  void Click(MENU_PROCESS* process, float x, float y) override;
  void ValueChanged(int32_t direction) override;
  int32_t HasArrows() override { return arrows_; }

  int32_t flashing() const { return flash_; }
  float flash_time() const { return flash_time_; }
  OPTIONS_BOX decrement_box{}, increment_box{};

 private:
  int32_t arrows_;
  int32_t flash_ = 0;
  int32_t flash_direction_ = 0;
  float flash_time_ = 0.0f;
};

class OPTIONS_SLIDER_CELL : public OPTIONS_CELL {
 public:
  using OPTIONS_CELL::OPTIONS_CELL;
  void Draw(const float* position, int32_t focused) override;
  void Click(MENU_PROCESS* process, float x, float y) override;
  int32_t HasArrows() override { return 1; }

  OPTIONS_BOX bar_box{};
};

class OPTIONS_COLOR_CELL : public OPTIONS_CELL {
 public:
  using OPTIONS_CELL::OPTIONS_CELL;
  void Draw(const float* position, int32_t focused) override;
  // 1 for one swatch (equal colours), 2 for two.
  int32_t SwatchCount();
};

class OPTIONS_BREADCRUMBS_CELL : public OPTIONS_CELL {
 public:
  using OPTIONS_CELL::OPTIONS_CELL;
  // Crumb i takes the current crumb's node when first + i is the current
  // index, else the plain one, and its hit box; only the first crumb's two
  // nodes are named, so later crumbs draw no node and keep no box.
  void Draw(const float* position, int32_t focused) override;
  void Click(MENU_PROCESS* process, float x, float y) override;
  int32_t HasArrows() override { return 1; }
  // How many crumbs the row shows (at most 14).
  int32_t CrumbCount();

  OPTIONS_BOX crumb_boxes[OPTIONS_CRUMB_LIMIT]{};
};

// The value cell for the description's kind (none for kinds 6 and 7), from
// the main heap.
OPTIONS_CELL* VelkoMenu_CreateOptionValueCell(MENU_OPTION_ROW* row);
OPTIONS_CELL* VelkoMenu_CreateOptionNameCell(MENU_OPTION_ROW* row);
void VelkoMenu_DeleteOptionCell(OPTIONS_CELL* cell);
void VelkoMenu_NotifyOptionCells(MENU_OPTION_ROW** holder, int32_t direction);
