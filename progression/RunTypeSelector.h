// The run-variant choice screen and the description text of a variant.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "items/Item2Types.h"

namespace engine {
class FieldVisitor;
class Label;
class Template;
class Toggle;
class Transform;
}  // namespace engine

namespace game {

class RunType;

/// The screen on which the player picks the run variant: one button per variant the chosen
/// character may play, a description box and the iron-man switch. The choice goes to the run
/// settings (`Singleton`). Its description builder is static: the run-variant window and the
/// item context menu use it too.
class RunTypeSelector : public engine::Component {
 public:
  void Describe(engine::FieldVisitor& v) override;

  /// Opening the screen: the switch shows the run settings' iron-man flag, the container is
  /// emptied, one button is made per variant valid for the current character (empty list or
  /// Any: every character), and the first one is selected.
  void LoadRunTypes();
  /// The switch's change: the run settings' iron-man flag follows it.
  void IronManToggle();

  /// The description of a variant as rich text: its name, its long description when the text
  /// table has one, one line per modifier, the won line, and the variants it needs (those the
  /// current character has not won in red). An empty text for no variant.
  static std::string SetText(const std::shared_ptr<RunType>& runType, bool hasWon, bool isLocked,
                             const std::vector<std::shared_ptr<RunType>>& lockedBehindRuns);
  /// The same text as SetText.
  static std::string GetText(const std::shared_ptr<RunType>& runType, bool hasWon, bool isLocked,
                             const std::vector<std::shared_ptr<RunType>>& lockedBehindRuns);
  /// Puts the text into the label in the language's font; nothing for no label.
  static void SetTextToBox(engine::Label* label, const std::string& text);
  /// One small bulleted line per distinct item name (first-seen order), "2x " before a name
  /// listed twice. Null templates are skipped.
  static std::string GetItemNames(const std::vector<std::shared_ptr<engine::Template>>& templates);
  /// One small bulleted line per item type, with the type's text.
  static std::string GetItemTypes(const std::vector<Item2Types::ItemType>& itemTypes);

  /// Whether the current character (the run settings') has won the variant, in iron-man mode
  /// when `mustBeIronMan`, by the scene's progress file; false without one.
  static bool CurrentCharacterHasWon(const RunType* runType, bool mustBeIronMan);
  /// Whether every variant the variant requires has been won by the current character (normal
  /// or iron-man); true for none.
  static bool IsUnlocked(const RunType& runType);

  /// All variants in display order.
  std::vector<std::shared_ptr<RunType>> runTypes;
  /// One variant button; holds a RunTypeButton among its objects.
  std::shared_ptr<engine::Template> runTypePrefab;
  engine::Ref<engine::Transform> runTypeButtonParentTransform;
  /// Set in the scene; the description goes to the object tagged "RunTypeText".
  engine::Ref<engine::Label> runTypeDescriptorText;
  engine::Ref<engine::Toggle> ironManToggle;
};

}  // namespace game
