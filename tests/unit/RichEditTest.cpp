// The rich-text box: the document it shows in the native widget, its looks and its keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <random>
#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/controls/RichEdit.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/ClassInfo.h"
#include "platform/layout/LayoutReader.h"
#include "platform/controls/StandardClasses.h"
#include "platform/qt/WidgetHandle.h"

namespace {

// Assumes the handle of a TRichEdit wraps a QTextEdit; every test reads the shown document through
// it.
QTextEdit* EditOf(TRichEdit* rich) { return static_cast<QTextEdit*>(rich->Handle()->Widget()); }

// The fragment of the shown document that holds `text`.
QTextFragment FragmentWith(QTextDocument* doc, const QString& text) {
  // Walks every block and each of its fragments and returns the first fragment whose text contains
  // the search text. If none matches it records a failure and returns an invalid fragment, so the
  // checks that follow fail instead of crashing.
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().text().contains(text)) return it.fragment();
  ADD_FAILURE() << "no fragment with " << text.toStdString();
  return {};
}

// Font 0 is Verdana. Colour entry 0 is grey 64,64,64 and entry 1 is yellow. The title is \fs32 (16
// points) and the rest \fs24 (12 points). The escaped line ends are not text. The doubled sentence
// is long enough to wrap in the 305-pixel box and to overflow its 73-pixel height.
const char* const kSample =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Verdana;}}"
    "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;}\\uc1\\pard\\f0\\fs32\\cf0\r\n"
    "{\\b Title}\\par\\par\\fs24\r\n"
    "{\\cf1\\b Yellow} body \\emdash  {\\i slanted}\\line {\\ul under}\\par\\par\r\n"
    "Line three is long enough to wrap in a narrow box and to need a scroll bar when the box is low. "
    "Line three is long enough to wrap in a narrow box and to need a scroll bar when the box is low.\\par\r\n}";

class RichEdit : public ::testing::Test {
 protected:
  // The form is 340 by 160; the box is 305 by 73, 24 pixels from the top. Both sizes are chosen so
  // that kSample needs a vertical scroll bar.
  void SetUp() override {
    form_.SetBounds(50, 50, 340, 160);
    rich_ = new TRichEdit(&form_);
    rich_->SetParent(&form_);
    rich_->SetBounds(0, 24, 305, 73);
  }
  TForm form_{nullptr};
  TRichEdit* rich_ = nullptr;
};

TEST_F(RichEdit, ShowsTheRunsInTheirFontsSizesColoursAndStyles) {
  rich_->LoadFromRtf(kSample);
  QTextDocument* doc = EditOf(rich_)->document();
  // Six blocks, one per \par plus the empty one after the last: title, empty, the styled line,
  // empty, the long line, and the final empty block.
  EXPECT_EQ(doc->blockCount(), 6);

  struct TExpected {
    QString text;
    bool bold, italic, underline;
    int pixels;
    QColor color;
  };
  const QColor body(64, 64, 64), yellow(255, 255, 64);
  // Pixel sizes at 96 pixels per inch: 16 points × 96 / 72 = 21.33, shown as 21, and 12 points
  // gives 16.
  const std::vector<TExpected> expected = {
      {"Title", true, false, false, 21, body},        // 16 points at 96 pixels per inch
      {"Yellow", true, false, false, 16, yellow},     // 12 points
      {" body \u2014 ", false, false, false, 16, body},
      {"slanted", false, true, false, 16, body},
      {"under", false, false, true, 16, body},
  };
  for (const TExpected& e : expected) {
    SCOPED_TRACE(e.text.toStdString());
    QTextCharFormat f = FragmentWith(doc, e.text).charFormat();
    EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{"Verdana"});
    EXPECT_EQ(f.font().bold(), e.bold);
    EXPECT_EQ(f.fontItalic(), e.italic);
    EXPECT_EQ(f.fontUnderline(), e.underline);
    EXPECT_EQ(f.font().pixelSize(), e.pixels);
    EXPECT_EQ(f.foreground().color(), e.color);
  }
  // A line break stays inside its paragraph; the empty line after the title is title-high.
  EXPECT_TRUE(doc->findBlockByNumber(2).text().contains(QChar::LineSeparator));
  // Block 1 is the empty paragraph after the title. Its character format comes from its paragraph
  // mark, which still carries \fs32, so it is 21 pixels high.
  EXPECT_EQ(doc->findBlockByNumber(1).charFormat().font().pixelSize(), 21);
  // Text() joins paragraphs with '\n', and the \line break also comes out as '\n'.
  EXPECT_EQ(rich_->Text(), "Title\n\nYellow body \u2014 slanted\nunder\n\n" + std::string(
      "Line three is long enough to wrap in a narrow box and to need a scroll bar when the box is low. "
      "Line three is long enough to wrap in a narrow box and to need a scroll bar when the box is low.\n"));
}

