#include "script/bind/script_bind.h"

void ScriptBind_InitGameEvents() {}
