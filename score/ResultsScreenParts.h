#pragma once
// Lookups and label writing shared by the results screens. Objects or behaviours missing
// from the scene are skipped, not followed.

#include <string>

#include "engine/SceneObject.h"
#include "engine/Ui.h"

namespace orchard {

// A win count as the results screens show it: "x" and the count, such as x2.
std::string WinCountText(int count);

// The child `name` of `parent`, or null, also when `parent` is null.
engine::SceneObject* ChildOf(engine::SceneObject* parent, const std::string& name);

// Sets the text label on `object`.
void SetLabel(engine::SceneObject* object, const std::string& text);

// The button on the child `name` of `owner`, or null.
engine::Button* ButtonOnChild(engine::SceneObject& owner, const char* name);

}  // namespace orchard
