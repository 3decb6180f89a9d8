/*
 * Decides whether a name fits a pattern of "*" and "?" with letter case ignored. When both texts
 * are pure ASCII, the same matcher runs over their bytes; otherwise both are decoded from UTF-8 to
 * code points first.
 */
#include "WildcardMatch.h"

#include <QChar>
#include <QList>
#include <QString>

#include <algorithm>
#include <vector>

namespace {
char32_t Fold(char32_t C) {
  // ASCII letters are folded directly; other characters use Qt's case folding.
  if (C < 0x80) return (C >= 'A' && C <= 'Z') ? C + ('a' - 'A') : C;
  return QChar::toCaseFolded(C);
}

template <class T>
bool Match(const T* P, size_t PN, const T* N, size_t NN) {
  const size_t None = static_cast<size_t>(-1);
  // StarP is the pattern position just after the latest star, and StarN is where that star's match
  // began in the name; only the latest star is ever retried.
  size_t Pi = 0, Ni = 0, StarP = None, StarN = 0;
  while (Ni < NN) {
    if (Pi < PN && P[Pi] == '*') {
      StarP = ++Pi;
      StarN = Ni;
    } else if (Pi < PN && (P[Pi] == '?' || Fold(P[Pi]) == Fold(N[Ni]))) {
      ++Pi;
      ++Ni;
    } else if (StarP != None) {
      // Let the last star take one more character and try again from there.
      Pi = StarP;
      Ni = ++StarN;
    } else {
      return false;
    }
  }
  while (Pi < PN && P[Pi] == '*') ++Pi;
  if (Pi < PN && P[Pi] == '.') {
    size_t Q = Pi + 1;
    while (Q < PN && P[Q] == '*') ++Q;
    // "*.*" against "readme": the star takes the whole name and Pi stops at ".", which is followed
    // only by stars, so it matches. A final "." with no star after it does not qualify.
    if (Q == PN && Q > Pi + 1) return true;
  }
  return Pi == PN;
}

bool IsAscii(std::string_view S) {
  return std::all_of(S.begin(), S.end(), [](char C) { return static_cast<unsigned char>(C) < 0x80; });
}

std::vector<char32_t> CodePoints(std::string_view S) {
  QList<uint> U = QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size())).toUcs4();
  return std::vector<char32_t>(U.begin(), U.end());
}
}  // namespace

bool WildcardMatch(std::string_view Pattern, std::string_view Name) {
  // The ASCII path skips decoding into code points.
  if (IsAscii(Pattern) && IsAscii(Name)) {
    auto* P = reinterpret_cast<const unsigned char*>(Pattern.data());
    auto* N = reinterpret_cast<const unsigned char*>(Name.data());
    return Match(P, Pattern.size(), N, Name.size());
  }
  std::vector<char32_t> P = CodePoints(Pattern), N = CodePoints(Name);
  return Match(P.data(), P.size(), N.data(), N.size());
}
