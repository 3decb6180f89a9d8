// Starting programs for the shell functions. No Qt types here.
#pragma once

#include <string>
#include <vector>

// Starts Program (found on PATH) with the argument vector Args, no shell involved, in
// WorkingDir when it is not empty, without waiting for it. False when it could not start.
bool StartDetached(const std::string& Program, const std::vector<std::string>& Args, const std::string& WorkingDir);
