// Which map picture the window would show for a demo.
#pragma once

#include <string>

#include "demo/demo_header.h"

// The first picture file that exists, or "built-in"; the program's folder
// is the one reeltender-demo runs from, as the window's is its own.
std::string MapPictureOf(const DemoHeader& header, const std::string& programFolder);
