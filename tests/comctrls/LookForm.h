// A small form holding every common control, read from a description as the programs'
// forms are: a tool bar with pictures and a disabled button, the viewer's six status
// panels with a progress bar over the last, a tree with pictures, and a page control
// with a track bar.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ComCtrls.h"
#include "Forms.h"
#include "Menus.h"

// 16 x 16 pictures on a magenta ground (the bottom-left pixel, so it turns transparent).
inline void RegisterLookPictures() {
  // Builds one 16 x 16 picture and registers it under Name: every pixel starts magenta, and
  // Pixel(X, Y) overrides it unless it returns 0, which keeps the ground.
  auto Make = [](const char* Name, auto Pixel) {
    std::vector<std::uint32_t> P(16 * 16, 0xFF00FF);
    for (int Y = 0; Y < 16; ++Y)
      for (int X = 0; X < 16; ++X)
        if (std::uint32_t C = Pixel(X, Y)) P[static_cast<size_t>(Y * 16 + X)] = C;
    // Pixels go row by row, at index Y * 16 + X.
    RegisterBitmapResource(Name, 16, 16, std::move(P));
  };
  // A yellow folder with a dark outline.
  auto Folder = [](int X, int Y) -> std::uint32_t {
    // Outside rows 3 to 13 and columns 1 to 14 nothing is drawn; in rows 3 and 4 only columns up
    // to 6 are, which leaves the folder's tab at the top left.
    if (Y < 3 || Y > 13 || X < 1 || X > 14 || (Y < 5 && X > 6)) return 0;
    // The outline is the outer border plus row 5 right of the tab, where the tab meets the body.
    bool Edge = Y == 3 || Y == 13 || X == 1 || X == 14 || (Y == 5 && X > 6);
    return Edge ? 0x806000 : 0xFFD800;
  };
  // A white page with a blue picture on it.
  auto Page = [](int X, int Y) -> std::uint32_t {
    // The page covers columns 3 to 12 and rows 1 to 14, with a one-pixel dark border.
    if (X < 3 || X > 12 || Y < 1 || Y > 14) return 0;
    if (X == 3 || X == 12 || Y == 1 || Y == 14) return 0x404040;
    // The blue picture fills columns 5 to 10 of rows 5 to 9; the rest of the page is white.
    return (X > 4 && X < 11 && Y > 4 && Y < 10) ? 0x2060E0 : 0xFFFFFF;
  };
  // A frame with an arrow pointing left or right.
  auto Arrow = [](bool Right) {
    return [Right](int X, int Y) -> std::uint32_t {
      // Mirroring X lets one drawing serve both ways: for the left arrow, X = 2 is drawn as AX =
      // 13.
      int AX = Right ? X : 15 - X;
      // The shaft runs along rows 7 and 8 from AX 3 to 12.
      if (AX >= 3 && AX <= 12 && Y >= 7 && Y <= 8) return 0x0030C0;
      // The head widens as AX falls: at AX 12 it spans rows 7 to 8, and at AX 8 the two bounds
      // leave rows 3 to 12, so its tip points toward AX 12.
      if (AX >= 8 && AX <= 12 && std::abs(Y - 7) <= 12 - AX + 1 && std::abs(Y - 8) <= 12 - AX + 1) return 0x0030C0;
      // Frame pixels in columns 0 and 15 count only in rows 1 to 14.
      if (X == 0 || X == 15 || Y == 1 || Y == 14) return Y >= 1 && Y <= 14 ? 0x404040 : 0;
      return 0;
    };
  };
  // A magnifier.
  auto Lens = [](int X, int Y) -> std::uint32_t {
    // Squared distance from (6, 6): up to 16 is the pale glass of radius 4, and 17 to 30 is the
    // rim around it.
    int DX = X - 6, DY = Y - 6;
    int D = DX * DX + DY * DY;
    if (D <= 16) return 0xC0E0FF;
    if (D <= 30) return 0x000000;
    // Beyond the rim lies the handle: the band of pixels within one of the diagonal X = Y, up to
    // (14, 14).
    if (X >= 9 && Y >= 9 && X <= 14 && Y <= 14 && std::abs(X - Y) <= 1) return 0x804000;
    return 0;
  };
  Make("LOOK_FOLDER", Folder);
  Make("LOOK_PAGE", Page);
  Make("LOOK_PREV", Arrow(false));
  Make("LOOK_NEXT", Arrow(true));
  Make("LOOK_LENS", Lens);
  // The same pictures as flat gray outlines, for disabled buttons.
  auto Gray = [](auto Pixel) {
    return [Pixel](int X, int Y) -> std::uint32_t { return Pixel(X, Y) != 0 ? 0x808080 : 0; };
  };
  Make("LOOK_FOLDER_D", Gray(Folder));
  Make("LOOK_PREV_D", Gray(Arrow(false)));
  Make("LOOK_NEXT_D", Gray(Arrow(true)));
  Make("LOOK_LENS_D", Gray(Lens));
}

