// String lists and the Name order.
#include <gtest/gtest.h>

#include <vector>

#include "StringList.h"

namespace {

// Copies the strings in index order through Count and Strings, so a whole list can be compared
// with a vector of names in one EXPECT_EQ.
std::vector<std::string> Items(const TStrings& L) {
  std::vector<std::string> R;
  for (int I = 0; I < L.Count(); ++I) R.push_back(L.Strings(I));
  return R;
}

using Names = std::vector<std::string>;

// Each string keeps its object through insertions and deletions: after "zero" goes in at 0, "two"
// (with A) is at 2 and "three" (with B) at 3; once index 1 is deleted, A has moved with "two" to
// index 1. IndexOf("TWO") gives 2, so the lookup ignores case and returns the first of the two
// equal strings.
TEST(StringList, EditingKeepsStringsWithTheirObjects) {
  TStringList L;
  TObject A, B;
  EXPECT_EQ(L.Add("one"), 0);
  EXPECT_EQ(L.AddObject("two", &A), 1);
  L.Insert(0, "zero");
  L.InsertObject(3, "three", &B);
  L.Add("two");  // duplicates are kept
  EXPECT_EQ(Items(L), (Names{"zero", "one", "two", "three", "two"}));
  EXPECT_EQ(L.Objects(2), &A);
  EXPECT_EQ(L.Objects(3), &B);
  EXPECT_EQ(L.Objects(0), nullptr);
  EXPECT_EQ(L.IndexOf("TWO"), 2);
  EXPECT_EQ(L.IndexOf("four"), -1);

  L.Delete(1);
  L.SetString(0, "null");
  L.SetObject(0, &B);
  EXPECT_EQ(Items(L), (Names{"null", "two", "three", "two"}));
  EXPECT_EQ(L.Objects(0), &B);
  EXPECT_EQ(L.Objects(1), &A);
  L.Clear();
  EXPECT_EQ(L.Count(), 0);
}

// Every indexed call throws EListError for a negative index or one past the end; Insert takes
// Count itself as a position (the earlier test inserts at 3 into three items) but not Count + 1.
TEST(StringList, IndexOutOfRangeRaisesListError) {
  TStringList L;
  L.Add("a");
  const std::vector<std::pair<const char*, std::function<void()>>> Cases = {
      {"Strings", [&] { L.Strings(1); }},   {"Objects", [&] { L.Objects(-1); }},
      {"SetString", [&] { L.SetString(1, "x"); }}, {"SetObject", [&] { L.SetObject(5, nullptr); }},
      {"Insert", [&] { L.Insert(2, "x"); }}, {"Delete", [&] { L.Delete(1); }},
  };
  for (const auto& [What, Call] : Cases) EXPECT_THROW(Call(), EListError) << What;
  try {
    // The message carries the bad index in parentheses.
    L.Delete(5);
  } catch (const EListError& E) {
    EXPECT_EQ(E.Message(), "リストのインデックスが範囲を超えています (5)");
  }
  // A failed change inside an update bracket still closes it.
  int Changes = 0;
  L.OnChange = [&](TObject*) { ++Changes; };
  // UpdateCount back at 0 and exactly one OnChange for the following Add show that the failed
  // InsertObject left no update bracket open.
  EXPECT_THROW(L.InsertObject(7, "x", nullptr), EListError);
  EXPECT_EQ(L.UpdateCount(), 0);
  L.Add("b");
  EXPECT_EQ(Changes, 1);
}

// SetText takes CR LF, a lone LF and a lone CR as line ends; Text joins with LF and ends every
// line with one. A final line end makes no empty last item, but a blank line in the middle does.
TEST(StringList, TextSplitsAndJoinsLines) {
  TStringList L;
  L.SetText("a\r\nb\nc\rd");
  EXPECT_EQ(Items(L), (Names{"a", "b", "c", "d"}));
  EXPECT_EQ(L.Text(), "a\nb\nc\nd\n");
  L.SetText("x\n\ny\n");
  EXPECT_EQ(Items(L), (Names{"x", "", "y"}));
  L.SetText("");
  EXPECT_EQ(L.Count(), 0);
  EXPECT_EQ(L.Text(), "");
}

// Assign replaces the old content and copies the objects with the strings; assigning a list to
// itself keeps its two items, and a source that is not a string list raises EConvertError.
TEST(StringList, AssignCopiesAnotherList) {
  TStringList From, To;
  TObject O;
  From.AddObject("a", &O);
  From.Add("b");
  To.Add("old");
  To.Assign(&From);
  EXPECT_EQ(Items(To), (Names{"a", "b"}));
  EXPECT_EQ(To.Objects(0), &O);
  To.Assign(&To);
  EXPECT_EQ(To.Count(), 2);
  TPersistent Other;
  EXPECT_THROW(To.Assign(&Other), EConvertError);
}

// The handler records Count when it runs, so the 1 seen after Delete shows the notification comes
// after the change. Nested brackets notify once, at the outer EndUpdate: 2 items after Sort, plus
// "1" and "2", minus one deleted, gives 3.
TEST(StringList, OnChangeFiresAfterChangesAndOnceAfterAnUpdate) {
  TStringList L, Source;
  Source.SetText("x\ny\nz");
  std::vector<int> Counts;  // the count seen by each notification
  L.OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &L);
    Counts.push_back(L.Count());
  };
  struct {
    const char* What;
    std::function<void()> Change;
    std::vector<int> Expected;
  } const Cases[] = {
      {"Add", [&] { L.Add("a"); }, {1}},
      {"AddObject", [&] { L.AddObject("b", nullptr); }, {2}},
      {"Delete", [&] { L.Delete(0); }, {1}},
      {"Clear", [&] { L.Clear(); }, {0}},
      {"Clear of an empty list", [&] { L.Clear(); }, {}},
      {"Assign", [&] { L.Assign(&Source); }, {3}},
      {"SetText", [&] { L.SetText("p\nq"); }, {2}},
      {"Sort", [&] { L.Sort(); }, {2}},
      {"bracket", [&] {
         L.BeginUpdate();
         L.Add("1");
         L.BeginUpdate();
         L.Add("2");
         L.EndUpdate();
         L.Delete(0);
         L.EndUpdate();
       }, {3}},
      {"empty bracket", [&] {
         L.BeginUpdate();
         L.EndUpdate();
       }, {}},
  };
  for (const auto& C : Cases) {
    Counts.clear();
    C.Change();
    EXPECT_EQ(Counts, C.Expected) << C.What;
  }
}

