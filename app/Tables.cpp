/*
 * Fills the tables by passing each file name with its table to LoadInto, which fetches the bytes,
 * wraps them in a ByteBuf and parses them. A std::exception from these steps is logged there and
 * goes no further, so one refused file does not stop the ones after it.
 */
#include "app/Tables.h"

#include <exception>

#include "app/ByteBuf.h"
#include "app/TableError.h"

namespace game::cfg {

namespace {

template <class Table>
void LoadInto(Table& table, const Tables::Loader& loader, const std::string& fileName) {
  try {
    ByteBuf buf = ByteBuf::OfTableFile(fileName, loader(fileName));
    // The table is assigned once the read has returned, so an exception leaves it empty as
    // constructed.
    table = ReadTableOrEmpty<Table>(buf);
  } catch (const std::exception& e) {
    // A missing file has no offset to give; its loader's message names it. A damaged one is
    // refused by its seal with its name.
    LogRefusedTable(e);
  }
}

}  // namespace

Tables::Tables(const Loader& loader) {
  const std::vector<std::string>& names = FileNames();
  LoadInto(dtGlobal_, loader, names[0]);
  LoadInto(dtRedPoint_, loader, names[1]);
  LoadInto(dtDaily_, loader, names[2]);
  LoadInto(dtDailyTicket_, loader, names[3]);
  LoadInto(dtShop_, loader, names[4]);
  LoadInto(dtTalent_, loader, names[5]);
  LoadInto(dtL12N_, loader, names[6]);
  LoadInto(dtGuide_, loader, names[7]);
  LoadInto(dtQuest_, loader, names[8]);
}

const std::vector<std::string>& Tables::FileNames() {
  // The constructor picks names by index: names[2] has to stay the file of dtDaily_, so a name
  // added or moved here needs the same change there.
  static const std::vector<std::string> names{
      "game_dtglobal", "game_dtredpoint", "sdk_dtdaily",  "game_dtdailyticket", "game_dtshop",
      "game_dttalent", "game_dtl12n",     "game_dtguide", "game_dtquest"};
  return names;
}

// The pointers lead into this object, so they hold only while it lives.
std::vector<std::pair<std::type_index, const void*>> Tables::All() const {
  return {{typeid(Game::DTGlobal), &dtGlobal_}, {typeid(Game::DTRedPoint), &dtRedPoint_},
          {typeid(Sdk::DTDaily), &dtDaily_},    {typeid(Game::DTDailyTicket), &dtDailyTicket_},
          {typeid(Game::DTShop), &dtShop_},     {typeid(Game::DTTalent), &dtTalent_},
          {typeid(Game::DTL12N), &dtL12N_},     {typeid(Game::DTGuide), &dtGuide_},
          {typeid(Game::DTQuest), &dtQuest_}};
}

}  // namespace game::cfg
