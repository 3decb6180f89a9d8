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
  void SetImage(const TBitmap& Bitmap) override { Board()->setImage(ImageOf(Bitmap).convertToFormat(QImage::Format_RGB32)); }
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
