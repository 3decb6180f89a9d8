// The class library's message texts, in one table.
#pragma once

namespace Consts {
// ListIndexError fills the %d with the index.
inline constexpr const char* SListIndexError = "リストのインデックスが範囲を超えています (%d)";
inline constexpr const char* SFOpenError = "ファイル %s は開けません";
inline constexpr const char* SFCreateError = "ファイル %s を作成できません";
inline constexpr const char* SUnknownExtension = "拡張子 .%s の画像形式は処理できません";
inline constexpr const char* SJPEGError = "JPEG エラー #%d";
inline constexpr const char* SIniFileWriteError = "%s に書き込めません";
inline constexpr const char* SZeroDivide = "0 による浮動小数点数除算";
// From here to SFileNotOpen are the texts InOutErrorMessage gives for the input/output codes it
// names; SDiskFull serves both 101 and 112.
inline constexpr const char* SFileNotFound = "ファイルが見つかりません";
inline constexpr const char* SInvalidFilename = "ファイル名が無効です";
inline constexpr const char* STooManyOpenFiles = "開いているファイルが多すぎます";
inline constexpr const char* SAccessDenied = "ファイルへのアクセスが拒否されました";
inline constexpr const char* SEndOfFile = "ファイルの終わりを越えて読み込もうとしました";
inline constexpr const char* SDiskFull = "ディスクがいっぱいです";
inline constexpr const char* SFileNotOpen = "ファイルが開かれていません";
// The fallback for any other code, which fills the %d.
inline constexpr const char* SInOutError = "入出力エラー %d";
inline constexpr const char* SOutOfMemory = "メモリが不足しています";
inline constexpr const char* SInvalidBitmap = "ビットマップイメージが正しくありません";
inline constexpr const char* SCannotOpenClipboard = "クリップボードを開けません";
inline constexpr const char* SInfoCaption = "情報";
inline constexpr const char* SMsgDlgOK = "OK";
inline constexpr const char* SMsgDlgCancel = "キャンセル";
inline constexpr const char* SCannotFocus = "無効または不可視のウィンドウにはフォーカスを設定できません";
inline constexpr const char* SParentRequired = "コントロール '%s' に親ウィンドウがありません";
// The reader messages below begin with a text and a number in parentheses, so each takes %s, %d
// and %s in that order.
inline constexpr const char* SUnknownClass = "%s(%d): クラス %s が見つかりません";
inline constexpr const char* SUnknownProperty = "%s(%d): プロパティ %s は存在しません";
inline constexpr const char* SUnknownMethod = "%s(%d): メソッド %s が見つかりません";
inline constexpr const char* SUnknownReference = "%s(%d): コンポーネント %s が見つかりません";
inline constexpr const char* SInvalidPropertyValue = "%s(%d): プロパティ %s の値が不正です";
inline constexpr const char* SSyntaxError = "%s(%d): 構文エラー: %s";
}  // namespace Consts
