#include "Printers.h"

#include <memory>

TPrinter* Printer() {
  static std::unique_ptr<TPrinter, TObjectDeleter> Shared(new TPrinter);
  return Shared.get();
}