// The stored description that InitForm reads: object names must match the fields registered in
// Info, and event values must match the registered method names. The image lists name the pictures
// registered above, in the order the ImageIndex values count on: 0 folder, 1 back, 2 forward and 3
// lens in both tool lists, and 0 folder and 1 page in the tree list.
inline const char* const LookFormText = R"(
object LookForm: TLookForm
  Left = 40
  Top = 30
  Width = 617
  Height = 475
  Caption = 'コモンコントロール'
  Color = clBtnFace
  Font.Charset = SHIFTJIS_CHARSET
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  object StatusBar1: TStatusBar
    Left = 0
    Top = 429
    Width = 609
    Height = 19
    Panels = <
      item
        Alignment = taRightJustify
        Text = 'イメージなし'
        Width = 75
      end
      item
        Alignment = taRightJustify
        Text = 'DSC01234.JPG'
        Width = 100
      end
      item
        Alignment = taRightJustify
        Text = '1,234.5KB'
        Width = 100
      end
      item
        Alignment = taRightJustify
        Text = '1600x1200'
        Width = 75
      end
      item
        Alignment = taRightJustify
        Text = '100%'
        Width = 65
      end
      item
        Alignment = taRightJustify
        Style = psOwnerDraw
        Text = 'ないはず'
        Width = 50
      end>
    SimplePanel = False
    object ProgressBar1: TProgressBar
      Left = 417
      Top = 2
      Width = 192
      Height = 17
      Min = 0
      Max = 100
      Position = 60
      Smooth = True
    end
  end
  object ToolBar1: TToolBar
    Left = 0
    Top = 0
    Width = 609
    Height = 26
    ButtonWidth = 23
    Caption = 'ToolBar1'
    DisabledImages = ToolImageList2
    EdgeBorders = [ebTop]
    Flat = True
    Images = ToolImageList
    ParentShowHint = False
    ShowHint = True
    object FolderToolBtn: TToolButton
      Left = 0
      Top = 0
      Hint = 'フォルダ・プレビュー表示'
      ImageIndex = 0
      Style = tbsCheck
      OnClick = FolderToolBtnClick
    end
    object ToolButton2: TToolButton
      Left = 23
      Top = 0
      Width = 8
      Style = tbsSeparator
    end
    object PrevToolBtn: TToolButton
      Left = 31
      Top = 0
      Enabled = False
      Hint = '前のイメージ'
      ImageIndex = 1
      OnClick = PrevToolBtnClick
    end
    object NextToolBtn: TToolButton
      Left = 54
      Top = 0
      Hint = '次のイメージ'
      ImageIndex = 2
      OnClick = NextToolBtnClick
    end
    object ToolButton6: TToolButton
      Left = 77
      Top = 0
      Width = 8
      Style = tbsSeparator
    end
    object UnZoomToolBtn: TToolButton
      Left = 85
      Top = 0
      ImageIndex = 3
      Enabled = False
    end
    object AutoToolBtn: TToolButton
      Left = 108
      Top = 0
      Hint = '自動進行'
      ImageIndex = 3
      Style = tbsCheck
      Enabled = False
      OnClick = AutoToolBtnClick
    end
  end
  object TreeView: TTreeView
    Left = 0
    Top = 26
    Width = 225
    Height = 403
    Align = alLeft
    HideSelection = False
    HotTrack = True
    Images = TreeViewImageList
    Indent = 19
    PopupMenu = PopupMenu1
    ReadOnly = True
    TabOrder = 0
    OnChange = TreeViewChange
    OnClick = TreeViewClick
    OnDblClick = TreeViewDblClick
    OnDeletion = TreeViewDeletion
  end
  object PageControl1: TPageControl
    Left = 240
    Top = 40
    Width = 357
    Height = 213
    ActivePage = TabSheet1
    TabOrder = 1
    OnChange = PageControl1Change
    object TabSheet1: TTabSheet
      Caption = '設定'
      object TimeTrackBar: TTrackBar
        Left = 16
        Top = 80
        Width = 301
        Height = 25
        Max = 1200
        LineSize = 0
        PageSize = 5
        Frequency = 10
        Position = 0
        ThumbLength = 15
        TickMarks = tmTopLeft
        TabOrder = 0
        OnChange = TimeTrackBarChange
        OnKeyDown = TimeTrackBarKeyDown
      end
    end
    object TabSheet2: TTabSheet
      Caption = '印刷'
    end
  end
  object ToolImageList: TImageList
    Left = 8
    Top = 8
    Bitmaps = ('LOOK_FOLDER' 'LOOK_PREV' 'LOOK_NEXT' 'LOOK_LENS')
  end
  object ToolImageList2: TImageList
    Bitmaps = ('LOOK_FOLDER_D' 'LOOK_PREV_D' 'LOOK_NEXT_D' 'LOOK_LENS_D')
  end
  object TreeViewImageList: TImageList
    Bitmaps = ('LOOK_FOLDER' 'LOOK_PAGE')
  end
  object PopupMenu1: TPopupMenu
    object N1: TMenuItem
      Caption = '最新の状態'
      Enabled = False
    end
  end
