// The desktop clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "DeviceContext.h"
#include "QtServices.h"

namespace {
QClipboard* Board() { return QGuiApplication::instance() != nullptr ? QGuiApplication::clipboard() : nullptr; }

class QtClipboard final : public TClipboardService {
 public:
  bool Available() const override { return Board() != nullptr; }
  // The bitmap's own pixels, not a copy (a later change to the bitmap copies them first);
  // a program that pastes gets them converted to the format it asks for.
  void SetImage(const TBitmap& Bitmap) override { Board()->setImage(ImageOf(Bitmap)); }
  void Clear() override { Board()->clear(); }
  bool HasImage() const override {
    const QMimeData* M = Board()->mimeData();
    return M != nullptr && M->hasImage();
  }
};
}  // namespace

TClipboardService& QtClipboardService() {
  static QtClipboard C;
  return C;
}
