// The Name order: the user locale's collation with letter case ignored. Case is ignored by
// folding both texts before the collation; texts that the collation still finds equal (it
// does not tell hiragana from katakana, for one) are ordered by their folded characters,
// so names that differ in more than case never compare equal.
#include "NameOrder.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <memory>
#include <numeric>

#include "SysUtils.h"

namespace {
std::unique_ptr<QCollator>& CollatorSlot() {
  static std::unique_ptr<QCollator> Slot;
  return Slot;
}

QCollator& Collator() {
  auto& Slot = CollatorSlot();
  if (!Slot) Slot = std::make_unique<QCollator>(QLocale::system());
  return *Slot;
}

QString Folded(const std::string& S) {
  return QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size())).toCaseFolded();
}
}  // namespace

void SetCollationLocale(const std::string& LocaleName) {
  QLocale L = LocaleName.empty() ? QLocale::system() : QLocale(QString::fromStdString(LocaleName));
  CollatorSlot() = std::make_unique<QCollator>(L);
}

int AnsiCompareText(const std::string& S1, const std::string& S2) {
  if (S1 == S2) return 0;
  QString F1 = Folded(S1), F2 = Folded(S2);
  int R = Collator().compare(F1, F2);
  return R != 0 ? R : F1.compare(F2);
}

std::vector<size_t> NameOrderPermutation(const std::vector<const std::string*>& Names) {
  QCollator& C = Collator();
  std::vector<QString> Texts;
  std::vector<QCollatorSortKey> Keys;
  Texts.reserve(Names.size());
  Keys.reserve(Names.size());
  for (const std::string* S : Names) {
    Texts.push_back(Folded(*S));
    Keys.push_back(C.sortKey(Texts.back()));
  }
  std::vector<size_t> Order(Names.size());
  std::iota(Order.begin(), Order.end(), size_t{0});
  std::sort(Order.begin(), Order.end(), [&](size_t A, size_t B) {
    int R = Keys[A].compare(Keys[B]);
    return R != 0 ? R < 0 : Texts[A].compare(Texts[B]) < 0;
  });
  return Order;
}
