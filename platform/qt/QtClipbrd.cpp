// The clipboard object over the desktop clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "Clipbrd.h"
#include "Consts.h"
#include "Graphics.h"

namespace {
QClipboard* OpenClipboard() {
  QClipboard* C = QGuiApplication::instance() != nullptr ? QGuiApplication::clipboard() : nullptr;
  if (C == nullptr) throw EClipboardException(Consts::SCannotOpenClipboard);
  return C;
}
}  // namespace

void TClipboard::Assign(TPersistent* Source) {
  QClipboard* C = OpenClipboard();
  // The full-size bitmap first, so that a failing decode leaves the clipboard as it was.
  std::unique_ptr<TBitmap, TObjectDeleter> B(new TBitmap);
  B->Assign(Source);
  if (B->Empty()) {
    C->clear();
    return;
  }
  C->setImage(B->ToQImage().convertToFormat(QImage::Format_RGB32));
}

bool TClipboard::HasFormat(WORD Format) const {
  const QMimeData* M = OpenClipboard()->mimeData();
  return Format == CF_BITMAP && M != nullptr && M->hasImage();
}
