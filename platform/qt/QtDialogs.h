// The native halves of the class library's dialogs (Qt widgets), called once the dialog
// hook has declined a request. No Qt types here, so platform/*.cpp may include it.
#pragma once

#include <string>
#include <utility>
#include <vector>

// A modal message box with the buttons given as (text, result), left to right. Returns
// the result of the pressed button, or EscapeResult when the box was closed otherwise.
int NativeMessageBox(const std::string& Text, const std::string& Caption, int IconFlags,
                     const std::vector<std::pair<std::string, int>>& Buttons, int DefaultResult,
                     int EscapeResult);
// The folder browser; false when cancelled.
bool NativeBrowseForFolder(const std::string& Title, std::string& Folder);
