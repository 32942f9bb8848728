// Message boxes without a user: a dialog service that records every box and answers it, and a
// scope that puts one in place of the window system's boxes.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Forms.h"

namespace dialog_testing {

struct TShownBox {
  std::string Text;
  std::string Caption;
  unsigned Flags = 0;
};

// Records each box, runs WhileOpen while the box stands open (a test looks at the program's state
// then, or runs an event loop as a real box does), and answers with the next of Answers, or with
// Answer once they are used up.
class TFakeDialogs : public TDialogService {
 public:
  explicit TFakeDialogs(int answer = IDOK) : Answer(answer) {}

  int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override {
    Shown.push_back({text, caption, flags});
    if (WhileOpen) WhileOpen(Shown.back());
    if (Answers.empty()) return Answer;
    const int answer = Answers.front();
    Answers.pop_front();
    return answer;
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const TShownBox& box : Shown) texts.push_back(box.Text);
    return texts;
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const TShownBox& box : Shown) captions.push_back(box.Caption);
    return captions;
  }

  int Answer;
  std::deque<int> Answers;
  std::function<void(const TShownBox&)> WhileOpen;
  std::vector<TShownBox> Shown;
};

// Puts a TFakeDialogs in place for the life of the object, then the previous service back.
class TDialogsInPlace {
 public:
  explicit TDialogsInPlace(int answer = IDOK) : fake_(new TFakeDialogs(answer)) {
    previous_ = SetDialogService(std::unique_ptr<TDialogService>(fake_));
  }
  ~TDialogsInPlace() { SetDialogService(std::move(previous_)); }
  TDialogsInPlace(const TDialogsInPlace&) = delete;
  TDialogsInPlace& operator=(const TDialogsInPlace&) = delete;

  TFakeDialogs* operator->() const { return fake_; }
  TFakeDialogs& operator*() const { return *fake_; }

 private:
  TFakeDialogs* fake_;  // owned by the application's dialog slot while in place
  std::unique_ptr<TDialogService> previous_;
};

}  // namespace dialog_testing
