// Builds components from a text layout file (docs/layout-format.md):
//
//   MainForm: TMainForm {
//     Caption = "Setup"
//     BoardImage1: TBoardImage {
//       First = Base1
//       Base1: TBoardHighlight { Left = 8 }
//     }
//   }
//
// Reading, in order:
//  1. Each block's component is created at its header, owned by the root, named, handed to the
//     parent hook (below) and marked csReading and csLoading. Blocks are created in file order.
//  2. A block's property lines must all come before its nested blocks. They are applied when the
//     first nested block or the closing brace is reached, sorted by the class's declared order
//     (ancestors' properties before the class's own), never in the order the file lists them.
//  3. Component references are queued as fix-ups and resolved when the whole file has been read,
//     in the order they were queued, by name (ignoring case) among the root's components and the
//     root itself. Event properties are bound to the root's published methods by name.
//  4. csReading is cleared on every component, then Loaded() is called on each created component
//     in creation order, and on the root last.
//
// A file with more components than the limits below is refused before anything is built.
// Any error stops the load with an ELayoutError naming the file, the line and, where there is one,
// the property. Every component the reader created is destroyed then, so the root is left without
// the half-read children, its name and state flags are restored; property values already applied
// to a passed-in root stay applied.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class TComponent;

// What one layout may hold, checked by counting its blocks before anything is built: the
// components nested directly in one block (the children of one control) and the components of
// the whole file, the root included. The window system paints a widget's children with one level
// of recursion each, and some thirty thousand siblings exhaust the stack; the total keeps the time
// and memory a file takes to a few seconds and a few hundred megabytes.
inline constexpr int kMostLayoutChildren = 4096;
inline constexpr int kMostLayoutComponents = 16384;

// Fills an existing root (a form calls this from its constructor). The root block's class must be
// the root's class or one of its ancestors; the root takes the block's name and properties.
void ReadLayout(TComponent* root, std::string_view text, const std::string& fileName);

// Creates the root from the registered class that the root block names, with `owner` as its
// owner (the caller owns it when `owner` is null), and fills it. For classes whose constructor
// does not read a layout of its own.
TComponent* ReadLayoutCreate(std::string_view text, const std::string& fileName, TComponent* owner = nullptr);

// Nesting means parenthood for controls, which this reader does not know about. The controls code
// registers the hook once; the reader calls it for every component it creates, with the component
// of the enclosing block (the root for top-level blocks), right after naming the child and before
// applying its properties. The hook ignores what cannot be a parent or child (non-visual
// components) and throws an Exception for a nesting it refuses, which becomes an ELayoutError at
// the block's line. Without a hook, nesting only fixes the creation order.
using TParentSetter = std::function<void(TComponent* child, TComponent* parent)>;
// Returns the hook it replaces; an empty hook removes it.
TParentSetter SetLayoutParentHook(TParentSetter hook);
