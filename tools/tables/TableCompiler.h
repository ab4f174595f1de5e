// Turns a table source (tab-separated text) into the compact byte format the game's table loader
// reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

/// Compiles one table source. The first line that is not blank or a `#` comment names the fields
/// in file order as `Name:kind` (kind one of int, long, float, bool, string), separated by tabs;
/// every later such line is one row with one value per field. Strings may hold `\t`, `\n` and
/// `\\`. Throws std::runtime_error naming `sourceName`, the line and the field for bad input.
/// The result is sealed (see SealTable).
std::vector<uint8_t> CompileTable(const std::string& sourceName, const std::string& text);

/// A table's bytes followed by the seal the loader checks before it reads a row: their length,
/// then the CRC-32 of them and that length, each four bytes little-endian. A table file with a
/// changed, missing or added byte anywhere is refused at load (see game::ByteBuf::OfTableFile).
std::vector<uint8_t> SealTable(std::vector<uint8_t> table);

/// The compact forms of the byte format, smallest width that holds the value.
void WriteCompactUint(std::vector<uint8_t>& out, uint32_t value);
void WriteCompactUlong(std::vector<uint8_t>& out, uint64_t value);

}  // namespace tools
