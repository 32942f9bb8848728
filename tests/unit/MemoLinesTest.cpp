// A multi-line box shows its Lines, and a change of one line touches that line of the widget's
// text alone: the view keeps its scroll position and the user's selection (a channel list
// rewritten on every calibration pass can be watched below its first lines), and the text
// always reads as the lines do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <functional>
#include <string>

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/qt/WidgetHandle.h"

namespace {

// The lines as a plain text shows them: a line break inside a line breaks it in two.
QString Expected(const TStrings& lines) {
  QStringList text;
  for (const std::string& line : lines.Items()) text << QString::fromStdString(line);
  return text.join(u'\n').replace("\r\n", "\n").replace(u'\r', u'\n');
}

TEST(MemoLines, ALineChangeKeepsTheViewAndTheSelection) {
  struct TChangeCase {
    const char* what;
    std::function<void(TStrings&)> change;
  };
  const TChangeCase cases[] = {
      {"set a line in view", [](TStrings& l) { l.SetStrings(120, "Channel 120\t512 counts"); }},
      {"set the first line", [](TStrings& l) { l.SetStrings(0, "first"); }},
      {"set the last line", [](TStrings& l) { l.SetStrings(l.Count() - 1, "last"); }},
      {"set the selected line", [](TStrings& l) { l.SetStrings(150, "line 150 again"); }},
      {"set a line empty", [](TStrings& l) { l.SetStrings(130, ""); }},
      {"insert a line below the view", [](TStrings& l) { l.Insert(180, "new"); }},
      {"insert a line above the view", [](TStrings& l) { l.Insert(3, "new"); }},
      {"add a line", [](TStrings& l) { l.Add("added"); }},
      {"delete a line below the view", [](TStrings& l) { l.Delete(190); }},
      {"delete the last line", [](TStrings& l) { l.Delete(l.Count() - 1); }},
      {"delete the first line", [](TStrings& l) { l.Delete(0); }},
  };
  for (const TChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* memo = new TMemo(&form);
    memo->SetParent(&form);
    memo->SetBounds(0, 0, 280, 120);
    memo->SetScrollBars(TScrollStyle::ssVertical);
    for (int i = 0; i < 200; ++i) memo->Lines().Add("line " + std::to_string(i));
    form.Show();
    QApplication::processEvents();

    auto* edit = static_cast<QPlainTextEdit*>(memo->Handle()->Widget());
    QTextCursor selection(edit->document()->findBlockByNumber(150));
    selection.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
    selection.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 4);
    edit->setTextCursor(selection);
    edit->verticalScrollBar()->setValue(100);
    const QString selected = edit->textCursor().selectedText();
    ASSERT_EQ(selected, "ne 1");

    c.change(memo->Lines());
    QApplication::processEvents();
    EXPECT_EQ(edit->toPlainText(), Expected(memo->Lines()));
    EXPECT_EQ(edit->verticalScrollBar()->value(), 100);
    if (std::string(c.what) != "set the selected line") {
      EXPECT_EQ(edit->textCursor().selectedText(), selected);
    }
    EXPECT_FALSE(edit->document()->isUndoAvailable()) << "a change from code is not the user's to undo";
  }
}

// Whole replacements, an emptied list and lines with line breaks in them: the text reads as the
// lines do after each.
TEST(MemoLines, TextFollowsEveryKindOfChange) {
  TForm form(nullptr);
  auto* memo = new TMemo(&form);
  memo->SetParent(&form);
  form.Show();
  auto* edit = static_cast<QPlainTextEdit*>(memo->Handle()->Widget());
  TStrings& lines = memo->Lines();
  const std::function<void()> steps[] = {
      [&] { lines.Add("one"); },
      [&] { lines.Add("two"); },
      [&] { lines.Insert(0, "zero"); },
      [&] { lines.SetStrings(1, "a\nbroken\r\nline"); },
      [&] { lines.Add("after"); },
      [&] { lines.Delete(1); },
      [&] { lines.SetText("x\r\ny\r\n"); },
      [&] { lines.Delete(1); },
      [&] { lines.Delete(0); },
      [&] { lines.Insert(0, "again"); },
      [&] { lines.Clear(); },
      [&] { lines.Add(""); },
      [&] { lines.Add(""); },
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    steps[i]();
    EXPECT_EQ(edit->toPlainText(), Expected(lines));
  }
}

}  // namespace
