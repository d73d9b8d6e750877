#pragma once

#include <string>
#include <vector>

// An ordered list of race or class names: index n names race (or class) number n.
using NameList = std::vector<std::string>;
