/*
 * Reads layout text into a component tree in two passes. CheckCounts first scans the tokens only,
 * to refuse a file over the total-component or per-block child limits. TLayoutReader then parses
 * block headers, property lines and nested blocks recursively, and creates every child with the
 * root as owner. Each block's property values are held until its property lines end, then applied
 * in class-declared order. References queued through TLoadContext are resolved in Finish once the
 * whole text is read, followed by clearing csReading and calling Loaded(). If anything throws
 * during Read, the components the reader created are destroyed and the root's name and state flags
 * are restored before the error is rethrown.
 */
#include "platform/layout/LayoutReader.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Errors.h"
#include "platform/layout/LayoutLexer.h"
#include "platform/layout/LayoutValue.h"

namespace {

// A function-local static, created on first call, holds the hook. SetLayoutParentHook swaps it and
// CreateChild calls it.
TParentSetter& ParentHook() {
  static TParentSetter hook;
  return hook;
}

// Deep enough for any form, shallow enough that hostile input cannot exhaust the stack.
constexpr int kMaxDepth = 64;

// A published property found on a class or one of its ancestors, with its place in the order in
// which properties are applied: ancestors' properties first, each class's in declared order.
struct TFoundProperty {
  const TPropInfo* Info = nullptr;
  std::pair<int, int> Order;
};

// Ancestors are counted first so that depth starts at the class's distance from its topmost
// ancestor and drops by one per step up. The nearest class declaring the name wins. Example: for C
// derived from B derived from A, the third property declared on B gets Order {1, 2}. That sorts
// after every {0, x} of A and before every {2, x} of C. A name no class declares returns a null
// Info.
TFoundProperty FindPublished(const TClassInfo& cls, std::string_view name) {
  int depth = 0;
  for (const TClassInfo* c = cls.Parent(); c; c = c->Parent()) ++depth;
  for (const TClassInfo* c = &cls; c; c = c->Parent(), --depth) {
    int index = c->PropertyIndex(name);
    if (index >= 0) return {&c->Properties()[static_cast<std::size_t>(index)], {depth, index}};
  }
  return {};
}

// Compares names only, so the root passes when its own class or any ancestor carries the header's
// class name.
bool InheritsFromNamed(const TClassInfo& cls, std::string_view name) {
  for (const TClassInfo* c = &cls; c; c = c->Parent())
    if (c->Name() == name) return true;
  return false;
}

// A property line that has been read but not yet applied, held so the block's lines can be sorted
// before any setter runs.
struct TPendingProperty {
  TFoundProperty Property;
  TLayoutValue Value;
  int Line = 0;
};

// A reference queued by a setter. It keeps the line and property current at queue time, so a
// failure in Finish points at where the reference was written.
struct TFixup {
  std::string Name;
  const TClassInfo* Required = nullptr;
  std::function<void(TComponent*)> Apply;
  int Line = 0;
  std::string Property;
};

struct THeader {
  std::string Name;
  std::string ClassName;
  int Line = 0;
};

// Also acts as the TLoadContext handed to setters, giving them the root, fix-up queueing and
// method lookup on the root's class.
class TLayoutReader : public TLoadContext {
 public:
  TLayoutReader(std::string_view text, const std::string& fileName) : lex_(text, fileName) {}

  // Reads the root block's header; the caller then picks or creates the root.
  THeader ReadRootHeader() {
    // An empty text fails here, at the end token's line, rather than as a missing component name.
    if (lex_.Peek().TokenKind == TLayoutToken::Kind::End) Fail(lex_.Peek().Line, "the layout is empty");
    TLayoutToken name = lex_.Take();
    return ReadHeader(name);
  }

  void Read(TComponent* root, const THeader& header) {
    root_ = root;
    const std::string oldName = root->Name();
    const TComponentState oldState = root->ComponentState();
    // catch (...) means any error, not only Exception, triggers cleanup; the original exception is
    // rethrown unchanged.
    try {
      root->SetReading(true);
      root->SetLoading(true);
      Rename(root, header);
      ReadBody(root, header, 1);
      // Only the end token may follow the root's closing brace, and this is checked before any
      // fix-up runs.
      TLayoutToken extra = lex_.Take();
      if (extra.TokenKind != TLayoutToken::Kind::End)
        Fail(extra.Line, "unexpected " + extra.Describe() + " after the root component's closing '}'");
      Finish(header.Line);
    } catch (...) {
      DestroyCreated(root);
      root->SetReading(oldState.Contains(TComponentStateKind::csReading));
      root->SetLoading(oldState.Contains(TComponentStateKind::csLoading));
      // A failure to restore the old name is swallowed so that the original error, not this one,
      // reaches the caller.
      try {
        root->SetName(oldName);
      } catch (const Exception&) {
      }
      throw;
    }
  }

