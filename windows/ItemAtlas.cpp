/*
 * Drives the atlas panel: choosing a view clears the lists and builds either type selectors or
 * enemy entries, and a selector press or name search rebuilds the entry list. Rebuilds go through
 * CreateButton, which raises the two counts that SetItemCount prints, so clearing comes first and
 * printing last. A pressed entry comes back as its localised name and starts a routine that makes
 * a dormant copy of the template, waits, and fills a card from it. The copies are kept in
 * spawnedObjects and can be destroyed by a clear, back or end during those waits, so the routines
 * check them again afterwards.
 */
#include "windows/ItemAtlas.h"

#include <algorithm>
#include <optional>

#include "combat/Enemy.h"
#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/service/ServiceCore.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "framework/IUI.h"
#include "items/ContextMenuManager.h"
#include "items/Item2.h"
#include "presentation/Card.h"
#include "presentation/LanguageManager.h"
#include "progression/DebugItemManager.h"
#include "progression/MetaProgressSaveManager.h"
#include "progression/TutorialManager.h"
#include "run/GameManager.h"
#include "run/Singleton.h"
#include "windows/ItemAtlasButton.h"
#include "windows/UIAtlas.h"
#include "windows/UIStoreCard.h"
#include "windows/UIStoreCardCarving.h"

namespace game {

namespace {
// Content names used here; --check-content looks each one up.
// TODO(content not made yet): the names marked NotMadeYet.
const engine::ContentName kOutState{engine::ContentKind::AnimatorState, "Out"};

// Text keys used here; --check-content looks each one up in the text table.
const engine::ContentName kSearchPromptKey{engine::ContentKind::TextKey, "gm46"};
const engine::ContentName kFoundByKey{engine::ContentKind::TextKey, "ia1"};
const engine::ContentName kFoundInKey{engine::ContentKind::TextKey, "ia2"};
const engine::Vec3 kCopyPosition{-999, -999, -999};
// The store card windows darken the game behind them and stay open when the mask is tapped.
const engine::Color kCardMask{0, 0, 0, 0.666f};

// Goes from the last child to the first, so the indexes still to visit stay valid whether or not
// Destroy detaches a child at once. A null parent is ignored.
void DestroyChildren(engine::Transform* parent) {
  if (!parent) return;
  for (size_t i = parent->childCount(); i-- > 0;)
    engine::Destroy(parent->GetChild(i)->gameObject());
}

void ApplyFont(engine::Transform* t) {
  if (LanguageManager* language = LanguageManager::main(); language && t) language->SetFont(t);
}

// The key of a character in the text table.
std::string CharacterKey(CharacterName character) {
  // The key has a hyphen, which an enum member name cannot contain, so lower-casing the name would
  // miss it.
  if (character == CharacterName::CR8) return "CR-8";
  const std::string* name =
      EnumInfoOf(static_cast<CharacterName*>(nullptr)).NameOf(static_cast<int>(character));
  return name ? engine::ToLower(*name) : "";
}

// The key of a zone: its member name with a blank before every capital ("deepCave" is looked up
// as "deep cave" once the lookup has lower-cased it).
std::string ZoneKey(Zone zone) {
  // A value without a member name gives an empty key. A name that began with a capital would get a
  // leading blank.
  const std::string* name = EnumInfoOf(static_cast<Zone*>(nullptr)).NameOf(static_cast<int>(zone));
  std::string key;
  for (char c : name ? *name : std::string()) {
    if (c >= 'A' && c <= 'Z') key += ' ';
    key += c;
  }
  return key;
}

engine::SpriteRenderer* FirstSpriteRenderer(engine::GameObject* object) {
  return object ? object->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
}

IUI* WindowManager() {
  engine::ServiceCore* core = engine::ServiceCore::Main();
  return core ? core->Get<IUI>() : nullptr;
}

// The run director's atlas button closes the atlas it opened through this hook: the run director
// lies below the windows.
[[maybe_unused]] const bool kButtonClosesHere = [] {
  // Runs while globals are initialised, so no call from the windows is needed to set the hook. The
  // result says whether an atlas was found, even if that atlas was already ending and EndEvent did
  // nothing.
  GameManager::closeShownAtlas = [] {
    ItemAtlas* shown = engine::World::FindObjectOfType<ItemAtlas>();
    if (shown) shown->EndEvent();
    return shown != nullptr;
  };
  return true;
}();

}  // namespace

// The strings are the names the template's controls call, so a name changed here has to change in
// the template too.
PD_REGISTER_COMPONENT(ItemAtlas) {
  // The text form is the one controls call; naming the argument type picks that overload.
  engine::TypeRegistry::Method<ItemAtlas, const std::string&>("SetupAtlasType",
                                                              &ItemAtlas::SetupAtlasType);
  engine::TypeRegistry::Method<ItemAtlas>("OnInput", &ItemAtlas::OnInput);
  engine::TypeRegistry::Method<ItemAtlas>("BackButtonPressed", &ItemAtlas::BackButtonPressed);
}

ItemAtlas::ItemAtlas() = default;
// The shelf is created without a parent, so it would outlive the atlas if it were not destroyed
// here. It exists only once a first copy was made.
ItemAtlas::~ItemAtlas() {
  if (shelf_) engine::Destroy(shelf_.Get());
}

// The fields marked kRunTimeOnly are set by the running atlas. tutorialManager and spawnedObjects
// are left out, as OnFirstFrame and MakeCopy fill them.
void ItemAtlas::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  engine::Field(v, "viewType", viewType);
  engine::Field(v, "itemButton", itemButton);
  engine::Field(v, "itemTypeButton", itemTypeButton);
  engine::Field(v, "additionalInfoPrefab", additionalInfoPrefab);
  engine::Field(v, "itemButtonParent", itemButtonParent);
  engine::Field(v, "selectorButtonParent", selectorButtonParent);
  engine::Field(v, "cardButtonParent", cardButtonParent);
  engine::Field(v, "disableButton", disableButton);
  engine::Field(v, "inputField", inputField);
  engine::Field(v, "enemyCardPrefab", enemyCardPrefab);
  engine::Field(v, "itemCountNumber", itemCountNumber);
  engine::Field(v, "finished", finished, engine::kRunTimeOnly);
  engine::Field(v, "eventBoxAnimator", eventBoxAnimator);
  engine::Field(v, "foundItems", foundItems, engine::kRunTimeOnly);
  engine::Field(v, "totalItems", totalItems, engine::kRunTimeOnly);
}

