// The clipboard object over the toolkit's desktop clipboard.
#include "Clipbrd.h"

#include <memory>

#include "Consts.h"
#include "Graphics.h"
#include "Toolkit.h"

namespace {
TClipboardService& OpenClipboard() {
  if (!HasToolkit() || !Toolkit().Clipboard->Available()) throw EClipboardException(Consts::SCannotOpenClipboard);
  return *Toolkit().Clipboard;
}
}  // namespace

TClipboard* Clipboard() {
  static std::unique_ptr<TClipboard, TObjectDeleter> Shared(new TClipboard);
  return Shared.get();
}

void TClipboard::Assign(TPersistent* Source) {
  TClipboardService& C = OpenClipboard();
  // The full-size bitmap first, so that a failing decode leaves the clipboard as it was.
  std::unique_ptr<TBitmap, TObjectDeleter> B(new TBitmap);
  B->Assign(Source);
  if (B->Empty()) {
    C.Clear();
    return;
  }
  C.SetImage(*B);
}

bool TClipboard::HasFormat(WORD Format) const {
  TClipboardService& C = OpenClipboard();
  return Format == CF_BITMAP && C.HasImage();
}
