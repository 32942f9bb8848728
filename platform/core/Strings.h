// Lists of strings.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Events.h"

class TStrings {
 public:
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
  virtual void Changed();

 private:
  std::vector<std::string> items_;
};

class TStringList : public TStrings {};