// Sorting moves the object set on "漢字.jpg" (index 1 before the sort) with its string. EXPECT
// failures do not return, so the locale is still set back at the end.
TEST(NameOrder, CaseIgnoredJapaneseAfterLatin) {
  SetCollationLocale("ja_JP");
  TStringList L;
  TObject O;
  for (const char* S : {"b.jpg", "漢字.jpg", "C.jpg", "あ.jpg", "A.jpg", "ア.jpg", "a2.jpg", "B2.jpg", "10.jpg", "9.jpg"})
    L.Add(S);
  L.SetObject(1, &O);
  L.Sort();
  std::vector<std::string> Got = Items(L);
  // Letter case does not decide; "." sorts before digits; digits before letters; kana
  // before kanji; collation, not bytes.
  EXPECT_EQ(Got, (Names{"10.jpg", "9.jpg", "A.jpg", "a2.jpg", "b.jpg", "B2.jpg", "C.jpg", "あ.jpg", "ア.jpg", "漢字.jpg"}));
  EXPECT_EQ(L.Objects(L.IndexOf("漢字.jpg")), &O);

  // The comparison on its own: "b" before "C" shows case is ignored rather than bytes compared,
  // since in bytes "C" sorts first.
  EXPECT_EQ(AnsiCompareText("abc", "ABC"), 0);
  EXPECT_LT(AnsiCompareText("b", "C"), 0);
  EXPECT_GT(AnsiCompareText("写真", "abc"), 0);
  EXPECT_NE(AnsiCompareText("あ", "ア"), 0);  // only case is ignored
  SetCollationLocale("");
}

}  // namespace
