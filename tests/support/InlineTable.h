// Configuration tables for tests, compiled from inline table source text.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/ByteBuf.h"
#include "tools/tables/TableCompiler.h"

namespace testing_support {

/// The table T (game::cfg::Game::DTQuest, ...) read from `source`, written as a file of
/// content/tables is (a `Name:kind` header line, then one row a line, tab-separated), through the
/// table compiler and the game's loader. A program using it links pd_tables.
template <class T>
T TableFromText(const std::string& name, const std::string& source) {
  std::vector<uint8_t> bytes = tools::CompileTable(name, source);
  game::ByteBuf buf = game::ByteBuf::OfTableFile(name, std::move(bytes));
  return T::Read(buf);
}

}  // namespace testing_support
