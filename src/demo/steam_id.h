// A Steam account's 64-bit id from the forms demos write it in.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr uint64_t kFirstSteamId64 = 76561197960265728ull;

// "STEAM_X:Y:Z" and "[U:1:N]"; empty for "BOT", "STEAM_ID_PENDING", account 0
// and anything else.
std::optional<uint64_t> SteamId64FromText(std::string_view text);
// An individual account's number (the low 32 bits), as "friends id" holds it.
std::optional<uint64_t> SteamId64FromAccount(uint32_t account);
