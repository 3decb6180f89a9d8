object AboutBox: TAboutBox
  Left = 336
  Top = 233
  BorderStyle = bsDialog
  Caption = 'バージョン情報'
  ClientHeight = 260
  ClientWidth = 298
  Color = clBtnFace
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  OldCreateOrder = True
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 12
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 281
    Height = 145
    BevelInner = bvRaised
    BevelOuter = bvLowered
    ParentColor = True
    TabOrder = 0
    object Image1: TImage
      Left = 16
      Top = 16
      Width = 32
      Height = 32
      AutoSize = True
      Picture = 'MAINICON'
      Transparent = True
    end
    object ProductName: TLabel
      Left = 64
      Top = 16
      Width = 209
      Height = 12
      Caption = 'Vantor-Orvend専用　Ｇｌｉｍｒａ'
    end
    object Version: TLabel
      Left = 64
      Top = 40
      Width = 32
      Height = 12
      Caption = 'Ver0.5'
    end
    object Label1: TLabel
      Left = 64
      Top = 64
      Width = 84
      Height = 12
      Caption = '2001 example.org'
    end
    object Bevel1: TBevel
      Left = 8
      Top = 80
      Width = 265
      Height = 9
      Shape = bsTopLine
    end
    object Label2: TLabel
      Left = 8
      Top = 88
      Width = 24
      Height = 12
      Caption = '免責'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clRed
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = []
      ParentFont = False
    end
    object Label3: TLabel
      Left = 8
      Top = 104
      Width = 173
      Height = 12
      Caption = '当ソフトで発生したいかなる障害も'
    end
    object Label4: TLabel
      Left = 8
      Top = 120
      Width = 152
      Height = 12
      Caption = '当方は一切責任を負いません'
    end
  end
  object OKButton: TButton
    Left = 111
    Top = 228
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 1
  end
  object Panel2: TPanel
    Left = 8
    Top = 160
    Width = 281
    Height = 57
    BevelInner = bvRaised
    BevelOuter = bvLowered
    TabOrder = 2
    object Label5: TLabel
      Left = 8
      Top = 8
      Width = 55
      Height = 12
      Caption = 'Homepage:'
    end
    object Label6: TLabel
      Left = 8
      Top = 32
      Width = 36
      Height = 12
      Caption = 'E-Mail:'
    end
    object Label7: TLabel
      Left = 72
      Top = 8
      Width = 149
      Height = 12
      Cursor = crHandPoint
      Caption = 'http://www.example.org/glimra/'
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clBlue
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = []
      ParentFont = False
      OnClick = Label7Click
    end
    object Label8: TLabel
      Left = 72
      Top = 32
      Width = 86
      Height = 12
      Cursor = crHandPoint
      Caption = 'glimra@example.org'
      Color = clBtnFace
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clBlue
      Font.Height = -12
      Font.Name = 'ＭＳ Ｐゴシック'
      Font.Style = []
      ParentColor = False
      ParentFont = False
      OnClick = Label8Click
    end
  end
end
