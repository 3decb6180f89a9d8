#include "Toolkit.h"

namespace {
TToolkit Registered;
bool IsRegistered = false;
}  // namespace

void RegisterToolkit(const TToolkit& Toolkit) {
  Registered = Toolkit;
  IsRegistered = true;
}

const TToolkit& Toolkit() {
  if (!IsRegistered) throw EInvalidOperation("ツールキットが登録されていません");
  return Registered;
}

bool HasToolkit() { return IsRegistered; }
