/*
 * Cancels any inherited rotation by setting the world angle each tick.
 */
#include "content/UprightSprite.h"

#include "engine/SceneObject.h"

namespace orchard::content {

void UprightSprite::Tick(float) { Owner().SetWorldRotation(0); }

}  // namespace orchard::content
