// The handlers of the shared menu text's resources, as the program
// registers them: the UI font and glyph tables, textures (the glyph atlas),
// fonts and scenes (the default UI font). Packages that carry the text
// tables (the language set's member, the front end's fixtures) bind whole
// only with them.
#pragma once

#include "engine/resource/resource_registry.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "ui/scene/ui_element.h"

namespace test_support {

inline void RegisterTextResourceHandlers() {
  VelkoMenu_RegisterUiResourceHandlers();
  Gfx_RegisterTextureResourceHandler();
  Util_RegisterResourceHandler(Gfx_GetFontResourceHandler());
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
}

}  // namespace test_support
