// The downloadable-content catalog as a resource: its handler binds the
// catalog item of "dlc_catalog.iff" (fixing its self-relative pointers up
// after checking that every one lands inside the item's block), and the
// loading of the catalog package goes through the loading service.
#pragma once
#include <cstdint>

// Links the catalog's resource handler at the front of the registry's
// global handler list (the module initialisation's handler registrations).
void File_RegisterDownloadableContentHandler();
// Checks and fixes up a catalog of blob_size bytes at data in place;
// 0, with nothing written, when any count or pointer does not fit.
int File_BindDownloadableCatalog(void* data, uint64_t blob_size);
