#include "core/cp1252.h"

namespace cp1252 {

std::string FromUtf8(std::string_view s) {
  std::string out(s.size(), '\0');
  out.resize(FromUtf8(s, out.data()));
  return out;
}

}  // namespace cp1252
