object Form1: TForm1
  Left = 420
  Top = 135
  Width = 332
  Height = 160
  BorderIcons = [biSystemMenu, biMinimize]
  Caption = 'Thumbsmith'
  Color = clBtnFace
  DragMode = dmAutomatic
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  OldCreateOrder = False
  Position = poDesktopCenter
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 12
  object Label1: TLabel
    Left = 16
    Top = 0
    Width = 43
    Height = 12
    Caption = 'フォルダ'
  end
  object Label2: TLabel
    Left = 112
    Top = 56
    Width = 36
    Height = 12
    Caption = '縮小率'
  end
  object Label3: TLabel
    Left = 16
    Top = 96
    Width = 4
    Height = 12
  end
  object EllipsisEdit1: TEllipsisEdit
    Left = 16
    Top = 16
    Width = 289
    Height = 20
    AutoSize = False
    ReadOnly = True
    TabOrder = 0
    OnDblClick = EllipsisEdit1EllipsisClick
    OnEllipsisClick = EllipsisEdit1EllipsisClick
  end
  object ProgressBar1: TProgressBar
    Left = 16
    Top = 112
    Width = 289
    Height = 7
    Min = 0
    Max = 100
    TabOrder = 1
  end
  object ComboBox1: TComboBox
    Left = 160
    Top = 48
    Width = 145
    Height = 20
    Style = csDropDownList
    ItemHeight = 12
    Items = (
      '50%'
      '40%'
      '30%'
      '20%'
      '10%')
    TabOrder = 2
  end
  object Button1: TButton
    Left = 144
    Top = 80
    Width = 75
    Height = 25
    Caption = '実行'
    Enabled = False
    TabOrder = 3
    OnClick = Button1Click
  end
  object Button2: TButton
    Left = 232
    Top = 80
    Width = 75
    Height = 25
    Caption = '終了'
    TabOrder = 4
    OnClick = Button2Click
  end
  object FileList1: TFileList
    FileType = [ftNormal]
    Mask = (
      '*.jpg')
  end
end
