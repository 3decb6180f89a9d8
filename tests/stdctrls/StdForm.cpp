/*
 * Builds the test form that the control tests share, from a form description held as text, and
 * gives them helpers to reach and photograph the real widgets. The first call to TStdForm::Info
 * registers the standard classes, the glyph resource, and the form's class with its fields and
 * event handlers, so the loader can create each described object, set its properties and hook up
 * its events. Each handler appends a line such as "click OkButton" to the form's Log, which the
 * tests compare word for word. Shot and Rgb turn what a control shows and a colour into values
 * that can be compared with QImage pixels.
 */
#include "QtPeer.h"
#include "StdForm.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

// Each object name here must match a field registered in Info, and each On... value a registered
// method, so loading can fill the pointers and hook up the events. The glyph name must already be
// registered as a resource when this text is read. In RadioGroup1 and ComboBox1, ItemIndex comes
// before Items; the tests check that the stored index still holds after loading.
const char* const StdFormText = R"(
object StdForm: TStdForm
  Left = 40
  Top = 40
  Width = 640
  Height = 470
  Caption = '標準コントロール'
  Color = clBtnFace
  object FramePanel: TPanel
    Left = 8
    Top = 8
    Width = 120
    Height = 80
    BevelInner = bvLowered
    BevelOuter = bvLowered
    Color = clBtnShadow
    object InnerPanel: TPanel
      Align = alClient
      BevelOuter = bvNone
      Color = clWhite
      Caption = '中'
    end
  end
  object SplitHost: TPanel
    Left = 136
    Top = 8
    Width = 300
    Height = 160
    BevelOuter = bvNone
    object LeftPane: TPanel
      Left = 0
      Width = 100
      Align = alLeft
      Caption = '左'
    end
    object VSplitter: TSplitter
      Left = 100
      Width = 4
      Align = alLeft
      Beveled = True
      MinSize = 40
    end
    object BottomPane: TPanel
      Top = 120
      Height = 40
      Align = alBottom
      Caption = '下'
    end
    object HSplitter: TSplitter
      Top = 115
      Height = 5
      Cursor = crVSplit
      Align = alBottom
      Beveled = True
      MinSize = 30
    end
    object ClientPane: TPanel
      Align = alClient
      Caption = '残り'
    end
  end
  object ScrollBox: TScrollBox
    Left = 444
    Top = 8
    Width = 180
    Height = 160
    Color = clBtnShadow
    AutoScroll = False
    HorzScrollBar.Smooth = True
    HorzScrollBar.Visible = False
    VertScrollBar.Smooth = True
    VertScrollBar.Visible = False
    object Image1: TImage
      Left = 0
      Top = 0
      Width = 150
      Height = 100
      Stretch = True
      IncrementalDisplay = True
    end
  end
  object GlyphButton: TSpeedButton
    Left = 8
    Top = 96
    Width = 15
    Height = 16
    Glyph = 'TESTDOTS'
    OnClick = AnyClick
    OnMouseDown = AnyMouseDown
  end
  object GrayButton: TSpeedButton
    Left = 32
    Top = 96
    Width = 15
    Height = 16
    Enabled = False
    Glyph = 'TESTDOTS'
    OnClick = AnyClick
    OnMouseDown = AnyMouseDown
  end
  object FlatButton: TSpeedButton
    Left = 8
    Top = 120
    Width = 87
    Height = 22
    Flat = True
    Caption = 'デフォルト設定'
    OnClick = AnyClick
  end
  object Memo1: TMemo
    Left = 8
    Top = 176
    Width = 200
    Height = 20
    WordWrap = False
    WantReturns = False
    OnChange = AnyChange
  end
  object Label1: TLabel
    Left = 8
    Top = 208
    Width = 99
    Height = 12
    Caption = 'Orvend保存先'
    OnClick = AnyClick
  end
  object Bevel1: TBevel
    Left = 8
    Top = 228
    Width = 200
    Height = 9
    Shape = bsTopLine
  end
  object Shape1: TShape
    Left = 216
    Top = 176
    Width = 1
    Height = 20
    Brush.Color = clBtnShadow
    Pen.Color = clBtnShadow
  end
  object CheckBox1: TCheckBox
    Left = 8
    Top = 244
    Width = 200
    Height = 17
    Caption = 'スライドショーをループさせる'
    OnClick = AnyClick
  end
  object RadioGroup1: TRadioGroup
    Left = 8
    Top = 268
    Width = 225
    Height = 65
    Caption = '画像表示設定'
    ItemIndex = 1
    Items = (
      '読み込み完了してから表示'
      '読み込み途中の経過を表示（遅い）')
    OnClick = AnyClick
  end
  object ComboBox1: TComboBox
    Left = 248
    Top = 268
    Width = 145
    Height = 20
    Style = csDropDownList
    ItemHeight = 12
    ItemIndex = 2
    Items = (
      '50%'
      '40%'
      '30%'
      '20%'
      '10%')
    OnChange = AnyChange
    OnClick = AnyClick
  end
  object OkButton: TButton
    Left = 448
    Top = 400
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    OnClick = AnyClick
  end
  object CancelButton: TButton
    Left = 536
    Top = 400
    Width = 75
    Height = 25
    Caption = 'Cancel'
    Cancel = True
    ModalResult = 2
    OnClick = AnyClick
  end
end
)";

}  // namespace

