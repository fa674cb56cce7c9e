/*
 * Converts demo texts to UTF-8 for the console and, only when stdout is a terminal, rewrites each
 * control byte as a four-character \xNN escape; the terminal checks are made once and then reused.
 */
#include "cli/terminal_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

#include "core/utf8.h"

bool StdoutIsTerminal() {
  // The static is set on the first call only, so every later call returns that first answer.
  static const bool terminal = isatty(fileno(stdout)) != 0;
  return terminal;
}

bool StderrIsTerminal() {
  static const bool terminal = isatty(fileno(stderr)) != 0;
  return terminal;
}

std::string Printable(const std::string& demoText) {
  const std::string text = utf8::FromDemo(demoText);
  if (!StdoutIsTerminal()) return text;
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

size_t DisplayWidth(const std::string& utf8Text) {
  size_t width = 0;
  // Counts each byte that is not a continuation byte (10xxxxxx), so "é" as C3 A9 adds 1.
  for (const char c : utf8Text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return width;
}
