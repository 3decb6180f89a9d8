// Answers the class library's modal dialogs in tests and keeps what they asked.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Forms.h"

class DialogLog {
 public:
  // Installs itself as the dialog hook; every request is logged and answered by Answer
  // (by default: the first button, no text).
  DialogLog();
  ~DialogLog();
  std::vector<TDialogRequest> Requests;
  std::function<void(TDialogRequest&)> Answer;
  // The kinds of request left to the real dialogs, which the test answers as a person
  // does (logged all the same).
  std::set<std::string> Real;
  // The texts of the message boxes shown so far.
  std::vector<std::string> Messages() const;
};

// Runs the message loop for about Ms milliseconds.
void PumpEvents(int Ms = 0);
// Runs the message loop until Done holds or Ms milliseconds have passed; whether it holds.
// The ceiling is generous: a sanitizer build on one busy core runs many times slower.
bool WaitFor(const std::function<bool()>& Done, int Ms = 30000);