  // Newest first, read from the root's own list: freeing one component may free others with it.
  void DestroyCreated(TComponent* root) {
    // Only components recorded in created_ are deleted; anything the root owned before the load is
    // kept.
    std::unordered_set<TComponent*> created;
    for (auto& [component, line] : created_) created.insert(component);
    for (int i = root->ComponentCount(); i-- > 0;) {
      // A deletion that frees further components shrinks the list below i; those indices are then
      // skipped instead of read out of range.
      if (i >= root->ComponentCount()) continue;
      if (TComponent* c = root->Components(i); created.count(c)) delete c;
    }
  }

  [[noreturn]] void Fail(int line, const std::string& detail, const std::string& property = "") const {
    throw ELayoutError(lex_.FileName(), line, property, detail);
  }

  // TLoadContext
  TComponent* Root() const override { return root_; }
  void AddFixup(const std::string& componentName, const TClassInfo& required,
                std::function<void(TComponent*)> apply) override {
    // Stamps the fix-up with currentLine_ and currentProperty_, which Apply sets before each
    // setter call.
    fixups_.push_back(TFixup{componentName, &required, std::move(apply), currentLine_, currentProperty_});
  }
  const TMethodEntry* FindMethod(const std::string& name) const override {
    // Looked up on the root's class, so an event in any nested block binds to a method of the
    // root.
    return root_->ClassType().FindMethod(name);
  }

 private:
  // The caller has already taken the name token, because it had to peek at ':' to tell a header
  // from a property line. A dotted identifier is refused as a name or class name.
  THeader ReadHeader(const TLayoutToken& name) {
    if (name.TokenKind != TLayoutToken::Kind::Identifier)
      Fail(name.Line, "expected a component name, found " + name.Describe());
    if (name.Text.find('.') != std::string::npos)
      Fail(name.Line, "'" + name.Text + "' is not a valid component name");
    TLayoutToken colon = lex_.Take();
    if (!colon.Is(':')) Fail(colon.Line, "expected ':' after '" + name.Text + "', found " + colon.Describe());
    TLayoutToken cls = lex_.Take();
    if (cls.TokenKind != TLayoutToken::Kind::Identifier || cls.Text.find('.') != std::string::npos)
      Fail(cls.Line, "expected a class name after '" + name.Text + ":', found " + cls.Describe());
    TLayoutToken open = lex_.Take();
    if (!open.Is('{')) Fail(open.Line, "expected '{' after '" + cls.Text + "', found " + open.Describe());
    return THeader{name.Text, cls.Text, name.Line};
  }

  void Rename(TComponent* component, const THeader& header) {
    try {
      component->SetName(header.Name);
    } catch (const Exception& e) {
      // An Exception from SetName becomes a layout error at the header's line.
      Fail(header.Line, e.Message());
    }
  }

  // Reads a block's lines up to and including its closing brace.
  void ReadBody(TComponent* self, const THeader& header, int depth) {
    // applied records that the block's properties have been applied, at its first nested header or
    // at '}'. A property line after that fails. Example: "Left = 8  B1: TButton {}  Top = 3" fails
    // at Top.
    std::vector<TPendingProperty> properties;
    bool applied = false;
    for (;;) {
      TLayoutToken t = lex_.Take();
      if (t.Is('}')) break;
      if (t.TokenKind == TLayoutToken::Kind::End)
        Fail(t.Line, "unexpected end of file: missing '}' for '" + header.Name + "' (opened on line " +
                         std::to_string(header.Line) + ")");
      if (t.TokenKind != TLayoutToken::Kind::Identifier)
        Fail(t.Line, "expected a property or a component, found " + t.Describe());
      // One token of lookahead decides: "name =" is a property line, "name :" a nested block
      // header.
      if (lex_.Peek().Is('=')) {
        if (applied) Fail(t.Line, "property lines must come before the block's components", t.Text);
        lex_.Take();
        properties.push_back(ReadProperty(*self, t, properties));
      } else if (lex_.Peek().Is(':')) {
        // The parent's properties are applied before the first child is created, so they are
        // always set before any child's.
        if (!applied) Apply(self, properties);
        applied = true;
        // The root's body runs at depth 1 and each nested body one deeper. A block at depth 64 may
        // not contain another, so at most 64 levels, root included.
        if (depth >= kMaxDepth) Fail(t.Line, "components are nested too deeply");
        THeader childHeader = ReadHeader(t);
        TComponent* child = CreateChild(childHeader, self);
        ReadBody(child, childHeader, depth + 1);
      } else {
        Fail(lex_.Peek().Line, "expected '=' or ':' after '" + t.Text + "', found " + lex_.Peek().Describe());
      }
    }
    if (!applied) Apply(self, properties);
  }

