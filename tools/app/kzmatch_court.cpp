#include "tools/app/kzmatch_court.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "gameplay/ball/core/game_ball.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_data.h"
#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/scene/materials/material.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/view/orbit_camera.h"
#include "render/view/view.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_services.h"
#include "shell/match/match_screen.h"
#include "tools/model/court_writer.h"

namespace kzmatch_court_local {

namespace MW = model_writer;

KZSTATICCONTEXT context;
int32_t loaded = 0;
GFX_SCENE_INSTANCE* scenes[MW::COURT_PIECE_COUNT] = {};
GFX_SCENE_PART* parts[MW::COURT_PIECE_COUNT] = {};

uint32_t Hash(const char16_t* name) { return Util_HashWideString(name, KZHASH_NO_LIMIT); }

// Every material part of the scene takes the colour (pixel register 0).
void SetColour(const GFX_SCENE_INSTANCE* scene, const float colour[4]) {
  GFX_SCENE_DEFINITION* definitions = scene ? scene->Definitions() : nullptr;
  for (int32_t d = 0; definitions && d < scene->definition_count; ++d) {
    GFX_MATERIAL* materials = definitions[d].materials.get();
    for (uint32_t m = 0; materials && m < definitions[d].material_count; ++m)
      for (uint32_t p = 0; p < materials[m].PartCount(); ++p)
        if (float* c = Gfx_FindPartConstantRegister(&materials[m].parts.get()[p], 1, 0))
          // Written only when it changes: the GPU thread may be reading the
          // register for the frame before.
          for (int k = 0; k < 4; ++k)
            if (c[k] != colour[k]) c[k] = colour[k];
  }
}

void Place(GFX_SCENE_PART* part, float x, float y, float z) {
  if (!part || !part->world_matrices.get()) return;
  part->world_matrices.get()[0] = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, z, 1}}};
}

void Draw() {
  namespace L = kzmatch_court_local;
  if (!L::loaded || !Main_GetActiveMatch()) return;
  // The paint in the home team's colour.
  if (const TEAMDATA* home = GameMode_GetHomeTeam()) {
    const float colour[4] = {home->primary_colour[0] / 255.0f, home->primary_colour[1] / 255.0f,
                             home->primary_colour[2] / 255.0f, 1.0f};
    SetColour(L::scenes[MW::COURT_PAINT], colour);
  }
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GFX_VIEW saved;
  const int32_t had_view = Gfx_CopyCurrentView(&saved);
  GFX_VIEW view = Main_GetMatchView();
  Gfx_SetView(&view);
  for (int32_t p = 0; p < MW::COURT_PIECE_COUNT; ++p) {
    if (p == MW::COURT_BALL && !ball) continue;
    if (p == MW::COURT_BALL)
      Place(L::parts[p], ball->position[0], ball->position[1], ball->position[2]);
    else
      Place(L::parts[p], 0.0f, 0.0f, 0.0f);
    Gfx_DrawScenePart(L::parts[p]);
  }
  Gfx_SetView(had_view ? &saved : nullptr);
}

// The floor's place in the world pass, the venue props' step just before
// the venue scene (which runs its own function, so this handler never
// hears it): the court goes into the world's target with its depth, before
// the players, so they stand on the floor rather than under it. (At the
// frame's end the world has been resolved into the back buffer, which has
// no depth.) Every call goes on to the world's own handler.
void (*world_call)(const char* name) = nullptr;

void WorldCall(const char* name) {
  if (std::strcmp(name, "Arena_DrawVenueProps(0)") == 0) Draw();
  if (world_call) world_call(name);
}

}  // namespace kzmatch_court_local

int32_t KzMatchCourt_Load(std::string* error) {
  namespace L = kzmatch_court_local;
  namespace MW = model_writer;
  if (L::loaded) return 1;
  const uint32_t package = L::Hash(u"models.iff");
  if (Util_LoadContext(&L::context, package, u"models.iff", 0, nullptr, nullptr, nullptr, 0, 0, package, __LINE__) != 1) {
    if (error) *error = "models.iff: missing from the data set or damaged (it does not load as a package)";
    return 0;
  }
  for (int32_t p = 0; p < MW::COURT_PIECE_COUNT; ++p) {
    const char16_t* name = MW::COURT_SCENES[p].name;
    L::scenes[p] = static_cast<GFX_SCENE_INSTANCE*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, 0, L::Hash(name), GFX_SCENE_RESOURCE_TYPE, 0, nullptr, 0));
    L::parts[p] = L::scenes[p] ? Gfx_FindScenePart(L::scenes[p], L::Hash(name)) : nullptr;
    if (!L::parts[p] || !L::parts[p]->model.get() || !L::parts[p]->world_matrices.get()) {
      if (error) {
        *error = "models.iff: no drawable scene '";
        for (const char16_t* c = name; *c; ++c) error->push_back(static_cast<char>(*c));
        *error += "'";
      }
      Util_UnloadContextByHash(package);
      return 0;
    }
  }
  L::loaded = 1;
  return 1;
}

void KzMatchCourt_Start() {
  namespace L = kzmatch_court_local;
  MATCH_SERVICES services = Match_GetServices();
  if (services.call == &L::WorldCall) return;
  L::world_call = services.call;
  services.call = &L::WorldCall;
  Match_SetServices(&services);
}
