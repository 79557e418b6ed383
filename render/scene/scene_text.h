// A scene's text objects (GFX_SCENE_TEXT, scene_records.h): bound in place
// with their scene, found by name, printed and measured through the text
// object of engine/font.
//
// The text class's interface is one record in the scene module's data (in
// the address window, so a record's 32-bit interface word can name it); a
// record whose word names no interface is not bound and does nothing. A
// print loads the record's fields into a text object, runs the operation
// and keeps the pen it ends at in the record, so a measure leaves its
// answer there as it does in a text object. Main thread only.
#pragma once
#include <cstdint>

#include "render/scene/scene_records.h"

struct FORMAT_ARGUMENT_LIST;
struct GFX_SCENE_INSTANCE;

// The text object's operations, by the slot of its print and measure
// operations: 2 print text (by id), 3 measure text, 4 measure string, 5
// print string.
struct GFX_SCENE_TEXT_INTERFACE {
  void (*run)(GFX_SCENE_TEXT* text, int32_t slot, uint32_t text_id, const char16_t* format,
              FORMAT_ARGUMENT_LIST* arguments);
};

// The interface word of a bound text record: the window offset of the text
// class's interface; 0 without the scene module's data.
uint32_t Gfx_GetSceneTextInterface();

// Binding and unbinding one checked record (the scene's binding calls
// them): the interface word and the name; unbinding also lets go of the
// font, which a stored record does not hold.
void Gfx_BindSceneText(GFX_SCENE_TEXT* text);
void Gfx_UnbindSceneText(GFX_SCENE_TEXT* text);

// The name hash of a bound record's name (0 for none).
uint32_t Gfx_GetSceneTextNameHash(const GFX_SCENE_TEXT* text);
// The bound scene's first text object whose name hashes to name_hash; null
// for none.
GFX_SCENE_TEXT* Gfx_FindSceneText(const GFX_SCENE_INSTANCE* scene, uint32_t name_hash);

// The entry points of the text object over a record (the list, or null,
// gets its cursor set to 0); 0 when the record is not bound.
int Gfx_PrintSceneText(GFX_SCENE_TEXT* text, uint32_t text_id, FORMAT_ARGUMENT_LIST* arguments = nullptr);
int Gfx_MeasureSceneText(GFX_SCENE_TEXT* text, uint32_t text_id, FORMAT_ARGUMENT_LIST* arguments = nullptr);
int Gfx_MeasureSceneString(GFX_SCENE_TEXT* text, const char16_t* format, FORMAT_ARGUMENT_LIST* arguments = nullptr);
int Gfx_PrintSceneString(GFX_SCENE_TEXT* text, const char16_t* format, FORMAT_ARGUMENT_LIST* arguments = nullptr);