  TPendingProperty ReadProperty(const TComponent& self, const TLayoutToken& name,
                                const std::vector<TPendingProperty>& earlier) {
    // Duplicates are found by comparing the resolved PropInfo pointer, not the text as written.
    TFoundProperty found = FindPublished(self.ClassType(), name.Text);
    if (!found.Info) Fail(name.Line, self.ClassName() + " has no property '" + name.Text + "'", name.Text);
    for (const TPendingProperty& p : earlier)
      if (p.Property.Info == found.Info)
        Fail(name.Line, "given twice (first on line " + std::to_string(p.Line) + ")", found.Info->Name);
    return TPendingProperty{found, ReadValue(found.Info->Name), name.Line};
  }

  // Builds one value from one token, or from resource("name"), recording the line of its first
  // token. "resource" not followed by '(' is an ordinary identifier. '[' opens a set and '(' a
  // string list; anything else, end of file included, falls through to Fail.
  TLayoutValue ReadValue(const std::string& property) {
    using Kind = TLayoutValue::Kind;
    TLayoutToken t = lex_.Take();
    TLayoutValue v;
    v.Line = t.Line;
    switch (t.TokenKind) {
      case TLayoutToken::Kind::Integer:
        v.ValueKind = Kind::Integer;
        v.Integer = t.Integer;
        return v;
      case TLayoutToken::Kind::Float:
        v.ValueKind = Kind::Float;
        v.Float = t.Float;
        return v;
      case TLayoutToken::Kind::String:
        v.ValueKind = Kind::String;
        v.Text = std::move(t.Text);
        return v;
      case TLayoutToken::Kind::Identifier:
        if (t.Text == "resource" && lex_.Peek().Is('(')) {
          lex_.Take();
          TLayoutToken name = lex_.Take();
          if (name.TokenKind != TLayoutToken::Kind::String)
            Fail(name.Line, "expected a resource name in quotes, found " + name.Describe(), property);
          TLayoutToken close = lex_.Take();
          if (!close.Is(')')) Fail(close.Line, "expected ')' after the resource name, found " + close.Describe(), property);
          v.ValueKind = Kind::Resource;
          v.Text = std::move(name.Text);
          return v;
        }
        v.ValueKind = Kind::Identifier;
        v.Text = std::move(t.Text);
        return v;
      case TLayoutToken::Kind::Symbol:
        if (t.Is('[')) return ReadSet(v, property);
        if (t.Is('(')) return ReadStringList(v, property);
        break;
      case TLayoutToken::Kind::End: break;
    }
    Fail(t.Line, "expected a value, found " + t.Describe(), property);
  }

  // "[]" is an empty set. Otherwise names are separated by commas with no trailing comma: "[A, B]"
  // gives Items {A, B}, while "[A,]" fails at ']'.
  TLayoutValue ReadSet(TLayoutValue& v, const std::string& property) {
    v.ValueKind = TLayoutValue::Kind::Set;
    if (lex_.Peek().Is(']')) {
      lex_.Take();
      return v;
    }
    for (;;) {
      TLayoutToken item = lex_.Take();
      if (item.TokenKind != TLayoutToken::Kind::Identifier)
        Fail(item.Line, "expected a name in the set, found " + item.Describe(), property);
      v.Items.push_back(std::move(item.Text));
      TLayoutToken next = lex_.Take();
      if (next.Is(']')) return v;
      if (!next.Is(',')) Fail(next.Line, "expected ',' or ']' in the set, found " + next.Describe(), property);
    }
  }