end
)";

// InitForm fills each field from the object of the same name in LookFormText. The handlers record
// what they see in Log, so a test can compare the events raised with the ones it expects.
class TLookForm : public TForm {
 public:
  TStatusBar* StatusBar1 = nullptr;
  TProgressBar* ProgressBar1 = nullptr;
  TToolBar* ToolBar1 = nullptr;
  TToolButton* FolderToolBtn = nullptr;
  TToolButton* ToolButton2 = nullptr;
  TToolButton* PrevToolBtn = nullptr;
  TToolButton* NextToolBtn = nullptr;
  TToolButton* ToolButton6 = nullptr;
  TToolButton* UnZoomToolBtn = nullptr;
  TToolButton* AutoToolBtn = nullptr;
  TTreeView* TreeView = nullptr;
  TPageControl* PageControl1 = nullptr;
  TTabSheet* TabSheet1 = nullptr;
  TTabSheet* TabSheet2 = nullptr;
  TTrackBar* TimeTrackBar = nullptr;
  TImageList* ToolImageList = nullptr;
  TImageList* ToolImageList2 = nullptr;
  TImageList* TreeViewImageList = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;

  // One entry per handled event, in order of arrival, e.g. "track 5" or "click Folder0".
  std::vector<std::string> Log;
  // Counts deletion events, each of which frees one node's number.
  int Deletions = 0;

  static TClassInfo& Info() {
    // Runs once; the pictures are registered before the class, as the image lists of the
    // description refer to them by name.
    static TClassInfo& I = []() -> TClassInfo& {
      RegisterLookPictures();
      TClassInfo& F = RegisterClassInfo("TLookForm", "TForm");
      RegisterField(F, "StatusBar1", &TLookForm::StatusBar1);
      RegisterField(F, "ProgressBar1", &TLookForm::ProgressBar1);
      RegisterField(F, "ToolBar1", &TLookForm::ToolBar1);
      RegisterField(F, "FolderToolBtn", &TLookForm::FolderToolBtn);
      RegisterField(F, "ToolButton2", &TLookForm::ToolButton2);
      RegisterField(F, "PrevToolBtn", &TLookForm::PrevToolBtn);
      RegisterField(F, "NextToolBtn", &TLookForm::NextToolBtn);
      RegisterField(F, "ToolButton6", &TLookForm::ToolButton6);
      RegisterField(F, "UnZoomToolBtn", &TLookForm::UnZoomToolBtn);
      RegisterField(F, "AutoToolBtn", &TLookForm::AutoToolBtn);
      RegisterField(F, "TreeView", &TLookForm::TreeView);
      RegisterField(F, "PageControl1", &TLookForm::PageControl1);
      RegisterField(F, "TabSheet1", &TLookForm::TabSheet1);
      RegisterField(F, "TabSheet2", &TLookForm::TabSheet2);
      RegisterField(F, "TimeTrackBar", &TLookForm::TimeTrackBar);
      RegisterField(F, "ToolImageList", &TLookForm::ToolImageList);
      RegisterField(F, "ToolImageList2", &TLookForm::ToolImageList2);
      RegisterField(F, "TreeViewImageList", &TLookForm::TreeViewImageList);
      RegisterField(F, "PopupMenu1", &TLookForm::PopupMenu1);
      RegisterMethod(F, "FolderToolBtnClick", &TLookForm::FolderToolBtnClick);
      RegisterMethod(F, "PrevToolBtnClick", &TLookForm::PrevToolBtnClick);
      RegisterMethod(F, "NextToolBtnClick", &TLookForm::NextToolBtnClick);
      RegisterMethod(F, "AutoToolBtnClick", &TLookForm::AutoToolBtnClick);
      RegisterMethod(F, "TreeViewChange", &TLookForm::TreeViewChange);
      RegisterMethod(F, "TreeViewClick", &TLookForm::TreeViewClick);
      RegisterMethod(F, "TreeViewDblClick", &TLookForm::TreeViewDblClick);
      RegisterMethod(F, "TreeViewDeletion", &TLookForm::TreeViewDeletion);
      RegisterMethod(F, "PageControl1Change", &TLookForm::PageControl1Change);
      RegisterMethod(F, "TimeTrackBarChange", &TLookForm::TimeTrackBarChange);
      RegisterMethod(F, "TimeTrackBarKeyDown", &TLookForm::TimeTrackBarKeyDown);
      return F;
    }();
    return I;
  }

