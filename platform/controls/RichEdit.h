// A box of formatted text loaded from rich text (RTF).
#pragma once

#include <string>

#include "platform/controls/Controls.h"
#include "platform/controls/StdCtrls.h"
#include "platform/text/RtfReader.h"

// Shows a document read by our own rich-text reader: paragraphs of runs in their fonts, sizes,
// colours and styles, on the control's background colour. Text without a font or colour of its
// own takes the control's font and font colour. Scroll bars appear when the text needs them, in
// the directions that ScrollBars allows.
class TRichEdit : public TWinControl {
  DECLARE_CLASS_INFO()

 public:
  explicit TRichEdit(TComponent* owner);
  ~TRichEdit() override;

  // Replaces the content with the document read from `rtf`. Malformed text raises ERtfError and
  // leaves the content as it was.
  void LoadFromRtf(const std::string& rtf);
  void Clear();
  const TRtfDocument& Document() const { return document_; }
  // The text shown, paragraphs joined by '\n'.
  std::string Text() const { return document_.PlainText(); }

  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool value);
  TScrollStyle ScrollBars() const { return scroll_bars_; }
  void SetScrollBars(TScrollStyle value);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool value);

 protected:
  std::unique_ptr<TWidgetHandle> CreateHandle() override;
  void ColorChanged() override;
  void FontChanged() override;

 private:
  // Builds the widget's document from document_ and shows its beginning.
  void ShowDocument();

  TRtfDocument document_;
  bool read_only_ = false;
  bool word_wrap_ = true;
  TScrollStyle scroll_bars_ = TScrollStyle::ssNone;
};
