#include "Clipbrd.h"

#include <memory>

TClipboard* Clipboard() {
  static std::unique_ptr<TClipboard, TObjectDeleter> Shared(new TClipboard);
  return Shared.get();
}