  explicit TLookForm(TComponent* Owner) : TForm(Owner) { InitForm(Info(), LookFormText, "LookForm.dfm"); }
  // The tree raises no deletion events once its form is being freed, so the nodes' data
  // is released here, while the form is whole (the viewer does the same on destruction).
  ~TLookForm() override { TreeView->Items()->Clear(); }

  // Two folders of pictures: the viewer's shape of tree. Each node's data is its own
  // number, released by the deletion handler.
  void FillTree(int Folders, int PicturesPerFolder) {
    // The whole tree is added between BeginUpdate and EndUpdate, which must stay paired.
    TTreeNodes* Items = TreeView->Items();
    Items->BeginUpdate();
    // Numbers run through folders and pictures alike: with 2 folders of 3 pictures, Folder0 gets 0
    // and its pictures 1 to 3, and Folder1 gets 4 and its pictures 5 to 7.
    int N = 0;
    for (int F = 0; F < Folders; ++F) {
      TTreeNode* Dir = Items->AddObject(nullptr, "Folder" + std::to_string(F), new int(N++));
      // Image index 0 is the folder picture of TreeViewImageList; 1 is the page.
      Dir->SetImageIndex(0);
      Dir->SetSelectedIndex(0);
      for (int P = 0; P < PicturesPerFolder; ++P) {
        TTreeNode* Pic = Items->AddChildObject(Dir, "PIC" + std::to_string(P) + ".JPG", new int(N++));
        Pic->SetImageIndex(1);
        Pic->SetSelectedIndex(1);
      }
    }
    Items->EndUpdate();
  }

  // Logs the Down state that the check button shows when the click handler runs.
  void FolderToolBtnClick(TObject*) { Log.push_back(std::string("folder ") + (FolderToolBtn->Down() ? "down" : "up")); }
  void PrevToolBtnClick(TObject*) { Log.push_back("prev"); }
  void NextToolBtnClick(TObject*) { Log.push_back("next"); }
  void AutoToolBtnClick(TObject*) { Log.push_back("auto"); }
  // Node may be null, which is logged as "-".
  void TreeViewChange(TObject*, TTreeNode* Node) { Log.push_back("change " + (Node ? Node->Text() : std::string("-"))); }
  void TreeViewClick(TObject*) {
    TTreeNode* S = TreeView->Selected();
    Log.push_back("click " + (S ? S->Text() : std::string("-")));
  }
  void TreeViewDblClick(TObject*) {
    TTreeNode* S = TreeView->Selected();
    // A double click also logs whether the selected node is expanded at that moment.
    Log.push_back("dblclick " + (S ? S->Text() + (S->Expanded() ? " open" : " closed") : std::string("-")));
  }
  void TreeViewDeletion(TObject*, TTreeNode* Node) {
    ++Deletions;
    // The data is each node's own int from FillTree; it is set to null after the delete, so the
    // node never keeps a freed pointer.
    delete static_cast<int*>(Node->Data());
    Node->SetData(nullptr);
  }
  // Logs the index of the page made active.
  void PageControl1Change(TObject*) { Log.push_back("page " + std::to_string(PageControl1->ActivePageIndex())); }
  // Logs the bar's position as it stands when the change event arrives.
  void TimeTrackBarChange(TObject*) { Log.push_back("track " + std::to_string(TimeTrackBar->Position())); }
  void TimeTrackBarKeyDown(TObject*, WORD& Key, TShiftState) {
    // Each of the two key codes moves the bar one position by setting it directly; the description
    // gives the bar a LineSize of 0.
    if (Key == 0x25) TimeTrackBar->SetPosition(TimeTrackBar->Position() - 1);
    if (Key == 0x27) TimeTrackBar->SetPosition(TimeTrackBar->Position() + 1);
  }
};