// The text names no font and its colour-table entry 0 is empty, so "plain" follows the control's
// font name and colour, Tahoma in blue. "red" keeps its \cf1 colour.
TEST_F(RichEdit, TextWithoutFontOrColourFollowsTheControlsFont) {
  rich_->LoadFromRtf("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}plain {\\cf1 red}}");
  TFont font = rich_->Font();
  font.Name = "Tahoma";
  font.Color = clBlue;
  rich_->SetFont(font);
  QTextDocument* doc = EditOf(rich_)->document();
  QTextCharFormat plain = FragmentWith(doc, "plain").charFormat();
  EXPECT_EQ(plain.fontFamilies().toStringList(), QStringList{"Tahoma"});
  EXPECT_EQ(plain.foreground().color(), QColor(0, 0, 255));
  EXPECT_EQ(FragmentWith(doc, "red").charFormat().foreground().color(), QColor(255, 0, 0));
}

// Each failed load throws ERtfError before changing anything, so both Text() and the widget still
// hold "kept". Clear empties both.
TEST_F(RichEdit, MalformedTextRaisesAndKeepsTheContent) {
  rich_->LoadFromRtf("{\\rtf1 kept}");
  EXPECT_THROW(rich_->LoadFromRtf("{\\rtf1 {lost}"), ERtfError);
  EXPECT_THROW(rich_->LoadFromRtf("plain text"), ERtfError);
  EXPECT_EQ(rich_->Text(), "kept");
  EXPECT_EQ(EditOf(rich_)->document()->toPlainText(), "kept");
  rich_->Clear();
  EXPECT_EQ(rich_->Text(), "");
  EXPECT_TRUE(EditOf(rich_)->document()->isEmpty());
}

// Once the form is shown and events are processed, the long sample overflows 73 pixels, so the
// vertical bar is visible and starts at the top. Horizontal scrolling is always off. A pixel near
// the viewport's bottom-right corner shows the grey background. Loading a short text hides the bar
// again.
TEST_F(RichEdit, ReadOnlyBoxOnGreyWithAVerticalScrollBarWhenNeeded) {
  rich_->SetReadOnly(true);
  rich_->SetScrollBars(TScrollStyle::ssVertical);
  rich_->SetColor(RGB(221, 221, 221));
  rich_->LoadFromRtf(kSample);
  form_.Show();
  QApplication::processEvents();
  QTextEdit* edit = EditOf(rich_);
  EXPECT_TRUE(edit->isReadOnly());
  EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(221, 221, 221));
  EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_TRUE(edit->verticalScrollBar()->isVisible());
  EXPECT_EQ(edit->verticalScrollBar()->value(), 0);  // shows the beginning

  QImage shot = edit->viewport()->grab().toImage();
  EXPECT_EQ(shot.pixelColor(shot.width() - 2, shot.height() - 2), QColor(221, 221, 221));

  rich_->LoadFromRtf("{\\rtf1 short}");
  QApplication::processEvents();
  EXPECT_FALSE(edit->verticalScrollBar()->isVisible());
}

