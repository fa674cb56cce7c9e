// The two compressions a Source string table's data may come in: Snappy
// (Team Fortress 2, Half-Life 2: Deathmatch) and Valve's LZSS (Portal, Left 4
// Dead). Both are bounded: a stated size is checked against the message and
// never trusted for more than the message can hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A raw Snappy block (its length first, as a varint).
std::optional<std::string> DecompressSnappy(std::string_view block);
// "LZSS", the 32-bit size, then the stream.
std::optional<std::string> DecompressLzss(std::string_view block);
// A compressed table's data as the create message holds it: the decompressed
// and compressed sizes (32 bits each), then a "SNAP" or "LZSS" block.
std::optional<std::string> DecompressTableData(std::string_view data);
