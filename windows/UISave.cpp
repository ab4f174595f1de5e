#include "windows/UISave.h"

#include "engine/data/ContentName.h"

namespace game {

namespace {
// Content names used here; --check-content looks each one up.
const engine::ContentName kWindowTemplate{engine::ContentKind::WindowTemplate, UISave::PrefabPath};
}  // namespace

}  // namespace game