void RegisterTestGlyph() {
  const std::uint32_t K = 0x000000, G = 0x808080, L = 0xA0A0A4, S = 0xC0C0C0;
  // Fourteen colours per row, five rows: the list must hold 14 * 5 = 70 entries, row after row, in
  // the order given.
  RegisterBitmapResource("TESTDOTS", 14, 5,
                         {L, G, L, S, L, G, L, S, L, G, L, S, G, K,  //
                          G, K, G, S, G, K, G, S, G, K, G, S, G, K,  //
                          L, G, L, S, L, G, L, S, L, G, L, S, G, K,  //
                          S, S, S, S, S, S, S, S, S, S, S, S, G, K,  //
                          S, S, S, S, S, S, S, S, S, S, S, S, G, K});
}

TClassInfo& TStdForm::Info() {
  // The lambda runs once, on the first call, because it initializes a function-local static. The
  // standard classes and the glyph are registered before the form's class, so every later form can
  // be loaded from the first one on.
  static TClassInfo& I = []() -> TClassInfo& {
    RegisterStandardClasses();
    RegisterTestGlyph();
    // The second name is the registered parent class; TForm's registration comes from
    // RegisterStandardClasses just above.
    TClassInfo& F = RegisterClassInfo("TStdForm", "TForm");
    RegisterField(F, "FramePanel", &TStdForm::FramePanel);
    RegisterField(F, "InnerPanel", &TStdForm::InnerPanel);
    RegisterField(F, "SplitHost", &TStdForm::SplitHost);
    RegisterField(F, "LeftPane", &TStdForm::LeftPane);
    RegisterField(F, "VSplitter", &TStdForm::VSplitter);
    RegisterField(F, "BottomPane", &TStdForm::BottomPane);
    RegisterField(F, "HSplitter", &TStdForm::HSplitter);
    RegisterField(F, "ClientPane", &TStdForm::ClientPane);
    RegisterField(F, "ScrollBox", &TStdForm::ScrollBox);
    RegisterField(F, "Image1", &TStdForm::Image1);
    RegisterField(F, "GlyphButton", &TStdForm::GlyphButton);
    RegisterField(F, "GrayButton", &TStdForm::GrayButton);
    RegisterField(F, "FlatButton", &TStdForm::FlatButton);
    RegisterField(F, "Memo1", &TStdForm::Memo1);
    RegisterField(F, "Label1", &TStdForm::Label1);
    RegisterField(F, "OkButton", &TStdForm::OkButton);
    RegisterField(F, "CancelButton", &TStdForm::CancelButton);
    RegisterField(F, "CheckBox1", &TStdForm::CheckBox1);
    RegisterField(F, "RadioGroup1", &TStdForm::RadioGroup1);
    RegisterField(F, "ComboBox1", &TStdForm::ComboBox1);
    RegisterField(F, "Bevel1", &TStdForm::Bevel1);
    RegisterField(F, "Shape1", &TStdForm::Shape1);
    // AnyMouseDown has a different signature from the other two handlers, yet is registered the
    // same way; the description hooks it only to OnMouseDown.
    RegisterMethod(F, "AnyClick", &TStdForm::AnyClick);
    RegisterMethod(F, "AnyChange", &TStdForm::AnyChange);
    RegisterMethod(F, "AnyMouseDown", &TStdForm::AnyMouseDown);
    return F;
  }();
  return I;
}

// Info() is called before InitForm, so the class and glyph are registered before the description
// text is read.
TStdForm::TStdForm(TComponent* Owner) : TForm(Owner) { InitForm(Info(), StdFormText, "StdForm.dfm"); }

// Sender is taken to be a component, which every object that the description hooks to these
// handlers is.
void TStdForm::AnyClick(TObject* Sender) { Log.push_back("click " + static_cast<TComponent*>(Sender)->Name()); }
void TStdForm::AnyChange(TObject* Sender) { Log.push_back("change " + static_cast<TComponent*>(Sender)->Name()); }
// A left click at (3, 4) on GlyphButton logs "down GlyphButton 0 3,4": the button is written as
// its number, and the shift state is ignored.
void TStdForm::AnyMouseDown(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y) {
  Log.push_back("down " + static_cast<TComponent*>(Sender)->Name() + " " + std::to_string(Button) + " " +
                std::to_string(X) + "," + std::to_string(Y));
}

QWidget* WidgetOf(TControl* C) { return QtWidgetOf(C); }

QImage Shot(TControl* C) {
  // Rendered from the parent, so a border outside the client area shows too.
  QWidget* P = WidgetOf(C->Parent());
  // Left and Top are in the parent's client coordinates, so this rectangle cuts the control out of
  // the parent's widget; C must have a parent with a widget.
  return P->grab(QRect(C->Left(), C->Top(), C->Width(), C->Height())).toImage();
}

QRgb Rgb(TColor C) {
  // ColorToRGB turns system colours such as clBtnFace into plain RGB values first. qRgb then gives
  // full alpha, which matches the pixels read from grabbed images.
  TColor V = ColorToRGB(C);
  return qRgb(GetRValue(V), GetGValue(V), GetBValue(V));
}

std::unique_ptr<TStdForm, TObjectDeleter> MakeShownForm() {
  // The form has no owner, so the unique_ptr with TObjectDeleter alone ends its life.
  std::unique_ptr<TStdForm, TObjectDeleter> F(new TStdForm(nullptr));
  F->Show();
  // Active as well as on screen: on a real display the keys go to the active window only,
  // and the window system activates a new window a little after it shows it.
  EXPECT_TRUE(QTest::qWaitForWindowActive(WidgetOf(F.get())));
  return F;
}
