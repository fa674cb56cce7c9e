#include "cli/json_text.h"

#include "core/utf8.h"

std::string Json(const std::string& demoText) {
  std::string out = "\"";
  for (const char c : utf8::FromDemo(demoText)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}
