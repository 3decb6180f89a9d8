// The clipboard object of the class library, over the desktop clipboard.
#pragma once

#include "Classes.h"
#include "SysUtils.h"
#include "Types.h"

MERLO_DECLARE_EXCEPTION(EClipboardException, Exception);

// Clipboard formats: CF_BITMAP is the desktop clipboard's image.
inline constexpr WORD CF_BITMAP = 2;

class TClipboard : public TPersistent {
 public:
  // Places a picture (TPicture, TBitmap, TJPEGImage or another TGraphic a bitmap takes)
  // on the clipboard as an image of its full pixel size, replacing every format the
  // clipboard held; a JPEG picture is decoded first. An empty picture leaves the
  // clipboard empty. Raises EClipboardException (Consts::SCannotOpenClipboard) when the
  // clipboard cannot be opened; it then keeps its contents.
  void Assign(TPersistent* Source) override;
  bool HasFormat(WORD Format) const;
};

// The shared clipboard object.
TClipboard* Clipboard();
