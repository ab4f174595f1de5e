// Making objects: instances of templates and copies of live objects.
#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Template;
class Transform;

/// Builds a new tree from a template, named after the template's root with "(Clone)" appended
/// (children keep their names); the root records the template's path (templatePath()). The creation
/// hooks (OnCreate, then OnEnable) of the whole tree run inside this call, in creation order, after
/// every object exists and every field and reference is set; first-frame hooks run at the start of
/// the next frame.
///
/// Placement: with a parent the root is parented with the template's local values; a given
/// position or rotation then sets the root's world position or rotation. Asset references that
/// fail to load are logged and leave their fields null. Returns null only when nothing could be
/// built.
GameObject* Instantiate(const Template& source, std::optional<Vec3> position = std::nullopt,
                        std::optional<float> rotation = std::nullopt, Transform* parent = nullptr);

/// Copies a live object with its descendants and the described fields of their components (as
/// a template carries them: runtime-only state gets its defaults), naming the copy's root
/// "Name(Clone)". References inside the copied tree point to the copies; references out of it
/// stay on their targets. Assets are shared, not reloaded. Template marks are copied. An inactive
/// object's copy is inactive. Placement as for templates, except that without a parent the copy
/// starts where the source is in the world. Returns null (logged) for a null or destroyed source.
GameObject* Instantiate(GameObject* source, std::optional<Vec3> position = std::nullopt,
                        std::optional<float> rotation = std::nullopt, Transform* parent = nullptr);

}  // namespace engine
