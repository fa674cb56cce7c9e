// reeltender-demo list: one row per demo of the files and folders given.
#pragma once

#include <string>
#include <vector>

int List(const std::vector<std::string>& arguments);
