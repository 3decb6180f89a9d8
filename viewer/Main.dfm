object MainForm: TMainForm
  Left = 245
  Top = 162
  Width = 617
  Height = 475
  Color = clBtnFace
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  KeyPreview = True
  Menu = MainMenu1
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnKeyDown = FormKeyDown
  OnKeyUp = FormKeyUp
  OnMouseWheelDown = FormMouseWheelDown
  OnMouseWheelUp = FormMouseWheelUp
  PixelsPerInch = 96
  object Splitter1: TSplitter
    Left = 225
    Top = 26
    Width = 4
    Height = 384
    Cursor = crHSplit
    Beveled = True
    MinSize = 150
    Visible = False
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 410
    Width = 609
    Height = 19
    Align = alBottom
    Panels = <
      item
        Alignment = taRightJustify
        Text = 'イメージなし'
        Width = 75
      end
      item
        Alignment = taRightJustify
        Width = 100
      end
      item
        Alignment = taRightJustify
        Width = 100
      end
      item
        Alignment = taRightJustify
        Width = 75
      end
      item
        Alignment = taRightJustify
        Width = 65
      end
      item
        Alignment = taRightJustify
        Style = psOwnerDraw
        Width = 50
      end>
    SimplePanel = False
    object StatusProgressBar1: TStatusProgressBar
      Left = 417
      Top = 2
      Width = 192
      Height = 17
      Min = 0
      Max = 100
      Smooth = True
      PanelIndex = 5
      StatusBar = StatusBar1
    end
  end
  object ToolBar1: TToolBar
    Left = 0
    Top = 0
    Width = 609
    Height = 26
    Align = alTop
    ButtonWidth = 23
    DisabledImages = ToolImageList2
    Flat = True
    Images = ToolImageList
    ShowCaptions = False
    object FolderToolBtn: TToolButton
      Left = 0
      Top = 0
      Hint = 'フォルダ・プレビュー表示'
      ImageIndex = 0
      ParentShowHint = False
      ShowHint = True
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
      Hint = '前のイメージ'
      Enabled = False
      ImageIndex = 1
      ParentShowHint = False
      ShowHint = True
      OnClick = PrevToolBtnClick
    end
    object AutoNextToolBtn: TToolButton
      Left = 54
      Top = 0
      Hint = '自動進行'
      Enabled = False
      ImageIndex = 2
      ParentShowHint = False
      ShowHint = True
      Style = tbsCheck
      OnClick = AutoNextToolBtnClick
    end
    object NextToolBtn: TToolButton
      Left = 77
      Top = 0
      Hint = '次のイメージ'
      Enabled = False
      ImageIndex = 3
      ParentShowHint = False
      ShowHint = True
      OnClick = NextToolBtnClick
    end
    object ToolButton6: TToolButton
      Left = 100
      Top = 0
      Width = 8
      Style = tbsSeparator
    end
    object FitWinToolBtn: TToolButton
      Left = 108
      Top = 0
      Hint = '表示最適化'
      ImageIndex = 4
      ParentShowHint = False
      ShowHint = True
      Style = tbsCheck
      OnClick = FitWinToolBtnClick
    end
    object ZoomOutToolBtn: TToolButton
      Left = 131
      Top = 0
      Hint = '縮小'
      Enabled = False
      ImageIndex = 5
      ParentShowHint = False
      ShowHint = True
      OnClick = ZoomOutToolBtnClick
    end
    object UnZoomToolBtn: TToolButton
      Left = 154
      Top = 0
      Enabled = False
      ImageIndex = 6
      ParentShowHint = False
      ShowHint = False
      OnClick = UnZoomToolBtnClick
    end
    object ZoomInToolBtn: TToolButton
      Left = 177
      Top = 0
      Hint = '拡大'
      Enabled = False
      ImageIndex = 7
      ParentShowHint = False
      ShowHint = True
      OnClick = ZoomInToolBtnClick
    end
    object ToolButton11: TToolButton
      Left = 200
      Top = 0
      Width = 8
      Style = tbsSeparator
    end
    object IndexToolBtn: TToolButton
      Left = 208
      Top = 0
      Hint = 'アルバム表示'
      Enabled = False
      ImageIndex = 8
      ParentShowHint = False
      ShowHint = True
      OnClick = IndexToolBtnClick
    end
    object ClipCopyToolBtn: TToolButton
      Left = 231
      Top = 0
      Hint = 'イメージをクリップボードにコピー'
      Enabled = False
      ImageIndex = 9
      ParentShowHint = False
      ShowHint = True
      OnClick = ClipCopyToolBtnClick
    end
    object PrintToolBtn: TToolButton
      Left = 254
      Top = 0
      Hint = '表示中の画像を印刷'
      Enabled = False
      ImageIndex = 10
      ParentShowHint = False
      ShowHint = True
      OnClick = PrintToolBtnClick
    end
    object ToolButton14: TToolButton
      Left = 277
      Top = 0
      Width = 8
      Style = tbsSeparator
    end
    object SettingToolBtn: TToolButton
      Left = 285
      Top = 0
      Hint = '設定・印刷設定'
      ImageIndex = 11
      ParentShowHint = False
      ShowHint = True
      OnClick = SettingToolBtnClick
    end
    object AboutToolBtn: TToolButton
      Left = 308
      Top = 0
      Hint = 'Ａｂｏｕｔ'
      ImageIndex = 12
      ParentShowHint = False
      ShowHint = True
      OnClick = AboutToolBtnClick
    end
  end
  object FolderPanel: TPanel
    Left = 0
    Top = 26
    Width = 225
    Height = 384
    Align = alLeft
    BevelOuter = bvNone
    Constraints.MinWidth = 50
    Visible = False
    object Splitter2: TSplitter
      Left = 0
      Top = 253
      Width = 225
      Height = 5
      Cursor = crVSplit
      Align = alBottom
      Beveled = True
      MinSize = 75
    end
    object ImagePanel: TPanel
      Left = 0
      Top = 258
      Width = 225
      Height = 126
      Align = alBottom
      BevelOuter = bvNone
      Constraints.MinHeight = 75
      Constraints.MinWidth = 150
      OnCanResize = ImagePanelCanResize
      object PrevPanel: TPanel
        Left = 0
        Top = 0
        Width = 225
        Height = 126
        BevelInner = bvLowered
        BevelOuter = bvLowered
        Color = clBtnShadow
        Visible = False
        object Image2: TImage
          Left = 48
          Top = 0
          Width = 105
          Height = 105
          IncrementalDisplay = True
          Stretch = True
        end
      end
    end
    object TreeView: TTreeView
      Left = 0
      Top = 0
      Width = 225
      Height = 253
      Align = alClient
      HideSelection = False
      HotTrack = True
      Images = TreeViewImageList
      Indent = 19
      PopupMenu = PopupMenu1
      ReadOnly = True
      ShowButtons = True
      ShowLines = True
      ShowRoot = True
      OnClick = TreeViewClick
      OnDblClick = TreeViewDblClick
    end
  end
  object ScrollBox: TScrollBox
    Left = 229
    Top = 26
    Width = 380
    Height = 384
    HorzScrollBar.Smooth = True
    HorzScrollBar.Visible = False
    VertScrollBar.Smooth = True
    VertScrollBar.Visible = False
    Align = alClient
    AutoScroll = False
    Color = clBtnShadow
    ParentColor = False
    PopupMenu = PopupMenu2
    OnCanResize = ScrollBoxCanResize
    OnMouseDown = ScrollBoxMouseDown
    object Image1: TImage
      Left = 0
      Top = 0
      Width = 376
      Height = 249
      IncrementalDisplay = True
      ParentShowHint = False
      PopupMenu = PopupMenu2
      ShowHint = True
      Stretch = True
      Visible = False
      OnMouseDown = Image1MouseDown
      OnMouseMove = Image1MouseMove
      OnMouseUp = Image1MouseUp
      OnProgress = Image1Progress
    end
  end
  object ToolImageList: TImageList
    Bitmaps = ('TOOL0' 'TOOL1' 'TOOL2' 'TOOL3' 'TOOL4' 'TOOL5' 'TOOL6' 'TOOL7' 'TOOL8' 'TOOL9' 'TOOL10' 'TOOL11' 'TOOL12')
  end
  object PopupMenu1: TPopupMenu
    object N1: TMenuItem
      Caption = '最新の状態'
      Enabled = False
      OnClick = N1Click
    end
    object N2: TMenuItem
      Caption = '-'
    end
    object pSlideShow: TMenuItem
      Caption = 'スライドショー'
      Enabled = False
      OnClick = mSlideShowClick
    end
    object pAllSlideShow: TMenuItem
      Caption = '全スライドショー'
      Enabled = False
      OnClick = mAllSlideShowClick
    end
  end
  object PopupMenu2: TPopupMenu
    object pNext: TMenuItem
      Caption = '次の画像               Num6'
      Enabled = False
      OnClick = NextToolBtnClick
    end
    object pPrev: TMenuItem
      Caption = '前の画像               Num4'
      Enabled = False
      OnClick = PrevToolBtnClick
    end
    object N4: TMenuItem
      Caption = '-'
    end
    object pFirst: TMenuItem
      Caption = '最初の画像            Num7'
      Enabled = False
      OnClick = mFirstClick
    end
    object pLast: TMenuItem
      Caption = '最後の画像            Num9'
      Enabled = False
      OnClick = mLastClick
    end
    object N8: TMenuItem
      Caption = '-'
    end
    object pNextFol: TMenuItem
      Caption = '次のフォルダの画像 Num3'
      Enabled = False
      OnClick = NextFolderClick
    end
    object pPrevFol: TMenuItem
      Caption = '前のフォルダの画像 Num1'
      Enabled = False
      OnClick = PrevFolderClick
    end
    object N29: TMenuItem
      Caption = '-'
    end
    object pAutoNext: TMenuItem
      Caption = '自動進行               Num5'
      Enabled = False
      OnClick = pAutoNextClick
    end
    object N3: TMenuItem
      Caption = '-'
    end
    object pFullScreen: TMenuItem
      Caption = 'フルスクリーン　      Ctrl+F'
      OnClick = mFullScreenClick
    end
    object pViewToolBar: TMenuItem
      Caption = ''
      Visible = False
      OnClick = pViewToolBarClick
    end
    object pViewMenuBar: TMenuItem
      Caption = ''
      Visible = False
      OnClick = pViewMenuBarClick
    end
  end
  object MainMenu1: TMainMenu
    object mFile: TMenuItem
      Caption = 'ファイル(&F)'
      object Folder1: TMenuItem
        Caption = 'フォルダ・プレビュー表示'
        OnClick = Folder1Click
      end
      object N5: TMenuItem
        Caption = '-'
      end
      object mPrint: TMenuItem
        Caption = '表示中の画像を印刷    Ctrl+P'
        Enabled = False
        OnClick = PrintToolBtnClick
      end
      object mClipCopy: TMenuItem
        Caption = '表示中の画像をコピー  Ctrl+C'
        Enabled = False
        OnClick = ClipCopyToolBtnClick
      end
      object mIndex: TMenuItem
        Caption = 'アルパム表示'
        Enabled = False
        OnClick = IndexToolBtnClick
      end
      object N9: TMenuItem
        Caption = '-'
      end
      object N22: TMenuItem
        Caption = '設定'
        OnClick = SettingToolBtnClick
      end
      object N23: TMenuItem
        Caption = '-'
      end
      object Exit1: TMenuItem
        Caption = '終了                        Alt+F4'
        OnClick = Exit1Click
      end
    end
    object mImage: TMenuItem
      Caption = '画像(&I)'
      object mNext: TMenuItem
        Caption = '次の画像               Num6'
        Enabled = False
        OnClick = NextToolBtnClick
      end
      object mPrev: TMenuItem
        Caption = '前の画像               Num4'
        Enabled = False
        OnClick = PrevToolBtnClick
      end
      object mFirst: TMenuItem
        Caption = '最初の画像            Num7'
        Enabled = False
        OnClick = mFirstClick
      end
      object mLast: TMenuItem
        Caption = '最後の画像            Num9'
        Enabled = False
        OnClick = mLastClick
      end
      object N21: TMenuItem
        Caption = '-'
      end
      object NextFolder: TMenuItem
        Caption = '次のフォルダの画像 Num3'
        Enabled = False
        OnClick = NextFolderClick
      end
      object PrevFolder: TMenuItem
        Caption = '前のフォルダの画像 Num1'
        Enabled = False
        OnClick = PrevFolderClick
      end
      object N28: TMenuItem
        Caption = '-'
      end
      object mAutoNext: TMenuItem
        Caption = '自動進行               Num5'
        Enabled = False
        OnClick = mAutoNextClick
      end
      object N19: TMenuItem
        Caption = '-'
        Visible = False
      end
      object mSlideShow: TMenuItem
        Caption = 'スライドショー'
        Enabled = False
        Visible = False
        OnClick = mSlideShowClick
      end
      object mAllSlideShow: TMenuItem
        Caption = '全ファルダスライドショー'
        Enabled = False
        Visible = False
        OnClick = mAllSlideShowClick
      end
    end
    object mView: TMenuItem
      Caption = '表示(&V)'
      object FitWin: TMenuItem
        Caption = '表示最適化'
        OnClick = FitWinClick
      end
      object N14: TMenuItem
        Caption = '-'
      end
      object mZoomIn: TMenuItem
        Caption = '拡大'
        Enabled = False
        OnClick = ZoomInToolBtnClick
      end
      object mUnZoom: TMenuItem
        Caption = '実物サイズ'
        Enabled = False
        OnClick = UnZoomToolBtnClick
      end
      object mZoomOut: TMenuItem
        Caption = '縮小'
        Enabled = False
        OnClick = ZoomOutToolBtnClick
      end
      object N26: TMenuItem
        Caption = '-'
      end
      object mFullScreen: TMenuItem
        Caption = 'フルスクリーン　Ctrl+F'
        OnClick = mFullScreenClick
      end
    end
    object mHelp: TMenuItem
      Caption = 'ヘルプ(&H)'
      object Help2: TMenuItem
        Caption = 'ヘルプ'
        OnClick = Help2Click
      end
      object N12: TMenuItem
        Caption = '-'
      end
      object About1: TMenuItem
        Caption = 'About'
        OnClick = AboutToolBtnClick
      end
    end
  end
  object TreeViewImageList: TImageList
    Bitmaps = ('TREE0' 'TREE1')
  end
  object ToolImageList2: TImageList
    Bitmaps = ('TOOLGRAY0' 'TOOLGRAY1' 'TOOLGRAY2' 'TOOLGRAY3' 'TOOLGRAY4' 'TOOLGRAY5' 'TOOLGRAY6' 'TOOLGRAY7' 'TOOLGRAY8' 'TOOLGRAY9' 'TOOLGRAY10' 'TOOLGRAY11' 'TOOLGRAY12')
  end
  object ImageTimer: TTimer
    Enabled = False
    Interval = 50
    OnTimer = ImageTimerTimer
  end
  object PrintDialog1: TPrintDialog
  end
  object SlideTimer: TTimer
    Enabled = False
    OnTimer = SlideTimerTimer
  end
  object ProgressTimer: TTimer
    Enabled = False
    OnTimer = ProgressTimerTimer
  end
end
