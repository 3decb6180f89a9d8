// A small window with a main menu, a pop-up menu and two panels, read from its description.
#pragma once

#include <QApplication>

#include <string>
#include <vector>

#include "Forms.h"
#include "Menus.h"
#include "Reader.h"
#include "WinUser.h"

// Control that fills its whole client rectangle with its own Color on each paint, so every panel
// of the form shows as a plain block of that colour.
class TMenuTestPanel : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  void Paint() override {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
  }
};

// Read by InitForm when a TMenuForm is built. Each object name must match a field registered in
// TMenuForm::Info, and each handler name must match a registered method. Disabled1 and pDisabled
// start disabled, Hidden1 and pHidden start hidden, and N1 and N2 have the caption '-'. Full1
// alone is wired to FullClick; every other item with a handler uses ItemClick.
inline const char* const MenuFormText = R"(
object MenuForm: TMenuForm
  Left = 40
  Top = 30
  Width = 400
  Height = 300
  Caption = 'メニュー'
  Color = clBtnFace
  KeyPreview = True
  Menu = MainMenu1
  OnKeyDown = FormKeyDown
  OnMouseWheelDown = FormWheel
  OnMouseWheelUp = FormWheel
  object Panel1: TMenuTestPanel
    Align = alClient
    Color = clWhite
    PopupMenu = PopupMenu1
    object Inner1: TMenuTestPanel
      Left = 20
      Top = 20
      Width = 100
      Height = 60
      Color = clSilver
    end
  end
  object Top1: TMenuTestPanel
    Height = 30
    Align = alTop
    Color = clGray
  end
  object MainMenu1: TMainMenu
    object mFile: TMenuItem
      Caption = 'ファイル(&F)'
      object Open1: TMenuItem
        Caption = '表示中の画像を印刷    Ctrl+P'
        OnClick = ItemClick
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Disabled1: TMenuItem
        Caption = 'アルパム表示'
        Enabled = False
        OnClick = ItemClick
      end
      object Check1: TMenuItem
        Caption = 'フォルダ・プレビュー表示'
        OnClick = ItemClick
      end
      object Hidden1: TMenuItem
        Caption = 'スライドショー'
        Visible = False
        OnClick = ItemClick
      end
      object Exit1: TMenuItem
        Caption = '終了                        Alt+F4'
        OnClick = ItemClick
      end
    end
    object mView: TMenuItem
      Caption = '表示(&V)'
      object Full1: TMenuItem
        Caption = 'フルスクリーン'#12288'Ctrl+F'
        OnClick = FullClick
      end
    end
    object mHelp: TMenuItem
      Caption = 'ヘルプ(&H)'
      object About1: TMenuItem
        Caption = 'About'
        OnClick = ItemClick
      end
    end
  end
  object PopupMenu1: TPopupMenu
    object pNext: TMenuItem
      Caption = '次の画像               Num6'
      OnClick = ItemClick
    end
    object pDisabled: TMenuItem
      Caption = '前の画像               Num4'
      Enabled = False
      OnClick = ItemClick
    end
    object N2: TMenuItem
      Caption = '-'
    end
    object pFull: TMenuItem
      Caption = 'フルスクリーン'#12288'      Ctrl+F'
      OnClick = ItemClick
    end
    object pHidden: TMenuItem
      Caption = ''
      Visible = False
      OnClick = ItemClick
    end
  end
end
)";

class TMenuForm : public TForm {
 public:
  // These pointers stay null until InitForm fills them, matching each one by the name it was
  // registered under in Info.
  TMenuTestPanel* Panel1 = nullptr;
  TMenuTestPanel* Inner1 = nullptr;
  TMenuTestPanel* Top1 = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* mFile = nullptr;
  TMenuItem* Open1 = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* Disabled1 = nullptr;
  TMenuItem* Check1 = nullptr;
  TMenuItem* Hidden1 = nullptr;
  TMenuItem* Exit1 = nullptr;
  TMenuItem* mView = nullptr;
  TMenuItem* Full1 = nullptr;
  TMenuItem* mHelp = nullptr;
  TMenuItem* About1 = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* pNext = nullptr;
  TMenuItem* pDisabled = nullptr;
  TMenuItem* N2 = nullptr;
  TMenuItem* pFull = nullptr;
  TMenuItem* pHidden = nullptr;

