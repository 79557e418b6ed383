// The presentation director's rule databases as module initialisation
// reaches them before the script runtime exists: the two handlers are
// registered under their types but bind nothing yet (a package holding a
// rule database fails to bind it, as with no handler at all), and no
// database is queued or loaded.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

constexpr uint32_t DIRECTOR_RESOURCE_TYPE = 0xED586383u;
constexpr uint32_t DIRECTOR_DELTA_RESOURCE_TYPE = 0xA62A9F51u;

class DIRECTOR_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  DIRECTOR_RESOURCE_HANDLER() : KZRESOURCEHANDLER(DIRECTOR_RESOURCE_TYPE) {}
};
class DIRECTOR_DELTA_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  DIRECTOR_DELTA_RESOURCE_HANDLER() : KZRESOURCEHANDLER(DIRECTOR_DELTA_RESOURCE_TYPE) {}
};

// Each links its static handler at the front of the registry's list.
void Script_RegisterDirectorHandler();
void Script_RegisterDirectorDeltaHandler();
void Script_InitDirectorState();
// Nothing to queue before rule databases exist.
void Script_LoadDirectorDatabase(uint32_t key);
void Career_InitDatabase();
