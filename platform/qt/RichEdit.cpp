// The rich-text box on a native text widget: our document model becomes a Qt text document.
#include "platform/controls/RichEdit.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <string_view>
#include <vector>

#include "platform/controls/PublishedControls.h"
#include "platform/qt/WidgetHandle.h"

namespace {

QTextEdit* EditOf(TWinControl* control) { return static_cast<QTextEdit*>(control->Handle()->Widget()); }

// Sizes in points are taken at 96 pixels per inch, as the platform's fonts are, so that the
// text has the same pixel size on every screen.
int PixelsOfHalfPoints(int halfPoints) { return (halfPoints * 96 + 72) / 144; }

QTextCharFormat CharFormatOf(const TRtfDocument& document, const TRtfFormat& format, const TFont& font) {
  const std::string& name = document.FontName(format);
  QTextCharFormat f;
  f.setFontFamilies(QStringList{ToQString(name.empty() ? font.Name : name)});
  f.setProperty(QTextFormat::FontPixelSize, PixelsOfHalfPoints(format.HalfPoints));
  f.setFontWeight(format.Bold ? QFont::Bold : QFont::Normal);
  f.setFontItalic(format.Italic);
  f.setFontUnderline(format.Underline);
  f.setForeground(ToQColor(format.Color == kRtfAutoColor ? font.Color : format.Color));
  return f;
}

// A run's text as the native document takes it: '\n' breaks the line; characters that the
// document would read as a paragraph end, a frame mark or an embedded object stay plain text.
QString NativeText(std::string_view text) {
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  for (QChar& c : s) {
    switch (c.unicode()) {
      case '\n': case 0x2029: c = QChar::LineSeparator; break;
      case 0xFDD0: case 0xFDD1: case 0xFFFC: c = QChar::ReplacementCharacter; break;
      default: break;
    }
  }
  return s;
}

void Build(QTextDocument& target, const TRtfDocument& document, const TFont& font) {
  target.clear();
  target.setDefaultFont(ToQFont(font));
  QTextCursor cursor(&target);
  // Each of the document's formats once, shared by its runs and paragraph ends.
  std::vector<QTextCharFormat> formats;
  formats.reserve(document.Formats().size());
  for (const TRtfFormat& format : document.Formats()) formats.push_back(CharFormatOf(document, format, font));
  for (std::size_t i = 0; i < document.ParagraphCount(); ++i) {
    const TRtfParagraph paragraph = document.Paragraph(i);
    // The paragraph's own character format gives an empty line its height.
    const QTextCharFormat& mark = formats[paragraph.MarkFormatIndex()];
    if (i == 0) cursor.setBlockCharFormat(mark);
    else cursor.insertBlock(QTextBlockFormat(), mark);
    for (std::size_t r = 0; r < paragraph.RunCount(); ++r) {
      const TRtfRun run = paragraph.Run(r);
      cursor.insertText(NativeText(run.Text), formats[run.FormatIndex]);
    }
  }
}

}  // namespace

TRichEdit::TRichEdit(TComponent* owner) : TWinControl(owner) {
  control_style_.Exclude(TControlStyleKind::csSetCaption);
  SetBounds(0, 0, 185, 89);
  SetColor(clWindow);
  SetTabStop(true);
}

TRichEdit::~TRichEdit() = default;

std::unique_ptr<TWidgetHandle> TRichEdit::CreateHandle() {
  auto* edit = new QTextEdit();
  edit->setMouseTracking(true);
  edit->viewport()->setMouseTracking(true);
  edit->setAcceptRichText(false);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return std::make_unique<TWidgetHandle>(this, edit);
}

void TRichEdit::LoadFromRtf(const std::string& rtf) {
  TRtfDocument document = ReadRtf(rtf);  // throws before anything changes
  document_ = std::move(document);
  ShowDocument();
}

void TRichEdit::Clear() {
  document_ = TRtfDocument{};
  ShowDocument();
}

void TRichEdit::ShowDocument() {
  QTextEdit* edit = EditOf(this);
  Build(*edit->document(), document_, Font());
  edit->moveCursor(QTextCursor::Start);
  edit->verticalScrollBar()->setValue(0);
  edit->horizontalScrollBar()->setValue(0);
}

void TRichEdit::SetReadOnly(bool value) {
  read_only_ = value;
  EditOf(this)->setReadOnly(value);
}

void TRichEdit::SetScrollBars(TScrollStyle value) {
  scroll_bars_ = value;
  QTextEdit* edit = EditOf(this);
  bool h = value == TScrollStyle::ssHorizontal || value == TScrollStyle::ssBoth;
  bool v = value == TScrollStyle::ssVertical || value == TScrollStyle::ssBoth;
  edit->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  edit->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TRichEdit::SetWordWrap(bool value) {
  word_wrap_ = value;
  EditOf(this)->setLineWrapMode(value ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void TRichEdit::ColorChanged() {
  QTextEdit* edit = EditOf(this);
  QPalette p = edit->palette();
  p.setColor(QPalette::Base, ToQColor(Color()));
  edit->setPalette(p);
  TWinControl::ColorChanged();
}

// Text without a font or colour of its own follows the control's font.
void TRichEdit::FontChanged() {
  TWinControl::FontChanged();
  ShowDocument();
}

const TClassInfo& TRichEdit::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TRichEdit, TWinControl>("TRichEdit", [](auto& b) {
    published::Bounds(b);
    published::Hint(b);
    published::Align(b);
    published::Anchors(b);
    b.Color("Color", &TRichEdit::SetColor, clWindow);
    published::Font(b);
    b.Boolean("ParentColor", &TRichEdit::SetParentColor, false);
    b.Boolean("ParentFont", &TRichEdit::SetParentFont, true);
    b.Boolean("ReadOnly", &TRichEdit::SetReadOnly, false);
    b.template Enum<TScrollStyle>("ScrollBars", "TScrollStyle", &TRichEdit::SetScrollBars, published::ScrollStyleNames,
                                  TScrollStyle::ssNone);
    b.Integer("TabOrder", &TRichEdit::SetTabOrder, -1);
    b.Boolean("TabStop", &TRichEdit::SetTabStop, true);
    published::Common(b);
    b.Boolean("WordWrap", &TRichEdit::SetWordWrap, true);
    b.Event("OnEnter", &TRichEdit::SetOnEnter);
    b.Event("OnExit", &TRichEdit::SetOnExit);
  });
  return info;
}
