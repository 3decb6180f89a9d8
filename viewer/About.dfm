object AboutBox: TAboutBox
  Width = 304
  Height = 282
  BorderStyle = bsDialog
  Caption = 'バージョン情報'
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  Position = poScreenCenter
  PixelsPerInch = 96
end
