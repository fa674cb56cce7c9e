// How reeltender-demo prints texts that come from demo files.
#pragma once

#include <string>

bool StdoutIsTerminal();
bool StderrIsTerminal();

// A text from a demo as UTF-8 (CP1252 bytes converted); on a terminal,
// control bytes (an escape sequence a demo carries) are shown as \xNN
// instead of acting.
std::string Printable(const std::string& demoText);

// Columns a UTF-8 text takes on a terminal, one a character.
size_t DisplayWidth(const std::string& utf8Text);