// LoadCard finds an entry by comparing this text with the label of the pressed button, so it must
// be built the same way as the label in CreateButton.
std::string ItemAtlas::EntryName(const engine::Template& entry) {
  return LanguageManager::TextOf(Item2::GetDisplayName(entry.name()));
}

// Searched anew on each call and null when the scene has no catalogue; callers then build an empty
// list or show no card.
DebugItemManager* ItemAtlas::Catalogue() const {
  return engine::World::FindObjectOfType<DebugItemManager>();
}

void ItemAtlas::OnFirstFrame() {
  // Opened by its window name alone (the run director sits below the windows and can't make the
  // behaviour), the window gets its host behaviour from the atlas it carries. Not at creation: a
  // typed open attaches its own right after the template is built.
  UIAtlas::AttachTo(gameObject());
  tutorialManager = engine::World::FindObjectOfType<TutorialManager>();
  // An animator set in the template wins. The box is needed later, since OnFrame watches it to
  // know when the closing is over.
  if (!eventBoxAnimator)
    eventBoxAnimator = gameObject()->GetComponentInChildren<engine::Animator>();
  if (!engine::World::FindObjectOfType<MetaProgressSaveManager>())
    engine::Log::Warn("ItemAtlas: the scene keeps no discovered list; nothing counts as found");
  ResetSearchField();
  // This view starts with type selectors only; entries appear after a selector press or a search.
  SetupAtlasType(ViewType::items);
}

void ItemAtlas::OnFrame() {
  engine::Animator* box = eventBoxAnimator.Get();
  // Being finished is not enough while a box exists: the atlas stays until the box is inactive in
  // the hierarchy, so the closing animation can be seen. Without a box it goes on the next frame.
  if (finished && (!box || !box->gameObject()->activeInHierarchy())) {
    engine::Destroy(gameObject());
    return;
  }
  if (engine::GameObject* disable = disableButton.Get())
    disable->SetActive(!ContextMenuShowsCard());
}

void ItemAtlas::ResetSearchField() {
  engine::InputField* field = inputField.Get();
  if (!field) return;
  field->SetText("");
  field->SetText(LanguageManager::TextOf(kSearchPromptKey));
  ApplyFont(field->transform());
}

// The comparison is exact, so "Items" with a capital would leave the view unchanged.
void ItemAtlas::SetupAtlasType(const std::string& view) {
  if (view == "enemies")
    SetupAtlasType(ViewType::enemies);
  else if (view == "items")
    SetupAtlasType(ViewType::items);
}

