// The registry dispatch on the indices a rule database gives: each 8-byte
// record of the input is one field read or global call {registry and
// operation, type (16 bits; the top bit of the first byte sets all 32), field
// or global (16 bits), argument byte, event id (16 bits)}, chained as the
// interpreter chains them (the result becomes the next object). No read may
// go past a table: a refused index fails with the output untouched.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "script/runtime/rule_slots.h"
#include "script/runtime/script_dispatch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = [] {
    Script_InitModule();
    return true;
  }();
  (void)started;
  SCRIPT_VALUE object = {};
  for (size_t at = 0; at + 8 <= size; at += 8) {
    const uint8_t* r = data + at;
    const bool v2 = r[0] & 1;
    const bool global = r[0] & 2;
    uint32_t type = static_cast<uint32_t>(r[1] | (r[2] << 8));
    if (r[0] & 0x80) type |= 0xFFFF0000u;
    const uint32_t index = static_cast<uint32_t>(r[3] | (r[4] << 8));
    const uint8_t argument = r[5];
    const SCRIPT_EVENT context = {static_cast<uint32_t>(r[6] | (r[7] << 8)), 0, 0, nullptr, 0.0f, 0};
    if (r[0] & 4) {
      object = SCRIPT_VALUE{};
      object.type = type;
    }
    SCRIPT_VALUE out = object;
    const SCRIPT_VALUE before = out;
    int32_t ok;
    if (global)
      ok = v2 ? Script_CallGlobalFunctionB(&context, index, argument, &out)
              : Script_CallGlobalFunction(&context, index, argument, &out);
    else
      ok = v2 ? Script_CallMemberFieldB(&context, index, &object, argument, &out)
              : Script_CallMemberField(&context, index, &object, argument, &out);
    const SCRIPT_REGISTRY& registry = Script_GetRegistry(v2 ? SCRIPT_REGISTRY_V2 : SCRIPT_REGISTRY_V1);
    const bool refused =
        global ? !Script_GetGlobalRow(registry, index) : !Script_GetFieldRow(registry, object.type, index);
    if (refused && (ok || std::memcmp(&out, &before, sizeof out) != 0)) std::abort();
    if (Script_GetV1EventId(context.kind) > 335) std::abort();
    object = out;
  }
  return 0;
}
