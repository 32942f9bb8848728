// A dialog service for tests: answers every message box with OK and remembers its text.
#pragma once

#include <string>
#include <vector>

#include "platform/controls/Forms.h"

class TRecordingDialogs : public TDialogService {
 public:
  explicit TRecordingDialogs(std::vector<std::string>* texts) : texts_(texts) {}
  int MessageBox(const std::string& text, const std::string&, unsigned) override {
    texts_->push_back(text);
    return IDOK;
  }

 private:
  std::vector<std::string>* texts_;
};
