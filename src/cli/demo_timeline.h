// reeltender-demo timeline: what happened in a demo, one line an event.
#pragma once

#include <string>
#include <vector>

int Timeline(const std::vector<std::string>& arguments);