  // Strings follow one another with no separators until ')'. "()" gives an empty list; ("a" "b")
  // gives two items.
  TLayoutValue ReadStringList(TLayoutValue& v, const std::string& property) {
    v.ValueKind = TLayoutValue::Kind::StringList;
    for (;;) {
      TLayoutToken item = lex_.Take();
      if (item.Is(')')) return v;
      if (item.TokenKind != TLayoutToken::Kind::String)
        Fail(item.Line, "expected a string or ')' in the list, found " + item.Describe(), property);
      v.Items.push_back(std::move(item.Text));
    }
  }

  // Every child is owned by the root, not by its enclosing block, so its name must be unique
  // across the root and all its components.
  TComponent* CreateChild(const THeader& header, TComponent* parent) {
    const TClassInfo* cls = FindClass(header.ClassName);
    if (!cls) Fail(header.Line, "unknown class '" + header.ClassName + "'");
    if (!cls->CanCreate()) Fail(header.Line, "class '" + header.ClassName + "' cannot be created");
    if (SameText(header.Name, root_->Name()) || root_->FindComponent(header.Name))
      Fail(header.Line, "there is already a component named '" + header.Name + "'");
    TComponent* child = nullptr;
    try {
      child = cls->Create(root_);
    } catch (const Exception& e) {
      Fail(header.Line, "cannot create " + header.ClassName + ": " + e.Message());
    }
    // Recorded before naming and the hook, so if either fails, DestroyCreated still deletes the
    // child.
    created_.emplace_back(child, header.Line);
    child->SetReading(true);
    child->SetLoading(true);
    Rename(child, header);
    // The hook receives the enclosing block's component; an empty hook skips this step.
    if (const TParentSetter& hook = ParentHook()) {
      try {
        hook(child, parent);
      } catch (const Exception& e) {
        Fail(header.Line, e.Message());
      }
    }
    return child;
  }

  // Sorting by (ancestor depth, declared index) makes file order irrelevant. Example: a block
  // listing Top before Left, on a class declaring Left first, sets Left first.
  void Apply(TComponent* target, std::vector<TPendingProperty>& properties) {
    std::stable_sort(properties.begin(), properties.end(),
                     [](const TPendingProperty& a, const TPendingProperty& b) {
                       return a.Property.Order < b.Property.Order;
                     });
    for (const TPendingProperty& p : properties) {
      const std::string& name = p.Property.Info->Name;
      // AddFixup reads these, so a reference queued by this setter carries this line and property.
      currentLine_ = p.Line;
      currentProperty_ = name;
      try {
        // A TPropertyValueError from the published conversions and an Exception from the setter
        // both become an ELayoutError with this line and property name.
        p.Property.Info->Set(target, p.Value, *this);
      } catch (const TPropertyValueError& e) {
        Fail(p.Line, e.Detail, name);
      } catch (const Exception& e) {
        Fail(p.Line, e.Message(), name);
      }
    }
  }

  TComponent* Resolve(const std::string& name) const {
    // The root is matched by SameText on its name; every other name goes to FindComponent.
    if (SameText(name, root_->Name())) return root_;
    return root_->FindComponent(name);
  }

  void Finish(int rootLine) {
    for (const TFixup& f : fixups_) {
      TComponent* found = Resolve(f.Name);
      if (!found) Fail(f.Line, "there is no component named '" + f.Name + "'", f.Property);
      // The class check runs before Apply, so the setter's static_cast receives an instance of the
      // required class.
      if (!found->InheritsFrom(*f.Required))
        Fail(f.Line, "'" + f.Name + "' is a " + found->ClassName() + ", not a " + f.Required->Name(), f.Property);
      try {
        f.Apply(found);
      } catch (const TPropertyValueError& e) {
        Fail(f.Line, e.Detail, f.Property);
      } catch (const Exception& e) {
        Fail(f.Line, e.Message(), f.Property);
      }
    }
    // csReading is cleared on the root and on every created component before any Loaded() runs, so
    // each Loaded() sees the whole tree out of the reading state.
    root_->SetReading(false);
    for (auto& [component, line] : created_) component->SetReading(false);
    auto loaded = [this](TComponent* c, int line) {
      try {
        c->Loaded();
      } catch (const Exception& e) {
        // A Loaded() failure is reported at the component's header line, prefixed with its name.
        Fail(line, c->Name() + ": " + e.Message());
      }
    };
    for (auto& [component, line] : created_) loaded(component, line);
    loaded(root_, rootLine);
  }

