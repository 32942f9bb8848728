/*
 * Tests the layout reader, which builds a component tree from text made of a root line that names
 * a class, nested blocks of property lines and child components. Four small registered test
 * classes record each setter, parent hook and Loaded call in gLog, and record in gStateFaults any
 * such call made in the wrong reading or loading state. This lets a test check the order of the
 * work as well as the values. The fixture registers the classes, clears both logs and installs a
 * parent hook that logs each child-to-parent link, then restores the earlier hook. The tests cover
 * call order, value conversion, events, root creation, error reports for malformed text and a loop
 * over randomly mutated layouts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Errors.h"
#include "platform/layout/LayoutReader.h"
#include "platform/layout/Published.h"

namespace {

// What the test components saw, in order: "Box1.Count", "hook Box1<Form1", "loaded Box1", ...
std::vector<std::string> gLog;
// Setters or Loaded() that ran with the wrong reading/loading state.
std::vector<std::string> gStateFaults;

// The enumerator names here match the names the class info lists for Kind, so the layout text
// tkThree maps to tkThree.
enum class TTestKind { tkOne, tkTwo, tkThree };
enum class TTestOption { toA, toB, toC };
using TTestOptions = TSet<TTestOption>;

// Every test component inherits Left from this class, so the log shows the ancestor's property
// applied before the subclass's properties.
class TTestBase : public TComponent {
  DECLARE_CLASS_INFO()

 public:
  using TComponent::TComponent;
  void SetLeft(int v) { Left = v; Note("Left"); }
  // Loaded must run while the component is still loading but has finished reading; otherwise the
  // call is recorded as a state fault.
  void Loaded() override {
    if (IsReading() || !IsLoading()) gStateFaults.push_back("loaded " + Name());
    TComponent::Loaded();
    gLog.push_back("loaded " + Name());
  }
  int Left = 0;

 protected:
  // Every setter reports through here, and a setter counts as correct only if it runs while the
  // component is both reading and loading.
  void Note(const char* property) {
    if (!IsReading() || !IsLoading()) gStateFaults.push_back(Name() + "." + property);
    gLog.push_back(Name() + "." + property);
  }
};

class TTestPanel : public TTestBase {
  DECLARE_CLASS_INFO()

 public:
  using TTestBase::TTestBase;
};

class TTestBox : public TTestBase {
  DECLARE_CLASS_INFO()

 public:
  using TTestBase::TTestBase;
  // Each setter stores its value and then logs "Name.Property", which gives the first test the
  // exact order in which the reader applied the properties.
  void SetCount(int v) { Count = v; Note("Count"); }
  void SetChecked(bool v) { Checked = v; Note("Checked"); }
  void SetCaption(const std::string& v) { Caption = v; Note("Caption"); }
  void SetKind(TTestKind v) { Kind = v; Note("Kind"); }
  void SetOptions(TTestOptions v) { Options = v; Note("Options"); }
  void SetLines(const TStrings& v) { Lines = v.Items(); Note("Lines"); }
  void SetFontHeight(int v) { FontHeight = v; Note("Font.Height"); }
  void SetColor(TColor v) { Color = v; Note("Color"); }
  void SetPanel(TTestPanel* v) { Panel = v; Note("Panel"); }
  void SetLink(TComponent* v) { Link = v; Note("Link"); }
  void SetOnClick(const TNotifyEvent& v) { OnClick = v; Note("OnClick"); }

  int Count = 0;
  bool Checked = false;
  std::string Caption;
  TTestKind Kind = TTestKind::tkOne;
  TTestOptions Options;
  std::vector<std::string> Lines;
  int FontHeight = 0;
  TColor Color = clWindow;
  double Scale = 0;
  std::string Image;
  TTestPanel* Panel = nullptr;
  TComponent* Link = nullptr;
  TNotifyEvent OnClick;
};

// The root class of the layouts; its BoxClick and FormCreate are published so that an event line
// can name them.
class TTestForm : public TComponent {
  DECLARE_CLASS_INFO()

 public:
  using TComponent::TComponent;
  void SetCaption(const std::string& v) {
    Caption = v;
    // The root's setter checks the same reading-and-loading rule as Note.
    if (!IsReading() || !IsLoading()) gStateFaults.push_back("Form.Caption");
    gLog.push_back(Name() + ".Caption");
  }
  // Records which form handled the click and which object sent it, so a test can check that the
  // event is bound to the root.
  void BoxClick(TObject* sender) { Clicked.push_back({this, sender}); }
  void FormCreate(TObject*) {}
  void Loaded() override {
    TComponent::Loaded();
    gLog.push_back("loaded " + Name());
  }
  std::string Caption;
  std::vector<std::pair<TTestForm*, TObject*>> Clicked;
};

const TClassInfo& TTestBase::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TTestBase, TComponent>(
      "TTestBase", [](TClassBuilder<TTestBase>& b) { b.Integer("Left", &TTestBase::SetLeft, 0); });
  return info;
}

const TClassInfo& TTestPanel::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TTestPanel, TTestBase>("TTestPanel", [](auto&) {});
  return info;
}

const TClassInfo& TTestBox::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TTestBox, TTestBase>("TTestBox", [](TClassBuilder<TTestBox>& b) {
    // Count accepts 0 to 100, and the "out of range" bad layout uses 101; the trailing arguments
    // of the other entries are defaults.
    b.Integer("Count", &TTestBox::SetCount, 0, 0, 100)
        .Boolean("Checked", &TTestBox::SetChecked, false)
        .String("Caption", &TTestBox::SetCaption)
        .Enum("Kind", "TTestKind", &TTestBox::SetKind, {"tkOne", "tkTwo", "tkThree"}, TTestKind::tkOne)
        .Set("Options", "TTestOptions", &TTestBox::SetOptions, {"toA", "toB", "toC"}, TTestOptions{})
        .Strings("Lines", &TTestBox::SetLines)
        .Integer("Font.Height", &TTestBox::SetFontHeight, -11)
        .Color("Color", &TTestBox::SetColor, clWindow)
        .Custom("Scale", "Double", "1",
                [](TTestBox* c, const TLayoutValue& v, TLoadContext&) {
                  published::Expect(v, TLayoutValue::Kind::Float, "a number");
                  c->Scale = v.Float;
                  c->Note("Scale");
                })
        .Custom("Image", "TPicture", "",
                [](TTestBox* c, const TLayoutValue& v, TLoadContext&) {
                  // Image accepts only the resource("name") form and keeps only the name, so
                  // resource("card.jpg") stores card.jpg.
                  published::Expect(v, TLayoutValue::Kind::Resource, "resource(\"name\")");
                  c->Image = v.Text;
                  c->Note("Image");
                })
        .Reference("Panel", &TTestBox::SetPanel)
        .Reference("Link", &TTestBox::SetLink)
        .Event("OnClick", &TTestBox::SetOnClick);
  });
  return info;
}

const TClassInfo& TTestForm::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TTestForm, TComponent>("TTestForm", [](TClassBuilder<TTestForm>& b) {
    b.String("Caption", &TTestForm::SetCaption)
        .PublishedMethods<&TTestForm::BoxClick, &TTestForm::FormCreate>();
  });
  return info;
}

// A class that is registered but has no factory, so the reader can find it by name yet cannot
// create it.
const TClassInfo& NoFactoryClass() {
  static const TClassInfo info("TNoFactory", &TComponent::StaticClassInfo(), nullptr);
  return info;
}

// Every property listed in reverse of its declared order; Box1 refers to Panel1 before it exists.
constexpr const char* kLayout = R"(# a test form
Form1: TTestForm {
  Caption = "Main"
  Box1: TTestBox {
    OnClick = BoxClick
    Link = form1
    Panel = Panel1
    Image = resource("card.jpg")
    Scale = 1.5
    Color = 0x00FF8000
    Font.Height = -13
    Lines = ("one"
             "two \"quoted\"")   # spans two lines
    Options = [toC, toA]
    Kind = tkThree
    Caption = "A\tB\x41\\\n"
    Checked = True
    Count = 42
    Left = -7
    Inner: TTestBox {
      Count = 1
    }
  }
  Panel1: TTestPanel { Left = 3 }
}
)";

class LayoutReader : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reader resolves class names only through registration, so all four classes must be
    // registered before any layout is read.
    RegisterClass(TTestForm::StaticClassInfo());
    RegisterClass(TTestBox::StaticClassInfo());
    RegisterClass(TTestPanel::StaticClassInfo());
    RegisterClass(NoFactoryClass());
    gLog.clear();
    gStateFaults.clear();
    // The hook logs entries such as "hook Inner<Box1", which shows the nesting that the layout
    // gave each child.
    previousHook_ = SetLayoutParentHook([](TComponent* child, TComponent* parent) {
      gLog.push_back("hook " + child->Name() + "<" + parent->Name());
    });
  }
  void TearDown() override { SetLayoutParentHook(previousHook_); }

  template <class T>
  T* Find(TComponent& root, const char* name) {
    auto* c = dynamic_cast<T*>(root.FindComponent(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }

  TParentSetter previousHook_;
};

TEST_F(LayoutReader, CreatesInFileOrderAppliesDeclaredOrderThenFixesUpThenLoads) {
  TTestForm form(nullptr);
  ReadLayout(&form, kLayout, "test.layout");

  EXPECT_EQ(form.Name(), "Form1");
  // Inner is nested in Box1, yet the root owns all three components, in the order the file lists
  // them.
  ASSERT_EQ(form.ComponentCount(), 3);
  const char* names[] = {"Box1", "Inner", "Panel1"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(form.Components(i)->Name(), names[i]);
    EXPECT_EQ(form.Components(i)->Owner(), &form);
  }
  // Ancestors' properties first, then the class's in declared order; a block's properties before
  // its children are created; references once everything exists; Loaded last, root last of all.
  EXPECT_EQ(gLog, (std::vector<std::string>{
                      "Form1.Caption", "hook Box1<Form1", "Box1.Left", "Box1.Count", "Box1.Checked", "Box1.Caption",
                      "Box1.Kind", "Box1.Options", "Box1.Lines", "Box1.Font.Height", "Box1.Color", "Box1.Scale",
                      "Box1.Image", "Box1.OnClick", "hook Inner<Box1", "Inner.Count", "hook Panel1<Form1",
                      "Panel1.Left", "Box1.Panel", "Box1.Link", "loaded Box1", "loaded Inner", "loaded Panel1",
                      "loaded Form1"}));
  EXPECT_EQ(gStateFaults, std::vector<std::string>{});
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(form.Components(i)->IsReading());
    EXPECT_FALSE(form.Components(i)->IsLoading());
  }
  EXPECT_FALSE(form.IsReading());
  EXPECT_FALSE(form.IsLoading());
}

TEST_F(LayoutReader, ConvertsEveryKindOfValue) {
  TTestForm form(nullptr);
  ReadLayout(&form, kLayout, "test.layout");
  // The lookup uses the lower-case name "box1", and the test relies on it finding Box1.
  auto* box = Find<TTestBox>(form, "box1");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(form.Caption, "Main");
  EXPECT_EQ(box->Left, -7);
  EXPECT_EQ(box->Count, 42);
  EXPECT_TRUE(box->Checked);
  EXPECT_EQ(box->Caption, "A\tBA\\\n");
  EXPECT_EQ(box->Kind, TTestKind::tkThree);
  // The layout lists [toC, toA], and a set compares equal no matter in which order its members
  // were listed.
  EXPECT_EQ(box->Options, (TTestOptions{TTestOption::toA, TTestOption::toC}));
  EXPECT_EQ(box->Lines, (std::vector<std::string>{"one", "two \"quoted\""}));
  EXPECT_EQ(box->FontHeight, -13);
  EXPECT_EQ(box->Color, 0x00FF8000);
  EXPECT_DOUBLE_EQ(box->Scale, 1.5);
  EXPECT_EQ(box->Image, "card.jpg");
  EXPECT_EQ(box->Panel, Find<TTestPanel>(form, "Panel1"));
  EXPECT_EQ(box->Link, &form);  // the root by its own name, ignoring case
}

TEST_F(LayoutReader, EventsCallTheRootsMethodNamedInTheLayout) {
  TTestForm form(nullptr);
  ReadLayout(&form, kLayout, "test.layout");
  auto* box = Find<TTestBox>(form, "Box1");
  ASSERT_NE(box, nullptr);
  Raise(box->OnClick, box);
  ASSERT_EQ(form.Clicked.size(), 1u);
  EXPECT_EQ(form.Clicked[0].first, &form);
  EXPECT_EQ(form.Clicked[0].second, box);
  // Inner has no OnClick line, so raising its empty event calls nothing and the click count stays
  // at 1.
  Raise(Find<TTestBox>(form, "Inner")->OnClick, box);  // unassigned: skipped
  EXPECT_EQ(form.Clicked.size(), 1u);
}

TEST_F(LayoutReader, CreatesTheRootFromItsClassOrChecksTheGivenRoot) {
  TComponent owner(nullptr);
  // ReadLayoutCreate makes the root from the class named in the text and gives it to the owner.
  TComponent* root = ReadLayoutCreate(kLayout, "test.layout", &owner);
  ASSERT_NE(dynamic_cast<TTestForm*>(root), nullptr);
  EXPECT_EQ(root->Owner(), &owner);
  EXPECT_EQ(root->ComponentCount(), 3);

  // Without a hook nesting only orders creation.
  SetLayoutParentHook(nullptr);
  TTestForm form(nullptr);
  // Without a hook, B is still owned by the form rather than by A, so the form counts two
  // components.
  ReadLayout(&form, "Form2: TTestForm { A: TTestBox { B: TTestBox {} } }", "x.layout");
  EXPECT_EQ(form.ComponentCount(), 2);

  TTestBox notAForm(nullptr);
  try {
    ReadLayout(&notAForm, "\nForm2: TTestForm {}", "x.layout");
    FAIL() << "a box filled from a form's layout";
  } catch (const ELayoutError& e) {
    EXPECT_EQ(std::string(e.what()), "x.layout:2: the layout is for a TTestForm, not for a TTestBox");
  }
  EXPECT_THROW(ReadLayoutCreate("F: TMissing {}", "x.layout", nullptr), ELayoutError);
  EXPECT_THROW(ReadLayoutCreate("F: TNoFactory {}", "x.layout", nullptr), ELayoutError);
  EXPECT_EQ(owner.ComponentCount(), 1);
  // TTestForm has no Count property, so the read fails; the owner's count stays at 1 because the
  // half-built root was destroyed.
  EXPECT_THROW(ReadLayoutCreate("F: TTestForm { Count = 1 }", "x.layout", &owner), ELayoutError);
  EXPECT_EQ(owner.ComponentCount(), 1);  // the half-read root is gone
}

// One malformed layout: the line, the property name (empty when the error concerns no property)
// and a fragment that the error must contain.
struct TBadLayout {
  const char* What;
  std::string Text;
  int Line;
  const char* Property;  // empty when the error concerns no property
  const char* Fragment;
};

// For example, Nested(2) gives "F: TTestForm {\n", then "B0: TTestBox {\n" and "B1: TTestBox {\n",
// then "}}}" on the last line.
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "B" + std::to_string(i) + ": TTestBox {\n";
  return "F: TTestForm {\n" + text + std::string(static_cast<std::size_t>(depth) + 1, '}');
}

// Where Property is empty, the error is raised while reading the text, before any value reaches a
// property, as with "huge number" and "malformed number".
const std::vector<TBadLayout>& BadLayouts() {
  static const std::vector<TBadLayout> cases = {
      {"unknown class", "F: TTestForm {\n  A: TTestBox {}\n  B: TFoo {}\n}", 3, "", "unknown class 'TFoo'"},
      {"class without factory", "F: TTestForm {\n  A: TNoFactory {}\n}", 2, "", "'TNoFactory' cannot be created"},
      {"unknown property", "F: TTestForm {\n  A: TTestBox {\n    Strech = True\n  }\n}", 3, "Strech",
       "TTestBox has no property 'Strech'"},
      {"bad enum name", "F: TTestForm {\n  A: TTestBox {\n    Kind = tkFour\n  }\n}", 3, "Kind",
       "'tkFour' is not one of tkOne, tkTwo, tkThree"},
      {"bad set member", "F: TTestForm {\n  A: TTestBox { Options = [toA, toX] }\n}", 2, "Options",
       "'toX' is not one of"},
      {"wrong kind", "F: TTestForm {\n  A: TTestBox {\n    Count = \"five\"\n  }\n}", 3, "Count",
       "expected an integer, found a string"},
      {"out of range", "F: TTestForm {\n  A: TTestBox { Count = 101 }\n}", 2, "Count", "out of range"},
      {"huge number", "F: TTestForm {\n  A: TTestBox { Count = 99999999999999999999 }\n}", 2, "",
       "out of range"},
      {"unknown method", "F: TTestForm {\n  A: TTestBox {\n\n    OnClick = NoSuch\n  }\n}", 4, "OnClick",
       "the form has no method 'NoSuch'"},
      {"unresolved reference", "F: TTestForm {\n  A: TTestBox {\n    Panel = Panel9\n  }\n  P: TTestPanel {}\n}", 3,
       "Panel", "there is no component named 'Panel9'"},
      {"reference of the wrong class", "F: TTestForm {\n  A: TTestBox {\n    Panel = B\n  }\n  B: TTestBox {}\n}", 3,
       "Panel", "'B' is a TTestBox, not a TTestPanel"},
      {"duplicate name", "F: TTestForm {\n  A: TTestBox {}\n  a: TTestBox {}\n}", 3, "", "already a component named 'a'"},
      {"name of an existing component", "F: TTestForm {\n  Existing: TTestBox {}\n}", 2, "",
       "already a component named 'Existing'"},
      {"name of the root", "F: TTestForm {\n  A: TTestBox {\n    f: TTestBox {}\n  }\n}", 3, "",
       "already a component named 'f'"},
      {"property given twice", "F: TTestForm {\n  A: TTestBox {\n    Count = 1\n    Left = 2\n    count = 3\n  }\n}", 5,
       "Count", "given twice (first on line 3)"},
      {"unterminated string", "F: TTestForm {\n  A: TTestBox {\n    Caption = \"abc\n  }\n}", 3, "",
       "unterminated string"},
      {"unknown escape", "F: TTestForm {\n  Caption = \"a\\qb\"\n}", 2, "", "unknown escape"},
      {"missing '{'", "F: TTestForm {\n  A: TTestBox\n    Count = 1\n  }\n}", 3, "", "expected '{' after 'TTestBox'"},
      {"missing '}'", "F: TTestForm {\n  A: TTestBox {\n    Count = 1\n}\n", 5, "",
       "unexpected end of file: missing '}' for 'F' (opened on line 1)"},
      {"property after a child block",
       "F: TTestForm {\n  A: TTestBox {\n    B: TTestBox {}\n    Count = 1\n  }\n}", 4, "Count",
       "property lines must come before the block's components"},
      {"garbage character", "F: TTestForm {\n  A: TTestBox {\n    Count = @\n  }\n}", 3, "", "unexpected character '@'"},
      {"missing value", "F: TTestForm {\n  A: TTestBox {\n    Count =\n  }\n}", 4, "Count", "expected a value, found '}'"},
      {"malformed number", "F: TTestForm {\n  A: TTestBox { Count = 12ab }\n}", 2, "", "malformed number '12ab'"},
      {"bad set syntax", "F: TTestForm {\n  A: TTestBox { Options = [toA toB] }\n}", 2, "Options",
       "expected ',' or ']'"},
      {"text after the root", "F: TTestForm {\n}\nG: TTestForm {}\n", 3, "", "after the root component's closing '}'"},
      {"empty file", "# nothing here\n", 2, "", "the layout is empty"},
      {"too deep", Nested(80), 65, "", "nested too deeply"},
  };
  return cases;
}

// Each form starts with the name Before and one child, Existing, so that a failure can be seen not
// to rename the root, add components or remove the child.
TEST_F(LayoutReader, MalformedLayoutsNameFileLineAndPropertyAndLeaveNothingBehind) {
  for (const TBadLayout& bad : BadLayouts()) {
    SCOPED_TRACE(bad.What);
    TTestForm form(nullptr);
    form.SetName("Before");
    auto* existing = new TTestBox(&form);
    existing->SetName("Existing");
    try {
      ReadLayout(&form, bad.Text, "bad.layout");
      ADD_FAILURE() << "loaded without error";
    } catch (const ELayoutError& e) {
      const std::string message = e.what();
      EXPECT_EQ(e.Line(), bad.Line) << message;
      EXPECT_EQ(e.File(), "bad.layout");
      // rfind with a position of 0 checks only for a prefix, so the message must begin with
      // "bad.layout:<line>: ".
      EXPECT_EQ(message.rfind("bad.layout:" + std::to_string(bad.Line) + ": ", 0), 0u) << message;
      EXPECT_EQ(e.Property(), bad.Property) << message;
      if (*bad.Property) {
        EXPECT_NE(message.find("property '" + std::string(bad.Property) + "'"), std::string::npos);
      }
      EXPECT_NE(message.find(bad.Fragment), std::string::npos) << message;
    }
    ASSERT_EQ(form.ComponentCount(), 1);
    EXPECT_EQ(form.Components(0), existing);
    EXPECT_EQ(form.Name(), "Before");
    EXPECT_FALSE(form.IsReading());
    EXPECT_FALSE(form.IsLoading());
  }
}

// The fixed seed makes every run apply the same mutations, so a failing layout can be reproduced.
TEST_F(LayoutReader, RandomlyMutatedLayoutsLoadOrFailCleanly) {
  // The hook is turned off so that thousands of reads do not fill gLog; TearDown still restores
  // the earlier hook.
  SetLayoutParentHook(nullptr);
  const std::string valid = kLayout;
  const std::string alphabet = "{}[]()\":=,#\\-0x1.5eABtk_ \n\t";
  std::mt19937 random(20240607);
  auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  int loaded = 0, failed = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < 3000; ++round) {
    std::string text = valid;
    // Each round applies one to three mutations; the check for empty text matters because pick(0)
    // would ask for a range from 0 to n-1 with n-1 wrapping around.
    for (int m = 0, count = 1 + static_cast<int>(pick(3)); m < count && !text.empty(); ++m) {
      std::size_t at = pick(text.size());
      switch (pick(4)) {
        // The four mutations are to erase 1 to 4 characters, insert a character from the layout
        // alphabet, overwrite a byte with any value, or insert a copy of 1 to 12 characters taken
        // from elsewhere in the text.
        case 0: text.erase(at, 1 + pick(4)); break;
        case 1: text.insert(at, 1, alphabet[pick(alphabet.size())]); break;
        case 2: text[at] = static_cast<char>(pick(256)); break;
        case 3: text.insert(at, text.substr(pick(text.size()), 1 + pick(12))); break;
      }
    }
    gLog.clear();
    TTestForm form(nullptr);
    try {
      ReadLayout(&form, text, "fuzz.layout");
      ++loaded;
    } catch (const ELayoutError& e) {
      ++failed;
      // A read that fails must leave the root with no components, and its message must begin with
      // the file name.
      EXPECT_EQ(form.ComponentCount(), 0) << text;
      EXPECT_EQ(std::string(e.what()).rfind("fuzz.layout:", 0), 0u);
    }
  }
  // The mutations must leave some layouts valid and break others, and all 3000 rounds must finish
  // within five seconds.
  EXPECT_GT(loaded, 0);
  EXPECT_GT(failed, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
