// Matching of a name against a wildcard pattern of the directory search.
#pragma once

#include <string_view>

// "*" matches any run of characters and "?" one character, letter case ignored. As in the
// Windows file system, a final "." followed only by "*" also matches the end of the name,
// so "*.*" matches every name, with or without an extension.
bool WildcardMatch(std::string_view Pattern, std::string_view Name);
