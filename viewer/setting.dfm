object SettingForm: TSettingForm
  Left = 234
  Top = 130
  Width = 490
  Height = 388
  BorderStyle = bsDialog
  Caption = '設定'
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  PixelsPerInch = 96
  OnCreate = FormCreate
end
