#include "SharedControls.h"

#include <cstdint>
#include <vector>

#include "ELIEDIT.h"
#include "Forms.h"
#include "Graphics.h"
#include "Reader.h"
#include "STSPRBAR.h"

namespace {

// The ellipsis button's glyph, 14 x 5: three round dots and a gray and a black column at
// the right edge; silver, the bottom-left colour, is transparent.
void RegisterEllipsisGlyph() {
  static const char* const Rows[] = {
      "LGLSLGLSLGLSGK",
      "GKGSGKGSGKGSGK",
      "LGLSLGLSLGLSGK",
      "SSSSSSSSSSSSGK",
      "SSSSSSSSSSSSGK",
  };
  std::vector<std::uint32_t> Pixels;
  for (const char* Row : Rows)
    for (const char* C = Row; *C != '\0'; ++C) {
      switch (*C) {
        case 'K': Pixels.push_back(0x000000); break;
        case 'G': Pixels.push_back(0x808080); break;
        case 'L': Pixels.push_back(0xA0A0A4); break;
        default: Pixels.push_back(0xC0C0C0); break;
      }
    }
  RegisterBitmapResource("ELIPSIS15", 14, 5, std::move(Pixels));
}

void RegisterEllipsisEdit() {
  using E = TEllipsisEdit;
  // The box publishes the edit-box properties and, of the memo's, only the alignment.
  // Anything else (the memo's lines, scroll bars, word wrap and Enter and Tab handling,
  // a hint, cursor or caption of its own, constraints, anchors) is an unknown property
  // of a stored box.
  TClassInfo& I = RegisterComponentClass<TEllipsisEdit>("TEllipsisEdit", "TCustomMemo");
  RegisterProperty<E>(I, "EllipsisHint", [](E* O, TReader& R, const TPropValue& V) { O->SetEllipsisHint(R.Str(V)); });
  RegisterProperty<E>(I, "OnEllipsisClick", [](E* O, TReader& R, const TPropValue& V) {
    O->OnEllipsisClick = R.Method<TNotifyEvent>(V);
  });
  // The class library reads no password character and no drag events for any control.
  PublishOnly(I, {"Left", "Top", "Width", "Height", "Align", "Alignment", "AutoSelect", "AutoSize", "BorderStyle",
                  "CharCase", "Color", "Ctl3D", "DragCursor", "DragMode", "Enabled", "Font", "HideSelection",
                  "ImeMode", "ImeName", "MaxLength", "OEMConvert", "ParentColor", "ParentCtl3D", "ParentFont",
                  "ParentShowHint", "PopupMenu", "ReadOnly", "ShowHint", "TabOrder", "TabStop", "Text", "Visible",
                  "OnChange", "OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp",
                  "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

void RegisterStatusProgressBar() {
  using P = TStatusProgressBar;
  TClassInfo& I = RegisterComponentClass<TStatusProgressBar>("TStatusProgressBar", "TProgressBar");
  // The status bar may be read after the progress bar: the reference is resolved at the
  // end of reading, still in the loading state, so an index read before it survives.
  RegisterProperty<P>(I, "StatusBar", [](P* O, TReader& R, const TPropValue& V) {
    R.Reference<TStatusBar>(V, [O](TStatusBar* Bar) { O->SetStatusBar(Bar); });
  });
  RegisterProperty<P>(I, "PanelIndex", [](P* O, TReader& R, const TPropValue& V) { O->SetPanelIndex(R.Int(V)); });
}

}  // namespace

void RegisterSharedControls() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  // The box takes its published properties from the class library's registered edits.
  RegisterStandardClasses();
  RegisterEllipsisGlyph();
  RegisterEllipsisEdit();
  RegisterStatusProgressBar();
}
