#include "ui/scene/ui_database.h"

int32_t KZUIDATABASE::GetFloat(const KZUIDATABASE* database, uint32_t hash, float* out) {
  if (!database) return 0;
  for (int32_t i = 0; i < database->count; ++i)
    if (database->values[i].hash == hash) {
      if (out) *out = database->values[i].value;
      return 1;
    }
  return 0;
}

int32_t KZUIDATABASE::SetFloat(KZUIDATABASE* database, uint32_t hash, uint32_t type, float value) {
  if (!database) return 0;
  for (int32_t i = 0; i < database->count; ++i)
    if (database->values[i].hash == hash) {
      database->values[i].type = type;
      database->values[i].value = value;
      return 1;
    }
  if (database->count >= UI_DATABASE_VALUES) return 0;
  database->values[database->count++] = {hash, type, value};
  return 1;
}

void UiScene_VisitNodes(UI_SCENE_NODE* root, UI_SCENE_NODE_VISIT visit, void* context) {
  if (!root || !visit) return;
  visit(root, context);
  for (UI_SCENE_NODE* child = root->first_child; child; child = child->next) UiScene_VisitNodes(child, visit, context);
}
