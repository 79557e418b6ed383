#include "audio/movie/movie_draw.h"

#include "audio/movie/movie_player.h"
#include "engine/hash/name_hash.h"
#include "render/command/module_data.h"
#include "render/effects/effect_material.h"
#include "render/effects/fullscreen_effects.h"
#include "render/effects/screen_look.h"
#include "render/view/view.h"

namespace movie_draw_local {

GFX_EFFECT_MATERIAL material;
int built = 0;

// The composite quad's vertex program reads the placement from the fourth
// vector register, so the material lists its parameters in that order.
void Build() {
  if (built) return;
  static const uint32_t kTechniques[] = {"Movie"_kzhash};
  static const GFX_EFFECT_PARAMETER_DEF kParameters[] = {{"Texture"_kzhash, GFX_EFFECT_TEXTURE, 0},
                                                         {"Colour"_kzhash, GFX_EFFECT_VECTOR, 1},
                                                         {"Unused"_kzhash, GFX_EFFECT_VECTOR, 1},
                                                         {"Placement"_kzhash, GFX_EFFECT_VECTOR, 1}};
  Gfx_InitEffectMaterial(&material, "Movie"_kzhash, kTechniques, 1, kParameters, 4);
  Gfx_SelectEffectTechnique(&material, "Movie"_kzhash);
  static const GFX_EFFECT_PROGRAM_DEF kPrograms[] = {{0, "composite.vs", "movie.ps"}};
  Gfx_SetEffectPrograms(&material, kPrograms, 1);
  // Opaque, no alpha test, every colour channel written.
  Gfx_SetEffectState(&material, 0, 0);
  Gfx_SetEffectState(&material, 3, 0);
  Gfx_SetEffectState(&material, 13, 0);
  Gfx_SetEffectState(&material, 4, 0);
  Gfx_SetEffectState(&material, 65, 15);
  const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  Gfx_SetEffectVector(&material, "Colour"_kzhash, white, 4);
  built = 1;
}

}  // namespace movie_draw_local

void Movie_DrawPlayer(MOVIE_PLAYER* player, float x, float y, float width, float height) {
  namespace L = movie_draw_local;
  GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
  if (!w || !player || player->GetState() != MOVIE_PLAYER_PLAYING) return;
  L::Build();
  const float W = static_cast<float>(Gfx_GetBackBufferWidth() ? Gfx_GetBackBufferWidth() : 1);
  const float H = static_cast<float>(Gfx_GetBackBufferHeight() ? Gfx_GetBackBufferHeight() : 1);
  const float placement[4] = {x / W, y / H, width / W, height / H};
  Gfx_SetEffectVector(&L::material, "Placement"_kzhash, placement, 4);
  Gfx_SetEffectTexture(&L::material, "Texture"_kzhash, player->GetTexture(nullptr, nullptr, nullptr, nullptr));
  GFX_VIEW previous;
  const int had_view = w->view_set != 0;
  if (had_view) previous = w->view;
  Gfx_SetView(Gfx_GetIdentityView());
  Gfx_DrawScreenQuad(&L::material);
  Gfx_SetView(had_view ? &previous : nullptr);
}
