// The stored properties of every control, and the readers of stored values that the
// control classes share.
#include "Controls.h"

#include "Menus.h"
#include "Reader.h"

// Turns stored form values into property settings on controls. The readers turn an integer or an
// identifier into a color, cursor, alignment or font field. The registration functions attach one
// setter lambda per stored property name to a class's info, so the form reader can apply each
// property it meets. Most setters call the control's own Set method, so a property read from a
// form takes the same path as a change made in code. RegisterControlClasses registers the four
// control classes; TGraphicControl and TCustomControl get no setters of their own, only the name
// of the class they derive from.
TColor ReadColor(TReader& R, const TPropValue& V) {
  // An integer is taken as the color itself, so a numeric color that has no name in the table
  // below is still accepted.
  if (V.K == TPropValue::Kind::Integer) return static_cast<TColor>(V.Int);
  static const std::pair<const char*, TColor> Names[] = {
      {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
      {"clNavy", clNavy}, {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray},
      {"clSilver", clSilver}, {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
      {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
      {"clNone", clNone}, {"clBtnFace", clBtnFace}, {"clBtnShadow", clBtnShadow},
      {"clBtnHighlight", clBtnHighlight}, {"clBtnText", clBtnText}, {"clWindow", clWindow},
      {"clWindowText", clWindowText}, {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText},
      {"clGrayText", clGrayText}, {"clInfoBk", clInfoBk}, {"cl3DDkShadow", cl3DDkShadow},
      {"cl3DLight", cl3DLight}};
  // The identifier is compared without regard to case, so "clred" finds clRed. The scan is linear
  // and the first match wins. A name that is not in the table goes to BadValue together with the
  // text that was read.
  const std::string& S = R.Ident(V);
  for (const auto& [N, C] : Names)
    if (TCaseLess::Equal(S, N)) return C;
  R.BadValue(V, S);
}

TCursor ReadCursor(TReader& R, const TPropValue& V) {
  // As with colors, any integer is kept as is, even one that matches none of the named cursor
  // constants.
  if (V.K == TPropValue::Kind::Integer) return static_cast<TCursor>(V.Int);
  return R.Enum<TCursor>(V, {{"crDefault", crDefault}, {"crNone", crNone}, {"crArrow", crArrow},
                             {"crCross", crCross}, {"crIBeam", crIBeam}, {"crSizeNESW", crSizeNESW},
                             {"crSizeNS", crSizeNS}, {"crSizeNWSE", crSizeNWSE}, {"crSizeWE", crSizeWE},
                             {"crUpArrow", crUpArrow}, {"crHourGlass", crHourGlass}, {"crDrag", crDrag},
                             {"crNoDrop", crNoDrop}, {"crHSplit", crHSplit}, {"crVSplit", crVSplit},
                             {"crNo", crNo}, {"crAppStart", crAppStart}, {"crHelp", crHelp},
                             {"crHandPoint", crHandPoint}, {"crSizeAll", crSizeAll}});
}

TAlignment ReadAlignment(TReader& R, const TPropValue& V) {
  // Unlike colors and cursors, an alignment has no integer branch: only one of the three names is
  // read.
  return R.Enum<TAlignment>(V, {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}});
}

// Sub is the part of the property name after "Font.", compared without regard to case. A
// sub-property that none of the branches knows reaches BadValue as "Font." plus Sub, for example
// "Font.Pitch".
void ReadFontProperty(TFont* F, const std::string& Sub, TReader& R, const TPropValue& V) {
  if (TCaseLess::Equal(Sub, "Name")) F->SetName(R.Str(V));
  else if (TCaseLess::Equal(Sub, "Height")) F->SetHeight(R.Int(V));
  else if (TCaseLess::Equal(Sub, "Size")) F->SetSize(R.Int(V));
  else if (TCaseLess::Equal(Sub, "Color")) F->SetColor(ReadColor(R, V));
  else if (TCaseLess::Equal(Sub, "Charset")) {
    // Charset is the one font field that takes either a raw number or one of three names.
    if (V.K == TPropValue::Kind::Integer)
      F->SetCharset(R.Int(V));
    else
      F->SetCharset(R.Enum<int>(V, {{"ANSI_CHARSET", ANSI_CHARSET}, {"DEFAULT_CHARSET", DEFAULT_CHARSET},
                                    {"SHIFTJIS_CHARSET", SHIFTJIS_CHARSET}}));
  } else if (TCaseLess::Equal(Sub, "Style")) {
    // Style is read as a set built from the four fsXxx names.
    F->SetStyle(R.SetOf<TFontStyles, TFontStyle>(
        V, {{"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}}));
  } else {
    R.BadValue(V, "Font." + Sub);
  }
}

void RegisterControlProperties(TClassInfo& Info) {
  using C = TControl;
  // Each geometry setter goes through SetLeft, SetTop and so on, so a stored value takes the same
  // path as one set in code.
  RegisterProperty<C>(Info, "Left", [](C* O, TReader& R, const TPropValue& V) { O->SetLeft(R.Int(V)); });
  RegisterProperty<C>(Info, "Top", [](C* O, TReader& R, const TPropValue& V) { O->SetTop(R.Int(V)); });
  RegisterProperty<C>(Info, "Width", [](C* O, TReader& R, const TPropValue& V) { O->SetWidth(R.Int(V)); });
  RegisterProperty<C>(Info, "Height", [](C* O, TReader& R, const TPropValue& V) { O->SetHeight(R.Int(V)); });
  RegisterProperty<C>(Info, "ClientWidth", [](C* O, TReader& R, const TPropValue& V) { O->SetClientWidth(R.Int(V)); });
  RegisterProperty<C>(Info, "ClientHeight", [](C* O, TReader& R, const TPropValue& V) { O->SetClientHeight(R.Int(V)); });
  RegisterProperty<C>(Info, "Align", [](C* O, TReader& R, const TPropValue& V) {
    O->SetAlign(R.Enum<TAlign>(V, {{"alNone", alNone}, {"alTop", alTop}, {"alBottom", alBottom},
                                   {"alLeft", alLeft}, {"alRight", alRight}, {"alClient", alClient}}));
  });
  RegisterProperty<C>(Info, "Visible", [](C* O, TReader& R, const TPropValue& V) { O->SetVisible(R.Bool(V)); });
  RegisterProperty<C>(Info, "Enabled", [](C* O, TReader& R, const TPropValue& V) { O->SetEnabled(R.Bool(V)); });
  // Caption and Text both write through SetText, so they set the same string; whichever is applied
  // last is what the control keeps.
  RegisterProperty<C>(Info, "Caption", [](C* O, TReader& R, const TPropValue& V) { O->SetText(R.Str(V)); });
  RegisterProperty<C>(Info, "Text", [](C* O, TReader& R, const TPropValue& V) { O->SetText(R.Str(V)); });
  RegisterProperty<C>(Info, "Hint", [](C* O, TReader& R, const TPropValue& V) { O->SetHint(R.Str(V)); });
  RegisterProperty<C>(Info, "ShowHint", [](C* O, TReader& R, const TPropValue& V) { O->SetShowHint(R.Bool(V)); });
  RegisterProperty<C>(Info, "ParentShowHint", [](C* O, TReader& R, const TPropValue& V) { O->SetParentShowHint(R.Bool(V)); });
  RegisterProperty<C>(Info, "Cursor", [](C* O, TReader& R, const TPropValue& V) { O->SetCursor(ReadCursor(R, V)); });
  RegisterProperty<C>(Info, "Color", [](C* O, TReader& R, const TPropValue& V) { O->SetColor(ReadColor(R, V)); });
  RegisterProperty<C>(Info, "ParentColor", [](C* O, TReader& R, const TPropValue& V) { O->SetParentColor(R.Bool(V)); });
  RegisterProperty<C>(Info, "ParentFont", [](C* O, TReader& R, const TPropValue& V) { O->SetParentFont(R.Bool(V)); });
  // Each font sub-property gets its own registration under the name "Font.<Sub>", and all of them
  // share ReadFontProperty.
  for (const char* Sub : {"Name", "Height", "Size", "Color", "Charset", "Style"}) {
    std::string S = Sub;
    // S is captured by value because it is a local of the loop body and no longer exists when the
    // setter runs.
    RegisterProperty<C>(Info, "Font." + S, [S](C* O, TReader& R, const TPropValue& V) { ReadFontProperty(O->Font(), S, R, V); });
  }
  RegisterProperty<C>(Info, "DragMode", [](C* O, TReader& R, const TPropValue& V) {
    O->SetDragMode(R.Enum<TDragMode>(V, {{"dmManual", dmManual}, {"dmAutomatic", dmAutomatic}}));
  });
  RegisterProperty<C>(Info, "PopupMenu", [](C* O, TReader& R, const TPropValue& V) {
    // The menu reaches the control through the callback passed to R.Reference, not through a
    // return value.
    R.Reference<TPopupMenu>(V, [O](TPopupMenu* M) { O->SetPopupMenu(M); });
  });
  // The constraints are written straight into the fields, with no Set method, so this setter does
  // not resize the control. A value of 0 means no limit on that side.
  RegisterProperty<C>(Info, "Constraints.MinWidth", [](C* O, TReader& R, const TPropValue& V) { O->Constraints()->MinWidth = R.Int(V); });
  RegisterProperty<C>(Info, "Constraints.MinHeight", [](C* O, TReader& R, const TPropValue& V) { O->Constraints()->MinHeight = R.Int(V); });
  RegisterProperty<C>(Info, "Constraints.MaxWidth", [](C* O, TReader& R, const TPropValue& V) { O->Constraints()->MaxWidth = R.Int(V); });
  RegisterProperty<C>(Info, "Constraints.MaxHeight", [](C* O, TReader& R, const TPropValue& V) { O->Constraints()->MaxHeight = R.Int(V); });
  // Each event property reads a method by its stored name and assigns it in place of whatever
  // handler was there before.
  RegisterProperty<C>(Info, "OnClick", [](C* O, TReader& R, const TPropValue& V) { O->OnClick = R.Method<TNotifyEvent>(V); });
  RegisterProperty<C>(Info, "OnDblClick", [](C* O, TReader& R, const TPropValue& V) { O->OnDblClick = R.Method<TNotifyEvent>(V); });
  RegisterProperty<C>(Info, "OnMouseDown", [](C* O, TReader& R, const TPropValue& V) { O->OnMouseDown = R.Method<TMouseEvent>(V); });
  RegisterProperty<C>(Info, "OnMouseUp", [](C* O, TReader& R, const TPropValue& V) { O->OnMouseUp = R.Method<TMouseEvent>(V); });
  RegisterProperty<C>(Info, "OnMouseMove", [](C* O, TReader& R, const TPropValue& V) { O->OnMouseMove = R.Method<TMouseMoveEvent>(V); });
  RegisterProperty<C>(Info, "OnMouseWheelDown", [](C* O, TReader& R, const TPropValue& V) {
    O->OnMouseWheelDown = R.Method<TMouseWheelUpDownEvent>(V);
  });
  RegisterProperty<C>(Info, "OnMouseWheelUp", [](C* O, TReader& R, const TPropValue& V) {
    O->OnMouseWheelUp = R.Method<TMouseWheelUpDownEvent>(V);
  });
  RegisterProperty<C>(Info, "OnCanResize", [](C* O, TReader& R, const TPropValue& V) { O->OnCanResize = R.Method<TCanResizeEvent>(V); });
  RegisterProperty<C>(Info, "OnResize", [](C* O, TReader& R, const TPropValue& V) { O->OnResize = R.Method<TNotifyEvent>(V); });
  // These stored names are marked as ignored: none of them gets a setter or reaches a control.
  RegisterIgnoredProperties(Info, {"Anchors", "HelpContext", "Ctl3D", "ParentCtl3D", "DragCursor", "DragKind", "BiDiMode",
                "ParentBiDiMode", "ImeMode", "ImeName"});
}

void RegisterWinControlProperties(TClassInfo& Info) {
  using C = TWinControl;
  // Adds only the properties that TWinControl has and TControl lacks: tab order, tab stop, and the
  // key and focus events.
  RegisterProperty<C>(Info, "TabOrder", [](C* O, TReader& R, const TPropValue& V) { O->SetTabOrder(R.Int(V)); });
  RegisterProperty<C>(Info, "TabStop", [](C* O, TReader& R, const TPropValue& V) { O->SetTabStop(R.Bool(V)); });
  RegisterProperty<C>(Info, "OnKeyDown", [](C* O, TReader& R, const TPropValue& V) { O->OnKeyDown = R.Method<TKeyEvent>(V); });
  RegisterProperty<C>(Info, "OnKeyUp", [](C* O, TReader& R, const TPropValue& V) { O->OnKeyUp = R.Method<TKeyEvent>(V); });
  RegisterProperty<C>(Info, "OnKeyPress", [](C* O, TReader& R, const TPropValue& V) { O->OnKeyPress = R.Method<TKeyPressEvent>(V); });
  RegisterProperty<C>(Info, "OnEnter", [](C* O, TReader& R, const TPropValue& V) { O->OnEnter = R.Method<TNotifyEvent>(V); });
  RegisterProperty<C>(Info, "OnExit", [](C* O, TReader& R, const TPropValue& V) { O->OnExit = R.Method<TNotifyEvent>(V); });
}

void RegisterControlClasses() {
  // TControl is registered with an empty parent name, as the root of the four classes.
  RegisterControlProperties(RegisterClassInfo("TControl", ""));
  RegisterClassInfo("TGraphicControl", "TControl");
  // The setters for windowed controls are attached to the info of TWinControl only.
  RegisterWinControlProperties(RegisterClassInfo("TWinControl", "TControl"));
  RegisterClassInfo("TCustomControl", "TWinControl");
}
