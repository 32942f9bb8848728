// Lists of strings.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Events.h"

class TStrings {
 public:
  // What a change did: one line set, inserted or deleted at Index, or the whole list replaced.
  struct TChange {
    enum class Kind { Whole, Set, Insert, Delete };
    Kind What = Kind::Whole;
    int Index = 0;
  };
  virtual ~TStrings() = default;

  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& operator[](int index) const;
  const std::string& Strings(int index) const { return (*this)[index]; }
  void SetStrings(int index, const std::string& value);
  int Add(const std::string& value);
  void Insert(int index, const std::string& value);
  void Delete(int index);
  void Clear();
  int IndexOf(const std::string& value) const;
  void Assign(const TStrings& source);
  void Assign(const std::vector<std::string>& source);
  // The lines joined with CR LF after each, as the component model's Text property.
  std::string Text() const;
  void SetText(const std::string& text);
  const std::vector<std::string>& Items() const { return items_; }

  TNotifyEvent OnChange;

 protected:
  // After every change: raises OnChange. A list behind a control passes the change on to it.
  virtual void Changed(const TChange& change);

 private:
  std::vector<std::string> items_;
};

class TStringList : public TStrings {};