// Keys a read-only box does not use reach the window: Enter its default button, Esc its cancel
// button, as the help window needs.
TEST_F(RichEdit, EnterAndEscapeInAReadOnlyBoxPressTheWindowsButtons) {
  // One button is both default and cancel, so Enter and Escape each log "Start".
  std::vector<std::string> clicks;
  auto* button = new TButton(&form_);
  button->SetParent(&form_);
  button->SetBounds(66, 105, 173, 25);
  button->SetDefault(true);
  button->SetCancel(true);
  button->SetOnClick(TNotifyEvent::FromFunction([&clicks](TObject*) { clicks.push_back("Start"); }));
  rich_->SetReadOnly(true);
  rich_->LoadFromRtf(kSample);
  form_.Show();
  QApplication::processEvents();
  rich_->SetFocus();
  QTest::keyClick(EditOf(rich_), Qt::Key_Return);
  QTest::keyClick(EditOf(rich_), Qt::Key_Escape);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Start", "Start"}));
}

// Characters that the native document reads as structure (paragraph and frame marks, the object
// mark) stay text of their paragraph.
TEST_F(RichEdit, CharactersWithAMeaningToTheWidgetStayPlainText) {
  rich_->LoadFromRtf("{\\rtf1 a\\u8233?b\\u64976?\\u64977?\\u65532?c\\par d}");
  QTextDocument* doc = EditOf(rich_)->document();
  EXPECT_EQ(doc->blockCount(), 2);
  EXPECT_EQ(doc->firstBlock().text(), QString::fromUtf8("a\u2028b\uFFFD\uFFFD\uFFFDc"));
}

// Whatever the reader accepts, the widget shows as exactly the reader's paragraphs.
TEST_F(RichEdit, EveryReadDocumentShowsItsParagraphs) {
  const std::vector<std::string> pieces = {"a", " ", "\\par ", "\\line ", "{\\i z}", "\\b ", "\\fs40 ", "\\tab ",
                                           "\\'85", "\\'0d", "\\~"};
  std::mt19937 random(4);
  int shown = 0;
  for (int round = 0; round < 400; ++round) {
    std::string rtf = "{\\rtf1 ";
    for (int k = 0; k < 40; ++k) {
      if (random() % 4 == 0) rtf += "\\u" + std::to_string(static_cast<int>(random() % 65536) - 32768) + "?";
      else rtf += pieces[random() % pieces.size()];
    }
    rtf += "}";
    try {
      rich_->LoadFromRtf(rtf);
    } catch (const ERtfError&) {
      continue;
    }
    ++shown;
    ASSERT_EQ(static_cast<std::size_t>(EditOf(rich_)->document()->blockCount()), rich_->Document().ParagraphCount())
        << rtf;
  }
  EXPECT_GT(shown, 300);
}

// Color 14540253 is 221×65536 + 221×256 + 221, i.e. RGB(221, 221, 221). WordWrap False becomes
// QTextEdit::NoWrap.
TEST(RichEditClass, IsReadFromALayout) {
  RegisterStandardClasses();
  TForm form(nullptr);
  ReadLayout(&form,
             "HelpForm: TForm {\n"
             "  HelpRich: TRichEdit {\n"
             "    Left = 0  Top = 24  Width = 305  Height = 73\n"
             "    Color = 14540253  ReadOnly = True  ScrollBars = ssVertical  WordWrap = False\n"
             "  }\n"
             "}\n",
             "help.layout");
  auto* rich = dynamic_cast<TRichEdit*>(form.FindComponent("HelpRich"));
  ASSERT_NE(rich, nullptr);
  EXPECT_EQ(rich->BoundsRect(), Bounds(0, 24, 305, 73));
  EXPECT_EQ(rich->Color(), RGB(221, 221, 221));
  EXPECT_TRUE(rich->ReadOnly());
  EXPECT_EQ(rich->ScrollBars(), TScrollStyle::ssVertical);
  EXPECT_FALSE(rich->WordWrap());
  EXPECT_EQ(EditOf(rich)->lineWrapMode(), QTextEdit::NoWrap);
}

}  // namespace