// The selectors are destroyed here and not in ClearItemList, because a selector press also runs
// ClearItemList and must leave the selectors standing. The lore view has no builder, so it ends
// with empty lists.
void ItemAtlas::SetupAtlasType(ViewType view) {
  ResetSearchField();
  ClearItemList();
  DestroyChildren(selectorButtonParent.Get());
  viewType = view;
  if (view == ViewType::items)
    SetupItemTypes();
  else if (view == ViewType::enemies)
    FindEnemies();
}

void ItemAtlas::SetupItemTypes() {
  using ItemType = Item2Types::ItemType;
  const LanguageManager* language = LanguageManager::main();
  engine::Transform* parent = selectorButtonParent.Get();
  for (const auto& [name, value] : EnumInfoOf(static_cast<ItemType*>(nullptr)).members) {
    const auto type = static_cast<ItemType>(value);
    // These four types get no selector. Their items are not filtered out of the name search by
    // type.
    if (type == ItemType::Gold || type == ItemType::Mana || type == ItemType::Key ||
        type == ItemType::Rune)
      continue;
    // The enum member's name doubles as the text key. A type without a text is skipped, and
    // without a language manager or selector template no selector is made.
    if (!language || !language->KeyExists(name) || !itemTypeButton) continue;
    engine::GameObject* selector =
        engine::Instantiate(*itemTypeButton, std::nullopt, std::nullopt, parent);
    auto* button = selector ? selector->GetComponent<ItemAtlasButton>() : nullptr;
    // An object without the button component could not carry its type, so it is removed again
    // instead of staying as a dead control.
    if (!button) {
      engine::Log::Error("ItemAtlas: the selector template has no ItemAtlasButton");
      if (selector) engine::Destroy(selector);
      continue;
    }
    // The type decides which branch DisplayMyItem takes: a selector lists its itemType, while an
    // item would try to load a card named after its label.
    button->type = ItemAtlasButton::Type::selector;
    button->itemType = type;
    if (auto* label = selector->GetComponentInChildren<engine::Label>(true))
      label->text = LanguageManager::TextOf(name);
  }
  ApplyFont(parent);
}

// An item that has several types is listed under each of them. The counts cover this list alone: 3
// discovered among 10 matching items, none of them gold, print "3/10".
void ItemAtlas::FindItemsOfType(Item2Types::ItemType type) {
  ClearItemList();
  ResetSearchField();
  if (DebugItemManager* catalogue = Catalogue()) {
    for (const auto& entry : catalogue->items) {
      const Item2* item = peek_.ItemOf(entry);
      if (item &&
          std::find(item->itemType.begin(), item->itemType.end(), type) != item->itemType.end())
        CreateButton(entry, itemButton);
    }
  }
  SetItemCount();
  ApplyFont(itemButtonParent.Get());
}

// Enemies use the same entry template as items, so a press on one also arrives as a name in
// LoadCardPublic.
void ItemAtlas::FindEnemies() {
  ClearItemList();
  ResetSearchField();
  if (DebugItemManager* catalogue = Catalogue())
    for (const auto& entry : catalogue->enemies) CreateButton(entry, itemButton);
  SetItemCount();
  ApplyFont(itemButtonParent.Get());
}

// Compares the untranslated display name, so a change of language does not affect what counts as
// found. Without a save manager the answer is false.
bool ItemAtlas::Discovered(const std::string& key) const {
  const auto* meta = engine::World::FindObjectOfType<MetaProgressSaveManager>();
  return meta && std::find(meta->itemsDiscovered.begin(), meta->itemsDiscovered.end(), key) !=
                     meta->itemsDiscovered.end();
}

// Both the testing play type and the unlock flag are required; the flag alone reveals nothing.
bool ItemAtlas::ShowsEverything() const {
  const TutorialManager* tutorial = tutorialManager.Get();
  return tutorial && tutorial->playType == TutorialManager::PlayType::testing &&
         tutorial->unlockAllAtlas;
}

