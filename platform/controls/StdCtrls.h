// Standard controls: labels, edit fields, combo boxes, buttons and multi-line text boxes.
#pragma once

#include <memory>
#include <string>

#include "platform/controls/Controls.h"
#include "platform/core/Strings.h"

// A window-less caption; with AutoSize it takes the size of its text.
class TLabel : public TGraphicControl {
  DECLARE_CLASS_INFO()

 public:
  explicit TLabel(TComponent* owner);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  void SetAutoSize(bool value) override;
  bool CanAutoSize(int& newWidth, int& newHeight) override;
  bool MeasuresWhenInView() const override;

 protected:
  void Paint() override;
  void TextChanged() override;
  void FontChanged() override;

 private:
  TAlignment alignment_ = TAlignment::taLeftJustify;
  bool transparent_ = false;
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TEdit : public TWinControl {
  DECLARE_CLASS_INFO()

 public:
  explicit TEdit(TComponent* owner);
  std::string Text() const;
  // Writing the text from code also raises OnChange, as every change of the text does.
  void SetText(const std::string& value);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool value);
  void SetOnChange(const TNotifyEvent& e) { on_change_ = e; }
  // The platform reports each change of the text.
  void TextEdited();

 protected:
  std::unique_ptr<TWidgetHandle> CreateHandle() override;
  void ColorChanged() override;

 private:
  bool read_only_ = false;
  std::string text_;  // the text while there is no widget
  TNotifyEvent on_change_;
};

enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList };

class TComboItems : public TStringList {
 public:
  explicit TComboItems(class TComboBox* box) : box_(box) {}

 protected:
  void Changed(const TChange& change) override;

 private:
  TComboBox* box_;
};

// A drop-down list with an editable text field. Writes from code raise no event; a user's
// change raises OnChange once.
class TComboBox : public TWinControl {
  DECLARE_CLASS_INFO()

 public:
  explicit TComboBox(TComponent* owner);
  ~TComboBox() override;
  TStrings& Items() { return items_; }
  void SetItems(const TStrings& items) { items_.Assign(items); }
  // The item whose text equals the field's text exactly (case included), else -1; whatever was
  // selected before does not matter, except to tell repeated items apart.
  int ItemIndex() const;
  void SetItemIndex(int index);
  std::string Text() const;
  void SetText(const std::string& value);
  int ItemHeight() const { return item_height_; }
  void SetItemHeight(int value) { item_height_ = value; }
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle value) { style_ = value; }
  void SetOnChange(const TNotifyEvent& e) { on_change_ = e; }

  // Platform side: the user chose an item or typed.
  void UserChanged();
  void ItemsChanged();

 protected:
  std::unique_ptr<TWidgetHandle> CreateHandle() override;

 private:
  void RememberState();
  TComboItems items_;
  // The field's text and the list's current item while there is no widget.
  std::string text_;
  int current_ = -1;
  std::shared_ptr<void> last_state_;
  int item_height_ = 13;
  TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
  TNotifyEvent on_change_;
};

class TButton : public TWinControl {
  DECLARE_CLASS_INFO()

 public:
  explicit TButton(TComponent* owner);
  bool Default() const { return default_; }
  void SetDefault(bool value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }
  int ModalResult() const { return modal_result_; }
  void SetModalResult(int value) { modal_result_ = value; }
  void Click() override;

 protected:
  std::unique_ptr<TWidgetHandle> CreateHandle() override;
  void TextChanged() override;

 private:
  bool default_ = false;
  bool cancel_ = false;
  int modal_result_ = 0;
};

class TMemoLines : public TStringList {
 public:
  explicit TMemoLines(class TMemo* memo) : memo_(memo) {}

 protected:
  void Changed(const TChange& change) override;

 private:
  TMemo* memo_;
};

class TMemo : public TWinControl {
  DECLARE_CLASS_INFO()

 public:
  explicit TMemo(TComponent* owner);
  ~TMemo() override;
  TStrings& Lines() { return lines_; }
  void SetLines(const TStrings& lines) { lines_.Assign(lines); }
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool value);
  TScrollStyle ScrollBars() const { return scroll_bars_; }
  void SetScrollBars(TScrollStyle value);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool value);
  // Platform side: the widget's text follows Lines, a changed line alone where one changed.
  void LinesChanged(const TStrings::TChange& change);

 protected:
  std::unique_ptr<TWidgetHandle> CreateHandle() override;

 private:
  TMemoLines lines_;
  bool read_only_ = false;
  bool word_wrap_ = true;
  TScrollStyle scroll_bars_ = TScrollStyle::ssNone;
};
