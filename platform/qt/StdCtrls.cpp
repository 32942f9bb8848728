// The standard controls on their native widgets.
#include "platform/controls/StdCtrls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/controls/Forms.h"
#include "platform/layout/PublishedControls.h"
#include "platform/qt/WidgetHandle.h"

namespace {
// Writes from code raise no event: the widget's signals are blocked around them.
class TSignalBlock {
 public:
  explicit TSignalBlock(QObject* o) : object_(o), was_(o->blockSignals(true)) {}
  ~TSignalBlock() { object_->blockSignals(was_); }

 private:
  QObject* object_;
  bool was_;
};

template <class W>
W* WidgetOf(TWinControl* control) {
  return static_cast<W*>(control->Handle()->Widget());
}
template <class W>
const W* WidgetOf(const TWinControl* control) {
  return static_cast<W*>(const_cast<TWinControl*>(control)->Handle()->Widget());
}
}  // namespace

// ---- TEdit ------------------------------------------------------------------------------

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
  control_style_.Exclude(TControlStyleKind::csSetCaption);
  SetBounds(0, 0, 121, 21);
  SetColor(clWindow);
  SetTabStop(true);
}

std::unique_ptr<TWidgetHandle> TEdit::CreateHandle() {
  auto* edit = new QLineEdit();
  edit->setMouseTracking(true);
  QObject::connect(edit, &QLineEdit::textChanged, edit, [this] { Application->Guarded([this] { TextEdited(); }); });
  return std::make_unique<TWidgetHandle>(this, edit);
}

std::string TEdit::Text() const { return FromQString(WidgetOf<QLineEdit>(this)->text()); }

void TEdit::SetText(const std::string& value) {
  auto* edit = WidgetOf<QLineEdit>(this);
  if (edit->text() != ToQString(value)) edit->setText(ToQString(value));
}

void TEdit::SetReadOnly(bool value) {
  read_only_ = value;
  WidgetOf<QLineEdit>(this)->setReadOnly(value);
}

void TEdit::TextEdited() { Raise(on_change_, this); }

void TEdit::ColorChanged() {
  auto* edit = WidgetOf<QLineEdit>(this);
  QPalette p = edit->palette();
  p.setColor(QPalette::Base, ToQColor(Color()));
  edit->setPalette(p);
  TWinControl::ColorChanged();
}

// ---- TComboBox --------------------------------------------------------------------------

void TComboItems::Changed() {
  TStringList::Changed();
  box_->ItemsChanged();
}

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner), items_(this) {
  control_style_.Exclude(TControlStyleKind::csSetCaption);
  SetBounds(0, 0, 145, 21);
  SetColor(clWindow);
  SetTabStop(true);
}

TComboBox::~TComboBox() = default;

namespace {
struct TComboState {
  int index = -2;
  QString text;
};
}  // namespace

std::unique_ptr<TWidgetHandle> TComboBox::CreateHandle() {
  auto* box = new QComboBox();
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setCompleter(nullptr);
  box->setMouseTracking(true);
  // A user's choice or typing raises OnChange once; a repeated report of the same state does not.
  auto last = std::make_shared<TComboState>();
  auto changed = [this, box, last] {
    TComboState now{ItemIndex(), box->currentText()};
    if (now.index == last->index && now.text == last->text) return;
    *last = now;
    Application->Guarded([this] { UserChanged(); });
  };
  QObject::connect(box, &QComboBox::activated, box, changed);
  QObject::connect(box, &QComboBox::editTextChanged, box, changed);
  last_state_ = last;
  return std::make_unique<TWidgetHandle>(this, box);
}

void TComboBox::RememberState() {
  auto* box = WidgetOf<QComboBox>(this);
  auto last = std::static_pointer_cast<TComboState>(last_state_);
  if (last) *last = TComboState{ItemIndex(), box->currentText()};
}

void TComboBox::ItemsChanged() {
  auto* box = WidgetOf<QComboBox>(this);
  TSignalBlock block(box);
  QString text = box->currentText();
  int index = box->currentIndex();
  box->clear();
  for (const std::string& s : items_.Items()) box->addItem(ToQString(s));
  box->setCurrentIndex(index < box->count() ? index : -1);
  box->setEditText(text);
  RememberState();
}