void ItemAtlas::CreateButton(const std::shared_ptr<engine::Template>& entry,
                             const std::shared_ptr<engine::Template>& source) {
  if (!entry) return;
  const std::string key = Item2::GetDisplayName(entry->name());
  // Gold leaves before either count is raised, so it appears in neither number.
  if (engine::ToLower(key) == "gold") return;
  if (Discovered(key) || ShowsEverything()) {
    // Counted before the button is made, so the number does not depend on the button template
    // being set.
    foundItems += 1;
    engine::GameObject* button =
        source ? engine::Instantiate(*source, std::nullopt, std::nullopt, itemButtonParent.Get())
               : nullptr;
    if (button) {
      if (auto* label = button->GetComponentInChildren<engine::Label>(true))
        label->text = LanguageManager::TextOf(key);
      // The picture comes from the entry's own template through peek_, so it needs none of the
      // copies made for cards.
      if (auto* atlasButton = button->GetComponent<ItemAtlasButton>())
        atlasButton->SetSprite(FirstSpriteRenderer(peek_.ObjectOf(entry)));
    }
  }
  // Undiscovered entries count here without getting a button. Five entries, one of them gold and
  // two others discovered, give "2/4".
  totalItems += 1;
}

void ItemAtlas::SetItemCount() {
  if (engine::Label* count = itemCountNumber.Get())
    count->text = std::to_string(foundItems) + "/" + std::to_string(totalItems);
}

// The text becomes blank rather than "0/0", which is what the items view shows until a list is
// built.
void ItemAtlas::ClearItemCount() {
  foundItems = 0;
  totalItems = 0;
  if (engine::Label* count = itemCountNumber.Get()) count->text = "";
}

// The objects switched are two levels above the parents that hold the buttons and cards. Where
// that chain is shorter, that side keeps its state.
void ItemAtlas::ShowCardView(bool cardView) {
  auto twoUp = [](engine::Transform* t) -> engine::GameObject* {
    engine::Transform* up = t ? t->parent() : nullptr;
    up = up ? up->parent() : nullptr;
    return up ? up->gameObject() : nullptr;
  };
  if (engine::GameObject* list = twoUp(itemButtonParent.Get())) list->SetActive(!cardView);
  if (engine::GameObject* cards = twoUp(cardButtonParent.Get())) cards->SetActive(cardView);
}

// Besides emptying the list this drops the card copies and leaves the card view, so a rebuilt list
// is shown at once.
void ItemAtlas::ClearItemList() {
  DestroyAllProxies();
  ClearItemCount();
  ShowCardView(false);
  DestroyChildren(itemButtonParent.Get());
}

// A query that is too short returns before the clear, so the current list stays. Unlike the Find
// methods this does not reset the search field, which would overwrite the text being typed.
void ItemAtlas::OnInput() {
  const engine::InputField* field = inputField.Get();
  const std::string query = engine::ToLower(field ? field->text() : "");
  // Counted in bytes, as the field's text is.
  if (query.size() < 2) return;
  ClearItemList();
  if (DebugItemManager* catalogue = Catalogue()) {
    // The search covers the whole view, not just the type chosen last. In the lore view there are
    // no candidates, so the list stays empty and the count blank.
    const std::vector<std::shared_ptr<engine::Template>>* candidates =
        viewType == ViewType::enemies ? &catalogue->enemies
        : viewType == ViewType::items ? &catalogue->items
                                      : nullptr;
    if (candidates) {
      // Both sides are lower-cased and the match may lie anywhere in the name: "ar" finds "Dart".
      for (const auto& entry : *candidates)
        if (entry && engine::ToLower(EntryName(*entry)).find(query) != std::string::npos)
          CreateButton(entry, itemButton);
      SetItemCount();
    }
  }
  ApplyFont(itemButtonParent.Get());
}

// The pressed selector still has its mark when this runs. The sprite is chosen before the mark is
// cleared; in the other order every selector would look unchosen.
void ItemAtlas::ChangeTypeButton() {
  for (ItemAtlasButton* button : gameObject()->GetComponentsInChildren<ItemAtlasButton>(true)) {
    if (button->type != ItemAtlasButton::Type::selector) continue;
    button->SetTypeSprite();
    button->_clickSelf = false;
  }
}

bool ItemAtlas::ContextMenuShowsCard() {
  const ContextMenuManager* menu = ContextMenuManager::main();
  return menu && menu->currentState == ContextMenuManager::CurrentState::viewingCard;
}

void ItemAtlas::LoadCardPublic(const std::string& name) {
  if (ContextMenuShowsCard()) return;
  StartRoutine(LoadCard(name));
}

// The shelf is made on first use and kept for later copies. A copy is recorded in spawnedObjects,
// which is how DestroyAllProxies reaches it; a failed build returns null and records nothing.
engine::GameObject* ItemAtlas::MakeCopy(const engine::Template& entry) {
  if (!shelf_) {
    // Inactive before anything goes under it: the copies never start and no search sees them.
    shelf_ = engine::GameObject::Create("AtlasCopies");
    shelf_->SetActive(false);
  }
  engine::GameObject* copy = engine::Instantiate(entry, kCopyPosition, 0.0f, shelf_->transform());
  if (copy) {
    copy->transform()->SetPosition(kCopyPosition);
    spawnedObjects.emplace_back(copy);
  }
  return copy;
}

