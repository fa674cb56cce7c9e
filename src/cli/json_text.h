// The JSON of reeltender-demo's output: texts from demos as JSON strings,
// values that may be missing as null.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <type_traits>

// A text from a demo (UTF-8, or CP1252 from older clients) as a JSON string.
std::string Json(const std::string& demoText);

template <typename T>
std::string JsonOrNull(const std::optional<T>& value) {
  if (!value) return "null";
  if constexpr (std::is_same_v<T, bool>) {
    return *value ? "true" : "false";
  } else if constexpr (std::is_floating_point_v<T>) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", *value);
    return buffer;
  } else {
    return std::to_string(*value);
  }
}
