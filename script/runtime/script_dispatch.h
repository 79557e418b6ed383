// Member-field and global-function dispatch: the rule interpreter hands a
// field or global index to the dispatcher of the registry its database was
// compiled against, which calls the row's accessor as the row's call kind
// says and stamps the row's result type on the output. The V1 dispatchers
// show their accessors the evaluation context with its event id in the
// older numbering of 335 rule types (ids 335-348 become 0, 349 becomes
// 335); the V2 twins pass the context itself. A type past the registry, a
// field past the type's rows, a global past the table and an unfilled row
// fail the read: 0, the output untouched. Main thread only; the
// dispatchers keep no state and an accessor may dispatch again.
#pragma once
#include <cstdint>

#include "gameplay/gametype/core/director_event_ids.h"
#include "script/runtime/script_registry.h"

constexpr int32_t SCRIPT_EVENT_NAMES = DIRECTOR_EVENT_MAX + 1;  // 350
constexpr int32_t SCRIPT_V1_EVENT_NAMES = 336;
constexpr int32_t SCRIPT_V1_RULE_TYPES = 335;

int32_t Script_CallMemberField(const SCRIPT_EVENT* context, uint32_t field, const SCRIPT_VALUE* object,
                               uint8_t argument, SCRIPT_VALUE* output);
int32_t Script_CallGlobalFunction(const SCRIPT_EVENT* context, uint32_t global, uint8_t argument, SCRIPT_VALUE* output);
int32_t Script_CallMemberFieldB(const SCRIPT_EVENT* context, uint32_t field, const SCRIPT_VALUE* object,
                                uint8_t argument, SCRIPT_VALUE* output);
int32_t Script_CallGlobalFunctionB(const SCRIPT_EVENT* context, uint32_t global, uint8_t argument,
                                   SCRIPT_VALUE* output);
// The same over any registry: with SCRIPT_REGISTRY_V1 numbering the
// accessors see the V1 context copy, with V2 the context itself.
int32_t Script_CallRegistryField(const SCRIPT_REGISTRY& registry, SCRIPT_REGISTRY_ID numbering,
                                 const SCRIPT_EVENT* context, uint32_t field, const SCRIPT_VALUE* object,
                                 uint8_t argument, SCRIPT_VALUE* output);
int32_t Script_CallRegistryGlobal(const SCRIPT_REGISTRY& registry, SCRIPT_REGISTRY_ID numbering,
                                  const SCRIPT_EVENT* context, uint32_t global, uint8_t argument, SCRIPT_VALUE* output);

// The director-event name lists: the current one (350 names, index = event
// id) and the V1 one (336: the current names 0-334, then the last name).
const char16_t* const* Script_GetEventNames();
const char16_t* const* Script_GetV1EventNames();
// Fills the 350-entry map by comparing the two name lists; entries whose
// name V1 lacks keep 0. Built once at module start.
void Script_BuildV1EventIdMap();
// The V1 id of a current event id; 0 for an id past 349 (and before the
// map is built).
uint32_t Script_GetV1EventId(uint32_t event_id);
int32_t Script_GetV1RuleTypeCount();
