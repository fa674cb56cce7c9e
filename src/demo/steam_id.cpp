/*
 * Turns an account number, or text that names one, into a 64-bit id by adding the account to
 * kFirstSteamId64. Account 0 and malformed text give none.
 */
#include "demo/steam_id.h"

#include <charconv>

namespace {

// Digits only, the whole text, within 32 bits.
std::optional<uint32_t> Number(std::string_view text) {
  uint32_t value = 0;
  if (text.empty()) return std::nullopt;
  // from_chars takes no sign or space and reports a value past 32 bits as an error; the end check
  // refuses trailing text.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<uint64_t> SteamId64FromAccount(uint32_t account) {
  if (account == 0) return std::nullopt;
  return kFirstSteamId64 + account;
}

std::optional<uint64_t> SteamId64FromText(std::string_view text) {
  if (text.substr(0, 6) == "STEAM_") {
    const std::string_view rest = text.substr(6);
    const size_t first = rest.find(':');
    // With no first colon, the search starts at npos and fails too.
    const size_t second = rest.find(':', first == std::string_view::npos ? first : first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) return std::nullopt;
    const auto universe = Number(rest.substr(0, first));
    const auto low = Number(rest.substr(first + 1, second - first - 1));
    const auto high = Number(rest.substr(second + 1));
    if (!universe || !low || *low > 1 || !high || *high > 0x7fffffffu) return std::nullopt;
    // The account is Z*2+Y, so "STEAM_0:1:5" gives 11; the limits on Y and Z keep it within 32
    // bits.
    return SteamId64FromAccount(*high * 2 + *low);
  }
  if (text.substr(0, 5) == "[U:1:" && text.size() > 6 && text.back() == ']') {
    // Since size > 6, at least one character sits between "[U:1:" and "]", so "[U:1:22]" reads
    // "22".
    if (const auto account = Number(text.substr(5, text.size() - 6))) return SteamId64FromAccount(*account);
  }
  return std::nullopt;
}
