// The run save: saving the run to its numbered slot and loading it back.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "engine/save/SaveError.h"
#include "engine/save/SaveFile.h"
#include "engine/save/SaveWriter.h"

namespace engine {
class AnimatorController;
class FieldVisitor;
class GameObject;
class Sprite;
class Template;
}  // namespace engine

namespace game {

class DungeonEvent;
class DungeonSpawner;
class GameManager;
class LevelUpManager;
class Player;
class RunTypeManager;
struct RunSlotRecord;

/// One per game scene. It writes the run to the slot file "kvbRun" + slot + ".sav" (and its
/// picture "/runScreenshot" + slot + ".png" in the data folder) and restores a slot into a freshly
/// loaded game scene. It also holds the shared objects every item takes at its first frame.
///
/// A save builds the whole file in memory and replaces the old one in one atomic step: a kill,
/// a power cut or a full disk leaves the previous complete save or the new one, never neither. A
/// load reads the whole file before it changes anything, so a missing or damaged slot leaves the
/// scene as it is and sends the player back to the menu. While a save or a load runs, item
/// presses are blocked (`isSavingOrLoading`), and a second save does nothing. Main thread only;
/// it dies with the scene.
class SaveManager : public engine::Component {
 public:
  /// The slot file of a slot, relative to the data folder.
  static std::string SlotFile(int slot);
  /// The picture of a slot: the data folder + "/" + PictureName(slot).
  static std::string ScreenshotPath(int slot);
  /// "runScreenshot" + slot + ".png".
  static std::string PictureName(int slot);
  /// The settings of a slot file: the data folder (or `slotFolder`) and its name.
  static engine::SaveSettings SettingsOf(int slot);
  /// A time in the local time zone, in the platform's default date-and-time form; the statistics
  /// lines and the slot menu show times this way.
  static std::string DateTimeText(std::chrono::system_clock::time_point when);
  /// Where slot files live; null: the running engine's data folder. Tests put a folder on a
  /// file layer in memory here; it must outlive its use.
  static inline const engine::SaveFolder* slotFolder = nullptr;

  /// The save routine; both arguments are ignored (callers pass none and "Game Saved"). It
  /// captures the slot's picture and builds the run's file for slot Singleton.saveNumber in the
  /// frame, has the writer thread commit the picture and then the slot (SaveWriter), and once
  /// that is done ends by showing "gm41". A commit that fails keeps the old slot and picture and
  /// says why: "saveDiskFull" for a full disk, else "saveWriteFailed". While a save or load runs it
  /// ends at once, writing nothing.
  engine::Routine Save(DungeonEvent* dungeonEvent, std::string text);
  /// The load routine: restores slot `num` in twelve stages. A slot that can't be read changes
  /// nothing, logs, tells the player and goes back to the main menu.
  engine::Routine Load(int num);
  /// Captures the picture of a slot with every interface canvas hidden; its pixels wait in memory
  /// for PictureFile once the frame has ended.
  static engine::Routine SaveImage(int num);
  /// The capture as the slot's picture, ready for the writer thread, which encodes it and commits
  /// it before the slot. Without a capture the old picture is deleted, so that it never stands for
  /// a newer slot, and there is none.
  static std::optional<engine::SaveWriter::File> PictureFile(int num);
  /// The picture of a slot without its 100-pixel sides and 50-pixel top and bottom, pivot at the
  /// bottom left; null (logged) when the file is missing, can't be read, is not an image, or is no
  /// larger than the crop.
  static std::shared_ptr<engine::Sprite> LoadImage(int num);
  /// Deletes a slot's file and picture; a missing file is no error. False, logged, when a file
  /// stays.
  static bool DeleteSave(int num);

  /// Why a save is refused now: "" when it is allowed, "busy" while a save or load runs (said to
  /// nobody), else the text key of the refusal ("gm2" to "gm5").
  std::string SaveRefusal() const;
  /// The save check: false, with the refusal's pop-up, when a save is not allowed now.
  bool CanSave();
  /// The save button: when allowed, shows the backpack view and starts a save.
  void SaveGame();
  /// Saves (after the check, unless `overrideCheck`) and then leaves for the main menu. A save
  /// already running is waited for first, so leaving never cuts it short.
  engine::Routine SaveAndQuit(bool overrideCheck);
  /// After a finished load: the map tip for a Tote run or a run past its first floor.
  void LoadSaveComplete();

  /// Fills every scene reference that is still empty; those set stay as they are.
  void MakeAssociations();
  /// The run as it stands, ready to write; appends no statistics line.
  RunSlotRecord Capture();
  /// The file of slot `slot` for the writer thread, holding the run as it stands (as Capture):
  /// the frame only reads the scene; the writer thread puts the object trees in their final
  /// form, builds the document and makes its bytes.
  engine::SaveWriter::File SlotWriterFile(int slot);
  /// Puts the numbers of a read record into the scene (load stage 2).
  void ApplyNumbers(const RunSlotRecord& record);

  void Describe(engine::FieldVisitor& v) override;

  /// A save or load runs.
  bool isSavingOrLoading = false;
  /// The animation controller every item is given.
  std::shared_ptr<engine::AnimatorController> itemController;
  /// Attached by the load to every room event and to the player token.
  std::shared_ptr<engine::AnimatorController> roomController;
  std::shared_ptr<engine::AnimatorController> dungeonPlayerController;
  /// The footstep template the load hands the player token.
  std::shared_ptr<engine::Template> footstepPrefab;
  /// The object an item's preview copy ("MousePreview") is made from.
  engine::Ref<engine::Transform> mousePreviewToCopy;
  /// The particle objects that curse and relic items take.
  engine::Ref<engine::Transform> curseParticles;
  engine::Ref<engine::Transform> relicParticles;
  /// The four whole objects of the file, found by their tags.
  engine::Ref<engine::GameObject> dungeonRooms;
  engine::Ref<engine::GameObject> dungeonPlayer;
  engine::Ref<engine::GameObject> backpack;
  engine::Ref<engine::GameObject> playerStatTracker;
  engine::Ref<DungeonSpawner> dungeonSpawner;
  engine::Ref<RunTypeManager> runTypeManager;
  engine::Ref<GameManager> gameManager;
  engine::Ref<LevelUpManager> levelUpManager;
  engine::Ref<Player> player;

 protected:
  void OnFirstFrame() override;
  /// Waits for the writer thread: a scene (or the game) never ends with its save half written.
  void OnDestroy() override;

 private:
  struct SaveRun;
  struct TakenRun;
  // The part of Capture that reads the scene; its Finish, the rest, reads nothing of it.
  TakenRun Take();
  // The screen captures of the slots being saved, by slot, until PictureFile takes them.
  static std::map<int, std::shared_ptr<const engine::Texture>>& Captures();
  // The watchdog: reports and frees the flag only once the save it watches has ended without
  // finishing; while that save still runs it keeps waiting.
  engine::Routine SaveCheck(std::shared_ptr<SaveRun> run);
  void PopUp(const std::string& key);
  void BackToMenu();
};

}  // namespace game
