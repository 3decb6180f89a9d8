// Number texts: IntToStr and FloatToStrF with the locale's separators.
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "SysUtils.h"

namespace {
std::string LocaleGroupSeparator() { return QLocale::system().groupSeparator().toStdString(); }
std::string LocaleDecimalSeparator() { return QLocale::system().decimalPoint().toStdString(); }

// Significant digits taken from a value; Precision and Digits are clamped to this.
constexpr int MaxDigits = 18;

// A value as decimal digits: 0.Digits x 10^Exponent, no trailing zeros; no digits is zero.
struct TDecimal {
  bool Negative = false;
  int Exponent = 0;
  std::string Digits;
};

// Value rounded half up to at most Precision significant digits and at most Decimals
// digits after the point, starting from its first 18 significant digits.
TDecimal ToDecimal(long double Value, int Precision, int Decimals) {
  TDecimal R;
  if (Value == 0) return R;
  char Buf[64];
  // "%.17Le" yields 18 significant digits: one before the point and 17 after it.
  std::snprintf(Buf, sizeof Buf, "%.*Le", MaxDigits - 1, std::fabs(Value));
  // Buf is "d.ddd...e[+-]XX".
  std::string All(1, Buf[0]);
  const char* P = Buf + 2;
  while (*P != 'e') All += *P++;
  // The shift matches the 0.Digits form: "1.5e+02" gives Exponent 3, as 0.15 x 10^3.
  R.Exponent = std::atoi(P + 1) + 1;
  R.Negative = Value < 0;
  // Keep is the count of digits that survive. For 0.006 with two decimals, Exponent is -2 and Keep
  // is 0. All[0] is '6', so the carry inserts '1' and Exponent becomes -1, giving 0.01. A negative
  // Keep means the value is below half a unit of the last place.
  long Keep = std::min<long>(Precision, long{R.Exponent} + Decimals);
  if (Keep < 0) return TDecimal();
  std::string Digits = All.substr(0, static_cast<size_t>(Keep));
  if (All[static_cast<size_t>(Keep)] >= '5') {
    int I = static_cast<int>(Digits.size()) - 1;
    while (I >= 0 && Digits[static_cast<size_t>(I)] == '9') Digits[static_cast<size_t>(I--)] = '0';
    if (I >= 0) {
      ++Digits[static_cast<size_t>(I)];
    } else {
      // Every kept digit was 9: "999" becomes "1000" with one more exponent, which trims to "1".
      Digits.insert(Digits.begin(), '1');
      ++R.Exponent;
    }
  }
  while (!Digits.empty() && Digits.back() == '0') Digits.pop_back();
  // A value that rounds to nothing is returned as zero with Negative false, so it prints without a
  // minus sign.
  if (Digits.empty()) return TDecimal();
  R.Digits = Digits;
  return R;
}

char DigitAt(const TDecimal& D, long I) {
  // Positions past the stored digits read as '0': Digits "12" with Exponent 4 prints "1200".
  return I >= 0 && I < static_cast<long>(D.Digits.size()) ? D.Digits[static_cast<size_t>(I)] : '0';
}

std::string General(const TDecimal& D, int Precision, int ExpDigits) {
  if (D.Digits.empty()) return "0";
  std::string S = D.Negative ? "-" : "";
  // Scientific when the integer part needs more than Precision digits, or when the value is below
  // 1e-5 (Exponent -5 is 0.000001). 0.000001 prints as "1E-6".
  if (D.Exponent > Precision || D.Exponent < -4) {
    S += D.Digits[0];
    if (D.Digits.size() > 1) S += DecimalSeparator + D.Digits.substr(1);
    int E = D.Exponent - 1;
    std::string Ex = std::to_string(E < 0 ? -E : E);
    // The exponent is zero-padded to ExpDigits: with 2, "1E-6" becomes "1E-06".
    if (static_cast<int>(Ex.size()) < ExpDigits) Ex.insert(0, static_cast<size_t>(ExpDigits) - Ex.size(), '0');
    return S + "E" + (E < 0 ? "-" : "") + Ex;
  }
  // Digits "5" with Exponent -2 gives "0." + "00" + "5" = "0.005".
  if (D.Exponent <= 0) return S + "0" + DecimalSeparator + std::string(static_cast<size_t>(-D.Exponent), '0') + D.Digits;
  for (long I = 0; I < D.Exponent; ++I) S += DigitAt(D, I);
  if (static_cast<long>(D.Digits.size()) > D.Exponent) S += DecimalSeparator + D.Digits.substr(static_cast<size_t>(D.Exponent));
  return S;
}

std::string Fixed(const TDecimal& D, int Decimals, bool Grouped) {
  std::string S = D.Negative && !D.Digits.empty() ? "-" : "";
  if (D.Exponent <= 0) {
    S += '0';
  } else {
    for (long I = 0; I < D.Exponent; ++I) {
      if (Grouped && I > 0 && (D.Exponent - I) % 3 == 0) S += ThousandSeparator;
      S += DigitAt(D, I);
    }
  }
  if (Decimals > 0) {
    S += DecimalSeparator;
    // Exactly Decimals digits are written, zero-padded: 1.5 with 3 decimals gives "1.500".
    for (long I = 0; I < Decimals; ++I) S += DigitAt(D, D.Exponent + I);
  }
  return S;
}
}  // namespace

// Both are set from the system locale at start-up. General and Fixed read them on each call, so
// reassigning them changes all later output.
std::string ThousandSeparator = LocaleGroupSeparator();
std::string DecimalSeparator = LocaleDecimalSeparator();

std::string IntToStr(Int64 Value) { return std::to_string(Value); }

std::string FloatToStrF(long double Value, TFloatFormat Format, int Precision, int Digits) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
  Precision = std::clamp(Precision, 1, MaxDigits);
  // Decimals of 9999 leaves Precision as the only limit on digits; for this format Digits only
  // sets the exponent width, from 0 to 4.
  if (Format == ffGeneral) return General(ToDecimal(Value, Precision, 9999), Precision, std::clamp(Digits, 0, 4));
  Digits = std::clamp(Digits, 0, MaxDigits);
  TDecimal D = ToDecimal(Value, Precision, Digits);
  // Fixed and number formats switch to scientific when the integer part has more than Precision
  // digits.
  if (D.Exponent > Precision) return General(D, Precision, std::min(Digits, 4));
  return Fixed(D, Digits, Format == ffNumber);
}
