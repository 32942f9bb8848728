#include "platform/core/Strings.h"

#include <algorithm>

#include "platform/core/Errors.h"

namespace {
[[noreturn]] void IndexError(int index) {
  throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}
}  // namespace

const std::string& TStrings::operator[](int index) const {
  // An out-of-range index throws EStringListError with the index in the message.
  if (index < 0 || index >= Count()) IndexError(index);
  return items_[static_cast<std::size_t>(index)];
}

void TStrings::SetStrings(int index, const std::string& value) {
  if (index < 0 || index >= Count()) IndexError(index);
  items_[static_cast<std::size_t>(index)] = value;
  Changed({TChange::Kind::Set, index});
}

int TStrings::Add(const std::string& value) {
  items_.push_back(value);
  Changed({TChange::Kind::Insert, Count() - 1});
  return Count() - 1;
}

void TStrings::Insert(int index, const std::string& value) {
  // Index == Count() is allowed here and appends.
  if (index < 0 || index > Count()) IndexError(index);
  items_.insert(items_.begin() + index, value);
  Changed({TChange::Kind::Insert, index});
}

void TStrings::Delete(int index) {
  if (index < 0 || index >= Count()) IndexError(index);
  items_.erase(items_.begin() + index);
  Changed({TChange::Kind::Delete, index});
}

void TStrings::Clear() {
  // Clearing an empty list raises no change.
  if (items_.empty()) return;
  items_.clear();
  Changed({});
}

int TStrings::IndexOf(const std::string& value) const {
  auto it = std::find(items_.begin(), items_.end(), value);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TStrings::Assign(const TStrings& source) {
  // Self-assignment raises no change; assigning an equal list still raises one.
  if (&source == this) return;
  items_ = source.items_;
  Changed({});
}

void TStrings::Assign(const std::vector<std::string>& source) {
  items_ = source;
  Changed({});
}

std::string TStrings::Text() const {
  std::string text;
  // Every line gets a CR LF, the last included; an empty list gives an empty string.
  for (const std::string& s : items_) text += s + "\r\n";
  return text;
}

void TStrings::SetText(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // CR, LF and CR LF each end one line, so "a\r\nb" gives two lines, not three.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // A final unterminated line is kept only when non-empty, so SetText(Text()) gives back the same
  // lines.
  if (!line.empty()) lines.push_back(line);
  Assign(lines);
}

// Whole-list changes pass a default TChange of kind Whole; OnChange is raised with a null sender.
void TStrings::Changed(const TChange&) { Raise(OnChange, nullptr); }