int TComboBox::ItemIndex() const {
  // Qt's current index is only a hint: typing leaves it on the item chosen before, and Return
  // moves it. What counts is the text in the field.
  const auto* box = WidgetOf<QComboBox>(this);
  const QString text = box->currentText();
  const int current = box->currentIndex();
  if (current >= 0 && box->itemText(current) == text) return current;  // the one picked, where items repeat
  return box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
}

void TComboBox::SetItemIndex(int index) {
  auto* box = WidgetOf<QComboBox>(this);
  TSignalBlock block(box);
  if (index < 0 || index >= box->count()) {
    box->setCurrentIndex(-1);
    box->setEditText(QString());
  } else {
    box->setCurrentIndex(index);
    box->setEditText(box->itemText(index));
  }
  RememberState();
}

std::string TComboBox::Text() const { return FromQString(WidgetOf<QComboBox>(this)->currentText()); }

void TComboBox::SetText(const std::string& value) {
  auto* box = WidgetOf<QComboBox>(this);
  TSignalBlock block(box);
  int index = box->findText(ToQString(value));
  if (index >= 0) box->setCurrentIndex(index);
  box->setEditText(ToQString(value));
  RememberState();
}

void TComboBox::UserChanged() { Raise(on_change_, this); }

// ---- TButton ----------------------------------------------------------------------------

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

std::unique_ptr<TWidgetHandle> TButton::CreateHandle() {
  auto* button = new QPushButton();
  button->setAutoDefault(false);
  button->setMouseTracking(true);
  QObject::connect(button, &QPushButton::clicked, button, [this] { Application->Guarded([this] { Click(); }); });
  return std::make_unique<TWidgetHandle>(this, button);
}

void TButton::SetDefault(bool value) {
  default_ = value;
  WidgetOf<QPushButton>(this)->setDefault(value);
}

void TButton::Click() { TWinControl::Click(); }

void TButton::TextChanged() { WidgetOf<QPushButton>(this)->setText(ToQString(Caption())); }

// ---- TMemo ------------------------------------------------------------------------------

void TMemoLines::Changed() {
  TStringList::Changed();
  memo_->LinesChanged();
}

TMemo::TMemo(TComponent* owner) : TWinControl(owner), lines_(this) {
  control_style_.Exclude(TControlStyleKind::csSetCaption);
  SetBounds(0, 0, 185, 89);
  SetColor(clWindow);
  SetTabStop(true);
}

TMemo::~TMemo() = default;

std::unique_ptr<TWidgetHandle> TMemo::CreateHandle() {
  auto* edit = new QPlainTextEdit();
  edit->setMouseTracking(true);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return std::make_unique<TWidgetHandle>(this, edit);
}

void TMemo::LinesChanged() {
  QStringList lines;
  for (const std::string& s : lines_.Items()) lines << ToQString(s);
  WidgetOf<QPlainTextEdit>(this)->setPlainText(lines.join('\n'));
}

void TMemo::SetReadOnly(bool value) {
  read_only_ = value;
  WidgetOf<QPlainTextEdit>(this)->setReadOnly(value);
}

