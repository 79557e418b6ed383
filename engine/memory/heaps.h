// The heap kinds besides the general heap, and the global allocation entry
// points, for callers that use several of them.
#pragma once

#include "engine/memory/external_heap.h"
#include "engine/memory/main_heap.h"
#include "engine/memory/mutex_heap.h"
#include "engine/memory/pool_heap.h"
#include "engine/memory/system_heap.h"
