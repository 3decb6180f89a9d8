// String lists: strings with associated objects, which they do not own.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Classes.h"

// The list interface. Descendants store the strings; the common operations are built on
// Count, Strings, Insert, Delete and Clear.
class TStrings : public TPersistent {
 public:
  virtual int Count() const = 0;
  virtual std::string Strings(int Index) const = 0;
  virtual void SetString(int Index, const std::string& S);
  virtual TObject* Objects(int Index) const;
  virtual void SetObject(int Index, TObject* AObject);

  int Add(const std::string& S);
  int AddObject(const std::string& S, TObject* AObject);
  virtual void Insert(int Index, const std::string& S) = 0;
  void InsertObject(int Index, const std::string& S, TObject* AObject);
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;
  void AddStrings(const TStrings* Strings);
  // Copies the strings and objects of another list; anything else is refused.
  void Assign(TPersistent* Source) override;

  // Index of the first string equal to S with letter case ignored, or -1.
  virtual int IndexOf(const std::string& S) const;

  // The strings as lines, each ended by "\n"; setting splits at "\n", "\r\n" and "\r".
  std::string Text() const;
  void SetText(const std::string& Value);

  // Brackets a series of changes: observers hear of them once, at the outer EndUpdate.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

 protected:
  // Called when the outer bracket opens (true) and closes (false).
  virtual void SetUpdateState(bool Updating);

 private:
  int FUpdateCount = 0;
};

class TStringList : public TStrings {
 public:
  TStringList() = default;
  ~TStringList() override;

  int Count() const override { return static_cast<int>(FItems.size()); }
  std::string Strings(int Index) const override;
  void SetString(int Index, const std::string& S) override;
  TObject* Objects(int Index) const override;
  void SetObject(int Index, TObject* AObject) override;
  void Insert(int Index, const std::string& S) override;
  void Delete(int Index) override;
  void Clear() override;

  // Sorts the strings (with their objects) in the Name order; equal strings keep no
  // defined order.
  void Sort();

  // Raised after every change, or once at the end of an update bracket that changed the
  // list.
  TNotifyEvent OnChange;

 protected:
  void SetUpdateState(bool Updating) override;

 private:
  void CheckIndex(int Index, int Limit) const;
  void Changed();

  std::vector<std::pair<std::string, TObject*>> FItems;
  bool FChangedWhileUpdating = false;
};
