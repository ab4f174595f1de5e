#include "run/Singleton.h"

#include "engine/core/EngineScoped.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/TypeRegistry.h"

namespace game {

namespace {
// Reads as null once the instance's object is destroyed, so a later copy can take over.
engine::Ref<Singleton>& InstanceRef() {
  static engine::Ref<Singleton> instance;
  return instance;
}

constexpr CharacterName kCharacterByNumber[] = {CharacterName::Purse, CharacterName::Tote,
                                                CharacterName::CR8};
}  // namespace

PD_REGISTER_COMPONENT(Singleton) {}

PD_RESET_WITH_ENGINE(RunSettings) { InstanceRef().Reset(); }

Singleton* Singleton::Instance() { return InstanceRef().Get(); }

void Singleton::OnCreate() {
  engine::ClaimSingleInstance(InstanceRef(), this);
  SetCharacterFromNumber();
}

void Singleton::SetCharacterFromNumber() {
  if (characterNumber >= 0 && characterNumber < 3) character = kCharacterByNumber[characterNumber];
}

void Singleton::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "isDemo", isDemo);
  engine::Field(v, "loadSave", loadSave);
  engine::Field(v, "characterNumber", characterNumber);
  engine::Field(v, "character", character);
  engine::Field(v, "itemAnimationSpeed", itemAnimationSpeed);
  engine::Field(v, "showingOptions", showingOptions);
  engine::Field(v, "playerAnimations", playerAnimations);
}

}  // namespace game
