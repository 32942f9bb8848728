// The standard controls on their native widgets.
#include "platform/controls/StdCtrls.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "platform/controls/Forms.h"
#include "platform/controls/PublishedControls.h"
#include "platform/qt/ControlWidgets.h"
#include "platform/qt/MemoDocument.h"
#include "platform/qt/WidgetHandle.h"

namespace {
// Writes from code raise no event: the widget's signals are blocked around them.
class TSignalBlock {
 public:
  // The destructor restores the earlier blocked state rather than simply unblocking, so nested
  // blocks on one widget leave it as they found it.
  explicit TSignalBlock(QObject* o) : object_(o), was_(o->blockSignals(true)) {}
  ~TSignalBlock() { object_->blockSignals(was_); }

 private:
  QObject* object_;
  bool was_;
};

// The cast trusts that the handle's widget is the W built by that control's CreateHandle; asking
// for any other type is undefined.
template <class W>
W* WidgetOf(TWinControl* control) {
  return static_cast<W*>(control->Handle()->Widget());
}
template <class W>
const W* WidgetOf(const TWinControl* control) {
  // The const overload casts away const only to reach the handle.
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

// The widget starts from the stored text and read-only flag. textChanged fires for typing and for
// setText alike, so writes through SetText also raise OnChange.
std::unique_ptr<TWidgetHandle> TEdit::CreateHandle() {
  auto* edit = new QLineEdit(ToQString(text_));
  edit->setReadOnly(read_only_);
  QPalette p = edit->palette();
  p.setColor(QPalette::Base, ToQColor(Color()));
  edit->setPalette(p);
  edit->setMouseTracking(true);
  QObject::connect(edit, &QLineEdit::textChanged, edit, [this] { Application->Guarded([this] { TextEdited(); }); });
  return std::make_unique<TWidgetHandle>(this, edit);
}

std::string TEdit::Text() const {
  // Once the widget exists it holds the text; text_ is not kept in step with it.
  return HandleAllocated() ? FromQString(WidgetOf<QLineEdit>(this)->text()) : text_;
}

void TEdit::SetText(const std::string& value) {
  if (HandleAllocated()) {
    auto* edit = WidgetOf<QLineEdit>(this);
    // The comparison keeps an equal write from emitting textChanged, and so from raising OnChange.
    if (edit->text() != ToQString(value)) edit->setText(ToQString(value));
    return;
  }
  // Without a widget the change is reported as the widget would report it.
  if (text_ == value) return;
  text_ = value;
  Application->Guarded([this] { TextEdited(); });
}

void TEdit::SetReadOnly(bool value) {
  read_only_ = value;
  // read_only_ is stored in either case, so a widget created later starts with it.
  if (HandleAllocated()) WidgetOf<QLineEdit>(this)->setReadOnly(value);
}

void TEdit::TextEdited() { Raise(on_change_, this); }

void TEdit::ColorChanged() {
  if (HandleAllocated()) {
    auto* edit = WidgetOf<QLineEdit>(this);
    QPalette p = edit->palette();
    // The Base role is the field's background, behind the text.
    p.setColor(QPalette::Base, ToQColor(Color()));
    edit->setPalette(p);
  }
  TWinControl::ColorChanged();
}

// ---- TComboBox --------------------------------------------------------------------------

void TComboItems::Changed(const TChange& change) {
  TStringList::Changed(change);
  // Every change to the list rebuilds the widget's items through ItemsChanged.
  box_->ItemsChanged();
}

// items_ is given the box so that its Changed can call back ItemsChanged.
TComboBox::TComboBox(TComponent* owner) : TWinControl(owner), items_(this) {
  control_style_.Exclude(TControlStyleKind::csSetCaption);
  SetBounds(0, 0, 145, 21);
  SetColor(clWindow);
  SetTabStop(true);
}

TComboBox::~TComboBox() = default;

namespace {
struct TComboState {
  // -2 lies outside the range IndexOfText yields, which is -1 or more.
  int index = -2;
  QString text;
};

// The item whose text is the field's text: the current one where items repeat, else the first.
int IndexOfText(const std::vector<std::string>& items, int current, const std::string& text) {
  // With items a, b, a and text a: current 2 gives 2, current 0 gives 0, and current -1 gives 0.
  if (current >= 0 && current < static_cast<int>(items.size()) && items[current] == text) return current;
  auto it = std::find(items.begin(), items.end(), text);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// Shared by every new combo box field until the box is set up; it completes nothing, as it is
// never left on a field.
QCompleter* StandInCompleter() {
  // One completer, parented to the application, serves every box and lives as long as the
  // application.
  static QCompleter* completer = new QCompleter(qApp);
  return completer;
}

int IndexOfText(const QComboBox* box) {
  // Qt's current index is only a hint: typing leaves it on the item chosen before, and Return
  // moves it. What counts is the text in the field.
  const QString text = box->currentText();
  const int current = box->currentIndex();
  if (current >= 0 && box->itemText(current) == text) return current;
  // The match is exact and case-sensitive, so abc finds no item ABC.
  return box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
}
}  // namespace

std::unique_ptr<TWidgetHandle> TComboBox::CreateHandle() {
  auto* box = new platform::TComboBoxWidget();
  // An editable box without completion. Its field comes with a completer already set: a box
  // builds one of its own (over a proxy of its items) for a field that has none, only for it to
  // be dropped here.
  auto* field = new QLineEdit(box);
  field->setCompleter(StandInCompleter());
  box->setLineEdit(field);
  // NoInsert keeps Return from adding the typed text as a new item.
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setCompleter(nullptr);
  box->setMouseTracking(true);
  // The state kept so far; no signal is connected yet, so this raises nothing.
  for (const std::string& s : items_.Items()) box->addItem(ToQString(s));
  box->setCurrentIndex(current_ < box->count() ? current_ : -1);
  // The edit text is set after the index, because choosing an item in an editable box replaces the
  // field's text with the item's.
  box->setEditText(ToQString(text_));
  // A user's choice or typing raises OnChange once; a repeated report of the same state does not.
  auto last = std::make_shared<TComboState>(TComboState{IndexOfText(box), box->currentText()});
  auto changed = [this, box, last] {
    // The index comes from ItemIndex, which goes by the field's text, so typing an item's text
    // counts as choosing that item.
    TComboState now{ItemIndex(), box->currentText()};
    if (now.index == last->index && now.text == last->text) return;
    *last = now;
    Application->Guarded([this] { UserChanged(); });
  };
  // One choice from the list can emit both editTextChanged and activated; the comparison lets only
  // the first of them raise OnChange.
  QObject::connect(box, &QComboBox::activated, box, changed);
  QObject::connect(box, &QComboBox::editTextChanged, box, changed);
  last_state_ = last;
  return std::make_unique<TWidgetHandle>(this, box);
}

// Code writes run with signals blocked, so the stored state is brought up to date here. A later
// signal that only reports the state set by code then raises nothing.
void TComboBox::RememberState() {
  auto* box = WidgetOf<QComboBox>(this);
  auto last = std::static_pointer_cast<TComboState>(last_state_);
  if (last) *last = TComboState{ItemIndex(), box->currentText()};
}

void TComboBox::ItemsChanged() {
  if (!HandleAllocated()) {
    // Without a widget, only an index past the shortened list is dropped; text_ stays as it was.
    if (current_ >= items_.Count()) current_ = -1;
    return;
  }
  auto* box = WidgetOf<QComboBox>(this);
  TSignalBlock block(box);
  QString text = box->currentText();
  int index = box->currentIndex();
  // The text and index read before clearing are put back after the items are re-added. An index
  // past the new list becomes -1, while the text is kept.
  box->clear();
  for (const std::string& s : items_.Items()) box->addItem(ToQString(s));
  box->setCurrentIndex(index < box->count() ? index : -1);
  box->setEditText(text);
  RememberState();
}

int TComboBox::ItemIndex() const {
  // Both branches go by the text, never by a stored index alone.
  if (!HandleAllocated()) return IndexOfText(items_.Items(), current_, text_);
  return IndexOfText(WidgetOf<QComboBox>(this));
}

void TComboBox::SetItemIndex(int index) {
  if (!HandleAllocated()) {
    // An out-of-range index, -1 included, clears both the index and the text.
    const bool valid = index >= 0 && index < items_.Count();
    current_ = valid ? index : -1;
    text_ = valid ? items_.Strings(index) : std::string();
    return;
  }
  auto* box = WidgetOf<QComboBox>(this);
  // With signals blocked, setting the index from code raises no OnChange, unlike TEdit::SetText.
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

std::string TComboBox::Text() const {
  return HandleAllocated() ? FromQString(WidgetOf<QComboBox>(this)->currentText()) : text_;
}

void TComboBox::SetText(const std::string& value) {
  if (!HandleAllocated()) {
    const auto& items = items_.Items();
    auto it = std::find(items.begin(), items.end(), value);
    // A value that matches no item leaves current_ as it was; ItemIndex still returns -1 because
    // it checks the text.
    if (it != items.end()) current_ = static_cast<int>(it - items.begin());
    text_ = value;
    return;
  }
  auto* box = WidgetOf<QComboBox>(this);
  TSignalBlock block(box);
  int index = box->findText(ToQString(value));
  // A value with no matching item keeps Qt's current index; only the field text changes.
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
  auto* button = new platform::TButtonWidget(ToQString(Caption()));
  // Without auto-default the button does not become a dialog's default when focused; only the
  // Default property makes it so.
  button->setAutoDefault(false);
  button->setDefault(default_);
  button->setMouseTracking(true);
  // A click reaches Click, which only forwards to TWinControl::Click, through
  // Application->Guarded.
  QObject::connect(button, &QPushButton::clicked, button, [this] { Application->Guarded([this] { Click(); }); });
  return std::make_unique<TWidgetHandle>(this, button);
}

void TButton::SetDefault(bool value) {
  default_ = value;
  if (HandleAllocated()) WidgetOf<QPushButton>(this)->setDefault(value);
}

void TButton::Click() { TWinControl::Click(); }

void TButton::TextChanged() {
  // A caption change reaches the widget only once it exists; CreateHandle reads the caption again.
  if (HandleAllocated()) WidgetOf<QPushButton>(this)->setText(ToQString(Caption()));
}

// ---- TMemo ------------------------------------------------------------------------------

void TMemoLines::Changed(const TChange& change) {
  TStringList::Changed(change);
  // The change record is forwarded to the memo, which passes it to the document together with the
  // full list.
  memo_->LinesChanged(change);
}

TMemo::TMemo(TComponent* owner) : TWinControl(owner), lines_(this) {
  control_style_.Exclude(TControlStyleKind::csSetCaption);
  SetBounds(0, 0, 185, 89);
  SetColor(clWindow);
  SetTabStop(true);
}

TMemo::~TMemo() = default;

namespace {
void ApplyScrollBars(QPlainTextEdit* edit, TScrollStyle value) {
  // A bar named by the style is always on and any other is always off; no bar appears only when
  // needed.
  bool h = value == TScrollStyle::ssHorizontal || value == TScrollStyle::ssBoth;
  bool v = value == TScrollStyle::ssVertical || value == TScrollStyle::ssBoth;
  edit->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  edit->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}
}  // namespace

std::unique_ptr<TWidgetHandle> TMemo::CreateHandle() {
  auto* edit = new QPlainTextEdit();
  edit->setMouseTracking(true);
  ApplyScrollBars(edit, scroll_bars_);
  edit->setReadOnly(read_only_);
  // WidgetWidth wraps lines at the widget's edge.
  edit->setLineWrapMode(word_wrap_ ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  auto handle = std::make_unique<TWidgetHandle>(this, edit);
  // An empty list is skipped; otherwise the document is filled from all the lines with an empty
  // change.
  if (lines_.Count() > 0) FollowLines(*edit->document(), lines_.Items(), {});
  return handle;
}

void TMemo::LinesChanged(const TStrings::TChange& change) {
  if (HandleAllocated()) FollowLines(*WidgetOf<QPlainTextEdit>(this)->document(), lines_.Items(), change);
}

void TMemo::SetReadOnly(bool value) {
  read_only_ = value;
  if (HandleAllocated()) WidgetOf<QPlainTextEdit>(this)->setReadOnly(value);
}

void TMemo::SetScrollBars(TScrollStyle value) {
  scroll_bars_ = value;
  if (HandleAllocated()) ApplyScrollBars(WidgetOf<QPlainTextEdit>(this), value);
}

void TMemo::SetWordWrap(bool value) {
  word_wrap_ = value;
  if (HandleAllocated())
    WidgetOf<QPlainTextEdit>(this)->setLineWrapMode(value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

// ---- published properties ---------------------------------------------------------------

const TClassInfo& TEdit::StaticClassInfo() {
  // Each entry pairs a property name with the setter that applies it. The table is built once, on
  // the first call, and kept in a function-local static.
  static const TClassInfo info = MakeClassInfo<TEdit, TWinControl>("TEdit", [](auto& b) {
    published::Bounds(b);
    published::Hint(b);
    published::Anchors(b);
    b.Color("Color", &TEdit::SetColor, clWindow);
    published::Font(b);
    b.Boolean("ParentColor", &TEdit::SetParentColor, false);
    b.Boolean("ParentFont", &TEdit::SetParentFont, true);
    b.Boolean("ReadOnly", &TEdit::SetReadOnly, false);
    b.Integer("TabOrder", &TEdit::SetTabOrder, -1);
    b.Boolean("TabStop", &TEdit::SetTabStop, true);
    b.String("Text", &TEdit::SetText);
    published::Common(b);
    b.Event("OnChange", &TEdit::SetOnChange);
    b.Event("OnClick", &TEdit::SetOnClick);
    b.Event("OnEnter", &TEdit::SetOnEnter);
    b.Event("OnExit", &TEdit::SetOnExit);
  });
  return info;
}

const TClassInfo& TComboBox::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TComboBox, TWinControl>("TComboBox", [](auto& b) {
    published::Bounds(b);
    published::Hint(b);
    published::Anchors(b);
    b.template Enum<TComboBoxStyle>("Style", "TComboBoxStyle", &TComboBox::SetStyle,
                                    {"csDropDown", "csSimple", "csDropDownList"}, TComboBoxStyle::csDropDown);
    b.Color("Color", &TComboBox::SetColor, clWindow);
    published::Font(b);
    b.Integer("ItemHeight", &TComboBox::SetItemHeight, 13, 1, 1000);
    b.Boolean("ParentColor", &TComboBox::SetParentColor, false);
    b.Boolean("ParentFont", &TComboBox::SetParentFont, true);
    b.Integer("TabOrder", &TComboBox::SetTabOrder, -1);
    b.Boolean("TabStop", &TComboBox::SetTabStop, true);
    b.String("Text", &TComboBox::SetText);
    published::Common(b);
    b.Event("OnChange", &TComboBox::SetOnChange);
    b.Event("OnEnter", &TComboBox::SetOnEnter);
    b.Event("OnExit", &TComboBox::SetOnExit);
    b.Strings("Items.Strings", &TComboBox::SetItems);
  });
  return info;
}

const TClassInfo& TButton::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TButton, TWinControl>("TButton", [](auto& b) {
    published::Bounds(b);
    published::Hint(b);
    published::Anchors(b);
    b.Boolean("Cancel", &TButton::SetCancel, false);
    b.String("Caption", &TButton::SetCaption);
    b.Boolean("Default", &TButton::SetDefault, false);
    published::Font(b);
    b.Integer("ModalResult", &TButton::SetModalResult, 0);
    b.Boolean("ParentFont", &TButton::SetParentFont, true);
    b.Integer("TabOrder", &TButton::SetTabOrder, -1);
    b.Boolean("TabStop", &TButton::SetTabStop, true);
    published::Common(b);
    b.Event("OnClick", &TButton::SetOnClick);
    b.Event("OnEnter", &TButton::SetOnEnter);
    b.Event("OnExit", &TButton::SetOnExit);
  });
  return info;
}

const TClassInfo& TMemo::StaticClassInfo() {
  // Among these four controls, only TMemo publishes Align.
  static const TClassInfo info = MakeClassInfo<TMemo, TWinControl>("TMemo", [](auto& b) {
    published::Bounds(b);
    published::Hint(b);
    published::Align(b);
    published::Anchors(b);
    b.Color("Color", &TMemo::SetColor, clWindow);
    published::Font(b);
    b.Strings("Lines.Strings", &TMemo::SetLines);
    b.Boolean("ParentColor", &TMemo::SetParentColor, false);
    b.Boolean("ParentFont", &TMemo::SetParentFont, true);
    b.Boolean("ReadOnly", &TMemo::SetReadOnly, false);
    b.template Enum<TScrollStyle>("ScrollBars", "TScrollStyle", &TMemo::SetScrollBars, published::ScrollStyleNames,
                                  TScrollStyle::ssNone);
    b.Integer("TabOrder", &TMemo::SetTabOrder, -1);
    b.Boolean("TabStop", &TMemo::SetTabStop, true);
    published::Common(b);
    b.Boolean("WordWrap", &TMemo::SetWordWrap, true);
    b.Event("OnEnter", &TMemo::SetOnEnter);
    b.Event("OnExit", &TMemo::SetOnExit);
  });
  return info;
}
