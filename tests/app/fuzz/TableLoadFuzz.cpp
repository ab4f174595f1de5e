// A libFuzzer target over the configuration table loader: no input may crash it, every refusal
// is a TableError naming the file and an offset inside it, and every accepted table can be
// walked and written as text.
//
// The first byte picks the table (modulo nine); the rest is the file's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ByteBuf.h"
#include "app/DRDaily.h"
#include "app/DRDailyTicket.h"
#include "app/DRGlobal.h"
#include "app/DRGuide.h"
#include "app/DRL12N.h"
#include "app/DRQuest.h"
#include "app/DRRedPoint.h"
#include "app/DRShop.h"
#include "app/DRTalent.h"
#include "app/TableError.h"

namespace Game = game::cfg::Game;
namespace Sdk = game::cfg::Sdk;

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

template <typename Table>
void LoadList(game::ByteBuf& buf) {
  const Table table = Table::Read(buf);
  for (const auto& row : table.DataList()) {
    Require(table.GetOrDefault(row.Key()) == &row);
    Require(!row.ToString().empty());
  }
}

template <typename Table>
void LoadOne(game::ByteBuf& buf) {
  Require(!Table::Read(buf).Data().ToString().empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::vector<uint8_t> bytes(data + 1, data + size);
  game::ByteBuf buf("fuzzed", bytes);
  try {
    switch (data[0] % 9) {
      case 0:
        LoadOne<Game::DTGlobal>(buf);
        break;
      case 1:
        LoadOne<Game::DTRedPoint>(buf);
        break;
      case 2:
        LoadList<Sdk::DTDaily>(buf);
        break;
      case 3:
        LoadList<Game::DTDailyTicket>(buf);
        break;
      case 4:
        LoadList<Game::DTShop>(buf);
        break;
      case 5:
        LoadList<Game::DTTalent>(buf);
        break;
      case 6:
        LoadList<Game::DTL12N>(buf);
        break;
      case 7:
        LoadList<Game::DTGuide>(buf);
        break;
      default:
        LoadList<Game::DTQuest>(buf);
        break;
    }
    // An accepted table used every byte of its file.
    Require(buf.Remaining() == 0);
  } catch (const game::TableError& e) {
    Require(e.FileName() == "fuzzed");
    Require(e.Offset() <= bytes.size());
    Require(std::string(e.what()).rfind("fuzzed: offset ", 0) == 0);
  }
  return 0;
}