  TLayoutLexer lex_;
  TComponent* root_ = nullptr;
  std::vector<std::pair<TComponent*, int>> created_;  // with the line of each block's header
  std::vector<TFixup> fixups_;
  int currentLine_ = 0;
  std::string currentProperty_;
};

// Counts the blocks before anything is built, so that a file beyond the limits is refused at
// once, whatever the blocks before the one that passes them would cost. A fault of the text
// itself is left for the reading, which reports it in its place.
void CheckCounts(std::string_view text, const std::string& fileName) {
  struct TOpenBlock {
    std::string Name;
    int Children = 0;
  };
  // Open blocks form a stack. An identifier followed by ':' counts as a header, and the next '{'
  // opens that block. The root is counted too, since nothing is open yet. Example: the 4097th
  // header directly inside one block fails at that header's line.
  TLayoutLexer lex(text, fileName);
  std::vector<TOpenBlock> open;
  std::string header;  // the name of the block whose '{' comes next
  int components = 0;
  for (;;) {
    TLayoutToken t;
    bool isHeader = false;
    try {
      t = lex.Take();
      isHeader = t.TokenKind == TLayoutToken::Kind::Identifier && lex.Peek().Is(':');
    } catch (const ELayoutError&) {
      // A lexer error here ends the count quietly, and the reading pass then reports it at its
      // place.
      return;  // a fault of the text
    }
    const auto fail = [&](const std::string& detail) { throw ELayoutError(fileName, t.Line, "", detail); };
    if (isHeader) {
      if (++components > kMostLayoutComponents)
        fail("the layout has more than " + std::to_string(kMostLayoutComponents) + " components");
      if (!open.empty() && ++open.back().Children > kMostLayoutChildren)
        fail("'" + open.back().Name + "' has more than " + std::to_string(kMostLayoutChildren) + " components in it");
      header = t.Text;
    } else if (t.Is('{')) {
      open.push_back({std::move(header), 0});
    } else if (t.Is('}') && !open.empty()) {
      // A '}' with nothing open is ignored here and left for the reading pass to report.
      open.pop_back();
    } else if (t.TokenKind == TLayoutToken::Kind::End) {
      return;
    }
  }
}

}  // namespace

void ReadLayout(TComponent* root, std::string_view text, const std::string& fileName) {
  assert(root);
  CheckCounts(text, fileName);
  TLayoutReader reader(text, fileName);
  THeader header = reader.ReadRootHeader();
  // The class check runs before Read, so a mismatched layout fails without touching the root.
  if (!InheritsFromNamed(root->ClassType(), header.ClassName))
    reader.Fail(header.Line, "the layout is for a " + header.ClassName + ", not for a " + root->ClassName());
  reader.Read(root, header);
}

TComponent* ReadLayoutCreate(std::string_view text, const std::string& fileName, TComponent* owner) {
  CheckCounts(text, fileName);
  TLayoutReader reader(text, fileName);
  THeader header = reader.ReadRootHeader();
  const TClassInfo* cls = FindClass(header.ClassName);
  if (!cls) reader.Fail(header.Line, "unknown class '" + header.ClassName + "'");
  if (!cls->CanCreate()) reader.Fail(header.Line, "class '" + header.ClassName + "' cannot be created");
  TComponent* root = nullptr;
  try {
    root = cls->Create(owner);
  } catch (const Exception& e) {
    // An Exception from the constructor becomes an ELayoutError at the root header's line.
    reader.Fail(header.Line, "cannot create " + header.ClassName + ": " + e.Message());
  }
  try {
    reader.Read(root, header);
  } catch (...) {
    // Read has already destroyed the children it created; the root itself is deleted here before
    // the error is rethrown.
    delete root;
    throw;
  }
  return root;
}

// Returns the previous hook; an empty argument removes it.
TParentSetter SetLayoutParentHook(TParentSetter hook) { return std::exchange(ParentHook(), std::move(hook)); }
