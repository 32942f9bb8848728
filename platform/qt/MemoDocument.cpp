#include "platform/qt/MemoDocument.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

#include "platform/qt/WidgetHandle.h"

namespace {

using TKind = TStrings::TChange::Kind;

// True when the text stays within one block: none of the characters that end a block in it.
bool OneBlock(const QString& text) {
  return std::none_of(text.begin(), text.end(), [](QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
  });
}

void SetWhole(QTextDocument& document, const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines) text << ToQString(line);
  document.setPlainText(text.join(u'\n'));
}

// The block's text, without the separator that follows it.
void SelectText(QTextCursor& cursor, const QTextBlock& block) {
  cursor.setPosition(block.position());
  cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
}

// One line changed; false when the document does not hold the lines as they were before it.
bool FollowLine(QTextDocument& document, const std::vector<std::string>& lines, const TStrings::TChange& change) {
  const int count = static_cast<int>(lines.size());
  const int before = count + (change.What == TKind::Insert ? -1 : change.What == TKind::Delete ? 1 : 0);
  const int i = change.Index;
  if (document.blockCount() != std::max(before, 1) || i < 0 || i > before) return false;
  const QString text = change.What == TKind::Delete || i >= count ? QString() : ToQString(lines[static_cast<std::size_t>(i)]);
  if (!OneBlock(text)) return false;
  QTextCursor cursor(&document);
  switch (change.What) {
    case TKind::Set:
      if (i >= count) return false;
      SelectText(cursor, document.findBlockByNumber(i));
      cursor.insertText(text);
      return true;
    case TKind::Insert:
      if (before == 0) {  // the empty list's one empty block takes the line
        cursor.insertText(text);
      } else if (i < before) {
        cursor.setPosition(document.findBlockByNumber(i).position());
        cursor.insertText(text);
        cursor.insertBlock();
      } else {
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
        cursor.insertText(text);
      }
      return true;
    case TKind::Delete:
      if (count == 0 || i >= before) return false;
      if (i < count) {  // the line and the separator after it
        cursor.setPosition(document.findBlockByNumber(i).position());
        cursor.setPosition(document.findBlockByNumber(i + 1).position(), QTextCursor::KeepAnchor);
      } else {  // the last line and the separator before it
        const QTextBlock previous = document.findBlockByNumber(i - 1);
        cursor.setPosition(previous.position() + previous.length() - 1);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
      }
      cursor.removeSelectedText();
      return true;
    case TKind::Whole:
      break;
  }
  return false;
}

}  // namespace

void FollowLines(QTextDocument& document, const std::vector<std::string>& lines, const TStrings::TChange& change) {
  document.setUndoRedoEnabled(false);
  if (change.What == TKind::Whole || !FollowLine(document, lines, change)) SetWhole(document, lines);
  document.setUndoRedoEnabled(true);
}
