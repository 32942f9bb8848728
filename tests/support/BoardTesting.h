// A small board for tests of the highlight circles: a main window with a board image showing a
// picture of varied pixels, circles on it, radio panels and a menu bar "&File", "&Help".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/graphics/Graphics.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/RadioPanel.h"

namespace board_testing {

// Pixels that differ in every channel and in the fourth byte from one pixel to the next.
inline void FillVaried(TBitmap& bitmap) {
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::uint8_t* p = bitmap.ScanLine(y);
    for (int x = 0; x < bitmap.Width(); ++x, p += 4) {
      p[0] = static_cast<std::uint8_t>(x * 7 + y * 3);
      p[1] = static_cast<std::uint8_t>(x * y + 40);
      p[2] = static_cast<std::uint8_t>(255 - x * 5 + y);
      p[3] = static_cast<std::uint8_t>(x + y * 11);
    }
  }
}

struct TBoard {
  TBoard() {
    form = new TForm(nullptr);
    form->SetName("MainForm");
    form->SetCaption("Setup");
    form->SetPosition(TPosition::poDesigned);
    form->SetBounds(0, 0, 700, 500);
    menu = new TMainMenu(form);
    menu->SetName("MainMenu1");
    form->SetMenu(menu);
    for (const char* caption : {"&File", "&Help"}) {
      auto* item = new TMenuItem(form);
      item->SetCaption(caption);
      menu->Items()->Add(item);
    }
    image = new TBoardImage(form);
    image->SetName("BoardImage1");
    image->SetParent(form);
    image->SetAutoSize(false);
    image->SetCenterOnForm(false);
    image->SetStretch(true);
    image->SetBounds(50, 40, 300, 200);
    auto picture = std::make_unique<TBitmap>(300, 200);
    FillVaried(*picture);
    image->Picture().SetGraphic(std::move(picture));
    image->SetMenu(menu);
  }
  ~TBoard() { delete form; }
  TBoard(const TBoard&) = delete;
  TBoard& operator=(const TBoard&) = delete;

  TBoardHighlight* Circle(const std::string& name, const std::string& title, TRect bounds,
                          TRadioPanel* panel = nullptr, THighlightType type = THighlightType::htSettings) {
    auto* circle = new TBoardHighlight(form);
    circle->SetName(name);
    circle->SetParent(image);
    circle->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    circle->SetHighlightType(type);
    circle->SetTitle(title);
    circle->SetRadioPanel(panel);
    return circle;
  }

  TRadioPanel* Panel(const std::string& name, TRect bounds, const std::vector<std::string>& lines = {}) {
    auto* panel = new TRadioPanel(form);
    panel->SetName(name);
    panel->SetParent(form);
    panel->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    TStringList list;
    list.Assign(lines);
    panel->SetLines(list);
    return panel;
  }

  // Paints the board image as the screen would: the picture, then the circles in child order.
  void Paint() { image->PaintTo(surface); }

  std::vector<std::string> MenuBar() const {
    std::vector<std::string> captions;
    for (int i = 0; i < menu->Items()->Count(); ++i) captions.push_back(menu->Items()->Items(i)->Caption());
    return captions;
  }

  TForm* form;
  TMainMenu* menu;
  TBoardImage* image;
  TBitmap surface;
};

}  // namespace board_testing
