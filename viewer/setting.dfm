object SettingForm: TSettingForm
  Left = 234
  Top = 130
  BorderStyle = bsDialog
  Caption = '設定'
  ClientHeight = 366
  ClientWidth = 484
  Color = clBtnFace
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  OldCreateOrder = False
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 12
  object PageControl1: TPageControl
    Left = 16
    Top = 16
    Width = 457
    Height = 313
    ActivePage = TabSheet1
    TabOrder = 0
    object TabSheet1: TTabSheet
      Caption = '設定'
      object Label1: TLabel
        Left = 16
        Top = 8
        Width = 99
        Height = 12
        Caption = 'Orvend保存先'
      end
      object Bevel1: TBevel
        Left = 16
        Top = 56
        Width = 401
        Height = 17
        Shape = bsTopLine
      end
      object Label2: TLabel
        Left = 16
        Top = 64
        Width = 94
        Height = 12
        Caption = 'スライドショー間隔'
      end
      object Label5: TLabel
        Left = 288
        Top = 64
        Width = 129
        Height = 12
        Alignment = taRightJustify
        AutoSize = False
      end
      object SpeedButton2: TSpeedButton
        Left = 352
        Top = 256
        Width = 87
        Height = 22
        Caption = 'デフォルト設定'
        Flat = True
        OnClick = SpeedButton2Click
      end
      object LoadEllipsisEdit: TEllipsisEdit
        Left = 16
        Top = 32
        Width = 401
        Height = 20
        AutoSize = False
        ReadOnly = True
        TabOrder = 0
        OnDblClick = LoadEllipsisEditDblClick
        OnEllipsisClick = LoadEllipsisEditEllipsisClick
      end
      object TimeTrackBar: TTrackBar
        Left = 16
        Top = 80
        Width = 401
        Height = 25
        Cursor = crHandPoint
        Max = 1200
        Orientation = trHorizontal
        Frequency = 10
        LineSize = 0
        PageSize = 5
        Position = 0
        TabOrder = 1
        ThumbLength = 15
        TickMarks = tmTopLeft
        OnChange = TimeTrackBarChange
        OnKeyDown = TimeTrackBarKeyDown
      end
      object SlideLoopCheckBox: TCheckBox
        Left = 24
        Top = 112
        Width = 177
        Height = 17
        Caption = 'スライドショーをループさせる'
        TabOrder = 3
      end
      object IncrementalRadioGroup: TRadioGroup
        Left = 16
        Top = 208
        Width = 225
        Height = 65
        Caption = '画像表示設定'
        Items = (
          '読み込み完了してから表示'
          '読み込み途中の経過を表示（遅い）')
        TabOrder = 4
      end
      object FileSizeViewCheckBox: TCheckBox
        Left = 248
        Top = 232
        Width = 185
        Height = 17
        Caption = 'ファイルサイズをＫＢ表示にする'
        TabOrder = 2
      end
    end
    object TabSheet2: TTabSheet
      Caption = '印刷'
      object SpeedButton1: TSpeedButton
        Left = 352
        Top = 256
        Width = 89
        Height = 22
        Caption = 'プリンター設定'
        Flat = True
        OnClick = SpeedButton1Click
      end
      object AllAdjustPrint: TCheckBox
        Left = 16
        Top = 16
        Width = 169
        Height = 17
        Hint = '今のところ設定できません'
        Caption = '画像を紙全体的に印刷する'
        Enabled = False
        ParentShowHint = False
        ShowHint = True
        TabOrder = 0
        OnClick = AllAdjustPrintClick
      end
      object AutoOrientationPrint: TCheckBox
        Left = 16
        Top = 40
        Width = 281
        Height = 17
        Hint = '自動で紙の向きを決めます。プリンターの設定は無視されます'
        Caption = '自動で紙の向きを決める(全体的に印刷のみ有効)'
        Enabled = False
        ParentShowHint = False
        ShowHint = True
        TabOrder = 1
      end
    end
  end
  object Button1: TButton
    Left = 304
    Top = 336
    Width = 75
    Height = 25
    Caption = 'OK'
    TabOrder = 1
    OnClick = Button1Click
  end
  object Button2: TButton
    Left = 392
    Top = 336
    Width = 75
    Height = 25
    Caption = 'Cancel'
    TabOrder = 2
    OnClick = Button2Click
  end
  object PrinterSetupDialog1: TPrinterSetupDialog
    Left = 8
    Top = 336
  end
end