// Takes the name by value, because the routine can outlive the string that the caller passed.
engine::Routine ItemAtlas::LoadCard(std::string name) {
  DebugItemManager* catalogue = Catalogue();
  if (finished || !catalogue) co_return;
  // Both lists are copied before the first wait, so the enemy lookup after the item card needs
  // neither the catalogue nor its vectors to be still there. The shared pointers keep the
  // templates alive meanwhile.
  const std::vector<std::shared_ptr<engine::Template>> items = catalogue->items;
  const std::vector<std::shared_ptr<engine::Template>> enemies = catalogue->enemies;
  // The first entry with the name wins within a list. The two lists are looked up separately, so a
  // name present in both runs the item card and then the enemy card.
  auto named = [&name](const std::vector<std::shared_ptr<engine::Template>>& list) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&name](const auto& t) { return t && EntryName(*t) == name; });
    return it == list.end() ? nullptr : *it;
  };
  if (auto item = named(items)) co_await ShowItemCard(item);
  if (auto enemy = named(enemies)) co_await ShowEnemyCard(enemy);
  // The waits may outlast the atlas object, so it is checked before its transform is touched.
  if (!gameObject()->IsDestroyed()) transform()->SetAsFirstSibling();
}

engine::Routine ItemAtlas::ShowItemCard(std::shared_ptr<engine::Template> entry) {
  ShowCardView(true);
  DestroyChildren(cardButtonParent.Get());
  engine::GameObject* copyObject = MakeCopy(*entry);
  // Held as a Ref because a back, clear or end during the waits below destroys the copy; a plain
  // pointer would dangle.
  engine::Ref<Item2> copy = copyObject ? copyObject->GetComponent<Item2>() : nullptr;
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  if (!copy) {
    engine::Log::Error("ItemAtlas: the item template " + entry->path() + " has no Item2");
    co_return;
  }
  IUI* ui = WindowManager();
  if (!ui) {
    engine::Log::Warn("ItemAtlas: no window manager runs; the card of " + entry->name() +
                      " is not shown");
    co_return;
  }
  const bool carving = std::find(copy->itemType.begin(), copy->itemType.end(),
                                 Item2Types::ItemType::Carving) != copy->itemType.end();
  // Only the window type depends on carving; mask and tap behaviour are the same. The task stays
  // in the routine's frame, which lets the wait below refer to it.
  engine::Task<uint64_t> open = carving ? ui->OpenUIAsync<UIStoreCardCarving>(kCardMask, false)
                                        : ui->OpenUIAsync<UIStoreCard>(kCardMask, false);
  co_await engine::WaitUntil{[&open] { return open.IsCompleted(); }};
  const uint64_t id = open.Result();
  // The card window keeps this callback and may outlive the atlas, so the callback holds a Ref and
  // does nothing once the atlas is gone.
  engine::Ref<ItemAtlas> self = this;
  auto back = [self] {
    if (ItemAtlas* atlas = self.Get()) atlas->BackButtonPressed();
  };
  Card* card = nullptr;
  // The id belongs to one of the two window types, so both are asked and the one that answers
  // supplies the card.
  if (auto* w = ui->GetUI<UIStoreCardCarving>(id)) card = w->GetCard(back);
  if (auto* w = ui->GetUI<UIStoreCard>(id)) card = w->GetCard(back);
  // Opening the window took time, so the copy is checked a second time before it is read.
  if (!card || !copy) co_return;
  // What the copy's first frame would have set up, since a dormant copy never has one.
  copy->displayName = Item2::GetDisplayName(copy->gameObject()->name());
  copy->StartProperties();
  copy->GetEffectTotals();
  engine::SpriteRenderer* renderer = copy->gameObject()->GetComponent<engine::SpriteRenderer>();
  if (engine::Image* icon = card->iconSprite.Get()) {
    icon->sprite = renderer ? renderer->sprite : nullptr;
    icon->color = engine::Color::White();
    // The native size is that of the current sprite, so this has to follow the sprite's
    // assignment.
    icon->SetNativeSize();
  }
  card->GetDescriptions(copy.Get(), copy->gameObject());
  if (auto* w = ui->GetUI<UIStoreCardCarving>(id)) w->Flash();
  if (auto* w = ui->GetUI<UIStoreCard>(id)) w->Flash();
  AddInformationCards(*copy);
}