  // What the handlers saw: the sender of each click and the keys the form previewed.
  std::vector<TObject*> Clicks;
  std::vector<WORD> Keys;
  // Counts FormWheel calls, whichever direction the wheel turned.
  int Wheels = 0;
  // Whether a menu was still open when a click ran.
  std::vector<bool> MenuOpenAtClick;
  // When set, ItemClick throws only after it has recorded the click, so the sender is logged even
  // though the handler fails.
  bool ThrowOnClick = false;

  // The lambda runs once, on the first call, because it initialises a function-local static.
  // TMenuTestPanel is registered in the same step, so the description's class name for the panels
  // can be resolved.
  static TClassInfo& Info() {
    static TClassInfo& I = []() -> TClassInfo& {
      RegisterComponentClass<TMenuTestPanel>("TMenuTestPanel", "TCustomControl");
      TClassInfo& F = RegisterClassInfo("TMenuForm", "TForm");
      RegisterField(F, "Panel1", &TMenuForm::Panel1);
      RegisterField(F, "Inner1", &TMenuForm::Inner1);
      RegisterField(F, "Top1", &TMenuForm::Top1);
      RegisterField(F, "MainMenu1", &TMenuForm::MainMenu1);
      RegisterField(F, "mFile", &TMenuForm::mFile);
      RegisterField(F, "Open1", &TMenuForm::Open1);
      RegisterField(F, "N1", &TMenuForm::N1);
      RegisterField(F, "Disabled1", &TMenuForm::Disabled1);
      RegisterField(F, "Check1", &TMenuForm::Check1);
      RegisterField(F, "Hidden1", &TMenuForm::Hidden1);
      RegisterField(F, "Exit1", &TMenuForm::Exit1);
      RegisterField(F, "mView", &TMenuForm::mView);
      RegisterField(F, "Full1", &TMenuForm::Full1);
      RegisterField(F, "mHelp", &TMenuForm::mHelp);
      RegisterField(F, "About1", &TMenuForm::About1);
      RegisterField(F, "PopupMenu1", &TMenuForm::PopupMenu1);
      RegisterField(F, "pNext", &TMenuForm::pNext);
      RegisterField(F, "pDisabled", &TMenuForm::pDisabled);
      RegisterField(F, "N2", &TMenuForm::N2);
      RegisterField(F, "pFull", &TMenuForm::pFull);
      RegisterField(F, "pHidden", &TMenuForm::pHidden);
      RegisterMethod(F, "ItemClick", &TMenuForm::ItemClick);
      RegisterMethod(F, "FullClick", &TMenuForm::FullClick);
      RegisterMethod(F, "FormKeyDown", &TMenuForm::FormKeyDown);
      RegisterMethod(F, "FormWheel", &TMenuForm::FormWheel);
      return F;
    }();
    return I;
  }

  // Info() is passed as an argument, so registration has always finished before the description is
  // read.
  explicit TMenuForm(TComponent* Owner) : TForm(Owner) { InitForm(Info(), MenuFormText, "MenuForm.dfm"); }

  void ItemClick(TObject* Sender) {
    Clicks.push_back(Sender);
    // Records true only if a Qt pop-up, such as an open menu, was still active while the handler
    // ran.
    MenuOpenAtClick.push_back(QApplication::activePopupWidget() != nullptr);
    if (ThrowOnClick) throw Exception("メニューの例外");
  }
  // Hides or shows the whole menu bar, as full screen does.
  void FullClick(TObject* Sender) {
    // Recording comes first. If ThrowOnClick is set, the exception leaves this method before any
    // menu visibility changes, so the bar stays as it was.
    ItemClick(Sender);
    // Only mFile decides the new state. Suppose mFile alone was hidden by other code while mView
    // and mHelp were shown: the next click shows all three, and the click after that hides all
    // three.
    bool Show = !mFile->Visible();
    for (TMenuItem* M : {mFile, mView, mHelp}) M->SetVisible(Show);
  }
  // Key is taken by reference but left unchanged, so the form only observes the key and does not
  // swallow it.
  void FormKeyDown(TObject*, WORD& Key, TShiftState) { Keys.push_back(Key); }
  void FormWheel(TObject*, TShiftState, TPoint, bool& Handled) {
    ++Wheels;
    // Marks the wheel event as consumed by the form.
    Handled = true;
  }
};
