/*
 * Exercises PersistManager by saving, loading, moving aside and deleting records on a file system
 * held in memory. PersistTest joins an engine with fixed base folders, the file layer and a
 * manager pointing at that layer, so a test can act through the manager and then look at the raw
 * stored text. Faults are armed by step number: the file layer counts its steps, and FailAtStep
 * picks the one to strike. PersistWithoutFilesTest reuses the same parts but turns the manager to
 * a preference store, which itself sits on the same file layer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/save/MemoryFileLayer.h"
#include "engine/save/Preferences.h"
#include "engine/save/SaveFolder.h"
#include "framework/BinarySerializer.h"
#include "framework/DataConverter.h"
#include "framework/ExtraEntity.h"
#include "framework/FrameworkSettings.h"
#include "framework/ISerializer.h"
#include "framework/PersistManager.h"
#include "framework/XmlSerializer.h"

using engine::MemoryFileLayer;
using game::ExtraEntity;
using game::PersistError;
using game::PersistManager;
using game::PersistOptions;

namespace {

// The two base folders differ so that a location shows which one was chosen: PersistentDataPath
// resolves under /data and DataPath under /content.
engine::EngineOptions Folders() {
  engine::EngineOptions o;
  o.dataDir = "/data";
  o.contentDir = "/content";
  return o;
}

// A launch on a file system in memory, which can crash or fill up at a chosen step.
struct PersistTest : ::testing::Test {
  engine::Engine e{Folders()};
  MemoryFileLayer files;
  // Holds the address of files, so it must stay declared after it: members are destroyed in
  // reverse order, and the manager goes first.
  PersistManager persist{&files};

  // The quiet switch is static and outlives the fixture, so the destructor turns it back for the
  // tests that follow.
  PersistTest() { engine::Log::SetQuiet(true); }
  ~PersistTest() override { engine::Log::SetQuiet(false); }
};

// Throws before any text exists, so a save with it fails ahead of the writing. The error is a
// plain std::runtime_error, which lets a test see that the manager turns it into a PersistError.
// Deserialize gives a null value just to complete the interface.
class FailingSerializer final : public game::ISerializer {
 public:
  std::string Serialize(const nlohmann::json&, const std::string&) override {
    throw std::runtime_error("cannot write this");
  }
  nlohmann::json Deserialize(const std::string&, const std::string&) override { return {}; }
};

TEST_F(PersistTest, SavesCompactJsonUnderTheBareNameInTheDataFolderAndLoadsItBack) {
  ExtraEntity record;
  record.vibration = false;
  record.activeDay = 3;
  persist.Save("ExtraEntity", record);

  // Read straight from the file layer, so that name, folder and format are checked without
  // trusting Load to undo a mistake made by Save.
  std::optional<std::string> text = files.FileContent("/data/ExtraEntity");
  ASSERT_TRUE(text);
  EXPECT_EQ(nlohmann::json::parse(*text), nlohmann::json(record));
  // Looks for a space anywhere in the text, which works as long as no key or string value of the
  // record contains one.
  EXPECT_EQ(text->find(' '), std::string::npos) << "compact: " << *text;
  EXPECT_TRUE(persist.Exists("ExtraEntity"));
  ExtraEntity back = persist.Load<ExtraEntity>("ExtraEntity");
  EXPECT_FALSE(back.vibration);
  EXPECT_EQ(back.activeDay, 3);
}

// A relative identifier is joined to the chosen base folder, subfolders included, while one
// starting at the root is used unchanged: "slots/a.json" becomes "/data/slots/a.json", but
// "/elsewhere/record" gains no prefix.
TEST_F(PersistTest, LocatesBareNamesInTheirBaseFolderAndFullPathsAsTheyStand) {
  struct Case {
    const char* identifier;
    game::SavePath path;
    const char* location;
  };
  const Case cases[] = {
      {"ExtraEntity", game::SavePath::PersistentDataPath, "/data/ExtraEntity"},
      {"slots/a.json", game::SavePath::PersistentDataPath, "/data/slots/a.json"},
      {"ExtraEntity", game::SavePath::DataPath, "/content/ExtraEntity"},
      {"/elsewhere/record", game::SavePath::PersistentDataPath, "/elsewhere/record"},
  };
  for (const Case& c : cases) EXPECT_EQ(persist.Location(c.identifier, c.path), c.location);

  // Saves and loads must agree with Location, so the absolute path is tried for real, here with a
  // bare number in place of a record.
  persist.Save("/elsewhere/record", 5);
  EXPECT_TRUE(files.FileContent("/elsewhere/record"));
  EXPECT_EQ(persist.Load<int>("/elsewhere/record"), 5);
}

TEST_F(PersistTest, LoadOfAMissingIdentifierWarnsAndGivesTheDefault) {
  // Capturing works although the fixture has made the log quiet, and it must begin before the load
  // whose warning is counted.
  engine::Log::StartCapture();
  EXPECT_EQ(persist.Load<int>("nothing", 42), 42);
  std::vector<std::string> lines = engine::Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("The specified identifier (nothing) does not exists"), std::string::npos);
  // This file exists and parses, so it takes another path than the missing one, yet the caller's 7
  // comes back just as 42 did.
  files.PutFile("/data/null", "null");
  EXPECT_EQ(persist.Load<int>("null", 7), 7) << "a stored null gives the default";
}

TEST_F(PersistTest, AFailedSaveIsReportedKeepsTheOldFileAndAnnouncesNothing) {
  int announced = 0;
  // The listener and SaveCallback share one counter, so a successful save adds 2 and a failed one
  // must leave it unchanged.
  persist.AddOnSaved(
      [&](const nlohmann::json&, const std::string&, const game::PersistUsed&) { ++announced; });
  persist.SaveCallback = [&](const nlohmann::json&, const std::string&, const game::PersistUsed&) {
    ++announced;
  };
  persist.Save("ExtraEntity", ExtraEntity{});
  EXPECT_EQ(announced, 2) << "the single callback, then the notification";
  const std::string before = *files.FileContent("/data/ExtraEntity");

  PersistOptions failing;
  // The first failure happens while serializing, before the stored file is involved.
  failing.serializer = std::make_shared<FailingSerializer>();
  EXPECT_THROW(persist.Save("ExtraEntity", ExtraEntity{}, failing), PersistError);
  // Steps are numbered from zero and steps() tells how many are done, so this number is that of
  // the very next step: the second failure strikes as soon as the save touches the files.
  files.FailAtStep(files.steps(), MemoryFileLayer::Fault::DiskFull);
  // Differs from the stored record, so that a partial or complete overwrite would show in the
  // comparison with the earlier text.
  ExtraEntity changed;
  changed.sound = false;
  EXPECT_THROW(persist.Save("ExtraEntity", changed), PersistError);
  EXPECT_EQ(announced, 2);
  EXPECT_EQ(*files.FileContent("/data/ExtraEntity"), before);
  // An empty identifier is an error for both directions; a load doesn't treat it as a missing
  // record and hand back the default.
  EXPECT_THROW(persist.Save("", 1), PersistError);
  EXPECT_THROW(persist.Load<int>(""), PersistError);
}

// Kills the save of a changed record at each step, or fills the disk there: what a restart
// reads is the old record or the new one, whole.
TEST(PersistFaults, ACrashOrAFullDiskAtAnyStepLeavesTheOldRecordOrTheNewOne) {
  engine::Engine e{Folders()};
  engine::Log::SetQuiet(true);
  ExtraEntity before;
  // Two fields are set apart from the defaults, so a record mixing old and new values would equal
  // neither of the two.
  ExtraEntity after;
  after.music = false;
  after.onlineTime = 77;
  for (MemoryFileLayer::Fault fault :
       {MemoryFileLayer::Fault::Crash, MemoryFileLayer::Fault::DiskFull}) {
    // Has no upper bound because the number of steps in a save isn't known here. If the save takes
    // five, step 0 to 4 are struck; at step 5 the count ends at start + 5, which isn't above start
    // + step, and the loop ends.
    for (int step = 0;; ++step) {
      // Each round gets a new file layer, so no earlier fault or half-written file can reach it.
      MemoryFileLayer files;
      PersistManager first(&files);
      first.Save("ExtraEntity", before);
      // Taken after the first save, so that the fault lands in the second one and the old record
      // is surely complete.
      const int start = files.steps();
      files.FailAtStep(start + step, fault);
      bool failed = false;
      try {
        first.Save("ExtraEntity", after);
      } catch (const PersistError&) {
        failed = true;
      }
      const bool reached = files.steps() > start + step;
      // The restart comes before the second manager, which then has nothing to go by but what
      // survived in the files.
      files.Restart();
      PersistManager next(&files);
      ExtraEntity read = next.Load<ExtraEntity>("ExtraEntity");
      const bool isOld = nlohmann::json(read) == nlohmann::json(before);
      const bool isNew = nlohmann::json(read) == nlohmann::json(after);
      EXPECT_TRUE(isOld || isNew) << "step " << step << ": " << nlohmann::json(read).dump();
      // After a full disk the program goes on and may act on the error, so a reported failure must
      // mean the old record. After a crash either record is accepted, whether or not the save
      // threw.
      if (fault == MemoryFileLayer::Fault::DiskFull && failed) {
        EXPECT_TRUE(isOld) << step;
      }
      if (!reached) break;  // the save took fewer steps: every one has been struck
    }
  }
  // No fixture restores the log here, so it's done by hand.
  engine::Log::SetQuiet(false);
}

TEST_F(PersistTest, DeleteAllRemovesExactlyTheFilesThisServiceWrote) {
  // Put in place through the file layer, behind the manager's back. They share its base folder, so
  // deleting by folder instead of by what was written would take them too.
  for (const char* other : {"/data/kvbSettings.sav", "/data/kvbMeta.sav", "/data/Orlune.db",
                            "/data/slots/slot0.sav", "/data/game.log"})
    files.PutFile(other, "kept");
  persist.Save("ExtraEntity", ExtraEntity{});
  persist.Save("records/one", 1);
  persist.Save("/elsewhere/outside", 2);

  persist.DeleteAll();
  EXPECT_FALSE(files.FileContent("/data/ExtraEntity"));
  EXPECT_FALSE(files.FileContent("/data/records/one"));
  // The manager's own bookkeeping file goes with the records, and the folder is left with the
  // files of others.
  EXPECT_FALSE(files.FileContent("/data/.persist-written"));
  for (const char* other : {"/data/kvbSettings.sav", "/data/kvbMeta.sav", "/data/Orlune.db",
                            "/data/slots/slot0.sav", "/data/game.log"})
    EXPECT_EQ(files.FileContent(other), "kept") << other;
  EXPECT_TRUE(files.FileContent("/elsewhere/outside")) << "outside the base folder";

  // DeleteAll has removed the record, so Clear needs a new one to show that it too spares foreign
  // files.
  persist.Save("ExtraEntity", ExtraEntity{});
  persist.Clear();
  EXPECT_FALSE(persist.Exists("ExtraEntity"));
  EXPECT_EQ(files.FileContent("/data/kvbSettings.sav"), "kept");
}

TEST_F(PersistTest, AnEncodedRecordIsEncipheredAndNeedsItsPassPhrase) {
  PersistOptions encoded;
  encoded.encode = true;
  encoded.password = "secret-one";
  persist.Save("coded", ExtraEntity{}, encoded);
  const std::string text = *files.FileContent("/data/coded");
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(game::DataConverter::FromBase64(text, bytes));
  // The decoded bytes are a 32-byte salt, a 32-byte vector and cipher text in 32-byte blocks.
  // Padding makes at least one block, hence 96 or more.
  EXPECT_EQ(bytes.size() % 32, 0u);
  EXPECT_GE(bytes.size(), 96u);
  EXPECT_EQ(nlohmann::json(persist.Load<ExtraEntity>("coded", {}, encoded)),
            nlohmann::json(ExtraEntity{}));

  // Starts ahead of the load with the wrong pass phrase, so whatever that attempt logs is searched
  // below as well.
  engine::Log::StartCapture();
  PersistOptions wrong = encoded;
  wrong.password = "secret-two";
  EXPECT_THROW(persist.Load<ExtraEntity>("coded", {}, wrong), PersistError);
  // The default pass phrase is the setting's, and no line ever shows a pass phrase.
  persist.SetEncode(true);
  persist.Save("default", 3);
  // Switched off before loading, so that decoding is asked for by the options alone and their
  // password must equal the one the save used by default.
  persist.SetEncode(false);
  PersistOptions bySetting;
  bySetting.encode = true;
  bySetting.password = game::FrameworkSettings::Current().encodePassword;
  EXPECT_EQ(persist.Load<int>("default", 0, bySetting), 3);
  // Both pass phrases of this test begin with "secret", so one search covers them.
  for (const std::string& line : engine::Log::StopCapture()) {
    EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    EXPECT_EQ(line.find(game::FrameworkSettings::Current().encodePassword), std::string::npos);
  }
}

TEST_F(PersistTest, TheBinarySerializerStoresCompactBytesAndRefusesOthers) {
  PersistOptions binary;
  binary.serializer = std::make_shared<game::BinarySerializer>();
  ExtraEntity record;
  record.onlineTime = 12;
  persist.Save("binary", record, binary);
  const std::string bytes = *files.FileContent("/data/binary");
  EXPECT_LT(bytes.size(), nlohmann::json(record).dump().size());
  EXPECT_EQ(persist.Load<ExtraEntity>("binary", {}, binary).onlineTime, 12);
  // Read as CBOR, the first byte 0x7b announces a text whose length fills the next eight bytes.
  // Those are "not cbor", a huge number, and the data ends right after it.
  files.PutFile("/data/binary", "{not cbor");
  EXPECT_THROW(persist.Load<ExtraEntity>("binary", {}, binary), PersistError);
}

TEST_F(PersistTest, AStoredValueOfAnotherShapeIsAnErrorNotADefault) {
  // An empty file exists, so it's neither missing nor a stored null, and the load must fail
  // instead of giving the default.
  files.PutFile("/data/ExtraEntity", "");
  EXPECT_THROW(persist.Load<ExtraEntity>("ExtraEntity"), PersistError);
  files.PutFile("/data/ExtraEntity", "{\"Sound\":\"yes\"}");
  EXPECT_THROW(persist.Load<ExtraEntity>("ExtraEntity"), PersistError);
  // Frees the identifier while keeping the damaged text, byte for byte, at the returned location.
  const std::string aside = persist.MoveAside("ExtraEntity");
  EXPECT_FALSE(persist.Exists("ExtraEntity"));
  EXPECT_EQ(files.FileContent(aside), "{\"Sound\":\"yes\"}");
}

TEST_F(PersistTest, TheXmlSerializerStoresARecordAsTextAndReadsItBack) {
  PersistOptions xml;
  xml.serializer = std::make_shared<game::XmlSerializer>();
  ExtraEntity record;
  record.music = false;
  record.onlineTime = 9;
  persist.Save("ExtraEntity.xml", record, xml);
  const std::string text = *files.FileContent("/data/ExtraEntity.xml");
  // Searching backwards from position 0 can match just at the start, so this tests for a prefix.
  EXPECT_EQ(text.rfind("<?xml", 0), 0u) << text;
  EXPECT_EQ(nlohmann::json(persist.Load<ExtraEntity>("ExtraEntity.xml", {}, xml)),
            nlohmann::json(record));
  // Well-formed XML with a word that isn't a boolean: the serializer's refusal must reach the
  // caller as a PersistError.
  files.PutFile("/data/ExtraEntity.xml", "<object><bool name=\"music\">no</bool></object>");
  EXPECT_THROW(persist.Load<ExtraEntity>("ExtraEntity.xml", {}, xml), PersistError);
}

// As on a platform without file access: records live in the preference store, beside the game's
// own preferences, and no file is written.
struct PersistWithoutFilesTest : PersistTest {
  // Built over the same file layer as the fixture's manager, so a fault armed on files also
  // strikes the writing of preferences.
  engine::Preferences prefs{engine::SaveFolder("/data", files)};
  PersistWithoutFilesTest() {
    // A key the manager didn't write; the deletion test expects it to survive.
    prefs.SetInt("lifetime", 12);
    persist.UsePreferencesOnly(prefs);
  }
};

TEST_F(PersistWithoutFilesTest, RecordsArePreferencesNamedByTheirLocation) {
  EXPECT_FALSE(persist.IOSupported());
  ExtraEntity record;
  record.activeDay = 4;
  int announced = 0;
  persist.AddOnSaved(
      [&](const nlohmann::json&, const std::string&, const game::PersistUsed&) { ++announced; });
  persist.Save("ExtraEntity", record);
  EXPECT_EQ(announced, 1);
  // The key is the full location, not the bare name, which keeps records of different base folders
  // apart in one store.
  EXPECT_EQ(nlohmann::json::parse(prefs.GetString("/data/ExtraEntity")), nlohmann::json(record));
  EXPECT_FALSE(files.FileContent("/data/ExtraEntity"));
  EXPECT_TRUE(persist.Exists("ExtraEntity"));
  EXPECT_EQ(persist.Load<ExtraEntity>("ExtraEntity").activeDay, 4);

  // Stored with the preferences: a new store on the same folder reads it.
  engine::Preferences reread{engine::SaveFolder("/data", files)};
  // No separate flush was asked for, so the save itself must have written the preferences through
  // to the folder.
  EXPECT_EQ(nlohmann::json::parse(reread.GetString("/data/ExtraEntity")), nlohmann::json(record));

  PersistOptions encoded;
  encoded.encode = true;
  encoded.password = "secret-one";
  persist.Save("coded", 5, encoded);
  std::vector<uint8_t> bytes;
  // Preference values are texts, which the base64 form of the cipher text suits unchanged.
  EXPECT_TRUE(game::DataConverter::FromBase64(prefs.GetString("/data/coded"), bytes));
  EXPECT_EQ(persist.Load<int>("coded", 0, encoded), 5);

  EXPECT_EQ(persist.Load<int>("missing", 8), 8);
  persist.Delete("coded");
  EXPECT_FALSE(persist.Exists("coded"));
  // ExtraEntity is still stored at this point, but as a preference, and so isn't listed among the
  // files.
  EXPECT_TRUE(persist.GetFiles().empty());
}

TEST_F(PersistWithoutFilesTest, DeleteAllRemovesOnlyItsOwnPreferences) {
  persist.Save("ExtraEntity", ExtraEntity{});
  PersistOptions content;
  content.savePath = game::SavePath::DataPath;
  persist.Save("other", 1, content);
  // Without an argument this covers the persistent data folder, so the record kept under /content
  // stays until Clear is given that folder.
  persist.DeleteAll();
  EXPECT_FALSE(persist.Exists("ExtraEntity"));
  EXPECT_TRUE(persist.Exists("other", game::SavePath::DataPath)) << "another base folder";
  EXPECT_EQ(prefs.GetInt("lifetime"), 12) << "the game's own preference stays";
  persist.Clear(game::SavePath::DataPath);
  EXPECT_FALSE(persist.Exists("other", game::SavePath::DataPath));
  // With the records of both base folders gone, the manager's own list must not linger among the
  // game's preferences.
  EXPECT_FALSE(prefs.HasKey(PersistManager::kWrittenList));
  EXPECT_EQ(prefs.GetInt("lifetime"), 12);
}

TEST_F(PersistWithoutFilesTest, AStoreThatCantBeWrittenFailsTheSaveAndAnnouncesNothing) {
  int announced = 0;
  persist.AddOnSaved(
      [&](const nlohmann::json&, const std::string&, const game::PersistUsed&) { ++announced; });
  // The record goes to preferences, but those are written through this file layer, so a full disk
  // still has to fail the save.
  files.FailAtStep(files.steps(), MemoryFileLayer::Fault::DiskFull);
  EXPECT_THROW(persist.Save("ExtraEntity", ExtraEntity{}), PersistError);
  EXPECT_EQ(announced, 0);

  prefs.SetString("/data/ExtraEntity", "{damaged");
  EXPECT_THROW(persist.Load<ExtraEntity>("ExtraEntity"), PersistError);
  // The damaged text moves to a second key, made by adding ".damaged" to the location.
  EXPECT_EQ(persist.MoveAside("ExtraEntity"), "/data/ExtraEntity.damaged");
  EXPECT_FALSE(persist.Exists("ExtraEntity"));
  EXPECT_EQ(prefs.GetString("/data/ExtraEntity.damaged"), "{damaged");
}

}  // namespace