// Characters and zones are treated differently: a single Any among the characters drops their
// card, however many others are listed, while the zone card appears whenever there is a zone.
void ItemAtlas::AddInformationCards(const Item2& item) {
  std::vector<std::string> characters;
  bool any = false;
  for (CharacterName c : item.validForCharacters) {
    any = any || c == CharacterName::Any;
    characters.push_back(LanguageManager::TextOf(CharacterKey(c)));
  }
  if (!any && !characters.empty()) AddInformationCard(kFoundByKey, characters);
  std::vector<std::string> zones;
  for (Zone z : item.validForZones) zones.push_back(LanguageManager::TextOf(ZoneKey(z)));
  if (!zones.empty()) AddInformationCard(kFoundInKey, zones);
}

void ItemAtlas::AddInformationCard(const std::string& titleKey,
                                   const std::vector<std::string>& lines) {
  if (!additionalInfoPrefab) return;
  engine::GameObject* info = engine::Instantiate(*additionalInfoPrefab, engine::Vec3{0, 0, 0},
                                                 std::nullopt, cardButtonParent.Get());
  Card* card = info ? info->GetComponentInChildren<Card>(true) : nullptr;
  if (!card) {
    engine::Log::Error("ItemAtlas: the information card template has no Card");
    return;
  }
  // The title goes first and the lines follow in order, so two zones give three texts.
  std::vector<std::string> texts{LanguageManager::TextOf(titleKey)};
  texts.insert(texts.end(), lines.begin(), lines.end());
  card->GetDescriptionsSimple(texts, gameObject(), true);
}

// Unlike an item's card, this one is built directly under cardButtonParent and opens no window of
// its own. The Ref serves the same purpose as in ShowItemCard: the copy can vanish during the two
// waits.
engine::Routine ItemAtlas::ShowEnemyCard(std::shared_ptr<engine::Template> entry) {
  ShowCardView(true);
  DestroyChildren(cardButtonParent.Get());
  engine::GameObject* copyObject = MakeCopy(*entry);
  engine::Ref<Enemy> copy = copyObject ? copyObject->GetComponent<Enemy>() : nullptr;
  co_await engine::EndOfFrame{};
  co_await engine::NextFixedStep{};
  if (!copy) {
    engine::Log::Error("ItemAtlas: the enemy template " + entry->path() + " has no Enemy");
    co_return;
  }
  if (!enemyCardPrefab) co_return;
  engine::GameObject* cardObject = engine::Instantiate(*enemyCardPrefab, engine::Vec3{0, 0, 0},
                                                       std::nullopt, cardButtonParent.Get());
  // A dormant copy never had its first frame: its numbers are set up for the card by hand.
  copy->SetUpNumbers();
  // Must follow SetUpNumbers, or the card would be filled from numbers that were not set up.
  if (cardObject) copy->ApplyToCard(cardObject);
}

// Also the back callback of the item card windows. The list was only hidden, so nothing has to be
// rebuilt.
void ItemAtlas::BackButtonPressed() {
  DestroyAllProxies();
  ShowCardView(false);
}

// A copy that is already gone leaves an empty Ref, which is dropped without a second Destroy.
void ItemAtlas::DestroyAllProxies() {
  while (!spawnedObjects.empty()) {
    if (engine::GameObject* copy = spawnedObjects.front().Get()) engine::Destroy(copy);
    spawnedObjects.erase(spawnedObjects.begin());
  }
}

// The atlas button can call this again while the box is still closing; the flag makes later calls
// do nothing, so the animation is not restarted.
void ItemAtlas::EndEvent() {
  if (finished) return;
  DestroyAllProxies();
  finished = true;
  if (engine::Animator* box = eventBoxAnimator.Get()) {
    // A negative length is taken to mean that the box has no such state. Switching the box off
    // directly then gives OnFrame the inactive box it waits for.
    if (box->GetClipLength(kOutState) >= 0)
      box->Play(kOutState);
    else
      box->gameObject()->SetActive(false);  // no closing animation to wait for
  }
  // The game gets its flags and item colliders back at once, while the closing animation may still
  // be playing.
  if (Singleton* settings = Singleton::Instance()) settings->showingOptions = false;
  if (GameManager* director = GameManager::Instance.Get()) {
    director->viewingEvent = false;
    director->SetAllItemColliders(true);
  }
}

}  // namespace game
