#include "render/scene/scene_text.h"

#include <cstring>

#include "engine/font/text.h"
#include "engine/hash/name_hash.h"
#include "engine/resource/resource_handler.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_module.h"

namespace scene_text_local {

// The record's fields into a text object and back: a run moves only the
// pen (and clears the measure flag it set).
void Load(KZTEXT* t, const GFX_SCENE_TEXT* r) {
  std::memcpy(t->reserved, r->reserved4, sizeof t->reserved);
  std::memcpy(t->pen, r->pen, sizeof t->pen);
  std::memcpy(t->transform, r->transform, sizeof t->transform);
  t->left = r->left;
  t->right = r->right;
  t->top = r->top;
  t->bottom = r->bottom;
  t->colour = r->colour;
  t->justification = r->justification;
  t->wrap = r->wrap;
  t->smallest_scale = r->smallest_scale;
  std::memcpy(t->shadow_offset, r->shadow_offset, sizeof t->shadow_offset);
  t->shadow_colour = r->shadow_colour;
  t->shadow = r->shadow;
  t->style = r->style;
  t->font = r->font.get();
  t->delimiter = r->delimiter;
  t->measure_only = r->measure_only;
  t->reserved2[0] = r->reserved168;
  t->skip_lines = r->skip_lines;
}

void Run(GFX_SCENE_TEXT* r, int32_t slot, uint32_t text_id, const char16_t* format, FORMAT_ARGUMENT_LIST* arguments) {
  KZTEXT t;
  Load(&t, r);
  switch (slot) {
    case 2: t.PrintText(text_id, arguments); break;
    case 3: t.MeasureText(text_id, arguments); break;
    case 4: t.MeasureString(format, arguments); break;
    case 5: t.PrintString(format, arguments); break;
    default: return;
  }
  std::memcpy(r->pen, t.pen, sizeof r->pen);
  r->measure_only = t.measure_only;
}

int Dispatch(GFX_SCENE_TEXT* r, int32_t slot, uint32_t text_id, const char16_t* format, FORMAT_ARGUMENT_LIST* arguments) {
  // Only the text class's interface: a word the binding did not set names
  // nothing to call.
  if (!r || !r->interface_word || r->interface_word != Gfx_GetSceneTextInterface()) return 0;
  const auto* i = static_cast<const GFX_SCENE_TEXT_INTERFACE*>(Window_FromOffset(r->interface_word));
  if (!i->run) return 0;
  i->run(r, slot, text_id, format, arguments);
  return 1;
}

}  // namespace scene_text_local

uint32_t Gfx_GetSceneTextInterface() {
  GFX_SCENE_MODULE_DATA* m = Gfx_GetSceneModuleData();
  if (!m) return 0;
  if (!m->text_interface.run) m->text_interface.run = &scene_text_local::Run;
  return Window_ToOffset(&m->text_interface);
}

void Gfx_BindSceneText(GFX_SCENE_TEXT* text) {
  text->interface_word = Gfx_GetSceneTextInterface();
  Util_FixUpSelfRelative(&text->name);
}

void Gfx_UnbindSceneText(GFX_SCENE_TEXT* text) {
  text->interface_word = 0;
  text->font = nullptr;
  Util_UndoSelfRelative(&text->name);
}

uint32_t Gfx_GetSceneTextNameHash(const GFX_SCENE_TEXT* text) {
  const auto* name = Gfx_ScenePtr<const char16_t>(text->name);
  return name ? Util_HashWideString(name, 0x7fffffff) : 0;
}

GFX_SCENE_TEXT* Gfx_FindSceneText(const GFX_SCENE_INSTANCE* scene, uint32_t name_hash) {
  auto* texts = scene ? Gfx_ScenePtr<GFX_SCENE_TEXT>(scene->texts) : nullptr;
  for (int32_t i = 0; texts && i < scene->text_count; ++i)
    if (texts[i].name && Gfx_GetSceneTextNameHash(&texts[i]) == name_hash) return &texts[i];
  return nullptr;
}

int Gfx_PrintSceneText(GFX_SCENE_TEXT* text, uint32_t text_id, FORMAT_ARGUMENT_LIST* arguments) {
  return scene_text_local::Dispatch(text, 2, text_id, nullptr, arguments);
}
int Gfx_MeasureSceneText(GFX_SCENE_TEXT* text, uint32_t text_id, FORMAT_ARGUMENT_LIST* arguments) {
  return scene_text_local::Dispatch(text, 3, text_id, nullptr, arguments);
}
int Gfx_MeasureSceneString(GFX_SCENE_TEXT* text, const char16_t* format, FORMAT_ARGUMENT_LIST* arguments) {
  return scene_text_local::Dispatch(text, 4, 0, format, arguments);
}
int Gfx_PrintSceneString(GFX_SCENE_TEXT* text, const char16_t* format, FORMAT_ARGUMENT_LIST* arguments) {
  return scene_text_local::Dispatch(text, 5, 0, format, arguments);
}