void TMemo::SetScrollBars(TScrollStyle value) {
  scroll_bars_ = value;
  auto* edit = WidgetOf<QPlainTextEdit>(this);
  bool h = value == TScrollStyle::ssHorizontal || value == TScrollStyle::ssBoth;
  bool v = value == TScrollStyle::ssVertical || value == TScrollStyle::ssBoth;
  edit->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  edit->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::SetWordWrap(bool value) {
  word_wrap_ = value;
  WidgetOf<QPlainTextEdit>(this)->setLineWrapMode(value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

// ---- published properties ---------------------------------------------------------------

const TClassInfo& TEdit::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TEdit, TWinControl>("TEdit", [](auto& b) {
    publish::Bounds(b);
    publish::Hint(b);
    publish::Anchors(b);
    b.Color("Color", &TEdit::SetColor, clWindow);
    publish::Font(b);
    b.Boolean("ParentColor", &TEdit::SetParentColor, false);
    b.Boolean("ParentFont", &TEdit::SetParentFont, true);
    b.Boolean("ReadOnly", &TEdit::SetReadOnly, false);
    b.Integer("TabOrder", &TEdit::SetTabOrder, -1);
    b.Boolean("TabStop", &TEdit::SetTabStop, true);
    b.String("Text", &TEdit::SetText);
    publish::Common(b);
    b.Event("OnChange", &TEdit::SetOnChange);
    b.Event("OnClick", &TEdit::SetOnClick);
    b.Event("OnEnter", &TEdit::SetOnEnter);
    b.Event("OnExit", &TEdit::SetOnExit);
  });
  return info;
}

const TClassInfo& TComboBox::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TComboBox, TWinControl>("TComboBox", [](auto& b) {
    publish::Bounds(b);
    publish::Hint(b);
    publish::Anchors(b);
    b.template Enum<TComboBoxStyle>("Style", "TComboBoxStyle", &TComboBox::SetStyle,
                                    {"csDropDown", "csSimple", "csDropDownList"}, TComboBoxStyle::csDropDown);
    b.Color("Color", &TComboBox::SetColor, clWindow);
    publish::Font(b);
    b.Integer("ItemHeight", &TComboBox::SetItemHeight, 13, 1, 1000);
    b.Boolean("ParentColor", &TComboBox::SetParentColor, false);
    b.Boolean("ParentFont", &TComboBox::SetParentFont, true);
    b.Integer("TabOrder", &TComboBox::SetTabOrder, -1);
    b.Boolean("TabStop", &TComboBox::SetTabStop, true);
    b.String("Text", &TComboBox::SetText);
    publish::Common(b);
    b.Event("OnChange", &TComboBox::SetOnChange);
    b.Event("OnEnter", &TComboBox::SetOnEnter);
    b.Event("OnExit", &TComboBox::SetOnExit);
    b.Strings("Items.Strings", &TComboBox::SetItems);
  });
  return info;
}

const TClassInfo& TButton::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TButton, TWinControl>("TButton", [](auto& b) {
    publish::Bounds(b);
    publish::Hint(b);
    publish::Anchors(b);
    b.Boolean("Cancel", &TButton::SetCancel, false);
    b.String("Caption", &TButton::SetCaption);
    b.Boolean("Default", &TButton::SetDefault, false);
    publish::Font(b);
    b.Integer("ModalResult", &TButton::SetModalResult, 0);
    b.Boolean("ParentFont", &TButton::SetParentFont, true);
    b.Integer("TabOrder", &TButton::SetTabOrder, -1);
    b.Boolean("TabStop", &TButton::SetTabStop, true);
    publish::Common(b);
    b.Event("OnClick", &TButton::SetOnClick);
    b.Event("OnEnter", &TButton::SetOnEnter);
    b.Event("OnExit", &TButton::SetOnExit);
  });
  return info;
}

const TClassInfo& TMemo::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TMemo, TWinControl>("TMemo", [](auto& b) {
    publish::Bounds(b);
    publish::Hint(b);
    publish::Align(b);
    publish::Anchors(b);
    b.Color("Color", &TMemo::SetColor, clWindow);
    publish::Font(b);
    b.Strings("Lines.Strings", &TMemo::SetLines);
    b.Boolean("ParentColor", &TMemo::SetParentColor, false);
    b.Boolean("ParentFont", &TMemo::SetParentFont, true);
    b.Boolean("ReadOnly", &TMemo::SetReadOnly, false);
    b.template Enum<TScrollStyle>("ScrollBars", "TScrollStyle", &TMemo::SetScrollBars, names::ScrollStyle,
                                  TScrollStyle::ssNone);
    b.Integer("TabOrder", &TMemo::SetTabOrder, -1);
    b.Boolean("TabStop", &TMemo::SetTabStop, true);
    publish::Common(b);
    b.Boolean("WordWrap", &TMemo::SetWordWrap, true);
    b.Event("OnEnter", &TMemo::SetOnEnter);
    b.Event("OnExit", &TMemo::SetOnExit);
  });
  return info;
}
